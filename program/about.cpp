#include "program/about.h"

#include "program/addresses.h"
#include "program/program.h"
#include "program/splash_look.h"
#include "program/window_interfaces.h"
#include "program/window_names.h"

namespace kalvano {

About::About(forms::Application& app) : Form(app, windows::kAbout) {
    setSplashLook(*this);
    Label1.move(240, 1740, 5475, 435);
    setHeadingLook(Label1);

    Timer1.setInterval(1000);
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void About::Form_Load() {
    Load_Address_Files(program(*this));
    setWidth(5985);
    setHeight(4515);
}

void About::Timer1_Timer() {
    Program& prog = program(*this);
    // Reading a Tag loads a window that is not loaded: the first tick loads Address hidden.
    const QString own = tag();
    const QString address = prog.addressList().tag();
    const QString lang = prog.languageChooser().tag();
    if (own == kNoTimersTag || address == kNoTimersTag || lang == kNoTimersTag) {
        Timer1.setEnabled(false);
        return;
    }
    // The main window is shown only once its load has ended. A tick can fall due inside that
    // load (a message box there runs its own event loop); the hand-over then waits a tick.
    const forms::Form* morvo = prog.loadedForm(windows::kMorvo);
    if (intTicks == 2 && morvo && morvo->isLoading()) return;
    ++intTicks;
    if (intTicks < 3) return;
    prog.mainWindow().show();
    hide();
    Timer1.setEnabled(false);
}

}  // namespace kalvano

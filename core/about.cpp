#include "core/about.h"

#include "core/addresses.h"
#include "core/program.h"

namespace kalvano {

namespace {
const QString kNoTimers = QStringLiteral("no timers");
}

About::About(forms::Application& app) : Form(app, QStringLiteral("About")) {
    // A fixed window without caption text or control box: no title bar at all.
    setBorderStyle(forms::BorderStyle::Fixed);
    setControlBox(false);
    setCaption(QString());
    setPicture(forms::Picture::load(QStringLiteral(":/pictures/splash.svg")));
    setClientSize(6000, 4500);

    Label1.move(240, 1740, 5475, 435);
    forms::Font font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 18;
    font.bold = true;
    Label1.setFont(font);
    Label1.setBackStyle(forms::backStyleTransparent);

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
    const QString address = prog.form(QStringLiteral("Address")).tag();
    const QString lang = prog.form(QStringLiteral("Lang")).tag();
    if (own == kNoTimers || address == kNoTimers || lang == kNoTimers) {
        Timer1.setEnabled(false);
        return;
    }
    ++intTicks;
    if (intTicks < 3) return;
    prog.form(QStringLiteral("Morvo")).show();
    hide();
    Timer1.setEnabled(false);
}

}  // namespace kalvano

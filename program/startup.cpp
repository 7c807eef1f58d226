#include "program/startup.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/text.h"
#include "program/about.h"
#include "program/window_interfaces.h"

namespace kalvano {

QString VersionCaption(int major, int minor, int revision) {
    std::string caption = std::string(Program::kTitle) + " " + PlainNumberText(major) + "." + PlainNumberText(minor);
    if (revision != 0) caption.append(".").append(PlainNumberText(revision));
    return forms::toQString(caption);
}

QString VersionCaption() {
    return VersionCaption(Program::kVersionMajor, Program::kVersionMinor, Program::kVersionRevision);
}

void Show_Splash(Program& program) {
    About& about = program.about();
    CentreOnScreen(about);
    about.Label1.setCaption(VersionCaption());
    about.show();
}

void Main(Program& program) {
    program.dispatch([&program] {
        // The first touch loads the splash: its Load reads the address files and its timer starts.
        program.about().setTag(QStringLiteral("timers"));
        Show_Splash(program);
        program.yield();  // the splash paints before the long load of the main window
        // Hiding a window that is not loaded loads it without showing it.
        program.mainWindow().hide();
    });
}

}  // namespace kalvano

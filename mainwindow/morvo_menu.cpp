// The label menu on the left of the main window, and the end of the program through the exit
// label or the window's frame.

#include "mainwindow/morvo.h"

#include "program/about.h"
#include "program/addresses.h"
#include "program/languages.h"

namespace kalvano {

void Morvo::lblMenu_Click(int16_t Index) {
    switch (Index) {
        case 1:
            Open_Language();
            break;
        case 2:
            Show_Address_Form(prog());
            break;
        case 3:
            // The splash, this window and the totals window go, then the program ends at once:
            // no handler of the hidden windows runs and nothing is written on the way out.
            prog().unload(windows::kAbout);
            unload();
            prog().unload(windows::kTotal);
            prog().endProgram();
        default:
            break;  // lblMenu(0) is never shown
    }
}

void Morvo::Open_Language() {
    LanguageChooser& lang = prog().languageChooser();
    lang.setTag(kNoTimersTag);
    lang.showCloseControls();
    Show_Language_Form(prog());
}

void Morvo::Form_CloseRequest() {
    // Closing the frame ends the program exactly as the exit label does; nothing can cancel it.
    lblMenu_Click(3);
}

}  // namespace kalvano

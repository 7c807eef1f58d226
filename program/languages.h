#pragma once
// The language files of the program folder read through the runtime, and the choice of the
// current language at start-up (window side of base/files/language_files.h).

#include "program/program.h"

namespace kalvano {

// Reads every "language.l??" file of the program folder whose code dravix.ini can hold, in the
// listing's order, into the language slots. A listed file that cannot be opened shows "Unable to
// find Language file" (OK, no icon, title "Kalvano") and the scan goes on.
void Find_Language_Files(Program& program);

// Makes the language of section "Init", key "Language" of dravix.ini (default "en") the
// current one. Without a match slot 0 becomes current: when "language.len" is in the program
// folder the chooser's tick imgCheck(0) is shown (which loads Lang); when it is not, the quit
// message is shown and the program ends at once.
void Init_Language(Program& program);

// Shows the language chooser Lang modeless, centred on the screen.
void Show_Language_Form(Program& program);

}  // namespace kalvano

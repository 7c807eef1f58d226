#pragma once
// The address files of the program folder, read through the runtime's listing (window side of
// base/files/address_files.h).

#include "program/program.h"

namespace kalvano {

// Reads every "Address*.txt" of the program folder, in the order of their numbers, into
// arrAddress.
void Load_Address_Files(Program& program);

// Opens the address window from the menu: marks it "no timers" (which loads it when it is not
// loaded), centres it on the screen, shows the caption "Addresses", the list, the close image
// and OK, and shows it modeless. The list is the one built when the window was loaded.
void Show_Address_Form(Program& program);

}  // namespace kalvano

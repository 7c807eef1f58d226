#pragma once
// The address files of the program folder, read through the runtime's listing (window side of
// core/files/address_files.h).

#include "core/program.h"

namespace kalvano {

// Reads every "Address*.txt" of the program folder, in the listing's order, into arrAddress.
void Load_Address_Files(Program& program);

}  // namespace kalvano

#pragma once
// The options of the Calc connector, in plain C++ (no UNO). The program's connector (kModuleEntry)
// takes the defaults; the test-only read-back module (spreadsheet/readback/) hands out connectors
// and offices with chosen ones.

#include "base/sheet/spreadsheet.h"

#include <chrono>
#include <string>

namespace kalvano::spreadsheet {

struct CalcOptions {
    // The office program to start; empty: the soffice of the office the module was built for.
    std::string soffice;
    // The name of the pipe on which the office accepts us; empty: the program's own name.
    std::string pipeName;
    // A folder for a user profile of its own; empty: the user's own profile.
    std::string profileFolder;
    // Without any window (for tests and machines without a display).
    bool headless = false;
    // Only attach to an office that already answers; never start one.
    bool attachOnly = false;
    // When set, the longest any call waits for the office (the attach included), below the
    // limit the caller gives.
    std::chrono::milliseconds timeLimit{0};
};

}  // namespace kalvano::spreadsheet

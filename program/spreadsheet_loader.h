#pragma once
// Loads the spreadsheet module (the only code that talks to the real spreadsheet program) at
// run time, so that the program starts and works without that program installed.

#include "base/sheet/spreadsheet.h"

#include <filesystem>
#include <memory>

namespace kalvano::spreadsheet {

// The module's file name; it lies beside the executable.
inline constexpr const char* kModuleFileName = "libkalvano_spreadsheet.so";

// The module beside the running executable.
std::filesystem::path defaultModulePath();

// The connector of the module at `path`; null when the module cannot be loaded or has no entry.
// A loaded module stays loaded for the rest of the run.
std::unique_ptr<Connector> loadModule(const std::filesystem::path& path);

}  // namespace kalvano::spreadsheet

#include "program/spreadsheet_loader.h"

#include "forms/qt_runtime.h"

#include <dlfcn.h>

namespace kalvano::spreadsheet {

std::filesystem::path defaultModulePath() { return forms::executableFolder() / kModuleFileName; }

std::unique_ptr<Connector> loadModule(const std::filesystem::path& path) {
    // Opened by the path's own bytes, which a text path may not give back. The module stays
    // loaded for the rest of the run, as it must: the connector and what it hands out run its
    // code.
    void* library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    auto entry = reinterpret_cast<ModuleEntry>(::dlsym(library, kModuleEntry));
    if (entry == nullptr)
        return nullptr;
    return std::unique_ptr<Connector>(entry());
}

}  // namespace kalvano::spreadsheet

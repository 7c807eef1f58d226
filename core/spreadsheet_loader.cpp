#include "core/spreadsheet_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace kalvano::spreadsheet {

std::filesystem::path defaultModulePath() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / kModuleFileName;
}

std::unique_ptr<Connector> loadModule(const std::filesystem::path& path) {
    // Never unloaded: the connectors and the objects they hand out run the module's code.
    auto* library = new QLibrary(QString::fromStdString(path.string()));
    if (!library->load()) {
        delete library;
        return nullptr;
    }
    auto entry = reinterpret_cast<ModuleEntry>(library->resolve(kModuleEntry));
    if (entry == nullptr)
        return nullptr;
    return std::unique_ptr<Connector>(entry());
}

}  // namespace kalvano::spreadsheet

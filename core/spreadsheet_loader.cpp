#include "core/spreadsheet_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace kalvano::spreadsheet {

std::filesystem::path defaultModulePath() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / kModuleFileName;
}

std::unique_ptr<Connector> loadModule(const std::filesystem::path& path) {
    // A library that QLibrary loaded stays loaded when the QLibrary object goes (only unload()
    // would take it away), as it must: the connector and what it hands out run the module's code.
    QLibrary library(QString::fromStdString(path.string()));
    if (!library.load())
        return nullptr;
    auto entry = reinterpret_cast<ModuleEntry>(library.resolve(kModuleEntry));
    if (entry == nullptr)
        return nullptr;
    return std::unique_ptr<Connector>(entry());
}

}  // namespace kalvano::spreadsheet

/*
 * Turns settings-file write results into user-facing reasons, builds the program object and its
 * window accessors, and routes settings reads and writes through the program folder with one
 * shared lock wait. saveSetting reports only the first failed write of the run. The spreadsheet
 * connector is loaded lazily at most once per module path, unless one is put in directly.
 */
#include "program/program.h"

#include "base/files/language_files.h"
#include "base/files/settings_file.h"
#include "forms/form.h"
#include "forms/text.h"
#include "program/about.h"
#include "program/spreadsheet_loader.h"
#include "program/window_interfaces.h"
#include "program/window_names.h"

namespace kalvano {

// Written and Invalid give null, so saveSetting stays silent for them; Failed, and any value not
// listed, falls through to the general reason after the switch.
const char* SettingsNotSavedReason(IniWriteResult result) {
    switch (result) {
    case IniWriteResult::Written:
    case IniWriteResult::Invalid: return nullptr;
    case IniWriteResult::ReadOnly: return "the file is read-only.";
    case IniWriteResult::FolderReadOnly: return "its folder does not allow new files.";
    case IniWriteResult::Held: return "another program holds it locked.";
    case IniWriteResult::NotSafeInPlace:
        return "it must be changed where it stands (it has other names, or its folder does not allow new files), "
               "and this change cannot be made there safely.";
    case IniWriteResult::TooLarge:
        // The assert ties the text's "1 MiB" to kLargestReadFile, so changing the limit stops the
        // build until the message is updated.
        static_assert(kLargestReadFile == 1 << 20, "the reason names the limit");
        return "it would be larger than 1 MiB, the most the program reads.";
    case IniWriteResult::Failed: break;
    }
    return "it could not be written.";
}

Program::Program(forms::Runtime& runtime, NumberLocale locale)
    : forms::Application(runtime, QString::fromLatin1(kTitle)), m_locale(locale) {}

MainWindow& Program::mainWindow() { return form<MainWindow>(windows::kMorvo); }
SettingsDialog& Program::settingsDialog() { return form<SettingsDialog>(windows::kSettings); }
LanguageChooser& Program::languageChooser() { return form<LanguageChooser>(windows::kLang); }
AddressList& Program::addressList() { return form<AddressList>(windows::kAddress); }
About& Program::about() { return form<About>(windows::kAbout); }
forms::Form& Program::totalsWindow() { return form(windows::kTotal); }

std::filesystem::path Program::folder() const { return programFolder(); }

std::string Program::Ini_Read(std::string_view file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) const {
    return kalvano::Ini_Read(folder(), file, section, key, defaultValue, m_settingsLockWait);
}

IniWriteResult Program::Ini_Write(std::string_view file, std::string_view section, std::string_view key,
                                  std::string_view value) {
    return kalvano::Ini_Write(folder(), file, section, key, value, [this](const SettingsMessage& message) {
        msgBox(forms::toQString(message.text), forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation,
               forms::toQString(message.title));
    }, m_settingsLockWait);
}

void Program::saveSetting(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view value) {
    const IniWriteResult result = Ini_Write(file, section, key, value);
    const char* why = SettingsNotSavedReason(result);
    // The told flag is checked only after a reason is found, so successful writes never use up the
    // single message.
    if (!why || m_settingsWriteTold) return;
    m_settingsWriteTold = true;
    const std::filesystem::path path = folder() / std::string(file);
    msgBox(QString::fromUtf8(kSettingsNotSavedText).arg(QString::fromStdString(path.string()), QString::fromUtf8(why)),
           forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation);
}

void Program::Read_Settings() {
    const OperatingPeriod period = kalvano::Read_Settings(folder(), m_settingsLockWait);
    m_data.intHrDay = period.intHrDay;
    m_data.intDays = period.intDays;
    // Set after both values are copied, so settingsRead() being true means intHrDay and intDays
    // both hold what was read.
    m_settingsRead = true;
}

spreadsheet::Connector* Program::spreadsheetConnector() {
    // The tried flag makes a failed load happen once: later calls return null without retrying,
    // until setSpreadsheetModulePath clears it.
    if (!m_spreadsheet && !m_spreadsheetTried) {
        m_spreadsheetTried = true;
        m_spreadsheet = spreadsheet::loadModule(spreadsheetModulePath());
    }
    return m_spreadsheet.get();
}

void Program::setSpreadsheetConnector(std::unique_ptr<spreadsheet::Connector> connector) {
    m_spreadsheet = std::move(connector);
    // Marked as tried so that a null connector put in here is not replaced by a module load on the
    // next call.
    m_spreadsheetTried = true;
}

std::filesystem::path Program::spreadsheetModulePath() const {
    return m_spreadsheetModulePath.empty() ? spreadsheet::defaultModulePath() : m_spreadsheetModulePath;
}

void Program::setSpreadsheetModulePath(std::filesystem::path path) {
    m_spreadsheetModulePath = std::move(path);
    // Dropping the connector and clearing the flag makes the next spreadsheetConnector() call load
    // from the new path.
    m_spreadsheet.reset();
    m_spreadsheetTried = false;
}

Program& program(forms::Form& form) {
    // The cast relies on every window's application being a Program, and no check is made.
    return static_cast<Program&>(form.app());
}

void CentreOnScreen(forms::Form& window) {
    forms::Application& app = window.app();
    // For example, a screen 15360 wide and a window 6000 wide give Left 4680.
    window.setLeft((app.screenWidth() - window.width()) / 2);
    window.setTop((app.screenHeight() - window.height()) / 2);
}

}  // namespace kalvano

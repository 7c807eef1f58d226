#pragma once
// The program object: the windows by name (from the forms layer), the data that all windows
// share, the user's number format and the settings file in the program folder. Windows reach it
// through program(*this); there is no global copy, so every test starts a fresh program.
// Windows reach each other through its typed accessors (mainWindow() and the like).

#include "base/files/settings_file.h"
#include "base/numbers/number_text.h"
#include "base/sheet/spreadsheet.h"
#include "base/tables/module_data.h"
#include "forms/application.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kalvano {

class About;
class AddressList;
class LanguageChooser;
class MainWindow;
class SettingsDialog;

// The message of a settings write the user asked for that could not be done: "%1" is the file's
// path and "%2" the reason, SettingsNotSavedReason of the write's result.
inline constexpr const char* kSettingsNotSavedText =
    "The settings could not be saved in %1: %2 What you set is used until the program ends.";
// Why a write failed, for that message; nothing for a write that did not fail.
const char* SettingsNotSavedReason(IniWriteResult result);

class Program : public forms::Application {
public:
    // The application title shown by message boxes without a title of their own.
    static constexpr const char* kTitle = "Kalvano";
    // The program's version: major, minor, revision.
    static constexpr int kVersionMajor = 3;
    static constexpr int kVersionMinor = 1;
    static constexpr int kVersionRevision = 0;

    // `locale` is the user's number format (its decimal and group separators).
    explicit Program(forms::Runtime& runtime, NumberLocale locale = {});

    // The windows. Touching one that is not loaded loads it first, as form(name) does; each
    // touch looks the window up afresh, so one unloaded meanwhile comes back new.
    MainWindow& mainWindow();
    SettingsDialog& settingsDialog();
    LanguageChooser& languageChooser();
    AddressList& addressList();
    About& about();
    forms::Form& totalsWindow();

    ModuleData& data() { return m_data; }
    const ModuleData& data() const { return m_data; }
    const NumberLocale& locale() const { return m_locale; }

    // The folder that holds the executable, the language files and dravix.ini.
    std::filesystem::path folder() const;

    // The settings file operations, on the program folder. The warning of Ini_Write is shown
    // through this program's message boxes; a write that fails is silent.
    std::string Ini_Read(std::string_view file, std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
    IniWriteResult Ini_Write(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view value);
    // Ini_Write of a value the user chose: the first write of the run that fails is told in a
    // message naming the file and why; later ones are silent. The program goes on with the
    // value in force either way.
    void saveSetting(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
    // Reads the operating hours per day and days into intHrDay and intDays.
    void Read_Settings();
    // Whether Read_Settings has run: from then on intHrDay and intDays are the values in force.
    bool settingsRead() const { return m_settingsRead; }
    // How long these operations wait for a lock another program holds on the settings file.
    void setSettingsLockLimit(std::chrono::milliseconds limit) { m_settingsLockWait.limit = limit; }

    // The spreadsheet program's connector: the one put in by setSpreadsheetConnector, else the
    // module at spreadsheetModulePath() loaded on first use; null when neither can be had.
    spreadsheet::Connector* spreadsheetConnector();
    void setSpreadsheetConnector(std::unique_ptr<spreadsheet::Connector> connector);
    // Where the module is looked for: beside the executable unless set otherwise.
    std::filesystem::path spreadsheetModulePath() const;
    void setSpreadsheetModulePath(std::filesystem::path path);

private:
    ModuleData m_data;
    NumberLocale m_locale;
    // Shared by all settings operations, reads included, so that a file another program keeps
    // locked delays the program once.
    mutable SettingsLockWait m_settingsLockWait;
    bool m_settingsRead = false;
    bool m_settingsWriteTold = false;
    std::unique_ptr<spreadsheet::Connector> m_spreadsheet;
    bool m_spreadsheetTried = false;
    std::filesystem::path m_spreadsheetModulePath;
};

// The program a window belongs to.
Program& program(forms::Form& form);

// Puts a window in the middle of the screen by its outer size: Left first, then Top, each
// (screen − window) / 2 in twips, the halves not rounded.
void CentreOnScreen(forms::Form& window);

}  // namespace kalvano

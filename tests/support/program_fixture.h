#pragma once
// The whole program, started headless in its own temporary program folder, for window tests.
//
//     TestProgram t;                 // a fresh folder holding the files of programfolder/
//     t.start();                     // Main, then the splash's three ticks
//     Morvo& morvo = t.morvo();
//     EXPECT_EQ(t.iniValue("Init", "A1"), " 17");  // std::optional<std::string>
//
// Everything that the program object is built with (folder contents, number format, fonts,
// listing order) is chosen before the first call of program() or of a run helper; from then on
// the program exists. Each TestProgram has its own folder, runtime and program.

#include "app/register_forms.h"
#include "forms/scripted_runtime.h"
#include "program/program.h"
#include "program/window_names.h"

#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kalvano {

class About;
class Morvo;

namespace testing {

// The folders of the source tree the fixtures come from.
std::filesystem::path testDataFolder();     // tests/data
std::filesystem::path shippedFilesFolder();  // programfolder/

class TestProgram {
public:
    enum class Folder {
        Shipped,  // the files of programfolder/ (the language files we ship, ...)
        Empty,    // nothing: the test puts its own files
    };

    // The program folder is a fresh temporary folder, or a folder of the name `folderName` (bytes
    // as the file system takes them, in any character set or none) inside one.
    explicit TestProgram(Folder contents = Folder::Shipped, std::string_view folderName = {});
    ~TestProgram();
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    // --- the program folder ---
    const std::filesystem::path& folder() const { return m_folder; }
    // Copies a file of tests/data (a path below it) into the program folder, under its own
    // name or under `asName`.
    void copyTestData(std::string_view relative, std::string_view asName = {});
    void writeFile(std::string_view name, std::string_view bytes);
    void removeFile(std::string_view name);
    // The whole file, or "" when it does not exist.
    std::string readFile(std::string_view name) const;
    // A value of dravix.ini as the program reads it, at once even while the test holds the file
    // locked; nothing when the file, the section or the key is absent.
    std::optional<std::string> iniValue(std::string_view section, std::string_view key) const;

    // --- chosen before the program exists ---
    void setLocale(NumberLocale locale);
    // A comma as the decimal separator and a point as the group separator.
    void useCommaLocale() { setLocale(NumberLocale{',', '.'}); }
    // The order in which the folder listing gives these names (see ScriptedRuntime).
    void setListingOrder(QStringList names) { m_runtime.setListingOrder(std::move(names)); }
    void setScreenFonts(QStringList fonts) { m_runtime.setScreenFonts(std::move(fonts)); }

    // --- the program ---
    forms::ScriptedRuntime& runtime() { return m_runtime; }
    // The program object with every window registered; made at the first call.
    Program& program();
    ModuleData& data() { return program().data(); }

    // Runs Main. Gives false when the program ended on the way (ProgramEnded), true when Main
    // returned.
    bool runMain();
    // Ticks the splash timer once (when it runs).
    void tickSplash();
    // Main, then three splash ticks: the program as the user first sees it. Fails the test when
    // the program ended.
    void start();

    About& about();
    Morvo& morvo();
    // A loaded window, or nullptr; never loads one.
    forms::Form* loaded(const QString& name) const { return m_program ? m_program->loadedForm(name) : nullptr; }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
    forms::ScriptedRuntime m_runtime;
    NumberLocale m_locale;
    std::unique_ptr<Program> m_program;
};

}  // namespace testing
}  // namespace kalvano

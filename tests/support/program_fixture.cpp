/*
 * Sets up one whole program per test in a fresh temporary folder, optionally filled with the
 * shipped files, and points a scripted runtime at that folder. The Program object is created
 * lazily by program(), which also registers every window. From then on setLocale throws, so
 * anything the program is built with must be chosen first. The file helpers work directly on the
 * folder, iniValue reads settings without waiting on file locks, and runMain and start drive Main
 * and the splash timer.
 */
#include "tests/support/program_fixture.h"

#include "base/files/settings_file.h"
#include "forms/text.h"
#include "mainwindow/morvo.h"
#include "program/about.h"
#include "program/startup.h"

#include <gtest/gtest.h>

#include <QFile>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kalvano::testing {

namespace fs = std::filesystem;

fs::path testDataFolder() { return fs::path(KALVANO_TEST_DATA); }
fs::path shippedFilesFolder() { return fs::path(KALVANO_PROGRAM_FOLDER); }

TestProgram::TestProgram(Folder contents, std::string_view folderName)
    : m_dir(QDir::tempPath() + QStringLiteral("/kalvano-program-XXXXXX")) {
    if (!m_dir.isValid()) throw std::runtime_error("cannot make a temporary program folder");
    // encodeName gives the path as file-system bytes, so it names exactly the folder Qt created,
    // whatever its characters.
    m_folder = fs::path(QFile::encodeName(m_dir.path()).toStdString());
    if (!folderName.empty()) {
        // The named subfolder lies inside the temporary folder, so it is removed along with it.
        m_folder /= fs::path(folderName);
        fs::create_directory(m_folder);
    }
    if (contents == Folder::Shipped) {
        // Only regular files are copied; subfolders of the shipped folder are skipped.
        for (const fs::directory_entry& entry : fs::directory_iterator(shippedFilesFolder()))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), m_folder / entry.path().filename());
    }
    // The runtime has to know the folder before program() builds the Program from it.
    m_runtime.setProgramFolder(m_folder);
}

TestProgram::~TestProgram() {
    // The windows go before the runtime they were made with.
    m_program.reset();
}

void TestProgram::copyTestData(std::string_view relative, std::string_view asName) {
    const fs::path from = testDataFolder() / fs::path(relative);
    const fs::path to = m_folder / (asName.empty() ? from.filename() : fs::path(asName));
    // Overwriting lets a test replace a shipped file of the same name.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void TestProgram::writeFile(std::string_view name, std::string_view bytes) {
    std::ofstream out(m_folder / fs::path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write a file of the program folder");
}

void TestProgram::removeFile(std::string_view name) { fs::remove(m_folder / fs::path(name)); }

std::string TestProgram::readFile(std::string_view name) const {
    std::ifstream in(m_folder / fs::path(name), std::ios::binary);
    // A missing file and an empty file both give "".
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<std::string> TestProgram::iniValue(std::string_view section, std::string_view key) const {
    // A default that no settings file holds tells an absent key from an empty value.
    constexpr std::string_view absent = "\x01";
    // Read at once: the program writes only inside the test's own calls, so a lock on the file
    // here is one the test holds, and the value is the one in the file.
    SettingsLockWait noWait{std::chrono::milliseconds(0)};
    std::string value = Ini_Read(m_folder, kSettingsFile, section, key, absent, noWait);
    if (value == absent) return std::nullopt;
    return value;
}

void TestProgram::setLocale(NumberLocale locale) {
    if (m_program) throw std::logic_error("the number format is chosen before the program exists");
    m_locale = locale;
}

// The locale is read only here, at creation, which is why setLocale refuses once m_program exists.
Program& TestProgram::program() {
    if (!m_program) {
        m_program = std::make_unique<Program>(m_runtime, m_locale);
        registerForms(*m_program);
    }
    return *m_program;
}

bool TestProgram::runMain() {
    try {
        Main(program());
        return true;
    } catch (const forms::ProgramEnded&) {
        return false;
    }
}

void TestProgram::tickSplash() { m_runtime.tick(about().Timer1); }

void TestProgram::start() {
    // An ASSERT in a helper returns only from start, so the splash ticks are skipped when Main
    // ended.
    ASSERT_TRUE(runMain()) << "the program ended during the start";
    for (int i = 0; i < 3; ++i) tickSplash();
}

About& TestProgram::about() { return program().form<About>(windows::kAbout); }

Morvo& TestProgram::morvo() { return program().form<Morvo>(windows::kMorvo); }

}  // namespace kalvano::testing

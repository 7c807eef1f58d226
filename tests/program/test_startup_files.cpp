// The start of the program with its files in an unusual state: the settings file locked by
// another program or far too large, and a program folder whose name is in no character set.

#include "tests/support/file_lock_holder.h"
#include "tests/support/program_fixture.h"

#include "forms/form.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace kalvano {
namespace {

namespace fs = std::filesystem;
using testing::TestProgram;

// The display name (text 0) of the language the start chose.
std::string languageName(TestProgram& t) {
    return t.data().arrText[static_cast<size_t>(t.data().intLang)][0];
}

// The program starts while another program keeps dravix.ini locked: the reads take the file's
// values without the lock, the writes of the start fail, and the file stays as it was.
TEST(StartupFiles, StartsWhileAnotherProgramHoldsTheSettingsFileLocked) {
    TestProgram t;
    const std::string settings = "[Init]\r\nLanguage=nl\r\n\r\n[Setting]\r\nHr_Day= 12\r\n";
    t.writeFile("dravix.ini", settings);
    testing::FileLockHolder holder(t.folder() / "dravix.ini");
    ASSERT_TRUE(holder.locked());
    t.program().setSettingsLockLimit(std::chrono::milliseconds(20));

    t.start();
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(languageName(t), "Nederlands-3.1");
    EXPECT_EQ(t.data().intHrDay, 12);
    EXPECT_EQ(t.data().intDays, 30);
    EXPECT_TRUE(t.loaded("Morvo")->visible());
    holder.release();
    EXPECT_EQ(t.readFile("dravix.ini"), settings);
}

// A dravix.ini far larger than any settings file (sparse: it takes no room on the disk) is one
// that cannot be read: the program starts on the defaults and leaves the file as it was.
TEST(StartupFiles, SettingsFileTooLargeIsLeftAsItWas) {
    TestProgram t;
    const std::string start = "[Init]\r\nLanguage=nl\r\n[Setting]\r\nHr_Day= 12\r\n;";
    t.writeFile("dravix.ini", start);
    const std::uintmax_t size = std::uintmax_t{64} << 30;
    fs::resize_file(t.folder() / "dravix.ini", size);

    t.start();
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(languageName(t), "English-3.1");
    EXPECT_EQ(t.data().intHrDay, 24);
    EXPECT_EQ(fs::file_size(t.folder() / "dravix.ini"), size);
    std::ifstream in(t.folder() / "dravix.ini", std::ios::binary);
    std::string head(start.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, start);
}

// A dravix.ini just under the size the program reads stays readable after a start: the start's
// own A1 and A4, which would take it past that size, are not written.
TEST(StartupFiles, SettingsFileJustUnderTheReadLimitStaysReadable) {
    TestProgram t;
    const std::string start = "[Init]\r\nLanguage=nl\r\n[Setting]\r\nHr_Day= 12\r\n;";
    t.writeFile("dravix.ini", start);
    fs::resize_file(t.folder() / "dravix.ini", 1048570);

    t.start();
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(fs::file_size(t.folder() / "dravix.ini"), 1048570u);
    TestProgram again;
    fs::copy_file(t.folder() / "dravix.ini", again.folder() / "dravix.ini");
    again.start();
    EXPECT_EQ(languageName(again), "Nederlands-3.1");
    EXPECT_EQ(again.data().intHrDay, 12);
}

// Hours and days in dravix.ini that the settings dialog would refuse are read as the defaults,
// 24 hours and 30 days: the summary line shows those, and the savings and the record they go
// into are those of the defaults, never negative.
TEST(StartupFiles, PeriodOutsideWhatTheDialogTakesGivesTheDefaults) {
    const char* files[] = {
        "[Setting]\r\nDays=-30\r\n",
        "[Setting]\r\nHr_Day=-24\r\n",
        "[Setting]\r\nHr_Day= 25\r\nDays= -1\r\n",
        "[Setting]\r\nHr_Day= 24\r\nDays= 30\r\n",  // the defaults written out
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        TestProgram t;
        t.writeFile("dravix.ini", file);
        t.start();
        Morvo& m = t.morvo();
        EXPECT_EQ(m.Label6.caption(), QStringLiteral("Savings (Hours per day: 24, Days:  30, Length:  1)"));
        m.txtT[2].userReplace(QStringLiteral("30"));
        m.txtT[3].userReplace(QStringLiteral("48"));
        m.cmdAdd.userClick();
        const QStringList record = QString::fromStdString((*t.data().arrTotal)[1]).split(QLatin1Char('\t'));
        EXPECT_EQ(record.mid(16), (QStringList{"104.13", "7.74", "6.15", "74.97"}));
    }
}

// The current folder of the process, changed to an empty folder of its own for a test, so that
// a file written there instead of the program folder shows.
class EmptyCurrentFolder {
public:
    EmptyCurrentFolder() : m_before(fs::current_path()) { fs::current_path(m_dir.path().toStdString()); }
    ~EmptyCurrentFolder() { fs::current_path(m_before); }
    fs::path path() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
    fs::path m_before;
};

// Removes a program folder by its bytes at the end of a test, before the temporary folder's own
// clean-up, which goes by names as text and leaves a name in no character set behind.
class RemovedAtTheEnd {
public:
    explicit RemovedAtTheEnd(fs::path path) : m_path(std::move(path)) {}
    ~RemovedAtTheEnd() {
        std::error_code error;
        fs::remove_all(m_path, error);
    }

private:
    fs::path m_path;
};

// A program folder named "café" in Latin-1 bytes, as archives from old systems give it, is
// used by its own bytes: the language files are found and dravix.ini is written there.
TEST(StartupFiles, FolderNamedInNoCharacterSetIsUsedByItsBytes) {
    const EmptyCurrentFolder current;
    TestProgram t(TestProgram::Folder::Shipped, "caf\xE9");
    const RemovedAtTheEnd removed(t.folder());
    ASSERT_EQ(t.folder().filename().native(), "caf\xE9");

    t.start();
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(languageName(t), "English-3.1");
    EXPECT_FALSE(t.data().arrAddress[1][0].empty());  // the address files were read there too
    EXPECT_EQ(t.iniValue("Init", "A1"), "17");
    EXPECT_TRUE(fs::is_empty(current.path()));
}

// File names in no character set (Latin-1 bytes) in the program folder, listed as the program
// lists them: each opens by its own bytes. The language file "language.l\xE9\xE9" is read and
// chosen by its code, and every address file is read, so the list keeps all six blocks.
TEST(StartupFiles, FileNamesInNoCharacterSetAreOpenedByTheirBytes) {
    TestProgram t;
    const RemovedAtTheEnd removed(t.folder());
    fs::rename(t.folder() / "language.lnl", t.folder() / "language.l\xE9\xE9");
    fs::rename(t.folder() / "Address1.txt", t.folder() / "Address1\xE9.txt");
    fs::rename(t.folder() / "Address4.txt", t.folder() / "Address04\xE9.txt");
    t.writeFile("dravix.ini", "[Init]\r\nLanguage=\xE9\xE9\r\n");

    t.start();
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_EQ(languageName(t), "Nederlands-3.1");
    EXPECT_EQ(t.data().arrLangCode[static_cast<size_t>(t.data().intLang)], "\xE9\xE9");
    for (size_t n = 1; n <= 6; ++n) EXPECT_FALSE(t.data().arrAddress[n][0].empty()) << "address file " << n;
    EXPECT_EQ(t.data().arrAddress[1][1], "Kalvano Insulation Software");
}

}  // namespace
}  // namespace kalvano

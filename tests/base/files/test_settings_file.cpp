#include "base/files/settings_file.h"

#include "base/calc/dew_point.h"
#include "base/files/language_files.h"
#include "tests/support/file_lock_holder.h"
#include "tests/support/unwritable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvano {

// How a write went, by name in a failure's message.
void PrintTo(IniWriteResult result, std::ostream* out) {
    static const char* const names[] = {"Written", "Invalid",        "ReadOnly", "FolderReadOnly",
                                        "Held",    "NotSafeInPlace", "TooLarge", "Failed"};
    *out << names[static_cast<int>(result)];
}

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// Each test gets its own empty program folder.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("kalvano-settings-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path file() const { return folder / kSettingsFile; }

    void put(std::string_view content) const {
        std::ofstream out(file(), std::ios::binary);
        out << content;
    }

    std::string contents() const { return readBytes(file()); }

    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> folderListing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    IniWriteResult write(std::string_view section, std::string_view key, std::string_view value) {
        return Ini_Write(folder, kSettingsFile, section, key, value, messageBox);
    }

    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const {
        return Ini_Read(folder, kSettingsFile, section, key, defaultValue);
    }

    fs::path folder;
    std::vector<SettingsMessage> shown;
    SettingsMessageBox messageBox = [this](const SettingsMessage& m) { shown.push_back(m); };
};

TEST_F(SettingsFile, MissingFileGivesEveryDefaultAndIsNotCreatedByReading) {
    const OperatingPeriod period = Read_Settings(folder);
    EXPECT_EQ(period.intHrDay, 24);
    EXPECT_EQ(period.intDays, 30);
    EXPECT_EQ(read("Init", "Language", "en"), "en");
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFile, ReadSettingsTakesTheStoredNumbers) {
    const struct {
        const char* content;
        int16_t hrDay;
        int16_t days;
    } cases[] = {
        {"[Setting]\nHr_Day= 12\nDays= 200\n", 12, 200},
        {"[Setting]\nHr_Day=letters\n", 0, 30},
        {"[Setting]\nHr_Day=\nDays=\n", 0, 0},            // present but empty
        {"[Setting]\nHr_Day=2.5\nDays=7.5\n", 2, 8},      // ties to even
        // The period the settings dialog takes, 0..24 hours and 0..32767 days; beyond it the default.
        {"[Setting]\nHr_Day=0\nDays=0\n", 0, 0},
        {"[Setting]\nHr_Day=24\nDays=32767\n", 24, 32767},
        {"[Setting]\nHr_Day=-24\nDays=-30\n", 24, 30},
        {"[Setting]\nHr_Day=-5\nDays=-1\n", 24, 30},
        {"[Setting]\nHr_Day=-0.4\nDays=-0.4\n", 24, 30},  // below 0 before rounding, as the dialog has it
        {"[Setting]\nHr_Day=25\nDays=32767.6\n", 24, 30},
        {"[setting]\nHR_DAY=7\n", 7, 30},                 // names match without regard to case
        {"[ Setting ]\nHr_Day=7\n", 7, 30},              // blanks inside the brackets
        {"[Init]\nHr_Day=5\n", 24, 30},                   // the key of another section
        {"", 24, 30},                                     // an empty file
        {"[Setting]\nHr_Day=99999\nDays=-40000\n", 24, 30},  // too large for 16 bits: the default
    };
    for (const auto& c : cases) {
        put(c.content);
        const OperatingPeriod period = Read_Settings(folder);
        EXPECT_EQ(period.intHrDay, c.hrDay) << c.content;
        EXPECT_EQ(period.intDays, c.days) << c.content;
    }
}

TEST_F(SettingsFile, ReadGivesValueOrDefault) {
    const std::string longValue(300, 'x');
    put("[Init]\nLanguage=nl\nEmpty=\nSum=a=b\nLong=" + longValue + "\n");
    EXPECT_EQ(read("Init", "Language", "en"), "nl");
    EXPECT_EQ(read("INIT", "language", "en"), "nl");
    EXPECT_EQ(read("Init", "Language", ""), "");  // an empty default reads nothing
    EXPECT_EQ(read("", "Language", "en"), "en");
    EXPECT_EQ(read("Init", "", "en"), "en");
    EXPECT_EQ(read("Init", "Empty", "9"), "");
    EXPECT_EQ(read("Init", "Missing", "9"), "9");
    EXPECT_EQ(read("Setting", "Language", "en"), "en");
    EXPECT_EQ(read("Init", "Sum", "x"), "a=b");
    EXPECT_EQ(read("Init", "Long", "x"), longValue.substr(0, 254));
}

TEST_F(SettingsFile, ReadFindsTheKeyWhateverTheLineEndsAndMark) {
    const struct {
        std::string_view content;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"\xEF\xBB\xBF[Init]\r\nLanguage=nl\r\n", "Init", "Language", "nl"},  // a byte-order mark
        {"[Init]\rLanguage=nl\r[Setting]\rDays=7", "Setting", "Days", "7"},       // CR alone ends lines
        {"[Setting]\nDays=7\r", "Setting", "Days", "7"},                           // a lone CR at the very end
        {"[Setting]\r\n\nDays=7\n\rHr_Day=3", "Setting", "Hr_Day", "3"},          // mixed ends
        {"[Init]\nLanguage=nl\nLanguage=de\n", "Init", "Language", "nl"},         // a key twice: the first
        {"[Init]\nNul=a\0b\nLanguage=nl"sv, "Init", "Language", "nl"},           // a NUL in another line
        {"\xEF\xBB\xBF", "Init", "Language", "en"},                               // nothing but the mark
    };
    for (const auto& c : cases) {
        put(c.content);
        EXPECT_EQ(read(c.section, c.key, "en"), c.value) << c.content;
    }
}

TEST_F(SettingsFile, WriteChangesOnlyItsOwnLine) {
    const struct {
        std::optional<std::string_view> before;  // nullopt: no file
        const char* section;
        const char* key;
        const char* value;
        std::string_view after;
    } cases[] = {
        {std::nullopt, "Init", "A1", " 17", "[Init]\nA1= 17\n"},
        {"[Init]\nA1=3", "Init", "A4", " 9", "[Init]\nA1=3\nA4= 9\n"},
        {"[Init]\nA1=3\n\n[Setting]\nDays=1\n", "Init", "A4", " 9", "[Init]\nA1=3\nA4= 9\n\n[Setting]\nDays=1\n"},
        {"[Init]\n  a1 = 3  \nA4=1\n", "Init", "A1", " 17", "[Init]\na1= 17\nA4=1\n"},
        {"[Init]\nA1=3\n", "Setting", "Hr_Day", " 24", "[Init]\nA1=3\n\n[Setting]\nHr_Day= 24\n"},
        {"A1=1\n[Init]\n", "Init", "A1", "2", "A1=1\n[Init]\nA1=2\n"},  // a key before any section is no key of Init
        {"[Init]\nA1=3\n", "Init", "Language", "", "[Init]\nA1=3\nLanguage=\n"},
        {"[Init]\nA1=3\nA1=4\n", "Init", "A1", "5", "[Init]\nA1=5\nA1=4\n"},  // a key twice: the first is rewritten
        {"[ Setting ]\nDays=1\n", "Setting", "Days", "2", "[ Setting ]\nDays=2\n"},  // blanks inside the brackets
        // A byte-order mark stays in front and hides nothing: the section is found, not added.
        {"\xEF\xBB\xBF[Init]\r\nLanguage=nl\r\n", "Init", "Language", "de", "\xEF\xBB\xBF[Init]\r\nLanguage=de\r\n"},
        {"\xEF\xBB\xBF", "Init", "A1", "1", "\xEF\xBB\xBF[Init]\nA1=1\n"},
        // CR alone ends a line too, and new lines take the file's own line end.
        {"[Init]\rLanguage=nl\r[Setting]\rDays=1\r", "Init", "A1", "2",
         "[Init]\rLanguage=nl\rA1=2\r[Setting]\rDays=1\r"},
        {"[Init]\rLanguage=nl\r", "Init", "Language", "de", "[Init]\rLanguage=de\r"},
        // Mixed line ends and bytes of any kind in other lines come back as they were.
        {"[Init]\r\nx\0y\rA1=3\n\n\r"sv, "Init", "A1", "4", "[Init]\r\nx\0y\rA1=4\n\n\r"sv},
        {"[Init]\nA1=3", "Setting", "Days", "1", "[Init]\nA1=3\n\n[Setting]\nDays=1\n"},
        // A new line never puts a lone CR before an LF: the two would read as one CR LF and an
        // empty line would be lost.
        {"[Init]\nA1=3\r", "Setting", "Days", "1", "[Init]\nA1=3\r\r[Setting]\nDays=1\n"},
        {"[Init]\rA1=3\r\n\n[Setting]\r", "Init", "A4", "9", "[Init]\rA1=3\r\nA4=9\r\n\n[Setting]\r"},
    };
    for (const auto& c : cases) {
        fs::remove(file());
        if (c.before) put(*c.before);
        EXPECT_EQ(write(c.section, c.key, c.value), IniWriteResult::Written);
        EXPECT_EQ(contents(), c.after) << (c.before ? std::string(*c.before) : "(no file)");
        EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});  // nothing left beside it
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsFile, EmptyValueIsStoredAndReadBackEmpty) {
    write("Init", "Language", "");
    EXPECT_EQ(read("Init", "Language", "en"), "");
}

TEST_F(SettingsFile, EmptyFileNameDoesNothing) {
    EXPECT_EQ(Ini_Write(folder, "", "Init", "A1", " 17", messageBox), IniWriteResult::Invalid);
    EXPECT_TRUE(folderListing().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsFile, EmptySectionOrKeyShowsTheWarningAndWritesNothing) {
    const std::string before = "[Init]\nA1= 17\n";
    put(before);
    const std::pair<const char*, const char*> names[] = {{"", "A1"}, {"Init", ""}, {"", ""}};
    for (const auto& [section, key] : names) {
        shown.clear();
        EXPECT_EQ(write(section, key, "1"), IniWriteResult::Invalid);
        ASSERT_EQ(shown.size(), 1u) << "[" << section << "] " << key;
        EXPECT_EQ(shown[0].text, "Error - validation, write INI-file");
        EXPECT_EQ(shown[0].title, "Ini_Write");
        EXPECT_EQ(shown[0].icon, SettingsMessage::Icon::Exclamation);
        EXPECT_EQ(shown[0].buttons, SettingsMessage::Buttons::OkOnly);
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(SettingsFile, WriteIntoMissingFolderFailsSilently) {
    const fs::path missing = folder / "gone";
    EXPECT_EQ(Ini_Write(missing, kSettingsFile, "Init", "A1", " 17", messageBox), IniWriteResult::Failed);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Ini_Read(missing, kSettingsFile, "Init", "A1", "17"), "17");
}

TEST_F(SettingsFile, WindowsFileIsReadAndKeptByteForByte) {
    fs::copy_file(fs::path(KALVANO_TEST_DATA) / "ini" / "windows_crlf.ini", file());
    ASSERT_NE(contents().find("\r\n"), std::string::npos) << "the fixture must keep its CRLF line ends";

    EXPECT_EQ(read("Init", "Language", "en"), "nl");
    EXPECT_EQ(read("Other", "Colour", "x"), "blue");
    const OperatingPeriod period = Read_Settings(folder);
    EXPECT_EQ(period.intHrDay, 12);
    EXPECT_EQ(period.intDays, 200);

    write("Init", "A1", " 17");
    write("Init", "A4", " 9");
    write("Setting", "days", " 30");
    write("New", "Key", "v");
    EXPECT_EQ(contents(),
              "; written on Windows\r\n"
              "[Init]\r\n"
              "Language = nl\r\n"
              "A1= 17\r\n"
              "A4= 9\r\n"
              "\r\n"
              "[Setting]\r\n"
              "Hr_Day = 12\r\n"
              "Days= 30\r\n"
              "\r\n"
              "[Other]\r\n"
              "Colour=  blue  \r\n"
              "note without equals\r\n"
              "\r\n"
              "[New]\r\n"
              "Key=v\r\n");
}

// What a crashed or older writer may have left as "dravix.ini.tmp" is never written, followed
// or needed: the write goes through and the leftover stays as it was.
TEST_F(SettingsFile, LeftoverTemporaryNameIsLeftAlone) {
    const fs::path outside = folder / "outside";
    fs::create_directory(outside);
    const fs::path victim = outside / "victim.txt";
    const fs::path leftover = folder / "dravix.ini.tmp";
    enum class Kind { File, Folder, Link, DanglingLink };
    for (const Kind kind : {Kind::File, Kind::Folder, Kind::Link, Kind::DanglingLink}) {
        fs::remove_all(leftover);
        fs::remove(victim);
        switch (kind) {
        case Kind::File: std::ofstream(leftover, std::ios::binary) << "half a file"; break;
        case Kind::Folder: fs::create_directory(leftover); break;
        case Kind::Link:
            std::ofstream(victim, std::ios::binary) << "not settings";
            fs::create_symlink(victim, leftover);
            break;
        case Kind::DanglingLink: fs::create_symlink(victim, leftover); break;
        }
        put("[Init]\nLanguage=nl\n");
        write("Setting", "Days", " 30");

        const int row = static_cast<int>(kind);
        EXPECT_EQ(contents(), "[Init]\nLanguage=nl\n\n[Setting]\nDays= 30\n") << row;
        EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular) << row;
        switch (kind) {
        case Kind::File: EXPECT_EQ(readBytes(leftover), "half a file"); break;
        case Kind::Folder: EXPECT_TRUE(fs::is_directory(leftover)); break;
        case Kind::Link:
            EXPECT_EQ(fs::read_symlink(leftover), victim);
            EXPECT_EQ(readBytes(victim), "not settings");
            break;
        case Kind::DanglingLink:
            EXPECT_EQ(fs::read_symlink(leftover), victim);
            EXPECT_FALSE(fs::exists(victim));
            break;
        }
        auto names = folderListing();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"dravix.ini", "dravix.ini.tmp", "outside"})) << row;
    }
}

// A settings file that is a link is written where the link leads, and stays a link.
TEST_F(SettingsFile, LinkedFileIsWrittenAtItsTarget) {
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "settings.ini";
    enum class Kind { Symbolic, RelativeSymbolic, Dangling, Hard };
    for (const Kind kind : {Kind::Symbolic, Kind::RelativeSymbolic, Kind::Dangling, Kind::Hard}) {
        fs::remove(file());
        fs::remove(target);
        if (kind != Kind::Dangling) std::ofstream(target, std::ios::binary) << "[Init]\nLanguage=nl\n";
        switch (kind) {
        case Kind::Symbolic:
        case Kind::Dangling: fs::create_symlink(target, file()); break;
        case Kind::RelativeSymbolic: fs::create_symlink("elsewhere/settings.ini", file()); break;
        case Kind::Hard: fs::create_hard_link(target, file()); break;
        }
        write("Init", "A1", " 17");

        const int row = static_cast<int>(kind);
        const std::string expected = kind == Kind::Dangling ? "[Init]\nA1= 17\n" : "[Init]\nLanguage=nl\nA1= 17\n";
        EXPECT_EQ(readBytes(target), expected) << row;
        if (kind == Kind::Hard) {
            EXPECT_TRUE(fs::equivalent(file(), target)) << row;
            EXPECT_EQ(fs::hard_link_count(target), 2u) << row;
        } else {
            EXPECT_TRUE(fs::is_symlink(file())) << row;
        }
        EXPECT_EQ(read("Init", "A1", "x"), "17") << row;
        EXPECT_EQ(fs::directory_iterator(elsewhere)->path(), target) << "nothing left beside the target";
    }
}

// A file with a second name is written where it stands: never shorter (a shorter value is
// followed by blanks, which a read trims), and only where the change fits in one aligned block
// of 4096 bytes, so that one write makes it. The kills of test_settings_file_kills.cpp show why.
TEST_F(SettingsFile, WrittenInPlaceTheFileNeverShrinksAndChangesInOneBlock) {
    // A key line at offset 4090, six bytes before the end of the first block.
    const std::string big = "[Init]\n;" + std::string(4081, 'x') + "\nA1=3\n[Setting]\nDays=1\n";
    ASSERT_EQ(big.find("A1=3"), 4090u);
    // A value in the last byte of the first block.
    const std::string lastByte = "[Init]\n;" + std::string(4083, 'x') + "\nA1=3\n[Setting]\nDays=1\n";
    ASSERT_EQ(lastByte.find("A1=3") + 3, 4095u);
    // The period at the start of a file of some 5 KB.
    const std::string period = "[Setting]\nHr_Day= 24\nDays= 30\n;" + std::string(5200, 'x') + "\n";
    const auto withTail = [&period](const char* head) { return head + period.substr(period.find(';')); };
    const struct {
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
        const char* reads;  // the key afterwards
        IniWriteResult result;
    } cases[] = {
        {"[Init]\nLanguage=nlde\nA1= 17\n", "Init", "Language", "nl", "[Init]\nLanguage=nl  \nA1= 17\n", "nl",
         IniWriteResult::Written},
        {"[Init]\r\nA1 = 3\r\n", "Init", "A1", "4", "[Init]\r\nA1=4  \r\n", "4", IniWriteResult::Written},
        {"[Init]\nLanguage=\n", "Init", "Language", "de", "[Init]\nLanguage=de\n", "de", IniWriteResult::Written},
        {"[Init]\nLanguage=nl  \n", "Init", "Language", "fr-be", "[Init]\nLanguage=fr-be\n", "fr-be",
         IniWriteResult::Written},
        {"[Init]\nA1=3\n[Setting]\nDays=1\n", "Init", "A4", " 9", "[Init]\nA1=3\nA4= 9\n[Setting]\nDays=1\n", "9",
         IniWriteResult::Written},
        // A change from the first block into the second is not made; one inside the second is,
        // and so is one that ends in the first block's last byte.
        {big, "Init", "A1", " 17", big, "3", IniWriteResult::NotSafeInPlace},
        {big, "Setting", "Days", " 30", big.substr(0, big.size() - 2) + " 30\n", "30", IniWriteResult::Written},
        {lastByte, "Init", "A1", "4", lastByte.substr(0, 4095) + "4" + lastByte.substr(4096), "4",
         IniWriteResult::Written},
        // In the first block of a larger file, the unchanged bytes after the change do not count;
        // a longer value moves every byte after it, through the end of the file.
        {period, "Setting", "Hr_Day", " 8", withTail("[Setting]\nHr_Day= 8 \nDays= 30\n"), "8", IniWriteResult::Written},
        {period, "Setting", "Days", " 200", period, "30", IniWriteResult::NotSafeInPlace},
    };
    for (const auto& c : cases) {
        fs::remove(file());
        fs::remove(folder / "other-name");
        put(c.before);
        fs::create_hard_link(file(), folder / "other-name");
        EXPECT_EQ(write(c.section, c.key, c.value), c.result) << c.before.substr(0, 40);
        EXPECT_EQ(contents(), c.after) << c.before.substr(0, 40);
        EXPECT_EQ(read(c.section, c.key, "(absent)"), c.reads) << c.before.substr(0, 40);
        EXPECT_EQ(fs::hard_link_count(file()), 2u);
    }
}

TEST_F(SettingsFile, ReadOnlyFileIsNotReplaced) {
    const std::string before = "[Init]\nLanguage=nl\n";
    put(before);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(write("Init", "Language", "de"), IniWriteResult::ReadOnly);
    EXPECT_EQ(write("Setting", "Days", " 30"), IniWriteResult::ReadOnly);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(read("Init", "Language", "en"), "nl");
    EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});
    EXPECT_TRUE(shown.empty());  // a write that fails says nothing
}

// A folder that takes no new file: the settings file cannot be made there, and one that is there
// is written where it stands.
TEST_F(SettingsFile, FolderThatTakesNoNewFile) {
    {
        const testing::Unwritable unwritable(folder);
        if (!unwritable.made()) GTEST_SKIP() << "the folder cannot be made unwritable here";
        EXPECT_EQ(write("Init", "A1", " 17"), IniWriteResult::FolderReadOnly);
        EXPECT_TRUE(folderListing().empty());
    }
    put("[Init]\nA1=3\n");
    const testing::Unwritable unwritable(folder);
    EXPECT_EQ(write("Init", "A1", " 17"), IniWriteResult::Written);
    EXPECT_EQ(contents(), "[Init]\nA1= 17\n");
    EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});
}

TEST_F(SettingsFile, RewrittenFileKeepsItsModeAndOwner) {
    put("[Init]\nLanguage=nl\n");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file(), mode);
    struct stat before {};
    ASSERT_EQ(::stat(file().c_str(), &before), 0);
    // Only the superuser can give the file away; others check their own ownership is kept.
    const uid_t owner = ::geteuid() == 0 ? 65534 : before.st_uid;
    const gid_t group = ::geteuid() == 0 ? 65534 : before.st_gid;
    ASSERT_EQ(::chown(file().c_str(), owner, group), 0);

    write("Init", "Language", "de");
    struct stat after {};
    ASSERT_EQ(::stat(file().c_str(), &after), 0);
    EXPECT_EQ(contents(), "[Init]\nLanguage=de\n");
    EXPECT_EQ(fs::status(file()).permissions(), mode);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
}

TEST_F(SettingsFile, FileNameMatchesWithoutRegardToCase) {
    const fs::path carried = folder / "DRAVIX.INI";
    std::ofstream(carried, std::ios::binary) << "[Init]\r\nLanguage=nl\r\n";
    EXPECT_EQ(read("Init", "Language", "en"), "nl");
    write("Setting", "Days", " 30");
    EXPECT_EQ(readBytes(carried), "[Init]\r\nLanguage=nl\r\n\r\n[Setting]\r\nDays= 30\r\n");
    EXPECT_EQ(folderListing(), std::vector<std::string>{"DRAVIX.INI"});

    // The file of the exact name comes first when both are there.
    put("[Init]\nLanguage=de\n");
    EXPECT_EQ(read("Init", "Language", "en"), "de");
    write("Init", "A1", " 17");
    EXPECT_EQ(contents(), "[Init]\nLanguage=de\nA1= 17\n");
    EXPECT_EQ(readBytes(carried), "[Init]\r\nLanguage=nl\r\n\r\n[Setting]\r\nDays= 30\r\n");
}

// With two files named like it in other letters and none of its exact name, the settings file
// is the first of them in byte order, whichever the folder lists first.
TEST_F(SettingsFile, OfTwoNamesInOtherLettersTheFirstInByteOrderIsTheFile) {
    const fs::path upper = folder / "DRAVIX.INI";  // before "Dravix.ini": 'R' is below 'r'
    const fs::path mixed = folder / "Dravix.ini";
    for (const bool upperMadeFirst : {true, false}) {
        fs::remove(upper);
        fs::remove(mixed);
        for (const bool makeUpper : {upperMadeFirst, !upperMadeFirst})
            std::ofstream(makeUpper ? upper : mixed, std::ios::binary)
                << "[Init]\nLanguage=" << (makeUpper ? "up" : "mx") << "\n";
        EXPECT_EQ(read("Init", "Language", "en"), "up") << upperMadeFirst;
        write("Init", "A1", " 17");
        EXPECT_EQ(readBytes(upper), "[Init]\nLanguage=up\nA1= 17\n") << upperMadeFirst;
        EXPECT_EQ(readBytes(mixed), "[Init]\nLanguage=mx\n") << upperMadeFirst;
    }
}

// Another program holding the file locked never holds this one for long: a write waits at most
// the limit, then fails and leaves the file as it was; a read goes on without the lock. Once a
// wait has run out, the next operations do not wait again (with an hour's limit they would not
// return), and once the lock is free writes go through again.
TEST_F(SettingsFile, LockHeldByAnotherProgram) {
    const std::string before = "[Init]\nLanguage=nl\n\n[Setting]\nDays= 200\n";
    put(before);
    SettingsLockWait wait{std::chrono::milliseconds(20)};
    testing::FileLockHolder holder(file());
    ASSERT_TRUE(holder.locked());

    EXPECT_EQ(Ini_Write(folder, kSettingsFile, "Init", "Language", "de", messageBox, wait), IniWriteResult::Held);
    EXPECT_TRUE(wait.held);
    EXPECT_EQ(contents(), before);

    wait.limit = std::chrono::hours(1);
    EXPECT_EQ(Ini_Read(folder, kSettingsFile, "Init", "Language", "en", wait), "nl");
    EXPECT_EQ(Read_Settings(folder, wait).intDays, 200);
    EXPECT_EQ(Ini_Write(folder, kSettingsFile, "Setting", "Hr_Day", " 8", messageBox, wait), IniWriteResult::Held);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});
    EXPECT_TRUE(shown.empty());  // a write that fails says nothing

    holder.release();
    EXPECT_EQ(Ini_Write(folder, kSettingsFile, "Init", "Language", "de", messageBox, wait), IniWriteResult::Written);
    EXPECT_FALSE(wait.held);
    EXPECT_EQ(contents(), "[Init]\nLanguage=de\n\n[Setting]\nDays= 200\n");
}

// A file larger than any settings file cannot be read: reads give their defaults, and a write
// leaves it as it was. The large files are sparse and take no room on the disk.
TEST_F(SettingsFile, FileTooLargeIsNeitherReadNorWritten) {
    const std::string start = "[Init]\nLanguage=nl\n[Setting]\nHr_Day=5\n;";
    const struct {
        std::uintmax_t size;
        bool readable;
    } cases[] = {
        {kLargestReadFile, true},
        {kLargestReadFile + 1, false},
        {std::uintmax_t{64} << 30, false},  // more than any memory
    };
    for (const auto& c : cases) {
        put(start);
        fs::resize_file(file(), c.size);
        EXPECT_EQ(read("Init", "Language", "en"), c.readable ? "nl" : "en") << c.size;
        EXPECT_EQ(Read_Settings(folder).intHrDay, c.readable ? 5 : 24) << c.size;
        if (c.readable) continue;
        EXPECT_EQ(write("Init", "Language", "de"), IniWriteResult::TooLarge) << c.size;
        EXPECT_EQ(fs::file_size(file()), c.size);
        std::ifstream in(file(), std::ios::binary);
        std::string head(start.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, start) << c.size;
        EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});
    }
}

// A write never makes the file larger than the program reads, which would lose every setting at
// the next start: adding "A1= 17" after the last line of [Init], which has no line end, takes
// eight bytes, which fit up to the limit and no further. A file written where it stands keeps to
// the same limit.
TEST_F(SettingsFile, WriteNeverTakesTheFilePastWhatIsRead) {
    const std::string start = "[Init]\nLanguage=nl\n;";
    const struct {
        std::uintmax_t size;
        bool linked;
        IniWriteResult result;
    } cases[] = {
        {kLargestReadFile - 8, false, IniWriteResult::Written},
        {kLargestReadFile - 7, false, IniWriteResult::TooLarge},
        {kLargestReadFile - 7, true, IniWriteResult::TooLarge},
        {1048570, false, IniWriteResult::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << (c.linked ? ", linked" : ""));
        fs::remove(folder / "other-name");
        put(start);
        fs::resize_file(file(), c.size);
        if (c.linked) fs::create_hard_link(file(), folder / "other-name");
        EXPECT_EQ(write("Init", "A1", " 17"), c.result);
        const bool written = c.result == IniWriteResult::Written;
        EXPECT_EQ(fs::file_size(file()), written ? kLargestReadFile : c.size);
        EXPECT_EQ(read("Init", "A1", "none"), written ? "17" : "none");
        EXPECT_EQ(read("Init", "Language", "en"), "nl");
    }
}

// What an interrupted write left beside the file under our temporary names is removed at the
// next write once it is more than a minute old, even when that write changes nothing (every
// start writes A1 and A4 again). A fresh one may be a write under way; names that only resemble
// ours, links, folders and other users' files are kept.
TEST_F(SettingsFile, StaleTemporaryFilesOfOursAreRemovedAtTheNextWrite) {
    enum class Kind { File, Link, Folder };
    const struct {
        const char* name;
        Kind kind;
        bool old;
        bool otherOwner;
        bool removed;
    } planted[] = {
        {"dravix.ini.tmp-a1B2c3", Kind::File, true, false, true},
        {"dravix.ini.tmp-ZZ9yy8", Kind::File, true, false, true},
        {"dravix.ini.tmp-Q7w8E9", Kind::File, false, false, false},  // fresh
        {"dravix.ini.backup", Kind::File, true, false, false},       // a copy the user made
        {"dravix.ini.tmp-a1B2c3d", Kind::File, true, false, false},  // seven characters
        {"dravix.ini.tmp-a1-2c3", Kind::File, true, false, false},   // not only letters and digits
        {"other.ini.tmp-a1B2c3", Kind::File, true, false, false},    // another file's
        {"dravix.ini.tmp-L1nk00", Kind::Link, true, false, false},
        {"dravix.ini.tmp-D1r000", Kind::Folder, true, false, false},
        {"dravix.ini.tmp-Own3r0", Kind::File, true, true, false},
    };
    const fs::path outside = folder / "outside";
    fs::create_directory(outside);
    const fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "kept";
    std::vector<std::string> kept{"dravix.ini", "outside"};
    for (const auto& p : planted) {
        // Only the superuser can give a file to another user.
        if (p.otherOwner && ::geteuid() != 0) continue;
        const fs::path path = folder / p.name;
        switch (p.kind) {
        case Kind::File: std::ofstream(path) << "half a file"; break;
        case Kind::Link: fs::create_symlink(victim, path); break;
        case Kind::Folder: fs::create_directory(path); break;
        }
        if (p.otherOwner) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        if (p.old) {
            // Five minutes back, the link itself and not its target.
            const timespec times[2] = {{::time(nullptr) - 300, 0}, {::time(nullptr) - 300, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p.name;
        }
        if (!p.removed) kept.push_back(p.name);
    }
    put("[Init]\nA1= 17\n");
    write("Init", "A1", " 17");

    auto names = folderListing();
    std::sort(names.begin(), names.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names, kept);
    EXPECT_EQ(readBytes(victim), "kept");
    EXPECT_EQ(contents(), "[Init]\nA1= 17\n");
}

// Two programs write the file at the same time, each its own keys: every write of both and
// every line neither touched is there afterwards, in the one order the sections give.
TEST_F(SettingsFile, TwoProcessesWritingTogetherLoseNothing) {
    constexpr int kWrites = 100;
    put("[Init]\nLanguage=nl\n\n[First]\nStart=1\n\n[Second]\nStart=2\n\n[Setting]\nDays= 200\n");
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            ::close(gate[1]);
            char go;
            (void)!::read(gate[0], &go, 1);  // both start when the parent closes the gate
            const std::string section = child == 0 ? "First" : "Second";
            // Each waits for the other however slow the disk: no write may give up here.
            SettingsLockWait wait{std::chrono::minutes(10)};
            for (int i = 0; i < kWrites; ++i)
                Ini_Write(folder, kSettingsFile, section, std::string("K").append(std::to_string(i)), std::to_string(i), {}, wait);
            ::_exit(0);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // Both sections end with the same keys, each in the order its writer wrote them.
    std::string keys;
    for (int i = 0; i < kWrites; ++i) keys.append("K").append(std::to_string(i)).append("=").append(std::to_string(i)).append("\n");
    EXPECT_EQ(contents(), "[Init]\nLanguage=nl\n\n[First]\nStart=1\n" + keys + "\n[Second]\nStart=2\n" + keys +
                              "\n[Setting]\nDays= 200\n");
    EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});
}

TEST_F(SettingsFile, DewPointLoadRecordsItsStartPositionWhateverTheFileHeld) {
    put("[Init]\nA1=3\nLanguage=de\nA4= 12\n");
    DewPointTable table;
    Load_DewPointTable(table, [&](std::string_view f, std::string_view s, std::string_view k, std::string_view v) {
        Ini_Write(folder, f, s, k, v, messageBox);
    });
    EXPECT_EQ(contents(), "[Init]\nA1= 17\nLanguage=de\nA4= 9\n");
    EXPECT_EQ(read("Init", "A1", "0"), "17");
    EXPECT_EQ(read("Init", "A4", "0"), "9");
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace kalvano

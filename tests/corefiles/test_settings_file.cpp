/*
 * Tests reading and writing settings files through Ini_Read, Ini_Write and Read_Settings, each
 * against a fresh temporary folder. Messages that Ini_Write would show are collected by the
 * fixture's messageBox so that tests can inspect them. The cases cover defaults, value parsing,
 * case-insensitive names, line-preserving writes, invalid arguments and CRLF files. The last test
 * checks the writes that Load_DewPointTable makes through a callback.
 */
#include "core/files/settings_file.h"

#include "calc/dew_point.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kalvano {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty program folder.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and a random number in the folder name keep the folders of different tests
        // and runs apart.
        folder = fs::temp_directory_path() /
                 ("kalvano-settings-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path file() const { return folder / kSettingsFile; }

    void put(const std::string& content) const {
        // Binary mode writes the content byte for byte, with no translation of line ends.
        std::ofstream out(file(), std::ios::binary);
        out << content;
    }

    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> folderListing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    void write(std::string_view section, std::string_view key, std::string_view value) {
        // Any warning goes to messageBox, which appends it to shown.
        Ini_Write(folder, kSettingsFile, section, key, value, messageBox);
    }

    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const {
        return Ini_Read(folder, kSettingsFile, section, key, defaultValue);
    }

    fs::path folder;
    std::vector<SettingsMessage> shown;
    SettingsMessageBox messageBox = [this](const SettingsMessage& m) { shown.push_back(m); };
};

TEST_F(SettingsFile, MissingFileGivesEveryDefaultAndIsNotCreatedByReading) {
    // With no file present, Read_Settings returns 24 hours and 30 days.
    const OperatingPeriod period = Read_Settings(folder);
    EXPECT_EQ(period.intHrDay, 24);
    EXPECT_EQ(period.intDays, 30);
    EXPECT_EQ(read("Init", "Language", "en"), "en");
    // Reading never creates the file.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFile, ReadSettingsTakesTheStoredNumbers) {
    // Text or an empty value reads as 0, and a negative value is kept. Halves round to even, so
    // 2.5 gives 2 and 7.5 gives 8. A value outside the 16-bit range gives the default.
    const struct {
        const char* content;
        int16_t hrDay;
        int16_t days;
    } cases[] = {
        {"[Setting]\nHr_Day= 12\nDays= 200\n", 12, 200},
        {"[Setting]\nHr_Day=letters\n", 0, 30},
        {"[Setting]\nHr_Day=\nDays=\n", 0, 0},            // present but empty
        {"[Setting]\nHr_Day=-5\nDays=0\n", -5, 0},        // no range test
        {"[Setting]\nHr_Day=2.5\nDays=7.5\n", 2, 8},      // ties to even
        {"[setting]\nHR_DAY=7\n", 7, 30},                 // names match without regard to case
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
    // An empty default returns empty even though the key has a value.
    EXPECT_EQ(read("Init", "Language", ""), "");  // an empty default reads nothing
    // An empty section or key name gives the default.
    EXPECT_EQ(read("", "Language", "en"), "en");
    EXPECT_EQ(read("Init", "", "en"), "en");
    EXPECT_EQ(read("Init", "Empty", "9"), "");
    EXPECT_EQ(read("Init", "Missing", "9"), "9");
    EXPECT_EQ(read("Setting", "Language", "en"), "en");
    // Only the first "=" separates the key from its value.
    EXPECT_EQ(read("Init", "Sum", "x"), "a=b");
    // Values are cut to their first 254 characters.
    EXPECT_EQ(read("Init", "Long", "x"), longValue.substr(0, 254));
}

TEST_F(SettingsFile, WriteChangesOnlyItsOwnLine) {
    // A new key goes after the last line of its section and before the blank line of the next
    // section. A replaced key keeps its stored spelling but loses the spaces around it. A missing
    // section is appended after a blank line, and a last line without a line end gets one.
    const struct {
        const char* before;  // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {nullptr, "Init", "A1", " 17", "[Init]\nA1= 17\n"},
        {"[Init]\nA1=3", "Init", "A4", " 9", "[Init]\nA1=3\nA4= 9\n"},
        {"[Init]\nA1=3\n\n[Setting]\nDays=1\n", "Init", "A4", " 9", "[Init]\nA1=3\nA4= 9\n\n[Setting]\nDays=1\n"},
        {"[Init]\n  a1 = 3  \nA4=1\n", "Init", "A1", " 17", "[Init]\na1= 17\nA4=1\n"},
        {"[Init]\nA1=3\n", "Setting", "Hr_Day", " 24", "[Init]\nA1=3\n\n[Setting]\nHr_Day= 24\n"},
        {"A1=1\n[Init]\n", "Init", "A1", "2", "A1=1\n[Init]\nA1=2\n"},  // a key before any section is no key of Init
        {"[Init]\nA1=3\n", "Init", "Language", "", "[Init]\nA1=3\nLanguage=\n"},
    };
    for (const auto& c : cases) {
        fs::remove(file());
        if (c.before) put(c.before);
        write(c.section, c.key, c.value);
        EXPECT_EQ(contents(), c.after) << (c.before ? c.before : "(no file)");
        // After each write the folder holds only the settings file.
        EXPECT_EQ(folderListing(), std::vector<std::string>{"dravix.ini"});  // nothing left beside it
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsFile, EmptyValueIsStoredAndReadBackEmpty) {
    write("Init", "Language", "");
    EXPECT_EQ(read("Init", "Language", "en"), "");
}

TEST_F(SettingsFile, EmptyFileNameDoesNothing) {
    // An empty file name creates nothing and shows no message.
    Ini_Write(folder, "", "Init", "A1", " 17", messageBox);
    EXPECT_TRUE(folderListing().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(SettingsFile, EmptySectionOrKeyShowsTheWarningAndWritesNothing) {
    const std::string before = "[Init]\nA1= 17\n";
    put(before);
    const std::pair<const char*, const char*> names[] = {{"", "A1"}, {"Init", ""}, {"", ""}};
    for (const auto& [section, key] : names) {
        shown.clear();
        // Each invalid call shows exactly one warning and leaves the file unchanged.
        write(section, key, "1");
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
    // The folder is not created, no message is shown, and a later read falls back to the default.
    Ini_Write(missing, kSettingsFile, "Init", "A1", " 17", messageBox);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Ini_Read(missing, kSettingsFile, "Init", "A1", "17"), "17");
}

TEST_F(SettingsFile, WindowsFileIsReadAndKeptByteForByte) {
    // The fixture holds comments, a line without "=", and keys with spaces around "=".
    fs::copy_file(fs::path(KALVANO_TEST_DATA) / "ini" / "windows_crlf.ini", file());
    ASSERT_NE(contents().find("\r\n"), std::string::npos) << "the fixture must keep its CRLF line ends";

    EXPECT_EQ(read("Init", "Language", "en"), "nl");
    EXPECT_EQ(read("Other", "Colour", "x"), "blue");
    const OperatingPeriod period = Read_Settings(folder);
    EXPECT_EQ(period.intHrDay, 12);
    EXPECT_EQ(period.intDays, 200);

    write("Init", "A1", " 17");
    write("Init", "A4", " 9");
    // "days" matches the stored "Days", which keeps its own spelling. The lines that are not
    // written keep their CRLF ends unchanged.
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

TEST_F(SettingsFile, DewPointLoadRecordsItsStartPositionWhateverTheFileHeld) {
    put("[Init]\nA1=3\nLanguage=de\nA4= 12\n");
    DewPointTable table;
    // The load writes A1 = 17 and A4 = 9 through the callback, replacing 3 and 12, while Language
    // keeps its value.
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

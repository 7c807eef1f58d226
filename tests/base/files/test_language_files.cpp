/*
 * Tests loading the language files into ModuleData. ListInput splits bytes into comma fields.
 * ReadLanguageFile fills one slot with a font, a character set and texts 0 to 150.
 * Load_Language_File reads a named file from a folder into a slot, taking the slot's code from the
 * file name. Find_Language_Files walks a folder listing, putting English in slot 0 and the others
 * in listing order, and intLang holds the count of other slots. Init_Language then picks a slot
 * for a configured code and leaves that slot in intLang. The folder, the listing and a callback
 * come in as one braced value, and the tests count the callback's calls to count the files that
 * could not be opened.
 */
#include "base/files/language_files.h"

#include "base/files/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kalvano {
namespace {

namespace fs = std::filesystem;

// A folder of fixture files under the test-data root, which is given to the build as a macro.
const fs::path kLangData = fs::path(KALVANO_TEST_DATA) / "lang";

// Each test starts from default-constructed data, so any slot that is not read keeps its empty
// defaults.
std::unique_ptr<ModuleData> FreshData() { return std::make_unique<ModuleData>(); }

// A temporary program folder, removed at the end of the test.
class TempFolder {
public:
    // The folder name comes from the suite and test names, so tests do not share folders. A folder
    // left by an earlier run is removed first.
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("kalvano_lang_" + std::string(info->test_suite_name()) + "_" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps \r\n and lone \r bytes exactly as given, which the line-end cases
        // depend on.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

// Unquoted fields lose the blanks and tabs around them. Quoted fields keep theirs and their
// commas, text between a closing quote and the next comma is dropped, and an unclosed quote runs
// to the line end. A line end separates fields like a comma, and blank lines give no field.
TEST(ListInput, SplitsFieldsByListInputRules)
{
    const struct {
        const char* input;
        std::vector<std::string> fields;
    } cases[] = {
        {"Kalvano,Arial,0", {"Kalvano", "Arial", "0"}},
        {"  a ,\t b\t,c", {"a", "b", "c"}},
        {"\"x, y\",\"  kept  \",z", {"x, y", "  kept  ", "z"}},
        {"\"quoted\"junk,next", {"quoted", "next"}},
        {"\"unclosed, to the line end\r\nnext", {"unclosed, to the line end", "next"}},
        {"1,\r\n2,b", {"1", "", "2", "b"}},
        {"1\r\nabc\rdef\nghi", {"1", "abc", "def", "ghi"}},
        {"\r\n   \r\n1,a\r\n\r\n", {"1", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        ListInput in(c.input);
        std::vector<std::string> fields;
        while (!in.AtEnd())
            fields.push_back(in.Next());
        EXPECT_EQ(fields, c.fields) << "input: " << c.input;
        // Reading past the end gives an empty field and does not fail.
        EXPECT_EQ(in.Next(), "");
    }
}

// The fixture holds one line per rule of the format.
TEST(LoadLanguageFile, ReadsEveryRuleOfTheFormat)
{
    auto data = FreshData();
    Load_Language_File(*data, {kLangData, {}, {}}, "language.len", 0);

    // The code "en" comes from the file name, not its content. Font and character set come from
    // the first record.
    EXPECT_EQ(data->arrLangCode[0], "en");
    EXPECT_EQ(data->arrLangFont[0], "Arial");
    EXPECT_EQ(data->arrLangCharset[0], "0");
    const LanguageTexts& t = data->arrText[0];
    const struct { int id; const char* text; const char* rule; } cases[] = {
        {0, "English=UK-3.1", "key 0: everything after the first ="},
        {4, "Exit", "blanks around the text trimmed"},
        {11, "the whole second line", "a line without a comma belongs to the key before"},
        {12, "", "an empty line empties the text of the key before"},
        {18, "Medium temperature", "plain line"},
        {69, "\u00b0C", "code page 1252 decoded to UTF-8"},
        {74, "W/m\u00b2K", "code page 1252 decoded to UTF-8"},
        {20, "Insulation thickness", "a non-number before the comma keeps the key before"},
        {21, "second", "the last line of a key wins"},
        {22, "Steel pipe", "key 22.5 rounds to even"},
        {150, "Last text", "the highest key"},
        {1, "", "lines after key 151, -1 and an overflow store nothing"},
        {3, "", "a key that does not appear stays empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t[c.id], c.text) << "text " << c.id << ": " << c.rule;
}

TEST(LoadLanguageFile, LineEndsAndKeyCarryOver)
{
    // In the last two cases, the key -32769 does not fit 16 bits and 151 is above 150. The line
    // after each one also does not overwrite the last good key, so the out-of-range key stays in
    // force.
    const struct { const char* bytes; int id; const char* text; } cases[] = {
        {"K,Arial,0\r1,one\r2,two", 2, "two"},                 // lone CR ends lines
        {"K,Arial,0\n1,one\n2,two\n", 2, "two"},               // lone LF too
        {"K,Arial,0\r\n5,last\r\n", 5, "last"},                // a final line end adds no empty line
        {"K,Arial,0\r\n5,last\r\n\r\n", 5, ""},                // an empty last line does
        {"K,Arial,0\r\nno key yet", 0, "no key yet"},          // key 0 is in force at the start
        {"K,Arial,0\r\n0,no equals sign", 0, "0,no equals sign"},
        {"K,Arial,0\r\n0,a=b=c\r\nx=y", 0, "y"},               // key 0 in force: after the first =
        {"K,Arial,0\r\n7,a,b,c", 7, "a,b,c"},                  // only the first comma separates
        {"K,Arial,0\r\n 8 ,eight", 8, "eight"},                // blanks around the key
        {"K,Arial,0\r\n9,nine\r\n-32769,x\r\nnot stored", 9, "nine"},
        {"K,Arial,0\r\n150,last\r\n151,beyond\r\nstill beyond", 150, "last"},
    };
    for (const auto& c : cases) {
        auto data = FreshData();
        // The slot after the one read: a key outside 0..150 reaches no other slot.
        LanguageTexts next;
        next.fill("next slot");
        data->arrText[2] = next;
        ReadLanguageFile(*data, c.bytes, 1);
        EXPECT_EQ(data->arrText[1][c.id], c.text) << "file: " << c.bytes;
        EXPECT_EQ(data->arrText[2], next) << "file: " << c.bytes;
    }
}

// A short first record leaves font and character set empty. Fields beyond the third are ignored,
// and the next line is still read as text. An empty file stores nothing.
TEST(LoadLanguageFile, FirstRecordCutShortOrOverlong)
{
    auto data = FreshData();
    ReadLanguageFile(*data, "only one field", 2);
    EXPECT_EQ(data->arrLangFont[2], "");
    EXPECT_EQ(data->arrLangCharset[2], "");

    ReadLanguageFile(*data, "a,Courier New,0,extra,fields\r\n1,one", 3);
    EXPECT_EQ(data->arrLangFont[3], "Courier New");
    EXPECT_EQ(data->arrLangCharset[3], "0");
    EXPECT_EQ(data->arrText[3][1], "one");

    ReadLanguageFile(*data, "", 4);
    EXPECT_EQ(data->arrLangFont[4], "");
}

// The first record's character set 204 makes the bytes decode as Cyrillic (code page 1251). The
// expected texts are written as UTF-8 escapes.
TEST(LoadLanguageFile, DecodesFromTheCodePageOfItsCharacterSet)
{
    auto data = FreshData();
    Load_Language_File(*data, {kLangData, {}, {}}, "language.lru", 5);
    EXPECT_EQ(data->arrLangCode[5], "ru");
    EXPECT_EQ(data->arrLangFont[5], "Arial Cyr");
    EXPECT_EQ(data->arrLangCharset[5], "204");
    EXPECT_EQ(data->arrText[5][0], "\u0420\u0443\u0441\u0441\u043a\u0438\u0439-3.1");
    EXPECT_EQ(data->arrText[5][18],
              "\u0422\u0435\u043c\u043f\u0435\u0440\u0430\u0442\u0443\u0440\u0430 "
              "\u0441\u0440\u0435\u0434\u044b");
}

// A file that cannot be opened calls the callback once and still gets its code from its name, but
// its font and texts stay empty. Slot 0 is still given "en" even though English was not read.
TEST(LoadLanguageFile, FileThatCannotBeOpenedKeepsOnlyItsCode)
{
    auto data = FreshData();
    int shown = 0;
    Load_Language_File(*data, {kLangData, {}, [&] { ++shown; }}, "language.lxx", 7);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(data->arrLangCode[0], "en");
    EXPECT_EQ(data->arrLangCode[7], "xx");
    EXPECT_EQ(data->arrLangFont[7], "");
    EXPECT_EQ(data->arrText[7][0], "");
}

// ReadFileBytes gives no value for a directory or a missing file. The directory entry still uses
// up slot 1, so the readable file lands in slot 2.
TEST(LoadLanguageFile, FolderWithALanguageFileNameCannotBeOpened)
{
    TempFolder folder;
    fs::create_directory(folder.path() / "language.lzz");
    EXPECT_FALSE(ReadFileBytes(folder.path() / "language.lzz").has_value());
    EXPECT_FALSE(ReadFileBytes(folder.path() / "language.lyy").has_value());
    folder.write("language.lxx", "K,Arial,0\r\n1,one");
    EXPECT_EQ(ReadFileBytes(folder.path() / "language.lxx"), "K,Arial,0\r\n1,one");

    auto data = FreshData();
    int shown = 0;
    Find_Language_Files(*data, {folder.path(), {"language.lzz", "language.lxx"}, [&] { ++shown; }});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(data->arrText[2][1], "one");
}

// A language file larger than any real one is one that cannot be read: its message, and
// nothing of it held in memory. The large files are sparse and take no room on the disk.
TEST(LoadLanguageFile, FileTooLargeCannotBeOpened)
{
    // kLargestReadFile is an inclusive limit: a file of exactly that size is read, while one byte
    // more, and 64 GiB, each bring a message. resize_file pads the short content with zero bytes.
    TempFolder folder;
    const struct {
        const char* name;
        std::uintmax_t size;
        bool read;
    } cases[] = {
        {"language.lxx", kLargestReadFile, true},
        {"language.lyy", kLargestReadFile + 1, false},
        {"language.lzz", std::uintmax_t{64} << 30, false},  // more than any memory
    };
    std::vector<std::string> names{"language.len"};
    folder.write("language.len", "K,Arial,0\r\n1,one");
    for (const auto& c : cases) {
        folder.write(c.name, "K,Arial,0\r\n1,own\r\n2,");
        fs::resize_file(folder.path() / c.name, c.size);
        names.push_back(c.name);
    }

    auto data = FreshData();
    int shown = 0;
    Find_Language_Files(*data, {folder.path(), names, [&] { ++shown; }});
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(data->arrText[0][1], "one");
    // Slots 1 to 3 follow the listing after English. Each code is the name after "language.l", and
    // files that were refused still get their code.
    for (int16_t slot = 1; slot <= 3; ++slot) {
        const auto& c = cases[slot - 1];
        EXPECT_EQ(data->arrLangCode[slot], std::string(c.name).substr(10)) << c.name;
        EXPECT_EQ(data->arrText[slot][1], c.read ? "own" : "") << c.name;
        EXPECT_EQ(data->arrLangFont[slot], c.read ? "Arial" : "") << c.name;
    }
}

// "language.lmissing" cannot be opened, yet it takes slot 2 with code "mi". English goes to slot 0
// even though it is listed third, and intLang counts the three other slots. The German text shows
// decoding of code page 1252.
TEST(FindLanguageFiles, EnglishTakesSlotZeroOthersFollowTheListing)
{
    auto data = FreshData();
    int shown = 0;
    Find_Language_Files(*data, {kLangData, {"language.lru", "language.lmissing", "language.len",
                                            "language.lDE"},
                                [&] { ++shown; }});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(data->intLang, 3);  // slots given out besides English
    EXPECT_EQ(data->arrLangCode[0], "en");
    EXPECT_EQ(data->arrLangCode[1], "ru");
    EXPECT_EQ(data->arrLangCode[2], "mi");
    EXPECT_EQ(data->arrLangCode[3], "DE");
    EXPECT_FALSE(data->arrLangCode[4].has_value());
    EXPECT_EQ(data->arrText[0][18], "Medium temperature");
    EXPECT_EQ(data->arrText[3][20], "D\u00e4mmdicke");
}

// Files 0 to 98 fill slots 1 to 99 and the walk then stops. Files 99 and 100, and the English file
// listed after them, are never read. Codes run aa, ab, … from i.
TEST(FindLanguageFiles, AtMostNinetyNineFilesBesidesEnglish)
{
    TempFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 101; ++i) {
        const std::string code = {static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)};
        names.push_back("language.l" + code);
        folder.write(names.back(), "K,Arial,0\r\n0,Name=File " + std::to_string(i) + "-1\r\n");
    }
    names.push_back("language.len");  // listed after the stop: never read
    folder.write("language.len", "K,Arial,0\r\n0,Name=English-1\r\n");

    auto data = FreshData();
    Find_Language_Files(*data, {folder.path(), names, {}});
    EXPECT_EQ(data->intLang, 99);
    EXPECT_EQ(data->arrText[1][0], "File 0-1");
    EXPECT_EQ(data->arrText[99][0], "File 98-1");
    EXPECT_EQ(data->arrLangCode[99], names[98].substr(10));
    EXPECT_EQ(data->arrText[0][0], "");       // English was not reached
    EXPECT_EQ(data->arrLangCode[0], "en");    // but slot 0 has its code

    // The 99th file after English is chosen like any other.
    EXPECT_EQ(Init_Language(*data, names[98].substr(10), true), LanguageStart::Chosen);
    // After the choice, intLang holds the chosen slot, here the last one, no longer the count.
    EXPECT_EQ(data->intLang, 99);
}

// The code is characters 11 and 12 of the name, counted as the folder listing counts them.
TEST(LanguageCode, IsCharactersElevenAndTwelveOfTheName)
{
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"language.lde", "de"},
        {"Language.LDE", "DE"},
        {"language.l\u00e91", "\u00e91"},           // é is one character of two bytes
        {"language.l\u00e9", "\u00e9"},
        {"language.l\U0001F600x", "\U0001F600x"},   // one character of four bytes
        {"language.l\xE9\xE9", "\xE9\xE9"},         // bytes in no character set: one each
        {"language.l\xC3\xC3", "\xC3\xC3"},         // a sequence's start without its end
        {"language.l\xC0\x80x", "\xC0\x80"},        // a sequence not in its shortest form
        {"language.l\xED\xA0\x80", "\xED\xA0"},    // a surrogate
        {"language.lmissing", "mi"},
        {"language.l", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodeOfName(c.name), c.code) << c.name;
}

// A code is offered only when the settings file gives it back as it was written: the chooser
// stores it there and the next start looks for it.
TEST(LanguageCode, FitsTheSettingsFileOnlyWhenItReadsBackAsWritten)
{
    using namespace std::string_literals;
    // Codes with line ends, blanks or tabs at either end, an embedded NUL, or no characters at all
    // are refused. =, [, ; and ] are accepted. For each accepted code the test writes it, reads it
    // back unchanged, and checks that the neighbouring key still reads back.
    const struct {
        std::string code;
        bool fits;
    } cases[] = {
        {"de", true}, {"DE", true}, {"\u00e91", true}, {"\xE9\xE9", true},
        {"=x", true}, {"[x", true}, {";x", true}, {"x]", true},
        {"d\n", false}, {"\n\n", false}, {"\r\n", false}, {"d\r", false}, {"\rd", false},
        {" d", false}, {"d ", false}, {"\td", false}, {"d\t", false}, {"", false},
        {"d\0"s, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.code));
        EXPECT_EQ(LanguageCodeFitsSettingsLine(c.code), c.fits);
        if (!c.fits)
            continue;
        // The file written here must be the one kSettingsFile names; otherwise Next would read
        // back as "none".
        const std::string before = "[Init]\r\nLanguage=en\r\nNext=1\r\n";
        folder.write("dravix.ini", before);
        Ini_Write(folder.path(), kSettingsFile, "Init", "Language", c.code, {});
        EXPECT_EQ(Ini_Read(folder.path(), kSettingsFile, "Init", "Language", "none"), c.code);
        EXPECT_EQ(Ini_Read(folder.path(), kSettingsFile, "Init", "Next", "none"), "1");
    }
}

// Case is ignored both ways, but an exact-case match wins even over an earlier match that differs
// only in case. With no exact match, the first in listing order wins. An unknown or empty code
// falls back to slot 0 when English exists and quits otherwise, while "en" picks slot 0 even with
// no English file.
TEST(InitLanguage, ChoosesFallsBackOrQuits)
{
    const std::vector<std::string> enDe = {"language.len", "language.lDE"};
    const std::vector<std::string> twoCases = {"language.len", "language.lDE", "language.lde"};
    const struct {
        const char* name;
        std::vector<std::string> files;
        const char* configured;
        bool englishExists;
        LanguageStart start;
        int slot;
    } cases[] = {
        {"configured code found", enDe, "DE", true, LanguageStart::Chosen, 1},
        {"case ignored both ways", enDe, "de", true, LanguageStart::Chosen, 1},
        {"English chosen", enDe, "en", true, LanguageStart::Chosen, 0},
        {"unknown code: English", {"language.len"}, "fr", true, LanguageStart::EnglishFallback, 0},
        {"empty code matches nothing", enDe, "", true, LanguageStart::EnglishFallback, 0},
        {"no English file, code en: slot 0", {"language.lDE"}, "en", false, LanguageStart::Chosen, 0},
        {"no English file, unknown code", {"language.lDE"}, "fr", false, LanguageStart::Quit, 0},
        {"no files at all", {}, "en", false, LanguageStart::Quit, 0},
        {"exact code before an earlier other case", twoCases, "de", true, LanguageStart::Chosen, 2},
        {"exact code, the earlier one", twoCases, "DE", true, LanguageStart::Chosen, 1},
        {"no exact code: the first in any case", twoCases, "De", true, LanguageStart::Chosen, 1},
    };
    for (const auto& c : cases) {
        auto data = FreshData();
        Find_Language_Files(*data, {kLangData, c.files, {}});
        EXPECT_EQ(Init_Language(*data, c.configured, c.englishExists), c.start) << c.name;
        EXPECT_EQ(data->intLang, c.slot) << c.name;
    }
}

// The language files we ship hold a wording for every text the program shows, written in the
// code page of their character set: 1252 for the western ones (single bytes for °, ², ³ and the
// umlauts, never UTF-8), 1251 for Russian.
TEST(ShippedLanguageFiles, EveryShownTextIsWorded)
{
    // The ids of the texts the program shows; each must be non-empty in every shipped file.
    const int shownIds[] = {0,  4,  6,  7,  12, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                            32, 33, 35, 36, 43, 44, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
                            59, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76,
                            77, 78, 79, 81, 82, 89, 90, 91, 96, 97, 98, 99};
    auto data = FreshData();
    const std::vector<std::string> names = {"language.len", "language.lnl", "language.lde", "language.lru"};
    int missing = 0;
    // ASSERT stops here if any shipped file is missing, since the checks that follow would only
    // report empty slots.
    Find_Language_Files(*data, {KALVANO_PROGRAM_FOLDER, names, [&] { ++missing; }});
    ASSERT_EQ(missing, 0);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(data->arrLangFont[slot], "Arial");
        // Only the Russian file, in slot 3, uses character set 204.
        EXPECT_EQ(data->arrLangCharset[slot], slot == 3 ? "204" : "0");
        for (int id : shownIds)
            EXPECT_FALSE(data->arrText[slot][id].empty()) << "slot " << slot << " text " << id;
        const std::string& name = data->arrText[slot][0];
        // Text 0 is the language name, followed by one '-' and a suffix, as in "English-3.1".
        EXPECT_EQ(std::count(name.begin(), name.end(), '-'), 1) << name;
        // U+FFFD is the replacement character a decoder puts in place of a byte it cannot map, so
        // its absence shows every byte was decoded.
        for (const std::string& text : data->arrText[slot])
            EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << text;
    }
    EXPECT_EQ(data->arrLangCode[1], "nl");
    EXPECT_EQ(data->arrLangCode[2], "de");
    EXPECT_EQ(data->arrLangCode[3], "ru");
    const struct { int slot; int id; const char* text; } wordings[] = {
        {0, 0, "English-3.1"}, {0, 69, "\u00b0C"}, {0, 74, "W/m\u00b2K"}, {0, 76, "m\u00b3"},
        {2, 20, "D\u00e4mmdicke"}, {2, 25, "W\u00e4rme\u00fcbergang"},
        {2, 21, "Rohrau\u00dfendurchmesser"},
        {3, 0, "Русский-3.1"}, {3, 12, "Язык"}, {3, 27, "Теплопоток, без изоляции"},
        {3, 69, "\u00b0C"}, {3, 78, "кВт·ч"},
    };
    for (const auto& w : wordings)
        EXPECT_EQ(data->arrText[w.slot][w.id], w.text);
}

TEST(InitLanguage, QuitMessage)
{
    // The message body uses \r between its lines and is compared exactly.
    EXPECT_EQ(kNoLanguageTitle, "Quitting program");
    EXPECT_EQ(NoLanguageMessageText(), "No language available: \rCheck https://www.example.com/kalvano"
                                       "\rfor downloading language files.");
}

}  // namespace
}  // namespace kalvano

#pragma once
// Language files: reading every "language.l??" file of the program folder into the language
// tables of ModuleData, and choosing the current language at start-up. Plain C++, no Qt: the
// runtime's directory listing and its message box reach us through LanguageFolder.
//
// Format of a language file (bytes in the code page of its character set):
//   - lines end in CR LF, a lone CR or a lone LF;
//   - the first line is the first record: three comma-separated list-input fields, an unused
//     text, the font name and the font character set ("Kalvano,Arial,0"); missing fields are
//     empty and fields after the third are ignored;
//   - every further line is "key,text": the key is the part before the first comma rounded to
//     a 16-bit integer, the text what follows that comma, blanks trimmed. Key 0 (the display
//     name "Name-Second part") takes the text after the first "=" of the line, or the whole
//     line when it holds no "=";
//   - a line without a comma (an empty one too) or whose part before the first comma is not a
//     number belongs to the key of the line before (0 at the start of the file): its text
//     replaces that key's text, so an empty line empties it;
//   - only keys 0..150 are stored; a key that does not fit 16 bits counts as outside, so the
//     lines that follow it without a key of their own store nothing either.

#include "base/tables/module_data.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvano {

// Comma-separated list input, as the first record of a language file and the address files
// are read: a field ends at a comma or at a line end (CR LF, CR or LF); blanks (spaces, tabs)
// before a field are skipped; a field in double quotes loses its quotes and keeps commas and
// blanks (what follows the closing quote up to the next separator is ignored, an unclosed
// quote ends at the line end); an unquoted field loses its trailing blanks. A line that holds
// only blanks holds no field; a comma right before a line end ends one empty field.
class ListInput {
public:
    explicit ListInput(std::string_view bytes) : bytes_(bytes) {}
    // True when no field is left.
    bool AtEnd();
    // The next field; "" when none is left.
    std::string Next();
    // Passes over what is left of the current line and its line end; nothing when the field
    // read last ended its line.
    void SkipLine();

private:
    void skipBlanks();
    bool atLineEnd() const;
    void skipLineEnd();

    std::string_view bytes_;
    size_t pos_ = 0;
    bool lineStart_ = true;  // no field of the current line read yet
};

// The largest language, address or settings file that is read. None of them is legitimately
// more than a few kilobytes; a larger one is taken as a file that cannot be read, so that it
// neither fills the memory nor holds the program while it is parsed.
inline constexpr std::size_t kLargestReadFile = std::size_t{1} << 20;

// The bytes of a file; nothing when it cannot be opened or read (missing, a folder, no access)
// or holds more than kLargestReadFile bytes. The language and address readers open their files
// through this.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Shown when a listed language file cannot be opened (OK button, no icon, title "Kalvano").
inline constexpr std::string_view kLanguageFileMissingText = "Unable to find Language file";

// What the language-file scan needs from the runtime.
struct LanguageFolder {
    std::filesystem::path folder;    // the program folder
    std::vector<std::string> names;  // names matching "language.l??", in the listing's order
    // Shows kLanguageFileMissingText and returns after OK. May be empty (nothing shown).
    std::function<void()> reportMissing;
};

// The language code in a file's name: its characters 11 and 12 as written, after
// "language.l". The name is read as UTF-8, as the folder listing reads it: a character is one
// well-formed UTF-8 sequence, and every byte that is not part of one counts as a character of
// its own. A shorter name gives what it has.
std::string LanguageCodeOfName(std::string_view name);

// Whether a code can be stored as the value of a line of dravix.ini and read back as it was: it
// holds no line end (CR, LF), which would split the line, and neither starts nor ends with a
// blank (space, tab), which a read trims. It holds no NUL either, which no line of a text file
// should hold (and no file name can). An empty code names no language.
bool LanguageCodeFitsSettingsLine(std::string_view code);

// Reads every listed file into a slot: the one named "language.len" (in any letter case) into
// slot 0, the others into slots 1, 2, ... in listing order. A file whose code could not be
// stored in dravix.ini (see LanguageCodeFitsSettingsLine) could never be brought back at the
// next start: it is passed over and takes no slot. Counts the slots given out in data.intLang
// and stops once slot 99 is given out: later names are not read.
void Find_Language_Files(ModuleData& data, const LanguageFolder& folder);

// Reads one file of the program folder into `slot` (0..99). Slot 0's code becomes "en" and the
// slot's code LanguageCodeOfName(name), whether or not the file opens. A file that cannot be
// opened calls reportMissing and leaves the rest of the slot as it was.
void Load_Language_File(ModuleData& data, const LanguageFolder& folder, std::string_view name,
                        int16_t slot);

// The reading of Load_Language_File on bytes already read: the font name and character set of
// the first record, then the texts, each decoded once from the slot's code page to UTF-8.
void ReadLanguageFile(ModuleData& data, std::string_view bytes, int16_t slot);

// How the start-up goes on after Init_Language.
enum class LanguageStart {
    Chosen,           // a slot's code matched; data.intLang is that slot
    EnglishFallback,  // no match, "language.len" exists: slot 0; the chooser ticks English
    Quit,             // no match and no "language.len": show the quit message and end
};

// Chooses the current language: data.intLang becomes the first slot 0..99 whose code is
// `configuredCode` exactly, so that the code the chooser stored brings back the very file it
// came from ("de" finds "language.lde" beside "language.lDE"); when no code is exactly so, the
// first slot whose code equals it without regard to letter case ("DE" finds "language.lde"); a
// slot without a code and an empty configured code match nothing; else 0. `configuredCode` is
// the "Language" key of section "Init" of dravix.ini (default "en"); `englishFileExists`
// whether "language.len" is in the program folder.
LanguageStart Init_Language(ModuleData& data, std::string_view configuredCode,
                            bool englishFileExists);

// The maker's web site, named in the quit message.
inline constexpr std::string_view kMakerWebSite = "https://www.example.com/kalvano";
// The quit message when no language can be shown: information icon, OK button, this title.
inline constexpr std::string_view kNoLanguageTitle = "Quitting program";
// Its text: three lines separated by single carriage returns.
std::string NoLanguageMessageText();

}  // namespace kalvano

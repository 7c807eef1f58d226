#include "base/files/language_files.h"

#include "base/numbers/code_page.h"
#include "base/numbers/number_text.h"

#include <fstream>
#include <optional>

namespace kalvano {

// ---- list input --------------------------------------------------------------------------

void ListInput::skipBlanks()
{
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t'))
        ++pos_;
}

bool ListInput::atLineEnd() const
{
    return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n');
}

void ListInput::skipLineEnd()
{
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
    lineStart_ = true;
}

bool ListInput::AtEnd()
{
    // Lines holding only blanks hold no field.
    for (;;) {
        skipBlanks();
        if (!lineStart_ || !atLineEnd())
            break;
        skipLineEnd();
    }
    return pos_ >= bytes_.size();
}

void ListInput::SkipLine()
{
    if (lineStart_)
        return;
    while (pos_ < bytes_.size() && !atLineEnd())
        ++pos_;
    if (pos_ < bytes_.size())
        skipLineEnd();
}

std::string ListInput::Next()
{
    if (AtEnd())
        return {};
    lineStart_ = false;
    std::string field;
    if (bytes_[pos_] == '"') {
        ++pos_;
        const size_t close = bytes_.find_first_of("\"\r\n", pos_);
        const size_t end = close == std::string_view::npos ? bytes_.size() : close;
        field.assign(bytes_.substr(pos_, end - pos_));
        pos_ = end;
        if (pos_ < bytes_.size() && bytes_[pos_] == '"')
            ++pos_;
        // Anything between the closing quote and the separator is not part of the field.
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !atLineEnd())
            ++pos_;
    } else {
        const size_t sep = bytes_.find_first_of(",\r\n", pos_);
        const size_t end = sep == std::string_view::npos ? bytes_.size() : sep;
        field.assign(bytes_.substr(pos_, end - pos_));
        pos_ = end;
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
            field.pop_back();
    }
    if (pos_ < bytes_.size()) {
        if (bytes_[pos_] == ',')
            ++pos_;
        else
            skipLineEnd();
    }
    return field;
}

// ---- files ----------------------------------------------------------------------------------

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestReadFile)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    try {
        // Read in pieces and counted, as the file may have grown since its size was taken.
        std::string bytes;
        char buffer[65536];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            bytes.append(buffer, static_cast<size_t>(in.gcount()));
            if (bytes.size() > kLargestReadFile)
                return std::nullopt;
        }
        if (in.bad())
            return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;  // the stream buffer reports a failed read by throwing
    }
}

// ---- language files ----------------------------------------------------------------------

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The lines of a text: CR LF, CR and LF each end one; a line end at the very end of the text
// does not start another (empty) line.
std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

// The key of a text line: what stands before its first comma.
struct LineKey {
    enum Kind { None, Number, Overflow } kind = None;  // None: no comma or not a number
    int16_t value = 0;
};

LineKey KeyOfLine(std::string_view line)
{
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return {};
    const std::optional<double> number = LocaleNumberFromText(line.substr(0, comma), NumberLocale{});
    if (!number)
        return {};
    const std::optional<int16_t> key = RoundToInt16(*number);
    if (!key)
        return {LineKey::Overflow, 0};
    return {LineKey::Number, *key};
}

// The text of a line read as a line of `key`: after the first "=" for key 0 (the whole line
// without one), after the first comma for the other keys (the whole line without one).
std::string_view TextOfLine(std::string_view line, int key)
{
    const size_t cut = line.find(key == 0 ? '=' : ',');
    return TrimBlanks(cut == std::string_view::npos ? line : line.substr(cut + 1));
}

// The number of bytes of the character at `pos`: a well-formed UTF-8 sequence (shortest form, no
// surrogate, at most U+10FFFF), or a single byte that does not start one.
size_t Utf8CharacterLength(std::string_view text, size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t follow = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        follow = 1;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3;
        least = 0x10000;
    } else {
        return 1;  // ASCII, a lone continuation byte or a byte no sequence starts with
    }
    if (text.size() - pos <= follow)
        return 1;
    char32_t point = lead & (0x7Fu >> (follow + 1));
    for (size_t i = 1; i <= follow; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 1;
        point = (point << 6) | (next & 0x3Fu);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 1;
    return follow + 1;
}

int CodePageOfCharsetText(std::string_view charset)
{
    const std::optional<double> number = LocaleNumberFromText(charset, NumberLocale{});
    const std::optional<int16_t> value = number ? RoundToInt16(*number) : std::nullopt;
    return CodePageForCharset(value.value_or(0));
}

}  // namespace

std::string LanguageCodeOfName(std::string_view name)
{
    // Passes over "language.l", then takes two characters.
    size_t start = 0;
    for (int i = 0; i < 10 && start < name.size(); ++i)
        start += Utf8CharacterLength(name, start);
    size_t end = start;
    for (int i = 0; i < 2 && end < name.size(); ++i)
        end += Utf8CharacterLength(name, end);
    return std::string(name.substr(start, end - start));
}

bool LanguageCodeFitsSettingsLine(std::string_view code)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !code.empty() && code.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           !blank(code.front()) && !blank(code.back());
}

void ReadLanguageFile(ModuleData& data, std::string_view bytes, int16_t slot)
{
    if (slot < 0 || slot >= kLanguageSlots)
        return;
    const std::vector<std::string_view> lines = SplitLines(bytes);

    // The first record: the first line only. A record cut short leaves its missing fields empty.
    ListInput first(lines.empty() ? std::string_view{} : lines.front());
    first.Next();  // a text that nothing uses
    const std::string font = first.Next();
    const std::string charset = first.Next();
    const int codePage = CodePageOfCharsetText(charset);
    data.arrLangFont[slot] = DecodeCodePage(font, codePage);
    data.arrLangCharset[slot] = DecodeCodePage(charset, codePage);

    LanguageTexts& texts = data.arrText[slot];
    // The key in force; a key that overflowed stores nothing, like any key outside 0..150.
    int key = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const LineKey lineKey = KeyOfLine(lines[i]);
        if (lineKey.kind == LineKey::Number)
            key = lineKey.value;
        else if (lineKey.kind == LineKey::Overflow)
            key = -1;
        if (key < 0 || key >= kLanguageTexts)
            continue;
        texts[key] = DecodeCodePage(TextOfLine(lines[i], key), codePage);
    }
}

void Load_Language_File(ModuleData& data, const LanguageFolder& folder, std::string_view name,
                        int16_t slot)
{
    if (slot < 0 || slot >= kLanguageSlots)
        return;
    data.arrLangCode[0] = "en";
    data.arrLangCode[slot] = LanguageCodeOfName(name);

    const std::optional<std::string> bytes = ReadFileBytes(folder.folder / std::string(name));
    if (!bytes) {
        if (folder.reportMissing)
            folder.reportMissing();
        return;
    }
    ReadLanguageFile(data, *bytes, slot);
}

void Find_Language_Files(ModuleData& data, const LanguageFolder& folder)
{
    data.intLang = 0;
    for (const std::string& name : folder.names) {
        if (Lower(name) == "language.len") {
            Load_Language_File(data, folder, name, 0);
        } else if (!LanguageCodeFitsSettingsLine(LanguageCodeOfName(name))) {
            continue;  // a choice of it could not be kept
        } else {
            ++data.intLang;
            Load_Language_File(data, folder, name, data.intLang);
        }
        if (data.intLang == kLanguageSlots - 1)
            break;
    }
}

LanguageStart Init_Language(ModuleData& data, std::string_view configuredCode,
                            bool englishFileExists)
{
    if (!configuredCode.empty()) {
        // The code exactly as stored first, then the same letters in another case.
        const std::string wanted = Lower(configuredCode);
        for (const bool exact : {true, false}) {
            for (int16_t slot = 0; slot < kLanguageSlots; ++slot) {
                const std::optional<std::string>& code = data.arrLangCode[slot];
                if (code && (exact ? *code == configuredCode : Lower(*code) == wanted)) {
                    data.intLang = slot;
                    return LanguageStart::Chosen;
                }
            }
        }
    }
    data.intLang = 0;
    return englishFileExists ? LanguageStart::EnglishFallback : LanguageStart::Quit;
}

std::string NoLanguageMessageText()
{
    return "No language available: \rCheck " + std::string(kMakerWebSite) +
           "\rfor downloading language files.";
}

}  // namespace kalvano

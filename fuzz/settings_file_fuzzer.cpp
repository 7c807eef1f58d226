// The settings file on any bytes. The input is "section LF key LF value LF" followed by the
// file's bytes; the names and the value are cut to what a caller can store (no line ends, no
// "=" or brackets in a key, no "]" in a section, no blanks around them).
//
// Properties:
//   - reading any file gives what a plain reading of it gives: the file's line ends are CR LF,
//     CR or LF, a UTF-8 byte-order mark before the first line is no part of it, the first
//     section of the name (any letter case) holds the key, the first line of that key in it
//     gives the value without blanks around it, at most 254 characters;
//   - after writing a value, reading the key gives that value, by this reader and by the
//     plain reading, in any letter case of the names;
//   - every line the write does not touch is kept byte for byte with its line end and in its
//     order; the write only replaces the key's line or adds the key, the section's header and
//     an empty line before it; a byte-order mark stays; a file named in other letters is the
//     settings file all the same; one file stays and nothing is left beside it;
//   - an empty section or key shows the warning and leaves the file as it was.

#include "base/files/language_files.h"
#include "base/files/settings_file.h"
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvano;
using kalvano::fuzz::require;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDefault = "(default)";
constexpr size_t kMaxValue = 254;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string swapCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') c = lower(c);
    }
    return out;
}

struct Line {
    std::string_view text;
    std::string_view end;  // "\r\n", "\r", "\n", or "" on a last line without one
    bool operator==(const Line&) const = default;
};

std::string_view withoutBom(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    return bytes;
}

std::vector<Line> splitLines(std::string_view bytes) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({bytes.substr(start), {}});
            break;
        }
        const size_t length = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        lines.push_back({bytes.substr(start, end - start), bytes.substr(end, length)});
        start = end + length;
    }
    return lines;
}

std::optional<std::string_view> sectionOf(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.front() != '[') return std::nullopt;
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(text.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entryOf(std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || trim(text.substr(0, equals)).empty()) return std::nullopt;
    return Entry{trim(text.substr(0, equals)), trim(text.substr(equals + 1))};
}

// The line that holds the key, found the plain way.
std::optional<size_t> keyLineIndex(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionOf(lines[i].text)) {
            if (inSection) return std::nullopt;
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        if (const auto entry = entryOf(lines[i].text); entry && sameName(entry->key, key)) return i;
    }
    return std::nullopt;
}

std::string plainRead(std::string_view bytes, std::string_view section, std::string_view key) {
    const std::vector<Line> lines = splitLines(withoutBom(bytes));
    const std::optional<size_t> at = keyLineIndex(lines, section, key);
    const std::string_view value = at ? entryOf(lines[*at].text)->value : kDefault;
    return std::string(value.substr(0, kMaxValue));
}

// The part of the input up to the next LF (all of it when there is none).
std::string_view takeLine(std::string_view& input) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

std::string without(std::string_view text, std::string_view banned) {
    std::string out;
    for (char c : text) {
        if (banned.find(c) == std::string_view::npos) out += c;
    }
    return std::string(trim(out));
}

// Bytes as printable text: line ends and other control and high bytes as \xNN.
std::string visible(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        }
    }
    return out;
}

std::string fileBytes(const std::filesystem::path& path) { return ReadFileBytes(path).value_or(std::string()); }

// Every line of `before` except the key's line stands in `after` in its order with its line
// end (the last line may gain one), and the lines between are the key's line, the section's
// header or empty lines, at most three of them.
bool keepsUntouchedLines(std::string_view before, std::string_view after, std::string_view section,
                         std::string_view key, std::string_view value) {
    std::vector<Line> kept = splitLines(withoutBom(before));
    if (const auto at = keyLineIndex(kept, section, key)) kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*at));
    const std::vector<Line> written = splitLines(withoutBom(after));
    size_t next = 0;
    int added = 0;
    for (const Line& line : written) {
        if (next < kept.size()) {
            const Line& old = kept[next];
            const bool lastGainsEnd = old.end.empty() && next + 1 == kept.size() && line.text == old.text;
            if (line == old || lastGainsEnd) {
                ++next;
                continue;
            }
        }
        const auto entry = entryOf(line.text);
        const auto name = sectionOf(line.text);
        const bool keyLine = !name && entry && sameName(entry->key, key) && entry->value == value;
        const bool header = name && sameName(*name, section);
        if (!keyLine && !header && !trim(line.text).empty()) return false;
        ++added;
    }
    return next == kept.size() && added <= 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const fuzz::ScratchFolder folder;

    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::string section = without(takeLine(input), std::string_view("\r\n]\0", 4));
    const std::string key = without(takeLine(input), std::string_view("\r\n=[]\0", 6));
    std::string value = without(takeLine(input), "\r\n");
    value = std::string(trim(value.substr(0, kMaxValue)));
    const std::string_view before = input;
    // A file copied from elsewhere may carry its name in other letters; it is the same file.
    const std::filesystem::path stored =
        folder.path() / (before.size() % 3 == 0 ? swapCase(kSettingsFile) : std::string(kSettingsFile));
    {
        std::ofstream out(stored, std::ios::binary | std::ios::trunc);
        out.write(before.data(), static_cast<std::streamsize>(before.size()));
    }

    int warnings = 0;
    const SettingsMessageBox messageBox = [&warnings](const SettingsMessage&) { ++warnings; };
    if (section.empty() || key.empty()) {
        require(Ini_Write(folder.path(), kSettingsFile, section, key, value, messageBox) == IniWriteResult::Invalid,
                "an empty section or key is no write");
        require(warnings == 1, "an empty section or key shows the warning");
        require(fileBytes(stored) == before, "an empty section or key writes nothing");
        std::filesystem::remove(stored);
        return 0;
    }

    require(Ini_Read(folder.path(), kSettingsFile, section, key, kDefault) == plainRead(before, section, key),
            "reading any file gives what the plain reading gives");

    require(Ini_Write(folder.path(), kSettingsFile, section, key, value, messageBox) == IniWriteResult::Written,
            "a valid write of a file the program reads is made");
    require(warnings == 0, "a valid write shows no message");
    // One settings file stays, under whichever letters; nothing is left beside it.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files.push_back(entry.path());
    require(files.size() == 1 && sameName(files.front().filename().string(), kSettingsFile),
            "one settings file stays and nothing is left beside it");
    const std::string after = fileBytes(files.front());

    require(Ini_Read(folder.path(), kSettingsFile, section, key, kDefault) == value, "the value written reads back");
    require(Ini_Read(folder.path(), kSettingsFile, swapCase(section), swapCase(key), kDefault) == value,
            "the value written reads back in any letter case");
    require(plainRead(after, section, key) == value, "the value written is the key's first line in its first section");
    require(keepsUntouchedLines(before, after, section, key, value), "every untouched line is kept byte for byte",
            "[" + visible(section) + "] " + visible(key) + "=" + visible(value) + "\n*** before: " + visible(before) +
                "\n*** after:  " + visible(after));
    require(before.substr(0, kBom.size()) != kBom || after.substr(0, kBom.size()) == kBom, "a byte-order mark stays");
    std::filesystem::remove(files.front());
    return 0;
}

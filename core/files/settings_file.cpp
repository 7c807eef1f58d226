#include "core/files/settings_file.h"

#include "core/files/language_files.h"
#include "forms/conversions/number_text.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace kalvano {

namespace {

// The longest value a read gives: a buffer of 255 characters less the terminating zero.
constexpr std::size_t kMaxValueLength = 254;

// One line of the file: its text and its own line end ("\r\n", "\n", or none on the last line).
struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> splitLines(const std::string& content) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t newline = content.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back({content.substr(start), ""});
            break;
        }
        const bool crlf = newline > start && content[newline - 1] == '\r';
        const std::size_t textEnd = crlf ? newline - 1 : newline;
        lines.push_back({content.substr(start, textEnd - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
    return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// "[name]" (blanks allowed around it and inside the brackets): the section's name.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// "key=value" with blanks allowed around both; a line without "=" or without a key holds none.
std::optional<KeyLine> keyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = trimBlanks(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, trimBlanks(line.substr(equals + 1))};
}

// Where a section and a key stand in the file, by line index.
struct Location {
    std::optional<std::size_t> section;  // the header line of the first section of that name
    std::size_t sectionEnd = 0;          // the line after the section's last line
    std::optional<std::size_t> key;      // the first line of that key inside the section
};

Location locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (!where.section) {
            if (name && sameName(*name, section)) where.section = i;
            continue;
        }
        if (name) {
            where.sectionEnd = i;
            return where;
        }
        const auto entry = keyLine(lines[i].text);
        if (!where.key && entry && sameName(entry->key, key)) where.key = i;
    }
    where.sectionEnd = lines.size();
    return where;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Writes content to a file beside path and renames it over path. Any failure leaves path as
// it was and removes the half-written file.
void replaceWhole(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    if (isFile(path)) {
        const auto permissions = std::filesystem::status(path, error).permissions();
        if (!error) std::filesystem::permissions(temporary, permissions, error);
    }
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
}

std::string joinLines(const std::vector<Line>& lines) {
    std::string content;
    for (const Line& line : lines) {
        content += line.text;
        content += line.end;
    }
    return content;
}

}  // namespace

void Ini_Write(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
               std::string_view key, std::string_view value, const SettingsMessageBox& messageBox) {
    if (file.empty()) return;
    const std::filesystem::path path = programFolder / std::filesystem::path(std::string(file));
    if (section.empty() || key.empty()) {
        if (messageBox) messageBox({"Error - validation, write INI-file", "Ini_Write"});
        return;
    }

    std::vector<Line> lines;
    if (isFile(path)) {
        const auto content = ReadFileBytes(path);
        if (!content) return;  // a file that cannot be read is never replaced: its other lines would be lost
        lines = splitLines(*content);
    }
    // New lines follow the file's own line ends.
    const auto withEnd = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return !l.end.empty(); });
    const std::string newline = withEnd != lines.end() ? withEnd->end : std::string("\n");

    const Location where = locate(lines, section, key);
    if (where.key) {
        Line& line = lines[*where.key];
        line.text = std::string(keyLine(line.text)->key) + "=" + std::string(value);
    } else if (where.section) {
        // After the section's last non-empty line, so that a blank line before the next section stays.
        std::size_t at = where.sectionEnd;
        while (at > *where.section + 1 && trimBlanks(lines[at - 1].text).empty()) --at;
        if (lines[at - 1].end.empty()) lines[at - 1].end = newline;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     Line{std::string(key) + "=" + std::string(value), newline});
    } else {
        if (!lines.empty()) {
            if (lines.back().end.empty()) lines.back().end = newline;
            if (!trimBlanks(lines.back().text).empty()) lines.push_back({"", newline});
        }
        lines.push_back({"[" + std::string(section) + "]", newline});
        lines.push_back({std::string(key) + "=" + std::string(value), newline});
    }
    replaceWhole(path, joinLines(lines));
}

std::string Ini_Read(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view defaultValue) {
    const std::filesystem::path path = programFolder / std::filesystem::path(std::string(file));
    if (!isFile(path) || section.empty() || key.empty() || defaultValue.empty()) {
        return std::string(defaultValue);
    }
    // What the buffer of 255 characters receives: the value, or the default when there is none.
    std::string_view found = defaultValue;
    const auto content = ReadFileBytes(path);
    std::vector<Line> lines;
    if (content) {
        lines = splitLines(*content);
        const Location where = locate(lines, section, key);
        if (where.key) found = keyLine(lines[*where.key].text)->value;
    }
    return std::string(found.substr(0, kMaxValueLength));
}

OperatingPeriod Read_Settings(const std::filesystem::path& programFolder) {
    const auto read = [&](std::string_view key, std::string_view defaultText, int16_t defaultNumber) {
        const std::optional<int16_t> number =
            RoundToInt16(NumberFromText(Ini_Read(programFolder, kSettingsFile, "Setting", key, defaultText)));
        return number.value_or(defaultNumber);
    };
    OperatingPeriod period;
    period.intHrDay = read("Hr_Day", "24", 24);
    period.intDays = read("Days", "30", 30);
    return period;
}

}  // namespace kalvano

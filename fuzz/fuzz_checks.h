#pragma once
// What the fuzz targets share: a property check that ends the run with a message, UTF-8 and
// figure tests, line-end normalisation and a scratch folder for the readers that work on files.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kalvano::fuzz {

// A failed property is a finding like a crash: libFuzzer keeps the input that caused it.
// `detail` names the values involved, for the report.
inline void require(bool holds, const char* property, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "\n*** property failed: %s\n", property);
    if (!detail.empty()) std::fprintf(stderr, "*** %s\n", detail.c_str());
    std::abort();
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
inline bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))) return false;
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "-"? at least `minInteger` digits, the separator and exactly `decimals` digits.
inline bool isPatternText(std::string_view text, char decimal, int minInteger, int decimals) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const size_t point = text.find(decimal);
    if (point == std::string_view::npos || static_cast<int>(point) < minInteger) return false;
    if (static_cast<int>(text.size() - point - 1) != decimals) return false;
    for (size_t k = 0; k < text.size(); ++k) {
        if (k != point && !isDigit(text[k])) return false;
    }
    return true;
}

inline bool isNonFiniteText(std::string_view text) { return text == "NaN" || text == "Inf" || text == "-Inf"; }

// A result figure: "-"? digits, the separator and exactly `decimals` digits; unless
// `finiteOnly`, also "Inf", "-Inf" or "NaN" for a figure no float can hold.
inline bool isFigure(std::string_view text, char decimal, int decimals, bool finiteOnly) {
    return isPatternText(text, decimal, 1, decimals) || (!finiteOnly && isNonFiniteText(text));
}

// A text a reader decoded: well-formed UTF-8 without line ends.
inline bool isReadableText(std::string_view text) {
    return isValidUtf8(text) && text.find_first_of("\r\n") == std::string_view::npos;
}

// The bytes with every line end (CR LF, a lone CR, a lone LF) written as a lone LF.
inline std::string withLfLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// A folder of this process's own under the system's temporary folder, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvano-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace kalvano::fuzz

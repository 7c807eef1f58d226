#pragma once
// Text in the windows is QString; the plain C++ layer in base/ speaks UTF-8 std::string. These
// helpers cross between the two, and decode the bytes of a font's character set into Unicode.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvano::forms {

// UTF-8 bytes (what base/ uses) as a QString, and back.
QString toQString(std::string_view utf8);
std::string toUtf8(const QString& text);

// The Windows code page of a font character-set number (0 -> 1252, 204 -> 1251, ...).
int codePageForCharset(int16_t charset);

// Bytes written in the code page of a font character set, as Unicode text: 204 (Cyrillic)
// turns the byte 0xC0 into U+0410. Undefined bytes become U+FFFD; never throws.
QString textFromCharsetBytes(std::string_view bytes, int16_t charset);

// Case-insensitive wildcard match of a file name: "*" any run of characters, "?" exactly one.
bool wildcardMatch(const QString& pattern, const QString& name);

}  // namespace kalvano::forms

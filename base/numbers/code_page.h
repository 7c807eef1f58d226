#pragma once
// Code pages of the language files. A language file names a font character set; its texts are
// bytes in the matching Windows code page. We decode them once, at load, to UTF-8, so the rest
// of the program sees Unicode only. Plain C++ (glibc iconv), no Qt.

#include <string>
#include <string_view>

namespace kalvano {

// The Windows code page of a font character-set number: 0 (western) 1252, 238 (central
// European) 1250, 204 (Cyrillic) 1251, 161 (Greek) 1253, 162 (Turkish) 1254, 186 (Baltic) 1257,
// 222 (Thai) 874, 128 (Japanese) 932, 134 (simplified Chinese) 936, 136 (traditional Chinese)
// 950, 129 (Korean) 949, 130 (Korean Johab) 1361, 177 (Hebrew) 1255, 178 (Arabic) 1256,
// 163 (Vietnamese) 1258. Any other number gives 1252.
int CodePageForCharset(int charset);

// The bytes of a text in code page `codePage` (iconv name "CP<codePage>") as UTF-8.
// A byte (or an incomplete multibyte sequence at the end) that the code page does not define
// becomes U+FFFD and decoding goes on with the next byte. A code page this system cannot
// convert is read as 1252. Never throws for any input.
std::string DecodeCodePage(std::string_view bytes, int codePage);

}  // namespace kalvano

#pragma once
// Number conversions shared by every part of the program. Plain C++: the decimal separator
// of the user's locale is always a parameter, never read from the process, because the C
// library follows the process locale once Qt has called setlocale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvano {

// The user's number format: the decimal separator and the group separator.
struct NumberLocale {
    char decimal = '.';
    char group = ',';
};

// Leading numeric part of a text, "." the only decimal point: blanks skipped, an optional
// sign, digits; the rest is ignored ("12,5" gives 12). Empty or non-numeric text gives 0.
double NumberFromText(std::string_view text);

// A text read by the locale's rules (its decimal separator, group separators ignored).
// A text that is not such a number gives nothing; the caller decides what that means.
std::optional<double> LocaleNumberFromText(std::string_view text, const NumberLocale& locale);

// Nearest 16-bit signed integer, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Outside
// -32768..32767 (or not a number) it overflows: the result is empty and the caller must decide.
std::optional<int16_t> RoundToInt16(double number);

// Shortest plain text: "-" when negative, no leading blank, no group separators, the locale's
// decimal separator only before a fraction, "0" before it below 1. A 32-bit float keeps at most
// 7 significant digits, a 64-bit float at most 15; never exponent form.
std::string PlainNumberText(float number, const NumberLocale& locale);
std::string PlainNumberText(double number, const NumberLocale& locale);
std::string PlainNumberText(int number);

// "0.000", "##0.0", "####0.0" and "####0.00": rounded to the digits after the point, at least
// one digit before it and every integer digit shown, "-" when negative.
std::string PatternNumberText(double number, std::string_view pattern, const NumberLocale& locale);

// Digits with a leading blank when not negative (17 gives " 17"), "-" when negative.
std::string IniNumberText(int number);

}  // namespace kalvano

#include "base/numbers/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kalvano {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads "digits[.digits]" already stripped of sign and separators. std::from_chars is
// locale-independent and exact; a digit run too long for a double gives an infinity.
double parseUnsigned(const std::string& integerDigits, const std::string& fractionDigits) {
    std::string text = integerDigits.empty() ? std::string("0") : integerDigits;
    if (!fractionDigits.empty()) {
        text += '.';
        text += fractionDigits;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                     std::chars_format::fixed);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // A value below the smallest double reads as 0, one above the largest as infinity.
        bool hasNonZero = text.find_first_of("123456789") != std::string::npos;
        bool tiny = integerDigits.find_first_not_of('0') == std::string::npos;
        return (hasNonZero && !tiny) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

double applySign(double value, bool negative) {
    // "-0" reads as plain 0, so that it is never written back as a negative text.
    if (value == 0.0) return 0.0;
    return negative ? -value : value;
}

// Writes the decimal digits `digits` whose first digit stands at the power of ten `exponent`
// as plain text: every integer digit, "0" before the separator below 1, no trailing zeros
// in the fraction.
std::string plainFromDigits(bool negative, std::string digits, int exponent, char decimal) {
    std::string integerPart;
    std::string fractionPart;
    if (exponent >= 0) {
        if (static_cast<int>(digits.size()) <= exponent) digits.append(exponent + 1 - digits.size(), '0');
        integerPart = digits.substr(0, exponent + 1);
        fractionPart = digits.substr(exponent + 1);
    } else {
        integerPart = "0";
        fractionPart = std::string(-exponent - 1, '0') + digits;
    }
    while (!fractionPart.empty() && fractionPart.back() == '0') fractionPart.pop_back();
    std::string text;
    if (negative) text += '-';
    text += integerPart;
    if (!fractionPart.empty()) {
        text += decimal;
        text += fractionPart;
    }
    return text;
}

// Text for a value that is not finite. The calculations never produce one from inputs that
// the input rules allow; should one arrive, it is shown rather than crashing.
std::string nonFiniteText(double number) {
    if (std::isnan(number)) return "NaN";
    return number < 0 ? "-Inf" : "Inf";
}

// Plain text rounded to `significant` significant digits, trailing zeros dropped.
std::string plainSignificant(double number, int significant, char decimal) {
    if (!std::isfinite(number)) return nonFiniteText(number);
    if (number == 0.0) return "0";
    // Scientific form with the wanted number of digits rounds once, exactly, from the binary
    // value; the digits and the exponent are then laid out without an exponent.
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(number),
                                   std::chars_format::scientific, significant - 1);
    (void)ec;
    std::string_view sci(buffer.data(), static_cast<size_t>(end - buffer.data()));
    size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (isDigit(c)) digits += c;
    }
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    bool expNegative = !expText.empty() && expText.front() == '-';
    if (!expText.empty() && (expText.front() == '-' || expText.front() == '+')) expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    if (expNegative) exponent = -exponent;
    return plainFromDigits(number < 0, digits, exponent, decimal);
}

}  // namespace

double NumberFromText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string integerDigits;
    while (i < text.size() && isDigit(text[i])) integerDigits += text[i++];
    std::string fractionDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) fractionDigits += text[i++];
    }
    if (integerDigits.empty() && fractionDigits.empty()) return 0.0;
    return applySign(parseUnsigned(integerDigits, fractionDigits), negative);
}

std::optional<double> LocaleNumberFromText(std::string_view text, const NumberLocale& locale) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    text = text.substr(begin, end - begin);

    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string integerDigits;
    std::string fractionDigits;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            (inFraction ? fractionDigits : integerDigits) += c;
        } else if (c == locale.decimal && !inFraction) {
            inFraction = true;
        } else if (c == locale.group && c != locale.decimal && !inFraction) {
            // Group separators in the integer part are ignored.
        } else {
            return std::nullopt;
        }
    }
    if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;
    return applySign(parseUnsigned(integerDigits, fractionDigits), negative);
}

std::optional<int16_t> RoundToInt16(double number) {
    if (std::isnan(number)) return std::nullopt;
    // Ties go to the even neighbour without relying on the floating-point rounding mode.
    double rounded = std::round(number);  // ties away from zero
    if (std::fabs(number - std::trunc(number)) == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded -= std::copysign(1.0, number);
    }
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<int16_t>(rounded);
}

std::string PlainNumberText(float number, const NumberLocale& locale) {
    return plainSignificant(static_cast<double>(number), 7, locale.decimal);
}

std::string PlainNumberText(double number, const NumberLocale& locale) {
    return plainSignificant(number, 15, locale.decimal);
}

std::string PlainNumberText(int number) { return std::to_string(number); }

std::string PatternNumberText(double number, std::string_view pattern, const NumberLocale& locale) {
    if (!std::isfinite(number)) return nonFiniteText(number);
    size_t point = pattern.find('.');
    int decimals = 0;
    int minIntegerDigits = 0;
    for (size_t k = 0; k < pattern.size(); ++k) {
        if (point != std::string_view::npos && k > point) {
            if (pattern[k] == '0' || pattern[k] == '#') ++decimals;
        } else if (pattern[k] == '0') {
            ++minIntegerDigits;
        }
    }
    // Fixed form rounds exactly from the binary value; room for every integer digit of a double.
    std::array<char, 400> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(number),
                                   std::chars_format::fixed, decimals);
    (void)ec;
    std::string fixed(buffer.data(), end);
    size_t dot = fixed.find('.');
    std::string integerPart = fixed.substr(0, dot);
    std::string fractionPart = dot == std::string::npos ? std::string() : fixed.substr(dot + 1);
    // "#" places show no leading zeros; "0" places always show a digit.
    size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    if (static_cast<int>(integerPart.size()) < minIntegerDigits) {
        integerPart.insert(0, minIntegerDigits - integerPart.size(), '0');
    }
    std::string text;
    if (number < 0) text += '-';
    text += integerPart;
    if (decimals > 0) {
        text += locale.decimal;
        text += fractionPart;
    }
    return text;
}

std::string IniNumberText(int number) {
    std::string digits = std::to_string(number);
    return number < 0 ? digits : " " + digits;
}

}  // namespace kalvano

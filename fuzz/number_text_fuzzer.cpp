// The number conversions on any values and texts.
//
// Properties:
//   - a 32-bit float is written in plain form with at most 7 significant digits and a 64-bit one
//     with at most 15, in the locale's decimal separator and without group separators;
//     reading the text back gives a value within half a unit of its last digit, and writing
//     that value again gives the same text (only the doubles that round up past the largest
//     double in 15 digits read back as an infinity);
//   - a float read from a text of at most 6 significant digits (anything a user types into a
//     box) is written and read back as the very same float;
//   - the fixed patterns show every integer digit and exactly their decimals, within half a
//     unit of the last decimal;
//   - rounding to a 16-bit integer is to the nearest, ties to even, and gives nothing exactly
//     outside -32768.5 .. 32767.5; holding and storing as float never run into undefined
//     behaviour; reading any text never gives NaN.

#include "base/calc/shared_rules.h"
#include "base/numbers/number_text.h"
#include "fuzz/fuzz_checks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

using namespace kalvano;
using kalvano::fuzz::require;

namespace {

// "-"? digits (no leading zero unless it is the only one), then the separator and digits
// ending in a non-zero one, or nothing; `maxSignificant` digits at most from the first
// non-zero to the last non-zero one.
bool isPlainText(std::string_view text, char decimal, int maxSignificant) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const size_t point = text.find(decimal);
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (integer.empty() || (integer.size() > 1 && integer.front() == '0')) return false;
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
    std::string digits(integer);
    digits += fraction;
    for (char c : digits) {
        if (!fuzz::isDigit(c)) return false;
    }
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return text == "0";
    const size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1) <= maxSignificant;
}


std::string described(double value, const std::string& text) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::string("value ") + buffer + ", text \"" + text + "\"";
}

template <typename Float>
void checkPlainRoundTrip(Float value, const NumberLocale& locale, int significant, double tolerance) {
    const std::string text = PlainNumberText(value, locale);
    if (!std::isfinite(value)) {
        require(fuzz::isNonFiniteText(text), "a value that is no number is written as NaN, Inf or -Inf");
        return;
    }
    require(isPlainText(text, locale.decimal, significant), "plain text: digits, one separator, no exponent");
    const std::optional<double> read = LocaleNumberFromText(text, locale);
    require(read.has_value(), "a written number reads back in its locale");
    if (locale.decimal == '.') require(NumberFromText(text) == *read, "both readers agree on a text with a point");
    const Float back = sizeof(Float) == sizeof(float) ? static_cast<Float>(toFloat(*read)) : static_cast<Float>(*read);
    // The largest doubles round up to 1.79769313486232e308 in 15 digits, beyond the largest
    // double: that text reads back as an infinity. No box or file ever holds such a figure.
    if (std::isinf(back) && std::fabs(static_cast<double>(value)) >= 1.797693134862315e308) return;
    require(std::fabs(static_cast<double>(back) - static_cast<double>(value)) <= tolerance * std::fabs(static_cast<double>(value)),
            "the text read back is within half a unit of its last digit", described(value, text));
    require(PlainNumberText(back, locale) == text, "writing the value read back gives the same text", described(value, text));
}

// A decimal text of at most six significant digits: mantissa × 10^exponent, written plainly.
std::string shortDecimalText(uint32_t mantissa, int exponent, bool negative) {
    std::string digits = std::to_string(mantissa);
    std::string text;
    if (exponent >= 0) {
        text = digits + std::string(static_cast<size_t>(exponent), '0');
    } else {
        const size_t shift = static_cast<size_t>(-exponent);
        if (digits.size() <= shift) digits.insert(0, shift - digits.size() + 1, '0');
        text = digits.substr(0, digits.size() - shift) + "." + digits.substr(digits.size() - shift);
    }
    return negative ? "-" + text : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    NumberLocale locale;
    locale.decimal = in.PickValueInArray({'.', ','});
    locale.group = in.PickValueInArray({',', '.', ' ', '\''});
    const auto single = std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
    const auto number = std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());

    // Written and read back.
    checkPlainRoundTrip(single, locale, 7, 1e-6);
    checkPlainRoundTrip(number, locale, 15, 1e-14);

    // What a user types comes back as the same float.
    const auto mantissa = in.ConsumeIntegralInRange<uint32_t>(0, 999999);
    const int exponent = in.ConsumeIntegralInRange<int>(-40, 40);
    const std::string typed = shortDecimalText(mantissa, exponent, in.ConsumeBool());
    const float stored = toFloat(NumberFromText(typed));
    if (std::isnormal(stored)) {
        const NumberLocale point;
        require(toFloat(NumberFromText(PlainNumberText(stored, point))) == stored,
                "a float typed with six digits is written and read back unchanged");
    }

    // Fixed patterns.
    struct Pattern {
        std::string_view text;
        int minInteger;
        int decimals;
    };
    static constexpr Pattern kPatterns[] = {{"0.000", 1, 3}, {"##0.0", 1, 1}, {"####0.0", 1, 1}, {"####0.00", 1, 2}};
    const Pattern& pattern = in.PickValueInArray(kPatterns);
    const std::string fixed = PatternNumberText(number, pattern.text, locale);
    if (!std::isfinite(number)) {
        require(fuzz::isNonFiniteText(fixed), "a value that is no number is written as NaN, Inf or -Inf");
    } else {
        require(fuzz::isPatternText(fixed, locale.decimal, pattern.minInteger, pattern.decimals),
                "pattern text: every integer digit and exactly its decimals");
        const std::optional<double> read = LocaleNumberFromText(fixed, locale);
        require(read.has_value(), "a pattern text reads back in its locale");
        const double halfUnit = 0.5 * std::pow(10.0, -pattern.decimals);
        require(std::fabs(*read - number) <= halfUnit * (1 + 1e-9) + std::fabs(number) * 1e-15,
                "a pattern text is within half a unit of its last decimal");
    }

    // Whole numbers.
    const std::optional<int16_t> rounded = RoundToInt16(number);
    const bool inRange = number >= -32768.5 && number < 32767.5;
    require(rounded.has_value() == inRange, "16 bits hold exactly -32768.5 .. 32767.5 after rounding");
    if (rounded) {
        const double off = std::fabs(*rounded - number);
        require(off < 0.5 || (off == 0.5 && *rounded % 2 == 0), "rounding goes to the nearest, ties to even");
    }
    const int16_t held = toInt16Held(number);
    require(std::isnan(number) ? held == 0 : (rounded ? held == *rounded : (held == -32768 || held == 32767)),
            "a held figure is the rounded one or the nearer bound");
    const float asFloat = toFloat(number);
    require(std::isnan(number) == std::isnan(asFloat), "storing as float keeps NaN, and only NaN");
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        require(std::isinf(asFloat), "a value beyond the float range is stored as an infinity");
    }
    const int whole = in.ConsumeIntegral<int>();
    require(NumberFromText(IniNumberText(whole)) == whole, "a settings number reads back");
    require(NumberFromText(PlainNumberText(whole)) == whole, "a whole number reads back");

    // Any text.
    const std::string text = in.ConsumeRemainingBytesAsString();
    require(!std::isnan(NumberFromText(text)), "reading any text never gives NaN");
    const std::optional<double> local = LocaleNumberFromText(text, locale);
    require(!local || !std::isnan(*local), "reading any text by the locale never gives NaN");
    return 0;
}

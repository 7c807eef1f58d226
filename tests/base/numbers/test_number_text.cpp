/*
 * Checks the number conversions against fixed tables of inputs and expected results. It covers
 * reading the leading number of a text with a point only, reading by a locale's decimal and group
 * separators, rounding to a 16-bit integer with ties to even, and writing numbers as plain text,
 * as settings-file text or by a digit pattern. Each case is checked on its own and streams its
 * input into the failure message, so one wrong case does not hide the rest. Infinities and NaN are
 * checked to come out as text.
 */
#include "base/numbers/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using kalvano::IniNumberText;
using kalvano::LocaleNumberFromText;
using kalvano::NumberFromText;
using kalvano::NumberLocale;
using kalvano::PatternNumberText;
using kalvano::PlainNumberText;
using kalvano::RoundToInt16;

namespace {

// The decimal separator comes first and the group separator second: kPoint reads "1,234.5" as
// 1234.5, and kComma reads "12,5" as 12.5.
const NumberLocale kPoint{'.', ','};
const NumberLocale kComma{',', '.'};

struct TextCase {
    const char* text;
    double expected;
};

// Leading spaces and tabs are skipped, then a sign, digits and one point are read until the first
// other character. "12,5" gives 12, "1e3" gives 1 because no exponent is read, and "1.2.3" gives
// 1.2. A sign not followed straight by a number, as in "- 7", gives 0, as does a text with no
// number at all.
TEST(NumberFromText, ReadsTheLeadingNumberWithAPointOnly) {
    const TextCase cases[] = {
        {"80", 80},       {"12,5", 12},     {" 7", 7},      {"\t 7", 7},      {"-", 0},
        {"5abc", 5},      {"abc", 0},       {"", 0},        {"-12.75", -12.75}, {"+3", 3},
        {".5", 0.5},      {"5.", 5},        {"0.032", 0.032}, {"1.2.3", 1.2},  {"- 7", 0},
        {"80,5", 80},     {"1e3", 1},       {"007", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFromText(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberFromText, MinusZeroReadsAsPlainZero) {
    // signbit is needed here because -0.0 == 0.0 holds, so an equality check could not tell the
    // two zeros apart.
    EXPECT_FALSE(std::signbit(NumberFromText("-0")));
    EXPECT_FALSE(std::signbit(NumberFromText("-0.0")));
}

// Digit runs beyond the range of a double: too large reads as infinity (which the rounding
// cannot hold), too small as 0.
TEST(NumberFromText, DigitRunsBeyondADouble) {
    // 400 nines are about 1e400, past the largest double of about 1.8e308, and 1e-401 is below the
    // smallest subnormal of about 4.9e-324.
    const std::string huge(400, '9');
    EXPECT_TRUE(std::isinf(NumberFromText(huge)));
    EXPECT_FALSE(RoundToInt16(NumberFromText(huge)).has_value());
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(NumberFromText(tiny), 0.0);
    EXPECT_EQ(NumberFromText("-" + tiny), 0.0);
}

struct LocaleCase {
    const char* text;
    NumberLocale locale;
    std::optional<double> expected;
};

// Unlike NumberFromText, the whole text must be a number apart from spaces around it. Trailing
// letters, a second decimal separator, or a group separator after the decimal separator refuse the
// text instead of cutting it short.
TEST(LocaleNumberFromText, ReadsByTheLocaleRulesAndRefusesTheRest) {
    const LocaleCase cases[] = {
        {"15", kPoint, 15.0},
        {"12.5", kPoint, 12.5},
        {"12,5", kComma, 12.5},
        {" 12.5 ", kPoint, 12.5},
        {"-2.5", kPoint, -2.5},
        {"1,234.5", kPoint, 1234.5},   // group separators ignored
        {"12,5", kPoint, 125.0},       // "," is the group separator here
        {"12.5", kComma, 125.0},       // and "." there
        {"", kPoint, std::nullopt},
        {"   ", kPoint, std::nullopt},
        {"-", kPoint, std::nullopt},
        {"abc", kPoint, std::nullopt},
        {"5abc", kPoint, std::nullopt},
        {"1.2.3", kPoint, std::nullopt},
        {".", kPoint, std::nullopt},
        {"1.5,5", kPoint, std::nullopt},  // a group separator after the decimal separator
        {"1,5.5", kComma, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleNumberFromText(c.text, c.locale), c.expected)
            << '"' << c.text << "\" with decimal '" << c.locale.decimal << "'";
    }
}

TEST(RoundToInt16, RoundsTiesToEvenAndReportsOverflow) {
    struct Case {
        double number;
        std::optional<int16_t> expected;
    };
    const Case cases[] = {
        {2.5, 2},          {3.5, 4},          {-2.5, -2},        {-3.5, -4},
        {0.5, 0},          {1.5, 2},          {2.4999, 2},       {2.5001, 3},
        {84.99, 85},       {-0.4, 0},         {32767.0, 32767},  {32767.4, 32767},
        {32767.5, std::nullopt},              {-32768.0, -32768},
        {-32768.5, -32768},                   {-32768.6, std::nullopt},
        {1e10, std::nullopt},                 {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInt16(c.number), c.expected) << c.number;
    }
}

// A float is written with seven significant digits and a double with fifteen, with trailing zeros
// dropped. Negative zero writes as "0".
TEST(PlainNumberText, FloatKeepsSevenDigitsDoubleFifteen) {
    EXPECT_EQ(PlainNumberText(0.032f, kPoint), "0.032");
    EXPECT_EQ(PlainNumberText(0.032f, kComma), "0,032");
    EXPECT_EQ(PlainNumberText(10.0f, kPoint), "10");
    EXPECT_EQ(PlainNumberText(1.0f / 3.0f, kPoint), "0.3333333");
    EXPECT_EQ(PlainNumberText(1.0 / 3.0, kPoint), "0.333333333333333");
    EXPECT_EQ(PlainNumberText(2.0f / 3.0f, kPoint), "0.6666667");
    EXPECT_EQ(PlainNumberText(2.0 / 3.0, kPoint), "0.666666666666667");
    // 0.1 + 0.2 is 0.30000000000000004 in binary: fifteen digits hide the tail.
    EXPECT_EQ(PlainNumberText(0.1 + 0.2, kPoint), "0.3");
    EXPECT_EQ(PlainNumberText(-12.5f, kPoint), "-12.5");
    EXPECT_EQ(PlainNumberText(-0.0f, kPoint), "0");
    EXPECT_EQ(PlainNumberText(0.0, kPoint), "0");
}

// 123456789.0f is stored as 123456792, and seven digits round it to 1234568 followed by zeros.
// 12345678.0f is exact and rounds to 1234568, which is padded to 12345680.
TEST(PlainNumberText, NeverUsesExponentForm) {
    EXPECT_EQ(PlainNumberText(1234567.0f, kPoint), "1234567");
    EXPECT_EQ(PlainNumberText(123456789.0f, kPoint), "123456800");
    EXPECT_EQ(PlainNumberText(12345678.0f, kPoint), "12345680");  // exponent 7, seven digits kept
    EXPECT_EQ(PlainNumberText(1e20, kPoint), "100000000000000000000");
    EXPECT_EQ(PlainNumberText(0.00015, kPoint), "0.00015");
    EXPECT_EQ(PlainNumberText(1.5e-7f, kComma), "0,00000015");
}

// IniNumberText puts a space before a number that is not negative, in the place a minus sign would
// take: 17 becomes " 17" and -5 stays "-5".
TEST(PlainNumberText, IntegersAndIniNumbers) {
    EXPECT_EQ(PlainNumberText(0), "0");
    EXPECT_EQ(PlainNumberText(85), "85");
    EXPECT_EQ(PlainNumberText(-3), "-3");
    EXPECT_EQ(IniNumberText(17), " 17");
    EXPECT_EQ(IniNumberText(0), " 0");
    EXPECT_EQ(IniNumberText(-5), "-5");
}

TEST(PatternNumberText, RoundsToItsDecimalsAndWidensPastItsIntegerDigits) {
    struct Case {
        double number;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {0.039125, "0.000", "0.039"},
        {0.0, "0.000", "0.000"},
        {12.5, "##0.0", "12.5"},
        {15.0, "##0.0", "15.0"},
        {0.04, "##0.0", "0.0"},
        {122.5185, "####0.0", "122.5"},
        {25524.66, "####0.0", "25524.7"},
        {25524.66, "##0.0", "25524.7"},    // "##0.0" and "####0.0" write the same
        {1234567.891, "####0.00", "1234567.89"},
        {104.129, "####0.00", "104.13"},
        {-12.34, "##0.0", "-12.3"},
        {0.995, "0.000", "0.995"},
        {9.96, "##0.0", "10.0"},            // rounding carries into a new integer digit
        {99999.999, "####0.00", "100000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternNumberText(c.number, c.pattern, kPoint), c.expected)
            << c.number << " as " << c.pattern;
    }
    EXPECT_EQ(PatternNumberText(19.31, "##0.0", kComma), "19,3");
    EXPECT_EQ(PatternNumberText(25524.66, "####0.0", kComma), "25524,7");
}

TEST(ConversionsNotFinite, AreWrittenNotCrashed) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PatternNumberText(inf, "##0.0", kPoint), "Inf");
    EXPECT_EQ(PatternNumberText(-inf, "##0.0", kPoint), "-Inf");
    EXPECT_EQ(PatternNumberText(std::nan(""), "0.000", kPoint), "NaN");
    EXPECT_EQ(PlainNumberText(std::nan(""), kPoint), "NaN");
    // 1e300 with two decimals is 301 integer digits, a point and two decimals, which makes 304
    // characters.
    EXPECT_EQ(PatternNumberText(1e300, "####0.00", kPoint).size(), 301u + 3u);
}

}  // namespace

/*
 * Checks the string table read by LoadResString against known texts, and checks that numbers with
 * no text give an empty string. It also checks the product groups, whose counts are stored as
 * text, and the 24 by 16 block of dew point cells. Finally it checks the building of table numbers
 * by joining decimal texts and reading the result as a 16-bit number.
 */
#include "base/strings/string_table.h"

#include "base/numbers/number_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kalvano {
namespace {

TEST(StringTable, TextsByNumber) {
    const struct {
        int16_t id;
        const char* text;
    } cases[] = {
        {200, "2"},       {201, "5"},
        {202, "6"},       {1000, "Line isolation"},
        {1010, "Kalvano Tube A"},  {1051, "0.038"},
        {2000, "Sheet isolation"}, {2060, "Kalvano Sheet F"},
        {2061, "0.038"},  {401, "24"},
        {402, "16"},      {10000, "Dauwpunttabel"},
        {10001, "Omgevingstemperatuur"}, {10002, "Max. waterdampconcentratie"},
        {10003, "30%"},   {10009, "60%"},
        {10016, "95%"},   {10101, "-20"},
        {10102, "0.90"},  {10103, "-"},  // the one cell without a value
        {10502, "4.8"},   {11709, "8.2"},
        {12401, "50"},    {12416, "1.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(StringTable, NumbersWithoutTextGiveEmpty) {
    for (const int16_t id :
         std::initializer_list<int16_t>{0, -1, 199, 203, 1060, 1052, 2070, 10017, 10117, 12417, 12501, -32768, 32767}) {
        EXPECT_EQ(LoadResString(id), "") << id;
    }
}

TEST(StringTable, ProductNamesAreUniqueAndEveryLambdaIsText) {
    std::set<std::string> names;
    for (int group = 1; group <= 2; ++group) {
        // The count of group 1 is read from text 201 ("5") and group 2 from 202 ("6"). Product i
        // of group g is named at g*1000+i*10 and has its lambda at the number after: group 2,
        // product 6 is 2060 and 2061.
        const int count = static_cast<int>(NumberFromText(LoadResString(static_cast<int16_t>(200 + group))));
        for (int i = 1; i <= count; ++i) {
            const auto name = LoadResString(static_cast<int16_t>(group * 1000 + i * 10));
            EXPECT_FALSE(name.empty()) << group << "/" << i;
            names.insert(name);
            EXPECT_EQ(LoadResString(static_cast<int16_t>(group * 1000 + i * 10 + 1)), "0.038");
        }
    }
    // 5 + 6 products with no name repeated gives 11.
    EXPECT_EQ(names.size(), 11u);
}

// Catches a cell lost or mistyped in the data: every cell of the 24 x 16 block is there, the
// rows run -20..50 °C, and the difference to the dew point falls as the humidity rises.
TEST(StringTable, DewPointBlockIsComplete) {
    const double temperatures[] = {-20, -15, -10, -5, 0,  2,  4,  6,  8,  10, 12, 14,
                                   16,  18,  20,  22, 24, 26, 28, 30, 35, 40, 45, 50};
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(NumberFromText(LoadResString(*ResDewCell(i, 1))), temperatures[i - 1]) << i;
        double previous = 1e9;
        for (int j = 2; j <= 16; ++j) {
            const std::string cell = LoadResString(*ResDewCell(i, j));
            ASSERT_FALSE(cell.empty()) << i << "," << j;
            // Column 2 is left out of the falling check, and "-" cells hold no value, so they are
            // skipped without resetting previous.
            if (j < 3 || cell == "-") continue;
            const double difference = NumberFromText(cell);
            EXPECT_LT(difference, previous) << i << "," << j;
            previous = difference;
        }
        // An empty column 17 and an empty row 25 show that the block ends where expected.
        EXPECT_EQ(LoadResString(*ResDewCell(i, 17)), "");
    }
    EXPECT_EQ(LoadResString(*ResDewCell(25, 1)), "");
}

TEST(StringTable, TextNumbersAreBuiltFromDecimalTexts) {
    // ResDewCell(i, j) is "1", TwoDigitText(i) and TwoDigitText(j) joined and read: (3, 7) gives
    // "1"+"03"+"07", which is 10307. The header uses row "00", so ResDewHeader(9) is 10009.
    // TextNumber gives nothing for empty text or for numbers past 32767.
    EXPECT_EQ(TwoDigitText(6), "06");
    EXPECT_EQ(TwoDigitText(0), "00");
    EXPECT_EQ(TwoDigitText(12), "12");
    EXPECT_EQ(TwoDigitText(100), "100");

    EXPECT_EQ(ResDewHeader(9), 10009);
    EXPECT_EQ(ResDewCell(3, 7), 10307);
    EXPECT_EQ(ResDewCell(24, 16), 12416);
    EXPECT_EQ(ResDewCell(99, 99), 19999);
    EXPECT_EQ(TextNumber("32767"), 32767);

    // Numbers that cannot address the table.
    EXPECT_EQ(TextNumber("32768"), std::nullopt);
    EXPECT_EQ(ResDewCell(100, 1), std::nullopt);  // "1" "100" "01" is past 32767
    EXPECT_EQ(ResDewCell(-1, 1), std::nullopt);   // "1-0101" is no number
    EXPECT_EQ(TextNumber(""), std::nullopt);
}

}  // namespace
}  // namespace kalvano

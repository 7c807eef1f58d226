// Cell names and splitting for the exports, and the column sums of the totals grid.

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

TEST(SheetCells, ColumnLettersAndRanges) {
    const std::pair<int, const char*> letters[] = {{0, "A"}, {19, "T"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {-1, ""}};
    for (const auto& [x, expected] : letters) EXPECT_EQ(columnLetter(x), expected) << x;
    EXPECT_EQ(cellName(16, 6), "Q6");
    EXPECT_EQ(rangeName(0, 1, 19, 500), "A1:T500");
    // A column left of A does not exist: no name, so the write is skipped.
    EXPECT_EQ(cellName(-1, 4), "");
    EXPECT_EQ(rangeName(0, 1, -1, 1), "");
}

TEST(SheetCells, SplitKeepsEveryEmptyPart) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(splitAt("~a~b", '~'), (Parts{"", "a", "b"}));
    EXPECT_EQ(splitAt("\tx\t\tz\t", '\t'), (Parts{"", "x", "", "z", ""}));
    EXPECT_EQ(splitAt("", '~'), (Parts{""}));
}

TEST(TotalsSums, StayTheIntegerZeroUntilANumberIsAdded) {
    const NumberLocale comma{',', '.'};
    TotalsSum sum = int16_t{0};
    for (const char* nothing : {"", "n/a"}) addToSum(sum, nothing, comma);
    EXPECT_TRUE(std::holds_alternative<int16_t>(sum));
    EXPECT_EQ(sumText(sum, comma), "0");

    addToSum(sum, "1,50", comma);
    addToSum(sum, "2,25", comma);
    EXPECT_EQ(sumValue(sum), 3.75);
    EXPECT_EQ(sumText(sum, comma), "3,75");
    addToSum(sum, "1.000", comma);  // group separators are ignored
    EXPECT_EQ(sumText(sum, comma), "1003,75");

    TotalsSum zero = int16_t{0};
    addToSum(zero, "0.00", NumberLocale{});
    EXPECT_TRUE(std::holds_alternative<double>(zero));
    EXPECT_EQ(sumText(zero, NumberLocale{}), "0");
}

}  // namespace
}  // namespace kalvano

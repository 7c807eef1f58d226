/*
 * Checks that Load_DewPointTable fills the dew point table and records its start position, and
 * that Trt_DauwPunt gives a table value only for an exact row and column match. loaded() runs the
 * load and, when asked, collects each settings write as a (file, section, key, value) tuple, so a
 * test can compare the writes exactly.
 */
#include "base/calc/dew_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace kalvano {
namespace {

using Write = std::tuple<std::string, std::string, std::string, std::string>;

DewPointTable loaded(std::vector<Write>* writes = nullptr) {
    DewPointTable table;
    // A null `writes` drops every write, so callers that do not need them pass nothing.
    Load_DewPointTable(table, [&](std::string_view f, std::string_view s, std::string_view k, std::string_view v) {
        if (writes) writes->emplace_back(f, s, k, v);
    });
    return table;
}

TEST(DewPointTable, LoadFindsTheStartPositionAndRecordsIt) {
    std::vector<Write> writes;
    const DewPointTable table = loaded(&writes);

    // The recorded values carry a leading space. Row 17 and column 9 are the 24 °C row and the 60
    // % column, as arrDewTemp[17] and arrDewRH[9] confirm below.
    EXPECT_EQ(writes, (std::vector<Write>{{"dravix.ini", "Init", "A1", " 17"}, {"dravix.ini", "Init", "A4", " 9"}}));
    EXPECT_EQ(table.intDewRow, 17);
    EXPECT_EQ(table.intDewCol, 9);

    ASSERT_EQ(table.arrDewTemp.size(), 25u);
    EXPECT_EQ(table.arrDewTemp[1], -20);
    EXPECT_EQ(table.arrDewTemp[17], 24);
    EXPECT_EQ(table.arrDewTemp[24], 50);
    ASSERT_EQ(table.arrDewRH.size(), 17u);
    EXPECT_EQ(table.arrDewRH[1], 0);  // the text headers read as 0
    EXPECT_EQ(table.arrDewRH[2], 0);
    EXPECT_EQ(table.arrDewRH[3], 30);
    EXPECT_EQ(table.arrDewRH[9], 60);
    EXPECT_EQ(table.arrDewRH[16], 95);

    EXPECT_EQ(table.arrDewPoint[1][1], -20.0f);
    EXPECT_EQ(table.arrDewPoint[1][2], 0.9f);
    EXPECT_EQ(table.arrDewPoint[1][3], 0.0f);  // the "-" cell
    EXPECT_EQ(table.arrDewPoint[17][9], 8.2f);
    EXPECT_EQ(table.arrDewPoint[24][16], 1.0f);
    EXPECT_EQ(table.arrDewPoint[25][9], 0.0f);  // outside the loaded block
    EXPECT_EQ(table.arrDewPoint[17][17], 0.0f);
}

TEST(DewPointTable, LookupIsExact) {
    const DewPointTable table = loaded();
    // This is the next float above 24: it matches no row, so the lookup gives back the input
    // unchanged, which shows that no rounding to the nearest row takes place.
    const float justAbove24 = std::nextafter(24.0f, 100.0f);
    const struct {
        float T;
        float RH;
        float dewPoint;
    } cases[] = {
        {24, 60, 15.8f},
        {-20, 30, -20},  // the "-" cell reads as 0
        {-20, 35, -30.4f},
        {50, 95, 49},
        {0, 70, -4.2f},
        {25, 60, 25},  // between the rows of 24 and 26 °C
        {24, 62, 24},  // no column of 62 %
        {24, 62.5f, 24},
        {24, 0, 24},
        {24, 100, 24},
        {justAbove24, 60, justAbove24},
        {-25, 60, -25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trt_DauwPunt(table, c.T, c.RH), c.dewPoint) << c.T << " °C, " << c.RH << " %";
    }
}

TEST(DewPointTable, LookupBeforeTheLoadGivesTheAmbientTemperature) {
    // A default-constructed table has nothing to match, so any temperature comes back as its own
    // dew point.
    const DewPointTable empty;
    EXPECT_EQ(Trt_DauwPunt(empty, 24, 60), 24.0f);
}

}  // namespace
}  // namespace kalvano

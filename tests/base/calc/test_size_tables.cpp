/*
 * Tests the size lookups and their tables. Inch turns a pipe diameter in mm into its inch name for
 * a pipe type. InchIso does the same for an insulation thickness. The shape of the arrPipe, arrIso
 * and arrThickSteps tables is checked directly. Fahr turns Celsius into Fahrenheit text with the
 * locale's decimal separator. Each test runs a table of cases through one call and prints the
 * inputs when a case fails.
 */
#include "base/calc/size_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace kalvano;

namespace {

// An empty name means no name was found. That happens when the size is not listed, is listed
// without a name, or the type has no names at all.
struct LookupCase {
    int16_t mm;
    int16_t type;
    const char* name;
};

// The cases at the int16_t bounds (-32768 and 32767) and the types -1 and 4 show that out-of-range
// input gives an empty name and does not fail. Plastic and sheet never yield a name.
TEST(Inch, WalksTheDiametersOfTheType) {
    const LookupCase cases[] = {
        {10, SteelPipe, "1/8"},   {70, SteelPipe, ""},  // listed, without a name
        {71, SteelPipe, ""},                            // not listed: the walk stops at 76
        {48, SteelPipe, "1 1/2"}, {915, SteelPipe, "36"},  // the last one
        {1000, SteelPipe, ""},                          // past the end
        {5, SteelPipe, ""},       {-32768, SteelPipe, ""},  {32767, SteelPipe, ""},
        {6, CopperPipe, "1/4"},   {57, CopperPipe, ""}, {108, CopperPipe, ""},
        {114, CopperPipe, "4 1/2"},
        {12, PlasticPipe, ""},    {108, PlasticPipe, ""}, {10, FlatSheet, ""},
        {10, -1, ""},             {10, 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Inch(c.mm, c.type), c.name) << c.mm << " mm, type " << c.type;
    }
}

// Each type keeps its own thickness names: copper names 6 mm where steel does not, and 0 is named
// "0" only for steel.
TEST(InchIso, WalksTheNamedThicknessesOfTheType) {
    const LookupCase cases[] = {
        {0, SteelPipe, "0"},      {6, SteelPipe, ""},  // steel has no 6 mm step
        {13, SteelPipe, "1/2"},   {14, SteelPipe, ""}, {30, SteelPipe, "1 1/4"},
        {40, SteelPipe, ""},      {-1, SteelPipe, ""},
        {6, CopperPipe, "1/4"},   {30, CopperPipe, "1 1/4"}, {31, CopperPipe, ""},
        {13, PlasticPipe, ""},    {0, PlasticPipe, ""}, {0, FlatSheet, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InchIso(c.mm, c.type), c.name) << c.mm << " mm, type " << c.type;
    }
}

TEST(SizeTables, ListsAreAscendingAndNamesMatchTheirSizes) {
    // Expected list lengths by index: 0 is steel, 1 copper, 2 plastic, matching the first
    // diameters checked below (10, 6, 12).
    const size_t counts[] = {35, 18, 12};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(arrPipeMm[k].size(), counts[k]);
        EXPECT_TRUE(std::is_sorted(arrPipeMm[k].begin(), arrPipeMm[k].end()));
        // An equal neighbour would make adjacent_find stop before end, so together with is_sorted
        // this makes each diameter list strictly ascending.
        EXPECT_TRUE(std::adjacent_find(arrPipeMm[k].begin(), arrPipeMm[k].end()) == arrPipeMm[k].end());
        EXPECT_TRUE(std::is_sorted(arrIsoMm[k].begin(), arrIsoMm[k].end()));
        // Names pair with their sizes by index, so each name list must be exactly as long as its
        // size list.
        EXPECT_EQ(arrIsoInch[k].size(), arrIsoMm[k].size());
        // Plastic has no diameter names at all (checked just below), so the length match applies
        // only to steel and copper.
        if (k < 2) {
            EXPECT_EQ(arrPipeInch[k].size(), arrPipeMm[k].size());
        }
    }
    EXPECT_TRUE(arrPipeInch[2].empty());
    // The first diameter of each set goes into the box when the type is chosen; the last one
    // is the upper bound of the diameter box.
    EXPECT_EQ(arrPipeMm[0].front(), 10);
    EXPECT_EQ(arrPipeMm[1].front(), 6);
    EXPECT_EQ(arrPipeMm[2].front(), 12);
    EXPECT_EQ(arrPipeMm[0].back(), 915);
    EXPECT_EQ(arrPipeMm[1].back(), 114);
    EXPECT_EQ(arrPipeMm[2].back(), 108);
    // Compared as a whole, so any change in count, order or value fails.
    EXPECT_EQ(arrThickSteps, (std::array<int16_t, 7>{6, 9, 13, 15, 20, 25, 30}));
}

// Each value is C × 1.8 + 32, with the decimal part dropped when it is zero. For example 24 gives
// 75.2, written "75,2" under the comma locale, and 32767 gives 58980.6 + 32 = 59012.6.
TEST(Fahr, WritesPlainDegreesWithTheLocaleSeparator) {
    const NumberLocale point{'.', ','};
    const NumberLocale comma{',', '.'};
    struct Case {
        int16_t C;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {0, "32", "32"},        {80, "176", "176"},     {115, "239", "239"},
        {-50, "-58", "-58"},    {-60, "-76", "-76"},    {24, "75.2", "75,2"},
        // 37 × 1.8 + 32 is 98.60000000000001 in binary: fifteen digits show 98.6.
        {37, "98.6", "98,6"},   {-17, "1.4", "1,4"},    {-19, "-2.2", "-2,2"},
        {32767, "59012.6", "59012,6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fahr(c.C, point), c.point) << c.C;
        EXPECT_EQ(Fahr(c.C, comma), c.comma) << c.C;
    }
}

}  // namespace

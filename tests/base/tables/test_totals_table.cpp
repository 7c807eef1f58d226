// The header of the totals table: the current language's titles, English where one is empty.

#include "base/tables/totals_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kalvano {
namespace {

std::vector<std::string> splitAtTilde(const std::string& header) {
    std::vector<std::string> parts;
    std::string part;
    // The extra "~" lets getline return a trailing empty field. Without it, "a~" would split into
    // "a" alone.
    std::istringstream in(header + "~");
    while (std::getline(in, part, '~')) parts.push_back(part);
    return parts;
}

TEST(TotalsTable, HeaderTakesEnglishTitleByTitleAndKeepsTheSuffixes) {
    ModuleData data;
    // Only text 82 exists in language 2, so every other title falls back to language 0.
    data.intLang = 2;
    data.arrText[0][81] = "Product";
    data.arrText[0][82] = "Type";
    data.arrText[2][82] = "Typ";
    data.arrText[0][51] = "Electricity";
    // Text 29 is empty in both languages: columns 15 and 16 show their suffixes alone.
    setHeaders(data);

    ASSERT_TRUE(data.arrTotal.has_value());
    ASSERT_EQ(data.arrTotal->size(), 2u);
    // The header is followed by one empty entry.
    EXPECT_EQ(data.arrTotal->at(1), "");
    const std::vector<std::string> parts = splitAtTilde(data.arrTotal->at(0));
    // The header has 20 columns separated by "~".
    ASSERT_EQ(parts.size(), 20u);
    EXPECT_EQ(parts[0], "");
    EXPECT_EQ(parts[1], "Product");
    EXPECT_EQ(parts[2], "Typ");
    EXPECT_EQ(parts[3], "");
    // Columns 15 and 16 append " %" and " Wm" to the title of text 29.
    EXPECT_EQ(parts[15], " %");
    EXPECT_EQ(parts[16], " Wm");
    EXPECT_EQ(parts[19], "Electricity");
}

TEST(TotalsTable, SuffixesFollowTheChosenTitleAndRecordsAreDropped) {
    ModuleData data;
    data.arrText[0][29] = "Saving";
    // The old records are dropped: after setHeaders only the header and an empty entry remain.
    data.arrTotal = std::vector<std::string>{"~old", "\ta", "\tb", ""};
    setHeaders(data);
    ASSERT_EQ(data.arrTotal->size(), 2u);
    const std::vector<std::string> parts = splitAtTilde(data.arrTotal->at(0));
    ASSERT_EQ(parts.size(), 20u);
    EXPECT_EQ(parts[15], "Saving %");
    EXPECT_EQ(parts[16], "Saving Wm");
}

}  // namespace
}  // namespace kalvano

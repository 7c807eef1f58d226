/*
 * Checks how Fill_Group_Count and Load_Products turn a string table into a ProductCollection.
 * Fill_Group_Count gives one count per group, with index 0 held at 0. Each Load_Products call then
 * appends one group's products in order, reading each product's name and λ from the texts, and
 * Item finds a product by its exact name. The built-in table is used first, then small maps
 * wrapped by Table to cover duplicate names, bad counts and text numbers past 16 bits.
 */
#include "base/tables/products.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kalvano {
namespace {

// A string table made of the given texts.
StringLookup Table(std::map<int16_t, std::string> texts)
{
    // An id missing from the map yields an empty string.
    return [texts = std::move(texts)](int16_t id) {
        const auto found = texts.find(id);
        return found == texts.end() ? std::string() : found->second;
    };
}

// The catalogue of the built-in string table, loaded as the start-up does.
TEST(Products, BuiltInCatalogueInGroupOrder)
{
    // Entry g is the product count of group g. The built-in table has no group 0 products, five in
    // group 1 and six in group 2.
    const std::vector<int16_t> counts = Fill_Group_Count();
    EXPECT_EQ(counts, (std::vector<int16_t>{0, 5, 6}));

    ProductCollection products;
    // The call order fixes the order of Items(): the five tubes of group 1 come before the six
    // sheets of group 2.
    Load_Products(products, counts, 1);
    Load_Products(products, counts, 2);
    ASSERT_EQ(products.Count(), 11);
    EXPECT_EQ(products.Items().front().Name, "Kalvano Tube A");
    EXPECT_EQ(products.Items().back().Name, "Kalvano Sheet F");
    for (const clsProduct& p : products.Items())
        EXPECT_EQ(p.Lambda, "0.038") << p.Name;

    const clsProduct* sheet = products.Item("Kalvano Sheet C");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->DataGroupID, 2);
    EXPECT_EQ(products.Item("kalvano sheet c"), nullptr);  // keys compare exactly

    EXPECT_EQ(ProductNamesOfGroup(products, 1),
              (std::vector<std::string>{"Kalvano Tube A", "Kalvano Tube B", "Kalvano Tube C",
                                        "Kalvano Tube D", "Kalvano Tube E"}));
    EXPECT_EQ(ProductNamesOfGroup(products, 2).size(), 6u);
    EXPECT_EQ(ProductNamesOfGroup(products, 2).front(), "Kalvano Sheet A");
    // Group 3 lies past the end of the counts, so it yields an empty list.
    EXPECT_TRUE(ProductNamesOfGroup(products, 3).empty());
}

TEST(Products, DuplicateNameKeepsTheFirstProduct)
{
    // Text 200 holds the number of groups and text 201 the count of group 1, so the counts are {0,
    // 3}. Product p of group 1 takes its name from text 1000 + 10p and its λ from the next text.
    // For example, product 2 reads texts 1020 and 1021.
    const StringLookup text = Table({{200, "1"}, {201, "3"},
                                     {1010, "Same"}, {1011, "0.040"},
                                     {1020, "Same"}, {1021, "0.050"},
                                     {1030, "Other"}, {1031, "0.035"}});
    ProductCollection products;
    Load_Products(products, Fill_Group_Count(text), 1, text);
    // The second "Same" is not added, so the first product's λ stays.
    ASSERT_EQ(products.Count(), 2);
    EXPECT_EQ(products.Item("Same")->Lambda, "0.040");
    EXPECT_EQ(products.Items()[1].Name, "Other");
}

TEST(Products, BadCountsAndUnknownGroupsAddNothing)
{
    const struct { std::map<int16_t, std::string> texts; std::vector<int16_t> counts; } cases[] = {
        {{}, {0}},
        {{{200, "two"}}, {0}},
        {{{200, "-3"}}, {0}},
        {{{200, "99999"}}, {0}},
        {{{200, "2"}, {201, "x"}, {202, "-1"}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const StringLookup text = Table(c.texts);
        const std::vector<int16_t> counts = Fill_Group_Count(text);
        EXPECT_EQ(counts, c.counts);
        ProductCollection products;
        // Groups -1, 0 and 3, and groups whose count is 0, all add nothing.
        for (const int16_t group : std::initializer_list<int16_t>{-1, 0, 1, 2, 3})
            Load_Products(products, counts, group, text);
        EXPECT_EQ(products.Count(), 0);
    }
}

TEST(Products, GroupPastTheTextNumbersStopsLoading)
{
    // Group 3, product 100 is text 31000; group 33, product 1 would be text 33010, which no
    // 16-bit number reaches. Every text names its own number.
    std::vector<int16_t> counts(34, 0);
    counts[3] = 100;
    counts[33] = 2;
    // The name of each product shows which text number it was read from.
    const StringLookup text = [](int16_t id) { return std::to_string(id); };
    ProductCollection products;
    // The first product of group 33 would need text 33010, which is above 32767, so nothing is
    // added.
    Load_Products(products, counts, 33, text);
    EXPECT_EQ(products.Count(), 0);
    Load_Products(products, counts, 3, text);
    ASSERT_EQ(products.Count(), 100);
    EXPECT_EQ(products.Items()[98].Name, "3990");
    EXPECT_EQ(products.Items()[99].Name, "31000");
    // The λ comes from the text after the name's, here 31000 + 1.
    EXPECT_EQ(products.Items()[99].Lambda, "31001");
}

}  // namespace
}  // namespace kalvano

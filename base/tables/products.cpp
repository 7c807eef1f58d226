/*
 * Builds the product catalogue from string-table texts: Fill_Group_Count first reads the group
 * count and each group's product count, Load_Products then turns a group's name and lambda texts
 * into clsProduct entries, and ProductNamesOfGroup lists one group back. ProductCollection is a
 * vector searched linearly, so products keep the order in which they were added.
 */
#include "base/tables/products.h"

#include "base/numbers/number_text.h"

#include <algorithm>
#include <optional>

namespace kalvano {

bool ProductCollection::Add(clsProduct product)
{
    // A linear search by exact name; a duplicate leaves the earlier product untouched.
    if (Item(product.Name) != nullptr)
        return false;
    items_.push_back(std::move(product));
    return true;
}

const clsProduct* ProductCollection::Item(std::string_view name) const
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [name](const clsProduct& p) { return p.Name == name; });
    return found == items_.end() ? nullptr : &*found;
}

namespace {

// A count of the string table: a whole number, or 0 when the text holds none that fits.
int16_t CountFromText(const std::string& text)
{
    // "3" gives 3; "-2" and "40000" (which does not fit 16 bits) both give 0.
    const std::optional<int16_t> count = RoundToInt16(NumberFromText(text));
    return count && *count > 0 ? *count : int16_t{0};
}

}  // namespace

std::vector<int16_t> Fill_Group_Count(const StringLookup& text)
{
    const int16_t groups = CountFromText(text(200));
    // Element 0 stays 0 so that the index equals the group number; a count of 0 gives one element
    // and the loop does not run.
    std::vector<int16_t> arrGroupCount(static_cast<size_t>(groups) + 1, 0);
    for (int g = 1; g <= groups; ++g) {
        std::string digits = "2";
        // Group 7 gives "207", group 12 gives "212".
        digits += TwoDigitText(g);
        const std::optional<int16_t> number = TextNumber(digits);
        if (!number)
            break;  // "2" followed by a group past 99: no such text number
        arrGroupCount[static_cast<size_t>(g)] = CountFromText(text(*number));
    }
    return arrGroupCount;
}

void Load_Products(ProductCollection& colProducts, const std::vector<int16_t>& arrGroupCount,
                   int16_t group, const StringLookup& text)
{
    if (group < 0 || static_cast<size_t>(group) >= arrGroupCount.size())
        return;
    const int count = arrGroupCount[static_cast<size_t>(group)];
    const std::string prefix = std::to_string(group);
    for (int i = 1; i <= count; ++i) {
        // Group 1, product 3 gives "1030" for the name and "1031" for the lambda; group 40 gives
        // "40010", which does not fit 16 bits and ends the group.
        const std::optional<int16_t> nameNumber = TextNumber(prefix + TwoDigitText(i) + "0");
        const std::optional<int16_t> lambdaNumber = TextNumber(prefix + TwoDigitText(i) + "1");
        if (!nameNumber || !lambdaNumber)
            return;
        clsProduct p;
        p.DataGroupID = group;
        p.Name = text(*nameNumber);
        p.Lambda = text(*lambdaNumber);
        // The false result of a duplicate name is ignored: that product is simply dropped.
        colProducts.Add(std::move(p));
    }
}

std::vector<std::string> ProductNamesOfGroup(const ProductCollection& colProducts, int16_t group)
{
    std::vector<std::string> names;
    for (const clsProduct& p : colProducts.Items())
        if (p.DataGroupID == group)
            names.push_back(p.Name);
    return names;
}

}  // namespace kalvano

#pragma once
// The product catalogue: the insulation products the user picks in the product box of the main
// window, built once at start-up from the built-in string table. Plain C++, no Qt.
//
// String-table layout read here: text 200 the number of product groups; text "2" + group in two
// digits (201, 202) the number of products of a group; text group + product in two digits + "0"
// a product's name (1010, 2060) and the same with "1" its lambda text (1011, 2061).

#include "base/strings/string_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvano {

// A text of the string table by its 16-bit number; an absent number gives "". The program uses
// the built-in table (LoadResString), tests may pass a table of their own.
using StringLookup = std::function<std::string(int16_t)>;

// One insulation product. Each field is stored and read back exactly as written.
struct clsProduct {
    std::string Name;        // the product's name, also its key in colProducts
    std::string Lambda;      // its lambda text as the string table writes it, such as "0.038"
    int16_t DataGroupID = 0; // 1 pipe products, 2 sheet products
};

// All products, keyed by Name, in the order they were added. Keys compare exactly (binary).
class ProductCollection {
public:
    // Adds the product at the end. A product whose Name is already a key is refused: nothing
    // is added, the earlier product stays as it was, and the result is false.
    bool Add(clsProduct product);
    // The product whose key is `name`, or nullptr.
    const clsProduct* Item(std::string_view name) const;
    int Count() const { return static_cast<int>(items_.size()); }
    const std::vector<clsProduct>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<clsProduct> items_;
};

// The number of products per group: element g for group g (1..number of groups), element 0
// holds 0. Read from text 200 and texts 201, 202, ...; a count that is not a number, is
// negative or does not fit 16 bits counts as 0.
std::vector<int16_t> Fill_Group_Count(const StringLookup& text = LoadResString);

// Adds products 1..arrGroupCount[group] of `group` to colProducts, in order: DataGroupID =
// group, Name = text group*1000+i*10, Lambda = the next text. A group outside arrGroupCount
// adds nothing; a product whose text number no longer fits 16 bits ends the group; a duplicate
// name is refused by the collection (the first product of that name stays). Emptying the
// product box beforehand is the window's part.
void Load_Products(ProductCollection& colProducts, const std::vector<int16_t>& arrGroupCount,
                   int16_t group, const StringLookup& text = LoadResString);

// The names that the product box lists for `group`: every product of that group, in
// collection order. Empty for a group without products (the window must not select entry 0).
std::vector<std::string> ProductNamesOfGroup(const ProductCollection& colProducts, int16_t group);

}  // namespace kalvano

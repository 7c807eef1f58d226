#pragma once
// Cell names of a worksheet as the exports write them, and the splitting of the totals table's
// texts into the values of one sheet row. Plain C++, no Qt.

#include <string>
#include <string_view>
#include <vector>

namespace kalvano {

// The letters of column x, counted from 0: "A" for 0, "T" for 19, "Z" for 25, then "AA", "AB"...
// Empty for a negative x: such a column does not exist, and a write to it is skipped.
std::string columnLetter(int x);

// "Q6": the column's letters and the row number (rows from 1); empty for a negative column.
std::string cellName(int x, int row);

// "A1:T500": two cell names joined by ":"; empty when either cell does not exist.
std::string rangeName(int fromX, int fromRow, int toX, int toRow);

// The parts of `text` between the separators: n separators give n + 1 parts, so a text that
// starts with the separator gives an empty first part ("~a~b" gives "", "a", "b").
std::vector<std::string> splitAt(std::string_view text, char separator);

}  // namespace kalvano

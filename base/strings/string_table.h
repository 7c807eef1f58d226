#pragma once
// The program's built-in string table: the product catalogue and the dew-point table, texts
// addressed by a 16-bit number and carried inside the executable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvano {

// The text with number id; a number that holds no text gives the empty text.
std::string LoadResString(int16_t id);

// Text numbers are built as decimal texts and then read as numbers. A number is written with at
// least two digits where the table wants two ("00" form: 6 gives "06", 12 stays "12").
std::string TwoDigitText(int number);

// The decimal text read as a text number; anything but digits, or a number above 32767, gives
// nothing (such a number cannot address the table).
std::optional<int16_t> TextNumber(std::string_view digits);

// The numbers of the dew-point table: its counts, the column headers "100" and the column in two
// digits (10003), the cells "1", the row and the column each in two digits (row 3 column 7: 10307).
inline constexpr int16_t ResDewRowCount = 401;
inline constexpr int16_t ResDewColCount = 402;
std::optional<int16_t> ResDewHeader(int column);
std::optional<int16_t> ResDewCell(int row, int column);

}  // namespace kalvano

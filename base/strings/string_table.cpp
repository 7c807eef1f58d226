/*
 * Looks up built-in texts by number with a binary search over the id-sorted table, and builds the
 * dew-point table's text numbers as decimal digit strings that TextNumber reads back into 16-bit
 * ids, so any number that would not fit 16 bits comes back empty instead of wrapping.
 */
#include "base/strings/string_table.h"

#include <algorithm>
#include <charconv>

#include "base/strings/string_table_data.h"

namespace kalvano {

std::string LoadResString(int16_t id) {
    const detail::StringTableEntry* first = detail::kStringTable;
    const detail::StringTableEntry* last = first + detail::kStringTableSize;
    // lower_bound depends on kStringTable being strictly ascending by id: the first entry not
    // below id is the only candidate, so an absent id lands on a larger id or on the end.
    const auto* found = std::lower_bound(first, last, id, [](const detail::StringTableEntry& entry, int16_t wanted) {
        return entry.id < wanted;
    });
    if (found == last || found->id != id) {
        return {};
    }
    return std::string(found->text);
}

std::string TwoDigitText(int number) {
    // Negating through long long keeps the most negative int from overflowing; the sign goes back
    // in front of the padded digits, so -5 gives "-05".
    std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return number < 0 ? "-" + digits : digits;
}

std::optional<int16_t> TextNumber(std::string_view digits) {
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int16_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars into int16_t reports out of range for a text such as "40000", which is refused
    // here.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;  // above 32767
    }
    return number;
}

std::optional<int16_t> ResDewHeader(int column) {
    // A negative column puts "-" into the digits, so TextNumber gives nothing.
    return TextNumber("100" + TwoDigitText(column));
}

std::optional<int16_t> ResDewCell(int row, int column) {
    std::string digits = "1";
    digits += TwoDigitText(row);
    digits += TwoDigitText(column);
    return TextNumber(digits);
}

}  // namespace kalvano

#include "base/sheet/sheet_cells.h"

namespace kalvano {

std::string columnLetter(int x) {
    if (x < 0) return {};
    // Columns A to Z are one letter (the letter with code 65 + x); after Z the names go on as
    // the sheet counts them, two letters and more.
    std::string letters;
    for (int n = x + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string cellName(int x, int row) {
    const std::string letters = columnLetter(x);
    if (letters.empty()) return {};
    return letters + std::to_string(row);
}

std::string rangeName(int fromX, int fromRow, int toX, int toRow) {
    const std::string from = cellName(fromX, fromRow), to = cellName(toX, toRow);
    if (from.empty() || to.empty()) return {};
    return from + ':' + to;
}

std::vector<std::string> splitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace kalvano

/*
 * Builds the totals header from language texts and keeps the column sums, which start as a 16-bit
 * zero and become a double on the first number added; sumValue and sumText read either form.
 */
#include "base/tables/totals_table.h"

#include <array>
#include <optional>
#include <string_view>

namespace kalvano {

namespace {

// One header column: the language text id of its title and a suffix appended after the chosen
// title.
struct ColumnTitle {
    int text;                // language text id
    std::string_view suffix;
};

// Columns 1 to 19 of the totals table.
constexpr std::array<ColumnTitle, 19> kColumns{{
    {81, ""}, {82, ""}, {99, ""}, {98, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {36, ""},
    {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, " %"}, {29, " Wm"}, {48, ""},
    {49, ""}, {51, ""},
}};

}  // namespace

std::string TotalsHeader(const ModuleData& data) {
    // An intLang outside 0..99 falls back to slot 0 instead of indexing past arrText.
    const int slot = (data.intLang >= 0 && data.intLang < kLanguageSlots) ? data.intLang : 0;
    const LanguageTexts& current = data.arrText[static_cast<size_t>(slot)];
    const LanguageTexts& english = data.arrText[0];
    std::string header;
    for (const ColumnTitle& column : kColumns) {
        const std::string& own = current[static_cast<size_t>(column.text)];
        header += '~';
        // The fallback is decided per title, so a partly translated language mixes its own titles
        // with English ones.
        header += own.empty() ? english[static_cast<size_t>(column.text)] : own;
        header += column.suffix;
    }
    return header;
}

void setHeaders(ModuleData& data) {
    // Exactly two elements, the header and the empty spare, so the upper bound is 1.
    data.arrTotal = std::vector<std::string>{TotalsHeader(data), std::string()};
}

void addToSum(TotalsSum& sum, std::string_view cellText, const NumberLocale& locale) {
    if (cellText.empty()) return;
    const std::optional<double> number = LocaleNumberFromText(cellText, locale);
    // The summed cells hold the main window's number texts; anything else adds nothing.
    if (!number) return;
    // With ',' as the decimal separator, "12,5" turns an int16_t 0 into the double 12.5.
    sum = sumValue(sum) + *number;
}

double sumValue(const TotalsSum& sum) {
    if (const double* value = std::get_if<double>(&sum)) return *value;
    return std::get<int16_t>(sum);
}

std::string sumText(const TotalsSum& sum, const NumberLocale& locale) {
    if (const double* value = std::get_if<double>(&sum)) return PlainNumberText(*value, locale);
    // Only reached while nothing was added, so this always gives "0".
    return PlainNumberText(static_cast<int>(std::get<int16_t>(sum)));
}

}  // namespace kalvano

#pragma once
// The totals table arrTotal: element 0 the header, then one record per kept calculation, then
// an empty spare element. Plain C++, no Qt.
//
// The header is 19 column titles, each preceded by "~", so that it starts with "~" and splits
// at "~" into 20 parts of which the first is empty. A column title is the text of the current
// language, or the English text (slot 0) when the current one is empty, title by title; the
// suffix of columns 15 and 16 follows the choice.

#include "base/numbers/number_text.h"
#include "base/tables/module_data.h"

#include <string>
#include <string_view>

namespace kalvano {

// The header line of the totals table in the current language of `data`.
std::string TotalsHeader(const ModuleData& data);

// Recreates the totals table as its header and the empty spare (upper bound 1); every record
// is dropped.
void setHeaders(ModuleData& data);

// Adds the number in a grid cell's text, read by the locale's rules, to a column sum, which
// becomes a double from then on. An empty text, or one that is no number, adds nothing and
// leaves the sum as it was.
void addToSum(TotalsSum& sum, std::string_view cellText, const NumberLocale& locale);
// The sum as a number, and as the totals line shows it: "0" while nothing was added, else the
// double with up to 15 significant digits and the locale's decimal separator.
double sumValue(const TotalsSum& sum);
std::string sumText(const TotalsSum& sum, const NumberLocale& locale);

}  // namespace kalvano

/*
 * Builds the savings summary line from four texts of the current language slot and the three
 * operating settings.
 */
#include "base/tables/summary_line.h"

#include "base/numbers/number_text.h"

namespace kalvano {

std::string SummaryLine(const ModuleData& data) {
    const LanguageTexts& text = data.arrText[static_cast<size_t>(data.intLang)];
    return text[59] + " (" + text[66] + ": " + PlainNumberText(data.intHrDay) + ", " + text[67] + ": " +
           IniNumberText(data.intDays) + ", " + text[68] + ": " + IniNumberText(data.intMeters) + ")";
}

}  // namespace kalvano

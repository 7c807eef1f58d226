#pragma once
// The summary line of the savings under the results of the heat-loss mode. Plain C++, no Qt.

#include "base/tables/module_data.h"

#include <string>

namespace kalvano {

// Text 59, " (", text 66, ": ", the hours per day, ", ", text 67, ": ", the days, ", ",
// text 68, ": ", the length, ")" in the current language. The hours are plain digits; the days
// and the length are written as in the settings file, with a blank before a number that is
// not negative, so they follow ": " with a second blank: "Savings (Hours: 24, Days:  30, ...".
std::string SummaryLine(const ModuleData& data);

}  // namespace kalvano

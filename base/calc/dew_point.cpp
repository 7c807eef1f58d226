#include "base/calc/dew_point.h"

#include "base/numbers/number_text.h"
#include "base/strings/string_table.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kalvano {

namespace {

// A count of the string table (rows, columns) as a whole number; 0 when it is none.
int tableCount(int16_t id) {
    const std::optional<int16_t> count = RoundToInt16(NumberFromText(LoadResString(id)));
    return count ? std::max<int>(*count, 0) : 0;
}

std::string cellText(int row, int column) {
    const std::optional<int16_t> id = ResDewCell(row, column);
    return id ? LoadResString(*id) : std::string();
}

std::string headerText(int column) {
    const std::optional<int16_t> id = ResDewHeader(column);
    return id ? LoadResString(*id) : std::string();
}

}  // namespace

void Load_DewPointTable(DewPointTable& table, const SettingsWriter& iniWrite) {
    const int rows = tableCount(ResDewRowCount);
    table.arrDewTemp.assign(static_cast<std::size_t>(rows) + 1, 0.0);
    for (int i = 1; i <= rows; ++i) {
        const double t = NumberFromText(cellText(i, 1));
        table.arrDewTemp[static_cast<std::size_t>(i)] = t;
        // Every row is visited, so a later row of 24 °C would win.
        if (t == 24) {
            table.intDewRow = static_cast<int16_t>(i);
            iniWrite("dravix.ini", "Init", "A1", IniNumberText(i));
        }
    }

    const int columns = tableCount(ResDewColCount);
    table.arrDewRH.assign(static_cast<std::size_t>(columns) + 1, 0.0);
    for (int j = 1; j <= columns; ++j) {
        const double h = NumberFromText(headerText(j));
        table.arrDewRH[static_cast<std::size_t>(j)] = h;
        if (h == 60) {
            table.intDewCol = static_cast<int16_t>(j);
            iniWrite("dravix.ini", "Init", "A4", IniNumberText(j));
        }
    }

    // The copy holds at most 100 rows by 20 columns; a larger table would not fit and is not
    // loaded beyond that (the built-in one has 24 by 16).
    for (int i = 1; i <= std::min(rows, DewPointTable::kMaxRows); ++i) {
        for (int j = 1; j <= std::min(columns, DewPointTable::kMaxColumns); ++j) {
            table.arrDewPoint[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                static_cast<float>(NumberFromText(cellText(i, j)));
        }
    }
}

float Trt_DauwPunt(const DewPointTable& table, float T, float RH) {
    const int rows = tableCount(ResDewRowCount);
    int i = 1;
    while (i <= rows && NumberFromText(cellText(i, 1)) != static_cast<double>(T)) ++i;

    // A header holds a whole number and "%", so the decimal separator of the humidity's text can
    // never make it match: a humidity with a fraction matches no header in any locale.
    const std::string wanted = PlainNumberText(RH, NumberLocale{}) + "%";
    const int columns = tableCount(ResDewColCount);
    int j = 1;
    while (j <= columns && headerText(j) != wanted) ++j;

    // A row or column that was not found lies outside the loaded block, where every cell is 0.
    const bool inCopy = i <= DewPointTable::kMaxRows && j <= DewPointTable::kMaxColumns;
    const float difference =
        inCopy ? table.arrDewPoint[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 0.0f;
    return static_cast<float>(static_cast<double>(T) - static_cast<double>(difference));
}

}  // namespace kalvano

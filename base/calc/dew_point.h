#pragma once
// The dew-point table: 24 ambient temperatures (-20 to 50 °C) by 16 columns (the temperature, the
// maximum water-vapour concentration, and the ambient temperature minus the dew point at 30 % to
// 95 % relative humidity). It is carried in the built-in string table; the main window keeps a
// copy with a current row and column that the condensation inputs step through. Plain C++.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kalvano {

// The main window's copy of the table. Rows and columns count from 1.
struct DewPointTable {
    static constexpr int kMaxRows = 100;
    static constexpr int kMaxColumns = 20;

    // Row temperatures, index 0..rows; element 0 is never filled.
    std::vector<double> arrDewTemp;
    // Column headers read as numbers, index 0..columns (0, 0, 30, 35, ..., 95); element 0 unused.
    std::vector<double> arrDewRH;
    // The cells as 32-bit floats, arrDewPoint[row][column] for rows 1..100 and columns 1..20.
    // Everything outside the loaded block stays 0: a lookup that finds no row or no column
    // lands there and so gives a dew point equal to the ambient temperature.
    std::array<std::array<float, kMaxColumns + 1>, kMaxRows + 1> arrDewPoint{};
    // The current row and column; the load sets them to 24 °C and 60 %.
    int16_t intDewRow = 0;
    int16_t intDewCol = 0;
};

// Writes one value of the settings file: file, section, key, value (Ini_Write of the caller).
using SettingsWriter =
    std::function<void(std::string_view file, std::string_view section, std::string_view key, std::string_view value)>;

// The dew-point step of the main window's Init: fills arrDewTemp, arrDewRH and arrDewPoint from
// the string table, sets intDewRow to the row of 24 °C and intDewCol to the column of 60 %, and
// records them as A1 and A4 of section Init in dravix.ini (" 17" and " 9"). A row or column
// that is not found leaves its field as it was and writes no key.
void Load_DewPointTable(DewPointTable& table, const SettingsWriter& iniWrite);

// The dew point in °C of air at T °C and RH % relative humidity: T minus the table's difference.
// T must equal a row temperature exactly and RH must name a column header ("60%"); otherwise
// the dew point is T itself, as it is for the "-" cell of -20 °C at 30 %.
float Trt_DauwPunt(const DewPointTable& table, float T, float RH);

}  // namespace kalvano

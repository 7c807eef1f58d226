#pragma once
// The data that every window shares for the whole run: the language tables, the calculation
// settings, the product catalogue, the totals table, the address table and the toolbar state.
// One ModuleData is owned by the program object and passed by reference; there is no global
// copy, so every test starts from a fresh one. Plain C++, no Qt.

#include "base/tables/products.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kalvano {

inline constexpr int kLanguageSlots = 100;  // language slots 0..99; slot 0 is English
inline constexpr int kLanguageTexts = 151;  // text ids 0..150 per slot
inline constexpr int kAddressFiles = 21;    // address file numbers 0..20 (0 is never filled)
inline constexpr int kAddressFields = 26;   // field numbers 0..25 per address file
inline constexpr int kToolbarGroups = 6;    // toolbar groups 0..5

// The texts of one language slot, by text id.
using LanguageTexts = std::array<std::string, kLanguageTexts>;
// arrAddress(file, field).
using AddressTable = std::array<std::array<std::string, kAddressFields>, kAddressFiles>;
// A sum of a totals column: the 16-bit integer 0 until a number has been added, then a double.
using TotalsSum = std::variant<int16_t, double>;

struct ModuleData {
    // Language tables, all UTF-8 (decoded from each language's code page when it was loaded).
    // arrText[slot][id]: 100 slots of 151 texts each, all empty until loaded.
    std::vector<LanguageTexts> arrText = std::vector<LanguageTexts>(kLanguageSlots);
    // The code of each slot; a slot into which no file was read has none.
    std::array<std::optional<std::string>, kLanguageSlots> arrLangCode{};
    // The font name of each slot (the start-up sets all to "Arial" before the files are read).
    std::array<std::string, kLanguageSlots> arrLangFont{};
    // The font character set of each slot, as the language file writes it ("0", "204").
    std::array<std::string, kLanguageSlots> arrLangCharset{};
    // The current slot, 0..99.
    int16_t intLang = 0;

    // Calculation settings.
    int16_t intCalcType = 0;   // 0 steel pipe, 1 copper pipe, 2 plastic pipe, 3 flat sheet
    float sngLambda = 0.032f;  // lambda at 0 °C, W/(m·K)
    float sngAlpha = 0.0f;     // alpha in use, W/(m²·K)
    int16_t intHrDay = 0;      // operating hours per day (0 until the settings are read)
    int16_t intDays = 0;       // operating days (0 until the settings are read)
    int16_t intMeters = 0;     // pipe length in m, or sheet area in m²

    // Product catalogue.
    ProductCollection colProducts;
    std::vector<int16_t> arrGroupCount;  // element g: products of group g; element 0 unused

    // Totals table: element 0 the header, then the records, then one empty spare element.
    // Does not exist until the language texts are first applied.
    std::optional<std::vector<std::string>> arrTotal;
    // Sums of the last three totals columns.
    TotalsSum varSumGas = int16_t{0};
    TotalsSum varSumOil = int16_t{0};
    TotalsSum varSumElectricity = int16_t{0};

    // Address table: arrAddress[file][field], all empty after clearing.
    AddressTable arrAddress{};

    // The selected button of each toolbar group.
    std::array<int16_t, kToolbarGroups> arrToolbarSel{};
};

}  // namespace kalvano

#pragma once
// Pipe diameters, insulation thicknesses and their inch names per kind of object, and the
// conversions that name a value beside its box: °F for temperatures, inches for sizes.

#include "base/numbers/number_text.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalvano {

// The calculation type (`intCalcType`). The three pipe types each have their own size series
// and give results per metre; a flat sheet has no diameter and gives results per m².
enum CalcType : int16_t {
    SteelPipe = 0,
    CopperPipe = 1,
    PlasticPipe = 2,
    FlatSheet = 3,
};

// Set k of each list belongs to CalcType k (a flat sheet has none). Every list is ascending;
// the lookups rely on that. Sizes are in mm; an empty name means the size has none.
extern const std::array<std::span<const int16_t>, 3> arrPipeMm;
extern const std::array<std::span<const std::string_view>, 3> arrPipeInch;
extern const std::array<std::span<const int16_t>, 3> arrIsoMm;
extern const std::array<std::span<const std::string_view>, 3> arrIsoInch;

// Thickness steps of the spin control in mm; the first five also bound the thickness classes
// of the object picture.
extern const std::array<int16_t, 7> arrThickSteps;

// The Fahrenheit value of C °C as plain text with the locale's decimal separator (37 gives 98.6).
std::string Fahr(int16_t C, const NumberLocale& locale);

// The inch name of a pipe outside diameter of the given calculation type; "" for a diameter
// without a name, one not in the list, and every size of a plastic pipe or a sheet.
std::string Inch(int16_t mm, int16_t type);

// The inch name of an insulation thickness of the given calculation type, "" likewise.
std::string InchIso(int16_t mm, int16_t type);

}  // namespace kalvano

#pragma once
// The condensation arithmetic of the main window's mode "C": the least insulation thickness at
// which the outer surface of a cold pipe or sheet stays at or above the dew point of the air,
// with λ, α and the surface temperature. No window is touched here; the window reads its
// boxes, calls computeCondensation and writes the results in its own order.

#include "base/calc/dew_point.h"
#include "base/numbers/number_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kalvano {

struct CondensationInputs {
    // Texts of txtC(0) to txtC(4): medium temperature °C, ambient temperature °C, insulation
    // thickness (the result box, not read), outside pipe diameter mm (not read for a flat
    // sheet), relative humidity %.
    std::array<std::string, 5> txtC;
    int16_t intCalcType = 0;   // CalcType
    float sngLambda = 0.032f;  // λ at 0 °C, W/(m·K)
    std::string alphaText;     // text of the hidden α box Text4(1)
    NumberLocale locale;
};

struct CondensationResults {
    // The thickness box txtC(2), "##0.0" mm. Empty when no thickness can be given: a negative
    // pipe diameter, a pipe that would need more than kMaxSearchThickness, or a thickness
    // above 32767 mm. The surface temperature is then empty too and the picture is left alone.
    std::string thicknessText;
    std::string inchText;        // caption of Text2(2): InchIso of the whole-mm thickness
    bool inchShown = false;      // Text2(2) and Label8(2) shown (a name other than "" and "0")
    std::string lambdaText;      // Label4(0): λ at the mean temperature
    std::string alphaText;       // Label4(1), also written back into Text4(1)
    std::string surfaceText;     // Label4(2): surface temperature
    float sngAlpha = 0.0f;       // the α used
    std::optional<int16_t> pictureThickness;  // whole mm for the object picture; empty: no change
    int steps = 0;               // steps of the pipe thickness search (0 for a sheet)
};

// The pipe search steps 0.1 mm at a time; it gives up beyond this insulation thickness in metres,
// far above any real one (only an absurdly small α from the settings dialog asks for more).
inline constexpr float kMaxSearchThickness = 10.0f;

// One condensation calculation, with the dew point looked up in table. Always returns: texts
// that do not read as numbers read as 0 and a pipe diameter of 0 is taken as 10 m.
CondensationResults computeCondensation(const CondensationInputs& in, const DewPointTable& table);

}  // namespace kalvano

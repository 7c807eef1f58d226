#pragma once
// The heat-loss arithmetic of the main window's mode "T": from the texts of the input boxes to
// the texts of the result labels. No window is touched here; the window reads its boxes, calls
// computeHeatLoss and writes the labels in its own order.

#include "base/numbers/number_text.h"

#include <array>
#include <cstdint>
#include <string>

namespace kalvano {

struct HeatLossInputs {
    // Texts of txtT(0) to txtT(3): medium temperature °C, ambient temperature °C,
    // insulation thickness mm, outside pipe diameter mm (not read for a flat sheet).
    std::array<std::string, 4> txtT;
    int16_t intCalcType = 0;  // CalcType
    float sngLambda = 0.032f;  // λ at 0 °C, W/(m·K)
    std::string alphaText;     // text of the hidden α box Text4(1)
    int16_t intHrDay = 24;
    int16_t intDays = 30;
    int16_t intMeters = 1;     // metres of pipe, or m² of sheet
    NumberLocale locale;
};

struct HeatLossResults {
    // Texts of Label4(0) to Label4(9): λ at the mean temperature, α, surface temperature,
    // heat flow bare, heat flow insulated, percentage saved, saving in W, gas, oil, electricity.
    std::array<std::string, 10> Label4;
    std::string alphaBoxText;             // written back into Text4(1); the same as Label4(1)
    float sngAlpha = 0.0f;                // the α used
    std::array<int, 4> captionIds{};      // language text ids of the captions Label3(5..8)
    bool savingBranch = false;            // false when the insulated flow beats the bare one
};

// One heat-loss calculation. Never fails: texts that do not read as numbers read as 0,
// a pipe diameter of 0 is taken as 10 m, and figures that cannot be held are shown as what
// they become (see heat_loss.cpp).
HeatLossResults computeHeatLoss(const HeatLossInputs& in);

}  // namespace kalvano

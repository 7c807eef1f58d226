// The heat-loss calculation from box texts.
//
// Properties, for any texts, λ, α, type and operating period: it ends; every result text is a
// number in its pattern ("0.000", "##0.0", "####0.0", "####0.00", a whole percentage) or, for a
// figure no float can hold, "Inf", "-Inf" or "NaN"; the α box gets the α label's text; without
// a saving the saving texts are all 0.
// For what the main window can hand over (temperatures, thickness and diameter inside the
// input rules, λ and α inside the settings dialog's range) every figure is finite and the
// surface temperature lies between the medium and the ambient temperature.

#include "base/calc/heat_loss.h"
#include "base/calc/shared_rules.h"
#include "base/calc/size_tables.h"
#include "fuzz/box_texts.h"
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace kalvano;
using kalvano::fuzz::require;

namespace {

bool isPercentText(const std::string& text) {
    if (text.size() < 2 || text.back() != '%') return false;
    const std::string_view digits = std::string_view(text).substr(text.front() == '-' ? 1 : 0, text.size() - 1 - (text.front() == '-'));
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), fuzz::isDigit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    const bool fromWindow = in.ConsumeBool();
    HeatLossInputs inputs;
    inputs.locale = fuzz::anyLocale(in);
    inputs.intHrDay = in.ConsumeIntegral<int16_t>();
    inputs.intDays = in.ConsumeIntegral<int16_t>();
    inputs.intMeters = in.ConsumeIntegral<int16_t>();
    if (fromWindow) {
        inputs.intCalcType = in.ConsumeIntegralInRange<int16_t>(SteelPipe, FlatSheet);
        inputs.txtT[0] = fuzz::boxText(in, -50, 115);
        inputs.txtT[1] = fuzz::boxText(in, -60, 110);
        inputs.txtT[2] = fuzz::boxText(in, 0, 100);
        const double largest = inputs.intCalcType == FlatSheet ? 6 : arrPipeMm[inputs.intCalcType].back();
        inputs.txtT[3] = fuzz::boxText(in, 6, largest);
        inputs.sngLambda = fuzz::settingsLambda(in);
        inputs.alphaText = fuzz::settingsAlphaText(in, inputs.locale);
    } else {
        inputs.intCalcType = in.ConsumeIntegral<int16_t>();
        for (std::string& text : inputs.txtT) text = fuzz::anyText(in);
        inputs.sngLambda = fuzz::anyFloat(in);
        inputs.alphaText = fuzz::anyText(in);
    }

    const HeatLossResults out = computeHeatLoss(inputs);
    const char decimal = inputs.locale.decimal;
    const auto& label = out.Label4;
    const bool finite = fromWindow;
    require(fuzz::isFigure(label[0], decimal, 3, finite), "λ is a figure with three decimals");
    require(fuzz::isFigure(label[1], decimal, 1, finite) && out.alphaBoxText == label[1], "α is a figure, also in its box");
    require(fuzz::isFigure(label[2], decimal, 1, finite), "the surface temperature is a figure");
    require(fuzz::isFigure(label[3], decimal, 1, finite) && fuzz::isFigure(label[4], decimal, 1, finite), "heat flows are figures");
    require(out.sngAlpha > 0, "the α used is positive");
    const bool sheet = inputs.intCalcType == FlatSheet;
    require(out.captionIds == (sheet ? std::array<int, 4>{52, 53, 54, 55} : std::array<int, 4>{29, 48, 49, 51}),
            "the captions follow the object");
    if (out.savingBranch) {
        require(isPercentText(label[5]), "the saving is a whole percentage");
        for (size_t k = 6; k <= 9; ++k) require(fuzz::isFigure(label[k], decimal, 2, finite), "savings are figures with two decimals");
    } else {
        require(label[5] == "0%", "without a saving the percentage is 0%");
        for (size_t k = 6; k <= 9; ++k) require(label[k] == "0", "without a saving the savings are 0");
    }

    if (fromWindow) {
        // The calculation takes the temperatures as whole degrees.
        const double Ti = toInt16Held(NumberFromText(inputs.txtT[0]));
        const double Ta = toInt16Held(NumberFromText(inputs.txtT[1]));
        const double Ts = *LocaleNumberFromText(label[2], inputs.locale);
        require(Ts >= std::min(Ti, Ta) - 0.05 && Ts <= std::max(Ti, Ta) + 0.05,
                "the surface lies between the medium and the ambient temperature");
    }
    return 0;
}

// The condensation calculation from box texts.
//
// Properties, for any texts, λ, α and type: it ends; λ and α are figures in their patterns
// or, for a figure no float can hold, "Inf", "-Inf" or "NaN"; the α used is positive; the
// result is either a thickness or the refusal, never half of each:
//   - a thickness: "##0.0" mm, not negative, with the surface temperature, the whole mm of the
//     picture (the thickness rounded) and the inch name shown exactly when it is one;
//   - the refusal: no thickness, no surface temperature, no inch name, no picture change;
// a sheet takes no search steps, a pipe at most one per 0.1 mm up to the search's limit.
// For what the main window can hand over (temperatures, diameter and humidity inside the input
// rules, λ and α inside the settings dialog's range) every figure is finite, and a thickness
// keeps the surface at or above the dew point of the air when the medium is colder than it.

#include "base/calc/condensation.h"
#include "base/calc/dew_point.h"
#include "base/calc/size_tables.h"
#include "fuzz/box_texts.h"
#include "fuzz/fuzz_checks.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace kalvano;
using kalvano::fuzz::require;

namespace {

const DewPointTable& dewPointTable() {
    static const DewPointTable table = [] {
        DewPointTable loaded;
        Load_DewPointTable(loaded, [](std::string_view, std::string_view, std::string_view, std::string_view) {});
        return loaded;
    }();
    return table;
}

// A value of the table's rows or headers most of the time, so that the dew point is looked up.
std::string tableOrRangeText(FuzzedDataProvider& in, const std::vector<double>& values, double lower, double upper) {
    if (values.size() > 1 && in.ConsumeBool()) {
        const double value = values[in.ConsumeIntegralInRange<size_t>(1, values.size() - 1)];
        if (value >= lower && value <= upper) return PlainNumberText(value, NumberLocale{});
    }
    return fuzz::boxText(in, lower, upper);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const DewPointTable& table = dewPointTable();
    FuzzedDataProvider in(bytes, size);
    const bool fromWindow = in.ConsumeBool();
    CondensationInputs inputs;
    inputs.locale = fuzz::anyLocale(in);
    if (fromWindow) {
        inputs.intCalcType = in.ConsumeIntegralInRange<int16_t>(SteelPipe, FlatSheet);
        inputs.txtC[0] = fuzz::boxText(in, -50, 115);
        inputs.txtC[1] = tableOrRangeText(in, table.arrDewTemp, -60, 110);
        inputs.txtC[2] = fuzz::anyText(in);  // the result box: never read
        const double largest = inputs.intCalcType == FlatSheet ? 6 : arrPipeMm[inputs.intCalcType].back();
        inputs.txtC[3] = fuzz::boxText(in, 6, largest);
        inputs.txtC[4] = tableOrRangeText(in, table.arrDewRH, 0, 100);
        inputs.sngLambda = fuzz::settingsLambda(in);
        inputs.alphaText = fuzz::settingsAlphaText(in, inputs.locale);
    } else {
        inputs.intCalcType = in.ConsumeIntegral<int16_t>();
        for (std::string& text : inputs.txtC) text = fuzz::anyText(in);
        inputs.sngLambda = fuzz::anyFloat(in);
        inputs.alphaText = fuzz::anyText(in);
    }

    const CondensationResults out = computeCondensation(inputs, table);
    const char decimal = inputs.locale.decimal;
    const auto figure = [&](const std::string& text, int decimals) {
        return fuzz::isFigure(text, decimal, decimals, fromWindow);
    };
    require(figure(out.lambdaText, 3), "λ is a figure with three decimals");
    require(figure(out.alphaText, 1), "α is a figure with one decimal");
    require(out.sngAlpha > 0, "the α used is positive");

    const bool sheet = inputs.intCalcType == FlatSheet;
    require(sheet ? out.steps == 0 : out.steps <= static_cast<int>(kMaxSearchThickness / 0.0001f) + 2,
            "the search ends within its limit");
    if (out.thicknessText.empty()) {
        require(out.surfaceText.empty() && out.inchText.empty() && !out.inchShown && !out.pictureThickness,
                "the refusal gives no surface temperature, inch name or picture");
        return 0;
    }
    require(fuzz::isPatternText(out.thicknessText, decimal, 1, 1) && out.thicknessText.front() != '-',
            "a thickness is a figure with one decimal, not negative");
    require(figure(out.surfaceText, 1), "a thickness comes with its surface temperature");
    const double thickness = *LocaleNumberFromText(out.thicknessText, inputs.locale);
    require(out.pictureThickness && std::fabs(*out.pictureThickness - thickness) <= 0.55,
            "the picture takes the thickness in whole mm");
    require(out.inchShown == (out.inchText.find_first_not_of(' ') != std::string::npos && out.inchText != "0"),
            "the inch name shows exactly when there is one");

    if (fromWindow) {
        const float Ti = static_cast<float>(NumberFromText(inputs.txtC[0]));
        const float Ta = static_cast<float>(NumberFromText(inputs.txtC[1]));
        const float RH = static_cast<float>(NumberFromText(inputs.txtC[4]));
        const double Tdew = Trt_DauwPunt(table, Ta, RH);
        const double Ts = *LocaleNumberFromText(out.surfaceText, inputs.locale);
        if (Ta > Tdew && Ti < Tdew) require(Ts >= Tdew - 0.05, "the surface stays at or above the dew point");
    }
    return 0;
}

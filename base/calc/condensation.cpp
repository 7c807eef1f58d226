#include "base/calc/condensation.h"

#include "base/calc/shared_rules.h"
#include "base/calc/size_tables.h"

#include <cmath>

namespace kalvano {

namespace {

bool isBlankText(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// The thickness d in metres of a pipe of outside diameter D: the first of the steps of 0.1 mm
// at which Do × ln(Do / D) reaches (Tdew − Ti) / (Ta − Tdew) × 2λ / α. d and Do are kept as
// 32-bit floats and the step is added to the stored d, so the result carries their rounding.
struct PipeSearch {
    float d = -0.0001f;
    float Do = 0.0f;
    int steps = 0;
    bool found = true;
};

PipeSearch searchPipe(double D, double Ti, double Ta, double Tdew, double lambda, double alpha) {
    PipeSearch search;
    const bool noDifference = !(Ta - Tdew > 0);  // the "-" cell, or no entry for Ta and RH
    const double right = noDifference ? 0.0 : (Tdew - Ti) / (Ta - Tdew) * ((lambda + lambda) / alpha);
    for (;;) {
        ++search.steps;
        const double s = static_cast<double>(search.d) + 0.0001;
        search.d = static_cast<float>(s);
        const double o = s + s + D;
        search.Do = static_cast<float>(o);
        const double left = std::log(o / D) * static_cast<double>(search.Do);
        if (noDifference || !(left < right)) return search;
        if (search.d > kMaxSearchThickness) {
            search.found = false;
            return search;
        }
    }
}

}  // namespace

CondensationResults computeCondensation(const CondensationInputs& in, const DewPointTable& table) {
    CondensationResults out;
    const NumberLocale& loc = in.locale;

    const float Ti = toFloat(NumberFromText(in.txtC[0]));
    const float Ta = toFloat(NumberFromText(in.txtC[1]));
    const float Tm = toFloat((static_cast<double>(Ta) + static_cast<double>(Ti)) / 2);
    const float RH = toFloat(NumberFromText(in.txtC[4]));

    // λ, α and the dew point are worked out alike for a sheet and a pipe.
    const float lambda = lambdaAtMean(Tm, in.sngLambda);
    out.sngAlpha = alphaInUse(in.alphaText, in.intCalcType, in.locale);
    const double a = out.sngAlpha;
    const double l = lambda;
    const float Tdew = Trt_DauwPunt(table, Ta, RH);

    float d = 0.0f;  // the thickness, in mm once worked out
    float Ts = 0.0f;
    bool found = true;
    if (in.intCalcType == FlatSheet) {
        if (static_cast<double>(Ta) - Tdew > 0) {
            d = toFloat((static_cast<double>(Tdew) - Ti) / (static_cast<double>(Ta) - Tdew) * (l / a) * 1000);
        }
        if (d < 0) d = 0;  // the medium is not colder than the dew point
        Ts = toFloat((static_cast<double>(Ti) - Ta) / (a * (static_cast<double>(d) / 1000) / l + 1) + Ta);
    } else {
        float D = toFloat(NumberFromText(in.txtC[3]) / 1000);
        // A diameter of 0 becomes ten metres: the replacement comes after the conversion to m.
        if (D == 0) D = 10;
        // The search is defined for a positive diameter only: with a negative one the ratio
        // Do / D falls towards 0 and turns negative, and no step would ever end it.
        if (D > 0 && std::isfinite(D)) {
            const PipeSearch search = searchPipe(D, Ti, Ta, Tdew, l, a);
            out.steps = search.steps;
            found = search.found;
            const double Do = search.Do;
            Ts = toFloat((static_cast<double>(Ti) - Ta) / (a / (l + l) * Do * std::log(Do / D) + 1) + Ta);
            d = toFloat(static_cast<double>(search.d) * 1000);
        } else {
            found = false;
        }
    }

    // The picture and the inch name take the thickness as a 16-bit whole number of mm; a
    // thickness that cannot be one is refused like a search that gave up.
    const std::optional<int16_t> wholeMm = found ? RoundToInt16(d) : std::nullopt;
    if (wholeMm) {
        out.thicknessText = PatternNumberText(d, "##0.0", loc);
        out.inchText = InchIso(*wholeMm, in.intCalcType);
        out.inchShown = !isBlankText(out.inchText) && out.inchText != "0";
        out.surfaceText = PatternNumberText(Ts, "##0.0", loc);
        out.pictureThickness = wholeMm;
    }
    out.lambdaText = PatternNumberText(lambda, "0.000", loc);
    out.alphaText = PatternNumberText(out.sngAlpha, "##0.0", loc);
    return out;
}

}  // namespace kalvano

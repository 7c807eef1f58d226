#include "base/calc/heat_loss.h"

#include "base/calc/shared_rules.h"
#include "base/calc/size_tables.h"

#include <cmath>

namespace kalvano {

namespace {

constexpr double kPi = 3.1415;  // the value the figures have always been computed with

}  // namespace

HeatLossResults computeHeatLoss(const HeatLossInputs& in) {
    HeatLossResults out;
    const NumberLocale& loc = in.locale;

    // Inputs. The mean temperature comes from the integer sum, which cannot overflow in int.
    // The input rules keep temperatures inside their ranges, so holding them at the 16-bit
    // bounds only guards against texts written by code.
    const int16_t Ti = toInt16Held(NumberFromText(in.txtT[0]));
    const int16_t Ta = toInt16Held(NumberFromText(in.txtT[1]));
    const float Tm = toFloat((static_cast<int>(Ti) + static_cast<int>(Ta)) / 2.0);
    const float d = toFloat(NumberFromText(in.txtT[2]) / 1000.0);

    const bool sheet = in.intCalcType == FlatSheet;
    float D = 0.0f;
    if (!sheet) {
        D = toFloat(NumberFromText(in.txtT[3]) / 1000.0);
        // A diameter of 0 becomes ten metres: the replacement comes after the conversion to m.
        if (D == 0.0f) D = 10.0f;
    }

    const float lambda = lambdaAtMean(Tm, in.sngLambda);
    const float alpha = alphaInUse(in.alphaText, in.intCalcType, loc);
    out.sngAlpha = alpha;

    // ΔT is a 16-bit figure; with temperatures beyond their ranges it is held at its bound.
    const int16_t dT = toInt16Held(static_cast<double>(Ti) - static_cast<double>(Ta));
    const double dTd = dT;
    const double a = alpha;
    const double l = lambda;
    const double dd = d;

    float Ts = 0.0f;
    float q0 = 0.0f;
    float q = 0.0f;
    if (sheet) {
        Ts = toFloat(dTd / (a * dd / l + 1) + Ta);
        q0 = toFloat(dTd * a);
        q = toFloat(dTd / (dd / l + 1 / a));
        out.captionIds = {52, 53, 54, 55};
    } else {
        const float Do = toFloat((dd + dd) + static_cast<double>(D));
        const double L = std::log(static_cast<double>(Do) / static_cast<double>(D));
        Ts = toFloat(dTd / (a / (l + l) * Do * L + 1) + Ta);
        q0 = toFloat(dTd * a * kPi * D);
        q = toFloat((dTd * kPi) / (1 / (l + l) * L + 1 / (a * Do)));
        out.captionIds = {29, 48, 49, 51};
    }

    out.Label4[0] = PatternNumberText(lambda, "0.000", loc);
    out.Label4[1] = PatternNumberText(alpha, "##0.0", loc);
    out.alphaBoxText = out.Label4[1];
    out.Label4[2] = PatternNumberText(Ts, "##0.0", loc);
    out.Label4[3] = PatternNumberText(q0, "####0.0", loc);
    out.Label4[4] = PatternNumberText(q, "####0.0", loc);

    // No saving: a hot medium (by the numbers of the texts, not the rounded temperatures)
    // whose insulated flow exceeds the bare one.
    const double diff = static_cast<double>(q0) - static_cast<double>(q);
    if (diff < 0 && NumberFromText(in.txtT[0]) > NumberFromText(in.txtT[1])) {
        out.savingBranch = false;
        out.Label4[5] = PlainNumberText(0) + "%";
        for (int k = 6; k <= 9; ++k) out.Label4[static_cast<size_t>(k)] = PlainNumberText(0);
        return out;
    }

    out.savingBranch = true;
    const float E = toFloat(std::fabs(diff) * 3.6);  // kJ per hour
    // The percentage is a 16-bit figure; a saving of more than 32767 % (an insulated flow
    // hundreds of times the bare one, reachable only with an absurd α) is held at 32767.
    const int16_t P = q0 == 0.0f ? int16_t{0} : toInt16Held(std::fabs(diff / q0) * 100);
    const float S = toFloat(std::fabs(diff));
    const double hr = in.intHrDay;
    const double days = in.intDays;
    const double meters = in.intMeters;
    const double gas = static_cast<double>(E) / 34880 * hr * days * meters;  // m³, 34880 kJ/m³
    const double oil = static_cast<double>(E) / 43860 * hr * days * meters;  // l, 43860 kJ/l
    const float electricity = toFloat(static_cast<double>(E) / 3600 * hr * days * meters);  // kWh

    out.Label4[6] = PatternNumberText(S, "####0.00", loc);
    out.Label4[5] = PlainNumberText(P) + "%";
    out.Label4[7] = PatternNumberText(gas, "####0.00", loc);
    out.Label4[8] = PatternNumberText(oil, "####0.00", loc);
    out.Label4[9] = PatternNumberText(electricity, "####0.00", loc);
    return out;
}

}  // namespace kalvano

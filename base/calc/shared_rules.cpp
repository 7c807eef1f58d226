/*
 * Holds the conversions and defaults that the heat-loss and condensation sums share: doubles
 * narrowed to float or to 16-bit whole numbers without undefined behaviour, λ at the mean
 * temperature, and the α taken from the box or from the calculation type.
 */
#include "base/calc/shared_rules.h"

#include "base/calc/size_tables.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kalvano {

float toFloat(double value) {
    // Only finite values are tested here: a NaN or an infinity converts to float as it is, and a
    // finite value beyond about ±3.4e38 becomes the infinity of its sign.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

int16_t toInt16Held(double value) {
    if (auto rounded = RoundToInt16(value)) return *rounded;
    // NaN is caught before the sign test, because NaN < 0 is false and would otherwise give 32767;
    // 40000 gives 32767 and -40000 gives -32768.
    if (std::isnan(value)) return 0;
    return value < 0 ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
}

float lambdaAtMean(float Tm, float sngLambda) {
    return toFloat(static_cast<double>(Tm) * 0.00015 + static_cast<double>(sngLambda));
}

float defaultAlpha(int16_t calcType) {
    return (calcType == SteelPipe || calcType == FlatSheet) ? 12.5f : 10.0f;
}

float alphaInUse(std::string_view alphaText, int16_t calcType, const NumberLocale& locale) {
    if (!alphaText.empty()) {
        const std::optional<double> boxAlpha = LocaleNumberFromText(alphaText, locale);
        // A box that does not read as a number, or reads 0 or -5, falls back to the type's
        // default.
        if (boxAlpha && *boxAlpha > 0) return toFloat(*boxAlpha);
    }
    return defaultAlpha(calcType);
}

}  // namespace kalvano

#pragma once
// Rules that the heat-loss and the condensation calculations share: how a computed figure is
// stored as a 32-bit float, λ at the mean temperature, and which α is in use.

#include "base/numbers/number_text.h"

#include <cstdint>
#include <string_view>

namespace kalvano {

// A computed figure stored as a 32-bit float. A value beyond the float range (only an absurd α
// from the settings dialog gets there) becomes an infinity instead of undefined behaviour.
float toFloat(double value);

// A 16-bit figure that must not stop the calculation: outside -32768..32767 it is held at the
// nearer bound, and a value that is no number counts as 0.
int16_t toInt16Held(double value);

// λ at the mean temperature Tm from λ at 0 °C: Tm × 0.00015 + λ, stored as a 32-bit float.
float lambdaAtMean(float Tm, float sngLambda);

// The α of the calculation type when the α box gives none: 12.5 for a steel pipe and a sheet,
// 10 for copper and plastic pipes.
float defaultAlpha(int16_t calcType);

// The α in use: the α box's number (read by the locale's rules) when it is greater than 0,
// otherwise the type's default.
float alphaInUse(std::string_view alphaText, int16_t calcType, const NumberLocale& locale);

}  // namespace kalvano

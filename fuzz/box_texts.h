#pragma once
// Box texts for the calculation targets, taken from the fuzzer's bytes. Two kinds of input:
// anything at all (any text in any box, any λ and α) and what the main window can hand over
// (temperatures, sizes, λ and α inside the input rules and the settings dialog's range).

#include "base/numbers/number_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <string>

namespace kalvano::fuzz {

// A text of the input boxes for a value in [lower, upper], written with "." as the boxes hold it.
inline std::string boxText(FuzzedDataProvider& in, double lower, double upper) {
    return PlainNumberText(in.ConsumeFloatingPointInRange<double>(lower, upper), NumberLocale{});
}

// Any text, up to 40 bytes.
inline std::string anyText(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(40); }

inline NumberLocale anyLocale(FuzzedDataProvider& in) {
    NumberLocale locale;
    locale.decimal = in.PickValueInArray({'.', ','});
    locale.group = in.PickValueInArray({',', '.', ' '});
    return locale;
}

// λ at 0 °C as the settings dialog stores it: 0.015 to 0.06 at 40 °C, less 40 × 0.00015.
inline float settingsLambda(FuzzedDataProvider& in) {
    return static_cast<float>(in.ConsumeFloatingPointInRange<double>(0.015, 0.06) - 40 * 0.00015);
}

inline float anyFloat(FuzzedDataProvider& in) { return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>()); }

// The α box: empty (the type's default) or a positive α up to 1000 W/(m²·K), written in the
// locale as the settings dialog writes it.
inline std::string settingsAlphaText(FuzzedDataProvider& in, const NumberLocale& locale) {
    if (in.ConsumeBool()) return std::string();
    return PlainNumberText(static_cast<float>(in.ConsumeFloatingPointInRange<double>(0.01, 1000)), locale);
}

}  // namespace kalvano::fuzz

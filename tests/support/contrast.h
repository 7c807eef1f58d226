#pragma once
// Legibility of a colour on a ground: relative luminance and the contrast ratio between two
// colours (1 for the same colour, 21 for black on white).

#include <QRgb>

#include <algorithm>
#include <cmath>

namespace kalvano::testing {

inline double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kalvano::testing

#pragma once
// Steps shared by the typed input rules and the spin steps of the main window (both write the
// input boxes and refresh the converted-value labels beside them); the calculations read the
// boxes through boxValue too. Defined in morvo_rules.cpp.

#include "mainwindow/morvo.h"

#include <cstdint>
#include <vector>

namespace kalvano::morvo_rules {

// The bounds of the two temperature rows (medium, ambient): typing beyond one puts the bound
// in the box, and a spin step stops at it. Both comparisons are strict.
struct TemperatureBounds {
    double lower;
    double upper;
    const char* lowerText;
    const char* upperText;
};
inline constexpr TemperatureBounds kTemperatureBounds[2] = {
    {-50, 115, "-50", "115"},  // medium
    {-60, 110, "-60", "110"},  // ambient
};

// The box's value: its text read as a number ("." the only decimal point).
double boxValue(const forms::TextBox& box);
// The text an input box gets for a value: plain, with "." in every locale.
QString pointText(double value);
// The °F label of row 0 or 1 from the box as it reads now.
void refreshFahrenheit(Morvo& m, int16_t row, const forms::TextBox& box);
// The inch name beside the thickness (row 2) and the diameter (row 3), shown or hidden.
void refreshThicknessInch(Morvo& m, const forms::TextBox& box);
void refreshDiameterInch(Morvo& m, const forms::TextBox& box);
// The diameter list of the current calculation type; nullptr for a flat sheet.
const std::vector<int16_t>* diameterList(Morvo& m);

}  // namespace kalvano::morvo_rules

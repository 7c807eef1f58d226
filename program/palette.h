#pragma once
// The colours the windows paint with, named once; the main window colours the λ and α markers
// beside the results, also when the settings dialog has taken a new α (MainWindow::markAlpha).
// The system colours (menu bar, window background, window text) come from forms/.

#include "forms/appearance.h"

namespace kalvano {

// The window, the input boxes and the picture boxes; also 0 °C on the temperature scale.
inline constexpr forms::Color kWhite = forms::RGB(255, 255, 255);
// The text of the menu band on the left.
inline constexpr forms::Color kMenuYellow = forms::RGB(255, 255, 0);
// The main window's own tooltip box.
inline constexpr forms::Color kTooltipYellow = forms::RGB(255, 255, 192);
// The λ and α symbols, the locked boxes of the condensation mode, and the marker behind a λ or
// α that is the usual one: the standard λ, or the calculation type's default α.
inline constexpr forms::Color kLightGrey = forms::RGB(224, 224, 224);
// The marker behind a λ or α of the user's own choice.
inline constexpr forms::Color kMarkerRed = forms::RGB(255, 0, 0);
// The marker behind the λ 0.034, while the button that chooses it shows.
inline constexpr forms::Color kMarkerGreen = forms::RGB(17, 176, 105);

}  // namespace kalvano

#pragma once
// Putting the texts and the font of the current language on the windows, and the helpers the
// windows apply their own texts with. Touching Settings or Lang loads it first (Settings' own
// Load then applies its texts itself before the call goes on).

#include "forms/appearance.h"
#include "program/program.h"

#include <string>

namespace kalvano {

// A fresh totals table (header and spare: every record is dropped), the main window's λ 0.034
// button (shown only for the code "de" exactly) and captions, the font test (a language font
// that is not installed becomes "Arial" for the rest of the run), the main window's fonts, then
// Apply_Language_Settings of Settings and Apply_Language_List of Lang.
void Apply_Language(Program& program);

// The code of the current language, "" for a slot without one.
const std::string& CurrentLanguageCode(const ModuleData& data);

// A fresh font of a language slot: its font name and character set, `size`, plain but for
// `bold`.
forms::Font LanguageFont(const ModuleData& data, int slot, float size, bool bold = false);

// Language text `id` of the current language.
QString LanguageText(const ModuleData& data, int id);

// The language text ids of a calculation type's title (steel 22, copper 23, plastic 35, any
// other type the sheet's 33) and of the unit of its heat-flow rows (75 per metre of pipe, 79 per
// m² of sheet).
int CalcTypeTitleId(int16_t calcType);
int FlowUnitTextId(int16_t calcType);

}  // namespace kalvano

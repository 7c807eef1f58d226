#pragma once
// Putting the texts and the font of the current language on the windows. The windows are
// reached by name: touching Settings or Lang loads it first (Settings' own Load then applies
// its texts itself before the write goes on).

#include "core/program.h"
#include "forms/appearance.h"

#include <string>

namespace kalvano {

// The main window's captions and fonts, a fresh totals table (header and spare: every record
// is dropped), the λ 0.034 button shown only for the code "de" exactly, the font test (a
// language font that is not installed becomes "Arial" for the rest of the run), then
// Apply_Language_Settings and Apply_Language_List.
void Apply_Language(Program& program);

// The tab, label and button captions and the font of Settings, and the length row caption of
// the main window.
void Apply_Language_Settings(Program& program);

// The names of the loaded languages in the chooser Lang, each in its own font, up to the first
// slot without a language.
void Apply_Language_List(Program& program);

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

#include "program/apply_language.h"

#include "base/tables/totals_table.h"
#include "forms/text.h"
#include "program/window_interfaces.h"

namespace kalvano {

const std::string& CurrentLanguageCode(const ModuleData& data) {
    static const std::string none;
    const auto& code = data.arrLangCode[static_cast<size_t>(data.intLang)];
    return code ? *code : none;
}

QString LanguageText(const ModuleData& data, int id) {
    return forms::toQString(data.arrText[static_cast<size_t>(data.intLang)][static_cast<size_t>(id)]);
}

int CalcTypeTitleId(int16_t calcType) {
    switch (calcType) {
        case 0: return 22;
        case 1: return 23;
        case 2: return 35;
        default: return 33;
    }
}

int FlowUnitTextId(int16_t calcType) { return calcType == 3 ? 79 : 75; }

forms::Font LanguageFont(const ModuleData& data, int slot, float size, bool bold) {
    forms::Font font;
    font.name = forms::toQString(data.arrLangFont[static_cast<size_t>(slot)]);
    font.size = size;
    font.bold = bold;
    // The character set is kept as the language file writes it; a text that is no 16-bit
    // number gives the western set 0.
    font.charset = RoundToInt16(NumberFromText(data.arrLangCharset[static_cast<size_t>(slot)])).value_or(0);
    return font;
}

void Apply_Language(Program& program) {
    ModuleData& data = program.data();
    MainWindow& main = program.mainWindow();

    // A fresh totals table in this language: its records are dropped.
    setHeaders(data);

    // The main window's λ 0.034 button and captions.
    main.applyLanguageCaptions();

    // Font test: the language's font must be installed under exactly that name.
    auto& fontName = data.arrLangFont[static_cast<size_t>(data.intLang)];
    if (!program.screenFonts().contains(forms::toQString(fontName), Qt::CaseSensitive)) fontName = "Arial";

    // The main window's fonts, then the settings dialog and the language chooser, each of which
    // applies its own texts (touching them loads them first).
    main.applyLanguageFonts();
    program.settingsDialog().Apply_Language_Settings();
    program.languageChooser().Apply_Language_List();
}

}  // namespace kalvano

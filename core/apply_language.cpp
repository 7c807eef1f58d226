/*
 * Puts the chosen language's texts and fonts on the main, settings and language-chooser windows.
 * Texts come from arrText[intLang][id], and fonts from a slot's arrLangFont and arrLangCharset
 * through LanguageFont. Apply_Language rebuilds the totals headers, sets the main captions, swaps
 * a font that is not installed for Arial, sets the main fonts, and then runs the settings and list
 * steps. Because of that order, both later steps already see the swapped font of the current
 * language.
 */
#include "core/apply_language.h"

#include "core/files/summary_line.h"
#include "core/files/totals_table.h"
#include "core/window_names.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/text.h"

#include <array>

namespace kalvano {

namespace {

// A slot with no code yields a static empty string. The reference stays valid, and comparisons
// with "de", "ta" or "ru" are false.
const std::string& CurrentCode(const ModuleData& data) {
    static const std::string none;
    const auto& code = data.arrLangCode[static_cast<size_t>(data.intLang)];
    return code ? *code : none;
}

forms::Label& label(forms::Form& form, const char* name, int16_t index = -1) {
    return form.control<forms::Label>(QString::fromLatin1(name), index);
}

}  // namespace

// Neither intLang nor id is checked here, so callers must keep both inside arrText.
QString LanguageText(const ModuleData& data, int id) {
    return forms::toQString(data.arrText[static_cast<size_t>(data.intLang)][static_cast<size_t>(id)]);
}

// Calc types 0, 1 and 2 give titles 22, 23 and 35. Any other value, 3 or negative, gives 33.
int CalcTypeTitleId(int16_t calcType) {
    switch (calcType) {
        case 0: return 22;
        case 1: return 23;
        case 2: return 35;
        default: return 33;
    }
}

// Calc type 3 gives 79 and every other type 75. Three result-unit labels use it.
int FlowUnitTextId(int16_t calcType) { return calcType == 3 ? 79 : 75; }

forms::Font LanguageFont(const ModuleData& data, int slot, float size, bool bold) {
    forms::Font font;
    // The slot's name is used as it stands. Only Apply_Language tests whether it is installed, and
    // only for the current language.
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
    forms::Form& morvo = program.form(windows::kMorvo);
    auto text = [&data](int id) { return LanguageText(data, id); };

    // 1. The λ 0.034 button belongs to the code "de" exactly.
    morvo.control<forms::CommandButton>(QStringLiteral("cmdToolBar4"), 2).setVisible(CurrentCode(data) == "de");

    // 2. A fresh totals table in this language.
    setHeaders(data);

    // 3. Captions.
    label(morvo, "Label10").setCaption(text(0).replace(QLatin1Char('-'), QLatin1Char(' ')));
    label(morvo, "lblMenu", 0).setCaption(QString());
    label(morvo, "lblMenu", 1).setCaption(text(12));
    label(morvo, "lblMenu", 2).setCaption(text(32));
    label(morvo, "lblMenu", 3).setCaption(text(4));
    // Label1 0 to 4 get texts 18, 19, 20, 21 and 36. Apply_Language_Settings sets Label1 5 to text
    // 68.
    constexpr std::array<int, 5> rowCaptions{18, 19, 20, 21, 36};
    for (int16_t i = 0; i < 5; ++i) label(morvo, "Label1", i).setCaption(text(rowCaptions[i]));
    constexpr std::array<int, 4> rowUnits{69, 69, 71, 71};
    for (int16_t i = 0; i < 4; ++i) label(morvo, "Label7", i).setCaption(text(rowUnits[i]));
    label(morvo, "Label7", 4).setCaption(QString());
    constexpr std::array<int, 4> convertedUnits{70, 70, 72, 72};
    for (int16_t i = 0; i < 4; ++i) label(morvo, "Label8", i).setCaption(text(convertedUnits[i]));
    label(morvo, "Label0").setCaption(text(CalcTypeTitleId(data.intCalcType)));
    label(morvo, "Label6").setCaption(forms::toQString(SummaryLine(data)));
    constexpr std::array<int, 9> resultCaptions{24, 25, 26, 27, 28, 29, 48, 49, 51};
    for (int16_t k = 0; k < 9; ++k) label(morvo, "Label3", k).setCaption(text(resultCaptions[k]));
    // For calc type 3, Label9 3, 4 and 5 show text 79. For any other type they show 75.
    const int flowUnit = FlowUnitTextId(data.intCalcType);
    const std::array<int, 9> resultUnits{73, 74, 69, flowUnit, flowUnit, flowUnit, 76, 77, 78};
    for (int16_t k = 0; k < 9; ++k) label(morvo, "Label9", k).setCaption(text(resultUnits[k]));

    // 4. Font test: the language's font must be installed under exactly that name.
    auto& fontName = data.arrLangFont[static_cast<size_t>(data.intLang)];
    // The Arial swap is written back into arrLangFont. Every later LanguageFont call for this slot
    // therefore uses Arial, including those in the settings and list steps.
    if (!program.screenFonts().contains(forms::toQString(fontName), Qt::CaseSensitive)) fontName = "Arial";

    // 5. Fonts of the main window.
    const forms::Font mainFont = LanguageFont(data, data.intLang, 9);
    // Index 2 is left out here because it gets its own bold-or-not font below.
    for (int16_t i : {0, 1, 3, 4}) label(morvo, "Label1", i).setFont(mainFont);
    for (int16_t i = 0; i <= 4; ++i) label(morvo, "Label7", i).setFont(mainFont);
    for (int16_t i = 0; i <= 3; ++i) label(morvo, "Label8", i).setFont(mainFont);
    label(morvo, "Label0").setFont(mainFont);
    label(morvo, "Label6").setFont(mainFont);
    for (int16_t k = 0; k <= 8; ++k) label(morvo, "Label3", k).setFont(mainFont);
    for (int16_t k = 0; k <= 8; ++k) label(morvo, "Label9", k).setFont(mainFont);
    // The thickness row is the result of the condensation mode: bold while that mode is chosen.
    label(morvo, "Label1", 2).setFont(LanguageFont(data, data.intLang, 9, data.arrToolbarSel[2] == 1));
    label(morvo, "Label10").setFont(LanguageFont(data, data.intLang, 10));
    const forms::Font menuFont = LanguageFont(data, data.intLang, 10);
    for (int16_t i = 0; i <= 3; ++i) label(morvo, "lblMenu", i).setFont(menuFont);
    label(morvo, "LblTooltip").setFont(LanguageFont(data, data.intLang, 8));

    Apply_Language_Settings(program);
    Apply_Language_List(program);
}

void Apply_Language_Settings(Program& program) {
    ModuleData& data = program.data();
    auto text = [&data](int id) { return LanguageText(data, id); };

    forms::Form& settings = program.form(windows::kSettings);
    auto& tabs = settings.control<forms::TabControl>(QStringLiteral("SSTab1"));
    tabs.setTabCaption(0, text(59));
    tabs.setTabCaption(1, text(47));
    tabs.setTabCaption(2, text(44));

    label(program.form(windows::kMorvo), "Label1", 5).setCaption(text(68));

    label(settings, "Label2").setCaption(text(43));
    label(settings, "Label7").setCaption(text(60));
    label(settings, "Label6", 0).setCaption(text(61));
    label(settings, "Label6", 1).setCaption(text(62));
    auto& ok = settings.control<forms::CommandButton>(QStringLiteral("Command1"));
    auto& cancel = settings.control<forms::CommandButton>(QStringLiteral("Command2"));
    ok.setCaption(text(64));
    cancel.setCaption(text(65));

    // No font test here: the name is used as the slot holds it.
    const std::string& code = CurrentCode(data);
    // For example, code "ru" gives a 9-point font and "fr" gives 10. A slot with no code gives 10.
    const forms::Font font = LanguageFont(data, data.intLang, (code == "ta" || code == "ru") ? 9 : 10);
    tabs.setFont(font);
    label(settings, "Label7").setFont(font);
    label(settings, "Label6", 0).setFont(font);
    label(settings, "Label6", 1).setFont(font);
    ok.setFont(font);
    cancel.setFont(font);
}

void Apply_Language_List(Program& program) {
    const ModuleData& data = program.data();
    forms::Form& lang = program.form(windows::kLang);
    auto& names = lang.controlArray<forms::Label>(QStringLiteral("Label2"));
    auto& seconds = lang.controlArray<forms::Label>(QStringLiteral("Label3"));
    // The loop stops at the end of the Label2 array or of the language slots, whichever comes
    // first.
    for (int16_t i = 0; i <= names.uBound() && i < kLanguageSlots; ++i) {
        // Slots after the first one without a code are not visited. Their labels keep whatever
        // caption and visibility they had.
        if (!data.arrLangCode[static_cast<size_t>(i)]) break;
        const QString name = forms::toQString(data.arrText[static_cast<size_t>(i)][0]);
        const qsizetype dash = name.indexOf(QLatin1Char('-'));
        forms::Label& first = names[i];
        first.setCaption(dash < 0 ? name : name.left(dash));
        first.setVisible(!name.isEmpty());
        // The chooser has second-part labels for its first 14 entries only; a language in a
        // later slot is listed by its name alone.
        if (seconds.exists(i)) {
            // Only the first dash splits the name: "a-b-c" shows "a" and "b-c". A name without a
            // dash leaves the second label empty.
            seconds[i].setCaption(dash < 0 ? QString() : name.mid(dash + 1));
            seconds[i].setVisible(true);
        }
        // Each entry is shown in its own slot's font, so a language can be listed in its own
        // script.
        first.setFont(LanguageFont(data, i, 9));
    }
}

}  // namespace kalvano

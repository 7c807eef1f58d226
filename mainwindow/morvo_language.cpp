// The main window's part of the language texts: its captions and fonts in the current language.

#include "mainwindow/morvo.h"

#include "base/tables/summary_line.h"
#include "program/apply_language.h"

#include <array>

namespace kalvano {

// Reads every caption from the current language's texts by id. Label1 rows 0 to 4 are set here;
// row 5 gets its caption only from applyLengthCaption.
void Morvo::applyLanguageCaptions() {
    const ModuleData& d = data();
    auto text = [&d](int id) { return LanguageText(d, id); };

    // The λ 0.034 button belongs to the code "de" exactly.
    cmdToolBar4[2].setVisible(CurrentLanguageCode(d) == "de");

    // The language's title text is shown with its hyphens turned into spaces.
    Label10.setCaption(text(0).replace(QLatin1Char('-'), QLatin1Char(' ')));
    lblMenu[0].setCaption(QString());
    lblMenu[1].setCaption(text(12));
    lblMenu[2].setCaption(text(32));
    lblMenu[3].setCaption(text(4));
    constexpr std::array<int, 5> rowCaptions{18, 19, 20, 21, 36};
    for (int16_t i = 0; i < 5; ++i) Label1[i].setCaption(text(rowCaptions[i]));
    constexpr std::array<int, 4> rowUnits{69, 69, 71, 71};
    for (int16_t i = 0; i < 4; ++i) Label7[i].setCaption(text(rowUnits[i]));
    // Label7 row 4 has no unit text, so it is cleared rather than left with an earlier language's
    // caption.
    Label7[4].setCaption(QString());
    constexpr std::array<int, 4> convertedUnits{70, 70, 72, 72};
    for (int16_t i = 0; i < 4; ++i) Label8[i].setCaption(text(convertedUnits[i]));
    Label0.setCaption(text(CalcTypeTitleId(d.intCalcType)));
    Label6.setCaption(forms::toQString(SummaryLine(d)));
    constexpr std::array<int, 9> resultCaptions{24, 25, 26, 27, 28, 29, 48, 49, 51};
    for (int16_t k = 0; k < 9; ++k) Label3[k].setCaption(text(resultCaptions[k]));
    const int flowUnit = FlowUnitTextId(d.intCalcType);
    // Results 3 to 5 share the flow unit of the current calculation type, the same unit
    // Select_Calculation writes when the type changes.
    const std::array<int, 9> resultUnits{73, 74, 69, flowUnit, flowUnit, flowUnit, 76, 77, 78};
    for (int16_t k = 0; k < 9; ++k) Label9[k].setCaption(text(resultUnits[k]));
}

// Sizes come in three tiers: 9 for the rows and results, 10 for the heading and the menu, and 8
// for the tooltip.
void Morvo::applyLanguageFonts() {
    const ModuleData& d = data();
    const forms::Font mainFont = LanguageFont(d, d.intLang, 9);
    // Row 2 is skipped here because its font is set below, bold while condensation is selected.
    for (int16_t i : std::array<int16_t, 4>{0, 1, 3, 4}) Label1[i].setFont(mainFont);
    for (int16_t i = 0; i <= 4; ++i) Label7[i].setFont(mainFont);
    for (int16_t i = 0; i <= 3; ++i) Label8[i].setFont(mainFont);
    Label0.setFont(mainFont);
    Label6.setFont(mainFont);
    for (int16_t k = 0; k <= 8; ++k) Label3[k].setFont(mainFont);
    for (int16_t k = 0; k <= 8; ++k) Label9[k].setFont(mainFont);
    // The thickness row is the result of the condensation mode: bold while that mode is chosen.
    Label1[2].setFont(LanguageFont(d, d.intLang, 9, d.arrToolbarSel[2] == 1));
    Label10.setFont(LanguageFont(d, d.intLang, 10));
    const forms::Font menuFont = LanguageFont(d, d.intLang, 10);
    for (int16_t i = 0; i <= 3; ++i) lblMenu[i].setFont(menuFont);
    LblTooltip.setFont(LanguageFont(d, d.intLang, 8));
}

// Label1 row 5 is the one row caption that applyLanguageCaptions does not write.
void Morvo::applyLengthCaption() { Label1[5].setCaption(LanguageText(data(), 68)); }

}  // namespace kalvano

// Bringing the main window up: Init, Form_Load, Form_Resize, Form_Activate, the size tables and
// the unit names.

#include "mainwindow/morvo.h"

#include "base/calc/size_tables.h"
#include "base/tables/products.h"
#include "forms/text.h"
#include "program/apply_language.h"
#include "program/languages.h"
#include "program/startup.h"

namespace kalvano {

void Morvo::Init() {
    Fill_arrSizes();
    setCaption(VersionCaption());
    Init_toolbar();
    blnFirstHeatLoss = true;
    blnFirstCondens = true;

    // The product catalogue: the number of products per group, then the two groups.
    data().arrGroupCount = Fill_Group_Count();
    Load_Products(1);
    Load_Products(2);

    dew.intDewCol = 0;

    // The diameter series, set by set (Inch and InchIso read their names from base/calc/ directly).
    for (size_t k = 0; k < 3; ++k) arrPipeMm[k].assign(kalvano::arrPipeMm[k].begin(), kalvano::arrPipeMm[k].end());

    // The dew-point table; the start row and column (24 °C, 60 %) go to dravix.ini as A1 and A4.
    Load_DewPointTable(dew, [this](std::string_view file, std::string_view section, std::string_view key,
                                   std::string_view value) { prog().Ini_Write(file, section, key, value); });

    for (std::string& font : data().arrLangFont) font = "Arial";
    data().intLang = 0;
    data().intCalcType = SteelPipe;
    data().sngLambda = 0.032f;

    // The first selection, each as the user's click would make it. The mode is still "" during
    // the first one, so its recalculation is the first condensation run.
    cmdToolBar1_Click(0);
    cmdToolBarT_Click();
    cmdToolBar4_Click(1);
}

void Morvo::Fill_arrSizes() {
    arrThickSteps.assign(kalvano::arrThickSteps.begin(), kalvano::arrThickSteps.end());
}

QString Morvo::Fahr(int16_t C) { return forms::toQString(kalvano::Fahr(C, locale())); }

QString Morvo::Inch(int16_t mm, int16_t type) { return forms::toQString(kalvano::Inch(mm, type)); }

QString Morvo::InchIso(int16_t mm, int16_t type) { return forms::toQString(kalvano::InchIso(mm, type)); }

void Morvo::Load_Products(int16_t group) {
    Combo1.clear();
    kalvano::Load_Products(data().colProducts, data().arrGroupCount, group);
}

void Morvo::Form_Load() {
    blnBusy = true;
    Init();
    Find_Language_Files(prog());
    Init_Language(prog());  // ends the program when no language can be used
    prog().Read_Settings();
    // Centred on the screen, from the outer size, in 32-bit floats.
    CentreOnScreen(*this);
    Apply_Language(prog());
    blnBusy = false;
    Select_Calculation(SteelPipe);
    txtmtrs.setText(QStringLiteral("1"));
}

void Morvo::Form_Resize() {
    // The footer strip keeps to the bottom edge, across the whole window.
    Label5.setLeft(0);
    Label5.setWidth(width());
    Label5.setHeight(500);
    Label5.setTop(height() - 800);
}

void Morvo::Form_Activate() {
    // The two ways to the totals window show only while the totals table holds records.
    const std::optional<std::vector<std::string>>& table = data().arrTotal;
    const bool hasRecords = table && table->size() >= 3;
    picTotal.setVisible(hasRecords);
    cmdToolBar0[0].setVisible(hasRecords);
}

}  // namespace kalvano

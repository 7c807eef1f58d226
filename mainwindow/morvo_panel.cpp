// The calculation-type panel, the λ and α choice through the settings dialog (and the α it
// hands back), and the product box.

#include "mainwindow/morvo.h"
#include "mainwindow/morvo_rules.h"

#include "base/calc/shared_rules.h"
#include "base/calc/size_tables.h"
#include "base/tables/products.h"
#include "forms/text.h"
#include "program/apply_language.h"
#include "program/palette.h"

namespace kalvano {

void Morvo::Select_Calculation(int16_t CalcType) {
    blnBusy = true;
    // The α box gets the steel default at once; copper and plastic put in their own below.
    Text4[1].setText(forms::toQString(PlainNumberText(12.5f, locale())));
    data().intCalcType = CalcType;

    if (CalcType == FlatSheet) {
        Fill_Product_Combo(2);
        // A sheet has no diameter row.
        for (forms::VisualControl* control :
             std::initializer_list<forms::VisualControl*>{&Label1[3], &txtC[3], &Label7[3], &txtT[3], &Text2[3],
                                                          &Label8[3], &SpinButton1[3]})
            control->setVisible(false);
        Label0.setCaption(langText(CalcTypeTitleId(CalcType)));
        for (int16_t k = 3; k <= 5; ++k) Label9[k].setCaption(langText(FlowUnitTextId(CalcType)));
    } else if (CalcType >= SteelPipe && CalcType <= PlasticPipe) {
        Fill_Product_Combo(1);
        Label1[3].setVisible(true);
        txtC[3].setVisible(true);
        Label7[3].setVisible(true);
        txtT[3].setVisible(true);
        // The type's first diameter in both boxes, with its inch name.
        const QString first = forms::toQString(PlainNumberText(static_cast<int>(arrPipeMm[static_cast<size_t>(CalcType)].front())));
        txtC[3].setText(first);
        Text2[3].setCaption(Inch(wholeNumber(morvo_rules::boxValue(txtC[3])), CalcType));
        txtT[3].setText(first);
        Text2[3].setCaption(Inch(wholeNumber(morvo_rules::boxValue(txtT[3])), CalcType));
        const bool inchShown = !Text2[3].caption().trimmed().isEmpty();
        Text2[3].setVisible(inchShown);
        Label8[3].setVisible(inchShown);
        SpinButton1[3].setVisible(true);
        Label0.setCaption(langText(CalcTypeTitleId(CalcType)));
        if (CalcType != SteelPipe) {
            Text4[1].setText(QStringLiteral("10"));
            prog().settingsDialog().setAlphaText(QStringLiteral("10"));
        }
        for (int16_t k = 3; k <= 5; ++k) Label9[k].setCaption(langText(FlowUnitTextId(CalcType)));
    }

    for (int16_t i = 0; i <= 1; ++i) {
        for (forms::VisualControl* control : std::initializer_list<forms::VisualControl*>{
                 &Label1[i], &txtC[i], &Label7[i], &txtT[i], &Text2[i], &Label8[i], &SpinButton1[i]})
            control->setVisible(true);
    }
    Label1[2].setVisible(true);
    txtC[2].setVisible(true);
    Label7[2].setVisible(true);
    txtT[2].setVisible(true);
    for (int16_t k = 0; k <= 2; ++k) {
        Label3[k].setVisible(true);
        Label4[k].setVisible(true);
        Label9[k].setVisible(true);
    }
    Label0.setVisible(true);
    Picture2.setVisible(true);

    Bereken();
    blnBusy = false;
}

// λ buttons 1 and 2 set λ and recalculate; λ button 0 asks for it in the dialog, whose OK
// recalculates. Everything else the user set (type, diameter, product, α, ...) stays: only a type
// button sets the panel up afresh.
void Morvo::Select_Lambda(int16_t Index) {
    switch (Index) {
        case 0: New_Lambda(); break;
        case 1:
            data().sngLambda = 0.032f;
            Bereken();
            break;
        case 2:
            data().sngLambda = 0.034f;
            Bereken();
            break;
        default: break;
    }
}

// The savings tab. Its OK takes hours and days and recalculates; Cancel changes nothing.
void Morvo::Open_Settings() {
    // Setting the tab loads the dialog first when it is not loaded.
    SettingsDialog& settings = prog().settingsDialog();
    settings.showTab(0);
    settings.showModal();
}

// The λ tab, offering the λ of the product in the product box; OK takes it and recalculates.
void Morvo::New_Lambda() {
    SettingsDialog& settings = prog().settingsDialog();
    settings.showTab(1);
    offerProductLambda(settings);
    settings.showModal(this);
}

void Morvo::New_Alpha() {
    SettingsDialog& settings = prog().settingsDialog();
    settings.showTab(2);
    // The dialog always shows the current α with a point.
    const QString alpha = forms::toQString(PlainNumberText(data().sngAlpha, locale())).replace(QLatin1Char(','), QLatin1Char('.'));
    settings.setAlphaText(alpha);
    settings.showModal(this);
}

void Morvo::Combo1_Click() {
    // Touching the dialog's λ box loads the dialog hidden the first time.
    offerProductLambda(prog().settingsDialog());
}

void Morvo::offerProductLambda(SettingsDialog& settings) {
    if (const clsProduct* product = data().colProducts.Item(forms::toUtf8(Combo1.text())))
        settings.setLambdaText(forms::toQString(product->Lambda));
}

void Morvo::recalculate() { Bereken(); }

void Morvo::takeAlpha(const QString& alpha) {
    forms::TextBox& alphaBox = Text4[1];
    if (alphaBox.text() == alpha) {
        if (alphaBox.onChange) alphaBox.onChange();
    } else {
        alphaBox.setText(alpha);
    }
}

void Morvo::markAlpha() {
    forms::Label& marker = Label4[1];
    marker.setBackStyle(forms::backStyleTransparent);
    marker.setBackColor(data().sngAlpha == defaultAlpha(data().intCalcType) ? kLightGrey : kMarkerRed);
    marker.setBackStyle(forms::backStyleOpaque);
}

void Morvo::Fill_Product_Combo(int16_t group) {
    Combo1.clear();
    const std::vector<std::string> names = ProductNamesOfGroup(data().colProducts, group);
    for (const std::string& name : names) Combo1.addItem(forms::toQString(name));
    // Selecting the first product raises Combo1_Click; a group without products selects nothing.
    if (!names.empty()) Combo1.setListIndex(0);
}

}  // namespace kalvano

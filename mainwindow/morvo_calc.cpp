// The recalculation entry and the window steps around the two calculations: the panel layout of
// each mode, the first-run defaults, the result writes in their order, the summary line and the
// object picture. Every write of a box raises its Change handler inside the write.

#include "mainwindow/morvo.h"
#include "mainwindow/morvo_rules.h"

#include "base/calc/condensation.h"
#include "base/calc/heat_loss.h"
#include "base/calc/size_tables.h"
#include "base/tables/summary_line.h"
#include "forms/text.h"
#include "program/palette.h"

#include <QScopedValueRollback>

namespace kalvano {

using morvo_rules::boxValue;
using morvo_rules::refreshDiameterInch;
using morvo_rules::refreshFahrenheit;
using morvo_rules::refreshThicknessInch;

void Morvo::Bereken() {
    ++recalculations;
    blnBusy = true;
    if (strMode == QLatin1String("T")) {
        Bereken_Morvo();
        Label6.setVisible(true);
    } else {
        Bereken_Condens();
        Label6.setVisible(false);
    }
    Label4[0].setBackStyle(forms::backStyleTransparent);
    Label4[1].setBackStyle(forms::backStyleTransparent);

    // The λ marker: the standard λ shows no colour; 0.034 is green only while its button shows;
    // any other λ is red. Both separators are compared so that the test holds in every locale.
    const std::string t = PlainNumberText(data().sngLambda, locale());
    if (t == "0,032" || t == "0.032") {
        Label4[0].setBackStyle(forms::backStyleTransparent);
        Label4[0].setBackColor(kLightGrey);
    } else {
        Label4[0].setBackStyle(forms::backStyleOpaque);
        if ((t == "0,034" || t == "0.034") && cmdToolBar4[2].visible()) {
            Label4[0].setBackColor(kMarkerGreen);
        } else {
            Label4[0].setBackStyle(forms::backStyleOpaque);
            Label4[0].setBackColor(kMarkerRed);
        }
    }
    blnBusy = false;
}

// The result rows 3 to 8 and the summary line, which only the heat-loss mode shows.
std::vector<forms::VisualControl*> Morvo::savingRows() {
    return {&Label3[3], &Label4[3], &Label9[3], &Label3[4], &Label4[4], &Label9[4], &Label6,
            &Label3[5], &Label4[5], &Label4[9], &Label9[5], &Label3[6], &Label4[6], &Label9[6],
            &Label3[7], &Label4[7], &Label9[7], &Label3[8], &Label4[8], &Label9[8]};
}

// A run: the panel of the heat-loss mode, the defaults of the first run, the °F and inch labels
// of this mode's boxes, the arithmetic of base/calc/, and the results in their fixed order.
// Every box write raises its Change handler inside the write.
void Morvo::Bereken_Morvo() {
    const bool sheet = data().intCalcType == FlatSheet;
    layOutHeatLossPanel(sheet);
    if (blnFirstHeatLoss) fillHeatLossDefaults();
    showConvertedValues(txtT, /*thickness=*/true, sheet);
    writeHeatLossResults(computeHeatLossFromPanel());
}

// The same phases for the condensation mode, whose thickness box is the result.
void Morvo::Bereken_Condens() {
    const bool sheet = data().intCalcType == FlatSheet;
    layOutCondensationPanel(sheet);
    if (blnFirstCondens) fillCondensationDefaults();
    showConvertedValues(txtC, /*thickness=*/false, sheet);
    writeCondensationResults(computeCondensationFromPanel());
}

// A sheet has no diameter row: neither mode's box nor the unit shows.
void Morvo::hideDiameterRow() {
    txtC[3].setVisible(false);
    txtT[3].setVisible(false);
    Label7[3].setVisible(false);
}

// A temperature box that reads 0 gets the mode's default, and its °F label follows.
void Morvo::fillTemperatureDefault(forms::TextBox& box, int16_t row, const QString& text) {
    if (boxValue(box) != 0) return;
    box.setText(text);
    Text2[row].setCaption(Fahr(wholeNumber(boxValue(box))));
}

// A diameter box that reads 0 gets the smallest pipe, 10 mm, with its inch name shown.
void Morvo::fillDiameterDefault(forms::TextBox& box) {
    if (boxValue(box) != 0) return;
    box.setText(QStringLiteral("10"));
    Text2[3].setCaption(QStringLiteral("1/8"));
    Text2[3].setVisible(true);
    Label8[3].setVisible(true);
}

// The °F and inch labels stand beside the boxes of both modes: every run shows its own mode's.
// The condensation mode's thickness label follows with its result instead.
void Morvo::showConvertedValues(forms::ControlArray<forms::TextBox>& boxes, bool thickness, bool sheet) {
    refreshFahrenheit(*this, 0, boxes[0]);
    refreshFahrenheit(*this, 1, boxes[1]);
    if (thickness) refreshThicknessInch(*this, boxes[2]);
    if (!sheet) refreshDiameterInch(*this, boxes[3]);
}

void Morvo::layOutHeatLossPanel(bool sheet) {
    // The heat-loss boxes in place of the condensation ones.
    for (auto [i, box] : txtC) box.setVisible(false);
    for (auto [i, box] : txtT) box.setVisible(true);
    if (sheet) hideDiameterRow();
    // The ambient temperature and the thickness are typed in this mode.
    txtT[1].setLocked(false);
    txtT[1].setBackColor(forms::colorWindowBackground);
    SpinButton1[2].setVisible(true);
    txtT[2].setBackColor(forms::colorWindowBackground);
    Label1[2].setFontBold(false);
    txtT[2].setFontBold(false);
    // No humidity row; the heat flows, the saving and the summary line show.
    SpinButton1[4].setVisible(false);
    for (forms::VisualControl* control : savingRows()) control->setVisible(true);
    Label1[4].setVisible(false);
}

// Once per program run. The thickness starts at no insulation, whatever the box held.
void Morvo::fillHeatLossDefaults() {
    fillTemperatureDefault(txtT[0], 0, QStringLiteral("80"));
    fillTemperatureDefault(txtT[1], 1, QStringLiteral("15"));
    txtT[2].setText(QStringLiteral("0"));
    Text2[2].setCaption(QString());
    Text2[2].setVisible(false);
    Label8[2].setVisible(false);
    fillDiameterDefault(txtT[3]);
    blnFirstHeatLoss = false;
}

// Read the panel as it is now and leave the arithmetic to base/calc/; the α in use is kept.
HeatLossResults Morvo::computeHeatLossFromPanel() {
    ModuleData& d = data();
    HeatLossInputs in;
    for (int16_t i = 0; i <= 3; ++i) in.txtT[static_cast<size_t>(i)] = forms::toUtf8(txtT[i].text());
    in.intCalcType = d.intCalcType;
    in.sngLambda = d.sngLambda;
    in.alphaText = forms::toUtf8(Text4[1].text());
    in.intHrDay = d.intHrDay;
    in.intDays = d.intDays;
    in.intMeters = d.intMeters;
    in.locale = locale();
    const HeatLossResults r = computeHeatLoss(in);
    d.sngAlpha = r.sngAlpha;
    return r;
}

void Morvo::writeHeatLossResults(const HeatLossResults& r) {
    // The saving rows' captions differ between pipes and sheets.
    for (int16_t k = 5; k <= 8; ++k) Label3[k].setCaption(langText(r.captionIds[static_cast<size_t>(k - 5)]));

    // λ, α (the α box's write raises Text4_Change), the surface temperature and both heat flows.
    Label4[0].setCaption(forms::toQString(r.Label4[0]));
    Label4[1].setCaption(forms::toQString(r.Label4[1]));
    Text4[1].setText(forms::toQString(r.alphaBoxText));
    for (int16_t k = 2; k <= 4; ++k) Label4[k].setCaption(forms::toQString(r.Label4[static_cast<size_t>(k)]));

    // The saving: watts first, then the percentage, gas, oil and electricity; when the
    // insulated flow exceeds the bare one, "0" four times and then "0%".
    if (r.savingBranch) {
        Label4[6].setCaption(forms::toQString(r.Label4[6]));
        Label4[5].setCaption(forms::toQString(r.Label4[5]));
        for (int16_t k = 7; k <= 9; ++k) Label4[k].setCaption(forms::toQString(r.Label4[static_cast<size_t>(k)]));
    } else {
        for (int16_t k = 6; k <= 9; ++k) Label4[k].setCaption(forms::toQString(r.Label4[static_cast<size_t>(k)]));
        Label4[5].setCaption(forms::toQString(r.Label4[5]));
    }

    // The summary line: hours a day, days and length.
    Label6.setCaption(forms::toQString(SummaryLine(data())));
    Label6.refresh();

    // The object picture for the thickness in the box.
    GetPic(data().intCalcType, wholeNumber(boxValue(txtT[2])));
}

void Morvo::layOutCondensationPanel(bool sheet) {
    // The condensation boxes in place of the heat-loss ones.
    for (auto [i, box] : txtT) box.setVisible(false);
    for (auto [i, box] : txtC) box.setVisible(true);
    if (sheet) hideDiameterRow();
    // The ambient temperature is stepped through the dew-point table, never typed; the
    // thickness is the result, in bold.
    txtC[1].setLocked(true);
    txtC[1].setBackColor(kLightGrey);
    SpinButton1[2].setVisible(false);
    txtC[2].setBackColor(kLightGrey);
    Label1[2].setFontBold(true);
    txtC[2].setFontBold(true);
    // The humidity row shows; the heat flows, the saving and the summary line do not.
    txtC[4].setVisible(true);
    Label7[4].setVisible(true);
    SpinButton1[4].setVisible(true);
    for (forms::VisualControl* control : savingRows()) control->setVisible(false);
    Label1[4].setVisible(true);
}

// Once per program run; the dew-point position comes back from dravix.ini, where Init has just
// written the row of 24 °C and the column of 60 %.
void Morvo::fillCondensationDefaults() {
    fillTemperatureDefault(txtC[0], 0, QStringLiteral("10"));
    fillTemperatureDefault(txtC[1], 1, QStringLiteral("24"));
    if (txtC[4].text().isEmpty()) txtC[4].setText(QStringLiteral("60"));
    dew.intDewRow = wholeNumber(NumberFromText(prog().Ini_Read("dravix.ini", "Init", "A1", "17")));
    dew.intDewCol = wholeNumber(NumberFromText(prog().Ini_Read("dravix.ini", "Init", "A4", "9")));
    fillDiameterDefault(txtC[3]);
    blnFirstCondens = false;
}

// Read the panel as it is now and leave the arithmetic to base/calc/; the α in use is kept.
CondensationResults Morvo::computeCondensationFromPanel() {
    ModuleData& d = data();
    CondensationInputs in;
    for (int16_t i = 0; i <= 4; ++i) in.txtC[static_cast<size_t>(i)] = forms::toUtf8(txtC[i].text());
    in.intCalcType = d.intCalcType;
    in.sngLambda = d.sngLambda;
    in.alphaText = forms::toUtf8(Text4[1].text());
    in.locale = locale();
    const CondensationResults r = computeCondensation(in, dew);
    d.sngAlpha = r.sngAlpha;
    return r;
}

void Morvo::writeCondensationResults(const CondensationResults& r) {
    // The thickness first. One that cannot be given (a negative diameter, or one far beyond any
    // real insulation) leaves the thickness and surface texts empty.
    if (r.thicknessText.empty()) {
        // No thickness to give: the box stays empty. Its Change rules are held off for this
        // write, as under Bereken, so that a mode button's direct run does not turn the empty
        // text into "0", which would read as no insulation needed.
        const QScopedValueRollback busy(blnBusy, true);
        txtC[2].setText(QString());
    } else {
        txtC[2].setText(forms::toQString(r.thicknessText));
    }
    Text2[2].setCaption(forms::toQString(r.inchText));
    Text2[2].setVisible(r.inchShown);
    Label8[2].setVisible(r.inchShown);
    Text2[2].refresh();
    txtC[2].refresh();

    // λ, α (the α box's write raises Text4_Change) and the surface temperature.
    Label4[0].setCaption(forms::toQString(r.lambdaText));
    Label4[1].setCaption(forms::toQString(r.alphaText));
    Text4[1].setText(forms::toQString(r.alphaText));
    Label4[2].setCaption(forms::toQString(r.surfaceText));

    // The object picture for the thickness, when there is one.
    if (r.pictureThickness) GetPic(data().intCalcType, *r.pictureThickness);
}

float Morvo::Trt_DauwPunt(float T, float RH) { return kalvano::Trt_DauwPunt(dew, T, RH); }

void Morvo::GetPic(int16_t calcType, int16_t thickness) {
    int number = 0;
    if (calcType == FlatSheet) {
        number = thickness == 0 ? 19 : 20;
    } else {
        // Thickness classes bounded by the first five thickness steps; above them class 5.
        int thicknessClass = 5;
        for (int i = 0; i <= 4; ++i) {
            if (thickness <= arrThickSteps.at(static_cast<size_t>(i))) {
                thicknessClass = i;
                break;
            }
        }
        number = 3 * thicknessClass + calcType + 1;
    }
    if (number < 1 || number > ImgPipes.count()) return;  // no such type: the picture stays
    Picture2.setPicture(ImgPipes.picture(number));
    Picture2.refresh();
}

void Morvo::Color(float temperature, int16_t index) {
    const double T = temperature;
    forms::Color color = 0;
    if (T == 0) {
        color = kWhite;
    } else if (T > 0 && T <= 125) {
        const int16_t g = wholeNumber(255 - 2 * T);
        color = forms::RGB(255, g, g);
    } else if (T < 0 && T >= -80) {
        const int16_t b = wholeNumber(255 - 3 * std::abs(T));
        color = forms::RGB(b, b, 255);
    } else {
        return;  // beyond both scales the caption keeps its colour
    }
    Label1[index].setBackColor(color);
    Label1[index].refresh();
}

}  // namespace kalvano

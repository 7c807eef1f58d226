// The main window's make-up, one step per area: every control at its design place (twips, kept
// in small tables beside the step that uses them), its colours, fonts and first visibility, the
// window's pictures, and the wiring of the handlers.

#include "mainwindow/morvo.h"

#include "base/calc/shared_rules.h"
#include "forms/text.h"
#include "program/apply_language.h"
#include "program/palette.h"

#include <QIcon>
#include <QWidget>

namespace kalvano {

using forms::Picture;

namespace {

// A control's place on the window (or in its container), in twips.
struct Place {
    float left, top, width, height;
};

void place(forms::VisualControl& control, const Place& p) { control.move(p.left, p.top, p.width, p.height); }

void transparent(forms::VisualControl& control) { control.setBackStyle(forms::backStyleTransparent); }

}  // namespace

// The window is built step by step, in the order its controls have always been given their
// looks; the handlers are wired last, so that no set-up write runs one.
Morvo::Morvo(forms::Application& app) : MainWindow(app, windows::kMorvo) {
    setUpWindow();
    setUpMenu();
    setUpFooter();
    setUpToolbar();
    setUpInputRows();
    setUpHumidityRow();
    setUpLengthRow();
    setUpResultRows();
    setUpObjectArea();
    setUpTotals();
    setUpTooltip();
    wireToolbar();
    wireMenuAndTotals();
    wireInputs();
}

void Morvo::setUpWindow() {
    setBorderStyle(forms::BorderStyle::Fixed);
    setClientSize(10965, 8490);
    setBackColor(kWhite);
    setPicture(Picture::load(QStringLiteral(":/pictures/brand.svg")));
    window()->setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.svg")));
}

namespace {
// The four menu labels stand one under the other; the first has no action and stays hidden.
constexpr float kMenuTops[] = {1890, 2550, 3060, 3630};
constexpr float kMenuLeft = 120, kMenuWidth = 1245, kMenuHeight = 495;
}  // namespace

void Morvo::setUpMenu() {
    for (auto [i, label] : lblMenu) {
        label.move(kMenuLeft, kMenuTops[i], kMenuWidth, kMenuHeight);
        transparent(label);
        label.setForeColor(kMenuYellow);
        label.setCaption(QStringLiteral("Menuitem%1").arg(i));
    }
    lblMenu[0].setVisible(false);
}

// The footer strip at its design place; Form_Resize keeps it at the bottom edge.
void Morvo::setUpFooter() {
    place(Label5, {0, 6540, 9555, 435});
    transparent(Label5);
}

namespace {
constexpr Place kToolbarStrip{1140, 1020, 4855, 465};

// The twelve buttons from left to right: group and index (as toolbarButton takes them), Left in
// the strip, and the name of their icons.
struct ToolbarButtonPlace {
    int16_t group, index;
    float left;
    const char* icon;
};
constexpr ToolbarButtonPlace kToolbarButtons[] = {
    {0, 0, 90, "totals"},           {1, 0, 480, "steel"},         {1, 1, 840, "copper"},
    {1, 2, 1200, "plastic"},        {1, 3, 1560, "sheet"},        {2, 0, 1980, "heat"},
    {2, 1, 2370, "condens"},        {3, 0, 2820, "alpha"},        {4, 0, 3270, "lambda_product"},
    {4, 1, 3630, "lambda_032"},     {4, 2, 3990, "lambda_034"},   {5, 0, 4410, "settings"},
};

// A toolbar button: graphical, no caption, 345 x 345 at Top 60 of the strip. The first picture
// is what it shows, the second the store of its normal look, the third its highlighted look.
void setUpToolbarButton(forms::CommandButton& button, float left, const QString& icon) {
    button.move(left, 60, 345, 345);
    button.setCaption(QString());
    button.setGraphical(true);
    const Picture normal = Picture::load(QStringLiteral(":/pictures/toolbar/%1_normal.svg").arg(icon));
    button.setPicture(normal);
    button.setDownPicture(normal);
    button.setDisabledPicture(Picture::load(QStringLiteral(":/pictures/toolbar/%1_high.svg").arg(icon)));
}
}  // namespace

void Morvo::setUpToolbar() {
    place(picToolbar, kToolbarStrip);
    picToolbar.setBackColor(forms::colorMenuBar);
    for (const ToolbarButtonPlace& b : kToolbarButtons)
        setUpToolbarButton(toolbarButton(b.group, b.index), b.left, QString::fromLatin1(b.icon));
    cmdToolBar4[2].setVisible(false);
}

namespace {
// Rows 0 to 3 (medium and ambient temperature, thickness, diameter), which stand on screen in
// the order 0, 1, 3, 2. What differs from row to row; the rest is the same for all of them.
struct InputRow {
    float captionTop, boxTop, unitLeft, unitTop, valueLeft, valueTop, valueUnitLeft, spinTop;
    const char* unit;
    const char* valueUnit;
};
constexpr InputRow kInputRows[] = {
    {2040, 2070, 4980, 2070, 5460, 2070, 6150, 2040, "°C", "°F"},
    {2430, 2400, 4980, 2430, 5460, 2430, 6150, 2400, "°C", "°F"},
    {3150, 3105, 4980, 3150, 5475, 3150, 6180, 3105, "mm", "inch"},
    {2790, 2745, 4980, 2790, 5475, 2790, 6150, 2760, "mm", "inch"},
};
// Of rows 0 to 3 only the thickness's caption shows at design, in bold.
constexpr int16_t kHiddenCaptionRows[] = {0, 1, 3};
constexpr float kCaptionLeft = 1845, kCaptionWidth = 2505;
constexpr float kBoxLeft = 4410, kBoxWidth = 500, kBoxHeight = 285;
constexpr float kUnitWidth = 465, kValueWidth = 540, kValueUnitWidth = 480, kRowHeight = 255;
constexpr float kSpinLeft = 6660, kSpinWidth = 240, kSpinHeight = 315;
}  // namespace

void Morvo::setUpInputRows() {
    for (int16_t i = 0; i <= 3; ++i) {
        const InputRow& row = kInputRows[i];
        Label1[i].move(kCaptionLeft, row.captionTop, kCaptionWidth, kRowHeight);
        transparent(Label1[i]);
        for (forms::TextBox* box : {&txtT[i], &txtC[i]}) {
            box->move(kBoxLeft, row.boxTop, kBoxWidth, kBoxHeight);
            box->setBackColor(kWhite);
        }
        Label7[i].move(row.unitLeft, row.unitTop, kUnitWidth, kRowHeight);
        Label7[i].setCaption(QString::fromUtf8(row.unit));
        transparent(Label7[i]);
        Text2[i].move(row.valueLeft, row.valueTop, kValueWidth, kBoxHeight);
        transparent(Text2[i]);
        Label8[i].move(row.valueUnitLeft, row.valueTop, kValueUnitWidth, kRowHeight);
        Label8[i].setCaption(QString::fromUtf8(row.valueUnit));
        transparent(Label8[i]);
        SpinButton1[i].move(kSpinLeft, row.spinTop, kSpinWidth, kSpinHeight);
        SpinButton1[i].setVisible(false);
    }
    for (int16_t i : kHiddenCaptionRows) Label1[i].setVisible(false);
    Label1[2].setFontBold(true);
    Text2[0].setVisible(false);
    Text2[1].setVisible(false);
}

// Row 4, the relative humidity: a condensation box only, locked (its spin arrows step it).
void Morvo::setUpHumidityRow() {
    Label1[4].move(kCaptionLeft, 3480, kCaptionWidth, kRowHeight);
    Label1[4].setVisible(false);
    transparent(Label1[4]);
    txtC[4].move(kBoxLeft, 3450, kBoxWidth, kBoxHeight);
    txtC[4].setBackColor(kWhite);
    txtC[4].setLocked(true);
    Label7[4].move(5010, 3450, kUnitWidth, kRowHeight);
    Label7[4].setCaption(QString());
    transparent(Label7[4]);
    SpinButton1[4].move(kSpinLeft, 3480, kSpinWidth, kSpinHeight);
    SpinButton1[4].setVisible(false);
}

// Row 5, the length: caption, box and spin control, all shown.
void Morvo::setUpLengthRow() {
    Label1[5].move(1560, 3840, 4185, kRowHeight);
    transparent(Label1[5]);
    txtmtrs.move(5820, 3840, 760, kBoxHeight);
    txtmtrs.setBackColor(kWhite);
    txtmtrs.setText(QStringLiteral("0"));
    txtmtrs.setTabStop(false);
    SpinButton1[5].move(kSpinLeft, 3840, kSpinWidth, kSpinHeight);
}

namespace {
// Result rows 0 to 8: the caption Label3(k) and the unit Label9(k). The values Label4 are one
// more, because the saving row shows a percentage before its watts.
struct ResultRow {
    float captionLeft, captionTop, captionWidth, unitTop;
    const char* unit;
};
constexpr ResultRow kResultRows[] = {
    {2145, 4305, 2505, 4320, "W/mK"}, {2145, 4650, 2505, 4650, "W/m²K"}, {2355, 5040, 2505, 5040, "°C"},
    {2355, 5400, 2505, 5400, "W/m"},  {2355, 5760, 2505, 5760, "W/m"},   {3630, 6090, 705, 6090, "W/m"},
    {2355, 6645, 2505, 6630, "m³"},   {2355, 7005, 2505, 6990, "litres"}, {2355, 7365, 2505, 7395, "kWh"},
};
constexpr float kResultCaptionHeight = 195, kResultUnitLeft = 6255, kResultUnitWidth = 1095;
struct ValuePlace {
    float left, top, width;
};
constexpr ValuePlace kResultValues[] = {
    {5190, 4305, 825}, {5190, 4650, 825}, {5190, 5040, 825}, {5190, 5400, 825}, {5190, 5760, 825},
    {4440, 6090, 465}, {5190, 6090, 825}, {4950, 6645, 1065}, {5010, 7005, 1005}, {4950, 7365, 1065},
};
// The λ and α symbols beside rows 0 and 1.
constexpr const char* kSymbols[] = {"λ", "α"};
constexpr float kSymbolTops[] = {4275, 4635};
constexpr Place kAlphaBox{5760, 4620, 255, 285};
}  // namespace

void Morvo::setUpResultRows() {
    for (int16_t k = 0; k <= 8; ++k) {
        const ResultRow& row = kResultRows[k];
        Label3[k].move(row.captionLeft, row.captionTop, row.captionWidth, kResultCaptionHeight);
        Label3[k].setVisible(false);
        transparent(Label3[k]);
        Label9[k].move(kResultUnitLeft, row.unitTop, kResultUnitWidth, kRowHeight);
        Label9[k].setCaption(QString::fromUtf8(row.unit));
        transparent(Label9[k]);
    }
    for (int16_t k = 0; k <= 9; ++k) {
        Label4[k].move(kResultValues[k].left, kResultValues[k].top, kResultValues[k].width, kRowHeight);
        Label4[k].setFontBold(true);
        Label4[k].setVisible(false);
        transparent(Label4[k]);
    }
    for (int16_t k = 0; k <= 1; ++k) {
        Label2[k].move(4725, kSymbolTops[k], 195, kRowHeight);
        Label2[k].setBackColor(kLightGrey);
        Label2[k].setCaption(QString::fromUtf8(kSymbols[k]));
    }
    place(Text4[1], kAlphaBox);
    Text4[1].setVisible(false);
    // The rule between the inputs and the results.
    Line1.setPoints(1560, 4200, 6960, 4200);
}

// The product box, the type's title and the object picture with its twenty pictures.
void Morvo::setUpObjectArea() {
    place(Combo1, {8520, 2490, 1935, 315});
    place(Label0, {8520, 3060, 2445, 255});
    Label0.setVisible(false);
    Label0.setFontBold(true);
    transparent(Label0);
    place(Picture2, {7500, 4170, 3855, 2175});
    Picture2.setVisible(false);
    Picture2.setBackColor(kWhite);
    for (int n = 1; n <= 20; ++n)
        ImgPipes.add(Picture::load(QStringLiteral(":/pictures/objects/pic%1.svg").arg(n, 2, 10, QLatin1Char('0'))));
}

// The totals button and icon, the summary line and the language line.
void Morvo::setUpTotals() {
    place(cmdAdd, {4320, 7740, 1695, 255});
    cmdAdd.setCaption(QStringLiteral("Add to Total"));
    cmdAdd.setFontBold(true);
    place(picTotal, {3990, 7740, 240, 240});
    picTotal.setBackColor(kWhite);
    picTotal.setPicture(Picture::load(QStringLiteral(":/pictures/totals_icon.svg")));
    place(Label6, {1500, 6360, 4425, 195});
    Label6.setVisible(false);
    transparent(Label6);
    place(Label10, {960, 8040, 3165, 375});
    Label10.setFontBold(true);
    transparent(Label10);
}

// The tooltip box, above everything else.
void Morvo::setUpTooltip() {
    place(picToolTip, {1410, 1470, 1665, 375});
    picToolTip.setVisible(false);
    picToolTip.setBackColor(kTooltipYellow);
    place(LblTooltip, {30, 0, 1425, 480});
    transparent(LblTooltip);
    LblTooltip.setForeColor(forms::colorWindowText);
    picToolTip.widget()->raise();
}

// A click on the toolbar, its tooltip, a spin arrow or the add button first finishes a typed
// text that waits, as leaving its box does: none of them may act on a text the rules have not
// yet seen.
std::function<void()> Morvo::afterTyping(std::function<void()> handler) {
    return [this, handler = std::move(handler)] {
        finishTypedTexts();
        handler();
    };
}

// Each indexed group of toolbar buttons hands its index to its Click and MouseMove handlers.
void Morvo::wireToolbar() {
    using ClickOf = void (Morvo::*)(int16_t);
    using MoveOf = void (Morvo::*)(int16_t, int16_t, int16_t, float, float);
    const auto wireGroup = [this](forms::ControlArray<forms::CommandButton>& group, ClickOf click, MoveOf move) {
        group.wire([this, click, move](forms::CommandButton& b, int16_t i) {
            b.onClick = afterTyping([this, click, i] { (this->*click)(i); });
            b.onMouseMove = [this, move, i](int16_t bt, int16_t sh, float x, float y) { (this->*move)(i, bt, sh, x, y); };
        });
    };
    wireGroup(cmdToolBar0, &Morvo::cmdToolBar0_Click, &Morvo::cmdToolBar0_MouseMove);
    wireGroup(cmdToolBar1, &Morvo::cmdToolBar1_Click, &Morvo::cmdToolBar1_MouseMove);
    wireGroup(cmdToolBar3, &Morvo::cmdToolBar3_Click, &Morvo::cmdToolBar3_MouseMove);
    wireGroup(cmdToolBar4, &Morvo::cmdToolBar4_Click, &Morvo::cmdToolBar4_MouseMove);
    wireGroup(cmdToolBar5, &Morvo::cmdToolBar5_Click, &Morvo::cmdToolBar5_MouseMove);
    cmdToolBarT.onClick = afterTyping([this] { cmdToolBarT_Click(); });
    cmdToolBarT.onMouseMove = [this](int16_t bt, int16_t sh, float x, float y) { cmdToolBarT_MouseMove(bt, sh, x, y); };
    cmdToolBarC.onClick = afterTyping([this] { cmdToolBarC_Click(); });
    cmdToolBarC.onMouseMove = [this](int16_t bt, int16_t sh, float x, float y) { cmdToolBarC_MouseMove(bt, sh, x, y); };
    LblTooltip.onClick = afterTyping([this] { LblTooltip_Click(); });
}

void Morvo::wireMenuAndTotals() {
    lblMenu.wire([this](forms::Label& label, int16_t i) { label.onClick = [this, i] { lblMenu_Click(i); }; });
    Combo1.onClick = [this] { Combo1_Click(); };
    // A record keeps the texts on view: a typed text that waits is finished first.
    cmdAdd.onClick = afterTyping([this] { cmdAdd_Click(); });
    picTotal.onClick = [this] { picTotal_Click(); };
}

void Morvo::wireInputs() {
    // The input boxes' texts carry a point in every locale, so the comma key types one there.
    const bool commaLocale = locale().decimal == ',';
    txtT.wire([this, commaLocale](forms::TextBox& box, int16_t i) {
        box.onChange = [this, i] { txtT_Change(i); };
        box.onLostFocus = box.onEnter = [this, i] { txtT_LostFocus(i); };
        box.setCommaTypesPoint(commaLocale);
    });
    txtC.wire([this, commaLocale](forms::TextBox& box, int16_t i) {
        box.onChange = [this, i] { txtC_Change(i); };
        box.onLostFocus = box.onEnter = [this, i] { txtC_LostFocus(i); };
        box.setCommaTypesPoint(commaLocale);
    });
    txtmtrs.onChange = [this] { txtmtrs_Change(); };
    txtmtrs.onLostFocus = txtmtrs.onEnter = [this] { txtmtrs_LostFocus(); };
    txtmtrs.setCommaTypesPoint(commaLocale);
    Text4.wire([this](forms::TextBox& box, int16_t i) { box.onChange = [this, i] { Text4_Change(i); }; });
    SpinButton1.wire([this](forms::UpDown& spin, int16_t i) {
        spin.onUpClick = afterTyping([this, i] { SpinButton1_UpClick(i); });
        spin.onDownClick = afterTyping([this, i] { SpinButton1_DownClick(i); });
    });
}

QString Morvo::langText(int id) {
    if (id < 0 || id >= kLanguageTexts) return {};
    return LanguageText(data(), id);
}

int16_t Morvo::wholeNumber(double value) { return toInt16Held(value); }

}  // namespace kalvano

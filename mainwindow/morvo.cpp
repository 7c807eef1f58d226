// The main window's make-up: every control at its design place (twips), its colours, fonts and
// first visibility, the window's pictures, and the wiring of the handlers.

#include "mainwindow/morvo.h"

#include "calc/shared_rules.h"
#include "core/apply_language.h"
#include "forms/text.h"

#include <QIcon>
#include <QWidget>

#include <functional>

namespace kalvano {

using forms::Picture;
using forms::RGB;

namespace {

constexpr forms::Color kWhite = RGB(255, 255, 255);
constexpr forms::Color kYellow = RGB(255, 255, 0);
constexpr forms::Color kLightGrey = RGB(224, 224, 224);
constexpr forms::Color kTooltipYellow = RGB(255, 255, 192);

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

void transparent(forms::VisualControl& control) { control.setBackStyle(forms::backStyleTransparent); }

}  // namespace

Morvo::Morvo(forms::Application& app) : MainWindow(app, windows::kMorvo) {
    setBorderStyle(forms::BorderStyle::Fixed);
    setClientSize(10965, 8490);
    setBackColor(kWhite);
    setPicture(Picture::load(QStringLiteral(":/pictures/brand.svg")));
    window()->setWindowIcon(QIcon(QStringLiteral(":/pictures/app_icon.svg")));

    // ---- left-hand menu ----
    const float menuTops[] = {1890, 2550, 3060, 3630};
    for (auto [i, label] : lblMenu) {
        label.move(120, menuTops[i], 1245, 495);
        transparent(label);
        label.setForeColor(kYellow);
        label.setCaption(QStringLiteral("Menuitem%1").arg(i));
    }
    lblMenu[0].setVisible(false);

    // ---- footer strip (Form_Resize places it) ----
    Label5.move(0, 6540, 9555, 435);
    transparent(Label5);

    // ---- toolbar strip ----
    picToolbar.move(1140, 1020, 4855, 465);
    picToolbar.setBackColor(forms::colorMenuBar);
    setUpToolbarButton(cmdToolBar0[0], 90, QStringLiteral("totals"));
    setUpToolbarButton(cmdToolBar1[0], 480, QStringLiteral("steel"));
    setUpToolbarButton(cmdToolBar1[1], 840, QStringLiteral("copper"));
    setUpToolbarButton(cmdToolBar1[2], 1200, QStringLiteral("plastic"));
    setUpToolbarButton(cmdToolBar1[3], 1560, QStringLiteral("sheet"));
    setUpToolbarButton(cmdToolBarT, 1980, QStringLiteral("heat"));
    setUpToolbarButton(cmdToolBarC, 2370, QStringLiteral("condens"));
    setUpToolbarButton(cmdToolBar3[0], 2820, QStringLiteral("alpha"));
    setUpToolbarButton(cmdToolBar4[0], 3270, QStringLiteral("lambda_product"));
    setUpToolbarButton(cmdToolBar4[1], 3630, QStringLiteral("lambda_032"));
    setUpToolbarButton(cmdToolBar4[2], 3990, QStringLiteral("lambda_034"));
    setUpToolbarButton(cmdToolBar5[0], 4410, QStringLiteral("settings"));
    cmdToolBar4[2].setVisible(false);

    // ---- input rows; the rows stand on screen in the order 0, 1, 3, 2, 4, 5 ----
    struct InputRow {
        float captionTop, boxTop, unitLeft, unitTop, valueLeft, valueTop, value2Left, spinTop;
        const char* unit;
        const char* unit2;
    };
    const InputRow rows[] = {
        {2040, 2070, 4980, 2070, 5460, 2070, 6150, 2040, "°C", "°F"},
        {2430, 2400, 4980, 2430, 5460, 2430, 6150, 2400, "°C", "°F"},
        {3150, 3105, 4980, 3150, 5475, 3150, 6180, 3105, "mm", "inch"},
        {2790, 2745, 4980, 2790, 5475, 2790, 6150, 2760, "mm", "inch"},
    };
    for (int16_t i = 0; i <= 3; ++i) {
        const InputRow& row = rows[i];
        Label1[i].move(1845, row.captionTop, 2505, 255);
        transparent(Label1[i]);
        for (forms::TextBox* box : {&txtT[i], &txtC[i]}) {
            box->move(4410, row.boxTop, 500, 285);
            box->setBackColor(kWhite);
        }
        Label7[i].move(row.unitLeft, row.unitTop, 465, 255);
        Label7[i].setCaption(QString::fromUtf8(row.unit));
        transparent(Label7[i]);
        Text2[i].move(row.valueLeft, row.valueTop, 540, 285);
        transparent(Text2[i]);
        Label8[i].move(row.value2Left, row.valueTop, 480, 255);
        Label8[i].setCaption(QString::fromUtf8(row.unit2));
        transparent(Label8[i]);
        SpinButton1[i].move(6660, row.spinTop, 240, 315);
        SpinButton1[i].setVisible(false);
    }
    for (int16_t i : {0, 1, 3}) Label1[i].setVisible(false);
    Label1[2].setFontBold(true);
    Text2[0].setVisible(false);
    Text2[1].setVisible(false);

    // Row 4, the relative humidity: a condensation box only, locked (its spin arrows step it).
    Label1[4].move(1845, 3480, 2505, 255);
    Label1[4].setVisible(false);
    transparent(Label1[4]);
    txtC[4].move(4410, 3450, 500, 285);
    txtC[4].setBackColor(kWhite);
    txtC[4].setLocked(true);
    Label7[4].move(5010, 3450, 465, 255);
    Label7[4].setCaption(QString());
    transparent(Label7[4]);
    SpinButton1[4].move(6660, 3480, 240, 315);
    SpinButton1[4].setVisible(false);

    // Row 5, the length: caption, box and spin control, all shown.
    Label1[5].move(1560, 3840, 4185, 255);
    transparent(Label1[5]);
    txtmtrs.move(5820, 3840, 760, 285);
    txtmtrs.setBackColor(kWhite);
    txtmtrs.setText(QStringLiteral("0"));
    txtmtrs.setTabStop(false);
    SpinButton1[5].move(6660, 3840, 240, 315);

    // ---- result rows ----
    struct ResultRow {
        float captionLeft, captionTop, unitTop;
        const char* unit;
    };
    const ResultRow results[] = {
        {2145, 4305, 4320, "W/mK"}, {2145, 4650, 4650, "W/m²K"}, {2355, 5040, 5040, "°C"},
        {2355, 5400, 5400, "W/m"},  {2355, 5760, 5760, "W/m"},   {3630, 6090, 6090, "W/m"},
        {2355, 6645, 6630, "m³"},   {2355, 7005, 6990, "litres"}, {2355, 7365, 7395, "kWh"},
    };
    for (int16_t k = 0; k <= 8; ++k) {
        const ResultRow& row = results[k];
        Label3[k].move(row.captionLeft, row.captionTop, k == 5 ? 705 : 2505, 195);
        Label3[k].setVisible(false);
        transparent(Label3[k]);
        Label9[k].move(6255, row.unitTop, 1095, 255);
        Label9[k].setCaption(QString::fromUtf8(row.unit));
        transparent(Label9[k]);
    }
    struct ValuePlace {
        float left, top, width;
    };
    const ValuePlace values[] = {
        {5190, 4305, 825}, {5190, 4650, 825}, {5190, 5040, 825}, {5190, 5400, 825}, {5190, 5760, 825},
        {4440, 6090, 465}, {5190, 6090, 825}, {4950, 6645, 1065}, {5010, 7005, 1005}, {4950, 7365, 1065},
    };
    for (int16_t k = 0; k <= 9; ++k) {
        Label4[k].move(values[k].left, values[k].top, values[k].width, 255);
        Label4[k].setFontBold(true);
        Label4[k].setVisible(false);
        transparent(Label4[k]);
    }
    const char* symbols[] = {"λ", "α"};
    for (int16_t k = 0; k <= 1; ++k) {
        Label2[k].move(4725, k == 0 ? 4275 : 4635, 195, 255);
        Label2[k].setBackColor(kLightGrey);
        Label2[k].setCaption(QString::fromUtf8(symbols[k]));
    }
    Text4[1].move(5760, 4620, 255, 285);
    Text4[1].setVisible(false);
    Line1.setPoints(1560, 4200, 6960, 4200);

    // ---- product, type title, object picture ----
    Combo1.move(8520, 2490, 1935, 315);
    Label0.move(8520, 3060, 2445, 255);
    Label0.setVisible(false);
    Label0.setFontBold(true);
    transparent(Label0);
    Picture2.move(7500, 4170, 3855, 2175);
    Picture2.setVisible(false);
    Picture2.setBackColor(kWhite);
    for (int n = 1; n <= 20; ++n)
        ImgPipes.add(Picture::load(QStringLiteral(":/pictures/objects/pic%1.svg").arg(n, 2, 10, QLatin1Char('0'))));

    // ---- totals, summary line, footer, language line ----
    cmdAdd.move(4320, 7740, 1695, 255);
    cmdAdd.setCaption(QStringLiteral("Add to Total"));
    cmdAdd.setFontBold(true);
    picTotal.move(3990, 7740, 240, 240);
    picTotal.setBackColor(kWhite);
    picTotal.setPicture(Picture::load(QStringLiteral(":/pictures/totals_icon.svg")));
    Label6.move(1500, 6360, 4425, 195);
    Label6.setVisible(false);
    transparent(Label6);
    Label10.move(960, 8040, 3165, 375);
    Label10.setFontBold(true);
    transparent(Label10);

    // ---- the tooltip box, above everything else ----
    picToolTip.move(1410, 1470, 1665, 375);
    picToolTip.setVisible(false);
    picToolTip.setBackColor(kTooltipYellow);
    LblTooltip.move(30, 0, 1425, 480);
    transparent(LblTooltip);
    LblTooltip.setForeColor(forms::colorWindowText);
    picToolTip.widget()->raise();

    // ---- handlers ----
    // Each indexed group of toolbar buttons hands its index to its Click and MouseMove handlers.
    // A click on the toolbar, its tooltip or a spin arrow first finishes a typed text that waits,
    // as leaving its box does: none of them may act on a text the rules have not yet seen.
    const auto afterTyping = [this](std::function<void()> handler) {
        return [this, handler = std::move(handler)] {
            finishTypedTexts();
            handler();
        };
    };
    using ClickOf = void (Morvo::*)(int16_t);
    using MoveOf = void (Morvo::*)(int16_t, int16_t, int16_t, float, float);
    const auto wireGroup = [this, afterTyping](forms::ControlArray<forms::CommandButton>& group, ClickOf click, MoveOf move) {
        group.wire([this, click, move, afterTyping](forms::CommandButton& b, int16_t i) {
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
    lblMenu.wire([this](forms::Label& label, int16_t i) { label.onClick = [this, i] { lblMenu_Click(i); }; });

    Combo1.onClick = [this] { Combo1_Click(); };
    // A record keeps the texts on view: a typed text that waits is finished first.
    cmdAdd.onClick = afterTyping([this] { cmdAdd_Click(); });
    picTotal.onClick = [this] { picTotal_Click(); };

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
    txtmtrs.setCommaTypesPoint(commaLocale);
    Text4.wire([this](forms::TextBox& box, int16_t i) { box.onChange = [this, i] { Text4_Change(i); }; });
    SpinButton1.wire([this, afterTyping](forms::UpDown& spin, int16_t i) {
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

// The toolbar strip: six radio groups of picture buttons, the picture swap that marks the
// selected button of a group, the buttons' actions, and the window's own tooltip box.

#include "mainwindow/morvo.h"

#include "base/calc/shared_rules.h"
#include "program/apply_language.h"
#include "program/palette.h"

namespace kalvano {

void Morvo::Init_toolbar() {
    picToolbar.setTop(1020);
    picToolbar.setLeft(1150);
    picToolbar.setHeight(385);
    // 20 twips above and below each button in the 385-high strip.
    cmdToolBar0[0].setTop(20);
    for (auto [i, button] : cmdToolBar1) button.setTop(20);
    cmdToolBarC.setTop(20);
    cmdToolBarT.setTop(20);
    cmdToolBar3[0].setTop(20);
    for (auto [i, button] : cmdToolBar4) button.setTop(20);
    cmdToolBar5[0].setTop(20);
    LblTooltip.setTop(0);
    picToolTip.setHeight(LblTooltip.height());
    picToolTip.setWidth(LblTooltip.width() + 100);
    // Marks that differ from the buttons Init presses next, so each of those clicks swaps.
    data().arrToolbarSel[1] = 1;
    data().arrToolbarSel[2] = 1;
    data().arrToolbarSel[4] = 0;
}

forms::CommandButton& Morvo::toolbarButton(int16_t group, int16_t index) {
    switch (group) {
        case 0: return cmdToolBar0[index];
        case 1: return cmdToolBar1[index];
        case 2: return index == 0 ? cmdToolBarT : cmdToolBarC;
        case 3: return cmdToolBar3[index];
        case 4: return cmdToolBar4[index];
        default: return cmdToolBar5[index];
    }
}

void Morvo::selectToolbarButton(int16_t group, int16_t index) {
    int16_t& mark = data().arrToolbarSel[static_cast<size_t>(group)];
    if (mark != index) {
        // The button selected before gets its normal look back from its second picture; the
        // clicked one stores its normal look there and shows its highlighted third picture.
        forms::CommandButton& previous = toolbarButton(group, mark);
        previous.setPicture(previous.downPicture());
        forms::CommandButton& clicked = toolbarButton(group, index);
        clicked.setDownPicture(clicked.picture());
        clicked.setPicture(clicked.disabledPicture());
    }
    mark = index;
    picToolTip.setVisible(false);
}

void Morvo::cmdToolBar0_Click(int16_t Index) {
    selectToolbarButton(0, Index);
    prog().totalsWindow().show();
}

void Morvo::cmdToolBar1_Click(int16_t Index) {
    Label4[1].setBackColor(kLightGrey);
    selectToolbarButton(1, Index);
    data().sngAlpha = defaultAlpha(Index);
    Select_Calculation(Index);
}

void Morvo::cmdToolBarT_Click() {
    strMode = QStringLiteral("T");
    cmdAdd.setVisible(true);
    picTotal.setVisible(true);
    // Directly, not through Bereken: the busy flag stays clear, so the calculation's own writes
    // run the boxes' full Change handlers.
    Bereken_Morvo();
    selectToolbarButton(2, 0);
}

void Morvo::cmdToolBarC_Click() {
    strMode = QStringLiteral("C");
    cmdAdd.setVisible(false);
    picTotal.setVisible(false);
    Bereken_Condens();
    selectToolbarButton(2, 1);
}

void Morvo::cmdToolBar3_Click(int16_t Index) {
    selectToolbarButton(3, Index);
    New_Alpha();
}

void Morvo::cmdToolBar4_Click(int16_t Index) {
    selectToolbarButton(4, Index);
    Select_Lambda(Index);
}

void Morvo::cmdToolBar5_Click(int16_t Index) {
    selectToolbarButton(5, Index);
    Open_Settings();
}

void Morvo::hoverToolbarButton(int16_t group, int16_t index, forms::CommandButton& button, int textId,
                               float offset) {
    intHoverGroup = group;
    arrHoverIdx[static_cast<size_t>(group)] = index;
    LblTooltip.setCaption(langText(textId));
    // Over the lower 100 twips of the button (75 for the type buttons), 150 twips to its right.
    picToolTip.setTop(button.top() + picToolbar.top() + button.height() - 100.0f + offset);
    picToolTip.setLeft(button.left() + picToolbar.left() + 150.0f);
    picToolTip.setVisible(true);
}

void Morvo::cmdToolBar0_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
    hoverToolbarButton(0, Index, cmdToolBar0[Index], 96, 0);
}

void Morvo::cmdToolBar1_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
    hoverToolbarButton(1, Index, cmdToolBar1[Index], CalcTypeTitleId(Index), 25);
}

void Morvo::cmdToolBarT_MouseMove(int16_t, int16_t, float, float) { hoverToolbarButton(2, 0, cmdToolBarT, 6, 0); }

void Morvo::cmdToolBarC_MouseMove(int16_t, int16_t, float, float) { hoverToolbarButton(2, 1, cmdToolBarC, 7, 0); }

void Morvo::cmdToolBar3_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
    hoverToolbarButton(3, Index, cmdToolBar3[Index], 44, 0);
}

void Morvo::cmdToolBar4_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
    static constexpr int kTexts[] = {47, 50, 56};
    hoverToolbarButton(4, Index, cmdToolBar4[Index], Index >= 0 && Index <= 2 ? kTexts[Index] : -1, 0);
}

void Morvo::cmdToolBar5_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
    hoverToolbarButton(5, Index, cmdToolBar5[Index], 57, 0);
}

void Morvo::Form_MouseMove(int16_t, int16_t, float, float) { picToolTip.setVisible(false); }

void Morvo::LblTooltip_Click() {
    // A click on the tooltip acts as a click on the button it stands for: focus, then its Click.
    const int16_t g = intHoverGroup;
    const int16_t i = arrHoverIdx[static_cast<size_t>(g)];
    if (g >= 0 && g <= 5 && (g != 2 || i == 0 || i == 1)) {
        toolbarButton(g, i).setFocus();
        switch (g) {
            case 0: cmdToolBar0_Click(i); break;
            case 1: cmdToolBar1_Click(i); break;
            case 2: i == 0 ? cmdToolBarT_Click() : cmdToolBarC_Click(); break;
            case 3: cmdToolBar3_Click(i); break;
            case 4: cmdToolBar4_Click(i); break;
            default: cmdToolBar5_Click(i); break;
        }
    }
    picToolTip.setVisible(false);
}

}  // namespace kalvano

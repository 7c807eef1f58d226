// The toolbar: the picture swap of the selected button, the mode buttons, and the tooltip box
// with its places and its click.

#include "tests/support/program_fixture.h"

#include "dialogs/settings.h"
#include "mainwindow/morvo.h"
#include "program/apply_language.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

namespace kalvano {
namespace {

using testing::TestProgram;

// A button counts as highlighted when its picture's resource key ends in "_high.svg", so these
// tests check the look the user sees rather than the selection array alone.
bool highlighted(const forms::CommandButton& button) { return button.picture().key().endsWith(QLatin1String("_high.svg")); }

TEST(MorvoToolbar, TooltipStandsUnderTheButtonWithItsText) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdAdd.userClick();  // a record shows the totals button
    // The totals button is hidden at start-up until the table holds a record, so this guard keeps
    // the first case from measuring a hidden button.
    ASSERT_TRUE(m.cmdToolBar0[0].visible());

    struct Case {
        forms::CommandButton* button;
        const char* text;
        float left, top;
    };
    const Case cases[] = {
        {&m.cmdToolBar0[0], "Show totals", 1390, 1285}, {&m.cmdToolBar1[2], "Plastic pipe", 2500, 1310},
        {&m.cmdToolBar1[3], "Flat sheet", 2860, 1310},  {&m.cmdToolBarT, "Heat loss", 3280, 1285},
        {&m.cmdToolBarC, "Condensation", 3670, 1285},   {&m.cmdToolBar3[0], "Alpha", 4120, 1285},
        {&m.cmdToolBar4[1], "Lambda 0.032", 4930, 1285}, {&m.cmdToolBar5[0], "Settings", 5710, 1285},
    };
    for (const Case& c : cases) {
        // The cases hover one button after another without hiding the box in between, so the text
        // and place must follow the latest button and not stay from the one before.
        c.button->userMouseMove(10, 10);
        EXPECT_TRUE(m.picToolTip.visible());
        EXPECT_EQ(m.LblTooltip.caption(), QString::fromUtf8(c.text));
        EXPECT_EQ(m.picToolTip.left(), c.left) << c.text;
        EXPECT_EQ(m.picToolTip.top(), c.top) << c.text;
    }
    // The box keeps its size whatever the text.
    EXPECT_EQ(m.picToolTip.width(), 1525.0f);
    // The checks come after the loop, so they hold for every text the cases showed, from "Alpha"
    // to "Lambda 0.032".
    EXPECT_EQ(m.picToolTip.height(), 480.0f);
}

TEST(MorvoToolbar, TooltipHidesOnlyOverTheBareWindowOrOnAClick) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdToolBar1[1].userMouseMove(5, 5);
    ASSERT_TRUE(m.picToolTip.visible());
    // A move reported by the window itself, not by a control, is what hides the box here.
    m.userMouseMove(100, 100);
    EXPECT_FALSE(m.picToolTip.visible());

    m.cmdToolBar1[1].userMouseMove(5, 5);
    // The pointer is still over the button, yet the click alone hides the box.
    m.cmdToolBar1[1].userClick();
    EXPECT_FALSE(m.picToolTip.visible());
}

// Real pointer moves, as Qt delivers them: to the widget under the pointer, and up to the window
// when that widget does not take them. Only the bare window surface hides the box.
TEST(MorvoToolbar, RealPointerMovesHideTheBoxOnlyOverTheBareWindow) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    QWidget* window = m.window();
    auto centre = [](QWidget* widget) { return widget->rect().center(); };
    // A point of the window where no control lies.
    QPoint bare(-1, -1);
    // Scans from the bottom-right corner in steps of 7 pixels and stops at the first point with no
    // child widget under it; both loop conditions test bare.x(), so the search ends as soon as one
    // is found.
    for (int y = window->height() - 1; y >= 0 && bare.x() < 0; y -= 7)
        for (int x = window->width() - 1; x >= 0 && bare.x() < 0; x -= 7)
            if (!window->childAt(x, y)) bare = QPoint(x, y);
    ASSERT_GE(bare.x(), 0);
    QWidget* strip = m.picToolbar.widget();
    // The arrow is looked up as a QToolButton inside the spin control, so the move in its case
    // lands on the arrow widget rather than on the control's frame.
    QWidget* spinArrow = m.SpinButton1[0].widget()->findChild<QToolButton*>();
    ASSERT_NE(spinArrow, nullptr);

    struct Case {
        const char* over;
        QWidget* widget;
        QPoint pos;
        bool stays;
    };
    // Each position is in the coordinates of its own widget; the strip case aims 2 pixels left of
    // the steel button's left edge, which lands on the strip between two buttons.
    const Case cases[] = {
        {"the product box", m.Combo1.widget(), centre(m.Combo1.widget()), true},
        {"a spin arrow", spinArrow, centre(spinArrow), true},
        {"a spin control's edge", m.SpinButton1[1].widget(), QPoint(0, 0), true},
        {"an input box", m.txtT[0].widget(), centre(m.txtT[0].widget()), true},
        {"a result label", m.Label4[0].widget(), centre(m.Label4[0].widget()), true},
        {"the strip between two buttons", strip, QPoint(m.cmdToolBar1[0].widget()->geometry().left() - 2, 2), true},
        {"the tooltip box", m.picToolTip.widget(), QPoint(1, 1), true},
        {"the bare window", window, bare, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        // Each case first shows the box again over the copper button, so a case that hid it cannot
        // carry over into the next.
        QTest::mouseMove(m.cmdToolBar1[1].widget(), centre(m.cmdToolBar1[1].widget()));
        ASSERT_TRUE(m.picToolTip.visible());
        QTest::mouseMove(c.widget, c.pos);
        EXPECT_EQ(m.picToolTip.visible(), c.stays);
    }
}

TEST(MorvoToolbar, AnEmptyLanguageTextStillShowsTheBox) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    // Entry 57 of the active language is what the settings button's tooltip shows, as the empty
    // caption checked below bears out.
    t.data().arrText[static_cast<size_t>(t.data().intLang)][57].clear();
    m.cmdToolBar5[0].userMouseMove(1, 1);
    EXPECT_TRUE(m.picToolTip.visible());
    EXPECT_EQ(m.LblTooltip.caption(), QString());
}

TEST(MorvoToolbar, ModeSwitchSwapsPicturesAndPanels) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();

    m.cmdToolBarC.userClick();
    EXPECT_EQ(m.strMode, QStringLiteral("C"));
    // Entry 2 of the selection array holds the mode: 1 after the condensation click, 0 after the
    // heat-loss click below.
    EXPECT_EQ(t.data().arrToolbarSel[2], 1);
    EXPECT_TRUE(highlighted(m.cmdToolBarC));
    EXPECT_FALSE(highlighted(m.cmdToolBarT));
    EXPECT_FALSE(m.cmdAdd.visible());
    EXPECT_FALSE(m.picTotal.visible());
    for (int16_t i = 0; i <= 4; ++i) EXPECT_TRUE(m.txtC[i].visible()) << i;
    for (int16_t i = 0; i <= 3; ++i) EXPECT_FALSE(m.txtT[i].visible()) << i;
    EXPECT_TRUE(m.txtC[1].locked());
    EXPECT_TRUE(m.Label1[2].font().bold);
    EXPECT_TRUE(m.Label1[4].visible());
    EXPECT_TRUE(m.SpinButton1[4].visible());
    EXPECT_FALSE(m.SpinButton1[2].visible());
    EXPECT_FALSE(m.Label6.visible());
    // Result rows 3 to 9 belong to heat loss only and hide in mode "C", along with the savings
    // line.
    for (int16_t k = 3; k <= 9; ++k) EXPECT_FALSE(m.Label4[k].visible()) << k;
    EXPECT_EQ(m.txtC[2].text(), QStringLiteral("1.7"));
    EXPECT_EQ(m.Label4[0].caption(), QStringLiteral("0.035"));
    EXPECT_EQ(m.Label4[2].caption(), QStringLiteral("15.8"));
    EXPECT_EQ(m.Picture2.picture().key(), QStringLiteral(":/pictures/objects/pic01.svg"));

    m.cmdToolBarT.userClick();
    EXPECT_EQ(m.strMode, QStringLiteral("T"));
    EXPECT_EQ(t.data().arrToolbarSel[2], 0);
    EXPECT_TRUE(highlighted(m.cmdToolBarT));
    EXPECT_FALSE(highlighted(m.cmdToolBarC));
    EXPECT_TRUE(m.cmdAdd.visible());
    EXPECT_TRUE(m.picTotal.visible());
    EXPECT_FALSE(m.Label1[2].font().bold);
    EXPECT_FALSE(m.Label1[4].visible());
    for (int16_t k = 3; k <= 9; ++k) EXPECT_TRUE(m.Label4[k].visible()) << k;
    EXPECT_TRUE(m.Label6.visible());
    // The first result goes back from the condensation value 0.035 to 0.039, so switching back
    // recalculates for heat loss.
    EXPECT_EQ(m.Label4[0].caption(), QStringLiteral("0.039"));

    // T again: no picture changes, the calculation runs once more.
    const QString before = m.cmdToolBarT.picture().key();
    // Clicking the mode that is already selected must neither swap nor clear its highlight.
    m.cmdToolBarT.userClick();
    EXPECT_EQ(m.cmdToolBarT.picture().key(), before);
    EXPECT_EQ(m.cmdToolBarC.picture().key(), QStringLiteral(":/pictures/toolbar/condens_normal.svg"));
}

TEST(MorvoToolbar, SelectedTypeButtonClickedAgainGreysAlphaAndSetsUpAgain) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    // Alpha is typed as 20 and its result painted red, so the re-click must visibly undo both:
    // grey background, the stored 12.5 untouched, and exactly one recalculation.
    m.Text4[1].setText(QStringLiteral("20"));
    m.Label4[1].setBackColor(forms::RGB(255, 0, 0));
    const int before = m.recalculations;
    m.cmdToolBar1[0].userClick();
    EXPECT_EQ(m.Label4[1].backColor(), forms::RGB(224, 224, 224));
    EXPECT_EQ(t.data().sngAlpha, 12.5f);
    EXPECT_EQ(m.recalculations, before + 1);
    EXPECT_TRUE(highlighted(m.cmdToolBar1[0]));

    // Another type moves the highlight; the old one shows its normal look again.
    m.cmdToolBar1[2].userClick();
    EXPECT_TRUE(highlighted(m.cmdToolBar1[2]));
    EXPECT_FALSE(highlighted(m.cmdToolBar1[0]));
    // Entry 1 of the selection array holds the type index, 2 for plastic pipe.
    EXPECT_EQ(t.data().arrToolbarSel[1], 2);
}

TEST(MorvoToolbar, SingleButtonGroupsNeverChangeTheirPictures) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    // Each handler unloads the modal dialog it is handed, so the click that opened it returns and
    // the test goes on.
    t.runtime().onModal([](forms::Form& dialog) { dialog.unload(); });
    t.runtime().onModal([](forms::Form& dialog) { dialog.unload(); });
    m.cmdToolBar3[0].userClick();
    m.cmdToolBar5[0].userClick();
    // A record first makes the totals button visible; its click then opens the totals window.
    m.cmdAdd.userClick();
    m.cmdToolBar0[0].userClick();
    EXPECT_FALSE(highlighted(m.cmdToolBar3[0]));
    EXPECT_FALSE(highlighted(m.cmdToolBar5[0]));
    EXPECT_FALSE(highlighted(m.cmdToolBar0[0]));
    ASSERT_NE(t.loaded(windows::kTotal), nullptr);
    EXPECT_TRUE(t.loaded(windows::kTotal)->visible());
}

TEST(MorvoToolbar, TooltipClickActsOnTheButtonUnderIt) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();

    m.cmdToolBarC.userMouseMove(3, 3);
    // A click on the tooltip text acts as a click on the button beneath it: mode, highlight and
    // focus all move to that button, and the box hides.
    m.LblTooltip.userClick();
    EXPECT_EQ(m.strMode, QStringLiteral("C"));
    EXPECT_TRUE(highlighted(m.cmdToolBarC));
    EXPECT_TRUE(m.cmdToolBarC.hasFocus());
    EXPECT_FALSE(m.picToolTip.visible());

    // λ button 0 through the tooltip: focus, mark, and the dialog on its λ tab.
    int tab = -1;
    bool boxShownDuringDialog = true;
    t.runtime().onModal([&](forms::Form& dialog) {
        tab = dynamic_cast<Settings&>(dialog).SSTab1.tab();
        // Records whether the box was still on view while the dialog was modal; the expectation is
        // that it hides before the dialog opens.
        boxShownDuringDialog = m.picToolTip.visible();
        dialog.unload();
    });
    m.cmdToolBar4[0].userMouseMove(3, 3);
    m.LblTooltip.userClick();
    EXPECT_EQ(tab, 1);
    EXPECT_FALSE(boxShownDuringDialog);
    // Clicking through the tooltip also moves the λ mark to entry 0 and off the 0.032 button that
    // held it since start-up.
    EXPECT_EQ(t.data().arrToolbarSel[4], 0);
    EXPECT_TRUE(m.cmdToolBar4[0].hasFocus());
    EXPECT_TRUE(highlighted(m.cmdToolBar4[0]));
    EXPECT_FALSE(highlighted(m.cmdToolBar4[1]));
    EXPECT_FALSE(m.picToolTip.visible());
}

// Leaving German while λ 0.034 is selected hides its button but keeps the mark; the next λ click
// moves the mark and gives the hidden button its normal look back.
TEST(MorvoToolbar, HiddenLambdaButtonKeepsItsMarkUntilTheNextLambdaClick) {
    TestProgram t;
    // German is set in the settings file before start-up, so the λ 0.034 button is on view and can
    // be clicked.
    t.writeFile("dravix.ini", "[Init]\r\nLanguage=de\r\n");
    t.start();
    Morvo& m = t.morvo();
    m.cmdToolBar4[2].userClick();
    ASSERT_TRUE(highlighted(m.cmdToolBar4[2]));

    t.data().intLang = 0;  // English
    // Applying English hides button 2 without touching the selection array, so the mark and the
    // high picture both stay.
    Apply_Language(t.program());
    EXPECT_FALSE(m.cmdToolBar4[2].visible());
    EXPECT_EQ(t.data().arrToolbarSel[4], 2);
    EXPECT_TRUE(highlighted(m.cmdToolBar4[2]));
    // Without its button 0.034 is marked red.
    m.Bereken();
    // A recalculation with 0.034 still selected but its button hidden paints the λ result red.
    EXPECT_EQ(m.Label4[0].backColor(), forms::RGB(255, 0, 0));

    m.cmdToolBar4[1].userClick();
    EXPECT_EQ(t.data().arrToolbarSel[4], 1);
    EXPECT_TRUE(highlighted(m.cmdToolBar4[1]));
    EXPECT_FALSE(highlighted(m.cmdToolBar4[2]));
    // The hidden button gets its normal picture back from this click even though it is not on
    // view.
    EXPECT_EQ(m.cmdToolBar4[2].picture().key(), QStringLiteral(":/pictures/toolbar/lambda_034_normal.svg"));
}

}  // namespace
}  // namespace kalvano

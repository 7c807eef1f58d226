// The calculation-type panel, the λ and α choice through the settings dialog, and the product box.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

forms::TextBox& settingsBox(TestProgram& t, const char* name) {
    return t.program().form(windows::kSettings).control<forms::TextBox>(QString::fromLatin1(name));
}

struct TypeCase {
    int16_t type;
    const char* title;
    const char* diameter;  // "" for the sheet, whose diameter row is hidden
    const char* inch;      // "" when no inch value shows
    const char* alpha;     // α box after the recalculation
    const char* unit;      // Label9(3..5)
    const char* firstProduct;
    int products;
};

TEST(MorvoPanel, EachTypeSetsUpItsRows) {
    const TypeCase cases[] = {
        {SteelPipe, "Steel pipe", "10", "1/8", "12.5", "W/m", "Kalvano Tube A", 5},
        {CopperPipe, "Copper pipe", "6", "1/4", "10.0", "W/m", "Kalvano Tube A", 5},
        {PlasticPipe, "Plastic pipe", "12", "", "10.0", "W/m", "Kalvano Tube A", 5},
        {FlatSheet, "Flat sheet", "", "", "12.5", "W/m²", "Kalvano Sheet A", 6},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.title);
        TestProgram t;
        t.start();
        Morvo& m = t.morvo();
        const int before = m.recalculations;
        m.cmdToolBar1[c.type].userClick();
        EXPECT_EQ(m.recalculations, before + 1);  // one recalculation per set-up
        EXPECT_EQ(t.data().intCalcType, c.type);
        EXPECT_EQ(m.Label0.caption(), QString::fromUtf8(c.title));
        EXPECT_EQ(m.Text4[1].text(), QString::fromUtf8(c.alpha));
        EXPECT_EQ(m.Label4[1].caption(), QString::fromUtf8(c.alpha));
        for (int16_t k = 3; k <= 5; ++k) EXPECT_EQ(m.Label9[k].caption(), QString::fromUtf8(c.unit));
        EXPECT_EQ(m.Combo1.listCount(), c.products);
        EXPECT_EQ(m.Combo1.text(), QString::fromUtf8(c.firstProduct));

        const bool pipe = c.type != FlatSheet;
        EXPECT_EQ(m.Label1[3].visible(), pipe);
        EXPECT_EQ(m.txtT[3].visible(), pipe);
        EXPECT_EQ(m.Label7[3].visible(), pipe);
        EXPECT_EQ(m.SpinButton1[3].visible(), pipe);
        const bool inchShown = *c.inch != '\0';
        EXPECT_EQ(m.Text2[3].visible(), inchShown);
        EXPECT_EQ(m.Label8[3].visible(), inchShown);
        if (pipe) {
            EXPECT_EQ(m.txtT[3].text(), QString::fromUtf8(c.diameter));
            EXPECT_EQ(m.txtC[3].text(), QString::fromUtf8(c.diameter));
            EXPECT_EQ(m.Text2[3].caption(), QString::fromUtf8(c.inch));
        }
        EXPECT_TRUE(m.Label0.visible());
        EXPECT_TRUE(m.Picture2.visible());
        EXPECT_FALSE(m.blnBusy);
    }
}

TEST(MorvoPanel, CopperAndPlasticPutTheirAlphaIntoTheDialogToo) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdToolBar1[CopperPipe].userClick();
    EXPECT_EQ(settingsBox(t, "Text3").text(), QStringLiteral("10"));
    EXPECT_EQ(t.data().sngAlpha, 10.0f);
    // Back to steel: the α box takes 12.5, the dialog's α box keeps 10.
    m.cmdToolBar1[SteelPipe].userClick();
    EXPECT_EQ(m.Text4[1].text(), QStringLiteral("12.5"));
    EXPECT_EQ(t.data().sngAlpha, 12.5f);
    EXPECT_EQ(settingsBox(t, "Text3").text(), QStringLiteral("10"));
}

TEST(MorvoPanel, AnotherProductOnlyReachesTheDialog) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    settingsBox(t, "Text1").setText(QStringLiteral("0.044"));
    const QString q = m.Label4[4].caption();
    const int before = m.recalculations;
    m.Combo1.userPick(2);
    EXPECT_EQ(m.Combo1.text(), QStringLiteral("Kalvano Tube C"));
    EXPECT_EQ(settingsBox(t, "Text1").text(), QStringLiteral("0.038"));
    EXPECT_EQ(m.recalculations, before);
    EXPECT_EQ(m.Label4[4].caption(), q);
    EXPECT_EQ(t.data().sngLambda, 0.032f);
}

TEST(MorvoPanel, LambdaButtonsSetLambdaAndResetThePanel) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.txtT[3].userReplace(QStringLiteral("48"));
    m.Combo1.userPick(3);

    m.cmdToolBar4[1].userClick();  // already selected: the panel is set up all the same
    EXPECT_EQ(t.data().sngLambda, 0.032f);
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));
    EXPECT_EQ(m.Combo1.text(), QStringLiteral("Kalvano Tube A"));

    // The third λ button is hidden in English, but its handler still sets 0.034.
    m.cmdToolBar4_Click(2);
    EXPECT_EQ(t.data().sngLambda, 0.034f);
    EXPECT_EQ(m.Label4[0].caption(), QStringLiteral("0.041"));
    EXPECT_EQ(t.data().arrToolbarSel[4], 2);
}

TEST(MorvoPanel, ProductLambdaButtonTakesTheDialogsEntry) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.txtT[3].userReplace(QStringLiteral("48"));
    int tab = -1;
    QString shown;
    t.runtime().onModal([&](forms::Form& dialog) {
        auto& settings = dynamic_cast<Settings&>(dialog);
        tab = settings.SSTab1.tab();
        shown = settings.Text1.text();
        settings.Text1.setText(QStringLiteral("0.044"));
        settings.Command1.userClick();
    });
    m.cmdToolBar4[0].userClick();
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(shown, QStringLiteral("0.038"));  // the λ of the product last selected
    EXPECT_FLOAT_EQ(t.data().sngLambda, 0.038f);
    // The panel is set up again afterwards: first diameter, first product, default α.
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));
    EXPECT_EQ(m.Label4[0].caption(), QStringLiteral("0.045"));
    EXPECT_EQ(t.data().arrToolbarSel[4], 0);
}

TEST(MorvoPanel, AlphaButtonOpensTheAlphaTabAndItsEntryStays) {
    TestProgram t;
    t.useCommaLocale();
    t.start();
    Morvo& m = t.morvo();
    int tab = -1;
    QString shown;
    t.runtime().onModal([&](forms::Form& dialog) {
        auto& settings = dynamic_cast<Settings&>(dialog);
        tab = settings.SSTab1.tab();
        shown = settings.Text3.text();
        settings.Text3.setText(QStringLiteral("15"));
        settings.Command1.userClick();
    });
    m.cmdToolBar3[0].userClick();
    EXPECT_EQ(tab, 2);
    EXPECT_EQ(shown, QStringLiteral("12.5"));  // the current α, with a point in every locale
    EXPECT_EQ(t.data().sngAlpha, 15.0f);
    EXPECT_EQ(m.Label4[1].caption(), QStringLiteral("15,0"));
    EXPECT_EQ(m.Text4[1].text(), QStringLiteral("15,0"));
}

TEST(MorvoPanel, SettingsButtonOpensTheSavingsTabThenResetsAlpha) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.Text4[1].setText(QStringLiteral("20"));
    ASSERT_EQ(m.Label4[1].caption(), QStringLiteral("20.0"));
    int tab = -1;
    t.runtime().onModal([&](forms::Form& dialog) {
        tab = dynamic_cast<Settings&>(dialog).SSTab1.tab();
        dialog.unload();  // Cancel
    });
    m.cmdToolBar5[0].userClick();
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(m.Label4[1].caption(), QStringLiteral("12.5"));
    EXPECT_EQ(t.data().arrToolbarSel[5], 0);
    // The panel's set-up loaded the dialog again, hidden.
    ASSERT_NE(t.loaded(windows::kSettings), nullptr);
    EXPECT_FALSE(t.loaded(windows::kSettings)->visible());
}

}  // namespace
}  // namespace kalvano

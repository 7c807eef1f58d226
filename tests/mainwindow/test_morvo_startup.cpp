// The main window as the user first sees it, and the ways its frame and its size behave.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

QStringList captions(const forms::ControlArray<forms::Label>& labels, int first, int last) {
    QStringList list;
    for (int k = first; k <= last; ++k) list << labels[static_cast<int16_t>(k)].caption();
    return list;
}

TEST(MorvoStartup, ShowsSteelPipeHeatLossWithTheDefaults) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    const ModuleData& d = t.data();

    EXPECT_TRUE(m.visible());
    EXPECT_EQ(m.caption(), QStringLiteral("Kalvano 3.1"));
    EXPECT_EQ(m.strMode, QStringLiteral("T"));
    EXPECT_EQ(d.intCalcType, SteelPipe);
    EXPECT_EQ(d.sngLambda, 0.032f);
    EXPECT_EQ(d.sngAlpha, 12.5f);
    EXPECT_EQ(d.intMeters, 1);
    EXPECT_FALSE(m.blnBusy);
    // Five recalculations: the type button, the heat-loss button's first default write (its
    // nested pass fills the other defaults under the busy flag), the λ button, Form_Load's panel
    // set-up and the length 1.
    EXPECT_EQ(m.recalculations, 5);

    // Heat-loss boxes shown, condensation boxes filled by the first condensation run but hidden.
    const QStringList heatLoss{m.txtT[0].text(), m.txtT[1].text(), m.txtT[2].text(), m.txtT[3].text()};
    EXPECT_EQ(heatLoss, (QStringList{"80", "15", "0", "10"}));
    const QStringList condens{m.txtC[0].text(), m.txtC[1].text(), m.txtC[2].text(), m.txtC[3].text(),
                              m.txtC[4].text()};
    EXPECT_EQ(condens, (QStringList{"10", "24", "1.7", "10", "60"}));
    for (int16_t i = 0; i <= 3; ++i) {
        EXPECT_TRUE(m.txtT[i].visible()) << i;
        EXPECT_FALSE(m.txtC[i].visible()) << i;
    }
    EXPECT_EQ(m.txtmtrs.text(), QStringLiteral("1"));
    EXPECT_EQ(m.Text2[0].caption(), QStringLiteral("176"));
    EXPECT_EQ(m.Text2[1].caption(), QStringLiteral("59"));
    EXPECT_EQ(m.Text2[3].caption(), QStringLiteral("1/8"));
    EXPECT_TRUE(m.Text2[3].visible());
    EXPECT_FALSE(m.Text2[2].visible());
    EXPECT_FALSE(m.Label8[2].visible());

    // The heat-loss results of that state: no insulation, so nothing is saved.
    EXPECT_EQ(captions(m.Label4, 0, 9), (QStringList{"0.039", "12.5", "80.0", "25.5", "25.5", "0%", "0.00",
                                                     "0.00", "0.00", "0.00"}));
    EXPECT_EQ(m.Text4[1].text(), QStringLiteral("12.5"));
    EXPECT_TRUE(m.Label6.visible());
    EXPECT_EQ(m.Label6.caption(), QStringLiteral("Savings (Hours per day: 24, Days:  30, Length:  1)"));
    EXPECT_EQ(m.Label0.caption(), QStringLiteral("Steel pipe"));
    EXPECT_EQ(m.Combo1.text(), QStringLiteral("Kalvano Tube A"));
    EXPECT_EQ(m.Picture2.picture().key(), QStringLiteral(":/pictures/objects/pic01.svg"));

    // The product box handed its λ to the settings dialog, which is loaded and hidden.
    forms::Form* settings = t.loaded(windows::kSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->visible());
    EXPECT_EQ(settings->control<forms::TextBox>(QStringLiteral("Text1")).text(), QStringLiteral("0.038"));

    // Activation hid the totals ways again: the table holds no record yet.
    EXPECT_TRUE(m.cmdAdd.visible());
    EXPECT_FALSE(m.picTotal.visible());
    EXPECT_FALSE(m.cmdToolBar0[0].visible());

    // Written with the blank of a number that is not negative.
    EXPECT_NE(t.readFile("dravix.ini").find("A1= 17"), std::string::npos) << t.readFile("dravix.ini");
    EXPECT_NE(t.readFile("dravix.ini").find("A4= 9"), std::string::npos);
    EXPECT_EQ(m.dew.intDewRow, 17);
    EXPECT_EQ(m.dew.intDewCol, 9);
}

TEST(MorvoStartup, RewritesTheDewPointStartInAnOldSettingsFile) {
    TestProgram t;
    t.writeFile("dravix.ini", "[Init]\r\nLanguage=en\r\nA1=3\r\nA4=12\r\n[Setting]\r\nHr_Day=8\r\nDays=200\r\n");
    t.start();
    EXPECT_EQ(t.iniValue("Init", "A1"), std::optional<std::string>("17"));
    EXPECT_EQ(t.iniValue("Init", "A4"), std::optional<std::string>("9"));
    EXPECT_EQ(t.iniValue("Setting", "Hr_Day"), std::optional<std::string>("8"));
    EXPECT_EQ(t.morvo().dew.intDewRow, 17);
    // The operating period read from the file reaches the summary line and the savings.
    EXPECT_EQ(t.morvo().Label6.caption(), QStringLiteral("Savings (Hours per day: 8, Days:  200, Length:  1)"));
}

TEST(MorvoStartup, ToolbarMarksAndPictures) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    EXPECT_EQ(t.data().arrToolbarSel, (std::array<int16_t, 6>{0, 0, 0, 0, 1, 0}));

    const auto normal = [](const char* icon) { return QStringLiteral(":/pictures/toolbar/%1_normal.svg").arg(icon); };
    const auto high = [](const char* icon) { return QStringLiteral(":/pictures/toolbar/%1_high.svg").arg(icon); };
    struct Case {
        forms::CommandButton* button;
        QString shows;
    };
    const Case cases[] = {
        {&m.cmdToolBar0[0], normal("totals")},       {&m.cmdToolBar1[0], high("steel")},
        {&m.cmdToolBar1[1], normal("copper")},       {&m.cmdToolBar1[2], normal("plastic")},
        {&m.cmdToolBar1[3], normal("sheet")},        {&m.cmdToolBarT, high("heat")},
        {&m.cmdToolBarC, normal("condens")},         {&m.cmdToolBar3[0], normal("alpha")},
        {&m.cmdToolBar4[0], normal("lambda_product")}, {&m.cmdToolBar4[1], high("lambda_032")},
        {&m.cmdToolBar4[2], normal("lambda_034")},   {&m.cmdToolBar5[0], normal("settings")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->picture().key(), c.shows) << c.button->name().toStdString() << c.button->index();
        // The second picture always holds the normal look.
        EXPECT_EQ(c.button->downPicture().key(), QString(c.shows).replace(QLatin1String("_high"), QLatin1String("_normal")));
    }
    // English has no λ 0.034 button.
    EXPECT_FALSE(m.cmdToolBar4[2].visible());
    // The strip as Init_toolbar leaves it.
    EXPECT_EQ(m.picToolbar.left(), 1150.0f);
    EXPECT_EQ(m.picToolbar.height(), 385.0f);
    EXPECT_EQ(m.cmdToolBar5[0].top(), 20.0f);
}

TEST(MorvoStartup, WindowIsCentredWithTheFooterAtTheBottom) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    EXPECT_EQ(m.scaleWidth(), 10965.0f);
    EXPECT_EQ(m.scaleHeight(), 8490.0f);
    EXPECT_EQ(m.left(), (t.program().screenWidth() - m.width()) / 2.0f);
    EXPECT_EQ(m.top(), (t.program().screenHeight() - m.height()) / 2.0f);
    EXPECT_EQ(m.Label5.top(), m.height() - 800.0f);

    m.setHeight(9000);
    EXPECT_EQ(m.Label5.left(), 0.0f);
    EXPECT_EQ(m.Label5.top(), 8200.0f);
    EXPECT_EQ(m.Label5.height(), 500.0f);
    EXPECT_EQ(m.Label5.width(), m.width());
}

TEST(MorvoStartup, ClosingTheFrameEndsTheProgramWithItsWindows) {
    TestProgram t;
    t.start();
    t.morvo().picTotal_Click();  // the totals window open too
    ASSERT_NE(t.loaded(windows::kTotal), nullptr);
    EXPECT_THROW(t.morvo().userClose(), forms::ProgramEnded);
    EXPECT_TRUE(t.runtime().programEnded());
    EXPECT_EQ(t.loaded(windows::kMorvo), nullptr);
    EXPECT_EQ(t.loaded(windows::kAbout), nullptr);
    EXPECT_EQ(t.loaded(windows::kTotal), nullptr);
}

}  // namespace
}  // namespace kalvano

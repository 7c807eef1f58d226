// What the two calculations show on the window, the λ marker of the recalculation entry, and the
// object picture.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kalvano {
namespace {

using testing::TestProgram;

// Reads the result labels 0 through last, both ends included, so results(m, 9) yields ten texts in
// label order, ready to compare whole against a case's list.
QStringList results(const Morvo& m, int last) {
    QStringList list;
    for (int16_t k = 0; k <= last; ++k) list << m.Label4[k].caption();
    return list;
}

// Each case starts a fresh program, picks the object type, then types medium, ambient, thickness
// 30 and (for pipes) diameter 48. In the steel case the seventh text, 104.13, is the bare flow
// 122.5 minus the insulated 18.4 before rounding, and 104.13 / 122.5 gives the 85% shown.
TEST(MorvoHeatLoss, WorkedExamplesShowTheseTexts) {
    struct Case {
        const char* name;
        int16_t type;
        bool comma;
        QStringList shown;
        // Defaults keep the first three cases short; only the colder-medium case swaps them to 15
        // and 80, which negates both flows but leaves the saving figures unchanged.
        const char* medium = "80";
        const char* ambient = "15";
    };
    const Case cases[] = {
        {"steel pipe 48 mm", SteelPipe, false,
         {"0.039", "12.5", "19.3", "122.5", "18.4", "85%", "104.13", "7.74", "6.15", "74.97"}},
        {"flat sheet", FlatSheet, false,
         {"0.039", "12.5", "21.1", "812.5", "76.8", "91%", "735.74", "54.67", "43.48", "529.73"}},
        {"steel pipe, comma locale", SteelPipe, true,
         {"0,039", "12,5", "19,3", "122,5", "18,4", "85%", "104,13", "7,74", "6,15", "74,97"}},
        // A medium colder than the air: both flows negative, and the insulation saves as much.
        {"steel pipe, medium colder than the air", SteelPipe, false,
         {"0.039", "12.5", "75.7", "-122.5", "-18.4", "85%", "104.13", "7.74", "6.15", "74.97"}, "15", "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        // The comma locale is chosen before start, and the test expects every decimal it reads
        // back to carry a comma.
        if (c.comma) t.useCommaLocale();
        t.start();
        Morvo& m = t.morvo();
        // There is no explicit calculation call: the results are read straight after the entries,
        // so each replaced entry is expected to update them.
        m.cmdToolBar1[c.type].userClick();
        m.txtT[0].userReplace(QString::fromLatin1(c.medium));
        m.txtT[1].userReplace(QString::fromLatin1(c.ambient));
        m.txtT[2].userReplace(QStringLiteral("30"));
        // A flat sheet has no diameter, so its diameter box is left as the program set it.
        if (c.type != FlatSheet) m.txtT[3].userReplace(QStringLiteral("48"));
        EXPECT_EQ(results(m, 9), c.shown);
        // The second box of Text4 is expected to carry the same text as the second result label.
        EXPECT_EQ(m.Text4[1].text(), c.shown[1]);
        // Thickness 30 is the thickest sleeve; the sheet shows its insulated picture.
        EXPECT_EQ(m.Picture2.picture().key(),
                  c.type == FlatSheet ? QStringLiteral(":/pictures/objects/pic20.svg")
                                      : QStringLiteral(":/pictures/objects/pic16.svg"));
    }
}

// The saving caption depends on the object type, and a fresh program shows the pipe wording before
// any type is clicked.
TEST(MorvoHeatLoss, SheetCaptionsAndNoSavingBranch) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    EXPECT_EQ(m.Label3[6].caption(), QStringLiteral("Saving in natural gas"));
    m.cmdToolBar1[FlatSheet].userClick();
    EXPECT_EQ(m.Label3[6].caption(), QStringLiteral("Natural gas saved"));

    // A copper pipe of 6 mm with 1 mm of insulation loses more than a bare one: nothing saved.
    m.cmdToolBar1[CopperPipe].userClick();
    m.txtT[2].userReplace(QStringLiteral("1"));
    // The fourth label is the bare flow and the fifth the insulated one, as the steel case shows
    // (122.5 and 18.4). Here 12.6 exceeds 12.3, so the saving would be negative.
    EXPECT_EQ(m.Label4[3].caption(), QStringLiteral("12.3"));
    EXPECT_EQ(m.Label4[4].caption(), QStringLiteral("12.6"));
    // Items 5 to 9 are the percentage and the four saving figures; a negative saving is expected
    // to show as zero rather than as a negative number.
    EXPECT_EQ(results(m, 9).mid(5), (QStringList{"0%", "0", "0", "0", "0"}));
}

// The ambient spin moves 2 °C a step (the copper case goes down 2 steps from 24 to 20 °C), and the
// humidity spin moves 5 % a step (4 steps from 60 give the 80 checked below).
TEST(MorvoCondensation, WorkedExamplesShowTheseTexts) {
    struct Case {
        const char* name;
        int16_t type;
        const char* diameter;  // "" keeps the type's first diameter
        const char* medium;
        int ambientSteps;   // spin steps of the ambient row from 24 °C (negative: down)
        int humiditySteps;  // spin steps of the humidity from 60 %
        const char* lambda;
        const char* thickness;
        const char* surface;
    };
    const Case cases[] = {
        {"steel 48", SteelPipe, "48", "10", 0, 0, "0.035", "1.9", "15.8"},
        {"steel 48, cold medium, humid air", SteelPipe, "48", "-10", 0, 4, "0.033", "16.9", "20.3"},
        {"copper 22 at 20 °C", CopperPipe, "22", "5", -2, 0, "0.034", "2.7", "12.1"},
        {"steel 48, medium above the dew point", SteelPipe, "48", "20", 0, 0, "0.035", "0.0", "20.0"},
        {"flat sheet", FlatSheet, "", "10", 0, 0, "0.035", "2.0", "15.8"},
        {"flat sheet, cold medium, humid air", FlatSheet, "", "-10", 0, 4, "0.033", "21.7", "20.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.start();
        Morvo& m = t.morvo();
        m.cmdToolBar1[c.type].userClick();
        // The type is chosen before the mode switch, so the condensation boxes start from that
        // type's defaults.
        m.cmdToolBarC.userClick();
        if (*c.diameter) m.txtC[3].userReplace(QString::fromUtf8(c.diameter));
        m.txtC[0].userReplace(QString::fromUtf8(c.medium));
        // The loop runs |steps| times, and the sign of the count picks the spin direction on each
        // pass.
        for (int i = 0; i < std::abs(c.ambientSteps); ++i)
            c.ambientSteps > 0 ? m.SpinButton1[1].userUp() : m.SpinButton1[1].userDown();
        for (int i = 0; i < c.humiditySteps; ++i) m.SpinButton1[4].userUp();
        // The medium above the dew point needs no insulation: thickness 0.0 and a surface at the
        // ambient 20.0.
        EXPECT_EQ(m.Label4[0].caption(), QString::fromUtf8(c.lambda));
        EXPECT_EQ(m.txtC[2].text(), QString::fromUtf8(c.thickness));
        EXPECT_EQ(m.Label4[2].caption(), QString::fromUtf8(c.surface));
    }
}

// The inch label and its unit label are checked together: both hide for an unnamed size and both
// show for a named one.
TEST(MorvoCondensation, ThicknessInchNameShowsOnlyForANamedSize) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdToolBarC.userClick();
    // 1.7 mm rounds to 2, which has no inch name.
    EXPECT_FALSE(m.Text2[2].visible());
    EXPECT_FALSE(m.Label8[2].visible());
    // -12 °C in air of 24 °C and 80 % needs 13 mm on the 10 mm steel pipe: 1/2 inch.
    m.txtC[0].userReplace(QStringLiteral("-12"));
    for (int i = 0; i < 4; ++i) m.SpinButton1[4].userUp();
    EXPECT_EQ(m.txtC[4].text(), QStringLiteral("80"));
    EXPECT_EQ(m.txtC[2].text(), QStringLiteral("13.0"));
    EXPECT_EQ(m.Text2[2].caption(), QStringLiteral("1/2"));
    EXPECT_TRUE(m.Text2[2].visible());
    EXPECT_TRUE(m.Label8[2].visible());
    EXPECT_EQ(m.Picture2.picture().key(), QStringLiteral(":/pictures/objects/pic07.svg"));
}

// The °F and inch labels stand beside the boxes of both modes: after every switch they show the
// values of the boxes of the mode on view. A hidden label counts as "-".
TEST(MorvoModes, ConvertedLabelsShowTheBoxesOfTheModeOnView) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    // A hidden label yields "-", so one list covers medium °F, ambient °F, thickness inch and
    // diameter inch.
    auto converted = [&m] {
        QStringList labels;
        for (int16_t i = 0; i <= 3; ++i) labels << (m.Text2[i].visible() ? m.Text2[i].caption() : QStringLiteral("-"));
        return labels;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList labels;  // medium °F, ambient °F, thickness inch, diameter inch
    };
    // The steps act in order on one window, so each expectation depends on all earlier steps. The
    // °F values follow the usual conversion: 80 °C gives 176, 15 gives 59, 10 gives 50, 24 gives
    // 75.2, and -12 gives 10.4.
    const Step steps[] = {
        {"heat-loss diameter 60", [&] { m.txtT[3].userReplace(QStringLiteral("60")); }, {"176", "59", "-", "2"}},
        {"to condensation", [&] { m.cmdToolBarC.userClick(); }, {"50", "75.2", "-", "1/8"}},
        {"cold medium in humid air (13 mm)",
         [&] {
             m.txtC[0].userReplace(QStringLiteral("-12"));
             for (int i = 0; i < 4; ++i) m.SpinButton1[4].userUp();
         },
         {"10.4", "75.2", "1/2", "1/8"}},
        {"back to heat loss", [&] { m.cmdToolBarT.userClick(); }, {"176", "59", "-", "2"}},
        {"heat-loss thickness 13", [&] { m.txtT[2].userReplace(QStringLiteral("13")); }, {"176", "59", "1/2", "2"}},
        {"condensation again", [&] { m.cmdToolBarC.userClick(); }, {"10.4", "75.2", "1/2", "1/8"}},
        {"heat loss again", [&] { m.cmdToolBarT.userClick(); }, {"176", "59", "1/2", "2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(converted(), step.labels);
    }
}

// A negative diameter left in the condensation box gives no thickness: the box stays empty
// whether the mode button or the recalculation entry runs the calculation.
TEST(MorvoCondensation, NegativeDiameterLeavesTheThicknessEmpty) {
    // The refused -5 stays in the box, and both ways of recalculating (switching modes back and
    // calling Bereken directly) must leave the thickness empty.
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdToolBarC.userClick();
    m.txtC[3].userReplace(QStringLiteral("-5"));  // refused: it stays in the box
    ASSERT_EQ(m.txtC[3].text(), QStringLiteral("-5"));
    m.cmdToolBarT.userClick();
    m.cmdToolBarC.userClick();
    EXPECT_EQ(m.txtC[2].text(), QString());
    EXPECT_FALSE(m.Text2[2].visible());
    m.Bereken();
    EXPECT_EQ(m.txtC[2].text(), QString());
}

TEST(MorvoBereken, LambdaMarkerColours) {
    struct Case {
        const char* name;
        float lambda;
        bool germanButton;  // the λ 0.034 button shows (language "de")
        int16_t backStyle;
        forms::Color backColor;
        bool comma = false;  // the λ prints as 0,032 and still counts as the standard one
    };
    // nextafter toward zero gives the float one step below 0.032f; the case expects the colour
    // test to go by the seven-digit text rather than by exact float equality.
    const float justBelow = std::nextafter(0.032f, 0.0f);  // prints as 0.032 with 7 digits
    const Case cases[] = {
        {"standard", 0.032f, false, forms::backStyleTransparent, forms::RGB(224, 224, 224)},
        {"standard within 7 digits", justBelow, false, forms::backStyleTransparent, forms::RGB(224, 224, 224)},
        {"0.034 with its button", 0.034f, true, forms::backStyleOpaque, forms::RGB(17, 176, 105)},
        {"0.034 without its button", 0.034f, false, forms::backStyleOpaque, forms::RGB(255, 0, 0)},
        {"other", 0.038f, true, forms::backStyleOpaque, forms::RGB(255, 0, 0)},
        {"standard, comma locale", 0.032f, false, forms::backStyleTransparent, forms::RGB(224, 224, 224), true},
        {"0.034 with its button, comma locale", 0.034f, true, forms::backStyleOpaque, forms::RGB(17, 176, 105), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        // Writing the language into the settings file before start is what makes the 0.034 button
        // show, as the assertion below checks.
        if (c.germanButton) t.writeFile("dravix.ini", "[Init]\r\nLanguage=de\r\n");
        if (c.comma) t.useCommaLocale();
        t.start();
        Morvo& m = t.morvo();
        ASSERT_EQ(m.cmdToolBar4[2].visible(), c.germanButton);
        // Setting the shared λ directly and calling Bereken bypasses the buttons, so only the
        // colour rule is tested.
        t.data().sngLambda = c.lambda;
        m.Bereken();
        EXPECT_EQ(m.Label4[0].backStyle(), c.backStyle);
        EXPECT_EQ(m.Label4[0].backColor(), c.backColor);
        // The second result label is expected to stay transparent in every case, whatever λ is.
        EXPECT_EQ(m.Label4[1].backStyle(), forms::backStyleTransparent);
    }
}

TEST(MorvoBereken, GermanLambdaButtonShowsGreen) {
    TestProgram t;
    t.writeFile("dravix.ini", "[Init]\r\nLanguage=de\r\n");
    t.start();
    Morvo& m = t.morvo();
    // Unlike the case table, this sets λ through the button itself, so the click must store
    // exactly 0.034f and recolour the marker.
    m.cmdToolBar4[2].userClick();
    EXPECT_EQ(t.data().sngLambda, 0.034f);
    EXPECT_EQ(m.Label4[0].backColor(), forms::RGB(17, 176, 105));
    EXPECT_EQ(m.Label4[0].backStyle(), forms::backStyleOpaque);
}

TEST(MorvoBereken, ModeAndBusyFlag) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    // A caller that set the flag finds it clear afterwards.
    m.blnBusy = true;
    // Label6 is visible after the call because a fresh program is in heat-loss mode.
    m.Bereken();
    EXPECT_FALSE(m.blnBusy);
    EXPECT_TRUE(m.Label6.visible());

    // Any mode but exactly "T" calculates condensation.
    for (const char* mode : {"", "t", "C"}) {
        m.strMode = QString::fromLatin1(mode);
        m.Bereken();
        EXPECT_FALSE(m.Label6.visible()) << mode;
        EXPECT_TRUE(m.txtC[0].visible()) << mode;
        EXPECT_FALSE(m.txtT[0].visible()) << mode;
    }
}

TEST(MorvoPicture, GetPicChoosesByTypeAndThicknessClass) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    struct Case {
        int16_t type, thickness;
        int picture;
    };
    // Steel thicknesses of 6 or less, even 0 and -5, give picture 1; 21 and beyond stay at 16. A
    // flat sheet gives 19 only for exactly 0, and any other thickness, even -1, gives 20.
    const Case cases[] = {
        {SteelPipe, 6, 1},     {SteelPipe, 0, 1},     {SteelPipe, -5, 1},    {SteelPipe, 7, 4},
        {SteelPipe, 20, 13},   {SteelPipe, 21, 16},   {SteelPipe, 100, 16},  {CopperPipe, 9, 5},
        {PlasticPipe, 13, 9},  {PlasticPipe, 15, 12}, {FlatSheet, 0, 19},    {FlatSheet, 5, 20},
        {FlatSheet, -1, 20},
    };
    for (const Case& c : cases) {
        m.GetPic(c.type, c.thickness);
        // The number is zero-padded to two digits, so picture 1 is expected under the key
        // pic01.svg.
        EXPECT_EQ(m.Picture2.picture().key(), QStringLiteral(":/pictures/objects/pic%1.svg").arg(c.picture, 2, 10, QLatin1Char('0')))
            << c.type << " " << c.thickness;
        // The non-null check ensures that each key names a picture that actually loads.
        EXPECT_FALSE(m.Picture2.picture().isNull());
    }
}

// Warm temperatures keep red at 255 and lower green and blue by 2 a degree (50 gives 255 − 100 =
// 155). Cold ones keep blue at 255 and lower the others by 3 a degree (−10 gives 225). Values
// above 125 or below −80 change nothing.
TEST(MorvoPicture, ColorShadesTheCaptionByTemperature) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    struct Case {
        float temperature;
        forms::Color colour;
    };
    const forms::Color untouched = forms::RGB(1, 2, 3);
    const Case cases[] = {
        {0, forms::RGB(255, 255, 255)}, {125, forms::RGB(255, 5, 5)},  {50, forms::RGB(255, 155, 155)},
        {-80, forms::RGB(15, 15, 255)}, {-10, forms::RGB(225, 225, 255)}, {126, untouched},
        {-81, untouched},
    };
    for (const Case& c : cases) {
        // The colour is reset to a marker before each call, so an out-of-range temperature that
        // leaves the label alone can be told apart from one that paints it.
        m.Label1[0].setBackColor(untouched);
        m.Color(c.temperature, 0);
        EXPECT_EQ(m.Label1[0].backColor(), c.colour) << c.temperature;
    }
}

}  // namespace
}  // namespace kalvano

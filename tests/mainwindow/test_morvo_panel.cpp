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

// λ button 0 offers the λ of the product in the product box and takes what OK finds there.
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
    const int before = m.recalculations;
    m.cmdToolBar4[0].userClick();
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(shown, QStringLiteral("0.038"));  // the λ of the product in the product box
    EXPECT_FLOAT_EQ(t.data().sngLambda, 0.038f);
    EXPECT_EQ(m.recalculations - before, 1);
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("48"));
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

TEST(MorvoPanel, SettingsButtonOpensTheSavingsTab) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    int tab = -1;
    t.runtime().onModal([&](forms::Form& dialog) {
        tab = dynamic_cast<Settings&>(dialog).SSTab1.tab();
        dialog.unload();  // Cancel
    });
    m.cmdToolBar5[0].userClick();
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(t.data().arrToolbarSel[5], 0);
}

// What the user has set survives the settings, λ and α buttons: each changes only what it is
// for (hours and days; λ; α) and recalculates, and Cancel changes nothing at all. Every row
// starts from the same pipe with a chosen product and either a λ or an α of the user's own.
enum class Button { Settings, ProductLambda, Lambda032, Lambda034, Alpha };
enum class Own { Lambda, Alpha };  // λ 0.045 through λ button 0, or α 14,5 through the α button

struct Marker {
    int16_t backStyle;
    forms::Color backColor;
    bool operator==(const Marker&) const = default;
};
constexpr forms::Color kGrey = forms::RGB(224, 224, 224);
constexpr forms::Color kRed = forms::RGB(255, 0, 0);
constexpr forms::Color kGreen = forms::RGB(17, 176, 105);
constexpr Marker kShownGrey{forms::backStyleOpaque, kGrey}, kShownRed{forms::backStyleOpaque, kRed},
    kShownGreen{forms::backStyleOpaque, kGreen}, kHiddenGrey{forms::backStyleTransparent, kGrey},
    kHiddenRed{forms::backStyleTransparent, kRed};

// Everything on view, and the values behind it.
struct Panel {
    QStringList inputs;   // every input box, the product, the type, the °F and inch labels
    QStringList results;  // every result value
    Marker lambdaMarker, alphaMarker;
    float lambda, alpha;
    int16_t hours, days;

    static Panel of(TestProgram& t) {
        Morvo& m = t.morvo();
        Panel p;
        for (int16_t i = 0; i <= 3; ++i) p.inputs << m.txtT[i].text() << m.Text2[i].caption();
        for (int16_t i = 0; i <= 4; ++i) p.inputs << m.txtC[i].text();
        p.inputs << m.txtmtrs.text() << m.Combo1.text() << QString::number(m.Combo1.listIndex())
                 << QString::number(t.data().intCalcType) << m.Label0.caption();
        for (int16_t k = 0; k <= 9; ++k) p.results << m.Label4[k].caption();
        p.results << m.Text4[1].text();
        p.lambdaMarker = {m.Label4[0].backStyle(), m.Label4[0].backColor()};
        p.alphaMarker = {m.Label4[1].backStyle(), m.Label4[1].backColor()};
        p.lambda = t.data().sngLambda;
        p.alpha = t.data().sngAlpha;
        p.hours = t.data().intHrDay;
        p.days = t.data().intDays;
        return p;
    }
};

// Scripts the dialog that the next button opens: `entry` is typed into the box of the tab it
// opens on (the hours on the savings tab), then OK or Cancel; `offered` gets what the λ box held.
void scriptDialog(TestProgram& t, const char* entry, bool ok, QString* offered = nullptr) {
    t.runtime().onModal([entry, ok, offered](forms::Form& dialog) {
        auto& s = dynamic_cast<Settings&>(dialog);
        if (offered) *offered = s.Text1.text();
        forms::TextBox* boxes[] = {&s.Text2[0], &s.Text1, &s.Text3};
        if (entry) boxes[s.SSTab1.tab()]->userReplace(QString::fromUtf8(entry));
        (ok ? s.Command1 : s.Command2).userClick();
    });
}

TEST(MorvoPanel, SettingsLambdaAndAlphaButtonsKeepWhatTheUserSet) {
    struct Row {
        const char* name;
        Button button;
        Own own;
        bool ok;            // OK, else Cancel (the λ 0.032 and 0.034 buttons open no dialog)
        const char* entry;  // typed in the dialog before OK or Cancel; nullptr: nothing typed
        // What follows, for the rows that change something; a Cancel row leaves all as it was.
        float lambda = 0;
        float alpha = 0;
        const char* lambdaShown = "";
        const char* alphaShown = "";
        const char* saving = "";  // W/m
        Marker lambdaMarker{}, alphaMarker{};
        int16_t hours = 0;
    };
    const Row rows[] = {
        {"settings OK, own λ", Button::Settings, Own::Lambda, true, "12", 0.039f, 12.5f, "0.046", "12.5", "101.09",
         kShownRed, kShownGrey, 12},
        {"settings OK, own α", Button::Settings, Own::Alpha, true, "12", 0.032f, 14.5f, "0.039", "14.5", "123.56",
         kHiddenGrey, kShownRed, 12},
        {"settings Cancel, own λ", Button::Settings, Own::Lambda, false, "12"},
        {"settings Cancel, own α", Button::Settings, Own::Alpha, false, "12"},
        // OK takes the product's λ the dialog offers, in place of the user's λ.
        {"product λ OK, own λ", Button::ProductLambda, Own::Lambda, true, nullptr, 0.032f, 12.5f, "0.039", "12.5",
         "104.13", kHiddenGrey, kShownGrey, 24},
        {"α then λ", Button::ProductLambda, Own::Alpha, true, "0,045", 0.039f, 14.5f, "0.046", "14.5", "120.47",
         kShownRed, kShownRed, 24},
        {"product λ Cancel, own λ", Button::ProductLambda, Own::Lambda, false, "0.05"},
        {"product λ Cancel, own α", Button::ProductLambda, Own::Alpha, false, "0.05"},
        {"λ 0.032, own λ", Button::Lambda032, Own::Lambda, true, nullptr, 0.032f, 12.5f, "0.039", "12.5", "104.13",
         kHiddenGrey, kHiddenGrey, 24},
        {"λ 0.032, own α", Button::Lambda032, Own::Alpha, true, nullptr, 0.032f, 14.5f, "0.039", "14.5", "123.56",
         kHiddenGrey, kHiddenRed, 24},
        {"λ 0.034, own λ", Button::Lambda034, Own::Lambda, true, nullptr, 0.034f, 12.5f, "0.041", "12.5", "103.25",
         kShownGreen, kHiddenGrey, 24},
        {"λ 0.034, own α", Button::Lambda034, Own::Alpha, true, nullptr, 0.034f, 14.5f, "0.041", "14.5", "122.67",
         kShownGreen, kHiddenRed, 24},
        {"λ then α", Button::Alpha, Own::Lambda, true, "15", 0.039f, 15.0f, "0.046", "15.0", "125.32", kShownRed,
         kShownRed, 24},
        {"α OK, own α", Button::Alpha, Own::Alpha, true, "12,5", 0.032f, 12.5f, "0.039", "12.5", "104.13",
         kHiddenGrey, kShownGrey, 24},
        {"α Cancel, own λ", Button::Alpha, Own::Lambda, false, "15"},
        {"α Cancel, own α", Button::Alpha, Own::Alpha, false, "15"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestProgram t;
        // The λ 0.034 button shows in German only.
        if (r.button == Button::Lambda034) t.writeFile("dravix.ini", "[Init]\r\nLanguage=de\r\n");
        t.start();
        Morvo& m = t.morvo();
        m.txtT[3].userReplace(QStringLiteral("48"));
        m.txtT[2].userReplace(QStringLiteral("30"));
        m.Combo1.userPick(2);
        ASSERT_EQ(m.Combo1.text(), QStringLiteral("Kalvano Tube C"));
        if (r.own == Own::Lambda) {
            scriptDialog(t, "0.045", true);
            m.cmdToolBar4[0].userClick();
            ASSERT_EQ(m.Label4[0].caption(), QStringLiteral("0.046"));
        } else {
            scriptDialog(t, "14,5", true);
            m.cmdToolBar3[0].userClick();
            ASSERT_EQ(m.Label4[1].caption(), QStringLiteral("14.5"));
        }
        const Panel before = Panel::of(t);
        const std::string iniBefore = t.readFile("dravix.ini");
        const int recalculations = m.recalculations;

        QString offered;
        scriptDialog(t, r.entry, r.ok, &offered);
        switch (r.button) {
            case Button::Settings: m.cmdToolBar5[0].userClick(); break;
            case Button::ProductLambda: m.cmdToolBar4[0].userClick(); break;
            case Button::Lambda032: m.cmdToolBar4[1].userClick(); break;
            case Button::Lambda034: m.cmdToolBar4[2].userClick(); break;
            case Button::Alpha: m.cmdToolBar3[0].userClick(); break;
        }
        EXPECT_FALSE(t.program().isLoaded(windows::kSettings) && t.loaded(windows::kSettings)->visible());
        EXPECT_TRUE(t.runtime().messages().empty());
        // The λ button 0 offers the λ of the product in the product box, "Kalvano Tube C".
        if (r.button == Button::ProductLambda) {
            EXPECT_EQ(offered, QStringLiteral("0.038"));
        }

        const Panel after = Panel::of(t);
        EXPECT_EQ(after.inputs, before.inputs);
        if (!r.ok) {
            EXPECT_EQ(after.results, before.results);
            EXPECT_EQ(after.lambdaMarker, before.lambdaMarker);
            EXPECT_EQ(after.alphaMarker, before.alphaMarker);
            EXPECT_EQ(after.lambda, before.lambda);
            EXPECT_EQ(after.alpha, before.alpha);
            EXPECT_EQ(after.hours, before.hours);
            EXPECT_EQ(after.days, before.days);
            EXPECT_EQ(t.readFile("dravix.ini"), iniBefore);
            EXPECT_EQ(m.recalculations, recalculations);
            continue;
        }
        EXPECT_EQ(m.recalculations - recalculations, 1);
        EXPECT_FLOAT_EQ(after.lambda, r.lambda);
        EXPECT_EQ(after.alpha, r.alpha);
        EXPECT_EQ(m.Label4[0].caption(), QString::fromUtf8(r.lambdaShown));
        EXPECT_EQ(m.Label4[1].caption(), QString::fromUtf8(r.alphaShown));
        EXPECT_EQ(m.Text4[1].text(), QString::fromUtf8(r.alphaShown));
        EXPECT_EQ(m.Label4[6].caption(), QString::fromUtf8(r.saving));
        EXPECT_EQ(after.lambdaMarker, r.lambdaMarker);
        EXPECT_EQ(after.alphaMarker, r.alphaMarker);
        EXPECT_EQ(after.hours, r.hours);
        EXPECT_EQ(after.days, before.days);
    }
}

}  // namespace
}  // namespace kalvano

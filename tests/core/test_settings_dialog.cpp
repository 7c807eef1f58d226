// The settings dialog as the user works it: opened modally over the started program, filled in
// and closed with OK or Cancel.

#include "tests/program/program_fixture.h"

#include "dialogs/settings.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalvano {
namespace {

using testing::TestProgram;

// Opens the dialog modally over the main window and lets `act` work it; `act` must close it.
void openSettings(TestProgram& t, const std::function<void(Settings&)>& act) {
    t.runtime().onModal([&act](forms::Form& form) { act(dynamic_cast<Settings&>(form)); });
    t.program().form(QStringLiteral("Settings")).showModal(&t.morvo());
}

TEST(SettingsDialog, ShowsLambdaAt40DegreesAndTheStoredPeriod) {
    TestProgram t;
    t.writeFile("dravix.ini", "[Setting]\r\nHr_Day=8\r\nDays=200\r\n");
    t.useCommaLocale();
    t.start();
    t.program().unload(QStringLiteral("Settings"));  // a fresh load, as the next opening gives
    auto& settings = t.program().form<Settings>(QStringLiteral("Settings"));
    EXPECT_EQ(settings.Text1.text(), QStringLiteral("0,038"));
    EXPECT_EQ(settings.Text2[0].text(), QStringLiteral("8"));
    EXPECT_EQ(settings.Text2[1].text(), QStringLiteral("200"));
    EXPECT_EQ(settings.Text3.text(), QString());
    EXPECT_EQ(settings.SSTab1.tab(), 0);
    // Any change of tab puts the α in use into the α box, with a point.
    t.data().sngAlpha = 10.5f;
    settings.SSTab1.setTab(2);
    EXPECT_EQ(settings.Text3.text(), QStringLiteral("10.5"));
}

TEST(SettingsDialog, OkTakesLambdaWithinItsLimitsAndOtherwiseOnlyResetsIt) {
    struct Case {
        const char* entry;
        const char* shownNextTime;  // the λ box at the next load
        bool taken;                 // hours and days stored, α taken
    };
    for (const Case& c : {Case{"0.038", "0.038", true}, Case{"0,038", "0.038", true}, Case{"0.06", "0.060", true},
                          Case{"0.015", "0.015", true}, Case{"0.07", "0.038", false}, Case{"0.01", "0.038", false},
                          Case{"abc", "0.038", false}}) {
        SCOPED_TRACE(c.entry);
        TestProgram t;
        t.start();
        t.data().sngLambda = 0.040f;  // shows 0.046: an out-of-range entry sets 0.032 instead
        openSettings(t, [&c](Settings& s) {
            s.Text1.userReplace(QString::fromUtf8(c.entry));
            s.Text2[0].userReplace(QStringLiteral("12"));
            s.Text3.userReplace(QStringLiteral("10"));
            s.Command1.userClick();
        });
        EXPECT_FALSE(t.program().isLoaded(QStringLiteral("Settings")));
        EXPECT_EQ(t.iniValue("Setting", "Hr_Day").has_value(), c.taken);
        EXPECT_EQ(t.data().intHrDay, c.taken ? 12 : 24);
        EXPECT_EQ(t.program().form<Settings>(QStringLiteral("Settings")).Text1.text(), QString::fromUtf8(c.shownNextTime));
    }
}

TEST(SettingsDialog, OkStoresThePeriodAndMarksAnAlphaOtherThanTheTypesDefault) {
    struct Case {
        const char* alpha;
        const char* shown;
        forms::Color marker;
        int recalculations;  // the α box's Change recalculates only when its text changes
    };
    // An α box left empty reads as 0: the calculation falls back to the default α and writes it
    // back into the box, so the marker compares equal after the recalculation.
    for (const Case& c : {Case{"10,5", "10.5", forms::RGB(255, 0, 0), 1}, Case{"12.5", "12.5", forms::RGB(224, 224, 224), 0},
                          Case{"", "12.5", forms::RGB(224, 224, 224), 1}}) {
        SCOPED_TRACE(c.alpha);
        TestProgram t;
        t.start();
        Morvo& morvo = t.morvo();
        const int before = morvo.recalculations;
        openSettings(t, [&c](Settings& s) {
            s.Text2[0].userReplace(QStringLiteral("12"));
            s.Text2[1].userReplace(QStringLiteral("200"));
            s.Text3.userReplace(QString::fromUtf8(c.alpha));
            s.Command1.userClick();
        });
        EXPECT_EQ(morvo.Text4[1].text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(morvo.recalculations - before, c.recalculations);
        EXPECT_EQ(morvo.Label4[1].backStyle(), forms::backStyleOpaque);
        EXPECT_EQ(morvo.Label4[1].backColor(), c.marker);
        // Written as the settings file writes numbers, and read back by the next load.
        const std::string ini = t.readFile("dravix.ini");
        EXPECT_NE(ini.find("Hr_Day= 12"), std::string::npos) << ini;
        EXPECT_NE(ini.find("Days= 200"), std::string::npos) << ini;
        auto& again = t.program().form<Settings>(QStringLiteral("Settings"));
        EXPECT_EQ(again.Text2[0].text(), QStringLiteral("12"));
        EXPECT_EQ(again.Text2[1].text(), QStringLiteral("200"));
    }
}

TEST(SettingsDialog, EmptyLambdaKeepsTheDialogOpenAndCancelTakesNothing) {
    TestProgram t;
    t.start();
    const std::string iniBefore = t.readFile("dravix.ini");
    const float lambda = t.data().sngLambda;
    bool stayedOpen = false;
    openSettings(t, [&stayedOpen](Settings& s) {
        s.Text1.userReplace(QString());
        s.Text2[0].userReplace(QStringLiteral("5"));
        s.Command1.userClick();
        stayedOpen = s.isLoaded() && s.visible();
        s.Command2.userClick();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(t.program().isLoaded(QStringLiteral("Settings")));
    EXPECT_EQ(t.data().sngLambda, lambda);
    EXPECT_EQ(t.data().intHrDay, 24);
    EXPECT_EQ(t.readFile("dravix.ini"), iniBefore);
}

TEST(SettingsDialog, OpensCentredOnItsOwnerOrOnTheScreenWithoutOne) {
    TestProgram t;
    t.start();
    Morvo& morvo = t.morvo();
    morvo.setLeft(1200);
    morvo.setTop(600);
    struct Seen {
        float left, top, width, height;
    } withOwner{}, withoutOwner{};
    auto record = [](Seen& seen) {
        return [&seen](Settings& s) {
            seen = {s.left(), s.top(), s.width(), s.height()};
            s.Command2.userClick();
        };
    };
    openSettings(t, record(withOwner));
    EXPECT_EQ(withOwner.left, 1200 + (morvo.width() - withOwner.width) / 2);
    EXPECT_EQ(withOwner.top, 600 + (morvo.height() - withOwner.height) / 2);

    t.runtime().onModal([&](forms::Form& form) { record(withoutOwner)(dynamic_cast<Settings&>(form)); });
    t.program().form(QStringLiteral("Settings")).showModal();
    EXPECT_EQ(withoutOwner.left, (t.program().screenWidth() - withoutOwner.width) / 2);
    EXPECT_EQ(withoutOwner.top, (t.program().screenHeight() - withoutOwner.height) / 2);
}

TEST(SettingsDialog, SpinArrowsStepThePeriodWithinItsRange) {
    TestProgram t;
    t.start();
    QString hours, days;
    openSettings(t, [&](Settings& s) {
        s.UpDown1[0].userUp();  // 24 is the top of the hours
        s.UpDown1[1].userDown();
        hours = s.Text2[0].text();
        days = s.Text2[1].text();
        s.Command2.userClick();
    });
    EXPECT_EQ(hours, QStringLiteral("24"));
    EXPECT_EQ(days, QStringLiteral("29"));
}

}  // namespace
}  // namespace kalvano

// The settings dialog as the user works it: opened modally over the started program, filled in
// and closed with OK or Cancel.

#include "tests/support/program_fixture.h"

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
    t.program().form(windows::kSettings).showModal(&t.morvo());
}

TEST(SettingsDialog, ShowsLambdaAt40DegreesAndTheStoredPeriod) {
    TestProgram t;
    t.writeFile("dravix.ini", "[Setting]\r\nHr_Day=8\r\nDays=200\r\n");
    t.useCommaLocale();
    t.start();
    t.program().unload(windows::kSettings);  // a fresh load, as the next opening gives
    auto& settings = t.program().form<Settings>(windows::kSettings);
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

TEST(SettingsDialog, OkTakesLambdaWithinItsLimits) {
    struct Case {
        const char* entry;
        float lambda;               // λ at 0 °C taken
        const char* shownNextTime;  // the λ box at the next load
    };
    for (const Case& c : {Case{"0.038", 0.032f, "0.038"}, Case{"0,038", 0.032f, "0.038"}, Case{" 0.06 ", 0.054f, "0.060"},
                          Case{"0.015", 0.009f, "0.015"}}) {
        SCOPED_TRACE(c.entry);
        TestProgram t;
        t.start();
        openSettings(t, [&c](Settings& s) {
            s.Text1.userReplace(QString::fromUtf8(c.entry));
            s.Command1.userClick();
        });
        EXPECT_FALSE(t.program().isLoaded(windows::kSettings));
        EXPECT_TRUE(t.runtime().messages().empty());
        EXPECT_FLOAT_EQ(t.data().sngLambda, c.lambda);
        EXPECT_EQ(t.program().form<Settings>(windows::kSettings).Text1.text(), QString::fromUtf8(c.shownNextTime));
    }
}

// An entry that cannot be taken is named in a message; the dialog stays open with what was
// typed, and nothing is taken until it is mended or the dialog is cancelled.
TEST(SettingsDialog, OkRefusesAnEntryItCannotTakeAndSaysWhy) {
    struct Case {
        const char* lambda;
        const char* hours;
        const char* days;
        const char* alpha;
        bool comma;
        const char* message;
    };
    const char* lambdaRange = "λ must be a number from 0.015 to 0.06";
    const char* hoursRange = "Hours per day must be a number from 0 to 24";
    const char* daysRange = "Days must be a number from 0 to 32767";
    const Case cases[] = {
        {"0.07", "12", "200", "10", false, lambdaRange},
        {"0.01", "12", "200", "10", false, lambdaRange},
        {"abc", "12", "200", "10", false, lambdaRange},
        {"0.038abc", "12", "200", "10", false, lambdaRange},
        {"0,07", "12", "200", "10", true, "λ must be a number from 0,015 to 0,06"},
        {"0.038", "25", "200", "10", false, hoursRange},
        {"0.038", "-1", "200", "10", false, hoursRange},
        {"0.038", "", "200", "10", false, hoursRange},
        {"0.038", "12", "32768", "10", false, daysRange},
        {"0.038", "12", "32767.5", "10", false, daysRange},  // rounds to 32768
        {"0.038", "12", "-1", "10", false, daysRange},
        {"0.038", "12", "x", "10", false, daysRange},
        {"0.038", "12", "200", "ten", false, "α must be a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SCOPED_TRACE(::testing::Message() << c.lambda << " / " << c.hours << " / " << c.days << " / " << c.alpha);
        TestProgram t;
        if (c.comma) t.useCommaLocale();
        t.start();
        const std::string iniBefore = t.readFile("dravix.ini");
        const QStringList resultsBefore = {t.morvo().Label4[0].caption(), t.morvo().Text4[1].text()};
        const int recalculations = t.morvo().recalculations;
        bool stayedOpen = false;
        QStringList typed;
        openSettings(t, [&](Settings& s) {
            s.Text1.userReplace(QString::fromUtf8(c.lambda));
            s.Text2[0].userReplace(QString::fromUtf8(c.hours));
            s.Text2[1].userReplace(QString::fromUtf8(c.days));
            s.Text3.userReplace(QString::fromUtf8(c.alpha));
            s.Command1.userClick();
            stayedOpen = s.isLoaded() && s.visible();
            typed = {s.Text1.text(), s.Text2[0].text(), s.Text2[1].text(), s.Text3.text()};
            s.Command2.userClick();
        });
        ASSERT_EQ(t.runtime().messages().size(), 1u);
        EXPECT_EQ(t.runtime().messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(t.runtime().messages()[0].title, QStringLiteral("Kalvano"));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(typed, (QStringList{QString::fromUtf8(c.lambda), QString::fromUtf8(c.hours),
                                      QString::fromUtf8(c.days), QString::fromUtf8(c.alpha)}));
        EXPECT_EQ(t.data().sngLambda, 0.032f);
        EXPECT_EQ(t.data().intHrDay, 24);
        EXPECT_EQ(t.data().intDays, 30);
        EXPECT_EQ(t.readFile("dravix.ini"), iniBefore);
        EXPECT_EQ(t.morvo().recalculations, recalculations);
        EXPECT_EQ((QStringList{t.morvo().Label4[0].caption(), t.morvo().Text4[1].text()}), resultsBefore);
    }
}

// Through the α button nothing sets the panel up after the dialog: OK itself recalculates, also
// when the α stays, so that the results follow the λ and the period just taken.
TEST(SettingsDialog, OkFromTheAlphaButtonRecalculatesWithTheNewLambdaAndPeriod) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    ASSERT_EQ(m.Label4[0].caption(), QStringLiteral("0.039"));
    t.runtime().onModal([](forms::Form& form) {
        auto& s = dynamic_cast<Settings&>(form);
        ASSERT_EQ(s.Text3.text(), QStringLiteral("12.5"));  // the α in use, left as it is
        s.Text1.userReplace(QStringLiteral("0.044"));
        s.Text2[1].userReplace(QStringLiteral("60"));
        s.Command1.userClick();
    });
    const int before = m.recalculations;
    m.cmdToolBar3[0].userClick();
    EXPECT_EQ(m.recalculations - before, 1);
    EXPECT_EQ(m.Label4[0].caption(), QStringLiteral("0.045"));  // 0.038 + 0.00015 × 47.5
    EXPECT_NE(m.Label6.caption().indexOf(QStringLiteral(":  60,")), -1) << m.Label6.caption().toStdString();
    EXPECT_EQ(m.Label4[1].backColor(), forms::RGB(224, 224, 224));
}

TEST(SettingsDialog, OkStoresThePeriodAndMarksAnAlphaOtherThanTheTypesDefault) {
    struct Case {
        const char* alpha;
        const char* shown;
        forms::Color marker;
        int recalculations;  // once, whether or not the α box's text changes
    };
    // An α box left empty reads as 0: the calculation falls back to the default α and writes it
    // back into the box, so the marker compares equal after the recalculation.
    for (const Case& c : {Case{"10,5", "10.5", forms::RGB(255, 0, 0), 1}, Case{"12.5", "12.5", forms::RGB(224, 224, 224), 1},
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
        auto& again = t.program().form<Settings>(windows::kSettings);
        EXPECT_EQ(again.Text2[0].text(), QStringLiteral("12"));
        EXPECT_EQ(again.Text2[1].text(), QStringLiteral("200"));
    }
}

// Hours and days are taken as the nearest whole numbers; days reach as far as the 16-bit field.
TEST(SettingsDialog, OkTakesThePeriodAsNearestWholeNumbers) {
    struct Case {
        const char* hours;
        const char* days;
        int16_t intHrDay;
        int16_t intDays;
        const char* iniHours;
        const char* iniDays;
    };
    for (const Case& c : {Case{"12.6", "366", 13, 366, "13", "366"}, Case{"23,5", "32767", 24, 32767, "24", "32767"},
                          Case{"0", "0.4", 0, 0, "0", "0"}, Case{"12.4", "400", 12, 400, "12", "400"}}) {
        SCOPED_TRACE(::testing::Message() << c.hours << " / " << c.days);
        TestProgram t;
        t.start();
        openSettings(t, [&c](Settings& s) {
            s.Text2[0].userReplace(QString::fromUtf8(c.hours));
            s.Text2[1].userReplace(QString::fromUtf8(c.days));
            s.Command1.userClick();
        });
        EXPECT_TRUE(t.runtime().messages().empty());
        EXPECT_FALSE(t.program().isLoaded(windows::kSettings));
        EXPECT_EQ(t.data().intHrDay, c.intHrDay);
        EXPECT_EQ(t.data().intDays, c.intDays);
        EXPECT_EQ(t.iniValue("Setting", "Hr_Day"), c.iniHours);
        EXPECT_EQ(t.iniValue("Setting", "Days"), c.iniDays);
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
    EXPECT_TRUE(t.runtime().messages().empty());
    EXPECT_FALSE(t.program().isLoaded(windows::kSettings));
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
    t.program().form(windows::kSettings).showModal();
    EXPECT_EQ(withoutOwner.left, (t.program().screenWidth() - withoutOwner.width) / 2);
    EXPECT_EQ(withoutOwner.top, (t.program().screenHeight() - withoutOwner.height) / 2);
}

// The labels on each tab page show the page's ground around their text, not a box of their own.
TEST(SettingsDialog, TabPageLabelsSitOnThePage) {
    TestProgram t;
    t.start();
    auto& s = t.program().form<Settings>(windows::kSettings);
    s.show();
    struct Case {
        int16_t tab;
        forms::Label* label;
    };
    for (const Case& c : {Case{0, &s.Label7}, Case{0, &s.Label6[1]}, Case{1, &s.Label1[0]}, Case{2, &s.Label2}}) {
        SCOPED_TRACE(c.label->name().toStdString());
        s.SSTab1.setTab(c.tab);
        QWidget* label = c.label->widget();
        const QImage window = s.grab();
        // The label's last pixel column lies beyond its short text; the page shows just left of
        // the label.
        const QRect box = label->geometry();
        const QPoint inside = label->parentWidget()->mapTo(label->window(), QPoint(box.right(), box.center().y()));
        const QPoint beside = label->parentWidget()->mapTo(label->window(), QPoint(box.left() - 2, box.center().y()));
        EXPECT_EQ(window.pixelColor(inside), window.pixelColor(beside));
    }
    s.hide();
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

// The settings dialog as the user works it: opened modally over the started program, filled in
// and closed with OK or Cancel.

#include "tests/support/program_fixture.h"
#include "tests/support/settings_fixture.h"

#include "app/register_forms.h"
#include "base/calc/size_tables.h"
#include "dialogs/settings.h"
#include "forms/qt_runtime.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace kalvano {
namespace {

using testing::openSettings;
using testing::TestProgram;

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
    const char* alphaRange = "α must be a number from 0 to 100";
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
        {"0.038", "12", "200", "ten", false, alphaRange},
        {"0.038", "12", "200", "100.001", false, alphaRange},
        {"0.038", "12", "200", "340282346638528859811704183484516925440", false, alphaRange},  // the float limit
        {"0.038", "12", "200", "1e3", false, alphaRange},
        {"0.038", "12", "200", "-0.5", false, alphaRange},
        {"0.038", "12", "200", "100,5", true, alphaRange},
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

// OK itself recalculates, also when the α stays, so that the results follow the λ and the
// period the user changed on the α button's dialog.
// A tab change puts the α in use into the α box only while the user has not typed into it: an
// α typed before the user looks at another tab is still there, and OK takes it.
TEST(SettingsDialog, ATabChangeKeepsATypedAlpha) {
    TestProgram t;
    t.start();
    QStringList seen;
    openSettings(t, [&seen](Settings& s) {
        s.SSTab1.userSelectTab(2);
        seen << s.Text3.text();
        s.Text3.userReplace(QStringLiteral("15"));
        s.SSTab1.userSelectTab(1);
        s.SSTab1.userSelectTab(2);
        seen << s.Text3.text();
        s.Command1.userClick();
    });
    EXPECT_EQ(seen, (QStringList{"12.5", "15"}));
    EXPECT_EQ(t.data().sngAlpha, 15.0f);
    EXPECT_EQ(t.morvo().Text4[1].text(), QStringLiteral("15.0"));
}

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
    };
    // An α box left empty, or holding blanks only, reads as 0: the calculation falls back to the
    // default α and writes it back into the box, so the marker compares equal after it.
    for (const Case& c : {Case{"10,5", "10.5", forms::RGB(255, 0, 0)}, Case{"12.5", "12.5", forms::RGB(224, 224, 224)},
                          Case{"", "12.5", forms::RGB(224, 224, 224)}, Case{"   ", "12.5", forms::RGB(224, 224, 224)}}) {
        SCOPED_TRACE(c.alpha);
        TestProgram t;
        t.start();
        Morvo& morvo = t.morvo();
        morvo.Text4[1].setText(QStringLiteral("20"));  // an α of the user's own
        ASSERT_EQ(t.data().sngAlpha, 20.0f);
        const int before = morvo.recalculations;
        openSettings(
            t,
            [&c](Settings& s) {
                s.Text2[0].userReplace(QStringLiteral("12"));
                s.Text2[1].userReplace(QStringLiteral("200"));
                s.Text3.userReplace(QString::fromUtf8(c.alpha));
                s.Command1.userClick();
            },
            2);
        EXPECT_TRUE(t.runtime().messages().empty());
        EXPECT_FALSE(t.program().isLoaded(windows::kSettings));
        EXPECT_EQ(morvo.Text4[1].text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(morvo.recalculations - before, 1);  // once, whether or not the α box's text changes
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

// OK takes what the dialog was opened for (the savings tab: hours and days; the λ tab: λ; the
// α tab: α) and of the other boxes only those the user changed: what the program put into them
// (the product's λ, the α in use) is offered, not taken.
TEST(SettingsDialog, OkTakesWhatItWasOpenedForAndWhatTheUserChanged) {
    enum class Change { Nothing, Lambda, Alpha, HoursArrow, DaysArrow, Days };
    struct Case {
        int16_t tab;
        Change change;
        float lambda;
        float alpha;
        const char* iniHours;  // nullptr: the period was not taken, so not written
        const char* iniDays;
    };
    const Case cases[] = {
        {0, Change::Nothing, 0.032f, 12.5f, "24", "30"},    {0, Change::Lambda, 0.034f, 12.5f, "24", "30"},
        {0, Change::Alpha, 0.032f, 8.0f, "24", "30"},       {1, Change::Nothing, 0.044f, 12.5f, nullptr, nullptr},
        {1, Change::HoursArrow, 0.044f, 12.5f, "23", "30"}, {1, Change::DaysArrow, 0.044f, 12.5f, "24", "31"},
        {1, Change::Alpha, 0.044f, 8.0f, nullptr, nullptr},
        {2, Change::Nothing, 0.032f, 20.0f, nullptr, nullptr}, {2, Change::Lambda, 0.034f, 20.0f, nullptr, nullptr},
        {2, Change::Days, 0.032f, 20.0f, "24", "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.tab << ", change " << static_cast<int>(c.change));
        TestProgram t;
        t.start();
        ASSERT_FALSE(t.iniValue("Setting", "Days"));
        // Opened as the toolbar opens it, with what the main window offers: a product's λ at
        // 40 °C, and an α.
        auto& settings = t.program().form<Settings>(windows::kSettings);
        settings.showTab(c.tab);
        settings.setLambdaText(QStringLiteral("0.050"));
        settings.setAlphaText(QStringLiteral("20"));
        openSettings(
            t,
            [&c](Settings& s) {
                switch (c.change) {
                    case Change::Nothing: break;
                    case Change::Lambda: s.Text1.userReplace(QStringLiteral("0.040")); break;
                    case Change::Alpha: s.Text3.userReplace(QStringLiteral("8")); break;
                    case Change::HoursArrow: s.UpDown1[0].userDown(); break;
                    case Change::DaysArrow: s.UpDown1[1].userUp(); break;
                    case Change::Days: s.Text2[1].userReplace(QStringLiteral("200")); break;
                }
                s.Command1.userClick();
            });
        EXPECT_TRUE(t.runtime().messages().empty());
        EXPECT_FALSE(t.program().isLoaded(windows::kSettings));
        EXPECT_FLOAT_EQ(t.data().sngLambda, c.lambda);
        EXPECT_EQ(t.data().sngAlpha, c.alpha);
        EXPECT_EQ(t.iniValue("Setting", "Hr_Day"), c.iniHours ? std::optional<std::string>(c.iniHours) : std::nullopt);
        EXPECT_EQ(t.iniValue("Setting", "Days"), c.iniDays ? std::optional<std::string>(c.iniDays) : std::nullopt);
    }
}

// No surface in air reaches an α above 100 W/(m²·K): such an α is refused like a λ out of its
// range, and nothing the dialog takes makes a result read Inf or NaN, in either mode.
TEST(SettingsDialog, AlphaBeyondWhatAirGivesIsRefusedAndNoResultReadsInfOrNaN) {
    struct Case {
        const char* entry;
        bool taken;
        const char* shown;  // the α box afterwards
    };
    const std::string beyondDouble(400, '9');
    const Case cases[] = {
        {"340282346638528859811704183484516925440", false, "12.5"},
        {beyondDouble.c_str(), false, "12.5"},  // beyond the double range
        {"100.01", false, "12.5"},
        {"100", true, "100.0"},
        {"0.0000000000000000000000000000000000000000000014", true, "0.0"},  // the smallest float
    };
    for (const bool condensation : {false, true}) {
        for (const int16_t type : {SteelPipe, FlatSheet}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << (condensation ? "C, " : "T, ") << "type " << type << ", α "
                                                  << std::string(c.entry).substr(0, 45));
                TestProgram t;
                t.start();
                Morvo& m = t.morvo();
                m.cmdToolBar1[type].userClick();
                if (condensation) m.cmdToolBarC.userClick();
                bool refused = false;
                t.runtime().onModal([&](forms::Form& form) {
                    auto& s = dynamic_cast<Settings&>(form);
                    s.Text3.userReplace(QString::fromUtf8(c.entry));
                    s.Command1.userClick();
                    refused = s.isLoaded() && s.visible();
                    if (refused) s.Command2.userClick();
                });
                m.cmdToolBar3[0].userClick();
                EXPECT_EQ(refused, !c.taken);
                EXPECT_EQ(t.runtime().messages().size(), c.taken ? 0u : 1u);
                EXPECT_EQ(m.Text4[1].text(), QString::fromUtf8(c.shown));
                QStringList shown;
                for (int16_t k = 0; k <= 9; ++k) shown << m.Label4[k].caption();
                for (int16_t i = 0; i <= 4; ++i) shown << m.txtC[i].text();
                for (int16_t i = 0; i <= 3; ++i) shown << m.txtT[i].text() << m.Text2[i].caption();
                shown << m.Label6.caption();
                for (const QString& text : shown) {
                    EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << text.toStdString();
                    EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << text.toStdString();
                }
            }
        }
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

// The λ tab's caption and box stay where they stand on the tab control through a refused OK and
// its real message box, so that the next click finds them.
TEST(SettingsDialog, ARefusalLeavesTheLambdaTabWhereItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    for (const auto& entry : std::filesystem::directory_iterator(testing::shippedFilesFolder()))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    forms::QtRuntime runtime(folder);
    Program prog(runtime);
    registerForms(prog);
    prog.mainWindow();  // loaded, and with it the dialog, hidden
    auto& s = prog.form<Settings>(windows::kSettings);
    s.showTab(1);
    s.show();
    QApplication::processEvents();

    const auto places = [&s] {
        QWidget* tabs = s.SSTab1.widget();
        return QList<QPoint>{s.Label1[0].widget()->mapTo(tabs, QPoint()), s.Text1.widget()->mapTo(tabs, QPoint())};
    };
    const auto pixels = [&prog](float twipsX, float twipsY) {
        return QPoint(qRound(twipsX / prog.twipsPerPixelX()), qRound(twipsY / prog.twipsPerPixelY()));
    };
    const QList<QPoint> designed{pixels(300, 840), pixels(4140, 780)};
    ASSERT_EQ(places(), designed);

    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    s.Text1.userReplace(QStringLiteral("0.07"));
    QTest::mouseClick(s.Command1.widget(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(shown, QStringLiteral("λ must be a number from 0.015 to 0.06"));
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(places(), designed);
    s.Command2.userClick();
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

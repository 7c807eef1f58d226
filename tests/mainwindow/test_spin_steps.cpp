// The spin arrows beside the input rows of the main window: the temperature steps with their
// bounds and mean test, the dew-point wraps, the size lists, the length floor, the up arrow's
// diameter gate, and how many times each click recalculates.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace kalvano {
namespace {

using testing::TestProgram;

constexpr int kUp = 1;
constexpr int kDown = -1;

void click(Morvo& m, int16_t row, int direction) {
    if (direction == kUp)
        m.SpinButton1[row].userUp();
    else
        m.SpinButton1[row].userDown();
}

// Puts a text into a box without its typed rules acting on it (as the window's own writes do).
void writeAsIs(Morvo& m, forms::TextBox& box, const char* text) {
    m.blnBusy = true;
    box.setText(QString::fromLatin1(text));
    m.blnBusy = false;
}

Morvo& startWithType(TestProgram& t, int16_t type, bool condensation = false) {
    t.start();
    Morvo& m = t.morvo();
    if (type != SteelPipe) m.cmdToolBar1[type].userClick();
    if (condensation) m.cmdToolBarC.userClick();
    return m;
}

struct TemperatureCase {
    int16_t row;
    const char* medium;
    const char* ambient;
    int direction;
    const char* text;  // the stepped box afterwards
    const char* fahrenheit;
    int recalculations;
};

// Heat-loss mode: up steps run busy (one recalculation, no typed bounds), down steps run the
// typed rules inside the write (one recalculation there, one more when a rule rewrites).
TEST(SpinSteps, HeatLossTemperatures) {
    const TemperatureCase cases[] = {
        {0, "80", "15", kUp, "85", "185", 1},
        {0, "80", "15", kDown, "75", "167", 2},
        {0, "-50", "15", kDown, "-50", "-58", 1},
        {0, "-47", "15", kDown, "-50", "-58", 3},
        {0, "-45", "15", kDown, "-50", "-58", 2},
        {0, "115", "15", kUp, "115", "239", 1},
        {0, "114", "90", kUp, "119", "246.2", 1},  // mean 104.5: beyond the typed cap, it stays
        {0, "114", "91", kUp, "114", "237.2", 1},  // mean exactly 105: refused
        {0, "22.5", "15", kUp, "27.5", "82.4", 1},
        // 115 with 110: up refused by the bounds, down by the mean.
        {0, "115", "110", kDown, "115", "239", 1},
        {1, "115", "110", kDown, "110", "230", 1},
        {1, "115", "110", kUp, "110", "230", 1},
        {1, "80", "-60", kDown, "-60", "-76", 1},
        {1, "80", "-58", kDown, "-60", "-76", 3},
        {1, "80", "108", kUp, "113", "235.4", 1},
    };
    for (const TemperatureCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " " << c.medium << "/" << c.ambient
                                          << (c.direction == kUp ? " up" : " down"));
        TestProgram t;
        Morvo& m = startWithType(t, SteelPipe);
        m.txtT[0].setText(QString::fromLatin1(c.medium));
        m.txtT[1].setText(QString::fromLatin1(c.ambient));
        const int before = m.recalculations;

        click(m, c.row, c.direction);

        EXPECT_EQ(m.txtT[c.row].text(), QString::fromLatin1(c.text));
        EXPECT_EQ(m.Text2[c.row].caption(), QString::fromLatin1(c.fahrenheit));
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_FALSE(m.blnBusy);
    }
}

// The written value carries a point whatever the locale; the °F label uses the locale's.
TEST(SpinSteps, SteppedValueIsWrittenWithAPointInACommaLocale) {
    TestProgram t;
    t.useCommaLocale();
    Morvo& m = startWithType(t, SteelPipe);
    m.txtT[0].setText(QStringLiteral("22.5"));
    m.SpinButton1[0].userUp();
    EXPECT_EQ(m.txtT[0].text(), QStringLiteral("27.5"));
    EXPECT_EQ(m.Text2[0].caption(), QStringLiteral("82,4"));
    m.SpinButton1[0].userDown();
    EXPECT_EQ(m.txtT[0].text(), QStringLiteral("22.5"));
}

// Mode "C": the medium temperature steps by 5 against the condensation ambient box.
TEST(SpinSteps, CondensationMediumTemperature) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe, true);
    ASSERT_EQ(m.txtC[0].text(), QStringLiteral("10"));
    m.SpinButton1[0].userUp();
    EXPECT_EQ(m.txtC[0].text(), QStringLiteral("15"));
    EXPECT_EQ(m.Text2[0].caption(), QStringLiteral("59"));
    EXPECT_EQ(m.txtT[0].text(), QStringLiteral("80"));  // the heat-loss box is left alone
}

struct DewCase {
    int16_t row;  // 1 ambient (table rows), 4 humidity (table columns)
    int16_t position;
    int direction;
    const char* text;
    int16_t newPosition;
    const char* fahrenheit;  // row 1 only
    int recalculations;      // up: the closing one; down: the box's own pass as well
};

TEST(SpinSteps, DewPointPositionsWrapAtBothEnds) {
    const DewCase cases[] = {
        {1, 17, kUp, "26", 18, "78.8", 1},
        {1, 17, kDown, "22", 16, "71.6", 2},
        {1, 24, kUp, "-20", 1, "-4", 1},
        {1, 1, kDown, "50", 24, "122", 2},
        {1, 2, kDown, "-20", 1, "-4", 2},
        {4, 9, kUp, "65", 10, nullptr, 1},
        {4, 16, kUp, "30", 3, nullptr, 1},
        {4, 3, kDown, "95", 16, nullptr, 2},
        {4, 4, kDown, "30", 3, nullptr, 2},
    };
    for (const DewCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " at " << c.position
                                          << (c.direction == kUp ? " up" : " down"));
        TestProgram t;
        Morvo& m = startWithType(t, SteelPipe, true);
        int16_t& position = c.row == 1 ? m.dew.intDewRow : m.dew.intDewCol;
        position = c.position;  // the steps never read the position back from the box
        const int before = m.recalculations;

        click(m, c.row, c.direction);

        EXPECT_EQ(m.txtC[c.row].text(), QString::fromLatin1(c.text));
        EXPECT_EQ(position, c.newPosition);
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_FALSE(m.blnBusy);
        if (c.fahrenheit) {
            EXPECT_EQ(m.Text2[1].caption(), QString::fromLatin1(c.fahrenheit));
        }
    }
}

struct SizeCase {
    int16_t row;  // 2 thickness, 3 diameter
    int16_t type;
    const char* start;
    int direction;
    const char* text;
    const char* inch;  // Text2(row) afterwards
    bool shown;        // Text2(row) and Label8(row)
    int recalculations;  // 1 for an up click or a refused step, 2 for a down step made
};

TEST(SpinSteps, SizeListsStepToTheNeighbouringEntry) {
    const SizeCase cases[] = {
        {2, SteelPipe, "0", kUp, "6", "", false, 1},
        {2, CopperPipe, "0", kUp, "6", "1/4", true, 1},
        {2, SteelPipe, "0", kDown, "0", "0", false, 1},  // refused: the label keeps the name of 0, hidden
        {2, SteelPipe, "30", kUp, "30", "1 1/4", true, 1},
        {2, SteelPipe, "30", kDown, "25", "1", true, 2},
        {2, SteelPipe, "14", kDown, "13", "1/2", true, 2},
        {2, SteelPipe, "14", kUp, "15", "", false, 1},
        {2, SteelPipe, "100", kDown, "30", "1 1/4", true, 2},
        {2, SteelPipe, "6.5", kDown, "6", "", false, 2},
        {2, SteelPipe, "6.5", kUp, "9", "3/8", true, 1},
        {3, SteelPipe, "10", kDown, "10", "1/8", true, 1},
        {3, SteelPipe, "10", kUp, "15", "1/4", true, 1},
        {3, SteelPipe, "60", kUp, "70", "", false, 1},
        {3, SteelPipe, "70", kUp, "76", "2 1/2", true, 1},
        {3, SteelPipe, "70", kDown, "60", "2", true, 2},
        {3, SteelPipe, "915", kUp, "915", "36", true, 1},
        {3, SteelPipe, "71", kDown, "70", "", false, 2},
        {3, SteelPipe, "71", kUp, "76", "2 1/2", true, 1},
        {3, CopperPipe, "6", kDown, "6", "1/4", true, 1},
        {3, CopperPipe, "6", kUp, "10", "3/8", true, 1},
        {3, PlasticPipe, "12", kUp, "16", "", false, 1},
        {3, PlasticPipe, "108", kDown, "90", "", false, 2},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " type " << c.type << " at " << c.start
                                          << (c.direction == kUp ? " up" : " down"));
        TestProgram t;
        Morvo& m = startWithType(t, c.type);
        m.txtT[c.row].setText(QString::fromLatin1(c.start));
        const int before = m.recalculations;

        click(m, c.row, c.direction);

        EXPECT_EQ(m.txtT[c.row].text(), QString::fromLatin1(c.text));
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_FALSE(m.blnBusy);
        EXPECT_EQ(m.Text2[c.row].caption(), QString::fromLatin1(c.inch));
        EXPECT_EQ(m.Text2[c.row].visible(), c.shown);
        EXPECT_EQ(m.Label8[c.row].visible(), c.shown);
    }
}

// Two steps in a row: 60 → 70 hides the inch labels, 70 → 76 shows them again.
TEST(SpinSteps, DiameterInchLabelsFollowEachStep) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    m.txtT[3].setText(QStringLiteral("60"));
    m.SpinButton1[3].userUp();
    EXPECT_FALSE(m.Text2[3].visible());
    m.SpinButton1[3].userUp();
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("76"));
    EXPECT_TRUE(m.Text2[3].visible());
    EXPECT_TRUE(m.Label8[3].visible());
}

// Mode "C" with a refused diameter kept in txtC(3).
TEST(SpinSteps, CondensationWithARefusedDiameter) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe, true);
    m.txtC[3].userReplace(QStringLiteral("5.9"));
    ASSERT_EQ(m.txtC[3].text(), QStringLiteral("5.9"));

    // Down on the diameter: nothing below 5.9; the closing recalculation still runs.
    int before = m.recalculations;
    m.SpinButton1[3].userDown();
    EXPECT_EQ(m.txtC[3].text(), QStringLiteral("5.9"));
    EXPECT_EQ(m.recalculations, before + 1);

    // Down on the medium temperature: its pass gives the focus to txtC(3) and holds back.
    m.txtC[0].setFocus();
    before = m.recalculations;
    m.SpinButton1[0].userDown();
    EXPECT_EQ(m.txtC[0].text(), QStringLiteral("5"));
    EXPECT_TRUE(m.txtC[3].hasFocus());
    EXPECT_EQ(m.recalculations, before + 1);

    // Up on the medium temperature: busy, so no focus change; no gate in this mode.
    m.txtC[0].setFocus();
    before = m.recalculations;
    m.SpinButton1[0].userUp();
    EXPECT_EQ(m.txtC[0].text(), QStringLiteral("10"));
    EXPECT_TRUE(m.txtC[0].hasFocus());
    EXPECT_EQ(m.recalculations, before + 1);

    // Up on the diameter: the first diameter of the list, with its inch name.
    m.SpinButton1[3].userUp();
    EXPECT_EQ(m.txtC[3].text(), QStringLiteral("10"));
    EXPECT_EQ(m.Text2[3].caption(), QStringLiteral("1/8"));
    EXPECT_TRUE(m.Text2[3].visible());
    EXPECT_TRUE(m.Label8[3].visible());
}

TEST(SpinSteps, Length) {
    struct Case {
        const char* start;
        int direction;
        const char* text;
        int16_t stored;
        int recalculations;  // the length box's own pass(es) and the closing one
    };
    const Case cases[] = {
        {"1", kUp, "2", 2, 2},
        {"1", kDown, "1", 1, 3},  // through 0 and back to 1
        {"10000", kUp, "10000", 10000, 3},
        {"2.5", kDown, "1.5", 2, 2},
        // Below 0 the length box writes "0" (recalculating twice), where a length below 1 stays:
        // a down step never makes it longer.
        {"0.5", kDown, "0", 0, 3},
        {"0", kDown, "0", 0, 3},
        {"0", kUp, "1", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << (c.direction == kUp ? " up" : " down"));
        TestProgram t;
        Morvo& m = startWithType(t, SteelPipe);
        m.txtmtrs.setText(QString::fromLatin1(c.start));
        const int before = m.recalculations;
        click(m, 5, c.direction);
        EXPECT_EQ(m.txtmtrs.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.data().intMeters, c.stored);
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_FALSE(m.blnBusy);
    }
}

// The length passing 10000 on an up step: its handler yields after the cap, and an event
// pending then finds the busy flag clear.
TEST(SpinSteps, LengthCapYieldsWithTheFlagClear) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    m.txtmtrs.setText(QStringLiteral("10000"));
    const int yields = t.runtime().yieldCount();
    bool busyAtYield = true;
    t.runtime().post([&] { busyAtYield = m.blnBusy; });
    m.SpinButton1[5].userUp();
    EXPECT_EQ(t.runtime().yieldCount(), yields + 1);
    EXPECT_FALSE(busyAtYield);
}

// The up arrow's diameter gate: with a diameter below 6 on view the click of any row only
// puts 10 mm back and clears the results. The heat-loss diameter box is on view in mode "T"
// for the pipe types only.
TEST(SpinSteps, UpArrowDiameterGate) {
    struct Case {
        const char* name;
        int16_t type;
        bool condensation;
        bool gate;
    };
    const Case cases[] = {
        {"heat loss, steel pipe", SteelPipe, false, true},
        {"heat loss, plastic pipe", PlasticPipe, false, true},
        {"condensation, steel pipe", SteelPipe, true, false},
        {"heat loss, flat sheet", FlatSheet, false, false},
    };
    for (const Case& c : cases) {
        for (const int16_t row : {int16_t(0), int16_t(5)}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", row " << row);
            TestProgram t;
            Morvo& m = startWithType(t, c.type, c.condensation);
            writeAsIs(m, m.txtT[3], "5");
            forms::TextBox& stepped = row == 5 ? m.txtmtrs : (c.condensation ? m.txtC[0] : m.txtT[0]);
            const QString start = stepped.text();
            m.txtmtrs.setFocus();
            const int before = m.recalculations;

            m.SpinButton1[row].userUp();

            EXPECT_FALSE(m.blnBusy);
            if (c.gate) {
                EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));
                EXPECT_TRUE(m.txtT[3].hasFocus());
                EXPECT_EQ(stepped.text(), start);
                EXPECT_EQ(m.recalculations, before + 1);  // for 10 mm, then cleared
                for (int16_t k = 0; k <= 8; ++k) EXPECT_EQ(m.Label4[k].caption(), QString()) << k;
            } else {
                EXPECT_EQ(m.txtT[3].text(), QStringLiteral("5"));
                EXPECT_NE(stepped.text(), start);
                EXPECT_FALSE(m.Label4[0].caption().isEmpty());
            }
        }
    }
}

// The down arrow has no gate: in mode "T" a diameter below 6 takes the focus inside the write
// and the closing recalculation is the only one.
TEST(SpinSteps, DownArrowHasNoGate) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    writeAsIs(m, m.txtT[3], "5");
    const int before = m.recalculations;
    m.SpinButton1[0].userDown();
    EXPECT_EQ(m.txtT[0].text(), QStringLiteral("75"));
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("5"));
    EXPECT_TRUE(m.txtT[3].hasFocus());
    EXPECT_EQ(m.recalculations, before + 1);
}

// The arrow of a spin control as the user's mouse reaches it.
QWidget* arrow(forms::UpDown& spin, int direction) {
    for (QToolButton* button : spin.widget()->findChildren<QToolButton*>())
        if (button->arrowType() == (direction == kUp ? Qt::UpArrow : Qt::DownArrow)) return button;
    return nullptr;
}

// The result captions, and the input texts they belong to.
QStringList shown(const Morvo& m) {
    QStringList texts;
    for (int16_t k = 0; k <= 9; ++k) texts << m.Label4[k].caption();
    for (int16_t i = 0; i <= 3; ++i) texts << m.txtT[i].text();
    return texts << m.txtmtrs.text();
}

// A click on a spin arrow (which takes no focus) or a toolbar button first finishes the text
// typed into a box as leaving the box does, then acts: a diameter of 3 mm typed after 25 mm is
// refused before the click runs, and no result is that of a 3 mm pipe; a length of -5 becomes 0
// before the click runs, and the length down arrow keeps it there. Real key and mouse events.
TEST(SpinSteps, ClickFinishesTheTypedTextFirst) {
    struct Case {
        const char* name;
        std::function<QWidget*(Morvo&)> target;
        const char* medium;    // the medium temperature afterwards
        const char* diameter;  // the diameter afterwards
    };
    const Case cases[] = {
        {"length down", [](Morvo& m) { return arrow(m.SpinButton1[5], kDown); }, "80", "10"},
        {"medium up", [](Morvo& m) { return arrow(m.SpinButton1[0], kUp); }, "85", "10"},
        {"medium down", [](Morvo& m) { return arrow(m.SpinButton1[0], kDown); }, "75", "10"},
        {"diameter up", [](Morvo& m) { return arrow(m.SpinButton1[3], kUp); }, "80", "15"},
        {"heat-loss mode button", [](Morvo& m) { return m.cmdToolBarT.widget(); }, "80", "10"},
        {"condensation mode button", [](Morvo& m) { return m.cmdToolBarC.widget(); }, "80", "10"},
        {"copper pipe button", [](Morvo& m) { return m.cmdToolBar1[CopperPipe].widget(); }, "80", "6"},
    };
    auto typeOver = [](forms::TextBox& box, const char* keys) {
        auto* edit = static_cast<QLineEdit*>(box.widget());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(keys));
    };
    for (const bool typedLength : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (typedLength ? ", length typed" : ", diameter typed"));
            TestProgram t;
            Morvo& m = startWithType(t, SteelPipe);
            if (typedLength) {
                typeOver(m.txtmtrs, "-5");
                ASSERT_EQ(m.txtmtrs.text(), QStringLiteral("-5"));
            } else {
                typeOver(m.txtT[3], "25");
                QTest::keyClick(m.txtT[3].widget(), Qt::Key_Return);
                typeOver(m.txtT[3], "3");
                ASSERT_EQ(m.txtT[3].text(), QStringLiteral("3"));
            }

            QWidget* target = c.target(m);
            ASSERT_NE(target, nullptr);
            QTest::mouseClick(target, Qt::LeftButton);

            EXPECT_EQ(m.txtT[3].text(), QString::fromLatin1(c.diameter));
            EXPECT_EQ(m.txtT[0].text(), QString::fromLatin1(c.medium));
            EXPECT_EQ(m.txtmtrs.text(), QString::fromLatin1(typedLength ? "0" : "1"));
            EXPECT_GE(t.data().intMeters, 0);
            EXPECT_TRUE(m.typedAhead.empty());
            EXPECT_FALSE(m.Label4[0].caption().isEmpty());
            // The results on view are those of the inputs on view.
            const QStringList after = shown(m);
            m.Bereken();
            EXPECT_EQ(shown(m), after);
        }
    }
}

}  // namespace
}  // namespace kalvano

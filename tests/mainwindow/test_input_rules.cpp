// What a value typed into an input box of the main window leaves there: the bounds of each row,
// the plain text the box is rewritten to, the refused diameter, the length, the α box, and how
// many times each change recalculates.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <random>

namespace kalvano {
namespace {

using testing::TestProgram;

QStringList resultCaptions(const Morvo& m) {
    QStringList list;
    for (int16_t k = 0; k <= 8; ++k) list << m.Label4[k].caption();
    return list;
}

// A started program in the heat-loss mode with the given calculation type.
Morvo& startWithType(TestProgram& t, int16_t type) {
    t.start();
    Morvo& m = t.morvo();
    if (type != SteelPipe) m.cmdToolBar1[type].userClick();
    return m;
}

struct TypedCase {
    int16_t row;
    const char* typed;
    const char* text;     // what the box reads afterwards
    int recalculations;   // Bereken runs caused by the keystroke
    const char* label;    // Text2(row) afterwards
    bool labelShown;      // Text2(row) and Label8(row) on view
    int16_t type = SteelPipe;
    const char* before = nullptr;  // put into the box first (through its own rules)
};

// The heat-loss boxes in mode "T", typed and then left: clamping, normalisation, the refused
// diameter, the labels.
TEST(InputRules, TypedHeatLossValues) {
    const TypedCase cases[] = {
        // Medium temperature: the bounds pass unchanged, beyond them the bound is written and the
        // nested pass writes the bound's °F text.
        {0, "70", "70", 1, "158", true},
        {0, "-50", "-50", 1, "-58", true},
        {0, "115", "115", 1, "239", true},
        {0, "-51", "-50", 2, "-58", true},
        {0, "115.01", "115", 2, "239", true},
        {0, "200", "115", 2, "239", true},
        // Beyond the 16-bit range the program goes on and ends on the bound.
        {0, "99999", "115", 2, "239", true},
        {0, "-99999", "-50", 2, "-58", true},
        // A text that is not its own plain text: recalculated with the value it reads as at
        // once, normalised on leaving to the plain text of that value, "." the point.
        {0, "080", "80", 3, "176", true},
        {0, "5abc", "5", 3, "41", true},
        {0, "", "0", 3, "32", true},
        {0, "-", "0", 3, "32", true},
        {0, "abc", "0", 3, "32", true},
        {0, " 7", "7", 3, "44.6", true},
        {0, "12,5", "12", 3, "53.6", true},  // a comma ends the number
        {0, "200,5", "115", 2, "239", true},  // the bound acts before the comma's wait
        {0, "12.5", "12.5", 1, "53.6", true},
        // Ambient temperature.
        {1, "-60", "-60", 1, "-76", true},
        {1, "110", "110", 1, "230", true},
        {1, "-60.5", "-60", 2, "-76", true},
        {1, "111", "110", 2, "230", true},
        // Thickness: its inch name shows only for the listed sizes of steel and copper pipes.
        {2, "0", "0", 1, "0", false, SteelPipe, "13"},
        {2, "-1", "0", 2, "0", false, SteelPipe, "13"},
        {2, "100", "100", 1, "", false},
        {2, "101", "100", 2, "", false},
        {2, "99999999", "100", 2, "", false},
        {2, "13", "13", 1, "1/2", true},
        {2, "14", "14", 1, "", false},
        {2, "6", "6", 1, "1/4", true, CopperPipe},
        {2, "13", "13", 1, "", false, PlasticPipe},
        {2, "13", "13", 1, "", false, FlatSheet},
        // Diameter: below 6 becomes 10, above the largest of the type becomes that diameter.
        {3, "6", "6", 1, "", false},
        {3, "60", "60", 1, "2", true},
        {3, "70", "70", 1, "", false},
        {3, "5.9", "10", 2, "1/8", true, SteelPipe, "60"},
        {3, "0", "10", 2, "1/8", true, SteelPipe, "60"},
        {3, "", "10", 2, "1/8", true, SteelPipe, "60"},
        {3, "-3", "10", 2, "1/8", true, SteelPipe, "60"},
        {3, "abc", "10", 2, "1/8", true, SteelPipe, "60"},
        {3, "1000", "915", 2, "36", true},
        {3, "200", "114", 2, "4 1/2", true, CopperPipe},
        {3, "120", "108", 2, "", false, PlasticPipe},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " type " << c.type << " typed \"" << c.typed << '"');
        TestProgram t;
        Morvo& m = startWithType(t, c.type);
        if (c.before) m.txtT[c.row].setText(QString::fromLatin1(c.before));
        const int before = m.recalculations;

        m.txtT[c.row].userReplace(QString::fromLatin1(c.typed));
        m.txtT[c.row].userLeave();

        EXPECT_EQ(m.txtT[c.row].text(), QString::fromLatin1(c.text));
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_EQ(m.Text2[c.row].caption(), QString::fromLatin1(c.label));
        EXPECT_EQ(m.Text2[c.row].visible(), c.labelShown);
        EXPECT_EQ(m.Label8[c.row].visible(), c.labelShown);
        EXPECT_FALSE(m.blnBusy);
    }
}

TEST(InputRules, RefusedDiameterInHeatLossModeShowsTheResultsFor10mm) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    const QStringList resultsFor10 = resultCaptions(m);  // the start-up state has 10 mm
    m.txtT[3].setText(QStringLiteral("60"));
    ASSERT_NE(resultCaptions(m), resultsFor10);

    m.txtT[3].userReplace(QStringLiteral("5.9"));
    m.txtT[3].userLeave();

    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));
    EXPECT_EQ(resultCaptions(m), resultsFor10);
}

// Key presses for the characters; one beyond ASCII comes as a key that the keyboard layout
// types it with, which Qt does not name.
void typeKeys(QWidget* edit, const QString& characters) {
    for (const QChar c : characters) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The heat-loss box of rows 0 to 3, or the length box as row 5 (its spin arrow's index).
constexpr int16_t kLengthRow = 5;
forms::TextBox& heatLossBox(Morvo& m, int16_t row) { return row == kLengthRow ? m.txtmtrs : m.txtT[row]; }

// The results, the summary line (which names the length) and the converted-value label (none
// for the length) on view.
QStringList shownFor(const Morvo& m, int16_t row) {
    return resultCaptions(m) << m.Label6.caption() << (row == kLengthRow ? QString() : m.Text2[row].caption());
}

// What a value shows when the window itself writes it into the box.
QStringList shownForCodeWrite(bool comma, int16_t row, const char* text) {
    TestProgram t;
    if (comma) t.useCommaLocale();
    Morvo& m = startWithType(t, SteelPipe);
    heatLossBox(m, row).setText(QString::fromLatin1(text));
    return shownFor(m, row);
}

// Real keystrokes over the selected text of a heat-loss box or the length box: the value typed is the value
// calculated with, while the text still being typed stays as it is, and typed key by key a text
// ends as it does pasted; the rules that rewrite a typed text (a bound at once, the
// normalisation and the diameter refusal on leaving) leave the cursor at its end.
TEST(InputRules, KeyByKeyTheValueTypedIsTheValueCalculated) {
    enum Then { Stay, Leave, Enter };
    struct Case {
        bool comma;
        int16_t row;
        const char* keys;   // UTF-8, typed over the box's text selected whole
        Then then;
        const char* text;   // what the box shows at the end
        const char* value;  // the value the results are those of
        const char* first = nullptr;  // typed the same way before the keys, not left
    };
    const Case cases[] = {
        {false, 0, "65", Stay, "65", "65"},
        {false, 0, "12.5", Stay, "12.5", "12.5"},
        {false, 0, "-40", Stay, "-40", "-40"},
        {true, 0, "72,5", Stay, "72.5", "72.5"},
        {false, 3, "25", Stay, "25", "25"},
        {false, 3, "114", Stay, "114", "114"},
        {true, 2, "2,5", Stay, "2.5", "2.5"},
        // Still being typed: calculated with at once, normalised on leaving or Enter.
        {false, 0, "12.", Stay, "12.", "12"},
        {false, 0, "-", Stay, "-", "0"},
        {false, 0, "12.", Leave, "12", "12"},
        {true, 0, "-,", Enter, "0", "0"},
        // Every number on the way stays as typed and counts with its value: a fraction ending in
        // zeros, a negative zero, a point before its first digit.
        {false, 0, "10.05", Stay, "10.05", "10.05"},
        {false, 0, "10.0", Stay, "10.0", "10"},
        {false, 0, "10.0", Enter, "10", "10"},
        {false, 0, "-0.5", Stay, "-0.5", "-0.5"},
        {false, 0, "-0", Stay, "-0", "0"},
        {false, 0, "-0", Leave, "0", "0"},
        {false, 0, "0.05", Stay, "0.05", "0.05"},
        {false, 0, "0.0", Stay, "0.0", "0"},
        {false, 0, ".5", Stay, ".5", "0.5"},
        {false, 0, ".5", Leave, "0.5", "0.5"},
        {false, 2, "2.05", Stay, "2.05", "2.05"},
        {false, 2, "2.0", Leave, "2", "2"},
        {false, 3, "60.05", Stay, "60.05", "60.05"},
        {false, 3, "60.0", Enter, "60", "60"},
        {true, 0, "10,05", Stay, "10.05", "10.05"},
        {true, 0, "-0,5", Stay, "-0.5", "-0.5"},
        {true, 0, "0,05", Stay, "0.05", "0.05"},
        {true, 0, ",5", Enter, "0.5", "0.5"},
        {true, 2, "2,05", Stay, "2.05", "2.05"},
        {true, 3, "60,05", Stay, "60.05", "60.05"},
        // A bound acts at once: further digits only go further beyond it.
        {false, 0, "200", Stay, "115", "115"},
        {true, 1, "-65,5", Stay, "-60", "-60"},  // "-65" became "-60", and "-60.5" again
        // A diameter below 6 mm waits for the box to be left, then becomes 10 mm.
        {false, 3, "2", Stay, "2", "10"},
        {false, 3, "2", Leave, "10", "10"},
        {false, 3, "5.", Enter, "10", "10"},
        // A diameter of 6 mm is no longer refused: calculated with at once.
        {false, 3, "6", Stay, "6", "6"},
        // With a point as the separator a comma ends the number, typed as pasted: the comma and
        // what follows it wait, counting with the number before the comma, and go on leaving.
        {false, 0, "12,", Stay, "12,", "12"},
        {false, 0, "12,5", Stay, "12,5", "12"},
        {false, 0, "12,5", Leave, "12", "12"},
        {false, 0, "12,55", Enter, "12", "12"},
        {false, 0, ",5", Leave, "0", "0"},
        {false, 0, "1,234.5", Leave, "1", "1"},
        {false, 1, "-5,5", Stay, "-5,5", "-5"},
        {false, 1, "-5,5", Leave, "-5", "-5"},
        {false, 1, "-,5", Leave, "0", "0"},
        {false, 2, "2,5", Leave, "2", "2"},
        {false, 3, "21,3", Stay, "21,3", "21"},
        {false, 3, "21,3", Leave, "21", "21"},
        {false, 3, "48,3", Enter, "48", "48"},
        // A length below 0 becomes 0; a lone "-" on the way stays and counts as 0. A thickness
        // or a length below 0 waits as typed, with the results of the value before it ("" and
        // "-" count as 0), and becomes 0 on leaving: "-25" does not end as "05".
        {false, kLengthRow, "25", Stay, "25", "25"},
        {false, kLengthRow, "-", Stay, "-", "0"},
        {false, kLengthRow, "-5", Stay, "-5", "0"},
        {false, kLengthRow, "-5", Leave, "0", "0"},
        {false, kLengthRow, "-25", Enter, "0", "0"},
        {false, kLengthRow, "-0.5", Leave, "0", "0"},
        {true, kLengthRow, "-0,5", Enter, "0", "0"},
        {false, 2, "-25", Stay, "-25", "0"},
        {false, 2, "-25", Leave, "0", "0"},
        {true, 2, "-2,5", Enter, "0", "0"},
        // A length or a thickness of exactly 0 is no floor's wait: it counts at once.
        {false, kLengthRow, "0", Stay, "0", "0", "7"},
        {false, 2, "0", Stay, "0", "0", "13"},
        // Characters that end the number wait with it, whatever they are, and go on leaving:
        // none of them joins the digits before it to those after it.
        {false, 0, "1e3", Stay, "1e3", "1"},
        {false, 0, "1e3", Leave, "1", "1"},
        {false, 0, "1.2.3", Leave, "1.2", "1.2"},
        {false, 0, "80a5", Stay, "80a5", "80"},
        {false, 0, "80a5", Leave, "80", "80"},
        {false, 2, "4.9e-1", Leave, "4.9", "4.9"},
        {false, 1, "0x50", Leave, "0", "0"},
        {false, 0, "\u221220", Stay, "\u221220", "0"},  // a minus sign from another keyboard
        {false, 0, "\u221220", Leave, "0", "0"},
        {false, 1, "\u200e-5", Leave, "0", "0"},  // a left-to-right mark first
        {false, 3, "80a5", Leave, "80", "80"},
        {false, 3, "1e3", Leave, "10", "10"},
        {false, kLengthRow, "1e3", Leave, "1e3", "1"},
        // The length keeps the texts typed into it, but not what is typed after its cap.
        {false, kLengthRow, "26965-", Stay, "10000-", "10000"},
        {false, kLengthRow, "26965-", Leave, "10000", "10000"},
        {false, kLengthRow, "20000.5", Enter, "10000", "10000"},
        {true, kLengthRow, "10000,", Leave, "10000.", "10000"},
        {true, 0, "1e3", Leave, "1", "1"},
        {true, 0, "1,2,3", Leave, "1.2", "1.2"},
        {true, 2, "4,9e-1", Enter, "4.9", "4.9"},
        {true, 0, "\u221220", Leave, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.comma ? "comma" : "point") << " locale, row " << c.row << ", keys \""
                                          << c.keys << "\", then " << c.then);
        TestProgram t;
        if (c.comma) t.useCommaLocale();
        Morvo& m = startWithType(t, SteelPipe);
        forms::TextBox& box = heatLossBox(m, c.row);
        auto* edit = static_cast<QLineEdit*>(box.widget());
        edit->setFocus();
        auto typeOver = [edit](const char* keys) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            typeKeys(edit, QString::fromUtf8(keys));
        };
        if (c.first) typeOver(c.first);
        typeOver(c.keys);
        if (c.then == Leave) box.userLeave();
        if (c.then == Enter) QTest::keyClick(edit, Qt::Key_Return);

        EXPECT_EQ(box.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->text(), box.text());
        EXPECT_EQ(edit->cursorPosition(), box.text().size());
        EXPECT_EQ(shownFor(m, c.row), shownForCodeWrite(c.comma, c.row, c.value));
    }
}

// Everything a box's text decides, for comparing two windows: the input texts, the results and
// the summary line, the °F and inch labels, the stored length and the texts that wait.
QStringList endState(TestProgram& t, const Morvo& m) {
    QStringList state = resultCaptions(m);
    state << m.Label4[9].caption() << m.Label6.caption() << m.txtmtrs.text()
          << QString::number(t.data().intMeters) << QString::number(m.typedAhead.size());
    for (int16_t i = 0; i <= 4; ++i) state << m.txtC[i].text();
    for (int16_t i = 0; i <= 3; ++i) {
        state << m.txtT[i].text() << m.Text2[i].caption() << QString::number(m.Text2[i].visible())
              << QString::number(m.Label8[i].visible());
    }
    return state;
}

// Any text typed key by key over a box's whole text and then left ends as the same text pasted
// and left, in every box that takes typing and in both locales. Two windows side by side, one
// typed into and one pasted into, take the same random texts (digits, points, commas, signs,
// letters, blanks, a minus sign and a left-to-right mark from other keyboards) from fixed
// seeds, first in heat-loss mode, then in condensation mode; each seed has its own object.
TEST(InputRules, TypedKeyByKeyEndsAsPasted) {
    const QString keys = QString::fromUtf8("00112233445566778899..,,--+ eExa\u2212\u200e\u00a0");
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        for (const bool comma : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (comma ? ", comma locale" : ", point locale"));
            std::mt19937 random(seed);
            auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
            TestProgram typedInto, pastedInto;
            if (comma) {
                typedInto.useCommaLocale();
                pastedInto.useCommaLocale();
            }
            const int16_t type = static_cast<int16_t>(seed % 4);
            Morvo& typer = startWithType(typedInto, type);
            Morvo& paster = startWithType(pastedInto, type);
            for (const bool condensation : {false, true}) {
                if (condensation) {
                    typer.cmdToolBarC.userClick();
                    paster.cmdToolBarC.userClick();
                }
                // The boxes that take typing, by their place in the window.
                auto boxes = [condensation, type](Morvo& m) {
                    std::vector<forms::TextBox*> list{&m.txtmtrs};
                    for (int16_t i = 0; i <= 3; ++i) {
                        forms::TextBox& box = condensation ? m.txtC[i] : m.txtT[i];
                        if (box.visible() && !box.locked() && !(condensation && i == 2)) list.push_back(&box);
                    }
                    return list;
                };
                for (int n = 0; n < 60; ++n) {
                    QString text;
                    for (std::size_t length = 1 + pick(7); length > 0; --length) text += keys[static_cast<qsizetype>(pick(keys.size()))];
                    const std::size_t which = pick(boxes(typer).size());
                    forms::TextBox& typedBox = *boxes(typer)[which];
                    forms::TextBox& pastedBox = *boxes(paster)[which];
                    SCOPED_TRACE(::testing::Message() << typedBox.name().toStdString() << typedBox.index() << " \""
                                                      << text.toStdString() << '"');

                    auto* edit = static_cast<QLineEdit*>(typedBox.widget());
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    typeKeys(edit, text);
                    typedBox.userLeave();
                    pastedBox.userReplace(text);
                    pastedBox.userLeave();

                    ASSERT_EQ(endState(typedInto, typer), endState(pastedInto, paster));
                }
            }
        }
    }
}

// The box texts carry a point in every locale, which the comma key types there; the °F label
// follows the locale. Pasted and left.
TEST(InputRules, CommaLocaleReadsAndWritesThePoint) {
    struct Case {
        const char* typed;
        const char* text;
        int recalculations;
        const char* label;
    };
    const Case cases[] = {{"12,5", "12.5", 1, "53,6"}, {"12.5", "12.5", 1, "53,6"}, {"022.50", "22.5", 3, "71,6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestProgram t;
        t.useCommaLocale();
        Morvo& m = startWithType(t, SteelPipe);
        const int before = m.recalculations;
        m.txtT[0].userReplace(QString::fromLatin1(c.typed));
        m.txtT[0].userLeave();
        EXPECT_EQ(m.txtT[0].text(), QString::fromLatin1(c.text));
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_EQ(m.Text2[0].caption(), QString::fromLatin1(c.label));
    }
}

TEST(InputRules, WhileBusyOnlyTheFahrenheitLabelFollows) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    const int before = m.recalculations;
    m.blnBusy = true;
    m.txtT[0].setText(QStringLiteral("200"));
    m.txtT[3].setText(QStringLiteral("2"));
    m.Text4[1].setText(QStringLiteral("15"));
    EXPECT_EQ(m.txtT[0].text(), QStringLiteral("200"));
    EXPECT_EQ(m.Text2[0].caption(), QStringLiteral("392"));
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("2"));
    EXPECT_EQ(m.recalculations, before);
}

// In mode "C" a refused diameter stays, takes the focus and clears the results; until it is
// mended every change of a condensation box gives the focus back and recalculates nothing.
TEST(InputRules, RefusedDiameterInCondensationModeStaysAndHoldsBack) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    m.cmdToolBarC.userClick();
    ASSERT_EQ(m.strMode, QStringLiteral("C"));
    int before = m.recalculations;

    m.txtC[3].userReplace(QStringLiteral("5.9"));
    m.txtC[3].userLeave();
    EXPECT_EQ(m.txtC[3].text(), QStringLiteral("5.9"));
    EXPECT_TRUE(m.txtC[3].hasFocus());
    EXPECT_EQ(resultCaptions(m), QStringList(9, QString()));
    EXPECT_EQ(m.recalculations, before);  // the heat-loss box read "10" already: nothing nested
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));

    m.txtC[0].setFocus();
    m.txtC[0].userReplace(QStringLiteral("20"));
    EXPECT_TRUE(m.txtC[3].hasFocus());
    EXPECT_EQ(m.recalculations, before);
    EXPECT_EQ(m.Text2[0].caption(), QStringLiteral("68"));

    // The flat sheet hides the diameter row, which then holds nothing back.
    m.cmdToolBar1[FlatSheet].userClick();
    ASSERT_FALSE(m.txtC[3].visible());
    before = m.recalculations;
    m.txtC[0].userReplace(QStringLiteral("25"));
    EXPECT_EQ(m.recalculations, before + 1);
}

// The condensation thickness is a result: what is typed there is recalculated away at once.
TEST(InputRules, TypedCondensationThicknessIsReplacedByTheResult) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    m.cmdToolBarC.userClick();
    const QString calculated = m.txtC[2].text();
    ASSERT_EQ(calculated, QStringLiteral("1.7"));
    m.txtC[2].userReplace(QStringLiteral("50"));
    EXPECT_EQ(m.txtC[2].text(), calculated);
}

// A calculated thickness above 100 mm whose text the normalisation would change ("124,1" in a
// comma locale, "120.0" with a point) is neither capped nor normalised: a recalculation would
// write it back at once, and the rules would rewrite it again, without end. Whatever is typed
// there, or whatever the mode button writes, the box ends on the calculated thickness.
TEST(InputRules, CondensationThicknessAbove100EndsOnTheResult) {
    struct Case {
        const char* name;
        bool comma;
        int16_t type;
        const char* diameter;
        const char* shown;     // the thickness for medium -20 °C, ambient 24 °C, humidity 95 %
        bool lambdaChange;     // else a keystroke at the end of the thickness box
        const char* ends;      // what the thickness box ends on
        int recalculations;
    };
    const Case cases[] = {
        {"5 typed after 124,1", true, SteelPipe, "915", "124,1", false, "124,1", 1},
        {"5 typed after 120.0", false, SteelPipe, "660", "120.0", false, "120.0", 1},
        {"mode button after a new λ in heat-loss mode", true, FlatSheet, nullptr, "139,5", true, "165,5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        if (c.comma) t.useCommaLocale();
        Morvo& m = startWithType(t, c.type);
        m.cmdToolBarC.userClick();
        m.txtC[0].userReplace(QStringLiteral("-20"));
        if (c.diameter) m.txtC[3].userReplace(QString::fromLatin1(c.diameter));
        for (int k = 0; k < 7; ++k) m.SpinButton1[4].userUp();
        ASSERT_EQ(m.txtC[4].text(), QStringLiteral("95"));
        ASSERT_EQ(m.txtC[2].text(), QString::fromLatin1(c.shown));
        if (c.lambdaChange) {
            m.cmdToolBarT.userClick();
            t.runtime().onModal([](forms::Form& dialog) {
                auto& settings = dynamic_cast<Settings&>(dialog);
                settings.Text1.setText(QStringLiteral("0.044"));  // λ at 40 °C: 0.038 at 0 °C
                settings.Command1.userClick();
            });
            m.cmdToolBar4[0].userClick();
        }
        const int before = m.recalculations;

        if (c.lambdaChange) {
            m.cmdToolBarC.userClick();
        } else {
            m.txtC[2].setFocus();
            m.txtC[2].userType(QStringLiteral("5"));
        }

        EXPECT_EQ(m.runawayInputPasses, 0);
        EXPECT_EQ(m.txtC[2].text(), QString::fromLatin1(c.ends));
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_FALSE(m.blnBusy);
    }
}

// A refused condensation diameter beyond the 16-bit range has no inch name and is refused.
TEST(InputRules, CondensationDiameterBeyondSixteenBits) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    m.cmdToolBarC.userClick();
    const int before = m.recalculations;
    m.txtC[3].userReplace(QStringLiteral("-99999"));
    m.txtC[3].userLeave();
    EXPECT_EQ(m.txtC[3].text(), QStringLiteral("-99999"));
    EXPECT_TRUE(m.txtC[3].hasFocus());
    EXPECT_FALSE(m.Text2[3].visible());
    EXPECT_FALSE(m.Label8[3].visible());
    EXPECT_EQ(m.recalculations, before);
}

// In mode "C" the refused diameter's Init_results writes the heat-loss box, whose own pass
// recalculates the condensation with the refused diameter before the results are cleared.
TEST(InputRules, CondensationRefusalRewritesTheHeatLossDiameter) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    m.txtT[3].setText(QStringLiteral("60"));
    m.cmdToolBarC.userClick();
    const int before = m.recalculations;
    m.txtC[3].userReplace(QStringLiteral("3"));
    m.txtC[3].userLeave();
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));
    EXPECT_EQ(m.txtC[3].text(), QStringLiteral("3"));
    EXPECT_EQ(m.recalculations, before + 1);
    EXPECT_EQ(resultCaptions(m), QStringList(9, QString()));
}

TEST(InputRules, Length) {
    struct Case {
        const char* typed;
        const char* text;
        int16_t stored;
        int recalculations;
        int yields;
    };
    const Case cases[] = {
        {"10000", "10000", 10000, 1, 0},
        {"10001", "10000", 10000, 2, 1},
        {"99999999999999999999", "10000", 10000, 2, 1},
        {"2.5", "2.5", 2, 1, 0},
        {"3.5", "3.5", 4, 1, 0},
        {"0", "0", 0, 1, 0},
        {"abc", "abc", 0, 1, 0},
        {"12abc", "12abc", 12, 1, 0},
        // Nothing is shorter than nothing: below 0 the text becomes "0", stored by its nested
        // pass and again by the outer one, also beyond the 16-bit range.
        {"-5", "0", 0, 2, 0},
        {"-0.4", "0", 0, 2, 0},
        {"-40000", "0", 0, 2, 0},
        {"-99999999999999999999", "0", 0, 2, 0},
        {"-", "-", 0, 1, 0},
        {"-0", "-0", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestProgram t;
        Morvo& m = startWithType(t, SteelPipe);
        const int before = m.recalculations;
        const int yieldsBefore = t.runtime().yieldCount();
        m.txtmtrs.userReplace(QString::fromLatin1(c.typed));
        m.txtmtrs.userLeave();  // a length below 0 waits for this
        EXPECT_EQ(m.txtmtrs.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(t.data().intMeters, c.stored);
        EXPECT_EQ(m.recalculations - before, c.recalculations);
        EXPECT_EQ(t.runtime().yieldCount() - yieldsBefore, c.yields);
    }
}

// The yield of a capped length comes after the nested recalculation and before the outer one.
TEST(InputRules, CappedLengthYieldsBetweenItsRecalculations) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    const int before = m.recalculations;
    int seenAtYield = -1;
    t.runtime().post([&] { seenAtYield = m.recalculations - before; });
    m.txtmtrs.userReplace(QStringLiteral("10001"));
    EXPECT_EQ(seenAtYield, 1);
    EXPECT_EQ(m.recalculations - before, 2);
}

TEST(InputRules, LengthIsStoredWhileBusyToo) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    const int before = m.recalculations;
    m.blnBusy = true;
    m.txtmtrs.setText(QStringLiteral("7"));
    EXPECT_EQ(t.data().intMeters, 7);
    EXPECT_EQ(m.recalculations, before + 1);
    EXPECT_FALSE(m.blnBusy);  // the recalculation clears the flag
}

TEST(InputRules, AlphaBoxRecalculatesOnlyWhenNotBusy) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    int before = m.recalculations;
    m.blnBusy = true;
    m.Text4[1].setText(QStringLiteral("15"));
    EXPECT_EQ(m.recalculations, before);
    m.blnBusy = false;
    for (const char* text : {"16", "abc"}) {
        before = m.recalculations;
        m.Text4[1].setText(QString::fromLatin1(text));
        EXPECT_EQ(m.recalculations, before + 1) << text;
    }
}

TEST(InputRules, InitResults) {
    TestProgram t;
    Morvo& m = startWithType(t, SteelPipe);
    ASSERT_EQ(m.txtT[3].text(), QStringLiteral("10"));
    int before = m.recalculations;
    m.Init_results();  // the box reads "10" already: no change event, no recalculation
    EXPECT_EQ(m.recalculations, before);
    EXPECT_EQ(resultCaptions(m), QStringList(9, QString()));
    EXPECT_FALSE(m.Label4[9].caption().isEmpty());  // only 0 to 8 are cleared

    m.txtT[3].setText(QStringLiteral("60"));
    before = m.recalculations;
    m.Init_results();
    EXPECT_EQ(m.txtT[3].text(), QStringLiteral("10"));
    EXPECT_EQ(m.Text2[3].caption(), QStringLiteral("1/8"));
    EXPECT_EQ(m.recalculations, before + 1);
    EXPECT_EQ(resultCaptions(m), QStringList(9, QString()));
}

}  // namespace
}  // namespace kalvano

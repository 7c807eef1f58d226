// A monkey at the main window: thousands of random keystrokes, pastes, boxes left or finished
// with Enter, spin clicks and toolbar clicks, in a point and a comma locale, each followed by a
// check that the window is sound: nothing threw, the busy flag is clear, no chain of input
// passes ran away, every box holds what its rules allow (a typed text that is not its own plain
// text waits, as typed, for the box to be left, and no other does), a text typed key by key into
// an emptied box reads exactly as typed while its value is within the row's bounds, no typed
// text waits once a spin arrow or a toolbar button has acted, and the results shown are those of
// the inputs shown.
//
// Each seed is printed; KALVANO_MONKEY_SEED=<n> replays that run alone, KALVANO_MONKEY_ACTIONS=<n>
// sets the number of actions per locale.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace kalvano {
namespace {

using testing::TestProgram;

unsigned long environmentNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

double value(const forms::TextBox& box) { return NumberFromText(forms::toUtf8(box.text())); }

// A box's own plain text, told from the text alone: "0", or a number other than 0 with a minus
// sign when it is negative, no zero before its first digit other than the one before the point,
// no point without digits after it and no 0 at the end of its fraction, and fifteen significant
// digits at most ("-0.5", "10.05", "1200"; not "-0", "080", "12.", "10.50", ".5", " 7", "1e3").
bool isOwnPlainText(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(0|-?(0\\.[0-9]*[1-9]|[1-9][0-9]*(\\.[0-9]*[1-9])?))$"));
    if (!form.match(text).hasMatch()) return false;
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const qsizetype first = digits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    const qsizetype last = digits.lastIndexOf(QRegularExpression(QStringLiteral("[1-9]")));
    return first < 0 || last - first + 1 <= 15;
}

class Monkey {
public:
    Monkey(TestProgram& t, unsigned seed) : m_t(t), m_m(t.morvo()), m_random(seed) {}

    // One random action; `did` says what it is, for the failure message. Mostly typing; the
    // type and λ buttons, which put the type's first diameter back, more rarely.
    void act(std::ostringstream& did) {
        m_typed = nullptr;
        m_clicked = false;
        const unsigned roll = pick(22);
        if (roll >= 20) {
            forms::TextBox& box = randomBox(did);
            if (roll == 20) {
                did << " left";
                box.userLeave();
            } else {
                did << " Enter";
                box.userPressEnter();
            }
        } else if (roll < 12) {
            forms::TextBox& box = randomBox(did);
            const QString text = randomText(box);
            if (roll < 5) {
                did << " paste \"" << text.toStdString() << '"';
                box.userReplace(text);
            } else if (roll < 10) {
                did << " keys \"" << text.toStdString() << '"';
                box.userType(text);
            } else {
                did << " emptied, keys \"" << text.toStdString() << '"';
                box.userReplace(QString());
                box.userType(text);
                m_typed = &box;
                m_typedText = text;
            }
        } else if (roll < 16) {
            const int16_t row = static_cast<int16_t>(pick(6));
            const bool up = pick(2) == 0;
            did << (up ? "spin up " : "spin down ") << row;
            m_clicked = m_m.SpinButton1[row].visible();
            if (up)
                m_m.SpinButton1[row].userUp();
            else
                m_m.SpinButton1[row].userDown();
        } else if (roll < 17) {
            const int16_t type = static_cast<int16_t>(pick(4));
            did << "type button " << type;
            m_clicked = true;
            m_m.cmdToolBar1[type].userClick();
        } else if (roll < 19) {
            const bool heatLoss = pick(2) == 0;
            did << (heatLoss ? "mode T" : "mode C");
            m_clicked = true;
            (heatLoss ? m_m.cmdToolBarT : m_m.cmdToolBarC).userClick();
        } else {
            clickLambdaOrAlpha(did);
        }
    }

    // What is wrong with the window after an action, or "" when nothing is.
    std::string fault() {
        std::ostringstream why;
        if (m_m.blnBusy) why << "busy flag left set; ";
        if (m_m.runawayInputPasses != 0) why << "a chain of input passes ran away; ";
        checkBoxes(why);
        checkTypedTextStands(why);
        if (m_clicked && !m_m.typedAhead.empty()) why << "a typed text still waits after a click; ";
        if (why.str().empty()) checkResultsAreCurrent(why);
        return why.str();
    }

private:
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(m_random); }

    // One of the boxes on view that takes typing.
    forms::TextBox& randomBox(std::ostringstream& did) {
        std::vector<std::pair<forms::TextBox*, std::string>> boxes;
        for (int16_t i = 0; i <= 3; ++i) boxes.emplace_back(&m_m.txtT[i], "txtT(" + std::to_string(i) + ")");
        for (int16_t i = 0; i <= 4; ++i) boxes.emplace_back(&m_m.txtC[i], "txtC(" + std::to_string(i) + ")");
        boxes.emplace_back(&m_m.txtmtrs, "txtmtrs");
        std::erase_if(boxes, [](const auto& box) { return !box.first->visible() || box.first->locked(); });
        const auto& chosen = boxes[pick(static_cast<unsigned>(boxes.size()))];
        did << chosen.second;
        return *chosen.first;
    }

    // A number of up to six digits, a third of them negative, a third with a fraction of one to
    // three digits, zeros among them ("-0.5", "10.05", "2.50").
    QString randomNumber() {
        static const int kMagnitudes[] = {1, 10, 100, 1000, 100000};
        const int magnitude = kMagnitudes[pick(5)];
        QString text = QString::number(std::uniform_int_distribution<int>(0, magnitude)(m_random));
        if (pick(3) == 0) text.prepend(QLatin1Char('-'));
        if (pick(3) == 0) {
            text += QLatin1Char(pick(2) == 0 ? '.' : ',');
            for (unsigned digits = 1 + pick(3); digits > 0; --digits) text += QChar(u'0' + pick(10));
        }
        return text;
    }

    // A value a user might mean for this box, half the time near one of its ends, where the
    // rules act and the results are largest.
    QString likelyValue(const forms::TextBox& box) {
        auto between = [this](int low, int high) {
            return QString::number(std::uniform_int_distribution<int>(low, high)(m_random));
        };
        const bool nearEnd = pick(2) == 0;
        const bool low = pick(2) == 0;
        if (&box == &m_m.txtmtrs) return nearEnd ? between(9990, 10010) : between(-5, 12000);
        const int16_t row = box.index();
        if (row == 0) return !nearEnd ? between(-60, 125) : low ? between(-52, -20) : between(100, 120);
        if (row == 1) return !nearEnd ? between(-70, 120) : low ? between(-62, -40) : between(100, 115);
        if (row == 2) return !nearEnd ? between(-5, 150) : low ? between(-2, 2) : between(98, 102);
        const int16_t type = m_t.data().intCalcType;
        if (row == 3 && type != FlatSheet) {
            const std::vector<int16_t>& sizes = m_m.arrPipeMm[static_cast<size_t>(type)];
            const unsigned count = static_cast<unsigned>(sizes.size());
            if (nearEnd) return QString::number(low ? pick(8) : sizes[count - 1 - pick(count / 2)]);
            return QString::number(sizes[pick(count)]);
        }
        return between(-10, 1000);
    }

    QString randomText(const forms::TextBox& box) {
        static const char* const kOddTexts[] = {"", "-", ".", ",", "-.", "abc", "5abc", " 7", " -5", "+5", "1.2.3", "--5",
                                                "1e3", "4.9e-1", "80a5", "0x50", "\u221220", "\u200e-5", "-00.5", "0",
                                                "080", "99999999999999999999", "-99999999999999999999", "1e300"};
        switch (pick(6)) {
            case 0: return QString::fromUtf8(kOddTexts[pick(std::size(kOddTexts))]);
            case 1: return QString::number(pick(10));  // one more digit
            case 2: case 3: return likelyValue(box);
            default: return randomNumber();
        }
    }

    // The λ and α buttons; the dialog ones take a random entry and OK, else Cancel.
    void clickLambdaOrAlpha(std::ostringstream& did) {
        const unsigned k = pick(4);
        if (k == 0 || k == 1) {
            did << "lambda button " << k + 1;
            m_m.cmdToolBar4[static_cast<int16_t>(k + 1)].userClick();
            return;
        }
        static const char* const kLambdas[] = {"0.030", "0.038", "0.05", "0,044", "", "1"};
        static const char* const kAlphas[] = {"5", "10", "12.5", "25", "0", "-3", "0.5", "abc", "8,5"};
        const bool alpha = k == 2;
        const QString entry = QString::fromLatin1(alpha ? kAlphas[pick(std::size(kAlphas))] : kLambdas[pick(std::size(kLambdas))]);
        did << (alpha ? "alpha dialog \"" : "lambda dialog \"") << entry.toStdString() << '"';
        m_t.runtime().onModal([alpha, entry](forms::Form& dialog) {
            auto& settings = dynamic_cast<Settings&>(dialog);
            (alpha ? settings.Text3 : settings.Text1).setText(entry);
            settings.Command1.userClick();
            if (settings.isLoaded() && settings.visible()) settings.Command2.userClick();
        });
        if (alpha)
            m_m.cmdToolBar3[0].userClick();
        else
            m_m.cmdToolBar4[0].userClick();
    }

    void checkBoxes(std::ostringstream& why) {
        auto within = [&](const forms::TextBox& box, const char* name, double low, double high, bool highIncluded) {
            const double v = value(box);
            if (v < low || v > high || (!highIncluded && v == high))
                why << name << " out of bounds: \"" << box.text().toStdString() << "\"; ";
        };
        // A text that is not its own plain text waits; one that is waits only below its row's
        // floor, a diameter below 6 mm or a thickness below 0, as typed.
        auto isPlain = [&](const forms::TextBox& box, const char* name) {
            const bool plain = isOwnPlainText(box.text());
            const bool belowFloor = (box.index() == 3 && value(box) < 6) || (box.index() == 2 && value(box) < 0);
            if (!plain && !waiting(box)) why << name << " not plain: \"" << box.text().toStdString() << "\"; ";
            if (plain && !belowFloor && waiting(box)) why << name << " waits though plain: \"" << box.text().toStdString() << "\"; ";
        };
        auto inList = [&](const forms::TextBox& box, const char* name, const std::vector<double>& list) {
            if (std::find(list.begin() + 1, list.end(), value(box)) == list.end())
                why << name << " not a table value: \"" << box.text().toStdString() << "\"; ";
        };
        // A typed temperature is capped at 115 (110), a step up may go on to just below 120 (115).
        within(m_m.txtT[0], "txtT(0)", -50, 120, false);
        within(m_m.txtC[0], "txtC(0)", -50, 120, false);
        within(m_m.txtT[1], "txtT(1)", -60, 115, false);
        inList(m_m.txtC[1], "txtC(1)", m_m.dew.arrDewTemp);
        inList(m_m.txtC[4], "txtC(4)", m_m.dew.arrDewRH);
        // A thickness or a length below 0 that is still being typed waits for the box to be left.
        within(m_m.txtT[2], "txtT(2)", waiting(m_m.txtT[2]) ? -1e300 : 0, 100, true);
        const int16_t type = m_t.data().intCalcType;
        if (type != FlatSheet) {
            const double largest = m_m.arrPipeMm[static_cast<size_t>(type)].back();
            // A diameter below 6 mm that is still being typed waits for the box to be left.
            within(m_m.txtT[3], "txtT(3)", waiting(m_m.txtT[3]) ? -1e300 : 6, largest, true);
            within(m_m.txtC[3], "txtC(3)", -1e300, largest, true);  // a refused one stays in mode "C"
        }
        within(m_m.txtmtrs, "txtmtrs", waiting(m_m.txtmtrs) ? -1e300 : 0, 10000, true);
        if (m_t.data().intMeters < 0) why << "length stored below 0: " << m_t.data().intMeters << "; ";
        for (int16_t i = 0; i <= 3; ++i) isPlain(m_m.txtT[i], "txtT");
        for (const int16_t i : std::initializer_list<int16_t>{0, 1, 3, 4}) isPlain(m_m.txtC[i], "txtC");
        // The condensation thickness is the result: a thickness text, or nothing when none can
        // be given. A typed one stays only while a refused diameter holds the calculation back.
        const QString thickness = m_m.txtC[2].text();
        const QChar point = m_t.program().locale().decimal == ',' ? QLatin1Char(',') : QLatin1Char('.');
        const bool resultText = thickness.isEmpty() || (thickness.size() >= 3 && thickness[thickness.size() - 2] == point);
        const bool condensation = m_m.strMode != QLatin1String("T");
        if (condensation && !resultText && !condensationHeldBack()) why << "txtC(2) is no result: \"" << thickness.toStdString() << "\"; ";
    }

    // A text typed key by key into an emptied box reads exactly as typed while its value is within
    // the row's bounds, whatever its characters: nothing that follows a number joins it, and a
    // text that waits keeps its characters until the box is left. Below the floors of the
    // diameter (6 mm), the thickness and the length (0) a typed text waits as typed too. The comma
    // key types the point where the locale's separator is a comma.
    void checkTypedTextStands(std::ostringstream& why) {
        if (!m_typed || m_typed == &m_m.txtC[2]) return;  // the condensation thickness is the result
        QString typed = m_typedText;
        if (m_t.program().locale().decimal == ',') typed.replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = NumberFromText(forms::toUtf8(typed));
        double low = -1e300, high = 10000;
        if (m_typed != &m_m.txtmtrs) {
            const int16_t row = m_typed->index();
            if (row == 0) {
                low = -50;
                high = 115;
            } else if (row == 1) {
                low = -60;
                high = 110;
            } else if (row == 2) {
                high = 100;
            } else {
                high = m_m.arrPipeMm[static_cast<size_t>(m_t.data().intCalcType)].back();
            }
        }
        if (v < low || v > high) return;
        if (m_typed->text() != typed)
            why << "typed \"" << typed.toStdString() << "\" reads \"" << m_typed->text().toStdString() << "\"; ";
    }

    bool waiting(const forms::TextBox& box) const {
        return std::find(m_m.typedAhead.begin(), m_m.typedAhead.end(), &box) != m_m.typedAhead.end();
    }

    // A refused diameter kept in the condensation box holds the condensation back.
    bool condensationHeldBack() { return m_t.data().intCalcType != FlatSheet && value(m_m.txtC[3]) < 6; }

    // The results on view are those of the inputs on view: recalculating changes nothing.
    // Cleared results (a refused diameter) have nothing to compare.
    void checkResultsAreCurrent(std::ostringstream& why) {
        if (m_m.Label4[0].caption().isEmpty() || (m_m.strMode != QLatin1String("T") && condensationHeldBack())) return;
        // A typed diameter below 6 mm, and a typed thickness or length below 0, are not
        // calculated with until the box is left.
        if (waiting(m_m.txtT[3]) || waiting(m_m.txtC[3]) || waiting(m_m.txtT[2]) || waiting(m_m.txtmtrs)) return;
        auto shown = [this] {
            QStringList texts;
            for (int16_t k = 0; k <= 9; ++k) texts << m_m.Label4[k].caption();
            for (int16_t i = 0; i <= 4; ++i) texts << m_m.txtC[i].text();
            for (int16_t i = 0; i <= 3; ++i) texts << m_m.txtT[i].text();
            return texts;
        };
        const QStringList before = shown();
        m_m.Bereken();
        const QStringList after = shown();
        if (before != after)
            why << "results not current: shown \"" << before.join(QLatin1Char('|')).toStdString() << "\", recalculated \""
                << after.join(QLatin1Char('|')).toStdString() << "\"; ";
    }

    TestProgram& m_t;
    Morvo& m_m;
    std::mt19937 m_random;
    const forms::TextBox* m_typed = nullptr;  // the box emptied and typed into by this action
    QString m_typedText;
    bool m_clicked = false;  // this action clicked a spin arrow or toolbar button on view
};

// One run at a fixed seed that reaches deep states early, one at a fresh seed that explores.
TEST(InputMonkey, RandomTypingSpinsAndClicksLeaveASoundWindow) {
    const unsigned long actions = environmentNumber("KALVANO_MONKEY_ACTIONS", 3000);
    std::vector<unsigned> seeds{1u, static_cast<unsigned>(std::random_device{}())};
    if (std::getenv("KALVANO_MONKEY_SEED")) seeds = {static_cast<unsigned>(environmentNumber("KALVANO_MONKEY_SEED", 0))};

    for (const unsigned seed : seeds) {
        std::cout << "monkey seed " << seed << " (replay with KALVANO_MONKEY_SEED=" << seed << "), " << actions
                  << " actions per locale" << std::endl;
        for (const bool comma : {false, true}) {
            SCOPED_TRACE(comma ? "comma locale" : "point locale");
            TestProgram t;
            if (comma) t.useCommaLocale();
            t.start();
            Monkey monkey(t, comma ? seed ^ 0x9e3779b9u : seed);
            for (unsigned long n = 1; n <= actions; ++n) {
                std::ostringstream did;
                try {
                    monkey.act(did);
                } catch (const std::exception& e) {
                    FAIL() << "seed " << seed << ", action " << n << ": " << did.str() << " threw: " << e.what();
                }
                const std::string fault = monkey.fault();
                ASSERT_EQ(fault, "") << "seed " << seed << ", action " << n << ": " << did.str();
            }
        }
    }
}

}  // namespace
}  // namespace kalvano

// The typed input rules of the main window: what a change of an input box does.
//
// These handlers are the only checks of the input values. A value beyond a row's bound is
// replaced in the box by the bound, a text is normalised to the plain text of the number it
// reads as, and a diameter below 6 mm is refused. Every write below raises the written box's
// Change handler inside the write, so each step reads the box afresh.

#include "mainwindow/morvo.h"
#include "mainwindow/morvo_rules.h"

#include "base/numbers/number_text.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kalvano {

// Shared with the spin steps (morvo_spin.cpp), which refresh the same labels the same way.
namespace morvo_rules {

double boxValue(const forms::TextBox& box) {
    return NumberFromText(forms::toUtf8(box.text()));
}

// The texts written back into the input boxes carry a point in every locale, so that they
// read back as the same number.
QString pointText(double value) {
    static const NumberLocale point{'.', ','};
    return forms::toQString(PlainNumberText(value, point));
}

// The °F label of row 0 or 1, from the box's value as it reads now. A value outside the
// 16-bit range has no °F text; the label keeps its caption until the row's bound replaces the
// value and the nested pass writes the bound's conversion.
void refreshFahrenheit(Morvo& m, int16_t row, const forms::TextBox& box) {
    if (const std::optional<int16_t> celsius = RoundToInt16(boxValue(box)))
        m.Text2[row].setCaption(m.Fahr(*celsius));
}

// Shows the inch label and its unit exactly when `shown`; the label first.
static void showInchLabels(Morvo& m, int16_t row, bool shown) {
    m.Text2[row].setVisible(shown);
    m.Label8[row].setVisible(shown);
}

// The thickness's inch name; a thickness of 0 mm is named "0" and shows nothing either.
void refreshThicknessInch(Morvo& m, const forms::TextBox& box) {
    const std::optional<int16_t> mm = RoundToInt16(boxValue(box));
    const int16_t type = program(m).data().intCalcType;
    m.Text2[2].setCaption(mm ? m.InchIso(*mm, type) : QString());
    const QString& caption = m.Text2[2].caption();
    showInchLabels(m, 2, !(caption.trimmed().isEmpty() || caption == QStringLiteral("0")));
}

// The diameter's inch name. A diameter beyond the 16-bit range (one that a condensation box
// can keep) has no name.
void refreshDiameterInch(Morvo& m, const forms::TextBox& box) {
    const std::optional<int16_t> mm = RoundToInt16(boxValue(box));
    const int16_t type = program(m).data().intCalcType;
    m.Text2[3].setCaption(mm ? m.Inch(*mm, type) : QString());
    showInchLabels(m, 3, !m.Text2[3].caption().trimmed().isEmpty());
}

// The diameter series of the current calculation type; none for the flat sheet.
const std::vector<int16_t>* diameterList(Morvo& m) {
    const int16_t type = program(m).data().intCalcType;
    if (type < 0 || type >= static_cast<int16_t>(m.arrPipeMm.size())) return nullptr;
    const std::vector<int16_t>& list = m.arrPipeMm[static_cast<std::size_t>(type)];
    return list.empty() ? nullptr : &list;
}

}  // namespace morvo_rules

using namespace morvo_rules;

namespace {

// A pass of the input rules can start further passes through its writes, but only a few deep.
// Far beyond that depth a chain has run away; it is cut off there and counted, so that the
// window stays alive instead of exhausting the stack.
constexpr int kRunawayPassDepth = 32;

// A text the user typed or pasted that is not its own plain text waits as it stands until the
// box is left or Enter is pressed, counting meanwhile with the value it reads as: "12.", "-0",
// "10.50", ".5", "", "12,5" (a comma ends the number), "1e3", "80a5", "−20" (a minus sign from
// another keyboard). Its plain text written at once would take from under the next key what was
// typed and join the characters typed after it to the number before them: "10.05" would end as
// 105, "1e3" as 13 and "−20" as 20, where the same text pasted reads 10.05, 1 and 0. So a text
// typed key by key ends as the same text pasted. Only the rows' bounds rewrite a typed text at
// once: further characters never bring a number back within a bound that it has passed.
bool waitsAsTyped(const QString& text) { return text != pointText(NumberFromText(forms::toUtf8(text))); }

void setTypedAhead(Morvo& m, const forms::TextBox& box, bool waits) {
    std::erase(m.typedAhead, &box);
    if (waits) m.typedAhead.push_back(&box);
}

// A typed value below its row's floor, whose rule waits for the box to be left with the inch
// name and the results of the value calculated last: a diameter below 6 mm on its way to a
// larger one ("2" of "25"), and a thickness below 0 ("-2" of "-25"), whose rewriting to "0" at
// once would join the next digit on, so that "-25" typed key by key would end as 5 mm, not as
// the 0 it gives pasted. The length box waits below 0 in the same way (txtmtrs_Change).
bool belowWaitingFloor(int16_t row, double value) { return (row == 3 && value < 6) || (row == 2 && value < 0); }

// The shared sequence of txtT_Change and txtC_Change on one family of boxes.
//
// The user's own keystrokes and pastes are met with two waits: a typed text that is not its own
// plain text keeps it, and a diameter below 6 mm or a thickness below 0 is neither replaced nor
// recalculated, until the box is left or Enter is pressed (finishTypedText). Writes by code meet
// the rules at once.
void applyInputRules(Morvo& m, forms::ControlArray<forms::TextBox>& box, int16_t i) {
    if (m.inputPassDepth >= kRunawayPassDepth) {
        ++m.runawayInputPasses;
        return;
    }
    const QScopedValueRollback depth(m.inputPassDepth, m.inputPassDepth + 1);
    forms::TextBox& edited = box[i];
    const bool typing = edited.changedByUser();
    auto value = [&edited] { return boxValue(edited); };

    // The °F label follows the box even while the window rewrites it.
    if (i == 0 || i == 1) refreshFahrenheit(m, i, edited);
    if (m.blnBusy) {
        setTypedAhead(m, edited, false);  // the window's own text replaced the typed one
        return;
    }

    // A diameter below 6 mm in this family holds the recalculation back, wherever the change
    // was; a hidden diameter box (the flat sheet's, or the other mode's) takes no part.
    forms::TextBox& diameter = box[3];
    auto heldBack = [&diameter] { return diameter.visible() && boxValue(diameter) < 6; };

    // The condensation thickness is the calculation's result, which the recalculation below
    // writes back whatever the box holds. Capping or normalising it first would fight that
    // write: a result above 100 whose text the normalisation changes ("124,1", "120.0") would be
    // capped, written back, normalised and capped again, without end. So the result row goes
    // straight to the recalculation; only while a refused diameter holds that back do its rules
    // apply as on any row.
    const bool result = &box == &m.txtC && i == 2;
    if (result && !heldBack()) {
        setTypedAhead(m, edited, false);
        m.Bereken();
        return;
    }

    if (typing && belowWaitingFloor(i, value())) {
        setTypedAhead(m, edited, true);
        return;
    }

    if (i == 0 || i == 1) {
        const TemperatureBounds& b = kTemperatureBounds[i];
        if (value() < b.lower) edited.setText(QString::fromLatin1(b.lowerText));
        if (value() > b.upper) edited.setText(QString::fromLatin1(b.upperText));
    } else if (i == 2) {
        if (value() < 0) {
            edited.setText(QStringLiteral("0"));
            m.Text2[2].setCaption(QString());
            m.Text2[2].setVisible(false);
            m.Label8[2].setVisible(false);
        }
        if (value() > 100) {
            edited.setText(QStringLiteral("100"));
            refreshThicknessInch(m, edited);
        }
    } else if (i == 3) {
        if (value() < 6) m.Init_results();
        // The flat sheet has no diameter series, so nothing to cap against.
        if (const std::vector<int16_t>* sizes = diameterList(m); sizes && value() > sizes->back()) {
            edited.setText(pointText(sizes->back()));
            refreshDiameterInch(m, edited);
        }
    }
    if (i <= 3) {
        // Normalisation: "080" -> "80", "12,5" -> "12", "12." -> "12", "" -> "0"; of a text
        // the user typed, once the box is left.
        const bool waits = typing && waitsAsTyped(edited.text());
        setTypedAhead(m, edited, waits);
        if (!waits) edited.setText(pointText(value()));
        if (i == 2) refreshThicknessInch(m, edited);
        if (i == 3) refreshDiameterInch(m, edited);
    }

    if (heldBack()) {
        diameter.setFocus();
        return;
    }
    m.Bereken();
}

// Leaving a box whose typed text waited runs the rules on it as they stand.
void finishTypedText(Morvo& m, forms::ControlArray<forms::TextBox>& box, int16_t i) {
    if (std::erase(m.typedAhead, &box[i]) == 0) return;
    applyInputRules(m, box, i);
}

}  // namespace

void Morvo::txtT_Change(int16_t Index) { applyInputRules(*this, txtT, Index); }

void Morvo::txtC_Change(int16_t Index) { applyInputRules(*this, txtC, Index); }

void Morvo::txtT_LostFocus(int16_t Index) { finishTypedText(*this, txtT, Index); }

void Morvo::txtC_LostFocus(int16_t Index) { finishTypedText(*this, txtC, Index); }

void Morvo::finishTypedTexts() {
    // A copy: finishing one text can change which others wait.
    const std::vector<const forms::TextBox*> waiting = typedAhead;
    for (const forms::TextBox* box : waiting) {
        const int16_t i = box->index();
        if (txtT.exists(i) && box == &txtT[i]) txtT_LostFocus(i);
        if (txtC.exists(i) && box == &txtC[i]) txtC_LostFocus(i);
        if (box == &txtmtrs) txtmtrs_LostFocus();
    }
}

// The length is stored and recalculated whatever the busy flag. A pipe or a sheet is never
// shorter than nothing, so a length below 0 becomes "0", as a thickness does, and no saving is
// ever negative through the length. A lone "-" reads 0 and stays as typed, like every other
// length text. A typed length below 0 waits, as a typed thickness below 0 does (see
// belowWaitingFloor), with the length and the results calculated last, until the box is left.
//
// A typed length above 10000 becomes "10000" at once and then waits too: the length box keeps
// the texts typed into it, so what is typed after the cap ("26965-" leaves "10000-") would
// otherwise stay, where the whole text pasted gives "10000". While the text reads 10000 it
// counts as 10000, and leaving the box writes "10000" again.
void Morvo::txtmtrs_Change() {
    ModuleData& shared = data();
    const bool typing = txtmtrs.changedByUser();
    const bool capWaits = typing && std::ranges::find(typedAhead, &txtmtrs) != typedAhead.end() &&
                          boxValue(txtmtrs) == 10000;
    const bool floorWaits = typing && boxValue(txtmtrs) < 0;
    setTypedAhead(*this, txtmtrs, floorWaits || capWaits);
    if (floorWaits) return;
    if (boxValue(txtmtrs) > 10000) {
        shared.intMeters = 10000;
        txtmtrs.setText(QStringLiteral("10000"));  // its nested pass stores 10000 and recalculates
        setTypedAhead(*this, txtmtrs, typing);
        prog().yield();
    } else {
        if (boxValue(txtmtrs) < 0) txtmtrs.setText(QStringLiteral("0"));  // its nested pass stores 0
        // Read afresh: 0 to 10000, always a 16-bit length.
        shared.intMeters = RoundToInt16(boxValue(txtmtrs)).value_or(0);
    }
    Bereken();
}

void Morvo::txtmtrs_LostFocus() {
    if (std::erase(typedAhead, &txtmtrs) == 0) return;
    if (boxValue(txtmtrs) == 10000)
        txtmtrs.setText(QStringLiteral("10000"));  // counted already; only a text typed after the cap changes
    else
        txtmtrs_Change();
}

// The hidden α box: a change recalculates unless the window is rewriting it.
void Morvo::Text4_Change(int16_t /*Index*/) {
    if (!blnBusy) Bereken();
}

void Morvo::Init_results() {
    txtT[3].setText(QStringLiteral("10"));
    for (int16_t i = 0; i <= 8; ++i) Label4[i].setCaption(QString());
}

}  // namespace kalvano

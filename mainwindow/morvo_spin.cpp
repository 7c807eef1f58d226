// The spin steps of the main window: one click on an up or down arrow beside an input row.
//
// Temperatures move by 5 °C within their bounds while the mean of medium and ambient stays
// below 105 °C in magnitude; the thickness and the diameter move to the neighbouring entry of
// their lists; in condensation mode the ambient temperature and the humidity walk the rows and
// columns of the dew-point table, wrapping at both ends; the length moves by 1. A refused step
// writes nothing and still ends with the recalculation.
//
// The up click sets the busy flag, so the Change handlers of its writes only refresh the °F
// label; the down click does not, so its writes run the full input rules (bounds included).

#include "mainwindow/morvo.h"
#include "mainwindow/morvo_rules.h"

#include "base/numbers/number_text.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kalvano {

using namespace morvo_rules;

namespace {

// One temperature step of 5 °C (direction +1 or -1). The bound is tested on the value before
// the step; the mean with the other temperature is tested on the stepped value. The °F label
// is then taken from the box as it reads after the write, which its own rules may have changed.
void stepTemperature(Morvo& m, int16_t row, forms::TextBox& box, const forms::TextBox& other, int direction) {
    const TemperatureBounds& bounds = kTemperatureBounds[row];
    const double v = boxValue(box);
    const double w = boxValue(other);
    const double stepped = v + 5.0 * direction;
    const bool withinBound = direction > 0 ? v < bounds.upper : v > bounds.lower;
    if (!withinBound || !(std::abs(stepped + w) / 2 < 105)) return;
    box.setText(pointText(stepped));
    refreshFahrenheit(m, row, box);
}

// Moves a dew-point table position by one, wrapping from `last` to `first` and back, and
// gives whether the position is one the table holds.
bool wrapPosition(int16_t& position, int direction, int16_t first, int16_t last) {
    if (last < first) return false;  // no table loaded
    position = static_cast<int16_t>(position + direction);
    if (position < first) position = last;
    if (position > last) position = first;
    return true;
}

// The neighbouring entry of an ascending list: the largest entry below v going down, the
// smallest above v going up. Gives false when there is none.
bool neighbour(const std::vector<int16_t>& list, double v, int direction, int16_t& found) {
    if (direction > 0) {
        for (const int16_t entry : list) {
            if (entry > v) {
                found = entry;
                return true;
            }
        }
    } else {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it < v) {
                found = *it;
                return true;
            }
        }
    }
    return false;
}

void stepSize(Morvo& m, const std::vector<int16_t>* list, forms::TextBox& box, int direction,
              void (*refreshInch)(Morvo&, const forms::TextBox&)) {
    int16_t size = 0;
    if (!list || !neighbour(*list, boxValue(box), direction, size)) return;
    box.setText(pointText(size));
    refreshInch(m, box);
}

// The step of row `row` in `direction`.
void stepRow(Morvo& m, int16_t row, int direction) {
    const bool heatLoss = m.strMode == QStringLiteral("T");
    forms::ControlArray<forms::TextBox>& family = heatLoss ? m.txtT : m.txtC;
    DewPointTable& dew = m.dew;
    switch (row) {
    case 0:
        stepTemperature(m, 0, family[0], family[1], direction);
        break;
    case 1:
        if (heatLoss) {
            stepTemperature(m, 1, m.txtT[1], m.txtT[0], direction);
        } else if (wrapPosition(dew.intDewRow, direction, 1, static_cast<int16_t>(dew.arrDewTemp.size()) - 1)) {
            m.txtC[1].setText(pointText(dew.arrDewTemp[static_cast<std::size_t>(dew.intDewRow)]));
            refreshFahrenheit(m, 1, m.txtC[1]);
        }
        break;
    case 2:
        stepSize(m, &m.arrThickSteps, m.txtT[2], direction, refreshThicknessInch);
        break;
    case 3:
        stepSize(m, diameterList(m), family[3], direction, refreshDiameterInch);
        break;
    case 4:
        if (wrapPosition(dew.intDewCol, direction, 3, static_cast<int16_t>(dew.arrDewRH.size()) - 1))
            m.txtC[4].setText(pointText(dew.arrDewRH[static_cast<std::size_t>(dew.intDewCol)]));
        break;
    case 5: {
        // The up step has no bound of its own: the length rule caps it at 10000. Going down,
        // a whole length of 1 passes through 0 back to 1. A length already below 1 steps down
        // to the length rule's floor of 0 and stays there: a down arrow never lengthens a pipe.
        const double v = boxValue(m.txtmtrs);
        m.txtmtrs.setText(pointText(v + direction));
        if (direction < 0 && v >= 1 && boxValue(m.txtmtrs) == 0) m.txtmtrs.setText(QStringLiteral("1"));
        break;
    }
    default:
        break;
    }
}

// The end of every click, whether or not the step was made.
void closeStep(Morvo& m, int16_t row) {
    if (row >= 0 && row <= 3) m.Text2[row].refresh();
    m.Bereken();
    m.blnBusy = false;
}

}  // namespace

void Morvo::SpinButton1_DownClick(int16_t Index) {
    stepRow(*this, Index, -1);
    closeStep(*this, Index);
}

void Morvo::SpinButton1_UpClick(int16_t Index) {
    // A diameter below 6 mm on view is replaced by 10 mm and the results are cleared, whichever
    // arrow was clicked; nothing is stepped.
    if (txtT[3].visible() && boxValue(txtT[3]) < 6) {
        txtT[3].setFocus();
        Init_results();
        return;
    }
    blnBusy = true;
    stepRow(*this, Index, +1);
    closeStep(*this, Index);
}

}  // namespace kalvano

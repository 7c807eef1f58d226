// Keeping heat-loss calculations in the totals table, and the two ways to the totals window.

#include "mainwindow/morvo.h"

#include "core/files/totals_table.h"
#include "forms/text.h"

#include <limits>

namespace kalvano {

void Morvo::setHeaders() { kalvano::setHeaders(data()); }

void Morvo::Fill_Calculation_list(const QString& product, bool reset) {
    std::optional<std::vector<std::string>>& table = data().arrTotal;
    size_t position = 0;
    if (reset || !table || table->empty()) {
        setHeaders();
        position = 1;
    } else {
        position = table->size() - 1;  // the spare element
    }
    // The upper bound is a 16-bit number: a table that cannot grow any more takes no record.
    if (position + 1 > static_cast<size_t>(std::numeric_limits<int16_t>::max())) return;
    table->resize(position + 2);

    // One field per item, each preceded by a tab, in the order the columns have.
    QString record;
    const auto field = [&record](const QString& text) { record += QLatin1Char('\t') + text; };
    field(Combo1.text());
    field(Label0.caption());
    field(Label4[0].caption());
    field(Label4[1].caption());
    // The input rows whose caption shows; the humidity row has no heat-loss box at all.
    for (int16_t i = 0; i <= Label1.uBound() - 1; ++i) {
        if (Label1[i].visible() && txtT.exists(i)) field(txtT[i].text());
    }
    const clsProduct* item = data().colProducts.Item(forms::toUtf8(product));
    field(item ? forms::toQString(item->Lambda) : QString());
    for (int16_t k = Label4.lBound(); k <= Label4.uBound(); ++k) field(Label4[k].caption());
    (*table)[position] = forms::toUtf8(record);
}

void Morvo::cmdAdd_Click() {
    picTotal.setVisible(true);
    cmdToolBar0[0].setVisible(true);
    Fill_Calculation_list(Combo1.text());
}

void Morvo::picTotal_Click() { prog().form(QStringLiteral("Total")).show(); }

}  // namespace kalvano

// Keeping heat-loss calculations in the totals table, the two ways to the totals window, and the
// export of the dew-point table.

#include "mainwindow/morvo.h"

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"
#include "forms/text.h"
#include "program/spreadsheet_session.h"

#include <limits>

namespace kalvano {

namespace {
// The input row of the pipe diameter, which a flat sheet hides.
constexpr int16_t kDiameterRow = 3;
}  // namespace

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
    // The input rows whose caption shows; the humidity row has no heat-loss box at all. The
    // diameter always has its field, empty for a sheet, so that every record has the same
    // columns: each figure under its own title, and gas, oil and electricity always last.
    for (int16_t i = 0; i <= Label1.uBound() - 1; ++i) {
        if (Label1[i].visible() && txtT.exists(i))
            field(txtT[i].text());
        else if (i == kDiameterRow)
            field(QString());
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

void Morvo::picTotal_Click() { prog().totalsWindow().show(); }

void Morvo::DauwPunt_export() {
    // The busy pointer is the totals window's, which the touch loads when it is not loaded.
    BusyPointer busy(prog(), windows::kTotal);

    // Open the workbook xls/Empty.xls of the program folder in the spreadsheet program.
    std::unique_ptr<spreadsheet::SpreadsheetProgram> excel = reachSpreadsheet(prog());
    if (!excel) {
        busy.restore();
        warnNoSpreadsheet(prog());
        return;
    }
    const std::filesystem::path path = prog().folder() / "xls" / "Empty.xls";
    std::unique_ptr<spreadsheet::Workbook> book = excel->open(path.string());
    if (!book) {
        busy.restore();
        if (excel->lost())
            warnSpreadsheetLost(prog(), excel->timedOut());
        else
            warnWorkbookNotOpened(prog(), path);
        return;
    }

    // Show it with its first sheet selected. A call that fails is skipped.
    excel->setVisible(true);
    book->setVisible(true);
    book->selectSheet(1);

    // Write the 24 rows of 16 cells in A to P, each row's number after them in Q.
    for (int i = 1; i <= 24; ++i) {
        for (int j = 1; j <= 16; ++j)
            book->setValue(cellName(j - 1, i), static_cast<double>(dew.arrDewPoint[static_cast<size_t>(i)][static_cast<size_t>(j)]));
        book->setValue(cellName(16, i), static_cast<double>(i));
    }
    // Then the column numbers under them, in row 25.
    for (int j = 1; j <= 16; ++j) book->setValue(cellName(j - 1, 25), static_cast<double>(j));

    // The workbook stays open and unsaved.
    busy.restore();
}

}  // namespace kalvano

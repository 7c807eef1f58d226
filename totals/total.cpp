#include "totals/total.h"

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"
#include "forms/text.h"
#include "program/apply_language.h"
#include "program/window_interfaces.h"
#include "program/window_names.h"

#include <algorithm>

namespace kalvano {

Total::Total(forms::Application& app) : Form(app, windows::kTotal) {
    setCaption(QStringLiteral("Total Calculation"));
    setClientSize(11280, 4860);

    ImageList1.add(forms::Picture::load(QStringLiteral(":/pictures/export.svg")), QStringLiteral("ToExecl"));
    Toolbar1.move(0, 0, 11280, 420);
    Toolbar1.setImageList(&ImageList1);
    Toolbar1.addButton({});
    Toolbar1.addButton({QStringLiteral("ToExcel"), QString(), QStringLiteral("ToExecl"), 0});
    Toolbar1.onButtonClick = [this](const forms::ToolbarButton& button) { Toolbar1_ButtonClick(button); };

    grdResult.move(120, 480, 10695, 3675);
    grdResult.setRows(2);
    grdResult.setCols(12);
    grdResult.setFixedRows(1);
    grdResult.setFixedCols(1);
    grdResult.onMouseUp = [this](int16_t button, int16_t shift, float x, float y) { grdResult_MouseUp(button, shift, x, y); };

    picTotal.move(0, 4470, 4995, 405);
    Label1.move(60, 30, 2985, 285);
    Label1.setBackStyle(forms::backStyleTransparent);
}

void Total::Form_Load() {
    blnNoData = false;
    blnSkipRefill = true;
    Total_Init();
    Fill_Total_Table();
}

void Total::Total_Init() {
    const MainWindow& morvo = prog().mainWindow();
    setLeft(morvo.left() + 1600);
    setWidth(morvo.width() - 1800);
    setHeight(morvo.height() - 3000);
    setTop(morvo.top() + 1800);
    forms::Font font = Label1.font();
    font.name = forms::toQString(data().arrLangFont[static_cast<size_t>(data().intLang)]);
    font.bold = true;
    Label1.setFont(font);
}

void Total::Form_Activate() {
    if (blnNoData) {
        unload();
        return;
    }
    // Each activation after the first shows the records added meanwhile in the main window.
    if (blnSkipRefill)
        blnSkipRefill = false;
    else
        Fill_Total_Table();
}

void Total::Form_Resize() {
    const float W = width(), H = height();
    picTotal.setHeight(700);
    picTotal.setWidth(W - 120);
    // Too low a window leaves the grid as it is and only stretches the strip.
    if (H - 420 >= 1200) {
        // The sizes are taken from the outer size, which the frame makes larger than the client
        // area: the grid never reaches past the client area's right edge (its scroll bar would be
        // cut), and it ends high enough for the totals line to show whole under it (a cut line
        // loses the lower part of its glyphs, and a decimal comma reads as a point).
        grdResult.setWidth(std::min(W - 120, scaleWidth() - grdResult.left()));
        grdResult.setHeight(std::min(H - 420 - picTotal.height(),
                                     scaleHeight() - grdResult.top() - (Label1.top() + Label1.height())));
        picTotal.setTop(grdResult.top() + grdResult.height());
    }
}

void Total::Fill_Total_Table() {
    ModuleData& d = data();
    // The language's font at size 8 for the grid; the totals line is emptied first.
    Label1.setCaption(QString());
    grdResult.setFont(LanguageFont(d, d.intLang, 8));

    // A table without a header holds no data: the next activation closes the window.
    if (!d.arrTotal || d.arrTotal->empty() || d.arrTotal->front().empty()) {
        blnSkipRefill = false;
        blnNoData = true;
        return;
    }
    const std::vector<std::string>& table = *d.arrTotal;

    // Only the title row is left.
    grdResult.clear();
    grdResult.setRows(1);
    grdResult.setRow(0);

    // One column per part of the header; column 0 stays narrow and empty for whole-row picks.
    const std::vector<std::string> titles = splitAt(table.front(), '~');
    grdResult.setCols(static_cast<int>(titles.size()));
    grdResult.setColWidth(0, 300);
    for (int c = 1; c < grdResult.cols(); ++c) {
        grdResult.setColWidth(c, 2000);
        grdResult.setCol(c);
        grdResult.setText(forms::toQString(titles[static_cast<size_t>(c)]));
    }

    // Nothing added yet.
    d.varSumGas = int16_t{0};
    d.varSumOil = int16_t{0};
    d.varSumElectricity = int16_t{0};

    // One grid row per record; the last three columns go into the sums.
    const int last = grdResult.cols() - 1;
    for (size_t i = 1; i + 1 < table.size(); ++i) {
        grdResult.addItem(forms::toQString(table[i]));
        const int row = static_cast<int>(i);
        addToSum(d.varSumGas, forms::toUtf8(grdResult.textMatrix(row, last - 2)), prog().locale());
        addToSum(d.varSumOil, forms::toUtf8(grdResult.textMatrix(row, last - 1)), prog().locale());
        addToSum(d.varSumElectricity, forms::toUtf8(grdResult.textMatrix(row, last)), prog().locale());
    }

    // The totals line, three blanks between its parts.
    const auto text = [&d](int id) { return LanguageText(d, id); };
    const auto sum = [this](const TotalsSum& s) { return forms::toQString(sumText(s, prog().locale())); };
    strTotals = text(97) + QStringLiteral("   ") + text(89) + QStringLiteral(" = ") + sum(d.varSumGas) +
                QStringLiteral("   ") + text(90) + QStringLiteral(" = ") + sum(d.varSumOil) + QStringLiteral("   ") +
                text(91) + QStringLiteral(" = ") + sum(d.varSumElectricity);

    // 90 twips per character.
    Label1.setWidth(90.0f * static_cast<float>(strTotals.size()));
    Label1.setCaption(strTotals);
}

void Total::grdResult_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {
    ModuleData& d = data();
    if (!d.arrTotal) return;
    const std::vector<std::string>& table = *d.arrTotal;

    // The rows between the current row and the selection end, in either direction; the
    // title row never counts.
    int first = std::min(grdResult.row(), grdResult.rowSel());
    const int last = std::max(grdResult.row(), grdResult.rowSel());
    if (first == 0) first = 1;

    // Row i shows element i: the rows outside the block are kept, in order.
    std::vector<std::string> kept;
    int count = 0;
    const int rows = grdResult.rows();
    for (int i = 0; i < rows; ++i) {
        if (i >= first && i <= last)
            ++count;
        else if (static_cast<size_t>(i) < table.size())
            kept.push_back(table[static_cast<size_t>(i)]);
    }
    // Records the grid does not show yet (added while the window was not refilled) are kept too,
    // never lost with a deletion; the spare element is made afresh below.
    for (size_t i = static_cast<size_t>(rows); i + 1 < table.size(); ++i) kept.push_back(table[i]);

    // Nothing selected, nothing asked.
    if (count == 0) return;

    // Ask whether the selected records go.
    const forms::MsgBoxResult answer =
        prog().msgBox(QStringLiteral("Delete ") + QString::number(count) + QStringLiteral(" Records"),
                      forms::MsgBoxButtons::YesNo, forms::MsgBoxIcon::None, QString::fromLatin1(Program::kTitle));

    if (answer == forms::MsgBoxResult::Yes) {
        // The kept elements and a new spare; the window closes when no record remains.
        kept.emplace_back();
        const size_t upperBound = kept.size() - 1;
        d.arrTotal = std::move(kept);
        if (upperBound >= 2) {
            Fill_Total_Table();
            grdResult.setCol(0);
            grdResult.setRow(first - 1);
        } else {
            unload();
        }
        return;
    }

    // No: the selection shrinks to the current row; a table of one record closes the window.
    if (grdResult.rows() > 2) {
        grdResult.setCol(0);
        grdResult.setRow(grdResult.row());
    } else {
        unload();
    }
}

}  // namespace kalvano

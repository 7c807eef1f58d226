// The export button of the totals window: the totals table, its titles and the three sums into
// the first sheet of a workbook in the program folder, left open and unsaved in the spreadsheet
// program.
//
// The spreadsheet calls are made one by one in a fixed order; a call that the program refuses is
// skipped and the export goes on with the next one, as it always has. What is reported: a
// workbook that is missing or not named *.xls, a workbook that cannot be opened or written, and a
// spreadsheet program that cannot be reached, or stops answering within the time limit or goes
// away during the export (without those warnings the export would end looking as if it had
// worked).

#include "totals/total.h"

#include "base/sheet/sheet_cells.h"
#include "base/tables/totals_table.h"
#include "forms/text.h"
#include "program/apply_language.h"
#include "program/spreadsheet_session.h"

#include <algorithm>
#include <filesystem>

namespace kalvano {

namespace {

std::vector<spreadsheet::CellValue> textValues(const std::vector<std::string>& parts) {
    return {parts.begin(), parts.end()};
}

// Fields 5 to 9 of a record are the input boxes (medium and ambient temperature, thickness,
// diameter) and the product λ, which the main window writes with a point in every locale; the
// other figures are result labels in the user's number format.
constexpr size_t kFirstPointField = 5;
constexpr size_t kLastPointField = 9;

// A record's fields: a field that is wholly a number in the form the main window wrote it in
// goes in as that number, so that the sheet can sum and chart it, as typing the figures in
// would; every other field (names, "85%", the empty first part and a sheet's empty diameter)
// goes in as its text. The main window writes no group separators, so none are accepted: a
// field of another form stays the text it is rather than becoming a wrong number.
std::vector<spreadsheet::CellValue> recordValues(const std::vector<std::string>& parts, const NumberLocale& locale) {
    // A group separator equal to the decimal separator stands for none.
    const NumberLocale pointForm{'.', '.'};
    const NumberLocale labelForm{locale.decimal, locale.decimal};
    std::vector<spreadsheet::CellValue> values;
    values.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool pointField = i >= kFirstPointField && i <= kLastPointField;
        const std::optional<double> number =
            part.empty() ? std::nullopt : LocaleNumberFromText(part, pointField ? pointForm : labelForm);
        if (number) {
            values.emplace_back(*number);
        } else {
            values.emplace_back(part);
        }
    }
    return values;
}

// The last three characters of a file name, in lower case, are "xls".
bool endsInXls(const QString& file) { return file.right(3).toLower() == QStringLiteral("xls"); }

}  // namespace

void Total::Toolbar1_ButtonClick(const forms::ToolbarButton& Button) {
    if (Button.key.toLower() == QStringLiteral("toexcel")) Xls_Export(QStringLiteral("total.xls"));
}

void Total::Xls_Export(const QString& file) {
    // The busy pointer while the spreadsheet program starts and takes the cells.
    BusyPointer busy(prog(), name());

    // Attach to the running spreadsheet program, or start it.
    std::unique_ptr<spreadsheet::SpreadsheetProgram> excel = reachSpreadsheet(prog());
    if (!excel) {
        busy.restore();
        warnNoSpreadsheet(prog());
        return;
    }
    // The spreadsheet program, visible.
    excel->setVisible(true);

    // The workbook must exist in the program folder and be named *.xls.
    const std::filesystem::path path = prog().folder() / std::filesystem::path(forms::toUtf8(file));
    std::error_code error;
    const bool proceed = std::filesystem::is_regular_file(path, error) && endsInXls(file);
    if (!proceed) {
        // No such workbook: the spreadsheet program is let go before the warning.
        busy.restore();
        excel.reset();
        warnWorkbookNotFound(prog(), path);
        return;
    }

    // The workbook, visible. The user is told when it cannot be had, or not written.
    std::unique_ptr<spreadsheet::Workbook> book = excel->open(path.string());
    // An export that ends early lets the spreadsheet program go before it warns.
    const auto endWith = [&](auto warning) {
        busy.restore();
        book.reset();
        excel.reset();
        warning();
    };
    if (!book || book->readOnly()) {
        const bool lost = excel->lost();
        const bool timedOut = excel->timedOut();
        const bool readOnly = book != nullptr;
        endWith([&] {
            if (lost) {
                warnSpreadsheetLost(prog(), timedOut);
            } else if (readOnly) {
                warnWorkbookReadOnly(prog(), path);
            } else {
                warnWorkbookNotOpened(prog(), path);
            }
        });
        return;
    }
    // A spreadsheet program that stopped answering, or went away, ends the export with the
    // warning that says which; a call it merely refused is skipped.
    const auto gone = [&] {
        if (!excel->lost() && !book->lost()) return false;
        const bool timedOut = excel->timedOut();
        endWith([&] { warnSpreadsheetLost(prog(), timedOut); });
        return true;
    };
    book->setVisible(true);
    if (gone()) return;
    // Its first sheet selected.
    book->selectSheet(1);
    if (gone()) return;

    const ModuleData& d = data();
    static const std::vector<std::string> noTable;
    const std::vector<std::string>& table = d.arrTotal ? *d.arrTotal : noTable;
    const std::string header = table.empty() ? std::string() : table.front();

    // The sheet as the export leaves it, from row 1 to the sums row, each row as wide as the
    // header: the titles, row 2 empty, record i in row i + 2 (column A taking the empty part
    // before the first field), an empty row, then the label and the sums under the last four
    // titles, whatever the last record is. An empty text leaves its cell empty.
    const std::vector<std::string> titles = splitAt(header, '~');
    const size_t width = titles.size();
    const int upperBound = static_cast<int>(table.size()) - 1;
    std::vector<std::vector<spreadsheet::CellValue>> rows;
    rows.push_back(textValues(titles));
    rows.emplace_back(width, std::string());
    std::vector<int> recordWidths;
    const int lastTitle = static_cast<int>(width) - 1;
    for (int i = 1; i <= upperBound - 1; ++i) {
        const std::vector<std::string> parts = splitAt(table[static_cast<size_t>(i)], '\t');
        recordWidths.push_back(static_cast<int>(parts.size()));
        rows.push_back(recordValues(parts, prog().locale()));
    }
    std::vector<spreadsheet::CellValue> sums;
    if (upperBound >= 0)
        sums = {forms::toUtf8(LanguageText(d, 97)), sumValue(d.varSumGas), sumValue(d.varSumOil),
                sumValue(d.varSumElectricity)};
    // A record wider than the header, or a header too narrow for the sums, cannot go into one block
    // without touching cells the export never wrote: such a table goes in row by row.
    const bool oneBlock = std::all_of(recordWidths.begin(), recordWidths.end(),
                                      [&](int w) { return static_cast<size_t>(w) <= width; }) &&
                          (sums.empty() || lastTitle >= 3);
    const std::string titleRange = rangeName(0, 1, static_cast<int>(width) - 1, 1);

    if (oneBlock) {
        // The spreadsheet program, visible again.
        excel->setVisible(true);
        if (gone()) return;
        // The titles, the records and the sums in one write, then the titles bold, then every row
        // below emptied in the header's columns, down to the end of the sheet (an earlier, longer
        // export leaves nothing under the new sums): the cells end as they would after clearing
        // the columns first.
        for (auto& row : rows) row.resize(width, std::string());
        if (!sums.empty()) {
            rows.emplace_back(width, std::string());
            std::vector<spreadsheet::CellValue> sumsRow(width, std::string());
            std::copy(sums.begin(), sums.end(), sumsRow.begin() + (lastTitle - 3));
            rows.push_back(std::move(sumsRow));
        }
        book->setBlock("A1", rows);
        if (gone()) return;
        book->setBold(titleRange, true);
        if (gone()) return;
        const int below = static_cast<int>(rows.size()) + 1;
        book->clearContentsDown(rangeName(0, below, static_cast<int>(width) - 1, below));
        if (gone()) return;
    } else {
        // The header's columns are emptied first, from row 1 to the end of the sheet.
        book->clearContentsDown(rangeName(0, 1, static_cast<int>(width) - 1, 1));
        if (gone()) return;
        // The spreadsheet program, visible again.
        excel->setVisible(true);
        if (gone()) return;
        // The titles, bold.
        book->setValues(titleRange, rows.front());
        if (gone()) return;
        book->setBold(titleRange, true);
        if (gone()) return;
        // Each record into its own row.
        for (size_t i = 0; i < recordWidths.size(); ++i) {
            book->setValues(rangeName(0, static_cast<int>(i) + 3, recordWidths[i] - 1, static_cast<int>(i) + 3), rows[i + 2]);
            if (gone()) return;
        }
        // The label and the sums under the last titles, only in the columns that exist.
        for (size_t k = 0; k < sums.size(); ++k) {
            const std::string cell = cellName(lastTitle - 3 + static_cast<int>(k), upperBound + 3);
            if (!cell.empty()) book->setValue(cell, sums[k]);
            if (gone()) return;
        }
    }

    // The workbook stays open, unsaved, in the visible spreadsheet program.
    busy.restore();
}

}  // namespace kalvano

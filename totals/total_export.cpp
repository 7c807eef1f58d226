// The export button of the totals window: the totals table, its titles and the three sums into
// the first sheet of a workbook in the program folder, left open and unsaved in the spreadsheet
// program.
//
// The spreadsheet calls are made one by one in a fixed order; a call that fails is skipped and
// the export goes on with the next one, as it always has. Only two things are reported: a
// workbook that is missing or not named *.xls, and a spreadsheet program that cannot be reached
// at all (without that warning the export would end looking as if it had worked).

#include "totals/total.h"

#include "core/apply_language.h"
#include "core/files/sheet_cells.h"
#include "core/files/totals_table.h"
#include "core/spreadsheet_session.h"
#include "forms/text.h"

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

    // 1. Attach to the running spreadsheet program, or start it.
    std::unique_ptr<spreadsheet::Application> excel = reachSpreadsheet(prog());
    if (!excel) {
        busy.restore();
        warnNoSpreadsheet(prog());
        return;
    }
    // 2.
    excel->setVisible(true);

    // 3. The workbook must exist in the program folder and be named *.xls.
    const std::filesystem::path path = prog().folder() / std::filesystem::path(forms::toUtf8(file));
    std::error_code error;
    const bool proceed = std::filesystem::is_regular_file(path, error) && endsInXls(file);
    if (!proceed) {
        // 5.
        busy.restore();
        excel.reset();
        warnWorkbookNotFound(prog());
        return;
    }

    // 4.1 The workbook, visible. When it cannot be opened every call on it is skipped.
    std::unique_ptr<spreadsheet::Workbook> book = excel->open(path.string());
    const auto onBook = [&book](auto call) {
        if (book) call(*book);
    };
    onBook([](spreadsheet::Workbook& b) { b.setVisible(true); });
    // 4.2
    onBook([](spreadsheet::Workbook& b) { b.selectSheet(1); });

    const ModuleData& d = data();
    static const std::vector<std::string> noTable;
    const std::vector<std::string>& table = d.arrTotal ? *d.arrTotal : noTable;
    const std::string header = table.empty() ? std::string() : table.front();

    // 4.3 Rows 1 to 500 of the header's columns are emptied first.
    std::vector<std::string> parts = splitAt(header, '~');
    int U = static_cast<int>(parts.size()) - 1;
    const int lastTitle = U;
    onBook([&](spreadsheet::Workbook& b) { b.clearContents(rangeName(0, 1, U, 500)); });
    // 4.4
    excel->setVisible(true);
    // 4.5 The titles in row 1, bold; A1 gets the empty part before the first title.
    onBook([&](spreadsheet::Workbook& b) { b.setValues(rangeName(0, 1, U, 1), textValues(parts)); });
    onBook([&](spreadsheet::Workbook& b) { b.setBold(rangeName(0, 1, U, 1), true); });

    // 4.6 Record i in row i + 2, column A taking the empty part before the first field.
    const int upperBound = static_cast<int>(table.size()) - 1;
    for (int i = 1; i <= upperBound - 1; ++i) {
        parts = splitAt(table[static_cast<size_t>(i)], '\t');
        U = static_cast<int>(parts.size()) - 1;
        onBook([&](spreadsheet::Workbook& b) { b.setValues(rangeName(0, i + 2, U, i + 2), recordValues(parts, prog().locale())); });
    }

    // 4.7 One row below the last record: the label and the sums under the last three titles,
    // whatever the last record is.
    if (upperBound >= 0) {
        U = lastTitle;
        const int row = upperBound + 3;
        const auto write = [&](int x, const spreadsheet::CellValue& value) {
            const std::string cell = cellName(x, row);
            if (!cell.empty()) onBook([&](spreadsheet::Workbook& b) { b.setValue(cell, value); });
        };
        write(U - 3, forms::toUtf8(LanguageText(d, 97)));
        write(U - 2, sumValue(d.varSumGas));
        write(U - 1, sumValue(d.varSumOil));
        write(U, sumValue(d.varSumElectricity));
    }

    // 4.8 The workbook stays open, unsaved, in the visible spreadsheet program.
    busy.restore();
}

}  // namespace kalvano

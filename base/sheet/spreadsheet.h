#pragma once
// What the exports need of a spreadsheet program, in the program's own terms: attach to a
// running instance or start one, make it visible, open a workbook, select a sheet, clear a
// range, write a cell or a row, set a range bold. The real program is reached through a module
// loaded at run time (spreadsheet/); tests put a recording fake in its place through
// Program::setSpreadsheetConnector. Plain C++, no Qt.
//
// Ranges are addressed as the sheet shows them: one cell name ("Q6") or two joined by ":"
// ("A1:T500"), a cell name being the column letter(s) followed by the row number.
// Every call returns false when the spreadsheet program refused it or did not answer; the exports
// skip a refused call and go on with the next, as they always have. A program that did not answer
// within the time limit (or went away) is lost: lost() says so, and every later call fails at once;
// timedOut() tells the two apart.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kalvano::spreadsheet {

// A cell's value: a text (UTF-8) or a number.
using CellValue = std::variant<std::string, double>;

class Workbook {
public:
    virtual ~Workbook() = default;
    // Shows the workbook's window and brings it to the front.
    virtual bool setVisible(bool visible) = 0;
    // Selects the sheet of that number; 1 is the first sheet.
    virtual bool selectSheet(int number) = 0;
    // Clears the contents of the range on the selected sheet (formats stay).
    virtual bool clearContents(const std::string& range) = 0;
    // Clears the contents of the range's columns from its first row down to the last row of the
    // sheet, however long the sheet is ("A7:T7": A7 to the bottom of column T); formats and
    // comments stay.
    virtual bool clearContentsDown(const std::string& range) = 0;
    // Puts one value into every cell of the range.
    virtual bool setValue(const std::string& range, const CellValue& value) = 0;
    // Fills the cells of a one-row range from left to right.
    virtual bool setValues(const std::string& range, const std::vector<CellValue>& values) = 0;
    // Fills a block of cells row by row: rows[0] from the cell `topLeft` on, rows[1] in the row
    // below, and so on; all rows have the same number of values.
    virtual bool setBlock(const std::string& topLeft, const std::vector<std::vector<CellValue>>& rows) = 0;
    virtual bool setBold(const std::string& range, bool bold) = 0;
    // Whether the workbook was opened read-only (held by someone else, or a file we may not
    // write): it takes no values then.
    virtual bool readOnly() = 0;
    virtual bool lost() const { return false; }
};

class SpreadsheetProgram {
public:
    virtual ~SpreadsheetProgram() = default;
    virtual bool setVisible(bool visible) = 0;
    // Opens the workbook at an absolute path, or takes the one already open from that path;
    // null when it cannot be had. The program asks the user nothing while opening it and runs
    // none of the workbook's macros; a workbook held by someone else, or a file that is no
    // workbook, is refused.
    virtual std::unique_ptr<Workbook> open(const std::string& path) = 0;
    virtual bool lost() const { return false; }
    // Whether it was lost because a call did not come back within the time limit (it is busy or
    // stopped), rather than because it went away (closed, ended).
    virtual bool timedOut() const { return false; }
};

class Connector {
public:
    virtual ~Connector() = default;
    // Attaches to a running instance of the spreadsheet program, or starts one; null when none
    // answers within the time limit.
    // The same limit then holds for every later call on what it hands out.
    virtual std::unique_ptr<SpreadsheetProgram> attachOrStart(std::chrono::milliseconds timeout) = 0;
    // Why the last attachOrStart gave nothing: true when a spreadsheet program was there (it took
    // the connection, or one was started) but did not answer within the time limit; false when
    // none is installed or none could be started.
    virtual bool timedOut() const { return false; }
    // Runs while a call waits for the spreadsheet program, every few milliseconds, on the thread
    // that made the call (the window repaints there meanwhile).
    virtual void whileWaiting(std::function<void()> pump) { (void)pump; }
};

// The module exports one C function of this name and type; it hands out a new Connector that
// the caller owns.
inline constexpr const char* kModuleEntry = "kalvano_spreadsheet_connector";
using ModuleEntry = Connector* (*)();

}  // namespace kalvano::spreadsheet

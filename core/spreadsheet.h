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
// skip such a call and go on with the next, as they always have.

#include <chrono>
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
    // Puts one value into every cell of the range.
    virtual bool setValue(const std::string& range, const CellValue& value) = 0;
    // Fills the cells of a one-row range from left to right.
    virtual bool setValues(const std::string& range, const std::vector<CellValue>& values) = 0;
    virtual bool setBold(const std::string& range, bool bold) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual bool setVisible(bool visible) = 0;
    // Opens the workbook at an absolute path, or takes the one already open from that path;
    // null when it cannot be had.
    virtual std::unique_ptr<Workbook> open(const std::string& path) = 0;
};

class Connector {
public:
    virtual ~Connector() = default;
    // Attaches to a running instance of the spreadsheet program, or starts one; null when none
    // answers within the time limit.
    virtual std::unique_ptr<Application> attachOrStart(std::chrono::milliseconds timeout) = 0;
};

// The module exports one C function of this name and type; it hands out a new Connector that
// the caller owns.
inline constexpr const char* kModuleEntry = "kalvano_spreadsheet_connector";
using ModuleEntry = Connector* (*)();

}  // namespace kalvano::spreadsheet

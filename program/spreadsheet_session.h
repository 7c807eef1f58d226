#pragma once
// What both exports do around their cells: reach the spreadsheet program within a time limit,
// tell the user when it cannot be reached, and show the busy pointer meanwhile.

#include "base/sheet/spreadsheet.h"
#include "program/program.h"

#include <QString>

#include <chrono>
#include <memory>

namespace kalvano {

// How long an export waits for the spreadsheet program to attach or start, and for each later
// call. A running program answers at once and a cold start takes about a second; the margin
// covers a slow first start (fonts, profile) without leaving the window stuck when the program
// never answers. The window repaints while it waits, and takes no input.
inline constexpr std::chrono::seconds kSpreadsheetTimeLimit{20};

// The title of the exports' warnings.
inline constexpr const char* kNoSpreadsheetTitle = "No Excel connection";
// The warning when no spreadsheet program can be reached at all.
inline constexpr const char* kNoSpreadsheetText =
    "No spreadsheet program answered. LibreOffice Calc is needed for the export: "
    "it is not installed, or it did not start in time.";

// The warnings when the workbook is there but cannot be opened as a spreadsheet, or cannot be
// written; "%1" is the workbook's path.
inline constexpr const char* kWorkbookNotOpenedText =
    "The workbook %1 could not be opened as a spreadsheet: another program or user holds it open, or it is "
    "not a workbook. Nothing was exported.";
inline constexpr const char* kWorkbookReadOnlyText =
    "The workbook %1 is open read-only (another program or user may hold it open): the totals could not be "
    "written into it. Nothing was exported.";

// The spreadsheet program, attached or started; null when there is no connector or it does not
// answer within kSpreadsheetTimeLimit.
std::unique_ptr<spreadsheet::SpreadsheetProgram> reachSpreadsheet(Program& program);

// Warns that no spreadsheet program can be reached, or that it stopped answering (OK button,
// warning icon).
void warnNoSpreadsheet(Program& program);
// Warns that the export's workbook is not there: "Excel 97/2000 not found".
void warnWorkbookNotFound(Program& program);
// Warns that the workbook at `path` cannot be opened, or cannot be written.
void warnWorkbookNotOpened(Program& program, const QString& path);
void warnWorkbookReadOnly(Program& program, const QString& path);

// The busy pointer on the window of that name while an export runs (touching it loads it when
// it is not loaded). The default pointer comes back at restore(), or at the end of the scope on
// any way out.
class BusyPointer {
public:
    BusyPointer(Program& program, QString window);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    void restore();

private:
    Program& m_program;
    QString m_window;
    bool m_busy = true;
};

}  // namespace kalvano

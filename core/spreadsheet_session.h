#pragma once
// What both exports do around their cells: reach the spreadsheet program within a time limit,
// tell the user when it cannot be reached, and show the busy pointer meanwhile.

#include "core/program.h"
#include "core/spreadsheet.h"

#include <QString>

#include <chrono>
#include <memory>

namespace kalvano {

// How long an export waits for the spreadsheet program to attach or start. A running program
// answers at once and a cold start takes about a second; the margin covers a slow first start
// (fonts, profile) without leaving the window stuck when the program never answers.
inline constexpr std::chrono::seconds kSpreadsheetTimeLimit{20};

// The title of the exports' warnings.
inline constexpr const char* kNoSpreadsheetTitle = "No Excel connection";
// The warning when no spreadsheet program can be reached at all.
inline constexpr const char* kNoSpreadsheetText =
    "No spreadsheet program answered. LibreOffice Calc is needed for the export: "
    "it is not installed, or it did not start in time.";

// The spreadsheet program, attached or started; null when there is no connector or it does not
// answer within kSpreadsheetTimeLimit.
std::unique_ptr<spreadsheet::Application> reachSpreadsheet(Program& program);

// Warns that no spreadsheet program can be reached (OK button, warning icon).
void warnNoSpreadsheet(Program& program);
// Warns that the export's workbook is not there: "Excel 97/2000 not found".
void warnWorkbookNotFound(Program& program);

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

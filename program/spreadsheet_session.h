#pragma once
// What both exports do around their cells: reach the spreadsheet program within a time limit,
// tell the user when it cannot be reached, and show the busy pointer meanwhile.

#include "base/sheet/spreadsheet.h"
#include "program/program.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>

namespace kalvano {

// How long an export waits for the spreadsheet program to attach or start, and for each later
// call. A running program answers at once and a cold start takes about a second; the margin
// covers a slow first start (fonts, profile) without leaving the window stuck when the program
// never answers. The window repaints while it waits, and takes no input.
inline constexpr std::chrono::seconds kSpreadsheetTimeLimit{20};

// The warnings of the exports. Each says what happened; "No Excel connection" is the title of
// the warnings that no spreadsheet program could be reached, the others carry the application's
// title. In the texts, "%1" is the workbook's path.
inline constexpr const char* kNoSpreadsheetTitle = "No Excel connection";
// No spreadsheet program could be reached: none is installed, or none could be started.
inline constexpr const char* kNoSpreadsheetText =
    "No spreadsheet program was found. LibreOffice Calc is needed for the export: it is not installed, or it "
    "could not be started. Nothing was exported.";
// One was there (it took the connection, or was started) but did not answer in time.
inline constexpr const char* kNoAnswerText =
    "LibreOffice Calc did not answer within 20 seconds: it is busy or stopped, or it did not finish starting. "
    "Nothing was exported.";
static_assert(kSpreadsheetTimeLimit == std::chrono::seconds(20), "the warnings name the time limit");
// After it was reached, it stopped answering, or went away, before the export was done.
inline constexpr const char* kStoppedAnsweringText =
    "LibreOffice Calc stopped answering: a step of the export did not finish within 20 seconds. The export "
    "was not completed.";
inline constexpr const char* kSpreadsheetClosedText =
    "LibreOffice Calc was closed during the export. The export was not completed.";
// The export writes into a workbook that must be there, and be named *.xls.
inline constexpr const char* kWorkbookMissingText = "The workbook %1 was not found. Nothing was exported.";
inline constexpr const char* kNotXlsText =
    "The workbook %1 is not an .xls workbook: the export writes only into one. Nothing was exported.";
// The workbook is there but could not be opened: its folder takes no new file (Calc keeps a lock
// file beside a workbook it opens for writing), another user or program holds it open (its lock
// file is there), or Calc could not read it as a spreadsheet.
inline constexpr const char* kFolderReadOnlyText =
    "The workbook %1 could not be opened: its folder does not allow new files, and LibreOffice Calc must "
    "put a lock file beside a workbook it writes. Nothing was exported.";
inline constexpr const char* kWorkbookInUseText =
    "The workbook %1 could not be opened: another user or program holds it open. Nothing was exported.";
inline constexpr const char* kNotAWorkbookText =
    "The workbook %1 could not be opened: LibreOffice Calc could not read it as a spreadsheet. Nothing was "
    "exported.";
// The workbook was opened read-only, so could not be written: the file is read-only, or Calc
// holds it open read-only.
inline constexpr const char* kFileReadOnlyText =
    "The workbook %1 could not be written: the file is read-only. Nothing was exported.";
inline constexpr const char* kOpenReadOnlyText =
    "The workbook %1 could not be written: it is open read-only in LibreOffice Calc. Nothing was exported.";

// The spreadsheet program, attached or started; null when there is no connector or it does not
// answer within kSpreadsheetTimeLimit.
std::unique_ptr<spreadsheet::SpreadsheetProgram> reachSpreadsheet(Program& program);

// Warns, after reachSpreadsheet gave nothing, that no spreadsheet program was found or that it
// did not answer in time (OK button, warning icon, as every warning here).
void warnNoSpreadsheet(Program& program);
// Warns that the spreadsheet program stopped answering (`timedOut`), or went away, during the
// export.
void warnSpreadsheetLost(Program& program, bool timedOut);
// Warns that the export's workbook at `path` is not there, or not named *.xls.
void warnWorkbookNotFound(Program& program, const std::filesystem::path& path);
// Warns that the workbook at `path` could not be opened, or could not be written because it was
// opened read-only; whether it is there, what its folder and the file allow, and a lock file
// beside it, tell why.
void warnWorkbookNotOpened(Program& program, const std::filesystem::path& path);
void warnWorkbookReadOnly(Program& program, const std::filesystem::path& path);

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

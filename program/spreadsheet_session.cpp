#include "program/spreadsheet_session.h"

#include "forms/appearance.h"
#include "forms/form.h"

#include <QCoreApplication>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace kalvano {

namespace {

// While a call waits for the spreadsheet program: the windows repaint, but take no clicks or
// keys (they stay queued until the export is over, as they would behind a busy window).
void repaintWhileWaiting() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A warning with an OK button and the warning icon; an empty title gives the application's.
void warn(Program& program, const QString& text, const QString& title = {}) {
    program.msgBox(text, forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation, title);
}

void warn(Program& program, const char* text, const QString& title = {}) { warn(program, QString::fromUtf8(text), title); }

// A warning about the workbook at `path`, which its text names at "%1".
void warnAbout(Program& program, const char* text, const std::filesystem::path& path) {
    warn(program, QString::fromUtf8(text).arg(QString::fromStdString(path.string())));
}

// Whether we may write `path` (the file, or new files in the folder), by our effective ids:
// a mode without write permission, a read-only file system and an immutable file or folder all
// say no, as they do to the spreadsheet program, which runs as we do.
bool mayWrite(const std::filesystem::path& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

std::unique_ptr<spreadsheet::SpreadsheetProgram> reachSpreadsheet(Program& program) {
    spreadsheet::Connector* connector = program.spreadsheetConnector();
    if (!connector) return nullptr;
    connector->whileWaiting(repaintWhileWaiting);
    return connector->attachOrStart(std::chrono::duration_cast<std::chrono::milliseconds>(kSpreadsheetTimeLimit));
}

void warnNoSpreadsheet(Program& program) {
    // No module is no spreadsheet program found.
    const spreadsheet::Connector* connector = program.spreadsheetConnector();
    const bool timedOut = connector != nullptr && connector->timedOut();
    warn(program, timedOut ? kNoAnswerText : kNoSpreadsheetText, QString::fromUtf8(kNoSpreadsheetTitle));
}

void warnSpreadsheetLost(Program& program, bool timedOut) {
    warn(program, timedOut ? kStoppedAnsweringText : kSpreadsheetClosedText);
}

void warnWorkbookNotFound(Program& program, const std::filesystem::path& path) {
    std::error_code error;
    warnAbout(program, std::filesystem::is_regular_file(path, error) ? kNotXlsText : kWorkbookMissingText, path);
}

void warnWorkbookNotOpened(Program& program, const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    const char* text = kNotAWorkbookText;
    if (!std::filesystem::is_regular_file(path, error)) {
        text = kWorkbookMissingText;
    } else if (!mayWrite(folder, W_OK | X_OK)) {
        text = kFolderReadOnlyText;
    } else if (std::filesystem::exists(folder / (".~lock." + path.filename().string() + "#"), error)) {
        // The lock file that Calc (ours, or another user's) keeps beside a workbook it holds open.
        text = kWorkbookInUseText;
    }
    warnAbout(program, text, path);
}

void warnWorkbookReadOnly(Program& program, const std::filesystem::path& path) {
    warnAbout(program, mayWrite(path, W_OK) ? kOpenReadOnlyText : kFileReadOnlyText, path);
}

BusyPointer::BusyPointer(Program& program, QString window) : m_program(program), m_window(std::move(window)) {
    m_program.form(m_window).setMousePointer(forms::pointerBusy);
}

BusyPointer::~BusyPointer() { restore(); }

void BusyPointer::restore() {
    if (!m_busy) return;
    m_busy = false;
    // Only a window still loaded has a pointer to restore; an export never loads one to do it.
    if (forms::Form* form = m_program.loadedForm(m_window)) form->setMousePointer(forms::pointerDefault);
}

}  // namespace kalvano

#include "program/spreadsheet_session.h"

#include "forms/appearance.h"
#include "forms/form.h"

#include <QCoreApplication>
#include <QThread>

namespace kalvano {

namespace {

// While a call waits for the spreadsheet program: the windows repaint, but take no clicks or
// keys (they stay queued until the export is over, as they would behind a busy window).
void repaintWhileWaiting() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void warn(Program& program, const char* text, const QString& path) {
    program.msgBox(QString::fromUtf8(text).arg(path), forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation,
                   QString::fromUtf8(kNoSpreadsheetTitle));
}

}  // namespace

std::unique_ptr<spreadsheet::SpreadsheetProgram> reachSpreadsheet(Program& program) {
    spreadsheet::Connector* connector = program.spreadsheetConnector();
    if (!connector) return nullptr;
    connector->whileWaiting(repaintWhileWaiting);
    return connector->attachOrStart(std::chrono::duration_cast<std::chrono::milliseconds>(kSpreadsheetTimeLimit));
}

void warnNoSpreadsheet(Program& program) {
    program.msgBox(QString::fromUtf8(kNoSpreadsheetText), forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation,
                   QString::fromUtf8(kNoSpreadsheetTitle));
}

void warnWorkbookNotFound(Program& program) {
    program.msgBox(QStringLiteral("Excel 97/2000 not found"), forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation,
                   QString::fromUtf8(kNoSpreadsheetTitle));
}

void warnWorkbookNotOpened(Program& program, const QString& path) { warn(program, kWorkbookNotOpenedText, path); }

void warnWorkbookReadOnly(Program& program, const QString& path) { warn(program, kWorkbookReadOnlyText, path); }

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

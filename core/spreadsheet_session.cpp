/*
 * Helpers the exports share. reachSpreadsheet asks the program's connector within the time limit,
 * and both warnings use one title. BusyPointer sets the busy pointer when built and puts the
 * default back once, at restore() or in its destructor.
 */
#include "core/spreadsheet_session.h"

#include "forms/appearance.h"
#include "forms/form.h"

namespace kalvano {

std::unique_ptr<spreadsheet::Application> reachSpreadsheet(Program& program) {
    spreadsheet::Connector* connector = program.spreadsheetConnector();
    // Without a connector the result is null at once, with no wait.
    if (!connector) return nullptr;
    // The limit in seconds becomes milliseconds, so 20 s is passed as 20000 ms.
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

// form() loads the window when needed, so the busy pointer shows even on a window not yet loaded.
BusyPointer::BusyPointer(Program& program, QString window) : m_program(program), m_window(std::move(window)) {
    m_program.form(m_window).setMousePointer(forms::pointerBusy);
}

BusyPointer::~BusyPointer() { restore(); }

void BusyPointer::restore() {
    // m_busy makes restore() act once: after an explicit restore() the destructor does nothing.
    if (!m_busy) return;
    m_busy = false;
    // Only a window still loaded has a pointer to restore; an export never loads one to do it.
    if (forms::Form* form = m_program.loadedForm(m_window)) form->setMousePointer(forms::pointerDefault);
}

}  // namespace kalvano

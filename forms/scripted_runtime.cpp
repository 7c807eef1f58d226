/*
 * Stands in for the window system in tests. Message boxes take their answers from a queue filled
 * by answer(), and modal windows are handed to actions queued by onModal(). Posted events wait in
 * a queue until yield() or runPending(), and timers tick only when a test calls tick() or
 * tickAll(). Every message box and modal window shown is recorded, and whatever the script leaves
 * unanswered or open throws a ScriptError. Timer backends add themselves to the runtime's list
 * when made and leave it when destroyed, and ending the program throws ProgramEnded instead of
 * leaving the process.
 */
#include "forms/scripted_runtime.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/qt_runtime.h"
#include "forms/text.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace kalvano::forms {

// A timer that never ticks on its own: start only marks it running, so an interval of zero or less
// leaves it stopped, and the test fires it through the runtime.
class ScriptedRuntime::Backend : public TimerBackend {
public:
    Backend(ScriptedRuntime& runtime, std::function<void()> tick) : m_runtime(runtime), m_tick(std::move(tick)) {
        m_runtime.m_timers.push_back(this);
    }
    // Leaving the list on destruction is what lets tickAll tell a timer destroyed by an earlier
    // tick from one still alive.
    ~Backend() override { std::erase(m_runtime.m_timers, this); }
    void start(int intervalMs) override { m_running = intervalMs > 0; }
    void stop() override { m_running = false; }
    bool running() const { return m_running; }
    void fire() { m_tick(); }

private:
    ScriptedRuntime& m_runtime;
    std::function<void()> m_tick;
    bool m_running = false;
};

ScriptedRuntime::ScriptedRuntime()
    : m_fonts{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("MS Sans Serif"),
              QStringLiteral("Times New Roman")} {}

ScriptedRuntime::~ScriptedRuntime() = default;

void ScriptedRuntime::answer(MsgBoxResult result) { m_answers.push_back(result); }
void ScriptedRuntime::onModal(std::function<void(Form&)> action) { m_modalActions.push_back(std::move(action)); }
void ScriptedRuntime::setScreenPixels(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
}
void ScriptedRuntime::setTwipsPerPixel(float twips) { m_twipsPerPixel = twips; }
void ScriptedRuntime::setScreenFonts(QStringList fonts) { m_fonts = std::move(fonts); }
void ScriptedRuntime::setProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }

void ScriptedRuntime::setProgramFolder(const QString& folder) {
    m_programFolder = std::filesystem::path(QFile::encodeName(folder).toStdString());
}
void ScriptedRuntime::setListingOrder(QStringList names) {
    m_listingOrder = std::move(names);
    m_hasListingOrder = true;
}

void ScriptedRuntime::tick(Timer& timer) {
    if (!timer.isRunning()) return;
    // The backend is looked up in this runtime's own list, so a timer made by another runtime is
    // refused rather than fired.
    const auto own = std::find(m_timers.begin(), m_timers.end(), timer.backend());
    if (own == m_timers.end()) throw ScriptError("a timer of another runtime: " + toUtf8(timer.name()));
    (*own)->fire();  // the timer's own tick
}

void ScriptedRuntime::tickAll() {
    // A tick may make or destroy timers: tick those that were there, while they still are.
    const std::vector<Backend*> timers = m_timers;
    for (Backend* backend : timers)
        if (std::find(m_timers.begin(), m_timers.end(), backend) != m_timers.end() && backend->running())
            backend->fire();
}

void ScriptedRuntime::runPending() {
    // Loops until the queue is empty, so events posted by a running event also run within this
    // call, in the order they were posted.
    while (!m_pending.empty()) {
        auto event = std::move(m_pending.front());
        m_pending.pop_front();
        event();
    }
}

MsgBoxResult ScriptedRuntime::messageBox(const MessageBoxRequest& request) {
    m_messages.push_back(request);
    if (m_whileMessage) m_whileMessage(request);
    // A box with only OK needs no scripted answer and consumes none; only Yes/No questions take
    // the next answer, and the request is recorded either way.
    if (request.buttons == MsgBoxButtons::Ok) return MsgBoxResult::Ok;
    if (m_answers.empty()) throw ScriptError("unanswered question: " + toUtf8(request.text));
    const MsgBoxResult result = m_answers.front();
    m_answers.pop_front();
    if (result == MsgBoxResult::Ok) throw ScriptError("OK is no answer to a Yes/No question: " + toUtf8(request.text));
    return result;
}

void ScriptedRuntime::runModal(Form& form) {
    m_modalForms.push_back(form.name());
    if (m_modalActions.empty()) throw ScriptError("modal window shown with nothing scripted: " + toUtf8(form.name()));
    // Each modal window takes the next scripted action in order, and that action must hide or
    // unload the form before it returns.
    auto action = std::move(m_modalActions.front());
    m_modalActions.pop_front();
    action(form);
    // The form may be unloaded now; it is still alive (destruction waits) so asking is safe.
    if (form.isLoaded() && form.visible())
        throw ScriptError("modal window left open by the script: " + toUtf8(form.name()));
}

void ScriptedRuntime::endModal(Form&) {}

void ScriptedRuntime::yield() {
    ++m_yields;
    // Qt's own queued events run first, then the runtime's posted ones, which post() keeps to
    // itself and never hands to Qt.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    runPending();
}

void ScriptedRuntime::endProgram() {
    // The flag is set before throwing, so the end stays recorded even if some caller catches the
    // exception before the test does.
    m_ended = true;
    throw ProgramEnded();
}

void ScriptedRuntime::post(std::function<void()> event) { m_pending.push_back(std::move(event)); }

void ScriptedRuntime::scheduleCollect(std::function<void()>) {
    // Tests may call a window's handler directly, so no moment is known to be free of them:
    // unloaded windows wait for Application::collectGarbage() or the end of the program object.
}

TwipsSize ScriptedRuntime::screenSize() const {
    // One factor serves both axes: a screen of 800 by 600 pixels at 15 twips per pixel gives 12000
    // by 9000 twips.
    return {static_cast<float>(m_screenWidth) * m_twipsPerPixel, static_cast<float>(m_screenHeight) * m_twipsPerPixel};
}

std::vector<std::string> ScriptedRuntime::listProgramFolder(const QString& pattern) const {
    // Without a listing order the real folder is listed; with one, the given names are matched in
    // that order, whether or not such files exist, and returned as file-system bytes.
    if (!m_hasListingOrder) return listFolder(m_programFolder, pattern);
    std::vector<std::string> names;
    for (const QString& name : m_listingOrder)
        if (wildcardMatch(pattern, name)) names.push_back(QFile::encodeName(name).toStdString());
    return names;
}

std::unique_ptr<TimerBackend> ScriptedRuntime::createTimer(std::function<void()> tick) {
    return std::make_unique<Backend>(*this, std::move(tick));
}

}  // namespace kalvano::forms

#pragma once
// A runtime for tests. Everything the real runtime asks of a user or of the machine is fixed or
// scripted here:
//   - message boxes are recorded; Yes/No boxes take their answers from answer() in order (an
//     unanswered Yes/No box throws ScriptError); OK boxes answer Ok by themselves;
//   - a modal dialog runs the next callback given to onModal(); the callback acts on the dialog
//     and must hide or unload it (else ScriptError), then the Show returns;
//   - endProgram() records the end and throws ProgramEnded;
//   - timers tick only through tick() or tickAll();
//   - post()ed events and the test's own post()s run at the next yield() or runPending();
//   - the screen is 1024 x 768 pixels at 15 twips per pixel, the fonts list and the program
//     folder are set by the test, and the folder listing can be given a fixed order.

#include "forms/runtime.h"

#include <deque>
#include <vector>

namespace kalvano::forms {

class Timer;

class ScriptedRuntime : public Runtime {
public:
    ScriptedRuntime();
    ~ScriptedRuntime() override;

    // --- what the test scripts ---
    void answer(MsgBoxResult result);
    void onModal(std::function<void(Form&)> action);
    // Runs while each message box shows, before it is answered: what the event loop of a real
    // message box would run meanwhile (a timer's tick, say).
    void whileMessageShows(std::function<void(const MessageBoxRequest&)> action) { m_whileMessage = std::move(action); }
    void setScreenPixels(int width, int height);
    void setTwipsPerPixel(float twips);
    void setScreenFonts(QStringList fonts);
    void setProgramFolder(std::filesystem::path folder);
    // A folder given as text, encoded as the file system takes names.
    void setProgramFolder(const QString& folder);
    // Names the listing gives (encoded as the file system takes names), in this order, for the
    // patterns they match (whether or not the files exist). Without an order the folder is
    // listed sorted by name.
    void setListingOrder(QStringList names);

    // Ticks one timer once when it runs (enabled, interval above 0, form loaded).
    void tick(Timer& timer);
    // Ticks every running timer once, in the order they were made.
    void tickAll();
    // Runs the pending events (as yield does, without counting a yield).
    void runPending();

    // --- what the test observes ---
    const std::vector<MessageBoxRequest>& messages() const { return m_messages; }
    const std::vector<QString>& modalForms() const { return m_modalForms; }  // names, in order
    int yieldCount() const { return m_yields; }
    bool programEnded() const { return m_ended; }
    size_t pendingCount() const { return m_pending.size(); }

    // --- Runtime ---
    MsgBoxResult messageBox(const MessageBoxRequest& request) override;
    void runModal(Form& form) override;
    void endModal(Form& form) override;
    void yield() override;
    [[noreturn]] void endProgram() override;
    void post(std::function<void()> event) override;
    void scheduleCollect(std::function<void()> collect) override;
    bool followsWindowSystem() const override { return false; }
    TwipsSize screenSize() const override;
    float twipsPerPixelX() const override { return m_twipsPerPixel; }
    float twipsPerPixelY() const override { return m_twipsPerPixel; }
    QStringList screenFonts() const override { return m_fonts; }
    std::filesystem::path programFolder() const override { return m_programFolder; }
    std::vector<std::string> listProgramFolder(const QString& pattern) const override;
    std::unique_ptr<TimerBackend> createTimer(std::function<void()> tick) override;

private:
    class Backend;
    friend class Backend;

    std::deque<MsgBoxResult> m_answers;
    std::deque<std::function<void(Form&)>> m_modalActions;
    std::function<void(const MessageBoxRequest&)> m_whileMessage;
    std::deque<std::function<void()>> m_pending;
    std::vector<MessageBoxRequest> m_messages;
    std::vector<QString> m_modalForms;
    std::vector<Backend*> m_timers;
    QStringList m_fonts;
    std::filesystem::path m_programFolder;
    QStringList m_listingOrder;
    bool m_hasListingOrder = false;
    int m_screenWidth = 1024;
    int m_screenHeight = 768;
    float m_twipsPerPixel = 15.0f;
    int m_yields = 0;
    bool m_ended = false;
};

}  // namespace kalvano::forms

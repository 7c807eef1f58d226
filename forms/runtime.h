#pragma once
// The seam between the windows and the world around them. The real program uses QtRuntime; tests
// use ScriptedRuntime, which answers message boxes from a script, runs modal dialogs without
// blocking, turns the end of the program into an exception and ticks timers on request.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvano::forms {

class Form;

enum class MsgBoxButtons { Ok, YesNo };
enum class MsgBoxIcon { None, Information, Exclamation };
enum class MsgBoxResult { Ok, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString title;
    MsgBoxButtons buttons = MsgBoxButtons::Ok;
    MsgBoxIcon icon = MsgBoxIcon::None;
};

// A size in twips.
struct TwipsSize {
    float width = 0;
    float height = 0;
};

// The frame around a window's client area, in pixels.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// How a window is framed: no title bar at all, a fixed frame, or a sizable frame.
enum class FrameKind { None, Fixed, Sizable };

// A running or stopped timer of the runtime; the Timer control drives it.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// Thrown by ScriptedRuntime when the program ends; a test catches it.
class ProgramEnded : public std::exception {
public:
    const char* what() const noexcept override { return "the program ended"; }
};

// Thrown by ScriptedRuntime when the code does something the test did not script
// (a question nobody answers, a modal dialog nobody closes).
class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Runtime {
public:
    virtual ~Runtime() = default;

    // Shows a message box and gives the button the user pressed.
    virtual MsgBoxResult messageBox(const MessageBoxRequest& request) = 0;

    // Runs `form` modally: returns once the form is hidden or unloaded (Application calls
    // endModal then). The form is already visible and marked modal when this is called.
    virtual void runModal(Form& form) = 0;
    virtual void endModal(Form& form) = 0;

    // Runs the pending window events, then returns.
    virtual void yield() = 0;

    // Ends the program at once: no further handler runs. Never returns.
    [[noreturn]] virtual void endProgram() = 0;

    // Queues a window event that runs after the current one (at the next turn of the event
    // loop, or at the next yield).
    virtual void post(std::function<void()> event) = 0;

    // Asks for `collect` to run once no handler is running any more (forms unloaded from
    // their own handlers are destroyed then). A scripted runtime may never run it.
    virtual void scheduleCollect(std::function<void()> collect) = 0;

    // Whether window activation by the window system (the user clicking another window) is
    // followed. The scripted runtime activates windows only through code.
    virtual bool followsWindowSystem() const = 0;

    virtual TwipsSize screenSize() const = 0;
    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
    virtual FrameMargins frameMargins(FrameKind kind) const;

    // Names of the installed screen fonts, in the runtime's order.
    virtual QStringList screenFonts() const = 0;

    // The folder the program is installed in, and the names (not paths) of its files that
    // match a wildcard pattern ("language.l??", "Address*.txt"), case-insensitively, in the
    // order the runtime lists them. The folder and the names are the file system's own, byte
    // for byte: a name in no particular character set still leads to its file. The pattern is
    // matched against a name as it reads in UTF-8, a byte that is not UTF-8 reading as a
    // replacement character.
    virtual std::filesystem::path programFolder() const = 0;
    virtual std::vector<std::string> listProgramFolder(const QString& pattern) const = 0;

    // A timer whose ticks call `tick` (as a window event).
    virtual std::unique_ptr<TimerBackend> createTimer(std::function<void()> tick) = 0;
};

}  // namespace kalvano::forms

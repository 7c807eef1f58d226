#pragma once
// The program object: it owns the windows by name. Touching a window that is not loaded
// (form(name)) constructs it and runs its Form_Load to the end before the touch goes on;
// unload(name) forgets it, so the next touch loads a fresh one. A window unloaded from inside
// one of its own handlers is destroyed later, once no handler runs any more.

#include "forms/runtime.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kalvano::forms {

class Form;

class Application {
public:
    using Factory = std::function<std::unique_ptr<Form>(Application&)>;

    // `title` is the application title that message boxes without a title of their own show.
    explicit Application(Runtime& runtime, QString title = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Runtime& runtime() { return m_runtime; }
    const QString& title() const { return m_title; }
    void setTitle(QString title) { m_title = std::move(title); }

    // --- windows by name ---
    void registerForm(const QString& name, Factory factory);
    template <class T>
    void registerForm(const QString& name) {
        registerForm(name, [](Application& app) -> std::unique_ptr<Form> { return std::make_unique<T>(app); });
    }
    bool isRegistered(const QString& name) const { return m_factories.count(name) != 0; }

    // The window, loaded first when it is not loaded. Throws std::out_of_range for a name
    // nobody registered, std::logic_error when the window is not a T.
    Form& form(const QString& name);
    template <class T>
    T& form(const QString& name) {
        T* typed = dynamic_cast<T*>(&form(name));
        if (!typed) throw std::logic_error("window " + name.toStdString() + " is not of the type asked for");
        return *typed;
    }
    bool isLoaded(const QString& name) const { return m_loaded.count(name) != 0; }
    // The loaded window of that name, or nullptr; never loads.
    Form* loadedForm(const QString& name) const;
    // The loaded windows, in the order they were loaded.
    std::vector<Form*> loadedForms() const;
    // Unloads the window when it is loaded; nothing otherwise.
    void unload(const QString& name);
    // The window that is active (last shown or activated), or nullptr.
    Form* activeForm() const { return m_active; }

    // --- runtime services ---
    // An empty title gives the application title.
    MsgBoxResult msgBox(const QString& text, MsgBoxButtons buttons = MsgBoxButtons::Ok,
                        MsgBoxIcon icon = MsgBoxIcon::None, const QString& title = {});
    void yield() { m_runtime.yield(); }
    [[noreturn]] void endProgram();
    float screenWidth() const { return m_runtime.screenSize().width; }    // twips
    float screenHeight() const { return m_runtime.screenSize().height; }  // twips
    float twipsPerPixelX() const { return m_runtime.twipsPerPixelX(); }
    float twipsPerPixelY() const { return m_runtime.twipsPerPixelY(); }
    QStringList screenFonts() const { return m_runtime.screenFonts(); }
    std::filesystem::path programFolder() const { return m_runtime.programFolder(); }
    std::vector<std::string> listProgramFolder(const QString& pattern) const {
        return m_runtime.listProgramFolder(pattern);
    }

    // --- event dispatch (used by the forms layer and by main) ---
    // Runs `handler` as a window event: code that comes from outside (user input, timers,
    // posted events, the start procedure) enters the windows through here.
    void dispatch(const std::function<void()>& handler);
    bool inHandler() const { return m_depth > 0; }
    // The modal window that takes input now, or nullptr.
    Form* modalForm() const { return m_modal.empty() ? nullptr : m_modal.back(); }
    // Whether user input may reach `form` now (no other window is modal).
    bool acceptsInput(const Form& form) const;
    // Destroys the unloaded windows now, and the native windows of the hidden ones (a window
    // shown once and hidden again would otherwise keep a copy of its pixels). Only safe when no
    // member function of them runs.
    void collectGarbage();
    // How many unloaded windows wait for destruction.
    size_t pendingDestruction() const { return m_graveyard.size(); }

    // --- called by Form ---
    void activate(Form& form);
    void formHidden(Form& form);
    void pushModal(Form& form);
    void popModal(Form& form);

private:
    void reactivateAfter(Form& leaving);
    // Asks the runtime to collect (see collectGarbage) once no handler runs; one request at a time.
    void requestCollection();

    Runtime& m_runtime;
    QString m_title;
    std::map<QString, Factory> m_factories;
    std::map<QString, std::unique_ptr<Form>> m_loaded;
    std::vector<Form*> m_loadOrder;
    std::vector<Form*> m_activation;  // most recently active last
    std::vector<std::unique_ptr<Form>> m_graveyard;
    std::vector<Form*> m_modal;
    Form* m_active = nullptr;
    int m_depth = 0;
    bool m_collectScheduled = false;
    bool m_hiddenSinceCollection = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace kalvano::forms

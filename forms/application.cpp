/*
 * Windows are kept by name. form() builds a missing window from its registered factory, records
 * it, and runs its load sequence. unload() marks the window unloaded and parks it in m_graveyard
 * until no dispatched handler is running. dispatch() counts the handler nesting depth. When that
 * depth returns to zero with parked or hidden windows, it asks the runtime for a collection, and
 * only one request is ever outstanding. When the active window hides or unloads, a posted event
 * hands activation to the most recently active window that is still shown.
 */
#include "forms/application.h"

#include "forms/form.h"

#include <algorithm>
#include <cstdlib>

namespace kalvano::forms {

Application::Application(Runtime& runtime, QString title) : m_runtime(runtime), m_title(std::move(title)) {}

// Posted callbacks hold a weak_ptr to m_alive, which expires when that member is destroyed after
// this body; from then on they return without touching this object.
Application::~Application() {
    *m_alive = false;
    m_modal.clear();
    m_active = nullptr;
    // Windows go in reverse order of loading; none of them raises an event any more.
    for (Form* form : m_loadOrder) form->markUnloaded();
    for (auto it = m_loadOrder.rbegin(); it != m_loadOrder.rend(); ++it) {
        const QString name = (*it)->name();
        m_loaded.erase(name);
    }
    m_loaded.clear();
    m_graveyard.clear();
}

void Application::registerForm(const QString& name, Factory factory) { m_factories[name] = std::move(factory); }

Form& Application::form(const QString& name) {
    if (auto it = m_loaded.find(name); it != m_loaded.end()) return *it->second;
    auto factory = m_factories.find(name);
    if (factory == m_factories.end()) throw std::out_of_range("no window is registered as " + name.toStdString());
    std::unique_ptr<Form> made = factory->second(*this);
    // A factory whose window bears another name is refused; the window made is destroyed by the
    // throw and nothing is recorded.
    if (!made || made->name() != name)
        throw std::logic_error("the window registered as " + name.toStdString() + " has another name");
    Form& form = *made;
    // Known by its name before Form_Load runs, so that Load can touch its own window.
    m_loaded.emplace(name, std::move(made));
    m_loadOrder.push_back(&form);
    // A form(name) issued from inside this Form_Load finds the entry already placed and returns
    // this same, still loading window instead of building a second.
    form.beginLoad();
    form.Form_Load();
    form.endLoad();
    return form;
}

Form* Application::loadedForm(const QString& name) const {
    auto it = m_loaded.find(name);
    return it == m_loaded.end() ? nullptr : it->second.get();
}

std::vector<Form*> Application::loadedForms() const { return m_loadOrder; }

void Application::unload(const QString& name) {
    auto it = m_loaded.find(name);
    if (it == m_loaded.end()) return;
    Form* form = it->second.get();
    const bool wasActive = m_active == form;
    const bool wasModal = form->isModal();
    form->markUnloaded();
    if (wasModal) m_runtime.endModal(*form);
    // The window may be running one of its own handlers: it is destroyed later.
    m_graveyard.push_back(std::move(it->second));
    m_loaded.erase(it);
    std::erase(m_loadOrder, form);
    std::erase(m_activation, form);
    if (wasActive) {
        m_active = nullptr;
        reactivateAfter(*form);
    }
    requestCollection();
}

void Application::requestCollection() {
    if (m_collectScheduled) return;
    m_collectScheduled = true;
    std::weak_ptr<bool> alive = m_alive;
    m_runtime.scheduleCollect([this, alive] {
        if (alive.expired()) return;
        m_collectScheduled = false;
        // When a handler is running at that moment, nothing is collected. The Depth guard in
        // dispatch asks again once the depth falls back to zero.
        if (m_depth == 0) collectGarbage();
    });
}

MsgBoxResult Application::msgBox(const QString& text, MsgBoxButtons buttons, MsgBoxIcon icon, const QString& title) {
    return m_runtime.messageBox({text, title.isEmpty() ? m_title : title, buttons, icon});
}

void Application::endProgram() {
    m_runtime.endProgram();
    std::abort();  // a runtime's endProgram never returns
}

void Application::dispatch(const std::function<void()>& handler) {
    struct Depth {
        Application& app;
        explicit Depth(Application& a) : app(a) { ++app.m_depth; }
        ~Depth() {
            // This runs even when the handler throws, so the depth count stays balanced.
            if (--app.m_depth == 0 && (!app.m_graveyard.empty() || app.m_hiddenSinceCollection))
                app.requestCollection();
        }
    } depth(*this);
    handler();
}

bool Application::acceptsInput(const Form& form) const {
    if (!form.visible() || !form.isLoaded()) return false;
    return m_modal.empty() || m_modal.back() == &form;
}

void Application::collectGarbage() {
    m_graveyard.clear();
    m_hiddenSinceCollection = false;
    for (Form* form : m_loadOrder) form->releaseNativeWindow();
}

void Application::activate(Form& form) {
    // Activating the window that is already active does not run Form_Activate a second time.
    if (!form.isLoaded() || m_active == &form) return;
    m_active = &form;
    // Erasing before appending keeps each window in the list once, with the most recent at the
    // end.
    std::erase(m_activation, &form);
    m_activation.push_back(&form);
    form.Form_Activate();
}

void Application::formHidden(Form& form) {
    m_hiddenSinceCollection = true;
    requestCollection();
    if (form.isModal()) m_runtime.endModal(form);
    if (m_active == &form) {
        m_active = nullptr;
        reactivateAfter(form);
    }
}

void Application::pushModal(Form& form) { m_modal.push_back(&form); }

void Application::popModal(Form& form) {
    auto it = std::find(m_modal.rbegin(), m_modal.rend(), &form);
    // This removes only the last push of this window. std::next(it).base() is the forward iterator
    // to that same element.
    if (it != m_modal.rend()) m_modal.erase(std::next(it).base());
}

void Application::reactivateAfter(Form& leaving) {
    // The window system gives the activation to the window that had it before, as a window
    // event of its own: it runs after the handler that hid or unloaded the active window.
    std::weak_ptr<bool> alive = m_alive;
    Form* left = &leaving;
    m_runtime.post([this, alive, left] {
        // Another window activated in the meantime keeps the activation.
        if (alive.expired() || m_active) return;
        dispatch([this, left] {
            for (auto it = m_activation.rbegin(); it != m_activation.rend(); ++it) {
                Form* candidate = *it;
                if (candidate != left && candidate->isLoaded() && candidate->visible()) {
                    activate(*candidate);
                    return;
                }
            }
        });
    });
}

}  // namespace kalvano::forms

#pragma once
// A window. A window class derives from Form, declares its controls as members (each registers
// itself with the form by name and index), wires their handlers in its constructor and overrides
// the Form_ events it handles. See forms/forms.h for an example.

#include "forms/appearance.h"
#include "forms/picture.h"
#include "forms/runtime.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QWidget>

namespace kalvano::forms {

class Application;
class Control;
class ControlArrayBase;
class Form;
template <class T>
class ControlArray;

// Something controls can be placed in: a window, a picture box or a page of a tab control.
// Positions of the controls inside are relative to its top-left corner.
class Container {
public:
    virtual ~Container() = default;
    virtual Form& form() = 0;
    virtual QWidget* containerWidget() = 0;
};

// Frame of a window: none (no title bar, no border), fixed, or sizable by the user.
enum class BorderStyle { None, Fixed, Sizable };

// Where a window first appears: where its Left and Top put it, or centred on the window that
// owns it (on the screen when it is shown without an owner).
enum class StartUpPosition { Manual, CenterOwner };

class FormWidget;

class Form : public Container {
public:
    Form(Application& app, QString name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() { return m_app; }
    const QString& name() const { return m_name; }
    Form& form() override { return *this; }
    QWidget* containerWidget() override;

    // --- events (override the ones the window handles) ---
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_MouseMove(int16_t /*button*/, int16_t /*shift*/, float /*x*/, float /*y*/) {}
    // The user asks to close the window through its frame. The default unloads it.
    virtual void Form_CloseRequest();

    // --- showing and hiding ---
    void show();                       // modeless, returns at once
    void showModal(Form* owner = nullptr);  // returns when this window is hidden or unloaded
    void hide();
    void unload();                     // as Application::unload(name())
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool isModal() const { return m_modal; }
    // Loaded: constructed and not unloaded (Form_Load may still be running).
    bool isLoaded() const { return m_state == State::Loading || m_state == State::Loaded; }
    // Its Form_Load is still running.
    bool isLoading() const { return m_state == State::Loading; }
    void refresh();  // repaints at once

    // --- properties; geometry is the outer window in twips, exactly as set ---
    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // The client area (inside the frame) in twips.
    float scaleWidth() const;
    float scaleHeight() const;
    // Sets the outer size so that the client area is `width` x `height`.
    void setClientSize(float width, float height);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    int16_t mousePointer() const { return m_mousePointer; }
    void setMousePointer(int16_t pointer);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    // Without a control box and without caption text the window has no title bar.
    bool controlBox() const { return m_controlBox; }
    void setControlBox(bool on);
    // Applied when the loaded window is shown for the first time.
    StartUpPosition startUpPosition() const { return m_startUpPosition; }
    void setStartUpPosition(StartUpPosition position) { m_startUpPosition = position; }

    // The control that has the keyboard focus in this window, or nullptr.
    Control* activeControl() const { return m_activeControl; }

    // --- controls by name (for windows that cannot include each other's headers) ---
    Control* findControl(const QString& name, int16_t index = -1) const;
    template <class T>
    T& control(const QString& name, int16_t index = -1) const {
        T* typed = dynamic_cast<T*>(findControl(name, index));
        if (!typed) throw std::out_of_range("no such control: " + name.toStdString() + "(" + std::to_string(index) + ")");
        return *typed;
    }
    template <class T>
    ControlArray<T>& controlArray(const QString& name) const {
        auto it = m_arrays.find(name);
        auto* typed = it == m_arrays.end() ? nullptr : dynamic_cast<ControlArray<T>*>(it->second);
        if (!typed) throw std::out_of_range("no such control array: " + name.toStdString());
        return *typed;
    }

    // The window as it looks now, and as a PNG file.
    QImage grab();
    bool grabToPng(const QString& path);

    // --- user actions, as the window system delivers them; tests call them too ---
    void userMouseMove(float x, float y, int16_t button = 0, int16_t shift = 0);
    void userClose();

    // --- for the forms layer ---
    bool eventsEnabled() const { return m_state != State::Constructing && m_state != State::Unloaded; }
    bool acceptsInput() const;
    void registerControl(Control& control);
    void unregisterControl(Control& control);
    void registerArray(ControlArrayBase& array);
    void unregisterArray(ControlArrayBase& array);
    void setActiveControl(Control* control) { m_activeControl = control; }
    FrameKind frameKind() const;
    float twipsPerPixelX() const;
    float twipsPerPixelY() const;
    void beginLoad();
    void endLoad();
    void markUnloaded();
    // A hidden window lets go of its native window and the pixels kept for it; showing it again
    // makes a new one. Only safe when no event of that native window is being delivered.
    void releaseNativeWindow();
    QWidget* window();
    void windowMoved(int x, int y);
    void windowResized(int width, int height);

private:
    enum class State { Constructing, Loading, Loaded, Unloaded };

    void applyGeometry();
    void applyFrame();
    void sizeChanged(float oldWidth, float oldHeight);
    void placeForFirstShow(const Form* owner);
    void firstShow();

    Application& m_app;
    QString m_name;
    State m_state = State::Constructing;
    QPointer<FormWidget> m_widget;
    std::map<std::pair<QString, int16_t>, Control*> m_controls;
    std::map<QString, ControlArrayBase*> m_arrays;
    Control* m_activeControl = nullptr;
    float m_left = 0, m_top = 0, m_width = 4800, m_height = 3600;
    QString m_caption;
    QString m_tag;
    Color m_backColor = colorButtonFace;
    Picture m_picture;
    int16_t m_mousePointer = pointerDefault;
    BorderStyle m_borderStyle = BorderStyle::Sizable;
    bool m_controlBox = true;
    StartUpPosition m_startUpPosition = StartUpPosition::Manual;
    bool m_visible = false;
    bool m_modal = false;
    bool m_shownOnce = false;
    int m_pushedX = 0, m_pushedY = 0, m_pushedW = 0, m_pushedH = 0;
};

}  // namespace kalvano::forms

#pragma once
// The base of every control, the base of the visible ones, and arrays of like controls.

#include "forms/appearance.h"
#include "forms/form.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include <QWidget>

namespace kalvano::forms {

// A control of a window, known to its window by name and index (-1 when not in an array).
class Control {
public:
    Control(Container& parent, QString name, int16_t index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return m_name; }
    int16_t index() const { return m_index; }
    Form& form() const { return m_form; }
    Container& parent() const { return m_parent; }
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

protected:
    // Runs a handler raised by a user action, as a window event: only when the window is shown
    // and takes input now (no other window is modal). Gives whether it ran.
    bool raiseUser(const std::function<void()>& handler);
    // Whether handlers raised by code run (not while the window is being constructed).
    bool eventsEnabled() const { return m_form.eventsEnabled(); }

private:
    Container& m_parent;
    Form& m_form;
    QString m_name;
    int16_t m_index;
    QString m_tag;
};

// A control with a place on the window. Geometry is in twips relative to the container,
// stored exactly as set.
class VisualControl : public Control {
public:
    VisualControl(Container& parent, QString name, int16_t index);
    ~VisualControl() override;

    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    void move(float left, float top, float width, float height);

    // Visible is the control's own setting; it shows only while its container shows too.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color);
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);
    int16_t backStyle() const { return m_backStyle; }
    void setBackStyle(int16_t style);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    void setFontBold(bool bold);
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);

    // Gives the control the keyboard focus (a hidden or disabled control cannot take it).
    void setFocus();
    bool hasFocus() const;
    // Has the control's changes shown as soon as the running handler returns; a control that
    // shows nothing new is not repainted.
    void refresh();

    QWidget* widget() const { return m_widget; }

protected:
    // The derived control creates its widget as a child of containerWidget() and hands it here.
    void setWidget(QWidget* widget);
    virtual void applyColors();
    virtual void applyFont();
    void applyGeometry();
    float twipsPerPixelX() const { return form().twipsPerPixelX(); }
    float twipsPerPixelY() const { return form().twipsPerPixelY(); }

private:
    QPointer<QWidget> m_widget;
    float m_left = 0, m_top = 0, m_width = 1215, m_height = 495;
    bool m_visible = true;
    bool m_enabled = true;
    Color m_foreColor = colorButtonText;
    Color m_backColor = colorButtonFace;
    int16_t m_backStyle = backStyleOpaque;
    Font m_font;
    bool m_tabStop = true;

protected:
    // Defaults differ per kind of control; the derived constructor sets them before setWidget.
    void setDefaultColors(Color fore, Color back, int16_t backStyle) {
        m_foreColor = fore;
        m_backColor = back;
        m_backStyle = backStyle;
    }
};

// The untyped side of an array, so a window can register it by name.
class ControlArrayBase {
public:
    ControlArrayBase(Container& parent, QString name);
    virtual ~ControlArrayBase();
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;
    const QString& name() const { return m_name; }
    Container& parent() const { return m_parent; }
    virtual bool exists(int16_t index) const = 0;
    virtual int count() const = 0;
    // Lowest and highest index; both throw std::out_of_range for an empty array.
    virtual int16_t lBound() const = 0;
    virtual int16_t uBound() const = 0;

private:
    Container& m_parent;
    QString m_name;
};

// An indexed group of like controls (lblMenu(0) .. lblMenu(3)). Elements can be created at any
// index; wire() sets the handlers of every element, present and future, so that they receive
// the index.
template <class T>
class ControlArray : public ControlArrayBase {
public:
    ControlArray(Container& parent, QString name) : ControlArrayBase(parent, std::move(name)) {}
    ControlArray(Container& parent, QString name, int16_t first, int16_t last)
        : ControlArrayBase(parent, std::move(name)) {
        for (int i = first; i <= last; ++i) add(static_cast<int16_t>(i));
    }
    ~ControlArray() override {
        // Elements go in reverse order of index, before the array unregisters.
        while (!m_items.empty()) m_items.erase(std::prev(m_items.end()));
    }

    // Creates the element `index` in the array's container (or in `container`).
    T& add(int16_t index) { return add(index, parent()); }
    T& add(int16_t index, Container& container) {
        if (m_items.count(index)) throw std::logic_error("control array element exists already: " + name().toStdString());
        auto item = std::make_unique<T>(container, name(), index);
        T& ref = *item;
        m_items.emplace(index, std::move(item));
        if (m_wiring) m_wiring(ref, index);
        return ref;
    }
    void wire(std::function<void(T&, int16_t)> wiring) {
        m_wiring = std::move(wiring);
        for (auto& [i, item] : m_items) m_wiring(*item, i);
    }

    bool exists(int16_t index) const override { return m_items.count(index) != 0; }
    int count() const override { return static_cast<int>(m_items.size()); }
    int16_t lBound() const override {
        if (m_items.empty()) throw std::out_of_range("empty control array: " + name().toStdString());
        return m_items.begin()->first;
    }
    int16_t uBound() const override {
        if (m_items.empty()) throw std::out_of_range("empty control array: " + name().toStdString());
        return std::prev(m_items.end())->first;
    }
    // The element `index`; throws std::out_of_range when there is none.
    T& operator[](int16_t index) const {
        auto it = m_items.find(index);
        if (it == m_items.end())
            throw std::out_of_range("no element " + std::to_string(index) + " in " + name().toStdString());
        return *it->second;
    }

    // Iteration in order of index, as (index, element) pairs.
    class iterator {
    public:
        using Inner = typename std::map<int16_t, std::unique_ptr<T>>::const_iterator;
        explicit iterator(Inner it) : m_it(it) {}
        std::pair<int16_t, T&> operator*() const { return {m_it->first, *m_it->second}; }
        iterator& operator++() { ++m_it; return *this; }
        bool operator!=(const iterator& other) const { return m_it != other.m_it; }
        bool operator==(const iterator& other) const { return m_it == other.m_it; }
    private:
        Inner m_it;
    };
    iterator begin() const { return iterator(m_items.begin()); }
    iterator end() const { return iterator(m_items.end()); }

private:
    std::map<int16_t, std::unique_ptr<T>> m_items;
    std::function<void(T&, int16_t)> m_wiring;
};

}  // namespace kalvano::forms

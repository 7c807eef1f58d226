#include "forms/control.h"

#include "forms/application.h"

#include <cmath>

namespace kalvano::forms {

Control::Control(Container& parent, QString name, int16_t index)
    : m_parent(parent), m_form(parent.form()), m_name(std::move(name)), m_index(index) {
    m_form.registerControl(*this);
}

Control::~Control() { m_form.unregisterControl(*this); }

bool Control::raiseUser(const std::function<void()>& handler) {
    if (!m_form.acceptsInput()) return false;
    m_form.app().dispatch(handler);
    return true;
}

// ---------------------------------------------------------------------------------------------

VisualControl::VisualControl(Container& parent, QString name, int16_t index)
    : Control(parent, std::move(name), index) {}

VisualControl::~VisualControl() {
    if (!m_widget) return;
    // The derived control is gone already: nothing of the widget may call back into it.
    m_widget->blockSignals(true);
    m_widget->disconnect();
    delete m_widget.data();
}

void VisualControl::setWidget(QWidget* widget) {
    m_widget = widget;
    // Named as the window names the control, so that a widget can be told apart when inspected.
    widget->setObjectName(index() < 0 ? name() : QStringLiteral("%1(%2)").arg(name()).arg(index()));
    widget->setMouseTracking(true);
    applyGeometry();
    applyColors();
    applyFont();
    widget->setEnabled(m_enabled);
    widget->setVisible(m_visible);
}

void VisualControl::applyGeometry() {
    if (!m_widget) return;
    const float tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const auto px = [](float twips, float per) { return static_cast<int>(std::lround(static_cast<double>(twips) / per)); };
    m_widget->setGeometry(px(m_left, tx), px(m_top, ty), std::max(1, px(m_width, tx)), std::max(1, px(m_height, ty)));
}

void VisualControl::applyColors() {
    if (!m_widget) return;
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::WindowText, toQColor(m_foreColor));
    palette.setColor(QPalette::Window, toQColor(m_backColor));
    // Text boxes and lists draw their ground and text with the Base and Text roles.
    palette.setColor(QPalette::Text, toQColor(m_foreColor));
    palette.setColor(QPalette::Base, toQColor(m_backColor));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(m_backStyle == backStyleOpaque);
    m_widget->update();
}

void VisualControl::applyFont() {
    if (m_widget) m_widget->setFont(toQFont(m_font, twipsPerPixelY()));
}

void VisualControl::setLeft(float twips) {
    m_left = twips;
    applyGeometry();
}

void VisualControl::setTop(float twips) {
    m_top = twips;
    applyGeometry();
}

void VisualControl::setWidth(float twips) {
    m_width = twips;
    applyGeometry();
}

void VisualControl::setHeight(float twips) {
    m_height = twips;
    applyGeometry();
}

void VisualControl::move(float left, float top, float width, float height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void VisualControl::setVisible(bool visible) {
    m_visible = visible;
    if (m_widget) m_widget->setVisible(visible);
    if (!visible && hasFocus()) form().setActiveControl(nullptr);
}

void VisualControl::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_widget) m_widget->setEnabled(enabled);
}

void VisualControl::setForeColor(Color color) {
    if (color == m_foreColor) return;
    m_foreColor = color;
    applyColors();
}

void VisualControl::setBackColor(Color color) {
    if (color == m_backColor) return;
    m_backColor = color;
    applyColors();
}

void VisualControl::setBackStyle(int16_t style) {
    if (style == m_backStyle) return;
    m_backStyle = style;
    applyColors();
}

void VisualControl::setFont(const Font& font) {
    if (font == m_font) return;
    m_font = font;
    applyFont();
}

void VisualControl::setFontBold(bool bold) {
    if (bold == m_font.bold) return;
    m_font.bold = bold;
    applyFont();
}

void VisualControl::setTabStop(bool tabStop) {
    m_tabStop = tabStop;
    if (m_widget && m_widget->focusPolicy() != Qt::NoFocus)
        m_widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void VisualControl::setFocus() {
    if (!m_visible || !m_enabled) return;
    form().setActiveControl(this);
    if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}

bool VisualControl::hasFocus() const { return form().activeControl() == this; }

void VisualControl::refresh() {
    // Every change of a control's look (caption, text, picture, colour, font, place, showing)
    // asks for the control's paint itself, and every handler that asks for this returns to the
    // event loop within the same keystroke or click, where Qt makes that paint. So a refresh has
    // nothing to add: asking again would draw a control that shows nothing new, and what lies
    // under it, on every recalculation.
}

// ---------------------------------------------------------------------------------------------

ControlArrayBase::ControlArrayBase(Container& parent, QString name) : m_parent(parent), m_name(std::move(name)) {
    m_parent.form().registerArray(*this);
}

ControlArrayBase::~ControlArrayBase() { m_parent.form().unregisterArray(*this); }

}  // namespace kalvano::forms

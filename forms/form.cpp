/*
 * Joins each Form, which keeps its position, size, caption and frame in twips, to a top-level
 * FormWidget that shows it on screen. Setters on the Form push their state down through applyFrame
 * and applyGeometry, which also remember the pixel geometry they set. Moves and resizes made by
 * the user come back through windowMoved and windowResized, which turn pixels back into twips.
 * Mouse and close events pass through acceptsInput and the application's dispatch before they
 * reach the Form_ handlers. beginLoad, endLoad and markUnloaded move the load state and tell every
 * Timer on the form about it.
 */
#include "forms/form.h"

#include "forms/application.h"
#include "forms/control.h"
#include "forms/controls.h"
#include "forms/form_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace kalvano::forms {

namespace {

// Rounds to the nearest pixel rather than truncating: 1000 twips at 15 twips per pixel is 66.67,
// which gives 67.
int toPixels(float twips, float twipsPerPixel) { return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel)); }

}  // namespace

// ---------------------------------------------------------------------------------------------

int16_t buttonMask(Qt::MouseButtons buttons) {
    // Maps Qt's button flags onto the program's bitmask, so left and right held together give
    // buttonLeft | buttonRight; other Qt buttons are dropped.
    int16_t mask = 0;
    if (buttons & Qt::LeftButton) mask |= buttonLeft;
    if (buttons & Qt::RightButton) mask |= buttonRight;
    if (buttons & Qt::MiddleButton) mask |= buttonMiddle;
    return mask;
}

// Wraps a single button in a button set so that both overloads share one mapping.
int16_t buttonMask(Qt::MouseButton button) { return buttonMask(Qt::MouseButtons(button)); }

// Only Shift, Control and Alt are carried over; any other modifier is lost.
int16_t shiftMask(Qt::KeyboardModifiers modifiers) {
    int16_t mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= shiftShift;
    if (modifiers & Qt::ControlModifier) mask |= shiftCtrl;
    if (modifiers & Qt::AltModifier) mask |= shiftAlt;
    return mask;
}

// Mouse tracking delivers moves while no button is held. The opaque-paint attribute stops Qt from
// clearing the background before paintEvent, which leaves the backdrop to fill the exposed
// rectangle.
FormWidget::FormWidget(Form& form) : QWidget(nullptr, Qt::Window), m_form(&form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::paintEvent(QPaintEvent* event) {
    if (!m_form) return;
    QPainter painter(this);
    m_backdrop.paint(painter, event->rect(), *this, m_form->picture(), toQColor(m_form->backColor()));
}

// Destroys only the native window, and only while the widget is hidden and has one; the QWidget
// itself stays.
void FormWidget::releaseNativeWindow() {
    if (isHidden() && testAttribute(Qt::WA_WState_Created)) destroy();
}

void FormWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_backdrop.release();
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_form) return;
    const QPointF pos = event->position();
    // Qt passes a move that a control leaves unhandled (a combo box, a spin arrow) up to the
    // window; it is the window's own only over its bare surface. A disabled control passes its
    // moves to its container, as the window system does.
    for (QWidget* under = childAt(pos.toPoint()); under && under != this; under = under->parentWidget())
        if (under->isEnabled()) return;
    // Converts the pixel position to twips with the runtime's factors, so pixel 10 at 15 twips per
    // pixel is reported as 150.
    m_form->userMouseMove(static_cast<float>(pos.x()) * m_form->twipsPerPixelX(),
                          static_cast<float>(pos.y()) * m_form->twipsPerPixelY(), buttonMask(event->buttons()),
                          shiftMask(event->modifiers()));
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The window closes only through the program's own Hide or Unload.
    event->ignore();
    if (m_form) m_form->userClose();
}

void FormWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Acts only when the widget has just become the active window, not when it loses activation.
    if (!m_form || event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    Application& app = m_form->app();
    if (!app.runtime().followsWindowSystem() || !m_form->isLoaded() || !m_form->visible()) return;
    // The form pointer is captured by value; the dispatched call then runs activate on it.
    Form* form = m_form;
    app.dispatch([&app, form] { app.activate(*form); });
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only spontaneous moves come from the window system; a move caused by the program's own
    // setGeometry is not reported, and windowMoved also drops an echo of the pushed position.
    if (m_form && event->spontaneous()) m_form->windowMoved(event->pos().x(), event->pos().y());
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_form && event->spontaneous()) m_form->windowResized(event->size().width(), event->size().height());
}

// ---------------------------------------------------------------------------------------------

Form::Form(Application& app, QString name) : m_app(app), m_name(std::move(name)) {
    m_widget = new FormWidget(*this);
    // applyFrame runs before applyGeometry because the frame margins that applyGeometry subtracts
    // depend on frameKind().
    m_widget->setAttribute(Qt::WA_DontShowOnScreen, false);
    applyFrame();
    applyGeometry();
}

Form::~Form() {
    // The state turns to Unloaded before the widget is deleted, so isLoaded() reads false during
    // the deletion.
    m_state = State::Unloaded;
    if (m_widget) {
        m_widget->detach();
        delete m_widget.data();
    }
}

QWidget* Form::containerWidget() { return m_widget; }
QWidget* Form::window() { return m_widget; }

float Form::twipsPerPixelX() const { return m_app.runtime().twipsPerPixelX(); }
float Form::twipsPerPixelY() const { return m_app.runtime().twipsPerPixelY(); }

void Form::Form_CloseRequest() { unload(); }

FrameKind Form::frameKind() const {
    if (m_borderStyle == BorderStyle::None) return FrameKind::None;
    // A borderless frame is also used when there is neither a caption nor a control box, because
    // no title bar would be left; Sizable and Fixed apply only otherwise.
    if (m_caption.isEmpty() && !m_controlBox) return FrameKind::None;  // no title bar
    return m_borderStyle == BorderStyle::Sizable ? FrameKind::Sizable : FrameKind::Fixed;
}

void Form::applyFrame() {
    if (!m_widget) return;
    Qt::WindowFlags flags = Qt::Window;
    switch (frameKind()) {
        case FrameKind::None: flags |= Qt::FramelessWindowHint; break;
        case FrameKind::Fixed:
            flags |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        case FrameKind::Sizable: break;
    }
    // setWindowFlags hides a visible widget, so the flags are set only when they differ, and a
    // window that was shown is shown again.
    if (m_widget->windowFlags() != flags) {
        const bool shown = m_widget->isVisible();
        m_widget->setWindowFlags(flags);
        if (shown) m_widget->show();
    }
    m_widget->setWindowTitle(m_caption);
}

// The twips values describe the outer frame, while Qt's geometry is the client area. Margins are
// therefore added to the position and taken off the size. For example, 4800 twips at 15 twips per
// pixel is 320 px, and with margins of 8 and 8 the width becomes 304. Width and height never go
// below 1.
void Form::applyGeometry() {
    if (!m_widget) return;
    const FrameMargins margins = m_app.runtime().frameMargins(frameKind());
    const float tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const int x = toPixels(m_left, tx) + margins.left;
    const int y = toPixels(m_top, ty) + margins.top;
    const int w = std::max(1, toPixels(m_width, tx) - margins.left - margins.right);
    const int h = std::max(1, toPixels(m_height, ty) - margins.top - margins.bottom);
    // Remembers what was pushed so that windowMoved and windowResized can recognise the window
    // system echoing it back.
    m_pushedX = x;
    m_pushedY = y;
    m_pushedW = w;
    m_pushedH = h;
    // A sizable window first loses any fixed-size limits left by an earlier frame; the other kinds
    // are pinned to their size so the user cannot resize them.
    if (frameKind() == FrameKind::Sizable) {
        m_widget->setMinimumSize(0, 0);
        m_widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_widget->setGeometry(x, y, w, h);
    } else {
        m_widget->setGeometry(x, y, w, h);
        m_widget->setFixedSize(w, h);
    }
}

// The inverse of applyGeometry: the pixel position, less the left and top margins, becomes twips.
void Form::windowMoved(int x, int y) {
    if (x == m_pushedX && y == m_pushedY) return;
    const FrameMargins margins = m_app.runtime().frameMargins(frameKind());
    m_pushedX = x;
    m_pushedY = y;
    m_left = static_cast<float>(x - margins.left) * twipsPerPixelX();
    m_top = static_cast<float>(y - margins.top) * twipsPerPixelY();
}

void Form::windowResized(int width, int height) {
    if (width == m_pushedW && height == m_pushedH) return;
    const FrameMargins margins = m_app.runtime().frameMargins(frameKind());
    m_pushedW = width;
    m_pushedH = height;
    const float oldWidth = m_width, oldHeight = m_height;
    m_width = static_cast<float>(width + margins.left + margins.right) * twipsPerPixelX();
    m_height = static_cast<float>(height + margins.top + margins.bottom) * twipsPerPixelY();
    // Resize is dispatched only when events are enabled and the size in twips really changed.
    if (!eventsEnabled() || (oldWidth == m_width && oldHeight == m_height)) return;
    m_app.dispatch([this] { Form_Resize(); });
}

// Unlike windowResized, this raises Form_Resize directly, inside the setter that changed the size.
void Form::sizeChanged(float oldWidth, float oldHeight) {
    if (eventsEnabled() && (oldWidth != m_width || oldHeight != m_height)) Form_Resize();
}

void Form::setLeft(float twips) {
    m_left = twips;
    applyGeometry();
}

void Form::setTop(float twips) {
    m_top = twips;
    applyGeometry();
}

void Form::setWidth(float twips) {
    const float old = m_width;
    m_width = twips;
    applyGeometry();
    sizeChanged(old, m_height);
}

void Form::setHeight(float twips) {
    const float old = m_height;
    m_height = twips;
    applyGeometry();
    sizeChanged(m_width, old);
}

float Form::scaleWidth() const {
    const FrameMargins margins = m_app.runtime().frameMargins(frameKind());
    // The client width is the outer width less both side margins in twips: 4800 less 16 px at 15
    // twips per pixel gives 4560.
    return m_width - static_cast<float>(margins.left + margins.right) * twipsPerPixelX();
}

float Form::scaleHeight() const {
    const FrameMargins margins = m_app.runtime().frameMargins(frameKind());
    return m_height - static_cast<float>(margins.top + margins.bottom) * twipsPerPixelY();
}

void Form::setClientSize(float width, float height) {
    const FrameMargins margins = m_app.runtime().frameMargins(frameKind());
    const float oldWidth = m_width, oldHeight = m_height;
    m_width = width + static_cast<float>(margins.left + margins.right) * twipsPerPixelX();
    m_height = height + static_cast<float>(margins.top + margins.bottom) * twipsPerPixelY();
    applyGeometry();
    sizeChanged(oldWidth, oldHeight);
}

void Form::setCaption(const QString& caption) {
    const FrameKind before = frameKind();
    m_caption = caption;
    applyFrame();
    // A new caption can switch the frame kind, because an empty caption with no control box has no
    // frame; only then do the margins, and with them the geometry, change.
    if (frameKind() != before) applyGeometry();
}

void Form::setBackColor(Color color) {
    m_backColor = color;
    if (m_widget) m_widget->update();
}

void Form::setPicture(const Picture& picture) {
    m_picture = picture;
    if (m_widget) m_widget->update();
}

void Form::setMousePointer(int16_t pointer) {
    m_mousePointer = pointer;
    if (!m_widget) return;
    // Only pointerBusy has a cursor of its own; every other value restores the default cursor.
    if (pointer == pointerBusy)
        m_widget->setCursor(Qt::WaitCursor);
    else
        m_widget->unsetCursor();
}

void Form::setBorderStyle(BorderStyle style) {
    m_borderStyle = style;
    applyFrame();
    applyGeometry();
}

void Form::setControlBox(bool on) {
    m_controlBox = on;
    applyFrame();
    applyGeometry();
}

// ---------------------------------------------------------------------------------------------

void Form::placeForFirstShow(const Form* owner) {
    // Places the window only before its first show, and only for CenterOwner. It centres on the
    // owner when the owner is loaded and on the screen otherwise: a 3000-wide form on a 9000-wide
    // owner at left 1000 gets left 4000.
    if (m_shownOnce || m_startUpPosition != StartUpPosition::CenterOwner) return;
    if (owner && owner->isLoaded()) {
        m_left = owner->m_left + (owner->m_width - m_width) / 2;
        m_top = owner->m_top + (owner->m_height - m_height) / 2;
    } else {
        m_left = (m_app.screenWidth() - m_width) / 2;
        m_top = (m_app.screenHeight() - m_height) / 2;
    }
    applyGeometry();
}

void Form::firstShow() {
    // Form_Resize is raised once, on the first show, whether that show is modal or not.
    if (m_shownOnce) return;
    m_shownOnce = true;
    Form_Resize();
}

void Form::show() {
    if (!isLoaded()) return;
    if (!m_visible) {
        placeForFirstShow(nullptr);
        m_visible = true;
        m_widget->show();
        firstShow();
    }
    // Checked again because the Resize raised by firstShow may have unloaded the form.
    if (!isLoaded()) return;
    if (m_app.runtime().followsWindowSystem()) {
        m_widget->raise();
        m_widget->activateWindow();
    }
    m_app.activate(*this);
}

void Form::showModal(Form* owner) {
    if (!isLoaded()) return;
    // The scope pushes the modal form on the application and pops it again on every exit,
    // including the early returns and exceptions below; modality is cleared only when the window
    // ended up hidden.
    struct ModalScope {
        Form& form;
        explicit ModalScope(Form& f) : form(f) {
            form.m_modal = true;
            form.m_app.pushModal(form);
        }
        ~ModalScope() {
            form.m_modal = false;
            form.m_app.popModal(form);
            if (form.m_widget && form.m_widget->isHidden()) form.m_widget->setWindowModality(Qt::NonModal);
        }
    } scope(*this);
    // Qt applies a change of modality to a visible window only after it is hidden and shown again,
    // so the widget is hidden first.
    if (m_widget->isVisible()) m_widget->hide();
    m_widget->setWindowModality(Qt::ApplicationModal);
    if (owner && owner->m_widget) {
        // winId() creates the native windows, so windowHandle() is non-null for both and the owner
        // can be made the transient parent.
        m_widget->winId();
        owner->m_widget->winId();
        if (QWindow* window = m_widget->windowHandle()) window->setTransientParent(owner->m_widget->windowHandle());
    }
    placeForFirstShow(owner);
    m_visible = true;
    m_widget->show();
    firstShow();
    // A handler raised by firstShow or activate may hide or unload the form, so runModal is
    // reached only if the form is still loaded and visible.
    if (!isLoaded() || !m_visible) return;
    if (m_app.runtime().followsWindowSystem()) m_widget->activateWindow();
    m_app.activate(*this);
    if (!isLoaded() || !m_visible) return;
    m_app.runtime().runModal(*this);
}

void Form::hide() {
    if (!m_visible) return;
    m_visible = false;
    if (m_widget) m_widget->hide();
    // The application is told of the hide only when the form was visible.
    m_app.formHidden(*this);
}

void Form::setVisible(bool visible) {
    if (visible)
        show();
    else
        hide();
}

void Form::unload() {
    // Unloads only when this object is the form the application has loaded under its name.
    if (m_app.loadedForm(m_name) == this) m_app.unload(m_name);
}

void Form::releaseNativeWindow() {
    if (m_widget && !m_visible) m_widget->releaseNativeWindow();
}

void Form::refresh() {
    // repaint paints at once, whereas the update used by the setters paints later.
    if (m_widget) m_widget->repaint();
}

// ---------------------------------------------------------------------------------------------

void Form::beginLoad() {
    m_state = State::Loading;
    // Every Timer hears of the load as soon as loading begins, and of the unload below, so that it
    // runs only between the two.
    for (auto& [key, control] : m_controls)
        if (auto* timer = dynamic_cast<Timer*>(control)) timer->formStateChanged();
}

void Form::endLoad() {
    // A form unloaded while it was loading stays Unloaded.
    if (m_state == State::Loading) m_state = State::Loaded;
}

void Form::markUnloaded() {
    if (m_state == State::Unloaded) return;
    m_state = State::Unloaded;
    m_visible = false;
    if (m_widget) m_widget->hide();
    for (auto& [key, control] : m_controls)
        if (auto* timer = dynamic_cast<Timer*>(control)) timer->formStateChanged();
}

bool Form::acceptsInput() const { return m_app.acceptsInput(*this); }

void Form::registerControl(Control& control) {
    const auto key = std::make_pair(control.name(), control.index());
    // Controls are keyed by name and index together; a second control with the same pair throws
    // std::logic_error.
    if (!m_controls.emplace(key, &control).second)
        throw std::logic_error("two controls named " + control.name().toStdString() + "(" +
                               std::to_string(control.index()) + ") on " + m_name.toStdString());
}

void Form::unregisterControl(Control& control) {
    m_controls.erase(std::make_pair(control.name(), control.index()));
    // The active control is cleared so that no pointer to a removed control is left.
    if (m_activeControl == &control) m_activeControl = nullptr;
}

void Form::registerArray(ControlArrayBase& array) {
    if (!m_arrays.emplace(array.name(), &array).second)
        throw std::logic_error("two control arrays named " + array.name().toStdString() + " on " + m_name.toStdString());
}

void Form::unregisterArray(ControlArrayBase& array) { m_arrays.erase(array.name()); }

Control* Form::findControl(const QString& name, int16_t index) const {
    auto it = m_controls.find(std::make_pair(name, index));
    return it == m_controls.end() ? nullptr : it->second;
}

QImage Form::grab() {
    if (!m_widget) return {};
    // Polishing first lets the style apply before the pixels are taken.
    m_widget->ensurePolished();
    return m_widget->grab().toImage();
}

bool Form::grabToPng(const QString& path) { return grab().save(path, "PNG"); }

void Form::userMouseMove(float x, float y, int16_t button, int16_t shift) {
    // The action is refused while the application does not accept input for this form, for example
    // while another window is modal.
    if (!acceptsInput()) return;
    m_app.dispatch([&] { Form_MouseMove(button, shift, x, y); });
}

void Form::userClose() {
    if (!acceptsInput()) return;
    m_app.dispatch([this] { Form_CloseRequest(); });
}

}  // namespace kalvano::forms

/*
 * Implements the concrete controls on top of VisualControl and Control. Each visual constructor
 * first sets that kind's default colours, then builds a Qt widget as a child of the container's
 * widget, routes the widget's signals to the control's user* methods, and hands the widget to
 * setWidget. A user action goes widget signal, then user* method, then a visible-and-enabled
 * check, then raiseUser running the script handler, and finally the widget is synced back from the
 * control's own state (text, list index, caption), which is what the getters report. Signal
 * blockers keep writes made by code from coming back as user actions. ImageList and Timer have no
 * widget.
 */
#include "forms/controls.h"

#include "forms/application.h"
#include "forms/form_widget.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kalvano::forms {

namespace {

// Clicks as the user makes them: the left button pressed and released over the same widget.
template <class Base>
class Clickable : public Base {
public:
    using Base::Base;
    // Set by the owning control; invoked only for a complete left click, after the press state is
    // reset.
    std::function<void()> clicked;

protected:
    // Only a left press arms a click; any other button disarms it. Accepting keeps the event from
    // going on to the parent widget.
    void mousePressEvent(QMouseEvent* event) override {
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press inside, a drag out and a release outside gives no click, as does a left press
        // followed by a right release.
        const bool click = m_pressed && event->button() == Qt::LeftButton && this->rect().contains(event->position().toPoint());
        m_pressed = false;
        event->accept();
        if (click && clicked) clicked();
    }
    // Mouse moves over a control are the control's, not the window's.
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    // Whether a left press on this widget is waiting for its release.
    bool m_pressed = false;
};

// A widget that draws a picture at its top-left corner over its ground.
class PictureWidget : public Clickable<QWidget> {
public:
    using Clickable<QWidget>::Clickable;
    // Points at the owning control's picture member, so the widget paints whatever the control
    // holds now without a copy.
    const Picture* picture = nullptr;
    // When set, the whole rectangle is filled with ground before the picture; PictureBox sets it,
    // Image leaves it off.
    bool opaque = false;
    bool border = false;
    QColor ground;

protected:
    // Layers from bottom to top: ground, picture at (0,0) at its own size, then border.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (opaque) painter.fillRect(rect(), ground);
        if (picture && !picture->isNull()) painter.drawImage(0, 0, picture->image());
        if (border) {
            painter.setPen(QColor(0x80, 0x80, 0x80));
            // Shrinking by one pixel keeps the right and bottom edges of a one-pixel outline
            // inside the widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// Checks only the control's own Visible and Enabled settings, not those of its container.
bool userReachable(const VisualControl& control) { return control.visible() && control.enabled(); }

// Shows `picture` in place of `shown` on `widget`; the drawing that shows already is not painted
// again.
void showPicture(Picture& shown, const Picture& picture, QWidget& widget) {
    // Returning early leaves both the stored picture and the widget untouched, so no repaint is
    // scheduled.
    if (picture.sameDrawing(shown)) return;
    // The widget's picture pointer targets this member, so assigning here is what changes what it
    // draws.
    shown = picture;
    widget.update();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Label

Label::Label(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    // Defaults go in before setWidget, which is what applies them to the widget.
    setDefaultColors(colorButtonText, colorButtonFace, backStyleOpaque);
    auto* label = new Clickable<QLabel>(parent.containerWidget());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a caption containing markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // The lambda captures the control, so the widget calls back into it.
    label->clicked = [this] { userClick(); };
    setWidget(label);
}

// The widget is drawn again only when the caption differs from the one it shows: it leaves an
// equal text alone.
void Label::setCaption(const QString& caption) {
    m_caption = caption;
    static_cast<QLabel*>(widget())->setText(caption);
}

void Label::userClick() {
    // A click on a hidden or disabled label is dropped; otherwise raiseUser decides whether
    // onClick runs.
    if (userReachable(*this)) raiseUser([this] { if (onClick) onClick(); });
}

// ---------------------------------------------------------------------------------------------
// TextBox

namespace {
// A line edit that reports leaving the box and keeps mouse moves to itself.
class LineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Called after the base focus-out handling, for every reason but a popup.
    std::function<void()> left;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        // The base class still handles the move (text selection by dragging) before it is
        // accepted.
        QLineEdit::mouseMoveEvent(event);
        event->accept();
    }
    // Leaving for another control or window; a menu or popup over the box does not count.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason && left) left();
    }
};

// Runs `action` once the event now being handled has ended, unless `context` is gone by then:
// leaving a box can happen inside a handler that moves the focus, and its own handler must not
// run nested in that one.
void afterThisEvent(QObject* context, std::function<void()> action) {
    // A queued call with a context object is dropped by Qt if that object is destroyed before the
    // event loop reaches it.
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}
}  // namespace

// textEdited fires only for edits the user makes, not for setText, so writes by code never reach
// userEdited.
TextBox::TextBox(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorWindowText, colorWindowBackground, backStyleOpaque);
    auto* edit = new LineEdit(parent.containerWidget());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { userEdited(text); });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] { userPressEnter(); });
    // The edit is the context of the queued call, so a leave reported as the box is destroyed does
    // not run.
    edit->left = [this, edit] { afterThisEvent(edit, [this] { userLeave(); }); };
    setWidget(edit);
}

// The box shows the model's text. A text that differs from what the box shows was rewritten by
// code (or the user's edit was refused): the cursor goes to its end.
void TextBox::mirror() {
    // Returns without touching anything when the widget is gone or already shows the model's text,
    // so the user's cursor stays where it is during normal typing.
    auto* edit = static_cast<QLineEdit*>(widget());
    if (!edit || edit->text() == m_text) return;
    // Blocks every signal of the edit while its text is set from code.
    const QSignalBlocker blocker(edit);
    edit->setText(m_text);
    edit->setCursorPosition(static_cast<int>(m_text.size()));
}

void TextBox::setText(const QString& text) {
    // Writing the same text again raises no Change.
    if (text == m_text) return;
    m_text = text;
    mirror();
    // Change from code is suppressed while events are disabled; the text is stored and shown
    // either way.
    if (eventsEnabled()) raiseChange(false);
}

// The flag of a Change that encloses this one (a write by code inside the user's Change) comes
// back once this one has run.
void TextBox::raiseChange(bool byUser) {
    // Without a handler the flag is not touched.
    if (!onChange) return;
    // Example: a user edit runs raiseChange(true); its handler calls setText, which runs
    // raiseChange(false), so the nested Change sees false and the flag is true again once it
    // returns.
    const bool enclosing = std::exchange(m_userChange, byUser);
    onChange();
    m_userChange = enclosing;
}

void TextBox::setLocked(bool locked) {
    m_locked = locked;
    // Read-only still lets the user select and copy the text; userEdited and userPressEnter also
    // refuse a locked box.
    static_cast<QLineEdit*>(widget())->setReadOnly(locked);
}

void TextBox::userEdited(const QString& edited) {
    QString newText = edited;
    // With the option on, typing "3,5" gives "3.5".
    if (m_commaTypesPoint) newText.replace(QLatin1Char(','), QLatin1Char('.'));
    if (newText != edited) {
        // The widget shows the point at once, the cursor where the user left it.
        auto* edit = static_cast<QLineEdit*>(widget());
        const QSignalBlocker blocker(edit);
        // The cursor is read before setText, which would move it to the end.
        const int cursor = edit->cursorPosition();
        edit->setText(newText);
        edit->setCursorPosition(cursor);
    }
    // The model changes only inside the handler run: a locked, hidden or disabled box, or a
    // refused raiseUser, leaves m_text as it was, and the mirror below puts the old text back in
    // the widget.
    const bool taken = !m_locked && userReachable(*this) && raiseUser([&] {
        // An edit that ends in the same text, such as a typed comma on a box already ending in the
        // replacement, raises no Change.
        if (newText == m_text) return;
        m_text = newText;
        raiseChange(true);
    });
    (void)taken;
    // The box shows the model's text: refused input goes, a handler's rewrite shows.
    mirror();
}

void TextBox::userType(const QString& characters) {
    // Each character goes through the full edit path on the model's current text. From an empty
    // box "12" gives the edits "1" and then "12"; if one is refused, the next builds on the text
    // that was kept.
    for (QChar c : characters) userEdited(m_text + c);
}

// Same path as a user edit: comma rule, lock and reachability checks, Change and mirror.
void TextBox::userReplace(const QString& text) { userEdited(text); }

// Leaving is reported also when the box was hidden or a modal dialog took the focus on the way:
// whatever waited for it must not wait for ever.
void TextBox::userLeave() {
    // Neither visibility nor lock is checked here. The handler is handed to the application's
    // dispatch rather than run through raiseUser.
    if (onLostFocus) form().app().dispatch([this] { onLostFocus(); });
}

void TextBox::userPressEnter() {
    // A locked box ignores Enter as it ignores edits.
    if (!m_locked && userReachable(*this)) raiseUser([this] { if (onEnter) onEnter(); });
}

// ---------------------------------------------------------------------------------------------
// CommandButton

namespace {
// A push button that reports mouse moves and can paint itself in the graphical style.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Receives the raw event so the control can read position, buttons and modifiers.
    std::function<void(QMouseEvent*)> moved;
    // In graphical style the button is a flat face of its back colour with the picture in its
    // middle and a raised edge, as the pictures were drawn for: a picture's own ground then
    // merges with the face, and a picture on another ground (the highlighted look on white)
    // stands out. The style's shaded face would tell neither apart.
    bool graphical = false;
    // Face colour for the graphical style, taken from the control's BackColor in applyLook.
    QColor face;

protected:
    // The base handling still runs, so pressing and releasing keep working, before the move is
    // reported.
    void mouseMoveEvent(QMouseEvent* event) override {
        QPushButton::mouseMoveEvent(event);
        event->accept();
        if (moved) moved(event);
    }
    // In the non-graphical style the platform style paints everything, and the face and picture
    // fields are not used.
    void paintEvent(QPaintEvent* event) override {
        if (!graphical) {
            QPushButton::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, face);
        // While held down the picture moves one pixel right and down and the edges swap, as a
        // pressed look.
        const bool down = isDown();
        if (!icon().isNull()) {
            const QSize size = iconSize();
            // Centres the icon. Example: a 40×30 button with a 16×16 icon draws at (12,7), or at
            // (13,8) while down.
            const QPoint at((r.width() - size.width()) / 2 + (down ? 1 : 0), (r.height() - size.height()) / 2 + (down ? 1 : 0));
            // A disabled button draws the icon's disabled form.
            painter.drawPixmap(at, icon().pixmap(size, isEnabled() ? QIcon::Normal : QIcon::Disabled));
        }
        // Two-pixel edge: light above and left, shadow below and right; swapped while held down.
        const QColor light = toQColor(colorButtonHighlight), shadow = toQColor(colorButtonShadow),
                     dark = toQColor(colorDarkShadow);
        // Draws one rectangle's outline with the top and left lines in one colour and the bottom
        // and right lines in another.
        const auto edge = [&painter](QRect box, const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
        };
        // The outer ring uses the dark shadow and highlight, the inner ring the shadow and the
        // face colour.
        if (down) {
            edge(r, dark, light);
            edge(r.adjusted(1, 1, -1, -1), shadow, face);
        } else {
            edge(r, light, dark);
            edge(r.adjusted(1, 1, -1, -1), face, shadow);
        }
    }
};
}  // namespace

CommandButton::CommandButton(Container& parent, QString name, int16_t index)
    : VisualControl(parent, std::move(name), index) {
    // Defaults go in before setWidget, which is what applies them to the widget.
    setDefaultColors(colorButtonText, colorButtonFace, backStyleOpaque);
    auto* button = new PushButton(parent.containerWidget());
    // The clicked signal fires for a press and release over the button and for keyboard
    // activation.
    QObject::connect(button, &QPushButton::clicked, button, [this] { userClick(); });
    button->moved = [this](QMouseEvent* event) {
        const QPointF pos = event->position();
        // Widget pixels become twips. Example: at 15 twips per pixel, x = 10 px is reported as
        // 150.
        userMouseMove(static_cast<float>(pos.x()) * twipsPerPixelX(), static_cast<float>(pos.y()) * twipsPerPixelY(),
                      buttonMask(event->buttons()), shiftMask(event->modifiers()));
    };
    setWidget(button);
}

// Rebuilds the whole look from the control's fields, so caption, graphical, picture and colour
// setters all end here.
void CommandButton::applyLook() {
    auto* button = static_cast<PushButton*>(widget());
    button->graphical = m_graphical;
    button->face = toQColor(backColor());
    button->setText(m_caption);
    // A picture shows only in graphical style; turning graphical off removes the icon while the
    // picture stays stored.
    if (m_graphical && !m_picture.isNull()) {
        button->setIcon(QIcon(m_picture.pixmap()));
        // The icon is shown at the picture's own size, without scaling.
        button->setIconSize(m_picture.size());
    } else {
        button->setIcon(QIcon());
    }
    // The custom paintEvent reads graphical and face, which Qt does not watch, so a repaint is
    // asked for explicitly.
    button->update();
}

void CommandButton::applyColors() {
    VisualControl::applyColors();
    // applyLook needs the widget; when there is none, only the base part runs.
    if (widget()) applyLook();
}

void CommandButton::setCaption(const QString& caption) {
    m_caption = caption;
    applyLook();
}

void CommandButton::setGraphical(bool graphical) {
    m_graphical = graphical;
    applyLook();
}

void CommandButton::setPicture(const Picture& picture) {
    m_picture = picture;
    applyLook();
}

void CommandButton::userClick() {
    if (userReachable(*this)) raiseUser([this] { if (onClick) onClick(); });
}

void CommandButton::userMouseMove(float x, float y, int16_t button, int16_t shift) {
    // Handed to onMouseMove as button, shift, x, y, in that order.
    if (userReachable(*this)) raiseUser([&] { if (onMouseMove) onMouseMove(button, shift, x, y); });
}

// ---------------------------------------------------------------------------------------------
// PictureBox and Image

PictureBox::PictureBox(Container& parent, QString name, int16_t index)
    : VisualControl(parent, std::move(name), index) {
    // Defaults go in before setWidget, which is what applies them to the widget.
    setDefaultColors(colorButtonText, colorButtonFace, backStyleOpaque);
    auto* box = new PictureWidget(parent.containerWidget());
    // The widget paints this member directly; setPicture changes it through showPicture.
    box->picture = &m_picture;
    box->opaque = true;
    // The ground starts from the default BackColor; applyColors keeps it current afterwards.
    box->ground = toQColor(backColor());
    box->clicked = [this] { userClick(); };
    setWidget(box);
}

// An equal drawing leaves the box unpainted; otherwise the stored picture is replaced and a
// repaint is scheduled.
void PictureBox::setPicture(const Picture& picture) { showPicture(m_picture, picture, *widget()); }

void PictureBox::setBorder(bool border) {
    m_border = border;
    // The widget reads the flag at paint time, so the repaint that follows shows the change.
    static_cast<PictureWidget*>(widget())->border = border;
    widget()->update();
}

void PictureBox::applyColors() {
    auto* box = static_cast<PictureWidget*>(widget());
    // Without a widget yet, nothing is recoloured.
    if (!box) return;
    box->ground = toQColor(backColor());
    VisualControl::applyColors();
    box->setAutoFillBackground(false);  // the box paints its own ground, whatever BackStyle says
}

void PictureBox::userClick() {
    if (userReachable(*this)) raiseUser([this] { if (onClick) onClick(); });
}

Image::Image(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    // Unlike PictureBox, an Image defaults to a transparent back style and never fills a ground:
    // only the picture is drawn.
    setDefaultColors(colorButtonText, colorButtonFace, backStyleTransparent);
    auto* image = new PictureWidget(parent.containerWidget());
    image->picture = &m_picture;
    image->clicked = [this] { userClick(); };
    setWidget(image);
}

// An equal drawing leaves the image unpainted; otherwise the stored picture is replaced and a
// repaint is scheduled.
void Image::setPicture(const Picture& picture) { showPicture(m_picture, picture, *widget()); }

void Image::userClick() {
    if (userReachable(*this)) raiseUser([this] { if (onClick) onClick(); });
}

// ---------------------------------------------------------------------------------------------
// ImageList

ImageList::ImageList(Container& parent, QString name, int16_t index) : Control(parent, std::move(name), index) {}

int ImageList::add(const Picture& picture, const QString& key) {
    // A non-empty key must be unique; empty keys may repeat, and such pictures are reachable only
    // by number.
    if (!key.isEmpty() && hasKey(key)) throw std::logic_error("key used twice in image list: " + key.toStdString());
    m_items.emplace_back(key, picture);
    // Gives the new picture's 1-based number: the first add returns 1.
    return count();
}

void ImageList::clear() { m_items.clear(); }

const Picture& ImageList::picture(int number) const {
    // Numbers are 1-based: picture(1) is the first added, and 0 or count()+1 throws.
    if (number < 1 || number > count())
        throw std::out_of_range("no picture " + std::to_string(number) + " in " + name().toStdString());
    return m_items[static_cast<size_t>(number - 1)].second;
}

// An empty key never matches, so asking for it always throws; a lookup by key returns the first
// match.
const Picture& ImageList::picture(const QString& key) const {
    for (const auto& [itemKey, picture] : m_items)
        if (!key.isEmpty() && itemKey == key) return picture;
    throw std::out_of_range("no picture " + key.toStdString() + " in " + name().toStdString());
}

bool ImageList::hasKey(const QString& key) const {
    // Gives false for an empty key, which is what lets add accept repeated empty keys.
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto& item) { return !key.isEmpty() && item.first == key; });
}

// ---------------------------------------------------------------------------------------------
// ComboBox and ListBox

ComboBox::ComboBox(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorWindowText, colorWindowBackground, backStyleOpaque);
    // A combo box starts lower than the base default and is set before the widget exists.
    setHeight(315);
    auto* combo = new QComboBox(parent.containerWidget());
    // activated fires only for a choice made by the user, including choosing the item already
    // shown.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int i) { userPick(i); });
    setWidget(combo);
}

// The model list and the widget list are kept in step, so their indices match.
void ComboBox::addItem(const QString& item) {
    m_items.append(item);
    auto* combo = static_cast<QComboBox*>(widget());
    const QSignalBlocker blocker(combo);
    combo->addItem(item);
    // Adding the first item to an empty combo makes Qt select it; this puts the selection back to
    // the model's index, which may be -1.
    combo->setCurrentIndex(m_listIndex);
}

void ComboBox::clear() {
    m_items.clear();
    // Clearing the list also clears the selection in the model; the widget's own clear drops its
    // selection too.
    m_listIndex = -1;
    auto* combo = static_cast<QComboBox*>(widget());
    const QSignalBlocker blocker(combo);
    combo->clear();
}

// An index outside the list gives an empty string rather than throwing.
QString ComboBox::list(int i) const { return i >= 0 && i < m_items.size() ? m_items[i] : QString(); }

void ComboBox::setListIndex(int index) {
    // An index outside the list is a mistake of the caller: it changes nothing.
    if (index < -1 || index >= listCount()) return;
    // -1 is accepted and means no selection.
    m_listIndex = index;
    {
        auto* combo = static_cast<QComboBox*>(widget());
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
    // Code setting the index raises onClick whenever events are enabled.
    if (eventsEnabled() && onClick) onClick();
}

void ComboBox::userPick(int index) {
    // A pick the model cannot accept is undone in the widget.
    if (index < 0 || index >= listCount() || !userReachable(*this)) {
        showListIndex();
        return;
    }
    // The index changes only inside the handler run, so a refused raiseUser leaves it as it was.
    raiseUser([&] {
        m_listIndex = index;
        if (onClick) onClick();
    });
    // Run after the handler as well, so the widget shows the model's index even if the handler
    // changed it or the pick was refused.
    showListIndex();
}

// Signals are blocked so that putting the widget back does not report as a pick.
void ComboBox::showListIndex() {
    auto* combo = static_cast<QComboBox*>(widget());
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(m_listIndex);
}

ListBox::ListBox(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorWindowText, colorWindowBackground, backStyleOpaque);
    // Items go to the model list and the widget list together; nothing on this side reacts to the
    // user's selection.
    setWidget(new QListWidget(parent.containerWidget()));
}

void ListBox::addItem(const QString& item) {
    m_items.append(item);
    static_cast<QListWidget*>(widget())->addItem(item);
}

void ListBox::clear() {
    m_items.clear();
    static_cast<QListWidget*>(widget())->clear();
}

// An index outside the list gives an empty string rather than throwing.
QString ListBox::list(int i) const { return i >= 0 && i < m_items.size() ? m_items[i] : QString(); }

// ---------------------------------------------------------------------------------------------
// UpDown

UpDown::UpDown(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorButtonText, colorButtonFace, backStyleOpaque);
    // A plain widget holding two stacked arrows, up on top, each taking half the height.
    auto* box = new QWidget(parent.containerWidget());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (bool up : {true, false}) {
        auto* arrow = new QToolButton(box);
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The arrows take no focus, so clicking them leaves the keyboard focus in the buddy text
        // box.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setMouseTracking(true);
        // up is captured by value, so each button keeps its own direction.
        QObject::connect(arrow, &QToolButton::clicked, arrow, [this, up] { up ? userUp() : userDown(); });
        layout->addWidget(arrow);
    }
    setWidget(box);
}

// A null buddy is allowed; stepping then does nothing.
void UpDown::setBuddy(TextBox* buddy) { m_buddy = buddy; }

void UpDown::setValue(int value) {
    // The bounds can be given either way round. Example: Min 10 and Max 0 keep values in 0..10, so
    // setValue(15) stores 10.
    m_value = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    // Writing the buddy's text raises its Change when events are enabled.
    if (m_buddy) m_buddy->setText(QString::number(m_value));
}

void UpDown::step(int direction) {
    // Without a buddy neither the value nor any text changes; the click handlers still run.
    if (!m_buddy) return;
    // The buddy's text counts when it is a whole number in range; else the last value does.
    bool ok = false;
    const int typed = m_buddy->text().trimmed().toInt(&ok);
    const int low = std::min(m_min, m_max), high = std::max(m_min, m_max);
    if (ok && typed >= low && typed <= high) m_value = typed;
    // Computed in long long so a large value plus the increment cannot overflow int. Example:
    // value 5, increment 2, range 0..6: going up gives 7, clamped to 6.
    const long long next = static_cast<long long>(m_value) + static_cast<long long>(direction) * m_increment;
    setValue(static_cast<int>(std::clamp<long long>(next, low, high)));
}

void UpDown::userUp() {
    // The step runs before onUpClick, so the handler already sees the new value in the buddy.
    if (userReachable(*this)) raiseUser([this] {
            step(+1);
            if (onUpClick) onUpClick();
        });
}

void UpDown::userDown() {
    // The step runs before onDownClick, so the handler already sees the new value in the buddy.
    if (userReachable(*this)) raiseUser([this] {
            step(-1);
            if (onDownClick) onDownClick();
        });
}

// ---------------------------------------------------------------------------------------------
// Toolbar

Toolbar::Toolbar(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorButtonText, colorButtonFace, backStyleOpaque);
    auto* strip = new QWidget(parent.containerWidget());
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    // The stretch is the only fixed item in the layout; buttons are inserted ahead of it, so they
    // pack to the left.
    layout->addStretch();
    setWidget(strip);
}

void Toolbar::setImageList(ImageList* list) {
    // Rebuilding at once picks the buttons' pictures from the new list; null drops all pictures.
    m_imageList = list;
    rebuild();
}

int Toolbar::addButton(const ToolbarButton& button) {
    m_buttons.push_back(button);
    rebuild();
    // Gives the new button's 1-based number.
    return buttonCount();
}

const ToolbarButton& Toolbar::button(int number) const {
    // Numbers are 1-based: button(1) is the first added.
    if (number < 1 || number > buttonCount())
        throw std::out_of_range("no button " + std::to_string(number) + " on " + name().toStdString());
    return m_buttons[static_cast<size_t>(number - 1)];
}

void Toolbar::rebuild() {
    QWidget* strip = widget();
    auto* layout = static_cast<QHBoxLayout*>(strip->layout());
    // Every item but the last, the stretch, is removed and its widget deleted; the buttons are
    // then created again from m_buttons.
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    int position = 0;
    for (const ToolbarButton& button : m_buttons) {
        auto* tool = new QToolButton(strip);
        tool->setText(button.caption);
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::NoFocus);
        Picture picture;
        // A non-empty key is looked up by key only: an unknown key gives no picture, with no
        // fallback to the number. The number is used only when the key is empty and lies within
        // 1..count.
        if (m_imageList) {
            if (!button.imageKey.isEmpty() && m_imageList->hasKey(button.imageKey))
                picture = m_imageList->picture(button.imageKey);
            else if (button.imageKey.isEmpty() && button.image >= 1 && button.image <= m_imageList->count())
                picture = m_imageList->picture(button.image);
        }
        if (!picture.isNull()) {
            tool->setIcon(QIcon(picture.pixmap()));
            tool->setIconSize(picture.size());
        }
        // A button without a caption shows only its picture.
        tool->setToolButtonStyle(button.caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        // The click carries the key, not the button object, since the buttons are rebuilt at every
        // change.
        const QString key = button.key;
        QObject::connect(tool, &QToolButton::clicked, tool, [this, key] { userClickButton(key); });
        // position counts up from 0, keeping the buttons in the order they were added and ahead of
        // the stretch.
        layout->insertWidget(position++, tool);
    }
}

void Toolbar::userClickButton(const QString& key) {
    // A toolbar that is hidden or disabled ignores button clicks.
    if (!userReachable(*this)) return;
    for (const ToolbarButton& button : m_buttons) {
        // The first button with the key is reported; a key that no longer exists reports nothing.
        if (button.key != key) continue;
        const ToolbarButton clicked = button;  // the handler may change the buttons
        raiseUser([&] { if (onButtonClick) onButtonClick(clicked); });
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Line

namespace {
// Paints one Line control by reading its points and colour at paint time.
class LineWidget : public QWidget {
public:
    using QWidget::QWidget;
    const Line* line = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!line) return;
        QPainter painter(this);
        painter.setPen(QPen(toQColor(line->borderColor()), 1));
        const float tx = line->form().twipsPerPixelX(), ty = line->form().twipsPerPixelY();
        // Converts a point in twips to a pixel offset from the widget's corner. Example: left 0, x
        // 150 and 15 twips per pixel give 10.
        const auto x = [&](float v) { return static_cast<int>(std::lround((v - line->left()) / tx)); };
        const auto y = [&](float v) { return static_cast<int>(std::lround((v - line->top()) / ty)); };
        // Each end is held to the last pixel row and column, so rounding cannot put it outside the
        // widget.
        painter.drawLine(std::min(x(line->x1()), width() - 1), std::min(y(line->y1()), height() - 1),
                         std::min(x(line->x2()), width() - 1), std::min(y(line->y2()), height() - 1));
    }
};
}  // namespace

Line::Line(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorWindowText, colorButtonFace, backStyleTransparent);
    auto* widget = new LineWidget(parent.containerWidget());
    widget->line = this;
    // Mouse events pass through the line to whatever lies beneath it.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(widget);
    // Gives the new line its one-pixel box from the start.
    setPoints(0, 0, 0, 0);
}

void Line::setPoints(float x1, float y1, float x2, float y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // The widget spans the line's box, at least one pixel (plus the end pixel) each way.
    const float tx = twipsPerPixelX(), ty = twipsPerPixelY();
    // Example: x1 = 0, x2 = 150 at 15 twips per pixel gives a width of 165 twips, eleven pixels,
    // so both end pixels, 0 and 10, lie inside.
    move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + tx, std::abs(y2 - y1) + ty);
}

void Line::setBorderColor(Color color) {
    m_borderColor = color;
    // The widget reads the colour at paint time, so only a repaint is needed.
    widget()->update();
}

// ---------------------------------------------------------------------------------------------
// Timer

Timer::Timer(Container& parent, QString name, int16_t index) : Control(parent, std::move(name), index) {
    // The backend calls tick on each interval; starting and stopping it is left to update.
    m_backend = form().app().runtime().createTimer([this] { tick(); });
    // Applies the starting state: with the default settings the backend is started or stopped
    // here.
    update();
}

Timer::~Timer() {
    // The backend is stopped before the control goes, so it ends with no further ticks running.
    if (m_backend) m_backend->stop();
}

void Timer::setInterval(int ms) {
    m_interval = ms;
    // Every change of interval or enabled state goes through update, restarting or stopping the
    // count.
    update();
}

void Timer::setEnabled(bool enabled) {
    m_enabled = enabled;
    update();
}

// Runs only while enabled, with a positive interval and a loaded form; an interval of 0 stops the
// timer.
bool Timer::isRunning() const { return m_enabled && m_interval > 0 && form().isLoaded(); }

// Loading or unloading the form starts or stops the timer through the same test.
void Timer::formStateChanged() { update(); }

void Timer::update() {
    if (isRunning())
        m_backend->start(m_interval);  // (re)starts the count
    else
        m_backend->stop();
}

void Timer::tick() {
    // A tick arriving once these conditions no longer hold does nothing.
    if (!isRunning()) return;
    // onTimer is handed to the application's dispatch, not run directly inside the tick.
    form().app().dispatch([this] { if (onTimer) onTimer(); });
}

}  // namespace kalvano::forms

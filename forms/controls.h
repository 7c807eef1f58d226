#pragma once
// The controls the windows use. Every handler is a std::function member that the window wires
// to its own method; a handler raised by a statement runs to its end before the statement
// returns. The user...() methods are the user's actions, exactly as the Qt widgets deliver
// them; tests call them to act as the user would (they are refused while another window is
// modal).

#include "forms/control.h"
#include "forms/picture.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kalvano::forms {

using ClickHandler = std::function<void()>;
// (button, shift, x, y) with x and y in twips inside the control.
using MouseHandler = std::function<void(int16_t button, int16_t shift, float x, float y)>;

// ---------------------------------------------------------------------------------------------
class Label : public VisualControl {
public:
    Label(Container& parent, QString name, int16_t index = -1);
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    ClickHandler onClick;
    void userClick();

private:
    QString m_caption;
};

// ---------------------------------------------------------------------------------------------
// Writing Text raises Change inside the write when the text changes, nothing when it stays.
// Typing raises Change once per change of the text; a locked box takes no typing.
class TextBox : public VisualControl {
public:
    TextBox(Container& parent, QString name, int16_t index = -1);
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    bool locked() const { return m_locked; }
    void setLocked(bool locked);

    // A comma that the user types or pastes becomes a point: for boxes whose texts carry a
    // point whatever the locale's decimal separator is.
    void setCommaTypesPoint(bool on) { m_commaTypesPoint = on; }

    ClickHandler onChange;
    // True while the Change handler raised by the user's own keystroke or paste runs; a text
    // written by code, also from inside that handler, raises its Change with this false.
    bool changedByUser() const { return m_userChange; }
    // The keyboard focus left the box (to another control or window), or Enter was pressed in it.
    ClickHandler onLostFocus;
    ClickHandler onEnter;

    // The user types these characters one by one at the end of the text.
    void userType(const QString& characters);
    // The user replaces the whole text at once (a paste over a selection).
    void userReplace(const QString& text);
    // The user moves the focus out of the box, or presses Enter in it.
    void userLeave();
    void userPressEnter();
    // The text box's widget reports the user's edit; internal.
    void userEdited(const QString& newText);

private:
    void mirror();
    // Runs onChange, changedByUser() telling who wrote the text.
    void raiseChange(bool byUser);
    QString m_text;
    bool m_locked = false;
    bool m_userChange = false;
    bool m_commaTypesPoint = false;
};

// ---------------------------------------------------------------------------------------------
// A command button; in graphical style it shows picture(). downPicture and disabledPicture are
// kept as set.
class CommandButton : public VisualControl {
public:
    CommandButton(Container& parent, QString name, int16_t index = -1);
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool graphical() const { return m_graphical; }
    void setGraphical(bool graphical);
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    const Picture& downPicture() const { return m_downPicture; }
    void setDownPicture(const Picture& picture) { m_downPicture = picture; }
    const Picture& disabledPicture() const { return m_disabledPicture; }
    void setDisabledPicture(const Picture& picture) { m_disabledPicture = picture; }

    ClickHandler onClick;
    MouseHandler onMouseMove;
    void userClick();
    void userMouseMove(float x, float y, int16_t button = 0, int16_t shift = 0);

private:
    void applyLook();
    void applyColors() override;
    QString m_caption;
    bool m_graphical = false;
    Picture m_picture, m_downPicture, m_disabledPicture;
};

// ---------------------------------------------------------------------------------------------
// A picture box: a container for other controls, with a picture drawn at its top-left corner.
class PictureBox : public VisualControl, public Container {
public:
    PictureBox(Container& parent, QString name, int16_t index = -1);
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    bool border() const { return m_border; }
    void setBorder(bool border);

    Form& form() override { return VisualControl::form(); }
    QWidget* containerWidget() override { return widget(); }

    ClickHandler onClick;
    void userClick();

private:
    void applyColors() override;
    Picture m_picture;
    bool m_border = false;
};

// ---------------------------------------------------------------------------------------------
// An image: a picture on the container's ground (transparent around it).
class Image : public VisualControl {
public:
    Image(Container& parent, QString name, int16_t index = -1);
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);

    ClickHandler onClick;
    void userClick();

private:
    Picture m_picture;
};

// ---------------------------------------------------------------------------------------------
// A list of pictures numbered 1..count, each with an optional key. Not visible.
class ImageList : public Control {
public:
    ImageList(Container& parent, QString name, int16_t index = -1);
    // Adds a picture at the end; gives its number.
    int add(const Picture& picture, const QString& key = {});
    void clear();
    int count() const { return static_cast<int>(m_items.size()); }
    // Picture number 1..count, or by key; throws std::out_of_range when there is none.
    const Picture& picture(int number) const;
    const Picture& picture(const QString& key) const;
    bool hasKey(const QString& key) const;

private:
    std::vector<std::pair<QString, Picture>> m_items;
};

// ---------------------------------------------------------------------------------------------
// A drop-down list. Setting ListIndex ALWAYS raises Click, even to the index it has; a user's
// pick raises it once. Text is the selected item ("" when none).
class ComboBox : public VisualControl {
public:
    ComboBox(Container& parent, QString name, int16_t index = -1);
    void addItem(const QString& item);
    void clear();  // no item selected afterwards; raises nothing
    int listCount() const { return static_cast<int>(m_items.size()); }
    QString list(int i) const;  // "" outside 0..listCount-1
    int listIndex() const { return m_listIndex; }
    // -1 .. listCount-1; another value changes nothing and raises nothing.
    void setListIndex(int index);
    QString text() const { return list(m_listIndex); }

    ClickHandler onClick;
    void userPick(int index);

private:
    void showListIndex();
    QStringList m_items;
    int m_listIndex = -1;
};

// ---------------------------------------------------------------------------------------------
class ListBox : public VisualControl {
public:
    ListBox(Container& parent, QString name, int16_t index = -1);
    void addItem(const QString& item);
    void clear();
    int listCount() const { return static_cast<int>(m_items.size()); }
    QString list(int i) const;  // "" outside 0..listCount-1

private:
    QStringList m_items;
};

// ---------------------------------------------------------------------------------------------
// Up and down arrows. Unbound, each arrow only raises UpClick or DownClick. Bound to a buddy
// text box, an arrow first takes the buddy's text as the value when it is a whole number in
// Min..Max, steps the value by Increment within Min..Max and writes it into the buddy (whose
// Change follows the usual rule), then raises the click.
class UpDown : public VisualControl {
public:
    UpDown(Container& parent, QString name, int16_t index = -1);
    TextBox* buddy() const { return m_buddy; }
    void setBuddy(TextBox* buddy);
    int min() const { return m_min; }
    int max() const { return m_max; }
    int increment() const { return m_increment; }
    int value() const { return m_value; }
    void setMin(int min) { m_min = min; }
    void setMax(int max) { m_max = max; }
    void setIncrement(int increment) { m_increment = increment; }
    // Clamped to Min..Max; written into the buddy when bound.
    void setValue(int value);

    ClickHandler onUpClick;
    ClickHandler onDownClick;
    void userUp();
    void userDown();

private:
    void step(int direction);
    TextBox* m_buddy = nullptr;
    int m_min = 0, m_max = 10, m_increment = 1, m_value = 0;
};

// ---------------------------------------------------------------------------------------------
// Tabs in one row above pages. Controls on a page are placed in page(i); their positions are
// relative to the tab control's top-left corner (tab row included). Setting Tab raises Click
// when the tab changes, with the tab that was current before.
class TabControl : public VisualControl {
public:
    TabControl(Container& parent, QString name, int16_t index = -1, int tabs = 3);
    ~TabControl() override;
    int tabs() const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    int tab() const { return m_tab; }
    // 0..tabs-1; another value changes nothing.
    void setTab(int tab);
    Container& page(int tab);

    std::function<void(int16_t previousTab)> onClick;
    void userSelectTab(int tab);

private:
    class Page;
    void showCurrentPage();
    void applyFont() override;
    std::vector<std::unique_ptr<Page>> m_pages;
    QStringList m_captions;
    int m_tab = 0;
};

// ---------------------------------------------------------------------------------------------
// A grid of text cells with fixed (title) rows and columns, which stay in sight while the other
// cells scroll under the fixed rows and beside the fixed columns. Setting Row or Col collapses
// the selection to the current cell; a user's press and drag select whole rows (RowSel follows
// the mouse); MouseUp follows the release. The rows from the current row to RowSel, less the
// fixed rows, are the selected rows: the widget highlights them, every column, and nothing else.
class Grid : public VisualControl {
public:
    Grid(Container& parent, QString name, int16_t index = -1);
    ~Grid() override;
    void clear();  // empties every cell; rows and columns stay
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    float colWidth(int col) const;  // twips
    void setColWidth(int col, float twips);
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);  // outside the grid: nothing changes
    void setCol(int col);
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    // The text of the current cell.
    QString text() const { return textMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }
    QString textMatrix(int row, int col) const;  // "" outside the grid
    void setTextMatrix(int row, int col, const QString& text);
    // Adds a row at the end, its cells from column 0 taken from the tab-separated parts.
    void addItem(const QString& tabSeparated);

    MouseHandler onMouseUp;
    // The user presses on one cell, drags to another and releases the button.
    void userDrag(int fromRow, int fromCol, int toRow, int toCol, int16_t button = buttonLeft);
    // Parts of a drag, as the widget delivers them.
    void userPress(int row, int col);
    void userDragTo(int row);
    void userRelease(int16_t button, int16_t shift, float x, float y);

private:
    class Model;
    class View;
    void changed();
    void showColWidth(int col);
    void showSelection();     // the view's selection becomes the selected rows
    void showAppendedRows();  // tells the view of the rows appended since it last heard
    void applyFont() override;
    std::vector<QStringList> m_cells;  // a row may hold fewer texts than columns: the rest are ""
    std::vector<float> m_colWidths;
    int m_rows = 2, m_cols = 2, m_fixedRows = 1, m_fixedCols = 1;
    int m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1;
    int m_shownRows = 0;  // the rows the view knows of
    Model* m_model = nullptr;
};

// ---------------------------------------------------------------------------------------------
// A strip of keyed buttons with pictures from an image list.
struct ToolbarButton {
    QString key;
    QString caption;
    QString imageKey;  // key in the image list ("" for none)
    int image = 0;     // number in the image list when there is no key (0 for none)
};

class Toolbar : public VisualControl {
public:
    Toolbar(Container& parent, QString name, int16_t index = -1);
    ImageList* imageList() const { return m_imageList; }
    void setImageList(ImageList* list);
    // Adds a button at the end; gives its number (1..).
    int addButton(const ToolbarButton& button);
    int buttonCount() const { return static_cast<int>(m_buttons.size()); }
    const ToolbarButton& button(int number) const;  // 1..buttonCount

    std::function<void(const ToolbarButton& button)> onButtonClick;
    void userClickButton(const QString& key);

private:
    void rebuild();
    std::vector<ToolbarButton> m_buttons;
    ImageList* m_imageList = nullptr;
};

// ---------------------------------------------------------------------------------------------
// A straight line between two points of the container, in twips. Takes no mouse input.
class Line : public VisualControl {
public:
    Line(Container& parent, QString name, int16_t index = -1);
    float x1() const { return m_x1; }
    float y1() const { return m_y1; }
    float x2() const { return m_x2; }
    float y2() const { return m_y2; }
    void setPoints(float x1, float y1, float x2, float y2);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color);

private:
    float m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    Color m_borderColor = colorWindowText;
};

// ---------------------------------------------------------------------------------------------
// Raises Timer every Interval milliseconds while Enabled and Interval > 0, from the moment its
// window is loaded until it is unloaded.
class Timer : public Control {
public:
    Timer(Container& parent, QString name, int16_t index = -1);
    ~Timer() override;
    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isRunning() const;

    ClickHandler onTimer;

    // Called by the form when it starts loading and when it unloads; internal.
    void formStateChanged();
    // The runtime's timer that this control drives: a runtime that ticks by itself finds its own.
    const TimerBackend* backend() const { return m_backend.get(); }

private:
    void update();
    void tick();
    std::unique_ptr<TimerBackend> m_backend;
    int m_interval = 0;
    bool m_enabled = true;
};

}  // namespace kalvano::forms

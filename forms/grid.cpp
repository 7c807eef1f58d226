#include "forms/controls.h"

#include "forms/form_widget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>

namespace kalvano::forms {

namespace {

constexpr float defaultColWidth = 960;  // twips
constexpr float rowHeightTwips = 240;

// The room of the fixed rows along the top of the grid, or of the fixed columns along its left
// edge: the table view places its viewport, and with it the scrolling cells, beside it. The
// fixed cells themselves are drawn by a view laid over it.
class FixedBand : public QHeaderView {
public:
    FixedBand(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        setSectionsClickable(false);
    }
    void setExtent(int pixels) { m_extent = pixels; }
    QSize sizeHint() const override {
        return orientation() == Qt::Horizontal ? QSize(0, m_extent) : QSize(m_extent, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    int m_extent = 0;
};

}  // namespace

// The grid's widget: a table view whose viewport holds the scrolling cells, with the fixed rows,
// the fixed columns and the corner where they meet laid over its top and left edges. The fixed
// rows move sideways with the columns below them, the fixed columns up and down with the rows
// beside them, and the corner never moves. All four show the same cells and the same selection;
// the mouse over any of them is taken here, at a point of this view's viewport (the fixed parts
// lie at negative x or y).
class Grid::View : public QTableView {
public:
    View(Grid& grid, QWidget* parent);
    ~View() override;
    // The grid is going: nothing of the view calls back into it any more.
    void detach() { m_grid = nullptr; }
    // Rows appended since the view last heard of them are shown on the next turn of the event
    // loop, in one step.
    void showAppendedRowsLater() {
        QMetaObject::invokeMethod(this, [this] { catchUp(); }, Qt::QueuedConnection);
    }
    void catchUp() {
        if (m_grid) m_grid->showAppendedRows();
    }
    void setCells(QAbstractItemModel* model);
    void setColumnPixels(int col, int pixels);
    void setRowPixels(int pixels);
    // The first rows and columns become the fixed ones.
    void showFixed(int rows, int cols);

    void press(const QMouseEvent& event, QPointF at);
    void moveTo(const QMouseEvent& event, QPointF at);
    void release(const QMouseEvent& event, QPointF at);
    void wheel(QWheelEvent* event) { QTableView::wheelEvent(event); }

protected:
    // Whatever reaches the view first (showing, painting, the mouse) finds every row there.
    bool event(QEvent* event) override {
        catchUp();
        return QTableView::event(event);
    }
    bool viewportEvent(QEvent* event) override {
        catchUp();
        return QTableView::viewportEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        press(*event, event->position());
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        moveTo(*event, event->position());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        release(*event, event->position());
        event->accept();
    }
    void updateGeometries() override;

private:
    class FixedPart;
    // The views of the cells: this one and the three laid over it.
    std::array<QTableView*, 4> views();
    void placeFixedParts();
    int rowUnder(int y) const;
    int colUnder(int x) const;
    Grid* m_grid;
    FixedBand* m_rowBand = nullptr;
    FixedBand* m_colBand = nullptr;
    FixedPart* m_fixedRows = nullptr;
    FixedPart* m_fixedCols = nullptr;
    FixedPart* m_corner = nullptr;
    int m_shownFixedRows = 0, m_shownFixedCols = 0;
};

// A view of the fixed rows, the fixed columns or the corner. It keeps to the scroll position of
// the grid's view in the directions it follows and stays at the start in the others; the mouse
// and the wheel over it go to the grid's view.
class Grid::View::FixedPart : public QTableView {
public:
    FixedPart(View& main, Qt::Orientations follows, const QString& name)
        : QTableView(&main), m_main(main), m_follows(follows) {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setAutoScroll(false);  // a new current cell must not scroll it on its own
        setFocusPolicy(Qt::NoFocus);
        for (QScrollBar* lead : {main.horizontalScrollBar(), main.verticalScrollBar()}) {
            connect(lead, &QScrollBar::rangeChanged, this, [this] { followScroll(); });
            connect(lead, &QScrollBar::valueChanged, this, [this] { followScroll(); });
        }
    }
    void followScroll() {
        const auto follow = [](QScrollBar* own, const QScrollBar* lead) {
            own->setRange(lead->minimum(), lead->maximum());
            own->setValue(lead->value());
        };
        if (m_follows & Qt::Horizontal) follow(horizontalScrollBar(), m_main.horizontalScrollBar());
        if (m_follows & Qt::Vertical) follow(verticalScrollBar(), m_main.verticalScrollBar());
    }

protected:
    bool viewportEvent(QEvent* event) override {
        m_main.catchUp();
        return QTableView::viewportEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_main.press(*event, inMain(event->position()));
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_main.moveTo(*event, inMain(event->position()));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_main.release(*event, inMain(event->position()));
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override { m_main.wheel(event); }
    void updateGeometries() override {
        QTableView::updateGeometries();
        followScroll();
    }

private:
    QPointF inMain(QPointF at) const { return m_main.viewport()->mapFrom(&m_main, viewport()->mapTo(&m_main, at)); }
    View& m_main;
    Qt::Orientations m_follows;
};

Grid::View::View(Grid& grid, QWidget* parent) : QTableView(parent), m_grid(&grid) {
    m_colBand = new FixedBand(Qt::Vertical, this);
    setVerticalHeader(m_colBand);
    m_rowBand = new FixedBand(Qt::Horizontal, this);
    setHorizontalHeader(m_rowBand);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_fixedRows = new FixedPart(*this, Qt::Horizontal, QStringLiteral("fixedRows"));
    m_fixedCols = new FixedPart(*this, Qt::Vertical, QStringLiteral("fixedCols"));
    m_corner = new FixedPart(*this, {}, QStringLiteral("fixedCorner"));
}

// The parts go while the view is still whole: whatever reaches them on their way out may call it.
Grid::View::~View() {
    delete m_corner;
    delete m_fixedCols;
    delete m_fixedRows;
}

std::array<QTableView*, 4> Grid::View::views() { return {this, m_fixedRows, m_fixedCols, m_corner}; }

void Grid::View::setCells(QAbstractItemModel* model) {
    setModel(model);
    for (FixedPart* part : {m_fixedRows, m_fixedCols, m_corner}) {
        part->setModel(model);
        QItemSelectionModel* own = part->selectionModel();
        part->setSelectionModel(selectionModel());
        delete own;
    }
}

void Grid::View::setColumnPixels(int col, int pixels) {
    for (QTableView* view : views()) view->setColumnWidth(col, pixels);
    if (col < m_shownFixedCols) placeFixedParts();
}

// Every row has the same height: one default for all, so that a change costs the same however
// many rows the grid holds. (Setting the default height visits every row, so it is set only
// when it differs.)
void Grid::View::setRowPixels(int pixels) {
    for (QTableView* view : views()) {
        QHeaderView* rows = view->verticalHeader();
        if (rows->defaultSectionSize() == pixels) continue;
        rows->setMinimumSectionSize(std::min(pixels, rows->minimumSectionSize()));
        rows->setDefaultSectionSize(pixels);
    }
}

// The grid's view leaves out the fixed rows and columns, which the parts over its edges show:
// the fixed rows' part leaves out the fixed columns and the fixed columns' part the fixed rows.
void Grid::View::showFixed(int rows, int cols) {
    for (int r = 0; r < std::max(rows, m_shownFixedRows); ++r) {
        setRowHidden(r, r < rows);
        m_fixedCols->setRowHidden(r, r < rows);
    }
    for (int c = 0; c < std::max(cols, m_shownFixedCols); ++c) {
        setColumnHidden(c, c < cols);
        m_fixedRows->setColumnHidden(c, c < cols);
    }
    m_shownFixedRows = rows;
    m_shownFixedCols = cols;
    placeFixedParts();
}

// The bands along the edges take the size of the fixed cells, and the parts their place.
void Grid::View::placeFixedParts() {
    int width = 0, height = 0;
    for (int c = 0; c < m_shownFixedCols; ++c) width += m_corner->columnWidth(c);
    for (int r = 0; r < m_shownFixedRows; ++r) height += m_corner->rowHeight(r);
    m_colBand->setExtent(width);
    m_rowBand->setExtent(height);
    updateGeometries();
}

void Grid::View::updateGeometries() {
    QTableView::updateGeometries();
    if (!m_corner) return;  // still being made
    const QRect left = m_colBand->geometry(), top = m_rowBand->geometry();
    m_fixedCols->setGeometry(left);
    m_fixedRows->setGeometry(top);
    m_corner->setGeometry(left.x(), top.y(), left.width(), top.height());
    for (FixedPart* part : {m_fixedRows, m_fixedCols, m_corner}) {
        part->raise();
        part->followScroll();
    }
}

// The row at a height of the viewport: a scrolling row from its top edge down, a fixed row in
// the band above it; -1 past them.
int Grid::View::rowUnder(int y) const {
    if (y >= 0) return rowAt(y);
    return m_corner->rowAt(m_corner->viewport()->mapFrom(this, viewport()->mapTo(this, QPoint(0, y))).y());
}

int Grid::View::colUnder(int x) const {
    if (x >= 0) return columnAt(x);
    return m_corner->columnAt(m_corner->viewport()->mapFrom(this, viewport()->mapTo(this, QPoint(x, 0))).x());
}

// The grid keeps its own current cell and selection and shows it in the view's selection: the
// view only reports the mouse.
void Grid::View::press(const QMouseEvent& event, QPointF at) {
    const QPoint pos = at.toPoint();
    const int row = rowUnder(pos.y()), col = colUnder(pos.x());
    if (m_grid && event.button() == Qt::LeftButton && row >= 0 && col >= 0) m_grid->userPress(row, col);
}

// Over the fixed rows or above the grid the selection reaches the top scrolling row in sight,
// below the rows the last row.
void Grid::View::moveTo(const QMouseEvent& event, QPointF at) {
    if (!m_grid || !(event.buttons() & Qt::LeftButton)) return;
    const int y = at.toPoint().y();
    int row = rowAt(std::max(0, y));
    if (row < 0 && y >= 0) row = m_grid->rows() - 1;
    if (row >= 0) m_grid->userDragTo(row);
}

// X and Y count from the top left corner of the grid inside its border.
void Grid::View::release(const QMouseEvent& event, QPointF at) {
    if (!m_grid) return;
    const QPointF pos = viewport()->mapTo(this, at) - QPointF(contentsRect().topLeft());
    const float tx = m_grid->form().twipsPerPixelX(), ty = m_grid->form().twipsPerPixelY();
    m_grid->userRelease(buttonMask(event.button()), shiftMask(event.modifiers()), static_cast<float>(pos.x()) * tx,
                        static_cast<float>(pos.y()) * ty);
}

class Grid::Model : public QAbstractTableModel {
public:
    explicit Model(Grid& grid) : m_grid(grid) {}
    // The rows the view has been told of; appended rows join them in one step.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_grid.m_shownRows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_grid.cols(); }
    // The selected rows are drawn by the view from its selection, in the highlight colours of
    // its palette; the model gives only the texts and the ground of fixed and other cells.
    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row(), c = index.column();
        const bool fixed = r < m_grid.fixedRows() || c < m_grid.fixedCols();
        switch (role) {
            case Qt::DisplayRole: return m_grid.textMatrix(r, c);
            case Qt::BackgroundRole: return QColor(toQColor(fixed ? colorButtonFace : colorWindowBackground));
            case Qt::ForegroundRole: return QColor(toQColor(colorWindowText));
            default: return {};
        }
    }
    void reset() {
        beginResetModel();
        m_grid.m_shownRows = m_grid.m_rows;
        endResetModel();
    }
    void showAppendedRows() {
        beginInsertRows({}, m_grid.m_shownRows, m_grid.m_rows - 1);
        m_grid.m_shownRows = m_grid.m_rows;
        endInsertRows();
    }
    // The cells of the rectangle between two corners, clipped to the grid, are shown again (with
    // the rows appended since the view last heard of them).
    void cellsChanged(int row1, int col1, int row2, int col2) {
        if (m_grid.m_shownRows < m_grid.m_rows) showAppendedRows();
        const int top = std::max(0, std::min(row1, row2)), bottom = std::min(m_grid.m_shownRows - 1, std::max(row1, row2));
        const int left = std::max(0, std::min(col1, col2)), right = std::min(m_grid.cols() - 1, std::max(col1, col2));
        if (top <= bottom && left <= right) emit dataChanged(index(top, left), index(bottom, right));
    }

private:
    Grid& m_grid;
};

Grid::Grid(Container& parent, QString name, int16_t index) : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorWindowText, colorWindowBackground, backStyleOpaque);
    m_cells.resize(static_cast<size_t>(m_rows));
    m_colWidths.assign(static_cast<size_t>(m_cols), -1.0f);
    auto* view = new View(*this, parent.containerWidget());
    m_model = new Model(*this);
    m_model->setParent(view);
    view->setCells(m_model);
    // The user changes the view's selection only through the grid (see showSelection).
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::StrongFocus);
    view->viewport()->setMouseTracking(true);
    setWidget(view);
    // The selected rows look the same whether or not the window is the active one.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Highlight, toQColor(colorHighlight));
    palette.setColor(QPalette::HighlightedText, toQColor(colorHighlightText));
    view->setPalette(palette);
    changed();
}

Grid::~Grid() {
    if (auto* view = static_cast<View*>(widget())) view->detach();
}

// A change of the grid's shape: the view takes the whole grid afresh, with every column width
// and the row height. Changes of cells, widths and the selection tell the view only what they
// touch (see below), so that filling a grid row by row costs the same for each row.
void Grid::changed() {
    if (!m_model) return;
    m_model->reset();
    auto* view = static_cast<View*>(widget());
    for (int c = 0; c < m_cols; ++c) showColWidth(c);
    view->setRowPixels(static_cast<int>(std::lround(rowHeightTwips / twipsPerPixelY())));
    view->showFixed(m_fixedRows, m_fixedCols);
    showSelection();  // a reset empties the view's selection
}

void Grid::showAppendedRows() {
    if (m_model && m_shownRows < m_rows) m_model->showAppendedRows();
}

void Grid::showColWidth(int col) {
    if (!m_model) return;
    showAppendedRows();
    static_cast<View*>(widget())->setColumnPixels(col, static_cast<int>(std::lround(colWidth(col) / twipsPerPixelX())));
}

// The view's selection becomes the selected rows, every column of each, and nothing else: the
// rows from the current row to RowSel in either direction, the fixed rows left out.
void Grid::showSelection() {
    if (!m_model) return;
    showAppendedRows();
    auto* view = static_cast<QTableView*>(widget());
    QItemSelectionModel* shown = view->selectionModel();
    const int first = std::max(m_fixedRows, std::min(m_row, m_rowSel));
    const int last = std::min(std::max(m_row, m_rowSel), m_shownRows - 1);
    if (first <= last)
        shown->select(QItemSelection(m_model->index(first, 0), m_model->index(last, m_cols - 1)),
                      QItemSelectionModel::ClearAndSelect);
    else
        shown->clearSelection();
}

void Grid::clear() {
    for (auto& row : m_cells) row.clear();
    if (m_model) m_model->cellsChanged(0, 0, m_rows - 1, m_cols - 1);
}

void Grid::setRows(int rows) {
    // A grid keeps at least its fixed rows; fewer is refused.
    if (rows < std::max(1, m_fixedRows)) return;
    m_rows = rows;
    m_cells.resize(static_cast<size_t>(rows));
    m_row = std::min(m_row, rows - 1);
    m_rowSel = std::min(m_rowSel, rows - 1);
    changed();
}

void Grid::setCols(int cols) {
    if (cols < std::max(1, m_fixedCols)) return;
    m_cols = cols;
    for (auto& row : m_cells)
        if (row.size() > cols) row.resize(cols);
    m_colWidths.resize(static_cast<size_t>(cols), -1.0f);
    m_col = std::min(m_col, cols - 1);
    m_colSel = std::min(m_colSel, cols - 1);
    changed();
}

void Grid::setFixedRows(int rows) {
    if (rows < 0 || rows > m_rows) return;
    m_fixedRows = rows;
    changed();
}

void Grid::setFixedCols(int cols) {
    if (cols < 0 || cols > m_cols) return;
    m_fixedCols = cols;
    changed();
}

float Grid::colWidth(int col) const {
    if (col < 0 || col >= m_cols) return 0;
    const float width = m_colWidths[static_cast<size_t>(col)];
    return width < 0 ? defaultColWidth : width;
}

void Grid::setColWidth(int col, float twips) {
    if (col < 0 || col >= m_cols) return;
    m_colWidths[static_cast<size_t>(col)] = twips;
    showColWidth(col);
}

void Grid::setRow(int row) {
    if (row < 0 || row >= m_rows) return;
    m_row = m_rowSel = row;
    m_colSel = m_col;
    showSelection();
}

void Grid::setCol(int col) {
    if (col < 0 || col >= m_cols) return;
    m_col = m_colSel = col;
    m_rowSel = m_row;
    showSelection();
}

QString Grid::textMatrix(int row, int col) const {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return {};
    const QStringList& cells = m_cells[static_cast<size_t>(row)];
    return col < cells.size() ? cells[col] : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return;
    QStringList& cells = m_cells[static_cast<size_t>(row)];
    if (col >= cells.size()) cells.resize(col + 1);
    cells[col] = text;
    if (m_model) m_model->cellsChanged(row, col, row, col);
}

void Grid::addItem(const QString& tabSeparated) {
    QStringList parts = tabSeparated.split(u'\t');
    if (parts.size() > m_cols) parts.resize(m_cols);  // parts past the last column are dropped
    m_cells.push_back(std::move(parts));
    // The view hears of the new rows together, at the latest when it next gets an event.
    if (m_model && m_shownRows == m_rows) static_cast<View*>(widget())->showAppendedRowsLater();
    ++m_rows;
}

// A press anywhere in a row, its fixed column included, takes the whole row: the current cell
// is the row's first cell after the fixed columns and the selection reaches its last column.
// A press on a fixed row starts a selection that holds no row until the mouse moves below it.
void Grid::userPress(int row, int col) {
    if (!visible() || !enabled() || !form().acceptsInput()) return;
    if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return;
    m_row = m_rowSel = row;
    m_col = std::min(m_fixedCols, m_cols - 1);
    m_colSel = m_cols - 1;
    showSelection();
}

// The selection reaches from the row of the press to this row, whole rows in either direction.
void Grid::userDragTo(int row) {
    if (!visible() || !enabled() || !form().acceptsInput()) return;
    if (row < 0 || row >= m_rows || row == m_rowSel) return;
    m_rowSel = row;
    showSelection();
}

void Grid::userRelease(int16_t button, int16_t shift, float x, float y) {
    if (visible() && enabled()) raiseUser([&] { if (onMouseUp) onMouseUp(button, shift, x, y); });
}

void Grid::userDrag(int fromRow, int fromCol, int toRow, int toCol, int16_t button) {
    userPress(fromRow, fromCol);
    userDragTo(toRow);
    float x = 0;
    for (int c = 0; c < toCol && c < m_cols; ++c) x += colWidth(c);
    userRelease(button, 0, x + 15, static_cast<float>(toRow) * rowHeightTwips + 15);
}

void Grid::applyFont() {
    VisualControl::applyFont();
    changed();
}

}  // namespace kalvano::forms

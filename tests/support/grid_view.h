#pragma once
// The grid as the user meets it: the rows its Qt view highlights, where each cell is painted, and
// real mouse and wheel events at the cells.

#include "forms/controls.h"

#include <QCoreApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace kalvano::testing {

// The grid's widget: the table view of the scrolling cells, with the fixed parts laid over it.
inline QTableView& gridView(const forms::Grid& grid) { return *static_cast<QTableView*>(grid.widget()); }

// The view that draws a cell: the grid's view the scrolling cells; the parts over its edges the
// fixed rows, the fixed columns and the corner where they meet.
inline QTableView& viewOfCell(const forms::Grid& grid, int row, int col) {
    const bool fixedRow = row < grid.fixedRows(), fixedCol = col < grid.fixedCols();
    if (!fixedRow && !fixedCol) return gridView(grid);
    const char* part = fixedRow ? (fixedCol ? "fixedCorner" : "fixedRows") : "fixedCols";
    return *gridView(grid).findChild<QTableView*>(QString::fromLatin1(part));
}

// The rows the view's selection holds, in order and separated by blanks ("2 3 4", "" for none).
// A row of which only some columns are selected reads "3(2 of 20)", so that a part of a row
// never passes for the whole row.
inline std::string highlightedRows(const forms::Grid& grid) {
    QTableView& view = gridView(grid);
    std::map<int, int> columns;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) ++columns[index.row()];
    const int all = view.model()->columnCount();
    QStringList rows;
    for (const auto& [row, count] : columns)
        rows << (count == all ? QString::number(row) : QStringLiteral("%1(%2 of %3)").arg(row).arg(count).arg(all));
    return rows.join(u' ').toStdString();
}

// Where the view that draws a cell shows its cells, in the grid widget's coordinates.
inline QRect partRect(const forms::Grid& grid, int row, int col) {
    const QWidget* viewport = viewOfCell(grid, row, col).viewport();
    return QRect(viewport->mapTo(&gridView(grid), QPoint(0, 0)), viewport->size());
}

// Where a cell is drawn, its grid lines included, in the grid widget's coordinates. A row past
// the last lies as far below it as it would lie in the grid, in the empty part of the view; row
// -1 lies just above the grid.
inline QRect cellRect(const forms::Grid& grid, int row, int col) {
    const int last = grid.rows() - 1;
    QTableView& view = viewOfCell(grid, std::clamp(row, 0, last), col);
    const int line = view.showGrid() ? 1 : 0;  // the cell's grid lines, right and below it
    const QRect rect = view.visualRect(view.model()->index(std::clamp(row, 0, last), col)).adjusted(0, 0, line, line);
    const QPoint origin = view.viewport()->mapTo(&gridView(grid), QPoint(0, 0));
    if (row < 0) return QRect(rect.x() + origin.x(), -rect.height(), rect.width(), rect.height());
    return rect.translated(origin + QPoint(0, std::max(0, row - last) * rect.height()));
}

inline QPoint cellCentre(const forms::Grid& grid, int row, int col) { return cellRect(grid, row, col).center(); }

// The ground of a cell as painted in a grab of the grid's widget: beside its right edge, clear
// of its text.
inline QColor paintedGround(const QImage& painted, const forms::Grid& grid, int row, int col) {
    const QRect cell = cellRect(grid, row, col);
    return painted.pixelColor(cell.right() - 3, cell.center().y());
}

struct GridCell {
    int row, col;
};

// The mouse goes through the window, as the user's does: the widget under the press takes the
// moves and the release, wherever they are.
// The mouse aims at the part of a cell's column that is in sight: in its view's viewport and in
// the window.
inline QPoint inWindow(const forms::Grid& grid, GridCell cell) {
    QTableView& view = gridView(grid);
    const QRect inSight = partRect(grid, std::max(0, cell.row), cell.col) &
                          QRect(view.mapFrom(view.window(), QPoint(0, 0)), view.window()->size());
    const QRect rect = cellRect(grid, cell.row, cell.col);
    const int left = std::max(rect.left(), inSight.left()), right = std::min(rect.right(), inSight.right());
    const QPoint aim(left <= right ? (left + right) / 2 : rect.center().x(), rect.center().y());
    return view.mapTo(view.window(), aim);
}

inline QWindow* gridWindow(const forms::Grid& grid) { return gridView(grid).window()->windowHandle(); }

// A press on the first cell, a move over each further one with the button held; the release is
// left to the caller.
inline void pressAndMove(const forms::Grid& grid, const std::vector<GridCell>& path) {
    QTest::mousePress(gridWindow(grid), Qt::LeftButton, {}, inWindow(grid, path.front()));
    for (size_t i = 1; i < path.size(); ++i) QTest::mouseMove(gridWindow(grid), inWindow(grid, path[i]));
}

// The release over the last cell of the path.
inline void releaseAt(const forms::Grid& grid, GridCell cell) {
    QTest::mouseRelease(gridWindow(grid), Qt::LeftButton, {}, inWindow(grid, cell));
}

// Notches of the mouse wheel over a cell, each an event sent to the viewport under it: down and
// right for positive counts, up and left for negative ones. Like the user's, the wheel turns once
// the window has laid out what it was last given.
inline void turnWheel(const forms::Grid& grid, GridCell over, int down, int right = 0) {
    QCoreApplication::processEvents();
    QTableView& view = gridView(grid);
    const QPoint at = cellCentre(grid, over.row, over.col);
    QWidget* target = view.childAt(at);
    if (!target) {
        ADD_FAILURE() << "the wheel over a cell out of sight: " << over.row << "," << over.col;
        return;
    }
    const auto notches = [&](int count, QPoint angle) {
        for (int i = 0; i < std::abs(count); ++i) {
            QWheelEvent wheel(target->mapFrom(&view, at), view.mapToGlobal(at), QPoint(), count < 0 ? -angle : angle,
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target, &wheel);
        }
    };
    notches(down, QPoint(0, -120));
    notches(right, QPoint(-120, 0));
}

}  // namespace kalvano::testing

#pragma once
// The grid as the user meets it: the rows its Qt view highlights, and real mouse events on the
// view's cells.

#include "forms/controls.h"

#include <QItemSelectionModel>
#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace kalvano::testing {

inline QTableView& gridView(const forms::Grid& grid) { return *static_cast<QTableView*>(grid.widget()); }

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

// The centre of a cell in the view's viewport. A row past the last lies as far below it as it
// would lie in the grid, in the empty part of the view.
inline QPoint cellCentre(const forms::Grid& grid, int row, int col) {
    QTableView& view = gridView(grid);
    const int last = view.model()->rowCount() - 1;
    const QRect rect = view.visualRect(view.model()->index(std::min(row, last), col));
    return rect.center() + QPoint(0, std::max(0, row - last) * rect.height());
}

struct GridCell {
    int row, col;
};

// A press on the first cell, a move over each further one with the button held; the release is
// left to the caller.
inline void pressAndMove(const forms::Grid& grid, const std::vector<GridCell>& path) {
    QWidget* viewport = gridView(grid).viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(grid, path.front().row, path.front().col));
    for (size_t i = 1; i < path.size(); ++i) QTest::mouseMove(viewport, cellCentre(grid, path[i].row, path[i].col));
}

// The release over the last cell of the path.
inline void releaseAt(const forms::Grid& grid, GridCell cell) {
    QTest::mouseRelease(gridView(grid).viewport(), Qt::LeftButton, {}, cellCentre(grid, cell.row, cell.col));
}

}  // namespace kalvano::testing

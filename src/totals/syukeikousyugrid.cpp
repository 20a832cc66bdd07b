/*
 * Copies result rows into a grid and back. SetGridRows sizes the grid to the row count and writes
 * every cell with redraw held off. GridRowsOf reads all cells out again.
 */
#include "totals/syukeikousyugrid.h"

#include "platform/grid.h"

namespace tv {

void SetGridRows(Grid* grid, const GridRows& rows)
{
    grid->setRedraw(false);
    grid->setRows(int(rows.size()));
    const int cols = grid->cols();
    // Each row is written across the grid's full column count; a short row leaves the missing
    // cells empty, because value returns an empty string past its end.
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        for (int c = 0; c < cols; ++c)
            grid->setTextMatrix(r, c, row.value(c));
    }
    grid->setRedraw(true);
}

GridRows GridRowsOf(const Grid* grid)
{
    GridRows rows;
    rows.reserve(grid->rows());
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList row;
        row.reserve(grid->cols());
        for (int c = 0; c < grid->cols(); ++c)
            row.append(grid->textMatrix(r, c));
        rows.append(row);
    }
    return rows;
}

} // namespace tv

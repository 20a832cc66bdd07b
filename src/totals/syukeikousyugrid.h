#pragma once
// Result grids as plain rows and back: the windows of the totals by work type fill their
// grids from rows worked out without a window, and read them back for the routines that
// work on what a grid shows.
#include "totals/syukeikousyu.h"

namespace tv {

class Grid;

// Gives the grid exactly the rows (row 0 the headings; cells beyond the grid's columns
// are dropped) without painting in between.
void SetGridRows(Grid* grid, const GridRows& rows);
// Every row of the grid with all its cells.
GridRows GridRowsOf(const Grid* grid);

} // namespace tv

#pragma once
// The item-colour grid of the trace editor: every item set of the current part with all
// its item lines, each line preceded by the two colours of its set.
#include "store/globals.h"

#include <QList>
#include <QStringList>

namespace tv {

// One row of the grid: the two colours (-1 none) and the texts of columns 2 to 9.
struct ColorGridRow {
    Colour Color0 = -1;
    Colour Color1 = -1;
    QStringList Texts;  // empty on the pending row no line filled
};

// The rows of the grid for a part, from KoumokuDList, LineTypes and PaletteColors. A part
// without a listed line gives one empty row (which may carry the colours of the last
// line examined). A set number or palette number outside its table gives no colour.
QList<ColorGridRow> ColorGridRows(int part);

} // namespace tv

#pragma once
// The fittings list: one block of rows per fitting record, in 48 columns (the key
// columns, then the cells of the six row lists side by side), as the list window shows
// it and the fittings report prints it. Also the one collation of the fittings' sorted
// candidate lists.
#include "store/globals.h"
#include "store/tategu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

namespace tv {

constexpr int kKouhoCols = 48;
// First column of each of the six row lists.
constexpr int kKouhoListCol[6] = {6, 15, 20, 27, 33, 41};

struct KouhoColumn {
    const char* group;    // heading row 0
    const char* heading;  // heading row 1
    int width;            // twips
    Qt::Alignment align;  // data cells
};
const KouhoColumn& KouhoColumnAt(int col);
// The heading colour of a column's group; -1 for the key columns and the spacer.
Colour KouhoGroupColour(int col);

// The data rows of the list (grid rows 2 onwards), kKouhoCols cells each: per record a key
// row (running number, Key, W, H, Kasyo and entry 0 of every list) and one row for every
// later entry index up to the last non-blank entry of any list.
QList<QStringList> BuildKouhoRows(const QList<TateguRec>& records);

// True when any cell from column 6 on holds text.
bool HasListRowInput(const QStringList& row);

// The order of the sorted candidate lists: without regard to letter case, then by code.
bool TateguEntryLess(const QString& a, const QString& b);
void SortTateguEntries(QStringList& entries);
// Puts text at its sorted place.
void InsertTateguEntry(QStringList& entries, const QString& text);

// What the fittings list window hands to the fitting editor: Key, W, H and the number of
// bodies of the clicked row.
extern QString CurTateguRow[4];

} // namespace tv

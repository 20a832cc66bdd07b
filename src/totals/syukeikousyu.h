#pragma once
// The totals by work type without a window: the part order of a run, the work-type
// order, the run itself over the loaded element store, and the rows of the result grid
// that the totals window, the export, the comparison and the reports share.
#include "store/totalsstore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

// The rows of a result grid, row 0 the headings; every row holds all its cells.
using GridRows = QList<QStringList>;

// Columns of the result grid of the totals by work type and of the comparison.
enum SyukeiCol : int {
    ColNb = 0,
    ColKousyu = 1,
    ColName = 2,
    ColSiyou = 3,
    ColSuryo = 4,
    ColTani = 5,
    ColUnitPrice = 6,
    ColAmount = 7,
    ColNote = 8,
    ColExtra = 9,
    ColHikaku = 10,
    ColZougen = 11,
};
constexpr int kSyukeiCols = 12;

// The 38 part names of a run, in the order the parts are totalled ("建具積算" last).
QStringList SyukeiBuiOrder();

// How a run gathers the records of a part.
enum class SyukeiBuiClass { Compartment, Drawing, Partition, Tategu };
SyukeiBuiClass SyukeiBuiClassOf(qint16 part);

// The work-type order: the basic work types, then the added ones of "TuikaKousyu.ini"
// (second field of every line holding ","), then the work type of every item line of the
// item sets, then the work types of the fitting settings ("TateguKousyu.ini"), each name
// once: every work type a total can meet has its place.
QStringList BuildSekisanKousyuList();


// Renews the quantities of the store over the loaded element store, drawing table, item
// sets and fitting records: every part of SyukeiBuiOrder through the quantity engine with
// the drawing multiplier and the compartment count applied (an object part over the
// drawings' object records of the part, as the totals by part take it), every item line
// of every result adding the result's quantity to its item. Items keep their place; an item that
// gets nothing keeps an empty quantity; a result row that leaves out every quantity adds
// no item. What the engine leaves out is named once the run is over (TellLeftOutSuryo),
// after the records left out for their multiplier or count, named with the elements the
// engine leaves out for their count (TellLeftOut). progress(i, n)
// follows every part (i from 0).
// False, with "部位がない。" shown and the store untouched, when a part name has no code.
bool RunSyukeiKousyu(const QStringList& kousyuOrder,
                     const std::function<void(int, int)>& progress = {});

// The display of a store: the heading row, then per work type of the order that the
// store holds with at least one item its numbered group (heading on the row of its first
// shown item, a blank row after the group); items whose quantity reads 0 are left out.
// The last row is always empty.
GridRows SyukeiKousyuRows(const QStringList& kousyuOrder, const QList<SyukeiKousyuRec>& store);

// The headings of the result grid of the totals window.
QStringList SyukeiKousyuHeadings();

// A result grid row with every cell empty.
QStringList EmptySyukeiRow();

// The unit conversion of the result grid: in column 5 of rows 1 to last, "m" becomes
// "ｍ" and "m2" "㎡".
void ConvertSyukeiUnits(GridRows& rows);

} // namespace tv

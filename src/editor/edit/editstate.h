#pragma once
// The selection of the trace editor and its copy lists: the symbols and lines selected
// now, the selection before the last command ("前回選択"), the move-and-copy set and the
// buffer of elements sent between drawings.
//
// Entries are never removed one by one: a deselected entry stays in its list with its
// MainIdx set to -1.
#include "editor/display/displaystate.h"
#include "store/maindata.h"

#include <QList>

namespace tv {

// A selected line: its record and its index in the record's Lines (for the edge pick of
// a beam casing, the area element and the edge number of the picked side).
struct SelLineRec {
    int MainIdx = -1;
    int ElemIdx = -1;
    int EdgeNo = 0;
};

// One copied element with the place it came from.
struct CopyRec {
    qint16 BuiCode = -1;
    QString Spare;
    qint16 MainIdx = -1;
    qint16 ElemIdx = -1;
    ElemRec Elem;
};

struct EditState {
    QList<MarkRec> SelMarkList;
    QList<SelLineRec> SelLineList;
    QList<MarkRec> PrevSelMarkList;
    QList<SelLineRec> PrevSelLineList;
    QList<CopyRec> CopyList;
    // The label that filled CopyList with compartments: 69 copies them, 84 moves them. A
    // label clicked during the drag (the angle cleared, say) does not turn one into the other.
    int KukakuPlaceCmd = -1;
};

// The buffer sent between drawings lives as long as the program.
extern QList<CopyRec> SendList;

// Selection queries. which 0 asks the symbols, 1 the lines; any other value is false.
bool HasSel(const EditState& ed, quint8 which);
// True when the previous selection ("前回選択") holds an entry that is taken.
bool HasPrevSel(const EditState& ed);

// After an older store has been put back (undo): drops from the transfer buffer and from the
// previous selection the entries whose element that store does not hold. While the editor
// runs the store's lists only grow, so an index still inside its list names the element it
// named. cls is the element class of the part the selection was made in (it decides which
// list an element index counts in); kukaku: it was made on the compartment tab, where an
// entry names the compartment record alone. Free entries stay as they are.
void DropEntriesGone(const QList<MainDRec>& store, QList<CopyRec>& send, QList<MarkRec>& marks,
                     QList<SelLineRec>& lines, int cls, bool kukaku);
// one: exactly one entry of the list is taken; index: the MainIdx of the last taken
// entry (unchanged when none is).
void IsSingleSel(const QList<MarkRec>& list, int& index, bool& one);

} // namespace tv

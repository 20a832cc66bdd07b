// The selection lists and the copy lists, and the small operations on them.
#include "editor/edit/editstate.h"
#include "editor/sininpform.h"

#include "editor/display/view.h"
#include "platform/labelbutton.h"
#include "store/maindata.h"
#include "store/parts.h"

#include <QListWidget>

namespace tv {

QList<CopyRec> SendList;

bool HasSel(const EditState& ed, quint8 which)
{
    if (which == 0) {
        for (const MarkRec& m : ed.SelMarkList)
            if (m.MainIdx != -1 && m.ElemIdx != -1)
                return true;
        return false;
    }
    if (which == 1) {
        for (const SelLineRec& l : ed.SelLineList)
            if (l.MainIdx != -1 && l.ElemIdx != -1)
                return true;
    }
    return false;
}

bool HasPrevSel(const EditState& ed)
{
    for (const MarkRec& m : ed.PrevSelMarkList)
        if (m.MainIdx != -1 && m.ElemIdx != -1)
            return true;
    for (const SelLineRec& l : ed.PrevSelLineList)
        if (l.MainIdx != -1 && l.ElemIdx != -1)
            return true;
    return false;
}

namespace {

// The element list an index counts in, by element class: lines for the line parts, the
// partition family and part 6 (and the openings' symbols), points for class 3, areas for
// the area parts and beam casings; none for anything else (the record alone).
const QList<ElemRec>* ElemsOfClass(const MainDRec& r, int cls)
{
    switch (cls) {
    case 1: case 4: case 5: case 6: return &r.Lines;
    case 3: return &r.Dots;
    case 0: case 2: return &r.Areas;
    default: return nullptr;
    }
}

// True when the store holds record rec and, where the class names a list, its element elem.
bool Holds(const QList<MainDRec>& store, int rec, int elem, int cls, bool recordOnly)
{
    if (rec < 0 || rec >= store.size())
        return false;
    if (recordOnly)
        return true;
    const QList<ElemRec>* list = ElemsOfClass(store.at(rec), cls);
    return !list || (elem >= 0 && elem < list->size());
}

} // namespace

void DropEntriesGone(const QList<MainDRec>& store, QList<CopyRec>& send, QList<MarkRec>& marks,
                     QList<SelLineRec>& lines, int cls, bool kukaku)
{
    // A sent entry counts in the list of the part it was sent from.
    send.removeIf([&](const CopyRec& c) {
        return !Holds(store, c.MainIdx, c.ElemIdx, GetBuiClass(c.BuiCode), c.BuiCode == -1);
    });
    marks.removeIf([&](const MarkRec& m) {
        return m.MainIdx != -1 && m.ElemIdx != -1 && !Holds(store, m.MainIdx, m.ElemIdx, cls, kukaku);
    });
    // A line entry of a beam casing names an edge of its area shape.
    lines.removeIf([&](const SelLineRec& l) {
        return l.MainIdx != -1 && l.ElemIdx != -1 && !Holds(store, l.MainIdx, l.ElemIdx, cls == 2 ? 0 : 1, false);
    });
}

void IsSingleSel(const QList<MarkRec>& list, int& index, bool& one)
{
    int taken = 0;
    for (const MarkRec& m : list) {
        if (m.MainIdx == -1)
            continue;
        ++taken;
        index = m.MainIdx;
    }
    one = taken == 1;
}

void SinInpForm::ClearSel()
{
    for (int i = 0; i < KukakuNameList->count(); ++i)
        KukakuNameList->item(i)->setCheckState(Qt::Unchecked);
    KukakuNameList->setCurrentRow(-1);
    if (Win.CurCategory == CategoryKukaku || CurInputKind == 13 || CurInputKind == 21)
        SetMainPictProc(4);
    Edit.SelMarkList.clear();
    Edit.SelLineList.clear();
    Edit.CopyList.clear();
}

void SinInpForm::KeepPrevSel(quint8 mode)
{
    switch (mode) {
    case 0:
        Edit.PrevSelMarkList = Edit.SelMarkList;
        Edit.SelLineList.clear();
        ShowPrevSelLabel();
        break;
    case 1:
        Edit.PrevSelLineList = Edit.SelLineList;
        Edit.SelMarkList.clear();
        ShowPrevSelLabel();
        break;
    case 2:
        Edit.PrevSelMarkList.clear();
        Edit.PrevSelLineList.clear();
        CmdGd[7]->hide();
        break;
    default:
        break;
    }
}

void SinInpForm::ShowPrevSelLabel()
{
    // "前回選択" is offered only while it has something to select again.
    CmdGd[7]->setVisible(HasPrevSel(Edit));
}

void SinInpForm::ClearUndoStack() { UndoList.clear(); }

} // namespace tv

// The selection lists and the copy lists, and the small operations on them.
#include "editor/edit/editstate.h"
#include "editor/sininpform.h"

#include "editor/display/view.h"
#include "platform/labelbutton.h"
#include "store/maindata.h"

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
        CmdGd[7]->show();
        break;
    case 1:
        Edit.PrevSelLineList = Edit.SelLineList;
        Edit.SelMarkList.clear();
        CmdGd[7]->show();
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

void SinInpForm::ClearUndoStack() { UndoList.clear(); }

} // namespace tv

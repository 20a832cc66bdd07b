// The delete labels and the item-set reset labels. Nothing leaves its array: a deleted
// record is marked "del" ("dell" for the scale), a deleted element "0".
#include "editor/edit/commands.h"
#include "editor/edit/selection.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"

namespace tv {

namespace {

const QString kDelTitle = QStringLiteral("選択削除");
const QString kDeleted = QStringLiteral("0");

bool RecOk(int rec) { return rec >= 0 && rec < MainDList.size(); }

// which picks the list (Lines, Areas or Dots) by member pointer; the result is null for a record
// or element index out of range, -1 included, so callers need no separate check.
ElemRec* Elem(int rec, int elem, QList<ElemRec> MainDRec::*which)
{
    if (!RecOk(rec))
        return nullptr;
    QList<ElemRec>& list = MainDList[rec].*which;
    return elem >= 0 && elem < list.size() ? &list[elem] : nullptr;
}

bool AskDeleteElements()
{
    return Msg(QStringLiteral("選択要素を削除します。"), kDelTitle, MsgButtons::OkCancel) == MsgAnswer::Ok;
}

// The selected symbols' elements of one list of their records get status "0".
void DeleteMarkedElems(SinInpForm& f, QList<ElemRec> MainDRec::*which)
{
    // Entries with either index -1 are emptied selection slots and are skipped.
    for (const MarkRec& m : f.Edit.SelMarkList)
        if (m.MainIdx != -1 && m.ElemIdx != -1)
            if (ElemRec* e = Elem(m.MainIdx, m.ElemIdx, which))
                e->Status = kDeleted;
}

void DeleteCompartments(SinInpForm& f)
{
    // Input kind 4 deletes whole compartment records after asking: only the record's status
    // changes, and the elements inside stay as they are under a deleted record.
    if (CurInputKind == 4) {
        if (!RequireSel(f, 0))
            return;
        const QString q = QStringLiteral(
            "選択区画を削除します。既に区画内に部位の入力がある場合、その内容も全て削除されます。");
        // A refusal still resets and repaints, without an undo step; the undo step is pushed only
        // once the user agrees.
        if (Msg(q, kDelTitle, MsgButtons::OkCancel) != MsgAnswer::Ok) {
            ResetAndRepaint(f);
            return;
        }
        PushUndo();
        for (const MarkRec& m : f.Edit.SelMarkList)
            if (RecOk(m.MainIdx))
                MainDList[m.MainIdx].Status = QStringLiteral("del");
        f.ShowBuiInputMarks();
    } else if (CurInputKind == 62) {
        // Input kind 62 deletes the selected lines without asking.
        if (!RequireSel(f, 1))
            return;
        PushUndo();
        for (const SelLineRec& l : f.Edit.SelLineList)
            if (l.MainIdx != -1 && l.ElemIdx != -1)
                if (ElemRec* e = Elem(l.MainIdx, l.ElemIdx, &MainDRec::Lines))
                    e->Status = kDeleted;
    }
    // Any other input kind deletes nothing but still rebuilds the pick list and repaints.
    f.BuildPickList();
    ResetAndRepaint(f);
}

} // namespace

void CmdDelete(SinInpForm& f, int index)
{
    switch (index) {
    case 3:
        DeleteCompartments(f);
        return;
    case 4:
    case 31:
    case 48:
    case 11:
    case 52:
    case 60: {
        // The selection is checked before the question, and the undo step is pushed only after Ok,
        // so a refusal changes no data and pushes no undo step.
        if (!RequireSel(f, 0) || !AskDeleteElements())
            return;
        PushUndo();
        // Labels 4, 31 and 48 delete from Areas, labels 11, 52 and 60 from Dots.
        const bool areas = index == 4 || index == 31 || index == 48;
        DeleteMarkedElems(f, areas ? &MainDRec::Areas : &MainDRec::Dots);
        f.BuildPickList();
        ResetAndRepaint(f);
        f.ShowBuiInputMarks();
        return;
    }
    case 14:
        if (!RequireSel(f, 0) || !AskDeleteElements())
            return;
        PushUndo();
        // Label 14 marks the symbols' whole records deleted rather than their elements.
        for (const MarkRec& m : f.Edit.SelMarkList)
            if (RecOk(m.MainIdx))
                MainDList[m.MainIdx].Status = QStringLiteral("del");
        ResetAndRepaint(f);
        f.ShowBuiInputMarks();
        return;
    case 8: {
        if (!RequireSel(f, 1))
            return;
        PushUndo();
        bool kept = false;
        for (const SelLineRec& l : f.Edit.SelLineList) {
            if (l.MainIdx == -1 || l.ElemIdx == -1)
                continue;
            ElemRec* e = Elem(l.MainIdx, l.ElemIdx, &MainDRec::Lines);
            if (!e)
                continue;
            // Lines with code "-1" are kept and reported once after the loop; every other selected
            // line is deleted.
            if (e->BuiCode == QStringLiteral("-1"))
                kept = true;
            else
                e->Status = kDeleted;
        }
        if (kept)
            Msg(QStringLiteral("削除できるのは、追加線のみです。(区画線は削除できません。)"), kConfirmTitle,
                MsgButtons::Ok);
        f.BuildPickList();
        ResetAndRepaint(f);
        f.ShowBuiInputMarks();
        return;
    }
    case 9:
    case 42:
        if (!RequireSel(f, 1))
            return;
        PushUndo();
        // Labels 9 and 42 delete every selected line, whatever its code, and ask nothing.
        for (const SelLineRec& l : f.Edit.SelLineList)
            if (l.MainIdx != -1)
                if (ElemRec* e = Elem(l.MainIdx, l.ElemIdx, &MainDRec::Lines))
                    e->Status = kDeleted;
        f.BuildPickList();
        ResetAndRepaint(f);
        f.ShowBuiInputMarks();
        return;
    case 12:
        if (!RequireSel(f, 1))
            return;
        PushUndo();
        // Label 12 marks the scale's record "dell" and zeroes CurScale once any entry names an
        // existing record.
        for (const SelLineRec& l : f.Edit.SelLineList)
            if (RecOk(l.MainIdx)) {
                MainDList[l.MainIdx].Status = QStringLiteral("dell");
                CurScale = 0.0f;
            }
        f.BuildPickList();
        ResetAndRepaint(f);
        return;
    default:
        return;
    }
}

void CmdResetItems(SinInpForm& f, int index)
{
    const QString kDot = QStringLiteral("･");
    switch (index) {
    case 10:
    case 57:
        if (!RequireSel(f, 1))
            return;
        PushUndo();
        // Label 57 passes true as ResetElemTuples' third argument, label 10 false.
        for (const SelLineRec& l : f.Edit.SelLineList)
            if (l.MainIdx != -1 && l.ElemIdx != -1)
                if (ElemRec* e = Elem(l.MainIdx, l.ElemIdx, &MainDRec::Lines))
                    ResetElemTuples(*e, CurBuiCode, index == 57);
        break;
    case 43:
    case 49:
        if (!RequireSel(f, 0))
            return;
        PushUndo();
        for (const MarkRec& m : f.Edit.SelMarkList)
            if (m.MainIdx != -1 && m.ElemIdx != -1)
                if (ElemRec* e = Elem(m.MainIdx, m.ElemIdx, &MainDRec::Areas))
                    ResetElemTuples(*e, CurBuiCode, false);
        break;
    case 44:
        if (CurInputKind == 27 || CurInputKind == 29) {
            if (!RequireSel(f, 0))
                return;
            PushUndo();
            for (const MarkRec& m : f.Edit.SelMarkList) {
                if (m.MainIdx == -1 || m.ElemIdx == -1)
                    continue;
                ElemRec* e = Elem(m.MainIdx, m.ElemIdx, &MainDRec::Areas);
                if (!e)
                    continue;
                // Input kind 27 resets field 1 of every tuple, kind 29 only of the first (none
                // when the list is empty).
                const qsizetype n = CurInputKind == 27 ? e->KoumokuList.size() : qMin<qsizetype>(1, e->KoumokuList.size());
                for (qsizetype k = 0; k < n; ++k)
                    e->KoumokuList[k] = SetField(e->KoumokuList[k], kDot, 1, QStringLiteral("-1"));
            }
        } else if (CurInputKind == 28) {
            if (!RequireSel(f, 1))
                return;
            PushUndo();
            for (const SelLineRec& l : f.Edit.SelLineList) {
                if (l.EdgeNo == -1)
                    continue;
                ElemRec* e = Elem(l.MainIdx, l.ElemIdx, &MainDRec::Areas);
                // Edge n is reset in tuple n + 1, so EdgeNo 0 touches tuple 1 and tuple 0 is never
                // touched here; an edge past the end of the list is ignored.
                const int k = l.EdgeNo + 1;
                if (e && k >= 0 && k < e->KoumokuList.size())
                    e->KoumokuList[k] = SetField(e->KoumokuList[k], kDot, 1, QStringLiteral("-1"));
            }
        }
        // Under label 44 any other input kind changes nothing but still repaints; a label not
        // listed returns without repainting.
        break;
    default:
        return;
    }
    ResetAndRepaint(f);
}

} // namespace tv

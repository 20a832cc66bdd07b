// The commands that hand their work to a dialog or another window: additions and
// deductions, the deduction-target item set, renaming a compartment, the sign of fittings,
// and the windows of the quantity list, the item sets, the whole-drawing copy, the fitting
// sizes, the drawing multiplier and the whole-drawing move.
#include "editor/edit/commands.h"
#include "editor/edit/lineedit.h"
#include "editor/sininpform.h"

#include "editor/dialogs/inpbaisuform.h"
#include "editor/dialogs/inpkoujyoform.h"
#include "editor/dialogs/inptategulistform.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/dialogs/zumencopyform.h"
#include "fittings/tategusizeform.h"
#include "items/koumokuinputform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/tategu.h"
#include "store/text.h"
#include "store/zumen.h"
#include "totals/suryoform.h"

#include <QListWidget>

namespace tv {

namespace {

const QString kCancelled = QStringLiteral("キャンセルされました。");

void NoSelection()
{
    Msg(QStringLiteral("先に要素を選択してください。"), kConfirmTitle, MsgButtons::Ok);
}

// The additions and deductions of the one selected line (lines true) or symbol.
void KoujyoOf(SinInpForm& f, bool lines)
{
    if (!RequireSel(f, lines ? 1 : 0))
        return;
    // Every selected entry becomes a pick, emptied slots (-1) included; only the count below
    // ignores them. Symbols have no edge, so theirs is -1.
    QList<KoujyoPick> picks;
    if (lines) {
        for (const SelLineRec& e : f.Edit.SelLineList)
            picks.append(KoujyoPick{e.MainIdx, e.ElemIdx, e.EdgeNo});
    } else {
        for (const MarkRec& m : f.Edit.SelMarkList)
            picks.append(KoujyoPick{m.MainIdx, m.ElemIdx, -1});
    }
    int taken = 0;
    for (const KoujyoPick& p : picks)
        if (p.MainIdx != -1)
            ++taken;
    // Exactly one live entry is needed: none and more than one each get their own message and no
    // dialog.
    if (taken == 0) {
        NoSelection();
        return;
    }
    if (taken > 1) {
        Msg(QStringLiteral("入力できるのは単独要素のみです。"), kConfirmTitle, MsgButtons::Ok);
        return;
    }
    KoujyoSelSrc = lines ? 0 : 1;
    OpenInpKoujyoForm(&f, f.PreFrameTwips(), picks, CurBuiCode, CurZumenNo);
    ResetAndRepaint(f);
}

ElemRec* ElemAt(QList<ElemRec> MainDRec::*list, int rec, int elem)
{
    if (rec < 0 || rec >= MainDList.size())
        return nullptr;
    QList<ElemRec>& l = MainDList[rec].*list;
    return elem >= 0 && elem < l.size() ? &l[elem] : nullptr;
}

// The editor's drawing list, data rows, columns 0 and 1.
QList<ZumenListRow> ZumenRows(const SinInpForm& f)
{
    QList<ZumenListRow> rows;
    // Row 0 of the grid is its header, so the data starts at row 1.
    for (int r = 1; r < f.KaiNameGrid->rows(); ++r)
        rows.append({f.KaiNameGrid->textMatrix(r, 0), f.KaiNameGrid->textMatrix(r, 1)});
    return rows;
}

} // namespace

void CmdKoujyo(SinInpForm& f, int index)
{
    // Label 30 means lines under input kind 28 and symbols under kind 29; under any other kind it
    // does nothing, as does any unlisted label.
    if (index == 19 || index == 21 || index == 38)
        KoujyoOf(f, true);
    else if (index == 20 || index == 37 || index == 47)
        KoujyoOf(f, false);
    else if (index == 30 && CurInputKind == 28)
        KoujyoOf(f, true);
    else if (index == 30 && CurInputKind == 29)
        KoujyoOf(f, false);
}

void CmdKoujyoTarget(SinInpForm& f, int index)
{
    // Label 70 sets the selected lines; every other label sets the selected symbols' Areas
    // elements.
    const bool lines = index == 70;
    if (!RequireSel(f, lines ? 1 : 0))
        return;
    const QString set = f.PickKoumokuSet(0);
    // With no set chosen nothing changes and no undo step is pushed, but the view still resets.
    if (!set.isEmpty()) {
        PushUndo();
        if (lines) {
            for (const SelLineRec& e : f.Edit.SelLineList)
                if (ElemRec* el = ElemAt(&MainDRec::Lines, e.MainIdx, e.ElemIdx))
                    el->KoujyoSetNo = set;
        } else {
            for (const MarkRec& m : f.Edit.SelMarkList)
                if (ElemRec* el = ElemAt(&MainDRec::Areas, m.MainIdx, m.ElemIdx))
                    el->KoujyoSetNo = set;
        }
    }
    ResetAndRepaint(f);
}

void CmdRename(SinInpForm& f, int)
{
    if (!RequireSel(f, 0))
        return;
    int idx = -1;
    bool one = false;
    IsSingleSel(f.Edit.SelMarkList, idx, one);
    // Renaming needs exactly one selected record with a valid index.
    if (!one || idx < 0 || idx >= MainDList.size()) {
        Msg(QStringLiteral("名称変更は単独選択で実行してください。"), QStringLiteral("名称変更"),
            MsgButtons::OkCancel);
        return;
    }
    NameSetResult = MainDList.at(idx).Name;
    // The dialog empties the result on its cancel label; closed by its close box it leaves
    // the key given here, which is written back unchanged.
    OpenNameSetForm(&f, f.PreFrameTwips(), CurZumenNo);
    // A close-box exit leaves the old name and takes this branch: an undo step is pushed and the
    // pick list rebuilt for an unchanged name.
    if (!NameSetResult.isEmpty()) {
        PushUndo();
        MainDList[idx].Name = NameSetResult;
        f.BuildPickList();
    } else {
        Msg(kCancelled, kConfirmTitle, MsgButtons::Ok);
    }
    ResetAndRepaint(f);
}

void CmdFittingSign(SinInpForm& f, int)
{
    if (!RequireSel(f, 0))
        return;
    // TateguList[1] is emptied before and after the dialog; the dialog opens at the row current in
    // TateguList[0].
    f.TateguList[1]->clear();
    const std::array<QString, 3> pick = OpenInpTateguListForm(&f, f.PreFrameTwips(), f.TateguList[0]->currentRow());
    f.TateguList[1]->clear();
    // An empty first value leaves the records alone; otherwise all three values go into Info[2] to
    // Info[4] of each selected record, so a record selected twice is simply written twice.
    if (!pick[0].isEmpty()) {
        PushUndo();
        for (const MarkRec& m : f.Edit.SelMarkList) {
            if (m.MainIdx < 0 || m.MainIdx >= MainDList.size())
                continue;
            MainDRec& r = MainDList[m.MainIdx];
            for (int i = 0; i < 3; ++i)
                r.Info[2 + i] = SanitizeText(pick[i]);
        }
    }
    ResetAndRepaint(f);
}

void CmdWindowDialog(SinInpForm& f, int index)
{
    switch (index) {
    case 17:
        // The quantity list opens only for a chosen part (code 0 or more), but the view resets
        // either way.
        if (CurBuiCode >= 0)
            RunSuryoForm(&f, qint16(CurBuiCode), CurZumenNo);
        ResetAndRepaint(f);
        break;
    case 23:
        // With no part chosen the label returns at once, without a reset.
        if (CurBuiCode == -1)
            return;
        RunKoumokuInputForm(&f, f.PreFrame, qint16(CurBuiCode));
        f.FillColorGrid(CurBuiCode);
        ResetAndRepaint(f);
        break;
    case 29:
        // The copy dialog gets the drawing list and the grid's width converted from pixels to
        // twips.
        OpenZumenCopyForm(&f, f.PreFrameTwips(), ZumenRows(f), PixelsToTwips(f.KaiNameGrid->width()),
                          CurZumenNo);
        break;
    case 45: {
        QWidget* main = f.parentWidget() ? f.parentWidget() : &f;
        {
            // The size dialog runs in its own scope, so it is closed and destroyed before the hook
            // is set and the data is reloaded.
            TateguSizeForm form(main);
            ExecDialog(&form);
        }
        // While LoadTateguData runs, the hook refills the first fitting list with the strings it
        // is given and empties the second; clearing it afterwards keeps later loads from touching
        // this form, which the lambda holds by reference.
        TateguListHook = [&f](const QStringList& fugos) {
            f.TateguList[0]->clear();
            f.TateguList[0]->addItems(fugos);
            f.TateguList[1]->clear();
        };
        LoadTateguData(1);
        TateguListHook = nullptr;
        break;
    }
    case 58: {
        const int row = f.KaiNameGrid->row();
        // The drawing table is copied before the dialog, so a refused save can put it back.
        const QList<ZumenRec> before = ZumenList;
        OpenInpBaisuForm(&f, f.PreFrameTwips(), f.KaiNameGrid->textMatrix(row, 1),
                         f.KaiNameGrid->textMatrix(row, 2), CurZumenNo);
        // A refused write (reported) leaves the table file as it was: so is the table.
        if (!LoadSaveZumenName(1))
            ZumenList = before;
        // The grids are refilled whether the save went through or not.
        f.FillZumenGrids();
        break;
    }
    case 76:
        if (!OpenMoveAllForm(&f, f.PreFrameTwips())) {
            Msg(kCancelled, kConfirmTitle, MsgButtons::Ok);
            return;
        }
        // A zero offset in both directions skips the move entirely.
        if (MoveAllOffset[0] == 0.0f && MoveAllOffset[1] == 0.0f)
            return;
        MoveWholeDrawing(f, MoveAllOffset[0], MoveAllOffset[1]);
        break;
    default:
        break;
    }
}

} // namespace tv

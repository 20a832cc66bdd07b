// The copy labels: copy or move within the drawing, send to another drawing, paste what
// was sent, and copy the selection to another part of the same group.
#include "editor/edit/commands.h"
#include "editor/edit/selection.h"
#include "editor/sininpform.h"

#include "editor/dialogs/copyform.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/display/mainpict.h"
#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/text.h"

namespace tv {

namespace {

void Confirm(const QString& text) { Msg(text, kConfirmTitle, MsgButtons::Ok); }

const QString kNoSelText = QStringLiteral("先に要素を選択してください。");

// Classes 1, 4 and 5 keep their elements in a record's Lines and classes 0, 2 and 3 are symbols;
// for any other class the copy and send commands below do nothing.
bool LineClass(int c) { return c == 1 || c == 4 || c == 5; }
bool MarkClass(int c) { return c == 0 || c == 2 || c == 3; }

// The element an entry names, by the class of the current part (a compartment entry
// names the compartment's area of that index); an empty element where it is gone.
ElemRec SourceElem(int rec, int elem, int cls)
{
    if (rec < 0 || rec >= MainDList.size())
        return {};
    const MainDRec& r = MainDList.at(rec);
    // Class 3 reads Dots and the other symbol classes read Areas; class 0 is also what the
    // compartment path passes.
    const QList<ElemRec>& list = LineClass(cls) ? r.Lines : cls == 3 ? r.Dots : r.Areas;
    return elem >= 0 && elem < list.size() ? list.at(elem) : ElemRec{};
}

CopyRec MakeCopy(int rec, int elem, int cls)
{
    CopyRec c;
    c.BuiCode = CurBuiCode;
    c.MainIdx = qint16(rec);
    c.ElemIdx = qint16(elem);
    // The copy holds the element as it stands now, with the current part code; a gone element
    // gives an empty ElemRec that is still listed.
    c.Elem = SourceElem(rec, elem, cls);
    return c;
}

// The move-and-copy set from the line or the symbol selection.
void FillCopyList(SinInpForm& f, bool lines, int cls)
{
    QList<CopyRec>& out = f.Edit.CopyList;
    out.clear();
    if (lines) {
        // Emptied selection slots (MainIdx -1) are skipped; every other entry is copied, in
        // selection order.
        for (const SelLineRec& s : f.Edit.SelLineList)
            if (s.MainIdx != -1)
                out.append(MakeCopy(s.MainIdx, s.ElemIdx, cls));
    } else {
        for (const MarkRec& m : f.Edit.SelMarkList)
            if (m.MainIdx != -1)
                out.append(MakeCopy(m.MainIdx, m.ElemIdx, cls));
    }
}

int CountMarks(const SinInpForm& f)
{
    int n = 0;
    for (const MarkRec& m : f.Edit.SelMarkList)
        if (m.MainIdx != -1)
            ++n;
    return n;
}

void StartPlacement(SinInpForm& f)
{
    f.Inp.HitMode = -1;
    // An Enter pressed before the placement belonged to the input before it: it must not
    // end the drag at its first move.
    f.Inp.EnterFinish = 0;
    // Input kind 33 starts placement at step 2, every other kind at step 1.
    f.Inp.InpStep = CurInputKind == 33 ? 2 : 1;
}

} // namespace

void CmdCopyInDrawing(SinInpForm& f, int index)
{
    // A copy within the drawing drops anything sent to another drawing.
    SendList.clear();
    f.Inp.HitMode = -1;
    f.Inp.EnterFinish = 0;  // as in StartPlacement
    if (f.Win.CurCategory == CategoryKukaku) {
        // Compartments are copied from the symbol selection, reading each record's area; the label
        // index is stored for the placement step.
        if (CountMarks(f) == 0) {
            Confirm(kNoSelText);
            f.ResetInput(0);
            f.RedrawMainPict();
            f.SelectInputKind(4, 0);
            return;
        }
        FillCopyList(f, false, 0);
        f.Edit.KukakuPlaceCmd = index;
        f.Inp.InpStep = 1;
        return;
    }
    const int cls = GetBuiClass(CurBuiCode);
    if (LineClass(cls)) {
        if (!RequireSel(f, 1))
            return;
        FillCopyList(f, true, cls);
        f.Inp.InpStep = CurInputKind == 33 ? 2 : 1;
    } else if (MarkClass(cls)) {
        const int n = CountMarks(f);
        // Labels 6 and 54 copy one symbol only: two or more live entries are refused like an empty
        // selection, with their own message.
        if (n == 0 || ((index == 6 || index == 54) && n > 1)) {
            Confirm(n == 0 ? kNoSelText : QStringLiteral("コピーできるのは単独要素のみです。"));
            f.ResetInput(0);
            f.RedrawMainPict();
            return;
        }
        FillCopyList(f, false, cls);
        f.Inp.InpStep = 1;
    }
}

void CmdSend(SinInpForm& f, int)
{
    SendList.clear();
    const int cls = GetBuiClass(CurBuiCode);
    if (LineClass(cls)) {
        if (!RequireSel(f, 1))
            return;
        FillCopyList(f, true, cls);
    } else if (MarkClass(cls)) {
        if (CountMarks(f) == 0) {
            Confirm(kNoSelText);
            f.ResetInput(0);
            f.RedrawMainPict();
            return;
        }
        FillCopyList(f, false, cls);
    } else {
        return;
    }
    // SendList is global rather than part of the form, so it outlives a switch of drawings and is
    // read by CmdPaste there.
    SendList = f.Edit.CopyList;
    Confirm(QStringLiteral("送りました。図面を切り替えて「別図から貼付け」を実行します。"));
    ResetAndRepaint(f);
}

void CmdPaste(SinInpForm& f, int)
{
    // SendList is not emptied, so one send can be pasted any number of times; the placement starts
    // even when nothing was sent.
    if (!SendList.isEmpty())
        f.Edit.CopyList = SendList;
    else
        Confirm(QStringLiteral("コピーするデータがありません。"));
    StartPlacement(f);
}

void CmdCopyToPart(SinInpForm& f, int index)
{
    const bool lines = index == 2;
    if (!RequireSel(f, lines ? 1 : 0))
        return;
    // -1 is the dialog's cancel; any other value is the part code the copies receive.
    const int target = OpenCopyForm(&f, f.PreFrameTwips(), CurBuiCode);
    if (target == -1) {
        Confirm(QStringLiteral("キャンセルされました。"));
        ResetAndRepaint(f);
        return;
    }
    QString height;
    // Copying lines into parts 15, 16, 17, 22 or 23 asks for a height; for every other target the
    // copies get an empty Value. Cancelling here returns without a repaint.
    if (lines && (target == 15 || target == 16 || target == 17 || target == 22 || target == 23)) {
        ValueFormMode = 1;
        const QString answer =
            OpenInpHeightForm(&f, f.PreFrameTwips(), CurBuiCode, CurInputKind, CopyHeightRule(target));
        if (answer.isEmpty()) {
            Confirm(QStringLiteral("キャンセルされました。"));
            return;
        }
        height = SanitizeText(answer);
    }
    const QString code = QString::number(target);
    // Each copy gets this one item tuple, headed by the target code, in place of its own tuples.
    const QString tuple =
        code + QStringLiteral("･-1･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
    QList<SelLineRec> newLines;
    QList<MarkRec> newMarks;
    bool skipped = false;
    auto copyOne = [&](int rec, int elem) {
        if (rec < 0 || rec >= MainDList.size())
            return;
        QList<ElemRec>& list = lines ? MainDList[rec].Lines : MainDList[rec].Areas;
        if (elem < 0 || elem >= list.size())
            return;
        const ElemRec src = list.at(elem);
        // A live element of the target code at the same label position means the part already has
        // one there; this also catches a copy made earlier in this loop, so two selected elements
        // at one position give one copy.
        for (const ElemRec& e : list)
            if (e.Status == kElemLive && e.BuiCode == code && e.LabelPos == src.LabelPos) {
                skipped = true;
                return;
            }
        ElemRec n = src;
        n.BuiCode = code;
        n.Value = height;
        n.KoujyoSetNo.clear();
        n.KoumokuList = QStringList{tuple};
        // The copy goes into the same record's list after every existing element, so no existing
        // index moves.
        list.append(n);
        const int at = int(list.size()) - 1;
        if (lines) {
            newLines.append(SelLineRec{rec, at, 0});
        } else {
            MarkRec m;
            m.MainIdx = rec;
            m.ElemIdx = at;
            newMarks.append(m);
        }
    };
    if (lines) {
        const QList<SelLineRec> sel = f.Edit.SelLineList;
        for (const SelLineRec& s : sel)
            if (s.MainIdx != -1)
                copyOne(s.MainIdx, s.ElemIdx);
    } else {
        const QList<MarkRec> sel = f.Edit.SelMarkList;
        for (const MarkRec& m : sel)
            if (m.MainIdx != -1)
                copyOne(m.MainIdx, m.ElemIdx);
    }
    f.SetMainPictProc(4);
    f.RedrawMainPict();
    Confirm(skipped ? QStringLiteral("終了しました。（位置が重複したものはコピーしていません。）")
                    : QStringLiteral("終了しました。"));
    // After switching to the target part, the new copies become its previous selection and the
    // other kind of selection is emptied before ShowPrevSelLabel.
    f.BuiTx_Click(target);
    if (lines) {
        f.Edit.PrevSelLineList = newLines;
        f.Edit.SelMarkList.clear();
    } else {
        f.Edit.PrevSelMarkList = newMarks;
        f.Edit.SelLineList.clear();
    }
    f.ShowPrevSelLabel();
}

} // namespace tv

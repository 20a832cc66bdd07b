// The command labels: the frame every click shares, the table from label to routine, and
// the commands that only touch the window (select all, previous selection, the input aids).
#include "editor/edit/commands.h"
#include "editor/edit/selection.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <initializer_list>

namespace tv {

// The table is a function-local static, so it exists with every entry null before anything fills
// or reads it. Any index RegisterCommands leaves unrouted stays null, and CmdGd_Click then does
// nothing for that index.
std::array<CommandHandler, kCommandCount>& CommandTable()
{
    static std::array<CommandHandler, kCommandCount> table{};
    return table;
}

namespace {

// Each listed label gets the handler. A later Route naming the same label overwrites the earlier
// entry. Indexes are not range-checked here, so every label listed must be below kCommandCount.
void Route(std::initializer_list<int> labels, CommandHandler h)
{
    for (int i : labels)
        CommandTable()[i] = h;
}

// Labels routed here have a non-null entry, but a click on them has no effect beyond what
// CmdGd_Click does before the call.
void Nothing(SinInpForm&, int) {}

} // namespace

void RegisterCommands()
{
    // Label 1 is the only one handled inline: it runs the form's undo and ignores the index.
    Route({1}, [](SinInpForm& f, int) { f.UndoProc(); });
    Route({3, 4, 31, 48, 8, 9, 42, 11, 52, 60, 12, 14}, CmdDelete);
    Route({10, 57, 43, 49, 44}, CmdResetItems);
    Route({13}, CmdScaleLength);
    // One routine takes many labels and tells them apart by the index it is given; CmdValueChange,
    // for example, looks the index up in its own table.
    Route({15, 16, 18, 22, 26, 46, 27, 32, 35, 36, 39, 40, 50, 51, 56, 62, 75}, CmdValueChange);
    Route({59, 61}, CmdFormulaGrid);
    Route({0, 6, 34, 41, 54, 66, 67, 68, 69, 84}, CmdCopyInDrawing);
    Route({77, 80, 81, 85, 87}, CmdSend);
    Route({78, 79, 82, 86, 88}, CmdPaste);
    Route({2, 24}, CmdCopyToPart);
    Route({19, 21, 38, 20, 37, 47, 30}, CmdKoujyo);
    Route({65, 83, 70}, CmdKoujyoTarget);
    Route({33}, CmdRename);
    Route({63}, CmdFittingSign);
    Route({17, 23, 29, 45, 58, 76}, CmdWindowDialog);
    Route({74}, CmdApplyItemSet);
    Route({5}, CmdSelectAllNames);
    Route({7}, CmdPrevSel);
    Route({25, 73, 64, 71, 72}, CmdInputAids);
    Route({28, 53, 55}, Nothing);
}

void SinInpForm::CmdGd_Click(int index)
{
    // The shape points are reset to one default point before any check, so even a click on an
    // out-of-range or unrouted label discards the shape being drawn.
    Inp.ShapePoints = QList<PointRec>(1);
    // LastCmdNo records the index even when the range check below rejects it.
    LastCmdNo = index;
    if (index < 0 || index >= kCommandCount)
        return;
    if (CommandHandler h = CommandTable()[index])
        h(*this, index);
}

// --- Shared steps ----------------------------------------------------------------------------

bool RequireSel(SinInpForm& f, quint8 which, bool resetAfter)
{
    // With a selection of the asked kind the check passes silently; only the failing path shows
    // the message.
    if (HasSel(f.Edit, which))
        return true;
    Msg(QStringLiteral("先に要素を選択してください。"), kConfirmTitle, MsgButtons::Ok);
    // The reset runs after the message is dismissed.
    if (resetAfter)
        ResetAndRepaint(f);
    return false;
}

void ResetAndRepaint(SinInpForm& f)
{
    // The order is fixed: the input is reset, the background is set to mode 4, then the picture is
    // redrawn in full.
    f.ResetInput(0);
    f.SetMainPictProc(4);
    f.RedrawMainPict();
}

// --- Commands of the window ------------------------------------------------------------------

void CmdApplyItemSet(SinInpForm& f, int)
{
    // With CurSetNo at -1 the command returns without touching the selection.
    if (CurSetNo == -1)
        return;
    // The class of the current part picks the mode passed to ApplyKoumokuToSel. Classes 0 and 2
    // also need one of the listed input kinds, so other kinds do nothing. Classes 1 and 5 share
    // mode 1, and unknown classes do nothing. For example, class 2 with input kind 28 applies mode
    // 2, while input kind 26 only shows the message.
    switch (GetBuiClass(CurBuiCode)) {
    case 0:
        if (CurInputKind == 9 || CurInputKind == 11 || CurInputKind == 41 || CurInputKind == 42
            || CurInputKind == 59)
            ApplyKoumokuToSel(f, 0);
        break;
    case 2:
        if (CurInputKind == 26)
            Msg(QStringLiteral("「名称選択」では、項目色の入力はできません。"), kConfirmTitle, MsgButtons::Ok);
        else if (CurInputKind == 28 || CurInputKind == 29)
            ApplyKoumokuToSel(f, 2);
        break;
    case 3:
        ApplyKoumokuToSel(f, 3);
        break;
    case 4:
        ApplyKoumokuToSel(f, 4);
        break;
    case 1:
    case 5:
        ApplyKoumokuToSel(f, 1);
        break;
    default:
        break;
    }
}

void CmdSelectAllNames(SinInpForm& f, int)
{
    QListWidget* list = f.KukakuNameList;
    // NoRedraw stays at 1 while the list is ticked and its click handler runs, and is cleared just
    // before the single redraw at the end.
    f.Inp.NoRedraw = 1;
    {
        // The list's click builds the selection from every ticked name: once is enough.
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
        // The current row is cleared while signals are still blocked, so this change fires nothing
        // either.
        list->setCurrentRow(-1);
    }
    // The blocker is gone by now, so the click handler runs exactly once over the fully ticked
    // list.
    f.KukakuNameList_Click();
    f.Inp.NoRedraw = 0;
    f.RedrawMainPict();
}

void CmdPrevSel(SinInpForm& f, int)
{
    EditState& ed = f.Edit;
    // Each list is restored only when its previous copy is non-empty, so an empty copy leaves the
    // current selection as it is.
    if (!ed.PrevSelLineList.isEmpty()) {
        ed.SelLineList = ed.PrevSelLineList;
        f.BuildPickList();
        f.SetMainPictProc(4);
        f.RedrawMainPict();
    }
    if (!ed.PrevSelMarkList.isEmpty()) {
        ed.SelMarkList = ed.PrevSelMarkList;
        f.BuildPickList();
        f.SetMainPictProc(4);
        f.RedrawMainPict();
    }
}

void CmdInputAids(SinInpForm& f, int index)
{
    // Only the five routed indexes act; any other index falls through and does nothing.
    switch (index) {
    case 25:
        f.InpTx[0]->clear();
        f.InpTx[1]->clear();
        break;
    case 73:
        f.InpTx[21]->clear();
        f.InpTx[22]->clear();
        break;
    case 64:
        f.DegTx->clear();
        break;
    case 71:
        f.HojyoFrame->hide();
        break;
    case 72:
        f.HojyoFrame->show();
        break;
    default:
        break;
    }
}

} // namespace tv

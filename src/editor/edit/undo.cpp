// Undo of the last change of the element store.
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/maindata.h"
#include "store/parts.h"

namespace tv {

void SinInpForm::UndoProc()
{
    if (MainDList.isEmpty()) {
        Msg(QStringLiteral("処理できません。(データ無し)"), kConfirmTitle, MsgButtons::Ok);
        return;
    }
    if (UndoList.isEmpty()) {
        Msg(QStringLiteral("処理できません。\r\n(図面・部位を切り替えた場合はアンドゥはリセットされます。)"), kConfirmTitle,
            MsgButtons::Ok);
        return;
    }
    UndoLastStep();
    // The transfer buffer and the previous selection outlive the undo, less the entries
    // that name an element the restored store does not hold (the input reset below empties
    // the selection and the copy set). "前回選択" goes once nothing of it is left.
    DropEntriesGone(MainDList, SendList, Edit.PrevSelMarkList, Edit.PrevSelLineList, GetBuiClass(qint16(CurBuiCode)),
                    Win.CurCategory == CategoryKukaku);
    if (!HasPrevSel(Edit))
        KeepPrevSel(2);
    // Nor may what the last pointer move found: a click before the next move finds nothing.
    Inp.HitMainIdx = -1;
    Inp.HitElemIdx = -1;
    Inp.HitPickIdx = -1;
    BuildPickList();
    ResetInput(0);
    SetMainPictProc(4);
    RedrawMainPict();
}

} // namespace tv

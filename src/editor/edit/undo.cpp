// Undo of the last change of the element store.
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/maindata.h"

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
    MainDList = UndoList.takeLast().Data;
    // No index into the replaced store may outlive it: the transfer buffer and the
    // previous selections go with it (the input reset empties the selection and copies).
    SendList.clear();
    Edit.PrevSelMarkList.clear();
    Edit.PrevSelLineList.clear();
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

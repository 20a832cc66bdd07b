// The commit of a fitting placed across a wall or partition line: an opening record of its own.
#include "editor/edit/commit.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/text.h"

#include <QLineEdit>

namespace tv {

int StoreTategu(MainStore& data, const QString& zumenNo, const QString& buiCode, PointRec a, PointRec b,
                const QString& key, const QString& sill, float baseZoom)
{
    // A segment of 0.01 or less returns -1 and appends no record.
    if (!SegmentLongEnough(a, b))
        return -1;
    const PointRec mid = GetMidPoint(a.X, a.Y, b.X, b.Y);
    // A new record per fitting, never a found one, so each placement adds exactly one record.
    MainDRec r = NewGroupRecord(zumenNo, QStringLiteral("Kaiko"), buiCode);
    // Info 0 holds the zoom, Info 2 the key, and Info 5 and 6 the segment's midpoint.
    r.Info[0] = SingleText(baseZoom);
    r.Info[2] = key;
    r.Info[5] = SingleText(mid.X);
    r.Info[6] = SingleText(mid.Y);
    // An empty tuple, so the cross line counts for no part.
    ElemRec e = NewLineElem(buiCode, SegmentText(a.X, a.Y, b.X, b.Y), PointText(mid), QString());
    // The sill height is carried by the line element's Value.
    e.Value = sill;
    r.Lines.append(std::move(e));
    data.append(std::move(r));
    return int(data.size()) - 1;
}

void SinInpForm::SaveTategu(const QString& zumenNo)
{
    struct Box {
        int index;
        const char* message;
    };
    // Checked in this order; the first empty box is reported and the input is reset.
    static const Box kBoxes[] = {{2, "建具符号を入力してください。"},
                                 {3, "Wを入力してください。"},
                                 {25, "Hを入力してください。"},
                                 {26, "下端Hを入力してください。"}};
    for (const Box& b : kBoxes) {
        if (InpTx[b.index]->text().isEmpty()) {
            Msg(QString::fromUtf8(b.message), kConfirmTitle, MsgButtons::Ok);
            ResetInput(0);
            return;
        }
    }
    // The sill height the walls' deductions start from, in its plain form.
    if (!CheckPanelBox(26)) {
        ResetInput(0);
        return;
    }
    const QString key = SanitizeText(InpTx[2]->text());
    const QString sill = PanelBoxText(26);
    PushUndo();
    // With fewer than two points the undo copy is still taken but nothing is stored.
    if (Inp.ShapePoints.size() >= 2)
        StoreTategu(MainDList, zumenNo, QString::number(CurBuiCode), Inp.ShapePoints[0], Inp.ShapePoints[1], key,
                    sill, BaseZoom);
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

} // namespace tv

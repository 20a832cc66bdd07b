// The commits of the length polyline and of the auxiliary lines: both store segments of
// the rubber band, the one into the compartment that holds the polyline, the other into
// the drawing's "SubLine" record.
#include "editor/edit/commit_area.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/text.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

namespace tv {

namespace {

void Tell(const char* text) { Msg(QString::fromUtf8(text), kConfirmTitle, MsgButtons::Ok); }

} // namespace

void StoreNagasaLines(MainStore& data, int rec, const QList<SegRec>& segs, const QString& code,
                      const QString& setNo, const QString& value)
{
    // An index out of range stores nothing.
    if (rec < 0 || rec >= data.size())
        return;
    MainDRec& r = data[rec];
    for (const SegRec& s : segs) {
        ElemRec e = NewLineElem(code, SegmentText(s.X1, s.Y1, s.X2, s.Y2),
                                PointText(GetMidPoint(s.X1, s.Y1, s.X2, s.Y2)), NewKoumokuTuple(code, setNo));
        e.Shape = QStringLiteral("3");
        e.Value = value;
        r.Lines.append(std::move(e));
    }
}

int StoreHojyoLines(MainStore& data, const QString& zumenNo, const QList<SegRec>& segs)
{
    // A record made here gets part "-2"; a record found by name keeps its own part.
    const int rec = FindOrAddGroupRecord(data, zumenNo, QStringLiteral("SubLine"), QStringLiteral("-2"));
    // All auxiliary lines share one tuple with part and set number "-1".
    const QString tuple = NewKoumokuTuple(QStringLiteral("-1"), QStringLiteral("-1"));
    for (const SegRec& s : segs)
        data[rec].Lines.append(NewLineElem(QStringLiteral("SubLine"), SegmentText(s.X1, s.Y1, s.X2, s.Y2),
                                           PointText(GetMidPoint(s.X1, s.Y1, s.X2, s.Y2)), tuple));
    return rec;
}

void SinInpForm::SaveNagasaLines()
{
    QList<SegRec> segs;
    QList<PointRec> mids;
    // A polyline of InpStep clicks gives InpStep-1 segments, read from preview slots 1 onward: 3
    // clicks give slots 1 and 2. The loop also stops before the last preview slot.
    for (int i = 0; i + 2 <= Inp.InpStep && i + 1 < kPreviewSlots; ++i) {
        const PointRec a = ToDrawing({Inp.PreviewX1[i + 1], Inp.PreviewY1[i + 1]});
        const PointRec b = ToDrawing({Inp.PreviewX2[i + 1], Inp.PreviewY2[i + 1]});
        segs.append({a.X, a.Y, b.X, b.Y});
        mids.append(GetMidPoint(a.X, a.Y, b.X, b.Y));
    }
    const int part = CurBuiCode;
    // Part 6 or no segments stores nothing, though the preview is still erased and the tool
    // reselected.
    if (part != 6 && !segs.isEmpty()) {
        int rec = -1;
        // Only the first segment's midpoint chooses the compartment for the whole polyline.
        if (!FindKukakuAtPoint(mids[0], rec)) {
            Tell("区画内にありません。保存できません。");
            SetMainPictProc(4);
            return;
        }
        const QString code = QString::number(part);
        // For kind 17 no segment's midpoint may lie on a line of the same part in that
        // compartment.
        if (CurInputKind == 17 && !IsClearOfPartLines(MainDList.at(rec), mids, code, BaseZoom)) {
            Tell("線に重なる線は保存できません。");
            SetMainPictProc(4);
            return;
        }
        // A frame that is absent counts as hidden.
        const bool panel = SyoriFrame[6] && !SyoriFrame[6]->isHidden();
        // Parts 1, 14, 15 and 17 store no height.
        const bool height = panel && part != 1 && part != 14 && part != 15 && part != 17;
        // The height box shown is checked as the tool's move checked it; a hidden one
        // gives what it holds only when that is a height of the part.
        if (height && !CmdFrame[5]->isHidden() && !InpTx[23]->isHidden() && !CheckPanelBox(23)) {
            SetMainPictProc(4);
            return;
        }
        PushUndo();
        QString setNo = QStringLiteral("-1");
        QString value;
        if (panel) {
            if (height)
                value = PanelBoxText(23);
            if (HaitiSetCh[2]->isChecked())
                setNo = QString::number(CurSetNo);
        }
        StoreNagasaLines(MainDList, rec, segs, code, setNo, value);
    }
    ErasePreviewLines(Inp.ErasedCount);
    SelectInputKind(CurInputKind, 0);
}

void SinInpForm::SaveHojyoLines(int count)
{
    // The count is clamped to 0 up to two fewer than the preview slots, so a negative count gives
    // no lines.
    count = qBound(0, count, kPreviewSlots - 2);
    QList<SegRec> segs;
    // Auxiliary lines are read from slot 0, unlike the length polyline.
    for (int i = 0; i < count; ++i) {
        const PointRec a = ToDrawing({Inp.PreviewX1[i], Inp.PreviewY1[i]});
        const PointRec b = ToDrawing({Inp.PreviewX2[i], Inp.PreviewY2[i]});
        segs.append({a.X, a.Y, b.X, b.Y});
    }
    // No lines at all measure as one line of no length.
    if (segs.isEmpty() || !SegmentLongEnough({segs.last().X1, segs.last().Y1}, {segs.last().X2, segs.last().Y2})) {
        Tell("距離のない線は保存できません。");
        SelectInputKind(CurInputKind, 0);
        return;
    }
    PushUndo();
    // The lines go to the open drawing, CurZumenNo.
    StoreHojyoLines(MainDList, CurZumenNo, segs);
    SelectInputKind(CurInputKind, 0);
}

} // namespace tv

// The window's side of the line editing: the cut and join clicks, the side-deformation and
// continuous-line trackers, the whole-drawing move, and the table entries that plug them in.
#include "editor/edit/lineedit.h"

#include "editor/display/mainpict.h"
#include "editor/edit/commit.h"
#include "editor/edit/selection.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <QLineEdit>

#include <utility>

namespace tv {

namespace {

constexpr int kMaxSteps = 50;

void SetPreview(InputState& in, int k, PointRec a, PointRec b)
{
    in.PreviewX1[k] = a.X;
    in.PreviewY1[k] = a.Y;
    in.PreviewX2[k] = b.X;
    in.PreviewY2[k] = b.Y;
}

void SetPreview(InputState& in, int k, const SegRec& s) { SetPreview(in, k, {s.X1, s.Y1}, {s.X2, s.Y2}); }

void EndLineEdit(SinInpForm& f)
{
    f.ResetInput(0);
    f.BuildPickList();
    f.SetMainPictProc(4);
    f.RedrawMainPict();
}

void TooManySteps(SinInpForm& f)
{
    Msg(QStringLiteral("ポイント数は50まで。"), kConfirmTitle, MsgButtons::Ok);
    f.ResetInput(0);
    f.RedrawMainPict();
}

void DeformMove(SinInpForm& f, int, int, float x, float y) { TrackKukakuDeform(f, x, y); }

// Kind 33 follows the run with an empty move-and-copy set; with a filled one the copy drag
// that was registered before takes the pointer.
void (*g_copyDragMove)(SinInpForm&, int, int, float, float) = nullptr;

void RensenMove(SinInpForm& f, int button, int shift, float x, float y)
{
    if (!f.Edit.CopyList.isEmpty()) {
        if (g_copyDragMove)
            g_copyDragMove(f, button, shift, x, y);
        return;
    }
    TrackRensenPick(f, x, y);
}

} // namespace

// --- Cut and join ------------------------------------------------------------------------

void CutLineClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    // The hit cursor shows exactly while LinePoint is the pointer's foot on this line; without
    // it LinePoint is a point an earlier move left, perhaps on another line.
    if (f.Inp.HitMainIdx == -1 || f.MainPict->MousePointer() != 99)
        return;
    PushUndo();
    CutLineAt(MainDList, f.Inp.HitMainIdx, f.Inp.HitElemIdx, CurZumenNo, LinePoint);
    EndLineEdit(f);
}

void JoinLineClick(SinInpForm& f, int, int, float, float)
{
    ToggleSelLineByHit(f);
    if (f.Inp.InpStep == 1) {
        f.RedrawMainPict();
        return;
    }
    if (f.Inp.InpStep != 2)
        return;
    QString coords;
    bool ok = false;
    MakeJoinedLine(MainDList, f.Edit.SelLineList, coords, ok);
    if (!ok) {
        Msg(QStringLiteral("連続した線のみ結合できます。"), kConfirmTitle, MsgButtons::Ok);
    } else {
        PushUndo();
        const SelLineRec a = f.Edit.SelLineList.at(0);
        const SelLineRec b = f.Edit.SelLineList.at(1);
        MainDList[a.MainIdx].Lines[a.ElemIdx].Coords = coords;
        MainDList[b.MainIdx].Lines[b.ElemIdx].Status = QStringLiteral("0");
    }
    EndLineEdit(f);
}

// --- Compartment side deformation ----------------------------------------------------------

void TrackKukakuDeform(SinInpForm& f, float x, float y)
{
    InputState& in = f.Inp;
    if (in.InpStep > kMaxSteps) {
        TooManySteps(f);
        return;
    }
    // A double click on the new place gives a second release before the next move: the
    // side is moved once, not left stuck past the last step.
    if (in.InpStep > 2)
        in.InpStep = 2;
    const int step = in.InpStep;
    if (step != 1 && step != 2)
        return;
    // Only a picked side is moved: without one the second click just starts again.
    const bool picked = !f.Edit.SelLineList.isEmpty() && f.Edit.SelLineList.at(0).MainIdx != -1;
    if (!picked) {
        if (step == 2) {
            in.InpStep = 0;
            EndLineEdit(f);
        }
        return;
    }
    const PointRec a = f.ToSurface({in.PickedLineX1, in.PickedLineY1});
    const PointRec b = f.ToSurface({in.PickedLineX2, in.PickedLineY2});
    const SegRec side{a.X, a.Y, b.X, b.Y};
    const PointRec ptr{x, y};
    const PointRec mid = GetMidPoint(side.X1, side.Y1, side.X2, side.Y2);
    float d = GetLineDistanceView(side, ptr);
    if (IsLeftOfLineXY(side.X1, side.Y1, side.X2, side.Y2, x, y) == 1)
        d = -d;
    const SegRec moved = OffsetLineView(side, d);
    const PointRec m0 = f.ToDrawing(mid);
    const PointRec m1 = f.ToDrawing(GetMidPoint(moved.X1, moved.Y1, moved.X2, moved.Y2));
    const float dx = m1.X - m0.X;
    const float dy = m1.Y - m0.Y;
    if (step == 1) {
        in.PreviewColor = 0x00FF00;
        f.ErasePreviewLines(in.DrawnCount);
        SetPreview(in, 0, mid, ptr);
        SetPreview(in, 1, ExtendLine(OffsetLineView(side, d + 30.0f), 2, 20.0f));
        SetPreview(in, 2, ExtendLine(OffsetLineView(side, d - 30.0f), 2, 20.0f));
        f.DrawPreviewLines(3);
        f.LenHyojiTx->setText(FormatMeter(GetDistance(m0.X, m0.Y, m1.X, m1.Y) * CurScale, 0));
        return;
    }
    std::array<SegRec, 2> guide;
    for (int i = 0; i < 2; ++i) {
        const SegRec g = OffsetLineView(side, i == 0 ? 30.0f : -30.0f);
        const PointRec p = f.ToDrawing({g.X1, g.Y1});
        const PointRec q = f.ToDrawing({g.X2, g.Y2});
        guide[i] = {p.X, p.Y, q.X, q.Y};
    }
    PushUndo();
    const DeformResult done = DeformKukakuSide(MainDList, f.Edit.SelLineList.at(0).MainIdx, guide, dx, dy, CurScale);
    if (done == DeformResult::TooShort)
        Msg(QStringLiteral("短い線が生成される処理は実行できません。"), kConfirmTitle, MsgButtons::Ok);
    else if (done == DeformResult::OutOfRange)
        RefuseCoordsOutOfRange();
    in.InpStep = 0;
    f.SetMainPictProc(4);
    f.ResetInput(0);
    f.BuildPickList();
    f.RedrawMainPict();
}

// --- Continuous-line pick ------------------------------------------------------------------

void TrackRensenPick(SinInpForm& f, float x, float y)
{
    InputState& in = f.Inp;
    if (in.InpStep > kMaxSteps) {
        TooManySteps(f);
        return;
    }
    if (in.InpStep > 2)  // a double click on the end line, as for the side move
        in.InpStep = 2;
    const int step = in.InpStep;
    if (step == 1) {
        f.ErasePreviewLines(in.DrawnCount);
        SetPreview(in, 0, f.ToSurface(in.InpPoints[0]), {x, y});
        in.PreviewColor = 0x00FF00;
        f.DrawPreviewLines(1);
        return;
    }
    if (step != 2)
        return;
    QList<SelLineRec>& sel = f.Edit.SelLineList;
    int first = -1;
    int second = -1;
    for (int i = 0; i < sel.size() && second == -1; ++i) {
        if (sel.at(i).ElemIdx == -1)
            continue;
        (first == -1 ? first : second) = i;
    }
    // A freed entry keeps its line index but names no record: then there is no run.
    const int rec = first != -1 ? sel.at(first).MainIdx : -1;
    if (second != -1 && rec >= 0 && rec < MainDList.size()) {
        const QList<int> run = RensenRun(MainDList, rec, sel.at(first).ElemIdx, sel.at(second).ElemIdx,
                                         in.InpPoints[0], QString::number(CurBuiCode));
        f.ErasePreviewLines(in.DrawnCount);
        int shown = 0;
        for (int j = 0; j < run.size() && shown < kPreviewSlots - 2; ++j) {
            if (run.at(j) < 0 || run.at(j) >= MainDList.at(rec).Lines.size())
                continue;
            const QStringList c = MainDList.at(rec).Lines.at(run.at(j)).Coords.split(QStringLiteral("･"));
            if (c.size() < 4)
                continue;
            const SegRec s = OffsetLine({float(ReadNumber(c[0])), float(ReadNumber(c[1])),
                                         float(ReadNumber(c[2])), float(ReadNumber(c[3]))}, 0.2f);
            SetPreview(in, shown++, f.ToSurface({s.X1, s.Y1}), f.ToSurface({s.X2, s.Y2}));
        }
        f.DrawPreviewLines(shown);
        sel.clear();
        for (int e : run)
            sel.append(SelLineRec{rec, e, 0});
    }
    f.KeepPrevSel(1);
    in.InpStep = 0;
    // The next click starts a new pick: the line pick the two-line click switched off comes
    // back.
    in.HitMode = CurrentToolHitMode();
    f.SetMainPictProc(4);
    f.RedrawMainPict();
}

// --- Whole-drawing move ----------------------------------------------------------------------

void MoveWholeDrawing(SinInpForm& f, float dx, float dy)
{
    // The drawing is moved aside first: a coordinate the store can't hold (a distance
    // beyond all measure, or one stored beyond the range already) refuses the whole move.
    // Only the drawing's records are copied and moved; the store takes them back one by one.
    const QList<int> recs = MainDList.OfDrawing(CurZumenNo);
    MainStore moved;
    moved.reserve(recs.size());
    for (int i : recs)
        moved.append(MainDList.at(i));
    ShiftZumenData(moved, CurZumenNo, dx, dy, CurScale, BaseZoom / CurZoom, f.Disp.ViewOffsetX,
                   f.Disp.ViewOffsetY);
    for (const MainDRec& r : moved) {
        if (r.ZumenNo == CurZumenNo && r.Status == kStatusAlive && !RecordCoordsFit(r)) {
            RefuseCoordsOutOfRange();
            return;
        }
    }
    // This undo step is opened whatever tool is current.
    OpenUndoStep();
    for (qsizetype k = 0; k < recs.size(); ++k) {
        const MainDRec& r = moved.at(k);
        if (r.ZumenNo == CurZumenNo && r.Status == kStatusAlive)
            MainDList[recs.at(k)] = r;
    }
    // The pointer snaps to and picks from the pick list: it must follow the moved data, or
    // the next point would land where the lines were before the move.
    f.BuildPickList();
    f.SetMainPictProc(4);
    f.RedrawMainPict();
}

void RegisterLineEditTools()
{
    auto& t = InputKindTable();
    for (int k : {10, 64})
        t[k].MouseUp = CutLineClick;
    for (int k : {56, 65})
        t[k].MouseUp = JoinLineClick;
    t[60].MouseMove = DeformMove;
    if (t[33].MouseMove != RensenMove) {
        g_copyDragMove = t[33].MouseMove;
        t[33].MouseMove = RensenMove;
    }
}

} // namespace tv

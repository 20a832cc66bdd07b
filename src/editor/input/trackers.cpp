// The trackers of the compartment polygon and of the group and scale lines, and the table
// entries that plug them in.
#include "editor/input/trackers.h"
#include "editor/input/trk_copy.h"

#include "editor/edit/lineedit.h"
#include "editor/edit/selection.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tv {

namespace {

constexpr int kMaxPolygonPoints = 50;
constexpr float kGuideLength = 2000.0f;

void SetPreview(InputState& in, int k, PointRec a, PointRec b)
{
    in.PreviewX1[k] = a.X;
    in.PreviewY1[k] = a.Y;
    in.PreviewX2[k] = b.X;
    in.PreviewY2[k] = b.Y;
}

void SetGuides(InputState& in, int n, float x, float y)
{
    SetPreview(in, n, {x, y}, {x, y + kGuideLength});
    SetPreview(in, n + 1, {x, y}, {x + kGuideLength, y});
}

void PolygonMove(SinInpForm& f, int, int, float x, float y) { f.TrackKukakuPolygon(x, y); }
void LineMove(SinInpForm& f, int, int, float x, float y) { f.TrackLineOrScale(x, y); }

// Kind 5: the point, and the store when the click closed the outline on its first point.
void PolygonClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    // A side of no length would refuse the whole outline at its closing click.
    if (DropRepeatedPoint(f))
        return;
    if (f.Inp.FirstPointHit == 1 && f.Inp.InpStep > 3) {
        f.SaveKukaku(CurZumenNo);
        f.ResetInput(0);
        f.RedrawMainPict();
    }
}

// Kind 31: the section (size, class and thickness, stored with the line) is checked
// before the point is taken, as choosing the tool checked it.
void BeamLineClick(SinInpForm& f, int, int, float x, float y)
{
    if (!f.CheckToolBoxes(ToolCheck::Beam)) {
        f.Inp.InpStep = 0;
        return;
    }
    f.CapturePoint(x, y);
    DropRepeatedPoint(f);
}

// Kind 60: the first click picks the compartment side to be moved.
void DeformSideClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    if (f.Inp.InpStep == 1) {
        f.PickDeformSide();
        f.RedrawMainPict();
    }
}

} // namespace

void CaptureOnClick(SinInpForm& f, int, int, float x, float y)
{
    f.CapturePoint(x, y);
    // The tools that only take points (rectangles, group and scale lines) have no shape
    // with two equal points in a row.
    DropRepeatedPoint(f);
}

bool DropRepeatedPoint(SinInpForm& f)
{
    InputState& in = f.Inp;
    const int k = in.InpStep - 1;
    if (k < 1 || k >= kInpPoints)
        return false;
    const PointRec& p = in.InpPoints[k];
    const PointRec& q = in.InpPoints[k - 1];
    if (p.X != q.X || p.Y != q.Y)
        return false;
    --in.InpStep;
    return true;
}

void RegisterPointerTools()
{
    auto& t = InputKindTable();
    for (int k : {7, 43, 17, 14, 18, 20, 40, 57, 12, 25, 31})
        t[k].ItemCheck = true;
    for (int k : {6, 12, 14, 17, 18, 20, 25, 40, 57})
        if (!t[k].MouseUp)
            t[k].MouseUp = CaptureOnClick;
    t[5].MouseMove = PolygonMove;
    t[5].MouseUp = PolygonClick;
    for (int k : {12, 25, 31})
        t[k].MouseMove = LineMove;
    t[31].MouseUp = BeamLineClick;
    t[60].MouseUp = DeformSideClick;
    RegisterPlacementTools();
    RegisterShapeTools();
    RegisterLineEditTools();
    RegisterCopyTrackers();
    // Last: the selection clicks take the place of any plain point capture set above
    // (the beam-form kinds capture the point and pick the line under it).
    RegisterSelectionClicks();
}

// --- Compartment side pick ---------------------------------------------------------------

void SinInpForm::PickDeformSide()
{
    if (Inp.HitMode != 1 || Inp.HitMainIdx == -1 || Inp.HitPickIdx < 0 || Inp.HitPickIdx >= Disp.PickList.size())
        return;
    const PickRec& p = Disp.PickList.at(Inp.HitPickIdx);
    bool found = false;
    for (SelLineRec& e : Edit.SelLineList)
        if (e.MainIdx == p.MainIdx && e.ElemIdx == p.ElemIdx) {
            e.MainIdx = -1;
            e.ElemIdx = -1;
            found = true;
        }
    if (found)
        return;
    Edit.SelLineList.append(SelLineRec{p.MainIdx, p.ElemIdx, 0});
    // The record may be gone since the pick list was built: then no ends are read.
    if (p.MainIdx < 0 || p.MainIdx >= MainDList.size())
        return;
    const MainDRec& r = MainDList.at(p.MainIdx);
    const QStringList xs = r.Info[3].split(QStringLiteral("･"));
    const QStringList ys = r.Info[4].split(QStringLiteral("･"));
    const int k = p.ElemIdx;
    if (k < 0 || k + 1 >= xs.size() || k + 1 >= ys.size())
        return;
    Inp.PickedLineX1 = float(ReadNumber(xs[k]));
    Inp.PickedLineY1 = float(ReadNumber(ys[k]));
    Inp.PickedLineX2 = float(ReadNumber(xs[k + 1]));
    Inp.PickedLineY2 = float(ReadNumber(ys[k + 1]));
}

// --- Compartment polygon ---------------------------------------------------------------

void SinInpForm::TrackKukakuPolygon(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    const int n = Inp.InpStep;
    if (n <= 0)
        return;
    if (n > kMaxPolygonPoints) {
        Msg(QStringLiteral("ポイント数は50までです。"), kConfirmTitle, MsgButtons::Ok);
        ResetInput(0);
        RedrawMainPict();
        return;
    }
    if (n == 1) {
        Inp.EnterFinish = 0;
        ErasePreviewLines(Inp.DrawnCount);
        const PointRec s = ToSurface(Inp.InpPoints[0]);
        SetPreview(Inp, 0, s, RubberEnd(s, {x, y}));
        SetGuides(Inp, 1, x, y);
        DrawPreviewLines(1);
        return;
    }
    // On the first point the last rubber band stays: the next click closes the outline.
    if (IsPolygonClosed(x, y))
        return;
    ErasePreviewLines(Inp.DrawnCount);
    PointRec t{x, y};
    if (Inp.SameXYMode == 1)
        t.X = Inp.SameXYPosX;
    else if (Inp.SameXYMode == 2)
        t.Y = Inp.SameXYPosY;
    const PointRec s = ToSurface(Inp.InpPoints[n - 1]);
    SetPreview(Inp, 0, s, RubberEnd(s, t));
    for (int i = 1; i < n; ++i)
        SetPreview(Inp, i, ToSurface(Inp.InpPoints[i - 1]), ToSurface(Inp.InpPoints[i]));
    SetGuides(Inp, n, x, y);
    DrawPreviewLines(n);
}

// --- Group lines and the scale line ------------------------------------------------------------

void SinInpForm::TrackLineOrScale(float x, float y)
{
    // A double click on the last point gives a second release before the completing move:
    // the shape is completed from the clicks it needs, not left stuck past its last step.
    if (Inp.InpStep > 2)
        Inp.InpStep = 2;
    const int step = Inp.InpStep;
    if (step == 0) {
        // An Enter with no point traced has nothing to end; kept, it would end the next
        // line at its first move and lose its first click.
        Inp.EnterFinish = 0;
        return;
    }
    if (step == 1 && Inp.EnterFinish == 1) {
        // Enter ends a chain whose next line has no second point yet.
        ErasePreviewLines(Inp.ErasedCount);
        SelectInputKind(CurInputKind, 0);
        return;
    }
    if (step == 1) {
        Inp.EnterFinish = 0;
        Inp.PreviewColor = 0x00FF00;
        ErasePreviewLines(Inp.DrawnCount);
        const PointRec s = ToSurface(Inp.InpPoints[0]);
        const PointRec e = RubberEnd(s, {x, y});
        SetPreview(Inp, 0, s, e);
        DrawPreviewLines(1);
        const PointRec a = ToDrawing(s);
        const PointRec b = ToDrawing(e);
        LenHyojiTx->setText(FormatMeter(GetDistance(a.X, a.Y, b.X, b.Y) * CurScale, 0));
        return;
    }
    if (step != 2)
        return;
    ErasePreviewLines(Inp.DrawnCount);
    const PointRec s = ToSurface(Inp.InpPoints[0]);
    const PointRec e = RubberEnd(s, ToSurface(Inp.InpPoints[1]));
    SetPreview(Inp, 0, s, e);
    Inp.ShapePoints = {ToDrawing(s), ToDrawing(e)};
    const int kind = CurInputKind;
    if (kind == 12) {
        SaveBuiGroupLines(CurZumenNo);
        if (RensenOp[1]->isChecked()) {
            Inp.InpPoints[0] = Inp.LastCapPoint;
            Inp.InpStep = 1;
        } else {
            ResetInput(0);
            RedrawMainPict();
        }
    } else if (kind == 25) {
        SaveScale(CurZumenNo);
        ResetInput(0);
        RedrawMainPict();
    } else if (kind == 31) {
        SaveBuiGroupLines(CurZumenNo);
        ResetInput(0);
        RedrawMainPict();
    }
    BuildPickList();
}

} // namespace tv

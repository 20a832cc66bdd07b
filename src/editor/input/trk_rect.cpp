// The rectangle trackers: a rectangle along the axis angle from a base point and a
// diagonal point (kinds 14, 18, 20, 40), and a rectangle from a base side and its depth
// (kind 57). Both may take their side lengths in millimetres from the panel's B and D
// boxes, and store the shape on the first pointer move after the last click.
#include "editor/boxrules.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <QLineEdit>

namespace tv {

namespace {

constexpr float kConstructionLength = 1000.0f;

struct SizeBoxes {
    bool Sized = false;  // some box holds text
    float B = 0.0f;      // surface units; 0 = not given
    float D = 0.0f;
};

// The B and D boxes of the kind, converted from millimetres to surface units.
SizeBoxes ReadSizes(const SinInpForm& f, int kind)
{
    SizeBoxes s;
    int b = -1, d = -1;
    if (kind == 14 || kind == 57) {
        b = 0;
        d = 1;
    } else if (kind == 40) {
        b = 21;
        d = 22;
    }
    if (b < 0)
        return s;
    const QString bt = f.InpTx[b]->text();
    const QString dt = f.InpTx[d]->text();
    s.Sized = !bt.isEmpty() || !dt.isEmpty();
    const float r = BaseZoom / CurZoom;
    // A box the tool refuses (its move refuses the input first) gives nothing.
    auto toSurface = [&](const QString& t) {
        const float mm = float(BoxNumber(t, kSideRange));
        return CurScale == 0.0f ? 0.0f : mm * r / CurScale;
    };
    s.B = toSurface(bt);
    s.D = toSurface(dt);
    return s;
}

void SetEntry(InputState& in, int k, PointRec a, PointRec b)
{
    in.PreviewX1[k] = a.X;
    in.PreviewY1[k] = a.Y;
    in.PreviewX2[k] = b.X;
    in.PreviewY2[k] = b.Y;
}

void SetSides(InputState& in, PointRec c0, PointRec c1, PointRec c2, PointRec c3)
{
    SetEntry(in, 0, c0, c1);
    SetEntry(in, 1, c1, c2);
    SetEntry(in, 2, c2, c3);
    SetEntry(in, 3, c3, c0);
}

PointRec Start(const SegRec& s) { return {s.X1, s.Y1}; }
PointRec End(const SegRec& s) { return {s.X2, s.Y2}; }
SegRec Seg(PointRec a, PointRec b) { return {a.X, a.Y, b.X, b.Y}; }
PointRec Foot(const SegRec& s, PointRec q) { return GetFootPoint(s.X1, s.Y1, s.X2, s.Y2, q); }

// The side moved parallel onto the pointer's distance from it, towards the pointer.
SegRec MovedThrough(const SegRec& side, PointRec q) { return OffsetLineViewToPoint(side, q, GetLineDistanceView(side, q)); }

} // namespace

void SinInpForm::TrackRectangle(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    const int kind = CurInputKind;
    const SizeBoxes sz = ReadSizes(*this, kind);
    // A double click on the last point gives a second release before the completing move:
    // the shape is completed from the clicks it needs, not left stuck past its last step.
    if (Inp.InpStep > 2)
        Inp.InpStep = 2;
    const int step = Inp.InpStep;
    if (step != 1 && step != 2)
        return;
    const PointRec pointer{x, y};
    const PointRec b0 = ToSurface(Inp.InpPoints[0]);
    const float a = IsAt45() ? GetSnapAngle(b0.X, b0.Y, x, y, AxisAngle()) : AxisAngle();
    const SegRec axis = Seg(b0, GetPolarPoint(b0.X, b0.Y, kConstructionLength, float(a)));
    const SegRec cross = Seg(b0, GetPolarPoint(b0.X, b0.Y, kConstructionLength, float(a + 90.0f)));
    if (!sz.Sized) {
        const PointRec q = step == 2 ? ToSurface(Inp.InpPoints[1]) : pointer;
        SetSides(Inp, b0, Foot(axis, q), q, Foot(cross, q));
    } else {
        const PointRec q = pointer;
        const PointRec f0 = sz.B != 0.0f ? Start(OffsetLineToPoint(cross, q, sz.B)) : Foot(axis, q);
        const SegRec side = Seg(b0, f0);
        PointRec c = q;
        PointRec f1;
        if (sz.D != 0.0f) {
            const SegRec moved = OffsetLineToPoint(side, q, sz.D);
            c = End(moved);
            f1 = Start(moved);
        } else if (sz.B != 0.0f) {
            c = End(MovedThrough(side, q));
            f1 = Foot(cross, c);
        } else {
            f1 = Foot(cross, q);
        }
        SetSides(Inp, b0, f0, c, f1);
    }
    if (step == 1) {
        ErasePreviewLines(Inp.DrawnCount);
        DrawPreviewLines(4);
        return;
    }
    Inp.ShapePoints.clear();
    for (int k = 0; k < 4; ++k) {
        Inp.ShapePoints.append(ToDrawing({Inp.PreviewX1[k], Inp.PreviewY1[k]}));
        Inp.ShapePoints.append(ToDrawing({Inp.PreviewX2[k], Inp.PreviewY2[k]}));
    }
    if (Win.CurCategory == CategoryKukaku && IsKukakuOverlap(CurZumenNo, 4, -1, 1)) {
        Msg(QStringLiteral("既存の区画に重なっています。処理できません。"), kConfirmTitle, MsgButtons::Ok);
        SelectInputKind(CurInputKind, 1);
        return;
    }
    if (kind == 20)
        SaveKukaku(CurZumenNo);
    else
        SaveAreaShape(CurZumenNo);
    ResetInput(0);
    RedrawMainPict();
}

void SinInpForm::TrackBDRectangle(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    if (Inp.InpStep > 3)  // a double click on the third point, as in TrackRectangle
        Inp.InpStep = 3;
    const int step = Inp.InpStep;
    if (step < 1)
        return;
    const PointRec q{x, y};
    const PointRec b0 = ToSurface(Inp.InpPoints[0]);
    if (step == 1) {
        SetEntry(Inp, 0, b0, q);
        ErasePreviewLines(Inp.DrawnCount);
        DrawPreviewLines(1);
        return;
    }
    ErasePreviewLines(Inp.DrawnCount);
    const PointRec b1 = ToSurface(Inp.InpPoints[1]);
    const SizeBoxes sz = ReadSizes(*this, 57);
    if (sz.Sized && (sz.B != 0.0f || sz.D != 0.0f)) {
        PointRec e1 = b1;
        if (sz.B != 0.0f) {
            const float a = GetAngle(b0.X, b0.Y, b1.X, b1.Y);
            const SegRec cross = Seg(b0, GetPolarPoint(b0.X, b0.Y, kConstructionLength, float(a + 90.0f)));
            e1 = Start(OffsetLineToPoint(cross, q, sz.B));
        }
        const SegRec side = Seg(b0, e1);
        const SegRec moved = sz.D != 0.0f ? OffsetLineToPoint(side, q, sz.D) : MovedThrough(side, q);
        SetSides(Inp, b0, e1, End(moved), Start(moved));
    } else {
        // Both boxes empty, or both reading 0: the depth follows the pointer (step 2) or
        // the third click (step 3); the pointer chooses the side.
        const SegRec base = Seg(b0, b1);
        const PointRec depthAt = step == 3 ? ToSurface(Inp.InpPoints[2]) : q;
        const float t = GetLineDistance(base.X1, base.Y1, base.X2, base.Y2, depthAt);
        const SegRec moved = OffsetLineToPoint(base, q, t);
        SetSides(Inp, b0, b1, End(moved), Start(moved));
    }
    if (step == 2) {
        DrawPreviewLines(4);
        return;
    }
    Inp.ShapePoints.clear();
    for (int k = 0; k < 4; ++k) {
        Inp.ShapePoints.append(ToDrawing({Inp.PreviewX1[k], Inp.PreviewY1[k]}));
        Inp.ShapePoints.append(ToDrawing({Inp.PreviewX2[k], Inp.PreviewY2[k]}));
    }
    SaveAreaShape(CurZumenNo);
    ResetInput(0);
    RedrawMainPict();
}

} // namespace tv

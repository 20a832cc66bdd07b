// The beam-form tracker: a strip of the typed width along one picked line (kind 15) or
// across between two picked lines (kind 8).
#include "editor/boxrules.h"
#include "editor/sininpform.h"

#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <QLineEdit>

namespace tv {

namespace {

// Fills preview entry k with the segment from a to b in picture units; the caller passes the count
// of filled entries to DrawPreviewLines.
void SetEntry(InputState& in, int k, PointRec a, PointRec b)
{
    in.PreviewX1[k] = a.X;
    in.PreviewY1[k] = a.Y;
    in.PreviewX2[k] = b.X;
    in.PreviewY2[k] = b.Y;
}

PointRec Foot(const SegRec& s, PointRec p) { return GetFootPoint(s.X1, s.Y1, s.X2, s.Y2, p); }

} // namespace

void SinInpForm::TrackHarikata(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    if (Inp.InpStep > 3)  // a double click on the last pick: the form is stored once
        Inp.InpStep = 3;
    const int step = Inp.InpStep;
    const int kind = CurInputKind;
    if (step <= 0)
        return;
    // The move after the last pick stores the form: for kind 15 that is the move after the second
    // pick, for kind 8 the move after the third.
    if (step == 3 || (step == 2 && kind == 15)) {
        SaveHarikata(CurZumenNo);
        ResetInput(0);
        RedrawMainPict();
        return;
    }
    auto surface = [this](const SegRec& s) {
        const PointRec a = ToSurface({s.X1, s.Y1});
        const PointRec b = ToSurface({s.X2, s.Y2});
        return SegRec{a.X, a.Y, b.X, b.Y};
    };
    const PointRec p{x, y};
    const SegRec l0 = surface(Inp.HitLines[0]);
    // The width in millimetres on the picture; a drawing without a scale gives none.
    const float r = BaseZoom / CurZoom;
    // Example: a typed 300 with r 1 and CurScale 100 gives a strip 3 units wide.
    const float w = CurScale > 0.0f ? float(BoxNumber(InpTx[5]->text(), kSectionRange)) * r / CurScale : 0.0f;
    if (step == 1) {
        Inp.EnterFinish = 0;
        ErasePreviewLines(Inp.DrawnCount);
        // Entry 0 is the perpendicular from the first line to the pointer; kind 8 shows only this
        // until its second line is picked.
        SetEntry(Inp, 0, Foot(l0, p), p);
        if (kind == 8) {
            DrawPreviewLines(1);
            return;
        }
        const SegRec l1 = OffsetLineToPoint(l0, p, w);
        SetEntry(Inp, 1, {l1.X1, l1.Y1}, {l1.X2, l1.Y2});
        DrawPreviewLines(2);
        const PointRec a = ToDrawing({l0.X1, l0.Y1});
        const PointRec b = ToDrawing({l0.X2, l0.Y2});
        const PointRec c = ToDrawing({l1.X2, l1.Y2});
        const PointRec d = ToDrawing({l1.X1, l1.Y1});
        // Edges as endpoint pairs in drawing units. c is taken from the offset line's far end, so
        // a, b, c, d walk around the strip without crossing.
        Inp.ShapePoints = {a, b, b, c, c, d, d, a};
        return;
    }
    // Kind 8, both lines picked.
    ErasePreviewLines(Inp.DrawnCount);
    const SegRec l1 = surface(Inp.HitLines[1]);
    const PointRec f0 = Foot(l0, p);
    const PointRec f1 = Foot(l1, p);
    // The cross line through both feet is extended so that its two offsets still meet both picked
    // lines.
    const SegRec c = ExtendLine({f0.X, f0.Y, f1.X, f1.Y}, 2, 1000.0f);
    SetEntry(Inp, 0, {c.X1, c.Y1}, {c.X2, c.Y2});
    const SegRec s0 = OffsetLine(c, -w / 2.0f);
    const SegRec s1 = OffsetLine(c, w / 2.0f);
    const PointRec k0 = GetCrossPoint(s0, l0);
    const PointRec k1 = GetCrossPoint(s0, l1);
    const PointRec k3 = GetCrossPoint(s1, l1);
    const PointRec k2 = GetCrossPoint(s1, l0);
    SetEntry(Inp, 1, k0, k1);
    SetEntry(Inp, 2, k2, k3);
    DrawPreviewLines(3);
    const PointRec d0 = ToDrawing(k0);
    const PointRec d1 = ToDrawing(k1);
    const PointRec d2 = ToDrawing(k2);
    const PointRec d3 = ToDrawing(k3);
    // The order d0, d1, d3, d2 runs along s0, l1, s1 and l0 in turn, which closes the strip.
    Inp.ShapePoints = {d0, d1, d1, d3, d3, d2, d2, d0};
}

} // namespace tv

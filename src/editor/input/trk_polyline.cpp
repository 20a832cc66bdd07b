// The length polyline (kind 17, up to 50 points, ended by Enter) and the three-point
// shapes (kinds 7 and 43, stored by their third click).
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <QLineEdit>

namespace tv {

namespace {

constexpr int kMaxPolylinePoints = 50;

void SetEntry(InputState& in, int k, PointRec a, PointRec b)
{
    in.PreviewX1[k] = a.X;
    in.PreviewY1[k] = a.Y;
    in.PreviewX2[k] = b.X;
    in.PreviewY2[k] = b.Y;
}

} // namespace

void SinInpForm::TrackPolyline(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    const int n = Inp.InpStep;
    if (n <= 0)
        return;
    // The fixed edges always come from the clicked points: an Enter or a click that
    // arrives before the next move finds them complete.
    auto fixEdges = [this](int points) {
        for (int i = 1; i < points; ++i)
            SetEntry(Inp, i, ToSurface(Inp.InpPoints[i - 1]), ToSurface(Inp.InpPoints[i]));
    };
    auto readOut = [this]() {
        const PointRec a = ToDrawing({Inp.PreviewX1[0], Inp.PreviewY1[0]});
        const PointRec b = ToDrawing({Inp.PreviewX2[0], Inp.PreviewY2[0]});
        LenHyojiTx->setText(FormatMeter(GetDistance(a.X, a.Y, b.X, b.Y) * CurScale, 0));
    };
    if (n > kMaxPolylinePoints) {
        // The polyline through the first 50 points is stored; later points are dropped.
        fixEdges(kMaxPolylinePoints);
        Inp.InpStep = kMaxPolylinePoints;
        SaveNagasaLines();
        ResetInput(0);
        RedrawMainPict();
        Msg(QStringLiteral("ポイント数は50までです。"), kConfirmTitle, MsgButtons::Ok);
        return;
    }
    if (n == 1) {
        Inp.EnterFinish = 0;
        ErasePreviewLines(Inp.DrawnCount);
        const PointRec s = ToSurface(Inp.InpPoints[0]);
        SetEntry(Inp, 0, s, RubberEnd(s, {x, y}));
        DrawPreviewLines(1);
        readOut();
        return;
    }
    if (Inp.EnterFinish == 1) {
        fixEdges(n);
        SaveNagasaLines();
        ResetInput(0);
        RedrawMainPict();
        return;
    }
    ErasePreviewLines(Inp.DrawnCount);
    const PointRec t = ShiftDown == 1 ? ToSurface(LinePoint) : PointRec{x, y};
    const PointRec s = ToSurface(Inp.InpPoints[n - 1]);
    SetEntry(Inp, 0, s, RubberEnd(s, t));
    fixEdges(n);
    DrawPreviewLines(n);
    readOut();
}

void SinInpForm::TrackTriangle(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    const int n = Inp.InpStep;
    if (n == 1) {
        Inp.EnterFinish = 0;
        ErasePreviewLines(Inp.DrawnCount);
        const PointRec s = ToSurface(Inp.InpPoints[0]);
        SetEntry(Inp, 0, s, RubberEnd(s, {x, y}));
        DrawPreviewLines(1);
    } else if (n == 2) {
        ErasePreviewLines(Inp.DrawnCount);
        const PointRec p0 = ToSurface(Inp.InpPoints[0]);
        const PointRec p1 = ToSurface(Inp.InpPoints[1]);
        const PointRec e = RubberEnd(p1, {x, y});
        SetEntry(Inp, 0, p1, e);
        SetEntry(Inp, 1, p0, p1);
        SetEntry(Inp, 2, e, p0);
        DrawPreviewLines(3);
    }
}

} // namespace tv

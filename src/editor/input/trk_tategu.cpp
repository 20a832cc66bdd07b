// The fitting tracker (kind 6): a small square follows the pointer; the click lays the
// fitting as a short segment at right angles across the line under the pointer.
#include "editor/input/trackers.h"

#include "editor/display/mainpict.h"
#include "editor/sininpform.h"

#include "store/geometry.h"
#include "store/globals.h"

namespace tv {

namespace {

// The fitting's size on the drawing (drawing units).
constexpr float kTateguSize = 3.0f;

} // namespace

void TateguClick(SinInpForm& f, int, int, float x, float y)
{
    // A second click before the placing move (a double click) places the fitting once.
    if (f.Inp.InpStep > 1) {
        f.Inp.InpStep = 1;
        return;
    }
    f.CapturePoint(x, y);
    // The hit cursor shows exactly while the pointer's foot lies on a line; otherwise the
    // line and the point kept from an earlier move are not where the user clicked.
    if (f.Inp.HitMainIdx == -1 || f.MainPict->MousePointer() != 99)
        f.Inp.InpStep = 0;
}

void SinInpForm::TrackTategu(float x, float y)
{
    Inp.PreviewColor = 0x00FF00;
    if (Inp.InpStep == 0) {
        const float h = kTateguSize * (BaseZoom / CurZoom) / 2.0f;
        const float e[5][4] = {{x - h, y - h, x - h, y + h},
                               {x - h, y + h, x + h, y + h},
                               {x + h, y + h, x + h, y - h},
                               {x + h, y - h, x - h, y - h},
                               {x, y + h, x, y - h}};
        for (int i = 0; i < 5; ++i) {
            Inp.PreviewX1[i] = e[i][0];
            Inp.PreviewY1[i] = e[i][1];
            Inp.PreviewX2[i] = e[i][2];
            Inp.PreviewY2[i] = e[i][3];
        }
        ErasePreviewLines(Inp.DrawnCount);
        DrawPreviewLines(5);
        return;
    }
    if (Inp.InpStep != 1)
        return;
    Inp.ShapePoints = QList<PointRec>(4);
    const SegRec& l = Inp.HitLines[0];
    const float a = GetAngle(l.X1, l.Y1, l.X2, l.Y2);
    float a1 = a + 90.0f;
    if (a1 >= 360.0f)
        a1 -= 360.0f;
    float a2 = a + 270.0f;
    if (a2 >= 360.0f)
        a2 -= 360.0f;
    Inp.ShapePoints[0] = GetPolarPoint(LinePoint.X, LinePoint.Y, kTateguSize / 2.0f, a1);
    Inp.ShapePoints[1] = GetPolarPoint(LinePoint.X, LinePoint.Y, kTateguSize / 2.0f, a2);
    SaveTategu(CurZumenNo);
    ResetInput(0);
    RedrawMainPict();
}

} // namespace tv

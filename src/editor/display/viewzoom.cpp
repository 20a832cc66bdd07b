// The zoom steps, the F4 zoom, the window zoom with its drag gestures, the one saved view
// and the wheel.
#include "editor/display/zoom.h"
#include "editor/sininpform.h"

#include "editor/display/mainpict.h"
#include "platform/cursors.h"
#include "store/geometry.h"
#include "store/numbers.h"

#include <QLineEdit>

#include <cmath>

namespace tv {

namespace {

const Colour kZoomRectColour = 255;  // red, drawn with the inverting pen

// The view is split between the display state (the two offsets) and the global CurZoom; these two
// gather it into one ViewValues for the zoom arithmetic and spread a result back.
ViewValues CurrentView(const DisplayState& d) { return {d.ViewOffsetX, d.ViewOffsetY, CurZoom}; }

void SetView(DisplayState& d, const ViewValues& v)
{
    d.ViewOffsetX = v.OffsetX;
    d.ViewOffsetY = v.OffsetY;
    CurZoom = v.CurZoom;
}

} // namespace

// Only one previous view is kept: each call overwrites it with the current offsets and zoom.
void SinInpForm::SaveView()
{
    Disp.PrevViewOffsetX = Disp.ViewOffsetX;
    Disp.PrevViewOffsetY = Disp.ViewOffsetY;
    Disp.PrevCurZoom = CurZoom;
}

void SinInpForm::ShowPrevView()
{
    // The saved view is read before SaveView overwrites it, so the current and saved views swap
    // and a second call returns to where the first started.
    const ViewValues kept{Disp.PrevViewOffsetX, Disp.PrevViewOffsetY, Disp.PrevCurZoom};
    SaveView();
    SetView(Disp, kept);
    SetMainPictProc(4);
    RedrawMainPict();
}

void SinInpForm::ZoomStep(int zoomOut)
{
    // A zoom of 0 is taken as BaseZoom, so the ratio BaseZoom / CurZoom starts at 1; the step only
    // sets the view, and the caller repaints.
    if (CurZoom == 0.0f)
        CurZoom = BaseZoom;
    SetView(Disp, ZoomStepView(CurrentView(Disp), BaseZoom, MainPict->widthMm(), MainPict->heightMm(), zoomOut,
                               LastMouse.Shift == 1));
}

void SinInpForm::ToggleMouseZoom()
{
    if (CurZoom == 0.0f)
        CurZoom = BaseZoom;
    // Only a number as a whole counts; "12a", like 0, zooms nothing. A negative value
    // would turn the view inside out and is refused the same way.
    bool ok = false;
    const double z = ZoomTx->text().trimmed().toDouble(&ok);
    if (!ok || !(z > 0.0) || !std::isfinite(z))
        return;
    // MouseZoomValue holds the zoom this toggle last set; while the view is still at it, the press
    // goes back to the view saved before that zoom instead of zooming again.
    if (Disp.MouseZoomValue != CurZoom) {
        SaveView();
        SetView(Disp, MouseZoomView(CurrentView(Disp), BaseZoom, MainPict->widthMm(), MainPict->heightMm(),
                                    z, LastMouse.X, LastMouse.Y));
        Disp.MouseZoomValue = CurZoom;
        SetMainPictProc(4);
        RedrawMainPict();
        return;
    }
    ShowPrevView();
}

void SinInpForm::StartZoomWindow()
{
    Inp.WinZoomOn = 1;
    Inp.DrawnCount = 0;
    Inp.WinZoomDrag = 1;
    SaveView();
    MainPict->DrawWidth = 2;
    MainPict->MouseIcon = LoadTreeCursor(QStringLiteral("Zoom.cur"));
    MainPict->setMousePointer(99);
}

void SinInpForm::ZoomWindowMouseUp(int button, float x, float y)
{
    // Only buttons 1 and 4 place a corner; the first release sets the first corner and every later
    // one overwrites the second.
    if (button != 1 && button != 4)
        return;
    Inp.WinZoomCorner += 1;
    if (Inp.WinZoomCorner == 1) {
        Inp.WinZoomX1 = x - Disp.ViewOffsetX;
        Inp.WinZoomY1 = y - Disp.ViewOffsetY;
    } else {
        Inp.WinZoomX2 = x - Disp.ViewOffsetX;
        Inp.WinZoomY2 = y - Disp.ViewOffsetY;
    }
}

void SinInpForm::TrackZoomWindow(float x, float y)
{
    ClearPreviewBuffers(Inp, 1);
    // The four kept sides are drawn with the inverting pen, so drawing them a second time takes
    // them off again.
    auto drawKept = [this]() {
        for (int i = 0; i < 4; ++i)
            MainPict->Line(Inp.DrawnX1[i], Inp.DrawnY1[i], Inp.DrawnX2[i], Inp.DrawnY2[i], kZoomRectColour);
    };
    if (Inp.WinZoomCorner == 1) {
        // With a rectangle already drawn, this first call erases it before the new one is kept and
        // drawn.
        if (Inp.DrawnCount == 1)
            drawKept();
        const float cx = Inp.WinZoomX1 + Disp.ViewOffsetX;
        const float cy = Inp.WinZoomY1 + Disp.ViewOffsetY;
        // The points go round the rectangle from the first corner, and side i runs from point i to
        // point i + 1, so point 2 is the pointer, opposite the first corner.
        const float xs[5] = {cx, cx, x, x, cx};
        const float ys[5] = {cy, y, y, cy, cy};
        for (int i = 0; i < 4; ++i) {
            Inp.DrawnX1[i] = xs[i];
            Inp.DrawnY1[i] = ys[i];
            Inp.DrawnX2[i] = xs[i + 1];
            Inp.DrawnY2[i] = ys[i + 1];
        }
        drawKept();
        Inp.DrawnCount = 1;
        MainPict->flush();
        return;
    }
    if (Inp.WinZoomCorner != 2)
        return;
    drawKept();
    MainPict->flush();

    auto zoomToWindow = [this]() {
        SaveView();
        ViewValues v = CurrentView(Disp);
        // The window zoomed to is the last tracked rectangle, from its first corner to point 2, in
        // surface millimetres.
        if (!WindowZoomView(v, BaseZoom, MainPict->widthMm(), MainPict->heightMm(), Inp.DrawnX1[0], Inp.DrawnY1[0],
                            Inp.DrawnX1[2], Inp.DrawnY1[2]))
            return false;
        SetView(Disp, v);
        SetMainPictProc(3);
        RedrawMainPict();
        return true;
    };

    const float x1 = Inp.WinZoomX1, y1 = Inp.WinZoomY1, x2 = Inp.WinZoomX2, y2 = Inp.WinZoomY2;
    const float d = GetLineLength(x1, y1, x2, y2, 3);
    // A drag shorter than 100 (GetLineLength in its mode 3) pans instead: the release point moves
    // to (123.5, 78.0) on the surface at the same zoom.
    if (d < 100.0f) {
        Disp.ViewOffsetX += 123.5f - x;
        Disp.ViewOffsetY += 78.0f - y;
        SetMainPictProc(4);
        RedrawMainPict();
    } else if (Inp.WinZoomDrag == 0) {
        if (!zoomToWindow())
            return;  // the window zoom stays pending
    } else if (x1 < x2 && y1 > y2) {
        SaveView();
        SetMainPictProc(1);
        ShowWholeView();
    } else if (x1 > x2 && y1 < y2) {
        ShowPrevView();
    } else if (x1 != x2) {
        if (!zoomToWindow())
            return;
    }
    ResetInput(1);
}

void SinInpForm::ViewCmdGd_Click(int index)
{
    switch (index) {
    case 0:
        SetMainPictProc(1);
        ShowWholeView();
        break;
    case 1:
        StartZoomWindow();
        break;
    case 2:
        ShowPrevView();
        break;
    default:
        break;
    }
}

void SinInpForm::m_CWheel_MouseWheel(int iniVector)
{
    // The wheel stays off until the hidden gesture has turned it on.
    if (NoWheelHook != 0)
        return;
    // DrawnCount 0 keeps the next tracking move from drawing the kept sides again after the redraw
    // below.
    Inp.DrawnCount = 0;
    // -1 steps out and 1 steps in; any other value leaves the view and the picture alone.
    if (iniVector == -1)
        ZoomStep(1);
    else if (iniVector == 1)
        ZoomStep(0);
    else
        return;
    SetMainPictProc(3);
    RedrawMainPict();
}

} // namespace tv

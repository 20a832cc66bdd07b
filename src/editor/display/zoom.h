#pragma once
// The zoom arithmetic of the trace editor: a step about the middle of the surface, the
// fixed magnification around the pointer (F4) and the zoom to a window drawn with the
// mouse. All values are surface millimetres; the view ratio is baseZoom / curZoom and a
// drawing point v shows at v * ratio + offset.
namespace tv {

struct ViewValues {
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    float CurZoom = 0.0f;
};

// One zoom step; zoomOut 0 in, 1 out. shiftHeld doubles the margin (27 mm, 54 with Shift)
// that the step takes off (or adds to) each side of the surface w x h.
ViewValues ZoomStepView(const ViewValues& v, float baseZoom, double w, double h, int zoomOut, bool shiftHeld);

// The F4 zoom: z drawing units fill the surface in its tighter direction, the point under
// the pointer (px, py) goes to the middle.
ViewValues MouseZoomView(const ViewValues& v, float baseZoom, double w, double h, double z, float px, float py);

// The zoom to the window whose opposite corners are (x1, y1) and (x2, y2) on the surface.
// False (and v unchanged) when the window has no width or no height.
bool WindowZoomView(ViewValues& v, float baseZoom, double w, double h, float x1, float y1, float x2, float y2);

} // namespace tv

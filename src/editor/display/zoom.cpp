#include "editor/display/zoom.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// A value rounded to a single. Going through memory keeps the optimiser from dropping the
// rounding: GCC's vectoriser folds a float round trip between doubles away when it pairs
// the x and y sums.
float Single(double value)
{
    volatile float kept = float(value);
    return kept;
}

// The new view ratio that fits a window of a x b millimetres (at the old ratio) into the
// surface w x h: the smaller of the two directions. Only the comparison is made on the two
// quotients rounded to singles; the ratio itself, like every other intermediate of the
// view arithmetic, stays double until it lands in a stored single.
double FitRatio(double w, double h, double a, double b)
{
    const float sx = Single(w / a);
    const float sy = Single(h / b);
    return sy >= sx ? w / a : h / b;
}

// New offsets that bring the point (cx, cy), measured from the old offset, to the middle.
void Recentre(ViewValues& v, double r, double s, double w, double h, double cx, double cy)
{
    // Half the surface at the old ratio, a single like every stored view value.
    const float halfX = Single(w / 2.0 / r);
    const float halfY = Single(h / 2.0 / r);
    v.OffsetX = float(-cx / r * s + halfX);
    v.OffsetY = float(-cy / r * s + halfY);
}

} // namespace

ViewValues ZoomStepView(const ViewValues& v, float baseZoom, double w, double h, int zoomOut, bool shiftHeld)
{
    double m = shiftHeld ? 54.0 : 27.0;
    if (zoomOut == 1)
        m = -m;
    const double r = double(baseZoom) / double(v.CurZoom);
    const double a = (w - 2.0 * m) / r;
    const double b = (h - 2.0 * m) / r;
    const double s = FitRatio(w, h, a, b);
    ViewValues out = v;
    out.CurZoom = float(baseZoom / s);
    Recentre(out, r, s, w, h, a / 2.0 + m - v.OffsetX, b / 2.0 + m - v.OffsetY);
    return out;
}

ViewValues MouseZoomView(const ViewValues& v, float baseZoom, double w, double h, double z, float px, float py)
{
    const double r = double(baseZoom) / double(v.CurZoom);
    const double s = FitRatio(w, h, z, z);
    const double ex = px - v.OffsetX - (r - 1.0) * 5.0;
    const double ey = py - v.OffsetY - (r - 1.0) * 5.0;
    ViewValues out = v;
    out.CurZoom = float(baseZoom / s);
    Recentre(out, r, s, w, h, ex, ey);
    return out;
}

bool WindowZoomView(ViewValues& v, float baseZoom, double w, double h, float x1, float y1, float x2, float y2)
{
    const double r = double(baseZoom) / double(v.CurZoom);
    const double wx = std::fabs(double(x1) - double(x2)) / r;
    const double wy = std::fabs(double(y1) - double(y2)) / r;
    if (wx == 0.0 || wy == 0.0)
        return false;
    const double s = FitRatio(w, h, wx, wy);
    const double cx = wx / 2.0 + double(std::min(x1, x2)) - double(v.OffsetX);
    const double cy = wy / 2.0 + double(std::min(y1, y2)) - double(v.OffsetY);
    v.CurZoom = float(baseZoom / s);
    Recentre(v, r, s, w, h, cx, cy);
    return true;
}

} // namespace tv

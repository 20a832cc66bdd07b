#include "store/geometry.h"

#include "store/globals.h"
#include "store/numbers.h"
#include "store/text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tv {

namespace {

// The direction routines have always worked with this value of pi; the truncated angles
// that users and stored data see depend on it (an exact up-left diagonal reads 134.9).
constexpr double kPiDir = 3.141592;
constexpr double kHalfPiDir = kPiDir / 2;
constexpr double kThreeHalfPiDir = 4.712388;
constexpr double kTwoPiDir = 6.283184;
// The polar point uses a longer pi, the rotation pi as a float.
constexpr double kPiPolar = 3.1415926535;
constexpr float kPiRotate = 3.1415927f;

const QString kSep = QStringLiteral("･");

// Direction in degrees, truncated to one decimal, before the fold of 360 to 0. It stays
// in double until the truncation so that the truncation acts on the direction itself and
// not on a float rounding of it.
double TruncatedDirection(float x1, float y1, float x2, float y2)
{
    const double dx = double(x2) - double(x1);
    const double dy = double(y1) - double(y2);  // upward component
    double a = 0;
    if (dx == 0) {
        if (dy > 0)
            a = kHalfPiDir;
        else if (dy < 0)
            a = kThreeHalfPiDir;
        else
            a = 0;
    } else if (dx > 0) {
        if (dy == 0) {
            a = 0;
        } else {
            a = std::atan(dy / dx);
            if (dy < 0)
                a += kTwoPiDir;
        }
    } else {
        a = dy == 0 ? kPiDir : std::atan(dy / dx) + kPiDir;
    }
    const double d = std::fabs(a * 180.0 / kPiDir);
    return std::floor(d * 10.0) / 10.0;
}

// 360 is taken off once when above 360, then 360 is added once when negative.
void NormaliseAngle(float& angle)
{
    if (angle > 360)
        angle -= 360;
    if (angle < 0)
        angle += 360;
}

// CurZoom is set by the trace editor before any view routine runs; a zero or broken
// factor would spread infinities into stored coordinates, so such a view leaves the
// segment alone.
bool ZoomUsable()
{
    return CurZoom != 0 && std::isfinite(CurZoom);
}

SegRec OffsetBy(const SegRec& seg, double dist, bool view, const PointRec* towards)
{
    double ux = double(seg.X2) - double(seg.X1);
    double uy = double(seg.Y2) - double(seg.Y1);
    if (view) {
        if (!ZoomUsable())
            return seg;
        ux /= CurZoom;
        uy /= CurZoom;
    }
    if (ux * ux + uy * uy < 0.00001)
        return seg;
    const double ox = double(seg.X2) - double(seg.X1);
    const double oy = double(seg.Y2) - double(seg.Y1);
    const double len = std::sqrt(ox * ox + oy * oy);
    double side = 1;
    if (towards) {
        const double c = (double(towards->Y) - seg.Y1) * ux - (double(towards->X) - seg.X1) * uy;
        side = c > 0 ? 1 : -1;
    }
    const double k = side * (dist / len);
    const double mx = k * -uy;
    const double my = k * ux;
    SegRec r;
    r.X1 = float(seg.X1 + mx);
    r.Y1 = float(seg.Y1 + my);
    r.X2 = float(seg.X2 + mx);
    r.Y2 = float(seg.Y2 + my);
    return r;
}

struct LineCross {
    bool found = false;  // false for (almost) points and (almost) parallel lines
    PointRec p;
};

LineCross CrossLines(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4)
{
    LineCross r;
    const double d1x = double(x2) - x1;
    const double d1y = double(y2) - y1;
    const double d2x = double(x4) - x3;
    const double d2y = double(y4) - y3;
    if (d1x * d1x + d1y * d1y < 0.000001 || d2x * d2x + d2y * d2y < 0.000001)
        return r;
    const double ex = double(x3) - x1;
    const double ey = double(y3) - y1;
    const double det = d1y * d2x - d2y * d1x;
    if (std::fabs(det) < 0.000001)
        return r;
    const double t = (ey * d2x - d2y * ex) / det;
    r.found = true;
    r.p.X = float(x1 + t * d1x);
    r.p.Y = float(y1 + t * d1y);
    return r;
}

// P lies on the segment when the detour S-P-E is less than 0.05 longer than S-E.
bool LiesOnSegment(const PointRec& p, float sx, float sy, float ex, float ey)
{
    const double whole = GetDistance(sx, sy, ex, ey);
    const double parts = double(GetDistance(p.X, p.Y, sx, sy)) + double(GetDistance(p.X, p.Y, ex, ey));
    return std::fabs(whole - parts) < 0.05;
}

bool CrossesOnBoth(const LineCross& c, float x1, float y1, float x2, float y2, float x3,
                   float y3, float x4, float y4)
{
    return c.found && LiesOnSegment(c.p, x1, y1, x2, y2) && LiesOnSegment(c.p, x3, y3, x4, y4);
}

// Foot of the normal; false when the two points (almost) coincide.
bool Foot(float x1, float y1, float x2, float y2, float px, float py, double& fx, double& fy)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double q = dx * dx + dy * dy;
    if (q < 0.000001)
        return false;
    const double t = (dx * (double(px) - x1) + dy * (double(py) - y1)) / q;
    fx = x1 + t * dx;
    fy = y1 + t * dy;
    return true;
}

double LineDistance(float x1, float y1, float x2, float y2, float px, float py)
{
    double fx = 0;
    double fy = 0;
    if (!Foot(x1, y1, x2, y2, px, py, fx, fy))
        return 0;
    const double ddx = double(px) - fx;
    const double ddy = double(py) - fy;
    return std::sqrt(ddx * ddx + ddy * ddy);
}

// Rounds a biased distance v to six decimals with exactly the result of writing it with
// "######0.0#####" and reading the text back, without building the text.
//
// The text route takes v to 15 significant digits, rounds that half up at the sixth
// decimal and reads the decimal back as the nearest double. For 0 <= v < 1e6 the 15-digit
// form lies within 0.5e-3 of v in millionths, and s = v * 1e6 computed in double lies
// within 1.2e-4 of v * 1e6. Rounding to the nearest whole only changes at a half, so when
// s is more than 1e-3 away from a half both routes give the same whole number N, and N
// / 1e6 (two exact doubles, correctly rounded) is the double nearest to the decimal N
// millionths, which is what reading the text gives. Values near a half, large values and
// non-finite ones take the text route.
float RoundSixDecimals(double v)
{
    if (v >= 0 && v < 1e6) {
        const double s = v * 1e6;
        const double whole = std::floor(s);
        const double frac = s - whole;  // exact: s and whole share their leading bits
        if (std::fabs(frac - 0.5) > 1e-3)
            return float((frac > 0.5 ? whole + 1 : whole) / 1e6);
    }
    static const QString pattern = QStringLiteral("######0.0#####");
    return float(ReadNumber(FormatByPattern(v, pattern)));
}

float Coordinate(const QStringList& list, qsizetype i)
{
    return i < list.size() ? float(ReadNumber(list.at(i))) : 0.0f;
}

} // namespace

// ---- Directions ----------------------------------------------------------------------

float GetAngle(float x1, float y1, float x2, float y2)
{
    const double d = TruncatedDirection(x1, y1, x2, y2);
    if (std::fabs(d - 360) < 0.5)
        return 0;
    return float(d);
}

float GetSnapAngle(float x1, float y1, float x2, float y2, float baseAngle)
{
    double d = TruncatedDirection(x1, y1, x2, y2);
    if (std::fabs(d - 360) < 0.5)
        d = baseAngle;
    int k = 0;
    if (d < 22.5)
        k = 0;
    else if (d < 67.5)
        k = 1;
    else if (d < 112.5)
        k = 2;
    else if (d < 157.5)
        k = 3;
    else if (d < 202.5)
        k = 4;
    else if (d < 247.5)
        k = 5;
    else if (d < 292.5)
        k = 6;
    else if (d < 337.5)
        k = 7;
    else
        k = 0;
    float r = float(double(baseAngle) + 45.0 * k);
    if (r > 360)
        r -= 360;
    return r;
}

PointRec GetPolarPoint(float x, float y, float dist, float& angle)
{
    NormaliseAngle(angle);
    if (angle != 0 && angle != 360) {
        const double r = double(angle) * kPiPolar / 180.0;
        return PointRec{float(x + dist * std::cos(r)), float(y - dist * std::sin(r))};
    }
    return PointRec{x + dist, y};
}

PointRec GetPolarPoint(float x, float y, float dist, float&& angle)
{
    float a = angle;
    return GetPolarPoint(x, y, dist, a);
}

SegRec RotateLine(float x1, float y1, float x2, float y2, float& angle)
{
    NormaliseAngle(angle);
    if (angle == 360)
        return SegRec{x1, y1, x2, y2};
    const float r = float(double(angle) * double(kPiRotate) / 180.0);
    const double c = std::cos(double(r));
    const double s = std::sin(double(r));
    auto settle = [](double v) {
        const float f = float(v);
        // Compared with 0.0001 itself: the float nearest to it lies just below and is
        // settled too.
        return (f > 0 && double(f) < 0.0001) ? 0.0f : f;
    };
    SegRec out;
    out.X1 = settle(x1 * c - y1 * s);
    out.Y1 = settle(y1 * c + x1 * s);
    out.X2 = settle(x2 * c - y2 * s);
    out.Y2 = settle(y2 * c + x2 * s);
    return out;
}

SegRec RotateLine(float x1, float y1, float x2, float y2, float&& angle)
{
    float a = angle;
    return RotateLine(x1, y1, x2, y2, a);
}

PointRec GetMidPoint(float x1, float y1, float x2, float y2)
{
    auto mid = [](float a, float b) {
        if (a == b)
            return a;
        const double lo = std::fmin(a, b);
        const double hi = std::fmax(a, b);
        return float(lo + (hi - lo) / 2);
    };
    return PointRec{mid(x1, x2), mid(y1, y2)};
}

// ---- Offsets and extension -------------------------------------------------------------

SegRec OffsetLine(const SegRec& seg, float dist)
{
    return OffsetBy(seg, dist, false, nullptr);
}

SegRec OffsetLineView(const SegRec& seg, float dist)
{
    return OffsetBy(seg, dist, true, nullptr);
}

SegRec OffsetLineToPoint(const SegRec& seg, const PointRec& pt, float dist)
{
    return OffsetBy(seg, dist, false, &pt);
}

SegRec OffsetLineViewToPoint(const SegRec& seg, const PointRec& pt, float dist)
{
    if (dist == 0)
        dist = GetLineDistanceView(seg, pt);
    return OffsetBy(seg, dist, true, &pt);
}

SegRec ExtendLine(const SegRec& seg, int mode, float dist)
{
    if (mode < 0 || mode > 2 || !ZoomUsable())
        return seg;
    // The end (ax, ay) moves away from or towards the other end (bx, by).
    auto moved = [&](float ax, float ay, float bx, float by) {
        const float a = GetAngle(ax, ay, bx, by);
        float direction = 0;
        float length = 0;
        if (dist >= 0) {
            direction = a + 180;
            length = dist;
        } else {
            direction = a;
            length = -dist;
        }
        const PointRec m = GetPolarPoint(0, 0, length / CurZoom, direction);
        return PointRec{ax + m.X, ay + m.Y};
    };
    SegRec r = seg;
    if (mode == 0 || mode == 2) {
        const PointRec p = moved(seg.X1, seg.Y1, seg.X2, seg.Y2);
        r.X1 = p.X;
        r.Y1 = p.Y;
    }
    if (mode == 1 || mode == 2) {
        const PointRec p = moved(seg.X2, seg.Y2, seg.X1, seg.Y1);
        r.X2 = p.X;
        r.Y2 = p.Y;
    }
    return r;
}

// ---- Distances ------------------------------------------------------------------------

float GetDistance(float x1, float y1, float x2, float y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double d = std::sqrt(dx * dx + dy * dy) + 0.0001;
    return RoundSixDecimals(d);
}

float GetDistanceRaw(float x1, float y1, float x2, float y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return float(std::sqrt(dx * dx + dy * dy));
}

float GetLineLength(float x1, float y1, float x2, float y2, int mode)
{
    Q_UNUSED(mode);
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double len = std::sqrt(dx * dx + dy * dy) * double(BaseZoom);
    return float(ReadNumber(FormatByPattern(len, QStringLiteral("######0.000"))));
}

PointRec GetFootPoint(float x1, float y1, float x2, float y2, const PointRec& pt)
{
    double fx = 0;
    double fy = 0;
    if (!Foot(x1, y1, x2, y2, pt.X, pt.Y, fx, fy))
        return PointRec{};
    return PointRec{float(fx), float(fy)};
}

float GetLineDistance(float x1, float y1, float x2, float y2, const PointRec& pt)
{
    return float(LineDistance(x1, y1, x2, y2, pt.X, pt.Y));
}

float GetLineDistanceXY(float x1, float y1, float x2, float y2, float px, float py)
{
    return float(LineDistance(x1, y1, x2, y2, px, py));
}

float GetLineDistanceView(const SegRec& seg, const PointRec& pt)
{
    return float(LineDistance(seg.X1, seg.Y1, seg.X2, seg.Y2, pt.X, pt.Y) * double(CurZoom));
}

// ---- Nearness and sides ---------------------------------------------------------------

bool IsNearPoint(float x1, float y1, float x2, float y2, float tol)
{
    const double ax = std::fabs(double(x1) - x2) * double(BaseZoom);
    const double ay = std::fabs(double(y1) - y2) * double(BaseZoom);
    return ax < tol && ay < tol;
}

bool IsNearLine(float x1, float y1, float x2, float y2, float px, float py, float scale,
                float tol)
{
    const float a = float(double(GetDistance(x1, y1, x2, y2)) * scale);
    const float b = float(double(GetDistance(x1, y1, px, py)) * scale);
    const float c = float(double(GetDistance(x2, y2, px, py)) * scale);
    const double half = (double(b) + c) / 2;
    const double halfA = double(a) / 2;
    // Far from the origin single precision can eat the bias and leave the point a hair
    // "inside" the segment; such a point lies on it.
    const double q = half * half - halfA * halfA;
    const double h = q > 0 ? std::sqrt(q) : 0.0;
    return h < tol;
}

int IsLeftOfLineXY(float x1, float y1, float x2, float y2, float px, float py)
{
    const double c = (double(x2) - x1) * (double(py) - y1) - (double(px) - x1) * (double(y2) - y1);
    return c <= 0 ? 1 : 0;
}

// ---- Intersections --------------------------------------------------------------------

PointRec GetCrossPoint(const SegRec& seg1, const SegRec& seg2)
{
    return GetCrossPointXY(seg1.X1, seg1.Y1, seg1.X2, seg1.Y2, seg2.X1, seg2.Y1, seg2.X2, seg2.Y2);
}

PointRec GetCrossPointXY(float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4)
{
    return CrossLines(x1, y1, x2, y2, x3, y3, x4, y4).p;
}

PointRec GetCrossPointXY2(float x1, float y1, float x2, float y2, float x3, float y3,
                          float x4, float y4)
{
    return GetCrossPointXY(x1, y1, x2, y2, x3, y3, x4, y4);
}

bool GetCrossPointOn(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4, PointRec& pt)
{
    const LineCross c = CrossLines(x1, y1, x2, y2, x3, y3, x4, y4);
    pt = c.p;
    return CrossesOnBoth(c, x1, y1, x2, y2, x3, y3, x4, y4);
}

bool IsCrossing(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                float y4)
{
    const LineCross c = CrossLines(x1, y1, x2, y2, x3, y3, x4, y4);
    return CrossesOnBoth(c, x1, y1, x2, y2, x3, y3, x4, y4);
}

CrossRec GetCrossRec(const SegRec& seg1, const SegRec& seg2)
{
    const LineCross c = CrossLines(seg1.X1, seg1.Y1, seg1.X2, seg1.Y2, seg2.X1, seg2.Y1,
                                   seg2.X2, seg2.Y2);
    CrossRec r;
    r.X = c.p.X;
    r.Y = c.p.Y;
    r.OnBoth = CrossesOnBoth(c, seg1.X1, seg1.Y1, seg1.X2, seg1.Y2, seg2.X1, seg2.Y1, seg2.X2,
                             seg2.Y2)
        ? qint16(-1)
        : qint16(0);
    return r;
}

// ---- Areas ----------------------------------------------------------------------------

float GetShoelaceTerm(float x1, float y1, float x2, float y2)
{
    return float((double(x1) + x2) * (double(y2) - y1));
}

QString CalcMenseki(const QString& xList, const QString& yList, float scale)
{
    if (!HasText(xList, kSep))
        return QString();
    const QStringList xs = SplitText(xList, kSep);
    const QStringList ys = SplitText(yList, kSep);
    // A last x entry of "0" stands for a vertex that was never placed: the outline is
    // summed without it (and so without its closing edge).
    const qsizetype n = xs.size() - 1;
    const qsizetype lastPair = xs.last() == QLatin1String("0") ? n - 1 : n;
    auto sx = [&](qsizetype i) { return float(double(Coordinate(xs, i)) * scale); };
    auto sy = [&](qsizetype i) { return float(double(Coordinate(ys, i)) * scale); };
    float sum = 0;
    for (qsizetype i = 0; i < lastPair; ++i) {
        const float term = GetShoelaceTerm(sx(i), sy(i), sx(i + 1), sy(i + 1));
        sum = sum + term;
    }
    const float area = float(std::fabs(double(sum)) / 2 / 1000 / 1000);
    const double shown = ReadNumber(FormatMensekiNum(area));
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

bool ClipSegmentSpan(double x1, double y1, double x2, double y2, double left, double top, double right,
                     double bottom, double& from, double& to)
{
    from = 0.0;
    to = 1.0;
    // One pair of edges at a time.
    const double lo[2] = {left, top};
    const double hi[2] = {right, bottom};
    const double start[2] = {x1, y1};
    const double delta[2] = {x2 - x1, y2 - y1};
    for (int a = 0; a < 2; ++a) {
        if (!std::isfinite(start[a]) || !std::isfinite(delta[a])) {
            from = 0.0;
            to = 1.0;
            return true;
        }
        if (delta[a] == 0.0) {
            if (start[a] < lo[a] || start[a] > hi[a])
                return false;
            continue;
        }
        double t1 = (lo[a] - start[a]) / delta[a];
        double t2 = (hi[a] - start[a]) / delta[a];
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
    }
    return from <= to;
}

} // namespace tv

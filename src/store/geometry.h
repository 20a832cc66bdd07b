#pragma once
// Plane geometry shared by tracing, snapping, hit tests and the quantity engine.
//
// Coordinates follow the screen: x grows to the right, y grows downward. Directions are
// degrees counted counter-clockwise as seen on the screen (0 = +x, 90 = up the screen).
//
// The tolerances, the approximations of pi and the roundings below are deliberate:
// angles are truncated to a tenth of a degree with pi taken as 3.141592, point distances
// carry a bias of 0.0001 and are rounded to six decimals, and areas are summed in single
// precision. Other parts of the program compare these results with each other, and a
// traced room only agrees with the estimator's hand calculation when they are kept.
//
// Values are 32-bit floats; arithmetic inside a routine runs in double precision and
// each result is rounded to float when it is stored or returned.
#include <QString>
#include <QtGlobal>

namespace tv {

struct PointRec {
    float X = 0;
    float Y = 0;
};

// A segment from (X1, Y1) to (X2, Y2); its direction runs from the first point to the second.
struct SegRec {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
};

// The intersection of two segments: OnBoth is -1 when it lies on both, 0 otherwise.
struct CrossRec {
    qint16 OnBoth = 0;
    float X = 0;
    float Y = 0;
};

// ---- Directions ----------------------------------------------------------------------

// Direction from the first point to the second, 0 <= a < 360, truncated to 0.1 degree.
// A zero-length drag gives 0; a direction that truncates to within 0.5 of 360 gives 0.
float GetAngle(float x1, float y1, float x2, float y2);

// The drag direction snapped to baseAngle + k * 45, k chosen by the sector (of 45 degrees,
// centred on the multiples of 45) that the absolute drag direction falls in. A direction
// that folds to 360 is taken as baseAngle. A result above 360 is brought back once.
float GetSnapAngle(float x1, float y1, float x2, float y2, float baseAngle);

// The point at dist from (x, y) in direction angle. The angle is normalised first (360
// taken off once when above 360, then 360 added once when negative) and the caller's
// variable receives it. 0 and 360 give exactly (x + dist, y).
PointRec GetPolarPoint(float x, float y, float dist, float& angle);
PointRec GetPolarPoint(float x, float y, float dist, float&& angle);

// Both points rotated about the origin (0, 0) by angle. Because y grows downward a
// positive angle turns clockwise on the screen. The angle is normalised and written back
// as in GetPolarPoint; exactly 360 returns the segment unchanged. Result coordinates
// strictly between 0 and 0.0001 become 0.
SegRec RotateLine(float x1, float y1, float x2, float y2, float& angle);
SegRec RotateLine(float x1, float y1, float x2, float y2, float&& angle);

PointRec GetMidPoint(float x1, float y1, float x2, float y2);

// ---- Offsets and extension -------------------------------------------------------------

// The segment moved parallel by dist to its right-hand side as seen on the screen (a
// segment pointing to +x moves towards +y). A segment shorter than about 0.003 comes back
// unchanged.
SegRec OffsetLine(const SegRec& seg, float dist);
// As OffsetLine with dist in view units (the move is dist / CurZoom long).
SegRec OffsetLineView(const SegRec& seg, float dist);
// The segment moved parallel by dist towards the side of pt; a pt on the line counts as
// the left-hand side.
SegRec OffsetLineToPoint(const SegRec& seg, const PointRec& pt, float dist);
// As OffsetLineToPoint with dist in view units; dist 0 moves the segment onto the
// parallel through pt.
SegRec OffsetLineViewToPoint(const SegRec& seg, const PointRec& pt, float dist);

// Lengthens (dist > 0) or shortens (dist < 0) the segment by |dist| / CurZoom at its
// start (mode 0), its end (mode 1) or both ends (mode 2); any other mode returns the
// segment unchanged. The move follows GetAngle's truncated direction.
SegRec ExtendLine(const SegRec& seg, int mode, float dist);

// ---- Distances ------------------------------------------------------------------------

// Euclidean distance + 0.0001, rounded to at most six decimals. Two equal points are
// 0.0001 apart; every length and nearness test built on it carries the bias.
float GetDistance(float x1, float y1, float x2, float y2);
// Euclidean distance without bias or rounding.
float GetDistanceRaw(float x1, float y1, float x2, float y2);
// Length of the segment in display units (times BaseZoom), rounded to 0.001. The callers
// pass mode 3; every mode gives this length.
float GetLineLength(float x1, float y1, float x2, float y2, int mode);

// Foot of the normal from pt to the infinite line through the two points (not clamped to
// the segment); (0, 0) when the points (almost) coincide.
PointRec GetFootPoint(float x1, float y1, float x2, float y2, const PointRec& pt);
// Distance of a point from the infinite line; 0 when the points (almost) coincide.
float GetLineDistance(float x1, float y1, float x2, float y2, const PointRec& pt);
float GetLineDistanceXY(float x1, float y1, float x2, float y2, float px, float py);
// As GetLineDistance, in view units (times CurZoom).
float GetLineDistanceView(const SegRec& seg, const PointRec& pt);

// ---- Nearness and sides ---------------------------------------------------------------

// True when the points differ by less than tol in x and in y, in display units (times
// BaseZoom).
bool IsNearPoint(float x1, float y1, float x2, float y2, float tol);
// True when (px, py) lies inside the thin ellipse with foci at the segment's ends whose
// half minor axis is tol, all distances (biased by GetDistance) multiplied by scale.
bool IsNearLine(float x1, float y1, float x2, float y2, float px, float py, float scale,
                float tol);
// 1 when (px, py) lies on the line or to the left of its direction as seen on the
// screen, else 0.
int IsLeftOfLineXY(float x1, float y1, float x2, float y2, float px, float py);

// ---- Intersections --------------------------------------------------------------------
// A point lies on a segment when it is off by less than 0.05 in the sum of its distances
// to the ends, which admits an intersection up to about 0.025 beyond an end. Segments
// that are (almost) points or (almost) parallel give (0, 0) and no crossing.

// The intersection of the two infinite lines, or (0, 0).
PointRec GetCrossPoint(const SegRec& seg1, const SegRec& seg2);
PointRec GetCrossPointXY(float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4);
PointRec GetCrossPointXY2(float x1, float y1, float x2, float y2, float x3, float y3,
                          float x4, float y4);
// True when the intersection lies on both segments; pt receives it, or (0, 0).
bool GetCrossPointOn(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4, PointRec& pt);
bool IsCrossing(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                float y4);
CrossRec GetCrossRec(const SegRec& seg1, const SegRec& seg2);

// ---- Areas ----------------------------------------------------------------------------

// One term of the trapezoid sum: (x1 + x2) * (y2 - y1).
float GetShoelaceTerm(float x1, float y1, float x2, float y2);

// The part of the segment that lies in the box [left, right] x [top, bottom], as the
// fractions of its length where it enters and leaves the box; false when it stays clear
// of the box. A segment with a coordinate that is no finite number is kept whole (0 to 1).
bool ClipSegmentSpan(double x1, double y1, double x2, double y2, double left, double top, double right,
                     double bottom, double& from, double& to);

// Area in square metres of an outline given as "･"-joined x and y lists (drawing units;
// times scale gives millimetres), written with at most two decimals and no trailing
// zeros ("12.5", "0"). Consecutive vertices are joined, no closing edge is added. A last
// x entry of exactly "0" is taken for a placeholder and its vertex is left out. An x list
// without "･" gives "".
QString CalcMenseki(const QString& xList, const QString& yList, float scale);

} // namespace tv

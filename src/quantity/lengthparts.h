#pragma once
// Helpers of the length parts that other code (and tests) may call.
#include <QString>
#include <QStringList>

namespace tv {

// A list of values written as one sum (sign 1) or difference (sign 0) with equal values
// gathered in the order of their first occurrence: 0.80, 0.90, 0.80 with sign 0 give
// "0.80*2-0.90". An empty list gives "".
QString MakeSumSiki(const QStringList& values, quint8 sign);

// Whether the point (px, py) lies so far outside the box of the segment (x1, y1)-(x2, y2)
// that IsNearLine at BaseZoom cannot find it within tol of the segment: the ellipse
// IsNearLine measures holds every point within tol of the segment, so a point farther
// than that from the segment's box is not near. The margin is twice that distance and a
// hundredth of the coordinates' size, far beyond what the rounding of the distances can
// move; a BaseZoom that is not positive, or a coordinate that is not finite, rules
// nothing out.
bool FarFromLineBox(float x1, float y1, float x2, float y2, float px, float py, float tol);

} // namespace tv

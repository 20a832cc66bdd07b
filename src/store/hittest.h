#pragma once
// Hit tests the trace editor runs when it stores or places elements: a point against an
// outline, the compartment under a point, and points against the line elements of a
// compartment. They read the element store and change nothing.
#include "store/geometry.h"

#include <QList>
#include <QString>

namespace tv {

// True when pt lies inside the outline given as "･"-joined x and y lists (closed by
// repeating its first vertex). A ray is cast 10000 units to the right and the signed
// edge crossings are counted; crossings within 0.1 of a vertex are pooled over the whole
// outline, so that a vertex on the ray counts once when the outline passes through it
// and not at all where it only touches the ray. Crossings admitted by IsCrossing's
// tolerance count, so a point up to about 0.025 right of an edge still meets it. Lists of
// fewer than three entries give false.
bool IsInPolygon(const PointRec& pt, const QString& xList, const QString& yList);

// True when some live compartment of the open drawing (CurZumenNo) contains pt; index
// receives the position in MainDList of the one whose label point is nearest to pt (the
// first in store order on equal distances). A compartment whose label point lies 100000
// or more away is never chosen. index is left alone when the result is false. An empty
// store is reported with "入力には最低1個の区画が必要です。".
bool FindKukakuAtPoint(const PointRec& pt, int& index);

// False when some point of pts lies near (IsNearLine at BaseZoom, tolerance 0.05) a line
// element with part code code of the compartment at recIndex; deleted elements take part.
// True when recIndex is not a live compartment of the open drawing.
bool IsClearOfBuiLines(const QList<PointRec>& pts, int recIndex, const QString& code);

} // namespace tv

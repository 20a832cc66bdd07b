#pragma once
// The store routines of the area shapes, the length polylines and the auxiliary lines:
// the outline and label of a traced rectangle or three-point shape, and the elements
// they append. They work on a store handed in, so that tests reach them without a window.
#include "store/geometry.h"
#include "store/maindata.h"

#include <QList>
#include <QString>

namespace tv {

// What a finished area shape stores, worked out from its points (drawing units).
struct AreaShape {
    QString Shape;          // "0" rectangle, "1" three points, "2" rectangle of lines
    QString XList;          // "･"-joined, closing point repeated (area kinds)
    QString YList;
    PointRec Label;         // the element's label point (area kinds)
    PointRec Select;        // the point that chooses the compartment
    QList<SegRec> Sides;    // kind 18: the four sides in order
    QList<PointRec> Mids;   // kind 18: their mid points
};

// Kinds 14, 40, 57 and 18 read rect (the four sides as start/end pairs, 8 points); kinds
// 7 and 43 read the three clicked points tri. Fewer points than the kind needs give an
// empty Shape.
AreaShape MakeAreaShape(int kind, const QList<PointRec>& rect, const QList<PointRec>& tri);
// The parts whose shapes go into the drawing's group record of the part instead of a
// compartment: 0, 2, 6 and 39.
bool IsGroupAreaPart(int part);
// Appends the shape to record rec: one area element, or four line elements for Shape "2".
void StoreAreaShape(MainStore& data, int rec, const AreaShape& shape, const QString& code,
                    const QString& setNo, const QString& value);

// True when none of pts lies on a line element of part code in rec, whatever the
// element's status. A point lies on a line when the half minor axis of the ellipse through
// it, with the line's ends as foci, is under 0.05 in display units (drawing units times
// scale); the distances are measured exactly, so a point on a line of any length counts.
bool IsClearOfPartLines(const MainDRec& rec, const QList<PointRec>& pts, const QString& code, float scale);

// Appends one length line (Shape "3") per segment to record rec, in order.
void StoreNagasaLines(MainStore& data, int rec, const QList<SegRec>& segs, const QString& code,
                      const QString& setNo, const QString& value);
// Appends the segments as auxiliary lines to the drawing's "SubLine" record, made when the
// drawing has none; gives the record's index.
int StoreHojyoLines(MainStore& data, const QString& zumenNo, const QList<SegRec>& segs);

} // namespace tv

#pragma once
// Placing copied and moved geometry: the transform of one point (mirror, turn, drag), the
// shift of a stored coordinate text, and the placements of copied compartments, areas,
// lines and points into the element store (MainDList of the open drawing).
//
// Every placement takes the view the drag was made in: drawing values go to picture
// units (v * R + offset), through the transform, and back.
#include "editor/edit/editstate.h"
#include "store/maindata.h"

#include <QList>
#include <QString>

namespace tv {

// The view of the drag: R = BaseZoom / CurZoom and the pan offsets.
struct PlaceView {
    float R = 1.0f;
    float OffX = 0.0f;
    float OffY = 0.0f;
};

// The point p mirrored about the base b by variant (0 none, 1 across the vertical line,
// 2 across the horizontal line, 3 through the base), turned about b by angle degrees
// (counter-clockwise on the screen) and moved by the offset. Picture units.
void TransformPlacePoint(float bx, float by, float px, float py, float& outX, float& outY, float angle,
                         float offX, float offY, int mirror);

// The numbers of a stored coordinate text moved by (dx, dy) picture units. Mode 0 x values,
// 1 y values (one number with an empty separator, else a list), 2 "x1 y1 x2 y2", 3 an area
// "x list:y list", 4 a point (written "x:y"). "" for an empty text or another mode; a text
// with fewer fields than its mode needs comes back unchanged.
QString ShiftCoordText(const QString& coords, const QString& sep, float dx, float dy, int mode,
                       const PlaceView& view);

// The compartment of record recIndex with everything it holds, placed; the store is not
// changed.
MainDRec PlacedKukaku(int recIndex, float dx, float dy, float bx, float by, int mirror, float angle,
                      const PlaceView& view);
// True when every compartment of the list holds only coordinates the store can
// (RecordCoordsFit), before and after it is placed.
bool KukakuPlacementsFit(const QList<int>& recIndexes, float dx, float dy, float bx, float by, int mirror,
                         float angle, const PlaceView& view);
// One compartment placed (copy 1) or moved (copy 0) with everything it holds; refused goes
// up by one when the placed outline would overlap another compartment of the drawing.
void PlaceCopyKukaku(const QString& zumenNo, int recIndex, float dx, float dy, float bx, float by, int copy,
                     int mirror, float angle, int& refused, const PlaceView& view);
// True when the placed compartment crosses or lies inside a live compartment of the
// drawing (its own record ignored when moving).
bool IsMovedKukakuOverlap(const QString& zumenNo, int recIndex, const MainDRec& placed, int copy);

// The area elements of the copy set placed into the part's group record or into the
// compartment under each placed label point. These placements refuse (the shared message,
// nothing changed, no undo copy) when a coordinate to place, or a placed one, does not fit
// the store.
void PlaceCopyAreas(const QList<CopyRec>& copies, float dx, float dy, float bx, float by, float angle,
                    int mirror, const PlaceView& view);
// The line elements of the copy set placed into the group record of their source or into
// the compartment under each placed midpoint.
void PlaceCopyLines(const QList<CopyRec>& copies, float dx, float dy, float bx, float by, float angle,
                    int mirror, const PlaceView& view);
// The first counted item of the copy set, turned by rotateStep, into the compartment under
// its new place.
void PlaceCopyKasyo(const QList<CopyRec>& copies, float dx, float dy, int rotateStep, const PlaceView& view);
// The first point of the copy set (every point for the column parts 8 and 12) into the
// record of the drawing that matches its source record.
void PlaceCopyDots(const QList<CopyRec>& copies, float dx, float dy, const PlaceView& view);

} // namespace tv

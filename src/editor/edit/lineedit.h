#pragma once
// Editing of stored lines and compartment outlines: the cut and the join of traced lines,
// the parallel move of one compartment side, the run of connected lines between a start
// and an end line, and the move of everything on a drawing. These routines work on a store
// handed in, so that tests call them without the window; the window's handlers around
// them (undo copy, reset, repaint) are in the same file.
#include "editor/edit/editstate.h"
#include "store/geometry.h"
#include "store/maindata.h"

#include <QList>
#include <QString>

#include <array>

namespace tv {

class SinInpForm;

// --- Cut and join ------------------------------------------------------------------------

// Splits line elem of record rec at p: the line keeps its index and ends at p, a copy of it
// (every field and tuple) starting at p is appended to the record's lines. Only a live
// record of the drawing is cut; false when nothing was changed.
bool CutLineAt(MainStore& data, int rec, int elem, const QString& zumenNo, PointRec p);
// The joined segment of the lines of selection entries 0 and 1: ok when they share an end
// (within 10 display units) and run in the same direction (within 0.11 degrees); coords is
// "x1･y1･x2･y2" of the joined line.
void MakeJoinedLine(const QList<MainDRec>& data, const QList<SelLineRec>& sel, QString& coords,
                    bool& ok);

// --- Compartment side deformation ----------------------------------------------------------

enum class DeformResult { Nothing, Done, TooShort, OutOfRange };
// Moves by (dx, dy) every outline vertex and line end of record rec that lies in the band
// between the two guide segments on a side or line that reaches a guide or the band's
// diagonal. A new outline side shorter than 30 mm refuses the whole move (nothing written);
// a line that ends up shorter than 20 mm is marked "-1" and keeps its old coordinates. A
// record that would hold a coordinate the store can't (RecordCoordsFit) is left as it was.
DeformResult DeformKukakuSide(MainStore& data, int rec, const std::array<SegRec, 2>& guide,
                              float dx, float dy, float curScale);

// --- Continuous lines ----------------------------------------------------------------------

// The run of connected live lines of part buiCode in record rec from line start to line end:
// start and end first, then the lines between in walking order. The walk leaves start at
// its end nearer to click (drawing units); ends meet within 20 display units.
QList<int> RensenRun(const QList<MainDRec>& data, int rec, int start, int end, PointRec click,
                     const QString& buiCode);

// --- Whole-drawing move ----------------------------------------------------------------------

// Moves every coordinate of every live record of the drawing by (dx, dy) millimetres (y
// downwards) at the scale curScale (mm per drawing unit); r is BaseZoom / CurZoom and
// offX, offY the view offsets the numbers pass through. Nothing moves at scale 0.
void ShiftZumenData(MainStore& data, const QString& zumenNo, float dx, float dy,
                    float curScale, float r, float offX, float offY);

// --- Window handlers -------------------------------------------------------------------------

// Clicks of the cut (kinds 10, 64) and the join (56, 65).
void CutLineClick(SinInpForm& f, int button, int shift, float x, float y);
void JoinLineClick(SinInpForm& f, int button, int shift, float x, float y);
// Trackers of the side deformation (kind 60) and of the continuous-line pick (kind 33 with
// an empty move-and-copy set).
void TrackKukakuDeform(SinInpForm& f, float x, float y);
void TrackRensenPick(SinInpForm& f, float x, float y);
// The window's move of the whole drawing by MoveAllOffset (undo copy, move, repaint).
void MoveWholeDrawing(SinInpForm& f, float dx, float dy);
// Plugs the handlers above into the input-kind table.
void RegisterLineEditTools();

} // namespace tv

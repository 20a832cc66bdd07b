#pragma once
// Plugs the trackers and click handlers of the pointer input into the input-kind table.
#include <QList>
#include <QString>

namespace tv {

class SinInpForm;

// Fills the MouseMove, MouseUp and ItemCheck entries of the tools built so far; safe to
// call more than once.
void RegisterPointerTools();
// The entries of the column, count, formula-point, beam-form and fitting tools.
void RegisterPlacementTools();

// Fills the entries of the rectangle, polyline, three-point and auxiliary-line tools;
// called by RegisterPointerTools.
void RegisterShapeTools();
// The spacings of the auxiliary-line box: split at "." without the zeros, or the whole
// text's value when it holds no ".".
QList<float> ReadSpacings(const QString& text);

// The click of a tool that only takes the point: CapturePoint at the release; a point
// equal to the one before is taken back (DropRepeatedPoint).
void CaptureOnClick(SinInpForm& f, int button, int shift, float x, float y);
// After CapturePoint: a point equal to the one before it (the second release of a double
// click) is taken back, step and all; true when it was.
bool DropRepeatedPoint(SinInpForm& f);
// The click of the fitting tool: takes the point, and places nothing (the step back to 0)
// unless the pointer is on a line; a second click before the placing move counts once.
void TateguClick(SinInpForm& f, int button, int shift, float x, float y);

} // namespace tv

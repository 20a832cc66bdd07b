#pragma once
// Plugs the trackers and click handlers of the pointer input into the input-kind table.
namespace tv {

class SinInpForm;

// Fills the MouseMove, MouseUp and ItemCheck entries of the tools built so far; safe to
// call more than once.
void RegisterPointerTools();
// The entries of the column, count, formula-point, beam-form and fitting tools.
void RegisterPlacementTools();

// The click of a tool that only takes the point: CapturePoint at the release.
void CaptureOnClick(SinInpForm& f, int button, int shift, float x, float y);

} // namespace tv

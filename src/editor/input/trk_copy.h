#pragma once
// The drag trackers of copied and moved elements: while the move-and-copy set holds
// entries, the pointer drags the outlines, lines or markers of what is placed, and a click
// places a copy (or moves the selected compartments) at the dragged offset.

namespace tv {

class SinInpForm;

// The preview of a drag holds at most this many segments (the drag line included).
constexpr int kDragPreviewMax = 499;

// Compartments (input kind 4), copied or moved as the label that filled the copy set (69 or
// 84) asked.
void TrackCopyKukaku(SinInpForm& f, float x, float y);
// Area elements (9, 11, 42, 59).
void TrackCopyAreas(SinInpForm& f, float x, float y);
// Line elements (13, 16, 19, 21, 32, 58 and 33).
void TrackCopyLines(SinInpForm& f, float x, float y);
// Counted items (44, 46, 61).
void TrackCopyKasyo(SinInpForm& f, float x, float y);
// Columns and formula points (30, 53).
void TrackCopyDots(SinInpForm& f, float x, float y);

// Puts the drag trackers in front of the pointer-move handlers of their input kinds; the
// kind's own handler runs while the move-and-copy set is empty.
void RegisterCopyTrackers();

} // namespace tv

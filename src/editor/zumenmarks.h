#pragma once
// Which parts of the part menu hold input in a drawing.
#include "store/zumen.h"

#include <QString>

#include <array>

namespace tv {

constexpr int kBuiMarkCount = 40;

// For each part code 0 to 39: true when the drawing holds a live element of that part
// with an item set assigned. Lines other than auxiliary lines count for their own code
// (any tuple's set), the partition lines ("19") for the sub-parts 34 to 38 (the tuple of
// that sub-part); areas and points count for their own code.
std::array<bool, kBuiMarkCount> BuiInputMarks(const QString& zumenNo);

// The multiplier the drawing list shows: "1" for a named slot without a multiplier
// other than 0, else the stored text.
QString ZumenGridBaisu(const ZumenRec& r);

} // namespace tv

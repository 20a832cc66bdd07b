#pragma once
// Partitions: the body, insulation, sealing and filling parts computed from the partition
// lines of a drawing, with opening deductions and opening reinforcement.
#include "quantity/engine.h"

namespace tv {

// The take-off rows of partition part (19, 34 to 38) over the live partition lines of
// drawing zumenNo (recIndex -1), or over the line elemIndex of record recIndex.
// missing becomes 1 when a counted line has no height. withBaisu 1 multiplies the
// whole-drawing form by the drawing multiplier.
SuryoRec CalcPartitionSuryo(const QString& zumenNo, quint8& missing, int recIndex,
                            int elemIndex, qint16 part, quint8 withBaisu = 0);

} // namespace tv

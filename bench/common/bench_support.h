#pragma once
// Shared helpers of the benchmarks: a scratch data root for the run.
#include <QString>

namespace tvbench {
// Creates (once) a temporary root with the tree's folders and points the program at it.
QString ScratchRoot();
}

#pragma once
// The coated perimeter of a steel section, for the fire-proofing and painting of columns
// and beams.
#include <QString>

namespace tv {

// The coated perimeter in metres ("###0.00#") of a section text ("size:class:thickness"
// for beams, "kind:size:class:thickness" for columns). mode 0 fire-proofing of beams,
// 1 painting of beams, 2 fire-proofing of columns, 3 painting of columns. "1" for an
// unsupported number of dimensions; "" when there is nothing to compute.
QString CalcSectionPerimeter(const QString& section, quint8 mode);

} // namespace tv

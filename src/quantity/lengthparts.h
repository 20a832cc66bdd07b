#pragma once
// Helpers of the length parts that other code (and tests) may call.
#include <QString>
#include <QStringList>

namespace tv {

// A list of values written as one sum (sign 1) or difference (sign 0) with equal values
// gathered in the order of their first occurrence: 0.80, 0.90, 0.80 with sign 0 give
// "0.80*2-0.90". An empty list gives "".
QString MakeSumSiki(const QStringList& values, quint8 sign);

} // namespace tv

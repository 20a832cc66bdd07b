#pragma once
// The exact value of a formula the quantity engine writes: its numbers are taken as the
// decimals they are written with and combined as exact fractions, so that a quantity is
// its formula's value to the last digit shown.
#include <QString>
#include <QStringView>

namespace tv {

// Evaluates a formula of plain decimals (digits with at most one point), "+", "-", "*",
// "/" and parentheses, products before sums and each from the left, a "-" before a number
// or a group standing for its negative (and a "+" at the very start for nothing). The
// value is exact: a fraction of 128-bit integers, rounded once, half away from zero, to
// hundredths and written "0.00" ("-1.25", "0.00" for every value below half a hundredth).
// A division by zero, or a value, number or step whose fraction 128 bits can't hold,
// gives "?". Any other text (blanks, exponents, letters, "?", a number written straight
// after a group, ...) is not such a formula and is evaluated by CalcSiki as the windows
// evaluate it.
QString ExactSiki(QStringView formula);

} // namespace tv

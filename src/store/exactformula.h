#pragma once
// The exact value of a formula the quantity engine writes: its numbers are taken as the
// decimals they are written with and combined as exact fractions, so that a quantity is
// its formula's value to the last digit shown.
#include <QString>
#include <QStringView>

namespace tv {

// Evaluates a formula of plain decimals (digits with at most one point), "+", "-", "*",
// "/" and parentheses, products before sums and each from the left, a "-" before a number
// or a group standing for its negative (and a "+" at the very start for nothing). Blanks
// (spaces, tabs, line breaks, full-width spaces) count for nothing anywhere, as the
// formula boxes keep a formula: "413.77 * 0.60" is "413.77*0.60" and "1 2" is "12".
// The value is exact, rounded once, half away from zero, to hundredths and written "0.00"
// ("-1.25", "0.00" for every value below half a hundredth). Every number, and the value
// after every step, is held in lowest terms as a fraction of 128-bit integers times a
// power of ten (up to 400 places either way); a division by zero, a number or step whose
// value can't be so held, hundredths beyond 128 bits, or groups nested deeper than
// 100,000 give "?". Any other text (exponents, letters, "?", a number written straight
// after a group, ...) is not such a formula and is evaluated by CalcSiki as the windows
// evaluate it.
QString ExactSiki(QStringView formula);

} // namespace tv

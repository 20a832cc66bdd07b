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
// after every step (each "*", "/", "+" and "-" as it is worked out), must be held: be 0,
// or p / q * 10^e or its negative, with whole numbers p and q from 1 to 2^127 - 1 and e
// from -400 to 400 ("0." with 41 zeros and then 2^77 is 2^77 * 10^-65; 2^127 is
// 2^126 / 5 * 10^1). "?" comes of a division by zero, a number or step whose value can't
// be so written, a rounded count of hundredths beyond 2^127 - 1, groups nested deeper
// than 100,000, or memory running out, and of nothing else. Any other text (exponents,
// letters, "?", a number written straight after a group, ...) is not such a formula and
// is evaluated by CalcSiki as the windows evaluate it.
QString ExactSiki(QStringView formula);

} // namespace tv

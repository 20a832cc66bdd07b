#pragma once
// Quantities as exact decimals: a number held as a whole count of millionths in 128 bits,
// read from its text and written back without passing through binary floating point, so
// that the totals add and multiply quantities to the last digit. The largest quantity the
// engine gives, 9999999.99 times a multiplier and a count of 9999 each, and sums of any
// number of them keep every digit.
#include <QString>
#include <QStringView>

namespace tv {

using Millionths = __int128;

// The largest magnitude a decimal of the totals holds: 10^31 whole units (10^37
// millionths). Two such numbers add or subtract within 128 bits.
Millionths MillionthsLimit();

// What ReadMillionths found at the start of a text.
enum class DecimalRead {
    Number,  // a number, held exactly
    None,    // no number: the text reads 0
    Beyond,  // a number beyond MillionthsLimit: no value
};

// The number at the start of text as ReadNumber finds it (blanks skipped, a sign, digits
// with one point, an exponent), read exactly into millionths; places after the sixth are
// rounded half away from zero. value is 0 unless a number was read.
DecimalRead ReadMillionths(QStringView text, Millionths& value);

// Whether text reads as the number zero (an empty text, one without a number, a number that
// is zero to the millionth); a number beyond the limit is not zero.
bool ReadsAsZero(QStringView text);

// The one reading of a quantity text for both totals and the engine: a quantity a
// file stores (a count, a formula's or a fitting's stored total), one the engine takes as
// text and every quantity the engine gives. The text is read once, exactly (ReadMillionths);
// the bound kMaxSuryo (store/ranges.h) is tested on that figure as read, before any
// multiplier and before rounding; a figure within it is rounded half away from zero to
// hundredths, once. Every later step (a whole multiplier, the row sums, the totals' sums)
// is exact, so that both totals give the same figure to the last digit.
//
// ReadSuryoHundredths: the figure rounded to hundredths, without the bound (a product or
// a sum already carried); false, and 0, for a text holding "?" (it could not be computed)
// or a number beyond MillionthsLimit. A text without a number reads 0.
bool ReadSuryoHundredths(QStringView text, Millionths& hundredths);
// CarriedSuryo: whether the totals carry the quantity, and its figure in hundredths when
// they do (else 0). factor greater than 1 reads a quantity multiplied by factor as
// MultiplyQuantity writes it: a carried figure times factor, or a left-out one's exact
// product, so that the product lies within kMaxSuryo times factor exactly when the figure
// lies within kMaxSuryo.
bool CarriedSuryo(QStringView text, Millionths& hundredths, qint64 factor = 1);

// A quantity times a whole factor (at least 1) as the totals multiply it: a figure they
// carry in hundredths times factor, exactly, written with two places; a figure they leave
// out gives its magnitude cut at the millionth times factor, with a last digit 1 standing
// for any digits cut off, so that CarriedSuryo with that factor leaves the product out as it
// leaves the figure out. False (product untouched) for "?", a number beyond
// MillionthsLimit, or a product beyond it.
bool MultiplySuryo(QStringView text, qint64 factor, QString& product);

// a + b and a times a whole factor, exactly; false (result untouched) when the result would
// lie beyond MillionthsLimit.
bool AddMillionths(Millionths a, Millionths b, Millionths& sum);
bool MultiplyMillionths(Millionths a, qint64 factor, Millionths& product);

// value rounded half away from zero to places decimals (0 to 6), in millionths.
Millionths RoundMillionths(Millionths value, int places);

// value rounded to places decimals (0 to 6) and written as a number pattern writes it:
// exactly places digits after the point (none and no point for 0), the integer part with
// "," every three digits when grouping, its zero written only when intZero ("#,###.0"
// writes 0.5 as ".5" and 0 as ""), a minus sign only for a value that is not zero once
// rounded.
QString WriteMillionths(Millionths value, int places, bool grouping, bool intZero = true);

} // namespace tv

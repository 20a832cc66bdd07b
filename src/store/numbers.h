#pragma once
// The one rule for reading a number from text and the one rule for writing a number with
// a pattern, and the rounding and formatting routines built on them. Single and double
// precision values are formatted from 7 and 15 significant digits respectively.
#include <QString>
#include <QStringView>

#include <concepts>
#include <string>

namespace tv {

// Reads a number: blanks ignored, optional sign, digits with one ".", optional exponent;
// stops at the first other character; a text without digits reads 0.
double ReadNumber(const QString& text);
double ReadNumber(QStringView text);
// As ReadNumber; outOfRange becomes true (and 0 comes back) when the number read lies
// beyond the double range.
double ReadNumber(QStringView text, bool* outOfRange);
// Reads a whole number of at most six characters only when it is written as
// QString::number writes it (no sign but a minus, no leading zero, no "-0", no blank);
// false for any other text.
bool ReadWrittenWholeNumber(QStringView text, int& value);

// Whether text starts (after blanks and a sign) with a number ReadNumber reads; false for
// a text without digits there ("", "abc", "-", ".").
bool HasLeadingNumber(QStringView text);
// The number at the start of text as ReadNumber finds it, in plain ASCII: an optional "-",
// digits with at most one ".", and "e", an optional "-" and digits when an exponent was
// read (" 1 2.5E+3x" gives "12.5e3"). False, and ascii empty, for a text without a number.
bool LeadingNumberText(QStringView text, std::string& ascii);

// x in plain decimal form, never with an exponent: its 7 (single) or 15 (double)
// significant digits, as many places as they need and no point without places (2, 1.5,
// 0.000001, 12345680). "?" for a value that is not finite.
QString PlainNumberText(double x, bool single);

// Writes x with a pattern such as "###0.00" or "####.#####" (half away from zero).
QString FormatByPattern(double x, const QString& pattern);
QString FormatByPattern(float x, const QString& pattern);
template <std::integral T>
QString FormatByPattern(T x, const QString& pattern)
{
    return FormatByPattern(static_cast<double>(x), pattern);
}

// A pattern taken apart once, for loops that format many numbers with it.
struct NumberPattern {
    bool intZero = false;   // the integer part holds a "0" placeholder
    bool grouping = false;  // the integer part holds ","
    bool point = false;     // the pattern holds "."
    int fraction = 0;       // fraction placeholders ("0" and "#")
    int fixedFraction = 0;  // places always written: up to the last "0" placeholder
};
NumberPattern ParseNumberPattern(QStringView pattern);
// Appends x written with the pattern; single selects 7 significant digits, else 15.
void AppendByPattern(double x, bool single, const NumberPattern& pattern, std::u16string& out);

// A length in mm as metres; mode 0 in 0.05 m steps, 1 one decimal, 2 two, 3 up to three.
QString FormatMeter(float x, quint8 mode);
// An area with two decimals ("###0.00").
QString FormatMensekiNum(float x);
// The evaluator's result format ("#####0.00").
QString FormatSikiNum(float x);
// x rounded half away from zero to n - 1 decimals, in single precision.
float RoundOff(float x, qint16 n);

} // namespace tv

#include "store/decimal.h"

#include "store/numbers.h"
#include "store/ranges.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string>

namespace tv {

namespace {

constexpr int kPlaces = 6;  // millionths

Millionths PowerOfTen(int n)
{
    Millionths p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Millionths Magnitude(Millionths v) { return v < 0 ? -v : v; }

} // namespace

Millionths MillionthsLimit()
{
    static const Millionths limit = PowerOfTen(37);
    return limit;
}

namespace {

// The number at the start of text read as ReadMillionths reads it, but cut (towards zero)
// at the millionth rather than rounded: truncated holds its magnitude in whole millionths,
// firstDropped the first digit cut off (0 when none) and dropped whether any digit cut off
// is not zero. Beyond: the magnitude lies beyond MillionthsLimit.
DecimalRead ReadCutMillionths(QStringView text, Millionths& truncated, bool& negative, int& firstDropped,
                              bool& dropped)
{
    truncated = 0;
    negative = false;
    firstDropped = 0;
    dropped = false;
    // The number as the one reading rule finds it, then its digits read exactly.
    std::string number;
    if (!LeadingNumberText(text, number))
        return DecimalRead::None;
    const char* p = number.data();
    const char* const e = p + number.size();
    negative = p < e && *p == '-';
    if (negative)
        ++p;
    QVarLengthArray<char, 64> digits;  // significant digits, leading zeros dropped
    long long pointAt = 0;             // digits of digits[] before the point
    bool seenPoint = false;
    for (; p < e && *p != 'e'; ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!(*p == '0' && digits.isEmpty())) {
            digits.append(char(*p - '0'));
            if (!seenPoint)
                ++pointAt;
        } else if (seenPoint) {
            --pointAt;  // a zero after the point before the first significant digit
        }
    }
    long long exponent = 0;
    if (p < e) {  // the exponent: "e", an optional "-" and digits
        ++p;
        const bool expNegative = p < e && *p == '-';
        if (expNegative)
            ++p;
        for (; p < e; ++p)
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (*p - '0');
        if (expNegative)
            exponent = -exponent;
    }
    if (digits.isEmpty())
        return DecimalRead::Number;  // zero, however written

    // digits[i] stands for digits[i] * 10^(wholeDigits - 1 - i); in millionths one power more
    // for each of the six places.
    const long long wholeDigits = pointAt + exponent;
    // The first digit's power of ten in millionths: beyond 10^37 the number lies past the
    // limit; below 10^0 every digit is cut off.
    const long long firstPower = wholeDigits - 1 + kPlaces;
    if (firstPower > 37)
        return DecimalRead::Beyond;
    // Digits that fall on whole millionths (none when the first lies below them).
    const long long kept = firstPower < 0 ? 0 : firstPower + 1;
    for (long long i = 0; i < kept; ++i)
        truncated = truncated * 10 + (i < digits.size() ? digits[qsizetype(i)] : 0);
    if (firstPower == -1)
        firstDropped = digits[0];  // the first digit lies on the ten-millionth
    else if (firstPower >= 0 && kept < digits.size())
        firstDropped = digits[qsizetype(kept)];
    for (qsizetype i = qsizetype(kept); i < digits.size() && !dropped; ++i)
        dropped = digits[i] != 0;
    if (truncated > MillionthsLimit())
        return DecimalRead::Beyond;
    return DecimalRead::Number;
}

} // namespace

DecimalRead ReadMillionths(QStringView text, Millionths& value)
{
    value = 0;
    Millionths m = 0;
    bool negative = false;
    int firstDropped = 0;
    bool dropped = false;
    const DecimalRead read = ReadCutMillionths(text, m, negative, firstDropped, dropped);
    if (read != DecimalRead::Number)
        return read;
    // The first digit left out decides the rounding: five or more is half or more.
    if (firstDropped >= 5)
        ++m;
    if (m > MillionthsLimit())
        return DecimalRead::Beyond;
    value = negative ? -m : m;
    return DecimalRead::Number;
}

bool ReadsAsZero(QStringView text)
{
    Millionths v = 0;
    return ReadMillionths(text, v) != DecimalRead::Beyond && v == 0;
}

namespace {

// A plain decimal (an optional minus, at most 24 digits with at most six after one point)
// as whole millionths, as ReadMillionths reads it but without taking the text apart first:
// the quantities the engine writes are all of this form. False for any other text.
bool PlainMillionths(QStringView text, Millionths& out)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 32)
        return false;
    qsizetype i = text[0] == u'-' ? 1 : 0;
    Millionths whole = 0;
    int digits = 0;
    int decimals = -1;  // -1: no point yet
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            whole = whole * 10 + (c - u'0');
            ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || decimals > kPlaces || digits - (decimals < 0 ? 0 : decimals) > 24)
        return false;
    for (int d = decimals < 0 ? 0 : decimals; d < kPlaces; ++d)
        whole *= 10;
    out = text[0] == u'-' ? -whole : whole;
    return true;
}

// The figure of a quantity text as the totals read it: cut at the millionth (truncated,
// with its sign apart) and whether any digit beyond was cut off; false for "?" or a number
// beyond the limit.
struct SuryoFigure {
    Millionths truncated = 0;  // the magnitude cut at the millionth
    bool negative = false;
    bool dropped = false;      // a digit beyond the millionth that is not zero was cut off

    bool read(QStringView text)
    {
        Millionths plain = 0;
        if (PlainMillionths(text, plain)) {
            negative = plain < 0;
            truncated = negative ? -plain : plain;
            return true;
        }
        if (text.contains(u'?'))
            return false;
        int firstDropped = 0;
        return ReadCutMillionths(text, truncated, negative, firstDropped, dropped) != DecimalRead::Beyond;
    }
    // Whether the figure's magnitude lies beyond bound (whole millionths), exactly.
    bool beyond(Millionths bound) const { return truncated > bound || (truncated == bound && dropped); }
    // The figure rounded half away from zero to hundredths, once: the digits cut off beyond
    // the millionth can't reach the half of a hundredth that the millionths don't.
    Millionths hundredths() const
    {
        // Every quantity of a take-off fits 64 bits, whose division is the quicker.
        constexpr qint64 kHundredth = 10000;
        const Millionths h = truncated < (Millionths(1) << 62)
                                 ? Millionths((qint64(truncated) + kHundredth / 2) / kHundredth * kHundredth)
                                 : RoundMillionths(truncated, 2);
        return negative ? -h : h;
    }
};

} // namespace

bool ReadSuryoHundredths(QStringView text, Millionths& hundredths)
{
    SuryoFigure figure;
    const bool read = figure.read(text);
    hundredths = read ? figure.hundredths() : 0;
    return read;
}

bool CarriedSuryo(QStringView text, Millionths& hundredths, qint64 factor)
{
    // kMaxSuryo in millionths, read from its text so that no binary fraction enters.
    static const Millionths kMax = [] {
        Millionths m = 0;
        ReadMillionths(kMaxSuryoText, m);
        return m;
    }();
    hundredths = 0;
    SuryoFigure figure;
    Millionths bound = kMax;
    if (!figure.read(text) || (factor > 1 && !MultiplyMillionths(kMax, factor, bound)) || figure.beyond(bound))
        return false;
    hundredths = figure.hundredths();
    return true;
}

bool MultiplySuryo(QStringView text, qint64 factor, QString& product)
{
    Millionths hundredths = 0;
    Millionths p = 0;
    if (CarriedSuryo(text, hundredths)) {
        if (!MultiplyMillionths(hundredths, factor, p))
            return false;
        product = WriteMillionths(p, 2, false);
        return true;
    }
    SuryoFigure figure;
    if (!figure.read(text) || !MultiplyMillionths(figure.truncated, factor, p))
        return false;
    QString written = WriteMillionths(figure.negative ? -p : p, kPlaces, false);
    if (figure.dropped)
        written += QLatin1Char('1');
    product = written;
    return true;
}

bool AddMillionths(Millionths a, Millionths b, Millionths& sum)
{
    if (Magnitude(a) > MillionthsLimit() || Magnitude(b) > MillionthsLimit())
        return false;
    const Millionths s = a + b;  // within 128 bits: both lie within the limit
    if (Magnitude(s) > MillionthsLimit())
        return false;
    sum = s;
    return true;
}

bool MultiplyMillionths(Millionths a, qint64 factor, Millionths& product)
{
    const Millionths f = factor;
    if (f != 0 && Magnitude(a) > MillionthsLimit() / Magnitude(f))
        return false;
    product = a * f;
    return true;
}

Millionths RoundMillionths(Millionths value, int places)
{
    places = std::clamp(places, 0, kPlaces);
    const Millionths step = PowerOfTen(kPlaces - places);
    const Millionths mag = Magnitude(value);
    const Millionths rounded = (mag + step / 2) / step * step;
    return value < 0 ? -rounded : rounded;
}

QString WriteMillionths(Millionths value, int places, bool grouping, bool intZero)
{
    places = std::clamp(places, 0, kPlaces);
    const Millionths rounded = RoundMillionths(value, places);
    const Millionths mag = Magnitude(rounded) / PowerOfTen(kPlaces - places);
    const Millionths scale = PowerOfTen(places);
    Millionths whole = mag / scale;
    Millionths fraction = mag % scale;

    // Written from the right end of a buffer wide enough for any value within 128 bits.
    char16_t buf[96];
    char16_t* const end = buf + sizeof buf / sizeof buf[0];
    char16_t* q = end;
    for (int i = 0; i < places; ++i) {
        *--q = char16_t(u'0' + int(fraction % 10));
        fraction /= 10;
    }
    if (places > 0)
        *--q = u'.';
    if (whole == 0) {
        if (intZero)
            *--q = u'0';
    } else {
        int written = 0;
        while (whole > 0) {
            if (grouping && written > 0 && written % 3 == 0)
                *--q = u',';
            *--q = char16_t(u'0' + int(whole % 10));
            whole /= 10;
            ++written;
        }
    }
    if (rounded < 0)
        *--q = u'-';
    return QString(reinterpret_cast<const QChar*>(q), end - q);
}

} // namespace tv

#include "store/decimal.h"

#include "store/numbers.h"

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

DecimalRead ReadMillionths(QStringView text, Millionths& value)
{
    value = 0;
    // The number as the one reading rule finds it, then its digits read exactly.
    std::string number;
    if (!LeadingNumberText(text, number))
        return DecimalRead::None;
    const char* p = number.data();
    const char* const e = p + number.size();
    const bool negative = p < e && *p == '-';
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
    // limit; below 10^-1 it rounds to zero.
    const long long firstPower = wholeDigits - 1 + kPlaces;
    if (firstPower > 37)
        return DecimalRead::Beyond;
    if (firstPower < -1)
        return DecimalRead::Number;
    Millionths m = 0;
    const long long kept = firstPower + 1;  // digits that fall on whole millionths
    for (long long i = 0; i < kept; ++i)
        m = m * 10 + (i < digits.size() ? digits[qsizetype(i)] : 0);
    // The first digit left out decides the rounding: five or more is half or more.
    if (kept >= 0 && kept < digits.size() && digits[qsizetype(kept)] >= 5)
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

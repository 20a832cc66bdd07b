#include "store/numbers.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <string>

namespace tv {

namespace {

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Collects the characters of the number into plain ASCII, dropping blanks, and stops at
// the first character that does not continue the form sign, digits with one point,
// exponent. The collected text always has the shape from_chars reads.
template <class Sink>
bool CollectNumber(QStringView text, Sink& sink, int& decimalPosition)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const e = p + text.size();
    auto skip = [&] {
        while (p < e && IsBlank(*p))
            ++p;
    };

    skip();
    bool negative = false;
    if (p < e && (*p == u'+' || *p == u'-')) {
        negative = (*p == u'-');
        ++p;
    }
    if (negative)
        sink.push_back('-');

    bool anyDigit = false;
    bool seenPoint = false;
    bool leading = true;  // still before the first non-zero digit of the integer part
    int intDigits = 0;  // integer digits from the first non-zero one
    int leadingFractionZeros = 0;
    bool nonZero = false;
    for (;;) {
        skip();
        if (p >= e)
            break;
        const char16_t c = *p;
        if (IsDigit(c)) {
            anyDigit = true;
            sink.push_back(char(c));
            if (c != u'0') {
                nonZero = true;
                leading = false;
            }
            if (!seenPoint) {
                if (!leading)
                    ++intDigits;
            } else if (!nonZero) {
                ++leadingFractionZeros;
            }
            ++p;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            sink.push_back('.');
            ++p;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    // Where the first significant digit stands, roughly: tells an overflow from an underflow.
    auto magnitude = [&]() -> long long {
        if (!nonZero)
            return 0;
        return intDigits > 0 ? intDigits : -leadingFractionZeros;
    };

    // Exponent: only when at least one digit follows the letter and its sign.
    const char16_t* save = p;
    if (p < e && (*p == u'e' || *p == u'E')) {
        ++p;
        skip();
        char expSign = 0;
        if (p < e && (*p == u'+' || *p == u'-')) {
            expSign = char(*p);
            ++p;
        }
        skip();
        if (p < e && IsDigit(*p)) {
            sink.push_back('e');
            if (expSign == '-')
                sink.push_back('-');
            long long expValue = 0;
            while (true) {
                skip();
                if (p >= e || !IsDigit(*p))
                    break;
                sink.push_back(char(*p));
                if (expValue < 100000000)
                    expValue = expValue * 10 + (*p - u'0');
                ++p;
            }
            const long long signedExp = (expSign == '-') ? -expValue : expValue;
            decimalPosition = int(qBound(-2000000000LL, magnitude() + signedExp, 2000000000LL));
            return true;
        }
        p = save;
    }
    decimalPosition = int(magnitude());
    return true;
}

// Up to 512 characters stay on the stack; a longer number moves to the heap.
struct CharSink {
    QVarLengthArray<char, 512> buf;
    void push_back(char c) { buf.append(c); }
};

} // namespace

namespace {

// A plain decimal text (an optional leading "-", digits and at most one point) of at
// most fifteen digits, read straight: its digits as an integer and the power of ten are
// both exact doubles, so their quotient is the correctly rounded value the general rule
// gives, minus zero included. False for any other text.
bool ReadPlainNumber(QStringView text, double& value)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 17)
        return false;
    const char16_t* p = text.utf16();
    int digits = 0;
    int points = 0;
    int decimals = 0;
    quint64 whole = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            whole = whole * 10 + (c - u'0');
            decimals += points;
        } else if (c == u'.') {
            ++points;
        } else if (!(c == u'-' && i == 0)) {
            return false;
        }
    }
    if (digits == 0 || digits > 15 || points > 1)
        return false;
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = double(whole) / kPow10[decimals];
    value = p[0] == u'-' ? -v : v;
    return true;
}

} // namespace

double ReadNumber(QStringView text, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    double plain = 0.0;
    if (ReadPlainNumber(text, plain))
        return plain;
    CharSink sink;
    int decimalPosition = 0;
    if (!CollectNumber(text, sink, decimalPosition))
        return 0.0;
    double value = 0.0;
    const char* first = sink.buf.constData();
    const char* last = first + sink.buf.size();
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large is no number this system can hold.
        if (decimalPosition > 0) {
            if (outOfRange)
                *outOfRange = true;
        }
        return 0.0;
    }
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

double ReadNumber(QStringView text) { return ReadNumber(text, nullptr); }

bool HasLeadingNumber(QStringView text)
{
    CharSink sink;
    int decimalPosition = 0;
    return CollectNumber(text, sink, decimalPosition);
}

bool LeadingNumberText(QStringView text, std::string& ascii)
{
    CharSink sink;
    int decimalPosition = 0;
    if (!CollectNumber(text, sink, decimalPosition)) {
        ascii.clear();
        return false;
    }
    ascii.assign(sink.buf.constData(), size_t(sink.buf.size()));
    return true;
}
double ReadNumber(const QString& text) { return ReadNumber(QStringView(text), nullptr); }

NumberPattern ParseNumberPattern(QStringView pattern)
{
    NumberPattern pat;
    const qsizetype dot = pattern.indexOf(u'.');
    const QStringView intPart = dot < 0 ? pattern : pattern.left(dot);
    pat.point = dot >= 0;
    pat.intZero = intPart.contains(u'0');
    pat.grouping = intPart.contains(u',');
    if (dot >= 0) {
        // Fraction places are positional: a "#" standing before a "0" is always written
        // too ("###0.#0" shows two decimals), so the fixed places run up to the last "0".
        for (QChar c : pattern.mid(dot + 1)) {
            if (c == u'0') {
                ++pat.fraction;
                pat.fixedFraction = pat.fraction;
            } else if (c == u'#') {
                ++pat.fraction;
            }
        }
    }
    return pat;
}

void AppendByPattern(double x, bool single, const NumberPattern& pat, std::u16string& out)
{
    if (!std::isfinite(x)) {
        out.push_back(u'?');
        return;
    }
    const int F = pat.fraction;

    // Decimal form: the significant digits of the value, d0.d1d2... times 10^exp10.
    char sci[64];
    const int precision = single ? 6 : 14;
    const double mag = std::fabs(x);
    const auto res = std::to_chars(sci, sci + sizeof sci, mag, std::chars_format::scientific,
                                   precision);
    char digits[20];
    int nd = 0;
    int exp10 = 0;
    {
        const char* q = sci;
        for (; q < res.ptr && *q != 'e'; ++q) {
            if (*q >= '0' && *q <= '9')
                digits[nd++] = *q;
        }
        if (q < res.ptr) {
            ++q;
            std::from_chars(*q == '+' ? q + 1 : q, res.ptr, exp10);
        }
    }
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    const bool zeroValue = (mag == 0.0);

    // N = |x| * 10^F rounded half away from zero, as a digit string.
    QVarLengthArray<char, 400> n;
    if (!zeroValue) {
        const long long keep = (long long)exp10 + 1 + F;
        if (keep < 0) {
            n.append('0');
        } else if (keep == 0) {
            n.append(digits[0] >= '5' ? '1' : '0');
        } else if (keep >= nd) {
            n.append(digits, nd);
            for (long long i = nd; i < keep; ++i)
                n.append('0');
        } else {
            n.append(digits, int(keep));
            if (digits[keep] >= '5') {
                int i = n.size() - 1;
                while (i >= 0 && n[i] == '9') {
                    n[i] = '0';
                    --i;
                }
                if (i >= 0)
                    ++n[i];
                else
                    n.insert(n.cbegin(), '1');
            }
        }
    } else {
        n.append('0');
    }

    bool allZero = true;
    for (char c : n) {
        if (c != '0') {
            allZero = false;
            break;
        }
    }

    // Integer and fraction digits of N.
    const int total = n.size();
    const int intCount = total > F ? total - F : 0;
    // A rounded zero is written without its minus sign.
    if (x < 0 && !allZero)
        out.push_back(u'-');

    int firstInt = 0;
    while (firstInt < intCount && n[firstInt] == '0')
        ++firstInt;
    if (firstInt == intCount) {
        if (pat.intZero)
            out.push_back(u'0');
    } else {
        const int len = intCount - firstInt;
        for (int i = 0; i < len; ++i) {
            if (pat.grouping && i > 0 && (len - i) % 3 == 0)
                out.push_back(u',');
            out.push_back(char16_t(n[firstInt + i]));
        }
    }
    if (pat.point)
        out.push_back(u'.');
    if (F > 0) {
        // Fraction digit j (0-based) of N, zeros where N is shorter than F digits.
        auto frac = [&](int j) -> char {
            const int idx = total - F + j;
            return idx >= 0 ? n[idx] : '0';
        };
        int last = pat.fixedFraction;
        for (int j = F - 1; j >= pat.fixedFraction; --j) {
            if (frac(j) != '0') {
                last = j + 1;
                break;
            }
        }
        for (int j = 0; j < last; ++j)
            out.push_back(char16_t(frac(j)));
    }
}

namespace {

// The pattern last read on this thread: callers format many numbers with one pattern.
const NumberPattern& PatternOf(const QString& pattern)
{
    thread_local QString lastText;
    thread_local NumberPattern last;
    thread_local bool valid = false;
    if (!valid || lastText != pattern) {
        last = ParseNumberPattern(pattern);
        lastText = pattern;
        valid = true;
    }
    return last;
}

QString Format(double x, bool single, const QString& pattern)
{
    // Short results stay in the string's own buffer.
    std::u16string out;
    AppendByPattern(x, single, PatternOf(pattern), out);
    return QString::fromUtf16(out.data(), qsizetype(out.size()));
}

} // namespace

QString FormatByPattern(double x, const QString& pattern) { return Format(x, false, pattern); }

QString FormatByPattern(float x, const QString& pattern) { return Format(x, true, pattern); }

QString PlainNumberText(double x, bool single)
{
    // Enough places for the smallest value either precision holds; the places after the
    // last significant digit are not written.
    NumberPattern pattern;
    pattern.intZero = true;
    pattern.point = true;
    pattern.fraction = 400;
    std::u16string out;
    AppendByPattern(x, single, pattern, out);
    if (!out.empty() && out.back() == u'.')
        out.pop_back();
    return QString::fromUtf16(out.data(), qsizetype(out.size()));
}

QString FormatMeter(float x, quint8 mode)
{
    static const QString k2 = QStringLiteral("###0.00");
    const float q = x / 1000.0f;
    const QString t = FormatByPattern(q, k2);
    switch (mode) {
    case 0: {
        if (t.isEmpty())
            return t;
        const QChar last = t.back();
        QString r = t;
        if (last == u'0' || last == u'1' || last == u'2') {
            r.back() = u'0';
        } else if (last >= u'3' && last <= u'7') {
            r.back() = u'5';
        } else if (last == u'8' || last == u'9') {
            // Up to the next tenth, worked from the length itself.
            r = FormatByPattern(double(x) / 1000.0 + 0.1, k2);
            if (!r.isEmpty())
                r.back() = u'0';
        }
        return r;
    }
    case 1:
        return FormatByPattern(q, QStringLiteral("###0.0"));
    case 3:
        return FormatByPattern(q, QStringLiteral("###0.00#"));
    default:
        return t;
    }
}

QString FormatMensekiNum(float x) { return FormatByPattern(x, QStringLiteral("###0.00")); }
QString FormatSikiNum(float x) { return FormatByPattern(x, QStringLiteral("#####0.00")); }

float RoundOff(float x, qint16 n)
{
    const float p = float(std::pow(10.0, double(n) - 1.0));
    const float scaled = x * p;
    const double s = x > 0 ? double(scaled) + 0.5 : double(scaled) - 0.5;
    const float whole = std::trunc(float(s));
    const float r = whole / p;
    if (!std::isfinite(r))
        return x;
    return r == 0.0f ? 0.0f : r;
}

bool ReadWrittenWholeNumber(QStringView text, int& value)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 6)
        return false;
    const char16_t* p = text.utf16();
    const bool minus = p[0] == u'-';
    qsizetype i = minus ? 1 : 0;
    if (i == n || (p[i] == u'0' && (n - i > 1 || minus)))
        return false;
    int v = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    value = minus ? -v : v;
    return true;
}

} // namespace tv

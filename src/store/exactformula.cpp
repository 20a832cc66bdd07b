#include "store/exactformula.h"

#include "store/formula.h"

#include <cstdint>
#include <numeric>

namespace tv {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr i128 kMax = i128(~u128(0) >> 1);

u128 Magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

u128 Gcd(u128 a, u128 b)
{
    if ((a >> 64) == 0 && (b >> 64) == 0)
        return std::gcd(std::uint64_t(a), std::uint64_t(b));
    while (b != 0) {
        const u128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// A value n / d in lowest terms, d > 0. Every numerator and denominator stays within
// -kMax..kMax, so that negating one never overflows.
struct Fraction {
    i128 n = 0;
    i128 d = 1;
};

enum class Status {
    Ok,
    NotPlain,  // not a formula of this grammar: the windows' evaluator reads it
    Unheld,    // a division by zero, or a fraction 128 bits can't hold: "?"
};

bool Mul(i128 a, i128 b, i128& out)
{
    return !__builtin_mul_overflow(a, b, &out) && out >= -kMax;
}

void Reduce(Fraction& f)
{
    const u128 g = Gcd(Magnitude(f.n), u128(f.d));
    if (g > 1) {
        f.n /= i128(g);
        f.d /= i128(g);
    }
}

class Parser {
public:
    explicit Parser(QStringView text) : p_(text.utf16()), n_(text.size()) {}

    Status Run(Fraction& value)
    {
        if (n_ == 0)
            return Status::NotPlain;
        qsizetype start = 0;
        if (p_[0] == u'+')
            start = 1;  // a leading "+" is the sign of the whole text
        i_ = start;
        if (!Sum(value))
            return status_;
        if (i_ != n_)
            return Status::NotPlain;
        return Status::Ok;
    }

private:
    static constexpr int kMaxDepth = 200;

    bool Fail(Status s)
    {
        status_ = s;
        return false;
    }
    bool At(char16_t c) const { return i_ < n_ && p_[i_] == c; }

    bool Sum(Fraction& acc)
    {
        if (!Product(acc))
            return false;
        while (At(u'+') || At(u'-')) {
            const bool minus = p_[i_] == u'-';
            ++i_;
            Fraction b;
            if (!Product(b))
                return false;
            if (!Add(acc, b, minus))
                return Fail(Status::Unheld);
        }
        return true;
    }

    bool Product(Fraction& acc)
    {
        if (!Signed(acc))
            return false;
        while (At(u'*') || At(u'/')) {
            const bool divide = p_[i_] == u'/';
            ++i_;
            Fraction b;
            if (!Signed(b))
                return false;
            if (divide) {
                if (b.n == 0)
                    return Fail(Status::Unheld);
                std::swap(b.n, b.d);
                if (b.d < 0) {
                    b.n = -b.n;
                    b.d = -b.d;
                }
            }
            if (!Multiply(acc, b))
                return Fail(Status::Unheld);
        }
        return true;
    }

    // A number or a group, with at most one "-" before it.
    bool Signed(Fraction& f)
    {
        const bool minus = At(u'-');
        if (minus)
            ++i_;
        if (At(u'(')) {
            if (++depth_ > kMaxDepth)
                return Fail(Status::NotPlain);
            ++i_;
            if (!Sum(f))
                return false;
            if (!At(u')'))
                return Fail(Status::NotPlain);
            ++i_;
            --depth_;
        } else if (!Number(f)) {
            return false;
        }
        if (minus)
            f.n = -f.n;
        return true;
    }

    bool Number(Fraction& f)
    {
        i128 digits = 0;
        i128 scale = 1;
        int count = 0;
        bool point = false;
        for (; i_ < n_; ++i_) {
            const char16_t c = p_[i_];
            if (c == u'.') {
                if (point)
                    return Fail(Status::NotPlain);
                point = true;
                continue;
            }
            if (c < u'0' || c > u'9')
                break;
            ++count;
            if (!Mul(digits, 10, digits) || __builtin_add_overflow(digits, i128(c - u'0'), &digits))
                return Fail(Status::Unheld);
            if (point && !Mul(scale, 10, scale))
                return Fail(Status::Unheld);
        }
        if (count == 0)
            return Fail(Status::NotPlain);
        f.n = digits;
        f.d = scale;
        Reduce(f);
        return true;
    }

    static bool Multiply(Fraction& a, const Fraction& b)
    {
        // Cross-reduced first, so that the result is in lowest terms and as small as it
        // can be before it is formed.
        const i128 g1 = i128(Gcd(Magnitude(a.n), u128(b.d)));
        const i128 g2 = i128(Gcd(Magnitude(b.n), u128(a.d)));
        i128 n = 0;
        i128 d = 0;
        if (!Mul(g1 == 0 ? 0 : a.n / g1, g2 == 0 ? 0 : b.n / g2, n))
            return false;
        if (!Mul(a.d / g2, b.d / g1, d))
            return false;
        a.n = n;
        a.d = d;
        if (n == 0)
            a.d = 1;
        return true;
    }

    static bool Add(Fraction& a, const Fraction& b, bool minus)
    {
        const i128 g = i128(Gcd(u128(a.d), u128(b.d)));
        i128 x = 0;
        i128 y = 0;
        i128 d = 0;
        if (!Mul(a.n, b.d / g, x) || !Mul(b.n, a.d / g, y) || !Mul(a.d, b.d / g, d))
            return false;
        i128 n = 0;
        if (minus ? __builtin_sub_overflow(x, y, &n) : __builtin_add_overflow(x, y, &n))
            return false;
        if (n < -kMax)
            return false;
        a.n = n;
        a.d = d;
        Reduce(a);
        return true;
    }

    const char16_t* p_;
    qsizetype n_;
    qsizetype i_ = 0;
    int depth_ = 0;
    Status status_ = Status::NotPlain;
};

// f rounded half away from zero to whole hundredths; false when they can't be held.
bool Hundredths(const Fraction& f, i128& out)
{
    const u128 a = Magnitude(f.n);
    const u128 d = u128(f.d);
    const u128 whole = a / d;
    const u128 rest = a % d;
    u128 scaled = 0;
    if (__builtin_mul_overflow(rest, u128(100), &scaled))
        return false;
    u128 h = scaled / d;
    const u128 left = scaled % d;
    if (left >= d - left)
        ++h;
    u128 total = 0;
    if (__builtin_mul_overflow(whole, u128(100), &total) || __builtin_add_overflow(total, h, &total)
        || total > u128(kMax))
        return false;
    out = f.n < 0 ? -i128(total) : i128(total);
    return true;
}

QString HundredthsText(i128 h)
{
    char16_t buf[48];
    int k = 48;
    u128 m = Magnitude(h);
    for (int digit = 0; digit < 3 || m != 0; ++digit) {
        if (digit == 2)
            buf[--k] = u'.';
        buf[--k] = char16_t(u'0' + int(m % 10));
        m /= 10;
    }
    if (h < 0)
        buf[--k] = u'-';
    return QString::fromUtf16(buf + k, 48 - k);
}

} // namespace

QString ExactSiki(QStringView formula)
{
    Fraction value;
    switch (Parser(formula).Run(value)) {
    case Status::Ok:
        break;
    case Status::Unheld:
        return QStringLiteral("?");
    case Status::NotPlain:
        return CalcSiki(formula.toString());
    }
    i128 h = 0;
    if (!Hundredths(value, h))
        return QStringLiteral("?");
    return HundredthsText(h);
}

} // namespace tv

#include "store/exactformula.h"

#include "store/formula.h"

#include <QChar>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <new>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// A formula is read twice at most. The first reading works in fractions of 128-bit
// integers and is exact for every formula whose numbers and steps fit them as they are
// formed; when a product, a sum or a number's digits would need more, the formula is read
// again with integers of any length, and only the value of each step, in lowest terms,
// decides whether it is held. So "?" never comes of the order in which a step is worked
// out, only of its value.

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr i128 kMax = i128(~u128(0) >> 1);
// Groups nested deeper than this are more than the evaluator holds.
constexpr int kMaxDepth = 100000;
// A value is held with a power of ten of at most this many places either way: the
// smallest double written out in plain decimals takes 324 of them.
constexpr int kMaxTens = 400;
// A number written with more significant digits, more places, or a power of ten beyond
// this can't be held whatever its digits are: it would need 2s or 5s, or a power of ten,
// that neither 127 bits nor kMaxTens places take.
constexpr int kMaxDigits = 1200;

enum class Status {
    Ok,
    NotPlain,  // not a formula of this grammar: the windows' evaluator reads it
    Unheld,    // a division by zero, or a value that can't be held: "?"
    Wider,     // the 128-bit reading can't work it out: read again with longer integers
};

// What the formula boxes count as blanks: they narrow a full-width space to a space and
// the fittings' cells drop every kind of blank.
inline bool IsBlank(char16_t c)
{
    return c == u' ' || ((c < u' ' || c > u'~') && QChar::isSpace(char32_t(c)));
}

inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// --- Fractions of 128-bit integers ------------------------------------------------------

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

// a / b, in 64 bits when both fit them (the common case, and much quicker).
inline i128 Quotient(i128 a, i128 b)
{
    if (a == std::int64_t(a) && b == std::int64_t(b) && b != -1)
        return std::int64_t(a) / std::int64_t(b);
    return a / b;
}

bool Mul(i128 a, i128 b, i128& out)
{
    return !__builtin_mul_overflow(a, b, &out) && out >= -kMax;
}

// A value n / d in lowest terms, d > 0. Every numerator and denominator stays within
// -kMax..kMax, so that negating one never overflows.
struct Fraction {
    i128 n = 0;
    i128 d = 1;
};

void Reduce(Fraction& f)
{
    const u128 g = Gcd(Magnitude(f.n), u128(f.d));
    if (g > 1) {
        f.n = Quotient(f.n, i128(g));
        f.d = Quotient(f.d, i128(g));
    }
}

// A number of at most 19 characters without blanks, as its scan reads it in 64 bits: its
// digits, and ten to the power of its places.
struct Short {
    std::uint64_t digits = 0;
    std::uint64_t scale = 1;
};

struct Narrow {
    using Value = Fraction;
    static constexpr Status kTooLarge = Status::Wider;

    // The digits of a number, blanks skipped; zeros after the point count only when a
    // digit follows them, so "1.000" is formed as 1 and never overflows.
    static Status Literal(const char16_t* p, qsizetype from, qsizetype to, const Short* quick,
                          Fraction& f)
    {
        if (quick) {
            const std::uint64_t g = std::gcd(quick->digits, quick->scale);
            f.n = i128(quick->digits / g);
            f.d = i128(quick->scale / g);
            return Status::Ok;
        }
        i128 digits = 0;
        i128 scale = 1;
        int zeros = 0;
        bool point = false;
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = p[i];
            if (c == u'.') {
                point = true;
                continue;
            }
            if (!IsDigit(c))
                continue;
            const int digit = c - u'0';
            if (point && digit == 0) {
                ++zeros;
                continue;
            }
            for (int k = point ? zeros + 1 : 1; k > 0; --k) {
                if (!Mul(digits, 10, digits) || (point && !Mul(scale, 10, scale)))
                    return Status::Wider;
            }
            zeros = 0;
            if (__builtin_add_overflow(digits, i128(digit), &digits))
                return Status::Wider;
        }
        f.n = digits;
        f.d = scale;
        Reduce(f);
        return Status::Ok;
    }
    static bool IsZero(const Fraction& f) { return f.n == 0; }
    static void Negate(Fraction& f) { f.n = -f.n; }

    // a * b, or a / b (b not 0); false when it doesn't fit as it is formed.
    static bool Multiply(Fraction& a, Fraction b, bool divide)
    {
        if (divide) {
            std::swap(b.n, b.d);
            if (b.d < 0) {
                b.n = -b.n;
                b.d = -b.d;
            }
        }
        // Cross-reduced first, so that the result is in lowest terms and as small as it
        // can be before it is formed.
        const i128 g1 = i128(Gcd(Magnitude(a.n), u128(b.d)));
        const i128 g2 = i128(Gcd(Magnitude(b.n), u128(a.d)));
        i128 n = 0;
        i128 d = 0;
        if (!Mul(Quotient(a.n, g1), Quotient(b.n, g2), n))
            return false;
        if (!Mul(Quotient(a.d, g2), Quotient(b.d, g1), d))
            return false;
        a.n = n;
        a.d = d;
        if (n == 0)
            a.d = 1;
        return true;
    }

    // a + b, or a - b, over the least common denominator.
    static bool Add(Fraction& a, const Fraction& b, bool minus)
    {
        const i128 g = i128(Gcd(u128(a.d), u128(b.d)));
        const i128 bd = Quotient(b.d, g);
        i128 x = 0;
        i128 y = 0;
        i128 d = 0;
        if (!Mul(a.n, bd, x) || !Mul(b.n, Quotient(a.d, g), y) || !Mul(a.d, bd, d))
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
};

// rest * 100 = q * d + r (rest < d <= kMax), worked by doubling so that nothing exceeds
// 2 * kMax.
void TimesHundred(u128 rest, u128 d, u128& q, u128& r)
{
    q = 0;
    r = 0;
    for (int bit = 6; bit >= 0; --bit) {
        q <<= 1;
        r <<= 1;
        if (r >= d) {
            r -= d;
            ++q;
        }
        if ((100 >> bit) & 1) {
            r += rest;
            if (r >= d) {
                r -= d;
                ++q;
            }
        }
    }
}

// f rounded half away from zero to whole hundredths; false when they can't be held.
bool Hundredths(const Fraction& f, i128& out)
{
    const u128 a = Magnitude(f.n);
    const u128 d = u128(f.d);
    u128 whole = 0;
    u128 rest = 0;
    u128 h = 0;
    u128 left = 0;
    if ((a >> 64) == 0 && (d >> 57) == 0) {
        // The common case in 64 bits: the remainder times 100 stays below 2^64.
        const std::uint64_t a64 = std::uint64_t(a);
        const std::uint64_t d64 = std::uint64_t(d);
        whole = a64 / d64;
        const std::uint64_t scaled = (a64 % d64) * 100;
        h = scaled / d64;
        left = scaled % d64;
    } else {
        whole = a / d;
        rest = a % d;
        TimesHundred(rest, d, h, left);
    }
    if (left >= d - left)
        ++h;
    u128 total = 0;
    if (__builtin_mul_overflow(whole, u128(100), &total) || __builtin_add_overflow(total, h, &total)
        || total > u128(kMax))
        return false;
    out = f.n < 0 ? -i128(total) : i128(total);
    return true;
}

// --- Integers of any length ----------------------------------------------------------

// A natural number in 32-bit words, the lowest first, without leading zero words.
struct Big {
    std::vector<std::uint32_t> w;

    bool IsZero() const { return w.empty(); }
    void Trim()
    {
        while (!w.empty() && w.back() == 0)
            w.pop_back();
    }
    int Bits() const { return w.empty() ? 0 : int(w.size() - 1) * 32 + (32 - __builtin_clz(w.back())); }
    bool Bit(int i) const { return (w[size_t(i / 32)] >> (i % 32)) & 1; }
    int TrailingZeroBits() const
    {
        int k = 0;
        size_t i = 0;
        while (w[i] == 0) {
            ++i;
            k += 32;
        }
        return k + __builtin_ctz(w[i]);
    }
};

Big FromSmall(std::uint32_t v)
{
    Big b;
    if (v != 0)
        b.w.push_back(v);
    return b;
}

int Compare(const Big& a, const Big& b)
{
    if (a.w.size() != b.w.size())
        return a.w.size() < b.w.size() ? -1 : 1;
    for (size_t i = a.w.size(); i-- > 0;) {
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
}

Big Plus(const Big& a, const Big& b)
{
    const Big& x = a.w.size() >= b.w.size() ? a : b;
    const Big& y = a.w.size() >= b.w.size() ? b : a;
    Big s;
    s.w.resize(x.w.size() + 1);
    std::uint64_t carry = 0;
    for (size_t i = 0; i < x.w.size(); ++i) {
        carry += std::uint64_t(x.w[i]) + (i < y.w.size() ? y.w[i] : 0);
        s.w[i] = std::uint32_t(carry);
        carry >>= 32;
    }
    s.w.back() = std::uint32_t(carry);
    s.Trim();
    return s;
}

// a - b for a >= b.
Big Minus(const Big& a, const Big& b)
{
    Big s;
    s.w.resize(a.w.size());
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.w.size(); ++i) {
        std::int64_t v = std::int64_t(a.w[i]) - (i < b.w.size() ? b.w[i] : 0) - borrow;
        borrow = v < 0 ? 1 : 0;
        if (v < 0)
            v += std::int64_t(1) << 32;
        s.w[i] = std::uint32_t(v);
    }
    s.Trim();
    return s;
}

Big Times(const Big& a, const Big& b)
{
    Big p;
    if (a.IsZero() || b.IsZero())
        return p;
    p.w.assign(a.w.size() + b.w.size(), 0);
    for (size_t i = 0; i < a.w.size(); ++i) {
        std::uint64_t carry = 0;
        for (size_t j = 0; j < b.w.size(); ++j) {
            carry += std::uint64_t(a.w[i]) * b.w[j] + p.w[i + j];
            p.w[i + j] = std::uint32_t(carry);
            carry >>= 32;
        }
        p.w[i + b.w.size()] = std::uint32_t(carry);
    }
    p.Trim();
    return p;
}

// a = a * m + add.
void TimesSmall(Big& a, std::uint32_t m, std::uint32_t add)
{
    std::uint64_t carry = add;
    for (std::uint32_t& x : a.w) {
        carry += std::uint64_t(x) * m;
        x = std::uint32_t(carry);
        carry >>= 32;
    }
    if (carry != 0)
        a.w.push_back(std::uint32_t(carry));
}

// a = a / m; the remainder comes back.
std::uint32_t DivideSmall(Big& a, std::uint32_t m)
{
    std::uint64_t rest = 0;
    for (size_t i = a.w.size(); i-- > 0;) {
        const std::uint64_t cur = (rest << 32) | a.w[i];
        a.w[i] = std::uint32_t(cur / m);
        rest = cur % m;
    }
    a.Trim();
    return std::uint32_t(rest);
}

Big ShiftedRight(const Big& a, int bits)
{
    Big r;
    const size_t words = size_t(bits / 32);
    const int k = bits % 32;
    if (words >= a.w.size())
        return r;
    r.w.resize(a.w.size() - words);
    for (size_t i = 0; i < r.w.size(); ++i) {
        std::uint64_t v = a.w[i + words] >> k;
        if (k != 0 && i + words + 1 < a.w.size())
            v |= std::uint64_t(a.w[i + words + 1]) << (32 - k);
        r.w[i] = std::uint32_t(v);
    }
    r.Trim();
    return r;
}

Big ShiftedLeft(const Big& a, int bits)
{
    Big r;
    if (a.IsZero())
        return r;
    const size_t words = size_t(bits / 32);
    const int k = bits % 32;
    r.w.assign(a.w.size() + words + 1, 0);
    for (size_t i = 0; i < a.w.size(); ++i) {
        const std::uint64_t v = std::uint64_t(a.w[i]) << k;
        r.w[i + words] |= std::uint32_t(v);
        r.w[i + words + 1] |= std::uint32_t(v >> 32);
    }
    r.Trim();
    return r;
}

// a = q * b + r, b not 0: long division bit by bit.
void Divide(const Big& a, const Big& b, Big& q, Big& r)
{
    q.w.assign(a.w.size(), 0);
    r.w.clear();
    for (int i = a.Bits() - 1; i >= 0; --i) {
        TimesSmall(r, 2, a.Bit(i) ? 1 : 0);
        if (Compare(r, b) >= 0) {
            r = Minus(r, b);
            q.w[size_t(i / 32)] |= std::uint32_t(1) << (i % 32);
        }
    }
    q.Trim();
}

Big Gcd(Big a, Big b)
{
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    const int za = a.TrailingZeroBits();
    const int zb = b.TrailingZeroBits();
    a = ShiftedRight(a, za);
    b = ShiftedRight(b, zb);
    for (;;) {
        if (Compare(a, b) > 0)
            std::swap(a, b);
        b = Minus(b, a);
        if (b.IsZero())
            return ShiftedLeft(a, std::min(za, zb));
        b = ShiftedRight(b, b.TrailingZeroBits());
    }
}

bool ToU128(const Big& a, u128& out)
{
    if (a.w.size() > 4)
        return false;
    out = 0;
    for (size_t i = a.w.size(); i-- > 0;)
        out = (out << 32) | a.w[i];
    return true;
}

// a (not 0) without its factors 2; how many there were.
int StripTwos(Big& a)
{
    const int k = a.TrailingZeroBits();
    a = ShiftedRight(a, k);
    return k;
}

// a % m.
std::uint32_t Remainder(const Big& a, std::uint32_t m)
{
    std::uint64_t rest = 0;
    for (size_t i = a.w.size(); i-- > 0;)
        rest = ((rest << 32) | a.w[i]) % m;
    return std::uint32_t(rest);
}

// a (not 0) without its factors 5; how many there were. Thirteen at a time while they
// go, as 5^13 fits a word.
int StripFives(Big& a)
{
    int k = 0;
    for (std::uint32_t m : {1220703125u, 5u}) {
        while (Remainder(a, m) == 0) {
            DivideSmall(a, m);
            k += m == 5 ? 1 : 13;
        }
    }
    return k;
}

// x * 2^twos * 5^fives, the powers taken as 1 where they are below 0; false when it
// exceeds kMax.
bool Scaled(u128 x, int twos, int fives, u128& out)
{
    for (int k = 0; k < twos; ++k) {
        if (x > u128(kMax) / 2)
            return false;
        x *= 2;
    }
    for (int k = 0; k < fives; ++k) {
        if (x > u128(kMax) / 5)
            return false;
        x *= 5;
    }
    out = x;
    return true;
}

// Whether the value n / d (lowest terms, n not 0) is held: p / q * 10^e with p and q
// within kMax and e within kMaxTens places either way. The part of n and of d that is
// prime to 10 goes into p and q as it is; the value's 2s and 5s, less e of each, go into
// p where there are more of them than e and into q where there are fewer.
bool Held(Big n, Big d)
{
    const int twos = StripTwos(n) - StripTwos(d);
    const int fives = StripFives(n) - StripFives(d);
    u128 p = 0;
    u128 q = 0;
    if (n.Bits() > 127 || d.Bits() > 127 || !ToU128(n, p) || !ToU128(d, q))
        return false;
    // The smaller e, the larger p and the smaller q: take the smallest e whose p fits.
    // Above max(twos, fives) p holds neither 2s nor 5s, and each step below it doubles p
    // at least, so the search takes 127 steps at most.
    int e = std::clamp(std::max(twos, fives), -kMaxTens, kMaxTens);
    if (!Scaled(p, twos - e, fives - e, p))
        return false;
    for (; e > -kMaxTens; --e) {
        if (!Scaled(p, twos >= e ? 1 : 0, fives >= e ? 1 : 0, p))
            break;
    }
    return Scaled(q, e - twos, e - fives, q);
}

// A value n / d in lowest terms, d > 0; 0 is 0 / 1 and never negative.
struct BigFraction {
    bool negative = false;
    Big n;
    Big d = FromSmall(1);
};

struct Wide {
    using Value = BigFraction;
    static constexpr Status kTooLarge = Status::Unheld;

    // Lowest terms, and whether the value is held.
    static bool Settle(BigFraction& f)
    {
        if (f.n.IsZero()) {
            f = BigFraction();
            return true;
        }
        const Big g = Gcd(f.n, f.d);
        if (Compare(g, FromSmall(1)) != 0) {
            Big q;
            Big r;
            Divide(f.n, g, q, r);
            f.n = std::move(q);
            Divide(f.d, g, q, r);
            f.d = std::move(q);
        }
        return Held(f.n, f.d);
    }

    // The significant digits of a number, and the power of ten they are taken with.
    static Status Literal(const char16_t* p, qsizetype from, qsizetype to, const Short*, BigFraction& f)
    {
        std::string digits;
        int zeros = 0;   // zeros after the last other digit, not yet in digits
        int places = 0;  // digits after the point, those zeros included
        bool point = false;
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = p[i];
            if (c == u'.') {
                point = true;
                continue;
            }
            if (!IsDigit(c))
                continue;
            if (point)
                ++places;
            if (c == u'0') {
                if (!digits.empty())
                    ++zeros;
                continue;
            }
            digits.append(size_t(zeros), '0');
            zeros = 0;
            digits.push_back(char(c));
            if (int(digits.size()) > kMaxDigits || places > kMaxDigits)
                return Status::Unheld;
        }
        f = BigFraction();
        if (digits.empty())
            return Status::Ok;
        const int tens = zeros - places;
        if (tens > kMaxDigits || tens < -kMaxDigits)
            return Status::Unheld;
        for (char c : digits)
            TimesSmall(f.n, 10, std::uint32_t(c - '0'));
        for (int k = 0; k < tens; ++k)
            TimesSmall(f.n, 10, 0);
        for (int k = 0; k < -tens; ++k)
            TimesSmall(f.d, 10, 0);
        return Settle(f) ? Status::Ok : Status::Unheld;
    }
    static bool IsZero(const BigFraction& f) { return f.n.IsZero(); }
    static void Negate(BigFraction& f) { f.negative = !f.negative && !f.n.IsZero(); }

    static bool Multiply(BigFraction& a, const BigFraction& b, bool divide)
    {
        a.negative = a.negative != b.negative;
        a.n = Times(a.n, divide ? b.d : b.n);
        a.d = Times(a.d, divide ? b.n : b.d);
        return Settle(a);
    }

    static bool Add(BigFraction& a, const BigFraction& b, bool minus)
    {
        const Big x = Times(a.n, b.d);
        const Big y = Times(b.n, a.d);
        const bool yNegative = b.negative != minus;
        if (a.negative == yNegative) {
            a.n = Plus(x, y);
        } else if (Compare(x, y) >= 0) {
            a.n = Minus(x, y);
        } else {
            a.n = Minus(y, x);
            a.negative = yNegative;
        }
        a.d = Times(a.d, b.d);
        return Settle(a);
    }
};

bool Hundredths(const BigFraction& f, i128& out)
{
    Big scaled = f.n;
    TimesSmall(scaled, 100, 0);
    Big q;
    Big r;
    Divide(scaled, f.d, q, r);
    if (Compare(ShiftedLeft(r, 1), f.d) >= 0)
        q = Plus(q, FromSmall(1));
    u128 total = 0;
    if (!ToU128(q, total) || total > u128(kMax))
        return false;
    out = f.negative ? -i128(total) : i128(total);
    return true;
}

// --- The reading -----------------------------------------------------------------------

// Reads the formula with the arithmetic A. The grammar is checked to the end whatever
// happens to the arithmetic, so that a text outside it always goes to the windows'
// evaluator; once a step fails, the rest is only read.
template <class A, int kInlineFrames>
class Reader {
public:
    using Value = typename A::Value;

    explicit Reader(QStringView text) : p_(text.utf16()), n_(text.size()) {}

    Status Run(Value& value)
    {
        if (Peek() == u'+')
            ++i_;  // a leading "+" is the sign of the whole text
        frames_.push_back(Frame());
        int depth = 0;
        for (;;) {
            // An operand: a number or a group, with at most one "-" before it.
            const bool minus = Peek() == u'-';
            if (minus)
                ++i_;
            if (Peek() == u'(') {
                ++i_;
                if (++depth > kMaxDepth)
                    Fail(Status::Unheld);
                if (Working()) {
                    frames_.push_back(Frame());
                    frames_.back().negate = minus;
                }
                continue;
            }
            Value v;
            if (!Number(v))
                return Status::NotPlain;
            if (minus && Working())
                A::Negate(v);
            // After an operand: an operator, the end of a group, or the end of the text.
            for (;;) {
                if (Working())
                    Take(v);
                const char16_t c = Peek();
                if (i_ == n_) {
                    if (depth != 0)
                        return Status::NotPlain;
                    if (Working())
                        EndProduct(frames_.back());
                    if (!Working())
                        return failed_;
                    value = std::move(frames_.back().sum);
                    return Status::Ok;
                }
                if (c == u'*' || c == u'/') {
                    ++i_;
                    if (Working())
                        frames_.back().divide = c == u'/';
                    break;
                }
                if (c == u'+' || c == u'-') {
                    ++i_;
                    if (Working())
                        EndProduct(frames_.back());
                    if (Working())
                        frames_.back().minus = c == u'-';
                    break;
                }
                if (c != u')' || depth == 0)
                    return Status::NotPlain;
                ++i_;
                --depth;
                if (Working())
                    EndProduct(frames_.back());
                if (Working()) {
                    Frame& f = frames_.back();
                    v = std::move(f.sum);
                    if (f.negate)
                        A::Negate(v);
                    frames_.pop_back();
                }
            }
        }
    }

private:
    struct Frame {
        Value sum;
        Value product;
        bool haveSum = false;
        bool haveProduct = false;
        bool minus = false;   // the sum's next term is taken away
        bool divide = false;  // the product's next factor divides
        bool negate = false;  // a "-" stood before the group
    };

    char16_t Peek()
    {
        while (i_ < n_ && IsBlank(p_[i_]))
            ++i_;
        return i_ < n_ ? p_[i_] : char16_t(0);
    }
    bool Working() const { return failed_ == Status::Ok; }
    void Fail(Status s)
    {
        if (Working()) {
            failed_ = s;
            frames_.clear();
        }
    }

    // Digits with at most one point, at least one digit, blanks among them.
    bool Number(Value& v)
    {
        Peek();
        const qsizetype from = i_;
        int digits = 0;
        bool point = false;
        bool blanks = false;
        Short quick;
        for (; i_ < n_; ++i_) {
            const char16_t c = p_[i_];
            if (IsDigit(c)) {
                ++digits;
                quick.digits = quick.digits * 10 + std::uint64_t(c - u'0');
                if (point)
                    quick.scale *= 10;
            } else if (c == u'.') {
                if (point)
                    return false;
                point = true;
            } else if (IsBlank(c)) {
                blanks = true;
            } else {
                break;
            }
        }
        if (digits == 0)
            return false;
        if (Working()) {
            const bool held = !blanks && i_ - from <= 19;  // 19 digits, or 18 and a point
            const Status s = A::Literal(p_, from, i_, held ? &quick : nullptr, v);
            if (s != Status::Ok)
                Fail(s);
        }
        return true;
    }

    void Take(Value& v)
    {
        Frame& f = frames_.back();
        if (!f.haveProduct) {
            f.product = std::move(v);
            f.haveProduct = true;
            return;
        }
        if (f.divide && A::IsZero(v))
            return Fail(Status::Unheld);
        if (!A::Multiply(f.product, v, f.divide))
            return Fail(A::kTooLarge);
    }

    void EndProduct(Frame& f)
    {
        f.haveProduct = false;
        if (!f.haveSum) {
            f.sum = std::move(f.product);
            f.haveSum = true;
            return;
        }
        if (!A::Add(f.sum, f.product, f.minus))
            Fail(A::kTooLarge);
    }

    const char16_t* p_;
    qsizetype n_;
    qsizetype i_ = 0;
    Status failed_ = Status::Ok;
    QVarLengthArray<Frame, kInlineFrames> frames_;
};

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

Status Evaluate(QStringView formula, i128& hundredths)
{
    Fraction narrow;
    switch (Reader<Narrow, 16>(formula).Run(narrow)) {
    case Status::Ok:
        return Hundredths(narrow, hundredths) ? Status::Ok : Status::Unheld;
    case Status::Wider:
        break;
    case Status::NotPlain:
        return Status::NotPlain;
    case Status::Unheld:
        return Status::Unheld;
    }
    BigFraction wide;
    const Status s = Reader<Wide, 4>(formula).Run(wide);
    if (s != Status::Ok)
        return s;
    return Hundredths(wide, hundredths) ? Status::Ok : Status::Unheld;
}

} // namespace

QString ExactSiki(QStringView formula)
{
    i128 h = 0;
    Status s = Status::Unheld;
    try {
        s = Evaluate(formula, h);
    } catch (const std::bad_alloc&) {
        // Memory for the groups or the long integers ran out: more than can be held.
        s = Status::Unheld;
    }
    switch (s) {
    case Status::Ok:
        return HundredthsText(h);
    case Status::NotPlain:
        return CalcSiki(formula.toString());
    default:
        return QStringLiteral("?");
    }
}

} // namespace tv

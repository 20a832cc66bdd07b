#include "store/exactformula.h"
#include "store/formula.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace tv;

namespace {

struct Case {
    const char* formula;
    const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const QString f = QString::fromLatin1(c.formula);
        EXPECT_EQ(ExactSiki(f).toStdString(), c.expected) << c.formula;
    }
}

} // namespace

// Factors with more digits than a single-precision value holds keep every one of them.
TEST(ExactSiki, LongFactorsKeepEveryDigit)
{
    ExpectAll({
        {"10.00*5.00*1234.5678*2.40", "148148.14"},
        {"10.00*7.50*1234.5678", "92592.59"},
        {"0.80*0.50*12345678", "4938271.20"},
        {"99999.99*9999", "999899900.01"},
        {"0.1234567890123456789*10", "1.23"},
        {"99999999999999999999*9999", "999899999999999999990001.00"},
    });
}

// The value is rounded once, half away from zero, from the exact fraction: a tie the
// binary value of the product would fall short of still goes up.
TEST(ExactSiki, RoundsTheExactValueHalfAwayFromZero)
{
    ExpectAll({
        {"3.30*1.05", "3.47"},
        {"-3.30*1.05", "-3.47"},
        {"0.005", "0.01"},
        {"-0.005", "-0.01"},
        {"0.00499999999", "0.00"},
        {"-0.004", "0.00"},
        {"0", "0.00"},
        {"75", "75.00"},
        {"3.35*2.45/2", "4.10"},
        {"4.00*3.00/2", "6.00"},
        {"1/3*3", "1.00"},
        {"2/3", "0.67"},
        {"-2/3", "-0.67"},
        {"1/8", "0.13"},
        {"10/4*1.05", "2.63"},
    });
}

// Products before sums, each from the left; a minus before a number or a group negates it.
TEST(ExactSiki, PrecedenceSignsAndGroups)
{
    ExpectAll({
        {"1+2*3", "7.00"},
        {"8-2-1", "5.00"},
        {"8/2/2", "2.00"},
        {"(1+2)*0.5", "1.50"},
        {"((1+2)*(3-1))/4", "1.50"},
        {"2--3", "5.00"},
        {"1+-2", "-1.00"},
        {"2*-3", "-6.00"},
        {"2/-4", "-0.50"},
        {"-(1-3)", "2.00"},
        {"3-(1-3)*2", "7.00"},
        {"+2.5", "2.50"},
        {"5.", "5.00"},
        {".5*3", "1.50"},
        {"3.60*2.45+2.00*1.5-0.45", "11.37"},
    });
}

// What no fraction of 128 bits holds, and a division by zero, can't be computed.
TEST(ExactSiki, UnheldValuesAndDivisionByZeroAreQuestionMarks)
{
    ExpectAll({
        {"1/0", "?"},
        {"2*(1-1)/(3-3)", "?"},
        {"99999999999999999999*99999999999999999999", "?"},
        {"170141183460469231731687303715884105728", "?"},
        {"1.0000000000000000000000000000000000000001", "?"},
        {"100000000000000000000000000000000000*1000", "?"},
    });
    // A value whose hundredths are held is written in full.
    EXPECT_EQ(ExactSiki(QStringLiteral("1000000000000000000000000000000000")),
              QStringLiteral("1000000000000000000000000000000000.00"));
}

// A text outside the plain grammar is read as the windows read it.
TEST(ExactSiki, OtherTextsAreEvaluatedAsTheWindowsDo)
{
    for (const char* t : {"", "?*2.00", "1e3*2", " 2 * 3", "2(3)", "abc", "1,000*2", "2*+3", "(1+2",
                          "1..2", "1++2", "--3", "?"}) {
        const QString f = QString::fromLatin1(t);
        EXPECT_EQ(ExactSiki(f), CalcSiki(f)) << t;
    }
}

// Blanks count for nothing, around operators and groups as inside a number: the formula
// is the one the boxes keep without them, worked out exactly.
TEST(ExactSiki, BlanksCountForNothing)
{
    struct BlankCase {
        const char16_t* formula;
        const char* expected;
    } cases[] = {
        {u"413.77 * 0.60*6593", "1636791.37"},
        {u"1234567.89 * 1", "1234567.89"},
        {u"( 1234567.89 )", "1234567.89"},
        {u" 3.60 *\t2.45 - 0.90\n* 2.00 ", "7.02"},
        {u"2* -3", "-6.00"},
        {u"- ( 1 - 3 )", "2.00"},
        {u" + 2.5", "2.50"},
        {u"1 2*3", "36.00"},
        {u"1 . 5*2", "3.00"},
        {u"1\u30002*1", "12.00"},
        {u"9999999.99\u3000*\u30001", "9999999.99"},
        {u"1 / 0", "?"},
    };
    for (const BlankCase& c : cases) {
        const QString f = QString::fromUtf16(c.formula);
        EXPECT_EQ(ExactSiki(f).toStdString(), c.expected) << f.toStdString();
    }
}

// Groups nested far deeper than a formula needs still give the exact value; beyond what
// the evaluator holds they give "?", never a rounded figure.
TEST(ExactSiki, DeepGroupsStayExact)
{
    auto nested = [](int depth, const QString& inner) {
        return QString(depth, u'(') + inner + QString(depth, u')');
    };
    EXPECT_EQ(ExactSiki(nested(201, QStringLiteral("1234567.89"))), QStringLiteral("1234567.89"));
    EXPECT_EQ(ExactSiki(nested(5000, QStringLiteral("413.77*0.60")) + QStringLiteral("*6593")),
              QStringLiteral("1636791.37"));
    EXPECT_EQ(ExactSiki(QStringLiteral("-") + nested(300, QStringLiteral("2-3.5")) + QStringLiteral("/ 2")),
              QStringLiteral("0.75"));
    EXPECT_EQ(ExactSiki(nested(100000, QStringLiteral("1.25"))), QStringLiteral("1.25"));
    EXPECT_EQ(ExactSiki(nested(100001, QStringLiteral("1.25"))), QStringLiteral("?"));
}

// A step whose value fits is worked out whatever its parts would need as they stand: the
// remainder of the rounding, a sum's cross products and a number's digits are reduced
// first, and a power of ten is held apart from the digits.
TEST(ExactSiki, ValuesThatFitNeverGiveQuestionMarks)
{
    ExpectAll({
        {"99999999999999999999999999999999999999/100000000000000000000000000000000000000", "1.00"},
        {"54.49/937.1251+8./3742.336517+42.8/3723-.58/22159.00531+539/368.944473", "1.53"},
        {"1.000000000000000000000000000000000000000", "1.00"},
        {"10.00*5.00*0.0000000000000000000000000000000000000001", "0.00"},
        {"1000000000000000000000000000000000000000000000/10000000000000000000000000000000000000000000",
         "100.00"},
        {"0.0000000000000000000000000000000000000000000012345*1000000000000000000000000000000000000000000000",
         "1.23"},
        {"1/3-1/3+0.0000000000000000000000000000000000000000000000001", "0.00"},
        {"1701411834604692317316873037158841057.27", "1701411834604692317316873037158841057.27"},
        {"-1701411834604692317316873037158841057.27", "-1701411834604692317316873037158841057.27"},
        {"1701411834604692317316873037158841057.28/2", "850705917302346158658436518579420528.64"},
    });
}

// Sums and the count of hundredths never wrap: a sum beyond 128 bits is its exact value
// where its 2s and 5s leave a fraction that fits, and "?" where they don't; a count of
// hundredths beyond 2^127 - 1 is "?".
TEST(ExactSiki, SumsAndHundredthsBeyond128BitsAreQuestionMarks)
{
    ExpectAll({
        {"(99999999999999999999999999999999999999+99999999999999999999999999999999999999)/10000000000000000000",
         "20000000000000000000.00"},
        {"(-99999999999999999999999999999999999999-99999999999999999999999999999999999999)/10000000000000000000",
         "-20000000000000000000.00"},
        {"-(99999999999999999999999999999999999999+99999999999999999999999999999999999999)/10000000000000000000",
         "-20000000000000000000.00"},
        {"(99999999999999999999999999999999999999+99999999999999999999999999999999999998)/10000000000000000000",
         "?"},
        {"(-99999999999999999999999999999999999999-99999999999999999999999999999999999998)/10000000000000000000",
         "?"},
        {"-(99999999999999999999999999999999999999+99999999999999999999999999999999999998)/10000000000000000000",
         "?"},
        {"2000000000000000000000000000000000000", "?"},
        {"-2000000000000000000000000000000000000", "?"},
        {"1701411834604692317316873037158841057.28", "?"},
        {"10000000000000000000000000000000000000000", "?"},
        {"0.0000000000000000000000000000000000000001*1", "0.00"},
        {"1+0.0000000000000000000000000000000000000001", "?"},
    });
    // Just within: the largest count of hundredths.
    EXPECT_EQ(ExactSiki(QStringLiteral("1000000000000000000000000000000000000")),
              QStringLiteral("1000000000000000000000000000000000000.00"));
}

// A value is held as p / q * 10^e, p and q up to 2^127 - 1 and e within 400 places, its
// 2s and 5s shared between the fraction and the power of ten as they fit, whatever the
// trailing zeros of its numerator and denominator; "?" comes just past each edge.
TEST(ExactSiki, ValuesOfTheHeldFormAreHeldToItsEdges)
{
    // 10^k, 10^-k, and 2^77 * 10^-65
    const auto ten = [](int k) { return std::string("1").append(size_t(k), '0'); };
    const auto tenth = [](int k) { return std::string("0.").append(size_t(k - 1), '0').append("1"); };
    const std::string tiny = std::string("0.").append(41, '0').append("151115727451828646838272");
    const struct {
        std::string formula;
        const char* expected;
    } cases[] = {
        {tiny, "0.00"},
        {tiny + "*" + ten(65), "151115727451828646838272.00"},
        // 8 * (5 * 2^124 - 1), a number of 130 bits: (5 * 2^124 - 1) / 125 * 10^3
        {"850705917302346158658436518579420528632/500", "1701411834604692317316873037158841057.26"},
        // 2^130 and 2^-130
        {"1/1361129467683753853853498429727072845824*1361129467683753853853498429727072845824", "1.00"},
        // 2^128 - 1, which 5 divides
        {"340282366920938463463374607431768211455/10000000000000000000", "34028236692093846346.34"},
        // 2^128 + 1, prime to 10
        {"340282366920938463463374607431768211457/10", "?"},
        // 10^38 * 10^400 and 10^-38 * 10^-400, and one place past each
        {ten(438) + "/" + ten(437), "10.00"},
        {ten(439) + "/" + ten(438), "?"},
        {tenth(438) + "*" + ten(438), "1.00"},
        {tenth(439) + "*" + ten(439), "?"},
        // 1 / (2^127 - 1) * 10^-400, and 1 / 2^127 * 10^-400, which needs q = 2^127
        {"1/170141183460469231731687303715884105727/" + ten(400), "0.00"},
        {"1/170141183460469231731687303715884105728/" + ten(400), "?"},
        {"1/170141183460469231731687303715884105728/" + ten(399), "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactSiki(QString::fromStdString(c.formula)).toStdString(), c.expected) << c.formula;
}

namespace {

// --- A reference of the test's own: exact fractions of naturals in base 10^9 ------------

constexpr std::uint32_t kBase = 1000000000;

// A natural number in base 10^9, the lowest limb first, without leading zero limbs.
using Nat = std::vector<std::uint32_t>;

void Trim(Nat& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

Nat NatOf(std::uint64_t v)
{
    Nat a;
    for (; v != 0; v /= kBase)
        a.push_back(std::uint32_t(v % kBase));
    return a;
}

int Cmp(const Nat& a, const Nat& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Nat Add(const Nat& a, const Nat& b)
{
    Nat s(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        carry += (i < a.size() ? a[i] : 0) + std::uint64_t(i < b.size() ? b[i] : 0);
        s[i] = std::uint32_t(carry % kBase);
        carry /= kBase;
    }
    Trim(s);
    return s;
}

Nat Sub(const Nat& a, const Nat& b)  // a >= b
{
    Nat s(a.size(), 0);
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        std::int64_t v = std::int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = v < 0;
        s[i] = std::uint32_t(v < 0 ? v + kBase : v);
    }
    Trim(s);
    return s;
}

Nat Mul(const Nat& a, const Nat& b)
{
    if (a.empty() || b.empty())
        return {};
    std::vector<std::uint64_t> acc(a.size() + b.size() + 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            acc[i + j] += std::uint64_t(a[i]) * b[j];
            acc[i + j + 1] += acc[i + j] / kBase;
            acc[i + j] %= kBase;
        }
    }
    Nat p(acc.size(), 0);
    std::uint64_t carry = 0;
    for (size_t i = 0; i < acc.size(); ++i) {
        carry += acc[i];
        p[i] = std::uint32_t(carry % kBase);
        carry /= kBase;
    }
    Trim(p);
    return p;
}

std::uint32_t DivSmall(Nat& a, std::uint32_t m)
{
    std::uint64_t rest = 0;
    for (size_t i = a.size(); i-- > 0;) {
        const std::uint64_t cur = rest * kBase + a[i];
        a[i] = std::uint32_t(cur / m);
        rest = cur % m;
    }
    Trim(a);
    return std::uint32_t(rest);
}

// a = q * b + r: one limb of the quotient at a time, found by halving its range.
void DivMod(const Nat& a, const Nat& b, Nat& q, Nat& r)
{
    q.assign(a.size(), 0);
    r.clear();
    for (size_t i = a.size(); i-- > 0;) {
        r.insert(r.begin(), a[i]);
        Trim(r);
        std::uint32_t lo = 0, hi = kBase - 1;
        while (lo < hi) {
            const std::uint32_t mid = lo + (hi - lo + 1) / 2;
            if (Cmp(Mul(b, NatOf(mid)), r) <= 0)
                lo = mid;
            else
                hi = mid - 1;
        }
        q[i] = lo;
        r = Sub(r, Mul(b, NatOf(lo)));
    }
    Trim(q);
}

bool Even(const Nat& a) { return a.empty() || a[0] % 2 == 0; }

Nat Gcd(Nat a, Nat b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    Nat twos = NatOf(1);
    while (Even(a) && Even(b)) {
        DivSmall(a, 2);
        DivSmall(b, 2);
        twos = Add(twos, twos);
    }
    while (Even(a))
        DivSmall(a, 2);
    for (;;) {
        while (Even(b))
            DivSmall(b, 2);
        if (Cmp(a, b) > 0)
            std::swap(a, b);
        b = Sub(b, a);
        if (b.empty())
            return Mul(a, twos);
    }
}

std::string Decimal(const Nat& a)
{
    if (a.empty())
        return "0";
    std::string s = std::to_string(a.back());
    for (size_t i = a.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(a[i]);
        s += std::string(9 - limb.size(), '0') + limb;
    }
    return s;
}

Nat NatOfDecimal(const std::string& digits)
{
    Nat a;
    for (char c : digits) {
        a = Mul(a, NatOf(10));
        a = Add(a, NatOf(std::uint64_t(c - '0')));
    }
    return a;
}

// 2^127 - 1, the largest numerator or denominator a fraction holds.
const Nat& Max127()
{
    static const Nat m = NatOfDecimal("170141183460469231731687303715884105727");
    return m;
}

struct Rat {
    bool negative = false;
    Nat n;
    Nat d = NatOf(1);
};

// How many trailing decimal zeros a has (a not 0).
int Tens(const Nat& a)
{
    const std::string s = Decimal(a);
    int k = 0;
    while (s[s.size() - 1 - size_t(k)] == '0')
        ++k;
    return k;
}

// How many times m (2 or 5) divides a (a not 0), taking them out of a: by the largest
// power of m within 31 bits while it divides, then one at a time.
int Strip(Nat& a, std::uint32_t m)
{
    std::uint32_t power = m;
    int count = 1;
    while (power <= (std::uint32_t(1) << 31) / m) {
        power *= m;
        ++count;
    }
    int k = 0;
    for (const auto& [divisor, times] : {std::pair{power, count}, std::pair{m, 1}}) {
        for (Nat t = a; DivSmall(t, divisor) == 0; t = a) {
            a = t;
            k += times;
        }
    }
    return k;
}

// m^k, and 1 for k <= 0.
Nat Pow(std::uint32_t m, int k)
{
    Nat p = NatOf(1);
    for (Nat b = NatOf(m); k > 0; k >>= 1, b = Mul(b, b)) {
        if (k & 1)
            p = Mul(p, b);
    }
    return p;
}

// In lowest terms; false when the value is not held, that is when no p / q * 10^e equals
// it with p and q at most 2^127 - 1 and e within 400 places. The parts of the numerator
// and denominator prime to 10 can only be those of p and q; of the value's 2s and 5s,
// those above e are p's and those below it q's. An e below both counts of 2s and 5s gives
// the same q as the smaller count and a larger p, one above both the same p as the larger
// count and a larger q: so only the e between the two counts, brought within 400 places,
// are tried. *moved counts the values held, but not with the power of ten that the
// trailing zeros of their numerator and denominator make.
bool Settle(Rat& r, int* moved = nullptr)
{
    if (r.n.empty()) {
        r = Rat();
        return true;
    }
    const Nat g = Gcd(r.n, r.d);
    if (Cmp(g, NatOf(1)) != 0) {
        Nat quotient, rest;
        DivMod(r.n, g, quotient, rest);
        r.n = quotient;
        DivMod(r.d, g, quotient, rest);
        r.d = quotient;
    }
    Nat n = r.n, d = r.d;
    const int twos = Strip(n, 2) - Strip(d, 2);
    const int fives = Strip(n, 5) - Strip(d, 5);
    if (Cmp(n, Max127()) > 0 || Cmp(d, Max127()) > 0)
        return false;
    const auto fits = [&](int e) {
        return Cmp(Mul(n, Mul(Pow(2, twos - e), Pow(5, fives - e))), Max127()) <= 0
               && Cmp(Mul(d, Mul(Pow(2, e - twos), Pow(5, e - fives))), Max127()) <= 0;
    };
    const int lo = std::clamp(std::min(twos, fives), -400, 400);
    const int hi = std::clamp(std::max(twos, fives), -400, 400);
    // p and q for e from lo up: a step up takes a 2 (a 5) from p while e is below the
    // count of 2s (5s), and gives q one once e is at it or above.
    Nat p = Mul(n, Mul(Pow(2, twos - lo), Pow(5, fives - lo)));
    Nat q = Mul(d, Mul(Pow(2, lo - twos), Pow(5, lo - fives)));
    for (int e = lo; e <= hi && Cmp(q, Max127()) <= 0; ++e) {  // q only grows with e
        if (Cmp(p, Max127()) <= 0) {
            const int tens = Tens(r.n) - Tens(r.d);
            if (moved && (tens < -400 || tens > 400 || !fits(tens)))
                ++*moved;
            return true;
        }
        for (const auto& [count, m] : {std::pair{twos, 2u}, std::pair{fives, 5u}}) {
            if (e < count)
                DivSmall(p, m);
            else
                q = Mul(q, NatOf(m));
        }
    }
    return false;
}

// The reference reading of a formula of the plain grammar without blanks; false for "?".
class RefReader {
public:
    explicit RefReader(std::string text) : t_(std::move(text)) {}

    bool Value(Rat& v)
    {
        if (At('+'))
            ++i_;
        return Sum(v) && i_ == t_.size();
    }
    // How many numbers and steps were held only with their 2s and 5s moved.
    int Moved() const { return moved_; }

private:
    bool At(char c) const { return i_ < t_.size() && t_[i_] == c; }

    bool Sum(Rat& acc)
    {
        if (!Product(acc))
            return false;
        while (At('+') || At('-')) {
            const bool minus = t_[i_++] == '-';
            Rat b;
            if (!Product(b))
                return false;
            const Nat x = Mul(acc.n, b.d), y = Mul(b.n, acc.d);
            const bool yNeg = b.negative != minus;
            if (acc.negative == yNeg) {
                acc.n = Add(x, y);
            } else if (Cmp(x, y) >= 0) {
                acc.n = Sub(x, y);
            } else {
                acc.n = Sub(y, x);
                acc.negative = yNeg;
            }
            acc.d = Mul(acc.d, b.d);
            if (!Settle(acc, &moved_))
                return false;
        }
        return true;
    }

    bool Product(Rat& acc)
    {
        if (!Signed(acc))
            return false;
        while (At('*') || At('/')) {
            const bool divide = t_[i_++] == '/';
            Rat b;
            if (!Signed(b))
                return false;
            if (divide && b.n.empty())
                return false;
            acc.negative = acc.negative != b.negative;
            acc.n = Mul(acc.n, divide ? b.d : b.n);
            acc.d = Mul(acc.d, divide ? b.n : b.d);
            if (!Settle(acc, &moved_))
                return false;
        }
        return true;
    }

    bool Signed(Rat& v)
    {
        const bool minus = At('-');
        if (minus)
            ++i_;
        if (At('(')) {
            ++i_;
            if (!Sum(v))
                return false;
            ++i_;  // ")"
        } else {
            std::string digits;
            size_t places = 0;
            bool point = false;
            for (; i_ < t_.size() && (isdigit((unsigned char)t_[i_]) || t_[i_] == '.'); ++i_) {
                if (t_[i_] == '.') {
                    point = true;
                } else {
                    digits.push_back(t_[i_]);
                    places += point;
                }
            }
            v = Rat();
            v.n = NatOfDecimal(digits);
            for (size_t k = 0; k < places; ++k)
                v.d = Mul(v.d, NatOf(10));
            if (!Settle(v, &moved_))
                return false;
        }
        if (minus && !v.n.empty())
            v.negative = !v.negative;
        return true;
    }

    std::string t_;
    size_t i_ = 0;
    int moved_ = 0;
};

// The formula's value as the reference gives it: hundredths, half away from zero. *moved
// tells whether some number or step was held only with its 2s and 5s moved.
std::string RefSiki(const std::string& plain, bool* moved = nullptr)
{
    Rat v;
    RefReader reader(plain);
    const bool held = reader.Value(v);
    if (moved)
        *moved = reader.Moved() > 0;
    if (!held)
        return "?";
    Nat q, r;
    DivMod(Mul(v.n, NatOf(100)), v.d, q, r);
    if (Cmp(Add(r, r), v.d) >= 0)
        q = Add(q, NatOf(1));
    if (Cmp(q, Max127()) > 0)
        return "?";
    std::string digits = Decimal(q);
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    std::string s = v.negative && !q.empty() ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i + 2 == digits.size())
            s.push_back('.');
        s.push_back(digits[i]);
    }
    return s;
}

// Formulas of the plain grammar as users and the engine write them and beyond: short and
// long numbers, numbers of many zeros, sums of quotients, groups nested deeply, and
// blanks of every kind the boxes take, between the tokens and inside the numbers. The
// text without the blanks goes beside it for the reference.
class FormulaMaker {
public:
    // twosAndFives adds numbers of many 2s or 5s: powers of two and five, powers of ten
    // at the edge of 400 places, and numbers at the edge of 127 bits times a few 2s or 5s.
    explicit FormulaMaker(std::uint64_t seed, bool twosAndFives = false)
        : rng_(seed), twosAndFives_(twosAndFives)
    {
    }

    void Make(QString& text, std::string& plain)
    {
        text.clear();
        plain.clear();
        if (Pick(8) == 0)
            Put("+");
        Sum(0);
        text_.swap(text);
        plain_.swap(plain);
    }

private:
    std::uint64_t Pick(std::uint64_t n) { return rng_() % n; }

    void Blank()
    {
        static const char16_t* const kBlanks[] = {u" ", u"  ", u"\t", u"\u3000", u"\n", u" \u3000 "};
        if (Pick(3) == 0)
            text_ += QString::fromUtf16(kBlanks[Pick(6)]);
    }
    void Put(const std::string& token)
    {
        Blank();
        text_ += QString::fromStdString(token);
        plain_ += token;
    }
    void PutNumber(const std::string& number)
    {
        Blank();
        for (char c : number) {
            text_ += QLatin1Char(c);
            if (Pick(25) == 0)
                text_ += QLatin1Char(' ');
        }
        plain_ += number;
    }

    std::string Digits(int count, bool leadingZeroOk)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s.push_back(char('0' + ((i == 0 && !leadingZeroOk) ? 1 + Pick(9) : Pick(10))));
        return s;
    }

    static std::string Join(std::initializer_list<std::string> parts)
    {
        std::string s;
        for (const std::string& p : parts)
            s.append(p);
        return s;
    }

    // d with a point before its digit at, or after the last.
    static std::string PointAt(const std::string& d, size_t at)
    {
        std::string n;
        for (size_t i = 0; i < d.size(); ++i) {
            if (i == at)
                n.push_back('.');
            n.push_back(d[i]);
        }
        if (at == d.size())
            n.push_back('.');
        return n;
    }

    // d with the point anywhere in it or before it, after up to 60 zeros.
    std::string Placed(const std::string& d)
    {
        if (Pick(3) == 0)
            return Join({"0.", std::string(Pick(61), '0'), d});
        return PointAt(d, Pick(d.size() + 1));
    }

    std::string Number()
    {
        const std::uint64_t kind = Pick(twosAndFives_ ? 40 : 20);
        switch (kind < 20 ? kind : 20 + kind % 4) {
        case 0:  // a long number, the point anywhere
        {
            const std::string d = Digits(int(20 + Pick(26)), true);
            const size_t at = Pick(d.size() + 1);
            return at == d.size() ? d : PointAt(d, at);
        }
        case 1:  // many zeros: before, after or inside the digits
        {
            const size_t zeros = 30 + Pick(20);
            switch (Pick(3)) {
            case 0: return Join({"0.", std::string(zeros, '0'), Digits(int(1 + Pick(4)), false)});
            case 1: return Join({Digits(int(1 + Pick(3)), false), std::string(zeros, '0')});
            default: return Join({Digits(int(1 + Pick(3)), false), ".", std::string(zeros, '0')});
            }
        }
        case 2:  // nines up to the edge of 128 bits
            return Join({std::string(36 + Pick(4), '9'), Pick(2) ? "" : ".", std::string(Pick(3), '9')});
        case 3:  // a long fraction of a small number
            return Join({Digits(int(1 + Pick(3)), false), ".", Digits(int(5 + Pick(10)), true)});
        case 20:  // a power of two
            return Placed(Decimal(Pow(2, int(1 + Pick(140)))));
        case 21:  // a power of five
            return Placed(Decimal(Pow(5, int(1 + Pick(60)))));
        case 22:  // a power of ten near the edge of 400 places, or a few 2s or 5s past it
        {
            static const char* const kHeads[] = {"1", "2", "5", "8", "25", "125", "64", "3"};
            const std::string head = kHeads[Pick(8)];
            const size_t zeros = 375 + Pick(70);
            return Pick(2) ? Join({head, std::string(zeros, '0')}) : Join({"0.", std::string(zeros, '0'), head});
        }
        case 23:  // a number at the edge of 127 bits times a few 2s or 5s
        {
            const Nat edge = NatOfDecimal(Digits(int(37 + Pick(3)), false));
            const Nat times = Pick(2) ? Pow(2, int(Pick(12))) : Pow(5, int(Pick(6)));
            return Placed(Decimal(Mul(edge, times)));
        }
        default:  // as the engine writes lengths and factors
        {
            std::string d = Digits(int(1 + Pick(5)), false);
            if (Pick(3) != 0) {
                d.push_back('.');
                d.append(Digits(int(Pick(4)), true));
            }
            return d;
        }
        }
    }

    void Sum(int depth)
    {
        // Numbers of many 2s or 5s are taken mostly in products: a sum of them is seldom
        // held.
        const int terms = twosAndFives_ && Pick(3) != 0 ? 1 : int(1 + Pick(depth > 2 ? 2 : 3));
        for (int i = 0; i < terms; ++i) {
            if (i > 0)
                Put(Pick(2) ? "+" : "-");
            Product(depth);
        }
    }

    void Product(int depth)
    {
        if (Pick(4) == 0) {  // a quotient, as in a sum of quotients
            Signed(depth);
            Put("/");
            Signed(depth);
            return;
        }
        const int factors = int(1 + Pick(depth > 2 ? 2 : 3));
        for (int i = 0; i < factors; ++i) {
            if (i > 0)
                Put(Pick(3) ? "*" : "/");
            Signed(depth);
        }
    }

    void Signed(int depth)
    {
        if (Pick(6) == 0)
            Put("-");
        if (depth < 5 && Pick(5) == 0) {
            // A group, sometimes in hundreds of groups.
            const int wraps = Pick(10) == 0 ? int(150 + Pick(300)) : 1;
            for (int k = 0; k < wraps; ++k)
                Put("(");
            Sum(depth + 1);
            for (int k = 0; k < wraps; ++k)
                Put(")");
            return;
        }
        PutNumber(Number());
    }

    std::mt19937_64 rng_;
    bool twosAndFives_ = false;
    QString text_;
    std::string plain_;
};

// What ExactSiki gives against the reference, and what the reference says of the formula.
struct Tally {
    int values = 0;
    int unheld = 0;
    int moved = 0;  // values held only with some number's or step's 2s and 5s moved
};

::testing::AssertionResult SameAsReference(const QString& text, const std::string& plain, Tally& tally)
{
    bool moved = false;
    const std::string expected = RefSiki(plain, &moved);
    const std::string got = ExactSiki(text).toStdString();
    (expected == "?" ? tally.unheld : tally.values) += 1;
    tally.moved += expected != "?" && moved;
    if (got == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << plain << " gives " << got << ", not " << expected
           << (got == "?" ? ": a held value" : expected == "?" ? ": a value that is not held" : "");
}

} // namespace

// Generated formulas against exact fractions of the test's own, which hold a value as the
// header says: a formula whose every number and step is held comes out to the last digit,
// "?" for it being a failure, and "?" comes of a division by zero, or of a number, step or
// count of hundredths that isn't held, every time.
TEST(ExactSiki, MatchesExactFractionsOverGeneratedFormulas)
{
    FormulaMaker maker(20261214);
    Tally tally;
    for (int i = 0; i < 6000; ++i) {
        QString text;
        std::string plain;
        maker.Make(text, plain);
        ASSERT_TRUE(SameAsReference(text, plain, tally)) << "case " << i;
    }
    // Both outcomes are well represented.
    EXPECT_GT(tally.values, 2000);
    EXPECT_GT(tally.unheld, 500);
}

// The same where numbers have many 2s or 5s, so that many values are held only as their
// 2s and 5s are shared between the fraction and the power of ten, and many others are just
// past what can be held.
TEST(ExactSiki, MatchesExactFractionsOverFormulasOfManyTwosAndFives)
{
    FormulaMaker maker(20260301, true);
    Tally tally;
    for (int i = 0; i < 2500; ++i) {
        QString text;
        std::string plain;
        maker.Make(text, plain);
        ASSERT_TRUE(SameAsReference(text, plain, tally)) << "case " << i;
    }
    EXPECT_GT(tally.values, 800);
    EXPECT_GT(tally.unheld, 800);
    EXPECT_GT(tally.moved, 100);
}

#include "store/exactformula.h"
#include "store/formula.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <random>
#include <string>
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

// Sums and the count of hundredths never wrap: what 128 bits can't hold is "?".
TEST(ExactSiki, SumsAndHundredthsBeyond128BitsAreQuestionMarks)
{
    ExpectAll({
        {"(99999999999999999999999999999999999999+99999999999999999999999999999999999999)/10000000000000000000",
         "?"},
        {"(-99999999999999999999999999999999999999-99999999999999999999999999999999999999)/10000000000000000000",
         "?"},
        {"-(99999999999999999999999999999999999999+99999999999999999999999999999999999999)/10000000000000000000",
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

Nat WithoutTens(const Nat& a, int tens)
{
    const std::string s = Decimal(a);
    return NatOfDecimal(s.substr(0, s.size() - size_t(tens)));
}

// In lowest terms; false when the value is not held: numerator or denominator, without
// their trailing zeros, beyond 2^127 - 1, or those zeros beyond 400 places.
bool Settle(Rat& r)
{
    if (r.n.empty()) {
        r = Rat();
        return true;
    }
    const Nat g = Gcd(r.n, r.d);
    Nat q, rest;
    DivMod(r.n, g, q, rest);
    r.n = q;
    DivMod(r.d, g, q, rest);
    r.d = q;
    const int tn = Tens(r.n), td = Tens(r.d);
    return Cmp(WithoutTens(r.n, tn), Max127()) <= 0 && Cmp(WithoutTens(r.d, td), Max127()) <= 0
           && tn - td <= 400 && td - tn <= 400;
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
            if (!Settle(acc))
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
            if (!Settle(acc))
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
            if (!Settle(v))
                return false;
        }
        if (minus && !v.n.empty())
            v.negative = !v.negative;
        return true;
    }

    std::string t_;
    size_t i_ = 0;
};

// The formula's value as the reference gives it: hundredths, half away from zero.
std::string RefSiki(const std::string& plain)
{
    Rat v;
    if (!RefReader(plain).Value(v))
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
    explicit FormulaMaker(std::uint64_t seed) : rng_(seed) {}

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

    std::string Number()
    {
        switch (Pick(20)) {
        case 0:  // a long number, the point anywhere
        {
            const std::string d = Digits(int(20 + Pick(26)), true);
            const size_t at = Pick(d.size() + 1);
            std::string n;
            for (size_t i = 0; i < d.size(); ++i) {
                if (i == at)
                    n.push_back('.');
                n.push_back(d[i]);
            }
            return n;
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
        const int terms = int(1 + Pick(depth > 2 ? 2 : 3));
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
    QString text_;
    std::string plain_;
};

} // namespace

// Generated formulas against exact fractions of the test's own: every value that the
// fractions hold at every step comes out to the last digit, and "?" comes only of a
// division by zero or a step, number or count of hundredths that can't be held.
TEST(ExactSiki, MatchesExactFractionsOverGeneratedFormulas)
{
    FormulaMaker maker(20261214);
    int values = 0;
    int unheld = 0;
    for (int i = 0; i < 6000; ++i) {
        QString text;
        std::string plain;
        maker.Make(text, plain);
        const std::string expected = RefSiki(plain);
        ASSERT_EQ(ExactSiki(text).toStdString(), expected) << "case " << i << ": " << plain;
        (expected == "?" ? unheld : values) += 1;
    }
    // Both outcomes are well represented.
    EXPECT_GT(values, 2000);
    EXPECT_GT(unheld, 500);
}

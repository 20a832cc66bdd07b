/*
 * Tests the formula evaluator CalcSiki, which turns formula text into a result with two decimals,
 * or "?" on failure. Fixed tables pin down precedence, signs, grouping, five-decimal partial
 * results, commas, incomplete input and the failure cases. Generated long, random and hostile
 * formulas check that CalcSiki gives the same text as CalcSikiStepwise and always returns a
 * well-shaped answer. The single fold CalcFlatSiki and its helpers IsSikiOperator, HasMulDiv,
 * HasAddSub and StripSign are checked directly. CalcFlatSiki's partial results are compared with
 * FormatByPattern applied to the ReadNumber values.
 */
#include "store/formula.h"
#include "store/numbers.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <iterator>

using namespace tv;

namespace {

// One table row: a formula and the exact text CalcSiki must return for it. Both are literals, so
// the tables can be plain const arrays.
struct Case {
    const char16_t* formula;
    const char* expected;
};

// Walks the half-open range [begin, end) and evaluates each formula with second argument 2. On a
// mismatch it prints the formula, so the failing row can be identified.
void ExpectAll(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        const QString f = QString::fromUtf16(c->formula);
        EXPECT_EQ(CalcSiki(f, 2), QString::fromLatin1(c->expected)) << f.toStdString();
    }
}

// Joins count copies of term with sep between them. For example, Repeat("1", "+", 3) gives
// "1+1+1", and a count of 0 gives an empty string.
QString Repeat(const QString& term, const QString& sep, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(term);
    return parts.join(sep);
}

} // namespace

TEST(CalcSiki, PrecedenceSignsAndGroups)
{
    // Worked example: "1+2*-3+4*5" is 1 + (2 * -3) + (4 * 5) = 1 - 6 + 20 = 15, written as
    // "15.00".
    const Case cases[] = {
        {u"3.5*2", "7.00"},
        {u"2*3+4*5", "26.00"},
        {u"1+2*3-4/2", "5.00"},
        {u"10-2-3", "5.00"},
        {u"8/2*2", "8.00"},
        {u"(1+2)*(3+4)", "21.00"},
        {u"2 * ( 3 + 4 )", "14.00"},
        {u"3*(2-5)", "-9.00"},
        {u"2*-3", "-6.00"},
        {u"6/-2", "-3.00"},
        {u"12/(1-3)", "-6.00"},
        {u"-(3-5)*2", "4.00"},
        {u"-(2-5)*3", "9.00"},
        {u"5--3", "8.00"},
        // A sign after "*" or "/" belongs to the factor, also when a sum stands before it.
        {u"1+2*-3+4*5", "15.00"},
        {u"1-2*-3", "7.00"},
        {u"1+6/-2*3", "-8.00"},
        {u"1+2*-3*4", "-23.00"},
        {u"10-(2*-3)", "16.00"},
        {u"1+2*-3", "-5.00"},
        {u"((2))", "2.00"},
        {u"(((1+1)*(2+2))-3)/5", "1.00"},
        {u"3.50*2.40-0.90*2.00", "6.60"},
        {u"-5", "-5.00"},
        {u"+5", "5.00"},
        {u"2)+3", "5.00"},  // a stray ")" ends its operand's number
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(CalcSiki, PartialResultsKeepFiveDecimals)
{
    // Each partial result is held to five decimals. So "1/3*300000" becomes .33333 * 300000 =
    // 99999 rather than 100000.
    const Case cases[] = {
        {u"2/3", "0.67"},
        {u"1/3*3", "1.00"},  // .33333*3 = .99999, shown as 1.00
        {u"0.1+0.2-0.3", "0.00"},
        {u"1.005*1", "1.01"},
        {u"1/3*300000", "99999.00"},  // the five-decimal step is visible in large results
        {u"0.000004*1", "0.00"},
        {u"-0.375*1", "-0.38"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(CalcSiki, CommasIncompleteInputAndFailures)
{
    // The expected texts show that "1,000" on its own reads as 1000, but inside an operation it
    // counts as 1. A trailing operator drops its empty operand: "5+" gives 5.00, "3.5*" gives
    // 0.00. Division by zero, an unclosed "(", doubled operators and values out of range give "?".
    const Case cases[] = {
        {u"1,000", "1000.00"},
        {u"(1,000)", "1000.00"},
        {u"1,000*2", "2.00"},
        {u"1,000+1", "2.00"},
        {u"3.5*", "0.00"},
        {u"5+", "5.00"},
        {u"", "0.00"},
        {u"abc", "0.00"},
        {u"   ", "0.00"},
        {u"5/0", "?"},
        {u"0/0", "?"},
        {u"(2+3", "?"},
        {u"5++", "?"},
        {u"5//2", "?"},
        {u"1e308*10", "?"},   // beyond the double range
        {u"1e200*1e200", "?"},
        {u"1e39", "?"},       // beyond the single range of the result
        {u"1e999", "?"},
        {u"((((", "?"},
        {u")))", "0.00"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(CalcSiki, LongFormulasComeOutWhole)
{
    const QString one = QStringLiteral("1");
    const QString twoByOne = QStringLiteral("2*1");
    const QString plus = QStringLiteral("+");
    struct Long {
        QString formula;
        const char* expected;
    };
    // Term counts on either side of 100, and product counts on either side of 50, check that every
    // term is counted. The failure message prints the formula length.
    const Long cases[] = {
        {Repeat(one, plus, 100), "100.00"},
        {Repeat(one, plus, 101), "101.00"},
        {Repeat(one, plus, 1000), "1000.00"},
        {Repeat(twoByOne, plus, 50), "100.00"},
        {Repeat(twoByOne, plus, 51), "102.00"},
        {Repeat(twoByOne, plus, 100), "200.00"},
        {Repeat(one, QStringLiteral("*"), 150), "1.00"},
        {Repeat(one, QStringLiteral("*"), 101) + QStringLiteral("*-2+3"), "1.00"},
        {Repeat(one, QStringLiteral("*"), 101) + QStringLiteral("*-2"), "-2.00"},
        {Repeat(one, QStringLiteral("*"), 50) + QStringLiteral("*-2"), "-2.00"},
        {Repeat(QStringLiteral("1-2"), plus, 150), "-150.00"},
    };
    for (const Long& c : cases) {
        // Called here with one argument, so the second parameter has a default.
        EXPECT_EQ(CalcSiki(c.formula), QString::fromLatin1(c.expected)) << c.formula.size();
        EXPECT_EQ(CalcSikiStepwise(c.formula), QString::fromLatin1(c.expected)) << c.formula.size();
    }
}

TEST(CalcSiki, SecondArgumentChangesNothing)
{
    // Zero, negative and the largest qint16 value all give the same results.
    for (qint16 mode : {qint16(0), qint16(1), qint16(2), qint16(-1), qint16(32767)}) {
        EXPECT_EQ(CalcSiki(QStringLiteral("(1+2)*3"), mode), QStringLiteral("9.00"));
        EXPECT_EQ(CalcSiki(QStringLiteral("5/0"), mode), QStringLiteral("?"));
    }
}

TEST(CalcSiki, HostileInputNeverEscapes)
{
    // Deep nesting: evaluated without recursion; either the value or "?".
    const int depths[] = {1000, 200000};
    // At depth 200000 either "2.00" or "?" is accepted. Only depth 1000 is pinned to the value
    // below.
    for (int depth : depths) {
        const QString f = QString(depth, u'(') + QStringLiteral("1+1") + QString(depth, u')');
        const QString r = CalcSiki(f);
        EXPECT_TRUE(r == QStringLiteral("2.00") || r == QStringLiteral("?")) << depth;
    }
    EXPECT_EQ(CalcSiki(QString(1000, u'(') + QStringLiteral("1+1") + QString(1000, u')')),
              QStringLiteral("2.00"));
    // Opening parentheses with no operand and no closing ones fail with "?".
    EXPECT_EQ(CalcSiki(QString(100000, u'(')), QStringLiteral("?"));

    // A huge text and long runs of operators come back quickly with a result.
    const QString huge = Repeat(QStringLiteral("1.25*2"), QStringLiteral("+"), 60000);
    // Each of the 60000 terms is 1.25 * 2 = 2.5, so a full result would be 150000.00. The check
    // only asks for "?" or a text ending in ".00".
    const QString r = CalcSiki(huge);
    EXPECT_TRUE(r == QStringLiteral("?") || r.endsWith(QStringLiteral(".00"))) << r.toStdString();
    // Runs of 100000 identical operators only have to produce a non-empty answer.
    EXPECT_FALSE(CalcSiki(QString(100000, u'-')).isEmpty());
    EXPECT_FALSE(CalcSiki(QString(100000, u'*')).isEmpty());
    EXPECT_FALSE(CalcSiki(Repeat(QStringLiteral("2*"), QString(), 150) + QString(5000, u'-')
                          + QStringLiteral("1"))
                     .isEmpty());

    // Random garbage from the formula alphabet: always a two-decimal number or "?".
    const char16_t alphabet[] = u"0123456789.,+-*/() eEa";
    // A fixed seed makes any failing formula reproducible.
    QRandomGenerator rng(12345);
    for (int i = 0; i < 3000; ++i) {
        QString f;
        const int len = int(rng.bounded(40));
        for (int j = 0; j < len; ++j)
            f.append(QChar(alphabet[rng.bounded(int(std::size(alphabet)) - 1)]));
        const QString res = CalcSiki(f);
        // A well-shaped answer is "?" or at least four characters with the "." third from the end,
        // which means two decimals.
        const bool shaped = res == QStringLiteral("?")
            || (res.size() >= 4 && res.at(res.size() - 3) == u'.');
        EXPECT_TRUE(shaped) << f.toStdString() << " -> " << res.toStdString();
    }
}

TEST(CalcFlatSiki, FoldsTextAndHelpersReadOperators)
{
    bool ok = false;
    // The fold writes five decimals without trailing zeros or a leading zero. So 7 becomes "7."
    // and 1/3 becomes ".33333".
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("2*3+1"), &ok), QStringLiteral("7."));
    EXPECT_TRUE(ok);
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("1/3"), &ok), QStringLiteral(".33333"));
    // Text with no operator comes back unchanged, comma included.
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("1,000"), &ok), QStringLiteral("1,000"));
    // The run of signs is folded first, and "5---3" comes out as 8.
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("5---3"), &ok), QStringLiteral("8."));
    EXPECT_TRUE(ok);
    // Division by zero gives "?" and sets ok to false.
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("5/0"), &ok), QStringLiteral("?"));
    EXPECT_FALSE(ok);

    // The second argument is the following character. "-" is an operator before a digit or a null
    // QChar, but not before "*" or "/". "+" before "*" and "/" before "/" are operators, and a
    // digit never is.
    EXPECT_TRUE(IsSikiOperator(u'-', u'3'));
    EXPECT_TRUE(IsSikiOperator(u'-', QChar()));
    EXPECT_FALSE(IsSikiOperator(u'-', u'*'));
    EXPECT_FALSE(IsSikiOperator(u'-', u'/'));
    EXPECT_TRUE(IsSikiOperator(u'+', u'*'));
    EXPECT_TRUE(IsSikiOperator(u'/', u'/'));
    EXPECT_FALSE(IsSikiOperator(u'3', u'+'));

    // A single leading sign is not an addition or subtraction ("-5"). A later sign, or a second
    // leading one, is.
    EXPECT_TRUE(HasMulDiv(QStringLiteral("1/2")));
    EXPECT_FALSE(HasMulDiv(QStringLiteral("1+2")));
    EXPECT_FALSE(HasAddSub(QStringLiteral("-5")));
    EXPECT_TRUE(HasAddSub(QStringLiteral("-5-1")));
    EXPECT_TRUE(HasAddSub(QStringLiteral("--5")));
    // Only the first leading sign is removed. A trailing sign stays, and an empty string stays
    // empty.
    EXPECT_EQ(StripSign(QStringLiteral("-5")), QStringLiteral("5"));
    EXPECT_EQ(StripSign(QStringLiteral("+-5")), QStringLiteral("-5"));
    EXPECT_EQ(StripSign(QStringLiteral("5-")), QStringLiteral("5-"));
    EXPECT_EQ(StripSign(QString()), QString());
}

TEST(CalcSiki, SweepOverLongFormulasMatchesStepwisePasses)
{
    // Long formulas are walked once instead of rewritten pass by pass; both must give the
    // same text for every formula, including the quirks of signs, empty operands and the
    // pass limits.
    const char* numbers[] = {"1.25", "2", "0.5", ".333", "3.", "0", "10", "2,5", "1e2", "7.125",
                             "0.00001", "99999"};
    // Apart from the four plain operators, this list holds sign runs that appear in generated
    // formulas.
    const char* ops[] = {"+", "-", "*", "/", "*-", "/-", "+-", "--", "-+", "---", "++"};
    QRandomGenerator rng(777);
    for (int i = 0; i < 1500; ++i) {
        // Every third formula has 100 to 499 terms; the others have 1 to 30.
        const int terms = i % 3 == 0 ? int(rng.bounded(400)) + 100 : int(rng.bounded(30)) + 1;
        // In every fifth formula, about one operator in seven comes from the whole list. Otherwise
        // only the first four are used, since one chance in a million is practically never.
        const int weirdEvery = i % 5 == 0 ? 7 : 1000000;  // mostly clean alternating texts
        QString f;
        if (rng.bounded(4) == 0)
            f += QLatin1Char('-');
        for (int t = 0; t < terms; ++t) {
            if (t > 0) {
                const bool weird = rng.bounded(weirdEvery) == 0;
                const char* op = weird ? ops[rng.bounded(int(std::size(ops)))]
                                       : ops[rng.bounded(4)];
                // Every seventh formula is mostly signed products, so that the products
                // use up their passes and the sums meet signs after "*" and "/".
                if (i % 7 == 0)
                    op = ops[rng.bounded(3) == 0 ? rng.bounded(2) : 2 + rng.bounded(3)];
                // For every seventh formula the choice above is replaced: one time in three by "+"
                // or "-", otherwise by "*", "/" or "*-".
                f += QLatin1String(op);
            }
            // About one operand in 25 becomes a two-number group in parentheses.
            const bool group = rng.bounded(25) == 0;
            if (group)
                f += QLatin1Char('(');
            f += QLatin1String(numbers[rng.bounded(int(std::size(numbers)))]);
            if (group) {
                f += QLatin1String(ops[rng.bounded(4)]);
                f += QLatin1String(numbers[rng.bounded(int(std::size(numbers)))]);
                f += QLatin1Char(')');
            }
        }
        // One formula in ten ends with a dangling operator, that is, an empty last operand.
        if (rng.bounded(10) == 0)
            f += QLatin1String(ops[rng.bounded(4)]);
        const QString fast = CalcSiki(f);
        const QString slow = CalcSikiStepwise(f);
        // ASSERT stops at the first formula where the two results differ, so only that one is
        // reported.
        ASSERT_EQ(fast, slow) << f.toStdString();
    }
}

// Each fold writes its partial result with five decimals, rounded half away from zero
// from the value's significant digits: the same text the number pattern gives, ties and
// near-ties included.
TEST(CalcFlatSiki, PartialResultsAreWrittenAsThePatternWritesThem)
{
    QRandomGenerator rng(991);
    const char* ops[] = {"*", "/", "+", "-"};
    // Four kinds of operand: a value whose sixth decimal is a tie (five digits from 10000 to
    // 99998, then "5"), six fixed decimals below 3, a short decimal, and up to 12 significant
    // digits that may be negative.
    const auto number = [&]() {
        const int kind = int(rng.bounded(4));
        if (kind == 0)  // a value whose sixth decimal is a tie
            return QString::number(rng.bounded(20000)) + QStringLiteral(".") +
                   QString::number(10000 + rng.bounded(89999)) + QStringLiteral("5");
        if (kind == 1)
            return QString::number(rng.generateDouble() * 3, 'f', 6);
        if (kind == 2)
            return QString::number(rng.bounded(100)) + QStringLiteral(".") + QString::number(rng.bounded(100));
        return QString::number(rng.generateDouble() * 20000 - 10000, 'g', 12);
    };
    for (int i = 0; i < 200000; ++i) {
        const QString a = number();
        const QString b = number();
        const char* op = ops[rng.bounded(4)];
        const double x = tv::ReadNumber(a);
        const double y = tv::ReadNumber(b);
        double v = 0;
        switch (op[0]) {
        case '*': v = x * y; break;
        // A zero divisor gets a placeholder value, and the row is skipped just below.
        case '/': v = y == 0 ? 1 : x / y; break;
        case '+': v = x + y; break;
        default: v = x - y; break;
        }
        if (op[0] == '/' && y == 0)
            continue;
        // The fold still runs for signed operands before they are skipped, even though its text is
        // not checked.
        const QString folded = CalcFlatSiki(a + QLatin1String(op) + b);
        if (a.startsWith(u'-') || b.startsWith(u'-'))
            continue;  // signs are folded into the text first
        // The expected text comes from the number pattern applied to the double result of the two
        // read values.
        ASSERT_EQ(folded, tv::FormatByPattern(v, QStringLiteral("####.#####")))
            << a.toStdString() << op << b.toStdString();
    }
    // Ties at the sixth decimal round away from zero, so 0.000005 is written as ".00001". A zero
    // result below is written as "." alone.
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("0.000005*1")), QStringLiteral(".00001"));
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("1.000005*1")), QStringLiteral("1.00001"));
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("0-0.000004")), QStringLiteral("."));
    EXPECT_EQ(CalcFlatSiki(QStringLiteral("20000*3")), QStringLiteral("60000."));
}

// Plain formulas (numbers and single operators) are worked out on the numbers; they must
// give what the passes over the text give, ties of the fifth decimal, zeros, quotients
// by zero and long runs included.
TEST(CalcSiki, PlainFormulasMatchThePasses)
{
    // A fixed seed makes any failure reproducible.
    QRandomGenerator rng(5150);
    // The list includes ties at the fifth and sixth decimals, zeros, trailing-point and
    // leading-point forms, and large values.
    const char* numbers[] = {"3.60", "2.45", "0.90", "0", "0.000005", "1.000005", "12.345675", "9999.99999",
                             "20000", "7.", ".5", "0.1", "0.2", "0.3", "1.5", "2.5", "123456.789", "0.00001"};
    const char ops[] = {'+', '-', '*', '/'};
    for (int i = 0; i < 300000; ++i) {
        // Every tenth formula has up to 17 terms; the others have up to 5.
        const int terms = 1 + int(rng.bounded(i % 10 == 0 ? 17 : 5));
        QString f;
        for (int t = 0; t < terms; ++t) {
            if (t > 0)
                f += QLatin1Char(ops[rng.bounded(4)]);
            // About one operand in three is a random value below 50 with 0 to 7 decimals. With 0
            // decimals it has no point.
            if (rng.bounded(3) == 0)
                f += QString::number(rng.generateDouble() * 50, 'f', int(rng.bounded(8)));
            else
                f += QLatin1String(numbers[rng.bounded(int(std::size(numbers)))]);
        }
        // The plain-formula route in CalcSiki must match the text passes of CalcSikiStepwise
        // exactly.
        ASSERT_EQ(CalcSiki(f), CalcSikiStepwise(f)) << f.toStdString();
    }
}

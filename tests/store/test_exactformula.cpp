#include "store/exactformula.h"
#include "store/formula.h"

#include <gtest/gtest.h>

#include <QString>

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
        EXPECT_EQ(ExactSiki(f), QString::fromLatin1(c.expected)) << c.formula;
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

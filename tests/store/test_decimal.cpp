// Exact decimals for the totals: quantity texts read, added, multiplied and written without
// binary floating point, to the last digit of the largest totals.
#include "store/decimal.h"
#include "store/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tv;

namespace {

// A decimal text of millionths ("-12.345678"), for the messages of failed expectations.
std::string Text(Millionths v) { return WriteMillionths(v, 6, false).toStdString(); }

Millionths Of(const char* text)
{
    Millionths v = 0;
    EXPECT_EQ(ReadMillionths(QString::fromUtf8(text), v), DecimalRead::Number) << text;
    return v;
}

TEST(ExactDecimal, ReadsTheLeadingNumberAsTheNumberRuleDoesToTheMillionth)
{
    const struct {
        const char* text;
        DecimalRead read;
        const char* millionths;  // the value read, as six places
    } cases[] = {
        {"1234.56", DecimalRead::Number, "1234.560000"},
        {"999800009000199.99", DecimalRead::Number, "999800009000199.990000"},
        {"-8.82", DecimalRead::Number, "-8.820000"},
        {" 12.5abc", DecimalRead::Number, "12.500000"},  // blanks, then up to the first other character
        {"1 2.5", DecimalRead::Number, "12.500000"},    // blanks between digits are skipped
        {"+5", DecimalRead::Number, "5.000000"},
        {"00012.50", DecimalRead::Number, "12.500000"},
        {"12.5.3", DecimalRead::Number, "12.500000"},
        {".5", DecimalRead::Number, "0.500000"},
        {"1,234.5", DecimalRead::Number, "1.000000"},   // a separator ends the number
        {"1e3", DecimalRead::Number, "1000.000000"},
        {"1.5E-3", DecimalRead::Number, "0.001500"},
        {"2e", DecimalRead::Number, "2.000000"},        // no exponent without its digits
        {"1.0000005", DecimalRead::Number, "1.000001"},  // the seventh place rounds half away from zero
        {"-1.0000005", DecimalRead::Number, "-1.000001"},
        {"0.00000049", DecimalRead::Number, "0.000000"},
        {"1e-400", DecimalRead::Number, "0.000000"},
        {"-0", DecimalRead::Number, "0.000000"},
        // 10^31, the largest magnitude held, and a 31-digit number just below it.
        {"1e31", DecimalRead::Number, "10000000000000000000000000000000.000000"},
        {"9999999999999999999999999999999.999999", DecimalRead::Number,
         "9999999999999999999999999999999.999999"},
        {"10000000000000000000000000000000.000001", DecimalRead::Beyond, "0.000000"},
        {"1e32", DecimalRead::Beyond, "0.000000"},
        {"-1e400", DecimalRead::Beyond, "0.000000"},
        {"99999999999999999999999999999999999999999", DecimalRead::Beyond, "0.000000"},
        {"", DecimalRead::None, "0.000000"},
        {"abc", DecimalRead::None, "0.000000"},
        {"-", DecimalRead::None, "0.000000"},
        {".", DecimalRead::None, "0.000000"},
        {"?", DecimalRead::None, "0.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Millionths v = 7;
        EXPECT_EQ(ReadMillionths(QString::fromUtf8(c.text), v), c.read);
        EXPECT_EQ(Text(v), c.millionths);
    }
    // Where a double holds the number to the millionth, both rules read the same.
    for (const char* t : {"0.1", "0.7", "1234.567891", "-52.92", " 3.5 m2", "7e2"}) {
        Millionths v = 0;
        ReadMillionths(QString::fromLatin1(t), v);
        EXPECT_EQ(v, Millionths(std::llround(ReadNumber(QString::fromLatin1(t)) * 1e6))) << t;
    }
    EXPECT_TRUE(ReadsAsZero(QStringLiteral("0.00")));
    EXPECT_TRUE(ReadsAsZero(QString()));
    EXPECT_TRUE(ReadsAsZero(QStringLiteral("x")));
    EXPECT_FALSE(ReadsAsZero(QStringLiteral("0.01")));
    EXPECT_FALSE(ReadsAsZero(QStringLiteral("1e400")));  // a number, if none the totals hold
}

TEST(ExactDecimal, WritesAsThePatternsDoFromEveryDigit)
{
    const struct {
        const char* value;
        int places;
        bool grouping;
        bool intZero;
        const char* text;
    } cases[] = {
        {"999800009000199.99", 2, false, true, "999800009000199.99"},
        {"999800009000199.99", 2, true, true, "999,800,009,000,199.99"},
        {"-1234567.891", 2, true, true, "-1,234,567.89"},
        {"1.005", 2, false, true, "1.01"},   // half away from zero
        {"-1.005", 2, false, true, "-1.01"},
        {"-0.004", 2, false, true, "0.00"},  // a rounded zero carries no sign
        {"0", 2, false, true, "0.00"},
        {"1234.5", 0, true, false, "1,235"},     // "#,###"
        {"0.5", 1, true, false, ".5"},           // "#,###.0": no integer zero
        {"0.04", 0, true, false, ""},
        {"-0.5", 1, true, false, "-.5"},
        {"123", 0, true, false, "123"},
        {"1e31", 2, true, true, "10,000,000,000,000,000,000,000,000,000,000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Millionths v = Of(c.value);
        EXPECT_EQ(WriteMillionths(v, c.places, c.grouping, c.intZero), QString::fromUtf8(c.text));
        // The patterns the totals used write every number a double holds to the cent alike.
        if (std::abs(ReadNumber(QString::fromUtf8(c.value))) < 1e9) {
            const QString pattern = c.places == 2 ? (c.grouping ? QStringLiteral("#,##0.00") : QStringLiteral("###0.00"))
                                                  : c.places == 1 ? QStringLiteral("#,###.0") : QStringLiteral("#,###");
            EXPECT_EQ(WriteMillionths(v, c.places, c.grouping, c.intZero),
                      FormatByPattern(ReadNumber(QString::fromUtf8(c.value)), pattern));
        }
    }
}

TEST(ExactDecimal, AddsAndMultipliesExactlyWithinTheLimitAndRefusesBeyondIt)
{
    // The largest quantity one element gives, times the largest multiplier and count.
    Millionths product = 0;
    ASSERT_TRUE(MultiplyMillionths(Of("9999999.99"), 99980001, product));
    EXPECT_EQ(WriteMillionths(product, 2, false), QStringLiteral("999800009000199.99"));
    // Ten thousand of them, one after the other: every digit stays.
    Millionths sum = 0;
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(AddMillionths(sum, product, sum));
    EXPECT_EQ(WriteMillionths(sum, 2, false), QStringLiteral("9998000090001999900.00"));
    ASSERT_TRUE(AddMillionths(sum, Of("0.01"), sum));
    EXPECT_EQ(WriteMillionths(sum, 2, false), QStringLiteral("9998000090001999900.01"));
    ASSERT_TRUE(AddMillionths(sum, -sum, sum));
    EXPECT_EQ(sum, 0);

    // Beyond the limit nothing is written and the result stays as it was.
    const Millionths limit = MillionthsLimit();
    Millionths kept = 5;
    EXPECT_TRUE(AddMillionths(limit, 0, kept));
    EXPECT_FALSE(AddMillionths(limit, 1, kept));
    EXPECT_EQ(kept, limit);
    EXPECT_FALSE(AddMillionths(-limit, -1, kept));
    EXPECT_FALSE(MultiplyMillionths(limit / 2 + 1, 2, kept));
    EXPECT_TRUE(MultiplyMillionths(-(limit / 2), 2, kept));
    EXPECT_EQ(kept, -limit);
    EXPECT_EQ(RoundMillionths(Of("2.345"), 2), Of("2.35"));
    EXPECT_EQ(RoundMillionths(Of("-2.345"), 2), Of("-2.35"));
    EXPECT_EQ(RoundMillionths(Of("2.344999"), 2), Of("2.34"));
}

// The one reading of a quantity for both totals: the bound on the figure as read (before
// rounding, before any multiplier), then hundredths half away from zero, once.
TEST(ExactDecimal, AQuantityIsBoundOnItsFigureAndRoundedOnceToHundredths)
{
    const struct {
        const char* text;
        qint64 factor;
        bool carried;
        const char* hundredths;  // as CarriedSuryo gives it; ReadSuryoHundredths too when read
        bool read;               // ReadSuryoHundredths reads it
    } cases[] = {
        {"1.005", 1, true, "1.01", true},
        {"-1.005", 1, true, "-1.01", true},
        {"1.0049999", 1, true, "1.00", true},
        {"9999999.99", 1, true, "9999999.99", true},
        {"-9999999.99", 1, true, "-9999999.99", true},
        {"9999999.991", 1, false, "0.00", true},  // rounds to the bound, but lies beyond it
        {"9999999.99000001", 1, false, "0.00", true},
        {"0.0049999999", 1, true, "0.00", true},    // rounded once, not first to millionths
        {"-9999999.991", 1, false, "0.00", true},
        {"9.9999999e6", 1, true, "9999999.90", true},
        {"1e7", 1, false, "0.00", true},
        {" 12.5abc", 1, true, "12.50", true},
        {"2*3", 1, true, "2.00", true},
        {"abc", 1, true, "0.00", true},  // no number: carried as 0
        {"", 1, true, "0.00", true},
        {"?", 1, false, "0.00", false},  // could not be computed
        {"1.2?", 1, false, "0.00", false},
        {"1e400", 1, false, "0.00", false},
        // A product as MultiplyQuantity writes it: within the bound times the factor.
        {"29999999.97", 3, true, "29999999.97", true},
        {"29999999.973", 3, false, "0.00", true},
        {"29999999.9700001", 3, false, "0.00", true},
        {"999800009000199.99", 99980001, true, "999800009000199.99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Millionths v = 7;
        EXPECT_EQ(CarriedSuryo(QString::fromUtf8(c.text), v, c.factor), c.carried);
        EXPECT_EQ(Text(v), Text(Of(c.hundredths)));
        if (!c.carried && c.read) {
            EXPECT_TRUE(ReadSuryoHundredths(QString::fromUtf8(c.text), v));
            EXPECT_EQ(Text(v), Text(RoundMillionths(Of(c.text), 2)));
        } else {
            EXPECT_EQ(ReadSuryoHundredths(QString::fromUtf8(c.text), v), c.read);
            EXPECT_EQ(Text(v), Text(Of(c.hundredths)));
        }
    }
}

} // namespace

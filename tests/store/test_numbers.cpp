/*
 * Tests the store's number helpers: pattern formatting of doubles, floats and integers, metre
 * formatting in five-centimetre steps, the lenient text reader with its overflow flag, and
 * half-away-from-zero rounding in single precision. Most tests walk a table of cases through one
 * function and print the input beside any mismatch. The last test checks the reader against
 * std::from_chars on random plain decimal texts, comparing bit patterns.
 */
#include "store/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <charconv>
#include <random>
#include <string>

using namespace tv;

namespace {

// One table row: the value, the pattern as Latin-1 text, and the exact text expected back.
struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Same row with a float value, so the single-precision overload of FormatByPattern is the one
// called.
struct FloatPatternCase {
    float value;
    const char* pattern;
    const char* expected;
};

} // namespace

TEST(FormatByPattern, DoubleValuesFollowThePatternShapes)
{
    // A "#" before the point drops a zero integer part (0.5 gives ".5"), trailing "#" fraction
    // places vanish when zero (1.2 with "###0.00#" gives "1.20"), and the point stays even with no
    // fraction digits (3 gives "3.").
    const PatternCase cases[] = {
        {0.5, "###0.00", "0.50"},
        {12.345, "###0.00", "12.35"},
        {12345.6, "###0.00", "12345.60"},
        {1.25, "###0.0", "1.3"},
        {0.04, "###0.0", "0.0"},
        {1.2, "###0.00#", "1.20"},
        {1.234, "###0.00#", "1.234"},
        {1.2345, "###0.00#", "1.235"},
        {7, "#####0.00", "7.00"},
        {-0.375, "#####0.00", "-0.38"},
        {3, "####.#####", "3."},
        {0.5, "####.#####", ".5"},
        {-0.25, "####.#####", "-.25"},
        {1.0 / 3.0, "####.#####", ".33333"},
        {2.0 / 3.0, "####.#####", ".66667"},
        {0, "####.#####", "."},
        {12345.6, "####.#####", "12345.6"},
        {-12.000004, "####.#####", "-12."},
        {0.999995, "####.#####", "1."},  // carry into the integer part
        {99.995, "###0.00", "100.00"},
        {1.275, "###0.00", "1.28"},  // 1.27499999999999991 read as 1.275 at 15 digits
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {123.4, "#,##0.00", "123.40"},
        {-1234.5, "#,##0", "-1,235"},
        {0.4, "###0", "0"},
        {0.5, "####", "1"},
        {1e20, "###0.00", "100000000000000000000.00"},
        {5e-7, "####.#####", "."},
        {0.000005, "####.#####", ".00001"},
        {-0.001, "###0.00", "0.00"},  // a rounded zero carries no minus sign
    };
    for (const PatternCase& c : cases) {
        // Patterns and expectations are plain ASCII, so fromLatin1 builds them without loss.
        EXPECT_EQ(FormatByPattern(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
    }
}

TEST(FormatByPattern, PatternsOfTheTotalsAndReports)
{
    // Shapes the totals windows, reports and fitting formulas write with: digit grouping,
    // no leading zero, and a "#" fraction place before a "0" (positional: always written).
    const PatternCase cases[] = {
        {1.5, "###0.#0", "1.50"},
        {0, "###0.#0", "0.00"},
        {1234.5, "###0.#0", "1234.50"},  // no grouping without ","
        {1.234, "###0.#0", "1.23"},
        {-0.005, "###0.#0", "-0.01"},
        {0, "#,###", ""},
        {999.5, "#,###", "1,000"},       // the carry opens a new group
        {1234567, "#,###", "1,234,567"},
        {-1234, "#,###", "-1,234"},
        {0.5, "#,###.0", ".5"},
        {12, "#,###.0", "12.0"},
        {1234.56, "#,###.0", "1,234.6"},
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {12345.678, "##,##0.00", "12,345.68"},
        {1.2, "##0.0##", "1.2"},
        {2, "##0.0##", "2.0"},
        {1.2345, "##0.0##", "1.235"},
        {0.5, "##0.000", "0.500"},
        {3, "######0.0#####", "3.0"},
        {1.0001, "######0.0#####", "1.0001"},
        {0.1234565, "######0.0#####", "0.123457"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(FormatByPattern(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
    }
}

TEST(FormatByPattern, SingleValuesAreTakenAtSevenDigitsAndDoublesAtFifteen)
{
    // 1.005f is stored slightly below 1.005; read at seven digits it becomes 1.005 and rounds half
    // away to 1.01.
    const FloatPatternCase cases[] = {
        {1.275f, "###0.00", "1.28"},
        {1.005f, "#####0.00", "1.01"},
        {12.345f, "###0.00", "12.35"},
        {0.1f, "####.#####", ".1"},
        {1.2345f, "###0.00#", "1.235"},
        {-0.375f, "#####0.00", "-0.38"},
        {16777216.0f, "###0.00", "16777220.00"},  // seven significant digits
    };
    for (const FloatPatternCase& c : cases) {
        EXPECT_EQ(FormatByPattern(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
    }
    // The same stored single value widened to double keeps its binary tail and rounds down.
    EXPECT_EQ(FormatByPattern(double(1.005f), QStringLiteral("#####0.00")), QStringLiteral("1.00"));
    // FormatSikiNum on the same float gives the seven-digit result, not the widened-double one.
    EXPECT_EQ(FormatSikiNum(1.005f), QStringLiteral("1.01"));
    // Whole numbers of any integer type go the double way.
    EXPECT_EQ(FormatByPattern(3, QStringLiteral("####.#####")), QStringLiteral("3."));
    // A 64-bit integer takes the double path too: -12 gets both pattern places as "-12.00".
    EXPECT_EQ(FormatByPattern(qint64(-12), QStringLiteral("###0.00")), QStringLiteral("-12.00"));
    // Values no pattern can show come out as "?" rather than garbage.
    EXPECT_EQ(FormatByPattern(std::nan(""), QStringLiteral("###0.00")), QStringLiteral("?"));
    // HUGE_VAL is infinity, which like NaN comes out as "?".
    EXPECT_EQ(FormatByPattern(HUGE_VAL, QStringLiteral("###0.00")), QStringLiteral("?"));
}

TEST(FormatMeter, ModesAndFiveCentimetreSteps)
{
    struct Case {
        float mm;
        int mode;
        const char* expected;
    };
    // Mode 0 divides by 1000, rounds to two places, then to the nearest 0.05: 1274 gives 1.27,
    // nearer 1.25 than 1.30. Mode 1 shows one place, mode 3 up to three with a trailing zero
    // dropped, and modes 2, 7 and 255 two places.
    const Case cases[] = {
        {0, 0, "0.00"},
        {1220, 0, "1.20"},
        {1225, 0, "1.25"},  // 1.225 rounds to 1.23 first
        {1274, 0, "1.25"},
        {1275, 0, "1.30"},  // the single quotient reads 1.275, rounds to 1.28
        {1280, 0, "1.30"},
        {1289, 0, "1.30"},
        {1212, 0, "1.20"},
        {1230, 0, "1.25"},
        {1270, 0, "1.25"},
        {980, 0, "1.00"},
        {9990, 0, "10.00"},
        {9980, 0, "10.00"},
        {50, 0, "0.05"},
        {1200, 3, "1.20"},
        {1234, 3, "1.234"},
        {1230, 3, "1.23"},
        {1234.5f, 3, "1.235"},
        {1250, 1, "1.3"},
        {40, 1, "0.0"},
        {1225, 2, "1.23"},
        {1234, 7, "1.23"},
        {1234, 255, "1.23"},
    };
    for (const Case& c : cases) {
        // The int mode is narrowed to quint8, the type FormatMeter takes; 255 is its largest
        // value.
        EXPECT_EQ(FormatMeter(c.mm, quint8(c.mode)), QString::fromLatin1(c.expected))
            << c.mm << " mode " << c.mode;
    }
    // Area values are shown with two places, rounded half away: 12.345f gives "12.35".
    EXPECT_EQ(FormatMensekiNum(12.345f), QStringLiteral("12.35"));
    EXPECT_EQ(FormatMensekiNum(0.5f), QStringLiteral("0.50"));
}

TEST(ReadNumber, OneRuleForEveryStoredText)
{
    struct Case {
        const char16_t* text;
        double expected;
    };
    // Spaces, tabs and newlines are skipped anywhere, even inside the number or its exponent.
    // Reading stops at the first other character and keeps the prefix read so far. A dangling "e"
    // or "e+" is ignored, and a text with no digits reads 0.
    const Case cases[] = {
        {u"3.", 3},
        {u".5", 0.5},
        {u"-.25", -0.25},
        {u"+7", 7},
        {u"1,000", 1},
        {u" 1 2", 12},
        {u"\t3\n4", 34},
        {u"- 5", -5},
        {u"", 0},
        {u"?", 0},
        {u".", 0},
        {u"-", 0},
        {u"--5", 0},
        {u"abc", 0},
        {u"2.5e2", 250},
        {u"2E-1", 0.2},
        {u"1e", 1},
        {u"1e+", 1},
        {u"3e 2", 300},
        {u"12.5)", 12.5},
        {u"1.2.3", 1.2},
        {u"1e5e3", 1e5},
        {u"0.1", 0.1},
        {u"１２", 0},  // full-width digits are no number
        {u"7m2", 7},
        {u"1e-999", 0},
        {u"007.50", 7.5},  // leading and trailing zeros
        {u"+.5", 0.5},
        {u" - 1.5E+3 ", -1500},
        {u"1e - 2", 0.01},
        {u"1.5e2.5", 150},
        {u"\u3000" u"5", 0},  // only the half-width blanks are passed over
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf16(c.text);
        // toStdString only feeds the failure message; the check compares doubles exactly.
        EXPECT_EQ(ReadNumber(t), c.expected) << t.toStdString();
    }
}

TEST(ReadNumber, OutOfRangeAndVeryLongTexts)
{
    // over reports overflow: the call then returns 0 and sets it true for either sign.
    bool over = false;
    EXPECT_EQ(ReadNumber(QStringView(u"1e999"), &over), 0.0);
    EXPECT_TRUE(over);
    EXPECT_EQ(ReadNumber(QStringView(u"-1e400"), &over), 0.0);
    EXPECT_TRUE(over);
    // A value too small for a double underflows to 0 without setting over.
    EXPECT_EQ(ReadNumber(QStringView(u"0.000001e-400"), &over), 0.0);
    EXPECT_FALSE(over);
    EXPECT_EQ(ReadNumber(QStringView(u"12.5"), &over), 12.5);
    EXPECT_FALSE(over);

    // Hundreds of digits still give the nearest double.
    const QString many = QStringLiteral("0.") + QString(600, u'0') + QStringLiteral("1");
    // Six hundred zeros after the point push the 1 below the smallest double, so the result is 0.
    EXPECT_EQ(ReadNumber(many), 0.0);
    const QString big = QStringLiteral("1") + QString(400, u'0');
    EXPECT_EQ(ReadNumber(QStringView(big), &over), 0.0);
    EXPECT_TRUE(over);
    // Two thousand trailing zeros after the point still give exactly 1.
    const QString longOne = QStringLiteral("1.") + QString(2000, u'0');
    EXPECT_EQ(ReadNumber(longOne), 1.0);
}

TEST(RoundOff, HalfAwayFromZeroInSinglePrecision)
{
    struct Case {
        float x;
        qint16 n;
        float expected;
    };
    // n counts places so that n - 1 decimals are kept: n = 2 keeps one decimal (0.15 gives 0.2),
    // and n = 0 rounds to tens (1234 gives 1230). 2.675f is stored just under 2.675 yet is
    // expected to give 2.68.
    const Case cases[] = {
        {0.15f, 2, 0.2f},
        {-0.15f, 2, -0.2f},
        {99.5f, 1, 100.0f},
        {2.5f, 1, 3.0f},
        {-2.5f, 1, -3.0f},
        {2.45f, 2, 2.5f},
        {2.675f, 3, 2.68f},
        {1.234f, 3, 1.23f},
        {-1.234f, 3, -1.23f},
        {1234.0f, 0, 1230.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundOff(c.x, c.n), c.expected) << c.x << " n " << c.n;
    // A result of zero is positive zero, even when -0.2 is rounded to 0.
    EXPECT_FALSE(std::signbit(RoundOff(0.0f, 1)));
    EXPECT_FALSE(std::signbit(RoundOff(-0.2f, 1)));
    // Out-of-range place counts leave the value as it was instead of producing NaN.
    EXPECT_EQ(RoundOff(1.5f, 60), 1.5f);
}

// Plain decimal texts of every length up to seventeen characters read as from_chars reads
// them (correctly rounded), to the last bit, minus zero included.
TEST(ReadNumber, PlainTextsReadCorrectlyRounded)
{
    // A fixed seed makes every run draw the same 300000 texts, so a failure can be reproduced.
    std::mt19937 rng(4242);
    const char chars[] = "0123456789.";
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        std::string t;
        // About one text in three gets a leading minus, which covers negative zero as well.
        if (rng() % 3 == 0)
            t += '-';
        const int n = 1 + int(rng() % 16);
        bool point = false;
        for (int k = 0; k < n; ++k) {
            // Once a point is drawn only digits follow, so each text has at most one point. With
            // the sign and 1 to 16 characters, a text is at most seventeen long.
            char c = chars[rng() % (point ? 10 : 11)];
            point = point || c == '.';
            t += c;
        }
        // Texts with no digit, such as "." or "-.", are skipped because from_chars rejects them.
        if (t.find_first_of("0123456789") == std::string::npos)
            continue;
        double expected = 0;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), expected);
        // Every kept text must be consumed whole by from_chars, so the reference value is defined.
        ASSERT_TRUE(res.ec == std::errc() && res.ptr == t.data() + t.size()) << t;
        const double got = ReadNumber(QString::fromLatin1(t.c_str()));
        // Comparing bits separates -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<quint64>(got), std::bit_cast<quint64>(expected)) << t;
        ++checked;
    }
    // Fewer than 250000 checked cases would mean the skip rule threw out far more texts than
    // expected.
    EXPECT_GT(checked, 250000);
}

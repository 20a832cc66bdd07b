// The one rule every number box reads its text with, and the plain decimal form of the
// numbers the program writes where they are read again.
#include "store/numbers.h"
#include "store/ranges.h"
#include "store/zumen.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Half- and full-width blanks are trimmed, and full-width digits, point and minus are folded to
// ASCII before reading. The stored plain text otherwise keeps the typed form, so ".5" stays ".5"
// while "+500" loses its sign and "-0" becomes "0". Height takes two decimal places, the
// coefficient four, the class none.
TEST(NumberBox, TakesPlainDecimalsOfItsRangeOnly)
{
    struct Case {
        const char* typed;
        NumberRange range;
        NumberBoxRead read;
        const char* plain;  // as stored, when taken
    } cases[] = {
        {"2400", kHeightRange, NumberBoxRead::Taken, "2400"},
        {"1", kHeightRange, NumberBoxRead::Taken, "1"},                // the edges
        {"100000", kHeightRange, NumberBoxRead::Taken, "100000"},
        {"0.99", kHeightRange, NumberBoxRead::Refused, ""},            // just outside
        {"100000.01", kHeightRange, NumberBoxRead::Refused, ""},
        {"24000", kHeightRange, NumberBoxRead::Taken, "24000"},        // a typo, but a height
        {"99999999999999999999", kHeightRange, NumberBoxRead::Refused, ""},
        {"2.4e3", kHeightRange, NumberBoxRead::Refused, ""},           // no exponent form
        {"1E+05", kHeightRange, NumberBoxRead::Refused, ""},
        {"abc", kHeightRange, NumberBoxRead::Refused, ""},
        {"2400mm", kHeightRange, NumberBoxRead::Refused, ""},
        {"2,400", kHeightRange, NumberBoxRead::Refused, ""},
        {"２４００", kHeightRange, NumberBoxRead::Taken, "2400"},      // full-width digits
        {" 2400 ", kHeightRange, NumberBoxRead::Taken, "2400"},
        {"　２４００．５　", kHeightRange, NumberBoxRead::Taken, "2400.5"},
        {"2400.555", kHeightRange, NumberBoxRead::Refused, ""},        // three places
        {"", kHeightRange, NumberBoxRead::Empty, ""},
        {"   ", kHeightRange, NumberBoxRead::Empty, ""},
        {".5", kCoefRange, NumberBoxRead::Taken, ".5"},
        {"0", kCoefRange, NumberBoxRead::Taken, "0"},
        {"-1", kCoefRange, NumberBoxRead::Refused, ""},
        {"1.0001", kCoefRange, NumberBoxRead::Taken, "1.0001"},
        {"9999.0001", kCoefRange, NumberBoxRead::Refused, ""},
        {"-", kCoefRange, NumberBoxRead::Refused, ""},
        {".", kCoefRange, NumberBoxRead::Refused, ""},
        {"3", kClassRange, NumberBoxRead::Taken, "3"},
        {"3.", kClassRange, NumberBoxRead::Refused, ""},               // whole numbers only
        {"15", kClassRange, NumberBoxRead::Refused, ""},
        {"-500", kOffsetRange, NumberBoxRead::Taken, "-500"},
        {"－５００", kOffsetRange, NumberBoxRead::Taken, "-500"},
        {"+500", kOffsetRange, NumberBoxRead::Taken, "500"},
        {"-0", kOffsetRange, NumberBoxRead::Taken, "0"},
        {"9999999.99", kCountRange, NumberBoxRead::Taken, "9999999.99"},
        {"10000000", kCountRange, NumberBoxRead::Refused, ""},
    };
    for (const Case& c : cases) {
        // The value is checked only when taken, and it must equal ReadNumber of the stored text,
        // so the number and its text cannot diverge.
        double value = -1;
        QString plain;
        EXPECT_EQ(ReadNumberBox(S(c.typed), c.range, &value, &plain), c.read) << c.typed;
        if (c.read == NumberBoxRead::Taken) {
            EXPECT_EQ(plain, S(c.plain)) << c.typed;
            EXPECT_EQ(value, ReadNumber(plain)) << c.typed;
        }
    }
}

TEST(NumberBox, TheRefusalNamesTheRange)
{
    // The refusal text is built from the range's bounds and places: two places give the 小数点以下2桁まで
    // wording, and a whole-number range gives the 整数 wording.
    EXPECT_EQ(NumberRangeMessage(kHeightRange),
              S("数値が不正です。\r\n1～100000の数値（小数点以下2桁まで）を入力してください。"));
    EXPECT_EQ(NumberRangeMessage(kWholeCountRange), S("数値が不正です。\r\n1～9999の整数を入力してください。"));
    EXPECT_EQ(RangeText(kCountRange), S("0～9999999.99"));
    EXPECT_EQ(RangeText(kOffsetRange), S("-1000000～1000000"));
}

TEST(PlainNumber, NeverWritesAnExponent)
{
    struct Case {
        double value;
        bool single;
        const char* text;
    } cases[] = {
        {1.5, true, "1.5"},
        {2, true, "2"},
        {0.75, true, "0.75"},
        {12345678, true, "12345680"},         // seven significant digits
        {1e10, true, "10000000000"},
        {1e20, false, "100000000000000000000"},
        {1e-7, true, "0.0000001"},
        {-0.5, false, "-0.5"},
        {1.0 / 3.0, false, "0.333333333333333"},
        {0, true, "0"},
    };
    // Single-precision cases go through float first, so 12345678 prints as 12345680 at seven
    // significant digits. Doubles print up to fifteen, as the fifteen threes of 1/3 show.
    for (const Case& c : cases)
        EXPECT_EQ(PlainNumberText(c.single ? double(float(c.value)) : c.value, c.single), S(c.text))
            << c.text;
    // A non-finite value gives "?" instead of any number text.
    EXPECT_EQ(PlainNumberText(std::numeric_limits<double>::infinity(), false), S("?"));
}

TEST(PlainNumber, LeadingNumbersAreToldFromTexts)
{
    // True for texts that begin with a readable number, with leading blanks and trailing text
    // allowed, even when the number overflows a double. A lone sign or point, or a leading letter,
    // is no number.
    for (const char* t : {"3", "3a", " -2", ".5", "0", "1e400"})
        EXPECT_TRUE(HasLeadingNumber(S(t))) << t;
    for (const char* t : {"", "abc", "-", ".", "?", "a3"})
        EXPECT_FALSE(HasLeadingNumber(S(t))) << t;
}

TEST(StoredBaisu, WhatTheTotalsMultiplyByOrLeaveOut)
{
    // StoredBaisu reads the leading whole number, so "3a" gives 3, and it falls back to 1 when the
    // text is empty, unreadable, zero or left out. BaisuLeftOut holds for values past 9999,
    // negatives, fractions, and numbers that overflow or underflow a double.
    struct Case {
        const char* text;
        bool leftOut;
        int factor;
    } cases[] = {
        {"", false, 1},    {"abc", false, 1}, {"1", false, 1},     {"3a", false, 3},
        {"9999", false, 9999}, {"10000", true, 1}, {"-5", true, 1},
        {"2.5", true, 1},  {"1e400", true, 1},
        // Zero, as older files hold it, counts as one; a number that only reads as 0, or
        // a fraction of one, is no zero.
        {"0", false, 1},   {"00", false, 1},  {"0.0", false, 1},   {"-0", false, 1},
        {"0a", false, 1},  {"1e-400", true, 1}, {"0.4", true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaisuLeftOut(S(c.text)), c.leftOut) << c.text;
        EXPECT_EQ(StoredBaisu(S(c.text)), c.factor) << c.text;
    }
}

} // namespace

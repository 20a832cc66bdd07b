/*
 * Checks the fixed part table against an independent copy kept here in kRows. For each part code
 * it checks the name and the exact blank characters inside it, the keijo text and unit from
 * GetKeijoType, the class, the per-kukaku flag, and the reverse name lookup. Further tests cover
 * codes and names outside the table, the work-type and unit lists and their refill by
 * FillFixedTables, and the strict reading of a part code written as text. The test that alters the
 * shared lists calls FillFixedTables before its final checks, so later tests in the process see
 * the original tables.
 */
#include "store/parts.h"

#include <gtest/gtest.h>

#include <set>

using namespace tv;

namespace {

// The blanks inside a name in order: 'S' a space U+0020, 'I' an ideographic space U+3000.
QString BlankPattern(const QString& name)
{
    // Only U+0020 and U+3000 leave a mark and every other character is dropped, so a name with an
    // ideographic space followed later by a plain space gives "IS".
    QString p;
    for (QChar c : name) {
        if (c == QChar(0x0020))
            p += QLatin1Char('S');
        else if (c == QChar(0x3000))
            p += QLatin1Char('I');
    }
    return p;
}

// One expected table entry; code is also the index into BuiNames, and blanks is the pattern
// BlankPattern must yield for the stored name.
struct PartRow {
    qint16 code;
    const char16_t* name;  // written without its blanks
    const char* blanks;
    // Expected return of GetKeijoType; unit is the text it must leave in its out parameter, empty
    // where the part has none.
    const char16_t* keijo;
    const char* unit;
    // Expected GetBuiClass result; perKukaku is the expected IsKukakuBui result.
    qint16 cls;
    bool perKukaku;
};

// Names here are given without blanks and the blanks separately, so that a slip in either
// the table or this test shows up as a difference.
const PartRow kRows[] = {
    {0, u"雑(17)面積\u00D7数値", "S", u"平面積\u00D7高さ", "m3", 0, false},
    {1, u"廻縁", "", u"水平長さ", "m", 1, true},
    {2, u"雑(16)面積", "SS", u"平面積", "m2", 0, false},
    {3, u"雑(1)水平長さ", "SSS", u"水平長さ", "m", 1, true},
    {4, u"雑(2)水平長さ", "SSS", u"水平長さ", "m", 1, true},
    {5, u"建具\u30FB開口", "", u"?", "", 6, false},
    {6, u"雑(14)水平長さ", "S", u"水平長さ", "m", 5, false},
    {7, u"雑(8)数量入力", "SSSSSS", u"入力値", "", 3, true},
    {8, u"耐火被覆柱", "S", u"入力値\u00D7高さ", "m2", 3, false},
    {9, u"雑(7)面積\u00D7数値", "I", u"平面積\u00D7高さ", "m3", 0, true},
    {10, u"雑(12)計算式入力", "SSS", u"入力値", "", 3, true},
    {11, u"雑(9)数量入力", "IISS", u"入力値", "", 3, true},
    {12, u"鉄骨塗装柱", "S", u"入力値\u00D7高さ", "m2", 3, false},
    {13, u"床", "", u"平面積", "m2", 0, true},
    {14, u"巾木", "", u"水平長さ", "m", 1, true},
    {15, u"雑(5)水平長さ\u00D7数値", "S", u"水平長さ\u00D7入力値", "m2", 1, true},
    {16, u"壁", "", u"水平長さ\u00D7入力値", "m2", 1, true},
    {17, u"雑(4)水平長さ\u00D7数値", "S", u"水平長さ\u00D7入力値", "m2", 1, true},
    {18, u"耐火被覆梁", "S", u"水平長さ\u00D7入力値", "m2", 1, false},
    {19, u"間仕切り本体", "", u"水平長さ\u00D7入力値", "m2", 4, false},
    {20, u"雑(15)水平長さ\u00D7数値", "S", u"水平長さ\u00D7入力値", "m2", 1, false},
    {21, u"鉄骨塗装梁", "S", u"水平長さ\u00D7入力値", "m2", 1, false},
    {22, u"腰壁", "", u"水平長さ\u00D7入力値", "m2", 1, true},
    {23, u"下がり壁", "", u"水平長さ\u00D7入力値", "m2", 1, true},
    {24, u"天井", "", u"平面積", "m2", 0, true},
    {25, u"梁型", "", u"水平長さ\u00D7入力値", "m2", 2, true},
    {26, u"雑(10)数量入力", "IIS", u"入力値", "", 3, true},
    {27, u"雑(18)計算式入力", "S", u"入力値", "", 3, false},
    {28, u"雑(13)計算式入力", "SSS", u"入力値", "", 3, true},
    {29, u"雑(11)数量入力", "ISSS", u"入力値", "", 3, false},
    {30, u"雑(3)水平長さ", "SSS", u"水平長さ", "m", 1, true},
    {31, u"雑(6)面積", "I", u"平面積", "m2", 0, true},
    {32, u"***", "", u"?", "", 0, true},
    {33, u"***", "", u"?", "", 0, false},
    {34, u"遮音\u30FB断熱材", "", u"水平長さ\u00D7入力値", "m2", 4, false},
    {35, u"水平シール", "", u"水平長さ", "m", 4, false},
    {36, u"垂直シール", "", u"垂直長さ", "m", 4, false},
    {37, u"水平充填材", "", u"水平長さ", "m", 4, false},
    {38, u"垂直充填材", "", u"垂直長さ", "m", 4, false},
    {39, u"耐火被覆平面", "S", u"平面積", "m2", 0, false},
};

} // namespace

TEST(PartTable, EveryCodeHasItsNameBlanksTypeUnitClassAndFlag)
{
    // ASSERT stops the whole test if the table and its declared count disagree, before any name is
    // looked up by code.
    ASSERT_EQ(BuiNames.size(), kBuiCount);
    for (const PartRow& r : kRows) {
        const QString name = BuiNames.at(r.code);
        // Both blank kinds are stripped so the name text and the blank pattern are checked
        // separately: code 2, stored as "雑(16) 面 積", strips to "雑(16)面積" with pattern "SS".
        QString withoutBlanks = name;
        withoutBlanks.remove(QChar(0x0020)).remove(QChar(0x3000));
        EXPECT_EQ(withoutBlanks, QString::fromUtf16(r.name)) << r.code;
        EXPECT_EQ(BlankPattern(name), QString::fromLatin1(r.blanks)) << r.code;
        EXPECT_EQ(BuiName(r.code), name);
        // Seeded with a non-empty value so that a GetKeijoType leaving the unit untouched fails on
        // the rows whose expected unit is empty.
        QString unit = QStringLiteral("old");
        EXPECT_EQ(GetKeijoType(r.code, unit), QString::fromUtf16(r.keijo)) << r.code;
        EXPECT_EQ(unit, QString::fromLatin1(r.unit)) << r.code;
        EXPECT_EQ(GetBuiClass(r.code), r.cls) << r.code;
        EXPECT_EQ(IsKukakuBui(r.code), r.perKukaku) << r.code;
        // Names are found again by their code, except the placeholder of 32.
        EXPECT_EQ(GetBuiCode(name), r.code == 32 ? 33 : r.code) << r.code;
    }
    // Exact characters where look-alikes exist.
    EXPECT_EQ(BuiNames.at(11), QStringLiteral("雑(9)\u3000\u3000  数量入力"));
    // A row of six half-width spaces, written out literally.
    EXPECT_EQ(BuiNames.at(7), QStringLiteral("雑(8)      数量入力"));
    EXPECT_EQ(BuiNames.at(2), QStringLiteral("雑(16) 面 積"));
}

TEST(PartTable, LookupsOutsideTheTable)
{
    struct Case {
        QString name;
        qint16 code;
    };
    // GetBuiCode needs the whole stored name exactly: a blank of the wrong width or count, a
    // different middle dot, a trailing space, or the empty string all give -1. Code 100 is found
    // by its name although it lies outside the 0 to 39 rows, and "***", shared by 32 and 33,
    // resolves to 33.
    const Case names[] = {
        {QStringLiteral("建具積算"), 100},
        {QStringLiteral("床"), 13},
        {QStringLiteral("***"), 33},
        {QString(), -1},
        {QStringLiteral("雑(1) 水平長さ"), -1},  // one space where three belong
        {QStringLiteral("雑(9)  数量入力"), -1},  // half-width where ideographic belongs
        {QStringLiteral("建具･開口"), -1},       // U+FF65 is not the dot of the name
        {QStringLiteral("建具・開口 "), -1},
    };
    for (const Case& c : names)
        EXPECT_EQ(GetBuiCode(c.name), c.code) << c.name.toStdString();

    // Codes with keijo text "?" clear the unit, so the stale "x" must not survive. These are the
    // placeholder rows 5, 32 and 33, codes past the rows, and the qint16 extremes.
    for (qint16 code : {qint16(5), qint16(32), qint16(33), qint16(40), qint16(-1), qint16(100),
                        qint16(-32768), qint16(32767)}) {
        QString unit = QStringLiteral("x");
        EXPECT_EQ(GetKeijoType(code, unit), QStringLiteral("?")) << code;
        EXPECT_TRUE(unit.isEmpty()) << code;
    }
    // Outside the table the class falls back to 0, the flag to false and the name to empty text.
    for (qint16 code : {qint16(-1), qint16(40), qint16(100), qint16(-32768)}) {
        EXPECT_EQ(GetBuiClass(code), 0) << code;
        EXPECT_FALSE(IsKukakuBui(code)) << code;
        EXPECT_TRUE(BuiName(code).isEmpty()) << code;
    }
    // This set repeats the true flags of kRows. Sweeping -3 to 110 therefore also proves that no
    // code outside the table, 100 included, is flagged.
    const std::set<int> perKukaku = {1, 3, 4, 7, 9, 10, 11, 13, 14, 15, 16,
                                     17, 22, 23, 24, 25, 26, 28, 30, 31, 32};
    for (int code = -3; code <= 110; ++code)
        EXPECT_EQ(IsKukakuBui(qint16(code)), perKukaku.count(code) == 1) << code;
}

TEST(PartTable, WorkTypesAndUnitsInTheirFixedOrder)
{
    const QStringList kousyu = {
        QStringLiteral("仮設"), QStringLiteral("杭打ち"), QStringLiteral("土工"),
        QStringLiteral("コンクリート"), QStringLiteral("型枠"), QStringLiteral("鉄筋"),
        QStringLiteral("鉄骨"), QStringLiteral("組積"), QStringLiteral("防水"),
        QStringLiteral("石"), QStringLiteral("タイル"), QStringLiteral("木"),
        QStringLiteral("屋根"), QStringLiteral("外装"), QStringLiteral("金属"),
        QStringLiteral("錺"), QStringLiteral("左官"), QStringLiteral("金属製建具"),
        QStringLiteral("木製建具"), QStringLiteral("硝子"), QStringLiteral("塗装"),
        QStringLiteral("内装"), QStringLiteral("雑"),
    };
    EXPECT_EQ(KousyuNames, kousyu);
    const QStringList tani = {
        QStringLiteral("m"), QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("kg"),
        QStringLiteral("ton"), QStringLiteral("個"), QString(QChar(0x30F6)),
        QString(QChar(0x30F6)) + QStringLiteral("所"), QStringLiteral("箇所"),
        QStringLiteral("か所"), QStringLiteral("か処"), QStringLiteral("本"),
        QStringLiteral("枚"), QStringLiteral("基"), QStringLiteral("台"), QStringLiteral("組"),
        QStringLiteral("式"),
    };
    EXPECT_EQ(TaniNames, tani);
    EXPECT_EQ(TaniNames.indexOf(QStringLiteral("ケ所")), -1);  // U+30B1 is not the small ke

    // The tables hold their contents from program start; start-up filling puts them back.
    BuiNames[13] = QStringLiteral("changed");
    KousyuNames.clear();
    TaniNames.removeLast();
    EXPECT_EQ(GetBuiCode(QStringLiteral("床")), 13);  // lookups never depend on the copies
    // Also leaves the tables as they started for any test that runs later in the same process.
    FillFixedTables();
    EXPECT_EQ(BuiNames.at(13), QStringLiteral("床"));
    EXPECT_EQ(KousyuNames, kousyu);
    EXPECT_EQ(TaniNames, tani);
}

// An element's part code is read only as QString::number writes it; anything else, and a
// number past the code's range, which would wrap into another code, names no part.
TEST(PartTable, ACodeTextIsReadOnlyAsItIsWritten)
{
    // Accepted texts are exactly what QString::number writes for a qint16: ASCII digits, a sign
    // only on negatives, no leading zero, no blanks. "32768" and "-32769" lie just past the range,
    // and "65549" would wrap to 13 (65549 - 65536) if it were cut to 16 bits.
    const struct {
        const char* text;
        bool read;
        qint16 code;
    } cases[] = {
        {"13", true, 13},       {"0", true, 0},         {"-1", true, -1},
        {"100", true, 100},     {"32767", true, 32767}, {"-32768", true, -32768},
        {"", false, 0},         {"-", false, 0},        {"013", false, 0},
        {"-0", false, 0},       {"+1", false, 0},       {" 1", false, 0},
        {"1 ", false, 0},       {"1.0", false, 0},      {"32768", false, 0},
        {"65549", false, 0},    {"-32769", false, 0},   {"1234567", false, 0},
        {"１３", false, 0},
    };
    for (const auto& c : cases) {
        // 99 is a sentinel: a refused text must leave the out parameter unchanged.
        qint16 code = 99;
        EXPECT_EQ(tv::ReadBuiCodeText(QString::fromUtf8(c.text), code), c.read) << c.text;
        EXPECT_EQ(code, c.read ? c.code : qint16(99)) << c.text;
    }
}

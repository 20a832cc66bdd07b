/*
 * Holds the fixed part table, where the row at index k describes the part with code k, and the two
 * name lists whose order gives their numbers. The public lists are built from these arrays at
 * start-up and can be rebuilt by FillFixedTables. The lookups read the private FixedBuiNames copy
 * and kBuiTable, so changes to the public lists never move a code. Each lookup checks the code
 * with InTable first and answers with an empty or neutral value outside the table.
 */
#include "store/parts.h"

#include "store/numbers.h"

#include <limits>

namespace tv {

namespace {

// One row of the part table. Unit "" where the part has none, type "?" where it has
// no calculation type.
struct BuiRow {
    const char16_t* name;
    // Returned by GetKeijoType, together with unit.
    const char16_t* keijo;
    const char16_t* unit;
    // Returned by GetBuiClass; the table's values run from 0 to 6.
    qint16 cls;
    // Returned by IsKukakuBui; the two "***" rows differ only here.
    bool perKukaku;
};

// Blanks inside the names are significant and are compared exactly: ideographic spaces
// (U+3000) and the middle dot (U+30FB) are written as escapes so that they cannot be
// mistaken for a plain space or another dot; "×" is U+00D7.
constexpr BuiRow kBuiTable[kBuiCount] = {
    {u"雑(17) 面積×数値", u"平面積×高さ", u"m3", 0, false},               // 0
    {u"廻縁", u"水平長さ", u"m", 1, true},                                   // 1
    {u"雑(16) 面 積", u"平面積", u"m2", 0, false},                           // 2
    {u"雑(1)   水平長さ", u"水平長さ", u"m", 1, true},                       // 3
    {u"雑(2)   水平長さ", u"水平長さ", u"m", 1, true},                       // 4
    {u"建具\u30FB開口", u"?", u"", 6, false},                                // 5
    {u"雑(14) 水平長さ", u"水平長さ", u"m", 5, false},                       // 6
    {u"雑(8)      数量入力", u"入力値", u"", 3, true},                       // 7
    {u"耐火被覆 柱", u"入力値×高さ", u"m2", 3, false},                       // 8
    {u"雑(7)\u3000面積×数値", u"平面積×高さ", u"m3", 0, true},              // 9
    {u"雑(12)   計算式入力", u"入力値", u"", 3, true},                       // 10
    {u"雑(9)\u3000\u3000  数量入力", u"入力値", u"", 3, true},              // 11
    {u"鉄骨塗装 柱", u"入力値×高さ", u"m2", 3, false},                       // 12
    {u"床", u"平面積", u"m2", 0, true},                                      // 13
    {u"巾木", u"水平長さ", u"m", 1, true},                                   // 14
    {u"雑(5) 水平長さ×数値", u"水平長さ×入力値", u"m2", 1, true},           // 15
    {u"壁", u"水平長さ×入力値", u"m2", 1, true},                             // 16
    {u"雑(4) 水平長さ×数値", u"水平長さ×入力値", u"m2", 1, true},           // 17
    {u"耐火被覆 梁", u"水平長さ×入力値", u"m2", 1, false},                   // 18
    {u"間仕切り本体", u"水平長さ×入力値", u"m2", 4, false},                  // 19
    {u"雑(15) 水平長さ×数値", u"水平長さ×入力値", u"m2", 1, false},         // 20
    {u"鉄骨塗装 梁", u"水平長さ×入力値", u"m2", 1, false},                   // 21
    {u"腰壁", u"水平長さ×入力値", u"m2", 1, true},                           // 22
    {u"下がり壁", u"水平長さ×入力値", u"m2", 1, true},                       // 23
    {u"天井", u"平面積", u"m2", 0, true},                                    // 24
    {u"梁型", u"水平長さ×入力値", u"m2", 2, true},                           // 25
    {u"雑(10)\u3000\u3000 数量入力", u"入力値", u"", 3, true},              // 26
    {u"雑(18) 計算式入力", u"入力値", u"", 3, false},                        // 27
    {u"雑(13)   計算式入力", u"入力値", u"", 3, true},                       // 28
    {u"雑(11)\u3000   数量入力", u"入力値", u"", 3, false},                  // 29
    {u"雑(3)   水平長さ", u"水平長さ", u"m", 1, true},                       // 30
    {u"雑(6)\u3000面積", u"平面積", u"m2", 0, true},                         // 31
    {u"***", u"?", u"", 0, true},                                            // 32
    {u"***", u"?", u"", 0, false},                                           // 33
    {u"遮音\u30FB断熱材", u"水平長さ×入力値", u"m2", 4, false},              // 34
    {u"水平シール", u"水平長さ", u"m", 4, false},                            // 35
    {u"垂直シール", u"垂直長さ", u"m", 4, false},                            // 36
    {u"水平充填材", u"水平長さ", u"m", 4, false},                            // 37
    {u"垂直充填材", u"垂直長さ", u"m", 4, false},                            // 38
    {u"耐火被覆 平面", u"平面積", u"m2", 0, false},                          // 39
};

// BuildList keeps this order, so a name's index in KousyuNames is its position in this array.
constexpr const char16_t* kKousyu[] = {
    u"仮設", u"杭打ち", u"土工", u"コンクリート", u"型枠", u"鉄筋", u"鉄骨", u"組積",
    u"防水", u"石", u"タイル", u"木", u"屋根", u"外装", u"金属", u"錺", u"左官",
    u"金属製建具", u"木製建具", u"硝子", u"塗装", u"内装", u"雑",
};

// The small ke of "ヶ" and "ヶ所" is U+30F6.
constexpr const char16_t* kTani[] = {
    u"m", u"m2", u"m3", u"kg", u"ton", u"個", u"\u30F6", u"\u30F6所", u"箇所", u"か所",
    u"か処", u"本", u"枚", u"基", u"台", u"組", u"式",
};

QStringList BuildBuiNames()
{
    QStringList names;
    names.reserve(kBuiCount);
    for (const BuiRow& row : kBuiTable)
        names.append(QString::fromUtf16(row.name));
    return names;
}

// N comes from the array type, so the list has one entry per element with no separate count.
template <std::size_t N>
QStringList BuildList(const char16_t* const (&texts)[N])
{
    QStringList list;
    list.reserve(int(N));
    for (const char16_t* t : texts)
        list.append(QString::fromUtf16(t));
    return list;
}

// The constant copy the lookups use, whatever happens to the public lists.
const QStringList& FixedBuiNames()
{
    // Built once on the first call; later calls share this list, which no outside code can change.
    static const QStringList names = BuildBuiNames();
    return names;
}

// Every table access goes through this check, which rejects negative codes such as GetBuiCode's -1
// and any code from kBuiCount up.
bool InTable(qint16 code) { return code >= 0 && code < kBuiCount; }

} // namespace

// Built during static initialisation; FillFixedTables restores these contents after other code has
// changed them.
QStringList BuiNames = BuildBuiNames();
QStringList KousyuNames = BuildList(kKousyu);
QStringList TaniNames = BuildList(kTani);

void FillFixedTables()
{
    BuiNames = FixedBuiNames();
    KousyuNames = BuildList(kKousyu);
    TaniNames = BuildList(kTani);
}

QString BuiName(qint16 buiCode)
{
    return InTable(buiCode) ? FixedBuiNames().at(buiCode) : QString();
}

QString GetKeijoType(qint16 buiCode, QString& unit)
{
    // An unknown code answers as the rows without a type do: "?" and an empty unit.
    if (!InTable(buiCode)) {
        unit.clear();
        return QStringLiteral("?");
    }
    const BuiRow& row = kBuiTable[buiCode];
    unit = QString::fromUtf16(row.unit);
    return QString::fromUtf16(row.keijo);
}

qint16 GetBuiClass(qint16 buiCode)
{
    // Outside the table the class is 0, which cannot be told apart from the class-0 rows.
    return InTable(buiCode) ? kBuiTable[buiCode].cls : qint16(0);
}

bool IsKukakuBui(qint16 buiCode)
{
    return InTable(buiCode) && kBuiTable[buiCode].perKukaku;
}

qint16 GetBuiCode(const QString& name)
{
    // The fixed name is checked before the table, so it gets kTateguBuiCode even if a row has the
    // same text.
    if (name == kTateguBuiName)
        return kTateguBuiCode;
    // The last match wins: the placeholder "***" of 32 and 33 gives 33.
    const QStringList& names = FixedBuiNames();
    for (int k = kBuiCount - 1; k >= 0; --k) {
        if (names.at(k) == name)
            return qint16(k);
    }
    return -1;
}

bool ReadBuiCodeText(const QString& text, qint16& code)
{
    int v = 0;
    // ReadWrittenWholeNumber takes up to six characters, so up to 999999 can arrive; this check
    // rejects "40000" while "-32768" and "32767" pass.
    if (!ReadWrittenWholeNumber(text, v) || v < std::numeric_limits<qint16>::min()
        || v > std::numeric_limits<qint16>::max())
        return false;
    code = static_cast<qint16>(v);
    return true;
}

} // namespace tv

// Queries on the element store and the accessors of item tuples.
#include "records_fixture.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/queries.h"
#include "store/totalsstore.h"

#include <gtest/gtest.h>

using namespace tv;
using storetest::Rec;

namespace {

// U+FF65, the half-width middle dot, separates the fields that T joins.
const QChar kDot(0xFF65);

// A tuple: part, set, sub-number, then ten empty rows and four empty fields.
QString T(const QString& part, const QString& setNo, const QString& sub = QStringLiteral("0"))
{
    // Field 0 is the part, 1 the set number and 2 the sub-number. Fields 3 to 12 are the ten rows.
    // Field 14 holds "opt" plus the part, which FieldOfTheLastTupleOfAPart reads back; 17 fields
    // in all.
    QStringList f{part, setNo, sub};
    for (int i = 0; i < 10; ++i)
        f.append(QStringLiteral("::::"));
    f += {QString(), QStringLiteral("opt") + part, QString(), QString()};
    return f.join(kDot);
}

// Only status, part code and tuples are set; the other ElemRec members keep their defaults.
ElemRec Elem(const QString& status, const QString& bui, const QStringList& tuples)
{
    ElemRec e;
    e.Status = status;
    e.BuiCode = bui;
    e.KoumokuList = tuples;
    return e;
}

} // namespace

TEST(Queries, SetNumberAccessors)
{
    struct Case {
        const char* what;
        QStringList list;
        int part;
        int expected;
    };
    // Tuples are walked in order, and the last tuple of the part sets the answer. A later tuple
    // with a part field and an empty set field resets the answer to -1, whatever its part. Fields
    // are read as numbers, so " 03" matches part 3 and "+2" reads as 2.
    const QList<Case> cases = {
        {"the part's own tuple", {T("3", "2"), T("5", "4")}, 5, 4},
        {"no tuple of the part", {T("3", "2"), T("5", "4")}, 7, -1},
        {"a later empty set field resets any part", {T("3", "2"), T("5", "")}, 3, -1},
        {"an empty set field before the part's tuple", {T("3", ""), T("3", "2")}, 3, 2},
        {"the last tuple of the part decides", {T("3", "2"), T("3", "6")}, 3, 6},
        {"entries without a dot are ignored", {QString(), T("3", "2"), QStringLiteral("3")}, 3, 2},
        {"an empty part field is skipped", {T("3", "2"), T("", "")}, 3, 2},
        {"numbers compare as numbers", {T(" 03", "+2")}, 3, 2},
        {"a set field that is no number names no set", {T("3", "x")}, 3, -1},
        {"a part field that is no number matches nothing", {T("x", "4")}, 0, -1},
        {"the empty list", {}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetKoumokuSetNo(c.list, c.part), c.expected);
    }

    // FindKoumokuSetNo also matches field 2, the sub-number: on the first three tuples, part 21
    // with sub 1 gives set 5, and an absent sub gives -1. The fourth tuple, part 9 with an empty
    // set field, resets the answer.
    const QStringList beam{T("21", "4", "0"), T("21", "5", "1"), T("21", "6", "2"), T("9", "", "3")};
    EXPECT_EQ(FindKoumokuSetNo(beam.mid(0, 3), 21, 1), 5);
    EXPECT_EQ(FindKoumokuSetNo(beam.mid(0, 3), 21, 3), -1);
    EXPECT_EQ(FindKoumokuSetNo(beam, 21, 2), -1);  // reset by the later empty set field
    EXPECT_EQ(FindKoumokuSetNo(beam.mid(0, 3), 20, 0), -1);

    // GetKoumokuSetNoAt reads entry i alone. It gives -1 for an entry with no dot (1), an empty
    // part (2), an empty set (3), and indexes outside the list (5 and -1).
    const QStringList at{T("3", "2"), QString(), T("", "5"), T("4", ""), T("6", "9")};
    const QList<std::pair<int, int>> atCases = {{0, 2}, {1, -1}, {2, -1}, {3, -1}, {4, 9}, {5, -1}, {-1, -1}};
    for (const auto& [i, expected] : atCases)
        EXPECT_EQ(GetKoumokuSetNoAt(at, i), expected) << i;
}

TEST(Queries, FieldOfTheLastTupleOfAPart)
{
    // The bare "35" has no dot and is skipped, so the last tuple of part 35 is the third, and its
    // field 1 is "3".
    const QStringList list{T("35", "1"), T("37", "2"), T("35", "3"), QStringLiteral("35")};
    EXPECT_EQ(GetKoumokuField(list, 35, 1), QStringLiteral("3"));
    EXPECT_EQ(GetKoumokuField(list, 37, 14), QStringLiteral("opt37"));
    EXPECT_EQ(GetKoumokuField(list, 36, 14), QString());
    // A field index past the 17 fields, or a negative one, gives empty text.
    EXPECT_EQ(GetKoumokuField(list, 35, 40), QString());
    EXPECT_EQ(GetKoumokuField(list, 35, -1), QString());
    // Field 0 is compared as the written text of the part code.
    EXPECT_EQ(GetKoumokuField({T("035", "1")}, 35, 1), QString());
}

TEST(Queries, RecordQueries)
{
    // Statuses other than exactly "alive", here "del" and "dell", keep a record out of every query
    // below.
    MainDList = {
        Rec("alive", "1", "1:洋室", "-1"),
        Rec("del", "1", "1:和室", "-1"),
        Rec("alive", "1", "1:和室", "-1"),
        Rec("alive", "1", "1:和室", "-1"),
        Rec("alive", "2", "Beam", "21"),
        Rec("alive", "1", "SubLine", "-2"),
        Rec("dell", "1", "Scale", "12"),
        Rec("alive", "1", "odd", "x"),
    };
    EXPECT_EQ(FindKukakuIndex(QStringLiteral("1:和室")), 2);
    EXPECT_EQ(FindKukakuIndex(QStringLiteral("1:洋室")), 0);
    EXPECT_EQ(FindKukakuIndex(QStringLiteral("2:洋室")), -1);

    // Alive records are matched by drawing number and by numeric part code. Index 1 is deleted,
    // and the record with code "x" names no part.
    EXPECT_EQ(GetBuiRecIndexes(-1, QStringLiteral("1")), (QList<int>{0, 2, 3}));
    EXPECT_EQ(GetBuiRecIndexes(21, QStringLiteral("2")), QList<int>{4});
    EXPECT_TRUE(GetBuiRecIndexes(21, QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(GetBuiRecIndexes(12, QStringLiteral("1")).isEmpty());

    // The auxiliary line's "-2" counts, while the only "12" sits in a record whose status is
    // "dell".
    EXPECT_TRUE(HasBuiCode(QStringLiteral("21")));
    EXPECT_TRUE(HasBuiCode(QStringLiteral("-2")));
    EXPECT_FALSE(HasBuiCode(QStringLiteral("12")));

    // IsCurZumenRec compares against the globals CurZumenNo and CurKind. They are set here and
    // cleared afterwards, together with MainDList, so later tests start from empty state.
    CurZumenNo = QStringLiteral("1");
    CurKind = QStringLiteral("内装");
    EXPECT_TRUE(IsCurZumenRec(QStringLiteral("alive"), QStringLiteral("1"), QStringLiteral("内装")));
    EXPECT_FALSE(IsCurZumenRec(QStringLiteral("del"), QStringLiteral("1"), QStringLiteral("内装")));
    EXPECT_FALSE(IsCurZumenRec(QStringLiteral("alive"), QStringLiteral("2"), QStringLiteral("内装")));
    EXPECT_FALSE(IsCurZumenRec(QStringLiteral("alive"), QStringLiteral("1"), QStringLiteral("外装")));
    CurZumenNo.clear();
    CurKind.clear();
    MainDList.clear();
}

TEST(Queries, HasBuiKoumokuLooksForAnAssignedSet)
{
    // Element status "1" marks a live element and "0" a deleted one, as the cases below read them.
    MainDRec room = Rec("alive", "1", "1:室", "-1");
    room.Lines = {Elem("1", "14", {T("14", "-1")}), Elem("0", "22", {T("22", "3")}),
                  Elem("1", "SubLine", {T("SubLine", "2")})};
    room.Areas = {Elem("1", "3", {T("3", "-1"), QString()})};
    room.Dots = {Elem("1", "6", {T("6", "-1"), T("9", "")})};
    MainDRec gone = Rec("del", "1", "Wall", "16");
    gone.Lines = {Elem("1", "16", {T("16", "2")})};
    // Part 21's element names set 4 only in a tuple of part 99, so the set need not appear in the
    // part's own tuple.
    MainDRec group = Rec("alive", "1", "Beam", "21");
    group.Lines = {Elem("1", "21", {T("21", "-1"), T("99", "4")})};
    MainDList = {room, gone, group};

    struct Case {
        const char* code;
        bool expected;
    };
    const QList<Case> cases = {
        {"14", false},       // every tuple carries -1
        {"22", false},       // only a deleted element names a set
        {"SubLine", false},  // auxiliary lines never count
        {"3", false},
        {"6", true},         // an empty set field counts as assigned
        {"16", false},       // only in a deleted record
        {"21", true},        // any tuple of the element may name the set
        {"40", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBuiKoumoku(QString::fromUtf8(c.code)), c.expected) << c.code;
    // Many parts in one pass: the same answer for each, in the order asked.
    EXPECT_EQ(PartsWithKoumoku({40, 21, 14, 22, 3, 6, 16, 21}), (QList<qint16>{21, 6, 21}));
    EXPECT_TRUE(PartsWithKoumoku({}).isEmpty());
    // A code written otherwise than as a number is written names no part.
    MainDList[2].Lines[0].BuiCode = QStringLiteral("021");
    EXPECT_TRUE(PartsWithKoumoku({21}).isEmpty());
    MainDList.clear();
}

TEST(Queries, KeisanSyoIndexAndKoujiName)
{
    KeisanSyoList.clear();
    // With no entries, and for a name not in the list ("壁"), the result is 0 rather than -1. When
    // a name appears twice, the last match wins (2).
    EXPECT_EQ(FindKeisanSyoIndex(QStringLiteral("1:室")), 0);
    KeisanSyoList = {KeisanSyoRec{QStringLiteral("1:室"), {}}, KeisanSyoRec{QStringLiteral("床"), {}},
                     KeisanSyoRec{QStringLiteral("1:室"), {}}, KeisanSyoRec{QString(), {}}};
    EXPECT_EQ(FindKeisanSyoIndex(QStringLiteral("1:室")), 2);
    EXPECT_EQ(FindKeisanSyoIndex(QStringLiteral("床")), 1);
    EXPECT_EQ(FindKeisanSyoIndex(QStringLiteral("壁")), 0);
    KeisanSyoList.clear();

    // A kind becomes its work name by appending 工事, with 仮設 also taking the prefix 直接; the empty
    // kind gives 工事 alone.
    EXPECT_EQ(GetKoujiName(QStringLiteral("仮設")), QStringLiteral("直接仮設工事"));
    EXPECT_EQ(GetKoujiName(QStringLiteral("土工")), QStringLiteral("土工事"));
    EXPECT_EQ(GetKoujiName(QStringLiteral("塗装")), QStringLiteral("塗装工事"));
    EXPECT_EQ(GetKoujiName(QString()), QStringLiteral("工事"));
}

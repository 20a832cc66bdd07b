#include "engine_fixture.h"

#include "platform/core/messages.h"
#include "quantity/groups.h"
#include "store/numbers.h"
#include "store/queries.h"

#include <QRandomGenerator>

#include <bit>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace qtytest;

namespace {

const QString kRoom = QStringLiteral("1:居室");

// The room 居室 on drawing 1 (multiplier 2, record count 3) with two floor areas of set 4.
TEST(Engine, RoomWithTwoFloorAreasFieldByField)
{
    tvtest::TestRoot root;
    LoadSample(root);
    const int rec = tv::FindKukakuIndex(kRoom);
    ASSERT_GE(rec, 0);

    const tv::SuryoRec r = Calc(13, {rec});
    EXPECT_EQ(r.Label, "All");
    EXPECT_EQ(r.BuiCode, 13);
    ASSERT_EQ(r.Rows.size(), 1);
    const tv::SuryoRowRec& row = r.Rows[0];
    EXPECT_EQ(row.Reserved, 0);
    EXPECT_EQ(row.SetNo, 4);
    EXPECT_EQ(row.Names, QStringList({"フローリング:t12", "構造用合板:t12"}));
    EXPECT_EQ(row.Kousyus, QStringList({"内装", "木"}));
    EXPECT_EQ(row.Tanis, QStringList({"m2", "m2"}));
    EXPECT_EQ(row.KeijoType, "平面積");
    EXPECT_EQ(row.Formulas, QStringList({"3.60*2.45･･8.82･+･1･･", "1.20*0.90･･1.08･+･2･･"}));
    EXPECT_EQ(row.Details, QStringList({kRoom, kRoom}));
    EXPECT_EQ(row.Suryo, "9.90");
    EXPECT_TRUE(row.Spare.isEmpty());

    // With the multiplier 2 x 3 only the quantities change.
    const tv::SuryoRec m = Calc(13, {rec}, -1, 1);
    ASSERT_EQ(m.Rows.size(), 1);
    EXPECT_EQ(m.Rows[0].Formulas,
              QStringList({"3.60*2.45･･52.92･+･1･･", "1.20*0.90･･6.48･+･2･･"}));
    EXPECT_EQ(m.Rows[0].Suryo, "59.40");
}

TEST(Engine, RecordListsWithoutRecords)
{
    tvtest::TestRoot root;
    LoadSample(root);
    tv::MessageScript script;
    for (const QList<int>& recs : {QList<int>{}, QList<int>{-1}, QList<int>{-1, -1}}) {
        const tv::SuryoRec r = Calc(13, recs);
        EXPECT_EQ(r.Label, "All");
        EXPECT_EQ(r.BuiCode, 13);
        EXPECT_TRUE(r.Rows.isEmpty());
    }
    // -1 entries between records change nothing.
    const int rec = tv::FindKukakuIndex(kRoom);
    EXPECT_EQ(Calc(13, {-1, rec, -1}).Rows[0].Formulas, Calc(13, {rec}).Rows[0].Formulas);
    // A refused part code with no record to visit says nothing.
    Calc(5, {});
    Calc(32, {-1});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(Engine, PartCodesWithoutGroupAreRefusedOnce)
{
    tvtest::TestRoot root;
    LoadSample(root);
    const int rec = tv::FindKukakuIndex(kRoom);
    for (int part : {5, 32, 33, 34, 38, 40, 100, -2}) {
        SCOPED_TRACE(part);
        tv::MessageScript script;
        const tv::SuryoRec r = Calc(static_cast<qint16>(part), {rec, rec, rec});
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, "計算できません。部位確認");
        EXPECT_EQ(script.messages[0].title, "確認");
        EXPECT_EQ(script.messages[0].buttons, tv::MsgButtons::Ok);
        EXPECT_EQ(r.Label, "All");
        EXPECT_EQ(r.BuiCode, part);
        EXPECT_TRUE(r.Rows.isEmpty());
    }
    // Part -1 computes nothing and says nothing; visiting a record gives an empty result.
    tv::MessageScript script;
    const tv::SuryoRec none = Calc(-1, {rec});
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(none.Label.isEmpty());
    EXPECT_TRUE(none.Rows.isEmpty());
    EXPECT_EQ(Calc(-1, {}).Label, "All");
}

TEST(Engine, EntryTableCoversEveryPartCode)
{
    using G = tv::SuryoGroup;
    const QList<QPair<G, QList<int>>> table = {
        {G::None, {-1}},
        {G::Area, {0, 2, 9, 13, 24, 31, 39}},
        {G::Length, {1, 3, 4, 6, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 30}},
        {G::Count, {7, 11, 26, 29}},
        {G::Column, {8, 12}},
        {G::Formula, {10, 27, 28}},
        {G::Beam, {25}},
        {G::Refused, {5, 32, 33, 34, 35, 36, 37, 38, 40, 100, -2, -32768, 32767}},
    };
    int listed = 0;
    for (const auto& [group, codes] : table) {
        for (int code : codes) {
            EXPECT_EQ(tv::GroupOfPart(static_cast<qint16>(code)), group) << code;
            if (code >= 0 && code <= 39)
                ++listed;
        }
    }
    EXPECT_EQ(listed, 40);  // every traced part code has its place in the table
}

TEST(Engine, IsTargetCodeByMode)
{
    struct Case {
        int mode;
        const char* code;
        const char* wanted;
        bool expected;
    } cases[] = {
        {1, "13", "7", true},  {1, "", "", true},     {0, "13", "13", true},
        {0, "13", "7", false}, {2, "8", "8", true},   {2, "08", "8", false},
        {3, "8", "8", false},  {-1, "8", "8", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::IsTargetCode(static_cast<qint16>(c.mode), c.code, c.wanted), c.expected)
            << c.mode << " " << c.code << " " << c.wanted;
}

TEST(Engine, RecordMultiplier)
{
    ClearStore();
    struct Case {
        const char* zumenBaisu;
        const char* kasyo;
        quint8 withBaisu;
        const char* expected;
    } cases[] = {
        {"2", "3", 1, "6"},
        {"2", "3", 0, "1"},          // only withBaisu 1 multiplies
        {"2", "3", 2, "1"},
        {"", "", 1, "1"},            // an empty drawing multiplier is one
        {"4", "", 1, "4"},
        {"2", "abc", 1, "2"},        // a count without a number counts as one
        {"2", "3a", 1, "6"},         // its leading number
        // A multiplier or count the totals leave out (and name) multiplies by one here.
        {"1", "0", 1, "1"},
        {"2", "2.5", 1, "2"},
        {"32767", "3", 1, "3"},
        {"-5", "3", 1, "3"},
        // Large floors times many compartments: the product, never a wrapped 16-bit value.
        {"300", "200", 1, "60000"},
        {"9999", "9999", 1, "99980001"},
    };
    for (const Case& c : cases) {
        SetBaisu(1, c.zumenBaisu);
        tv::MainDRec rec = Record("1", "1:室", c.kasyo);
        EXPECT_EQ(tv::RecordBaisu(rec, c.withBaisu), c.expected)
            << c.zumenBaisu << " x " << c.kasyo;
    }

    // A record of a drawing's own elements has no count: its drawing's multiplier alone,
    // as the totals by part multiply its drawing's row.
    SetBaisu(1, "2");
    EXPECT_EQ(tv::RecordBaisu(Record("1", "Wall", "3", "16"), 1), QStringLiteral("2"));

    // Through the engine: a count point keeps its raw text unless a multiplier above 1
    // evaluates it.
    SetBaisu(1, "300");
    tv::MainDRec rec = Record("1", "1:室", "200");
    rec.Dots.append(Point(7, 5, "12"));
    tv::MainDList.append(rec);
    AddSet(7, 5, {ItemLine("点検口", "内装", "ヶ所", "入力値")});
    EXPECT_EQ(Calc(7, {0}, -1, 1).Rows[0].Formulas, QStringList({Entry("12", "", "720000.00", "+", 1)}));
    SetBaisu(1, "1");
    tv::MainDList[0].Kasyo.clear();
    EXPECT_EQ(Calc(7, {0}, -1, 1).Rows[0].Formulas, QStringList({Entry("12", "", "12", "+", 1)}));
}

TEST(Engine, ExactRowTotals)
{
    struct Case {
        QList<QPair<const char*, const char*>> entries;  // quantity, sign
        const char* expected;
    } cases[] = {
        {{{"5.00", "+"}, {"-2.00", "-"}}, "3.00"},
        {{{"5.00", "+"}, {"1.50", "-"}}, "3.50"},     // a "-" entry subtracts its magnitude
        {{{"2.00", "+"}, {"5.00", "-"}}, "-3.00"},
        {{{"?", "+"}, {"1.25", "+"}}, "1.25"},        // an evaluation failure counts 0
        {{{"abc", "-"}}, "0.00"},
        {{{"1.005", "+"}}, "1.01"},                   // decimal halves round away from zero
        {{{"0.125", "+"}, {"0.12", "+"}}, "0.25"},
        {{{"0.1", "+"}, {"0.2", "+"}, {"0.3", "-"}}, "0.00"},
        {{{"12", "+"}, {"3", ""}}, "15.00"},         // any sign other than "-" adds
        {{{"123456789.99", "+"}, {"0.01", "+"}}, "123456790.00"},
        {{{"1E20", "+"}, {"0.5", "+"}}, "100000000000000000000.50"},  // beyond 64-bit millionths
        {{{"1E20", "-"}}, "-100000000000000000000.00"},
        {{{"0.004", "+"}}, "0.00"},
        {{{"0.006", "-"}}, "-0.01"},
        {{{"0.1234567", "+"}}, "0.12"},               // more than six decimals
        {{{"1234567890.125", "+"}}, "1234567890.13"}, // ten digits before the point
        {{{"5.", "+"}, {".5", "+"}, {"-0.00", "+"}}, "5.50"},
        {{{"-2.50", "-"}, {"-1.25", "+"}}, "-3.75"},  // a deduction's own minus is dropped
        {{{"-", "+"}, {".", "+"}, {"1.2.3", "+"}}, "1.20"},  // read as far as a number goes
        {{}, "0.00"},
    };
    for (const Case& c : cases) {
        QStringList formulas;
        for (const auto& [q, sign] : c.entries)
            formulas.append(Entry("x", "", q, sign, 1));
        EXPECT_EQ(tv::SumFormulaEntries(formulas), c.expected) << formulas.join(" | ").toStdString();
    }
    // A thousand hundredths total exactly ten.
    QStringList cents;
    for (int i = 0; i < 1000; ++i)
        cents.append(Entry("0.01", "", "0.01", "+", 1));
    EXPECT_EQ(tv::SumFormulaEntries(cents), "10.00");
}

// Entries cut short still total by their fields: a missing quantity or sign reads as
// nothing, and a deduction subtracts the magnitude of the number its quantity reads as.
TEST(Engine, RowTotalsOfShortEntries)
{
    const struct {
        QStringList formulas;
        const char* expected;
    } cases[] = {
        {{"5･･3.00"}, "3.00"},               // no sign field: added
        {{"5･･3.00･-"}, "-3.00"},
        {{"5･･"}, "0.00"},
        {{"5"}, "0.00"},
        {{""}, "0.00"},
        {{"1-2･･-1.50･-･1･･"}, "-1.50"},
        {{"x･･2-5･-･1･･"}, "-2.00"},          // the number read, as a multiplier reads it
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv::SumFormulaEntries(c.formulas), c.expected) << c.formulas.join(" | ").toStdString();
}

// Fixture of in-memory records: two floor sets of part 13 on drawing 1 at scale 1.
class EngineStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStore();
        tv::MainDList.append(ScaleRecord("1", "1"));
        AddSet(13, 1, {ItemLine("床シート", "内装", "m2", "平面積"),
                       ItemLine("下地", "木", "m2", "平面積")});
        AddSet(13, 2, {ItemLine("床シート", "内装", "m2", "平面積")});
        AddSet(13, 3, {ItemLine("下地", "木", "m2", "平面積"),
                       ItemLine("床シート", "内装", "m2", "平面積")});
    }
    int AddRecord(const tv::MainDRec& r)
    {
        tv::MainDList.append(r);
        return static_cast<int>(tv::MainDList.size()) - 1;
    }
};

TEST_F(EngineStore, RowsMergeOnlyOnEqualItemLists)
{
    tv::MainDRec a = Record("1", "1:A");
    a.Areas.append(RectArea(13, 0, 0, 2000, 1000, 1));
    a.Areas.append(RectArea(13, 0, 0, 1000, 1000, 2));  // one line fewer
    tv::MainDRec b = Record("1", "1:B");
    b.Areas.append(RectArea(13, 0, 0, 3000, 1000, 3));  // same lines, other order
    b.Areas.append(RectArea(13, 0, 0, 4000, 1000, 1));
    const int ia = AddRecord(a);
    const int ib = AddRecord(b);

    const tv::SuryoRec r = Calc(13, {ia, ib});
    ASSERT_EQ(r.Rows.size(), 3);
    EXPECT_EQ(r.Rows[0].SetNo, 1);
    EXPECT_EQ(r.Rows[0].Formulas,
              QStringList({Entry("2.00*1.00", "", "2.00", "+", 1),
                           Entry("4.00*1.00", "", "4.00", "+", 2)}));
    EXPECT_EQ(r.Rows[0].Details, QStringList({"1:A", "1:B"}));
    EXPECT_EQ(r.Rows[0].Suryo, "6.00");
    EXPECT_EQ(r.Rows[1].SetNo, 2);
    EXPECT_EQ(r.Rows[2].SetNo, 3);
    EXPECT_EQ(r.Rows[2].Names, QStringList({"下地", "床シート"}));
}

TEST_F(EngineStore, OneElementOfARecord)
{
    tv::MainDRec a = Record("1", "1:A");
    a.Areas.append(RectArea(13, 0, 0, 2000, 1000, 1));
    a.Areas.append(RectArea(13, 0, 0, 3000, 1000, 1));
    const int ia = AddRecord(a);

    // The formula display passes one element; it is the first the call counts.
    const tv::SuryoRec r = Calc(13, {ia}, 1);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({Entry("3.00*1.00", "", "3.00", "+", 1)}));
    // An element index the record does not have gives nothing.
    EXPECT_TRUE(Calc(13, {ia}, 2).Rows.isEmpty());
    EXPECT_TRUE(Calc(13, {ia}, -5).Rows.isEmpty());
    // Record indexes outside the store are passed over.
    EXPECT_EQ(Calc(13, {ia, 99, -7}).Rows[0].Formulas.size(), 2);
}

TEST_F(EngineStore, AdjustmentRows)
{
    tv::MainDRec a = Record("1", "1:A", "2");
    SetBaisu(1, "3");
    tv::ElemRec e = RectArea(13, 0, 0, 2000, 1000, 1);
    e.KoumokuList[0] = Tuple(13, 1, {
        "a:-:0.5*0.4:99:柱型",          // every line; the stored quantity is not used
        "2:+:1.5::巾木上",               // one line
        "2.1:-:(1+1)*0.25::",            // lines in the order written
        "1.2.7:+:3::",                   // a number that names no line is passed over
        "0:+:4::",                       // names no line at all: nothing
        "x:+:5::",
        ":+:6::",                        // no target
        "+ 7",                           // no ":"
    });
    a.Areas.append(e);
    const int ia = AddRecord(a);

    const tv::SuryoRec r = Calc(13, {ia}, -1, 1);  // multiplier 3 x 2
    ASSERT_EQ(r.Rows.size(), 3);
    EXPECT_EQ(r.Rows[0].Names, QStringList({"床シート", "下地"}));
    EXPECT_EQ(r.Rows[0].Formulas,
              QStringList({Entry("2.00*1.00", "", "12.00", "+", 1),
                           Entry("0.5*0.4", "", "1.20", "-", 1, "柱型", "追"),
                           Entry("3", "", "18.00", "+", 1, "", "追")}));
    EXPECT_EQ(r.Rows[0].Suryo, "28.80");
    EXPECT_EQ(r.Rows[1].Names, QStringList({"下地"}));
    EXPECT_EQ(r.Rows[1].Kousyus, QStringList({"木"}));
    EXPECT_EQ(r.Rows[1].SetNo, 1);
    EXPECT_EQ(r.Rows[1].KeijoType, "平面積");
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({Entry("1.5", "", "9.00", "+", 1, "巾木上", "追")}));
    EXPECT_EQ(r.Rows[2].Names, QStringList({"下地", "床シート"}));
    EXPECT_EQ(r.Rows[2].Formulas,
              QStringList({Entry("(1+1)*0.25", "", "3.00", "-", 1, "", "追")}));
    EXPECT_EQ(r.Rows[2].Suryo, "-3.00");
}

// A set without lines (deleted in the item editor) has no calculation type, so the area
// itself is not measured; its adjustment row for every line still counts, as a row of
// the set's number without item names. A numbered row names no line and gives nothing.
TEST_F(EngineStore, AdjustmentForEveryLineOfASetWithoutLines)
{
    tv::MainDRec a = Record("1", "1:A");
    tv::ElemRec e = RectArea(13, 0, 0, 2000, 1000, 7);  // set 7 does not exist
    e.KoumokuList[0] = Tuple(13, 7, {"a:-:0.5*0.4::柱型", "1:+:2::"});
    a.Areas.append(e);
    const tv::SuryoRec r = Calc(13, {AddRecord(a)});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].SetNo, 7);
    EXPECT_TRUE(r.Rows[0].Names.isEmpty());
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({Entry("0.5*0.4", "", "0.20", "-", 1, "柱型", "追")}));
    EXPECT_EQ(r.Rows[0].Suryo, "-0.20");
}

TEST_F(EngineStore, TuplesWithoutFieldsAreNoAssignment)
{
    AddSet(0, 0, {ItemLine("土間", "コンクリート", "m3", "平面積×高さ")});
    tv::MainDRec a = Record("1", "1:A");
    tv::ElemRec e = RectArea(0, 0, 0, 2000, 1000, 0);
    e.Value = "100";
    e.KoumokuList = QStringList{QString(), QStringLiteral("0")};  // no "･": not a tuple of part 0
    a.Areas.append(e);
    EXPECT_TRUE(Calc(0, {AddRecord(a)}).Rows.isEmpty());
}

TEST_F(EngineStore, OneElementOfEachListedRecord)
{
    tv::MainDRec a = Record("1", "1:A");
    a.Areas.append(RectArea(13, 0, 0, 2000, 1000, 1));
    a.Areas.append(RectArea(13, 0, 0, 3000, 1000, 1));
    tv::MainDRec b = Record("1", "1:B");
    b.Areas.append(RectArea(13, 0, 0, 4000, 1000, 1));
    b.Areas.append(RectArea(13, 0, 0, 5000, 1000, 1));
    tv::MainDRec c = Record("1", "1:C");  // no element 1: adds nothing
    c.Areas.append(RectArea(13, 0, 0, 6000, 1000, 1));
    const int ia = AddRecord(a);
    const int ib = AddRecord(b);
    const int ic = AddRecord(c);

    const tv::SuryoRec r = Calc(13, {ia, ib, ic}, 1);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({Entry("3.00*1.00", "", "3.00", "+", 1),
                                               Entry("5.00*1.00", "", "5.00", "+", 1)}));
    EXPECT_EQ(r.Rows[0].Details, QStringList({"1:A", "1:B"}));
    EXPECT_EQ(r.Rows[0].Suryo, "8.00");
}

TEST_F(EngineStore, IndexesOutsideTheStoreVisitNoRecord)
{
    // Skipped like -1: a refused code says nothing and part -1 keeps the fresh result.
    tv::MessageScript script;
    for (qint16 part : {qint16(5), qint16(-1), qint16(13)}) {
        SCOPED_TRACE(part);
        const tv::SuryoRec r = Calc(part, {99, -7, 32767});
        EXPECT_EQ(r.Label, "All");
        EXPECT_EQ(r.BuiCode, part);
        EXPECT_TRUE(r.Rows.isEmpty());
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

// The skirting strip of a wall looks only at rows that have an item set; every other
// contribution goes to the first row with its item list, whatever that row's set.
TEST_F(EngineStore, SkirtingVariantPassesOverRowsWithoutSet)
{
    const tv::MainDRec rec = Record("1", "1:A");
    tv::SuryoCall call;
    call.Part = 16;
    call.Rec = &rec;
    call.ElemCounter = 1;
    tv::ElemRec elem;
    auto contrib = [](int setNo, const QString& formula, const QString& sign) {
        tv::SuryoContrib c;
        c.Names = QStringList{"クロス"};
        c.Kousyus = QStringList{"内装"};
        c.Tanis = QStringList{"m2"};
        c.SetNo = static_cast<qint16>(setNo);
        c.Formula = formula;
        c.Suryo = formula;
        c.Sign = sign;
        return c;
    };

    tv::SuryoRec r;
    tv::AddContrib(r, call, elem, contrib(-1, "1", "-"));          // a deduction without set
    tv::AddContribSkirting(r, call, elem, contrib(3, "2", "-"));   // passes it over: new row
    tv::AddContribSkirting(r, call, elem, contrib(3, "3", "-"));   // joins the row of set 3
    tv::AddContrib(r, call, elem, contrib(3, "4", "+"));           // the first equal row
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].SetNo, -1);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({Entry("1", "", "1", "-", 1),
                                               Entry("4", "", "4", "+", 1)}));
    EXPECT_EQ(r.Rows[1].SetNo, 3);
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({Entry("2", "", "2", "-", 1),
                                               Entry("3", "", "3", "-", 1)}));
    EXPECT_EQ(r.Rows[1].Details, QStringList({"1:A", "1:A"}));
}

TEST(Engine, DrawingWithoutScaleMeasuresNothing)
{
    tvtest::TestRoot root;
    LoadSample(root);
    const int rec = tv::FindKukakuIndex("3:廊下");
    const tv::SuryoRec floor = Calc(13, {rec});
    ASSERT_EQ(floor.Rows.size(), 1);
    EXPECT_EQ(floor.Rows[0].Formulas, QStringList({Entry("0.00*0.00", "", "0.00", "+", 1)}));
    // Counts do not depend on the scale.
    const tv::SuryoRec count = Calc(7, {rec});
    ASSERT_EQ(count.Rows.size(), 1);
    EXPECT_EQ(count.Rows[0].Suryo, "5.00");
}

} // namespace

// Stored whole numbers read as ReadNumber rounded half to even and kept within 32 bits,
// the short plain ones included.
TEST(Engine, TextToIntReadsAsTheRoundedNumber)
{
    const auto reference = [](const QString& t) {
        const double v = std::nearbyint(tv::ReadNumber(t));
        if (std::isnan(v))
            return 0;
        if (v <= std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        if (v >= std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    };
    QStringList texts{QString(), QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("-0"),
                      QStringLiteral("7"), QStringLiteral("-12"), QStringLiteral("00012"), QStringLiteral("999999999"),
                      QStringLiteral("-999999999"), QStringLiteral("1234567890"), QStringLiteral("99999999999"),
                      QStringLiteral("-99999999999"), QStringLiteral("2.5"), QStringLiteral("3.5"), QStringLiteral("-2.5"),
                      QStringLiteral("1e3"), QStringLiteral("12a"), QStringLiteral("+5"), QStringLiteral(" 5"),
                      QStringLiteral("--5"), QStringLiteral("5-"), QStringLiteral("１２")};
    QRandomGenerator rng(4242);
    const char chars[] = "0123456789-.";
    for (int i = 0; i < 50000; ++i) {
        QString t;
        const int n = 1 + int(rng.bounded(11));
        for (int k = 0; k < n; ++k)
            t += QLatin1Char(chars[rng.bounded(rng.bounded(6) == 0 ? 12 : 10)]);
        texts.append(t);
    }
    for (const QString& t : texts)
        ASSERT_EQ(tv::TextToInt(t), reference(t)) << t.toStdString();
}

// The engine reads plain numbers directly; every text reads as ReadNumber reads it.
TEST(Engine, PlainNumbersReadAsReadNumberReadsThem)
{
    QRandomGenerator rng(31337);
    const QStringList odd{QString(), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("-."),
                          QStringLiteral("1.2.3"), QStringLiteral("--5"), QStringLiteral(" 12"), QStringLiteral("1e3"),
                          QStringLiteral("12a"), QStringLiteral("1,000"), QStringLiteral("-0"), QStringLiteral("+5"),
                          QStringLiteral("１２"), QString(60, QLatin1Char('9')), QStringLiteral("0.")};
    for (const QString& t : odd)
        EXPECT_EQ(std::bit_cast<quint64>(tv::PlainNumber(t)), std::bit_cast<quint64>(tv::ReadNumber(t)))
            << t.toStdString();
    const char chars[] = "0123456789.-";
    for (int i = 0; i < 200000; ++i) {
        QString t;
        const int n = 1 + int(rng.bounded(i % 4 == 0 ? 30 : 9));
        for (int k = 0; k < n; ++k)
            t += QLatin1Char(chars[rng.bounded(k == 0 ? 12 : (rng.bounded(8) == 0 ? 12 : 11))]);
        ASSERT_EQ(std::bit_cast<quint64>(tv::PlainNumber(t)), std::bit_cast<quint64>(tv::ReadNumber(t)))
            << t.toStdString();
    }
}

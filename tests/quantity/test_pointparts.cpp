/*
 * Tests how Calc quantifies point parts: counts typed on a point, columns whose section and height
 * give an area, and points whose stored formula rows are summed. Each entry is joined with "･" as
 * formula, the point's Kasyo, quantity, sign, element number, comment and mark. The sample test
 * reads the loaded data. PointStore defines the sets per part in SetUp, and RunDots replaces
 * MainDList with one record holding the given points, so each call sees only that record.
 * Multipliers are set with SetBaisu before a call that passes withBaisu 1.
 */
#include "engine_fixture.h"

#include "store/queries.h"

#include <gtest/gtest.h>

using namespace qtytest;

namespace {

TEST(PointParts, SampleCountColumnAndFormulaPoints)
{
    tvtest::TestRoot root;
    LoadSample(root);
    const int room = tv::FindKukakuIndex("2:倉庫");
    ASSERT_GE(room, 0);

    // Count 12 becomes 36.00 in the quantity field under the multiplier, while its formula stays
    // "12".
    const tv::SuryoRec count = Calc(7, {room});
    ASSERT_EQ(count.Rows.size(), 1);
    EXPECT_EQ(count.Rows[0].SetNo, 5);
    EXPECT_EQ(count.Rows[0].Names, QStringList({"点検口:450角"}));
    EXPECT_EQ(count.Rows[0].Tanis, QStringList({"ヶ所"}));
    EXPECT_EQ(count.Rows[0].Formulas, QStringList({"12･･12･+･1･･"}));
    EXPECT_EQ(count.Rows[0].Suryo, "12.00");
    // Drawing 2 has the multiplier 3: the quantity triples, the formula stays.
    const tv::SuryoRec tripled = Calc(7, {room}, -1, 1);
    EXPECT_EQ(tripled.Rows[0].Formulas, QStringList({"12･･36.00･+･1･･"}));
    EXPECT_EQ(tripled.Rows[0].Suryo, "36.00");

    // The formula points total 10.00 - 1.20 = 8.80, and each entry's detail names the room.
    const tv::SuryoRec formula = Calc(10, {room});
    ASSERT_EQ(formula.Rows.size(), 1);
    EXPECT_EQ(formula.Rows[0].Formulas,
              QStringList({"2.5*4･･10.00･+･1･･", "1.2･･-1.20･-･1･･"}));
    EXPECT_EQ(formula.Rows[0].Details, QStringList({"2:倉庫", "2:倉庫"}));
    EXPECT_EQ(formula.Rows[0].Suryo, "8.80");

    // The columns of drawing 2 are grouped in a record of their own.
    const QList<int> columns = tv::GetBuiRecIndexes(8, "2");
    ASSERT_EQ(columns.size(), 1);
    const tv::SuryoRec column = Calc(8, columns);
    ASSERT_EQ(column.Rows.size(), 1);
    EXPECT_EQ(column.Rows[0].KeijoType, "入力値×高さ");
    EXPECT_EQ(column.Rows[0].Formulas, QStringList({"2.08*3.00･･6.24･+･1･･"}));
    EXPECT_EQ(column.Rows[0].Details, QStringList({"8"}));
    EXPECT_EQ(column.Rows[0].Suryo, "6.24");
}

class PointStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStore();
        // Sets 8/1 and 12/1 use the height-based type "入力値×高さ", while set 8/2 uses "入力値", a
        // difference the column tests rely on.
        AddSet(7, 5, {ItemLine("点検口", "内装", "ヶ所", "入力値")});
        AddSet(7, 6, {ItemLine("換気口", "内装", "ヶ所", "入力値")});
        AddSet(11, 1, {ItemLine("手摺", "金属", "本", "入力値")});
        AddSet(8, 1, {ItemLine("耐火被覆", "内装", "m2", "入力値×高さ")});
        AddSet(8, 2, {ItemLine("耐火被覆 補修", "内装", "m2", "入力値")});
        AddSet(12, 1, {ItemLine("錆止め塗装", "塗装", "m2", "入力値×高さ"),
                       ItemLine("仕上塗装", "塗装", "m2", "入力値×高さ")});
        AddSet(10, 1, {ItemLine("雑工事", "雑", "式", "入力値")});
    }
    // Record's third argument "2" is the record count that the comments below multiply with the
    // drawing multiplier. Calc then runs on record 0 alone.
    tv::SuryoRec RunDots(int part, const QList<tv::ElemRec>& dots, quint8 withBaisu = 0)
    {
        tv::MainDList.clear();
        tv::MainDRec r = Record("1", "1:室", "2");
        r.Dots = dots;
        tv::MainDList.append(r);
        return Calc(static_cast<qint16>(part), {0}, -1, withBaisu);
    }
};

TEST_F(PointStore, CountsAreTakenAsTyped)
{
    tv::ElemRec two = Point(7, 5, "3");
    two.KoumokuList.append(Tuple(7, 6));
    two.Kasyo = "4";  // copied into the entry, never multiplied
    tv::ElemRec unset = Point(7, -1, "8");
    tv::ElemRec text = Point(7, 5, "2 個");
    tv::ElemRec decimal = Point(7, 5, "1.5");
    // Element numbers run from 1 to 4 because the unset point still takes number 2. "2 個" is kept
    // as typed yet counts as 2, giving 3 + 2 + 1.5 = 6.50.
    const tv::SuryoRec r = RunDots(7, {two, unset, text, decimal});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"3･4･3･+･1･･", "2 個･･2 個･+･3･･",
                                               "1.5･･1.5･+･4･･"}));
    EXPECT_EQ(r.Rows[0].Suryo, "6.50");
    EXPECT_EQ(r.Rows[1].SetNo, 6);
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({"3･4･3･+･1･･"}));

    // A record multiplier above 1 evaluates the count.
    SetBaisu(1, "2");
    // The multiplier here is 2 x 2 = 4: "3" gives 12.00 and "abc" gives 0.00.
    const tv::SuryoRec m = RunDots(7, {Point(7, 5, "3"), Point(7, 5, "abc")}, 1);
    EXPECT_EQ(m.Rows[0].Formulas, QStringList({"3･･12.00･+･1･･", "abc･･0.00･+･2･･"}));

    // Set -1 gives nothing at all.
    EXPECT_TRUE(RunDots(11, {Point(11, -1, "5")}).Rows.isEmpty());
}

TEST_F(PointStore, CountsIgnoreAdjustmentRows)
{
    tv::ElemRec e = Point(7, 5, "3");
    // Replaces the point's only tuple with one that carries an adjustment row, which the count
    // ignores.
    e.KoumokuList[0] = Tuple(7, 5, {"a:+:10::"});
    const tv::SuryoRec r = RunDots(7, {e});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"3･･3･+･1･･"}));
}

TEST_F(PointStore, ColumnsBySectionAndHeight)
{
    struct Case {
        const char* what;
        int part;
        int setNo;
        const char* section;
        const char* value;
        QStringList entries;
    } cases[] = {
        {"fire-proofed box", 8, 1, "角:500*500:14:20", "3000", {"2.08*3.00･･6.24･+･1･･"}},
        {"fire-proofed round", 8, 1, "丸:500:14:20", "2750", {"1.634*2.75･･4.49･+･1･･"}},
        {"painted H", 12, 1, "H:250*125*6*9:1:20", "3000", {"0.369*3.00･･1.11･+･1･･"}},
        {"height in mm", 8, 1, "角:500*500:14:20", "2455", {"2.08*2.455･･5.11･+･1･･"}},
        {"no height", 8, 1, "角:500*500:14:20", "", {"2.08*0.00･･0.00･+･1･･"}},
        {"three dimensions", 8, 1, "角:1*2*3:14:20", "3000", {"1*3.00･･3.00･+･1･･"}},
        {"another type", 8, 2, "角:500*500:14:20", "3000", {}},
        {"unset", 8, -1, "角:500*500:14:20", "3000", {}},
    };
    // Worked products: 2.08*3.00 = 6.24, 1.634*2.75 = 4.49 and 0.369*3.00 = 1.11; 2455 mm stays
    // 2.455 and gives 5.11. An empty height enters as 0.00, and set 8/2 or set -1 gives no row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tv::SuryoRec r = RunDots(c.part, {Point(c.part, c.setNo, c.value, c.section)});
        if (c.entries.isEmpty()) {
            EXPECT_TRUE(r.Rows.isEmpty());
            continue;
        }
        ASSERT_EQ(r.Rows.size(), 1);
        EXPECT_EQ(r.Rows[0].Formulas, c.entries);
    }

    // A section that gives no perimeter leaves a formula that starts with "*".
    const tv::SuryoRec none = RunDots(8, {Point(8, 1, "3000", "角:500*500:15:20")});
    ASSERT_EQ(none.Rows.size(), 1);
    EXPECT_TRUE(none.Rows[0].Formulas[0].startsWith("*3.00･"));
}

TEST_F(PointStore, ColumnAdjustmentRowsFollowTheBase)
{
    tv::ElemRec e = Point(12, 1, "3000", "H:250*125*6*9:1");
    // Target 2 names only the second line of set 12/1, so the adjustment goes to 仕上塗装.
    e.KoumokuList[0] = Tuple(12, 1, {"2:-:0.369*0.5::床下"});
    // A set of another calculation type keeps only its adjustment rows.
    tv::ElemRec patch = Point(8, 2, "3000", "角:500*500:14:20");
    patch.KoumokuList[0] = Tuple(8, 2, {"a:+:0.3*2::補修"});

    SetBaisu(1, "3");
    const tv::SuryoRec r = RunDots(12, {e}, 1);  // multiplier 3 x 2
    ASSERT_EQ(r.Rows.size(), 2);
    // The base is rounded before scaling: 0.369*3.00 = 1.11, times 6 gives 6.66 rather than 6.64.
    // Likewise, 0.369*0.5 rounds to 0.18, and times 6 gives 1.08.
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"0.369*3.00･･6.66･+･1･･"}));
    EXPECT_EQ(r.Rows[1].Names, QStringList({"仕上塗装"}));
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({"0.369*0.5･･1.08･-･1･床下･追"}));

    const tv::SuryoRec p = RunDots(8, {patch});
    ASSERT_EQ(p.Rows.size(), 1);
    // Set 8/2 gives only its adjustment row, 0.60, with its comment and the "追" mark.
    EXPECT_EQ(p.Rows[0].Formulas, QStringList({"0.3*2･･0.60･+･1･補修･追"}));
}

TEST_F(PointStore, FormulaPointsUseTheStoredRows)
{
    tv::ElemRec e = Point(10, 1, "");
    e.KoumokuList[0] = Tuple(10, 1, {
        ":+:2*3:5.00:",     // the stored quantity counts, not the formula's value
        ":-::4.00:",        // no formula: skipped
        "",                 // an empty row: skipped
        "a:+:1.5:1.50:x",   // target and comment play no part
    });
    const tv::SuryoRec r = RunDots(10, {e});
    ASSERT_EQ(r.Rows.size(), 1);
    // The first and last rows are kept, and their stored quantities sum to 5.00 + 1.50 = 6.50.
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"2*3･･5.00･+･1･･", "1.5･･1.50･+･1･･"}));
    EXPECT_EQ(r.Rows[0].Suryo, "6.50");

    SetBaisu(1, "2");
    const tv::SuryoRec m = RunDots(10, {e}, 1);  // multiplier 2 x 2
    // Under 2 x 2 = 4, the stored 5.00 becomes 20.00 and 1.50 becomes 6.00.
    EXPECT_EQ(m.Rows[0].Formulas, QStringList({"2*3･･20.00･+･1･･", "1.5･･6.00･+･1･･"}));
}

TEST_F(PointStore, EveryCountedPointRaisesTheElementNumberOnce)
{
    tv::ElemRec unset = Point(7, -1, "1");
    tv::ElemRec deleted = Point(7, 5, "1");
    deleted.Status = "0";
    tv::ElemRec twoSets = Point(7, 5, "2");
    twoSets.KoumokuList.append(Tuple(7, 6));
    tv::ElemRec last = Point(7, 6, "4");
    // The unset point takes element 1 although it gives no entry, and the deleted point takes
    // none. twoSets is 2 in both sets, and last is 3.
    const tv::SuryoRec r = RunDots(7, {unset, deleted, twoSets, last});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"2･･2･+･2･･"}));
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({"2･･2･+･2･･", "4･･4･+･3･･"}));
}

// A multiplier of exactly 1 (drawing multiplier 1, no record count) never evaluates: the
// quantity stays the text the group made, as typed or as stored.
TEST_F(PointStore, MultiplierOfOneKeepsTheGroupsOwnText)
{
    tv::ElemRec count = Point(7, 5, "abc");
    tv::ElemRec formula = Point(10, 1, "");
    formula.KoumokuList[0] = Tuple(10, 1, {":+:2*3:5:", ":-:1.2:1.2:"});
    // No record count is given here, so with drawing multiplier 1 the factor is exactly 1.
    tv::MainDRec r = Record("1", "1:室");
    r.Dots = {count, formula};
    tv::MainDList = {r};
    SetBaisu(1, "1");
    for (quint8 withBaisu : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(withBaisu);
        const tv::SuryoRec c = Calc(7, {0}, -1, withBaisu);
        ASSERT_EQ(c.Rows.size(), 1);
        EXPECT_EQ(c.Rows[0].Formulas, QStringList({"abc･･abc･+･1･･"}));
        EXPECT_EQ(c.Rows[0].Suryo, "0.00");  // a count that is no number totals 0
        const tv::SuryoRec f = Calc(10, {0}, -1, withBaisu);
        ASSERT_EQ(f.Rows.size(), 1);
        EXPECT_EQ(f.Rows[0].Formulas, QStringList({"2*3･･5･+･1･･", "1.2･･1.2･-･1･･"}));
        // The stored texts 5 and 1.2 give 5 - 1.2 = 3.80.
        EXPECT_EQ(f.Rows[0].Suryo, "3.80");
    }
}

} // namespace

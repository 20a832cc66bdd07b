/*
 * Tests that the quantity engine turns area outlines into formula entries and totals per set. Each
 * entry reads expression, count, quantity, sign, element number, note and an optional 追 marker,
 * joined by ･. The first two tests run on the loaded sample. The AreaStore tests build their own
 * sets and one-record drawings, then call Calc for a single part. They cover scale, coefficient,
 * count, height, deductions, adjustment rows, drawing multipliers and counts the totals reject.
 */
#include "engine_fixture.h"

#include "store/queries.h"

#include <gtest/gtest.h>

using namespace qtytest;

namespace {

// A sheet floor (set 1) with a tiled patch (set 2) traced over it and deducted from it.
TEST(AreaParts, PatchDeductedFromTheFloorItWasTracedOver)
{
    tvtest::TestRoot root;
    LoadSample(root);
    const int rec = tv::FindKukakuIndex("1:洋室");
    // The tiled patch is deducted from set 1 and counted again in set 2. Set 1's total is 9.72 -
    // 1.62 = 8.10.
    const tv::SuryoRec r = Calc(13, {rec});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].SetNo, 1);
    EXPECT_EQ(r.Rows[0].Names, QStringList({"ビニル床シート:t2.5"}));
    EXPECT_EQ(r.Rows[0].Formulas,
              QStringList({"3.60*2.70･･9.72･+･1･･", "1.80*0.90･･1.62･-･2･･"}));
    EXPECT_EQ(r.Rows[0].Details, QStringList({"1:洋室", "1:洋室"}));
    EXPECT_EQ(r.Rows[0].Suryo, "8.10");
    EXPECT_EQ(r.Rows[1].SetNo, 2);
    EXPECT_EQ(r.Rows[1].Names, QStringList({"磁器質タイル:100角"}));
    EXPECT_EQ(r.Rows[1].Kousyus, QStringList({"タイル"}));
    // In its own set the patch is the base, so its sign is + and it keeps its element number 2.
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({"1.80*0.90･･1.62･+･2･･"}));
    EXPECT_EQ(r.Rows[1].Suryo, "1.62");
}

TEST(AreaParts, TrianglesAndAreaTimesHeight)
{
    tvtest::TestRoot root;
    LoadSample(root);
    const int rec = tv::FindKukakuIndex("2:倉庫");

    const tv::SuryoRec floor = Calc(13, {rec});
    ASSERT_EQ(floor.Rows.size(), 1);
    // A triangle's base formula ends in /2: 4.00*3.00/2 = 6.00.
    EXPECT_EQ(floor.Rows[0].Formulas, QStringList({"4.00*3.00/2･･6.00･+･1･･"}));

    // Part 9's calculation type 平面積×高さ appends the height to each area formula and yields cubic
    // metres. For example, 3.60*2.45*2.40 = 21.168, which is shown as 21.17.
    const tv::SuryoRec volume = Calc(9, {rec});
    ASSERT_EQ(volume.Rows.size(), 1);
    EXPECT_EQ(volume.Rows[0].KeijoType, "平面積×高さ");
    EXPECT_EQ(volume.Rows[0].Tanis, QStringList({"m3"}));
    EXPECT_EQ(volume.Rows[0].Formulas,
              QStringList({"4.00*3.00/2*2.40･･14.40･+･1･･", "3.60*2.45*2.40･･21.17･+･2･･"}));
    // The total adds the rounded entries, 14.40 + 21.17 = 35.57.
    EXPECT_EQ(volume.Rows[0].Suryo, "35.57");

    // Drawing 2 has the multiplier 3.
    const tv::SuryoRec tripled = Calc(9, {rec}, -1, 1);
    // The multiplier scales the rounded entry rather than the exact product. 21.17*3 gives 63.51,
    // where 21.168*3 would give 63.50. The total is 43.20 + 63.51 = 106.71.
    EXPECT_EQ(tripled.Rows[0].Formulas,
              QStringList({"4.00*3.00/2*2.40･･43.20･+･1･･", "3.60*2.45*2.40･･63.51･+･2･･"}));
    EXPECT_EQ(tripled.Rows[0].Suryo, "106.71");
}

// Each test starts from a store holding two sets for part 13, measured by 平面積, and two sets for
// part 9, measured by 平面積×高さ. Tests can then number elements by set without loading the sample.
class AreaStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing first keeps sets added by an earlier test from adding rows here.
        ClearStore();
        AddSet(13, 1, {ItemLine("床シート", "内装", "m2", "平面積")});
        AddSet(13, 2, {ItemLine("タイル", "タイル", "m2", "平面積")});
        AddSet(9, 1, {ItemLine("土間", "コンクリート", "m3", "平面積×高さ")});
        AddSet(9, 2, {ItemLine("均し", "左官", "m3", "平面積×高さ")});
    }
    // One record on drawing 1 holding the given areas; the drawing has the given scale.
    tv::SuryoRec RunAreas(int part, const QList<tv::ElemRec>& areas,
                          const QString& scale = "1")
    {
        tv::MainDList.clear();
        // The scale record goes first, so the room record sits at index 1, which is the index
        // passed to Calc.
        tv::MainDList.append(ScaleRecord("1", scale));
        tv::MainDRec r = Record("1", "1:室");
        r.Areas = areas;
        tv::MainDList.append(r);
        return Calc(static_cast<qint16>(part), {1});
    }
};

TEST_F(AreaStore, BaseFormulaByShapeCoefficientCountAndHeight)
{
    struct Case {
        const char* what;
        int part;
        const char* shape;
        const char* coef;
        const char* kasyo;
        const char* value;
        const char* scale;
        const char* entry;  // the single entry, "" for none
    } cases[] = {
        {"plain", 13, "0", "", "", "", "1", "3.60*2.45･･8.82･+･1･･"},
        {"coef 1", 13, "0", "1", "", "", "1", "3.60*2.45･･8.82･+･1･･"},
        {"coef 0", 13, "0", "0", "", "", "1", "3.60*2.45･･8.82･+･1･･"},
        {"coef 1.5", 13, "0", "1.5", "", "", "1", "3.60*2.45*1.5･･13.23･+･1･･"},
        {"coef 0.75", 13, "0", "0.75", "", "", "1", "3.60*2.45*0.75･･6.62･+･1･･"},
        {"coef written short", 13, "0", "1.50", "", "", "1", "3.60*2.45*1.5･･13.23･+･1･･"},
        {"coef 0.1", 13, "0", "0.1", "", "", "1", "3.60*2.45*0.1･･0.88･+･1･･"},
        {"negative coef", 13, "0", "-1", "", "", "1", "3.60*2.45*-1･･-8.82･+･1･･"},
        {"count 3", 13, "0", "", "3", "", "1", "3.60*2.45･3･26.46･+･1･･"},
        {"count 1", 13, "0", "", "1", "", "1", "3.60*2.45･1･8.82･+･1･･"},
        {"count and coef", 13, "0", "2", "3", "", "1", "3.60*2.45*2･3･52.92･+･1･･"},
        {"shape 2", 13, "2", "", "", "", "1", "3.60*2.45･･8.82･+･1･･"},
        {"no base shape", 13, "3", "", "", "", "1", ""},
        {"empty shape", 13, "", "", "", "", "1", ""},
        {"half scale", 13, "0", "", "", "", "0.5", "1.80*1.25･･2.25･+･1･･"},
        {"no scale", 13, "0", "", "", "", "0", "0.00*0.00･･0.00･+･1･･"},
        {"height", 9, "0", "", "", "2400", "1", "3.60*2.45*2.40･･21.17･+･1･･"},
        {"height mm", 9, "0", "", "", "2455", "1", "3.60*2.45*2.455･･21.65･+･1･･"},
        {"coef before height", 9, "0", "1.5", "", "2400", "1",
         "3.60*2.45*1.5*2.40･･31.75･+･1･･"},
        {"height no number", 9, "0", "", "", "abc", "1", "3.60*2.45*0.00･･0.00･+･1･･"},
        {"half scale keeps the height", 9, "0", "", "", "2400", "0.5",
         "1.80*1.25*2.40･･5.40･+･1･･"},
        {"no scale keeps the height", 9, "0", "", "", "2400", "0", "0.00*0.00*2.40･･0.00･+･1･･"},
    };
    // Each case draws the same 3600 by 2450 mm rectangle and changes one field at a time. The
    // expected entry then isolates that field's effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tv::ElemRec e = RectArea(c.part, 0, 0, 3600, 2450, 1);
        e.Shape = c.shape;
        e.Coef = c.coef;
        e.Kasyo = c.kasyo;
        e.Value = c.value;
        const tv::SuryoRec r = RunAreas(c.part, {e}, c.scale);
        // An empty expected entry means the shape yields no base row at all, as with shapes "3"
        // and "".
        if (QString(c.entry).isEmpty()) {
            EXPECT_TRUE(r.Rows.isEmpty());
            continue;
        }
        ASSERT_EQ(r.Rows.size(), 1);
        // From the cases: coefficients 0 and 1 are omitted and 1.50 is written as 1.5. A count
        // goes in the count field and multiplies the quantity, so 3.60*2.45*2 = 17.64, times 3,
        // gives 52.92. Height in millimetres becomes metres with its digits kept (2455 becomes
        // 2.455), and a non-numeric height becomes 0.00.
        EXPECT_EQ(r.Rows[0].Formulas, QStringList({QString(c.entry)}));
    }
}

// Coefficients, counts and heights with more digits than a single-precision value holds:
// the formula shows them as stored, and the quantity is the formula's exact value (times the
// count) rounded once to hundredths.
TEST_F(AreaStore, LongFactorsAreWrittenAsStoredAndMultipliedExactly)
{
    struct Case {
        const char* what;
        int part;
        float w, h;
        const char* coef;
        const char* kasyo;
        const char* value;
        const char* entry;
    } cases[] = {
        {"area times height", 9, 10000, 5000, "1234.5678", "", "2400",
         "10.00*5.00*1234.5678*2.40･･148148.14･+･1･･"},
        {"floor", 13, 10000, 7500, "1234.5678", "", "", "10.00*7.50*1234.5678･･92592.59･+･1･･"},
        {"eight whole digits", 13, 800, 500, "12345678", "", "", "0.80*0.50*12345678･･4938271.20･+･1･･"},
        {"counted once after the product", 13, 10000, 7500, "1234.5678", "3", "",
         "10.00*7.50*1234.5678･3･277777.76･+･1･･"},
        {"a tie single precision falls short of", 13, 3300, 1000, "1.05", "", "",
         "3.30*1.00*1.05･･3.47･+･1･･"},
        {"largest coefficient with every place", 13, 1000, 1000, "9999.9999", "9999", "",
         "1.00*1.00*9999.9999･9999･99989999.00･+･1･･"},
        {"height with hundredths of a millimetre", 9, 3600, 2450, "", "", "2400.25",
         "3.60*2.45*2.40025･･21.17･+･1･･"},
        {"top of the height range", 9, 1000, 1000, "", "", "99999.99", "1.00*1.00*99.99999･･100.00･+･1･･"},
        {"a height that ties at whole millimetres", 9, 1000, 1000, "", "", "99999.5",
         "1.00*1.00*99.9995･･100.00･+･1･･"},
    };
    // The quantity is rounded once, after the count is applied. 10.00*7.50*1234.5678 = 92592.585,
    // and times 3 that is 277777.755, shown as 277777.76. Rounding the entry first would give
    // 92592.59*3 = 277777.77.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tv::ElemRec e = RectArea(c.part, 0, 0, c.w, c.h, 1);
        e.Coef = c.coef;
        e.Kasyo = c.kasyo;
        e.Value = c.value;
        // All these cases use scale 1, so the metre values come straight from the millimetre
        // sizes.
        const tv::SuryoRec r = RunAreas(c.part, {e});
        ASSERT_EQ(r.Rows.size(), 1);
        EXPECT_EQ(r.Rows[0].Formulas, QStringList({QString::fromUtf8(c.entry)}));
    }
}

TEST_F(AreaStore, ShapesMeasuredByTwoAdjacentSides)
{
    // A parallelogram of shape "2": the slanted side is measured as drawn (2236 mm, 2.25).
    tv::ElemRec slanted = RectArea(13, 0, 0, 0, 0, 1);
    slanted.Shape = "2";
    // The coordinates list the x values, then after the colon the y values. The corners are (0,0),
    // (3000,0), (4000,2000) and (1000,2000), so the base is 3000 mm.
    slanted.Coords = "0･3000･4000･1000:0･0･2000･2000";
    // A triangle whose apex lies beyond its base: the height is the normal to the base line.
    tv::ElemRec triangle = RectArea(13, 0, 0, 0, 0, 1);
    triangle.Shape = "1";
    // The points are (0,0), (2000,0) and (3000,1500). The base is 2000 mm and the normal to it is
    // 1500 mm, giving 2.00*1.50/2 = 1.50.
    triangle.Coords = "0･2000･3000:0･0･1500";
    const tv::SuryoRec r = RunAreas(13, {slanted, triangle});
    // Both shapes belong to set 1, so they share one row and are numbered 1 and 2 in order.
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].Formulas,
              QStringList({"3.00*2.25･･6.75･+･1･･", "2.00*1.50/2･･1.50･+･2･･"}));
}

TEST_F(AreaStore, ElementWithoutItemsOfItsOwnStillDeducts)
{
    tv::ElemRec floor = RectArea(9, 0, 0, 3600, 2700, 1);
    // Value is the height in millimetres, so 100 becomes 0.10 m.
    floor.Value = "100";
    // No set of its own, deducted from set 1: measured by set 1's calculation type.
    tv::ElemRec hole = RectArea(9, 0, 0, 1800, 900, -1);
    hole.Value = "100";
    hole.KoujyoSetNo = "1";
    // No set and no target: nothing, though it is still counted as an element.
    tv::ElemRec bare = RectArea(9, 0, 0, 1000, 1000, -1);
    tv::ElemRec last = RectArea(9, 0, 0, 1000, 1000, 2);
    last.Value = "50";
    // Set 1's total is 0.97 - 0.16 = 0.81. The last element is numbered 4 because the bare element
    // still takes number 3.
    const tv::SuryoRec r = RunAreas(9, {floor, hole, bare, last});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].SetNo, 1);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"3.60*2.70*0.10･･0.97･+･1･･",
                                               "1.80*0.90*0.10･･0.16･-･2･･"}));
    EXPECT_EQ(r.Rows[0].Suryo, "0.81");
    EXPECT_EQ(r.Rows[1].SetNo, 2);
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({"1.00*1.00*0.05･･0.05･+･4･･"}));
}

TEST_F(AreaStore, EveryTupleOfThePartCounts)
{
    tv::ElemRec e = RectArea(13, 0, 0, 2000, 1000, 1);
    // Element e now has tuples for set 1 and set 2 of part 13. It appears in both rows and takes
    // entry numbers 1 and 2, so the next element is numbered 3.
    e.KoumokuList.append(Tuple(13, 2));
    e.KoumokuList.append(Tuple(24, 1));  // another part's tuple is not counted here
    tv::ElemRec next = RectArea(13, 0, 0, 1000, 1000, 2);
    const tv::SuryoRec r = RunAreas(13, {e, next});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"2.00*1.00･･2.00･+･1･･"}));
    EXPECT_EQ(r.Rows[1].Formulas,
              QStringList({"2.00*1.00･･2.00･+･2･･", "1.00*1.00･･1.00･+･3･･"}));
}

TEST_F(AreaStore, ElementsThatDoNotTakePart)
{
    tv::ElemRec deleted = RectArea(13, 0, 0, 2000, 1000, 1);
    deleted.Status = "0";
    tv::ElemRec otherPart = RectArea(24, 0, 0, 2000, 1000, 1);
    otherPart.KoumokuList = {Tuple(13, 1)};  // the element's own part decides
    tv::ElemRec counted = RectArea(13, 0, 0, 1000, 1000, 1);
    // Neither skipped element advances the numbering, so the counted one is still element 1.
    const tv::SuryoRec r = RunAreas(13, {deleted, otherPart, counted});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"1.00*1.00･･1.00･+･1･･"}));
}

TEST_F(AreaStore, DeductionNeedsAnAreaToDeduct)
{
    // An outline of no measurable shape gives neither a base nor a deduction row, but its
    // adjustment rows still count.
    tv::ElemRec e = RectArea(13, 0, 0, 1000, 1000, 2);
    e.Shape = "5";
    e.KoujyoSetNo = "1";
    // The adjustment row has no count field and is marked 追. Set 1 gets no row, because there is
    // no base to deduct.
    e.KoumokuList[0] = Tuple(13, 2, {"a:+:0.5*2::"});
    const tv::SuryoRec r = RunAreas(13, {e});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0].SetNo, 2);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"0.5*2･･1.00･+･1･･追"}));
}

TEST_F(AreaStore, DeductionRowFollowsBaseAndPrecedesAdjustments)
{
    tv::ElemRec e = RectArea(13, 0, 0, 2000, 1000, 2);
    e.KoujyoSetNo = "1";
    e.Kasyo = "2";
    // The adjustment shows the element's count of 2 but is not multiplied by it, so it stays at
    // 0.50. Its sign brings set 2 to 4.00 - 0.50 = 3.50.
    e.KoumokuList[0] = Tuple(13, 2, {"1:-:0.5::点検口"});
    const tv::SuryoRec r = RunAreas(13, {e});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0].SetNo, 2);
    EXPECT_EQ(r.Rows[0].Formulas, QStringList({"2.00*1.00･2･4.00･+･1･･",
                                               "0.5･2･0.50･-･1･点検口･追"}));
    EXPECT_EQ(r.Rows[0].Suryo, "3.50");
    EXPECT_EQ(r.Rows[1].SetNo, 1);
    EXPECT_EQ(r.Rows[1].Formulas, QStringList({"2.00*1.00･2･4.00･-･1･･"}));
    // The deduction copies the base's expression and count, 2.00*1.00*2 = 4.00, with its sign
    // flipped in set 2.
    EXPECT_EQ(r.Rows[1].Suryo, "-4.00");
}

// Coefficient and count belong to the outline's own quantity and to the deduction made
// from it; an adjustment row takes neither. The record multiplier enters each of them
// exactly once.
TEST_F(AreaStore, EveryFactorEntersOnce)
{
    tv::MainDList.clear();
    tv::MainDList.append(ScaleRecord("1", "1"));
    // This gives drawing 1 the multiplier 3. The third argument to Record gives the room a count
    // of 2.
    SetBaisu(1, "3");
    tv::MainDRec room = Record("1", "1:室", "2");
    tv::ElemRec e = RectArea(13, 0, 0, 2000, 1000, 1);
    e.Coef = "2";
    e.Kasyo = "3";
    e.KoujyoSetNo = "2";
    e.KoumokuList[0] = Tuple(13, 1, {"a:+:1.5::"});
    room.Areas.append(e);
    tv::MainDList.append(room);

    for (quint8 withBaisu : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(withBaisu);
        const bool x6 = withBaisu == 1;  // drawing 3 x record count 2
        const tv::SuryoRec r = Calc(13, {1}, -1, withBaisu);
        ASSERT_EQ(r.Rows.size(), 2);
        EXPECT_EQ(r.Rows[0].SetNo, 1);
        EXPECT_EQ(r.Rows[0].Formulas,
                  QStringList({Entry("2.00*1.00*2", "3", x6 ? "72.00" : "12.00", "+", 1),
                               Entry("1.5", "3", x6 ? "9.00" : "1.50", "+", 1, "", "追")}));
        EXPECT_EQ(r.Rows[0].Suryo, x6 ? "81.00" : "13.50");
        EXPECT_EQ(r.Rows[1].SetNo, 2);
        EXPECT_EQ(r.Rows[1].Formulas,
                  QStringList({Entry("2.00*1.00*2", "3", x6 ? "72.00" : "12.00", "-", 1)}));
        EXPECT_EQ(r.Rows[1].Suryo, x6 ? "-72.00" : "-12.00");
    }
}

// A floor counted as a file may hold it, beside a floor counted once. A count the totals can't
// multiply by (the rule of stored multipliers and counts) leaves out everything the element
// gives: its base, the deduction made from it and its adjustment rows stay in their rows,
// shown as counted once, and are named for their count alone, with or without the record
// multiplier. Any other count multiplies the base and the deduction, never an adjustment row.
TEST_F(AreaStore, ACountTheTotalsCantMultiplyByLeavesTheElementOutAndNamesIt)
{
    // Empty, zero and non-numeric counts act as 1. Leading digits are read, so "3a" gives 3 and
    // "1e3" gives 1000. Negatives, fractions, values above 9999 and out-of-range exponents are
    // rejected by the totals.
    const struct {
        const char* kasyo;
        const char* quantity;  // of the base and the deduction
        bool out;
    } cases[] = {
        {"", "2.00", false},     {"0", "2.00", false},    {"abc", "2.00", false},
        {"3", "6.00", false},    {"3a", "6.00", false},   {"1e3", "2000.00", false},
        {"-5", "2.00", true},    {"0.5", "2.00", true},   {"2.5", "2.00", true},
        {"1e-400", "2.00", true}, {"10000", "2.00", true}, {"1e400", "2.00", true},
    };
    // The drawing's name appears in the text that names a left-out element.
    tv::ZumenList[0].Name = "1F";
    SetBaisu(1, "3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kasyo);
        tv::MainDList.clear();
        tv::MainDList.append(ScaleRecord("1", "1"));
        tv::MainDRec room = Record("1", "1:室");
        tv::ElemRec counted = RectArea(13, 0, 0, 2000, 1000, 2);
        counted.Kasyo = c.kasyo;
        counted.KoujyoSetNo = "1";
        counted.KoumokuList[0] = Tuple(13, 2, {"a:+:0.5::"});
        // The second element, counted once in set 1, shows that rejecting one element leaves its
        // neighbours in the total.
        room.Areas = {counted, RectArea(13, 0, 0, 1000, 1000, 1)};
        tv::MainDList.append(room);
        const QString k = c.kasyo;
        for (quint8 withBaisu : {quint8(0), quint8(1)}) {
            SCOPED_TRACE(withBaisu);
            // With the multiplier on, each expected quantity is the drawing multiplier 3 applied
            // to the unmultiplied value.
            const auto times = [&](const char* q) {
                return withBaisu ? tv::MultiplyQuantity(q, 3) : QString(q);
            };
            const tv::SuryoRec r = Calc(13, {1}, -1, withBaisu);
            ASSERT_EQ(r.Rows.size(), 2);
            EXPECT_EQ(r.Rows[0].Formulas,
                      QStringList({Entry("2.00*1.00", k, times(c.quantity), "+", 1),
                                   Entry("0.5", k, times("0.50"), "+", 1, "", "追")}));
            EXPECT_EQ(r.Rows[1].Formulas, QStringList({Entry("2.00*1.00", k, times(c.quantity), "-", 1),
                                                       Entry("1.00*1.00", "", times("1.00"), "+", 2)}));
            // The entries stay visible, but their indices are listed as left out. That is both of
            // set 2's entries, and only the deduction, at index 0, in set 1.
            EXPECT_EQ(r.Rows[0].LeftOut, c.out ? (QList<qsizetype>{0, 1}) : (QList<qsizetype>{}));
            EXPECT_EQ(r.Rows[1].LeftOut, c.out ? (QList<qsizetype>{0}) : (QList<qsizetype>{}));
            const QString named = "図面「1F」の区画「室」の床（要素1）";
            // The element is named once per left-out entry: base, adjustment and deduction. The
            // record-level LeftOut list stays empty.
            EXPECT_EQ(r.CountLeftOut, c.out ? (QStringList{named, named, named}) : (QStringList{}));
            EXPECT_TRUE(r.LeftOut.isEmpty());
            if (c.out) {
                EXPECT_EQ(r.Rows[0].Suryo, "0.00");
                // Set 2 then totals 0.00, and set 1 keeps only the second element's 1.00, times
                // the multiplier.
                EXPECT_EQ(r.Rows[1].Suryo, times("1.00"));
            }
        }
    }
    // The text opens with a sentence saying these quantities are left out because a multiplier or
    // count is not an integer from 1 to 9999. One name per line follows, joined by CR LF. The
    // repeated name is listed once.
    EXPECT_EQ(tv::LeftOutBaisuText({"図面「1F」の区画「室」の床（要素1）", "図面「1F」の区画「室」の床（要素1）",
                                    "図面「1F」の区画「室」"}),
              QString("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。\r\n"
                      "図面「1F」の区画「室」の床（要素1）\r\n図面「1F」の区画「室」"));
}

} // namespace

// Length parts: walls with openings and skirting strips, the parts measured as length
// times a value, steel beams, coefficients, deduction targets and multipliers.
#include "examples_fixture.h"

#include "quantity/lengthparts.h"
#include "store/geometry.h"
#include "store/globals.h"

#include <QRandomGenerator>

#include <limits>

namespace {

using namespace qtytest;

// Record name of the room the tests measure; the examples' room and every fixture room carry it,
// and it comes back in each formula's detail.
const QString kRoom = QStringLiteral("1:居室");
const QString kBoard = QStringLiteral("石膏ボード:12.5");
const QString kCloth = QStringLiteral("クロス:量産品");
// Keijo type whose formulas multiply the horizontal length by the input value, as in "5.40*2.40";
// kLengthType below gives the bare length, as in "5.40".
const QString kAreaType = QStringLiteral("水平長さ×入力値");
const QString kLengthType = QStringLiteral("水平長さ");

// Sets missing to 7 before the call, so a test expecting 0 proves CalcBuiSuryo wrote the count
// rather than leaving the caller's value. The -1 asks for every element of the part; a number such
// as 2 limits the result to that one element, as the element-number test shows.
tv::SuryoRec CalcWithMissing(qint16 part, const QList<int>& recs, quint8& missing,
                             quint8 withBaisu = 0)
{
    missing = 7;
    return tv::CalcBuiSuryo(part, recs, missing, -1, withBaisu);
}

// The examples' wall: 5.40*2.40 = 12.96, less the door 1.60 and the window 1.76, leaves 9.60; the
// skirting strip comes as a second row of the same set.
TEST(LengthExamples, WallLosesItsOpeningsAndTheSkirtingStrip)
{
    tvtest::TestRoot root;
    LoadExamples(root);
    const int room = RecordIndex(QStringLiteral("1"), kRoom);
    ASSERT_GE(room, 0);
    quint8 missing = 0;
    // Option 0 of the multiplier, so the quantities are not scaled.
    const tv::SuryoRec r = CalcWithMissing(16, {room}, missing);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(r.Label, QStringLiteral("All"));
    ASSERT_EQ(r.Rows.size(), 2);

    const tv::SuryoRowRec& wall = r.Rows.at(0);
    EXPECT_EQ(wall.SetNo, 3);
    EXPECT_EQ(wall.Names, (QStringList{kBoard, kCloth}));
    EXPECT_EQ(wall.Kousyus, (QStringList{QStringLiteral("内装"), QStringLiteral("内装")}));
    EXPECT_EQ(wall.Tanis, (QStringList{QStringLiteral("m2"), QStringLiteral("m2")}));
    EXPECT_EQ(wall.KeijoType, kAreaType);
    EXPECT_EQ(wall.Formulas,
              (QStringList{Entry(QStringLiteral("5.40*2.40"), {}, QStringLiteral("12.96"),
                                 QStringLiteral("+"), 1),
                           Entry(QStringLiteral("0.80*2.00"), {}, QStringLiteral("1.60"),
                                 QStringLiteral("-"), 1, QStringLiteral("AD-1")),
                           Entry(QStringLiteral("1.60*1.10"), {}, QStringLiteral("1.76"),
                                 QStringLiteral("-"), 1, QStringLiteral("AW-1"))}));
    EXPECT_EQ(wall.Details, (QStringList{kRoom, kRoom, kRoom}));
    // 12.96 - 1.60 - 1.76 = 9.60.
    EXPECT_EQ(wall.Suryo, QStringLiteral("9.60"));

    // The skirting (option 1) covers the surface layer alone, except where the door stands.
    const tv::SuryoRowRec& strip = r.Rows.at(1);
    EXPECT_EQ(strip.SetNo, 3);
    EXPECT_EQ(strip.Names, QStringList{kCloth});
    // The door's 0.80 is cut from the 5.40 run, and 0.06 is the strip's height: 4.60 * 0.06 =
    // 0.276, shown as 0.28. The row's sign is "-", so its Suryo is -0.28.
    EXPECT_EQ(strip.Formulas,
              QStringList{Entry(QStringLiteral("(5.40-0.80)*0.06"), {}, QStringLiteral("0.28"),
                                QStringLiteral("-"), 1, QStringLiteral("巾木部控除"))});
    EXPECT_EQ(strip.Details, QStringList{kRoom});
    EXPECT_EQ(strip.Suryo, QStringLiteral("-0.28"));
}

// The store loaded again with as many records, standing in another order (another
// project of the same size, say), is measured from the records it now holds: the wall
// keeps its drawing's scale and both openings.
TEST(LengthExamples, StoreLoadedAgainInAnotherOrderIsMeasuredAfresh)
{
    tvtest::TestRoot root;
    LoadExamples(root);
    // Splits the work file into record blocks so their order can be changed without breaking a
    // record apart.
    const QString file = QStringLiteral("WorkData/KariSave-1.txt");
    // The record blocks of the work file, each starting at its record row.
    QList<QStringList> blocks;
    for (const QString& line : root.readLines(file)) {
        // A line starting "ZZ01,MainD," opens a new block; the isEmpty test keeps any lines before
        // the first record row in a first block of their own, so none are dropped.
        if (line.startsWith(QLatin1String("ZZ01,MainD,")) || blocks.isEmpty())
            blocks.append(QStringList{});
        blocks.last().append(line);
    }
    const QString base =
        Entry(QStringLiteral("5.40*2.40"), {}, QStringLiteral("12.96"), QStringLiteral("+"), 1);
    const QString door = Entry(QStringLiteral("0.80*2.00"), {}, QStringLiteral("1.60"),
                               QStringLiteral("-"), 1, QStringLiteral("AD-1"));
    const QString window = Entry(QStringLiteral("1.60*1.10"), {}, QStringLiteral("1.76"),
                                 QStringLiteral("-"), 1, QStringLiteral("AW-1"));
    struct Case {
        const char* order;
        QList<QStringList> blocks;
        QStringList wall;  // the openings in the order of their records
    };
    // Reversed, the window's record comes before the door's, so the deductions swap places;
    // rotating one block to the end keeps the door before the window.
    const QList<QStringList> reversed(blocks.crbegin(), blocks.crend());
    const QList<QStringList> rotated = blocks.mid(1) + blocks.mid(0, 1);
    const Case cases[] = {{"as stored", blocks, {base, door, window}},
                          {"reversed", reversed, {base, window, door}},
                          {"rotated", rotated, {base, door, window}}};
    for (const Case& c : cases) {
        QStringList lines;
        for (const QStringList& b : c.blocks)
            lines += b;
        root.writeLines(file, lines);
        // Reloads the store from the rewritten file; the room's index is looked up again because
        // its record now stands elsewhere.
        ASSERT_TRUE(tv::LoadMainData()) << c.order;
        const int room = RecordIndex(QStringLiteral("1"), kRoom);
        ASSERT_GE(room, 0) << c.order;
        quint8 missing = 0;
        const tv::SuryoRec r = CalcWithMissing(16, {room}, missing);
        ASSERT_FALSE(r.Rows.isEmpty()) << c.order;
        EXPECT_EQ(r.Rows.at(0).Formulas, c.wall) << c.order;
        EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("9.60")) << c.order;
    }
}

TEST(LengthExamples, SkirtingLosesTheDoorOnly)
{
    tvtest::TestRoot root;
    LoadExamples(root);
    const int room = RecordIndex(QStringLiteral("1"), kRoom);
    quint8 missing = 0;
    const tv::SuryoRec r = CalcWithMissing(14, {room}, missing);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).SetNo, 1);
    EXPECT_EQ(r.Rows.at(0).Names, QStringList{QStringLiteral("ソフト巾木:H60")});
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry(QStringLiteral("5.40"), {}, QStringLiteral("5.40"),
                                 QStringLiteral("+"), 1),
                           Entry(QStringLiteral("0.80"), {}, QStringLiteral("0.80"),
                                 QStringLiteral("-"), 1, QStringLiteral("AD-1"))}));
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("4.60"));
}

// Equal values are gathered into "value*count" where the value is first seen. Sign 0 joins the
// terms with "-" and sign 1 with "+": {0.80, 0.90, 0.80} gives "0.80*2-0.90". An empty list gives
// an empty text.
TEST(MakeSumSiki, GathersEqualValuesInFirstSeenOrder)
{
    struct Case {
        QStringList values;
        quint8 sign;
        const char* text;
    };
    const Case cases[] = {
        {{}, 0, ""},
        {{"0.80"}, 0, "0.80"},
        {{"0.80", "0.80"}, 0, "0.80*2"},
        {{"0.80", "0.90", "0.80"}, 0, "0.80*2-0.90"},
        {{"0.80", "0.90", "0.80"}, 1, "0.80*2+0.90"},
        {{"0.75", "0.80", "0.90"}, 0, "0.75-0.80-0.90"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::MakeSumSiki(c.values, c.sign), QString::fromUtf8(c.text)) << c.text;
}

// A room on drawing 1 (scale 1000) whose lines are given; returns the room's index.
class LengthTest : public ::testing::Test {
protected:
    // Drawing 1 at scale 1000; wall set 3 of part 16 with a board and a cloth line; skirting set 1
    // of part 14 whose line value 60 gives the 0.06 strip height; and the door AD-1, 800 x 2000.
    void SetUp() override
    {
        ClearAll();
        tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("1000")));
        AddSet(16, 3, {ItemLine(kBoard, QStringLiteral("内装"), QStringLiteral("m2"), kAreaType),
                       ItemLine(kCloth, QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
        AddSet(14, 1, {ItemLine(QStringLiteral("ソフト巾木:H60"), QStringLiteral("内装"),
                                QStringLiteral("m"), kLengthType, QStringLiteral("60"))});
        AddSize(QStringLiteral("AD-1"), 800, 2000);
    }

    // Appends a room holding the given lines and returns its store index; kasyo goes to the
    // record, and the multiplier test uses it as the record's count.
    int Room(const QList<tv::ElemRec>& lines, const QString& kasyo = {})
    {
        tv::MainDRec r = Record(QStringLiteral("1"), kRoom, kasyo);
        r.Lines = lines;
        tv::MainDList.append(r);
        return static_cast<int>(tv::MainDList.size()) - 1;
    }

    // Writes the missing count into the fixture's field, so a test can check it after the call.
    tv::SuryoRec Calc(qint16 part, int room, quint8 withBaisu = 0)
    {
        return CalcWithMissing(part, {room}, missing, withBaisu);
    }

    // A 5.40 m wall along the x axis; value is its height text, a single figure or a band such as
    // "900-2400".
    static tv::ElemRec Wall(const QString& value, int setNo = 3)
    {
        return Line(16, 0, 0, 5.4f, 0, value, {Tuple(16, setNo)});
    }
    // A skirting line whose value carries the strip option: "0" none, "1" the surface layer, "2"
    // every layer.
    static tv::ElemRec Skirting(const QString& option, float x1 = 0, float x2 = 5.4f)
    {
        return Line(14, x1, 0, x2, 0, option, {Tuple(14, 1)});
    }

    quint8 missing = 0;
};

// One element per case. Coefficient 2 gives 5.40*2 = 10.80. A dado of 900 gives 5.40*0.90 = 4.86.
// A part-23 wall with no readable height gives 5.40*0.00 and counts one missing, as does the open
// band "900-". The section "250*125*6*9:1" supplies the factor 0.369: 0.369*5.40 = 1.9926, shown
// as 1.99.
TEST_F(LengthTest, BaseFormulaByPartAndElement)
{
    struct Case {
        int part;
        const char* value;
        const char* section;
        const char* coef;
        const char* kasyo;
        const char* formula;
        const char* quantity;
        quint8 missing;
    };
    const Case cases[] = {
        {1, "", "", "2", "", "5.40*2", "10.80", 0},
        {3, "", "", "1.5", "", "5.40*1.5", "8.10", 0},
        // A coefficient of 0 or 1 is no coefficient.
        {3, "", "", "1", "", "5.40", "5.40", 0},
        {3, "", "", "0", "", "5.40", "5.40", 0},
        // The element's count is shown with the entry and does not multiply a length.
        {1, "", "", "", "3", "5.40", "5.40", 0},
        {22, "900", "", "", "", "5.40*0.90", "4.86", 0},
        {23, "", "", "", "", "5.40*0.00", "0.00", 1},
        {23, "abc", "", "", "", "5.40*0.00", "0.00", 1},
        // A wall above a dado runs up to the band's top.
        {16, "900-2400", "", "", "", "5.40*2.40", "12.96", 0},
        // A band from the floor has a height, nothing is missing.
        {16, "0-2400", "", "", "", "5.40*2.40", "12.96", 0},
        {16, "900-", "", "", "", "5.40*0.00", "0.00", 1},
        {21, "", "250*125*6*9:1", "", "", "0.369*5.40", "1.99", 0},
    };
    // ClearAll and SetUp start each case afresh: Room and AddSet append to the store, and without
    // them a case would see the earlier cases' records.
    for (const Case& c : cases) {
        ClearAll();
        SetUp();
        AddSet(1, 2, {ItemLine(QStringLiteral("廻縁:木製"), QStringLiteral("木"),
                               QStringLiteral("m"), kLengthType)});
        AddSet(3, 2, {ItemLine(QStringLiteral("見切:アルミ"), QStringLiteral("金属"),
                               QStringLiteral("m"), kLengthType)});
        AddSet(21, 2, {ItemLine(QStringLiteral("錆止塗装:"), QStringLiteral("塗装"),
                                QStringLiteral("m2"), kAreaType)});
        AddSet(22, 2, {ItemLine(QStringLiteral("腰壁:板張"), QStringLiteral("木"),
                                QStringLiteral("m2"), kAreaType)});
        AddSet(23, 2, {ItemLine(QStringLiteral("下がり壁:PB"), QStringLiteral("内装"),
                                QStringLiteral("m2"), kAreaType)});
        AddSet(16, 2, {ItemLine(kBoard, QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
        // The element points at set 2 of its own part, one of the sets defined just above.
        tv::ElemRec e = Line(c.part, 0, 0, 5.4f, 0, QString::fromUtf8(c.value), {Tuple(c.part, 2)});
        e.Section = QString::fromUtf8(c.section);
        e.Coef = QString::fromUtf8(c.coef);
        e.Kasyo = QString::fromUtf8(c.kasyo);
        const tv::SuryoRec r = Calc(static_cast<qint16>(c.part), Room({e}));
        const QString label = QStringLiteral("part %1 value %2 coef %3")
                                  .arg(c.part)
                                  .arg(QString::fromUtf8(c.value), QString::fromUtf8(c.coef));
        ASSERT_EQ(r.Rows.size(), 1) << label.toStdString();
        EXPECT_EQ(r.Rows.at(0).Formulas,
                  QStringList{Entry(QString::fromUtf8(c.formula), QString::fromUtf8(c.kasyo),
                                    QString::fromUtf8(c.quantity), QStringLiteral("+"), 1)})
            << label.toStdString();
        EXPECT_EQ(missing, c.missing) << label.toStdString();
    }
}

// 0.369 * 6.00 = 2.214, shown as 2.21; the beam's factor comes before the length, unlike the other
// parts.
TEST_F(LengthTest, SteelBeamPaintingOfTheWorkedSection)
{
    AddSet(21, 2, {ItemLine(QStringLiteral("錆止塗装:"), QStringLiteral("塗装"),
                            QStringLiteral("m2"), kAreaType)});
    tv::ElemRec e = Line(21, 0, 0, 6.0f, 0, {}, {Tuple(21, 2)});
    e.Section = QStringLiteral("250*125*6*9:1");
    const tv::SuryoRec r = Calc(21, Room({e}));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              QStringList{Entry(QStringLiteral("0.369*6.00"), {}, QStringLiteral("2.21"),
                                QStringLiteral("+"), 1)});
}

// Part 15 takes length times a value for each line of its set, and each line's unit decides the
// form of its formula.
TEST_F(LengthTest, LengthTimesValuePartsSplitByUnit)
{
    AddSet(15, 1, {ItemLine(QStringLiteral("ケイカル板:6"), QStringLiteral("内装"),
                            QStringLiteral("m2"), kAreaType, QStringLiteral("450")),
                   ItemLine(QStringLiteral("目地:"), QStringLiteral("内装"), QStringLiteral("m"),
                            kAreaType),
                   ItemLine(QStringLiteral("金物:"), QStringLiteral("内装"), QStringLiteral("個"),
                            kAreaType)});
    // Pairs each row's item names with its formulas, so the check shows which line gave which
    // formula.
    const auto formulasOf = [](const tv::SuryoRec& r) {
        QStringList all;
        for (const tv::SuryoRowRec& row : r.Rows)
            all.append(row.Names.join(QChar(u'|')) + QStringLiteral(" = ") + row.Formulas.join(QChar(u'|')));
        return all;
    };
    // Without a value of its own each m2 line takes its own; the m lines take the length;
    // a line of another unit has no length quantity.
    tv::ElemRec e = Line(15, 0, 0, 3.0f, 0, {}, {Tuple(15, 1)});
    // The m2 line uses its own 450: 3.00*0.45 = 1.35. The m line takes the bare 3.00. The 個 line
    // gives no row at all.
    tv::SuryoRec r = Calc(15, Room({e}));
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(formulasOf(r),
              (QStringList{QStringLiteral("ケイカル板:6 = ") + Entry(QStringLiteral("3.00*0.45"), {}, QStringLiteral("1.35"), QStringLiteral("+"), 1),
                           QStringLiteral("目地: = ") + Entry(QStringLiteral("3.00"), {}, QStringLiteral("3.00"), QStringLiteral("+"), 1)}));

    // The element's value wins over the line's; the coefficient follows every formula.
    ClearAll();
    // The store is cleared and the set redefined without the 個 line before the element's own value
    // is tried.
    SetUp();
    AddSet(15, 1, {ItemLine(QStringLiteral("ケイカル板:6"), QStringLiteral("内装"),
                            QStringLiteral("m2"), kAreaType, QStringLiteral("450")),
                   ItemLine(QStringLiteral("目地:"), QStringLiteral("内装"), QStringLiteral("m"),
                            kAreaType)});
    e.Value = QStringLiteral("600");
    e.Coef = QStringLiteral("2");
    // The element's 600 overrides the line's 450: 3.00*0.60*2 = 3.60, and the m line becomes
    // 3.00*2 = 6.00.
    r = Calc(15, Room({e}));
    EXPECT_EQ(formulasOf(r),
              (QStringList{QStringLiteral("ケイカル板:6 = ") + Entry(QStringLiteral("3.00*0.60*2"), {}, QStringLiteral("3.60"), QStringLiteral("+"), 1),
                           QStringLiteral("目地: = ") + Entry(QStringLiteral("3.00*2"), {}, QStringLiteral("6.00"), QStringLiteral("+"), 1)}));

    // A typed adjustment row on the m2 line keeps the formula the user typed.
    ClearAll();
    SetUp();
    AddSet(17, 1, {ItemLine(QStringLiteral("ケイカル板:6"), QStringLiteral("内装"),
                            QStringLiteral("m2"), kAreaType, QStringLiteral("450"))});
    // The adjustment text reads "1:-:0.5*0.45::補修". It gives a "-" row of 0.225, shown as 0.23,
    // with 補修 as its detail and 追 as its mark, after the computed 3.00*0.45.
    e = Line(17, 0, 0, 3.0f, 0, {}, {Tuple(17, 1, {QStringLiteral("1:-:0.5*0.45::補修")})});
    r = Calc(17, Room({e}));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry(QStringLiteral("3.00*0.45"), {}, QStringLiteral("1.35"), QStringLiteral("+"), 1),
                           Entry(QStringLiteral("0.5*0.45"), {}, QStringLiteral("0.23"), QStringLiteral("-"), 1,
                                 QStringLiteral("補修"), QStringLiteral("追"))}));
}

// Only formulas whose detail is 巾木部控除 are gathered, and the names are those of the last row
// holding one.
TEST_F(LengthTest, SkirtingStripFollowsTheWallOptionAndTheDoors)
{
    struct Case {
        const char* name;
        QList<tv::ElemRec> lines;
        QStringList doorsAt;
        QStringList strip;  // the formulas of the strip row, "" none
        QStringList names;
    };
    // Two doors of 0.80 are gathered: (5.40-0.80*2)*0.06 = 3.80*0.06. A banded wall gets no strip.
    // A skirting from 0 to 1.00 stops short of the wall's midpoint at 2.70, so it gets none
    // either.
    const Case cases[] = {
        {"two equal doors", {Skirting("1"), Wall("2400")}, {"1.0", "3.0"},
         {"(5.40-0.80*2)*0.06"}, {kCloth}},
        {"every layer", {Skirting("2"), Wall("2400")}, {}, {"5.40*0.06"}, {kBoard, kCloth}},
        {"option none", {Skirting("0"), Wall("2400")}, {}, {}, {}},
        {"banded wall", {Skirting("1"), Wall("900-2400")}, {}, {}, {}},
        // A short skirting at one end does not pass the wall's midpoint.
        {"short skirting", {Skirting("1", 0, 1.0f), Wall("2400")}, {}, {}, {}},
        // The skirting drawn after the wall is found as well.
        {"skirting after wall", {Wall("2400"), Skirting("1")}, {}, {"5.40*0.06"}, {kCloth}},
        // Of two skirtings along the wall the last one decides.
        {"last of two decides", {Skirting("2"), Skirting("1"), Wall("2400")}, {}, {"5.40*0.06"}, {kCloth}},
        {"last of two is none", {Skirting("1"), Skirting("0"), Wall("2400")}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        ClearAll();
        SetUp();
        for (const QString& x : c.doorsAt)
            tv::MainDList.append(OpeningAt(QStringLiteral("1"), QStringLiteral("AD-1"), x.toFloat(), QStringLiteral("0")));
        const tv::SuryoRec r = Calc(16, Room(c.lines));
        QStringList strip;
        QStringList names;
        for (const tv::SuryoRowRec& row : r.Rows)
            for (const QString& f : row.Formulas)
                if (f.split(kSep).value(5) == QStringLiteral("巾木部控除")) {
                    strip.append(f.split(kSep).value(0));
                    names = row.Names;
                }
        EXPECT_EQ(strip, c.strip) << c.name;
        EXPECT_EQ(names, c.names) << c.name;
    }
}

// Set 9 of part 14 is never defined, and the second skirting has no item assignment; in both cases
// the wall keeps only its own 5.40*2.40 entry.
TEST_F(LengthTest, SkirtingWithoutItemsCoversNothing)
{
    // A skirting whose set has no lines, or which has no item assignment at all.
    tv::ElemRec noSet = Skirting("1");
    noSet.KoumokuList = {Tuple(14, 9)};
    tv::ElemRec noTuple = Skirting("1");
    noTuple.KoumokuList.clear();
    for (const tv::ElemRec& s : {noSet, noTuple}) {
        ClearAll();
        SetUp();
        const tv::SuryoRec r = Calc(16, Room({s, Wall("2400")}));
        ASSERT_EQ(r.Rows.size(), 1);
        EXPECT_EQ(r.Rows.at(0).Formulas.size(), 1);
    }
}

// Each AW-2 runs from its sill at 0.30 to 0.90, inside the 0.90 dado. The two equal openings are
// gathered as 1.60*0.60*2 = 1.92, and 4.86 - 1.92 = 2.94.
TEST_F(LengthTest, DadoWallGathersEqualOpenings)
{
    AddSet(22, 2, {ItemLine(QStringLiteral("腰壁:板張"), QStringLiteral("木"),
                            QStringLiteral("m2"), kAreaType)});
    AddSize(QStringLiteral("AW-2"), 1600, 600, 300);
    tv::MainDList.append(OpeningAt(QStringLiteral("1"), QStringLiteral("AW-2"), 1.5f, QStringLiteral("300")));
    tv::MainDList.append(OpeningAt(QStringLiteral("1"), QStringLiteral("AW-2"), 3.8f, QStringLiteral("300")));
    const tv::SuryoRec r =
        Calc(22, Room({Line(22, 0, 0, 5.4f, 0, QStringLiteral("900"), {Tuple(22, 2)})}));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry(QStringLiteral("5.40*0.90"), {}, QStringLiteral("4.86"), QStringLiteral("+"), 1),
                           Entry(QStringLiteral("1.60*0.60*2"), {}, QStringLiteral("1.92"), QStringLiteral("-"), 1,
                                 QStringLiteral("AW-2"))}));
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("2.94"));
}

// Set 5's only line is of type 平面積, not the length type, so no length formula is made. Only the
// typed row 1.5*2.4 = 3.60 remains, plus the strip.
TEST_F(LengthTest, SetWithoutLengthTypeGivesOnlyAdjustmentsAndTheStrip)
{
    AddSet(16, 5, {ItemLine(kCloth, QStringLiteral("内装"), QStringLiteral("m2"),
                            QStringLiteral("平面積"))});
    tv::MainDList.append(OpeningAt(QStringLiteral("1"), QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
    tv::ElemRec wall = Line(16, 0, 0, 5.4f, 0, QStringLiteral("2400"),
                            {Tuple(16, 5, {QStringLiteral("a:+:1.5*2.4::追加")})});
    const tv::SuryoRec r = Calc(16, Room({Skirting("1"), wall}));
    // 5.40 * 0.06 = 0.324, shown as 0.32; the door at 1.00 is not taken off.
    ASSERT_EQ(r.Rows.size(), 1);
    // No openings were looked for, so the strip runs the whole length.
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry(QStringLiteral("1.5*2.4"), {}, QStringLiteral("3.60"), QStringLiteral("+"), 1,
                                 QStringLiteral("追加"), QStringLiteral("追")),
                           Entry(QStringLiteral("5.40*0.06"), {}, QStringLiteral("0.32"), QStringLiteral("-"), 1,
                                 QStringLiteral("巾木部控除"))}));
}

// KoujyoSetNo names the set the line is taken off: set 4 gains +12.96, and set 3 loses 12.96 and
// the door's 1.60.
TEST_F(LengthTest, DeductionTargetTakesTheLineOffAnotherSet)
{
    AddSet(16, 4, {ItemLine(QStringLiteral("塗装:EP"), QStringLiteral("塗装"), QStringLiteral("m2"), kAreaType)});
    tv::MainDList.append(OpeningAt(QStringLiteral("1"), QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
    tv::ElemRec wall = Wall("2400", 4);
    wall.KoujyoSetNo = QStringLiteral("3");
    tv::SuryoRec r = Calc(16, Room({wall}));
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows.at(0).SetNo, 4);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              QStringList{Entry(QStringLiteral("5.40*2.40"), {}, QStringLiteral("12.96"), QStringLiteral("+"), 1)});
    // The target loses the line's area, and the openings follow the last contribution.
    EXPECT_EQ(r.Rows.at(1).SetNo, 3);
    EXPECT_EQ(r.Rows.at(1).Formulas,
              (QStringList{Entry(QStringLiteral("5.40*2.40"), {}, QStringLiteral("12.96"), QStringLiteral("-"), 1),
                           Entry(QStringLiteral("0.80*2.00"), {}, QStringLiteral("1.60"), QStringLiteral("-"), 1,
                                 QStringLiteral("AD-1"))}));

    // Without a set of its own a wall still takes its area (not its bare length) off the
    // target; a moulding takes its length.
    ClearAll();
    SetUp();
    // Set -1 gives the wall no row of its own, so only set 3's deduction row is left.
    wall = Wall("2400", -1);
    wall.KoujyoSetNo = QStringLiteral("3");
    r = Calc(16, Room({wall}));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              QStringList{Entry(QStringLiteral("5.40*2.40"), {}, QStringLiteral("12.96"), QStringLiteral("-"), 1)});

    ClearAll();
    SetUp();
    AddSet(1, 7, {ItemLine(QStringLiteral("廻縁:木製"), QStringLiteral("木"), QStringLiteral("m"), kLengthType)});
    // The expected deduction is 5.40 alone, even though the moulding's coefficient is 2.
    tv::ElemRec moulding = Line(1, 0, 0, 5.4f, 0, {}, {Tuple(1, -1)});
    moulding.KoujyoSetNo = QStringLiteral("7");
    moulding.Coef = QStringLiteral("2");
    r = Calc(1, Room({moulding}));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).SetNo, 7);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              QStringList{Entry(QStringLiteral("5.40"), {}, QStringLiteral("5.40"), QStringLiteral("-"), 1)});

    // "-1" and "" name no target.
    ClearAll();
    SetUp();
    wall = Wall("2400", -1);
    // With "-1" as the target and no set of its own, the wall yields no rows.
    wall.KoujyoSetNo = QStringLiteral("-1");
    EXPECT_TRUE(Calc(16, Room({wall})).Rows.isEmpty());
}

// The quantities are six times the formulas, as multiplier 2 and the record's count 3 give:
// 12.96*6 = 77.76 and 1.60*6 = 9.60, while the formula texts stay unscaled.
TEST_F(LengthTest, RecordMultiplierScalesEveryQuantityButNoFormula)
{
    tv::ZumenList[0].Name = QStringLiteral("1F");
    SetBaisu(1, QStringLiteral("2"));
    tv::MainDList.append(OpeningAt(QStringLiteral("1"), QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
    const int room = Room({Skirting("1"), Wall("2400")}, QStringLiteral("3"));
    const tv::SuryoRec r = Calc(16, room, 1);
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry(QStringLiteral("5.40*2.40"), {}, QStringLiteral("77.76"), QStringLiteral("+"), 1),
                           Entry(QStringLiteral("0.80*2.00"), {}, QStringLiteral("9.60"), QStringLiteral("-"), 1,
                                 QStringLiteral("AD-1"))}));
    // The strip is rounded before it is scaled: 0.28*6 = 1.68, whereas 0.276*6 would give 1.66.
    EXPECT_EQ(r.Rows.at(1).Formulas,
              QStringList{Entry(QStringLiteral("(5.40-0.80)*0.06"), {}, QStringLiteral("1.68"), QStringLiteral("-"), 1,
                                QStringLiteral("巾木部控除"))});
    // 77.76 - 9.60 = 68.16; the strip row keeps its own total.
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("68.16"));
}

// The skirting stands first among the record's lines but belongs to part 14, so the two walls are
// numbered 1 and 2.
TEST_F(LengthTest, ElementNumbersCountTheRecordsLinesOfThePart)
{
    const int room = Room({Skirting("0"), Wall("2400"), Line(16, 0, 3, 5.4f, 3, QStringLiteral("2400"), {Tuple(16, 3)})});
    const tv::SuryoRec r = Calc(16, room);
    ASSERT_EQ(r.Rows.size(), 1);
    ASSERT_EQ(r.Rows.at(0).Formulas.size(), 2);
    // Field 4 of a formula holds the element number.
    EXPECT_EQ(r.Rows.at(0).Formulas.at(0).split(kSep).value(4), QStringLiteral("1"));
    EXPECT_EQ(r.Rows.at(0).Formulas.at(1).split(kSep).value(4), QStringLiteral("2"));
    // The formula display of one element.
    quint8 m = 0;
    // Element 2 in place of -1 keeps only that element's formula.
    const tv::SuryoRec one = tv::CalcBuiSuryo(16, {room}, m, 2, 0);
    ASSERT_EQ(one.Rows.size(), 1);
    EXPECT_EQ(one.Rows.at(0).Formulas.size(), 1);
}

// The box test that lets a wall pass over the skirtings far from it never rules out a
// point IsNearLine finds near: points on, beside and just past short and long segments,
// near the origin and far from it, at the default zoom and at others.
TEST(SkirtingBox, NeverRulesOutANearPoint)
{
    // FarFromLineBox reads the global BaseZoom, as the zoom-0 check below shows, so the value is
    // saved and put back at the end.
    const float savedZoom = tv::BaseZoom;
    QRandomGenerator rng(777);
    int near = 0;
    int ruledOut = 0;
    for (int i = 0; i < 300000; ++i) {
        // Four zooms of very different size change the tolerance 20/zoom from tiny to large.
        tv::BaseZoom = i % 4 == 0 ? 200.0f : i % 4 == 1 ? 1.0f : i % 4 == 2 ? 5000.0f : 0.05f;
        const double scale = i % 3 == 0 ? 10.0 : i % 3 == 1 ? 2000.0 : 500000.0;
        const auto coord = [&] { return float((rng.generateDouble() - 0.5) * scale); };
        const float x1 = coord(), y1 = coord();
        // Every fifth segment is vertical and every seventh horizontal; when both apply, the
        // segment is a single point.
        const float x2 = i % 5 == 0 ? x1 : coord();
        const float y2 = i % 7 == 0 ? y1 : coord();
        // A point along the segment or its extension, pushed off sideways by up to a few
        // tolerances at the current zoom.
        const float t = float(rng.generateDouble() * 1.4 - 0.2);
        // The sideways push is within ±60/zoom, three times the tolerance 20/zoom, so points fall
        // both near and far.
        const float off = float((rng.generateDouble() - 0.5) * 6 * 20.0 / tv::BaseZoom);
        const float px = x1 + t * (x2 - x1) + off;
        const float py = y1 + t * (y2 - y1) - off;
        const bool isNear = tv::IsNearLine(x1, y1, x2, y2, px, py, tv::BaseZoom, 20.0f);
        const bool far = tv::FarFromLineBox(x1, y1, x2, y2, px, py, 20.0f);
        near += isNear ? 1 : 0;
        ruledOut += far ? 1 : 0;
        // Only one direction is checked: the box may keep a far point, but it must never rule out
        // a near one.
        ASSERT_FALSE(isNear && far) << x1 << "," << y1 << " " << x2 << "," << y2 << " / " << px << ","
                                    << py << " zoom " << tv::BaseZoom;
    }
    tv::BaseZoom = savedZoom;
    // Both counts must be large, so neither outcome is left untested.
    EXPECT_GT(near, 10000);
    EXPECT_GT(ruledOut, 10000);
    // Clearly apart: ruled out; no zoom or a coordinate that is no number: never.
    EXPECT_TRUE(tv::FarFromLineBox(0, 0, 100, 0, 50, 500, 20.0f));
    // With zoom 0 the box rules nothing out, even for a point 500 away.
    tv::BaseZoom = 0.0f;
    EXPECT_FALSE(tv::FarFromLineBox(0, 0, 100, 0, 50, 500, 20.0f));
    tv::BaseZoom = savedZoom;
    // A NaN coordinate is never ruled out, so such a skirting is still handed to IsNearLine.
    EXPECT_FALSE(tv::FarFromLineBox(0, 0, 100, 0, std::numeric_limits<float>::quiet_NaN(), 500, 20.0f));
}

} // namespace

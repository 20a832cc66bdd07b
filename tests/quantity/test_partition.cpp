// Partitions: body, insulation, sealing and filling, with openings and reinforcement.
#include "examples_fixture.h"

#include "quantity/partition.h"

namespace {

using namespace qtytest;

const QString kPlus = QStringLiteral("+");
const QString kMinus = QStringLiteral("-");
const QString kFrame = QStringLiteral("軽鉄下地:65形");
const QString kBoard = QStringLiteral("石膏ボード:12.5");
const QString kReinforcement = QStringLiteral("軽鉄下地 開口補強:65形");
const QString kAreaType = QStringLiteral("水平長さ×入力値");

// Wraps tv::CalcPartitionSuryo for drawing "2"; recIndex and elemIndex of -1 compute the whole
// drawing, while a record and a line index ask for the single-line form used by the later tests.
tv::SuryoRec Partition(qint16 part, quint8& missing, int recIndex = -1, int elemIndex = -1,
                       quint8 withBaisu = 0, const QString& zumenNo = QStringLiteral("2"))
{
    // Seeded with a nonzero value so that a test expecting 0 proves the callee writes the
    // missing-height count itself instead of leaving the caller's value.
    missing = 7;
    return tv::CalcPartitionSuryo(zumenNo, missing, recIndex, elemIndex, part, withBaisu);
}

// Each row as "key = formula･…･mark | …".
QStringList Rows(const tv::SuryoRec& r)
{
    // Joins each row's names with "|" and its formula entries with " | ", so one string comparison
    // checks a row's key, every entry and their order at once.
    QStringList rows;
    for (const tv::SuryoRowRec& row : r.Rows)
        rows.append(row.Names.join(QChar(u'|')) + QStringLiteral(" = ") + row.Formulas.join(QStringLiteral(" | ")));
    return rows;
}

// Builds the expected text in the same shape as Rows, from a key and entries made by Entry.
QString RowText(const QString& key, const QStringList& entries)
{
    return key + QStringLiteral(" = ") + entries.join(QStringLiteral(" | "));
}

// The body is 3.60*2.70 = 9.72 less the door AD-1 at 0.80*2.00 = 1.60, so frame and board both
// total 8.12; the reinforcement runs the wall height twice plus the door width, 2.70*2+0.80 =
// 6.20.
TEST(PartitionExamples, BodyWithDoorAndReinforcement)
{
    tvtest::TestRoot root;
    LoadExamples(root);
    quint8 missing = 0;
    const tv::SuryoRec r = Partition(19, missing);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(r.Label, QStringLiteral("Partition"));
    EXPECT_EQ(r.BuiCode, 0);
    // Frame, board and reinforcement, in this order, which the indexed checks below rely on.
    ASSERT_EQ(r.Rows.size(), 3);

    const QStringList body{Entry(QStringLiteral("3.60*2.70"), {}, QStringLiteral("9.72"), kPlus, 1),
                           Entry(QStringLiteral("0.80*2.00"), {}, QStringLiteral("1.60"), kMinus, 1,
                                 QStringLiteral("AD-1"))};
    const tv::SuryoRowRec& frame = r.Rows.at(0);
    EXPECT_EQ(frame.Names, QStringList{kFrame});
    EXPECT_EQ(frame.Formulas, body);
    EXPECT_EQ(frame.Suryo, QStringLiteral("8.12"));
    EXPECT_EQ(frame.SetNo, 0);
    EXPECT_EQ(frame.Kousyus, QStringList{QStringLiteral("内装")});
    EXPECT_EQ(frame.Tanis, QStringList{QStringLiteral("m2")});
    EXPECT_EQ(frame.Details, (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_TRUE(frame.KeijoType.isEmpty());

    EXPECT_EQ(r.Rows.at(1).Names, QStringList{kBoard});
    EXPECT_EQ(r.Rows.at(1).Formulas, body);
    EXPECT_EQ(r.Rows.at(1).Suryo, QStringLiteral("8.12"));

    const tv::SuryoRowRec& reinforcement = r.Rows.at(2);
    EXPECT_EQ(reinforcement.Names, QStringList{kReinforcement});
    EXPECT_EQ(reinforcement.Tanis, QStringList{QStringLiteral("m")});
    EXPECT_EQ(reinforcement.Kousyus, QStringList{QStringLiteral("内装")});
    EXPECT_EQ(reinforcement.Formulas,
              QStringList{Entry(QStringLiteral("2.70*2+0.80"), {}, QStringLiteral("6.20"), kPlus, 1,
                                QStringLiteral("AD-1"))});
    EXPECT_EQ(reinforcement.Suryo, QStringLiteral("6.20"));
}

// Each part gives one row, and the door 0.80 wide is taken off the parts with two entries; for
// example, 3.60*4 = 14.40 less 0.80*2 = 1.60 gives 12.80. Parts 36 and 38 work from the height
// 2.70 alone and show no door entry.
TEST(PartitionExamples, InsulationSealingAndFilling)
{
    tvtest::TestRoot root;
    LoadExamples(root);
    struct Case {
        qint16 part;
        QStringList formulas;  // formula=quantity
        const char* total;
    };
    const Case cases[] = {
        {34, {"3.60*2.70=9.72", "0.80*2.00=1.60"}, "8.12"},
        {35, {"3.60*4=14.40", "0.80*2=1.60"}, "12.80"},
        {36, {"2.70*4=10.80"}, "10.80"},  // side option "2": both sides
        {37, {"3.60*2=7.20", "0.80=0.80"}, "6.40"},
        {38, {"2.70=2.70"}, "2.70"},  // side option "1": one side
    };
    for (const Case& c : cases) {
        quint8 missing = 0;
        const tv::SuryoRec r = Partition(c.part, missing);
        ASSERT_EQ(r.Rows.size(), 1) << c.part;
        QStringList formulas;
        for (const QString& e : r.Rows.at(0).Formulas) {
            // An entry split on kSep has the formula in field 0, the quantity in field 2 and the
            // element number in field 4, which must be 1 for the single wall line.
            const QStringList f = e.split(kSep);
            formulas.append(f.value(0) + QChar(u'=') + f.value(2));
            EXPECT_EQ(f.value(4), QStringLiteral("1")) << c.part;
        }
        EXPECT_EQ(formulas, c.formulas) << c.part;
        EXPECT_EQ(r.Rows.at(0).Suryo, QString::fromUtf8(c.total)) << c.part;
    }
}

// A partition record on drawing 2 (scale 1000) whose lines are given.
class PartitionTest : public ::testing::Test {
protected:
    // Rebuilds the store for each test, and looped tests call it again to start each case afresh.
    void SetUp() override
    {
        ClearAll();
        // The scale record sits at index 0, so every record added later has an index of 1 or more.
        tv::MainDList.append(ScaleRecord(QStringLiteral("2"), QStringLiteral("1000")));
        // Only the board line carries "要"; the last test shows that without it there is no
        // reinforcement row.
        AddSet(19, 0, {ItemLine(kFrame, QStringLiteral("内装"), QStringLiteral("m2"), kAreaType),
                       ItemLine(kBoard, QStringLiteral("内装"), QStringLiteral("m2"), kAreaType,
                                QStringLiteral("要"))});
        AddSet(35, 0, {ItemLine(QStringLiteral("シーリング:水平"), QStringLiteral("内装"),
                                QStringLiteral("m"), QStringLiteral("水平長さ"))});
        // Openings look up their width and height by key here: AD-1 is 800 by 2000, giving
        // 0.80*2.00, and AW-1 is 1600 by 1200, giving 1.60*1.20.
        AddSize(QStringLiteral("AD-1"), 800, 2000);
        AddSize(QStringLiteral("AW-1"), 1600, 1200);
    }

    // Appends a part-19 record on drawing 2 that holds the given lines and returns its index in
    // MainDList; after SetUp, the first record added is 1.
    int Record(const QList<tv::ElemRec>& lines)
    {
        tv::MainDRec r = qtytest::Record(QStringLiteral("2"), QStringLiteral("Partition"), {},
                                         QStringLiteral("19"));
        r.Lines = lines;
        tv::MainDList.append(r);
        return static_cast<int>(tv::MainDList.size()) - 1;
    }

    // A horizontal line from x 0 to 3.6 at height y, which shows in the formulas as the length
    // 3.60; the height text in millimetres appears in metres, so 2700 gives 2.70.
    static tv::ElemRec Wall(const QStringList& tuples, float y = 0, const QString& height = QStringLiteral("2700"))
    {
        return Line(19, 0, y, 3.6f, y, height, tuples);
    }

    // Appends an opening on drawing 2 at x, sized by key; a sill above 0 lifts it off the bottom
    // edge, as the window test shows.
    void Door(float x, const QString& key = QStringLiteral("AD-1"), const QString& sill = QStringLiteral("0"))
    {
        tv::MainDList.append(OpeningAt(QStringLiteral("2"), key, x, sill));
    }

    // Each Partition call overwrites it, after first setting it to 7.
    quint8 missing = 0;
};

// Two doors with the same key become one entry with a count factor: 0.80*2.00*2 = 3.20 comes off
// the body, and the reinforcement becomes (2.70*2+0.80)*2 = 12.40.
TEST_F(PartitionTest, EqualOpeningsAreGatheredWithTheirCount)
{
    Record({Wall({Tuple(19, 0)})});
    Door(1.0f);
    Door(2.5f);
    const tv::SuryoRec r = Partition(19, missing);
    EXPECT_EQ(Rows(r),
              (QStringList{RowText(kFrame, {Entry("3.60*2.70", {}, "9.72", kPlus, 1),
                                            Entry("0.80*2.00*2", {}, "3.20", kMinus, 1, "AD-1")}),
                           RowText(kBoard, {Entry("3.60*2.70", {}, "9.72", kPlus, 1),
                                            Entry("0.80*2.00*2", {}, "3.20", kMinus, 1, "AD-1")}),
                           RowText(kReinforcement,
                                   {Entry("(2.70*2+0.80)*2", {}, "12.40", kPlus, 1, "AD-1")})}));
}

// The window AW-1 sits 900 up. Its 1.60*1.20 = 1.92 leaves the frame, and its reinforcement is
// 5.40+3.20 = 8.60. Part 35 keeps the whole 3.60*4 = 14.40, whereas the door at sill 0 in the
// example data takes 0.80*2 off it.
TEST_F(PartitionTest, WindowDeductsItsAreaButNotFromTheBottomEdge)
{
    Record({Wall({Tuple(19, 0), Tuple(35, 0)})});
    Door(2.5f, QStringLiteral("AW-1"), QStringLiteral("900"));
    tv::SuryoRec r = Partition(19, missing);
    ASSERT_EQ(r.Rows.size(), 3);
    EXPECT_EQ(r.Rows.at(0).Formulas.value(1), Entry("1.60*1.20", {}, "1.92", kMinus, 1, "AW-1"));
    // A window is framed on four sides.
    EXPECT_EQ(r.Rows.at(2).Formulas,
              QStringList{Entry("2.70*2+1.60*2", {}, "8.60", kPlus, 1, "AW-1")});
    r = Partition(35, missing);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Formulas, QStringList{Entry("3.60*4", {}, "14.40", kPlus, 1)});
}

TEST_F(PartitionTest, ElementNumbersOverTheDrawingOrWithinTheRecord)
{
    // Status "0" marks the middle line deleted, so it gives no entry. The frame entries are
    // numbered 1 and 2, while the part-35 entries are numbered 1 and 3.
    tv::ElemRec deleted = Wall({Tuple(19, 0), Tuple(35, 0)}, 1);
    deleted.Status = QStringLiteral("0");
    Record({Wall({Tuple(19, 0), Tuple(35, 0)}), deleted, Wall({Tuple(19, 0), Tuple(35, 0)}, 2)});
    tv::SuryoRec r = Partition(19, missing);
    ASSERT_EQ(r.Rows.size(), 2);  // no reinforcement without openings
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry("3.60*2.70", {}, "9.72", kPlus, 1),
                           Entry("3.60*2.70", {}, "9.72", kPlus, 2)}));
    r = Partition(35, missing);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Formulas,
              (QStringList{Entry("3.60*4", {}, "14.40", kPlus, 1), Entry("3.60*4", {}, "14.40", kPlus, 3)}));
    // Two whole walls of 14.40 each.
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("28.80"));
}

TEST_F(PartitionTest, CountAndMultiplier)
{
    // An adjustment row reads target:sign:formula:quantity:comment. Target 1 names the frame line,
    // so only the frame row gets it, marked "追".
    tv::ElemRec twice = Wall({Tuple(19, 0, {QStringLiteral("1:-:0.5*2:1.00:補修")})});
    // Kasyo 2 appends "*2" to the wall's formula and doubles 9.72 to 19.44.
    twice.Kasyo = QStringLiteral("2");
    const int rec = Record({twice});
    Door(1.0f);
    tv::ZumenList[1].Name = QStringLiteral("2F");
    // With the multiplier 3 in force, 19.44*3 = 58.32, 1.60*3 = 4.80 and 1.00*3 = 3.00. The
    // reinforcement becomes 6.20*3 = 18.60, which shows the count never doubled it.
    SetBaisu(2, QStringLiteral("3"));

    // The count enters the formula; openings are not doubled by it.
    tv::SuryoRec r = Partition(19, missing);
    EXPECT_EQ(Rows(r).value(0),
              RowText(kFrame, {Entry("3.60*2.70*2", {}, "19.44", kPlus, 1),
                               Entry("0.80*2.00", {}, "1.60", kMinus, 1, "AD-1"),
                               Entry("0.5*2", {}, "1.00", kMinus, 1, "補修", "追")}));

    // The drawing's multiplier scales every quantity and no formula.
    r = Partition(19, missing, -1, -1, 1);
    EXPECT_EQ(Rows(r),
              (QStringList{RowText(kFrame, {Entry("3.60*2.70*2", {}, "58.32", kPlus, 1),
                                            Entry("0.80*2.00", {}, "4.80", kMinus, 1, "AD-1"),
                                            Entry("0.5*2", {}, "3.00", kMinus, 1, "補修", "追")}),
                           RowText(kBoard, {Entry("3.60*2.70*2", {}, "58.32", kPlus, 1),
                                            Entry("0.80*2.00", {}, "4.80", kMinus, 1, "AD-1")}),
                           RowText(kReinforcement, {Entry("2.70*2+0.80", {}, "18.60", kPlus, 1, "AD-1")})}));

    // The single-line form of the formula display never multiplies.
    r = Partition(19, missing, rec, 0, 1);
    // withBaisu 1 is passed here as well, yet the entry keeps the unscaled 19.44.
    EXPECT_EQ(r.Rows.value(0).Formulas.value(0), Entry("3.60*2.70*2", {}, "19.44", kPlus, 1));
}

TEST_F(PartitionTest, AdjustmentRowsApplyToTheNamedItemLines)
{
    AddSet(34, 0, {ItemLine(QStringLiteral("A:1"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType),
                   ItemLine(QStringLiteral("B:2"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType),
                   ItemLine(QStringLiteral("C:3"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
    Record({Wall({Tuple(34, 0, {QStringLiteral("1.3:-:0.5*2:1.00:補修"), QStringLiteral(":+:9:9.00:空"),
                                QStringLiteral("a:+:1:1.00:全")})})});
    const tv::SuryoRec r = Partition(34, missing);
    const QString base = Entry("3.60*2.70", {}, "9.72", kPlus, 1);
    const QString fix = Entry("0.5*2", {}, "1.00", kMinus, 1, "補修", "追");
    const QString all = Entry("1", {}, "1.00", kPlus, 1, "全", "追");
    EXPECT_EQ(Rows(r), (QStringList{RowText("A:1", {base, fix, all}), RowText("B:2", {base, all}),
                                    RowText("C:3", {base, fix, all})}));
}

// The same rule for the lines a target names as the other parts: a line named twice
// takes the row twice.
TEST_F(PartitionTest, AdjustmentTargetNamingALineTwice)
{
    AddSet(34, 0, {ItemLine(QStringLiteral("A:1"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType),
                   ItemLine(QStringLiteral("B:2"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
    Record({Wall({Tuple(34, 0, {QStringLiteral("1.1:-:0.5*2:1.00:補修"), QStringLiteral("2..0.9:+:1:1.00:")})})});
    const tv::SuryoRec r = Partition(34, missing);
    const QString base = Entry("3.60*2.70", {}, "9.72", kPlus, 1);
    const QString fix = Entry("0.5*2", {}, "1.00", kMinus, 1, "補修", "追");
    const QString two = Entry("1", {}, "1.00", kPlus, 1, {}, "追");
    EXPECT_EQ(Rows(r), (QStringList{RowText("A:1", {base, fix, fix}), RowText("B:2", {base, two})}));
}

TEST_F(PartitionTest, SideOptionOfVerticalParts)
{
    // Copies a default tuple and overwrites field 14, the side option, leaving every other field
    // as Tuple builds it.
    const auto withSide = [](int part, const QString& side) {
        QStringList f = Tuple(part, 0).split(kSep);
        f[14] = side;
        return f.join(kSep);
    };
    struct Case {
        qint16 part;
        const char* side;
        const char* formula;
    };
    // Part 36 uses the height twice per side and part 38 once per side; an empty option gives the
    // same result as "2".
    const Case cases[] = {
        {36, "1", "2.70*2"}, {36, "2", "2.70*4"}, {36, "", "2.70*4"},
        {38, "1", "2.70"},   {38, "2", "2.70*2"}, {38, "", "2.70*2"},
    };
    for (const Case& c : cases) {
        // Calls SetUp directly to drop the records of the previous case. The vertical sets are
        // added after it because SetUp does not define them.
        SetUp();
        AddSet(36, 0, {ItemLine(QStringLiteral("シーリング:垂直"), QStringLiteral("内装"), QStringLiteral("m"),
                                QStringLiteral("垂直長さ"))});
        AddSet(38, 0, {ItemLine(QStringLiteral("充填材:垂直"), QStringLiteral("内装"), QStringLiteral("m"),
                                QStringLiteral("垂直長さ"))});
        // The height is written in 0.05 m steps: 2690 mm gives 2.70.
        Record({Wall({withSide(c.part, QString::fromUtf8(c.side))}, 0, QStringLiteral("2690"))});
        // The door lies on the wall, yet each vertical part still gives a single entry.
        Door(1.0f);
        const tv::SuryoRec r = Partition(c.part, missing);
        ASSERT_EQ(r.Rows.size(), 1);
        EXPECT_EQ(r.Rows.at(0).Formulas.size(), 1) << c.part << c.side;
        EXPECT_EQ(r.Rows.at(0).Formulas.value(0).split(kSep).value(0), QString::fromUtf8(c.formula))
            << c.part << c.side;
    }
}

TEST_F(PartitionTest, SingleLineFormTakesTheLastTupleOfThePart)
{
    // A second set of part 35, so that the first wall's tuples name two different sets.
    AddSet(35, 1, {ItemLine(QStringLiteral("シーリング:耐火"), QStringLiteral("内装"), QStringLiteral("m"),
                            QStringLiteral("水平長さ"))});
    const int rec = Record({Wall({Tuple(35, 0), Tuple(35, 1), Tuple(35, -1)}), Wall({Tuple(35, 0)}, 2)});
    tv::SuryoRec r = Partition(35, missing, rec, 0);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Names, QStringList{QStringLiteral("シーリング:耐火")});
    EXPECT_EQ(r.Rows.at(0).Formulas, QStringList{Entry("3.60*4", {}, "14.40", kPlus, 1)});
    r = Partition(35, missing, rec, 1);
    EXPECT_EQ(r.Rows.value(0).Formulas, QStringList{Entry("3.60*4", {}, "14.40", kPlus, 2)});
    // The whole drawing computes every tuple.
    r = Partition(35, missing);
    // Set 0 gathers both walls' tuples, and set 1 gathers only the first wall's.
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows.at(0).Formulas.size(), 2);
    EXPECT_EQ(r.Rows.at(1).Formulas.size(), 1);
}

TEST_F(PartitionTest, NothingToComputeGivesNoRows)
{
    // Index 0 is the scale record that SetUp appends first.
    const int scale = 0;  // the scale record: not a partition record
    struct Case {
        const char* name;
        int recIndex;
        int elemIndex;
        const char* zumenNo;
    };
    // The only tuple has set -1, which the first case shows produces nothing.
    const int rec = Record({Wall({Tuple(35, -1)})});
    const Case cases[] = {
        {"set -1", -1, -1, "2"},
        {"other drawing", -1, -1, "3"},
        {"not a partition record", scale, 0, "2"},
        {"record out of range", 99, 0, "2"},
        {"line out of range", rec, 5, "2"},
        {"record of another drawing", rec, 0, "3"},
    };
    for (const Case& c : cases) {
        const tv::SuryoRec r = Partition(35, missing, c.recIndex, c.elemIndex, 0, QString::fromUtf8(c.zumenNo));
        EXPECT_TRUE(r.Rows.isEmpty()) << c.name;
        EXPECT_EQ(r.Label, QStringLiteral("Partition")) << c.name;
        // The helper seeded missing with 7, so 0 shows that each early return still clears it.
        EXPECT_EQ(missing, 0) << c.name;
    }
}

TEST_F(PartitionTest, MissingHeightIsReportedAndCountedAsZero)
{
    // An empty height adds 1 to missing and enters the formula as 0.00. With no opening there is
    // no reinforcement, which leaves only frame and board.
    Record({Wall({Tuple(19, 0)}, 0, QString())});
    const tv::SuryoRec r = Partition(19, missing);
    EXPECT_EQ(missing, 1);
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows.at(0).Formulas, QStringList{Entry("3.60*0.00", {}, "0.00", kPlus, 1)});
}

TEST_F(PartitionTest, ReinforcementKeyAndWorkType)
{
    struct Case {
        const char* first;
        const char* key;
    };
    // The key is the first line's name up to its first colon, then " 開口補強:", then the second
    // piece, or nothing when the name has no colon.
    const Case cases[] = {
        {"軽鉄下地:65形:@455", "軽鉄下地 開口補強:65形"},
        {"軽鉄下地", "軽鉄下地 開口補強:"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Drops the sets SetUp added, so set 19 holds only the two lines below.
        tv::KoumokuDList.clear();
        // The board line carries both "要" and the work type "木", and the reinforcement row takes
        // "木" from it.
        AddSet(19, 0, {ItemLine(QString::fromUtf8(c.first), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType),
                       ItemLine(kBoard, QStringLiteral("木"), QStringLiteral("m2"), kAreaType, QStringLiteral("要"))});
        // An adjustment for every line does not take the reinforcement's work type away.
        Record({Wall({Tuple(19, 0, {QStringLiteral("a:+:1:1.00:")})})});
        Door(1.0f);
        const tv::SuryoRec r = Partition(19, missing);
        const tv::SuryoRowRec* row = RowNamed(r, QString::fromUtf8(c.key));
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->Kousyus, QStringList{QStringLiteral("木")});
        // 6.20 is the bare 2.70*2+0.80, so the "a" adjustment adds nothing to the reinforcement.
        EXPECT_EQ(row->Suryo, QStringLiteral("6.20"));
    }
    // Without "要" there is no reinforcement.
    SetUp();
    tv::KoumokuDList.clear();
    AddSet(19, 0, {ItemLine(kFrame, QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
    Record({Wall({Tuple(19, 0)})});
    Door(1.0f);
    // Only the frame row remains.
    EXPECT_EQ(Partition(19, missing).Rows.size(), 1);
}

} // namespace

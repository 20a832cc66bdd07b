// Beam casings: the underside and the four faces of a beam footprint.
#include "examples_fixture.h"

namespace {

using namespace qtytest;

// Calculation type given to every item line that SetUp registers, so sets 2 and 6 take beam faces
// as area items.
const QString kAreaType = QStringLiteral("水平長さ×入力値");
const QString kPlus = QStringLiteral("+");

TEST(BeamExamples, TrapezoidUndersideAveragesTheLongEdges)
{
    // Each test builds its own root and loads the shared example data into it before looking up
    // the room.
    tvtest::TestRoot root;
    LoadExamples(root);
    const int room = RecordIndex(QStringLiteral("3"), QStringLiteral("3:事務室"));
    ASSERT_GE(room, 0);
    // Set 2 collects the underside: (6.00+5.50)*0.30/2 = 1.725, shown as 1.73.
    const tv::SuryoRec r = Calc(25, {room});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows.at(0).SetNo, 2);
    EXPECT_EQ(r.Rows.at(0).Names, (QStringList{QStringLiteral("PB:9.5"), QStringLiteral("塗装:EP")}));
    EXPECT_EQ(r.Rows.at(0).Formulas,
              QStringList{Entry(QStringLiteral("(6.00+5.50)*0.30/2"), {}, QStringLiteral("1.73"), kPlus, 1)});
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("1.73"));
    // The faces on P0-P1, P1-P2, P2-P3 and P3-P0 (the slanted end is 0.58 m, written 0.60).
    EXPECT_EQ(r.Rows.at(1).SetNo, 4);
    EXPECT_EQ(r.Rows.at(1).Formulas,
              (QStringList{Entry(QStringLiteral("6.00*0.60"), {}, QStringLiteral("3.60"), kPlus, 1),
                           Entry(QStringLiteral("0.30*0.60"), {}, QStringLiteral("0.18"), kPlus, 1),
                           Entry(QStringLiteral("5.50*0.60"), {}, QStringLiteral("3.30"), kPlus, 1),
                           Entry(QStringLiteral("0.60*0.60"), {}, QStringLiteral("0.36"), kPlus, 1)}));
    // The four faces sum as 3.60+0.18+3.30+0.36 = 7.44.
    EXPECT_EQ(r.Rows.at(1).Suryo, QStringLiteral("7.44"));
    EXPECT_EQ(r.Rows.at(1).Details, QStringList(4, QStringLiteral("3:事務室")));
}

// A beam on drawing 1 (scale 1000) with the footprint P0 (0, 0), P1 (6, 0), P2 (6, 0.3),
// P3 (p3x, 0.3), 300 wide and 600 deep.
class BeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ClearAll resets the global lists, so the scale record always lands at index 0 of
        // MainDList and rooms follow it.
        ClearAll();
        tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("1000")));
        AddSet(25, 2, {ItemLine(QStringLiteral("PB:9.5"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
        AddSet(25, 6, {ItemLine(QStringLiteral("見切:"), QStringLiteral("内装"), QStringLiteral("m2"), kAreaType)});
    }

    // The first tuple in faceSets is the underside and the next four are the faces P0-P1, P1-P2,
    // P2-P3 and P3-P0; a set of -1 leaves that part without a set.
    static tv::ElemRec Beam(const QList<int>& faceSets, float p2x = 6.0f, float p3x = 0.0f,
                            const QString& value = QStringLiteral("300･600"))
    {
        tv::ElemRec e = RectArea(25, 0, 0, 6.0f, 0.3f, 2);
        e.Shape = QStringLiteral("5");
        // Coords holds the four x values joined by kSep, then a colon and the y values; p2x and
        // p3x move the far ends of the two long edges.
        e.Coords = QStringList{QStringLiteral("0"), QStringLiteral("6"), QString::number(p2x),
                               QString::number(p3x)}
                       .join(kSep)
                   + QStringLiteral(":0･0･0.3･0.3");
        // Value is width and depth in millimetres, so the default "300･600" gives 0.30 and 0.60.
        e.Value = value;
        e.KoumokuList.clear();
        for (int s : faceSets)
            e.KoumokuList.append(Tuple(25, s));
        return e;
    }

    int Room(const tv::ElemRec& beam)
    {
        tv::MainDRec r = Record(QStringLiteral("1"), QStringLiteral("1:居室"));
        r.Areas.append(beam);
        tv::MainDList.append(r);
        // The returned index is the room's position in MainDList, ready to pass to Calc.
        return static_cast<int>(tv::MainDList.size()) - 1;
    }

    static QStringList FormulasOf(const tv::SuryoRowRec& row)
    {
        QStringList f;
        for (const QString& e : row.Formulas)
            f.append(e.split(kSep).value(0) + QChar(u'=') + e.split(kSep).value(2));
        return f;
    }
};

TEST_F(BeamTest, EachFaceCarriesItsOwnSet)
{
    // Set 2 takes the underside 6.00*0.30 = 1.80 and both long faces at 6.00*0.60 = 3.60, for
    // 9.00; set 6 takes the two 0.30 m ends.
    tv::SuryoRec r = Calc(25, {Room(Beam({2, 2, 6, 2, 6}))});
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(FormulasOf(r.Rows.at(0)),
              (QStringList{"6.00*0.30=1.80", "6.00*0.60=3.60", "6.00*0.60=3.60"}));
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("9.00"));
    EXPECT_EQ(FormulasOf(r.Rows.at(1)), (QStringList{"0.30*0.60=0.18", "0.30*0.60=0.18"}));

    // A face without a set gives nothing; the others are unaffected.
    SetUp();
    r = Calc(25, {Room(Beam({2, 2, -1, 2, -1}))});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows.at(0).Suryo, QStringLiteral("9.00"));
}

TEST_F(BeamTest, FormulaVariants)
{
    struct Case {
        const char* name;
        tv::ElemRec beam;
        QStringList formulas;
    };
    // Only two tuples, so just the underside and the P0-P1 face appear, each multiplied by the
    // coefficient: 1.80*2 = 3.60 and 3.60*2 = 7.20.
    tv::ElemRec coef = Beam({2, 2});
    coef.Coef = QStringLiteral("2");
    tv::ElemRec kasyo = Beam({2});
    kasyo.Kasyo = QStringLiteral("3");
    const Case cases[] = {
        {"coefficient", coef, {"6.00*0.30*2=3.60", "6.00*0.60*2=7.20"}},
        // The count is shown with the entry; it does not multiply.
        {"count", kasyo, {"6.00*0.30=1.80"}},
        // Long edges one 0.05 m step apart make the underside a trapezoid.
        {"one step apart", Beam({2}, 5.95f), {"(6.00+5.95)*0.30/2=1.79"}},
        {"size not a number", Beam({2, 2}, 6.0f, 0.0f, QStringLiteral("幅･成")),
         {"6.00*0.00=0.00", "6.00*0.00=0.00"}},
        // Width and depth keep every place their boxes took; the product is exact.
        {"sizes in millimetres", Beam({2, 2}, 6.0f, 0.0f, QStringLiteral("305･612.5")),
         {"6.00*0.305=1.83", "6.00*0.6125=3.68"}},
    };
    for (const Case& c : cases) {
        // Each case is calculated from a cleared state, so rooms from earlier cases do not remain
        // in MainDList.
        SetUp();
        const tv::SuryoRec r = Calc(25, {Room(c.beam)});
        ASSERT_EQ(r.Rows.size(), 1) << c.name;
        EXPECT_EQ(FormulasOf(r.Rows.at(0)), c.formulas) << c.name;
    }
    SetUp();
    const tv::SuryoRec r = Calc(25, {Room(kasyo)});
    EXPECT_EQ(r.Rows.at(0).Formulas.at(0).split(kSep).value(1), QStringLiteral("3"));
}

TEST_F(BeamTest, AdjustmentRowsFollowEveryFace)
{
    AddSet(25, 8, {ItemLine(QStringLiteral("装飾:"), QStringLiteral("内装"), QStringLiteral("m2"),
                            QStringLiteral("平面積"))});
    tv::ElemRec beam = Beam({2});
    // A set of another calculation type has no base, only its typed rows; so has a tuple
    // past the fifth, which stands on no face.
    beam.KoumokuList.append(Tuple(25, 8, {QStringLiteral("a:+:1.2*0.3::梁端")}));
    for (int i = 0; i < 3; ++i)
        beam.KoumokuList.append(Tuple(25, -1));
    beam.KoumokuList.append(Tuple(25, 6, {QStringLiteral("1:-:0.5::欠込")}));
    tv::ZumenList[0].Name = QStringLiteral("1F");
    // With a multiplier of 2 on drawing 1, every result doubles: 1.80 becomes 3.60, 1.2*0.3
    // becomes 0.72 and 0.5 becomes 1.00.
    SetBaisu(1, QStringLiteral("2"));
    const tv::SuryoRec r = Calc(25, {Room(beam)}, -1, 1);
    // Rows follow the sets in tuple order: 2, 8, then 6.
    ASSERT_EQ(r.Rows.size(), 3);
    EXPECT_EQ(FormulasOf(r.Rows.at(0)), QStringList{"6.00*0.30=3.60"});
    EXPECT_EQ(r.Rows.at(1).Formulas,
              QStringList{Entry(QStringLiteral("1.2*0.3"), {}, QStringLiteral("0.72"), kPlus, 1,
                                QStringLiteral("梁端"), QStringLiteral("追"))});
    EXPECT_EQ(r.Rows.at(2).Formulas,
              QStringList{Entry(QStringLiteral("0.5"), {}, QStringLiteral("1.00"), QStringLiteral("-"), 1,
                                QStringLiteral("欠込"), QStringLiteral("追"))});
}

} // namespace

// Compartment hit tests: point in outline, the compartment under a point, and points on
// the line elements of a compartment.
#include "store/hittest.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QString kSquareX = QStringLiteral("0･10･10･0･0");
const QString kSquareY = QStringLiteral("0･0･10･10･0");
const QString kDiamondX = QStringLiteral("0･5･10･5･0");
const QString kDiamondY = QStringLiteral("5･0･5･10･5");

// The store and the editor state the hit tests read, put back after each test.
class HitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedList_ = MainDList;
        savedZumen_ = CurZumenNo;
        savedBase_ = BaseZoom;
        MainDList.clear();
        CurZumenNo = QStringLiteral("1");
        BaseZoom = 200;
    }
    void TearDown() override
    {
        MainDList = savedList_;
        CurZumenNo = savedZumen_;
        BaseZoom = savedBase_;
    }

    // A compartment record as the trace editor stores it.
    static MainDRec Compartment(const QString& zumen, const QString& name, const QString& xs,
                                const QString& ys, float labelX, float labelY)
    {
        MainDRec r;
        r.Status = kStatusAlive;
        r.ZumenNo = zumen;
        r.Kind = kKindNaisou;
        r.Name = QStringLiteral("K%1:%2:%3").arg(MainDList.size()).arg(zumen, name);
        r.BuiCode = QStringLiteral("-1");
        r.Info[0] = QStringLiteral("200");
        r.Info[1] = QStringLiteral("0");
        r.Info[3] = xs;
        r.Info[4] = ys;
        r.Info[5] = QString::number(labelX);
        r.Info[6] = QString::number(labelY);
        return r;
    }

    static MainDRec Square(const QString& zumen, float x0, float y0, float x1, float y1,
                           float labelX, float labelY)
    {
        const QString xs = QStringLiteral("%1･%2･%2･%1･%1").arg(x0).arg(x1);
        const QString ys = QStringLiteral("%1･%1･%2･%2･%1").arg(y0).arg(y1);
        return Compartment(zumen, QStringLiteral("室"), xs, ys, labelX, labelY);
    }

    static ElemRec Line(const QString& code, const QString& coords, const QString& status = kElemLive)
    {
        ElemRec e;
        e.Status = status;
        e.BuiCode = code;
        e.Coords = coords;
        return e;
    }

private:
    QList<MainDRec> savedList_;
    QString savedZumen_;
    float savedBase_ = 200;
};

struct InsideRow {
    float x, y;
    bool inside;
    const char* why;
};

} // namespace

// ---- Point in outline -----------------------------------------------------------------

TEST_F(HitTest, PointInSquare)
{
    const InsideRow rows[] = {
        {5, 5, true, "meets the right edge running down"},
        {15, 5, false, "no crossing"},
        {-5, 5, false, "left edge up, right edge down"},
        {10, 5, true, "on the right edge"},
        {0, 5, false, "on the left edge: both vertical edges count"},
        {10.01f, 5, true, "a crossing 0.01 behind the ray's start is admitted"},
        {10.03f, 5, false, "0.03 behind is not"},
        {-0.01f, 5, false, "just left of the left edge"},
        {5, 0.05f, true, "near the corner (10, 0): a vertex crossing at the edge's start"},
        {5, 0, true, "on the top edge: the corner counts once"},
        {5, 10, true, "on the bottom edge"},
        {5, -0.02f, true, "0.02 above: still within the crossing tolerance of the corner"},
        {5, -0.05f, false, "0.05 above: outside"},
        {5, 10.05f, false, "below the bottom"},
    };
    for (const InsideRow& r : rows)
        EXPECT_EQ(IsInPolygon(PointRec{r.x, r.y}, kSquareX, kSquareY), r.inside)
            << r.x << "," << r.y << ": " << r.why;
}

TEST_F(HitTest, PointInDiamondPoolsCrossingsAtVertices)
{
    const InsideRow rows[] = {
        {-5, 0, false, "touches the top corner: up-end and down-start cancel"},
        {2, 5, true, "passes through the right corner: counted once"},
        {5, 5, true, "centre"},
        {-5, 10, false, "touches the bottom corner"},
        {5, 0.05f, true, "just below the top corner"},
        {5, -0.05f, false, "just above the top corner"},
        {-5, 5, false, "through both side corners from outside"},
        {9, 2, false, "beside the upper right edge"},
        {7, 6, true, "inside, one plain crossing"},
    };
    for (const InsideRow& r : rows)
        EXPECT_EQ(IsInPolygon(PointRec{r.x, r.y}, kDiamondX, kDiamondY), r.inside)
            << r.x << "," << r.y << ": " << r.why;
}

TEST_F(HitTest, PointInConcaveOutlines)
{
    // An L: the notch is the lower right quarter of a 20 x 20 square (y grows down).
    const QString lx = QStringLiteral("0･20･20･10･10･0･0");
    const QString ly = QStringLiteral("0･0･10･10･20･20･0");
    const InsideRow lRows[] = {
        {15, 15, false, "in the notch"},
        {5, 15, true, "in the lower arm"},
        {15, 5, true, "in the right arm"},
        {5, 10, true, "the ray runs along the notch's edge through two vertices"},
        {-3, 10, false, "the same ray from outside"},
    };
    for (const InsideRow& r : lRows)
        EXPECT_EQ(IsInPolygon(PointRec{r.x, r.y}, lx, ly), r.inside)
            << "L " << r.x << "," << r.y << ": " << r.why;

    // A U opening towards the top of the screen, the ray through the two inner corners.
    const QString ux = QStringLiteral("0･3･3･6･6･9･9･0･0");
    const QString uy = QStringLiteral("0･0･7･7･0･0･10･10･0");
    const InsideRow uRows[] = {
        {1, 7, true, "left leg, ray through both inner corners"},
        {4, 7, false, "on the opening's edge, right of the left leg's corner"},
        {4, 3, false, "in the opening"},
        {4, 8.5f, true, "in the bridge"},
        {8, 3, true, "right leg"},
    };
    for (const InsideRow& r : uRows)
        EXPECT_EQ(IsInPolygon(PointRec{r.x, r.y}, ux, uy), r.inside)
            << "U " << r.x << "," << r.y << ": " << r.why;
}

TEST_F(HitTest, OutlinesWithoutAreaOrBeyondTheRay)
{
    const PointRec pt{5, 5};
    EXPECT_FALSE(IsInPolygon(pt, QStringLiteral("0･10"), QStringLiteral("0･10")));
    EXPECT_FALSE(IsInPolygon(pt, QStringLiteral("5"), QStringLiteral("5")));
    EXPECT_FALSE(IsInPolygon(pt, QString(), QString()));
    // A y list shorter than the x list reads the missing entries as 0 instead of failing.
    EXPECT_FALSE(IsInPolygon(pt, kSquareX, QStringLiteral("0･0")));
    // The ray reaches 10000 to the right: an edge farther away is not seen.
    const QString bigX = QStringLiteral("0･20000･20000･0･0");
    EXPECT_FALSE(IsInPolygon(pt, bigX, kSquareY));
    EXPECT_TRUE(IsInPolygon(PointRec{15000, 5}, bigX, kSquareY));
}

// ---- Compartment under a point --------------------------------------------------------

TEST_F(HitTest, NestedCompartmentsGoToTheNearestLabel)
{
    // B is the big room; A lies inside it.
    MainDList << Square("1", 0, 0, 100, 100, 50, 50);   // 0: B
    MainDList << Square("1", 10, 10, 30, 30, 20, 20);   // 1: A
    int index = -7;
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{25, 25}, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{70, 70}, index));  // only B contains it
    EXPECT_EQ(index, 0);

    // B's label drawn inside A, nearer to the point than A's own label: B wins.
    MainDList[0].Info[5] = QStringLiteral("28");
    MainDList[0].Info[6] = QStringLiteral("28");
    MainDList[1].Info[5] = QStringLiteral("12");
    MainDList[1].Info[6] = QStringLiteral("12");
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{27, 27}, index));
    EXPECT_EQ(index, 0);
}

TEST_F(HitTest, EqualDistancesKeepTheFirstInStoreOrder)
{
    MainDList << Square("1", 0, 0, 10, 10, 2, 5);
    MainDList << Square("1", 0, 0, 10, 10, 8, 5);
    int index = -1;
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{6, 5}, index));
    EXPECT_EQ(index, 1);
}

TEST_F(HitTest, OnlyLiveCompartmentsOfTheOpenDrawingCount)
{
    MainDList << Square("2", 0, 0, 10, 10, 5, 5);   // another drawing
    MainDList << Square("1", 0, 0, 10, 10, 5, 5);   // deleted
    MainDList.last().Status = QStringLiteral("del");
    MainDList << Square("1", 0, 0, 10, 10, 5, 5);   // removed scale mark
    MainDList.last().Status = QStringLiteral("dell");
    MainDList << Square("1", 0, 0, 10, 10, 5, 5);   // a group record: no ":" in the name
    MainDList.last().Name = QStringLiteral("Partition");
    MainDList << Square("1", 0, 0, 10, 10, 1, 1);   // 4: the live one, label farther away

    int index = -1;
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 4);

    MainDList[4].ZumenNo = QStringLiteral("3");
    index = 42;
    MessageScript script;
    EXPECT_FALSE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 42);
    EXPECT_TRUE(script.messages.isEmpty());  // records exist: no message
}

TEST_F(HitTest, EmptyStoreAsksForACompartment)
{
    MessageScript script;
    int index = 42;
    EXPECT_FALSE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 42);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("入力には最低1個の区画が必要です。"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::Ok);
}

TEST_F(HitTest, PointOutsideEveryCompartment)
{
    MainDList << Square("1", 0, 0, 10, 10, 5, 5);
    MessageScript script;
    int index = 42;
    EXPECT_FALSE(FindKukakuAtPoint(PointRec{50, 50}, index));
    EXPECT_EQ(index, 42);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(HitTest, AFarLabelIsNeverChosen)
{
    // The outline contains the point but its label lies 100000 away: no compartment is
    // chosen, and the answer says so rather than leaving a stale index behind.
    MainDList << Square("1", 0, 0, 10, 10, 100005, 5);
    int index = 42;
    EXPECT_FALSE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 42);
    // Just inside the limit it is chosen.
    MainDList[0].Info[5] = QStringLiteral("99990");
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 0);
    // A nearer compartment behind a far one still wins.
    MainDList[0].Info[5] = QStringLiteral("100005");
    MainDList << Square("1", 0, 0, 10, 10, 5, 5);
    EXPECT_TRUE(FindKukakuAtPoint(PointRec{5, 5}, index));
    EXPECT_EQ(index, 1);
}

// ---- Points on line elements ----------------------------------------------------------

TEST_F(HitTest, PointsOnLineElementsOfAPart)
{
    MainDRec room = Square("1", 0, 0, 10, 10, 5, 5);
    room.Lines << Line(QStringLiteral("-1"), QStringLiteral("0･0･10･0"));
    room.Lines << Line(QStringLiteral("14"), QStringLiteral("0･0･10･0"));
    room.Lines << Line(QStringLiteral("22"), QStringLiteral("5･5･5.0005･5"));  // very short
    room.Lines << Line(QStringLiteral("23"), QStringLiteral("3･3･3.0005･3"), QStringLiteral("0"));
    room.Lines << Line(QStringLiteral("16"), QStringLiteral("7･7"));  // lost its end point
    MainDList << room;

    struct Row {
        QList<PointRec> pts;
        const char* code;
        bool clear;
        const char* why;
    };
    const Row rows[] = {
        {{{5, 0}}, "14", true, "exactly on a line of length 10: the bias keeps it clear"},
        {{{5, 5}}, "22", false, "on a line shorter than 0.001"},
        {{{5, 5}}, "14", true, "the short line belongs to another part"},
        {{{1, 1}, {5, 5}}, "22", false, "the second point is on it"},
        {{{1, 1}, {2, 2}}, "22", true, "no point near it"},
        {{{3, 3}}, "23", false, "a deleted element still takes part"},
        {{{7, 7}}, "16", true, "a line without its four coordinates is skipped"},
        {{}, "22", true, "no points"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsClearOfBuiLines(r.pts, 0, QString::fromUtf8(r.code)), r.clear) << r.why;

    // The scale of the test is BaseZoom: at 1 a point on the long line is near it.
    BaseZoom = 1;
    EXPECT_FALSE(IsClearOfBuiLines({PointRec{5, 0}}, 0, QStringLiteral("14")));
}

TEST_F(HitTest, OnlyACompartmentOfTheOpenDrawingIsExamined)
{
    MainDRec room = Square("1", 0, 0, 10, 10, 5, 5);
    room.Lines << Line(QStringLiteral("22"), QStringLiteral("5･5･5.0005･5"));
    const QList<PointRec> pts{PointRec{5, 5}};
    const QString code = QStringLiteral("22");

    MainDList << room;
    EXPECT_FALSE(IsClearOfBuiLines(pts, 0, code));

    struct Change {
        const char* what;
        void (*apply)(MainDRec&);
    };
    const Change changes[] = {
        {"another drawing", [](MainDRec& r) { r.ZumenNo = QStringLiteral("2"); }},
        {"deleted", [](MainDRec& r) { r.Status = QStringLiteral("del"); }},
        {"a group record", [](MainDRec& r) { r.Name = QStringLiteral("Wall"); }},
    };
    for (const Change& c : changes) {
        MainDList[0] = room;
        c.apply(MainDList[0]);
        EXPECT_TRUE(IsClearOfBuiLines(pts, 0, code)) << c.what;
    }
    MainDList[0] = room;
    EXPECT_TRUE(IsClearOfBuiLines(pts, -1, code));
    EXPECT_TRUE(IsClearOfBuiLines(pts, 1, code));
}

// Openings deducted along a wall or partition line.
#include "examples_fixture.h"

#include "quantity/kaiko.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace qtytest;

// A 3.60 m line on drawing 1 (scale 1000) with the door AD-1 (800 x 2000, sill 0) at 1.00
// and the window AW-1 (1600 x 1200, sill 1000) at 2.50.
class KaikoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearAll();
        AddSize(QStringLiteral("AD-1"), 800, 2000);
        AddSize(QStringLiteral("AW-1"), 1600, 1200, 1000);
        tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
        tv::MainDList.append(OpeningAt("1", QStringLiteral("AW-1"), 2.5f, QStringLiteral("1000")));
    }

    QStringList Rows(qint16 part, const QString& height, float x2 = 3.6f)
    {
        kaikoH = -1;
        return tv::CalcKaikoKoujyo(QStringLiteral("1"), part, 0, 0, x2, 0, height, 1000.0f,
                                   kaikoH, sizes);
    }

    float kaikoH = -1;
    QStringList sizes;
};

TEST_F(KaikoTest, HeightBandsClipTheOpenings)
{
    struct Case {
        const char* height;
        QStringList rows;
    };
    const QString door = QStringLiteral("0.80*2.00･1.60･AD-1･0.80");
    const QString window = QStringLiteral("1.60*1.20･1.92･AW-1･1.60*2");
    const Case cases[] = {
        {"2400", {door, window}},
        // The window's top (2.20) lies above the wall: deducted up to the wall's height.
        {"2000", {door, QStringLiteral("1.60*1.00･1.60･AW-1･1.60*2")}},
        // A wall above a dado: the door loses the part below 0.90, the window keeps its height.
        {"900-2400", {QStringLiteral("0.80*1.10･0.88･AD-1･0.80"), window}},
        // A "+" typed in front of a height means nothing.
        {"+2400", {door, window}},
        {"+900-+2400", {QStringLiteral("0.80*1.10･0.88･AD-1･0.80"), window}},
        // Nor does a band deduct above its top.
        {"900-2000", {QStringLiteral("0.80*1.10･0.88･AD-1･0.80"),
                      QStringLiteral("1.60*1.00･1.60･AW-1･1.60*2")}},
        // A window whose sill lies at the wall's top leaves nothing to deduct.
        {"1000", {QStringLiteral("0.80*1.00･0.80･AD-1･0.80")}},
    };
    for (const Case& c : cases) {
        sizes.clear();
        EXPECT_EQ(Rows(16, QString::fromUtf8(c.height)), c.rows) << c.height;
        // Only the door stands on the floor; the sill of the last crossing opening is kept.
        EXPECT_EQ(sizes, QStringList{QStringLiteral("0.80")}) << c.height;
        EXPECT_FLOAT_EQ(kaikoH, 1.0f) << c.height;
    }
}

TEST_F(KaikoTest, FormulaAndTermFollowThePart)
{
    struct Case {
        qint16 part;
        QStringList rows;
    };
    const QStringList area{QStringLiteral("0.80*2.00･1.60･AD-1･0.80"),
                           QStringLiteral("1.60*1.20･1.92･AW-1･1.60*2")};
    const Case cases[] = {
        // The bottom edge is interrupted only by an opening standing on the floor.
        {14, {QStringLiteral("0.80･0.80･AD-1･")}},
        {37, {QStringLiteral("0.80･0.80･AD-1･")}},
        {35, {QStringLiteral("0.80*2･1.60･AD-1･")}},
        {16, area},
        {19, area},
        {20, area},
        {22, area},
        {34, area},
        // Other parts have no openings.
        {1, {}},
        {23, {}},
    };
    for (const Case& c : cases) {
        sizes.clear();
        EXPECT_EQ(Rows(c.part, QStringLiteral("2400")), c.rows) << c.part;
        // The window still sets the sill and the door still reports its width.
        EXPECT_FLOAT_EQ(kaikoH, 1.0f) << c.part;
        EXPECT_EQ(sizes, QStringList{QStringLiteral("0.80")}) << c.part;
    }
}

TEST_F(KaikoTest, DadoWallDeductsWhatLiesAboveTheBandsLowerBound)
{
    // Door: 0 + 2.00 - 0.90; window: its sill lies above the lower bound, nothing.
    EXPECT_EQ(Rows(22, QStringLiteral("900-2400")),
              QStringList{QStringLiteral("0.80*1.10･0.88･AD-1･0.80")});
    // A band above the door's top: nothing at all.
    EXPECT_EQ(Rows(22, QStringLiteral("2500-3000")), QStringList{});
}

TEST_F(KaikoTest, OnlyOpeningsOfTheDrawingCrossingTheLineCount)
{
    ClearAll();
    AddSize(QStringLiteral("AD-1"), 800, 2000);
    sizes = QStringList{QStringLiteral("kept")};
    EXPECT_EQ(Rows(16, QStringLiteral("2400")), QStringList{});
    EXPECT_FLOAT_EQ(kaikoH, 0.0f);

    tv::MainDList.append(OpeningAt("2", QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
    tv::MainDList.last().Status = QStringLiteral("del");
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 4.0f, QStringLiteral("0")));
    tv::MainDRec noLine = Record("1", QStringLiteral("Kaiko"), {}, QStringLiteral("5"));
    noLine.Info[2] = QStringLiteral("AD-1");
    tv::MainDList.append(noLine);
    EXPECT_EQ(Rows(16, QStringLiteral("2400")), QStringList{});
    EXPECT_FLOAT_EQ(kaikoH, 0.0f);
    EXPECT_EQ(sizes, QStringList{QStringLiteral("kept")});
}

TEST_F(KaikoTest, AnOpeningJustPastTheEndStillCrossesWithinTheTolerance)
{
    ClearAll();
    AddSize(QStringLiteral("AD-1"), 800, 2000);
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 3.62f, QStringLiteral("0")));
    EXPECT_EQ(Rows(16, QStringLiteral("2400")).size(), 1);
    tv::MainDList.last().Lines[0].Coords = LineCoords(3.63f, -0.1f, 3.63f, 0.1f);
    EXPECT_EQ(Rows(16, QStringLiteral("2400")).size(), 0);
}

TEST_F(KaikoTest, AnOpeningWiderThanTheLineIsCutToItsLength)
{
    sizes.clear();
    const QStringList rows = Rows(16, QStringLiteral("2400"), 1.2f);
    // Only the door at 1.00 crosses a 1.20 m line; it is narrower. Put the window on it.
    ASSERT_EQ(rows.size(), 1);
    tv::MainDList[1].Lines[0].Coords = LineCoords(0.6f, -0.1f, 0.6f, 0.1f);
    EXPECT_EQ(Rows(16, QStringLiteral("2400"), 1.2f),
              (QStringList{QStringLiteral("0.80*2.00･1.60･AD-1･0.80"),
                           QStringLiteral("1.20*1.20･1.44･AW-1･1.20*2")}));
}

TEST_F(KaikoTest, SizeComesFromTheListOrFromTheOpeningRecord)
{
    ClearAll();
    // Not in the size list: the width and height stored with the opening are used.
    tv::MainDList.append(Opening("1", QStringLiteral("SD-9"), 1, -0.1f, 1, 0.1f,
                                 QStringLiteral("0"), QStringLiteral("900"),
                                 QStringLiteral("1800")));
    // Neither: no row, no width, but its sill is still reported.
    tv::MainDList.append(OpeningAt("1", QStringLiteral("XX-1"), 2.0f, QStringLiteral("300")));
    sizes.clear();
    EXPECT_EQ(Rows(16, QStringLiteral("2400")),
              QStringList{QStringLiteral("0.90*1.80･1.62･SD-9･0.90")});
    EXPECT_EQ(sizes, QStringList{QStringLiteral("0.90")});
    EXPECT_FLOAT_EQ(kaikoH, 0.3f);
}

// A fitting whose size the list can't give (W or H beyond or below what the size window
// takes, or a row whose W or H is no number a single holds) is not passed over and not
// worked out from a figure that can't be trusted: its row is written "?", which every total
// leaves out and names. The largest size the window takes is worked out as any other.
TEST_F(KaikoTest, ASizeTheListCantGiveIsNamedNotPassedOver)
{
    ClearAll();
    AddSize(QStringLiteral("XL-1"), 30000, 30000);  // the largest: cut to the line and the wall
    AddSize(QStringLiteral("AD-1"), 800, 2000);
    AddSize(QStringLiteral("XL-2"), 30000.5f, 2000);
    AddSize(QStringLiteral("XL-3"), -800, 2000);
    AddSize(QStringLiteral("XL-4"), 800, 3e38f);
    tv::TateguUnreadSizeKeys = {QStringLiteral("XL-5")};
    const struct {
        const char* key;
        float x;
    } placed[] = {{"XL-1", 0.5f}, {"AD-1", 1.0f}, {"XL-2", 1.5f}, {"XL-3", 2.0f},
                  {"XL-4", 2.5f}, {"XL-5", 3.0f}, {"XX-1", 3.2f}};
    for (const auto& p : placed)
        tv::MainDList.append(OpeningAt("1", QString::fromLatin1(p.key), p.x, QStringLiteral("0")));
    // A fitting outside the list whose stored width is beyond any single.
    tv::MainDList.append(Opening("1", QStringLiteral("SD-9"), 3.4f, -0.1f, 3.4f, 0.1f, QStringLiteral("0"),
                                 QStringLiteral("1e60"), QStringLiteral("2000")));
    const QString unknown = QStringLiteral("?*?･0.00･%1･?");
    sizes.clear();
    EXPECT_EQ(Rows(16, QStringLiteral("2400")),
              (QStringList{QStringLiteral("3.60*2.40･8.64･XL-1･3.60"), QStringLiteral("0.80*2.00･1.60･AD-1･0.80"),
                           unknown.arg(QStringLiteral("XL-2")), unknown.arg(QStringLiteral("XL-3")),
                           unknown.arg(QStringLiteral("XL-4")), unknown.arg(QStringLiteral("XL-5")),
                           unknown.arg(QStringLiteral("SD-9"))}));
    // The skirting can't take off a door of unknown width either.
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("3.60"), QStringLiteral("0.80"), QStringLiteral("?"),
                                  QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"),
                                  QStringLiteral("?")}));
    // The bottom edge: a window, whatever its size, doesn't touch it.
    tv::MainDList.append(OpeningAt("1", QStringLiteral("XL-2"), 0.2f, QStringLiteral("1000")));
    const QStringList edge = Rows(14, QStringLiteral("2400"));
    EXPECT_EQ(edge.value(2), QStringLiteral("?･0.00･XL-2･"));
    EXPECT_EQ(edge.size(), 7);
}

// The wall keeps the row of the opening it can't deduct, leaves it out of its total and
// names itself, as it does for any quantity that can't be computed.
TEST(KaikoEngine, AWallNamesTheOpeningItCannotDeduct)
{
    ClearAll();
    tv::ZumenList[0].Name = QStringLiteral("1F");
    tv::MainDList.append(ScaleRecord(QStringLiteral("1"), QStringLiteral("1")));
    AddSet(16, 3, {ItemLine(QStringLiteral("石膏ボード:12.5"), QStringLiteral("内装"), QStringLiteral("m2"),
                            QStringLiteral("水平長さ×入力値"))});
    tv::MainDRec room = Record(QStringLiteral("1"), QStringLiteral("1:居室"));
    room.Lines = {Line(16, 0, 0, 10000, 0, QStringLiteral("2400"), {Tuple(16, 3)})};
    tv::MainDList.append(room);
    AddSize(QStringLiteral("AD-1"), 800, 2000);
    AddSize(QStringLiteral("XL-2"), 50000, 2000);
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 1000, QStringLiteral("0")));
    tv::MainDList.append(OpeningAt("1", QStringLiteral("XL-2"), 5000, QStringLiteral("0")));
    quint8 missing = 0;
    const tv::SuryoRec r = tv::CalcBuiSuryo(16, {1}, missing, -1, 0);
    ASSERT_EQ(r.Rows.size(), 1);
    const tv::SuryoRowRec& row = r.Rows[0];
    ASSERT_EQ(row.Formulas.size(), 3);
    EXPECT_EQ(row.Formulas[2].split(kSep).mid(0, 4),
              (QStringList{QStringLiteral("?*?"), QString(), QStringLiteral("0.00"), QStringLiteral("-")}));
    EXPECT_EQ(row.LeftOut, (QList<qsizetype>{2}));
    EXPECT_EQ(row.Suryo, QStringLiteral("22.40"));  // 10 x 2.4 less the door
    EXPECT_EQ(r.LeftOut, QStringList{QStringLiteral("図面「1F」の区画「居室」の壁（要素1）")});
}

TEST_F(KaikoTest, TwoDoorsGiveTwoRowsAndTwoWidthsInStoreOrder)
{
    ClearAll();
    AddSize(QStringLiteral("AD-1"), 800, 2000);
    AddSize(QStringLiteral("AD-2"), 750, 2000);
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-2"), 3.0f, QStringLiteral("0")));
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 1.0f, QStringLiteral("0")));
    // The caller's list is appended to, not emptied.
    sizes = QStringList{QStringLiteral("0.60")};
    EXPECT_EQ(Rows(16, QStringLiteral("2400")),
              (QStringList{QStringLiteral("0.75*2.00･1.50･AD-2･0.75"),
                           QStringLiteral("0.80*2.00･1.60･AD-1･0.80")}));
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("0.60"), QStringLiteral("0.75"),
                                  QStringLiteral("0.80")}));
    EXPECT_FLOAT_EQ(kaikoH, 0.0f);
}

} // namespace

namespace {

using namespace qtytest;

TEST_F(KaikoTest, PrecollectedOpeningsGiveTheSameRows)
{
    tv::MainDList.append(OpeningAt("2", QStringLiteral("AD-1"), 1.5f, QStringLiteral("0")));
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 1.5f, QStringLiteral("0")));
    tv::MainDList.last().Status = QStringLiteral("del");
    tv::MainDList.append(Record("1", QStringLiteral("1:居室")));
    tv::MainDList.append(OpeningAt("1", QStringLiteral("AD-1"), 3.0f, QStringLiteral("0")));
    const QList<int> openings = tv::KaikoRecordIndexes(QStringLiteral("1"));
    EXPECT_EQ(openings, (QList<int>{0, 1, 5}));
    for (qint16 part : {qint16(14), qint16(16), qint16(35)}) {
        float h1 = -1, h2 = -1;
        QStringList s1, s2;
        const QStringList all = tv::CalcKaikoKoujyo(QStringLiteral("1"), part, 0, 0, 3.6f, 0,
                                                    QStringLiteral("2400"), 1000.0f, h1, s1);
        const QStringList some = tv::CalcKaikoKoujyo(openings, QStringLiteral("1"), part, 0, 0,
                                                     3.6f, 0, QStringLiteral("2400"), 1000.0f, h2, s2);
        EXPECT_EQ(all, some) << part;
        EXPECT_EQ(s1, s2) << part;
        EXPECT_FLOAT_EQ(h1, h2) << part;
        EXPECT_EQ(all.size(), part == 16 ? 3 : 2) << part;
    }
}

} // namespace

// The boxes that let a wall pass over far openings never hide a crossing the crossing
// test finds: segments ending on, just short of and just past each other, long and short,
// far from the origin.
TEST(KaikoBox, NeverHidesACrossing)
{
    QRandomGenerator rng(4242);
    int crossings = 0;
    for (int i = 0; i < 200000; ++i) {
        const double scale = i % 3 == 0 ? 1.0 : i % 3 == 1 ? 1000.0 : 200000.0;
        const auto coord = [&] { return float((rng.generateDouble() - 0.5) * scale); };
        tv::SegRec a;
        a.X1 = coord();
        a.Y1 = coord();
        a.X2 = coord();
        a.Y2 = coord();
        tv::SegRec b;
        // The second segment starts near a point of the first and runs across it, or ends
        // near it.
        const float t = float(rng.generateDouble());
        const float px = a.X1 + t * (a.X2 - a.X1);
        const float py = a.Y1 + t * (a.Y2 - a.Y1);
        const float reach = float(rng.generateDouble() * scale * 0.1);
        const float angle = float(rng.generateDouble() * 6.283);
        const float off = float((rng.generateDouble() - 0.5) * 0.2);
        b.X1 = px + reach * std::cos(angle) + off;
        b.Y1 = py + reach * std::sin(angle);
        b.X2 = i % 2 ? px - reach * std::cos(angle) : px + off;
        b.Y2 = i % 2 ? py - reach * std::sin(angle) : py + off;
        if (tv::GetCrossRec(a, b).OnBoth == 0)
            continue;
        ++crossings;
        ASSERT_TRUE(tv::SegBox::Of(a).Meets(tv::SegBox::Of(b)))
            << a.X1 << "," << a.Y1 << " " << a.X2 << "," << a.Y2 << " / " << b.X1 << "," << b.Y1 << " "
            << b.X2 << "," << b.Y2;
    }
    EXPECT_GT(crossings, 50000);
    // Far apart: no overlap; a coordinate that is no number: always looked at.
    tv::SegRec far{0, 0, 10, 0};
    tv::SegRec other{100, -5, 100, 5};
    EXPECT_FALSE(tv::SegBox::Of(far).Meets(tv::SegBox::Of(other)));
    other.X1 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(tv::SegBox::Of(far).Meets(tv::SegBox::Of(other)));
}

// The grid of a drawing's openings finds, for any line, every opening whose box meets the
// line's box, each once and in store order: small and long openings, openings without a
// line or without a finite box, and lines short, long, outside the grid and unbounded.
TEST(KaikoIndex, FindsEveryOpeningAWallCanMeet)
{
    QRandomGenerator rng(99);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int round = 0; round < 40; ++round) {
        QList<tv::KaikoOpening> openings;
        const int count = round == 0 ? 0 : 1 + int(rng.bounded(300));
        const double spread = round % 2 ? 100.0 : 20000.0;
        for (int i = 0; i < count; ++i) {
            tv::KaikoOpening o;
            o.RecIndex = i;
            o.HasLine = rng.bounded(20) != 0;
            const float x = float(rng.generateDouble() * spread);
            const float y = float(rng.generateDouble() * spread);
            const float len = rng.bounded(10) == 0 ? float(rng.generateDouble() * spread) : 10.0f;
            o.Line = tv::SegRec{x, y, x + (i % 2 ? len : 0.0f), y + (i % 2 ? 0.0f : len)};
            if (rng.bounded(40) == 0)
                o.Line.X1 = nan;
            o.Box = tv::SegBox::Of(o.Line);
            openings.append(o);
        }
        const tv::KaikoOpeningIndex index(openings);
        for (int q = 0; q < 300; ++q) {
            const auto coord = [&] { return float((rng.generateDouble() * 1.4 - 0.2) * spread); };
            tv::SegRec wall{coord(), coord(), coord(), coord()};
            if (q % 3 == 0) {
                wall.X2 = wall.X1 + float(rng.generateDouble() * 40);
                wall.Y2 = wall.Y1;
            }
            if (q == 7)
                wall.Y2 = nan;
            const tv::SegBox box = tv::SegBox::Of(wall);
            QVarLengthArray<int, 32> near;
            index.Near(box, near);
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
            ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
            for (int i = 0; i < openings.size(); ++i) {
                const tv::KaikoOpening& o = openings.at(i);
                if (o.HasLine && box.Meets(o.Box)) {
                    ASSERT_TRUE(std::binary_search(near.begin(), near.end(), i))
                        << "round " << round << " wall " << q << " opening " << i;
                }
            }
        }
    }
}

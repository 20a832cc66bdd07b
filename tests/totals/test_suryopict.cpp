// The quantity list preview: the two-colour segments, the fit, the colour of each item
// set, numbers, shape marks, partitions, fitting signs and the highlighted element.
#include "common/testroot.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/zumen.h"
#include "totals/suryopict.h"

#include <QImage>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

const QString kSep = QStringLiteral("･");
constexpr float kW = 2850;  // picture twips: 50 mm
constexpr float kH = 2850;

QString Tuple(int code, int setNo)
{
    QStringList f{QString::number(code), QString::number(setNo), QStringLiteral("0")};
    for (int i = 0; i < 10; ++i)
        f.append(QStringLiteral("::::"));
    f += QStringList{QString(), QString(), QString(), QString()};
    return f.join(kSep);
}

ElemRec Line(const QString& code, float x1, float y1, float x2, float y2, QStringList tuples = {})
{
    ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = code;
    e.Coords = QStringList{QString::number(x1), QString::number(y1), QString::number(x2),
                           QString::number(y2)}.join(kSep);
    e.KoumokuList = tuples;
    return e;
}

MainDRec Rec(const QString& zumen, const QString& name, const QString& code)
{
    MainDRec r;
    r.Status = QStringLiteral("alive");
    r.ZumenNo = zumen;
    r.Kind = kKindNaisou;
    r.Name = name;
    r.BuiCode = code;
    return r;
}

// Palette colour k is k + 1 (easy to tell apart); type k < 12 is "k,k", type 12 is "1,2".
struct Palette {
    Palette()
    {
        ResetProgramState();
        PaletteColors.clear();
        LineTypes.clear();
        for (int k = 0; k < 12; ++k) {
            PaletteColors.append(k + 1);
            LineTypes.append(QStringLiteral("%1,%1").arg(k));
        }
        LineTypes.append(QStringLiteral("1,2"));
        CurZoom = 1000;
        MainDList.clear();
        KoumokuDList.clear();
    }
    ~Palette() { ResetProgramState(); MainDList.clear(); }
};

QList<Colour> Colours(const QList<SuryoPictOp>& ops)
{
    QList<Colour> c;
    for (const SuryoPictOp& op : ops)
        c.append(op.colour);
    return c;
}

QList<SuryoPictOp> OfKind(const SuryoPictScene& s, SuryoPictOp::Kind k)
{
    QList<SuryoPictOp> out;
    for (const SuryoPictOp& op : s.ops)
        if (op.kind == k)
            out.append(op);
    return out;
}

SuryoPictInput Input(qint16 part, const QString& kukaku, const QString& title)
{
    SuryoPictInput in;
    in.part = part;
    in.zumenNo = QStringLiteral("1");
    in.kukakuText = kukaku;
    in.kukakuSelected = true;
    in.title = title;
    in.widthTwips = kW;
    in.heightTwips = kH;
    return in;
}

// A room 1:A, 100 by 50 units, with a wall of part 16 along its top edge.
void Room(int wallSet)
{
    MainDRec room = Rec(QStringLiteral("1"), QStringLiteral("1:A"), QStringLiteral("-1"));
    room.Lines = {Line(QStringLiteral("-1"), 0, 0, 100, 0), Line(QStringLiteral("-1"), 100, 0, 100, 50),
                  Line(QStringLiteral("-1"), 100, 50, 0, 50), Line(QStringLiteral("-1"), 0, 50, 0, 0),
                  Line(QStringLiteral("16"), 0, 0, 100, 0, {Tuple(16, wallSet)})};
    MainDList.append(room);
}

} // namespace

TEST(SuryoPict, StyledSegmentPieces)
{
    Palette pal;
    struct Case {
        float length;
        int setNo;
        QList<Colour> colours;
    } cases[] = {
        {10, 12, {2, 3, 2, 3, 2}},       // five pieces, the two colours of type 12 in turn
        {5, 12, {2, 3, 2}},              // 5.0001 / 2 lies above 2.5: three pieces
        {0.9f, 12, {2}},                 // a short segment is one piece
        {10, -1, {DefLineColor, DefLineColor, DefLineColor}},  // no set: every other piece
        {10, 13, {}},                    // past the last type: nothing
        {10, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(c.setNo);
        QList<SuryoPictOp> ops;
        DrawSuryoStyledSegment(ops, 1, 1, 1 + c.length, 1, c.setNo);
        EXPECT_EQ(Colours(ops), c.colours);
        if (c.setNo == 12) {
            // Each piece starts where the last ended, the last ends at the far end.
            EXPECT_FLOAT_EQ(ops.first().x1, 1);
            EXPECT_NEAR(ops.last().x2, 1 + c.length, 1e-4);
            for (int k = 1; k < ops.size(); ++k)
                EXPECT_FLOAT_EQ(ops[k].x1, ops[k - 1].x2);
        }
    }
}

// A wall whose end lies beyond all measure (a damaged work file) gives only the pieces that
// reach the picture, each in the colour of its place in the run; a wall on the picture
// gives every piece as before.
TEST(SuryoPict, FarReachingLineGivesOnlyThePiecesOnThePicture)
{
    Palette pal;
    const float w = kW / 56.7f, h = kH / 56.7f;
    struct Case {
        float x2;
        bool far;
    } cases[] = {{40, false}, {2e7f, true}, {1e9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x2);
        QList<SuryoPictOp> clipped, whole;
        DrawSuryoStyledSegment(clipped, 1, 10, c.x2, 10, 12, w, h);
        if (!c.far) {
            DrawSuryoStyledSegment(whole, 1, 10, c.x2, 10, 12);
            EXPECT_EQ(Colours(clipped), Colours(whole));
            continue;
        }
        ASSERT_FALSE(clipped.isEmpty());
        EXPECT_LT(clipped.size(), 100);
        EXPECT_FLOAT_EQ(clipped.first().x1, 1);
        EXPECT_GE(clipped.last().x2, w);
        for (int k = 1; k < clipped.size(); ++k) {
            EXPECT_FLOAT_EQ(clipped[k].x1, clipped[k - 1].x2);
            EXPECT_NE(clipped[k].colour, clipped[k - 1].colour);
        }
    }
    // Wholly off the picture: nothing.
    QList<SuryoPictOp> off;
    DrawSuryoStyledSegment(off, 1, 1e6f, 1e9f, 1e6f, 12, w, h);
    EXPECT_TRUE(off.isEmpty());
}

TEST(SuryoPict, SetColoursNumbersAndHighlight)
{
    Palette pal;
    for (int setNo : {-1, 3, 12}) {
        SCOPED_TRACE(setNo);
        MainDList.clear();
        Room(setNo);
        SuryoPictInput in = Input(16, QStringLiteral("1:A"), QStringLiteral("壁"));
        in.currentNo = QStringLiteral("1");
        const SuryoPictScene s = BuildSuryoPict(in);
        ASSERT_TRUE(s.drawn);
        EXPECT_TRUE(s.tateguVisible);
        const QList<SuryoPictOp> lines = OfKind(s, SuryoPictOp::Line);
        ASSERT_FALSE(lines.isEmpty());
        if (setNo == -1) {
            // Solid pale green, then dashes of the default colour with gaps.
            EXPECT_EQ(lines[0].colour, MakeColour(204, 223, 206));
            EXPECT_EQ(lines[1].colour, DefLineColor);
        } else if (setNo == 3) {
            EXPECT_EQ(lines[0].colour, 4);  // palette colour 3
            EXPECT_EQ(lines[1].colour, 4);  // the dashes of type 3 ("3,3")
        } else {
            // A two-colour type is drawn by its dashes alone.
            EXPECT_EQ(lines[0].colour, 2);
            EXPECT_EQ(lines[1].colour, 3);
        }
        // Numbers are off, yet the element of the current line gets its number in bold red
        // at the middle of the wall.
        const QList<SuryoPictOp> texts = OfKind(s, SuryoPictOp::Text);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].text, "1");
        EXPECT_EQ(texts[0].colour, 255);
        EXPECT_TRUE(texts[0].bold);
        EXPECT_EQ(texts[0].points, 10);
        EXPECT_NEAR(texts[0].x1, 25, 1e-3);  // the centre of the picture in x
    }
}

TEST(SuryoPict, FitOfASingleLineAndBlankPictures)
{
    Palette pal;
    // A lone horizontal wall: height 0 counts as 1, so the width decides; the line spans
    // 90 % of the picture's width, centred.
    MainDRec obj = Rec(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("6"));
    obj.Lines = {Line(QStringLiteral("6"), 10, 20, 110, 20, {Tuple(6, 0)})};
    MainDList.append(obj);
    SuryoPictInput in = Input(6, {}, QStringLiteral("天井点検口"));
    in.title = BuiName(6);
    const SuryoPictScene s = BuildSuryoPict(in);
    ASSERT_TRUE(s.drawn);
    const QList<SuryoPictOp> lines = OfKind(s, SuryoPictOp::Line);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_NEAR(lines[0].x1, 2.5, 1e-3);
    EXPECT_NEAR(lines[0].x2, 47.5, 1e-3);
    // The centre takes the height of 1 as well: half a unit above the line.
    EXPECT_NEAR(lines[0].y1, 25 - 0.5f * s.f, 1e-3);
    EXPECT_FALSE(s.tateguVisible);

    // A compartment whose list item is not selected, one that does not exist, and a
    // title that names no part leave the picture blank.
    MainDList.clear();
    Room(0);
    SuryoPictInput off = Input(16, QStringLiteral("1:A"), QStringLiteral("壁"));
    off.kukakuSelected = false;
    EXPECT_FALSE(BuildSuryoPict(off).drawn);
    EXPECT_FALSE(BuildSuryoPict(Input(16, QStringLiteral("1:B"), QStringLiteral("壁"))).drawn);
    EXPECT_FALSE(BuildSuryoPict(Input(16, QStringLiteral("1:A"), QStringLiteral("？"))).drawn);
    EXPECT_TRUE(BuildSuryoPict(Input(16, QStringLiteral("1:A"), QStringLiteral("壁"))).drawn);
    EXPECT_TRUE(BuildSuryoPict(Input(16, QStringLiteral("1:A"), QStringLiteral("壁"))).ops.size() > 0);

    // Painting clears to white and draws.
    QImage img(190, 190, QImage::Format_RGB32);
    img.fill(Qt::black);
    PaintSuryoPict(img, SuryoPictScene{});
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(SuryoPict, AreaShapeMarks)
{
    Palette pal;
    MainDRec room = Rec(QStringLiteral("1"), QStringLiteral("1:A"), QStringLiteral("-1"));
    room.Lines = {Line(QStringLiteral("-1"), 0, 0, 100, 0), Line(QStringLiteral("-1"), 0, 100, 100, 100)};
    ElemRec tri;
    tri.Status = QStringLiteral("1");
    tri.BuiCode = QStringLiteral("13");
    tri.Shape = QStringLiteral("1");
    tri.Coords = QStringLiteral("0･100･0:0･0･100");
    tri.LabelPos = QStringLiteral("30:30");
    tri.KoumokuList = {Tuple(13, 0)};
    room.Areas = {tri};
    MainDList.append(room);
    SuryoPictInput in = Input(13, QStringLiteral("1:A"), QStringLiteral("床"));
    in.numbers = true;
    SuryoPictScene s = BuildSuryoPict(in);
    ASSERT_TRUE(s.drawn);
    EXPECT_FALSE(s.tateguVisible);
    // Solid lines (palette 0 = colour 1) of the marks and edges, in drawing order: from P0
    // to the middle of P1-P2, from P1 to the middle of P2-P0, then the two stored edges.
    QList<SuryoPictOp> solid;
    for (const SuryoPictOp& op : OfKind(s, SuryoPictOp::Line))
        if (op.colour == 1 && (op.x1 != op.x2 || op.y1 != op.y2) && std::abs((op.x2 - op.x1)) + std::abs(op.y2 - op.y1) > 5)
            solid.append(op);
    const float f = s.f;
    const auto px = [&](float x) { return (x - s.cx) * f + 25; };
    const auto py = [&](float y) { return (y - s.cy) * f + 25; };
    ASSERT_GE(solid.size(), 4);
    EXPECT_NEAR(solid[0].x1, px(0), 1e-3);
    EXPECT_NEAR(solid[0].x2, px(50), 1e-3);
    EXPECT_NEAR(solid[0].y2, py(50), 1e-3);
    EXPECT_NEAR(solid[1].x1, px(100), 1e-3);
    EXPECT_NEAR(solid[1].x2, px(0), 1e-3);
    EXPECT_NEAR(solid[1].y2, py(50), 1e-3);
    // Its number in grey at its label point.
    const QList<SuryoPictOp> texts = OfKind(s, SuryoPictOp::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].colour, MakeColour(150, 150, 150));
    EXPECT_FALSE(texts[0].bold);
    EXPECT_NEAR(texts[0].x1, px(30), 1e-3);

    // Shape 0 draws both diagonals; another shape none.
    MainDList[0].Areas[0].Shape = QStringLiteral("0");
    MainDList[0].Areas[0].Coords = QStringLiteral("0･100･100･0:0･0･100･100");
    s = BuildSuryoPict(in);
    int diagonals = 0;
    for (const SuryoPictOp& op : OfKind(s, SuryoPictOp::Line))
        if (op.colour == 1 && std::abs(op.x2 - op.x1 - (op.y2 - op.y1)) < 1e-3 && std::abs(op.x2 - op.x1) > 10)
            ++diagonals;
    EXPECT_EQ(diagonals, 1);  // P0-P2 runs down-right; P1-P3 down-left
    MainDList[0].Areas[0].Shape = QStringLiteral("7");
    const int withMarks = int(OfKind(s, SuryoPictOp::Line).size());
    s = BuildSuryoPict(in);
    EXPECT_LT(OfKind(s, SuryoPictOp::Line).size(), withMarks);
}

TEST(SuryoPict, PartitionsAndFittingSigns)
{
    Palette pal;
    // Two partition records of drawing 1: numbers run on across them.
    MainDRec p1 = Rec(QStringLiteral("1"), QStringLiteral("Partition"), QStringLiteral("19"));
    p1.Lines = {Line(QStringLiteral("19"), 0, 0, 100, 0, {Tuple(19, 0), Tuple(34, 5)}),
                Line(QStringLiteral("19"), 100, 0, 100, 100, {Tuple(19, 1)})};
    MainDRec p2 = p1;
    p2.Lines = {Line(QStringLiteral("19"), 0, 100, 100, 100, {Tuple(19, 2)})};
    // An opening across the first partition line, and one that only touches its end.
    MainDRec door = Rec(QStringLiteral("1"), QStringLiteral("Kaiko"), QStringLiteral("5"));
    door.Info[2] = QStringLiteral("AD-1");
    door.Lines = {Line(QStringLiteral("5"), 40, -10, 40, 10)};
    MainDRec touch = door;
    touch.Info[2] = QStringLiteral("AW-9");
    touch.Lines = {Line(QStringLiteral("5"), 0, 100.05f, 0, 140)};
    MainDList = {p1, p2, door, touch};

    SuryoPictInput in = Input(34, {}, QStringLiteral("間仕切り"));
    in.numbers = true;
    in.tateguChecked = true;
    SuryoPictScene s = BuildSuryoPict(in);
    ASSERT_TRUE(s.drawn);
    EXPECT_TRUE(s.tateguVisible);
    QStringList numbers;
    for (const SuryoPictOp& op : OfKind(s, SuryoPictOp::Text))
        numbers.append(op.text);
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "AD-1"}));
    // The first line takes its set for part 34 (5); a line without a tuple for it none.
    const QList<SuryoPictOp> lines = OfKind(s, SuryoPictOp::Line);
    EXPECT_EQ(lines[0].colour, 6);
    const QList<SuryoPictOp> circles = OfKind(s, SuryoPictOp::Circle);
    ASSERT_EQ(circles.size(), 1);
    EXPECT_EQ(circles[0].colour, 0);
    EXPECT_FLOAT_EQ(circles[0].x2, 4);
    EXPECT_NEAR(circles[0].x1, (40 - s.cx) * s.f + 25, 1e-3);

    // Unticked, no signs.
    in.tateguChecked = false;
    EXPECT_TRUE(OfKind(BuildSuryoPict(in), SuryoPictOp::Circle).isEmpty());
}

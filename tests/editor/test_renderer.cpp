// The renderer: what each drawing step draws, recorded as data (segment ends, colours,
// texts and their places) through the drawing surface's record, and the marker list.
#include "common/testroot.h"
#include "editor/display/drawsurface.h"
#include "editor/display/mainpict.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/tategu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

const QString kDot = QStringLiteral("･");
const Colour kGrey = MakeColour(155, 155, 159);
const Colour kBlue = MakeColour(0, 0, 255);

// A tuple of a part with a set and, when given, one addition row.
QString Tuple(int part, int set, const QString& row = QStringLiteral("::::"))
{
    QStringList f{QString::number(part), QString::number(set), QStringLiteral("0"), row};
    for (int i = 1; i < 10; ++i)
        f << QStringLiteral("::::");
    f << QString() << QString() << QString() << QString();
    return f.join(kDot);
}

ElemRec Elem(const QString& code, const QString& coords, QStringList tuples = {})
{
    ElemRec e;
    e.Status = kElemLive;
    e.BuiCode = code;
    e.Coords = coords;
    e.KoumokuList = std::move(tuples);
    return e;
}

MainDRec Rec(const QString& name, const QString& code)
{
    MainDRec r;
    r.Status = kStatusAlive;
    r.ZumenNo = QStringLiteral("1");
    r.Kind = kKindNaisou;
    r.Name = name;
    r.BuiCode = code;
    return r;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramState();
        // Twelve distinct palette colours; types 0 to 11 "k,k", 12 "3,5", 13 "0,12".
        for (int k = 0; k < 12; ++k)
            PaletteColors << MakeColour(10 * k, 5 * k, 255 - k);
        for (int k = 0; k < 12; ++k)
            LineTypes << QStringLiteral("%1,%1").arg(k);
        LineTypes << QStringLiteral("3,5") << QStringLiteral("0,12");
        CurZumenNo = QStringLiteral("1");
        CurScale = 10.0f;
        CurZoom = 200.0f;
        BaseZoom = 200.0f;
        env.CurCategory = 1;
        env.ZoomCh[ZoomChInfoText] = true;
        env.ZoomCh[ZoomChFugo] = true;
        env.SelMarkList = &selMarks;
        env.SelLineList = &selLines;
        MainDList.clear();
        TateguSizeList.clear();
    }
    void TearDown() override
    {
        MainDList.clear();
        TateguSizeList.clear();
        ResetProgramState();
    }

    // One repaint of the current part; the calls and markers it made.
    bool draw(int part)
    {
        CurBuiCode = qint16(part);
        calls.clear();
        marks.clear();
        DrawSurface pic(nullptr, &calls);
        Renderer r(env, pic, marks);
        return DrawElements(r);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Text)
                out << c.text;
        return out;
    }
    QList<DrawCall> lines() const
    {
        QList<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Line)
                out << c;
        return out;
    }
    const DrawCall* text(const QString& t) const
    {
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Text && c.text == t)
                return &c;
        return nullptr;
    }

    RenderEnv env;
    QList<MarkRec> selMarks;
    QList<SelLineRec> selLines;
    QList<DrawCall> calls;
    QList<MarkRec> marks;
};

// The pieces a styled segment is cut into along x.
QList<DrawCall> Styled(RenderEnv& env, double length, int style)
{
    QList<DrawCall> calls;
    QList<MarkRec> marks;
    DrawSurface pic(nullptr, &calls);
    Renderer r(env, pic, marks);
    DrawStyledSegment(r, 10, 20, 10 + length, 20, style, 3);
    return calls;
}

} // namespace

// --- Segment painters -----------------------------------------------------------------------

TEST_F(RendererTest, StyledSegmentsAreCutIntoPiecesOfAboutTwoUnits)
{
    const struct {
        double length;
        int pieces;
    } cases[] = {{4, 2}, {5, 3}, {0.9, 1}, {0, 1}, {8, 4}};
    for (const auto& c : cases) {
        // Style 12 draws every piece, so the count of lines is the count of pieces.
        const QList<DrawCall> pieces = Styled(env, c.length, 12);
        EXPECT_EQ(pieces.size(), c.pieces) << c.length;
    }
    // Line-colour type "3,5" alternates its two palette colours; pieces join end to end.
    const QList<DrawCall> pieces = Styled(env, 8, 12);
    ASSERT_EQ(pieces.size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pieces[k].colour, PaletteColors[k % 2 == 0 ? 3 : 5]) << k;
        EXPECT_NEAR(pieces[k].x1, 10 + 2 * k, 1e-3);
        EXPECT_NEAR(pieces[k].x2, 12 + 2 * k, 1e-3);
        EXPECT_EQ(pieces[k].width, 3);
    }
    // Dashes: the even pieces only.
    const QList<DrawCall> dashes = Styled(env, 8, -1);
    ASSERT_EQ(dashes.size(), 2);
    EXPECT_EQ(dashes[0].colour, DefLineColor);
    EXPECT_NEAR(dashes[1].x1, 14, 1e-3);
    EXPECT_EQ(Styled(env, 8, -2)[0].colour, kBlue);
    // A type beyond the table draws nothing; a palette number beyond the palette leaves
    // its pieces out.
    EXPECT_TRUE(Styled(env, 8, 14).isEmpty());
    const QList<DrawCall> half = Styled(env, 8, 13);
    ASSERT_EQ(half.size(), 2);
    EXPECT_EQ(half[0].colour, PaletteColors[0]);
}

TEST_F(RendererTest, CodedSegmentsByColourCode)
{
    const struct {
        int code;
        int lines;
        Colour colour;
    } cases[] = {{-3, 1, MakeColour(218, 0, 0)}, {-2, 2, DefLineColor}, {-1, 1, kGrey},
                 {4, 1, MakeColour(40, 20, 251)}, {12, 4, MakeColour(30, 15, 252)}};
    for (const auto& c : cases) {
        QList<DrawCall> calls;
        QList<MarkRec> marks;
        DrawSurface pic(nullptr, &calls);
        Renderer r(env, pic, marks);
        DrawCodedSegment(r, 0, 0, 8, 0, {c.code, -1}, 3);
        ASSERT_EQ(calls.size(), c.lines) << c.code;
        EXPECT_EQ(calls[0].colour, c.colour) << c.code;
    }
    // A palette number or a type outside its table has no colour: nothing is drawn.
    PaletteColors.resize(8);
    for (int code : {9, 200, -7}) {
        QList<DrawCall> calls;
        QList<MarkRec> marks;
        DrawSurface pic(nullptr, &calls);
        Renderer r(env, pic, marks);
        DrawCodedSegment(r, 0, 0, 8, 0, {code, -1}, 3);
        EXPECT_TRUE(calls.isEmpty()) << code;
    }
}

TEST_F(RendererTest, AdditionRowTests)
{
    EXPECT_EQ(HasKoujyoEntry(Tuple(3, 2)), 0);
    EXPECT_EQ(HasKoujyoEntry(Tuple(3, 2, QStringLiteral("0:+:1:1.00:"))), 0);
    EXPECT_EQ(HasKoujyoEntry(Tuple(3, 2, QStringLiteral("a:+:1:1.00:"))), 1);
    EXPECT_EQ(HasKoujyoEntry(QStringLiteral("no separators")), 0);
    EXPECT_EQ(HasBuiKoujyoEntry({Tuple(14, 2, QStringLiteral("0:+:1:1.00:"))}, 14), 1);
    EXPECT_EQ(HasBuiKoujyoEntry({Tuple(14, 2, QStringLiteral("0:+:1:1.00:"))}, 16), 0);
    EXPECT_EQ(HasBuiKoujyoEntry({Tuple(14, 2), Tuple(16, 1, QStringLiteral("a:-:2::"))}, 16), 1);
    EXPECT_EQ(GetStyleColorPair(12), (std::array<int, 2>{3, 5}));
    EXPECT_EQ(GetStyleColorPair(99), (std::array<int, 2>{-1, -1}));
}

// --- Entry and dispatch -----------------------------------------------------------------------

TEST_F(RendererTest, WithoutAScaleTheItemAndCompartmentTabsDrawNothing)
{
    MainDRec scale = Rec(QStringLiteral("Scale"), QStringLiteral("-1"));
    scale.Info[2] = QStringLiteral("1000");
    scale.Info[5] = QStringLiteral("5");
    scale.Info[6] = QStringLiteral("5");
    scale.Lines = {Elem(QStringLiteral("-1"), QStringLiteral("0･0･10･0"))};
    MainDList = {scale};
    CurScale = 0.0f;
    for (int category : {0, 1, -1}) {
        env.CurCategory = category;
        MessageScript script;
        EXPECT_FALSE(draw(-1)) << category;
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("スケールがセットされていません。")});
        EXPECT_TRUE(calls.isEmpty());
    }
    // The scale tab draws without a scale: the line in green, the length entered as label.
    env.CurCategory = 2;
    MessageScript script;
    EXPECT_TRUE(draw(-1));
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0].colour, MakeColour(0, 169, 86));
    EXPECT_EQ(lines()[0].width, 2);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("1000")});
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].Text, QStringLiteral("1000"));
    EXPECT_EQ(marks[0].Category, 2);
    // With a scale and no tab: nothing and no message.
    CurScale = 10.0f;
    env.CurCategory = -1;
    script.clear();
    EXPECT_TRUE(draw(-1));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(RendererTest, OpeningsShowOnTheWallViewsThatTakeThem)
{
    MainDRec beam = Rec(QStringLiteral("Beam"), QStringLiteral("18"));
    beam.Lines = {Elem(QStringLiteral("18"), QStringLiteral("0･0･50･0"))};
    MainDRec wall = Rec(QStringLiteral("Partition"), QStringLiteral("19"));
    wall.Lines = {Elem(QStringLiteral("19"), QStringLiteral("0･20･50･20"))};
    MainDRec door = Rec(QStringLiteral("Kaiko"), QStringLiteral("5"));
    door.Info[2] = QStringLiteral("AD-1");
    door.Lines = {Elem(QStringLiteral("5"), QStringLiteral("10･20･20･20"))};
    MainDList = {beam, wall, door};
    auto circles = [&]() {
        int n = 0;
        for (const DrawCall& c : calls)
            n += c.kind == DrawCall::Circle;
        return n;
    };
    const struct {
        int part;
        int circles;
    } cases[] = {{18, 0}, {19, 1}, {35, 1}, {36, 0}, {16, 1}, {14, 1}, {3, 0}};
    for (const auto& c : cases) {
        draw(c.part);
        EXPECT_EQ(circles(), c.circles) << c.part;
    }
    // A part-19 line without a set: dashes, pen 5; the same line from part 35: pen 3.
    draw(19);
    EXPECT_EQ(lines()[0].colour, DefLineColor);
    EXPECT_EQ(lines()[0].width, 5);
    draw(35);
    EXPECT_EQ(lines()[0].width, 3);
}

// --- Lengths, ticks and marks ---------------------------------------------------------------

TEST_F(RendererTest, LengthLabelsInMetresAtTheDrawingScale)
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    room.Lines = {Elem(QStringLiteral("16"), QStringLiteral("0･0･2･0")), Elem(QStringLiteral("16"), QStringLiteral("0･10･3･10")),
                  Elem(QStringLiteral("16"), QStringLiteral("0･20･127.5･20"))};
    MainDList = {room};
    env.ZoomCh[ZoomChInfoText] = false;
    draw(16);
    EXPECT_TRUE(texts().isEmpty());
    env.ZoomCh[ZoomChLineLength] = true;
    draw(16);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("0.05"), QStringLiteral("1.30")}));
    const DrawCall* t = text(QStringLiteral("1.30"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->colour, kBlue);
    EXPECT_EQ(t->fontSize, 9);
    EXPECT_FALSE(t->bold);
    // The text starts at the midpoint, half a line below it.
    EXPECT_NEAR(t->x1, 63.75, 1e-3);
    EXPECT_GT(t->y1, 20.0);
    // End ticks: every line's end; a start only where the last tick point differs from
    // the line's end in both x and y, which the first line (ending at y 0, like the
    // starting tick point) is not. Two strokes each.
    int ticks = 0;
    for (const DrawCall& c : lines())
        ticks += c.width == 2 && c.colour == kBlue;
    EXPECT_EQ(ticks, 2 * 5);
}

TEST_F(RendererTest, AdditionMarkSitsOnTheMidpointUnderSelectedLines)
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    room.Lines = {Elem(QStringLiteral("16"), QStringLiteral("0･0･40･0"), {Tuple(16, 3, QStringLiteral("0:+:1:1.00:"))})};
    MainDList = {room};
    selLines = {SelLineRec{0, 0, 0}};
    draw(16);
    ASSERT_FALSE(lines().isEmpty());
    EXPECT_EQ(lines()[0].colour, HoverColor);
    EXPECT_EQ(lines()[0].width, 3);
    const DrawCall* dot = text(QStringLiteral("●"));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->colour, MakeColour(255, 153, 43));
    EXPECT_EQ(dot->fontSize, 10);
    EXPECT_TRUE(dot->bold);
    EXPECT_LT(dot->x1, 20.0);
    selLines.clear();
    draw(16);
    EXPECT_EQ(lines()[0].colour, PaletteColors[3]);
}

// --- Labels and information texts -------------------------------------------------------------

TEST_F(RendererTest, ColumnLabelShowsSectionHeightAndThickness)
{
    MainDRec group = Rec(QStringLiteral("Column"), QStringLiteral("8"));
    ElemRec col = Elem(QStringLiteral("8"), QStringLiteral("30:40"), {Tuple(8, 4)});
    col.Section = QStringLiteral("1:300:2:25");
    col.Value = QStringLiteral("3000");
    group.Dots = {Elem(QStringLiteral("8"), QStringLiteral("0:0")), col};
    group.Dots[0].Status = QStringLiteral("0");
    MainDList = {group};
    draw(8);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("■"), QStringLiteral("H:300"), QStringLiteral("H=3000:2"),
                                    QStringLiteral("t=25")}));
    EXPECT_EQ(text(QStringLiteral("H:300"))->colour, MakeColour(224, 138, 72));
    // Octagon: eight strokes 500 / CurScale = 50 units wide, pen 7, colour of set 4.
    const QList<DrawCall> strokes = lines();
    ASSERT_EQ(strokes.size(), 8);
    double minX = 1e9, maxX = -1e9;
    for (const DrawCall& s : strokes) {
        EXPECT_EQ(s.width, 7);
        EXPECT_EQ(s.colour, PaletteColors[4]);
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
    }
    EXPECT_NEAR(maxX - minX, 50.0, 1e-3);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].Text, QStringLiteral("■"));
    EXPECT_EQ(marks[0].X, 30.0f);
    EXPECT_EQ(marks[0].Y, 40.0f);
    EXPECT_EQ(marks[0].MainIdx, 0);
    EXPECT_EQ(marks[0].ElemIdx, 1);
    EXPECT_EQ(marks[0].Category, 1);
    // Without the information switch only the symbol.
    env.ZoomCh[ZoomChInfoText] = false;
    draw(8);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("■")});
}

TEST_F(RendererTest, CountArrowTurnsByItsStepAndCarriesTheCount)
{
    MainDRec group = Rec(QStringLiteral("Dot"), QStringLiteral("7"));
    ElemRec count = Elem(QStringLiteral("7"), QStringLiteral("10:10"));
    count.Section = QStringLiteral("2");
    count.Value = QStringLiteral("12");
    group.Dots = {count};
    MainDList = {group};
    CurZoom = 100.0f;  // view factor 2
    draw(7);
    const QList<DrawCall> strokes = lines();
    ASSERT_EQ(strokes.size(), 3);
    // The shaft runs from the point straight down, 200 / CurZoom units long; grey without a set.
    EXPECT_NEAR(strokes[0].x1, 20, 1e-3);
    EXPECT_NEAR(strokes[0].y1, 20, 1e-3);
    EXPECT_NEAR(strokes[0].x2, 20, 1e-3);
    EXPECT_NEAR(strokes[0].y2, 24, 1e-3);
    EXPECT_EQ(strokes[0].colour, kGrey);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("■"), QStringLiteral("12")}));
    EXPECT_EQ(text(QStringLiteral("12"))->colour, kBlue);
}

TEST_F(RendererTest, LineInformationTexts)
{
    const struct {
        int part;
        const char* value;
        const char* coef;
        const char* kasyo;
        bool numbers;
        const char* text;
    } cases[] = {
        {16, "2400", "", "2", false, "2400  ×2"},
        {16, "2400", "", "2", true, "2400  ×2:0"},
        {16, "", "", "", false, "?"},
        {14, "2", "2", "", false, "×2：全"},
        {14, "", "", "", false, "：無"},
        {14, "1", "1", "", false, "：表"},
        {1, "", "0.5", "", false, "×0.5"},
        {15, "2400", "3", "", false, "H=2400×3"},
    };
    for (const auto& c : cases) {
        MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
        ElemRec l = Elem(QString::number(c.part), QStringLiteral("0･0･40･0"));
        l.Value = QString::fromUtf8(c.value);
        l.Coef = QString::fromUtf8(c.coef);
        l.Kasyo = QString::fromUtf8(c.kasyo);
        room.Lines = {l};
        MainDList = {room};
        env.ZoomCh[ZoomChElemNo] = c.numbers;
        draw(c.part);
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.text)}) << c.part << " " << c.text;
        const DrawCall* t = text(QString::fromUtf8(c.text));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->colour, MakeColour(242, 136, 47));
        EXPECT_DOUBLE_EQ(t->fontSize, 4.375);
    }
    env.ZoomCh[ZoomChElemNo] = false;
    // Beam sections: the first three fields, none without ":".
    MainDRec beam = Rec(QStringLiteral("Beam"), QStringLiteral("18"));
    ElemRec l = Elem(QStringLiteral("18"), QStringLiteral("0･0･40･0"));
    l.Section = QStringLiteral("a:b:c:d");
    beam.Lines = {l};
    MainDList = {beam};
    draw(18);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("a:b:c")});
    MainDList[0].Lines[0].Section = QStringLiteral("abc");
    draw(18);
    EXPECT_TRUE(texts().isEmpty());
    // An empty size box reads as 5 and is written back.
    env.InfoSizeText.clear();
    MainDList[0].Lines[0].Section = QStringLiteral("a:b:c");
    draw(18);
    EXPECT_EQ(env.InfoSizeText, QStringLiteral("5"));
}

TEST_F(RendererTest, AreaLabelsAndTheirDeductionMarks)
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    ElemRec a = Elem(QStringLiteral("9"), QStringLiteral("0･40･40･0･0:0･0･30･30･0"), {Tuple(9, 2)});
    a.LabelPos = QStringLiteral("20:15");
    a.Shape = QStringLiteral("0");
    a.Coef = QStringLiteral("2");
    a.Value = QStringLiteral("2400");
    a.KoujyoSetNo = QStringLiteral("3");
    room.Areas = {a};
    MainDList = {room};
    draw(9);
    // Four edges and two diagonals in the set's colour.
    int coloured = 0;
    for (const DrawCall& c : lines())
        coloured += c.colour == PaletteColors[2];
    EXPECT_EQ(coloured, 6);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("■"), QStringLiteral("▲"), QStringLiteral("H=2400"),
                                    QStringLiteral("×2")}));
    EXPECT_EQ(text(QStringLiteral("▲"))->colour, PaletteColors[3]);
    // Height right of the symbol, multiplier above it (part 9).
    const DrawCall* sym = text(QStringLiteral("■"));
    EXPECT_GT(text(QStringLiteral("H=2400"))->x1, sym->x1);
    EXPECT_LT(text(QStringLiteral("×2"))->y1, sym->y1);
    EXPECT_EQ(text(QStringLiteral("×2"))->colour, MakeColour(255, 0, 0));

    // A target above 11 takes the two colours of its line-colour type: two marks.
    MainDList[0].Areas[0].KoujyoSetNo = QStringLiteral("12");
    draw(9);
    QList<Colour> marksColours;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text && c.text == QStringLiteral("▲"))
            marksColours << c.colour;
    EXPECT_EQ(marksColours, (QList<Colour>{PaletteColors[5], PaletteColors[3]}));
    // A target whose palette number lies outside the palette prints no mark.
    MainDList[0].Areas[0].KoujyoSetNo = QStringLiteral("13");
    draw(9);
    marksColours.clear();
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Text && c.text == QStringLiteral("▲"))
            marksColours << c.colour;
    EXPECT_EQ(marksColours, QList<Colour>{PaletteColors[0]});

    // Selected: edges and symbol in the selection colour.
    selMarks = {MarkRec{0, 0, QString(), 0, 0, 1}};
    draw(9);
    EXPECT_EQ(lines()[0].colour, HoverColor);
    EXPECT_EQ(text(QStringLiteral("■"))->colour, HoverColor);
}

TEST_F(RendererTest, InnerLinesOfAnAreaByItsShape)
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    ElemRec a = Elem(QStringLiteral("13"), QStringLiteral("0･40･40･0･0:0･0･30･30･0"), {Tuple(13, 2)});
    a.LabelPos = QStringLiteral("20:15");
    room.Areas = {a};
    MainDList = {room};
    // Four edges, then two diagonals for a four-corner shape, two medians for a
    // three-corner one, nothing for any other shape text.
    const struct {
        const char* shape;
        int lines;
    } cases[] = {{"0", 6}, {"2", 6}, {"1", 6}, {"3", 4}, {"", 4}, {"abc", 4}, {"x1", 4}};
    for (const auto& c : cases) {
        MainDList[0].Areas[0].Shape = QString::fromUtf8(c.shape);
        draw(13);
        EXPECT_EQ(lines().size(), c.lines) << c.shape;
    }
}

TEST_F(RendererTest, BeamCasingSidesTakeTheirOwnSetsAndMarks)
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    ElemRec casing = Elem(QStringLiteral("25"), QStringLiteral("0･60･60･0･0:0･0･20･20･0"));
    // The whole form (sub-number 0), then the four sides (1 to 4); side 3 has an addition row.
    for (int sub = 0; sub <= 4; ++sub) {
        QStringList f = Tuple(25, sub == 0 ? -1 : sub + 1, sub == 3 ? QStringLiteral("a:+:1:1.00:") : QStringLiteral("::::"))
                            .split(kDot);
        f[2] = QString::number(sub);
        casing.KoumokuList << f.join(kDot);
    }
    casing.LabelPos = QStringLiteral("30:10");
    casing.Value = QStringLiteral("300･600");
    room.Areas = {casing};
    MainDList = {room};
    env.ZoomCh[ZoomChLineLength] = true;
    draw(25);
    // Four sides in the sets of their own tuples, the second and fourth moved 1 / CurZoom
    // towards the label point, then the two diagonals in grey.
    const QList<DrawCall> l = lines();
    ASSERT_EQ(l.size(), 6);
    const Colour sides[4] = {PaletteColors[2], PaletteColors[3], PaletteColors[4], PaletteColors[5]};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(l[k].colour, sides[k]) << k;
        EXPECT_EQ(l[k].width, 3) << k;
    }
    EXPECT_NEAR(l[1].x1, 60 - 1.0 / 200, 1e-4);
    EXPECT_NEAR(l[3].x1, 0 + 1.0 / 200, 1e-4);
    EXPECT_EQ(l[4].colour, kGrey);
    EXPECT_EQ(l[5].colour, kGrey);
    // The mark of side 3 comes before its line, at its midpoint; four length labels; the
    // label with the casing's size.
    QStringList order;
    for (const DrawCall& c : calls)
        order << (c.kind == DrawCall::Text ? c.text : QStringLiteral("-"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("-"), QStringLiteral("0.60"), QStringLiteral("-"), QStringLiteral("0.20"),
                                  QStringLiteral("●"), QStringLiteral("-"), QStringLiteral("0.60"), QStringLiteral("-"),
                                  QStringLiteral("0.20"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("■"),
                                  QStringLiteral("300×600")}));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].ElemIdx, 0);

    // Picked side (input kind 28, edge 2 counted from 0): that side only; a picked casing
    // (kind 26): every side and diagonal.
    CurInputKind = 28;
    selLines = {SelLineRec{0, 0, 2}};
    draw(25);
    QList<int> red;
    for (int k = 0; k < lines().size(); ++k)
        if (lines()[k].colour == HoverColor)
            red << k;
    EXPECT_EQ(red, QList<int>{2});
    CurInputKind = 26;
    selLines.clear();
    selMarks = {MarkRec{0, 0, QString(), 0, 0, 1}};
    draw(25);
    for (const DrawCall& c : lines())
        EXPECT_EQ(c.colour, HoverColor);
    CurInputKind = -1;
    selMarks.clear();

    // Under the ceiling the sides are background dashes in the codes the outlines leave.
    MainDList[0].Lines = {Elem(QStringLiteral("-1"), QStringLiteral("0･-10･60･-10"))};
    env.ZoomCh[ZoomChLineLength] = false;
    draw(24);
    int dashes = 0;
    for (const DrawCall& c : lines()) {
        if (c.width == 3) {
            EXPECT_EQ(c.colour, DefLineColor);
            ++dashes;
        }
    }
    // The outline's 15 dashes and the casing's 40.
    EXPECT_EQ(dashes, 15 + 40);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(RendererTest, APickedCasingSideAloneIsShownSelected)
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    ElemRec casing = Elem(QStringLiteral("25"), QStringLiteral("0･60･60･0･0:0･0･20･20･0"), {Tuple(25, 2)});
    casing.LabelPos = QStringLiteral("30:10");
    room.Areas = {casing};
    MainDList = {room};
    CurInputKind = 28;
    // Lines drawn: the four sides (0 to 3), then the two diagonals (4 and 5). Whichever
    // side is picked, that side alone is red; the diagonals are no side and never are.
    const struct {
        QList<SelLineRec> picked;
        QList<int> red;
    } cases[] = {
        {{}, {}},
        {{SelLineRec{0, 0, 0}}, {0}},
        {{SelLineRec{0, 0, 1}}, {1}},
        {{SelLineRec{0, 0, 2}}, {2}},
        {{SelLineRec{0, 0, 3}}, {3}},
        {{SelLineRec{0, 0, 0}, SelLineRec{0, 0, 3}}, {0, 3}},
    };
    for (const auto& c : cases) {
        selLines = c.picked;
        draw(25);
        const QList<DrawCall> l = lines();
        ASSERT_EQ(l.size(), 6);
        QList<int> red;
        for (int k = 0; k < l.size(); ++k)
            if (l[k].colour == HoverColor)
                red << k;
        EXPECT_EQ(red, c.red) << (c.picked.isEmpty() ? -1 : c.picked.last().EdgeNo);
    }
    CurInputKind = -1;
}

TEST_F(RendererTest, CasingsUnderTheCeilingAreBackgroundDashesWithOrWithoutOutlines)
{
    MainDRec beams = Rec(QStringLiteral("Beam"), QStringLiteral("25"));
    beams.Areas = {Elem(QStringLiteral("25"), QStringLiteral("0･60･60･0･0:0･0･20･20･0"), {Tuple(25, 4)})};
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    room.Lines = {Elem(QStringLiteral("-1"), QStringLiteral("0･-10･60･-10"))};
    // With an outline drawn before them and on a drawing with no compartment at all.
    const struct {
        bool withRoom;
        int outlineDashes;
    } cases[] = {{true, 15}, {false, 0}};
    for (const auto& c : cases) {
        MainDList = c.withRoom ? QList<MainDRec>{room, beams} : QList<MainDRec>{beams};
        draw(24);
        int dashes = 0;
        for (const DrawCall& l : lines()) {
            if (l.width == 2 && l.colour == kBlue)
                continue;  // the outline's end tick
            EXPECT_EQ(l.colour, DefLineColor) << c.withRoom;
            EXPECT_EQ(l.width, 3) << c.withRoom;
            ++dashes;
        }
        EXPECT_EQ(dashes, c.outlineDashes + 40) << c.withRoom;
    }
}

TEST_F(RendererTest, CompartmentsOnTheirTab)
{
    MainDRec room = Rec(QStringLiteral("1:洋室"), QStringLiteral("-1"));
    room.Info[3] = QStringLiteral("0･40･40･0･0");
    room.Info[4] = QStringLiteral("0･0･30･30･0");
    room.Info[5] = QStringLiteral("20");
    room.Info[6] = QStringLiteral("15");
    room.Kasyo = QStringLiteral("3");
    MainDList = {room};
    env.CurCategory = 0;
    draw(-1);
    // Five vertices, four dashed edges with a tick each.
    int dashes = 0;
    int ticks = 0;
    for (const DrawCall& c : lines()) {
        dashes += c.colour == DefLineColor;
        ticks += c.colour == kBlue && c.width == 2;
    }
    EXPECT_GT(dashes, 4);
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("■"), QStringLiteral("×3")}));
    const DrawCall* sym = text(QStringLiteral("■"));
    EXPECT_GT(text(QStringLiteral("×3"))->x1, sym->x1);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].Category, 0);
    // Switches: element numbers, then the record name wins; "符号" off shows "・".
    env.ZoomCh[ZoomChElemNo] = true;
    draw(-1);
    EXPECT_EQ(texts()[0], QStringLiteral("0:0"));
    env.ZoomCh[ZoomChKukakuName] = true;
    draw(-1);
    EXPECT_EQ(texts()[0], QStringLiteral("1:洋室"));
    EXPECT_EQ(text(QStringLiteral("1:洋室"))->colour, MakeColour(255, 149, 96));
    env.ZoomCh[ZoomChFugo] = false;
    draw(-1);
    EXPECT_EQ(texts()[0], QStringLiteral("・"));
    EXPECT_NEAR(text(QStringLiteral("・"))->fontSize, 1.5, 1e-6);
}

TEST_F(RendererTest, LabelAndInformationSizesFollowTheZoom)
{
    // 3.15 at the whole view, about 6.92 at 91, about 4.67 at 90, 7.5 at 40, 15 at 20.
    const struct {
        float zoom;
        double label;
    } cases[] = {{200, 3.15}, {91, 630.0 / 91}, {90, 420.0 / 90}, {41, 420.0 / 41}, {40, 7.5}, {20, 15}};
    for (const auto& c : cases)
        EXPECT_NEAR(LabelFontSize(c.zoom, true), c.label, 1e-9) << c.zoom;
    EXPECT_NEAR(InfoFontSize(200, 5), 4.375, 1e-9);
    EXPECT_NEAR(InfoFontSize(91, 5), 350.0 / 91 * 2.5, 1e-9);
    EXPECT_NEAR(InfoFontSize(90, 5), 350.0 / 90 * 1.75, 1e-9);
    EXPECT_NEAR(InfoFontSize(40, 5), 8.75, 1e-9);
    EXPECT_NEAR(LabelFontSize(20, false), 15, 1e-9);
    EXPECT_NEAR(LabelFontSize(200, false), 1.5, 1e-9);
}

// --- Fittings ---------------------------------------------------------------------------------

TEST_F(RendererTest, FittingsOverAWallWithKeysSizesAndSillHeights)
{
    TateguSizeRec door{QStringLiteral("AD-1"), QStringLiteral("AD"), QStringLiteral("1"), 800, 2000, 0, {}, {}};
    TateguSizeRec win{QStringLiteral("AW-1"), QStringLiteral("AW"), QStringLiteral("1"), 1650, 900, 900, {}, {}};
    TateguSizeList = {door, win};
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    room.Lines = {Elem(QStringLiteral("16"), QStringLiteral("0･0･100･0"))};
    MainDRec d = Rec(QStringLiteral("Kaiko"), QStringLiteral("5"));
    d.Info[2] = QStringLiteral("AD-1");
    d.Info[5] = QStringLiteral("15");
    d.Info[6] = QStringLiteral("5");
    d.Lines = {Elem(QStringLiteral("5"), QStringLiteral("10･0･20･0"))};
    d.Lines[0].Value = QStringLiteral("0");
    MainDRec w = Rec(QStringLiteral("Kaiko"), QStringLiteral("5"));
    w.Info[2] = QStringLiteral("AW-1");
    w.Info[5] = QStringLiteral("55");
    w.Info[6] = QStringLiteral("5");
    w.Lines = {Elem(QStringLiteral("5"), QStringLiteral("50･0･60･0"))};
    w.Lines[0].Value = QStringLiteral("900");
    MainDList = {room, d, w};

    env.ZoomCh[ZoomChInfoText] = false;
    draw(16);
    // The door: green line and circle, no text; the window: blue, "+0.90" below.
    QList<Colour> circleColours;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Circle)
            circleColours << c.colour;
    EXPECT_EQ(circleColours, (QList<Colour>{MakeColour(0, 255, 0), kBlue}));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("+0.90")});
    env.ZoomCh[ZoomChTateguInfo] = true;
    draw(16);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("AD-1"), QStringLiteral("0.8×2"),
                                    QStringLiteral("AW-1"), QStringLiteral("1.65×0.9"), QStringLiteral("+0.90")}));
    const DrawCall* sill = text(QStringLiteral("+0.90"));
    EXPECT_EQ(sill->colour, MakeColour(242, 136, 47));
    EXPECT_NEAR(sill->fontSize, 700.0 / 200, 1e-9);
    EXPECT_GT(sill->y1, text(QStringLiteral("1.65×0.9"))->y1);
    EXPECT_TRUE(marks.isEmpty());

    // The fittings view: thick lines and labels with key, size and sill height.
    env.ZoomCh[ZoomChInfoText] = true;
    draw(5);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("AD-1"), QStringLiteral("800×2000"), QStringLiteral("0"),
                                    QStringLiteral("AW-1"), QStringLiteral("1650×900"), QStringLiteral("900")}));
    EXPECT_EQ(text(QStringLiteral("AD-1"))->colour, MakeColour(240, 154, 0));
    EXPECT_EQ(text(QStringLiteral("1650×900"))->colour, MakeColour(35, 145, 255));
    EXPECT_EQ(text(QStringLiteral("900"))->colour, MakeColour(35, 92, 255));
    QList<Colour> thick;
    for (const DrawCall& c : lines())
        if (c.width == 5)
            thick << c.colour;
    EXPECT_EQ(thick, (QList<Colour>{MakeColour(0, 221, 0), kBlue}));
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].Text, QStringLiteral("AD-1"));
    EXPECT_EQ(marks[1].MainIdx, 2);
    // A selected opening is red in its view.
    selMarks = {MarkRec{0, 0, QString(), 2, 7, 1}};
    draw(5);
    EXPECT_EQ(text(QStringLiteral("AW-1"))->colour, HoverColor);
}

// --- The window's repaint ----------------------------------------------------------------------

TEST_F(RendererTest, EveryRepaintRefillsTheMarkerList)
{
    tvtest::TestRoot root;
    for (int k = 0; k < 12; ++k)
        PaletteColors << MakeColour(10 * k, 5 * k, 255 - k);
    CurZumenNo = QStringLiteral("1");
    CurScale = 10.0f;
    SinInpForm form(nullptr);
    MainDRec group = Rec(QStringLiteral("Dot"), QStringLiteral("7"));
    group.Dots = {Elem(QStringLiteral("7"), QStringLiteral("10:10")), Elem(QStringLiteral("7"), QStringLiteral("20:10"))};
    MainDList = {group};
    form.Win.CurCategory = 1;
    CurBuiCode = 7;
    form.RedrawMainPict();
    ASSERT_EQ(form.Disp.MarkList.size(), 2);
    MainDList[0].Dots[1].Status = QStringLiteral("0");
    form.RedrawMainPict();
    ASSERT_EQ(form.Disp.MarkList.size(), 1);
    EXPECT_EQ(form.Disp.MarkList[0].X, 10.0f);
    // Something was painted on the picture, and it is left in the inverting pen.
    bool painted = false;
    const QImage& s = form.MainPict->surface();
    for (int y = 0; y < 80 && !painted; ++y)
        for (int x = 0; x < 120 && !painted; ++x)
            painted = s.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(painted);
}

// --- Repaints one after another -------------------------------------------------------------

namespace {

// A room with walls in sets, casings of sides in sets, partition lines with a side field,
// a column and an opening: every stored text a repaint reads item sets, addition rows, fields,
// segments, lengths and label texts from.
QList<MainDRec> StoreOfEveryReadText()
{
    MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
    room.Lines = {Elem(QStringLiteral("16"), QStringLiteral("0･0･40･0"), {Tuple(16, 3)}),
                  Elem(QStringLiteral("16"), QStringLiteral("40･0･40･30"), {Tuple(16, 4)})};
    room.Lines[0].Value = QStringLiteral("2400");
    room.Lines[1].Kasyo = QStringLiteral("2");
    ElemRec casing = Elem(QStringLiteral("25"), QStringLiteral("0･60･60･0･0:0･0･20･20･0"));
    for (int sub = 0; sub <= 4; ++sub) {
        QStringList f = Tuple(25, sub + 1).split(kDot);
        f[2] = QString::number(sub);
        casing.KoumokuList << f.join(kDot);
    }
    casing.LabelPos = QStringLiteral("30:10");
    casing.Value = QStringLiteral("300･600");
    room.Areas = {casing};
    MainDRec partition = Rec(QStringLiteral("Partition"), QStringLiteral("19"));
    QStringList side = Tuple(36, 6).split(kDot);
    side[14] = QStringLiteral("1");
    partition.Lines = {Elem(QStringLiteral("19"), QStringLiteral("0･50･50･50"), {side.join(kDot)})};
    MainDRec column = Rec(QStringLiteral("Column"), QStringLiteral("8"));
    column.Dots = {Elem(QStringLiteral("8"), QStringLiteral("70:70"), {Tuple(8, 2)})};
    column.Dots[0].Section = QStringLiteral("1:300:2:25");
    column.Dots[0].Value = QStringLiteral("3000");
    MainDRec opening = Rec(QStringLiteral("Kaiko"), QStringLiteral("5"));
    opening.Info[2] = QStringLiteral("AW-1");
    opening.Lines = {Elem(QStringLiteral("5"), QStringLiteral("10･0･20･0"))};
    opening.Lines[0].Value = QStringLiteral("900");
    QList<MainDRec> store{room, partition, column, opening};
    // Texts of their own, as a store read from a file holds them: a text written in place
    // keeps its place.
    for (MainDRec& rec : store)
        for (QList<ElemRec>* list : {&rec.Lines, &rec.Areas, &rec.Dots})
            for (ElemRec& e : *list)
                for (QString* t : {&e.Coords, &e.LabelPos, &e.Value, &e.Section, &e.Coef, &e.Kasyo})
                    *t = QString(t->constData(), t->size());
    return store;
}

bool SameCalls(const QList<DrawCall>& a, const QList<DrawCall>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const DrawCall& x = a[k];
        const DrawCall& y = b[k];
        if (x.kind != y.kind || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 || x.y2 != y.y2 || x.colour != y.colour
            || x.width != y.width || x.text != y.text || x.fontSize != y.fontSize || x.bold != y.bold)
            return false;
    }
    return true;
}

} // namespace

// What a repaint read of the stored texts is kept for the next one; every change of the
// store in between shows in the next repaint as in a repaint of a store built anew.
TEST_F(RendererTest, ARepaintAfterAChangeOfTheStoreDrawsAsOfAStoreBuiltAnew)
{
    env.ZoomCh[ZoomChLineLength] = true;
    const struct {
        const char* change;
        int part;
        std::function<void(MainStore&)> apply;
    } cases[] = {
        {"a wall's set changed in its tuple", 16, [](MainStore& s) { s[0].Lines[0].KoumokuList[0] = Tuple(16, 7); }},
        {"a wall's tuples replaced", 16,
         [](MainStore& s) { s[0].Lines[1].KoumokuList = {Tuple(16, 8, QStringLiteral("a:+:1:1.00:"))}; }},
        {"an addition row written into a wall's tuple", 16,
         [](MainStore& s) { s[0].Lines[0].KoumokuList[0].replace(QStringLiteral("3･0･::::"), QStringLiteral("3･0･a:+:1:1.00:")); }},
        {"a wall moved", 16, [](MainStore& s) { s[0].Lines[0].Coords = QStringLiteral("0･0･55･0"); }},
        {"a wall's end edited in the text", 16, [](MainStore& s) { s[0].Lines[1].Coords[0] = QLatin1Char('2'); }},
        {"a casing side's set changed", 25,
         [](MainStore& s) { s[0].Areas[0].KoumokuList[2].replace(QStringLiteral("25･3･"), QStringLiteral("25･9･")); }},
        {"an addition row on a casing", 25,
         [](MainStore& s) { s[0].Areas[0].KoumokuList[0].replace(QStringLiteral("1･0･::::"), QStringLiteral("1･0･a:+:1:1.00:")); }},
        {"a casing's tuples cut short", 25, [](MainStore& s) { s[0].Areas[0].KoumokuList.resize(2); }},
        {"a wall's height edited in the text", 16, [](MainStore& s) { s[0].Lines[0].Value[0] = QLatin1Char('3'); }},
        {"a wall's count changed", 16, [](MainStore& s) { s[0].Lines[1].Kasyo = QStringLiteral("3"); }},
        {"a casing's size edited", 25, [](MainStore& s) { s[0].Areas[0].Value.replace(QStringLiteral("300"), QStringLiteral("350")); }},
        {"a column's section edited in the text", 8, [](MainStore& s) { s[2].Dots[0].Section[0] = QLatin1Char('2'); }},
        {"a column's thickness edited", 8, [](MainStore& s) { s[2].Dots[0].Section.replace(QStringLiteral(":25"), QStringLiteral(":30")); }},
        {"a column's height changed", 8, [](MainStore& s) { s[2].Dots[0].Value = QStringLiteral("2800"); }},
        {"an opening's sill height edited in the text", 16, [](MainStore& s) { s[3].Lines[0].Value[0] = QLatin1Char('8'); }},
        {"a partition's side field changed", 36,
         [](MainStore& s) { s[1].Lines[0].KoumokuList[0].replace(QStringLiteral("･1"), QStringLiteral("･2")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        MainDList = StoreOfEveryReadText();
        ASSERT_TRUE(draw(c.part));
        const QList<DrawCall> before = calls;
        c.apply(MainDList);
        ASSERT_TRUE(draw(c.part));
        const QList<DrawCall> after = calls;
        // The store made again from nothing, changed the same way.
        MainStore anew = StoreOfEveryReadText();
        c.apply(anew);
        MainDList = anew;
        anew.clear();
        ASSERT_TRUE(draw(c.part));
        EXPECT_FALSE(SameCalls(after, before));
        EXPECT_TRUE(SameCalls(after, calls));
    }
}

// A text let go and another made in its place, again and again: each repaint reads the
// text it is given, never what a repaint read of an earlier text.
TEST_F(RendererTest, ATextMadeWhereAnotherWasIsReadAsItself)
{
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const int set = k % 10;
        MainDRec room = Rec(QStringLiteral("1:室"), QStringLiteral("-1"));
        room.Lines = {Elem(QStringLiteral("16"), QStringLiteral("0･0･%1･0").arg(10 + k % 7), {Tuple(16, set)})};
        MainDList = {room};
        room = MainDRec{};
        ASSERT_TRUE(draw(16));
        const QList<DrawCall> l = lines();
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l[0].colour, PaletteColors[set]);
        EXPECT_NEAR(l[0].x2, 10 + k % 7, 1e-4);
        MainDList.clear();
    }
}

// The surface measures a text in the font in force, whichever fonts it measured before.
TEST_F(RendererTest, TextWidthsAndHeightsAreThoseOfTheFontInForce)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const QString text = QStringLiteral("H=2400 ×2");
    const struct {
        double size;
        bool bold;
    } fonts[] = {{9, false}, {12.5, false}, {9, true}, {12.5, true}, {9, false}, {30, false}};
    DrawSurface pic(nullptr);
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.size);
        pic.setFontSize(f.size);
        pic.setFontBold(f.bold);
        QFont font;
        font.setFamily(QStringLiteral("ＭＳ ゴシック"));
        font.setPointSizeF(f.size);
        font.setBold(f.bold);
        const QFontMetricsF m(font, &device);
        EXPECT_EQ(pic.TextWidth(text), PxToMm(m.horizontalAdvance(text)));
        EXPECT_EQ(pic.TextHeight(text), PxToMm(m.height()));
    }
}

// Texts compared but for letter case: the same answer as the comparison folding every
// character, also where the lengths differ or an exact match decides.
TEST(RenderTexts, TextsEqualButForLetterCase)
{
    const struct {
        const char16_t* a;
        const char* b;
        bool same;
    } cases[] = {{u"alive", "alive", true},  {u"ALIVE", "alive", true},   {u"Alive", "aLIVE", true},
                 {u"alive", "alive ", false}, {u"alive", "alivf", false}, {u"", "", true},
                 {u"", "a", false},           {u"12", "1", false},        {u"Ä", "\xc3\xa4", true},
                 {u"ＡＢ", "ａｂ", true},     {u"STRASSE", "straße", false}};
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf8(c.b);
        SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
        EXPECT_EQ(render::SameText(a, b), c.same);
        EXPECT_EQ(render::SameText(a, b), a.compare(b, Qt::CaseInsensitive) == 0);
        const QByteArray latin = b.toLatin1();
        if (QString::fromLatin1(latin) == b) {
            EXPECT_EQ(render::SameText(a, QLatin1StringView(latin)), c.same);
        }
    }
}

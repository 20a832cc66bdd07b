// The repaint after a room's commit: the rooms appended since the last whole repaint of
// the compartment tab are painted over the picture that repaint left, and the picture and
// its symbols are then those a whole repaint over the same background gives, to the
// pixel. Any other change of the store or the view repaints the whole drawing.
#include "common/testroot.h"
#include "editor/display/keptview.h"
#include "editor/display/view.h"
#include "editor/display/viewpicture.h"
#include "editor/edit/commit.h"
#include "platform/core/colour.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/palette.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

// A background that is not plain white, so that a picture painted over another
// background shows.
QImage Background(QSize size)
{
    QImage bg(size, QImage::Format_RGB32);
    bg.fill(Qt::white);
    QPainter p(&bg);
    for (int x = 0; x < size.width(); x += 37)
        p.fillRect(x, 0, 11, size.height(), QColor(235, 240, 228));
    for (int y = 0; y < size.height(); y += 29)
        p.drawLine(0, y, size.width(), y);
    return bg;
}


// A room on drawing zumen as the commit stores it, named key, over the corners.
MainDRec Room(const QString& zumen, const QString& key, const QList<PointRec>& corners)
{
    MainStore scratch;
    StoreKukaku(scratch, zumen, key, MakeKukakuOutline(corners), 200.0f);
    return scratch.at(0);
}

QList<PointRec> Box(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// The editor's view of the fixture drawing: the compartment tab with the usual switches.
class KeptViewTest : public ::testing::Test {
public:
    void SetUp() override
    {
        LayShippedTree(root.root());
        root.writeBytes(QStringLiteral("WorkData/KariSave-1.txt"),
                        tvtest::Fixture(QStringLiteral("editor/render/KariSave-1.txt")));
        reset();
    }
    // The store as loaded, the drawing open at zoom 400, the view as the editor opens it.
    void reset()
    {
        ResetProgramState();
        UndoList.clear();
        ASSERT_TRUE(LoadPalette());
        ASSERT_TRUE(LoadLineTypes());
        ASSERT_TRUE(LoadMainData());
        CurZumenNo = QStringLiteral("1");
        CurScale = 20.0f;
        BaseZoom = 200.0f;
        CurZoom = 400.0f;
        CurInputKind = 5;
        CurBuiCode = -1;
        size = QSize(933, 666);
        picture = ViewPicture(size);
        env = RenderEnv{};
        env.CurCategory = 0;
        for (int k : {ZoomChInfoText, ZoomChFugo, ZoomChLineLength, ZoomChTateguInfo, ZoomChKukakuName})
            env.ZoomCh[k] = true;
        selMarks.clear();
        selLines.clear();
        env.SelMarkList = &selMarks;
        env.SelLineList = &selLines;
        kept.Forget();
    }
    void TearDown() override
    {
        MainDList.clear();
        UndoList.clear();
        ResetProgramState();
    }

    // The drawing's background asked for, as the editor asks for it before a repaint.
    void background(ViewPicture& p) const
    {
        p.SetBackground(bitmap, 4, env.ViewOffsetX, env.ViewOffsetY, CurZoom, BaseZoom);
    }
    // The drawing opened: its background, then every element over it.
    Repainted open()
    {
        picture.Clear();
        background(picture);
        return RepaintView(picture, env, marks, kept);
    }
    // The repaint a commit runs: the background asked for again, then the repaint.
    Repainted repaint()
    {
        background(picture);
        return RepaintView(picture, env, marks, kept);
    }

    // What a whole repaint over the background gives for the view as it is.
    void expectAsAWholeRepaint()
    {
        ViewPicture whole(size);
        background(whole);
        QList<MarkRec> wholeMarks;
        KeptView none;
        RenderEnv e = env;
        ASSERT_EQ(RepaintView(whole, e, wholeMarks, none), Repainted::Whole);
        EXPECT_TRUE(picture.image() == whole.image()) << "the picture differs from a whole repaint";
        ASSERT_EQ(marks.size(), wholeMarks.size());
        for (qsizetype k = 0; k < marks.size(); ++k) {
            EXPECT_EQ(marks[k].MainIdx, wholeMarks[k].MainIdx) << k;
            EXPECT_EQ(marks[k].ElemIdx, wholeMarks[k].ElemIdx) << k;
            EXPECT_EQ(marks[k].X, wholeMarks[k].X) << k;
            EXPECT_EQ(marks[k].Y, wholeMarks[k].Y) << k;
            EXPECT_EQ(marks[k].Text, wholeMarks[k].Text) << k;
        }
        EXPECT_EQ(env.InfoSizeText, e.InfoSizeText);
    }

    tvtest::TestRoot root;
    QSize size{933, 666};
    QImage bitmap = Background(QSize(1400, 980));
    ViewPicture picture{size};
    RenderEnv env;
    QList<MarkRec> selMarks;
    QList<SelLineRec> selLines;
    QList<MarkRec> marks;
    KeptView kept;
};

} // namespace

// Rooms appended to the store (drawn over older rooms, named, counted, of another drawing,
// deleted; one after another) in views with zoom, pan, selections and switches.
TEST_F(KeptViewTest, RoomsAppendedAfterAWholeRepaintPaintAsAWholeRepaintOverTheSameBackground)
{
    struct Case {
        const char* name;
        std::function<void(KeptViewTest&)> view;
        std::vector<std::function<void()>> commits;  // a repaint after each
    };
    const auto append = [](const QString& zumen, const QString& key, QList<PointRec> corners,
                           std::function<void(MainDRec&)> change = nullptr) {
        return [=] {
            OpenUndoStep();
            MainDRec r = Room(zumen, key, corners);
            if (change)
                change(r);
            MainDList.append(std::move(r));
        };
    };
    const auto plain = [](KeptViewTest&) {};
    const QString one = QStringLiteral("1");
    const std::vector<Case> cases = {
        {"a room clear of the others", plain, {append(one, QStringLiteral("1:New"), Box(20, 170, 60, 30))}},
        {"a room over older rooms and their labels", plain,
         {append(one, QStringLiteral("1:Over"), Box(15, 15, 120, 80))}},
        {"a room counted three times", plain,
         {append(one, QStringLiteral("1:Three"), Box(140, 130, 50, 40), [](MainDRec& r) { r.Kasyo = "3"; })}},
        {"a room of another drawing", plain, {append(QStringLiteral("2"), QStringLiteral("2:Else"), Box(20, 20, 60, 40))}},
        {"a deleted room", plain,
         {append(one, QStringLiteral("1:Gone"), Box(20, 20, 60, 40), [](MainDRec& r) { r.Status = "del"; })}},
        {"three rooms, one after another", plain,
         {append(one, QStringLiteral("1:A"), Box(20, 170, 30, 30)), append(one, QStringLiteral("1:B"), Box(60, 170, 30, 30)),
          append(one, QStringLiteral("1:C"), Box(100, 170, 30, 30))}},
        {"zoomed out and panned, no names", [](KeptViewTest& t) {
             CurZoom = 60.0f;
             t.env.ViewOffsetX = -20.0f;
             t.env.ViewOffsetY = -15.0f;
             t.env.ZoomCh[ZoomChKukakuName] = false;
         },
         {append(one, QStringLiteral("1:Far"), Box(20, 170, 60, 30))}},
        {"older rooms selected, element numbers shown", [](KeptViewTest& t) {
             CurInputKind = 4;
             t.env.ZoomCh[ZoomChElemNo] = true;
             for (int i = 0; i < MainDList.size(); i += 2)
                 t.selMarks.append(MarkRec{0, 0, QString(), i, -1, 0});
         },
         {append(one, QStringLiteral("1:Sel"), Box(20, 170, 60, 30))}},
        {"symbols off", [](KeptViewTest& t) { t.env.ZoomCh[ZoomChFugo] = false; },
         {append(one, QStringLiteral("1:Dot"), Box(20, 170, 60, 30))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.view(*this);
        ASSERT_EQ(open(), Repainted::Whole);
        ASSERT_TRUE(kept.Valid);
        for (const auto& commit : c.commits) {
            commit();
            EXPECT_EQ(repaint(), Repainted::AddedOnly);
            expectAsAWholeRepaint();
        }
    }
}

// A repaint over the background with nothing added since gives the kept picture again,
// whatever was drawn on the picture before the background was asked for again.
TEST_F(KeptViewTest, ARepaintWithNothingAddedGivesTheKeptPicture)
{
    ASSERT_EQ(open(), Repainted::Whole);
    {
        QPainter p(&picture.image());
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(Qt::white);
        p.drawLine(0, 0, 500, 400);
    }
    EXPECT_FALSE(picture.Fresh());
    EXPECT_EQ(repaint(), Repainted::AddedOnly);
    expectAsAWholeRepaint();
    EXPECT_EQ(repaint(), Repainted::AddedOnly);
    expectAsAWholeRepaint();
}

// Everything but records appended to the store, and every change of what the view shows,
// repaints every element over the background, and keeps that picture.
TEST_F(KeptViewTest, AnythingElseRepaintsTheWholeDrawing)
{
    struct Case {
        const char* name;
        std::function<void(KeptViewTest&)> change;
        std::function<void(KeptViewTest&)> view = nullptr;  // the view before the first repaint
    };
    const std::vector<Case> cases = {
        {"a record written in place", [](KeptViewTest&) { MainDList[3].Name += QStringLiteral("x"); }},
        {"a room's commit undone", [](KeptViewTest&) {
             OpenUndoStep();
             MainDList.append(Room(QStringLiteral("1"), QStringLiteral("1:U"), Box(20, 170, 60, 30)));
             ASSERT_TRUE(UndoLastStep());
         }},
        {"a record inserted", [](KeptViewTest&) {
             MainDList.insert(0, Room(QStringLiteral("1"), QStringLiteral("1:I"), Box(20, 170, 60, 30)));
         }},
        {"an auxiliary line appended (painted before the rooms)", [](KeptViewTest&) {
             MainDRec r = NewGroupRecord(QStringLiteral("1"), QStringLiteral("SubLine"), QStringLiteral("-2"));
             r.Lines.append(NewLineElem(QStringLiteral("SubLine"), QStringLiteral("5･60･225･60"), QStringLiteral("0:0"),
                                        QString()));
             MainDList.append(std::move(r));
         }},
        {"the store loaded again", [](KeptViewTest&) { ASSERT_TRUE(LoadMainData()); }},
        {"zoom", [](KeptViewTest&) { CurZoom = 300.0f; }},
        {"pan", [](KeptViewTest& t) { t.env.ViewOffsetX = 5.0f; }},
        {"a display switch", [](KeptViewTest& t) { t.env.ZoomCh[ZoomChKukakuName] = false; }},
        {"the information size box", [](KeptViewTest& t) { t.env.InfoSizeText = QStringLiteral("7"); }},
        {"a selection", [](KeptViewTest& t) { t.selMarks.append(MarkRec{0, 0, QString(), 3, -1, 0}); }},
        {"a selected side", [](KeptViewTest& t) { t.selLines.append(SelLineRec{3, 0, 1}); }},
        {"the input kind", [](KeptViewTest&) { CurInputKind = 56; }},
        {"the drawing", [](KeptViewTest&) { CurZumenNo = QStringLiteral("2"); }},
        {"the scale", [](KeptViewTest&) { CurScale = 50.0f; }},
        {"the palette", [](KeptViewTest&) { PaletteColors[0] = MakeColour(1, 2, 3); }},
        {"the line colour", [](KeptViewTest&) { DefLineColor = MakeColour(9, 9, 9); }},
        {"the drawing's bitmap", [](KeptViewTest& t) { t.bitmap = Background(QSize(1300, 900)); }},
        {"the item tab", [](KeptViewTest& t) { t.env.CurCategory = 1; }},
        // On a blank background, which is the same at any draw scale.
        {"the draw scale", [](KeptViewTest&) { BaseZoom = 150.0f; }, [](KeptViewTest& t) { t.bitmap = QImage(); }},
        {"the chosen part", [](KeptViewTest&) { CurBuiCode = 5; }},
        {"the hover colour", [](KeptViewTest&) { HoverColor = MakeColour(0, 160, 0); },
         [](KeptViewTest& t) { t.selMarks.append(MarkRec{0, 0, QString(), 3, -1, 0}); }},
        {"the line types", [](KeptViewTest&) { LineTypes = QStringList{QStringLiteral("3,3")}; }},
        {"the picture's size", [](KeptViewTest& t) {
             t.size = QSize(700, 500);
             t.picture = ViewPicture(t.size);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        bitmap = Background(QSize(1400, 980));
        if (c.view)
            c.view(*this);
        ASSERT_EQ(open(), Repainted::Whole);
        c.change(*this);
        EXPECT_EQ(repaint(), Repainted::Whole);
        expectAsAWholeRepaint();
        // That repaint started on the background: a room appended next is painted alone.
        MainDList.append(Room(QStringLiteral("1"), QStringLiteral("1:Next"), Box(20, 130, 20, 20)));
        EXPECT_EQ(repaint(), env.CurCategory == 0 ? Repainted::AddedOnly : Repainted::Whole);
    }
}

// An undo step that wrote a room the store held already, undone after the repaint that
// followed the change: the store holds as many records as that repaint saw, but the room
// is as it was before the change. The next repaint is a whole one, and shows the room
// where the drawing showed it before the change.
TEST_F(KeptViewTest, AnUndoneChangeToARoomThereBeforeRepaintsTheWholeDrawing)
{
    struct Case {
        const char* name;
        std::function<void(int room)> change;
    };
    const std::vector<Case> cases = {
        {"a room deleted", [](int room) { MainDList[room].Status = QStringLiteral("del"); }},
        {"a room traced again elsewhere", [](int room) {
             MainDList[room] = Room(QStringLiteral("1"), MainDList.at(room).Name, Box(150, 130, 60, 30));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const int room = 2;
        ASSERT_EQ(MainDList.at(room).Name, QStringLiteral("1:洋室Ａ"));
        ASSERT_EQ(open(), Repainted::Whole);
        const QImage before = picture.image().copy();
        OpenUndoStep();
        c.change(room);
        EXPECT_EQ(repaint(), Repainted::Whole);
        EXPECT_FALSE(picture.image() == before) << "the change shows nothing";
        ASSERT_TRUE(UndoLastStep());
        EXPECT_EQ(repaint(), Repainted::Whole);
        EXPECT_TRUE(picture.image() == before) << "the room is not shown as before the change";
        expectAsAWholeRepaint();
    }
}

// A repaint that does not start on the background alone (a rubber band left, or the
// elements of the last repaint) paints every element over what the picture holds, as
// ever, also with rooms appended, and keeps nothing.
TEST_F(KeptViewTest, ARepaintOverMoreThanTheBackgroundPaintsEveryElementOverIt)
{
    for (const bool band : {true, false}) {
        SCOPED_TRACE(band ? "a rubber band" : "the last repaint");
        reset();
        ASSERT_EQ(open(), Repainted::Whole);
        MainDList.append(Room(QStringLiteral("1"), QStringLiteral("1:Next"), Box(20, 130, 20, 20)));
        if (band) {
            QPainter p(&picture.image());
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.setPen(Qt::white);
            p.drawLine(0, 0, 500, 400);
        }
        QImage over = picture.image();
        QList<MarkRec> overMarks;
        RenderEnv e = env;
        {
            DrawSurface pic(&over);
            Renderer r(e, pic, overMarks);
            ASSERT_TRUE(DrawElements(r));
        }
        EXPECT_EQ(RepaintView(picture, env, marks, kept), Repainted::Whole);
        EXPECT_TRUE(picture.image() == over);
        EXPECT_EQ(marks.size(), overMarks.size());
        EXPECT_FALSE(kept.Valid);
        MainDList.append(Room(QStringLiteral("1"), QStringLiteral("1:Last"), Box(50, 130, 20, 20)));
        EXPECT_EQ(repaint(), Repainted::Whole);
    }
}

// The picture shows the background asked for last as soon as anyone looks at it, and
// asking for the background it shows with nothing over it paints nothing.
TEST(ViewPictureTest, ShowsTheBackgroundAskedForWhenLookedAt)
{
    QImage bitmap(800, 560, QImage::Format_RGB32);
    bitmap.fill(QColor(200, 210, 220));
    {
        QPainter p(&bitmap);
        p.drawEllipse(100, 100, 300, 200);
    }
    ViewPicture picture(QSize(400, 300));
    EXPECT_TRUE(picture.Fresh());
    for (const int flg : {0, 1, 4}) {
        SCOPED_TRACE(flg);
        picture.SetBackground(bitmap, flg, -3.0f, 2.0f, 300.0f, 200.0f);
        EXPECT_TRUE(picture.Fresh());
        QImage eager(400, 300, QImage::Format_RGB32);
        PaintBackground(eager, bitmap, flg, -3.0f, 2.0f, 300.0f, 200.0f);
        EXPECT_TRUE(picture.image() == eager);
        EXPECT_TRUE(picture.Fresh());
        const qint64 key = picture.image().cacheKey();
        picture.SetBackground(bitmap, flg, -3.0f, 2.0f, 300.0f, 200.0f);
        EXPECT_EQ(picture.image().cacheKey(), key);
    }
    // Drawn on, the picture is no longer its background; asked again, it is.
    picture.image().setPixel(5, 5, 0xff0000);
    EXPECT_FALSE(picture.Fresh());
    picture.SetBackground(bitmap, 4, -3.0f, 2.0f, 300.0f, 200.0f);
    EXPECT_NE(picture.image().pixel(5, 5), 0xffff0000u);
    // A picture put in its place is not painted over.
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture.SetBackground(bitmap, 1, 0.0f, 0.0f, 200.0f, 200.0f);
    picture.Replace(QImage(red));
    EXPECT_TRUE(picture.image() == red);
    EXPECT_FALSE(picture.Fresh());
    // Cleared, or a null bitmap: white.
    picture.SetBackground(QImage(), 4, 0.0f, 0.0f, 200.0f, 200.0f);
    EXPECT_EQ(picture.image().pixel(7, 7), 0xffffffffu);
    EXPECT_TRUE(picture.Background().Blank);
    EXPECT_TRUE(picture.Fresh());
}

// Rectangles, B/D rectangles, three-point shapes, length polylines and auxiliary lines
// traced through the window's pointer handlers, stored, and counted by the engine.
#include "editor_fixture.h"
#include "app/startup.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/namesetform.h"
#include "editor/display/drawsurface.h"
#include "editor/display/renderer.h"
#include "editor/edit/commit.h"
#include "editor/edit/commit_area.h"
#include "editor/input/inputkinds.h"
#include "editor/input/trackers.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "quantity/engine.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace tv;

namespace {

const QString kTail = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");

class ShapeTest : public tvtest::EditorFixture {
protected:
    ShapeTest() : EditorFixture(QStringLiteral("editor/KoumokuData-shapes.ini")) {}

    // One repaint of the elements as the window would draw them now: the segments drawn.
    QList<DrawCall> render()
    {
        QList<DrawCall> calls;
        QList<MarkRec> marks;
        RenderEnv env = form_->RenderEnvNow();
        DrawSurface pic(nullptr, &calls);
        Renderer r(env, pic, marks);
        EXPECT_TRUE(DrawElements(r));
        return calls;
    }
    // True when some drawn segment runs along y between the two x (view = drawing units
    // at zoom 200 without pan).
    static bool drawnAlong(const QList<DrawCall>& calls, double y, double xFrom, double xTo)
    {
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Line && std::abs(c.y1 - y) < 0.01 && std::abs(c.y2 - y) < 0.01
                && std::min(c.x1, c.x2) >= xFrom - 0.01 && std::max(c.x1, c.x2) <= xTo + 0.01
                && std::abs(c.x1 - c.x2) > 0.1)
                return true;
        return false;
    }
};


} // namespace

TEST_F(ShapeTest, CompartmentRectangleRefusesShortSidesAndNamesTheRest)
{
    open(1, 0, 20);
    const qsizetype records = MainDList.size();
    MessageScript script;
    click(120, 10);
    click(122.9f, 40);
    EXPECT_EQ(MainDList.size(), records);  // stored on the next move, not by the click
    move(130, 50);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("短い線が含まれています。登録できません。"));
    EXPECT_EQ(MainDList.size(), records);
    EXPECT_EQ(form_->Inp.InpStep, 0);

    DialogScriptGuard guard;
    bool asked = false;
    guard.add([&asked](QDialog* d) {
        asked = true;
        auto* f = static_cast<NameSetForm*>(d);
        f->InpTx[1]->setText(QStringLiteral("Hall"));
        f->CmdGd_Click(1);
        return f->result();
    });
    click(120, 10);
    click(123, 40);
    move(130, 50);
    EXPECT_TRUE(asked);
    EXPECT_EQ(script.messages.size(), 1);
    ASSERT_EQ(MainDList.size(), records + 1);
    const MainDRec& r = MainDList.last();
    EXPECT_EQ(r.Name, QStringLiteral("1:Hall"));
    EXPECT_EQ(r.Info[3], QStringLiteral("120･123･123･120･120"));
    EXPECT_EQ(r.Info[4], QStringLiteral("10･10･40･40･10"));
    EXPECT_EQ(r.Info[5], QStringLiteral("121.5"));
    EXPECT_EQ(r.Info[6], QStringLiteral("25"));
    EXPECT_EQ(r.Lines.size(), 44);
}

TEST_F(ShapeTest, OverlappingCompartmentRectangleLeavesStoreAndUndoAlone)
{
    makeRoom();
    form_->SelectInputKind(20, 1);
    const QList<MainDRec> before = MainDList;
    const qsizetype undo = UndoList.size();
    MessageScript script;
    click(60, 40);
    click(150, 100);
    move(150, 100);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("既存の区画に重なっています。処理できません。"));
    EXPECT_EQ(MainDList.size(), before.size());
    EXPECT_EQ(UndoList.size(), undo);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_EQ(CurInputKind, 20);
}

TEST_F(ShapeTest, AreaRectangleGoesIntoItsCompartmentAndIsCounted)
{
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    tool(13, 14);
    form_->HaitiSetCh[3]->setChecked(true);
    CurSetNo = 1;
    const qsizetype undo = UndoList.size();
    MessageScript script;
    click(20, 20);
    click(60, 50);
    EXPECT_EQ(form_->Inp.DrawnCount, 4);  // the rubber band of the first click's moves
    move(61, 51);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[room].Areas.size(), 1);
    const ElemRec& e = MainDList[room].Areas[0];
    EXPECT_EQ(e.Status, QStringLiteral("1"));
    EXPECT_EQ(e.BuiCode, QStringLiteral("13"));
    EXPECT_EQ(e.Shape, QStringLiteral("0"));
    EXPECT_EQ(e.Coords, QStringLiteral("20･60･60･20･20:20･20･50･50･20"));
    EXPECT_EQ(e.LabelPos, QStringLiteral("40:35"));
    EXPECT_TRUE(e.Value.isEmpty());
    ASSERT_EQ(e.KoumokuList.size(), 1);
    EXPECT_EQ(e.KoumokuList[0], QStringLiteral("13･1") + kTail);
    EXPECT_EQ(UndoList.size(), undo + 1);
    ASSERT_EQ(form_->Inp.ShapePoints.size(), 0);  // the tool was armed again
    const QList<DrawCall> drawn = render();
    EXPECT_TRUE(drawnAlong(drawn, 20, 20, 60));
    EXPECT_TRUE(drawnAlong(drawn, 50, 20, 60));
    EXPECT_FALSE(drawnAlong(drawn, 35, 20, 60));

    // The engine counts it: 400 mm by 300 mm at scale 10.
    quint8 missing = 0;
    const SuryoRec q = CalcBuiSuryo(13, {room}, missing);
    ASSERT_FALSE(q.Rows.isEmpty());
    ASSERT_EQ(q.Rows[0].Formulas.size(), 1);
    EXPECT_EQ(q.Rows[0].Suryo, QStringLiteral("0.12"));

    // Sized: B 300 mm and D 200 mm; the pointer at completion picks the quadrant.
    form_->InpTx[0]->setText(QStringLiteral("300"));
    form_->InpTx[1]->setText(QStringLiteral("200"));
    click(80, 40);
    click(90, 45);
    move(70, 30);  // up and to the left of the base point
    ASSERT_EQ(MainDList[room].Areas.size(), 2);
    EXPECT_EQ(MainDList[room].Areas[1].Coords, QStringLiteral("80･50･50･80･80:40･40･20･20･40"));

    // Outside every compartment: refused, nothing stored, no undo copy.
    form_->InpTx[0]->clear();
    form_->InpTx[1]->clear();
    const qsizetype undo2 = UndoList.size();
    click(200, 100);
    click(230, 130);
    move(231, 131);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("区画内にありません。保存できません。"));
    EXPECT_EQ(MainDList[room].Areas.size(), 2);
    EXPECT_EQ(UndoList.size(), undo2);
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST_F(ShapeTest, AxisAngleTurnsTheRectangle)
{
    makeRoom();
    tool(13, 14);
    form_->DegTx->setText(QStringLiteral("30"));
    click(40, 50);
    move(60, 40);
    // Four sides, closed, the first along 30 degrees (up the screen to the right).
    const InputState& in = form_->Inp;
    EXPECT_FLOAT_EQ(in.PreviewX1[0], 40.0f);
    EXPECT_FLOAT_EQ(in.PreviewX2[3], 40.0f);
    EXPECT_NEAR(GetAngle(in.PreviewX1[0], in.PreviewY1[0], in.PreviewX2[0], in.PreviewY2[0]), 30.0f, 0.11f);
    EXPECT_NEAR(in.PreviewX2[1], 60.0f, 0.001f);  // the diagonal ends at the pointer
    EXPECT_NEAR(in.PreviewY2[1], 40.0f, 0.001f);
}

TEST_F(ShapeTest, BDRectangleTakesItsDepthFromTheThirdClick)
{
    const int room = makeRoom();
    tool(13, 57);
    click(20, 60);
    move(50, 60);
    EXPECT_EQ(form_->Inp.DrawnCount, 1);
    click(50, 60);
    move(45, 40);
    EXPECT_EQ(form_->Inp.DrawnCount, 4);
    click(45, 30);
    move(45, 30);
    ASSERT_EQ(MainDList[room].Areas.size(), 1);
    EXPECT_EQ(MainDList[room].Areas[0].Coords, QStringLiteral("20･50･50･20･20:60･60･30･30･60"));

    // B given: the first side is exactly 200 mm along the clicks' line.
    form_->InpTx[0]->setText(QStringLiteral("200"));
    click(20, 60);
    click(90, 60);
    move(40, 45);
    click(40, 45);
    move(40, 45);
    ASSERT_EQ(MainDList[room].Areas.size(), 2);
    EXPECT_EQ(MainDList[room].Areas[1].Coords, QStringLiteral("20･40･40･20･20:60･60･45･45･60"));
}

TEST_F(ShapeTest, RectangleOfLinesAndThreePointShapes)
{
    const int room = makeRoom();
    tool(3, 18);
    form_->InpTx[23]->setText(QStringLiteral("2400"));
    const qsizetype lines = MainDList[room].Lines.size();
    MessageScript script;
    click(20, 20);
    click(60, 50);
    move(60, 50);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[room].Lines.size(), lines + 4);
    const ElemRec& first = MainDList[room].Lines[lines];
    EXPECT_EQ(first.Shape, QStringLiteral("2"));
    EXPECT_EQ(first.BuiCode, QStringLiteral("3"));
    EXPECT_EQ(first.Coords, QStringLiteral("20･20･60･20"));
    EXPECT_EQ(first.LabelPos, QStringLiteral("40:20"));
    EXPECT_EQ(first.Value, QStringLiteral("2400"));
    EXPECT_EQ(MainDList[room].Lines[lines + 3].Coords, QStringLiteral("20･50･20･20"));

    // A side on a line of the same part is refused at the working zoom: the rectangle
    // drawn again lies on the one stored.
    click(20, 20);
    click(60, 50);
    move(60, 50);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("区画線に接している線は保存できません。"));
    EXPECT_EQ(MainDList[room].Lines.size(), lines + 4);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    // Part 14 on the room's outline (whose sides the room carries as lines of part 14):
    // started inside, its third side runs along the top side (10,10)-(110,10).
    tool(14, 18);
    const qsizetype undo = UndoList.size();
    click(50, 40);
    click(20, 10);
    move(20, 10);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("区画線に接している線は保存できません。"));
    EXPECT_EQ(MainDList[room].Lines.size(), lines + 4);
    EXPECT_EQ(UndoList.size(), undo);

    // Three points: stored on the third click; the label between the third point and the
    // middle of the first two.
    tool(13, 7);
    click(20, 20);
    move(40, 30);
    click(60, 20);
    move(40, 50);
    EXPECT_EQ(form_->Inp.DrawnCount, 3);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[2], 40.0f);  // the closing side follows the pointer
    EXPECT_TRUE(MainDList[room].Areas.isEmpty());
    click(40, 50);
    ASSERT_EQ(MainDList[room].Areas.size(), 1);
    EXPECT_EQ(MainDList[room].Areas[0].Shape, QStringLiteral("1"));
    EXPECT_EQ(MainDList[room].Areas[0].Coords, QStringLiteral("20･60･40･20:20･20･50･20"));
    EXPECT_EQ(MainDList[room].Areas[0].LabelPos, QStringLiteral("40:35"));
    EXPECT_EQ(form_->Inp.InpStep, 0);

    // Three points on one line have no area.
    click(20, 30);
    click(40, 30);
    click(60, 30);
    ASSERT_EQ(script.messages.size(), 3);
    EXPECT_EQ(script.messages[2].text, QStringLiteral("面積のない形状は保存できません。"));
    EXPECT_EQ(MainDList[room].Areas.size(), 1);
}

TEST(ShapeStore, GroupPartsAndShapeGeometry)
{
    // Parts counted outside the compartments.
    for (int p : {0, 2, 6, 39})
        EXPECT_TRUE(IsGroupAreaPart(p)) << p;
    for (int p : {1, 13, 40})
        EXPECT_FALSE(IsGroupAreaPart(p)) << p;
    // A rectangle's outline takes the sides' starts and closes on the first corner.
    const QList<PointRec> rect{{0, 0}, {4, 0}, {4, 0}, {4, 3}, {4, 3}, {0, 3}, {0, 3}, {0, 0}};
    const AreaShape s = MakeAreaShape(57, rect, {});
    EXPECT_EQ(s.XList, QStringLiteral("0･4･4･0･0"));
    EXPECT_EQ(s.YList, QStringLiteral("0･0･3･3･0"));
    EXPECT_FLOAT_EQ(s.Label.X, 2.0f);
    EXPECT_FLOAT_EQ(s.Label.Y, 1.5f);
    // Too few points give no shape; the store then adds nothing.
    EXPECT_TRUE(MakeAreaShape(14, rect.mid(0, 6), {}).Shape.isEmpty());
    EXPECT_TRUE(MakeAreaShape(7, {}, {{0, 0}, {1, 1}}).Shape.isEmpty());
    MainStore data{NewGroupRecord(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"))};
    StoreAreaShape(data, 0, AreaShape{}, QStringLiteral("2"), QStringLiteral("-1"), QString());
    StoreAreaShape(data, 5, s, QStringLiteral("2"), QStringLiteral("-1"), QString());
    EXPECT_TRUE(data[0].Areas.isEmpty());
    // Spacing texts.
    EXPECT_EQ(ReadSpacings(QStringLiteral("900.900.-450")), (QList<float>{900, 900, -450}));
    EXPECT_EQ(ReadSpacings(QStringLiteral("500.0.500")), (QList<float>{500, 500}));
    EXPECT_EQ(ReadSpacings(QStringLiteral("0")), (QList<float>{0}));
    EXPECT_TRUE(ReadSpacings(QStringLiteral(".")).isEmpty());
}

TEST(ShapeStore, PointsOnLinesOfThePart)
{
    MainDRec rec = NewGroupRecord(QStringLiteral("1"), QStringLiteral("1:A"), QStringLiteral("-1"));
    rec.Lines.append(NewLineElem(QStringLiteral("14"), QStringLiteral("0･0･40･0"), QString(), QString()));
    ElemRec gone = NewLineElem(QStringLiteral("14"), QStringLiteral("0･30･40･30"), QString(), QString());
    gone.Status = QStringLiteral("0");
    rec.Lines.append(gone);
    rec.Lines.append(NewLineElem(QStringLiteral("3"), QStringLiteral("0･60･40･60"), QString(), QString()));
    rec.Lines.append(NewLineElem(QStringLiteral("14"), QStringLiteral("100･100･160･180"), QString(), QString()));
    struct Case {
        PointRec p;
        bool clear;
    };
    const Case cases[] = {
        {{20, 0}, false},        // the middle of a line of this length
        {{7.5f, 0}, false},      // off the middle
        {{40, 0}, false},        // an end
        {{20, 0.0001f}, false},  // 0.02 beside it on the display
        {{20, 0.001f}, true},    // 0.2 beside it
        {{41, 0}, true},         // beyond its end
        {{20, 30}, false},       // a deleted line still counts
        {{20, 60}, true},        // a line of another part does not
        {{130, 140}, false},     // the middle of a slanted line
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsClearOfPartLines(rec, {c.p}, QStringLiteral("14"), 200.0f), c.clear) << c.p.X << "," << c.p.Y;
    EXPECT_FALSE(IsClearOfPartLines(rec, {{41, 0}, {20, 0}}, QStringLiteral("14"), 200.0f));
}

TEST_F(ShapeTest, PolylineOverALineOfThePartIsRefused)
{
    const int room = makeRoom();
    tool(3, 17);
    const qsizetype lines = MainDList[room].Lines.size();
    MessageScript script;
    click(20, 60);
    click(60, 60);
    move(70, 50);
    form_->Form_KeyDown(13, 0);
    ASSERT_EQ(MainDList[room].Lines.size(), lines + 1);
    // Drawn again over the stored one: refused at the working zoom, no undo copy.
    const qsizetype undo = UndoList.size();
    click(20, 60);
    click(60, 60);
    move(70, 50);
    form_->Form_KeyDown(13, 0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("線に重なる線は保存できません。"));
    EXPECT_EQ(MainDList[room].Lines.size(), lines + 1);
    EXPECT_EQ(UndoList.size(), undo);
    // One that merely crosses it is stored.
    click(40, 50);
    click(40, 65);
    move(70, 50);
    form_->Form_KeyDown(13, 0);
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_EQ(MainDList[room].Lines.size(), lines + 2);
    // Along the room's side, which the room carries as a line of part 3.
    click(30, 70);
    click(50, 70);
    move(70, 50);
    form_->Form_KeyDown(13, 0);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("線に重なる線は保存できません。"));
    EXPECT_EQ(MainDList[room].Lines.size(), lines + 2);
}

TEST_F(ShapeTest, GroupPartShapeNeedsNoCompartment)
{
    makeRoom();
    tool(2, 14);
    ASSERT_EQ(CurBuiCode, 2);
    ASSERT_EQ(lastIndexOf(QStringLiteral("2")), -1);
    MessageScript script;
    click(200, 100);
    click(230, 130);
    move(230, 130);
    EXPECT_TRUE(script.messages.isEmpty());
    const int rec = lastIndexOf(QStringLiteral("2"));
    ASSERT_GE(rec, 0);
    EXPECT_EQ(MainDList[rec].BuiCode, QStringLiteral("2"));
    ASSERT_EQ(MainDList[rec].Areas.size(), 1);
    click(300, 100);
    click(330, 130);
    move(330, 130);
    EXPECT_EQ(lastIndexOf(QStringLiteral("2")), rec);
    EXPECT_EQ(MainDList[rec].Areas.size(), 2);
}

TEST_F(ShapeTest, PolylineStoresItsFixedEdges)
{
    const int room = makeRoom();
    tool(14, 17);
    form_->InpTx[23]->setText(QStringLiteral("2400"));
    form_->HaitiSetCh[2]->setChecked(true);
    CurSetNo = 0;
    const qsizetype lines = MainDList[room].Lines.size();
    MessageScript script;
    // Enter after a single point stores nothing.
    click(20, 20);
    move(30, 20);
    EXPECT_EQ(form_->LenHyojiTx->text().isEmpty(), false);
    form_->Form_KeyDown(13, 0);
    EXPECT_EQ(form_->Inp.EnterFinish, 0);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    EXPECT_EQ(MainDList[room].Lines.size(), lines);
    // Four points, the last one followed at once by Enter: three lines, the last one to
    // the fourth point, not the rubber band of the move before.
    click(40, 20);
    click(40, 40);
    move(55, 45);
    form_->MainPict_MouseUp(1, 0, 60, 40);
    form_->Form_KeyDown(13, 0);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[room].Lines.size(), lines + 3);
    const ElemRec& last = MainDList[room].Lines[lines + 2];
    EXPECT_EQ(last.Coords, QStringLiteral("40･40･60･40"));
    EXPECT_EQ(last.Shape, QStringLiteral("3"));
    EXPECT_TRUE(last.Value.isEmpty());  // part 14 keeps no height
    EXPECT_TRUE(drawnAlong(render(), 40, 40, 60));
    EXPECT_EQ(last.KoumokuList.value(0), QStringLiteral("14･0") + kTail);
    EXPECT_EQ(form_->Inp.InpStep, 0);

    // The engine measures them: 200 + 200 + 200 mm.
    quint8 missing = 0;
    const SuryoRec q = CalcBuiSuryo(14, {room}, missing);
    EXPECT_EQ(missing, 0);
    ASSERT_EQ(q.Rows.size(), 1);
    EXPECT_EQ(q.Rows[0].Formulas.size(), 3);
    EXPECT_EQ(q.Rows[0].Suryo, QStringLiteral("0.60"));
}

TEST_F(ShapeTest, PolylineStopsAtFiftyPoints)
{
    const int room = makeRoom();
    tool(3, 17);
    form_->InpTx[23]->setText(QStringLiteral("2400"));
    const qsizetype lines = MainDList[room].Lines.size();
    MessageScript script;
    for (int i = 0; i < 51; ++i)
        click(12.0f + 1.5f * float(i), i % 2 == 0 ? 20.0f : 30.0f);
    ASSERT_EQ(script.messages.size(), 0);
    move(100, 60);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("ポイント数は50までです。"));
    EXPECT_EQ(MainDList[room].Lines.size(), lines + 49);
    EXPECT_EQ(MainDList[room].Lines.last().Coords, QStringLiteral("84･20･85.5･30"));
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST_F(ShapeTest, AuxiliaryLinesParallelToAPickedLine)
{
    makeRoom();
    form_->SelectInputKind(63, 1);
    ASSERT_EQ(form_->Inp.HitMode, 1);
    form_->DegOp[1]->setChecked(false);
    form_->DegOp[0]->setChecked(true);
    form_->InpTx[4]->setText(QStringLiteral("100.100.-50"));
    const qsizetype undo = UndoList.size();
    MessageScript script;
    click(60, 10);  // the room's top side (10,10)-(110,10)
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineX1, 10.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineX2, 110.0f);
    move(50, 30);
    EXPECT_EQ(form_->Inp.HitMode, -1);
    EXPECT_EQ(form_->Inp.DrawnCount, 3);
    click(30, 30);
    move(80, 30);
    click(80, 40);
    move(80, 40);  // the lines lie on the pointer's side, below the base
    EXPECT_TRUE(script.messages.isEmpty());
    const int rec = lastIndexOf(QStringLiteral("SubLine"));
    ASSERT_GE(rec, 0);
    const MainDRec& r = MainDList[rec];
    EXPECT_EQ(r.BuiCode, QStringLiteral("-2"));
    ASSERT_EQ(r.Lines.size(), 3);
    // 100 mm and 200 mm from the base at scale 10, and 50 mm beyond it.
    EXPECT_EQ(r.Lines[0].Coords, QStringLiteral("30･20･80･20"));
    EXPECT_EQ(r.Lines[1].Coords, QStringLiteral("30･30･80･30"));
    EXPECT_EQ(r.Lines[2].Coords, QStringLiteral("30･5･80･5"));
    EXPECT_EQ(r.Lines[0].BuiCode, QStringLiteral("SubLine"));
    EXPECT_EQ(r.Lines[0].LabelPos, QStringLiteral("55:20"));
    EXPECT_EQ(r.Lines[0].KoumokuList.value(0), QStringLiteral("-1･-1") + kTail);
    EXPECT_EQ(UndoList.size(), undo + 1);
    const QList<DrawCall> drawn = render();
    EXPECT_TRUE(drawnAlong(drawn, 30, 30, 80));
    EXPECT_TRUE(drawnAlong(drawn, 5, 30, 80));

    // A second set goes into the same record; an empty box lays one line at the pointer.
    form_->InpTx[4]->clear();
    click(60, 70);
    move(50, 50);
    click(20, 50);
    click(40, 50);
    move(40, 50);
    EXPECT_EQ(lastIndexOf(QStringLiteral("SubLine")), rec);
    ASSERT_EQ(MainDList[rec].Lines.size(), 4);
    const QStringList c = MainDList[rec].Lines[3].Coords.split(QStringLiteral("･"));
    ASSERT_EQ(c.size(), 4);
    EXPECT_NEAR(c[0].toDouble(), 20.0, 0.001);
    EXPECT_NEAR(c[1].toDouble(), 50.0, 0.001);
    EXPECT_NEAR(c[2].toDouble(), 40.0, 0.001);
    EXPECT_NEAR(c[3].toDouble(), 50.0, 0.001);

    // A lone "." gives no line; more than 499 spacings are refused before any is drawn.
    form_->InpTx[4]->setText(QStringLiteral("."));
    click(60, 10);
    click(20, 50);
    click(40, 50);
    move(40, 50);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("距離のない線は保存できません。"));
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many.append(QStringLiteral("1"));
    form_->InpTx[4]->setText(many.join(QLatin1Char('.')));
    click(60, 10);
    move(50, 30);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("間隔は499までです。"));
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_EQ(MainDList[rec].Lines.size(), 4);
}

TEST_F(ShapeTest, ConcretePanelShapesKeepTheirHeight)
{
    const int room = makeRoom();
    tool(9, 40);
    ASSERT_FALSE(form_->SyoriFrame[10]->isHidden());
    form_->InpTx[27]->setText(QStringLiteral("150"));
    form_->InpTx[21]->setText(QStringLiteral("300"));
    form_->InpTx[22]->setText(QStringLiteral("200"));
    MessageScript script;
    click(50, 30);
    click(20, 20);  // the second click's place does not matter when both sides are typed
    move(60, 45);   // down and to the right of the base point
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[room].Areas.size(), 1);
    EXPECT_EQ(MainDList[room].Areas[0].Coords, QStringLiteral("50･80･80･50･50:30･30･50･50･30"));
    EXPECT_EQ(MainDList[room].Areas[0].Value, QStringLiteral("150"));
    EXPECT_EQ(MainDList[room].Areas[0].BuiCode, QStringLiteral("9"));

    // The three-point shape of the same panel.
    form_->SelectInputKind(43, 1);
    click(20, 40);
    click(40, 40);
    click(30, 60);
    ASSERT_EQ(MainDList[room].Areas.size(), 2);
    EXPECT_EQ(MainDList[room].Areas[1].Shape, QStringLiteral("1"));
    EXPECT_EQ(MainDList[room].Areas[1].Value, QStringLiteral("150"));
}

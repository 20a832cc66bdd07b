// The value labels, the copy, send and paste labels, the copy to another part, the
// placement transform and the placements of copied compartments, areas, lines and points
// with their drag trackers.
#include "common/multipliers.h"
#include "editor_fixture.h"
#include "app/startup.h"
#include "editor/dialogs/copyform.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/inpscform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/display/mainpict.h"
#include "editor/edit/commands.h"
#include "editor/edit/commit.h"
#include "editor/edit/lineedit.h"
#include "editor/edit/placement.h"
#include "editor/edit/selection.h"
#include "editor/input/trk_copy.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/ranges.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

using namespace tv;

namespace {

const QString kTail = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
const QList<PointRec> kRoom{{10, 10}, {110, 10}, {110, 70}, {10, 70}};

float Num(const QString& t) { return float(ReadNumber(t)); }

// The numbers of a stored coordinate text, separators of both kinds.
QList<float> Numbers(const QString& text)
{
    QList<float> out;
    for (const QString& half : SplitText(text, QStringLiteral(":")))
        for (const QString& t : SplitText(half, QStringLiteral("･")))
            out.append(Num(t));
    return out;
}

void ExpectNumbersNear(const QString& text, const QList<float>& want, float tol = 0.15f)
{
    const QList<float> got = Numbers(text);
    ASSERT_EQ(got.size(), want.size()) << text.toStdString();
    for (int i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << text.toStdString() << " at " << i;
}

// Answers the value dialog with text (or cancels it when text is empty).
void AnswerValue(DialogScriptGuard& guard, const QString& text)
{
    guard.add([text](QDialog* d) {
        auto* f = static_cast<Inp_HeightForm*>(d);
        if (text.isEmpty()) {
            f->CmdGd_Click(1);
        } else {
            f->InpTx[f->shownFrame() == 3 ? 1 : 0]->setText(text);
            f->CmdGd_Click(0);
        }
        return f->result();
    });
}

class CopyTest : public tvtest::EditorFixture {
protected:
    CopyTest() : EditorFixture(QStringLiteral("editor/KoumokuData-sets.ini")) {}

    void TearDown() override
    {
        EditorFixture::TearDown();
        MirrorNo = 0;
        RotateStep = 0;
    }

    void freeAngle()
    {
        form_->DegOp[1]->setChecked(false);
        form_->DegOp[0]->setChecked(true);
        form_->DegTx->clear();
    }
    // The shared open, with the angle box emptied too (as freeAngle leaves it).
    void open(int zumenRow, int tab, int kind) override
    {
        EditorFixture::open(zumenRow, tab, kind);
        form_->DegTx->clear();
    }
    // A drag to (x, y) and the placing click there.
    void place(float x, float y)
    {
        click(x, y);
        move(x, y);
    }
    void part(int bui, int kind)
    {
        form_->BunruiTx_Click(1);
        form_->BuiTx_Click(bui);
        form_->SelectInputKind(kind, 1);
        freeAngle();
    }
    void selectMarks(const QList<QPair<int, int>>& entries)
    {
        form_->Edit.SelMarkList.clear();
        for (const auto& e : entries) {
            MarkRec m;
            m.MainIdx = e.first;
            m.ElemIdx = e.second;
            form_->Edit.SelMarkList.append(m);
        }
    }
    static ElemRec area(const QString& code, const QString& coords, const QString& label)
    {
        ElemRec e;
        e.Status = kElemLive;
        e.BuiCode = code;
        e.Shape = QStringLiteral("2");
        e.Coords = coords;
        e.LabelPos = label;
        e.Coef = QStringLiteral("1.5");
        e.KoumokuList = {code + QStringLiteral("･2") + kTail};
        return e;
    }
};

} // namespace

// --- The placement transform and the shift of coordinate texts --------------------------

TEST(PlaceTransform, MirrorsTurnsAndMoves)
{
    struct Case {
        int mirror;
        float angle;
        float px, py, offX, offY;
        float wantX, wantY;
    };
    const Case cases[] = {
        {0, 0, 130, 80, 10, 0, 140, 80},    // a plain drag
        {1, 0, 130, 80, 0, 0, 70, 80},      // across the vertical line through the base
        {2, 0, 130, 80, 0, 0, 130, 120},    // across the horizontal line
        {3, 0, 130, 80, 0, 0, 70, 120},     // through the base
        {0, 180, 130, 80, 0, 0, 70, 120},   // a half turn equals variant 3
        {0, 90, 110, 100, 0, 0, 100, 90},   // counter-clockwise on the screen: upward
        {0, 0, 100, 100, 5, 7, 105, 107},   // the base itself takes only the offset
    };
    for (const Case& c : cases) {
        float x = 0, y = 0;
        TransformPlacePoint(100, 100, c.px, c.py, x, y, c.angle, c.offX, c.offY, c.mirror);
        EXPECT_NEAR(x, c.wantX, 0.06f) << c.mirror << " " << c.angle;
        EXPECT_NEAR(y, c.wantY, 0.06f) << c.mirror << " " << c.angle;
    }
}

TEST(PlaceTransform, ShiftCoordTextByMode)
{
    const PlaceView r2{2.0f, 0.0f, 0.0f};
    const PlaceView r1{1.0f, 3.0f, 5.0f};
    struct Case {
        QString coords, sep;
        int mode;
        PlaceView view;
        QString want;
    };
    const Case cases[] = {
        {QStringLiteral("12.5:30"), QStringLiteral(":"), 4, r2, QStringLiteral("14.5:34")},
        {QStringLiteral("1･2･3:4･5･6"), QStringLiteral("･"), 3, r2, QStringLiteral("3･4･5:8･9･10")},
        {QStringLiteral("7"), QString(), 1, r2, QStringLiteral("11")},
        {QStringLiteral("7"), QString(), 0, r2, QStringLiteral("9")},
        {QStringLiteral("1･2"), QStringLiteral("･"), 4, r2, QStringLiteral("3:6")},
        {QStringLiteral("1･2･3･4"), QStringLiteral("･"), 2, r1, QStringLiteral("5･10･7･12")},
        {QStringLiteral("1･2･3"), QStringLiteral("･"), 0, r1, QStringLiteral("5･6･7")},
        {QStringLiteral("x:2"), QStringLiteral(":"), 4, r2, QStringLiteral("2:6")},
        // Nothing to shift, no such mode, or too few fields for the mode.
        {QString(), QStringLiteral(":"), 4, r2, QString()},
        {QStringLiteral("1:2"), QStringLiteral(":"), 7, r2, QString()},
        {QStringLiteral("1･2"), QStringLiteral("･"), 2, r2, QStringLiteral("1･2")},
        {QStringLiteral("1･2"), QStringLiteral("･"), 3, r2, QStringLiteral("1･2")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftCoordText(c.coords, c.sep, 4.0f, 8.0f, c.mode, c.view), c.want) << c.coords.toStdString();
}

// A number read from its text is taken to the screen whole (as a double) and held there as
// a single; the way back is single arithmetic. These values come out otherwise when the text
// is first cut to a single, or when the way back runs in double.
TEST(PlaceTransform, ShiftCoordTextDigitForDigit)
{
    struct Case {
        QString coords, sep;
        float dx, dy;
        int mode;
        PlaceView view;
        QString want;
    };
    const Case cases[] = {
        {QStringLiteral("2.5"), QString(), 10, 0, 0, {200.0f / 150.0f, 12.5f, 0}, QStringLiteral("9.999998")},
        {QStringLiteral("2.6"), QString(), 0, 3.5f, 1, {200.0f / 230.0f, 0, 12.5f}, QStringLiteral("6.624998")},
        {QStringLiteral("2.5:2.6"), QStringLiteral(":"), 10, 3.5f, 4, {200.0f / 150.0f, 12.5f, 12.5f},
         QStringLiteral("9.999998:5.225")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftCoordText(c.coords, c.sep, c.dx, c.dy, c.mode, c.view), c.want) << c.coords.toStdString();
}

// The whole-drawing move shifts through the same arithmetic: a distance of whole
// millimetres lands on the plain sum at any zoom.
TEST(PlaceTransform, WholeDrawingMoveShiftsLikeTheCoordinateShift)
{
    MainDRec rec;
    rec.Status = kStatusAlive;
    rec.ZumenNo = QStringLiteral("1");
    rec.Info[3] = QStringLiteral("1.7･3.1");
    rec.Info[4] = QStringLiteral("2.2･2.2");
    rec.Info[6] = QStringLiteral("2.2");
    ElemRec dot;
    dot.Coords = QStringLiteral("1.7:2.2");
    rec.Dots = {dot};
    MainStore data{rec};
    // 50 mm to the right at 10 mm per unit, zoom 150, no pan.
    ShiftZumenData(data, QStringLiteral("1"), 50, 0, 10, 200.0f / 150.0f, 0, 0);
    EXPECT_EQ(data[0].Info[3], QStringLiteral("6.7･8.1"));
    EXPECT_EQ(data[0].Dots[0].Coords, QStringLiteral("6.7:2.2"));
    // 50 mm up at zoom 230 with a pan.
    ShiftZumenData(data, QStringLiteral("1"), 0, -50, 10, 200.0f / 230.0f, 0, 12.5f);
    EXPECT_EQ(data[0].Info[4], QStringLiteral("-2.8･-2.8"));
    EXPECT_EQ(data[0].Info[6], QStringLiteral("-2.8"));
    EXPECT_EQ(data[0].Dots[0].Coords, QStringLiteral("6.7:-2.8"));
}

// --- Compartments --------------------------------------------------------------------------

TEST_F(CopyTest, CompartmentCopyIsNamedDashTwoAndOverlapsAreRefused)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    ASSERT_EQ(MainDList[room].Name, QStringLiteral("1:RoomA"));
    const float lx = Num(MainDList[room].Info[5]);
    const float ly = Num(MainDList[room].Info[6]);
    form_->SelectInputKind(4, 1);
    freeAngle();
    MessageScript script;

    // Copied 200 to the right: a new record with everything moved, named "-2".
    selectMarks({{room, 0}});
    form_->CmdGd_Click(69);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    EXPECT_EQ(form_->Inp.HitMode, -1);
    move(lx + 200, ly);
    EXPECT_EQ(form_->MainPict->MousePointer(), 99);
    EXPECT_EQ(form_->Inp.DrawnCount, 5);  // the drag line and four sides
    const qsizetype before = MainDList.size();
    const qsizetype undo = UndoList.size();
    place(lx + 200, ly);
    ASSERT_EQ(MainDList.size(), before + 1);
    EXPECT_EQ(UndoList.size(), undo + 1);
    const MainDRec& copy = MainDList.last();
    EXPECT_EQ(copy.Name, QStringLiteral("1:RoomA-2"));
    EXPECT_EQ(copy.ZumenNo, MainDList[room].ZumenNo);
    EXPECT_EQ(copy.Info[1], MainDList[room].Info[1]);
    ExpectNumbersNear(copy.Info[3], {210, 310, 310, 210, 210});
    ExpectNumbersNear(copy.Info[4], {10, 10, 70, 70, 10});
    EXPECT_NEAR(Num(copy.Info[5]), lx + 200, 0.15f);
    ASSERT_EQ(copy.Lines.size(), MainDList[room].Lines.size());
    // A line takes the midpoint of its placed ends as its label point.
    ExpectNumbersNear(copy.Lines[0].Coords, {210, 10, 310, 10});
    ExpectNumbersNear(copy.Lines[0].LabelPos, {260, 10});
    EXPECT_EQ(copy.Lines[0].KoumokuList, MainDList[room].Lines[0].KoumokuList);
    EXPECT_TRUE(script.messages.isEmpty());
    // The drag has ended: the tool is armed again with nothing to place.
    EXPECT_TRUE(form_->Edit.CopyList.isEmpty());
    EXPECT_EQ(CurInputKind, 4);

    // A copy dropped onto its source is refused, with one message.
    selectMarks({{room, 0}});
    form_->CmdGd_Click(69);
    place(lx, ly);
    EXPECT_EQ(MainDList.size(), before + 1);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("区画が重なった要素は処理していません。")});

    // A move by a small offset stays over its own old place and is accepted.
    script.clear();
    selectMarks({{room, 0}});
    form_->CmdGd_Click(84);
    move(lx + 5, ly);
    place(lx + 5, ly);
    EXPECT_EQ(MainDList.size(), before + 1);
    EXPECT_TRUE(script.messages.isEmpty());
    ExpectNumbersNear(MainDList[room].Info[3], {15, 115, 115, 15, 15});
    EXPECT_EQ(MainDList[room].Name, QStringLiteral("1:RoomA"));
}

// A label clicked while the compartments are dragged (here the angle box cleared) leaves the
// copy a copy: the source stays and the copy is added.
TEST_F(CopyTest, CompartmentCopyStaysACopyAfterAnotherLabelDuringTheDrag)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    const float lx = Num(MainDList[room].Info[5]);
    const float ly = Num(MainDList[room].Info[6]);
    const QString xs = MainDList[room].Info[3];
    form_->SelectInputKind(4, 1);
    freeAngle();
    selectMarks({{room, 0}});
    form_->CmdGd_Click(69);
    move(lx + 200, ly);
    form_->CmdGd_Click(64);
    EXPECT_EQ(LastCmdNo, 64);
    const qsizetype before = MainDList.size();
    place(lx + 200, ly);
    ASSERT_EQ(MainDList.size(), before + 1);
    EXPECT_EQ(MainDList.last().Name, QStringLiteral("1:RoomA-2"));
    EXPECT_EQ(MainDList[room].Info[3], xs);
}

// A copy never takes the name of a live compartment of its drawing: "-2" while it is free,
// else the first free "-3", "-4", ...; a copy of a copy adds its own "-2". A deleted
// compartment holds no name.
TEST_F(CopyTest, CompartmentCopiesTakeTheFirstNameNoLiveCompartmentHolds)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    const float lx = Num(MainDList[room].Info[5]);
    const float ly = Num(MainDList[room].Info[6]);
    form_->SelectInputKind(4, 1);
    freeAngle();
    MessageScript script;
    const auto copy = [&](int rec, float x, float y) {
        selectMarks({{rec, 0}});
        form_->CmdGd_Click(69);
        move(x, y);
        const qsizetype before = MainDList.size();
        place(x, y);
        EXPECT_EQ(MainDList.size(), before + 1);
        return int(MainDList.size()) - 1;
    };
    const int first = copy(room, lx + 200, ly);
    const int second = copy(room, lx + 400, ly);
    const int ofCopy = copy(first, lx + 200, ly + 100);
    EXPECT_EQ(MainDList[first].Name, QStringLiteral("1:RoomA-2"));
    EXPECT_EQ(MainDList[second].Name, QStringLiteral("1:RoomA-3"));
    EXPECT_EQ(MainDList[ofCopy].Name, QStringLiteral("1:RoomA-2-2"));
    // With the first copy deleted, its name is free again.
    MainDList[first].Status = QStringLiteral("del");
    const int again = copy(room, lx + 200, ly);
    EXPECT_EQ(MainDList[again].Name, QStringLiteral("1:RoomA-2"));
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(MainDList[room].Name, QStringLiteral("1:RoomA"));
}

TEST_F(CopyTest, CompartmentCopyWithoutSelectionAsksForOne)
{
    traceRoom(kRoom, QStringLiteral("RoomA"));
    form_->SelectInputKind(4, 1);
    MessageScript script;
    form_->CmdGd_Click(69);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("先に要素を選択してください。")});
    EXPECT_TRUE(form_->Edit.CopyList.isEmpty());
    EXPECT_EQ(CurInputKind, 4);
}

TEST_F(CopyTest, DragPreviewNeverDrawsMoreThanItsBuffer)
{
    open(1, 0, 4);
    // A compartment whose outline has far more sides than the preview holds.
    QList<PointRec> pts;
    for (int i = 0; i < 700; ++i)
        pts.append({10.0f + float(i) * 0.1f, (i % 2) ? 10.0f : 12.0f});
    pts.append({10, 40});
    const int rec = StoreKukaku(MainDList, CurZumenNo, CurZumenNo + QStringLiteral(":Big"), MakeKukakuOutline(pts),
                                BaseZoom);
    selectMarks({{rec, 0}});
    form_->CmdGd_Click(69);
    move(200, 200);
    EXPECT_EQ(form_->Inp.DrawnCount, kDragPreviewMax);
    move(210, 200);
    EXPECT_EQ(form_->Inp.DrawnCount, kDragPreviewMax);
}

// --- Areas and lines -------------------------------------------------------------------------

TEST_F(CopyTest, AreaCopiesGoIntoTheCompartmentUnderTheirLabelPoint)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(13, 9);
    {
        PushUndo();
        MainDList[room].Areas.append(area(QStringLiteral("13"), QStringLiteral("20･40･40･20:20･20･30･30"),
                                          QStringLiteral("30:25")));
    }
    const int a = int(MainDList[room].Areas.size()) - 1;
    selectMarks({{room, a}});
    MessageScript script;
    form_->CmdGd_Click(66);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    // The copy set keeps the element as it was: a later change of the source is not copied.
    MainDList[room].Areas[a].Coef = QStringLiteral("9");

    place(50, 45);  // 20 right and 20 down
    ASSERT_EQ(MainDList[room].Areas.size(), a + 2);
    const ElemRec& c = MainDList[room].Areas.last();
    ExpectNumbersNear(c.Coords, {40, 60, 60, 40, 40, 40, 50, 50});
    ExpectNumbersNear(c.LabelPos, {50, 45});
    EXPECT_EQ(c.Coef, QStringLiteral("1.5"));
    EXPECT_EQ(c.KoumokuList, QStringList{QStringLiteral("13･2") + kTail});
    EXPECT_TRUE(script.messages.isEmpty());
    // The drag goes on: a second click places another copy.
    EXPECT_EQ(form_->Inp.InpStep, 1);

    // Outside every compartment: refused with the message of a single element.
    const qsizetype undo = UndoList.size();
    place(300, 300);
    EXPECT_EQ(MainDList[room].Areas.size(), a + 2);
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("区画外にはコピーできません。")});

    // Enter ends the copying.
    form_->Inp.EnterFinish = 1;
    move(60, 60);
    EXPECT_TRUE(form_->Edit.CopyList.isEmpty());
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST_F(CopyTest, GroupAreaCopyTakesTheKeptElementWhenItsSourceIndexIsStale)
{
    open(1, 1, 9);
    form_->BuiTx_Click(2);
    CopyRec c;
    c.BuiCode = 2;
    c.MainIdx = 999;  // a record an undo has taken away
    c.ElemIdx = 3;
    c.Elem = area(QStringLiteral("2"), QStringLiteral("0･10･10:0･0･10"), QStringLiteral("5:3"));
    PlaceCopyAreas({c}, 10, 20, 0, 0, 0, 0, PlaceView{1, 0, 0});
    const int g = FindGroupRecord(MainDList, CurZumenNo, QStringLiteral("2"));
    ASSERT_GE(g, 0);
    EXPECT_EQ(MainDList[g].BuiCode, QStringLiteral("2"));
    ASSERT_EQ(MainDList[g].Areas.size(), 1);
    ExpectNumbersNear(MainDList[g].Areas[0].Coords, {10, 20, 20, 20, 20, 30});
    ExpectNumbersNear(MainDList[g].Areas[0].LabelPos, {15, 23});
}

// A placed point goes to the screen from the number as read and comes back in single
// arithmetic: dropped on its own screen place it only takes the offset and the distance
// service's 0.0001.
TEST_F(CopyTest, PlacedPointsPassTheScreenDigitForDigit)
{
    open(1, 1, 9);
    form_->BuiTx_Click(2);
    const PlaceView view{200.0f / 150.0f, 12.5f, 0};
    CopyRec c;
    c.BuiCode = 2;
    c.MainIdx = -1;
    c.Elem = area(QStringLiteral("2"), QStringLiteral("1.7･1.7･1.7:3.1･3.1･3.1"), QStringLiteral("1.7:3.1"));
    const float bx = float(1.7 * double(view.R) + double(view.OffX));
    const float by = float(3.1 * double(view.R) + double(view.OffY));
    PlaceCopyAreas({c}, 10, 4, bx, by, 0, 0, view);
    const int g = FindGroupRecord(MainDList, CurZumenNo, QStringLiteral("2"));
    ASSERT_GE(g, 0);
    ASSERT_EQ(MainDList[g].Areas.size(), 1);
    EXPECT_EQ(MainDList[g].Areas[0].LabelPos, QStringLiteral("9.200073:6.1"));
}

TEST_F(CopyTest, LineCopiesGoIntoTheCompartmentUnderTheirMidpoint)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(14, 16);
    const int top = sideLine(room, 0, QStringLiteral("14"));
    ASSERT_GE(top, 0);
    form_->Edit.SelLineList = {SelLineRec{room, top, 0}};
    MessageScript script;
    form_->CmdGd_Click(68);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    const int n = int(MainDList[room].Lines.size());
    place(30, 30);  // the first end (10, 10) dragged to (30, 30)
    ASSERT_EQ(MainDList[room].Lines.size(), n + 1);
    const ElemRec& c = MainDList[room].Lines.last();
    ExpectNumbersNear(c.Coords, {30, 30, 130, 30});
    ExpectNumbersNear(c.LabelPos, {80, 30});
    EXPECT_EQ(c.BuiCode, QStringLiteral("14"));
    EXPECT_TRUE(script.messages.isEmpty());

    // Out of every compartment: not copied, one message.
    place(30, 300);
    EXPECT_EQ(MainDList[room].Lines.size(), n + 1);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("区画内に配置できないものはコピーしていません。")});
}

// --- Points --------------------------------------------------------------------------------

TEST_F(CopyTest, CountedItemTakesTheMarkerTurnAndNeedsACompartment)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(11, 46);
    ElemRec src = NewDotElem(QStringLiteral("11"), {30, 30}, QStringLiteral("4"), QStringLiteral("3"),
                             QStringLiteral("11･2") + kTail);
    CopyRec c;
    c.MainIdx = qint16(room);
    c.Elem = src;
    const PlaceView v{1, 0, 0};
    PlaceCopyKasyo({c}, 20, 10, 5, v);
    ASSERT_EQ(MainDList[room].Dots.size(), 1);
    const ElemRec& d = MainDList[room].Dots[0];
    EXPECT_EQ(d.Coords, QStringLiteral("50:40"));
    EXPECT_EQ(d.LabelPos, QStringLiteral("50:40"));
    EXPECT_EQ(d.Section, QStringLiteral("5"));
    EXPECT_EQ(d.Value, QStringLiteral("4"));
    EXPECT_EQ(d.KoumokuList, src.KoumokuList);

    MessageScript script;
    const qsizetype undo = UndoList.size();
    PlaceCopyKasyo({c}, 500, 10, 5, v);
    EXPECT_EQ(MainDList[room].Dots.size(), 1);
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("区画内を指示してください。")});
}

TEST_F(CopyTest, ColumnsSentAndPastedIntoAnotherDrawingMoveTogether)
{
    open(1, 1, 30);
    part(8, 30);
    const QString zumen1 = CurZumenNo;
    const int g = FindOrAddGroupRecord(MainDList, zumen1, QStringLiteral("8"), QStringLiteral("8"));
    for (float x : {20.0f, 40.0f, 60.0f})
        MainDList[g].Dots.append(NewDotElem(QStringLiteral("8"), {x, 20}, QString(), QStringLiteral("1:300:2"),
                                            QStringLiteral("8･-1") + kTail));
    selectMarks({{g, 0}, {g, 1}, {g, 2}});
    MessageScript script;
    form_->CmdGd_Click(87);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("送りました。図面を切り替えて「別図から貼付け」を実行します。")});
    ASSERT_EQ(SendList.size(), 3);
    EXPECT_TRUE(form_->Edit.CopyList.isEmpty());

    // Another drawing: the buffer survives the switch and is pasted twice.
    form_->ClickZumenRow(2);
    ASSERT_NE(CurZumenNo, zumen1);
    form_->SelectInputKind(30, 1);
    freeAngle();
    form_->CmdGd_Click(88);
    ASSERT_EQ(form_->Edit.CopyList.size(), 3);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    move(30, 40);
    EXPECT_EQ(form_->Inp.DrawnCount, 13);  // the drag line and three squares
    place(30, 40);  // 10 right, 20 down
    const int g2 = FindGroupRecord(MainDList, CurZumenNo, QStringLiteral("8"));
    ASSERT_GE(g2, 0);
    ASSERT_EQ(MainDList[g2].Dots.size(), 3);
    EXPECT_EQ(MainDList[g2].Dots[0].Coords, QStringLiteral("30:40"));
    EXPECT_EQ(MainDList[g2].Dots[2].Coords, QStringLiteral("70:40"));
    EXPECT_EQ(MainDList[g2].Dots[2].Section, QStringLiteral("1:300:2"));
    place(30, 60);
    EXPECT_EQ(MainDList[g2].Dots.size(), 6);
    EXPECT_EQ(FindGroupRecord(MainDList, CurZumenNo, QStringLiteral("8")), g2);

    // A part switch empties the buffer.
    form_->BuiTx_Click(8);
    form_->SelectInputKind(30, 1);
    script.clear();
    form_->CmdGd_Click(88);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("コピーするデータがありません。")});
}

TEST_F(CopyTest, InDrawingCopyEmptiesTheSendBufferAndSingleElementLabelsRefuseMore)
{
    open(1, 1, 46);
    part(11, 46);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("11"), QStringLiteral("11"));
    for (float x : {20.0f, 40.0f})
        MainDList[g].Dots.append(NewDotElem(QStringLiteral("11"), {x, 20}, QStringLiteral("1"), QStringLiteral("0"),
                                            QStringLiteral("11･-1") + kTail));
    SendList = {CopyRec{}};
    selectMarks({{g, 0}, {g, 1}});
    MessageScript script;
    form_->CmdGd_Click(54);
    EXPECT_TRUE(SendList.isEmpty());
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("コピーできるのは単独要素のみです。")});
    EXPECT_TRUE(form_->Edit.CopyList.isEmpty());
    selectMarks({{g, 1}});
    form_->CmdGd_Click(54);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    EXPECT_EQ(form_->Edit.CopyList[0].Elem.Coords, QStringLiteral("40:20"));
}

// --- Copy to another part --------------------------------------------------------------------

TEST_F(CopyTest, CopyToPartSkipsDuplicatesAndSelectsTheNewCopiesNext)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(16, 16);
    // Two free wall lines inside the room (its sides already carry every part of the group).
    QList<ElemRec>& lines = MainDList[room].Lines;
    lines.append(NewLineElem(QStringLiteral("16"), SegmentText(20, 30, 80, 30), QStringLiteral("50:30"),
                             QStringLiteral("16･-1") + kTail));
    lines.append(NewLineElem(QStringLiteral("16"), SegmentText(20, 50, 80, 50), QStringLiteral("50:50"),
                             QStringLiteral("16･-1") + kTail));
    const int top = int(lines.size()) - 2;
    const int right = top + 1;
    // A side of the room already has its "腰壁" line at the same label point: a duplicate.
    const int side = sideLine(room, 0, QStringLiteral("16"));
    ASSERT_GE(side, 0);
    const QList<int> codes = CopyTargetCodes(16);
    EXPECT_EQ(codes, (QList<int>{14, 22, 23, 1, 3, 4, 30}));
    const int row = int(codes.indexOf(22));
    ASSERT_GE(row, 0);
    auto copyOnce = [&](const QList<SelLineRec>& sel, const QString& height) {
        form_->Edit.SelLineList = sel;
        DialogScriptGuard guard;
        guard.add([row](QDialog* d) {
            auto* f = static_cast<CopyForm*>(d);
            f->CopyBuiList->setCurrentRow(row);
            f->CmdGd_Click(1);
            return f->result();
        });
        AnswerValue(guard, height);
        form_->CmdGd_Click(2);
    };
    MessageScript script;
    const int n = int(MainDList[room].Lines.size());
    // The same line named twice gives one copy; the second entry finds the first copy.
    copyOnce({SelLineRec{room, top, 0}, SelLineRec{room, top, 0}}, QStringLiteral("900"));
    ASSERT_EQ(MainDList[room].Lines.size(), n + 1);
    const ElemRec& c = MainDList[room].Lines[n];
    EXPECT_EQ(c.BuiCode, QStringLiteral("22"));
    EXPECT_EQ(c.Value, QStringLiteral("900"));
    EXPECT_EQ(c.Coords, MainDList[room].Lines[top].Coords);
    EXPECT_EQ(c.KoumokuList, QStringList{QStringLiteral("22･-1") + kTail});
    EXPECT_EQ(script.texts(),
              QStringList{QStringLiteral("終了しました。（位置が重複したものはコピーしていません。）")});
    EXPECT_EQ(CurBuiCode, 22);
    EXPECT_TRUE(UndoList.isEmpty());
    ASSERT_EQ(form_->Edit.PrevSelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.PrevSelLineList[0].ElemIdx, n);
    EXPECT_FALSE(form_->CmdGd[7]->isHidden());

    // The room's side: its "腰壁" line exists, the other selected line is copied.
    script.clear();
    part(16, 16);
    copyOnce({SelLineRec{room, side, 0}, SelLineRec{room, right, 0}}, QStringLiteral("900"));
    EXPECT_EQ(MainDList[room].Lines.size(), n + 2);
    EXPECT_EQ(MainDList[room].Lines.last().LabelPos, QStringLiteral("50:50"));
    EXPECT_EQ(script.texts(),
              QStringList{QStringLiteral("終了しました。（位置が重複したものはコピーしていません。）")});

    // A cancelled part choice copies nothing.
    script.clear();
    part(16, 16);
    form_->Edit.SelLineList = {SelLineRec{room, right, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<CopyForm*>(d);
            f->CmdGd_Click(0);
            return f->result();
        });
        form_->CmdGd_Click(2);
    }
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("キャンセルされました。")});
    EXPECT_EQ(MainDList[room].Lines.size(), n + 2);
    EXPECT_EQ(CopyTargetBui, -1);
}

// --- Value labels --------------------------------------------------------------------------

TEST_F(CopyTest, ValueLabelsWriteTheCheckedAndCleanedValue)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(11, 46);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("11"), QStringLiteral("11"));
    MainDList[g].Dots.append(NewDotElem(QStringLiteral("11"), {20, 20}, QStringLiteral("1"), QStringLiteral("0"),
                                        QStringLiteral("11･-1") + kTail));
    selectMarks({{g, 0}});
    MessageScript script;
    {
        // An empty box and a text that is no count (the store's separators in it) are
        // refused by the dialog, which stays open; the count is stored in ASCII.
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<Inp_HeightForm*>(d);
            f->CmdGd_Click(0);
            f->InpTx[0]->setText(QStringLiteral("1:2"));
            f->CmdGd_Click(0);
            EXPECT_EQ(f->result(), 0);
            f->InpTx[0]->setText(QStringLiteral("１２．５"));
            f->CmdGd_Click(0);
            return f->result();
        });
        form_->CmdGd_Click(51);
    }
    EXPECT_EQ(script.texts(),
              (QStringList{QStringLiteral("数値を入力してください。"), NumberRangeMessage(kCountRange)}));
    EXPECT_EQ(MainDList[g].Dots[0].Value, QStringLiteral("12.5"));
    EXPECT_FALSE(HasSel(form_->Edit, 0));

    // Label 62: the count of identical compartments, then the pick list rebuilt.
    form_->BunruiTx_Click(0);
    form_->SelectInputKind(4, 1);
    selectMarks({{room, 0}});
    {
        DialogScriptGuard guard;
        AnswerValue(guard, QStringLiteral("3"));
        form_->CmdGd_Click(62);
    }
    EXPECT_EQ(MainDList[room].Kasyo, QStringLiteral("3"));
}

// The count of identical compartments (label 62): a text the totals can't multiply by is
// refused in the dialog, which stays open, and the count stays as it was.
TEST_F(CopyTest, CompartmentCountTakesOnlyCountsTheTotalsCanMultiplyBy)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    form_->BunruiTx_Click(0);
    form_->SelectInputKind(4, 1);
    MessageScript script;
    for (const tvtest::MultiplierCase& c : tvtest::kMultiplierCases) {
        const QString text = QString::fromUtf8(c.text);
        MainDList[room].Kasyo = QStringLiteral("2");
        const qsizetype undo = UndoList.size();
        script.clear();
        selectMarks({{room, 0}});
        bool stayedOpen = false;
        {
            DialogScriptGuard guard;
            guard.add([&text, &stayedOpen](QDialog* d) {
                auto* f = static_cast<Inp_HeightForm*>(d);
                f->InpTx[0]->setText(text);
                f->CmdGd_Click(0);
                stayedOpen = f->result() == 0;
                return f->result();
            });
            form_->CmdGd_Click(62);
        }
        EXPECT_EQ(stayedOpen, !c.taken) << c.text;
        if (c.taken) {
            EXPECT_TRUE(script.texts().isEmpty()) << c.text;
            EXPECT_EQ(MainDList[room].Kasyo, text) << c.text;
        } else {
            EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kWholeCountRange)}) << c.text;
            EXPECT_EQ(MainDList[room].Kasyo, QStringLiteral("2")) << c.text;
            EXPECT_EQ(UndoList.size(), undo) << c.text;
        }
    }
}

TEST_F(CopyTest, CancelledCoefficientLeavesAnUndoCopyAndSideOptionTouchesItsPartOnly)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(14, 16);
    const int top = sideLine(room, 0, QStringLiteral("14"));
    ASSERT_GE(top, 0);
    const ElemRec before = MainDList[room].Lines[top];
    form_->Edit.SelLineList = {SelLineRec{room, top, 0}};
    const qsizetype undo = UndoList.size();
    {
        DialogScriptGuard guard;
        AnswerValue(guard, QString());
        form_->CmdGd_Click(27);
    }
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(MainDList[room].Lines[top].Coef, before.Coef);

    // Label 56 on a line counted by two parts: field 14 only in the current part's tuple.
    part(36, 16);
    MainDList[room].Lines[top].KoumokuList = {QStringLiteral("14･-1") + kTail, QStringLiteral("36･-1") + kTail};
    form_->Edit.SelLineList = {SelLineRec{room, top, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<Inp_HeightForm*>(d);
            EXPECT_EQ(f->shownFrame(), 1);
            f->SentakuOp[0]->setChecked(true);
            f->CmdGd_Click(0);
            return f->result();
        });
        form_->CmdGd_Click(56);
    }
    const QStringList& t = MainDList[room].Lines[top].KoumokuList;
    EXPECT_EQ(GetField(t[0], QStringLiteral("･"), 14), QString());
    EXPECT_EQ(GetField(t[1], QStringLiteral("･"), 14), QStringLiteral("2"));
}

TEST_F(CopyTest, ColumnClassAndThicknessReplaceTheirSectionField)
{
    open(1, 1, 30);
    part(8, 30);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("8"), QStringLiteral("8"));
    MainDList[g].Dots.append(NewDotElem(QStringLiteral("8"), {20, 20}, QString(), QStringLiteral("1:300:2:12"),
                                        QStringLiteral("8･-1") + kTail));
    MainDList[g].Dots.append(NewDotElem(QStringLiteral("8"), {40, 20}, QString(), QStringLiteral("1:300:2"),
                                        QStringLiteral("8･-1") + kTail));
    for (int label : {32, 36}) {
        selectMarks({{g, 0}, {g, 1}});
        DialogScriptGuard guard;
        AnswerValue(guard, label == 32 ? QStringLiteral("5") : QStringLiteral("9"));
        form_->CmdGd_Click(label);
    }
    EXPECT_EQ(MainDList[g].Dots[0].Section, QStringLiteral("1:300:5:9"));
    // Without a thickness field the thickness stays unset.
    EXPECT_EQ(MainDList[g].Dots[1].Section, QStringLiteral("1:300:5"));
}

TEST_F(CopyTest, FormulaGridIsWrittenIntoEverySelectedFormulaPoint)
{
    open(1, 1, 52);
    part(27, 52);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("27"), QStringLiteral("27"));
    for (float x : {20.0f, 40.0f})
        MainDList[g].Dots.append(NewDotElem(QStringLiteral("27"), {x, 20}, QString(), QString(),
                                            QStringLiteral("27･4") + kTail));
    Grid* grid = form_->SikiInpGrid;
    grid->setTextMatrix(1, 0, QStringLiteral("+"));
    grid->setTextMatrix(1, 1, QStringLiteral("2*3"));
    grid->setTextMatrix(1, 2, QStringLiteral("6"));
    grid->setTextMatrix(2, 0, QStringLiteral("-"));
    selectMarks({{g, 0}, {g, 1}});
    MessageScript script;
    form_->CmdGd_Click(59);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("修正しました。"), QStringLiteral("修正しました。")}));
    const QString rows = QStringLiteral("0:+:2*3:6:･0::::") + QStringLiteral("･0::::").repeated(8);
    EXPECT_EQ(MainDList[g].Dots[1].KoumokuList[0], QStringLiteral("27･4･0･") + rows + QStringLiteral("････"));

    form_->CmdGd_Click(61);
    EXPECT_EQ(grid->textMatrix(1, 1), QString());
    EXPECT_EQ(grid->textMatrix(2, 0), QString());
}

TEST_F(CopyTest, ScaleLengthRewritesTheFactorOnceAndRereadsTheScale)
{
    open(1, 2, 23);
    const int rec = StoreScale(MainDList, CurZumenNo, QStringLiteral("-3"), {10, 10}, {110, 10},
                               QStringLiteral("1000"), BaseZoom);
    const QString zumen = CurZumenNo;
    auto answer = [](DialogScriptGuard& guard, const QString& text) {
        guard.add([text](QDialog* d) {
            auto* f = static_cast<Inp_ScForm*>(d);
            f->InpTx->setText(text);
            f->CmdGd_Click(text.isEmpty() ? 1 : 0);
            return f->result();
        });
    };
    form_->Edit.SelLineList = {SelLineRec{-1, -1, 0}, SelLineRec{rec, 0, 0}};
    const qsizetype undo = UndoList.size();
    {
        DialogScriptGuard guard;
        answer(guard, QStringLiteral("5000"));
        form_->CmdGd_Click(13);
    }
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(MainDList[rec].Info[2], QStringLiteral("5000"));
    EXPECT_NEAR(ReadNumber(MainDList[rec].Info[1]), 5000.0 / 100.0001, 1e-6);
    EXPECT_FLOAT_EQ(CurScale, GetZumenScale(zumen));
    EXPECT_FALSE(HasSel(form_->Edit, 1));

    // Cancelled: nothing written, no undo copy.
    form_->Edit.SelLineList = {SelLineRec{rec, 0, 0}};
    {
        DialogScriptGuard guard;
        answer(guard, QString());
        form_->CmdGd_Click(13);
    }
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(MainDList[rec].Info[2], QStringLiteral("5000"));
}

TEST_F(CopyTest, WallLineCopiesGoToTheWallRecordAndKind33PastesAtStepTwo)
{
    traceRoom(kRoom, QStringLiteral("RoomA"));
    part(20, 19);
    const int wall = StoreGroupLine(MainDList, CurZumenNo, 20, {10, 100}, {60, 100}, QStringLiteral("-1"), QString(),
                                    QStringLiteral("2400"));
    form_->Edit.SelLineList = {SelLineRec{wall, 0, 0}};
    MessageScript script;
    form_->CmdGd_Click(68);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    // Dropped far from every compartment: still stored, in the drawing's "Wall" record.
    place(300, 300);
    ASSERT_EQ(MainDList[wall].Lines.size(), 2);
    ExpectNumbersNear(MainDList[wall].Lines[1].Coords, {300, 300, 350, 300});
    ExpectNumbersNear(MainDList[wall].Lines[1].LabelPos, {325, 300});
    EXPECT_EQ(MainDList[wall].Lines[1].Value, QStringLiteral("2400"));
    EXPECT_TRUE(script.messages.isEmpty());

    // Sent and pasted under the continuous-line input: the drag starts at step 2.
    form_->Edit.SelLineList = {SelLineRec{wall, 0, 0}};
    form_->CmdGd_Click(80);
    ASSERT_EQ(SendList.size(), 1);
    form_->SelectInputKind(33, 1);
    freeAngle();
    form_->CmdGd_Click(79);
    EXPECT_EQ(form_->Inp.InpStep, 2);
    EXPECT_EQ(form_->Inp.HitMode, -1);
    place(100, 200);
    ASSERT_EQ(MainDList[wall].Lines.size(), 3);
    ExpectNumbersNear(MainDList[wall].Lines[2].Coords, {100, 200, 150, 200});
    EXPECT_EQ(form_->Inp.InpStep, 2);
}

TEST_F(CopyTest, MirroredCompartmentCopyKeepsItsDirectionText)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    const float lx = Num(MainDList[room].Info[5]);
    const float ly = Num(MainDList[room].Info[6]);
    form_->SelectInputKind(4, 1);
    freeAngle();
    MirrorNo = 1;
    selectMarks({{room, 0}});
    form_->CmdGd_Click(69);
    move(lx + 200, ly);
    place(lx + 200, ly);
    const MainDRec& copy = MainDList.last();
    ASSERT_EQ(copy.Name, QStringLiteral("1:RoomA-2"));
    // Mirrored across the vertical line through the label point: the vertex order turns.
    ExpectNumbersNear(copy.Info[3], {2 * lx + 200 - 10, 2 * lx + 200 - 110, 2 * lx + 200 - 110, 2 * lx + 200 - 10,
                                     2 * lx + 200 - 10});
    ExpectNumbersNear(copy.Info[4], {10, 10, 70, 70, 10});
    EXPECT_EQ(copy.Info[1], MainDList[room].Info[1]);
}

TEST_F(CopyTest, CountedItemMarkerFollowsTheTurnAndPlacesAtTheClick)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(11, 46);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("11"), QStringLiteral("11"));
    MainDList[g].Dots.append(NewDotElem(QStringLiteral("11"), {30, 30}, QStringLiteral("2"), QStringLiteral("0"),
                                        QStringLiteral("11･-1") + kTail));
    selectMarks({{g, 0}});
    form_->CmdGd_Click(54);
    RotateStep = 2;
    move(50, 50);
    EXPECT_EQ(form_->Inp.DrawnCount, 4);
    // The shaft (300 long at zoom 200) turned 90 degrees from the x axis.
    EXPECT_NEAR(form_->Inp.PreviewX2[1], 50.0f, 1e-3f);
    EXPECT_NEAR(std::abs(form_->Inp.PreviewY2[1] - 50.0f), 1.5f, 1e-3f);
    const int n = int(MainDList[room].Dots.size());
    place(50, 50);
    ASSERT_EQ(MainDList[room].Dots.size(), n + 1);
    EXPECT_EQ(MainDList[room].Dots.last().Coords, QStringLiteral("50:50"));
    EXPECT_EQ(MainDList[room].Dots.last().Section, QStringLiteral("2"));
    EXPECT_EQ(MainDList[room].Dots.last().Value, QStringLiteral("2"));
}

// The drag's base point is the stored point taken to the screen the way the placement takes
// it, so a copy dropped at the pointer lands exactly where the pointer's own point is.
TEST_F(CopyTest, DraggedPointTakesItsBaseLikeThePlacement)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(11, 46);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("11"), QStringLiteral("11"));
    MainDList[g].Dots.append(NewDotElem(QStringLiteral("11"), {30, 30}, QStringLiteral("2"), QStringLiteral("0"),
                                        QStringLiteral("11･-1") + kTail));
    MainDList[g].Dots[0].Coords = QStringLiteral("38.7:30.3");
    selectMarks({{g, 0}});
    form_->CmdGd_Click(54);
    CurZoom = 150.0f;
    form_->Disp.ViewOffsetX = 12.5f;
    const int n = int(MainDList[room].Dots.size());
    place(79.0f, 53.0f);
    ASSERT_EQ(MainDList[room].Dots.size(), n + 1);
    EXPECT_EQ(MainDList[room].Dots.last().Coords, QStringLiteral("49.875:39.75"));
}

TEST_F(CopyTest, GroupLineCopyWithAStaleSourceIndexFindsTheRecordOfItsPart)
{
    open(1, 1, 19);
    part(20, 19);
    const int wall = StoreGroupLine(MainDList, CurZumenNo, 20, {10, 100}, {60, 100}, QStringLiteral("-1"), QString(),
                                    QStringLiteral("2400"));
    CopyRec c;
    c.MainIdx = 999;
    c.ElemIdx = 0;
    c.Elem = MainDList[wall].Lines[0];
    MessageScript script;
    PlaceCopyLines({c}, 0, 50, 10, 100, 0, 0, PlaceView{1, 0, 0});
    ASSERT_EQ(MainDList[wall].Lines.size(), 2);
    ExpectNumbersNear(MainDList[wall].Lines[1].Coords, {10, 150, 60, 150});
    // An index that now names another record of the store is not taken for the source.
    c.MainIdx = 0;
    ASSERT_NE(MainDList[0].BuiCode, QStringLiteral("20"));
    PlaceCopyLines({c}, 0, 80, 10, 100, 0, 0, PlaceView{1, 0, 0});
    ASSERT_EQ(MainDList[wall].Lines.size(), 3);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CopyTest, ValueLabelsByTarget)
{
    traceRoom(kRoom, QStringLiteral("RoomA"));
    part(17, 16);
    const int g = FindOrAddGroupRecord(MainDList, CurZumenNo, QStringLiteral("X"), QStringLiteral("17"));
    MainDRec& r = MainDList[g];
    r.Lines = {NewLineElem(QStringLiteral("17"), SegmentText(0, 0, 10, 0), QStringLiteral("5:0"), QString())};
    r.Lines[0].Section = QStringLiteral("a:b:c");
    r.Areas = {area(QStringLiteral("17"), QStringLiteral("0･1･1:0･0･1"), QStringLiteral("0.5:0.5"))};
    r.Dots = {NewDotElem(QStringLiteral("17"), {3, 3}, QString(), QStringLiteral("1:2:3:4"), QString())};
    struct Case {
        int label;
        bool lines;
        QString ElemRec::*field;
        QList<ElemRec> MainDRec::*list;
        QString want;
    };
    const Case cases[] = {
        {15, false, &ElemRec::Value, &MainDRec::Lines, QStringLiteral("7")},
        {16, true, &ElemRec::Value, &MainDRec::Lines, QStringLiteral("7")},
        {27, true, &ElemRec::Coef, &MainDRec::Lines, QStringLiteral("7")},
        {75, true, &ElemRec::Kasyo, &MainDRec::Lines, QStringLiteral("7")},
        {40, true, &ElemRec::Section, &MainDRec::Lines, QStringLiteral("a:7:c")},
        {22, false, &ElemRec::Value, &MainDRec::Areas, QStringLiteral("7")},
        {46, false, &ElemRec::Coef, &MainDRec::Areas, QStringLiteral("7")},
        {35, false, &ElemRec::Value, &MainDRec::Dots, QStringLiteral("7")},
        {36, false, &ElemRec::Section, &MainDRec::Dots, QStringLiteral("1:2:3:7")},
    };
    for (const Case& c : cases) {
        if (c.lines)
            form_->Edit.SelLineList = {SelLineRec{g, 0, 0}};
        else
            selectMarks({{g, 0}});
        DialogScriptGuard guard;
        AnswerValue(guard, QStringLiteral("7"));
        form_->CmdGd_Click(c.label);
        EXPECT_EQ((MainDList[g].*c.list)[0].*c.field, c.want) << "label " << c.label;
        (MainDList[g].*c.list)[0].*c.field = c.field == &ElemRec::Section ? (MainDList[g].*c.list)[0].*c.field
                                                                           : QString();
    }
    // Label 75 enters the tool again instead of the plain reset.
    EXPECT_EQ(CurInputKind, 16);

    // Label 50 asks the skirting choice on part 14, and every later opener keeps asking it.
    part(14, 16);
    form_->Edit.SelLineList = {SelLineRec{g, 0, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<Inp_HeightForm*>(d);
            EXPECT_EQ(f->shownFrame(), 2);
            f->KabeKoujyoOp[2]->setChecked(true);
            f->CmdGd_Click(0);
            return f->result();
        });
        form_->CmdGd_Click(50);
    }
    EXPECT_EQ(MainDList[g].Lines[0].Value, QStringLiteral("2"));
    EXPECT_EQ(ValueFormSub, 1);
    form_->Edit.SelLineList = {SelLineRec{g, 0, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<Inp_HeightForm*>(d);
            EXPECT_EQ(f->shownFrame(), 0);
            f->CmdGd_Click(1);
            return f->result();
        });
        form_->CmdGd_Click(27);
    }
    EXPECT_EQ(ValueFormSub, 0);
}

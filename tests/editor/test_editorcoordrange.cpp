// Coordinates beyond the range the store holds: a move, copy or placement whose result would
// hold one (a distance or angle beyond all measure, or a coordinate stored beyond the range
// already) is refused with one message and changes nothing.
#include "editor_fixture.h"
#include "editor/dialogs/moveallform.h"
#include "editor/edit/commit.h"
#include "editor/edit/editstate.h"
#include "editor/edit/lineedit.h"
#include "editor/edit/placement.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QString kOutOfRange = QStringLiteral("座標が扱える範囲を超えます。処理できません。");
const QString kBeyond = QStringLiteral("1E+40");  // reads as a double, no single holds it

// The store as its work file would hold it.
QStringList StoreLines()
{
    QList<MainDRec> copy = MainDList;
    return MainDataLines(copy);
}

class CoordRangeTest : public tvtest::EditorFixture {
protected:
    CoordRangeTest() : EditorFixture(QStringLiteral("editor/KoumokuData-sets.ini")) {}

    void TearDown() override
    {
        EditorFixture::TearDown();
        MirrorNo = 0;
        RotateStep = 0;
    }
    void part(int bui, int kind)
    {
        form_->BunruiTx_Click(1);
        form_->BuiTx_Click(bui);
        form_->SelectInputKind(kind, 1);
        freeAngle();
    }
    void freeAngle()
    {
        form_->DegOp[1]->setChecked(false);
        form_->DegOp[0]->setChecked(true);
        form_->DegTx->clear();
    }
    void place(float x, float y)
    {
        click(x, y);
        move(x, y);
    }
    // Runs "図面内データ位置調整" with the X distance typed.
    void moveWholeDrawing(const QString& x)
    {
        DialogScriptGuard guard;
        guard.add([x](QDialog* d) {
            auto* f = static_cast<MoveAllForm*>(d);
            f->InpTx[0]->setText(x);
            f->CmdGd_Click(1);
            return 1;
        });
        form_->CmdGd_Click(76);
    }
};

} // namespace

TEST(CoordRange, ATextFitsWhenEveryNumberIsAFiniteSingle)
{
    const struct {
        const char* text;
        bool fits;
    } cases[] = {
        {"12.5", true},
        {"", true},
        {"1･2･3:4･5･6", true},
        {"3.402823E+38", true},  // the largest single as its text reads back
        {"-3.402823E+38･0", true},
        {"abc", true},           // no number: read as 0 like everywhere else
        {"3.5E+38", false},
        {"1E+40", false},
        {"1･2:3･1E+39", false},
        {"inf", false},          // what a value that is no longer finite was written as
        {"-inf:0", false},
        {"0:nan", false},
        {"1E+999", false},       // beyond even a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoordTextFits(QString::fromUtf8(c.text)), c.fits) << c.text;
}

TEST_F(CoordRangeTest, WholeDrawingMoveBeyondTheRangeChangesNothing)
{
    const int room = makeRoom();
    const struct {
        const char* name;
        const char* x;
        float scale;        // mm per drawing unit; 0 keeps the drawing's own
        bool storedBeyond;  // the room's label point stored beyond the range
    } cases[] = {
        // The box takes distances up to 1000000 mm; over a scale of next to nothing even
        // that lands beyond the range.
        {"distance that lands beyond the range", "1000000", 1e-33f, false},
        {"an ordinary distance over a stored coordinate", "100", 0, true},
    };
    const float ownScale = CurScale;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString label = MainDList[room].Info[5];
        if (c.storedBeyond)
            MainDList[room].Info[5] = kBeyond;
        CurScale = c.scale != 0 ? c.scale : ownScale;
        const QStringList before = StoreLines();
        const qsizetype undo = UndoList.size();
        MessageScript script;
        moveWholeDrawing(QString::fromUtf8(c.x));
        EXPECT_EQ(script.texts(), QStringList{kOutOfRange});
        EXPECT_EQ(script.messages.value(0).title, QStringLiteral("確認"));
        EXPECT_EQ(StoreLines(), before);
        EXPECT_EQ(UndoList.size(), undo);
        MainDList[room].Info[5] = label;
    }
    // Within the range the move goes on as ever.
    CurScale = ownScale;
    MessageScript script;
    moveWholeDrawing(QStringLiteral("100"));
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(MainDList[room].Info[3], QStringLiteral("20･120･120･20･20"));
}

TEST_F(CoordRangeTest, CompartmentCopyOrMoveBeyondTheRangePlacesNone)
{
    const int room = makeRoom();
    const int other = traceRoom({{200, 10}, {300, 10}, {300, 60}, {200, 60}}, QStringLiteral("RoomB"));
    const struct {
        const char* name;
        int label;          // 69 copy, 84 move
        const char* angle;  // typed into the axis angle box
        bool storedBeyond;  // one line of the second room stored beyond the range
    } cases[] = {
        {"copy turned by an angle beyond all measure", 69, "1e39", false},
        {"move turned by an angle beyond all measure", 84, "1e39", false},
        {"copy of a room holding a stored coordinate", 69, "", true},
        {"move of a room holding a stored coordinate", 84, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_->SelectInputKind(4, 1);
        freeAngle();
        form_->DegTx->setText(QString::fromUtf8(c.angle));
        const QString line = MainDList[other].Lines[0].Coords;
        if (c.storedBeyond)
            MainDList[other].Lines[0].Coords = QStringLiteral("200･10･") + kBeyond + QStringLiteral("･10");
        // Both rooms are dragged: the first alone would land well.
        MarkRec a, b;
        a.MainIdx = room;
        a.ElemIdx = 0;
        b.MainIdx = other;
        b.ElemIdx = 0;
        form_->Edit.SelMarkList = {a, b};
        const QStringList before = StoreLines();
        const qsizetype undo = UndoList.size();
        MessageScript script;
        form_->CmdGd_Click(c.label);
        move(400, 200);
        place(400, 200);
        EXPECT_EQ(script.texts(), QStringList{kOutOfRange});
        EXPECT_EQ(StoreLines(), before);
        EXPECT_EQ(UndoList.size(), undo);
        // The drag is over, as after a placement.
        EXPECT_TRUE(form_->Edit.CopyList.isEmpty());
        EXPECT_EQ(CurInputKind, 4);
        MainDList[other].Lines[0].Coords = line;
    }
}

TEST_F(CoordRangeTest, AreaAndLineCopiesBeyondTheRangePlaceNone)
{
    const int room = makeRoom();
    {
        // Areas: the second of two holds a stored coordinate.
        part(13, 9);
        ElemRec e = NewLineElem(QStringLiteral("13"), QStringLiteral("20･40･40･20:20･20･30･30"),
                                QStringLiteral("30:25"), NewKoumokuTuple(QStringLiteral("13"), QStringLiteral("2")));
        PushUndo();
        MainDList[room].Areas.append(e);
        e.Coords = QStringLiteral("20･40･") + kBeyond + QStringLiteral(":20･20･30");
        MainDList[room].Areas.append(e);
        const int n = int(MainDList[room].Areas.size());
        MarkRec a, b;
        a.MainIdx = room;
        a.ElemIdx = n - 2;
        b.MainIdx = room;
        b.ElemIdx = n - 1;
        form_->Edit.SelMarkList = {a, b};
        const QStringList before = StoreLines();
        const qsizetype undo = UndoList.size();
        MessageScript script;
        form_->CmdGd_Click(66);
        ASSERT_EQ(form_->Edit.CopyList.size(), 2);
        place(50, 45);
        EXPECT_EQ(script.texts(), QStringList{kOutOfRange});
        EXPECT_EQ(StoreLines(), before);
        EXPECT_EQ(UndoList.size(), undo);
        form_->ResetInput(0);
    }
    {
        // Lines: a line turned by an angle beyond all measure.
        part(14, 16);
        const int top = sideLine(room, 0, QStringLiteral("14"));
        ASSERT_GE(top, 0);
        form_->Edit.SelLineList = {SelLineRec{room, top, 0}};
        form_->DegTx->setText(QStringLiteral("1e39"));
        const QStringList before = StoreLines();
        const qsizetype undo = UndoList.size();
        MessageScript script;
        form_->CmdGd_Click(68);
        ASSERT_EQ(form_->Edit.CopyList.size(), 1);
        place(30, 30);
        EXPECT_EQ(script.texts(), QStringList{kOutOfRange});
        EXPECT_EQ(StoreLines(), before);
        EXPECT_EQ(UndoList.size(), undo);
    }
}

TEST_F(CoordRangeTest, PointPlacementsBeyondTheRangePlaceNone)
{
    const int room = makeRoom();
    const PlaceView view{1, 0, 0};
    auto dot = [](const QString& coords) {
        CopyRec c;
        c.MainIdx = -1;
        c.Elem = NewLineElem(QStringLiteral("8"), coords, coords, QString());
        return c;
    };
    {
        // A counted item far out, dragged further: it would land beyond the range.
        part(11, 46);
        CopyRec c = dot(QStringLiteral("2E+38:30"));
        c.MainIdx = qint16(room);
        const QStringList before = StoreLines();
        const qsizetype undo = UndoList.size();
        MessageScript script;
        PlaceCopyKasyo({c}, 3e38f, 0, 0, view);
        EXPECT_EQ(script.texts(), QStringList{kOutOfRange});
        EXPECT_EQ(StoreLines(), before);
        EXPECT_EQ(UndoList.size(), undo);
    }
    {
        // Columns placed together: the third holds a stored coordinate, so none is placed.
        part(8, 30);
        const QStringList before = StoreLines();
        const qsizetype undo = UndoList.size();
        MessageScript script;
        PlaceCopyDots({dot(QStringLiteral("30:30")), dot(QStringLiteral("40:30")), dot(QStringLiteral("50:") + kBeyond)},
                      10, 10, view);
        EXPECT_EQ(script.texts(), QStringList{kOutOfRange});
        EXPECT_EQ(StoreLines(), before);
        EXPECT_EQ(UndoList.size(), undo);
    }
}

TEST_F(CoordRangeTest, SideDeformationOfARoomHoldingAStoredCoordinateChangesNothing)
{
    const int room = makeRoom();
    // The room's right side x = 110 moved by 20; one of its lines was stored beyond the range:
    // the deformed room would still hold it, so nothing is written.
    const int right = sideLine(room, 1, QStringLiteral("14"));
    ASSERT_GE(right, 0);
    MainDList[room].Lines[right].Coords = QStringLiteral("110･10･110･") + kBeyond;
    const QStringList before = StoreLines();
    const std::array<SegRec, 2> guide{SegRec{113, 10, 113, 70}, SegRec{107, 10, 107, 70}};
    EXPECT_EQ(DeformKukakuSide(MainDList, room, guide, 20, 0, 10), DeformResult::OutOfRange);
    EXPECT_EQ(StoreLines(), before);
}

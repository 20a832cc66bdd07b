// The editor's main road: a traced room, lines snapped to crossings, the scale, and the
// undo of each change, driven through the window's pointer handlers.
#include "editor_fixture.h"
#include "app/startup.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/inpscform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/edit/commit.h"
#include "editor/edit/scale.h"
#include "editor/edit/selection.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "editor/display/mainpict.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/ranges.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

const QString kTail = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");

class TraceTest : public tvtest::EditorFixture {};

const QList<PointRec> kRoom{{10, 10}, {110, 10}, {110, 70}, {10, 70}};

} // namespace

TEST_F(TraceTest, RoomTracedByClicksIsStoredWithItsSides)
{
    open(1, 0, 5);
    const qsizetype undo = UndoList.size();
    const qsizetype records = MainDList.size();
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    MessageScript script;
    traceRoom(kRoom);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList.size(), records + 1);
    const MainDRec& r = MainDList.last();
    EXPECT_EQ(r.Name, QStringLiteral("1:RoomA"));
    EXPECT_EQ(r.BuiCode, QStringLiteral("-1"));
    EXPECT_EQ(r.Status, QStringLiteral("alive"));
    const QStringList info{QStringLiteral("200"), QStringLiteral("0"), QString(), QStringLiteral("10･110･110･10･10"),
                           QStringLiteral("10･10･70･70･10"), QStringLiteral("60"), QStringLiteral("40")};
    for (int i = 0; i < info.size(); ++i)
        EXPECT_EQ(r.Info[i], info[i]) << i;
    ASSERT_EQ(r.Lines.size(), 44);
    EXPECT_EQ(r.Lines[0].BuiCode, QStringLiteral("-1"));
    EXPECT_EQ(r.Lines[0].Coords, QStringLiteral("10･10･110･10"));
    EXPECT_EQ(r.Lines[0].LabelPos, QStringLiteral("60:40"));
    EXPECT_TRUE(r.Lines[0].KoumokuList.isEmpty());
    const QStringList parts{"14", "22", "16", "23", "1", "3", "4", "17", "15", "30"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.Lines[1 + i].BuiCode, parts[i]);
    ASSERT_EQ(r.Lines[1].KoumokuList.size(), 1);
    EXPECT_EQ(r.Lines[1].KoumokuList[0], QStringLiteral("14･-1") + kTail);
    EXPECT_EQ(r.Lines[33].Coords, QStringLiteral("10･70･10･10"));
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(form_->Inp.InpStep, 0);

    // Traced anticlockwise the same room faces the other way.
    EXPECT_EQ(GetOutlineDirection(QStringLiteral("10･10･110･110･10"), QStringLiteral("10･70･70･10･10")),
              QStringLiteral("1"));
}

// After a room's commit the drawing shows, to the pixel and with the same symbols, what
// painting it anew over its background shows, though the commit painted only the new room
// (over the picture the last whole repaint left).
TEST_F(TraceTest, ACommittedRoomShowsTheDrawingAsPaintingItAnewDoes)
{
    open(1, 0, 5);
    form_->ZoomCh[ZoomChKukakuName]->setChecked(true);
    form_->SetMainPictProc(4);
    form_->RedrawMainPict();
    for (const auto& [name, room] : {std::pair{QStringLiteral("RoomA"), kRoom},
                                     std::pair{QStringLiteral("RoomB"), QList<PointRec>{{130, 10}, {200, 10}, {200, 60}, {130, 60}}}}) {
        SCOPED_TRACE(name.toStdString());
        const qsizetype records = MainDList.size();
        {
            DialogScriptGuard guard;
            answerName(guard, name);
            traceRoom(room);
        }
        ASSERT_EQ(MainDList.size(), records + 1);
        EXPECT_TRUE(form_->Kept.Valid);
        EXPECT_EQ(form_->Kept.Records, MainDList.size());
    }
    const QImage shown = form_->MainPict->surface().copy();
    const QList<MarkRec> marks = form_->Disp.MarkList;
    form_->SetMainPictProc(4);
    form_->RedrawMainPict();
    EXPECT_TRUE(form_->MainPict->surface() == shown);
    ASSERT_EQ(form_->Disp.MarkList.size(), marks.size());
    for (qsizetype k = 0; k < marks.size(); ++k) {
        EXPECT_EQ(form_->Disp.MarkList[k].MainIdx, marks[k].MainIdx);
        EXPECT_EQ(form_->Disp.MarkList[k].X, marks[k].X);
        EXPECT_EQ(form_->Disp.MarkList[k].Y, marks[k].Y);
    }
}

// A room deleted and the deletion undone: the drawing shows the room again, as before the
// deletion and as painting it anew shows it, though the store then holds as many records
// as the repaint after the deletion saw.
TEST_F(TraceTest, ADeletedRoomUndoneIsOnTheDrawingAgain)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    form_->SelectInputKind(4, 1);
    form_->SetMainPictProc(4);
    form_->RedrawMainPict();
    const QImage before = form_->MainPict->surface().copy();
    click(60, 40);  // the room's label
    ASSERT_TRUE(HasSel(form_->Edit, 0));
    {
        MessageScript script;
        script.answers = {MsgAnswer::Ok};
        form_->CmdGd_Click(3);
    }
    ASSERT_EQ(MainDList.at(room).Status, QStringLiteral("del"));
    EXPECT_FALSE(form_->MainPict->surface() == before);
    form_->CmdGd_Click(1);
    ASSERT_EQ(MainDList.at(room).Status, QStringLiteral("alive"));
    EXPECT_TRUE(form_->MainPict->surface() == before) << "the room is not on the drawing again";
    form_->Kept.Forget();
    form_->SetMainPictProc(4);
    form_->RedrawMainPict();
    EXPECT_TRUE(form_->MainPict->surface() == before);
}

TEST_F(TraceTest, RoomRefusalsChangeNothingButTheUndoList)
{
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    traceRoom(kRoom);
    const QList<MainDRec> before = MainDList;
    const qsizetype undo = UndoList.size();

    // Overlapping the stored room.
    MessageScript script;
    traceRoom({{60, 40}, {160, 40}, {160, 100}, {60, 100}});
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("既存の区画に重なっています。処理できません。"));
    EXPECT_EQ(MainDList.size(), before.size());
    EXPECT_EQ(UndoList.size(), undo + 1);

    // Lying wholly inside it.
    traceRoom({{20, 20}, {50, 20}, {50, 50}, {20, 50}});
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("既存の区画に重なっています。処理できません。"));

    // A side shorter than 30 mm at scale 10 (2.9 drawing units).
    traceRoom({{200, 10}, {202.9f, 10}, {202.9f, 60}, {200, 60}});
    ASSERT_EQ(script.messages.size(), 3);
    EXPECT_EQ(script.messages[2].text, QStringLiteral("短い線が含まれています。登録できません。"));
    EXPECT_EQ(MainDList.size(), before.size());

    // The name dialog cancelled.
    guard.add([](QDialog* d) {
        static_cast<NameSetForm*>(d)->CmdGd_Click(0);
        return d->result();
    });
    traceRoom({{200, 10}, {300, 10}, {300, 60}, {200, 60}});
    ASSERT_EQ(script.messages.size(), 4);
    EXPECT_EQ(script.messages[3].text, QStringLiteral("キャンセルされました。"));
    EXPECT_EQ(MainDList.size(), before.size());
}

TEST_F(TraceTest, NameDialogRefusesUsedAndEmptyNamesAndCleansTypedText)
{
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    traceRoom(kRoom);

    // A used name is refused and the dialog stays open; an empty one likewise.
    MessageScript script;
    guard.add([](QDialog* d) {
        auto* f = static_cast<NameSetForm*>(d);
        f->InpTx[1]->setText(QStringLiteral("RoomA"));
        f->CmdGd_Click(1);
        f->InpTx[1]->setText(QString());
        f->CmdGd_Click(1);
        f->InpTx[1]->setText(QStringLiteral("a:b,c"));
        f->CmdGd_Click(1);
        return f->result();
    });
    traceRoom({{200, 10}, {300, 10}, {300, 60}, {200, 60}});
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("この名称は使われています。"));
    EXPECT_EQ(script.messages[1].text, QStringLiteral("名称が入力されていません。"));
    EXPECT_EQ(MainDList.last().Name, QStringLiteral("1:a：b、c"));

    // The name of a deleted compartment is free again.
    answerName(guard, QStringLiteral("Old"));
    traceRoom({{200, 100}, {300, 100}, {300, 160}, {200, 160}});
    EXPECT_EQ(MainDList.last().Name, QStringLiteral("1:Old"));
    EXPECT_EQ(MainDList.last().Status, QStringLiteral("alive"));
}

TEST_F(TraceTest, PartitionLineSnapsToCrossings)
{
    open(1, 1, 12);
    form_->BuiTx_Click(19);
    form_->SelectInputKind(12, 1);
    form_->DegOp[0]->setChecked(true);
    form_->MouseOp[0]->setChecked(true);
    ASSERT_EQ(form_->IsTanbuSnap(), 1);
    form_->InpTx[19]->setText(QStringLiteral("2400"));
    const int rec = lastIndexOf(QStringLiteral("Partition"));
    ASSERT_GE(rec, 0);
    const qsizetype lines = MainDList[rec].Lines.size();
    MessageScript script;
    click(60.5f, 40.5f);
    click(89.5f, 59.5f);
    move(120, 120);  // the store happens on the next move
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[rec].Lines.size(), lines + 1);
    const ElemRec& e = MainDList[rec].Lines.last();
    EXPECT_EQ(e.Coords, QStringLiteral("60･40･90･60"));
    EXPECT_EQ(e.LabelPos, QStringLiteral("75:50"));
    EXPECT_EQ(e.Value, QStringLiteral("2400"));
    EXPECT_EQ(e.BuiCode, QStringLiteral("19"));
    ASSERT_EQ(e.KoumokuList.size(), 1);
    EXPECT_EQ(e.KoumokuList[0], QStringLiteral("19･-1") + kTail);
    EXPECT_EQ(form_->Inp.InpStep, 0);

    // "連続線": each further click stores a line from the point clicked last. (The store
    // re-enters the tool, which presets "＠45": the lines keep the clicks' distance.)
    form_->RensenOp[1]->setChecked(true);
    click(10, 100);
    click(50, 100);
    move(55, 130);
    click(50, 130);
    move(10, 150);
    ASSERT_EQ(MainDList[rec].Lines.size(), lines + 3);
    const QStringList first = MainDList[rec].Lines[lines + 1].Coords.split(QStringLiteral("･"));
    const QStringList second = MainDList[rec].Lines[lines + 2].Coords.split(QStringLiteral("･"));
    ASSERT_EQ(first.size(), 4);
    ASSERT_EQ(second.size(), 4);
    EXPECT_EQ(first[0], QStringLiteral("10"));
    EXPECT_NEAR(first[2].toDouble(), 50.0, 0.001);
    EXPECT_NEAR(second[0].toDouble(), first[2].toDouble(), 0.001);  // from the point clicked last
    EXPECT_NEAR(second[1].toDouble(), first[3].toDouble(), 0.001);
    EXPECT_NEAR(second[3].toDouble(), 130.0, 0.001);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    // Enter ends the chain without a line.
    form_->Form_KeyDown(13, 0);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_EQ(MainDList[rec].Lines.size(), lines + 3);

    // With Shift held the point is the foot of the pointer on the line under it.
    form_->RensenOp[0]->setChecked(true);
    form_->SelectInputKind(12, 1);
    form_->DegOp[0]->setChecked(true);
    ShiftDown = 1;
    click(30, 40.3f);
    ShiftDown = 0;
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[0].X, 30.0f);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[0].Y, 40.0f);
    EXPECT_EQ(form_->Inp.HitMainIdx, rec);

    // A height box left empty refuses the input at its first move.
    form_->SelectInputKind(12, 1);
    form_->InpTx[19]->clear();
    click(10, 180);
    move(20, 180);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("Hを入力してください。"));
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST_F(TraceTest, ScaleLineAndItsLength)
{
    open(2, 2, 25);
    ASSERT_FALSE(form_->IsScaleSet());
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_ScForm*>(d);
        f->InpTx->setText(QStringLiteral("1000"));
        f->CmdGd_Click(0);
        return f->result();
    });
    const qsizetype undo = UndoList.size();
    MessageScript script;
    click(10, 20);
    click(60, 20);
    EXPECT_EQ(MainDList.size(), 3);  // the second click alone stores nothing
    move(70, 30);
    EXPECT_TRUE(script.messages.isEmpty());
    const MainDRec& r = MainDList.last();
    EXPECT_EQ(r.Name, QStringLiteral("Scale"));
    EXPECT_EQ(r.ZumenNo, QStringLiteral("2"));
    EXPECT_EQ(r.BuiCode, QStringLiteral("-1"));
    const QStringList info{QStringLiteral("200"), QStringLiteral("19.9999603272271"), QStringLiteral("1000"),
                           QStringLiteral("10･60"), QStringLiteral("20･20"), QStringLiteral("35"), QStringLiteral("20")};
    for (int i = 0; i < info.size(); ++i)
        EXPECT_EQ(r.Info[i], info[i]) << i;
    ASSERT_EQ(r.Lines.size(), 1);
    EXPECT_EQ(r.Lines[0].Coords, QStringLiteral("10･20･60･20"));
    EXPECT_EQ(r.Lines[0].LabelPos, QStringLiteral("35:20"));
    EXPECT_TRUE(r.Lines[0].KoumokuList.isEmpty());
    EXPECT_FLOAT_EQ(CurScale, 19.99996f);
    EXPECT_EQ(UndoList.size(), undo + 2);
    EXPECT_TRUE(form_->IsScaleSet());

    // A second scale on the drawing is refused.
    click(10, 50);
    click(60, 50);
    move(70, 60);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("入力は、1図面に1か所です。"));
    EXPECT_EQ(MainDList.size(), 4);
}

TEST_F(TraceTest, ScaleLengthIsCleanedAndCancelStoresNothing)
{
    open(2, 2, 25);
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_ScForm*>(d);
        f->CmdGd_Click(1);
        return f->result();
    });
    MessageScript script;
    click(10, 20);
    click(60, 20);
    move(70, 30);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("キャンセルされました。"));
    EXPECT_EQ(MainDList.size(), 3);

    // A length with the store's separators is no length; one of full-width digits is
    // stored in ASCII.
    guard.add([](QDialog* d) {
        auto* f = static_cast<Inp_ScForm*>(d);
        f->InpTx->setText(QStringLiteral("1,000:5"));
        f->CmdGd_Click(0);
        EXPECT_EQ(f->result(), 0);
        f->InpTx->setText(QStringLiteral("１０００"));
        f->CmdGd_Click(0);
        return f->result();
    });
    script.clear();
    click(10, 20);
    click(60, 20);
    move(70, 30);
    EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kScaleLengthRange)});
    ASSERT_EQ(MainDList.size(), 4);
    EXPECT_EQ(MainDList.last().Info[2], QStringLiteral("1000"));
}

TEST_F(TraceTest, UndoStepsBackAndEmptiesEveryIndexIntoTheStore)
{
    open(1, 0, 5);
    const QList<MainDRec> original = MainDList;
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    answerName(guard, QStringLiteral("RoomB"));
    traceRoom(kRoom);
    const QList<MainDRec> afterFirst = MainDList;
    traceRoom({{200, 10}, {300, 10}, {300, 60}, {200, 60}});
    ASSERT_EQ(MainDList.size(), original.size() + 2);

    SendList.append(CopyRec{});
    form_->Edit.PrevSelMarkList.append(MarkRec{});
    form_->Edit.PrevSelLineList.append(SelLineRec{0, 1, 0});
    MessageScript script;
    form_->CmdGd_Click(1);
    EXPECT_EQ(MainDList.size(), afterFirst.size());
    EXPECT_EQ(MainDList.last().Name, QStringLiteral("1:RoomA"));
    EXPECT_TRUE(SendList.isEmpty());
    EXPECT_TRUE(form_->Edit.PrevSelMarkList.isEmpty());
    EXPECT_TRUE(form_->Edit.PrevSelLineList.isEmpty());
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty());
    form_->CmdGd_Click(1);
    EXPECT_EQ(MainDList.size(), original.size());
    EXPECT_TRUE(script.messages.isEmpty());
    form_->CmdGd_Click(1);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("処理できません。\r\n(図面・部位を切り替えた場合はアンドゥはリセットされます。)"));
    EXPECT_EQ(MainDList.size(), original.size());

    // A snapshot is not changed by a later change of the store.
    answerName(guard, QStringLiteral("RoomC"));
    traceRoom(kRoom);
    ASSERT_EQ(UndoList.size(), 1);
    EXPECT_EQ(UndoSnapshot(0).size(), original.size());

    MainDList.clear();
    form_->UndoProc();
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[1].text, QStringLiteral("処理できません。(データ無し)"));
}

TEST_F(TraceTest, PolygonRubberBandAndPointLimit)
{
    open(1, 0, 5);
    click(10, 10);
    move(50, 12);
    EXPECT_EQ(form_->Inp.DrawnCount, 1);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX2[0], 50.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewY2[1], 12.0f + 2000.0f);  // the vertical guide
    // "＠45" keeps the distance and snaps the direction.
    form_->DegOp[0]->setChecked(false);
    form_->DegOp[1]->setChecked(true);
    move(50, 12);
    EXPECT_NEAR(form_->Inp.PreviewY2[0], 10.0f, 0.01f);
    form_->DegOp[1]->setChecked(false);
    form_->DegOp[0]->setChecked(true);

    MessageScript script;
    for (int i = 1; i <= 50; ++i)
        click(10.0f + 3.0f * float(i), 10.0f + float(i % 2) * 5.0f);
    EXPECT_EQ(form_->Inp.InpStep, 51);
    move(200, 200);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("ポイント数は50までです。"));
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST(CommitStore, GroupRecordLookupTakesTheLastLiveMatch)
{
    MainStore data;
    data.append(NewGroupRecord(QStringLiteral("1"), QStringLiteral("Wall"), QStringLiteral("20")));
    data.append(NewGroupRecord(QStringLiteral("1"), QStringLiteral("wall"), QStringLiteral("20")));
    data.append(NewGroupRecord(QStringLiteral("1"), QStringLiteral("Wall"), QStringLiteral("20")));
    data[2].Status = QStringLiteral("del");
    EXPECT_EQ(FindGroupRecord(data, QStringLiteral("1"), QStringLiteral("Wall")), 1);
    EXPECT_EQ(FindGroupRecord(data, QStringLiteral("2"), QStringLiteral("Wall")), -1);
    const int i = StoreGroupLine(data, QStringLiteral("1"), 18, {0, 0}, {10, 0}, QStringLiteral("4"),
                                 QStringLiteral("250*125*6*9:2:20"), QString());
    EXPECT_EQ(i, 3);
    EXPECT_EQ(data[3].Name, QStringLiteral("Beam"));
    EXPECT_EQ(data[3].Lines[0].Section, QStringLiteral("250*125*6*9:2:20"));
    EXPECT_EQ(data[3].Lines[0].KoumokuList[0], QStringLiteral("18･4") + kTail);
    // Segment guard: 0.0099 apart is too short, 0.01 is stored.
    EXPECT_FALSE(SegmentLongEnough({0, 0}, {0.0099f, 0}));
    EXPECT_TRUE(SegmentLongEnough({0, 0}, {0.01f, 0}));
    EXPECT_FALSE(SegmentLongEnough({5, 5}, {5, 5}));
}

TEST_F(TraceTest, DeformToolPicksTheCompartmentSideUnderThePointer)
{
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    traceRoom(kRoom);
    const int room = int(MainDList.size()) - 1;
    form_->SelectInputKind(60, 1);
    ASSERT_EQ(form_->Inp.HitMode, 1);
    click(110, 40);  // on the second side, (110,10)-(110,70)
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.SelLineList[0].MainIdx, room);
    EXPECT_EQ(form_->Edit.SelLineList[0].ElemIdx, 1);
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineX1, 110.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineY1, 10.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineX2, 110.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineY2, 70.0f);

    // Picked again as a first click: the side is freed.
    form_->Inp.InpStep = 0;
    click(110, 40);
    EXPECT_EQ(form_->Edit.SelLineList[0].MainIdx, -1);
}

TEST_F(TraceTest, ScaleLengthChangedOnTheSelectedScaleLine)
{
    open(2, 2, 25);
    auto answer = [](DialogScriptGuard& guard, const QString& text) {
        guard.add([text](QDialog* d) {
            auto* f = static_cast<Inp_ScForm*>(d);
            if (text.isEmpty()) {
                f->CmdGd_Click(1);
            } else {
                f->InpTx->setText(text);
                f->CmdGd_Click(0);
            }
            return f->result();
        });
    };
    DialogScriptGuard guard;
    answer(guard, QStringLiteral("1000"));
    click(10, 20);
    click(60, 20);
    move(70, 30);
    const int scale = int(MainDList.size()) - 1;
    ASSERT_EQ(MainDList[scale].Name, QStringLiteral("Scale"));

    // Nothing selected: the refusal and no dialog.
    MessageScript script;
    form_->CmdGd_Click(13);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("先に要素を選択してください。"));

    // 2000 mm over the same 50 units: the factor doubles, the length is kept as typed.
    form_->Edit.SelLineList.append(SelLineRec{scale, 0, 0});
    const qsizetype undo = UndoList.size();
    answer(guard, QStringLiteral("2000"));
    form_->CmdGd_Click(13);
    EXPECT_EQ(MainDList[scale].Info[1], QStringLiteral("39.9999206544543"));
    EXPECT_EQ(MainDList[scale].Info[2], QStringLiteral("2000"));
    EXPECT_FLOAT_EQ(CurScale, 39.99992f);
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty() || form_->Edit.SelLineList[0].MainIdx == -1);

    // A cancelled dialog changes nothing.
    form_->Edit.SelLineList = {SelLineRec{scale, 0, 0}};
    answer(guard, QString());
    form_->CmdGd_Click(13);
    EXPECT_EQ(MainDList[scale].Info[2], QStringLiteral("2000"));
    EXPECT_EQ(UndoList.size(), undo + 1);
}

// A length of 0 or below, or no length at all, is refused in the dialog with its range,
// and the dialog stays open; cancelled then, the drawing keeps its scale, on a new scale
// line and on the selected one alike.
TEST_F(TraceTest, ScaleLengthOfZeroOrBelowIsRefused)
{
    open(2, 2, 25);
    struct Case {
        const char* typed;
        bool taken;
    };
    const Case cases[] = {{"-5000", false}, {"0", false}, {"abc", false}, {"2000", true}};
    const QString refusal = NumberRangeMessage(kScaleLengthRange);
    // Types the text and presses OK; a dialog still open afterwards is cancelled.
    bool stayedOpen = false;
    auto answer = [&stayedOpen](DialogScriptGuard& guard, const QString& text) {
        guard.add([text, &stayedOpen](QDialog* d) {
            auto* f = static_cast<Inp_ScForm*>(d);
            f->InpTx->setText(text);
            f->CmdGd_Click(0);
            stayedOpen = f->result() == 0;
            if (stayedOpen)
                f->CmdGd_Click(1);
            return f->result();
        });
    };
    DialogScriptGuard guard;
    MessageScript script;
    // A new scale line.
    for (const Case& c : cases) {
        if (c.taken)
            continue;
        script.clear();
        answer(guard, QString::fromUtf8(c.typed));
        click(10, 20);
        click(60, 20);
        move(70, 30);
        EXPECT_TRUE(stayedOpen) << c.typed;
        EXPECT_EQ(script.texts(), (QStringList{refusal, QStringLiteral("キャンセルされました。")})) << c.typed;
        EXPECT_FALSE(form_->IsScaleSet()) << c.typed;
    }
    answer(guard, QStringLiteral("1000"));
    click(10, 20);
    click(60, 20);
    move(70, 30);
    const int scale = int(MainDList.size()) - 1;
    ASSERT_EQ(MainDList[scale].Name, QStringLiteral("Scale"));
    ASSERT_EQ(MainDList[scale].Info[2], QStringLiteral("1000"));

    // The selected scale line's length.
    for (const Case& c : cases) {
        script.clear();
        const MainDRec before = MainDList[scale];
        const float scaleBefore = CurScale;
        form_->Edit.SelLineList = {SelLineRec{scale, 0, 0}};
        answer(guard, QString::fromUtf8(c.typed));
        form_->CmdGd_Click(13);
        EXPECT_EQ(stayedOpen, !c.taken) << c.typed;
        if (c.taken) {
            EXPECT_TRUE(script.texts().isEmpty()) << c.typed;
            EXPECT_EQ(MainDList[scale].Info[2], QString::fromUtf8(c.typed));
            // Twice the length over the same line: twice the factor.
            EXPECT_NEAR(ReadNumber(MainDList[scale].Info[1]), 2 * ReadNumber(before.Info[1]), 1e-9);
            continue;
        }
        EXPECT_EQ(script.texts(), QStringList{refusal}) << c.typed;
        EXPECT_EQ(MainDList[scale].Info[1], before.Info[1]) << c.typed;
        EXPECT_EQ(MainDList[scale].Info[2], before.Info[2]) << c.typed;
        EXPECT_EQ(CurScale, scaleBefore) << c.typed;
    }
}

TEST(CommitStore, NumbersAreWrittenInTheirGeneralTextForm)
{
    struct Case {
        float v;
        const char* text;
    };
    const Case singles[] = {{0.0f, "0"},          {-0.0f, "0"},        {200.0f, "200"},
                            {-0.5f, "-0.5"},      {10.20033f, "10.20033"}, {1234567.0f, "1234567"},
                            {0.0001f, "0.0001"},  {1e-05f, "1E-05"},   {12345678.0f, "1.234568E+07"},
                            {-2.5e-07f, "-2.5E-07"}};
    for (const Case& c : singles)
        EXPECT_EQ(SingleText(c.v), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(SegmentText(1e-05f, 0, 3, 4), QStringLiteral("1E-05･0･3･4"));
    EXPECT_EQ(PointText({60, 1e-06f}), QStringLiteral("60:1E-06"));
    EXPECT_EQ(GeneralDoubleText(3600.0 / double(120.5001f)), QStringLiteral("29.8754940820323"));
    EXPECT_EQ(GeneralDoubleText(1e20), QStringLiteral("1E+20"));
    EXPECT_EQ(GeneralDoubleText(1.5e-07), QStringLiteral("1.5E-07"));
}

TEST_F(TraceTest, ScaleFactorInDoubleAndTheSnappedScaleLine)
{
    // 120.5 drawing units measure 120.5001; 3600 over that in double precision.
    open(2, 2, 25);
    DialogScriptGuard guard;
    for (int i = 0; i < 2; ++i)
        guard.add([](QDialog* d) {
            auto* f = static_cast<Inp_ScForm*>(d);
            f->InpTx->setText(QStringLiteral("3600"));
            f->CmdGd_Click(0);
            return f->result();
        });
    click(10, 20);
    click(130.5f, 20);
    move(140, 30);
    EXPECT_EQ(MainDList.last().Info[1], QStringLiteral("29.8754940820323"));
    EXPECT_EQ(MainDList.last().Info[2], QStringLiteral("3600"));
    EXPECT_EQ(CurScale, float(29.8754940820323));

    // With "＠45" the second click is taken as clicked, and the stored line runs in the
    // snapped direction with the distance of the two clicks.
    MainDList.last().Status = QStringLiteral("dell");
    form_->SelectInputKind(25, 1);
    form_->DegOp[0]->setChecked(false);
    form_->DegOp[1]->setChecked(true);
    click(10, 20);
    click(60, 25);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[1].X, 60.0f);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[1].Y, 25.0f);
    move(140, 30);
    EXPECT_EQ(MainDList.last().Lines[0].Coords, QStringLiteral("10･20･60.24948･20"));
}

TEST_F(TraceTest, EndPointSnapIsStrictAndTheClosingClickIsMadeExact)
{
    // The end (200, 40) of a partition line: 2 picture units away (the snap radius) it
    // does not snap, a little nearer it does.
    open(1, 1, 12);
    form_->BuiTx_Click(19);
    form_->InpTx[19]->setText(QStringLiteral("2400"));
    form_->SelectInputKind(12, 1);
    form_->DegOp[0]->setChecked(true);
    form_->MouseOp[0]->setChecked(true);
    ASSERT_EQ(form_->IsTanbuSnap(), 1);
    click(202, 40);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[0].X, 202.0f);
    EXPECT_EQ(form_->MainPict->MousePointer(), 2);
    form_->SelectInputKind(12, 1);
    form_->DegOp[0]->setChecked(true);
    click(201.9f, 40);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[0].X, 200.0f);
    EXPECT_EQ(form_->MainPict->MousePointer(), 99);

    // A closing click a little off the first point: the first vertex becomes the crossing
    // of the first and the last side.
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("R1"));
    for (const PointRec& p : kRoom)
        click(p.X, p.Y);
    move(10, 40);
    move(10.2f, 10.1f);
    EXPECT_EQ(form_->Inp.FirstPointHit, 1);
    form_->MainPict_MouseUp(1, 0, 10.2f, 10.1f);
    EXPECT_EQ(MainDList.last().Name, QStringLiteral("1:R1"));
    EXPECT_EQ(MainDList.last().Info[3], QStringLiteral("10.20033･110･110･10･10.20033"));
    EXPECT_EQ(MainDList.last().Info[4], QStringLiteral("10･10･70･70･10"));
}

TEST_F(TraceTest, SameXAlignmentAndTheItemRefusalOfTheFirstMove)
{
    // Same-X alignment: the rubber band ends at the x of the nearest traced point, the
    // guides start at the pointer, and the click takes the aligned point once.
    open(1, 0, 5);
    click(10, 10);
    click(110, 10);
    move(10, 10);  // the first point at the second step: no closing yet
    EXPECT_EQ(form_->Inp.FirstPointHit, 0);
    click(110, 70);
    form_->Inp.SameXYMode = 1;
    move(12, 50);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX2[0], 10.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewY2[0], 50.0f);
    EXPECT_FLOAT_EQ(form_->Inp.PreviewX1[3], 12.0f);
    form_->MainPict_MouseUp(1, 0, 12, 50);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[3].X, 10.0f);
    EXPECT_FLOAT_EQ(form_->Inp.InpPoints[3].Y, 50.0f);
    EXPECT_EQ(form_->Inp.SameXYMode, 0);

    // "配置時に項目色セット" ticked with no item chosen: the first move after the first
    // click refuses once, and no rubber band is drawn.
    form_->BunruiTx_Click(1);
    form_->BuiTx_Click(14);
    form_->SelectInputKind(17, 1);
    form_->InpTx[23]->setText(QStringLiteral("2400"));
    form_->HaitiSetCh[2]->setChecked(true);
    CurSetNo = -1;
    MessageScript script;
    click(20, 20);
    move(30, 20);
    move(40, 20);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("｢配置時に項目色セット｣がONの場合は、先に項目を選択してください。"));
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_EQ(form_->Inp.DrawnCount, 0);
}

TEST_F(TraceTest, ClickAfterAnUndoFindsNothingUntilThePointerMoves)
{
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    traceRoom(kRoom);
    const qsizetype records = MainDList.size();
    form_->SelectInputKind(60, 1);
    move(110, 40);  // over the room's second side
    ASSERT_EQ(form_->Inp.HitMainIdx, int(records) - 1);

    // The undo takes the room away; a click at once, with no move between, must not pick
    // a side of a record that is no longer there.
    form_->CmdGd_Click(1);
    ASSERT_EQ(MainDList.size(), records - 1);
    form_->MainPict_MouseUp(1, 0, 110, 40);
    EXPECT_EQ(form_->Inp.HitMainIdx, -1);
    EXPECT_EQ(form_->Inp.HitPickIdx, -1);
    for (const SelLineRec& e : form_->Edit.SelLineList)
        EXPECT_EQ(e.MainIdx, -1);
}

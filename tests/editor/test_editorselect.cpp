// Selection by click and by chain, the item set chosen in the item-colour grid and put on
// the selection, the command labels' frame and checks, and the delete and reset labels.
#include "editor_fixture.h"
#include "app/startup.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/edit/commands.h"
#include "editor/edit/commit.h"
#include "editor/edit/selection.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

// Drives selection and item-set assignment on the editor form. Clicks, chain walks and label 7
// fill Edit.SelLineList and SelMarkList. The set in CurSetNo, chosen in ColorGrid, is then written
// into the selected elements' KoumokuList tuples by a plain grid click, by F12 (key 123) or by
// ApplyKoumokuToSel, and CmdGd labels reset or delete. Most tests build records straight into the
// global MainDList and compare a tuple's first two ･ fields: the part code and the set, where -1
// is no set. UndoList's size shows whether an undo copy was taken, and MessageScript records
// messages and supplies answers.
const QString kTail = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
// The message a command gives when it is run with nothing selected, as the refusal tests expect.
const QString kNoSel = QStringLiteral("先に要素を選択してください。");
// A 100 by 60 rectangle from (10, 10) to (110, 70). (60, 10) is the middle of its top side and
// (110, 40) the middle of its right side. (60, 40) is the mid point of vertices 0 and 2, where the
// room keeps its label.
const QList<PointRec> kRoom{{10, 10}, {110, 10}, {110, 70}, {10, 70}};

class SelectTest : public tvtest::EditorFixture {
protected:
    // This fixture file supplies ColorGrid rows with set numbers in column 9, which chooseSet
    // searches.
    SelectTest() : EditorFixture(QStringLiteral("editor/KoumokuData-sets.ini")) {}

    // The item tab, the part and the tool.
    void part(int bui, int kind)
    {
        // Always switches to tab 1 before the part and the tool, so every caller of part works on
        // that tab.
        form_->BunruiTx_Click(1);
        form_->BuiTx_Click(bui);
        form_->SelectInputKind(kind, 1);
    }
    // Chooses the grid row of the set (shift as the click's keys).
    void chooseSet(const QString& setNo, int shift)
    {
        Grid* g = form_->ColorGrid;
        // Rows are searched from 1. In these tests, shift 1 only chooses and highlights the set,
        // and shift 0 also writes it into the selection.
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, 9) == setNo) {
                g->setRow(r);
                ColorGrid_MouseUp(*form_, 1, shift);
                return;
            }
        // FAIL returns only from this helper, so the calling test goes on with no set chosen.
        FAIL() << "no row of set " << setNo.toStdString();
    }
};

} // namespace

TEST_F(SelectTest, GridClickPutsTheChosenSetOnTheSelectedLines)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(14, 16);
    const int top = sideLine(room, 0, QStringLiteral("14"));
    const int right = sideLine(room, 1, QStringLiteral("14"));
    ASSERT_GE(top, 0);
    ASSERT_GE(right, 0);

    // A click on a side selects the part's line there; a second click frees it again.
    click(60, 10);
    // The top side runs from x 10 to x 110, so the picked line's second end is at x 110.
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.SelLineList[0].MainIdx, room);
    EXPECT_EQ(form_->Edit.SelLineList[0].ElemIdx, top);
    EXPECT_FLOAT_EQ(form_->Inp.PickedLineX2, 110.0f);
    click(60, 10);
    // The list keeps one entry while HasSel finds no selected line, so freeing a line does not
    // shorten the list.
    EXPECT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_FALSE(HasSel(form_->Edit, 1));
    click(60, 10);
    click(110, 40);
    // The two selected sides give three entries, and the test pins that count.
    EXPECT_EQ(form_->Edit.SelLineList.size(), 3);

    // A Shift click on the grid only chooses and highlights the set.
    const qsizetype undo = UndoList.size();
    chooseSet(QStringLiteral("3"), 1);
    EXPECT_EQ(CurSetNo, 3);
    EXPECT_EQ(form_->Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(UndoList.size(), undo);
    EXPECT_EQ(MainDList[room].Lines[top].KoumokuList[0], QStringLiteral("14･-1") + kTail);
    Grid* g = form_->ColorGrid;
    // Only rows whose column 9 holds "3" get the highlight colour in column 2; all others stay
    // white.
    for (int r = 1; r < g->rows(); ++r)
        EXPECT_EQ(g->cellBackColor(r, 2), g->textMatrix(r, 9) == QStringLiteral("3") ? MakeColour(255, 255, 132)
                                                                                  : MakeColour(255, 255, 255));

    // A plain click writes it into both selected lines, undoably, and ends the selection.
    chooseSet(QStringLiteral("3"), 0);
    EXPECT_EQ(MainDList[room].Lines[top].KoumokuList[0], QStringLiteral("14･3") + kTail);
    EXPECT_EQ(MainDList[room].Lines[right].KoumokuList[0], QStringLiteral("14･3") + kTail);
    // One undo entry covers the writes to both lines.
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_FALSE(HasSel(form_->Edit, 1));
    form_->CmdGd_Click(1);
    // Label 1 undoes that entry, and the top line's set is back to -1.
    EXPECT_EQ(MainDList[room].Lines[top].KoumokuList[0], QStringLiteral("14･-1") + kTail);

    // F12 puts the chosen set on the outline side (part "-1"), which gets a new tuple.
    form_->Edit.SelLineList = {SelLineRec{room, 0, 0}};
    form_->Form_KeyDown(123, 0);
    // Element 0 is the outline side, which gets a single new tuple for part 14.
    ASSERT_EQ(MainDList[room].Lines[0].KoumokuList.size(), 1);
    EXPECT_EQ(MainDList[room].Lines[0].KoumokuList[0], QStringLiteral("14･3") + kTail);
    // A line of another part is passed over.
    const int other = sideLine(room, 0, QStringLiteral("22"));
    form_->Edit.SelLineList = {SelLineRec{room, other, 0}};
    form_->Form_KeyDown(123, 0);
    // F12 writes only into lines of the current part 14, so the part-22 line keeps -1.
    EXPECT_EQ(MainDList[room].Lines[other].KoumokuList[0], QStringLiteral("22･-1") + kTail);

    // Label 10 takes the part's set and rows off again; other parts' tuples stay.
    MainDList[room].Lines[top].KoumokuList = {QStringLiteral("14･3･0･1:+:2:2:a") + kTail.mid(7),
                                              QStringLiteral("22･4") + kTail};
    form_->Edit.SelLineList = {SelLineRec{room, top, 0}};
    form_->CmdGd_Click(10);
    EXPECT_EQ(MainDList[room].Lines[top].KoumokuList[0], QStringLiteral("14･-1") + kTail);
    EXPECT_EQ(MainDList[room].Lines[top].KoumokuList[1], QStringLiteral("22･4") + kTail);
}

TEST_F(SelectTest, PlacementWithItemColourNeedsAChosenSet)
{
    traceRoom(kRoom, QStringLiteral("RoomA"));
    part(19, 12);
    form_->InpTx[19]->setText(QStringLiteral("2400"));
    // With this check box on, a placement needs a chosen set first. The click and move below end
    // in one message, and the tool stays at step 0.
    form_->HaitiSetCh[4]->setChecked(true);
    MessageScript script;
    click(20, 100);
    move(60, 100);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("｢配置時に項目色セット｣がONの場合は、先に項目を選択してください。"));
    EXPECT_EQ(form_->Inp.InpStep, 0);

    // With a set chosen (Shift: no assignment) the new line carries it.
    chooseSet(QStringLiteral("12"), 1);
    const int rec = FindGroupRecord(MainDList, QStringLiteral("1"), QStringLiteral("Partition"));
    ASSERT_GE(rec, 0);
    const qsizetype n = MainDList[rec].Lines.size();
    // The tool is chosen again before the second placement. The message count stays at 1, so this
    // placement raises nothing.
    form_->SelectInputKind(12, 1);
    click(20, 100);
    click(60, 100);
    move(70, 120);
    ASSERT_EQ(MainDList[rec].Lines.size(), n + 1);
    // Only the part and set fields of the new line's first tuple are compared: part 19, set 12.
    EXPECT_EQ(MainDList[rec].Lines.last().KoumokuList.value(0).section(QStringLiteral("･"), 0, 1),
              QStringLiteral("19･12"));
    EXPECT_EQ(script.messages.size(), 1);
}

TEST_F(SelectTest, CompartmentDeleteAsksAndMarksTheRecord)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    form_->SelectInputKind(4, 1);
    form_->RedrawMainPict();
    // The centre of kRoom, where its label lies, so the click selects the room's mark.
    click(60, 40);  // the room's label
    ASSERT_TRUE(HasSel(form_->Edit, 0));
    EXPECT_EQ(form_->Edit.SelMarkList[0].MainIdx, room);

    const QString q = QStringLiteral("選択区画を削除します。既に区画内に部位の入力がある場合、その内容も全て削除されます。");
    const qsizetype undo = UndoList.size();
    {
        MessageScript script;
        script.answers = {MsgAnswer::Cancel};
        form_->CmdGd_Click(3);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, q);
        EXPECT_EQ(script.messages[0].title, QStringLiteral("選択削除"));
        EXPECT_EQ(MainDList[room].Status, QStringLiteral("alive"));
        EXPECT_EQ(UndoList.size(), undo);
        // Here the cancel clears the selection. The element delete below keeps it after a cancel.
        EXPECT_TRUE(form_->Edit.SelMarkList.isEmpty());  // the cancel resets the input
        EXPECT_EQ(LastCmdNo, -1);
    }
    // Reselects the room, because the cancel cleared the selection.
    click(60, 40);
    {
        MessageScript script;
        script.answers = {MsgAnswer::Ok};
        form_->CmdGd_Click(3);
        EXPECT_EQ(MainDList[room].Status, QStringLiteral("del"));
        EXPECT_EQ(UndoList.size(), undo + 1);
    }
    form_->CmdGd_Click(1);
    // Label 1 undoes the delete, and the record is alive again.
    EXPECT_EQ(MainDList[room].Status, QStringLiteral("alive"));

    // In another tool label 3 deletes nothing.
    form_->SelectInputKind(60, 1);
    form_->CmdGd_Click(3);
    EXPECT_EQ(MainDList[room].Status, QStringLiteral("alive"));
}

TEST_F(SelectTest, DeleteLabelsMarkElementsAndKeepOutlineSides)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(14, 16);
    const int top = sideLine(room, 0, QStringLiteral("14"));
    MessageScript script;
    form_->Edit.SelLineList = {SelLineRec{room, 0, 0}, SelLineRec{room, top, 0}};
    form_->CmdGd_Click(8);
    // Only the added part line is marked "0". The outline side, element 0, keeps "1" and raises
    // one message.
    EXPECT_EQ(MainDList[room].Lines[top].Status, QStringLiteral("0"));
    EXPECT_EQ(MainDList[room].Lines[0].Status, QStringLiteral("1"));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("削除できるのは、追加線のみです。(区画線は削除できません。)"));

    // The element question: Cancel leaves everything, OK marks the area "0".
    MainDRec& r = MainDList[room];
    // A live area of part 3 added by hand so that label 4 has an element to delete.
    ElemRec area;
    area.Status = QStringLiteral("1");
    area.BuiCode = QStringLiteral("3");
    r.Areas.append(area);
    const int a = int(r.Areas.size()) - 1;
    part(3, 9);
    MarkRec m;
    m.MainIdx = room;
    m.ElemIdx = a;
    form_->Edit.SelMarkList = {m};
    script.answers = {MsgAnswer::Cancel};
    form_->CmdGd_Click(4);
    EXPECT_EQ(MainDList[room].Areas[a].Status, QStringLiteral("1"));
    EXPECT_TRUE(HasSel(form_->Edit, 0));  // no reset after the cancel
    script.answers = {MsgAnswer::Ok};
    form_->CmdGd_Click(4);
    EXPECT_EQ(MainDList[room].Areas[a].Status, QStringLiteral("0"));
    EXPECT_EQ(script.messages.last().text, QStringLiteral("選択要素を削除します。"));
}

TEST_F(SelectTest, EveryCommandWithNothingSelectedOnlySaysSo)
{
    traceRoom(kRoom, QStringLiteral("RoomA"));
    struct Case {
        int tab, bui, kind, label;
    };
    // Each entry is tab, part, tool and label. Tab-0 entries use part -1, which the loop ignores
    // and leaves the tab's own parts alone.
    const Case cases[] = {{0, -1, 4, 3},  {0, -1, 62, 3}, {1, 3, 9, 4},   {1, 25, 27, 31}, {1, 0, 42, 48},
                          {1, 14, 16, 8}, {1, 19, 13, 9}, {1, 18, 32, 42}, {1, 8, 30, 11},  {1, 7, 46, 52},
                          {1, 10, 53, 60}, {1, 5, 3, 14},  {1, 14, 16, 10}, {1, 34, 51, 57}, {1, 3, 9, 43},
                          {1, 0, 42, 49}, {1, 25, 27, 44}, {1, 25, 28, 44}, {1, 25, 29, 44}};
    for (const Case& c : cases) {
        if (c.tab == 0) {
            form_->BunruiTx_Click(0);
            form_->SelectInputKind(c.kind, 1);
        } else {
            part(c.bui, c.kind);
        }
        const QList<MainDRec> before = MainDList;
        const qsizetype undo = UndoList.size();
        MessageScript script;
        form_->CmdGd_Click(c.label);
        // A new MessageScript is made for each case, so every label must give exactly one message.
        // An ASSERT here ends the test at the first failing case.
        ASSERT_EQ(script.messages.size(), 1) << "label " << c.label;
        EXPECT_EQ(script.messages[0].text, kNoSel) << "label " << c.label;
        EXPECT_EQ(UndoList.size(), undo) << "label " << c.label;
        // LastCmdNo takes the label even though the command is refused.
        EXPECT_EQ(LastCmdNo, c.label);
    }
    // Label 12 on the scale tab.
    form_->BunruiTx_Click(2);
    form_->SelectInputKind(23, 1);
    MessageScript script;
    form_->CmdGd_Click(12);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, kNoSel);
}

TEST_F(SelectTest, LabelFrameAndWindowCommands)
{
    traceRoom(kRoom, QStringLiteral("RoomA"));
    MessageScript script;
    for (int label : {28, 53, 55}) {
        // Each of these labels records itself in LastCmdNo and leaves one of the two shape points.
        form_->Inp.ShapePoints = {PointRec{1, 2}, PointRec{3, 4}};
        form_->CmdGd_Click(label);
        EXPECT_EQ(LastCmdNo, label);
        EXPECT_EQ(form_->Inp.ShapePoints.size(), 1);
    }
    form_->CmdGd_Click(95);
    EXPECT_EQ(LastCmdNo, 95);

    // F12 with no set chosen does nothing; a beam casing in kind 26 refuses.
    part(25, 26);
    form_->Form_KeyDown(123, 0);
    EXPECT_TRUE(script.messages.isEmpty());
    // Set directly, without the grid, so no assignment happens. Part 25 in kind 26 then refuses
    // with its own message.
    CurSetNo = 2;
    form_->Form_KeyDown(123, 0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("「名称選択」では、項目色の入力はできません。"));
    // An area part outside its selection kinds: nothing.
    part(3, 7);
    CurSetNo = 2;
    const qsizetype undo = UndoList.size();
    form_->Form_KeyDown(123, 0);
    // Part 3 in kind 7 takes no undo copy and so writes nothing.
    EXPECT_EQ(UndoList.size(), undo);

    // The input aids.
    form_->InpTx[0]->setText(QStringLiteral("1"));
    form_->InpTx[1]->setText(QStringLiteral("2"));
    form_->CmdGd_Click(25);
    // Label 25 empties both input boxes, and label 64 below empties the angle box.
    EXPECT_TRUE(form_->InpTx[0]->text().isEmpty());
    EXPECT_TRUE(form_->InpTx[1]->text().isEmpty());
    form_->DegTx->setText(QStringLiteral("30"));
    form_->CmdGd_Click(64);
    EXPECT_TRUE(form_->DegTx->text().isEmpty());
    form_->CmdGd_Click(72);
    // Labels 72 and 71 show and hide HojyoFrame.
    EXPECT_FALSE(form_->HojyoFrame->isHidden());
    form_->CmdGd_Click(71);
    EXPECT_TRUE(form_->HojyoFrame->isHidden());

    // "前回選択" brings back the selection the last command ended.
    form_->Edit.PrevSelLineList.clear();
    form_->Edit.PrevSelMarkList.clear();
    // With both previous lists empty, label 7 leaves the selection empty.
    form_->CmdGd_Click(7);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty());
    form_->Edit.PrevSelLineList = {SelLineRec{0, 1, 0}};
    form_->CmdGd_Click(7);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.SelLineList[0].ElemIdx, 1);
}

// A record of partition lines: a run (0)-(1)-(3), a branch (2) off the joint of 0 and 1,
// a line 0.05 away from the run's far end (4), one 0.1 away (5), one of another part (6).
TEST_F(SelectTest, ShiftChainFollowsTheRunAndTakesTheFirstBranch)
{
    open(1, 1, 13);
    part(19, 13);
    MainDRec r = NewGroupRecord(QStringLiteral("1"), QStringLiteral("Partition"), QStringLiteral("19"));
    const QStringList coords{"0･0･10･0", "10･0･20･0", "10･0･10･10", "20･0･20･10", "20.05･10･30･10", "20･10.1･20･30",
                             "0･0･0･-10"};
    for (int i = 0; i < coords.size(); ++i)
        r.Lines.append(NewLineElem(i == 6 ? QStringLiteral("20") : QStringLiteral("19"), coords[i], QStringLiteral("0:0"),
                                   QString()));
    MainDList.append(r);
    const int rec = int(MainDList.size()) - 1;
    form_->Edit.SelLineList = {SelLineRec{rec, 0, 0}};
    form_->Inp.HitMainIdx = rec;
    SelectRensen(*form_);
    QList<int> taken;
    for (const SelLineRec& s : form_->Edit.SelLineList)
        taken << s.ElemIdx;
    EXPECT_EQ(taken, (QList<int>{0, 1, 3, 4}));

    // Started from the middle of the run the walk goes both ways.
    form_->Edit.SelLineList = {SelLineRec{rec, 0, 0}, SelLineRec{-1, -1, 0}, SelLineRec{rec, 3, 0}, SelLineRec{-1, -1, 0}};
    SelectRensen(*form_);
    taken.clear();
    for (const SelLineRec& s : form_->Edit.SelLineList)
        taken << s.ElemIdx;
    EXPECT_EQ(taken, (QList<int>{0, -1, 3, -1, 1, 2, 4}));

    // A closed loop stops where it began.
    MainDRec loop = NewGroupRecord(QStringLiteral("1"), QStringLiteral("Partition"), QStringLiteral("19"));
    for (const char* c : {"0･0･5･0", "5･0･5･5", "5･5･0･0"})
        loop.Lines.append(NewLineElem(QStringLiteral("19"), QString::fromUtf8(c), QStringLiteral("0:0"), QString()));
    MainDList.append(loop);
    const int lr = int(MainDList.size()) - 1;
    form_->Edit.SelLineList = {SelLineRec{lr, 1, 0}};
    SelectRensen(*form_);
    // The triangle's three lines are each taken once, and the walk stops.
    EXPECT_EQ(form_->Edit.SelLineList.size(), 3);

    // Ctrl takes every live "19" line of the records with that name.
    SelectAllInRecord(*form_, QStringLiteral("Partition"));
    int ofRec = 0;
    for (const SelLineRec& s : form_->Edit.SelLineList)
        if (s.MainIdx == rec)
            ++ofRec;
    EXPECT_EQ(ofRec, 6);
    EXPECT_TRUE(form_->Edit.SelMarkList.isEmpty());
}

TEST(ItemFieldTest, TupleRoutines)
{
    // Tuples for part 14 sit at 0 and 2, with a bare "14" at 3, and the result is 2.
    EXPECT_EQ(FindBuiAttrIndex({QStringLiteral("14･1"), QStringLiteral("22･1"), QStringLiteral("14･2"), QStringLiteral("14")}, 14),
              2);
    // An empty part field does not match part 0.
    EXPECT_EQ(FindBuiAttrIndex({QStringLiteral("･1")}, 0), -1);
    QStringList parts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // When both indexes are the same, the second value wins. parts itself stays unchanged here,
    // but ReplaceFieldAndJoin below writes into it.
    EXPECT_EQ(ReplaceTwoFieldsAndJoin(parts, 0, QStringLiteral("x"), 0, QStringLiteral("y"), QStringLiteral("･")),
              QStringLiteral("y･b･c"));
    EXPECT_EQ(parts[0], QStringLiteral("a"));
    EXPECT_EQ(ReplaceFieldAndJoin(parts, 2, QStringLiteral("z"), QStringLiteral("･")), QStringLiteral("a･b･z"));
    EXPECT_EQ(parts[2], QStringLiteral("z"));

    ElemRec e;
    WriteSetIntoElem(e, 36, QStringLiteral("4"), true, QStringLiteral("2"));
    ASSERT_EQ(e.KoumokuList.size(), 1);
    // The new tuple has 17 fields, and the last argument goes to field 14.
    EXPECT_EQ(e.KoumokuList[0].split(QStringLiteral("･")).size(), 17);
    EXPECT_EQ(e.KoumokuList[0].split(QStringLiteral("･"))[14], QStringLiteral("2"));
    WriteSetIntoElem(e, 36, QStringLiteral("5"), true, QStringLiteral("1"));
    EXPECT_EQ(e.KoumokuList[0].split(QStringLiteral("･"))[1], QStringLiteral("5"));
    // A second write changes the set but keeps field 14. ResetElemTuples then sets -1 and empties
    // field 14.
    EXPECT_EQ(e.KoumokuList[0].split(QStringLiteral("･"))[14], QStringLiteral("2"));
    ResetElemTuples(e, 36, true);
    EXPECT_EQ(e.KoumokuList[0].split(QStringLiteral("･"))[1], QStringLiteral("-1"));
    EXPECT_TRUE(e.KoumokuList[0].split(QStringLiteral("･"))[14].isEmpty());

    PointRec other{7, 7};
    bool touches = true;
    GetOtherEnd({0, 0}, QStringLiteral("0.2･0･5･5"), other, touches);
    // A line whose end lies 0.2 from the point does not touch it, and other keeps its old value.
    EXPECT_FALSE(touches);
    EXPECT_FLOAT_EQ(other.X, 7.0f);
    GetOtherEnd({1, 1}, QStringLiteral("1･1･1･1"), other, touches);
    // A line of zero length at the point touches it.
    EXPECT_TRUE(touches);
}

namespace {

// Builds a live element (status "1") with the given part code, section, tuples and value.
ElemRec Elem(const QString& code, const QString& section, const QStringList& tuples, const QString& value = {})
{
    ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = code;
    e.Section = section;
    e.Value = value;
    e.KoumokuList = tuples;
    return e;
}

// The second ･ field of a tuple, which is its set number.
QString SetOf(const QString& tuple) { return tuple.section(QStringLiteral("･"), 1, 1); }

} // namespace

TEST_F(SelectTest, BeamFormSetsByKindAndTheirReset)
{
    open(1, 1, 27);
    const QString t = QStringLiteral("25･-1") + kTail;
    MainDRec r = NewGroupRecord(QStringLiteral("1"), QStringLiteral("BeamForm"), QStringLiteral("25"));
    r.Areas = {Elem(QStringLiteral("25"), QStringLiteral("8"), {t, t, t, t, t}),
               Elem(QStringLiteral("25"), QStringLiteral("15"), {t, t, t, t, t})};
    MainDList.append(r);
    const int rec = int(MainDList.size()) - 1;
    auto sets = [rec](int e) {
        QStringList s;
        for (const QString& k : MainDList[rec].Areas[e].KoumokuList)
            s << SetOf(k);
        return s.join(QLatin1Char(' '));
    };
    auto mark = [rec](int e) {
        MarkRec m;
        m.MainIdx = rec;
        m.ElemIdx = e;
        return m;
    };
    part(25, 27);
    CurSetNo = 7;
    form_->Win.CurSetNoText = QStringLiteral("7");
    form_->Edit.SelMarkList = {mark(0), mark(1)};
    ApplyKoumokuToSel(*form_, 2);
    EXPECT_EQ(sets(0), QStringLiteral("7 7 -1 7 -1"));  // form, side 0 and side 2 between two lines
    // With section 8, tuples 0, 1 and 3 take set 7. With section 15, only tuples 0 and 3 do.
    EXPECT_EQ(sets(1), QStringLiteral("7 -1 -1 7 -1"));
    form_->Edit.SelMarkList = {mark(0)};
    form_->CmdGd_Click(44);
    // Label 44 resets all five tuples of the marked element.
    EXPECT_EQ(sets(0), QStringLiteral("-1 -1 -1 -1 -1"));

    // Kind 29 (and F12): the form's own tuple only.
    form_->SelectInputKind(29, 1);
    CurSetNo = 7;
    form_->Edit.SelMarkList = {mark(0)};
    form_->Form_KeyDown(123, 0);
    EXPECT_EQ(sets(0), QStringLiteral("7 -1 -1 -1 -1"));
    form_->Edit.SelMarkList = {mark(0)};
    form_->CmdGd_Click(44);
    EXPECT_EQ(sets(0), QStringLiteral("-1 -1 -1 -1 -1"));

    // Kind 28: the picked edge's tuple; nothing picked is refused after the undo copy.
    form_->SelectInputKind(28, 1);
    CurSetNo = 7;
    // Edge 2 of element 1 followed by a {-1, -1} entry. Element 1's tuples already read "7 -1 -1 7
    // -1" from the first write.
    form_->Edit.SelLineList = {SelLineRec{rec, 1, 2}, SelLineRec{-1, -1, -1}};
    form_->Form_KeyDown(123, 0);
    EXPECT_EQ(sets(1), QStringLiteral("7 -1 -1 7 -1"));
    form_->Edit.SelLineList = {SelLineRec{rec, 1, 2}};
    form_->CmdGd_Click(44);
    // Resetting edge 2 clears tuple 3 and keeps tuple 0, so edge 2 maps to tuple 3.
    EXPECT_EQ(sets(1), QStringLiteral("7 -1 -1 -1 -1"));
    const qsizetype undo = UndoList.size();
    MessageScript script;
    form_->Form_KeyDown(123, 0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, kNoSel);
    // The refusal comes after the undo copy, so the undo list still grows by one.
    EXPECT_EQ(UndoList.size(), undo + 1);
}

TEST_F(SelectTest, PartitionSideAskedOnceAndHeightChecked)
{
    open(1, 1, 51);
    MainDRec r = NewGroupRecord(QStringLiteral("1"), QStringLiteral("Partition"), QStringLiteral("19"));
    r.Lines = {Elem(QStringLiteral("19"), {}, {QStringLiteral("19･12") + kTail}, QStringLiteral("2400")),
               Elem(QStringLiteral("19"), {}, {QStringLiteral("19･12") + kTail, QStringLiteral("36･2") + kTail},
                    QStringLiteral("2400")),
               Elem(QStringLiteral("19"), {}, {}, QString())};
    MainDList.append(r);
    const int rec = int(MainDList.size()) - 1;
    part(36, 51);
    CurSetNo = 4;
    form_->Win.CurSetNoText = QStringLiteral("4");

    // A selected line without a height refuses the whole run.
    form_->Edit.SelLineList = {SelLineRec{rec, 0, 0}, SelLineRec{rec, 2, 0}};
    const qsizetype undo = UndoList.size();
    MessageScript script;
    form_->Form_KeyDown(123, 0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("先に間仕切りの高さを入力してください。"));
    EXPECT_EQ(UndoList.size(), undo);

    // "片側" asked once: the new tuple takes it, the existing one changes its set only.
    DialogScriptGuard guard;
    int asked = 0;
    // Answers the side dialog by choosing option 1 and pressing its first button, and counts how
    // often it opens.
    guard.add([&asked](QDialog* d) {
        ++asked;
        auto* h = static_cast<Inp_HeightForm*>(d);
        h->SentakuOp[1]->setChecked(true);
        h->CmdGd_Click(0);
        return h->result();
    });
    form_->Edit.SelLineList = {SelLineRec{rec, 0, 0}, SelLineRec{rec, 1, 0}};
    form_->Form_KeyDown(123, 0);
    EXPECT_EQ(asked, 1);
    const QStringList& k0 = MainDList[rec].Lines[0].KoumokuList;
    ASSERT_EQ(k0.size(), 2);
    EXPECT_EQ(k0[1], QStringLiteral("36･4･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::･･1･･"));
    EXPECT_EQ(MainDList[rec].Lines[1].KoumokuList[1], QStringLiteral("36･4") + kTail);

    // Label 57 resets the part's tuple and empties its side.
    form_->Edit.SelLineList = {SelLineRec{rec, 0, 0}};
    form_->CmdGd_Click(57);
    EXPECT_EQ(MainDList[rec].Lines[0].KoumokuList[1],
              QStringLiteral("36･-1･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････"));
    // Label 57 turns the set to -1 and empties field 14, and the part-19 tuple stays as it was.
    EXPECT_EQ(MainDList[rec].Lines[0].KoumokuList[0], QStringLiteral("19･12") + kTail);
}

TEST_F(SelectTest, PointsTakeTheSetInTheirFirstTupleAndTheScaleIsDeleted)
{
    open(1, 1, 46);
    MainDRec r = NewGroupRecord(QStringLiteral("1"), QStringLiteral("Count"), QStringLiteral("7"));
    r.Dots = {Elem(QStringLiteral("7"), {}, {QStringLiteral("26･-1") + kTail, QStringLiteral("7･-1") + kTail})};
    MainDList.append(r);
    const int rec = int(MainDList.size()) - 1;
    part(7, 46);
    CurSetNo = 6;
    MarkRec m;
    m.MainIdx = rec;
    m.ElemIdx = 0;
    form_->Edit.SelMarkList = {m};
    form_->Form_KeyDown(123, 0);
    // The set goes into the first tuple, which is part 26, not into the part-7 tuple.
    EXPECT_EQ(MainDList[rec].Dots[0].KoumokuList[0], QStringLiteral("26･6") + kTail);
    EXPECT_EQ(MainDList[rec].Dots[0].KoumokuList[1], QStringLiteral("7･-1") + kTail);

    // The scale line: its record is marked "dell" and the drawing has no scale.
    MainDRec s = NewGroupRecord(QStringLiteral("1"), QStringLiteral("Scale"), QStringLiteral("-3"));
    s.Lines = {Elem(QStringLiteral("-3"), {}, {})};
    MainDList.append(s);
    const int sr = int(MainDList.size()) - 1;
    form_->BunruiTx_Click(2);
    form_->SelectInputKind(23, 1);
    CurScale = 10.0f;
    // The selection may start with a {-1, -1} entry, and the scale line is still found.
    form_->Edit.SelLineList = {SelLineRec{-1, -1, 0}, SelLineRec{sr, 0, 0}};
    form_->CmdGd_Click(12);
    EXPECT_EQ(MainDList[sr].Status, QStringLiteral("dell"));
    // Deleting the scale sets CurScale back to 0.
    EXPECT_EQ(CurScale, 0.0f);
}

// A deleted line or scale is gone from the pick list at once, so the pointer can neither snap
// to it nor select it again before the next tool is chosen.
TEST_F(SelectTest, DeletedLinesAndScaleLeaveThePickList)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    const int top = sideLine(room, 0, QStringLiteral("14"));
    ASSERT_GE(top, 0);
    auto group = [](const QString& name, const QString& code) {
        MainDRec r = NewGroupRecord(QStringLiteral("1"), name, code);
        // A one-line record with a part tuple and a value of 2400, so each delete label has a live
        // line to act on.
        r.Lines = {Elem(code, {}, {code + QStringLiteral("･-1") + kTail}, QStringLiteral("2400"))};
        MainDList.append(r);
        return int(MainDList.size()) - 1;
    };
    const int partition = group(QStringLiteral("Partition"), QStringLiteral("19"));
    const int beam = group(QStringLiteral("Beam"), QStringLiteral("18"));
    const int scale = group(QStringLiteral("Scale"), QStringLiteral("-3"));

    struct Case {
        int tab, bui, kind, label, rec, elem;
    };
    const Case cases[] = {{1, 14, 16, 8, room, top},
                          {1, 19, 13, 9, partition, 0},
                          {1, 18, 32, 42, beam, 0},
                          {2, -1, 23, 12, scale, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        form_->BunruiTx_Click(c.tab);
        if (c.bui >= 0)
            form_->BuiTx_Click(c.bui);
        form_->SelectInputKind(c.kind, 1);
        // Built once per tool, so the second picked() shows that the delete itself took the line
        // out of the list.
        form_->BuildPickList();
        auto picked = [&] {
            for (const PickRec& p : form_->Disp.PickList)
                if (p.MainIdx == c.rec && p.ElemIdx == c.elem)
                    return true;
            return false;
        };
        ASSERT_TRUE(picked());
        // Catches any message the delete raises.
        MessageScript script;
        form_->Edit.SelLineList = {SelLineRec{c.rec, c.elem, 0}};
        form_->CmdGd_Click(c.label);
        EXPECT_FALSE(picked());
    }
    EXPECT_EQ(MainDList[scale].Status, QStringLiteral("dell"));
}

TEST_F(SelectTest, CtrlClickTakesThePartsLinesOfTheRecord)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(14, 16);
    click(60, 10);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    // Ctrl and Shift together do nothing on a line part.
    click(110, 40, 3);
    EXPECT_EQ(form_->Edit.SelLineList.size(), 1);
    click(110, 40, 2);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 4);
    for (const SelLineRec& s : form_->Edit.SelLineList) {
        EXPECT_EQ(s.MainIdx, room);
        EXPECT_EQ(MainDList[room].Lines[s.ElemIdx].BuiCode, QStringLiteral("14"));
    }
    // Ctrl on empty space leaves the selection.
    click(300, 300, 2);
    EXPECT_EQ(form_->Edit.SelLineList.size(), 4);
    // The previous selection keeps it for "前回選択" after the command's reset.
    form_->ResetInput(0);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty());
    form_->CmdGd_Click(7);
    // ResetInput(0) empties the selection, and label 7 brings back the four lines.
    EXPECT_EQ(form_->Edit.SelLineList.size(), 4);
}

TEST_F(SelectTest, AreaSetNeedsAHeightOnPartNineAndMakesANewTuple)
{
    open(1, 1, 9);
    MainDRec r = NewGroupRecord(QStringLiteral("1"), QStringLiteral("Area"), QStringLiteral("13"));
    r.Areas = {Elem(QStringLiteral("13"), {}, {QStringLiteral("13･1") + kTail}, QString()),
               Elem(QStringLiteral("13"), {}, {QStringLiteral("9･2") + kTail, QStringLiteral("9･3") + kTail},
                    QStringLiteral("150"))};
    MainDList.append(r);
    const int rec = int(MainDList.size()) - 1;
    part(9, 9);
    auto mark = [rec](int e) {
        MarkRec m;
        m.MainIdx = rec;
        m.ElemIdx = e;
        return m;
    };
    form_->Edit.SelMarkList = {mark(0), mark(1)};
    MessageScript script;
    chooseSet(QStringLiteral("5"), 0);
    ASSERT_EQ(script.messages.size(), 1);
    // Area 0 has no value, so the plain set click is refused and area 0 keeps its one tuple.
    EXPECT_EQ(script.messages[0].text, QStringLiteral("先に高さを入力してください。"));
    EXPECT_EQ(MainDList[rec].Areas[0].KoumokuList.size(), 1);

    MainDList[rec].Areas[0].Value = QStringLiteral("100");
    form_->Edit.SelMarkList = {mark(0), mark(1)};
    chooseSet(QStringLiteral("5"), 0);
    EXPECT_EQ(script.messages.size(), 1);
    // Once area 0 has a value, it gets a new part-9 tuple with set 5, and no further message is
    // raised.
    ASSERT_EQ(MainDList[rec].Areas[0].KoumokuList.size(), 2);
    EXPECT_EQ(MainDList[rec].Areas[0].KoumokuList[1], QStringLiteral("9･5") + kTail);
    // With two tuples of the part only the last one changes.
    EXPECT_EQ(MainDList[rec].Areas[1].KoumokuList[0], QStringLiteral("9･2") + kTail);
    EXPECT_EQ(MainDList[rec].Areas[1].KoumokuList[1], QStringLiteral("9･5") + kTail);

    // Label 43 takes the part's set off again.
    form_->Edit.SelMarkList = {mark(0)};
    form_->CmdGd_Click(43);
    // Label 43 sets the added tuple back to -1, and the part-13 tuple stays.
    EXPECT_EQ(MainDList[rec].Areas[0].KoumokuList[1], QStringLiteral("9･-1") + kTail);
    EXPECT_EQ(MainDList[rec].Areas[0].KoumokuList[0], QStringLiteral("13･1") + kTail);
}

TEST_F(SelectTest, TwoLinePickAndFormulaDisplayClicks)
{
    const int room = traceRoom(kRoom, QStringLiteral("RoomA"));
    part(14, 33);
    // The same line twice: the second click frees it, no pair is left and the input starts again.
    click(60, 10);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    click(60, 10);
    // Clicking the first line again frees it, so input returns to step 0.
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_FALSE(HasSel(form_->Edit, 1));
    // Two lines of the room: the tracker takes over.
    form_->SelectInputKind(33, 1);
    click(60, 10);
    click(110, 40);
    // HitMode -1 after the second line is taken, with both lines in the selection.
    EXPECT_EQ(form_->Inp.HitMode, -1);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 2);
    EXPECT_EQ(form_->Edit.SelLineList[1].MainIdx, room);

    // The formula display keeps at most the clicked line.
    form_->SelectInputKind(35, 1);
    click(60, 10);
    click(110, 40);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    // In tool 35 the second click replaces the first line with the right side, and a click on it
    // again keeps it selected.
    EXPECT_EQ(form_->Edit.SelLineList[0].ElemIdx, sideLine(room, 1, QStringLiteral("14")));
    click(110, 40);
    EXPECT_TRUE(HasSel(form_->Edit, 1));
}

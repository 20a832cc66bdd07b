// What an undo leaves of the lists that name elements of the store: the elements sent to
// another drawing and the previous selection ("前回選択") stay, less the entries whose
// element the restored store no longer holds; "前回選択" is shown only while it has
// something to select.
#include "editor_fixture.h"
#include "editor/edit/commit.h"
#include "editor/edit/editstate.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QString kNothingToPaste = QStringLiteral("コピーするデータがありません。");

class UndoListsTest : public tvtest::EditorFixture {
protected:
    // The wall tool of part 20 at its free angle on drawing 1, with the wall (10,100)-(60,100)
    // stored; gives the wall's record.
    int wallTool()
    {
        open(1, 1, 19);
        form_->BuiTx_Click(20);
        form_->SelectInputKind(19, 1);
        form_->DegOp[0]->setChecked(true);
        form_->DegTx->clear();
        const int wall = addWall({10, 100}, {60, 100});
        return wall;
    }
    // A wall line stored as a change of its own (an undo copy first); gives its record.
    int addWall(PointRec a, PointRec b)
    {
        PushUndo();
        const int rec = StoreGroupLine(MainDList, CurZumenNo, 20, a, b, QStringLiteral("-1"), QString(),
                                       QStringLiteral("2400"));
        form_->BuildPickList();
        return rec;
    }
    void place(float x, float y)
    {
        click(x, y);
        move(x, y);
    }
    bool prevSelShown() const { return !form_->CmdGd[7]->isHidden(); }
};

} // namespace

TEST_F(UndoListsTest, APasteUndoneCanBePastedAgain)
{
    const int wall = wallTool();
    const qsizetype lines = MainDList[wall].Lines.size();
    form_->Edit.SelLineList = {SelLineRec{wall, 0, 0}};
    MessageScript script;
    form_->CmdGd_Click(80);  // send
    ASSERT_EQ(SendList.size(), 1);

    // Pasted in the wrong spot and undone: the placed copy goes, the sent wall stays sent.
    form_->CmdGd_Click(79);
    place(200, 200);
    ASSERT_EQ(MainDList[wall].Lines.size(), lines + 1);
    form_->CmdGd_Click(1);
    EXPECT_EQ(MainDList[wall].Lines.size(), lines);
    ASSERT_EQ(SendList.size(), 1);
    EXPECT_EQ(SendList[0].MainIdx, wall);

    // Pasted again, in the right spot.
    form_->CmdGd_Click(79);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    place(100, 150);
    ASSERT_EQ(MainDList[wall].Lines.size(), lines + 1);
    const QStringList at = MainDList[wall].Lines.last().Coords.split(QStringLiteral("･"));
    ASSERT_EQ(at.size(), 4);
    const float want[4] = {100, 150, 150, 150};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(at[i].toFloat(), want[i], 0.01f) << i;
    EXPECT_FALSE(script.texts().contains(kNothingToPaste));
}

TEST_F(UndoListsTest, AnUndoDropsTheSentElementsItTakesAway)
{
    const int wall = wallTool();
    const int older = int(MainDList[wall].Lines.size()) - 1;
    // A second wall made afterwards, sent with the first.
    addWall({10, 150}, {60, 150});
    const int newer = int(MainDList[wall].Lines.size()) - 1;
    form_->Edit.SelLineList = {SelLineRec{wall, older, 0}, SelLineRec{wall, newer, 0}};
    MessageScript script;
    form_->CmdGd_Click(80);
    ASSERT_EQ(SendList.size(), 2);

    // Undoing the second wall leaves the first sent.
    form_->CmdGd_Click(1);
    ASSERT_EQ(SendList.size(), 1);
    EXPECT_EQ(SendList[0].ElemIdx, older);

    // Undoing the first as well leaves nothing to paste.
    form_->CmdGd_Click(1);
    EXPECT_TRUE(SendList.isEmpty());
    script.clear();
    form_->CmdGd_Click(79);
    EXPECT_EQ(script.texts(), QStringList{kNothingToPaste});
}

TEST_F(UndoListsTest, ThePreviousSelectionOutlivesAnUndoLessWhatTheUndoTakesAway)
{
    const int wall = wallTool();
    const int older = int(MainDList[wall].Lines.size()) - 1;
    MessageScript script;
    click(30, 100);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_TRUE(prevSelShown());

    // A change and its undo: the wall selected before is still the previous selection.
    addWall({10, 150}, {60, 150});
    const int newer = int(MainDList[wall].Lines.size()) - 1;
    click(30, 150);  // the new wall is selected too
    ASSERT_EQ(form_->Edit.PrevSelLineList.size(), 2);
    form_->CmdGd_Click(1);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty());
    ASSERT_EQ(form_->Edit.PrevSelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.PrevSelLineList[0].ElemIdx, older);
    EXPECT_TRUE(prevSelShown());
    form_->CmdGd_Click(7);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.SelLineList[0].MainIdx, wall);
    EXPECT_EQ(form_->Edit.SelLineList[0].ElemIdx, older);

    // Only a wall the undo takes away selected: nothing is left, and the label goes.
    form_->ResetInput(0);
    addWall({10, 150}, {60, 150});
    click(30, 150);
    ASSERT_EQ(form_->Edit.PrevSelLineList.size(), 1);
    ASSERT_EQ(form_->Edit.PrevSelLineList[0].ElemIdx, newer);
    EXPECT_TRUE(prevSelShown());
    form_->CmdGd_Click(1);
    EXPECT_TRUE(form_->Edit.PrevSelLineList.isEmpty());
    EXPECT_FALSE(prevSelShown());
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(UndoListsTest, ThePreviousSelectionLabelGoesWhenNothingIsLeftToSelect)
{
    wallTool();
    MessageScript script;
    click(30, 100);
    EXPECT_TRUE(prevSelShown());
    // The only selected wall clicked again: the previous selection holds no wall now.
    click(30, 100);
    EXPECT_FALSE(prevSelShown());
    form_->CmdGd_Click(7);
    EXPECT_FALSE(HasSel(form_->Edit, 1));
    click(30, 100);
    EXPECT_TRUE(prevSelShown());
    EXPECT_TRUE(script.messages.isEmpty());
}

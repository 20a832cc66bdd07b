// The drag of copied and pasted elements: what ends it and what places a copy.
#include "editor_fixture.h"
#include "editor/edit/commit.h"
#include "editor/edit/editstate.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;

namespace {

class CopyDragTest : public tvtest::EditorFixture {
protected:
    // The wall tool of part 20 at its free angle, with one wall line stored and selected;
    // gives the wall's record.
    int selectedWall()
    {
        open(1, 1, 19);
        form_->BuiTx_Click(20);
        form_->SelectInputKind(19, 1);
        form_->DegOp[0]->setChecked(true);
        form_->DegTx->clear();
        const int wall = StoreGroupLine(MainDList, CurZumenNo, 20, {10, 100}, {60, 100}, QStringLiteral("-1"),
                                        QString(), QStringLiteral("2400"));
        form_->Edit.SelLineList = {SelLineRec{wall, 0, 0}};
        return wall;
    }
};

} // namespace

TEST_F(CopyDragTest, EnterPressedBeforeTheCopyStartsDoesNotEndTheDrag)
{
    // An Enter on the drawing while the wall was being selected belongs to that input: the
    // copy (or paste) started afterwards still drags, and its click places the copy.
    struct Case {
        const char* name;
        bool viaSend;  // sent first, then pasted; else copied within the drawing
    };
    for (const Case& c : {Case{"copy", false}, Case{"paste", true}}) {
        SCOPED_TRACE(c.name);
        SendList.clear();
        const int wall = selectedWall();
        const qsizetype lines = MainDList[wall].Lines.size();
        MessageScript script;
        if (c.viaSend) {
            form_->CmdGd_Click(80);
            ASSERT_EQ(SendList.size(), 1);
        }
        move(20, 150);
        form_->Form_KeyDown(13, 0);
        form_->CmdGd_Click(c.viaSend ? 79 : 68);
        ASSERT_EQ(form_->Edit.CopyList.size(), 1);
        move(200, 200);
        EXPECT_EQ(form_->Edit.CopyList.size(), 1);
        EXPECT_EQ(form_->Inp.InpStep, 1);
        click(200, 200);
        move(200, 200);
        ASSERT_EQ(MainDList[wall].Lines.size(), lines + 1);
        const QStringList at = MainDList[wall].Lines.last().Coords.split(QStringLiteral("･"));
        ASSERT_EQ(at.size(), 4);
        const float want[4] = {200, 200, 250, 200};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(at[i].toFloat(), want[i], 0.01f) << i;

        // An Enter during the drag still ends it.
        form_->Form_KeyDown(13, 0);
        EXPECT_TRUE(form_->Edit.CopyList.isEmpty());
        EXPECT_EQ(form_->Inp.InpStep, 0);
    }
}

TEST_F(CopyDragTest, AfterTheCopyEndsTheToolSelectsAgain)
{
    // The drag switches the tool's own hover test off; once the copying is over (Enter, Esc,
    // or another command such as undo) a click on a line of the part selects it again.
    struct Case {
        const char* name;
        int key;    // a key that ends the copying, or 0
        int label;  // else a command label
    };
    for (const Case& c : {Case{"Enter", 13, 0}, Case{"Esc", 27, 0}, Case{"undo", 0, 1}}) {
        SCOPED_TRACE(c.name);
        open(1, 1, 19);
        form_->BuiTx_Click(20);
        form_->SelectInputKind(19, 1);
        const int wall = StoreGroupLine(MainDList, CurZumenNo, 20, {10, 100}, {60, 100}, QStringLiteral("-1"),
                                        QString(), QStringLiteral("2400"));
        const qsizetype lines = MainDList[wall].Lines.size();
        form_->BuildPickList();
        MessageScript script;
        click(30, 100);
        ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
        form_->CmdGd_Click(68);
        ASSERT_EQ(form_->Edit.CopyList.size(), 1);
        click(100, 150);
        move(100, 150);
        ASSERT_EQ(MainDList[wall].Lines.size(), lines + 1);
        if (c.key)
            form_->Form_KeyDown(c.key, 0);
        else
            form_->CmdGd_Click(c.label);
        ASSERT_TRUE(form_->Edit.CopyList.isEmpty());

        form_->BuildPickList();
        click(30, 100);
        ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
        EXPECT_EQ(form_->Edit.SelLineList[0].MainIdx, wall);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(CopyDragTest, DoubleClickPlacesOneCopyAndTheDragGoesOn)
{
    // A double click gives two releases before the next move: one copy is placed, and
    // the drag goes on to the next click.
    const int wall = selectedWall();
    const qsizetype lines = MainDList[wall].Lines.size();
    MessageScript script;
    form_->CmdGd_Click(68);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    move(200, 200);
    form_->MainPict_MouseUp(1, 0, 200, 200);
    form_->MainPict_MouseUp(1, 0, 200, 200);
    move(200, 200);
    EXPECT_EQ(MainDList[wall].Lines.size(), lines + 1);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    ASSERT_EQ(form_->Edit.CopyList.size(), 1);
    click(100, 200);
    move(100, 200);
    EXPECT_EQ(MainDList[wall].Lines.size(), lines + 2);
    EXPECT_TRUE(script.messages.isEmpty());
}

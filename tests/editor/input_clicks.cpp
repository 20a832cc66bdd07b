// Clicks of the selection tools on the drawing: what a click with Ctrl takes.
#include "editor_fixture.h"
#include "editor/display/mainpict.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

class ClickTest : public tvtest::EditorFixture {
protected:
    ClickTest() : EditorFixture(QStringLiteral("editor/KoumokuData-shapes.ini")) {}
};

int Taken(const QList<MarkRec>& list)
{
    int n = 0;
    for (const MarkRec& m : list)
        if (m.MainIdx != -1)
            ++n;
    return n;
}

} // namespace

TEST_F(ClickTest, CtrlClickOnASymbolTakesItsRecordAndOnEmptySpaceNothing)
{
    // Two area rectangles of part 13 in one room; the area selection tool.
    const int room = makeRoom();
    tool(13, 14);
    MessageScript script;
    click(20, 20);
    click(40, 30);
    move(41, 31);
    click(60, 40);
    click(80, 60);
    move(81, 61);
    ASSERT_EQ(MainDList[room].Areas.size(), 2);
    form_->SelectInputKind(9, 1);
    ASSERT_EQ(form_->Inp.HitMode, 5);

    // The first area alone, clicked on its symbol (its label point).
    click(30, 25);
    ASSERT_EQ(Taken(form_->Edit.SelMarkList), 1);

    struct Case {
        const char* name;
        float x, y;
        int taken;
    };
    const Case cases[] = {
        {"empty space, far from every symbol", 200.0f, 150.0f, 1},
        {"empty space inside the room", 60.0f, 20.0f, 1},
        {"on the second area's symbol", 70.0f, 50.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.x, c.y, 2);
        EXPECT_EQ(Taken(form_->Edit.SelMarkList), c.taken);
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(ClickTest, AfterEscTheLinePickingToolsPickAgain)
{
    // Both tools stop picking once their lines are taken (the auxiliary lines from the move
    // after their base line, the continuous-line pick from its second line until the run is
    // built); Esc abandons the input, and the next click must pick the line under the
    // pointer again, not work on the old one.
    const int room = makeRoom();
    struct Case {
        const char* name;
        int part;  // -1: the compartment tab's tool
        int kind;
        QList<PointRec> picks;
        bool moveAfter;  // the move that switches the pick off
    };
    const Case cases[] = {
        {"auxiliary lines", -1, 63, {{60, 10}}, true},
        {"continuous-line pick", 14, 33, {{60, 10}, {110, 40}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.part < 0)
            open(1, 0, c.kind);
        else
            tool(c.part, c.kind);
        ASSERT_EQ(form_->Inp.HitMode, 1);
        for (const PointRec& p : c.picks)
            click(p.X, p.Y);  // the room's top side, then its right side
        if (c.moveAfter)
            move(60, 35);
        ASSERT_EQ(form_->Inp.HitMode, -1);
        form_->Form_KeyDown(27, 0);
        EXPECT_EQ(form_->Inp.InpStep, 0);

        click(10, 40);  // the room's left side
        ASSERT_FALSE(form_->Edit.SelLineList.isEmpty());
        EXPECT_EQ(form_->Edit.SelLineList.last().MainIdx, room);
        const ElemRec& side = MainDList[room].Lines[form_->Edit.SelLineList.last().ElemIdx];
        EXPECT_EQ(side.Coords, QStringLiteral("10･70･10･10"));
        if (c.kind == 63) {
            EXPECT_FLOAT_EQ(form_->Inp.PickedLineX1, 10.0f);
            EXPECT_FLOAT_EQ(form_->Inp.PickedLineY1, 70.0f);
        }
    }
}

TEST_F(ClickTest, ContinuousLinePickTakesOneRunAfterAnother)
{
    // The run of the top and right sides, then at once the run of the bottom and left
    // sides: the second pick selects its own run, not the first one again.
    const int room = makeRoom();
    tool(14, 33);
    const int top = sideLine(room, 0, QStringLiteral("14"));
    const int right = sideLine(room, 1, QStringLiteral("14"));
    const int bottom = sideLine(room, 2, QStringLiteral("14"));
    const int left = sideLine(room, 3, QStringLiteral("14"));
    MessageScript script;
    struct Case {
        PointRec start, end;
        QList<int> run;
    };
    const Case cases[] = {
        {{60, 10}, {110, 40}, {top, right}},
        {{60, 70}, {10, 40}, {bottom, left}},
    };
    for (const Case& c : cases) {
        click(c.start.X, c.start.Y);
        click(c.end.X, c.end.Y);
        move(60, 40);
        EXPECT_EQ(form_->Inp.InpStep, 0);
        QList<int> picked;
        for (const SelLineRec& e : form_->Edit.SelLineList) {
            EXPECT_EQ(e.MainIdx, room);
            picked.append(e.ElemIdx);
        }
        EXPECT_EQ(picked, c.run);
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

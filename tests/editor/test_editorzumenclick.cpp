// The drawing list clicked with the mouse, as a user does: the header row names no
// drawing, so a click on it leaves the open drawing, its input and its undo list alone; a
// click anywhere on a named row, its number included, opens that row's drawing.
#include "editor_fixture.h"

#include "common/realevents.h"
#include "editor/display/mainpict.h"
#include "editor/edit/editstate.h"
#include "platform/grid.h"
#include "store/maindata.h"

using namespace tv;

namespace tvtest {

using EditorZumenClickTest = EditorFixture;

TEST_F(EditorZumenClickTest, MouseClickOnTheHeaderRowKeepsTheOpenDrawingAndItsInput)
{
    SinInpForm& f = *form_;
    f.show();
    Grid& g = *f.KaiNameGrid;
    ClickCell(g, 2, 1);
    ASSERT_EQ(CurZumenNo, QStringLiteral("2"));

    // "No", "図面名" and "倍" of the header row.
    for (int col : {0, 1, 2}) {
        f.Inp.InpStep = 3;
        UndoList = {UndoRec{}};
        const QImage before = f.MainPict->surface().copy();
        ClickCell(g, 0, col);
        EXPECT_EQ(CurZumenNo, QStringLiteral("2")) << col;
        EXPECT_EQ(f.Inp.InpStep, 3) << col;
        EXPECT_EQ(UndoList.size(), 1) << col;
        EXPECT_TRUE(f.MainPict->surface() == before) << col;
    }

    // A named row still opens its drawing.
    ClickCell(g, 1, 1);
    EXPECT_EQ(CurZumenNo, QStringLiteral("1"));
    EXPECT_TRUE(UndoList.isEmpty());
}

TEST_F(EditorZumenClickTest, MouseClickOnARowsNumberOpensThatRowsDrawing)
{
    SinInpForm& f = *form_;
    f.show();
    Grid& g = *f.KaiNameGrid;
    ClickCell(g, 1, 1);
    ASSERT_EQ(CurZumenNo, QStringLiteral("1"));
    const struct {
        int row;
        int col;
        const char* opened;
    } cases[] = {{2, 0, "2"}, {3, 0, "3"}, {1, 2, "1"}, {2, 1, "2"}};
    for (const auto& c : cases) {
        ClickCell(g, c.row, c.col);
        EXPECT_EQ(CurZumenNo, QString::fromLatin1(c.opened)) << c.row << "," << c.col;
        EXPECT_EQ(g.row(), c.row);
        EXPECT_EQ(g.cellBackColor(c.row, 1), MakeColour(202, 255, 192)) << c.row;
    }
}

} // namespace tvtest

// The item-colour grid clicked with the mouse, as a user does: a click anywhere on a line,
// its two colour cells included, chooses that line's item set; a click on the header row
// chooses none.
#include "editor_fixture.h"

#include "common/realevents.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/koumoku.h"

using namespace tv;

namespace tvtest {

class EditorColorClickTest : public EditorFixture {
public:
    void openDrawing(int row, int tab, int kind) { open(row, tab, kind); }
};

TEST_F(EditorColorClickTest, AClickChoosesTheSetOfTheClickedLine)
{
    SinInpForm& f = *form_;
    f.show();
    openDrawing(1, 1, -1);
    ASSERT_EQ(CurBuiCode, 13);
    // Row 1 holds set 1, row 2 set 2.
    KoumokuDList = {KoumokuDRec{1, 13, {QStringLiteral("床材:A･内装･m2･･平面積･")}},
                    KoumokuDRec{2, 13, {QStringLiteral("床材:B･内装･m2･･平面積･")}}};
    f.FillColorGrid(13);
    Grid& g = *f.ColorGrid;
    ASSERT_EQ(g.rows(), 3);
    MessageScript script;

    const struct {
        int row;
        int col;
        int set;
    } cases[] = {{1, 2, 1}, {2, 0, 2}, {1, 1, 1}, {0, 3, -1}, {2, 5, 2}, {0, 0, -1}};
    for (const auto& c : cases) {
        ClickCell(g, c.row, c.col);
        EXPECT_EQ(CurSetNo, c.set) << c.row << "," << c.col;
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(g.cellBackColor(r, 2), r == c.set ? MakeColour(255, 255, 132) : MakeColour(255, 255, 255))
                << c.row << "," << c.col << " row " << r;
    }
    f.hide();
}

} // namespace tvtest

// The formula input grid and its cell editor driven by real clicks and keys, as a user
// types formula rows: a click on a row's sign or value cell opens the editor on its
// formula, typed text is evaluated at once, Enter moves down, and the typed keys never
// reach the drawing's keys.
#include "editor_fixture.h"

#include "common/realevents.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"

#include <QApplication>
#include <QLineEdit>

using namespace tv;

namespace tvtest {

class WireFormulaGridTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
        open(1, 1, -1);
        tool(10, 55);
        ASSERT_TRUE(form_->SikiInpGrid->isVisible());
    }
    QString cell(int r, int c) const { return form_->SikiInpGrid->textMatrix(r, c); }

    MessageScript script;
};

TEST_F(WireFormulaGridTest, RowsTypedThroughTheEditor)
{
    SinInpForm& f = *form_;
    Grid& g = *f.SikiInpGrid;
    QLineEdit* ed = f.SikiInpTx;
    script.clear();

    ClickCell(g, 1, 0);
    EXPECT_EQ(cell(1, 0), QStringLiteral("+"));
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(f.focusWidget(), ed);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);

    TypeKeys(ed, QStringLiteral("1.5*2"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1.5*2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("3.00"));

    // The keys typed in the editor are the editor's: no pan, no step back.
    const float x = f.Disp.ViewOffsetX;
    Key(ed, Qt::Key_Left);
    Key(ed, Qt::Key_Right);
    EXPECT_EQ(f.Disp.ViewOffsetX, x);
    EXPECT_EQ(ed->text(), QStringLiteral("1.5*2"));

    // Sign turned over from the sign cell: the value follows.
    ClickCell(g, 1, 0);
    EXPECT_EQ(cell(1, 0), QStringLiteral("-"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("-3.00"));

    // Enter moves down and types nothing.
    Key(ed, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(cell(2, 0), QStringLiteral("+"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1.5*2"));
    EXPECT_EQ(f.focusWidget(), ed);
    TypeKeys(ed, QStringLiteral("2-2"));
    EXPECT_EQ(cell(2, 2), QString());

    // The value cell opens the formula of its row; the row left with no formula is emptied.
    ClickCell(g, 4, 2);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(cell(4, 0), QStringLiteral("+"));
    ClickCell(g, 5, 1);
    EXPECT_EQ(cell(4, 0), QString());
    EXPECT_EQ(cell(2, 1), QStringLiteral("2-2"));

    // Enter in the last row only hides the editor.
    ClickCell(g, 10, 1);
    Key(ed, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(g.row(), 10);
    EXPECT_EQ(script.texts(), QStringList());
}

} // namespace tvtest

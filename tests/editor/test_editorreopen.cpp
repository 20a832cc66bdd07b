// The editor window opened again in the same run: its controls start as the window design
// leaves them, whatever the previous opening did to them.
#include "editor_fixture.h"

#include "platform/grid.h"
#include "platform/labelbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

using namespace tv;

namespace tvtest {

// Checks that CloseEditor followed by Form_Load puts controls an earlier opening changed back to
// the state the window design gives them. EditorReopenTest adds only openDrawing, so case lambdas
// that receive the fixture can open a drawing. Each case has a change step, most of them asserting
// that the change took place, and a check run after the reload. All cases run in turn on the same
// form_, so each case starts from the state the previous reload left.
class EditorReopenTest : public EditorFixture {
public:
    void openDrawing(int row, int tab, int kind) { open(row, tab, kind); }
};

TEST_F(EditorReopenTest, ControlsChangedByTheLastOpeningStartAsDesigned)
{
    // name feeds SCOPED_TRACE. change also gets the fixture because some cases open a drawing;
    // check needs only the reloaded form.
    const struct {
        const char* name;
        std::function<void(EditorReopenTest&, SinInpForm&)> change;
        std::function<void(SinInpForm&)> check;
    } cases[] = {
        {"round steel leaves the class box locked",
         [](EditorReopenTest&, SinInpForm& f) {
             f.TekkotuOp[2]->setChecked(true);
             // The handler is called with the index of the button just checked, so its effect on
             // InpTx[11] takes place; the assert shows the box was locked, which gives the later
             // enabled check its meaning.
             f.TekkotuOp_Click(2);
             ASSERT_FALSE(f.InpTx[11]->isEnabled());
         },
         [](SinInpForm& f) {
             EXPECT_TRUE(f.TekkotuOp[0]->isChecked());
             EXPECT_TRUE(f.InpTx[11]->isEnabled());
         }},
        {"the three-point rectangle leaves the angle controls greyed",
         [](EditorReopenTest& t, SinInpForm& f) {
             t.openDrawing(1, 1, 57);
             ASSERT_FALSE(f.DegTx->isEnabled());
         },
         [](SinInpForm& f) {
             EXPECT_TRUE(f.DegOp[0]->isEnabled());
             EXPECT_TRUE(f.DegOp[1]->isEnabled());
             EXPECT_TRUE(f.DegTx->isEnabled());
         }},
        {"formula rows typed for a formula point",
         [](EditorReopenTest&, SinInpForm& f) {
             // Row 1, columns 0 to 2, is filled here, but the check expects every row from 1 on to
             // be empty again.
             f.SikiInpGrid->setTextMatrix(1, 0, QStringLiteral("+"));
             f.SikiInpGrid->setTextMatrix(1, 1, QStringLiteral("1.5*2"));
             f.SikiInpGrid->setTextMatrix(1, 2, QStringLiteral("3.00"));
             f.SikiInpTx->setText(QStringLiteral("1.5*2"));
         },
         [](SinInpForm& f) {
             for (int r = 1; r < f.SikiInpGrid->rows(); ++r)
                 for (int c = 0; c < 3; ++c)
                     EXPECT_EQ(f.SikiInpGrid->textMatrix(r, c), QString()) << r << "," << c;
             EXPECT_EQ(f.SikiInpTx->text(), QString());
         }},
        {"the skirting part renames the item grid's extra column",
         [](EditorReopenTest& t, SinInpForm& f) {
             t.openDrawing(1, 1, -1);
             int part = 14;
             f.SelectBui(part, 1);
             // Only part 14 changes this heading, and the check expects the other heading back.
             ASSERT_EQ(f.ColorGrid->textMatrix(0, 6), QStringLiteral("控除H"));
         },
         [](SinInpForm& f) { EXPECT_EQ(f.ColorGrid->textMatrix(0, 6), QStringLiteral("備考")); }},
        {"the tab of the last opening stays marked",
         [](EditorReopenTest& t, SinInpForm&) { t.openDrawing(1, 1, -1); },
         [](SinInpForm& f) {
             // After the tab-1 opening, all three tab labels must be white and not bold, so no tab
             // keeps the earlier mark.
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(f.BunruiTx[i]->palette().color(QPalette::Window), QColor(255, 255, 255)) << i;
                 EXPECT_FALSE(f.BunruiTx[i]->font().bold()) << i;
             }
         }},
        {"part 6 leaves the transfer commands of the partition panel hidden",
         [](EditorReopenTest& t, SinInpForm& f) {
             t.openDrawing(1, 1, -1);
             int part = 6;
             f.SelectBui(part, 1);
             ASSERT_TRUE(f.CmdGd[81]->isHidden());
         },
         [](SinInpForm& f) {
             // Part 20 leaves them as they are: as designed, shown.
             for (int i : {18, 81, 82})
                 EXPECT_FALSE(f.CmdGd[i]->isHidden()) << i;
             // These buttons are hidden by the design itself, so the reload must not show them
             // either.
             for (int i : {7, 29, 53, 58, 59, 75, 76})
                 EXPECT_TRUE(f.CmdGd[i]->isHidden()) << i;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SinInpForm& f = *form_;
        // An ASSERT inside a lambda returns only from that lambda, so the reload and check still
        // run. The ASSERTs on CloseEditor and Form_Load end the whole test.
        c.change(*this, f);
        ASSERT_TRUE(f.CloseEditor());
        ASSERT_TRUE(f.Form_Load());
        c.check(f);
    }
}

} // namespace tvtest

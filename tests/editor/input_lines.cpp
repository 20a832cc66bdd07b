// The two-click lines (partition lines, beam lines, the scale line): when Enter ends an
// input and when it has nothing to end.
#include "editor_fixture.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;

namespace {

class LinesTest : public tvtest::EditorFixture {};

} // namespace

TEST_F(LinesTest, EnterBeforeTheFirstPointLeavesTheNextLineToBeTraced)
{
    open(1, 1, 12);
    form_->BuiTx_Click(19);
    form_->SelectInputKind(12, 1);
    form_->DegOp[0]->setChecked(true);
    form_->MouseOp[1]->setChecked(true);  // no end-point snap
    form_->InpTx[19]->setText(QStringLiteral("2400"));
    const int rec = lastIndexOf(QStringLiteral("Partition"));
    ASSERT_GE(rec, 0);
    const qsizetype lines = MainDList[rec].Lines.size();
    MessageScript script;

    move(20, 120);
    form_->Form_KeyDown(13, 0);  // nothing traced yet: nothing to end
    click(20, 120);
    move(30, 120);
    EXPECT_EQ(form_->Inp.InpStep, 1);
    EXPECT_EQ(form_->Inp.DrawnCount, 1);
    click(50, 120);
    move(55, 125);
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList[rec].Lines.size(), lines + 1);
    EXPECT_EQ(MainDList[rec].Lines.last().Coords, QStringLiteral("20･120･50･120"));
}

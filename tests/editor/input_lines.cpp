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

#include <functional>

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

TEST_F(LinesTest, DoubleClickOnTheLastPointStoresTheShape)
{
    // A double click on the point that completes a shape gives two releases before the next
    // move: the shape is stored once, from the clicks, and the tool goes on.
    const int room = makeRoom();
    const int partition = lastIndexOf(QStringLiteral("Partition"));
    ASSERT_GE(partition, 0);
    struct Case {
        const char* name;
        int part, kind;
        QList<PointRec> clicks;  // the last one is double-clicked
        std::function<QString()> stored;
        QString coords;
    };
    const Case cases[] = {
        {"rectangle", 13, 14, {{20, 20}, {40, 30}},
         [&] { return MainDList[room].Areas.isEmpty() ? QString() : MainDList[room].Areas.last().Coords; },
         QStringLiteral("20･40･40･20･20:20･20･30･30･20")},
        {"B/D rectangle", 13, 57, {{50, 20}, {70, 20}, {70, 30}},
         [&] { return MainDList[room].Areas.isEmpty() ? QString() : MainDList[room].Areas.last().Coords; },
         QStringLiteral("50･70･70･50･50:20･20･30･30･20")},
        {"partition line", 19, 12, {{20, 120}, {50, 120}},
         [&] { return MainDList[partition].Lines.last().Coords; }, QStringLiteral("20･120･50･120")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool(c.part, c.kind);
        form_->MouseOp[1]->setChecked(true);  // no end-point snap
        form_->InpTx[19]->setText(QStringLiteral("2400"));
        MessageScript script;
        for (const PointRec& p : c.clicks)
            click(p.X, p.Y);
        const PointRec last = c.clicks.last();
        form_->MainPict_MouseUp(1, 0, last.X, last.Y);
        move(last.X + 1, last.Y + 1);
        EXPECT_EQ(c.stored(), c.coords);
        EXPECT_EQ(form_->Inp.InpStep, 0);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

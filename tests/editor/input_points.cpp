// The points of shapes traced point by point: what a double click on a point adds.
#include "editor_fixture.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

class TracePointsTest : public tvtest::EditorFixture {
protected:
    TracePointsTest() : EditorFixture(QStringLiteral("editor/KoumokuData-shapes.ini")) {}
};

} // namespace

TEST_F(TracePointsTest, DoubleClickedPointIsTakenOnce)
{
    // A double click gives two releases at one place before the next move; the second
    // must not add the same point again: a side of no length refused the whole compartment
    // outline, stored a length line of no length, or left a three-point shape without area.
    const int room = makeRoom();
    struct Case {
        const char* name;
        std::function<void()> arm;
        QList<PointRec> clicks;  // the second one is double-clicked
        std::function<void()> finish;
        std::function<QStringList()> stored;
        QStringList want;
    };
    const Case cases[] = {
        {"compartment outline",
         [&] { open(1, 0, 5); },
         {{10, 80}, {110, 80}, {110, 140}, {10, 140}},
         [&] {
             move(10, 110);
             move(10, 80);
             form_->MainPict_MouseUp(1, 0, 10, 80);
         },
         [&] {
             const int r = lastIndexOf(QStringLiteral("1:Hall"));
             return r < 0 ? QStringList() : QStringList{MainDList[r].Info[3], MainDList[r].Info[4]};
         },
         {QStringLiteral("10･110･110･10･10"), QStringLiteral("80･80･140･140･80")}},
        {"length polyline",
         [&] {
             tool(14, 17);
             form_->InpTx[23]->setText(QStringLiteral("2400"));
         },
         {{20, 20}, {40, 20}, {40, 40}},
         [&] { form_->Form_KeyDown(13, 0); },
         [&] {
             QStringList out;
             for (const ElemRec& e : MainDList[room].Lines)
                 if (e.BuiCode == QStringLiteral("14") && e.Shape == QStringLiteral("3"))
                     out << e.Coords;
             return out;
         },
         {QStringLiteral("20･20･40･20"), QStringLiteral("40･20･40･40")}},
        {"three-point shape",
         [&] { tool(13, 7); },
         {{20, 20}, {60, 20}, {40, 50}},
         [] {},
         [&] {
             QStringList out;
             for (const ElemRec& e : MainDList[room].Areas)
                 out << e.Coords;
             return out;
         },
         {QStringLiteral("20･60･40･20:20･20･50･20")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScriptGuard guard;
        answerName(guard, QStringLiteral("Hall"));
        c.arm();
        MessageScript script;
        for (int i = 0; i < c.clicks.size(); ++i) {
            click(c.clicks[i].X, c.clicks[i].Y);
            if (i == 1)
                form_->MainPict_MouseUp(1, 0, c.clicks[i].X, c.clicks[i].Y);
        }
        c.finish();
        EXPECT_EQ(script.texts(), QStringList());
        EXPECT_EQ(c.stored(), c.want);
        EXPECT_EQ(form_->Inp.InpStep, 0);
    }
}

TEST_F(TracePointsTest, DoubleClickOnTheFirstPointOfATwoClickShape)
{
    // The second release on the first point is not the shape's second point: the shape
    // waits for its own second click.
    const int room = makeRoom();
    const int partition = lastIndexOf(QStringLiteral("Partition"));
    ASSERT_GE(partition, 0);
    struct Case {
        const char* name;
        int part, kind;
        PointRec first, second;
        std::function<QString()> stored;
        QString want;
    };
    const Case cases[] = {
        {"rectangle", 13, 14, {20, 20}, {40, 30},
         [&] { return MainDList[room].Areas.isEmpty() ? QString() : MainDList[room].Areas.last().Coords; },
         QStringLiteral("20･40･40･20･20:20･20･30･30･20")},
        {"partition line", 19, 12, {20, 120}, {50, 120}, [&] { return MainDList[partition].Lines.last().Coords; },
         QStringLiteral("20･120･50･120")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool(c.part, c.kind);
        form_->MouseOp[1]->setChecked(true);  // no end-point snap
        form_->InpTx[19]->setText(QStringLiteral("2400"));
        MessageScript script;
        click(c.first.X, c.first.Y);
        form_->MainPict_MouseUp(1, 0, c.first.X, c.first.Y);
        move(c.first.X + 5, c.first.Y + 5);
        EXPECT_EQ(form_->Inp.InpStep, 1);
        click(c.second.X, c.second.Y);
        move(c.second.X + 1, c.second.Y + 1);
        EXPECT_EQ(c.stored(), c.want);
        EXPECT_EQ(script.texts(), QStringList());
    }
}

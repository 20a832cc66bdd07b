// Where a clicked point snaps: to a crossing or an end point under the pointer, and to
// the 45-degree direction from the point before.
#include "editor_fixture.h"
#include "editor/display/mainpict.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

class SnapTest : public tvtest::EditorFixture {
protected:
    // The partition tool on drawing 1, whose partition lines (0,40)-(200,40) and
    // (60,0)-(60,200) cross at (60, 40); zoom 200 without pan, where the snap radius is 2
    // drawing units of Manhattan distance.
    void partitionTool(bool endSnap)
    {
        open(1, 1, 12);
        form_->BuiTx_Click(19);
        form_->InpTx[19]->setText(QStringLiteral("2400"));
        form_->SelectInputKind(12, 1);
        form_->DegOp[1]->setChecked(false);
        form_->DegOp[0]->setChecked(true);
        form_->MouseOp[endSnap ? 0 : 1]->setChecked(true);
        ASSERT_EQ(form_->IsTanbuSnap(), endSnap ? 1 : 0);
    }
};

} // namespace

TEST_F(SnapTest, CrossingOrEndPointWhicheverIsNearerAndTheEndPointOnATie)
{
    // The pointer at (60.5, 40.25): the crossing C = (60, 40) lies 0.75 away. A third
    // partition line ends at E to the right of the pointer and runs away from it, so that
    // only its end is in reach.
    const PointRec pointer{60.5f, 40.25f};
    struct Case {
        const char* name;
        float endX;  // E = (endX, 40.25)
        PointRec want;
    };
    const Case cases[] = {
        {"end point nearer (0.625)", 61.125f, {61.125f, 40.25f}},
        {"both 0.75 away", 61.25f, {61.25f, 40.25f}},
        {"crossing nearer (end 1.0)", 61.5f, {60.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rec = lastIndexOf(QStringLiteral("Partition"));
        ASSERT_GE(rec, 0);
        const qsizetype lines = MainDList[rec].Lines.size();
        StoreGroupLine(MainDList, QStringLiteral("1"), 19, {c.endX, pointer.Y}, {c.endX + 20.0f, pointer.Y + 30.0f},
                       QStringLiteral("-1"), QString(), QStringLiteral("2400"));
        ASSERT_EQ(MainDList[rec].Lines.size(), lines + 1);
        partitionTool(true);
        click(pointer.X, pointer.Y);
        EXPECT_EQ(form_->MainPict->MousePointer(), 99);
        EXPECT_FLOAT_EQ(form_->Inp.InpPoints[0].X, c.want.X);
        EXPECT_FLOAT_EQ(form_->Inp.InpPoints[0].Y, c.want.Y);
        MainDList[rec].Lines[lines].Status = QStringLiteral("0");
    }
}

TEST_F(SnapTest, SecondPointAt45DegreesKeepsItsDistanceFromTheFirst)
{
    // "＠45" with no axis angle typed, no end-point snap: (10, 10) then (50, 12) stores the
    // second point on the horizontal through the first, as far from it as the click was.
    struct Case {
        const char* name;
        std::function<void()> arm;
    };
    const Case cases[] = {
        {"compartment outline", [&] { open(1, 0, 5); }},
        {"partition line", [&] { partitionTool(false); }},
    };
    const float distance = GetDistance(10, 10, 50, 12);
    ASSERT_NEAR(distance, 40.05f, 0.001f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arm();
        form_->DegTx->clear();
        form_->DegOp[0]->setChecked(false);
        form_->DegOp[1]->setChecked(true);
        MessageScript script;
        click(10, 10);
        click(50, 12);
        EXPECT_TRUE(script.messages.isEmpty());
        ASSERT_EQ(form_->Inp.InpStep, 2);
        const PointRec p = form_->Inp.InpPoints[1];
        EXPECT_NEAR(p.Y, 10.0f, 0.01f);
        EXPECT_NEAR(GetDistance(10, 10, p.X, p.Y), distance, 0.01f);
        EXPECT_GT(p.X, 10.0f);
    }
}

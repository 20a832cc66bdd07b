// The hover tests of the pointer move: which line the pointer is over, and when the point
// on that line is taken from it.
#include "editor_fixture.h"
#include "editor/display/mainpict.h"
#include "editor/edit/commit.h"
#include "editor/sininpform.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tv;

namespace {

class HoverTest : public tvtest::EditorFixture {
protected:
    // A room with a wall (20, 30)-(50, 30) of part 20 on drawing 1, and the fitting tool,
    // whose pointer picks lines, at zoom 200 without pan.
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (HasFatalFailure())
            return;
        form_->ClickZumenRow(1);
        StoreKukaku(MainDList, QStringLiteral("1"), QStringLiteral("1:R"),
                    MakeKukakuOutline({{10, 10}, {110, 10}, {110, 70}, {10, 70}}), 200.0f);
        wall_ = StoreGroupLine(MainDList, QStringLiteral("1"), 20, {20, 30}, {50, 30}, QStringLiteral("1"), QString(),
                               QStringLiteral("2400"));
        tool(5, 6);
        ASSERT_EQ(CurInputKind, 6);
        BaseZoom = 200.0f;
        CurZoom = 200.0f;
        form_->Disp.ViewOffsetX = 0.0f;
        form_->Disp.ViewOffsetY = 0.0f;
        form_->BuildPickList();
    }

    int wall_ = -1;
};

} // namespace

TEST_F(HoverTest, PointOnTheLineIsTakenOnlyWhereTheFootLiesOnTheSegment)
{
    // The line counts as hit a little beyond its ends too; the point on it (and the hit
    // cursor) only where the foot of the pointer lies on the segment itself.
    struct Case {
        float x, y;
        bool footOn;
        float footX;
    };
    const Case cases[] = {
        {35.0f, 30.05f, true, 35.0f},   // beside the middle
        {50.0f, 30.0f, true, 50.0f},    // on the end itself
        {49.97f, 30.0f, true, 49.97f},  // just inside the end
        {50.03f, 30.0f, false, 0.0f},   // just beyond the end
        {50.005f, 30.0f, false, 0.0f},
        {19.99f, 30.0f, false, 0.0f},   // beyond the other end
    };
    for (const Case& c : cases) {
        const PointRec sentinel{-7.0f, -7.0f};
        LinePoint = sentinel;
        form_->Inp.HitMainIdx = -1;
        move(c.x, c.y);
        ASSERT_EQ(form_->Inp.HitMainIdx, wall_) << c.x;
        EXPECT_FLOAT_EQ(form_->Inp.HitLines[0].X1, 20.0f) << c.x;
        EXPECT_FLOAT_EQ(form_->Inp.HitLines[0].X2, 50.0f) << c.x;
        if (c.footOn) {
            EXPECT_FLOAT_EQ(LinePoint.X, c.footX) << c.x;
            EXPECT_FLOAT_EQ(LinePoint.Y, 30.0f) << c.x;
            EXPECT_EQ(form_->MainPict->MousePointer(), 99) << c.x;
        } else {
            EXPECT_FLOAT_EQ(LinePoint.X, sentinel.X) << c.x;
            EXPECT_FLOAT_EQ(LinePoint.Y, sentinel.Y) << c.x;
            EXPECT_EQ(form_->MainPict->MousePointer(), 2) << c.x;
        }
    }
}

TEST_F(HoverTest, FittingIsPlacedOnlyByAClickOnTheLine)
{
    // The fitting lies across the line at the point under the pointer; a click where the
    // pointer shows no point on a line places none, rather than one at the point and line
    // an earlier move left behind.
    for (int i : {2, 3, 25, 26})
        form_->InpTx[i]->setText(QStringLiteral("1"));
    struct Case {
        const char* name;
        float x, y;
        bool placed;
    };
    const Case cases[] = {
        {"on the wall", 40.0f, 30.05f, true},
        {"beside the wall, off every line", 40.0f, 34.0f, false},
        {"just beyond the wall's end", 50.03f, 30.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype records = MainDList.size();
        move(35.0f, 30.0f);  // over the wall first: its line and point are kept
        click(c.x, c.y);
        move(c.x, c.y);
        EXPECT_EQ(form_->Inp.InpStep, 0);
        if (c.placed) {
            ASSERT_EQ(MainDList.size(), records + 1);
            EXPECT_EQ(MainDList.last().Name, QStringLiteral("Kaiko"));
            EXPECT_EQ(MainDList.last().Lines[0].Coords, QStringLiteral("40･28.5･40･31.5"));
        } else {
            EXPECT_EQ(MainDList.size(), records);
            EXPECT_EQ(form_->Inp.DrawnCount, 5);  // the symbol follows the pointer again
        }
    }
}

// Where a traced room keeps its label: the mid point of its first vertex and the vertex
// farthest from it whose mid point lies inside the outline.
#include "editor_fixture.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

class RoomLabelTest : public tvtest::EditorFixture {};

} // namespace

TEST_F(RoomLabelTest, LShapedRoomTakesTheFarthestMidPointInsideIt)
{
    // The mid points of vertex 0 with vertices 2, 3 and 4 all lie inside the L: (50, 20)
    // comes first, (20, 60) lies farthest from vertex 0. (In a rectangle the first is also
    // the farthest.)
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("L"));
    MessageScript script;
    traceRoom({{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 120}, {0, 120}});
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    const int rec = lastIndexOf(QStringLiteral("1:L"));
    ASSERT_GE(rec, 0);
    const MainDRec& r = MainDList[rec];
    EXPECT_EQ(r.Info[3], QStringLiteral("0･100･100･40･40･0･0"));
    EXPECT_EQ(r.Info[5], QStringLiteral("20"));
    EXPECT_EQ(r.Info[6], QStringLiteral("60"));
    ASSERT_EQ(r.Lines.size(), 6 * 11);
    for (int i = 0; i < r.Lines.size(); ++i)
        EXPECT_EQ(r.Lines[i].LabelPos, QStringLiteral("20:60")) << "line " << i;
}

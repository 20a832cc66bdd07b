// The record queries the quantity windows use (GetBuiRecIndexes, FindKukakuIndex) read
// groups made once per store; every change the editor makes to the store must reach them.
#include "editor_fixture.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/queries.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

using namespace tv;

namespace {

// What a scan of every record finds, for every drawing and part of the store and every
// name, beside what the queries give.
void ExpectQueriesMatchTheStore(const char* when)
{
    SCOPED_TRACE(when);
    QSet<QString> drawings{QStringLiteral("1"), QStringLiteral("2")};
    QSet<QString> names;
    for (const MainDRec& r : std::as_const(MainDList)) {
        drawings.insert(r.ZumenNo);
        names.insert(r.Name);
    }
    for (const QString& z : drawings) {
        for (int part = -2; part <= 40; ++part) {
            QList<int> scan;
            for (int i = 0; i < MainDList.size(); ++i) {
                const MainDRec& r = MainDList.at(i);
                int code = 0;
                if (r.Status == kStatusAlive && r.ZumenNo == z
                    && ReadStoredInt(r.BuiCode, std::numeric_limits<qint16>::min(),
                                     std::numeric_limits<qint16>::max(), code)
                    && code == part)
                    scan.append(i);
            }
            EXPECT_EQ(GetBuiRecIndexes(part, z), scan) << "drawing " << z.toStdString() << " part " << part;
        }
    }
    for (const QString& n : names) {
        int first = -1;
        for (int i = 0; i < MainDList.size() && first < 0; ++i)
            if (MainDList.at(i).Status == kStatusAlive && MainDList.at(i).Name == n)
                first = i;
        EXPECT_EQ(FindKukakuIndex(n), first) << n.toStdString();
    }
}

using EditorGroupsTest = tvtest::EditorFixture;

} // namespace

TEST_F(EditorGroupsTest, EveryChangeOfTheEditorReachesTheRecordQueries)
{
    const QString key = QStringLiteral("1:RoomA");
    ExpectQueriesMatchTheStore("the store as the editor loaded it");

    const int room = makeRoom();
    ExpectQueriesMatchTheStore("a room committed");
    EXPECT_EQ(FindKukakuIndex(key), room);
    EXPECT_TRUE(GetBuiRecIndexes(-1, QStringLiteral("1")).contains(room));

    form_->SelectInputKind(4, 1);
    form_->RedrawMainPict();
    click(60, 40);  // the room's label
    {
        MessageScript script;
        script.answers = {MsgAnswer::Ok};
        form_->CmdGd_Click(3);
    }
    ExpectQueriesMatchTheStore("the room deleted");
    EXPECT_EQ(FindKukakuIndex(key), -1);
    EXPECT_FALSE(GetBuiRecIndexes(-1, QStringLiteral("1")).contains(room));

    form_->CmdGd_Click(1);  // undo
    ExpectQueriesMatchTheStore("the delete undone");
    EXPECT_EQ(FindKukakuIndex(key), room);

    // Closing saves the store (without its deleted records); opening again loads it.
    ASSERT_TRUE(SaveMainData(0));
    ASSERT_TRUE(form_->Form_Load());
    ExpectQueriesMatchTheStore("the store loaded again");
    const int loaded = FindKukakuIndex(key);
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(MainDList.at(loaded).Name, key);
}

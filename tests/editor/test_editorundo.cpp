// The undo stack of the editor: emptied by a switch of part, tab or drawing, and as deep
// as the changes made since.
#include "editor_fixture.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

const QString kEmptyStack = QStringLiteral("処理できません。\r\n(図面・部位を切り替えた場合はアンドゥはリセットされます。)");

class UndoStackTest : public tvtest::EditorFixture {
protected:
    // The store as the work file would hold it.
    static QStringList stored()
    {
        QList<MainDRec> copy = MainDList;
        return MainDataLines(copy);
    }
};

} // namespace

TEST_F(UndoStackTest, SwitchingThePartTheTabOrTheDrawingEmptiesIt)
{
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    struct Case {
        const char* name;
        std::function<void()> change;  // nullptr: no switch, the undo takes the cut back
    };
    const Case cases[] = {
        {"no switch", nullptr},
        {"part 16 to part 14", [&] { form_->BuiTx_Click(14); }},
        {"item tab to compartment tab", [&] { form_->BunruiTx_Click(0); }},
        {"drawing 1 to drawing 2", [&] { form_->ClickZumenRow(2); }},
    };
    float cutX = 30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(1, 1, 10);
        tool(16, 10);
        const QStringList before = stored();
        // A change on part 16: its line along the room's first side cut in two.
        click(cutX, 10.0f);
        cutX += 20.0f;
        const QStringList changed = stored();
        ASSERT_NE(changed, before);
        ASSERT_FALSE(UndoList.isEmpty());
        if (c.change)
            c.change();
        MessageScript script;
        form_->CmdGd_Click(1);
        if (!c.change) {
            EXPECT_TRUE(script.messages.isEmpty());
            EXPECT_EQ(stored(), before);
            continue;
        }
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, kEmptyStack);
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(stored(), changed);
    }
}

TEST_F(UndoStackTest, EveryChangeSinceTheSwitchCanBeUndoneOneByOne)
{
    // Each change pushes a whole copy first, and no copy is ever dropped for depth.
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    tool(16, 10);
    const QStringList before = stored();
    const int changes = 300;
    for (int i = 0; i < changes; ++i) {
        PushUndo();
        MainDList[room].Info[8] = QString::number(i);
    }
    ASSERT_EQ(UndoList.size(), changes);
    MessageScript script;
    for (int i = changes - 1; i > 0; --i) {
        form_->CmdGd_Click(1);
        ASSERT_EQ(MainDList[room].Info[8], QString::number(i - 1)) << "undo " << changes - i;
    }
    form_->CmdGd_Click(1);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(script.messages.isEmpty());
    form_->CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{kEmptyStack});
    EXPECT_EQ(stored(), before);
}

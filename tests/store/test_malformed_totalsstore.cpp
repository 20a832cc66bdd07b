// The work-type totals store over a work file that could not be read.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/totalsstore.h"

#include <gtest/gtest.h>

using namespace tv;

TEST(SyukeiStoreMalformed, AStoreLoadedFromAnUnreadableFileIsNeverWrittenOverIt)
{
    const QString rel = QStringLiteral("WorkData/KariSave-2.txt");
    tvtest::TestRoot root;
    root.writeLines(rel, {QStringLiteral("ZZ02,MainD,内装"),
                          QStringLiteral("ZZ02,KoumokuD,PB,t12.5,10.00,m2,,,,")});
    const QByteArray before = root.readBytes(rel);
    const QString failure = QStringLiteral("ファイルを読み込めませんでした。\r\n") + root.path(rel);
    MessageScript script;
    {
        tvtest::UnreadableFile unreadable(root.path(rel));
        EXPECT_FALSE(LoadSyukeiKousyu());
    }
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, failure);
    script.clear();
    // What a run or a sort would then write: the empty store, or one built without the file.
    for (int k = 0; k < 2; ++k) {
        if (k == 1)
            SyukeiKousyuList = {{QStringLiteral("内装"), {}}};
        EXPECT_FALSE(SaveSyukeiKousyu()) << k;
        ASSERT_EQ(script.messages.size(), 1) << k;
        EXPECT_EQ(script.messages[0].text, failure);
        EXPECT_EQ(root.readBytes(rel), before) << k;
        script.clear();
    }
    // Read again once it can be: the store is the file's, and is saved.
    ASSERT_TRUE(LoadSyukeiKousyu());
    ASSERT_EQ(SyukeiKousyuList.size(), 1);
    EXPECT_TRUE(SaveSyukeiKousyu());
    EXPECT_EQ(root.readBytes(rel), before);
    EXPECT_TRUE(script.messages.isEmpty());
    SyukeiKousyuList.clear();
}

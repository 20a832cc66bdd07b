// The fitting settings window over settings files that cannot be read: what it shows of
// them is not their content, so it never writes it over them.
#include "common/testroot.h"
#include "fittings/tategusyokiform.h"
#include "platform/core/messages.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

const char* const kListFiles[] = {
    "ListGarasuAtu.ini", "ListGarasuS.ini",  "ListWakuS.ini",    "ListWakuTume.ini",
    "ListWakuS_Size.ini", "ListGarasuN.ini", "ListMensekiM.ini", "ListMensekiS.ini",
    "ListNagasaM.ini",   "ListNagasaS.ini",
};

} // namespace

TEST(TateguSyokiFormMalformed, AFileThatCouldNotBeReadIsNeverWrittenOver)
{
    // The allowances and one list of each row of the window, each unreadable in turn.
    for (const char* unread : {"KaikoSasihiki.ini", "ListGarasuAtu.ini", "ListWakuTume.ini", "ListNagasaS.ini"}) {
        SCOPED_TRACE(unread);
        tvtest::TestRoot root;
        root.writeLines(QStringLiteral("set/KaikoSasihiki.ini"),
                        {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("10"),
                         QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")});
        for (const char* f : kListFiles)
            root.writeLines(QStringLiteral("set/") + QLatin1String(f), {QStringLiteral("A"), QStringLiteral("B")});
        const QString rel = QStringLiteral("set/") + QLatin1String(unread);
        const QByteArray before = root.readBytes(rel);
        const QByteArray otherBefore = root.readBytes(QStringLiteral("set/ListMensekiM.ini"));

        MessageScript script;
        std::unique_ptr<TateguSyokiForm> f;
        {
            tvtest::UnreadableFile unreadable(root.path(rel));
            f = std::make_unique<TateguSyokiForm>(nullptr);
        }
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text,
                  QStringLiteral("ファイルを読み込めませんでした。\r\n") + root.path(rel));
        script.clear();

        // OK refuses with the read failure and keeps the window open; nothing is written.
        f->show();
        f->CmdGd_Click(0);
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text,
                  QStringLiteral("ファイルを読み込めませんでした。\r\n") + root.path(rel));
        EXPECT_EQ(root.readBytes(rel), before);
        EXPECT_EQ(root.readBytes(QStringLiteral("set/ListMensekiM.ini")), otherBefore);
    }
}

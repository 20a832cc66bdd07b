// Several files saved as one: all take their new bytes or none does.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "store/savetogether.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

const QString kWriteFailed = QStringLiteral("ファイルに書き込めませんでした。\r\n");

// Three settings files with old bytes, and a fourth that does not exist yet.
struct Files {
    explicit Files(const tvtest::TestRoot& root) : root(root)
    {
        for (const char* name : {"a.ini", "b.ini", "c.ini"})
            root.writeBytes(QStringLiteral("set/") + QLatin1String(name), QByteArray("old ") + name + "\r\n");
    }
    QList<FileBytes> news() const
    {
        QList<FileBytes> out;
        for (const char* name : {"a.ini", "b.ini", "c.ini", "d.ini"})
            out.append({root.path(QStringLiteral("set/") + QLatin1String(name)), QByteArray("new ") + name + "\r\n"});
        return out;
    }
    QList<QByteArray> now() const
    {
        QList<QByteArray> out;
        for (const char* name : {"a.ini", "b.ini", "c.ini", "d.ini"})
            out.append(root.readBytes(QStringLiteral("set/") + QLatin1String(name)));
        return out;
    }
    const tvtest::TestRoot& root;
};

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

TEST(SaveTogether, EveryFileTakesItsBytes)
{
    tvtest::TestRoot root;
    Files files(root);
    MessageScript msgs;
    ASSERT_TRUE(SaveTogether(files.news()));
    EXPECT_EQ(files.now(), (QList<QByteArray>{"new a.ini\r\n", "new b.ini\r\n", "new c.ini\r\n", "new d.ini\r\n"}));
    EXPECT_TRUE(msgs.texts().isEmpty());
    // No temporary file stays beside them.
    EXPECT_EQ(QDir(root.path(QStringLiteral("set"))).entryList(QDir::Files).size(), 4);
}

// One file refuses its write (first, middle or last of the set): none changes, and the
// message names the one that refused.
TEST(SaveTogether, AFileThatRefusesItsWriteLeavesEveryFileAsItWas)
{
    for (const char* refusing : {"a.ini", "b.ini", "c.ini"}) {
        SCOPED_TRACE(refusing);
        tvtest::TestRoot root;
        Files files(root);
        const QList<QByteArray> before = files.now();
        const QString path = root.path(QStringLiteral("set/") + QLatin1String(refusing));
        tvtest::ImmutableFile fixed(path);
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        MessageScript msgs;
        EXPECT_FALSE(SaveTogether(files.news()));
        EXPECT_EQ(files.now(), before);
        EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("set/d.ini"))));
        EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + Native(path)});
    }
}

// Every temporary file was written, and then one file can't be replaced: those already
// replaced get their old bytes back, and the one made new goes again.
TEST(SaveTogether, AFileThatCannotBeReplacedPutsBackTheOnesBeforeIt)
{
    tvtest::TestRoot root;
    Files files(root);
    const QList<QByteArray> before = files.now();
    QList<FileBytes> news = files.news();
    news.move(3, 0);  // the new file first, so that it is made before the refusal
    std::unique_ptr<tvtest::ImmutableFile> fixed;
    struct HookGuard {
        ~HookGuard() { SaveTogetherWrittenHook = nullptr; }
    } guard;
    SaveTogetherWrittenHook = [&] { fixed = std::make_unique<tvtest::ImmutableFile>(news[2].path); };
    MessageScript msgs;
    const bool saved = SaveTogether(news);
    if (!fixed || !fixed->isSet())
        GTEST_SKIP() << "files can't be made immutable here";
    EXPECT_FALSE(saved);
    EXPECT_EQ(files.now(), before);
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("set/d.ini"))));
    EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + Native(news[2].path)});
    fixed.reset();
    EXPECT_EQ(QDir(root.path(QStringLiteral("set"))).entryList(QDir::Files).size(), 3);
}

TEST(SaveTogether, AFullDiskLeavesEveryFileAsItWas)
{
    tvtest::TestRoot root;
    tvtest::SmallFileSystem fs(root.path(QStringLiteral("set")), 256);
    if (!fs.mounted())
        GTEST_SKIP() << "no permission to mount a small file system here";
    Files files(root);
    const QList<QByteArray> before = files.now();
    // Room for the first two new files, not for the third.
    QList<FileBytes> news = files.news();
    for (FileBytes& f : news)
        f.bytes = f.bytes.repeated(1200);
    fs.fill(40 * 1024);
    MessageScript msgs;
    EXPECT_FALSE(SaveTogether(news));
    EXPECT_EQ(files.now(), before);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(kWriteFailed));
}

TEST(SaveTogether, AFileThatCannotBeReadIsReportedAndNothingIsWritten)
{
    tvtest::TestRoot root;
    Files files(root);
    const QList<QByteArray> before = files.now();
    const QString path = root.path(QStringLiteral("set/b.ini"));
    MessageScript msgs;
    {
        tvtest::UnreadableFile unreadable(path);
        EXPECT_FALSE(SaveTogether(files.news()));
    }
    EXPECT_EQ(files.now(), before);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("ファイルを読み込めませんでした。\r\n") + Native(path)});
}

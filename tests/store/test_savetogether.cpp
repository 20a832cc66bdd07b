// Several files saved as one: all take their new bytes or none does.
#include "common/failingmalloc.h"
#include "common/oddtargets.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "store/savetogether.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>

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

// A file of the save at which, links followed, no plain file stands (a FIFO, a folder, a
// device) is refused as a write that failed before anything is written: it stays as it
// was, and every other file too.
TEST(SaveTogether, AFileThatIsNoPlainFileIsRefusedAndNothingIsWritten)
{
    tvtest::TestRoot root;
    Files files(root);
    const QList<QByteArray> before = files.now();
    tvtest::CheckWriterRefusesOddTargets(root.path(QStringLiteral("List")), [&](const QString& path) {
        QList<FileBytes> news = files.news();
        news.insert(1, {path, QByteArray("new odd\r\n")});
        return SaveTogether(news);
    });
    EXPECT_EQ(files.now(), before);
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

namespace {

// Throws std::bad_alloc at the allocations of a save whose numbers it is given (counted
// from 1), as memory that runs out there; counts them all.
struct RunsOutAt {
    explicit RunsOutAt(QList<int> at) : at(std::move(at))
    {
        SaveAllocationHook = [this] {
            if (this->at.contains(++count))
                throw std::bad_alloc();
        };
    }
    ~RunsOutAt() { SaveAllocationHook = nullptr; }
    RunsOutAt(const RunsOutAt&) = delete;
    RunsOutAt& operator=(const RunsOutAt&) = delete;
    QList<int> at;
    int count = 0;
};

QStringList FilesIn(const tvtest::TestRoot& root, const QString& folder)
{
    return QDir(root.path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Memory runs out at each allocation of the save in turn: as a file's path is taken or its
// old bytes read, as its temporary file is written, or as it is put in place (the files
// before it already are). The save fails as a refused write of the file it was at, every
// file keeps its old bytes, the new file is not made and nothing stays beside them. Past
// the last allocation the save takes every file.
TEST(SaveTogether, MemoryThatRunsOutAtAnyStepLeavesEveryFileAsItWas)
{
    const QStringList names{QStringLiteral("a.ini"), QStringLiteral("b.ini"), QStringLiteral("c.ini"),
                            QStringLiteral("d.ini")};
    // The file each allocation belongs to: two as the files are read, then one as each
    // temporary file is written, then one as each is put in place.
    const QList<int> fileAt{0, 0, 1, 1, 2, 2, 3, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        tvtest::TestRoot root;
        Files files(root);
        const QList<QByteArray> before = files.now();
        MessageScript msgs;
        bool saved = false;
        {
            RunsOutAt memory({n});
            EXPECT_NO_THROW(saved = SaveTogether(files.news()));
            if (memory.count < n) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(files.now(),
                          (QList<QByteArray>{"new a.ini\r\n", "new b.ini\r\n", "new c.ini\r\n", "new d.ini\r\n"}));
                EXPECT_TRUE(msgs.messages.isEmpty());
                break;
            }
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(msgs.messages.size(), 1);
        ASSERT_LT(n - 1, fileAt.size());
        EXPECT_EQ(msgs.messages[0].text, kWriteFailed + Native(root.path(QStringLiteral("set/") + names[fileAt[n - 1]])));
        EXPECT_EQ(msgs.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(files.now(), before);
        EXPECT_EQ(FilesIn(root, QStringLiteral("set")), names.first(3));
    }
    EXPECT_EQ(n, fileAt.size() + 1);
}

// Memory runs out as the third file is put in place, and again as the second, put in place
// already, is put back: the first still gets its old bytes back, and the message names
// the file that failed and then the one left with the new bytes.
TEST(SaveTogether, MemoryThatRunsOutAgainWhileAFileIsPutBackNamesThatFile)
{
    tvtest::TestRoot root;
    Files files(root);
    MessageScript msgs;
    bool saved = true;
    {
        // 8 as the files are read, 4 temporary files, a.ini and b.ini put in place; then
        // c.ini, and b.ini as the first put back.
        RunsOutAt memory({15, 16});
        EXPECT_NO_THROW(saved = SaveTogether(files.news()));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(msgs.texts(), (QStringList{kWriteFailed + Native(root.path(QStringLiteral("set/c.ini"))),
                                         kWriteFailed + Native(root.path(QStringLiteral("set/b.ini")))}));
    EXPECT_EQ(files.now(), (QList<QByteArray>{"old a.ini\r\n", "new b.ini\r\n", "old c.ini\r\n", ""}));
    EXPECT_EQ(FilesIn(root, QStringLiteral("set")), (QStringList{QStringLiteral("a.ini"), QStringLiteral("b.ini"),
                                                                 QStringLiteral("c.ini")}));
}

// The C allocator itself (so that the toolkit's own strings and file buffers fail, not
// only ours) runs out at each allocation of the save in turn, once, or from then on until
// the failure is shown. The save never throws: it fails as a refused write of one of its
// files (or, memory gone for good, tells that memory ran out) with every file as it was,
// or, where the toolkit did without what failed, takes every file; nothing stays beside
// them either way.
TEST(SaveTogether, TheCAllocatorRunningOutAtAnyStepLeavesEveryFileOldOrNew)
{
    if (!tvtest::kFailingMallocAvailable)
        GTEST_SKIP() << tvtest::kFailingMallocSkip;
    const QStringList names{QStringLiteral("a.ini"), QStringLiteral("b.ini"), QStringLiteral("c.ini"),
                            QStringLiteral("d.ini")};
    const QList<QByteArray> after{"new a.ini\r\n", "new b.ini\r\n", "new c.ini\r\n", "new d.ini\r\n"};
    for (const bool forGood : {false, true}) {
        SCOPED_TRACE(forGood ? "from then on" : "once");
        long k = 1;
        int refused = 0;
        for (;; ++k) {
            SCOPED_TRACE(k);
            tvtest::TestRoot root;
            Files files(root);
            const QList<QByteArray> before = files.now();
            const QList<FileBytes> news = files.news();
            QStringList refusals;
            for (const QString& name : names)
                refusals.append(kWriteFailed + Native(root.path(QStringLiteral("set/") + name)));
            tvtest::MemoryBackAtMessage msgs;
            bool saved = false;
            bool thrown = false;
            bool failed = false;
            {
                tvtest::FailingMalloc memory(k, forGood);
                try {
                    saved = SaveTogether(news);
                } catch (...) {
                    thrown = true;
                }
                failed = memory.failed();
            }
            EXPECT_FALSE(thrown);
            if (!failed) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(files.now(), after);
                EXPECT_TRUE(msgs.messages.isEmpty());
                break;
            }
            if (saved) {
                EXPECT_EQ(files.now(), after);
                EXPECT_TRUE(msgs.messages.isEmpty());
            } else {
                ++refused;
                EXPECT_EQ(files.now(), before);
                ASSERT_EQ(msgs.messages.size(), 1);
                const QString& text = msgs.messages[0].text;
                EXPECT_TRUE(refusals.contains(text) || (forGood && text == kOutOfMemoryMessage)) << text.toStdString();
                EXPECT_EQ(msgs.messages[0].title, QStringLiteral("確認"));
            }
            EXPECT_EQ(FilesIn(root, QStringLiteral("set")), saved ? names : names.first(3));
        }
        EXPECT_GE(refused, 16);
    }
}

// The third file is replaced by a folder as the save writes it, so that its old file can
// be kept aside only by a copy, which needs memory; and from the k-th allocation after
// that on, for every k the save makes, the C allocator fails for good. Putting the first
// two files back and clearing up needs none: the save fails with both holding their old
// bytes and nothing left beside them.
TEST(SaveTogether, FilesPutBackWhileTheCAllocatorFailsForGoodGetTheirOldBytes)
{
    if (!tvtest::kFailingMallocAvailable)
        GTEST_SKIP() << tvtest::kFailingMallocSkip;
    const QStringList names{QStringLiteral("a.ini"), QStringLiteral("b.ini"), QStringLiteral("c.ini")};
    struct HookGuard {
        ~HookGuard() { SaveTogetherWrittenHook = nullptr; }
    } guard;
    for (long k = 1;; ++k) {
        SCOPED_TRACE(k);
        tvtest::TestRoot root;
        QList<FileBytes> news;
        for (const QString& name : names) {
            root.writeBytes(QStringLiteral("set/") + name, "old " + name.toLatin1() + "\r\n");
            news.append({root.path(QStringLiteral("set/") + name), "new " + name.toLatin1() + "\r\n"});
        }
        const QString third = news[2].path;
        const QString refused = kWriteFailed + Native(third);
        std::optional<tvtest::FailingMalloc> memory;
        SaveTogetherWrittenHook = [&] {
            ASSERT_TRUE(QFile::remove(third));
            ASSERT_TRUE(QDir().mkdir(third));
            memory.emplace(k, true);
        };
        tvtest::MemoryBackAtMessage msgs;
        bool saved = true;
        bool thrown = false;
        try {
            saved = SaveTogether(news);
        } catch (...) {
            thrown = true;
        }
        ASSERT_TRUE(memory.has_value());
        const bool failed = memory->failed();
        memory.reset();
        EXPECT_FALSE(thrown);
        EXPECT_FALSE(saved);
        EXPECT_EQ(root.readBytes(QStringLiteral("set/a.ini")), QByteArray("old a.ini\r\n"));
        EXPECT_EQ(root.readBytes(QStringLiteral("set/b.ini")), QByteArray("old b.ini\r\n"));
        EXPECT_TRUE(QFileInfo(third).isDir());
        EXPECT_EQ(FilesIn(root, QStringLiteral("set")), names);
        ASSERT_EQ(msgs.messages.size(), 1);
        const QString& text = msgs.messages[0].text;
        EXPECT_TRUE(text == refused || (failed && text == kOutOfMemoryMessage)) << text.toStdString();
        if (!failed)
            break;
    }
}

// The element store and its item sets saved as one: both files of one save, after a
// refused write, a full disk or a stop of the program at any moment of the save.
#include "common/cores.h"
#include "common/failingmalloc.h"
#include "common/oddtargets.h"
#include "common/stoppedsave.h"
#include "common/testroot.h"
#include "platform/core/cores.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/bytecheck.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/savetogether.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <system_error>

#include <gtest/gtest.h>
#include <sys/syscall.h>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

const QString kMainRel = QStringLiteral("WorkData/KariSave-1.txt");
const QString kSetsRel = QStringLiteral("List/KoumokuData.ini");
const QString kWriteFailed = QStringLiteral("ファイルに書き込めませんでした。\r\n");
const QString kReadFailed = QStringLiteral("ファイルを読み込めませんでした。\r\n");

// True when fd is open on a file whose path starts with prefix.
bool WritesUnder(int fd, const QByteArray& prefix)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target);
    return n > 0 && QByteArray(target, n).startsWith(prefix);
}

// While one is alive, the disk under folder takes only room bytes more: a write past
// them writes what fits and then fails as a full disk does (ENOSPC).
class FullDisk {
public:
    FullDisk(const QString& folder, qint64 room) : prefix_(QFile::encodeName(folder) + '/'), left_(room)
    {
        armed_ = this;
    }
    ~FullDisk() { armed_ = nullptr; }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Every write of this test program comes here first.
    static ssize_t Write(int fd, const void* buf, size_t count)
    {
        FullDisk* const d = armed_.load();
        if (!d || !WritesUnder(fd, d->prefix_))
            return ssize_t(syscall(SYS_write, fd, buf, count));
        const qint64 left = d->left_.load();
        if (left <= 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t got = ssize_t(syscall(SYS_write, fd, buf, std::min<size_t>(count, size_t(left))));
        if (got > 0)
            d->left_ -= got;
        return got;
    }

private:
    static inline std::atomic<FullDisk*> armed_{nullptr};
    QByteArray prefix_;
    std::atomic<qint64> left_;
};

// While one is alive, each write into a file under folder notes how many threads the
// program has then.
class ThreadsAtWrites {
public:
    explicit ThreadsAtWrites(const QString& folder) : prefix_(QFile::encodeName(folder) + '/') { armed_ = this; }
    ~ThreadsAtWrites() { armed_ = nullptr; }
    ThreadsAtWrites(const ThreadsAtWrites&) = delete;
    ThreadsAtWrites& operator=(const ThreadsAtWrites&) = delete;

    // The most seen at a write; 0 before any.
    int most() const { return most_.load(); }

    static void Note(int fd)
    {
        ThreadsAtWrites* const w = armed_.load();
        if (!w || !WritesUnder(fd, w->prefix_))
            return;
        const int now = tvtest::ThreadsOfThisProcess();
        for (int was = w->most_.load(); now > was && !w->most_.compare_exchange_weak(was, now);) {
        }
    }

private:
    static inline std::atomic<ThreadsAtWrites*> armed_{nullptr};
    QByteArray prefix_;
    std::atomic<int> most_{0};
};

} // namespace

// Stands before the C library's write, so that FullDisk and ThreadsAtWrites see the writes
// of Qt's files.
extern "C" ssize_t write(int fd, const void* buf, size_t count)
{
    ThreadsAtWrites::Note(fd);
    return FullDisk::Write(fd, buf, count);
}

namespace {

QStringList InfoRows()
{
    QStringList rows;
    for (int i = 0; i < 9; ++i)
        rows.append(QStringLiteral("ZZ01,infoD,") + QString::number(i));
    return rows;
}

// A store and its item sets saved once (the old save), then changed in memory: saving
// them again makes the new save.
struct TwoFiles {
    explicit TwoFiles(const tvtest::TestRoot& root) : root(root)
    {
        root.writeLines(kMainRel, QStringList{QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1")} + InfoRows());
        root.writeLines(kSetsRel, {QStringLiteral("ZZKD,KoumokuDM,13,0"),
                                   QStringLiteral("ZZKD,KoumokuDD,床･内装･m2･･平面積･")});
        oldMain = root.readBytes(kMainRel);
        oldSets = root.readBytes(kSetsRel);
        EXPECT_TRUE(LoadMainData());
        EXPECT_TRUE(LoadKoumokuData(0));
        EXPECT_EQ(MainDList.size(), 1);
        EXPECT_EQ(KoumokuDList.size(), 1);
        MainDList[0].Name = QStringLiteral("1:新室");
        KoumokuDList[0].Items.append(QStringLiteral("巾木･内装･m･･周長･"));
        QList<MainDRec> store = MainDList;
        newMain = MainDataBytes(store);
        QList<KoumokuDRec> sets = KoumokuDList;
        newSets = EncodeLines(KoumokuDataLines(sets));
    }
    ~TwoFiles()
    {
        MainDList.clear();
        KoumokuDList.clear();
    }

    // Which save each file holds: "old", "new", or "other", the element file first.
    QString state() const
    {
        auto which = [](const QByteArray& now, const QByteArray& was, const QByteArray& is) {
            return now == was ? QStringLiteral("old") : now == is ? QStringLiteral("new") : QStringLiteral("other");
        };
        return which(root.readBytes(kMainRel), oldMain, newMain) + QStringLiteral("+")
            + which(root.readBytes(kSetsRel), oldSets, newSets);
    }

    // Whatever lies in the two folders besides the two files and the drawing table.
    QStringList strays() const
    {
        QStringList out;
        for (const QString& folder : {QStringLiteral("WorkData"), QStringLiteral("List")})
            for (const QString& name : QDir(root.path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                if (name != QStringLiteral("KariSave-1.txt") && name != QStringLiteral("KoumokuData.ini"))
                    out.append(folder + QLatin1Char('/') + name);
        return out;
    }

    QString main() const { return root.path(kMainRel); }
    QString sets() const { return root.path(kSetsRel); }

    const tvtest::TestRoot& root;
    QByteArray oldMain, oldSets, newMain, newSets;
};

struct StepHookGuard {
    explicit StepHookGuard(std::function<void()> hook) { SaveStepHook = std::move(hook); }
    ~StepHookGuard() { SaveStepHook = nullptr; }
};

// Runs fn in a child process that is stopped dead, as by a kill, at the k-th step of a
// journaled save or of its completion. True when it stopped there, false when fn ran to
// its end first.
bool StoppedAtStep(int k, const std::function<void()>& fn)
{
    int n = 0;
    return tvtest::SaveStoppedWhen([&] { return ++n == k; }, fn);
}

// True while a journaled save is left to settle (a journal of the save or of its undoing).
bool JournalLeft()
{
    return QFileInfo::exists(SaveJournalPath()) || QFileInfo::exists(SaveUndoJournalPath());
}

// What the next start does before anything is saved.
void Restart()
{
    MessageScript quiet;
    CompleteUnfinishedSave();
    RemoveLeftoverTemporaries();
}

// The temporary file of the item sets once the journal names it: the only file beside
// "KoumokuData.ini" then.
void TakeAwayTheTemporaryOfTheSets(const tvtest::TestRoot& root)
{
    const QDir list(root.path(QStringLiteral("List")));
    for (const QString& name : list.entryList({QStringLiteral("KoumokuData.ini.*")}, QDir::Files))
        QFile::remove(list.filePath(name));
}

// Stops a save of files' new store: with the element file in place and the item sets not
// yet (a save to complete), or, the temporary file of the item sets taken away, once the
// save has turned into its undoing (a save being undone). True when it stopped there.
bool StoppedWithASaveToSettle(const tvtest::TestRoot& root, const TwoFiles& files, bool undoing)
{
    return StoppedAtStep(1, [&] {
        const std::function<void()> stop = SaveStepHook;
        bool taken = false;
        SaveStepHook = [&, stop] {
            if (undoing && !taken && QFileInfo::exists(SaveJournalPath())) {
                TakeAwayTheTemporaryOfTheSets(root);
                taken = true;
            }
            if (undoing ? QFileInfo::exists(SaveUndoJournalPath()) : root.readBytes(kMainRel) == files.newMain)
                stop();
        };
        SaveMainData(0);
    });
}

// The files of the two folders a journaled save writes, to be laid again as they were.
QMap<QString, QByteArray> SaveFolders(const tvtest::TestRoot& root)
{
    QMap<QString, QByteArray> out;
    for (const QString& folder : {QStringLiteral("WorkData"), QStringLiteral("List")})
        for (const QString& name : QDir(root.path(folder)).entryList(QDir::Files | QDir::Hidden))
            out.insert(folder + QLatin1Char('/') + name, root.readBytes(folder + QLatin1Char('/') + name));
    return out;
}

void LayAgain(const tvtest::TestRoot& root, const QMap<QString, QByteArray>& files)
{
    for (const QString& folder : {QStringLiteral("WorkData"), QStringLiteral("List")})
        for (const QString& name : QDir(root.path(folder)).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(root.path(folder + QLatin1Char('/') + name));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        root.writeBytes(it.key(), it.value());
}

// Runs the save of files' new store in a child process stopped at its k-th step; failing,
// the temporary file of the item sets is taken away once the journal names it, so that
// the save fails at its last file and undoes itself. True when it stopped there.
bool SaveStoppedAtStep(int k, const tvtest::TestRoot& root, bool failing)
{
    return StoppedAtStep(k, [&] {
        bool taken = false;
        const std::function<void()> stop = SaveStepHook;
        SaveStepHook = [&, stop] {
            if (failing && !taken && QFileInfo::exists(SaveJournalPath())) {
                TakeAwayTheTemporaryOfTheSets(root);
                taken = true;
            }
            stop();
        };
        SaveMainData(0);
    });
}

// Saves a new store over TwoFiles, stopped at each of its steps in turn (each in a fresh
// root), and hands each stop to atStop; failing, the save fails at its last file and undoes
// itself. Once a save runs to its end without a stop, its files go to atEnd. The number of
// stops comes back.
int EachStoppedSave(bool failing, const std::function<void(const tvtest::TestRoot& root, TwoFiles& files)>& atStop,
                    const std::function<void(TwoFiles& files)>& atEnd = {})
{
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        tvtest::TestRoot root;
        TwoFiles files(root);
        if (!SaveStoppedAtStep(k, root, failing)) {
            if (atEnd)
                atEnd(files);
            return k - 1;
        }
        atStop(root, files);
    }
}

// A store of some 4 MB: 2,000 rooms of 30 lines each, every line with an item set.
QList<MainDRec> LargeStore()
{
    QList<MainDRec> store;
    for (int r = 0; r < 2000; ++r) {
        MainDRec rec;
        rec.Status = QStringLiteral("alive");
        rec.ZumenNo = QStringLiteral("1");
        rec.Kind = QStringLiteral("内装");
        rec.Name = QStringLiteral("1:室") + QString::number(r);
        rec.BuiCode = QStringLiteral("-1");
        for (int e = 0; e < 30; ++e) {
            ElemRec el;
            el.Status = QStringLiteral("1");
            el.BuiCode = QString::number(e % 40);
            el.Coords = QStringLiteral("0･0･1･1");
            el.Value = QString::number(r * 30 + e);
            el.KoumokuList.append(QString::number(e % 40) + QStringLiteral("･1･0･::::･::::･::::･･"));
            rec.Lines.append(el);
        }
        store.append(rec);
    }
    return store;
}

} // namespace

TEST(StoreSave, BothFilesTakeTheNewSaveAndNothingStaysBeside)
{
    tvtest::TestRoot root;
    TwoFiles files(root);
    MessageScript msgs;
    ASSERT_TRUE(SaveMainData(1));
    EXPECT_EQ(files.state(), QStringLiteral("new+new"));
    EXPECT_EQ(files.strays(), QStringList());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("保存しました。")});
    // A file that did not exist is made, and its old permissions are the ones a file keeps.
    QFile::remove(files.sets());
    QFile::setPermissions(files.main(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(files.state(), QStringLiteral("new+new"));
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(files.main()).permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(files.strays(), QStringList());
}

// A write one of the files refuses: neither file changes, the one message names the file
// refused, and nothing stays beside them. A folder at a file's path refuses it wherever
// the tests run; a file or folder made immutable (also as root) only where the file
// system and the process allow that mark.
TEST(StoreSave, ARefusedWriteLeavesBothFilesOfTheOldSave)
{
    struct Case {
        const char* what;
        const char* refused;  // the file the message names
        std::function<std::unique_ptr<tvtest::ImmutableFile>(const tvtest::TestRoot&)> refuse;
    };
    auto folderAt = [](const char* rel) {
        return [rel](const tvtest::TestRoot& root) {
            const QString path = root.path(QString::fromUtf8(rel));
            QFile::remove(path);
            QDir().mkpath(path + QStringLiteral("/kept"));
            return std::unique_ptr<tvtest::ImmutableFile>();
        };
    };
    auto immutable = [](const char* rel) {
        return [rel](const tvtest::TestRoot& root) {
            return std::make_unique<tvtest::ImmutableFile>(root.path(QString::fromUtf8(rel)));
        };
    };
    const Case cases[] = {
        {"a folder at the element file", "WorkData/KariSave-1.txt", folderAt("WorkData/KariSave-1.txt")},
        {"a folder at the item-set file", "List/KoumokuData.ini", folderAt("List/KoumokuData.ini")},
        {"the element file immutable", "WorkData/KariSave-1.txt", immutable("WorkData/KariSave-1.txt")},
        {"the item-set file immutable", "List/KoumokuData.ini", immutable("List/KoumokuData.ini")},
        {"List/ takes no new file", "List/KoumokuData.ini", immutable("List")},
        {"WorkData/ takes no new file", "WorkData/KariSave-1.txt", immutable("WorkData")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestRoot root;
        TwoFiles files(root);
        const bool folder = QString::fromUtf8(c.what).startsWith(QStringLiteral("a folder"));
        const QString before = folder ? QString() : files.state();
        std::unique_ptr<tvtest::ImmutableFile> mark = c.refuse(root);
        if (mark && !mark->isSet()) {
            std::fprintf(stderr, "skipped: %s (files can't be made immutable here)\n", c.what);
            continue;
        }
        MessageScript msgs;
        EXPECT_FALSE(SaveMainData(1));
        EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + root.path(QString::fromUtf8(c.refused))});
        mark.reset();
        if (folder) {
            // The folder stays, and the other file holds the old save.
            EXPECT_TRUE(QDir(root.path(QString::fromUtf8(c.refused) + QStringLiteral("/kept"))).exists());
            const bool mainRefused = QString::fromUtf8(c.refused) == kMainRel;
            EXPECT_EQ(mainRefused ? root.readBytes(kSetsRel) : root.readBytes(kMainRel),
                      mainRefused ? files.oldSets : files.oldMain);
        } else {
            EXPECT_EQ(files.state(), QStringLiteral("old+old"));
            EXPECT_EQ(files.strays(), QStringList());
        }
    }
}

// A FIFO, a folder or a device (a link to one too) where a file of the store's save stands:
// the save is refused as a write that failed, before anything is written; what stands there
// stays, and the other file keeps the old save.
TEST(StoreSave, AFileThatIsNoPlainFileIsRefusedAndLeftAsItWas)
{
    for (const QString& rel : {kMainRel, kSetsRel}) {
        SCOPED_TRACE(rel.toStdString());
        tvtest::TestRoot root;
        TwoFiles files(root);
        QTemporaryDir aside;
        const QString path = root.path(rel);
        for (const tvtest::OddCase& odd : tvtest::kOddTargets) {
            SCOPED_TRACE(odd.what);
            ASSERT_TRUE(QFile::remove(path) || !QFileInfo::exists(path));
            tvtest::CheckRefusedAt(odd, path, aside.path(), [](const QString&) { return SaveMainData(1); });
            EXPECT_EQ(rel == kMainRel ? root.readBytes(kSetsRel) : root.readBytes(kMainRel),
                      rel == kMainRel ? files.oldSets : files.oldMain);
            EXPECT_FALSE(QFileInfo::exists(SaveJournalPath()));
            tvtest::RemoveOdd(path);
        }
    }
}

// The disk fills while the element file, the item-set file or the journal is written:
// neither file changes and the message names the file that did not fit.
TEST(StoreSave, AFullDiskLeavesBothFilesOfTheOldSave)
{
    tvtest::TestRoot sizesRoot;
    const TwoFiles sizes(sizesRoot);
    const struct {
        qint64 room;
        QString refused;
    } cases[] = {
        {0, kMainRel},
        {sizes.newMain.size() - 1, kMainRel},
        {sizes.newMain.size() + 10, kSetsRel},
        {sizes.newMain.size() + sizes.newSets.size(), QStringLiteral("WorkData/Saving.ini")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        tvtest::TestRoot root;
        TwoFiles files(root);
        MessageScript msgs;
        {
            FullDisk full(root.root(), c.room);
            EXPECT_FALSE(SaveMainData(1));
        }
        EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + root.path(c.refused)});
        EXPECT_EQ(files.state(), QStringLiteral("old+old"));
        EXPECT_EQ(files.strays(), QStringList());
        // With room again the same store saves.
        msgs.clear();
        ASSERT_TRUE(SaveMainData(0));
        EXPECT_EQ(files.state(), QStringLiteral("new+new"));
    }
}

// The bytes of a file can't be made (memory ran out, a thread of the side-by-side rows was
// refused): the save fails as a refused write does, with both old files and nothing beside.
TEST(StoreSave, BytesThatCannotBeMadeLeaveBothFilesOfTheOldSave)
{
    const std::function<void()> badAlloc = [] { throw std::bad_alloc(); };
    const std::function<void()> refusedThread = [] {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    const struct {
        const char* what;
        bool inSets;  // else in the element file
        int piecesBefore;
        std::function<void()> fail;
    } cases[] = {
        {"memory, at the element file's start", false, 0, badAlloc},
        {"a refused thread, within the element file", false, 2, refusedThread},
        {"memory, within the item-set file", true, 1, badAlloc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestRoot root;
        TwoFiles files(root);
        auto produce = [&](const QByteArray& bytes, bool fails) {
            return [&c, bytes, fails](const PieceWriter& write) {
                if (!fails) {
                    write(bytes);
                    return;
                }
                for (int k = 0; k < c.piecesBefore; ++k)
                    write(bytes.left(1));
                c.fail();
            };
        };
        MessageScript msgs;
        bool ok = true;
        EXPECT_NO_THROW(ok = SaveTogetherJournaled({{files.main(), produce(files.newMain, !c.inSets)},
                                                    {files.sets(), produce(files.newSets, c.inSets)}}));
        EXPECT_FALSE(ok);
        EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + (c.inSets ? files.sets() : files.main())});
        EXPECT_EQ(files.state(), QStringLiteral("old+old"));
        EXPECT_EQ(files.strays(), QStringList());
    }
}

// Memory runs out once both temporary files are written: while the place the old element
// file or the old item sets are kept aside in is named, while the journal is made, or
// right after the journal is written. The save fails as a refused write of the file it
// was at, with both files of the old save, nothing beside them (no temporary file, no
// journal) and the store in memory as it was: a text whose line break the file leaves
// out keeps it until a save succeeds.
TEST(StoreSave, MemoryThatRunsOutOnceTheTemporaryFilesAreWrittenLeavesBothFilesOfTheOldSave)
{
    const struct {
        const char* what;
        int allocation;  // the one of the save's allocations after its temporary files that fails
        bool afterJournal;
        const char* refused;  // the file the message names
    } cases[] = {
        {"naming where the old element file is kept", 1, false, "WorkData/KariSave-1.txt"},
        {"naming where the old item sets are kept", 2, false, "List/KoumokuData.ini"},
        {"making the journal", 3, false, "WorkData/Saving.ini"},
        {"right after the journal is written", 0, true, "WorkData/Saving.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestRoot root;
        TwoFiles files(root);
        MainDList[0].Info[4] = QStringLiteral("a\r\nb");
        int allocations = 0;
        SaveAllocationHook = [&] {
            if (++allocations == c.allocation)
                throw std::bad_alloc();
        };
        bool thrown = false;
        StepHookGuard step([&] {
            if (c.afterJournal && !thrown && QFileInfo::exists(SaveJournalPath())) {
                thrown = true;
                throw std::bad_alloc();
            }
        });
        MessageScript msgs;
        bool saved = true;
        EXPECT_NO_THROW(saved = SaveMainData(1));
        SaveAllocationHook = nullptr;
        EXPECT_TRUE(c.afterJournal ? thrown : allocations >= c.allocation);
        EXPECT_FALSE(saved);
        ASSERT_EQ(msgs.messages.size(), 1);
        EXPECT_EQ(msgs.messages[0].text, kWriteFailed + root.path(QString::fromUtf8(c.refused)));
        EXPECT_EQ(msgs.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(files.state(), QStringLiteral("old+old"));
        EXPECT_EQ(files.strays(), QStringList());
        EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:新室"));
        EXPECT_EQ(MainDList[0].Info[4], QStringLiteral("a\r\nb"));
        // With memory again the same store saves, and the text loses its break as the
        // file does.
        SaveStepHook = nullptr;
        msgs.clear();
        ASSERT_TRUE(SaveMainData(0));
        EXPECT_TRUE(msgs.messages.isEmpty());
        EXPECT_EQ(files.strays(), QStringList());
        EXPECT_EQ(MainDList[0].Info[4], QStringLiteral("ab"));
    }
}

// A large store is saved in pieces made side by side by as many threads as there are cores
// to run on, the saving thread counted (it writes the pieces and makes some too): on one
// core it saves alone. The file holds the bytes of a save made in turn.
TEST(StoreSave, ALargeSaveKeepsNoMoreThreadsBusyThanThereAreCores)
{
    if (tvtest::kThreadSanitizer)
        GTEST_SKIP() << "the tool's own threads come and go beside the save's";
    tvtest::TestRoot root;
    const QList<MainDRec> store = LargeStore();
    QList<MainDRec> inTurn = store;
    const QByteArray bytes = MainDataBytes(inTurn);
    ASSERT_GT(bytes.size(), 4 * (1 << 20));
    const int cores = UsableCores();
    const int threadsBefore = tvtest::ThreadsOfThisProcess();
    for (const int given : {1, 2, 4}) {
        SCOPED_TRACE(given);
        if (given > cores) {
            std::fprintf(stderr, "skipped: %d cores (this machine gives %d)\n", given, cores);
            continue;
        }
        const tvtest::NarrowedCores narrowed(given);
        ASSERT_TRUE(narrowed.narrowed());
        MainDList = store;
        const int base = tvtest::ThreadsOfThisProcessOnceSettled(threadsBefore);
        int most = 0;
        {
            ThreadsAtWrites seen(root.path(QStringLiteral("WorkData")));
            ASSERT_TRUE(SaveMainData(0));
            most = seen.most();
        }
        EXPECT_EQ(root.readBytes(kMainRel), bytes);
        EXPECT_LE(most - base, given - 1);
        if (given > 1) {
            EXPECT_GE(most - base, 1);
        }
    }
    MainDList.clear();
}

// Every temporary file written, the element file already in place, and then the item
// sets can't take theirs: the element file is put back.
TEST(StoreSave, ASecondFileThatCannotBePutInPlacePutsTheFirstBack)
{
    tvtest::TestRoot root;
    TwoFiles files(root);
    bool taken = false;
    StepHookGuard hook([&] {
        if (!taken && QFileInfo::exists(SaveJournalPath())) {
            TakeAwayTheTemporaryOfTheSets(root);
            taken = true;
        }
    });
    MessageScript msgs;
    EXPECT_FALSE(SaveMainData(1));
    EXPECT_TRUE(taken);
    EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + files.sets()});
    EXPECT_EQ(files.state(), QStringLiteral("old+old"));
    EXPECT_EQ(files.strays(), QStringList());
}

// The program stopped at every step of a save, of a save that fails at its last file and
// undoes itself, and of the completion at the next start: after the next start both files
// are of one save (the new one once its journal was written, unless the save failed), and
// nothing stays beside them.
TEST(StoreSave, AStopAtAnyMomentLeavesBothFilesOfOneSave)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the save fails at its last file" : "the save succeeds");
        const int stops = EachStoppedSave(
            failing,
            [&](const tvtest::TestRoot&, TwoFiles& files) {
                // Once the journal is written the save is settled as the run would have.
                const bool committed = !failing
                    && (QFileInfo::exists(SaveJournalPath()) || files.state() == QStringLiteral("new+new"));
                // The start after the stop is itself stopped, again and again, each time one
                // step further into its own work.
                for (int m = 1; StoppedAtStep(m, [] { CompleteUnfinishedSave(); }); ++m) {
                }
                Restart();
                EXPECT_EQ(files.state(), committed ? QStringLiteral("new+new") : QStringLiteral("old+old"));
                EXPECT_EQ(files.strays(), QStringList());
                // The next save after the start saves both.
                MessageScript quiet;
                ASSERT_TRUE(SaveMainData(0));
                EXPECT_EQ(files.state(), QStringLiteral("new+new"));
            },
            [&](TwoFiles& files) {
                EXPECT_EQ(files.state(), failing ? QStringLiteral("old+old") : QStringLiteral("new+new"));
                EXPECT_EQ(files.strays(), QStringList());
            });
        EXPECT_GE(stops, 6);
    }
}

// A save the last run could not complete is completed before the next save writes
// anything; a journal that names files in no form a save writes is reported and left.
TEST(StoreSave, AnUnfinishedSaveIsCompletedBeforeTheNext)
{
    tvtest::TestRoot root;
    TwoFiles files(root);
    // Stopped with the element file in place and the item sets not yet.
    const bool stopped = StoppedAtStep(1, [&] {
        const std::function<void()> stop = SaveStepHook;
        SaveStepHook = [&, stop] {
            if (root.readBytes(kMainRel) == files.newMain)
                stop();
        };
        SaveMainData(0);
    });
    ASSERT_TRUE(stopped);
    ASSERT_EQ(files.state(), QStringLiteral("new+old"));
    // The next save (of the same store, as the program was stopped with it) completes it
    // first and then saves again.
    MessageScript msgs;
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(files.state(), QStringLiteral("new+new"));
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(files.strays(), QStringList());

    const QByteArray fresh = tvtest::FreshField(files.newMain);
    const QByteArray bad[] = {
        tvtest::JournalOf({{QStringLiteral("WorkData/KariSave-1.txt"), QStringLiteral("KariSave-1.txt.abc"),
                    QStringLiteral("KariSave-1.txt.~tollvane-abc123"), "1", fresh}}),
        tvtest::JournalOf({{QStringLiteral("../KariSave-1.txt"), QStringLiteral("KariSave-1.txt.~tollvane-abc123"),
                    QStringLiteral("KariSave-1.txt.~tollvane-ghi456"), "1", fresh}}),
        tvtest::JournalOf({{QStringLiteral("WorkData/KariSave-1.txt"), QStringLiteral("ZumenName.ini.~tollvane-abc123"),
                    QStringLiteral("KariSave-1.txt.~tollvane-ghi456"), "1", fresh}}),
        QByteArray("WorkData/KariSave-1.txt\r\nKariSave-1.txt.~tollvane-abc123\r\n"),
    };
    for (const QByteArray& journal : bad) {
        SCOPED_TRACE(journal.toStdString());
        root.writeBytes(QStringLiteral("WorkData/Saving.ini"), journal);
        msgs.clear();
        EXPECT_FALSE(CompleteUnfinishedSave());
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("ファイルを読み込めませんでした。\r\n")
                                            + root.path(QStringLiteral("WorkData/Saving.ini"))});
        msgs.clear();
        EXPECT_FALSE(SaveMainData(0));
        EXPECT_EQ(files.state(), QStringLiteral("new+new"));
    }
}

// Memory runs out at each step of the start that settles a save the last run left
// unfinished, one to complete (stopped with the element file in place) and one being
// undone: as the start reads the files its journal names, as it looks at each, and right
// after each change it makes on disk. The start goes on after one message, a refused write
// (of the journal left for the next start, or of the file a completion could not put in
// place and so undid), unless the work was done; the next start leaves both files of one
// save and nothing beside them, and a save after it saves both.
TEST(StoreSave, MemoryThatRunsOutWhileAStartSettlesASaveLeavesItToTheNextStart)
{
    for (const bool undoing : {false, true}) {
        SCOPED_TRACE(undoing ? "a save being undone" : "a save to complete");
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE(k);
            tvtest::TestRoot root;
            TwoFiles files(root);
            ASSERT_TRUE(StoppedWithASaveToSettle(root, files, undoing));
            int count = 0;
            const auto runOut = [&] {
                if (++count == k)
                    throw std::bad_alloc();
            };
            SaveAllocationHook = runOut;
            MessageScript msgs;
            bool settled = false;
            {
                StepHookGuard step(runOut);
                EXPECT_NO_THROW(settled = CompleteUnfinishedSave());
            }
            SaveAllocationHook = nullptr;
            if (count < k) {
                EXPECT_TRUE(settled);
                EXPECT_TRUE(msgs.messages.isEmpty());
                EXPECT_EQ(files.state(), undoing ? QStringLiteral("old+old") : QStringLiteral("new+new"));
                EXPECT_EQ(files.strays(), QStringList());
                break;
            }
            // Settled exactly when no journal is left for the next start.
            EXPECT_EQ(settled, !JournalLeft());
            if (!settled) {
                ASSERT_EQ(msgs.messages.size(), 1);
                EXPECT_TRUE(msgs.messages[0].text.startsWith(kWriteFailed)) << msgs.messages[0].text.toStdString();
                EXPECT_EQ(msgs.messages[0].title, QStringLiteral("確認"));
            } else if (!msgs.messages.isEmpty()) {
                // A file the completion could not put in place: the save was undone, and
                // the file is named.
                EXPECT_FALSE(undoing);
                ASSERT_EQ(msgs.messages.size(), 1);
                EXPECT_TRUE(msgs.messages[0].text.startsWith(kWriteFailed)) << msgs.messages[0].text.toStdString();
                EXPECT_EQ(files.state(), QStringLiteral("old+old"));
            }
            Restart();
            const QString state = files.state();
            EXPECT_TRUE(state == QStringLiteral("old+old") || state == QStringLiteral("new+new")) << state.toStdString();
            if (undoing) {
                EXPECT_EQ(state, QStringLiteral("old+old"));
            }
            EXPECT_EQ(files.strays(), QStringList());
            msgs.clear();
            ASSERT_TRUE(SaveMainData(0));
            EXPECT_EQ(files.state(), QStringLiteral("new+new"));
        }
        EXPECT_GE(k, 5);
    }
}

// The C allocator itself runs out at each allocation of the start that settles a save the
// last run left unfinished (one to complete, one being undone), once or from then on until
// the failure is shown. The start never throws: it settles the save, or leaves a journal
// for the next start and says so in one message (a refused write of the journal, or, when
// not even that could be made, that memory ran out); settled exactly when no journal is
// left. The next start leaves both files of one save and nothing beside them.
TEST(StoreSave, TheCAllocatorRunningOutWhileAStartSettlesASaveLeavesItToTheNextStart)
{
    if (!tvtest::kFailingMallocAvailable)
        GTEST_SKIP() << tvtest::kFailingMallocSkip;
    for (const bool undoing : {false, true}) {
        SCOPED_TRACE(undoing ? "a save being undone" : "a save to complete");
        tvtest::TestRoot root;
        TwoFiles files(root);
        ASSERT_TRUE(StoppedWithASaveToSettle(root, files, undoing));
        // The two folders as the stop left them, laid again for each run of the start.
        QMap<QString, QByteArray> left;
        for (const QString& folder : {QStringLiteral("WorkData"), QStringLiteral("List")})
            for (const QString& name : QDir(root.path(folder)).entryList(QDir::Files | QDir::Hidden))
                left.insert(folder + QLatin1Char('/') + name, root.readBytes(folder + QLatin1Char('/') + name));
        const auto layAgain = [&] {
            for (const QString& folder : {QStringLiteral("WorkData"), QStringLiteral("List")})
                for (const QString& name : QDir(root.path(folder)).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(root.path(folder + QLatin1Char('/') + name));
            for (auto it = left.cbegin(); it != left.cend(); ++it)
                root.writeBytes(it.key(), it.value());
        };
        for (const bool forGood : {false, true}) {
            SCOPED_TRACE(forGood ? "from then on" : "once");
            int unsettled = 0;
            for (long k = 1;; ++k) {
                SCOPED_TRACE(k);
                layAgain();
                tvtest::MemoryBackAtMessage msgs;
                bool settled = false;
                bool thrown = false;
                bool failed = false;
                {
                    tvtest::FailingMalloc memory(k, forGood);
                    try {
                        settled = CompleteUnfinishedSave();
                    } catch (...) {
                        thrown = true;
                    }
                    failed = memory.failed();
                }
                EXPECT_FALSE(thrown);
                EXPECT_EQ(settled, !JournalLeft());
                if (!settled) {
                    ++unsettled;
                    ASSERT_EQ(msgs.messages.size(), 1);
                    const QString& text = msgs.messages[0].text;
                    EXPECT_TRUE(text.startsWith(kWriteFailed) || (forGood && text == kOutOfMemoryMessage))
                        << text.toStdString();
                } else if (!msgs.messages.isEmpty()) {
                    // Completing, a file could not be put in place: the save was undone
                    // and the file is named.
                    EXPECT_FALSE(undoing);
                    ASSERT_EQ(msgs.messages.size(), 1);
                    EXPECT_TRUE(msgs.messages[0].text.startsWith(kWriteFailed)) << msgs.messages[0].text.toStdString();
                    EXPECT_EQ(files.state(), QStringLiteral("old+old"));
                }
                Restart();
                const QString state = files.state();
                EXPECT_EQ(state, undoing || state == QStringLiteral("old+old") ? QStringLiteral("old+old")
                                                                               : QStringLiteral("new+new"));
                if (!failed) {
                    EXPECT_TRUE(settled);
                    EXPECT_EQ(state, undoing ? QStringLiteral("old+old") : QStringLiteral("new+new"));
                }
                EXPECT_EQ(files.strays(), QStringList());
                if (!failed)
                    break;
            }
            EXPECT_GE(unsettled, 5);
        }
    }
}

// A save stopped at each of its steps, and the start after it can't settle it: memory
// runs out whenever it tries, or its journal can't be read. The start says what failed and
// which save is unfinished. While it stays so, a load of the store or of the item sets
// shows nothing of files that may be missing (kept aside) or of two saves, and no save
// writes the empty store over them; once memory is back, the next load settles the save,
// and both files are of one save.
TEST(StoreSave, AnUnsettledSaveIsNeitherLoadedNorSavedOver)
{
    enum class Failure { Memory, UnreadableJournal };
    const struct {
        const char* what;
        Failure failure;
    } failures[] = {
        {"memory runs out whenever it is settled", Failure::Memory},
        {"its journal can't be read", Failure::UnreadableJournal},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        int unsettled = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            tvtest::TestRoot root;
            TwoFiles files(root);
            if (!StoppedAtStep(k, [] { SaveMainData(0); }))
                break;
            const QString journal = root.path(QStringLiteral("WorkData/Saving.ini"));
            std::unique_ptr<tvtest::UnreadableFile> unreadable;
            if (f.failure == Failure::UnreadableJournal && JournalLeft())
                unreadable = std::make_unique<tvtest::UnreadableFile>(journal);
            if (f.failure == Failure::Memory)
                SaveAllocationHook = [] { throw std::bad_alloc(); };
            // The start.
            MessageScript msgs;
            const bool settled = CompleteUnfinishedSave();
            if (!settled)
                TellUnfinishedSave();
            RemoveLeftoverTemporaries();
            EXPECT_EQ(settled, !JournalLeft());
            if (!settled) {
                ++unsettled;
                const bool memory = f.failure == Failure::Memory;
                const QString named = memory ? QStringLiteral("\r\n") + files.main() + QStringLiteral("\r\n") + files.sets()
                                             : QString();
                EXPECT_EQ(msgs.texts(), (QStringList{(memory ? kWriteFailed : kReadFailed) + journal,
                                                     kUnfinishedSaveMessage + QStringLiteral("\r\n") + journal + named}));
            }
            // While it stays unsettled, nothing of its files is read.
            const bool loaded = LoadMainData();
            EXPECT_EQ(loaded, settled);
            if (loaded) {
                ASSERT_EQ(MainDList.size(), 1);
                EXPECT_TRUE(MainDList[0].Name == QStringLiteral("1:旧室") || MainDList[0].Name == QStringLiteral("1:新室"));
            } else {
                EXPECT_TRUE(MainDList.isEmpty());
            }
            EXPECT_EQ(LoadKoumokuData(0), settled);
            EXPECT_EQ(KoumokuDataHeld(), settled);
            if (!settled) {
                EXPECT_TRUE(KoumokuDList.isEmpty());
            }
            // Memory back, the journal readable: the store that was not loaded is not saved.
            SaveAllocationHook = nullptr;
            unreadable.reset();
            msgs.clear();
            EXPECT_EQ(SaveMainData(0), settled);
            if (!settled) {
                EXPECT_EQ(msgs.texts(), QStringList{kReadFailed + files.main()});
                EXPECT_TRUE(JournalLeft());
            }
            // The next load settles the save first, and reads both files of one save.
            msgs.clear();
            ASSERT_TRUE(LoadMainData());
            EXPECT_FALSE(JournalLeft());
            EXPECT_TRUE(msgs.messages.isEmpty());
            if (!settled) {
                const QString state = files.state();
                EXPECT_TRUE(state == QStringLiteral("old+old") || state == QStringLiteral("new+new")) << state.toStdString();
            }
            EXPECT_EQ(files.strays(), QStringList());
            ASSERT_EQ(MainDList.size(), 1);
            ASSERT_TRUE(LoadKoumokuData(0));
            ASSERT_EQ(KoumokuDList.size(), 1);
            const bool newStore = MainDList[0].Name == QStringLiteral("1:新室");
            EXPECT_TRUE(newStore || MainDList[0].Name == QStringLiteral("1:旧室"));
            EXPECT_EQ(KoumokuDList[0].Items.size(), newStore ? 2 : 1);
        }
        EXPECT_GE(unsettled, 4);
    }
}

// The start-up removes the temporary files a stopped save of the program left beside the
// files of the tree, known by the mark in their names (letter case aside, the file they
// belong to looked up letter case aside too), and nothing else: no name of another form
// (a user's copy, or a name of the form the previous version gave), no name beside a file
// that is not the program's, no folder or link, no name a journal still gives.
TEST(StoreSave, StartUpRemovesOnlyTheTemporaryFilesOfItsOwnFiles)
{
    tvtest::TestRoot root;
    root.writeLines(QStringLiteral("WorkData/ZumenName.ini"), {QStringLiteral("ZZKai,1,平面図,1,1,")});
    root.writeLines(QStringLiteral("set/Linecolor.ini"), {QStringLiteral("0,0,0")});
    root.writeLines(QStringLiteral("Data/P1/P1.qzw"), {QStringLiteral("Kihon,*,,,,,")});
    root.writeLines(QStringLiteral("Data/P1/memo.txt"), {QStringLiteral("memo")});
    root.writeLines(QStringLiteral("Data/P2/p2.QZW"), {QStringLiteral("Kihon,*,,,,,")});
    const struct {
        const char* rel;
        bool goes;
    } cases[] = {
        {"WorkData/ZumenName.ini.~tollvane-k3x9qa", true},
        {"WorkData/KariSave-3.txt.~tollvane-000000", true},  // a work file, not written yet
        {"WorkData/Saving.ini.~tollvane-zzzzzz", true},
        {"List/KoumokuData.ini.~tollvane-a1b2c3", true},
        {"set/Linecolor.ini.~tollvane-q9w8e7", true},
        {"Data/P1/P1.qzw.~tollvane-mnopqr", true},
        // Letter case aside, as a disk that shows the names in another case gives them.
        {"WorkData/ZUMENNAME.INI.~TOLLVANE-K3X9QB", true},
        {"set/linecolor.ini.~tollvane-q9w8e8", true},
        {"Data/P1/P1.QZW.~Tollvane-Mnopqs", true},
        {"Data/P2/P2.qzw.~tollvane-abc123", true},  // the project file is spelt "p2.QZW"
        // Names of another form.
        {"WorkData/ZumenName.ini.AbCdEf", false},  // the previous version's form
        {"Data/P1/P1.qzw.MnOpQr", false},
        {"WorkData/ZumenName.ini.bak", false},
        {"WorkData/ZumenName.ini.~tollvane-k3x9q", false},
        {"WorkData/ZumenName.ini.~tollvane-k3x9qa7", false},
        {"WorkData/ZumenName.ini.~tollvane-k3x_qa", false},
        {"WorkData/ZumenName.ini.~tollvane-k3x9qä", false},
        {"WorkData/ZumenName.ini.tollvane-k3x9qa", false},
        {"WorkData/ZumenName.ini~tollvane-k3x9qa", false},
        {"WorkData/ZumenName.ini.~tollvane_k3x9qa", false},
        {"WorkData/ZumenName.ini.~tollvan-k3x9qab", false},
        {"WorkData/.~tollvane-k3x9qa", false},  // of no name
        // Beside no file of the program's.
        {"WorkData/other.ini.~tollvane-k3x9qa", false},
        {"set/unknown.ini.~tollvane-k3x9qa", false},
        {"Data/P1/memo.txt.~tollvane-k3x9qa", false},
        {"Data/P1/P3.qzw.~tollvane-k3x9qa", false},
        {"Data/ZumenName.ini.~tollvane-k3x9qa", false},
    };
    for (const auto& c : cases)
        root.writeBytes(QString::fromUtf8(c.rel), "x");
    // A folder and a link of that form, and the temporary files a journal still names (one
    // also in another case).
    QDir().mkpath(root.path(QStringLiteral("WorkData/ZumenName.ini.~tollvane-f0lder")));
    ASSERT_TRUE(QFile::link(root.path(QStringLiteral("WorkData/ZumenName.ini")),
                            root.path(QStringLiteral("WorkData/ZumenName.ini.~tollvane-l1nk00"))));
    root.writeBytes(QStringLiteral("WorkData/Saving.ini"),
                    tvtest::JournalOf({{QStringLiteral("WorkData/KariSave-1.txt"),
                                        QStringLiteral("KariSave-1.txt.~tollvane-j0urna"),
                                        QStringLiteral("KariSave-1.txt.~tollvane-backup"), "1",
                                        tvtest::FreshField("new")}}));
    const QStringList named = {QStringLiteral("WorkData/KariSave-1.txt.~tollvane-j0urna"),
                               QStringLiteral("WorkData/KariSave-1.txt.~tollvane-backup"),
                               QStringLiteral("WorkData/KariSave-1.txt.~TOLLVANE-J0URNA")};
    for (const QString& rel : named)
        root.writeBytes(rel, "journaled");

    QStringList removed = RemoveLeftoverTemporaries();
    removed.sort();
    QStringList goes;
    for (const auto& c : cases) {
        EXPECT_EQ(QFileInfo::exists(root.path(QString::fromUtf8(c.rel))), !c.goes) << c.rel;
        if (c.goes)
            goes.append(root.path(QString::fromUtf8(c.rel)));
    }
    goes.sort();
    EXPECT_EQ(removed, goes);
    EXPECT_TRUE(QFileInfo(root.path(QStringLiteral("WorkData/ZumenName.ini.~tollvane-f0lder"))).isDir());
    EXPECT_TRUE(QFileInfo(root.path(QStringLiteral("WorkData/ZumenName.ini.~tollvane-l1nk00"))).isSymLink());
    for (const QString& rel : named)
        EXPECT_EQ(root.readBytes(rel), "journaled") << rel.toStdString();
    for (const char* kept : {"WorkData/ZumenName.ini", "set/Linecolor.ini", "Data/P1/P1.qzw", "Data/P1/memo.txt",
                             "Data/P2/p2.QZW"})
        EXPECT_TRUE(QFileInfo::exists(root.path(QString::fromUtf8(kept)))) << kept;
}

// The journal's check of bytes is XXH64 with seed 0, also across its 32-byte stripes and
// whatever the pieces the bytes come in.
TEST(StoreSave, TheJournalsCheckIsXxh64InPiecesOfAnySize)
{
    QByteArray long771;
    for (int n = 0; n < 3; ++n)
        for (int b = 0; b < 256; ++b)
            long771.append(char(b));
    long771.append("xyz");
    const struct {
        QByteArray bytes;
        const char* check;
    } cases[] = {
        {"", "ef46db3751d8e999"},
        {"a", "d24ec4f1a98c6e5b"},
        {"abc", "44bc2cf5ad770999"},
        {"Nobody inspects the spammish repetition", "fbcea83c8a378bf1"},
        {long771, "e921a1b45bd779f8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JournalCheck(c.bytes), QString::fromLatin1(c.check)) << c.bytes.size();
    // Handed on in pieces of any size, the check is that of the bytes whole.
    for (int piece = 1; piece <= 70; ++piece) {
        ByteCheck check;
        for (qsizetype at = 0; at < long771.size(); at += piece)
            check.add(long771.constData() + at, size_t(std::min<qsizetype>(piece, long771.size() - at)));
        EXPECT_EQ(check.size(), quint64(long771.size()));
        EXPECT_EQ(check.value(), 0xe921a1b45bd779f8ULL) << piece;
    }
}

// A journal may name the element store's work file and the item sets' file alone, in the
// folders the save writes them to, with temporary and kept names of the form the save
// gives them, each a plain file where it stands. A journal crafted to name anything else,
// through a link to a folder outside the tree, a link in place of a file, another file of
// the tree or a name of another form, is refused as unreadable, to the letter of the
// message: nothing in the tree or outside it is renamed, removed or written, no leftover is
// cleared, and the store is not loaded. The same journal naming the plain files settles.
TEST(StoreSave, AJournalNamesOnlyTheFilesASaveWritesInTheFolderItWrites)
{
    const QString main = QStringLiteral("WorkData/KariSave-1.txt");
    const QString temp = QStringLiteral("KariSave-1.txt.~tollvane-abc123");
    const QString kept = QStringLiteral("KariSave-1.txt.~tollvane-ghi456");
    const QByteArray newMain = "ZZ01,MainD,1,alive,内装,1:新室,-1,1\r\n";
    const auto link = [](const QString& target, const QString& at) {
        ASSERT_TRUE(QFile::link(target, at)) << at.toStdString();
    };
    using Lay = std::function<void(const tvtest::TestRoot& root, const QString& outside)>;
    const Lay none = [](const tvtest::TestRoot&, const QString&) {};
    const Lay linkInWorkData = [&](const tvtest::TestRoot& root, const QString& outside) {
        link(outside, root.path(QStringLiteral("WorkData/lnk")));
    };
    const Lay linkInTree = [&](const tvtest::TestRoot& root, const QString& outside) {
        link(outside, root.path(QStringLiteral("lnk")));
    };
    const Lay otherCaseOfWorkData = [&](const tvtest::TestRoot& root, const QString& outside) {
        link(outside, root.path(QStringLiteral("workdata")));
    };
    const Lay otherCaseOfList = [&](const tvtest::TestRoot& root, const QString& outside) {
        link(outside, root.path(QStringLiteral("LIST")));
    };
    const Lay tempLinkedOut = [&](const tvtest::TestRoot& root, const QString& outside) {
        QFile::remove(root.path(QStringLiteral("WorkData/") + temp));
        link(outside + QLatin1Char('/') + temp, root.path(QStringLiteral("WorkData/") + temp));
    };
    const Lay keptLinkedOut = [&](const tvtest::TestRoot& root, const QString& outside) {
        link(outside + QStringLiteral("/victim.txt"), root.path(QStringLiteral("WorkData/") + kept));
    };
    const Lay keptAFolder = [&](const tvtest::TestRoot& root, const QString&) {
        QDir().mkpath(root.path(QStringLiteral("WorkData/") + kept));
    };
    const QByteArray fresh = tvtest::FreshField(newMain);
    const QByteArray hostFresh = tvtest::FreshField("crafted");
    const auto one = [](const QString& file, const QString& t, const QString& k, const QByteArray& existed,
                        const QByteArray& f) { return tvtest::JournalOf({{file, t, k, existed, f}}); };
    const QByteArray good = one(main, temp, kept, "1", fresh);
    const struct {
        const char* what;
        Lay lay;
        QString journal;  // its name in WorkData
        QByteArray bytes;
    } cases[] = {
        {"a folder linked in WorkData", linkInWorkData, QStringLiteral("Saving.ini"),
         one(QStringLiteral("WorkData/lnk/hostname"), QStringLiteral("hostname.~tollvane-abc123"),
             QStringLiteral("hostname.~tollvane-ghi456"), "0", hostFresh)},
        {"a folder linked in WorkData, being undone", linkInWorkData, QStringLiteral("SavingBack.ini"),
         one(QStringLiteral("WorkData/lnk/victim.txt"), QStringLiteral("victim.txt.~tollvane-abc123"),
             QStringLiteral("victim.txt.~tollvane-ghi456"), "1", hostFresh)},
        {"a folder linked in the tree", linkInTree, QStringLiteral("Saving.ini"),
         one(QStringLiteral("lnk/KariSave-1.txt"), temp, kept, "1", fresh)},
        {"the work folder in another case, linked out", otherCaseOfWorkData, QStringLiteral("Saving.ini"),
         one(QStringLiteral("workdata/KariSave-1.txt"), temp, kept, "1", fresh)},
        {"the work folder in another case, linked out, being undone", otherCaseOfWorkData,
         QStringLiteral("SavingBack.ini"), one(QStringLiteral("workdata/KariSave-1.txt"), temp, kept, "1", fresh)},
        {"the list folder in another case, linked out", otherCaseOfList, QStringLiteral("Saving.ini"),
         one(QStringLiteral("LIST/KoumokuData.ini"), QStringLiteral("KoumokuData.ini.~tollvane-abc123"),
             QStringLiteral("KoumokuData.ini.~tollvane-ghi456"), "1", fresh)},
        {"the temporary file a link out", tempLinkedOut, QStringLiteral("Saving.ini"), good},
        {"the kept file a link out, being undone", keptLinkedOut, QStringLiteral("SavingBack.ini"), good},
        {"the kept name a folder", keptAFolder, QStringLiteral("Saving.ini"), good},
        {"the drawing table", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("WorkData/ZumenName.ini"), QStringLiteral("ZumenName.ini.~tollvane-abc123"),
             QStringLiteral("ZumenName.ini.~tollvane-ghi456"), "1", fresh)},
        {"another work file", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("WorkData/KariSave-2.txt"), QStringLiteral("KariSave-2.txt.~tollvane-abc123"),
             QStringLiteral("KariSave-2.txt.~tollvane-ghi456"), "1", fresh)},
        {"a settings file", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("set/KihonInfo.ini"), QStringLiteral("KihonInfo.ini.~tollvane-abc123"),
             QStringLiteral("KihonInfo.ini.~tollvane-ghi456"), "1", fresh)},
        {"the journal itself", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("WorkData/Saving.ini"), QStringLiteral("Saving.ini.~tollvane-abc123"),
             QStringLiteral("Saving.ini.~tollvane-ghi456"), "1", fresh)},
        {"a project file", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("Data/P1/P1.qzw"), QStringLiteral("P1.qzw.~tollvane-abc123"),
             QStringLiteral("P1.qzw.~tollvane-ghi456"), "1", fresh)},
        {"the file without its folder", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("KariSave-1.txt"), temp, kept, "1", fresh)},
        {"the file under the tree's own name", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("Tollvane/WorkData/KariSave-1.txt"), temp, kept, "1", fresh)},
        {"a folder above", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("WorkData/../WorkData/KariSave-1.txt"), temp, kept, "1", fresh)},
        {"an absolute path", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("/tmp/KariSave-1.txt"), temp, kept, "1", fresh)},
        {"a backslash", none, QStringLiteral("Saving.ini"),
         one(QStringLiteral("WorkData\\KariSave-1.txt"), temp, kept, "1", fresh)},
        {"a temporary name too short", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("KariSave-1.txt.~tollvane-abc12"), kept, "1", fresh)},
        {"a temporary name drawn of other characters", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("KariSave-1.txt.~tollvane-abc_12"), kept, "1", fresh)},
        {"a temporary name without its mark", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("KariSave-1.txt.abc123"), kept, "1", fresh)},
        {"a temporary name of the previous form too short", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("KariSave-1.txt.AbCdE"), QStringLiteral("KariSave-1.txt.GhIjKl"), "1", fresh)},
        {"a temporary name of the previous form in one case", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("KariSave-1.txt.abcdef"), QStringLiteral("KariSave-1.txt.GhIjKl"), "1", fresh)},
        {"a temporary name of one form, the kept of the other", none, QStringLiteral("Saving.ini"),
         one(main, temp, QStringLiteral("KariSave-1.txt.GhIjKl"), "1", fresh)},
        {"a temporary name of another file", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("ZumenName.ini.~tollvane-abc123"), kept, "1", fresh)},
        {"a temporary name in another folder", none, QStringLiteral("Saving.ini"),
         one(main, QStringLiteral("../KariSave-1.txt.~tollvane-abc123"), kept, "1", fresh)},
        {"the kept name the temporary one", none, QStringLiteral("Saving.ini"), one(main, temp, temp, "1", fresh)},
        {"the kept name the temporary one letter case aside", none, QStringLiteral("Saving.ini"),
         one(main, temp, temp.toUpper(), "1", fresh)},
        {"existed neither 1 nor 0", none, QStringLiteral("Saving.ini"), one(main, temp, kept, "2", fresh)},
        {"no size", none, QStringLiteral("Saving.ini"),
         one(main, temp, kept, "1", "," + JournalCheck(newMain).toLatin1())},
        {"a size with a sign", none, QStringLiteral("Saving.ini"), one(main, temp, kept, "1", "+" + fresh)},
        {"a check in capitals", none, QStringLiteral("Saving.ini"), one(main, temp, kept, "1", fresh.toUpper())},
        {"the file twice", none, QStringLiteral("Saving.ini"),
         tvtest::JournalOf({{main, temp, kept, "1", fresh}, {main, temp, kept, "1", fresh}})},
        {"a count of two for one file", none, QStringLiteral("Saving.ini"),
         tvtest::JournalOf({{main, temp, kept, "1", fresh}}, "2")},
        {"a count of three", none, QStringLiteral("Saving.ini"),
         tvtest::JournalOf({{main, temp, kept, "1", fresh},
                    {QStringLiteral("List/KoumokuData.ini"), QStringLiteral("KoumokuData.ini.~tollvane-abc123"),
                     QStringLiteral("KoumokuData.ini.~tollvane-ghi456"), "1", fresh},
                    {main, temp, kept, "1", fresh}})},
        {"nothing named", none, QStringLiteral("Saving.ini"), tvtest::JournalOf({}, "0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestRoot root;
        QTemporaryDir outsideDir;
        const QString outside = outsideDir.path();
        // Outside the root: files of the names the journals give, the temporary ones
        // holding the bytes the journal names, so that only the check of names refuses them.
        const QList<QPair<QString, QByteArray>> outsideFiles = {
            {QStringLiteral("hostname"), "outside"},
            {QStringLiteral("hostname.~tollvane-abc123"), "crafted"},
            {QStringLiteral("hostname.~tollvane-ghi456"), "crafted too"},
            {QStringLiteral("victim.txt"), "victim"},
            {QStringLiteral("victim.txt.~tollvane-abc123"), "crafted"},
            {QStringLiteral("victim.txt.~tollvane-ghi456"), "kept victim"},
            {QStringLiteral("KariSave-1.txt"), "outside store"},
            {QStringLiteral("KariSave-1.txt.~tollvane-abc123"), newMain},
            {QStringLiteral("KariSave-1.txt.~tollvane-ghi456"), "outside kept"},
            {QStringLiteral("KoumokuData.ini"), "outside sets"},
            {QStringLiteral("KoumokuData.ini.~tollvane-abc123"), newMain},
            {QStringLiteral("KoumokuData.ini.~tollvane-ghi456"), "outside kept sets"},
        };
        for (const auto& f : outsideFiles) {
            QFile out(QDir(outside).filePath(f.first));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(f.second);
        }
        // In the tree: the old files and the temporary files of the names the journals give.
        root.writeLines(main, {QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1")});
        root.writeLines(QStringLiteral("List/KoumokuData.ini"), {QStringLiteral("ZZKD,KoumokuDM,13,0")});
        root.writeLines(QStringLiteral("WorkData/ZumenName.ini"), {QStringLiteral("ZZKai,1,平面図,1,1,")});
        root.writeLines(QStringLiteral("Data/P1/P1.qzw"), {QStringLiteral("Kihon,*,,,,,")});
        for (const QString& t :
             {QStringLiteral("WorkData/") + temp, QStringLiteral("WorkData/ZumenName.ini.~tollvane-abc123"),
              QStringLiteral("WorkData/KariSave-2.txt.~tollvane-abc123"),
              QStringLiteral("List/KoumokuData.ini.~tollvane-abc123"),
              QStringLiteral("set/KihonInfo.ini.~tollvane-abc123"), QStringLiteral("Data/P1/P1.qzw.~tollvane-abc123")})
            root.writeBytes(t, newMain);
        c.lay(root, outside);
        const QString journal = root.path(QStringLiteral("WorkData/") + c.journal);
        root.writeBytes(QStringLiteral("WorkData/") + c.journal, c.bytes);
        const QMap<QString, QByteArray> tree = tvtest::FolderContents(root.root());
        const QMap<QString, QByteArray> beyond = tvtest::FolderContents(outside);

        MessageScript msgs;
        EXPECT_FALSE(CompleteUnfinishedSave());
        EXPECT_EQ(msgs.texts(), QStringList{kReadFailed + journal});
        EXPECT_EQ(RemoveLeftoverTemporaries(), QStringList());
        msgs.clear();
        TellUnfinishedSave();
        EXPECT_EQ(msgs.texts(), QStringList{kUnfinishedSaveMessage + QStringLiteral("\r\n") + journal});
        msgs.clear();
        EXPECT_FALSE(LoadMainData());
        EXPECT_EQ(tvtest::FolderContents(root.root()), tree);
        EXPECT_EQ(tvtest::FolderContents(outside), beyond);
    }
    // The same journal, naming the plain files, completes the save; so does one the previous
    // version wrote, its names of the form that version gave (a save it left unfinished
    // before the program was upgraded), the old file kept aside going with the settling.
    const struct {
        const char* what;
        QString temp;
        QString kept;
    } forms[] = {
        {"this version's names", temp, kept},
        {"the previous version's names", QStringLiteral("KariSave-1.txt.AbCdEf"),
         QStringLiteral("KariSave-1.txt.GhIjKl")},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.what);
        tvtest::TestRoot root;
        root.writeBytes(QStringLiteral("WorkData/") + f.temp, newMain);
        root.writeLines(QStringLiteral("WorkData/") + f.kept,
                        {QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1")});
        root.writeBytes(QStringLiteral("WorkData/Saving.ini"), one(main, f.temp, f.kept, "1", fresh));
        MessageScript msgs;
        EXPECT_TRUE(CompleteUnfinishedSave());
        EXPECT_TRUE(msgs.messages.isEmpty());
        EXPECT_EQ(root.readBytes(main), newMain);
        EXPECT_EQ(QDir(root.path(QStringLiteral("WorkData"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("KariSave-1.txt")});
    }
}

// A journal is whole or refused: cut at every byte (and so at the end of every line), with
// any one byte changed or any one line taken out, at every step of a save that succeeds
// and of one that fails and is undone, it is refused as unreadable and nothing is renamed
// or removed; whole again, the start settles both files into one save.
TEST(StoreSave, AJournalThatIsNotWholeIsRefused)
{
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the save fails at its last file" : "the save succeeds");
        int journals = 0;
        EachStoppedSave(failing, [&](const tvtest::TestRoot& root, TwoFiles& files) {
            const QString rel = QFileInfo::exists(SaveUndoJournalPath()) ? QStringLiteral("WorkData/SavingBack.ini")
                : QFileInfo::exists(SaveJournalPath())                   ? QStringLiteral("WorkData/Saving.ini")
                                                                         : QString();
            if (rel.isEmpty())
                return;
            ++journals;
            const QByteArray whole = root.readBytes(rel);
            ASSERT_TRUE(whole.endsWith("\r\n"));
            QList<QByteArray> spoilt;
            for (qsizetype cut = 0; cut < whole.size(); ++cut)
                spoilt.append(whole.left(cut));
            for (qsizetype i = 0; i < whole.size(); ++i) {
                QByteArray changed = whole;
                changed[i] = char(changed[i] ^ 1);
                spoilt.append(changed);
            }
            const QList<QByteArray> lines = whole.split('\n');
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                QList<QByteArray> without = lines;
                without.removeAt(i);
                spoilt.append(without.join('\n'));
            }
            const QMap<QString, QByteArray> before = SaveFolders(root);
            for (const QByteArray& bytes : spoilt) {
                SCOPED_TRACE(bytes.toStdString());
                root.writeBytes(rel, bytes);
                MessageScript msgs;
                EXPECT_FALSE(CompleteUnfinishedSave());
                EXPECT_EQ(msgs.texts(), QStringList{kReadFailed + root.path(rel)});
                QMap<QString, QByteArray> after = SaveFolders(root);
                after[rel] = before.value(rel);
                ASSERT_EQ(after, before);
            }
            root.writeBytes(rel, whole);
            Restart();
            const QString state = files.state();
            EXPECT_TRUE(state == QStringLiteral("old+old") || state == QStringLiteral("new+new")) << state.toStdString();
            EXPECT_EQ(files.strays(), QStringList());
        });
        EXPECT_GE(journals, 4);
    }
}

// A save stopped at each of its steps, its temporary and kept files taken away in every
// combination before the next start: the start never leaves files of two saves. A save
// whose every new file is in place or whole in its temporary file is completed; one that
// is not is undone when every old file is in place or kept; a save being undone goes on
// being undone, or is completed should an old file be gone. Where neither can be done the
// start tells it and refuses: nothing is renamed or removed and the store is not loaded.
TEST(StoreSave, AStartSettlesIntoOneSaveWhateverFileBesideIsTakenAway)
{
    const QString main = QStringLiteral("KariSave-1.txt");
    const QString sets = QStringLiteral("KoumokuData.ini");
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the save fails at its last file" : "the save succeeds");
        int refused = 0;
        int completedWithoutAKeptFile = 0;
        EachStoppedSave(failing, [&](const tvtest::TestRoot& root, TwoFiles& files) {
            if (!JournalLeft())
                return;
            const QMap<QString, QByteArray> stopped = SaveFolders(root);
            QStringList beside;
            for (const QString& rel : stopped.keys())
                if (rel.contains(main + QLatin1Char('.')) || rel.contains(sets + QLatin1Char('.')))
                    beside.append(rel);
            // A save to complete is also taken as if it had just been turned into its
            // undoing (its journal renamed), as a file it could not put in place does.
            const bool forward = stopped.contains(QStringLiteral("WorkData/Saving.ini"));
            for (int run = 0; run < (forward ? 2 : 1) << beside.size(); ++run) {
                const int mask = run & ((1 << beside.size()) - 1);
                QMap<QString, QByteArray> left = stopped;
                if (run >> beside.size())
                    left.insert(QStringLiteral("WorkData/SavingBack.ini"), left.take(QStringLiteral("WorkData/Saving.ini")));
                const bool undoing = left.contains(QStringLiteral("WorkData/SavingBack.ini"));
                SCOPED_TRACE(undoing ? "being undone" : "to complete");
                LayAgain(root, left);
                QStringList taken;
                for (int b = 0; b < beside.size(); ++b)
                    if (mask & (1 << b)) {
                        taken.append(beside[b]);
                        QFile::remove(root.path(beside[b]));
                    }
                SCOPED_TRACE(taken.join(QLatin1Char(' ')).toStdString());
                // What the disk holds of each file: its new bytes, its old ones, in place or beside.
                const QMap<QString, QByteArray> now = SaveFolders(root);
                const auto there = [&](const QString& rel, const QByteArray& bytes) {
                    for (auto it = now.cbegin(); it != now.cend(); ++it)
                        if ((it.key() == rel || it.key().startsWith(rel + QLatin1Char('.'))) && it.value() == bytes)
                            return true;
                    return false;
                };
                const bool canComplete = there(kMainRel, files.newMain) && there(kSetsRel, files.newSets);
                const bool canPutBack = there(kMainRel, files.oldMain) && there(kSetsRel, files.oldSets);
                const QString expected = undoing ? (canPutBack ? QStringLiteral("old+old") : canComplete ? QStringLiteral("new+new") : QString())
                                                 : (canComplete ? QStringLiteral("new+new") : canPutBack ? QStringLiteral("old+old") : QString());
                MessageScript msgs;
                const bool settled = CompleteUnfinishedSave();
                if (!settled)
                    TellUnfinishedSave();
                if (expected.isEmpty()) {
                    ++refused;
                    EXPECT_FALSE(settled);
                    ASSERT_FALSE(msgs.messages.isEmpty());
                    EXPECT_TRUE(msgs.messages.first().text.startsWith(kWriteFailed)) << msgs.messages.first().text.toStdString();
                    EXPECT_TRUE(msgs.messages.last().text.startsWith(kUnfinishedSaveMessage));
                    EXPECT_EQ(SaveFolders(root), now);
                    EXPECT_FALSE(LoadMainData());
                    EXPECT_EQ(SaveFolders(root), now);
                    continue;
                }
                EXPECT_TRUE(settled);
                EXPECT_EQ(files.state(), expected);
                if (expected == QStringLiteral("new+new") && !undoing) {
                    EXPECT_TRUE(msgs.messages.isEmpty());
                    for (const QString& rel : taken)
                        if (left.value(rel) == files.oldMain || left.value(rel) == files.oldSets) {
                            ++completedWithoutAKeptFile;
                            break;
                        }
                }
                Restart();
                EXPECT_EQ(files.strays(), QStringList());
            }
        });
        EXPECT_GE(refused, 1);
        if (!failing) {
            EXPECT_GE(completedWithoutAKeptFile, 1);
        }
    }
}

// A store written in many pieces, stopped once its journal is written and before any file
// is put in place, is completed from its temporary file: the journal's check of the new
// bytes is taken across the pieces as they are written.
TEST(StoreSave, ALargeSaveStoppedIsCompletedFromItsTemporaryFile)
{
    tvtest::TestRoot root;
    const QList<MainDRec> store = LargeStore();
    QList<MainDRec> inTurn = store;
    const QByteArray bytes = MainDataBytes(inTurn);
    ASSERT_GT(bytes.size(), 1 << 20);
    MainDList = store;
    ASSERT_TRUE(tvtest::SaveStoppedWhen([] { return QFileInfo::exists(SaveJournalPath()); }, [] { SaveMainData(0); }));
    MainDList.clear();
    EXPECT_FALSE(QFileInfo::exists(root.path(kMainRel)));
    MessageScript msgs;
    EXPECT_TRUE(CompleteUnfinishedSave());
    EXPECT_TRUE(msgs.messages.isEmpty());
    EXPECT_EQ(root.readBytes(kMainRel), bytes);
}

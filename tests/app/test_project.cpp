// The project file and the work files: new, open, save, save as and the item import,
// and that none of them loses data when a file can't be read or written.
#include "app/newfordaform.h"
#include "app/project.h"
#include "app/startform.h"
#include "app/startup.h"
#include "common/heldkey.h"
#include "common/oddfiles.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/zumen.h"

#include <QApplication>
#include <QDate>
#include <QWindow>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using tvtest::TestRoot;


namespace {

const QString kReadFailed = QStringLiteral("ファイルを読み込めませんでした。");
const QString kWriteFailed = QStringLiteral("ファイルに書き込めませんでした。");
const QString kKihon = QStringLiteral("Kihon,*,,,,,");

QByteArray Lines(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray& l : lines)
        out += l + "\r\n";
    return out;
}

QByteArray Sj(const QString& text) { return tv::EncodeCp932(text); }

QByteArray ReadPath(const QString& path) { return tvtest::ReadFile(path); }

// Every work file's bytes, by slot.
QList<QByteArray> WorkBytes()
{
    QList<QByteArray> out;
    for (int i = 0; i < tv::kUsedWorkSlots; ++i)
        out.append(ReadPath(tv::WorkPaths[i]));
    return out;
}

QString BukkenNameIni() { return tv::TreePath({QStringLiteral("set"), QStringLiteral("BukkenName.ini")}); }

bool AnyMessageStartsWith(const tv::MessageScript& msgs, const QString& prefix)
{
    for (const QString& t : msgs.texts())
        if (t.startsWith(prefix))
            return true;
    return false;
}

// A current project "現場A" with some data in its work files, saved once.
struct Project {
    explicit Project(const TestRoot& root) : root(root)
    {
        tv::MessageScript quiet;
        EXPECT_TRUE(tv::CreateBukken(QStringLiteral("現場A")));
        root.writeLines(QStringLiteral("WorkData/KariSave-1.txt"),
                        {QStringLiteral("ZZ01,alive,1,内装,A:1:事務室,-1")});
        root.writeLines(QStringLiteral("List/KoumokuData.ini"),
                        {QStringLiteral("ZZKD,13,0,床･内装･m2･備考･平面積･")});
        EXPECT_TRUE(tv::LoadSaveBukken(2));
        name = tv::BukkenName;
        path = tv::BukkenPath;
    }
    const TestRoot& root;
    QString name;
    QString path;
};

// Everything a failed operation must leave alone.
struct Snapshot {
    Snapshot()
        : work(WorkBytes()), ini(ReadPath(BukkenNameIni())), name(tv::BukkenName),
          path(tv::BukkenPath), file(ReadPath(tv::BukkenPath))
    {
    }
    void expectUnchanged() const
    {
        EXPECT_EQ(WorkBytes(), work);
        EXPECT_EQ(ReadPath(BukkenNameIni()), ini);
        EXPECT_EQ(tv::BukkenName, name);
        EXPECT_EQ(tv::BukkenPath, path);
        EXPECT_EQ(ReadPath(path), file);
    }
    QList<QByteArray> work;
    QByteArray ini;
    QString name;
    QString path;
    QByteArray file;
};

// Runs fn in a child process that is stopped dead, as by a kill, right after the k-th
// work file has been replaced. True when it stopped there.
bool KilledAfterWorkFile(int k, const std::function<void()>& fn)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int n = 0;
        tv::WorkFileReplacedHook = [&](int) {
            if (++n == k)
                ::_exit(42);
        };
        tv::MessageScript quiet;
        fn();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

// The work files a clean open of the project file would give, by slot.
QList<QByteArray> SplitByTag(const QByteArray& file)
{
    QList<QByteArray> out;
    for (int i = 0; i < tv::kUsedWorkSlots; ++i) {
        QByteArray slot;
        for (const QByteArray& line : tv::NonEmptyLines(file))
            if (tv::LineTag(line) == Sj(tv::WorkTags[i]))
                slot += line + "\r\n";
        out.append(slot);
    }
    return out;
}

// Installs a guide-label receiver for the scope and takes it away again, also when a check
// fails.
struct GuideHookGuard {
    explicit GuideHookGuard(std::function<void(const QString&)> hook) { tv::GuideTextHook = std::move(hook); }
    ~GuideHookGuard() { tv::GuideTextHook = nullptr; }
};

} // namespace

TEST(ProjectFile, NewProjectWritesTenKihonLinesAndPlainSaveAddsStartLines)
{
    TestRoot root;
    tv::ZumenList.resize(50);
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("現場A")));

    const QString main = tv::BukkenFilePath(QStringLiteral("現場A"), QStringLiteral("現場A"));
    EXPECT_EQ(tv::BukkenName, QStringLiteral("現場A"));
    EXPECT_EQ(tv::BukkenPath, main);
    EXPECT_TRUE(QFileInfo(main).isAbsolute());
    EXPECT_TRUE(tv::ZumenList.isEmpty());

    const QByteArray first = ReadPath(main);
    EXPECT_EQ(first.size(), 140);
    EXPECT_EQ(first, tvtest::Fixture(QStringLiteral("project/first.qzw")));

    EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")),
              QStringList({QStringLiteral("現場A"), main}));
    // Today's date, year, month and day each at full width.
    const QStringList info = root.readLines(QStringLiteral("Data/現場A/info.ini"));
    ASSERT_EQ(info.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(info[0]).hasMatch()) << info[0].toStdString();
    EXPECT_EQ(QDate::fromString(info[0], QStringLiteral("yyyy/MM/dd")), QDate::currentDate());
    const QList<QByteArray> work = WorkBytes();
    EXPECT_EQ(work[tv::SlotKihon], tvtest::Fixture(QStringLiteral("project/first.qzw")));
    for (int i = 1; i < tv::kUsedWorkSlots; ++i)
        EXPECT_EQ(work[i], QByteArray("start\r\n")) << "slot " << i;

    ASSERT_TRUE(tv::LoadSaveBukken(2));
    const QByteArray saved = ReadPath(main);
    EXPECT_EQ(saved.size(), 210);
    EXPECT_EQ(saved, tvtest::Fixture(QStringLiteral("project/after-save.qzw")));
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("現在作業中のデータを保存しました。"));
    EXPECT_EQ(msgs.messages.last().title, QStringLiteral("確認"));

    // Opening either file gives the ten Kihon lines and ten empty work files.
    for (const char* fixture : {"project/first.qzw", "project/after-save.qzw"}) {
        SCOPED_TRACE(fixture);
        root.writeBytes(QStringLiteral("Data/現場A/現場A.qzw"), tvtest::Fixture(QString::fromLatin1(fixture)));
        ASSERT_TRUE(tv::LoadSaveBukken(1));
        const QList<QByteArray> opened = WorkBytes();
        EXPECT_EQ(opened[tv::SlotKihon], tvtest::Fixture(QStringLiteral("project/first.qzw")));
        for (int i = 1; i < tv::kUsedWorkSlots; ++i) {
            EXPECT_TRUE(QFileInfo::exists(tv::WorkPaths[i])) << "slot " << i;
            EXPECT_TRUE(opened[i].isEmpty()) << "slot " << i;
        }
        EXPECT_EQ(msgs.texts().last(), QStringLiteral("読込みました。"));
    }
}

// The fixture holds lines of every kind: exact tags, "start", an empty line, tags in
// another letter case or with a character more, a line that is only a tag, an unknown
// tag, lines ended by LF alone, and bytes that only survive if carried unchanged.
TEST(ProjectFile, OpenRoutesLinesByExactTag)
{
    TestRoot root;
    Project project(root);
    root.writeBytes(QStringLiteral("Data/現場A/現場A.qzw"), tvtest::Fixture(QStringLiteral("project/routing.qzw")));
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::LoadSaveBukken(1));

    const QByteArray none;
    const struct {
        int slot;
        QByteArray bytes;
    } expected[] = {
        {tv::SlotKihon, Lines({"Kihon,*,,,,,"})},
        {tv::SlotZumenName, Lines({Sj(QStringLiteral("ZZKai,1,平面図,1,1,"))})},
        // Lines of one tag keep their file order, with other tags between them.
        {tv::SlotMainData, Lines({Sj(QStringLiteral("ZZ01,alive,1,内装,A:1:事務室,-1")),
                                  Sj(QStringLiteral("ZZ01,alive,1,内装,A:2:廊下,-1"))})},
        {tv::SlotKousyuTotals, Lines({Sj(QStringLiteral("ZZ02,内装,ビニル床タイル"))})},
        {tv::SlotTategu, none},
        // Carried as bytes: a decode and encode would give 0xFA5C 0xFA5D here.
        {tv::SlotKari4, Lines({QByteArray("ZZ04,\xed\x40\xed\x41,carried as bytes")})},
        {tv::SlotKari5, none},
        {tv::SlotKoumoku, Lines({Sj(QStringLiteral("ZZKD,13,0,ＯＡフロア:t=50･内装･m2･備考･平面積･")),
                                 Sj(QStringLiteral("ZZKD,13,1,床見切り･内装･m･･水平長さ･"))})},
        {tv::SlotTuikaTani, none},
        // A line that is only the tag belongs to the tag.
        {tv::SlotTateguSize, Lines({"ZZTS"})},
        {tv::SlotTuikaKousyu, Lines({Sj(QStringLiteral("ZZKS,追加工種"))})},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(ReadPath(tv::WorkPaths[e.slot]), e.bytes) << "slot " << e.slot;
        EXPECT_TRUE(QFileInfo(tv::WorkPaths[e.slot]).isFile()) << "slot " << e.slot;
    }
    EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")),
              QStringList({project.name, project.path}));
}

TEST(ProjectFile, SaveOpenSaveGivesTheSameFile)
{
    TestRoot root;
    Project project(root);
    root.writeBytes(QStringLiteral("Data/現場A/現場A.qzw"), tvtest::Fixture(QStringLiteral("project/routing.qzw")));
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::LoadSaveBukken(1));
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    const QByteArray first = ReadPath(project.path);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(tv::LoadSaveBukken(1));
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    EXPECT_EQ(ReadPath(project.path), first);
    EXPECT_FALSE(first.contains("start"));
    EXPECT_FALSE(first.contains("\r\n\r\n"));
}

TEST(ProjectFile, SaveKeepsStartAndForeignLinesWhereTheyStandAndOpenRoutesThemAway)
{
    TestRoot root;
    Project project(root);
    tv::MessageScript msgs;
    root.writeBytes(QStringLiteral("WorkData/KariSave-1.txt"),
                    Lines({"ZZ01,a", "start", "", "ZZKD,from slot 2", "ZZ01,b"}));
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"), Lines({"ZZKD,own"}));
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    const QByteArray saved = ReadPath(project.path);
    EXPECT_TRUE(saved.contains(Lines({"ZZ01,a", "start", "ZZKD,from slot 2", "ZZ01,b"})));

    ASSERT_TRUE(tv::LoadSaveBukken(1));
    EXPECT_EQ(root.readBytes(QStringLiteral("WorkData/KariSave-1.txt")), Lines({"ZZ01,a", "ZZ01,b"}));
    EXPECT_EQ(root.readBytes(QStringLiteral("List/KoumokuData.ini")),
              Lines({"ZZKD,from slot 2", "ZZKD,own"}));
}

TEST(ProjectFile, GuideLabelShowsProgressThenClears)
{
    TestRoot root;
    Project project(root);
    tv::MessageScript msgs;
    QStringList guide;
    {
        GuideHookGuard hook([&](const QString& t) { guide.append(t); });
        ASSERT_TRUE(tv::LoadSaveBukken(2));
        ASSERT_TRUE(tv::LoadSaveBukken(1));
        EXPECT_FALSE(tv::LoadSaveBukken(7));
    }
    EXPECT_EQ(guide, QStringList({QStringLiteral("保存中･･･"), QString(),
                                  QStringLiteral("読込中･･･"), QString()}));
}

TEST(ProjectFile, KeysWaitWhileTheGuideLabelRepaints)
{
    TestRoot root;
    Project project(root);
    tv::MessageScript msgs;
    tvtest::HeldKey key;
    QStringList seen;
    {
        GuideHookGuard hook([&](const QString& t) { seen.append(t + QLatin1Char('|') + key.text()); });
        ASSERT_TRUE(tv::LoadSaveBukken(2));
    }
    // The label repainted, the key did not reach the window during the save.
    EXPECT_EQ(seen, QStringList({QStringLiteral("保存中･･･|"), QStringLiteral("|")}));
    EXPECT_FALSE(key.arrived());
    // It is still waiting, and reaches the window once the save is over.
    ASSERT_TRUE(key.release());
    EXPECT_TRUE(key.arrived());
}

TEST(ProjectFile, SaveAsWritesTheCopyAndMakesItCurrent)
{
    TestRoot root;
    Project project(root);
    tv::MessageScript msgs;
    const QByteArray main = ReadPath(project.path);
    tv::RememberCurrentProject();
    tv::BukkenPath = tv::BukkenFilePath(project.name, QStringLiteral("第2案"));
    ASSERT_TRUE(tv::LoadSaveBukken(3));
    EXPECT_EQ(ReadPath(tv::BukkenPath), main);
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("現在作業中のデータを別名で保存しました。"));
    EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")),
              QStringList({project.name, tv::BukkenPath}));
    EXPECT_EQ(tv::BukkenName, project.name);

    // The next plain save writes the copy, not the main file.
    root.writeBytes(QStringLiteral("WorkData/KariSave-5.txt"), Lines({"ZZ05,later"}));
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    EXPECT_TRUE(ReadPath(tv::BukkenPath).contains("ZZ05,later"));
    EXPECT_EQ(ReadPath(project.path), main);
}

TEST(ProjectFile, ItemImportTakesOnlyTheItemLines)
{
    TestRoot root;
    Project project(root);
    root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), tvtest::Fixture(QStringLiteral("project/routing.qzw")));
    root.writeBytes(QStringLiteral("Data/他現場/空.qzw"), tvtest::Fixture(QStringLiteral("project/after-save.qzw")));
    const QList<QByteArray> before = WorkBytes();
    tv::MessageScript msgs;

    ASSERT_TRUE(tv::ImportKoumokuData(root.path(QStringLiteral("Data/他現場/他現場.qzw"))));
    EXPECT_EQ(root.readBytes(QStringLiteral("List/KoumokuData.ini")),
              Lines({Sj(QStringLiteral("ZZKD,13,0,ＯＡフロア:t=50･内装･m2･備考･平面積･")),
                     Sj(QStringLiteral("ZZKD,13,1,床見切り･内装･m･･水平長さ･"))}));
    EXPECT_EQ(msgs.texts().last(), QStringLiteral("読み込みました。"));

    // Without "ZZKD" lines the item sets become empty, and the import still reports.
    msgs.clear();
    ASSERT_TRUE(tv::ImportKoumokuData(root.path(QStringLiteral("Data/他現場/空.qzw"))));
    EXPECT_TRUE(QFileInfo(tv::WorkPaths[tv::SlotKoumoku]).isFile());
    EXPECT_TRUE(root.readBytes(QStringLiteral("List/KoumokuData.ini")).isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("読み込みました。")}));

    // No other work file, and not the current project, is touched.
    const QList<QByteArray> after = WorkBytes();
    for (int i = 0; i < tv::kUsedWorkSlots; ++i) {
        if (i != tv::SlotKoumoku) {
            EXPECT_EQ(after[i], before[i]) << "slot " << i;
        }
    }
    EXPECT_EQ(tv::BukkenPath, project.path);
}

TEST(ProjectFile, OpenThatCannotReadChangesNothing)
{
    const struct {
        const char* what;
        bool makeFolder;  // a folder where the project file should be; else the file is missing
    } cases[] = {{"missing file", false}, {"folder in its place", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRoot root;
        Project project(root);
        const Snapshot before;
        tv::MessageScript msgs;
        const QString other = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
        QDir().mkpath(QFileInfo(other).path());
        if (c.makeFolder)
            QDir().mkpath(other);

        // As the open dialog does: the chosen file becomes current, then open runs.
        tv::RememberCurrentProject();
        tv::BukkenName = QStringLiteral("他現場");
        tv::BukkenPath = other;
        EXPECT_FALSE(tv::LoadSaveBukken(1));

        before.expectUnchanged();
        ASSERT_EQ(msgs.texts().size(), 1);
        EXPECT_TRUE(msgs.texts().first().startsWith(kReadFailed + QStringLiteral("\r\n")));
    }
}

TEST(ProjectFile, OpenThatCannotWriteEverythingPutsTheWorkFilesBack)
{
    const struct {
        const char* what;
        const char* blocker;  // made a folder or a plain file so that the write fails
        bool asFolder;
    } cases[] = {
        {"item work file folder is a plain file", "List", false},
        {"a work file is a folder", "List/TuikaKousyu.ini", true},
        {"BukkenName.ini is a folder", "set/BukkenName.ini", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRoot root;
        Project project(root);
        root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), tvtest::Fixture(QStringLiteral("project/routing.qzw")));
        const QString blocker = root.path(QString::fromLatin1(c.blocker));
        QDir(blocker).removeRecursively();
        QFile::remove(blocker);
        if (c.asFolder)
            QDir().mkpath(blocker);
        else
            root.writeBytes(QString::fromLatin1(c.blocker), "not a folder");
        const Snapshot before;
        tv::MessageScript msgs;

        tv::RememberCurrentProject();
        tv::BukkenName = QStringLiteral("他現場");
        tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
        EXPECT_FALSE(tv::LoadSaveBukken(1));

        before.expectUnchanged();
        EXPECT_FALSE(msgs.texts().contains(QStringLiteral("読込みました。")));
        EXPECT_FALSE(msgs.texts().isEmpty());
    }
}

TEST(ProjectFile, SaveThatFailsKeepsTheOldFileAndReportsNoSuccess)
{
    TestRoot root;
    Project project(root);
    const QByteArray old = ReadPath(project.path);
    root.writeBytes(QStringLiteral("WorkData/KariSave-1.txt"), Lines({"ZZ01,changed"}));
    // A work file that can't be read: saving without it would lose its lines.
    QFile::remove(tv::WorkPaths[tv::SlotKousyuTotals]);
    QDir().mkpath(tv::WorkPaths[tv::SlotKousyuTotals]);
    tv::MessageScript msgs;
    EXPECT_FALSE(tv::LoadSaveBukken(2));
    EXPECT_EQ(ReadPath(project.path), old);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(kReadFailed));
}

TEST(ProjectFile, SaveAsThatCannotWriteKeepsTheOldFileCurrent)
{
    TestRoot root;
    Project project(root);
    const Snapshot before;
    tv::MessageScript msgs;
    const QString copy = tv::BukkenFilePath(project.name, QStringLiteral("写し"));
    QDir().mkpath(copy);  // a folder where the copy must go

    tv::RememberCurrentProject();
    tv::BukkenPath = copy;
    EXPECT_FALSE(tv::LoadSaveBukken(3));
    before.expectUnchanged();
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(kWriteFailed));

    // A plain save of the main file that can't be written: the same message, no success.
    msgs.clear();
    QFile::remove(project.path);
    QDir().mkpath(project.path);
    EXPECT_FALSE(tv::LoadSaveBukken(2));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(kWriteFailed));
}

TEST(ProjectFile, SaveAsThatCannotRecordTheCopyKeepsTheOldFileCurrent)
{
    TestRoot root;
    Project project(root);
    QFile::remove(BukkenNameIni());
    QDir().mkpath(BukkenNameIni());
    const Snapshot before;
    tv::MessageScript msgs;
    const QString copy = tv::BukkenFilePath(project.name, QStringLiteral("写し"));
    tv::RememberCurrentProject();
    tv::BukkenPath = copy;
    EXPECT_FALSE(tv::LoadSaveBukken(3));
    before.expectUnchanged();
    EXPECT_TRUE(AnyMessageStartsWith(msgs, kWriteFailed));
    EXPECT_FALSE(msgs.texts().contains(QStringLiteral("現在作業中のデータを別名で保存しました。")));
    // The copy that never became current is not left behind to block its name.
    EXPECT_FALSE(QFileInfo::exists(copy));

    // Saved as under the project's own name: the main file existed and stays.
    msgs.clear();
    tv::RememberCurrentProject();
    tv::BukkenPath = project.path;
    EXPECT_FALSE(tv::LoadSaveBukken(3));
    EXPECT_TRUE(QFileInfo(project.path).isFile());
    EXPECT_EQ(tv::BukkenPath, project.path);
}

TEST(ProjectFile, NewProjectThatFailsLeavesTheCurrentOneCurrent)
{
    const struct {
        const char* what;
        const char* blocker;
        bool asFolder;
    } cases[] = {
        {"data folder is a plain file", "Data", false},
        {"a work file folder is a plain file", "List", false},
        {"a work file is a folder", "WorkData/KariSave-5.txt", true},
        {"BukkenName.ini is a folder", "set/BukkenName.ini", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRoot root;
        Project project(root);
        tv::ZumenList.resize(50);
        const QString blocker = root.path(QString::fromLatin1(c.blocker));
        const QString keep = QDir(tv::TollvaneDir()).filePath(QStringLiteral("keep"));
        if (QFileInfo(blocker).isDir() && !c.asFolder)
            QDir().rename(blocker, keep);  // put the real folder aside
        else
            QFile::remove(blocker);
        if (c.asFolder)
            QDir().mkpath(blocker);
        else
            root.writeBytes(QString::fromLatin1(c.blocker), "not a folder");
        const Snapshot before;
        tv::MessageScript msgs;

        EXPECT_FALSE(tv::CreateBukken(QStringLiteral("新現場")));
        before.expectUnchanged();
        EXPECT_EQ(tv::ZumenList.size(), 50);
        EXPECT_FALSE(QFileInfo::exists(tv::BukkenFolder(QStringLiteral("新現場"))));
        EXPECT_FALSE(msgs.texts().isEmpty());
        EXPECT_TRUE(AnyMessageStartsWith(msgs, kWriteFailed) || AnyMessageStartsWith(msgs, kReadFailed));
    }
}

TEST(ProjectFile, ImportThatFailsKeepsTheItemSets)
{
    TestRoot root;
    Project project(root);
    const QByteArray items = root.readBytes(QStringLiteral("List/KoumokuData.ini"));
    tv::MessageScript msgs;
    EXPECT_FALSE(tv::ImportKoumokuData(root.path(QStringLiteral("Data/無い/無い.qzw"))));
    EXPECT_EQ(root.readBytes(QStringLiteral("List/KoumokuData.ini")), items);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts().first().startsWith(kReadFailed));

    // The item work file can't be written: it holds what it held, and no success message.
    msgs.clear();
    root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), Lines({"ZZKD,other"}));
    QFile::remove(tv::WorkPaths[tv::SlotKoumoku]);
    QDir().mkpath(tv::WorkPaths[tv::SlotKoumoku]);
    EXPECT_FALSE(tv::ImportKoumokuData(root.path(QStringLiteral("Data/他現場/他現場.qzw"))));
    EXPECT_FALSE(msgs.texts().contains(QStringLiteral("読み込みました。")));
    EXPECT_TRUE(AnyMessageStartsWith(msgs, kWriteFailed));
}

TEST(ProjectFile, ANameFoundExactlyIsTakenAsItIsAndANewOneInAnotherCaseIsRefused)
{
    TestRoot root;
    tv::MessageScript msgs;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("abc")));
    const QByteArray lower = ReadPath(tv::BukkenPath);
    const QString data = root.path(QStringLiteral("Data"));

    // On a disk that ignores letter case "ABC" is the folder "abc": a new project of that
    // name is refused by the dialog's check and by the making itself, nothing written.
    {
        const Snapshot before;
        msgs.clear();
        QString name;
        EXPECT_FALSE(tv::CheckNewBukkenName(QStringLiteral("ABC"), tv::ListBukkenFolders(), name));
        EXPECT_FALSE(tv::CreateBukken(QStringLiteral("ABC")));
        EXPECT_EQ(msgs.texts(), QStringList(2, QStringLiteral("同じ名称の物件がありますので登録できません。")));
        before.expectUnchanged();
        EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("abc")});
    }

    // Two projects an older program made in two spellings stay two: a name found exactly
    // is taken as it is.
    root.writeBytes(QStringLiteral("Data/ABC/ABC.qzw"), "ZZ01,upper\r\n");
    root.writeBytes(QStringLiteral("Data/abc/copy.qzw"), "ZZ01,lower\r\n");
    EXPECT_EQ(tv::BukkenFilePath(QStringLiteral("ABC"), QStringLiteral("ABC")),
              QDir::toNativeSeparators(root.path(QStringLiteral("Data/ABC/ABC.qzw"))));
    EXPECT_EQ(tv::BukkenFilePath(QStringLiteral("abc"), QStringLiteral("abc")),
              QDir::toNativeSeparators(root.path(QStringLiteral("Data/abc/abc.qzw"))));
    tv::RememberCurrentProject();
    tv::BukkenName = QStringLiteral("ABC");
    tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("ABC"), QStringLiteral("ABC"));
    ASSERT_TRUE(tv::LoadSaveBukken(1));
    EXPECT_EQ(root.readBytes(QStringLiteral("WorkData/KariSave-1.txt")), QByteArray("ZZ01,upper\r\n"));
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    EXPECT_TRUE(root.readBytes(QStringLiteral("Data/ABC/ABC.qzw")).contains("ZZ01,upper\r\n"));
    EXPECT_EQ(ReadPath(root.path(QStringLiteral("Data/abc/abc.qzw"))), lower);

    // A file named in another letter case is the file of that name: opened, and saved in
    // place at its spelling, no second file beside it.
    tv::RememberCurrentProject();
    tv::BukkenName = QStringLiteral("abc");
    tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("abc"), QStringLiteral("COPY"));
    EXPECT_EQ(tv::BukkenPath, QDir::toNativeSeparators(root.path(QStringLiteral("Data/abc/copy.qzw"))));
    ASSERT_TRUE(tv::LoadSaveBukken(1));
    EXPECT_EQ(root.readBytes(QStringLiteral("WorkData/KariSave-1.txt")), QByteArray("ZZ01,lower\r\n"));
    root.writeBytes(QStringLiteral("WorkData/KariSave-1.txt"), "ZZ01,changed\r\n");
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    EXPECT_TRUE(root.readBytes(QStringLiteral("Data/abc/copy.qzw")).contains("ZZ01,changed\r\n"));
    EXPECT_EQ(QDir(root.path(QStringLiteral("Data/abc"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("abc.qzw"), QStringLiteral("copy.qzw"), QStringLiteral("info.ini")}));
}

TEST(ProjectFile, WithoutACurrentProjectNothingIsWritten)
{
    TestRoot root;
    tv::MessageScript msgs;
    for (int mode : {1, 2, 3}) {
        EXPECT_FALSE(tv::LoadSaveBukken(mode));
        EXPECT_EQ(msgs.texts().last(),
                  QStringLiteral("物件が開かれていません。新規作成するか、開いてください。"));
    }
    EXPECT_TRUE(QDir(root.path(QStringLiteral("Data"))).isEmpty());
}

TEST(ProjectFile, TheCreationDateIsWrittenWithTwoDigitMonthAndDay)
{
    // The day is fixed for the test and put back by a guard, also when a check fails.
    struct DateGuard {
        DateGuard() { tv::NewProjectDateHook = [] { return QDate(2024, 3, 5); }; }
        ~DateGuard() { tv::NewProjectDateHook = nullptr; }
    } guard;
    TestRoot root;
    tv::MessageScript quiet;
    ASSERT_TRUE(tv::CreateBukken(QStringLiteral("日付")));
    EXPECT_EQ(root.readBytes(QStringLiteral("Data/日付/info.ini")), QByteArray("2024/03/05\r\n"));
}

// --- Stopped part-way, and full disks -------------------------------------------------------

TEST(ProjectFile, AnOpenStoppedPartWayIsCompletedAtTheNextStartBeforeAnythingIsSaved)
{
    for (int k : {1, 2, 5, 10, 11}) {
        SCOPED_TRACE(k);
        TestRoot root;
        Project project(root);
        const QByteArray fileA = ReadPath(project.path);
        const QList<QByteArray> workA = WorkBytes();
        const QByteArray fileB = tvtest::Fixture(QStringLiteral("project/routing.qzw"));
        root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), fileB);
        const QString pathB = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));

        ASSERT_TRUE(KilledAfterWorkFile(k, [&] {
            tv::BukkenName = QStringLiteral("他現場");
            tv::BukkenPath = pathB;
            tv::LoadSaveBukken(1);
        }));
        // The work files are a mix (or all new), "BukkenName.ini" still names the old
        // project.
        const QList<QByteArray> mixed = WorkBytes();
        EXPECT_NE(mixed, workA);
        if (k < tv::kUsedWorkSlots) {
            EXPECT_NE(mixed, SplitByTag(fileB));
        }
        EXPECT_TRUE(root.readLines(QStringLiteral("set/BukkenName.ini")).contains(project.name));

        // The next start: the open is completed before the window is shown.
        tv::ResetProgramState();
        tv::MessageScript msgs;
        {
            tv::StartForm form;
            ASSERT_TRUE(form.formLoad(root.root()));
            EXPECT_EQ(tv::BukkenName, QStringLiteral("他現場"));
            EXPECT_EQ(tv::BukkenPath, pathB);
            EXPECT_EQ(form.bNameGd()->text(), QStringLiteral("他現場"));
        }
        EXPECT_EQ(WorkBytes(), SplitByTag(fileB));
        EXPECT_FALSE(QFileInfo::exists(tv::OpenJournalPath()));
        // A save now writes the opened project, and the old project's file is untouched.
        ASSERT_TRUE(tv::LoadSaveBukken(2));
        EXPECT_EQ(ReadPath(pathB), SplitByTag(fileB).join());
        EXPECT_EQ(ReadPath(project.path), fileA);
        EXPECT_FALSE(AnyMessageStartsWith(msgs, kReadFailed));
    }
}

TEST(ProjectFile, ANewProjectStoppedPartWayIsCompletedAtTheNextStart)
{
    TestRoot root;
    Project project(root);
    const QByteArray fileA = ReadPath(project.path);
    ASSERT_TRUE(KilledAfterWorkFile(4, [] { tv::CreateBukken(QStringLiteral("新現場")); }));
    tv::ResetProgramState();
    ASSERT_TRUE(tv::CompleteUnfinishedOpen());
    ASSERT_TRUE(tv::ReadBukkenName());
    EXPECT_EQ(tv::BukkenName, QStringLiteral("新現場"));
    const QList<QByteArray> work = WorkBytes();
    EXPECT_EQ(work[tv::SlotKihon], Sj(QString(kKihon + QStringLiteral("\r\n")).repeated(10)));
    for (int i = 1; i < tv::kUsedWorkSlots; ++i)
        EXPECT_EQ(work[i], QByteArray("start\r\n")) << i;
    ASSERT_TRUE(tv::LoadSaveBukken(2));
    EXPECT_EQ(ReadPath(project.path), fileA);
}

TEST(ProjectFile, AStartWithoutTheProjectFileOfAnUnfinishedOpenLeavesNoProjectCurrent)
{
    TestRoot root;
    Project project(root);
    const QByteArray fileA = ReadPath(project.path);
    root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), tvtest::Fixture(QStringLiteral("project/routing.qzw")));
    const QString pathB = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
    ASSERT_TRUE(KilledAfterWorkFile(3, [&] {
        tv::BukkenName = QStringLiteral("他現場");
        tv::BukkenPath = pathB;
        tv::LoadSaveBukken(1);
    }));
    QFile::remove(pathB);
    tv::ResetProgramState();
    tv::MessageScript msgs;
    tv::StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_TRUE(AnyMessageStartsWith(msgs, kReadFailed));
    // Nothing can be saved over the old project's file from the mixed work files.
    EXPECT_FALSE(tv::HasCurrentProject());
    EXPECT_FALSE(tv::LoadSaveBukken(2));
    EXPECT_EQ(ReadPath(project.path), fileA);
}

// A name with a byte CP932 can't read is no name this program wrote: an open journal that
// holds one is refused, even where a folder of that name exists.
TEST(ProjectFile, AnOpenJournalWhoseNameHoldsAByteThatIsNoCharacterIsRefused)
{
    TestRoot root;
    Project project(root);
    const QList<QByteArray> before = WorkBytes();
    const QString odd = QStringLiteral("P") + QChar(tv::kCarriedBase + 0x80);
    root.writeBytes(QStringLiteral("Data/%1/%1.qzw").arg(odd), tvtest::Fixture(QStringLiteral("project/routing.qzw")));
    root.writeBytes(QStringLiteral("WorkData/Opening.ini"), QByteArray("open\r\nP\x80\r\nP\x80.qzw\r\n"));
    tv::MessageScript msgs;
    EXPECT_FALSE(tv::CompleteUnfinishedOpen());
    EXPECT_EQ(msgs.texts(),
              QStringList{kReadFailed + QStringLiteral("\r\n") + QDir::toNativeSeparators(tv::OpenJournalPath())});
    EXPECT_EQ(WorkBytes(), before);
}

// An open left unfinished whose journal, or the project file it names, is no plain file: a
// FIFO, a link to one, a folder or a link to a device. Its completion looks at it without
// waiting on it, tells the file as unreadable and changes nothing.
TEST(ProjectFile, AnUnfinishedOpenWhoseJournalOrProjectFileIsNoPlainFileIsToldAndChangesNothing)
{
    const QString journalRel = QStringLiteral("WorkData/Opening.ini");
    const QString projectRel = QStringLiteral("Data/他現場/他現場.qzw");
    for (const QString& at : {journalRel, projectRel}) {
        SCOPED_TRACE(at.toStdString());
        for (const tvtest::OddCase& odd : tvtest::kOddKinds) {
            SCOPED_TRACE(odd.what);
            TestRoot root;
            Project project(root);
            QTemporaryDir aside;
            QDir().mkpath(QFileInfo(root.path(projectRel)).path());
            if (at != journalRel)
                root.writeLines(journalRel, {QStringLiteral("open"), QStringLiteral("他現場"), QStringLiteral("他現場.qzw")});
            const QString fifo = tvtest::LayOdd(odd.kind, root.path(at), aside.path());
            const QMap<QString, QByteArray> tree = tvtest::FolderContents(root.root());
            tv::MessageScript msgs;
            const bool ended = tvtest::EndsWithoutWaiting(fifo, [] { EXPECT_FALSE(tv::CompleteUnfinishedOpen()); });
            EXPECT_TRUE(ended) << "waited on the FIFO";
            EXPECT_EQ(msgs.texts(), QStringList{kReadFailed + QStringLiteral("\r\n") + root.path(at)});
            EXPECT_EQ(tvtest::FolderContents(root.root()), tree);
        }
    }
}

TEST(ProjectFile, SaveOnAFullDiskReportsTheFailureAndKeepsTheOldFile)
{
    TestRoot root;
    tvtest::SmallFileSystem fs(root.path(QStringLiteral("Data")), 256);
    if (!fs.mounted())
        GTEST_SKIP() << "no permission to mount a small file system here";
    Project project(root);
    const QByteArray before = ReadPath(project.path);
    ASSERT_FALSE(before.isEmpty());
    root.writeLines(QStringLiteral("WorkData/KariSave-1.txt"),
                    QStringList(400, QStringLiteral("ZZ01,infoD,新しい行")));
    fs.fill();
    tv::MessageScript msgs;
    EXPECT_FALSE(tv::LoadSaveBukken(2));
    EXPECT_EQ(ReadPath(project.path), before);
    EXPECT_EQ(msgs.texts(), QStringList({kWriteFailed + QStringLiteral("\r\n")
                                         + QDir::toNativeSeparators(project.path)}));
}

// --- Refused opens and new projects -------------------------------------------------------

namespace {

// A project file whose lines give every work file contents of its own.
QByteArray OtherProjectFile()
{
    QByteArray file;
    for (int i = 0; i < tv::kUsedWorkSlots; ++i)
        file += Sj(tv::WorkTags[i]) + ",other project\r\n";
    return file;
}

// Work files as text, so that a difference shows readably.
std::vector<std::string> Text(const QList<QByteArray>& files)
{
    std::vector<std::string> out;
    for (const QByteArray& f : files)
        out.push_back(tv::DecodeCp932(f).toStdString());
    return out;
}

QList<QByteArray> Fresh()
{
    const tv::WorkContents fresh = tv::FreshWorkContents();
    return QList<QByteArray>(fresh.begin(), fresh.begin() + tv::kUsedWorkSlots);
}

// Starts the program again on the root and hands back the messages it showed.
QStringList StartAgain(const TestRoot& root)
{
    tv::ResetProgramState();
    tv::MessageScript msgs;
    tv::StartForm form;
    EXPECT_TRUE(form.formLoad(root.root()));
    return msgs.texts();
}

} // namespace

// An open or a new project that one unchangeable work file or folder refuses: the user is
// told, keeps the old project with its unsaved work, and the next start keeps it too.
TEST(ProjectFile, ARefusedOpenOrNewProjectIsNotCarriedOutAtTheNextStart)
{
    const char* const blockers[] = {"WorkData/KariSave-1.txt", "WorkData/ZumenName.ini", "List", "set"};
    for (const bool open : {true, false}) {
        for (const char* blocker : blockers) {
            SCOPED_TRACE(std::string(open ? "open, " : "new, ") + blocker);
            TestRoot root;
            Project project(root);
            // Work since the last save, in a file nothing blocks.
            root.writeLines(QStringLiteral("WorkData/KariSave-4.txt"), {QStringLiteral("ZZ04,unsaved work")});
            root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), OtherProjectFile());
            const Snapshot before;
            {
                tvtest::ImmutableFile fixed(root.path(QString::fromLatin1(blocker)));
                if (!fixed.isSet())
                    GTEST_SKIP() << "files can't be made immutable here";
                tv::MessageScript msgs;
                if (open) {
                    tv::RememberCurrentProject();
                    tv::BukkenName = QStringLiteral("他現場");
                    tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
                    EXPECT_FALSE(tv::LoadSaveBukken(1));
                    EXPECT_FALSE(msgs.texts().contains(QStringLiteral("読込みました。")));
                } else {
                    EXPECT_FALSE(tv::CreateBukken(QStringLiteral("新現場")));
                    EXPECT_FALSE(QFileInfo::exists(tv::BukkenFolder(QStringLiteral("新現場"))));
                }
                ASSERT_EQ(msgs.texts().size(), 1);
                EXPECT_TRUE(msgs.texts().first().startsWith(kWriteFailed + QStringLiteral("\r\n")));
                before.expectUnchanged();
                EXPECT_FALSE(QFileInfo::exists(tv::OpenJournalPath()));
            }
            EXPECT_EQ(StartAgain(root), QStringList());
            EXPECT_EQ(tv::BukkenName, project.name);
            EXPECT_EQ(tv::BukkenPath, project.path);
            EXPECT_EQ(Text(WorkBytes()), Text(before.work));
        }
    }
}

// Whatever stands at "set/BukkenName.ini" that is no plain file (a FIFO, a folder, a link to
// a device or a folder, a circle of links) refuses an open and a new project at the record
// of the current project, whose write tells nothing itself: the failure is told once, with
// the record's path, without waiting, and nothing is changed: the work files, the projects,
// the current project and what stands at the record.
TEST(ProjectFile, NoPlainFileAtTheCurrentProjectsRecordRefusesAnOpenOrANewProjectAndChangesNothing)
{
    for (const bool open : {true, false}) {
        for (const tvtest::OddCase& odd : tvtest::kOddTargets) {
            SCOPED_TRACE(std::string(open ? "open, " : "new, ") + odd.what);
            TestRoot root;
            Project project(root);
            root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), OtherProjectFile());
            QTemporaryDir aside;
            const QString ini = BukkenNameIni();
            ASSERT_TRUE(QFile::remove(ini));
            const QString fifo = tvtest::LayOdd(odd.kind, ini, aside.path());
            if (tvtest::SystemDeviceAtRisk(ini))
                continue;
            const QMap<QString, QByteArray> tree = tvtest::FolderContents(root.root());
            const QString standing = tvtest::StandingAt(ini);
            tv::MessageScript msgs;
            EXPECT_TRUE(tvtest::EndsWithoutWaiting(fifo, [&] {
                if (open) {
                    tv::RememberCurrentProject();
                    tv::BukkenName = QStringLiteral("他現場");
                    tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
                    EXPECT_FALSE(tv::LoadSaveBukken(1));
                } else {
                    EXPECT_FALSE(tv::CreateBukken(QStringLiteral("新現場")));
                }
            })) << "waited on the FIFO";
            EXPECT_EQ(msgs.texts(), QStringList{kWriteFailed + QStringLiteral("\r\n") + QDir::toNativeSeparators(ini)});
            EXPECT_EQ(tv::BukkenName, project.name);
            EXPECT_EQ(tv::BukkenPath, project.path);
            EXPECT_EQ(tvtest::FolderContents(root.root()), tree);
            EXPECT_EQ(tvtest::StandingAt(ini), standing);
        }
    }
}

// A file that can't be put back after a refusal (here it turns unchangeable once replaced):
// the next start takes it from the saved file of the project that stayed current, never
// from the refused one.
TEST(ProjectFile, AWorkFileThatCannotBePutBackComesFromTheKeptProjectsSavedFile)
{
    TestRoot root;
    Project project(root);
    const QList<QByteArray> saved = SplitByTag(ReadPath(project.path));
    root.writeLines(QStringLiteral("WorkData/KariSave-1.txt"), {QStringLiteral("ZZ01,unsaved element")});
    root.writeLines(QStringLiteral("WorkData/KariSave-4.txt"), {QStringLiteral("ZZ04,unsaved work")});
    root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), OtherProjectFile());
    const Snapshot before;
    {
        tvtest::ImmutableFile refusing(tv::WorkPaths[tv::SlotKari4]);
        if (!refusing.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        std::optional<tvtest::ImmutableFile> stuck;
        struct HookGuard {
            ~HookGuard() { tv::WorkFileReplacedHook = nullptr; }
        } guard;
        tv::WorkFileReplacedHook = [&](int slot) {
            if (slot == tv::SlotMainData)
                stuck.emplace(tv::WorkPaths[slot]);
        };
        tv::MessageScript msgs;
        tv::RememberCurrentProject();
        tv::BukkenName = QStringLiteral("他現場");
        tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
        EXPECT_FALSE(tv::LoadSaveBukken(1));
        EXPECT_EQ(msgs.texts(),
                  QStringList({kWriteFailed + QStringLiteral("\r\n") + QDir::toNativeSeparators(tv::WorkPaths[tv::SlotKari4]),
                               kWriteFailed + QStringLiteral("\r\n") + QDir::toNativeSeparators(tv::WorkPaths[tv::SlotMainData])}));
        EXPECT_EQ(tv::BukkenName, project.name);
        EXPECT_EQ(root.readLines(QStringLiteral("set/BukkenName.ini")), QStringList({project.name, project.path}));
        EXPECT_EQ(root.readLines(QStringLiteral("WorkData/Opening.ini")),
                  QStringList({QStringLiteral("open"), project.name, QFileInfo(project.path).fileName(),
                               QString::number(tv::SlotMainData)}));
    }
    EXPECT_EQ(StartAgain(root), QStringList());
    EXPECT_EQ(tv::BukkenName, project.name);
    EXPECT_EQ(tv::BukkenPath, project.path);
    QList<QByteArray> expected = before.work;
    expected[tv::SlotMainData] = saved[tv::SlotMainData];
    EXPECT_EQ(Text(WorkBytes()), Text(expected));
    EXPECT_FALSE(QFileInfo::exists(tv::OpenJournalPath()));
}

// Open and new project on a full disk, with a sweep of free space: either done whole, or
// refused with the old project and its unsaved work kept, now and at the next start.
TEST(ProjectFile, AnOpenOrNewProjectOnAFullDiskIsDoneWholeOrNotAtAll)
{
    for (const bool open : {true, false}) {
        int refusals = 0;
        int completions = 0;
        for (int freeKib = 0; freeKib <= 128; freeKib += 4) {
            SCOPED_TRACE(std::string(open ? "open, " : "new, ") + std::to_string(freeKib) + " KiB free");
            TestRoot root;
            // The whole tree on a small file system of its own.
            const QString tree = tv::TollvaneDir();
            QDir(tree).removeRecursively();
            QDir().mkpath(tree);
            tvtest::SmallFileSystem fs(tree, 1024);
            if (!fs.mounted())
                GTEST_SKIP() << "no permission to mount a small file system here";
            for (const char* f : {"set", "List", "WorkData", "Data"})
                QDir(tree).mkpath(QString::fromLatin1(f));
            Project project(root);
            root.writeLines(QStringLiteral("WorkData/KariSave-1.txt"),
                            QStringList(600, QStringLiteral("ZZ01,alive,1,内装,A:1:未保存の区画,-1")));
            root.writeLines(QStringLiteral("WorkData/KariSave-4.txt"), {QStringLiteral("ZZ04,unsaved work")});
            QByteArray other;
            for (int i = 0; i < tv::kUsedWorkSlots; ++i)
                other += (Sj(tv::WorkTags[i]) + ",other project line\r\n").repeated(400);
            root.writeBytes(QStringLiteral("Data/他現場/他現場.qzw"), other);
            const Snapshot before;
            fs.fill(qint64(freeKib) * 1024);

            tv::MessageScript msgs;
            bool done;
            if (open) {
                tv::RememberCurrentProject();
                tv::BukkenName = QStringLiteral("他現場");
                tv::BukkenPath = tv::BukkenFilePath(QStringLiteral("他現場"), QStringLiteral("他現場"));
                done = tv::LoadSaveBukken(1);
            } else {
                done = tv::CreateBukken(QStringLiteral("新現場"));
            }
            const QString current = done ? tv::BukkenName : project.name;
            if (done) {
                ++completions;
                EXPECT_FALSE(AnyMessageStartsWith(msgs, kWriteFailed));
                EXPECT_EQ(Text(WorkBytes()), Text(open ? SplitByTag(other) : Fresh()));
            } else {
                ++refusals;
                EXPECT_TRUE(AnyMessageStartsWith(msgs, kWriteFailed));
                before.expectUnchanged();
                EXPECT_FALSE(QFileInfo::exists(tv::BukkenFolder(QStringLiteral("新現場"))));
            }
            EXPECT_FALSE(QFileInfo::exists(tv::OpenJournalPath()));
            const QList<QByteArray> held = WorkBytes();

            // The disk has room again; the next start keeps what the user was told.
            QFile::remove(QDir(tree).filePath(QStringLiteral(".filler")));
            EXPECT_EQ(StartAgain(root), QStringList());
            EXPECT_EQ(tv::BukkenName, current);
            EXPECT_EQ(Text(WorkBytes()), Text(held));
        }
        // The sweep reaches both ends.
        EXPECT_GT(refusals, 0) << open;
        EXPECT_GT(completions, 0) << open;
    }
}

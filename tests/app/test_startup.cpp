// Start-up: the current project, the palette and line-colour types, the file label, and
// the start-up sequence on a data root (fresh, already in use, with unreadable settings).
#include "app/project.h"
#include "app/startform.h"
#include "app/startup.h"
#include "common/oddfiles.h"
#include "common/stoppedsave.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "platform/instance.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/savetogether.h"
#include "store/zumen.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::TestRoot;

namespace {

QString SetDir(const TestRoot& root) { return root.path(QStringLiteral("set")); }

// Every file and folder under the root with its size and time of change, and a plain
// file's bytes (by their hash).
QStringList TreeSnapshot(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        QByteArray bytes;
        if (fi.isFile() && !fi.isSymLink()) {
            QFile f(fi.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fi.filePath().toStdString();
            bytes = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        }
        out.append(QStringLiteral("%1 %2 %3 %4")
                       .arg(fi.filePath())
                       .arg(fi.size())
                       .arg(fi.lastModified().toMSecsSinceEpoch())
                       .arg(QString::fromLatin1(bytes)));
    }
    out.sort();
    return out;
}

// Lays at path the lock file a program on this machine leaves when it dies without
// unlocking, as Qt writes it: its process id names no running process.
void LayLockOfAnEndedProgram(const QString& path)
{
    QLockFile probe(path);
    ASSERT_TRUE(probe.tryLock(0));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray content = f.readAll();
    f.close();
    probe.unlock();

    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const qsizetype eol = content.indexOf('\n');
    content = QByteArray::number(deadPid) + content.mid(eol);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

// Writes a lock file holding bytes, last written agoSeconds ago (ahead when negative; now
// when 0).
void WriteLock(const QString& path, const QByteArray& bytes, qint64 agoSeconds = 0)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush());
    if (agoSeconds != 0) {
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-agoSeconds), QFileDevice::FileModificationTime));
    }
}

// What a save left unsettled refuses until it is settled, each telling only of the file that
// stands in its way: loading the store and the item sets, saving and opening the current
// project, and importing item sets (from the file items).
struct Refused {
    const char* what;
    std::function<bool()> run;
};
std::vector<Refused> RefusedWhileUnsettled(const QString& items)
{
    return {
        {"loading the store", [] { return LoadMainData(); }},
        {"loading the item sets", [] { return LoadKoumokuData(0); }},
        {"saving the project", [] { return LoadSaveBukken(2); }},
        {"opening the project", [] { return LoadSaveBukken(1); }},
        {"importing item sets", [items] { return ImportKoumokuData(items); }},
    };
}

// The start on root, which completes the save of the store left there and tells nothing:
// the element file and the item sets' file then hold newMain and newSets.
void StartCompletesTheSave(const TestRoot& root, const QByteArray& newMain, const QByteArray& newSets)
{
    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(root.readBytes(QStringLiteral("WorkData/KariSave-1.txt")), newMain);
    EXPECT_EQ(root.readBytes(QStringLiteral("List/KoumokuData.ini")), newSets);
}

int CommaLines(const QStringList& lines)
{
    int n = 0;
    for (const QString& l : lines)
        if (l.contains(QLatin1Char(',')))
            ++n;
    return n;
}

} // namespace

// --- Palette and line-colour types ----------------------------------------------------

TEST(Palette, ComponentReadsLeadingNumberRoundedHalfToEven)
{
    const struct {
        const char* field;
        int expected;
    } cases[] = {
        {"12.5", 12},   {"13.5", 14},    {"0.5", 0},      {"1.5", 2},     {"254.6", 255},
        {"  7", 7},     {"255 ", 255},   {"abc", 0},      {"", 0},        {"9x", 9},
        {"300", 300},   {"-5", -5},      {"-2.5", -2},    {"40000", 32767}, {"-40000", -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteComponent(QString::fromUtf8(c.field)), c.expected) << c.field;
}

TEST(Palette, FileLinesWithCommaAreNumberedInOrderAndClippedOnlyInTheColour)
{
    const QStringList lines = {
        QString(),                       // blank first line: takes no number
        QStringLiteral("palette"),       // no ",": skipped
        QStringLiteral("255,0,0"),       // 0
        QStringLiteral("12.5,13.5,0"),   // 1
        QStringLiteral("300,0,0"),       // 2: colour clips, record keeps 300
        QStringLiteral("-5,256,40000"),  // 3
        QStringLiteral("10,20"),         // 4: missing blue reads 0
        QStringLiteral(" 1 , 2 , 3 ,x"), // 5: blanks and extra fields
    };
    QList<Colour> colours;
    QList<PaletteRec> recs;
    ParsePaletteLines(lines, colours, recs);
    ASSERT_EQ(colours.size(), 6);
    ASSERT_EQ(recs.size(), 6);
    const struct {
        int r, g, b;
        Colour colour;
    } expected[] = {
        {255, 0, 0, 255},
        {12, 14, 0, MakeColour(12, 14, 0)},
        {300, 0, 0, 255},
        {-5, 256, 32767, MakeColour(0, 255, 255)},
        {10, 20, 0, MakeColour(10, 20, 0)},
        {1, 2, 3, MakeColour(1, 2, 3)},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(recs[i].R, expected[i].r) << i;
        EXPECT_EQ(recs[i].G, expected[i].g) << i;
        EXPECT_EQ(recs[i].B, expected[i].b) << i;
        EXPECT_EQ(colours[i], expected[i].colour) << i;
    }
}

TEST(Palette, LoadsTwelveColoursAndTheTypesFromTheTree)
{
    TestRoot root;
    QByteArray palette;
    palette += "\r\n";  // a blank first line does not shift palette number 0
    palette += "255,0,0\r\n";
    for (int i = 1; i < 12; ++i)
        palette += QByteArray::number(i * 20) + ',' + QByteArray::number(i * 10) + ",5\r\n";
    root.writeBytes(QStringLiteral("set/Linecolor.ini"), palette);
    root.writeBytes(QStringLiteral("set/LinecolorType.ini"),
                    "0,0\r\n\r\nheader\r\n3,5\r\n 7 , 11\r\n");
    PaletteColors = {1, 2, 3};
    DefLineColor = 0;

    ASSERT_TRUE(LoadPalette());
    ASSERT_EQ(PaletteColors.size(), 12);
    ASSERT_EQ(PaletteList.size(), 12);
    EXPECT_EQ(PaletteColors[0], 255);
    EXPECT_EQ(PaletteList[0].R, 255);
    EXPECT_EQ(PaletteList[0].G, 0);
    EXPECT_EQ(PaletteList[0].B, 0);
    EXPECT_EQ(PaletteColors[11], MakeColour(220, 110, 5));
    EXPECT_EQ(DefLineColor, MakeColour(133, 175, 183));

    ASSERT_TRUE(LoadLineTypes());
    // Kept as whole texts, unchanged; their order among the lines with "," is their number.
    EXPECT_EQ(LineTypes, (QStringList{QStringLiteral("0,0"), QStringLiteral("3,5"),
                                      QStringLiteral(" 7 , 11")}));
}

// --- The current project --------------------------------------------------------------

TEST(CurrentProject, BukkenNameIniGivesNameAndPathOrNoProject)
{
    // The path comes back as the file of that name in the project's folder of this tree,
    // whatever root the written path begins with.
    const struct {
        const char* what;
        QByteArray bytes;  // nullptr-like: empty and missing handled below
        bool present;
        const char* name;
        const char* file;  // under Tollvane/, "" for no project
    } cases[] = {
        {"missing", "", false, "", ""},
        {"empty", "", true, "", ""},
        {"two lines", "P1\r\n/r/Tollvane/Data/P1/P1.qzw\r\n", true, "P1", "Data/P1/P1.qzw"},
        {"LF only", "P1\n/r/P1.qzw\n", true, "P1", "Data/P1/P1.qzw"},
        {"one field", "P1\r\n", true, "", ""},
        {"empty name", "\r\n/r/P1.qzw\r\n", true, "", ""},
        {"one line two fields", "P1,C:\\Tollvane\\Data\\P1\\P1.qzw\r\n", true, "P1",
         "Data/P1/P1.qzw"},
        {"comma in the path", "P1\r\n/home/a,b/Tollvane/Data/P1/P1.qzw\r\n", true, "P1",
         "Data/P1/P1.qzw"},
        {"Japanese", "\x95\xa8\x8c\x8f\r\n/r/\x95\xa8\x8c\x8f.qzw\r\n", true, "物件", "Data/物件/物件.qzw"},
        {"copy", "P1\r\nD:\\Tollvane\\Data\\P1\\P1-copy2.qzw\r\n", true, "P1", "Data/P1/P1-copy2.qzw"},
        // A root the text file could not hold comes back as "?".
        {"unreadable root", "P1\r\n/home/Zo?/Tollvane/Data/P1/P1.qzw\r\n", true, "P1", "Data/P1/P1.qzw"},
        // Names that would lead out of the tree make no project.
        {"name climbs", "..\r\n/r/Tollvane/Data/../x.qzw\r\n", true, "", ""},
        {"name with a level", "a/b\r\n/r/Tollvane/Data/a/b/b.qzw\r\n", true, "", ""},
        {"no file name", "P1\r\n/r/Tollvane/Data/P1/\r\n", true, "", ""},
        {"file name climbs", "P1\r\n/r/Tollvane/Data/P1/..\r\n", true, "", ""},
        // A name or file name that does not decode cleanly names no project of the tree;
        // the root part of the path may.
        {"name not CP932", "P\x98\x7A\r\n/r/Tollvane/Data/P/P.qzw\r\n", true, "", ""},
        {"file name not CP932", "P1\r\n/r/Tollvane/Data/P1/P\x80.qzw\r\n", true, "", ""},
        {"root not CP932", "P1\r\n/home/\x85\x40/Tollvane/Data/P1/P1.qzw\r\n", true, "P1",
         "Data/P1/P1.qzw"},
    };
    for (const auto& c : cases) {
        TestRoot root;
        if (c.present)
            root.writeBytes(QStringLiteral("set/BukkenName.ini"), c.bytes);
        BukkenName = QStringLiteral("old");
        BukkenPath = QStringLiteral("old");
        MessageScript script;
        EXPECT_TRUE(ReadBukkenName()) << c.what;
        EXPECT_EQ(BukkenName, QString::fromUtf8(c.name)) << c.what;
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(BukkenPath, file.isEmpty() ? QString() : QFileInfo(root.path(file)).absoluteFilePath())
            << c.what;
        EXPECT_EQ(HasCurrentProject(), *c.name != 0) << c.what;
        EXPECT_TRUE(script.messages.isEmpty()) << c.what;
    }
}

TEST(CurrentProject, NoProjectActionShowsTheMessageOnce)
{
    TestRoot root;
    MessageScript script;
    EXPECT_FALSE(RequireCurrentProject());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, kNoProjectMessage);
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    BukkenName = QStringLiteral("P");
    BukkenPath = QStringLiteral("/x/P.qzw");
    EXPECT_TRUE(RequireCurrentProject());
    EXPECT_EQ(script.messages.size(), 1);
}

TEST(FileLabel, MainFileShowsBasicLabelAndACopyItsName)
{
    const struct {
        const char* path;
        const char* name;
        const char* label;
    } cases[] = {
        {"C:\\Tollvane\\Data\\P1\\P1.qzw", "P1", "基本積算"},
        {"C:\\Tollvane\\Data\\P1\\P1-2回目.qzw", "P1", "P1-2回目"},
        {"/home/u/Tollvane/Data/P1/P1.qzw", "P1", "基本積算"},
        {"/home/u/Tollvane/Data/P1/copy.qzw", "P1", "copy"},
        {"/home/u/Tollvane/Data/P1\\mixed/P1.qzw", "P1", "基本積算"},
        {"/r/Tollvane/Data/P1/P1.qzw.QZW", "P1", "基本積算"},  // every ".qzw" goes
        // A tree from a disk that ignores letter case: the ending and the name in
        // another case are the main file's still.
        {"/r/Tollvane/Data/P1/P1.QZW", "P1", "基本積算"},
        {"/r/Tollvane/Data/p1/p1.qzw", "P1", "基本積算"},
        {"P1.qzw", "P1", "基本積算"},
        {"", "P1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileLabelText(QString::fromUtf8(c.path), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.label))
            << c.path;
}

// --- The start-up sequence ------------------------------------------------------------

TEST(StartUp, FreshRootLaysTheTreeAndOpensWithoutProject)
{
    TestRoot root;
    RootDir.clear();
    BuiNames.clear();
    // Other values than the start-up's, so that only the start-up can have set them.
    NoWheelHook = 0;
    BaseZoom = 1.0f;
    FormBackColor = AltBackColor = HoverColor = DefLineColor = MakeColour(1, 2, 3);
    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();

    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mox【ミルダ】Lite"));
    EXPECT_EQ(form.bNameGd()->text(), QStringLiteral("-"));
    EXPECT_EQ(form.fNameGd()->text(), QStringLiteral("-"));
    EXPECT_EQ(form.guideGd()->text(), QString());
    EXPECT_FALSE(HasCurrentProject());

    // Program-wide values, root and slot table, fixed tables.
    EXPECT_EQ(NoWheelHook, 1);
    EXPECT_EQ(BaseZoom, 200.0f);
    EXPECT_EQ(FormBackColor, MakeColour(199, 228, 195));
    EXPECT_EQ(AltBackColor, MakeColour(232, 255, 255));
    EXPECT_EQ(HoverColor, 255);
    EXPECT_EQ(DefLineColor, MakeColour(133, 175, 183));
    EXPECT_EQ(RootDir, root.root());
    EXPECT_EQ(WorkTags[SlotZumenName], QStringLiteral("ZZKai"));
    EXPECT_EQ(QFileInfo(WorkPaths[SlotZumenName]).absoluteFilePath(),
              QFileInfo(root.path(QStringLiteral("WorkData/ZumenName.ini"))).absoluteFilePath());
    EXPECT_EQ(BuiNames.size(), 40);
    EXPECT_EQ(KousyuNames.size(), 23);
    EXPECT_EQ(TaniNames.size(), 17);

    // The shipped settings were laid and read.
    QStringList palette;
    ASSERT_EQ(ReadTextLines(root.path(QStringLiteral("set/Linecolor.ini")), palette), ReadStatus::Ok);
    EXPECT_GT(PaletteColors.size(), 0);
    EXPECT_EQ(PaletteColors.size(), CommaLines(palette));
    EXPECT_EQ(PaletteList.size(), PaletteColors.size());
    QStringList types;
    if (ReadTextLines(root.path(QStringLiteral("set/LinecolorType.ini")), types) == ReadStatus::Ok) {
        EXPECT_EQ(LineTypes.size(), CommaLines(types));
    }
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("set/BukkenName.ini"))));
    EXPECT_GE(ZumenList.size(), kZumenSlots);
}

TEST(StartUp, ReadsTheCurrentProjectAndItsDrawingTable)
{
    TestRoot root;
    const QString file = root.path(QStringLiteral("Data/P1/P1別名.qzw"));
    root.writeLines(QStringLiteral("set/BukkenName.ini"), {QStringLiteral("P1"), file});
    root.writeLines(QStringLiteral("WorkData/ZumenName.ini"),
                    {QStringLiteral("ZZKai,3,1階平面図,3,1,")});
    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_EQ(BukkenName, QStringLiteral("P1"));
    EXPECT_EQ(BukkenPath, file);
    EXPECT_EQ(form.bNameGd()->text(), QStringLiteral("P1"));
    EXPECT_EQ(form.fNameGd()->text(), QStringLiteral("P1別名"));
    ASSERT_GE(ZumenList.size(), 3);
    EXPECT_EQ(ZumenList[2].Name, QStringLiteral("1階平面図"));
}

TEST(StartUp, SecondInstanceIsRefusedAndTouchesNothing)
{
    TestRoot root;
    root.writeLines(QStringLiteral("set/BukkenName.ini"),
                    {QStringLiteral("P1"), root.path(QStringLiteral("Data/P1/P1.qzw"))});
    root.writeLines(QStringLiteral("set/Linecolor.ini"), {QStringLiteral("1,2,3")});
    InstanceLock running(SetDir(root));
    ASSERT_EQ(running.tryLock(), InstanceLock::Result::Acquired);
    const QStringList before = TreeSnapshot(root.root());
    const QString otherRoot = QStringLiteral("/nonexistent-root");
    RootDir = otherRoot;
    BukkenName.clear();
    PaletteColors.clear();
    LineTypes.clear();
    ZumenList.clear();

    MessageScript script;
    {
        StartForm form;
        EXPECT_FALSE(form.formLoad(root.root()));
        EXPECT_FALSE(form.loaded());
        EXPECT_FALSE(form.isVisible());
        // Closing the refused window asks nothing.
        EXPECT_TRUE(form.close());
    }
    // The message names the lock and who holds it: this machine and this process.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("重複起動はできません。\r\n%1\r\nコンピュータ名：%2　プロセス番号：%3")
                  .arg(running.path(), QSysInfo::machineHostName(),
                       QString::number(QCoreApplication::applicationPid())));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("Mox【ミルダ】Lite"));
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(script.messages[0].icon, MsgIcon::Exclamation);

    // Nothing read, nothing written, and the running program's lock is still its own.
    EXPECT_EQ(RootDir, otherRoot);
    EXPECT_TRUE(BukkenName.isEmpty());
    EXPECT_TRUE(PaletteColors.isEmpty());
    EXPECT_TRUE(ZumenList.isEmpty());
    EXPECT_EQ(TreeSnapshot(root.root()), before);
    EXPECT_TRUE(running.held());

    // Once the first program has ended, the next one starts.
    running.unlock();
    StartForm next;
    EXPECT_TRUE(next.formLoad(root.root()));
    EXPECT_EQ(BukkenName, QStringLiteral("P1"));
}

TEST(StartUp, LockOfAProgramThatDiedIsTakenOver)
{
    TestRoot root;
    ASSERT_NO_FATAL_FAILURE(LayLockOfAnEndedProgram(QDir(SetDir(root)).filePath(InstanceLock::fileName())));
    MessageScript script;
    StartForm form;
    EXPECT_TRUE(form.formLoad(root.root()));
    EXPECT_TRUE(script.messages.isEmpty());
}

// What may stand at the lock's path, each in a fresh tree with a current project. A lock of a
// program that runs here or of one on another machine (which can't be checked from here), a
// lock file that names no program but may be being written still (made just now, dated
// ahead, held open locked), and any link there refuse the start, named with the lock's path
// and whoever the lock names, with nothing in the tree or behind a link touched. A lock file
// that names no program (empty, cut short) and has lain there for longer than it takes a
// program to write who it is holds nothing: the start takes the lock and says nothing.
TEST(StartUp, WhatStandsAtTheLockDecidesTheStartAndARefusalNamesIt)
{
    const QString thisHost = QSysInfo::machineHostName();
    const QString ourPid = QString::number(QCoreApplication::applicationPid());
    const QByteArray ourName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    int lockedFd = -1;
    const auto link = [](const QString& target, const QString& path) {
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    };
    struct LockCase {
        const char* what;
        // Lays what stands at the lock's path; what a link leads to goes in the folder aside.
        std::function<void(const QString& lockPath, const QString& aside)> lay;
        bool starts;
        // What a refusal tells after the path of who holds the lock (empty when it names no one).
        QString holder;
    };
    const std::vector<LockCase> cases = {
        {"the lock of a program on another machine",
         [&](const QString& lock, const QString&) { WriteLock(lock, "999999\ntollvane\notherhost\n"); }, false,
         QStringLiteral("\r\nコンピュータ名：otherhost　プロセス番号：999999")},
        // A program may stay open for days: a lock that names one is never judged by its age.
        {"the lock of a program on another machine, an hour old",
         [&](const QString& lock, const QString&) { WriteLock(lock, "999999\ntollvane\notherhost\n", 3600); }, false,
         QStringLiteral("\r\nコンピュータ名：otherhost　プロセス番号：999999")},
        {"the lock of a program on another machine, two days old",
         [&](const QString& lock, const QString&) { WriteLock(lock, "999999\ntollvane\notherhost\n", 2 * 86400); },
         false, QStringLiteral("\r\nコンピュータ名：otherhost　プロセス番号：999999")},
        {"the lock of a program that runs here, an hour old",
         [&](const QString& lock, const QString&) {
             WriteLock(lock, ourPid.toLatin1() + "\n" + ourName + "\n" + thisHost.toUtf8() + "\n", 3600);
         },
         false, QStringLiteral("\r\nコンピュータ名：%1　プロセス番号：%2").arg(thisHost, ourPid)},
        // Told as it stands, however its name reads.
        {"the lock of a program on a machine whose name holds a \"%2\"",
         [&](const QString& lock, const QString&) { WriteLock(lock, "42\ntollvane\nhost%2x\n"); }, false,
         QStringLiteral("\r\nコンピュータ名：host%2x　プロセス番号：42")},
        {"a lock of a program that runs here, its machine left blank",
         [&](const QString& lock, const QString&) { WriteLock(lock, ourPid.toLatin1() + "\n" + ourName + "\n\n"); },
         false,
         QStringLiteral("\r\nコンピュータ名：%1　プロセス番号：%2").arg(thisHost, ourPid)},
        {"a link to the lock of a program that has ended",
         [&](const QString& lock, const QString& aside) {
             const QString target = QDir(aside).filePath(QStringLiteral("ended.lock"));
             LayLockOfAnEndedProgram(target);
             link(target, lock);
         },
         false, QString()},
        {"a link to an empty lock file an hour old",
         [&](const QString& lock, const QString& aside) {
             const QString target = QDir(aside).filePath(QStringLiteral("empty.lock"));
             WriteLock(target, QByteArray(), 3600);
             link(target, lock);
         },
         false, QString()},
        {"a link that leads nowhere",
         [&](const QString& lock, const QString& aside) { link(QDir(aside).filePath(QStringLiteral("gone")), lock); },
         false, QString()},
        {"an empty lock file an hour old",
         [&](const QString& lock, const QString&) { WriteLock(lock, QByteArray(), 3600); }, true, QString()},
        {"a lock file cut short an hour old",
         [&](const QString& lock, const QString&) { WriteLock(lock, "12", 3600); }, true, QString()},
        // What QLockFile reads as this very program, running here, were it not cut short.
        {"a lock file cut short after its program's name, an hour old",
         [&](const QString& lock, const QString&) { WriteLock(lock, ourPid.toLatin1() + "\n" + ourName + "\n", 3600); },
         true, QString()},
        {"a lock naming process 0, an hour old",
         [&](const QString& lock, const QString&) {
             WriteLock(lock, "0\ntollvane\n" + thisHost.toUtf8() + "\n", 3600);
         },
         true, QString()},
        {"an empty lock file made just now",
         [&](const QString& lock, const QString&) { WriteLock(lock, QByteArray()); }, false, QString()},
        // Ten seconds is what a start is given to write who it is: then the lock is free.
        {"an empty lock file a few seconds old",
         [&](const QString& lock, const QString&) { WriteLock(lock, QByteArray(), 5); }, false, QString()},
        {"an empty lock file a minute old",
         [&](const QString& lock, const QString&) { WriteLock(lock, QByteArray(), 60); }, true, QString()},
        // Old as it is, a program holds it open locked: it is not left over.
        {"an empty lock file an hour old, held open locked",
         [&](const QString& lock, const QString&) {
             WriteLock(lock, QByteArray(), 3600);
             lockedFd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
             ASSERT_GE(lockedFd, 0);
             ASSERT_EQ(::flock(lockedFd, LOCK_EX | LOCK_NB), 0);
         },
         false, QString()},
        {"a lock file cut short, dated an hour ahead",
         [&](const QString& lock, const QString&) { WriteLock(lock, "12", -3600); }, false, QString()},
    };
    const auto start = [&](const LockCase& c) {
        TestRoot root;
        root.writeLines(QStringLiteral("set/BukkenName.ini"),
                        {QStringLiteral("P1"), root.path(QStringLiteral("Data/P1/P1.qzw"))});
        QTemporaryDir aside;
        const QString lockPath = QDir(SetDir(root)).filePath(InstanceLock::fileName());
        ASSERT_NO_FATAL_FAILURE(c.lay(lockPath, aside.path()));
        const QStringList before = TreeSnapshot(root.root());
        const QStringList asideBefore = TreeSnapshot(aside.path());
        const QString standing = tvtest::StandingAt(lockPath);
        const QString otherRoot = QStringLiteral("/nonexistent-root");
        RootDir = otherRoot;
        BukkenName.clear();
        MessageScript script;
        StartForm form;
        const bool loaded = form.formLoad(root.root());
        EXPECT_EQ(loaded, c.starts);
        if (c.starts) {
            EXPECT_TRUE(script.messages.isEmpty());
            EXPECT_EQ(BukkenName, QStringLiteral("P1"));
            // The lock is now this program's own: a plain file that names it.
            EXPECT_FALSE(QFileInfo(lockPath).isSymLink());
            QFile f(lockPath);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readLine(), ourPid.toLatin1() + "\n");
            QLockFile second(lockPath);
            second.setStaleLockTime(0);
            EXPECT_FALSE(second.tryLock(0));
            return;
        }
        EXPECT_FALSE(form.isVisible());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("重複起動はできません。\r\n") + lockPath + c.holder);
        EXPECT_EQ(script.messages[0].title, QStringLiteral("Mox【ミルダ】Lite"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(script.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(RootDir, otherRoot);
        EXPECT_TRUE(BukkenName.isEmpty());
        EXPECT_EQ(TreeSnapshot(root.root()), before);
        EXPECT_EQ(TreeSnapshot(aside.path()), asideBefore);
        EXPECT_EQ(tvtest::StandingAt(lockPath), standing);
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        start(c);
        if (lockedFd >= 0) {
            ::close(lockedFd);
            lockedFd = -1;
        }
    }
}

// Something other than a plain file where the lock file stands (a FIFO, a folder, a link to
// a device or a folder) can't tell whether another program runs: the start is refused as a
// second program's is, the place named, without waiting on it and with nothing read or
// written in the tree.
TEST(StartUp, NoPlainFileWhereTheLockStandsRefusesTheStartAndTouchesNothing)
{
    for (const tvtest::OddCase& odd : tvtest::kOddTargets) {
        SCOPED_TRACE(odd.what);
        TestRoot root;
        root.writeLines(QStringLiteral("set/BukkenName.ini"),
                        {QStringLiteral("P1"), root.path(QStringLiteral("Data/P1/P1.qzw"))});
        QTemporaryDir aside;
        const QString lockPath = QDir(SetDir(root)).filePath(InstanceLock::fileName());
        const QString fifo = tvtest::LayOdd(odd.kind, lockPath, aside.path());
        const QStringList before = TreeSnapshot(root.root());
        const QString standing = tvtest::StandingAt(lockPath);
        const QString otherRoot = QStringLiteral("/nonexistent-root");
        RootDir = otherRoot;
        BukkenName.clear();
        MessageScript script;
        bool loaded = true;
        {
            StartForm form;
            EXPECT_TRUE(tvtest::EndsWithoutWaiting(fifo, [&] { loaded = form.formLoad(root.root()); }));
            EXPECT_FALSE(form.isVisible());
            EXPECT_TRUE(form.close());
        }
        EXPECT_FALSE(loaded);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("重複起動はできません。\r\n") + lockPath);
        EXPECT_EQ(script.messages[0].title, QStringLiteral("Mox【ミルダ】Lite"));
        EXPECT_EQ(script.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(RootDir, otherRoot);
        EXPECT_TRUE(BukkenName.isEmpty());
        EXPECT_EQ(TreeSnapshot(root.root()), before);
        EXPECT_EQ(tvtest::StandingAt(lockPath), standing);
    }
}

// A lock file that can't be made for want of rights (a folder that takes no new file) is
// told as a write that failed, and the program opens to show the project.
TEST(StartUp, ALockThatCannotBeWrittenIsToldAndTheStartGoesOn)
{
    TestRoot root;
    tvtest::ImmutableFile fixed(SetDir(root));
    if (!fixed.isSet())
        GTEST_SKIP() << "folders can't be made immutable here";
    MessageScript script;
    StartForm form;
    EXPECT_TRUE(form.formLoad(root.root()));
    ASSERT_GE(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("ファイルに書き込めませんでした。\r\n") +
                                           QDir(SetDir(root)).filePath(InstanceLock::fileName()));
    fixed.release();
}

// A tree that can't be written (a read-only medium) with a lock in its settings folder that
// holds nothing, left by a program of this machine that has ended or by a start stopped
// before it wrote who it was: the lock can't be removed, but no program holds the tree. The
// start is told as one where no lock can be made and goes on, with nothing changed. A lock
// that names a program that runs, here or on another machine, refuses it all the same.
TEST(StartUp, ALockThatHoldsNothingInAFolderThatTakesNoChangeIsToldAsALockThatCannotBeWritten)
{
    const QString thisHost = QSysInfo::machineHostName();
    const QString ourPid = QString::number(QCoreApplication::applicationPid());
    const struct {
        const char* what;
        std::function<void(const QString& lockPath)> lay;
        // What a refusal tells after the lock's path; null when the start goes on.
        QString refusal;
    } cases[] = {
        {"the lock of a program of this machine that has ended", [](const QString& lock) { LayLockOfAnEndedProgram(lock); },
         QString()},
        {"an empty lock file an hour old", [&](const QString& lock) { WriteLock(lock, QByteArray(), 3600); }, QString()},
        {"the lock of a program on another machine",
         [&](const QString& lock) { WriteLock(lock, "999999\ntollvane\notherhost\n", 3600); },
         QStringLiteral("\r\nコンピュータ名：otherhost　プロセス番号：999999")},
        {"the lock of a program that runs here",
         [&](const QString& lock) { WriteLock(lock, ourPid.toLatin1() + "\ntollvane\n" + thisHost.toUtf8() + "\n"); },
         QStringLiteral("\r\nコンピュータ名：%1　プロセス番号：%2").arg(thisHost, ourPid)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestRoot root;
        LayShippedTree(root.root());
        root.writeLines(QStringLiteral("set/BukkenName.ini"),
                        {QStringLiteral("P1"), root.path(QStringLiteral("Data/P1/P1.qzw"))});
        const QString lockPath = QDir(SetDir(root)).filePath(InstanceLock::fileName());
        ASSERT_NO_FATAL_FAILURE(c.lay(lockPath));
        const QStringList before = TreeSnapshot(root.root());
        tvtest::ImmutableFile fixed(SetDir(root));
        if (!fixed.isSet())
            GTEST_SKIP() << "folders can't be made immutable here";
        BukkenName.clear();
        MessageScript script;
        bool loaded = false;
        {
            StartForm form;
            loaded = form.formLoad(root.root());
        }
        fixed.release();
        ASSERT_GE(script.messages.size(), 1);
        if (c.refusal.isNull()) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n") + lockPath});
            EXPECT_EQ(BukkenName, QStringLiteral("P1"));
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("重複起動はできません。\r\n") + lockPath + c.refusal});
            EXPECT_TRUE(BukkenName.isEmpty());
        }
        EXPECT_EQ(TreeSnapshot(root.root()), before);
    }
}

TEST(StartUp, UnreadablePaletteAndTypesGiveEmptyListsAndTheReadMessage)
{
    TestRoot root;
    // A folder where the file should be: present, so nothing is laid over it, but unreadable.
    QDir().mkpath(root.path(QStringLiteral("set/Linecolor.ini")));
    QDir().mkpath(root.path(QStringLiteral("set/LinecolorType.ini")));
    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_TRUE(PaletteColors.isEmpty());
    EXPECT_TRUE(PaletteList.isEmpty());
    EXPECT_TRUE(LineTypes.isEmpty());
    EXPECT_EQ(DefLineColor, MakeColour(133, 175, 183));
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。\r\n")));
    EXPECT_TRUE(script.messages[0].text.endsWith(QStringLiteral("Linecolor.ini")));
    EXPECT_TRUE(script.messages[1].text.endsWith(QStringLiteral("LinecolorType.ini")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mox【ミルダ】Lite"));
}

TEST(StartUp, UnreadableBukkenNameIsReportedAndLeavesNoProject)
{
    TestRoot root;
    QDir().mkpath(root.path(QStringLiteral("set/BukkenName.ini")));
    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_FALSE(HasCurrentProject());
    EXPECT_EQ(form.bNameGd()->text(), QStringLiteral("-"));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.endsWith(QStringLiteral("BukkenName.ini")));
}

TEST(StartUp, MessageBoxButtonsReadInJapanese)
{
    QTranslator* translator = InstallJapaneseQtTexts();
    if (!translator)
        GTEST_SKIP() << "Qt's Japanese texts are not installed here";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// The program was stopped while it saved the element store, the element file already new
// and the item sets still old, and while it saved the added kinds: the next start finds
// both files of the store's save, and nothing of the stopped saves beside the files; the
// user's copies beside them stay.
TEST(StartUp, CompletesAStoppedStoreSaveAndRemovesLeftoverTemporaries)
{
    TestRoot root;
    const QString mainRel = QStringLiteral("WorkData/KariSave-1.txt");
    const QString setsRel = QStringLiteral("List/KoumokuData.ini");
    root.writeLines(mainRel, {QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1")});
    root.writeLines(setsRel, {QStringLiteral("ZZKD,KoumokuDM,13,0"), QStringLiteral("ZZKD,KoumokuDD,床･内装･m2･･平面積･")});
    root.writeLines(QStringLiteral("WorkData/ZumenName.ini"), {QStringLiteral("ZZKai,1,平面図,1,1,")});
    // What a save of the added kinds (two files saved together) stopped part-way leaves,
    // and a user's copies of the drawing table.
    root.writeBytes(QStringLiteral("List/TuikaKousyu.ini.~tollvane-xq4vrt"), "ZZKS,");
    root.writeBytes(QStringLiteral("WorkData/ZumenName.ini.bak"), "kept");
    root.writeBytes(QStringLiteral("WorkData/ZumenName.ini.xQvRtB"), "kept too");
    const QByteArray oldSets = root.readBytes(setsRel);
    ASSERT_NO_FATAL_FAILURE(tvtest::LoadAndChangeTheStore());
    QList<MainDRec> store = MainDList;
    const QByteArray newMain = MainDataBytes(store);
    QList<KoumokuDRec> sets = KoumokuDList;
    const QByteArray newSets = EncodeLines(KoumokuDataLines(sets));

    ASSERT_TRUE(tvtest::SaveStoppedWhen([&] { return root.readBytes(mainRel) == newMain; }, [] { SaveMainData(0); }));
    ASSERT_EQ(root.readBytes(mainRel), newMain);
    ASSERT_EQ(root.readBytes(setsRel), oldSets);
    MainDList.clear();
    KoumokuDList.clear();

    StartCompletesTheSave(root, newMain, newSets);
    QStringList left;
    for (const QString& folder : {QStringLiteral("WorkData"), QStringLiteral("List")})
        for (const QString& name : QDir(root.path(folder)).entryList(QDir::Files | QDir::Hidden))
            if (name.contains(QStringLiteral(".ini.")) || name.contains(QStringLiteral(".txt.")) || name.startsWith(QStringLiteral("Saving")))
                left.append(name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("ZumenName.ini.bak"), QStringLiteral("ZumenName.ini.xQvRtB")}));
}

// A user's own copies beside the files of the tree, in each folder the start clears of what
// stopped saves left, named as the file with a dot and six letters of both cases after it
// ("Backup", "Before"): the start leaves every one as it was, byte for byte, and the file
// beside it too, while what a save of the program left beside the same files goes.
TEST(StartUp, AUsersCopiesBesideTheTreesFilesSurviveTheStart)
{
    TestRoot root;
    const struct {
        const char* file;  // a file of the tree; empty for a work file not written yet
        const char* copy;
    } cases[] = {
        {"Data/P1/P1.qzw", "Data/P1/P1.qzw.Backup"},
        {"Data/P1/info.ini", "Data/P1/info.ini.Before"},
        {"Data/P1/P1_bmp_1.bmp", "Data/P1/P1_bmp_1.bmp.OldOne"},
        {"Data/P1/計算書_20240110_0930.pdf", "Data/P1/計算書_20240110_0930.pdf.ToSend"},
        {"set/KihonInfo.ini", "set/KihonInfo.ini.Before"},
        {"List/KoumokuData.ini", "List/KoumokuData.ini.Backup"},
        {"WorkData/KariSave-1.txt", "WorkData/KariSave-1.txt.MyCopy"},
        {"WorkData/ZumenName.ini", "WorkData/ZumenName.ini.Backup"},
        {"", "WorkData/KariSave-3.txt.Backup"},
    };
    QMap<QString, QByteArray> kept;
    for (const auto& c : cases) {
        for (const char* rel : {c.file, c.copy}) {
            if (*rel == 0)
                continue;
            const QString path = QString::fromUtf8(rel);
            kept.insert(path, "bytes of " + QByteArray(rel));
            root.writeBytes(path, kept[path]);
        }
    }
    const QStringList leftovers = {QStringLiteral("Data/P1/P1.qzw.~tollvane-k3x9qa"),
                                   QStringLiteral("WorkData/KariSave-1.txt.~tollvane-0b7zzq")};
    for (const QString& rel : leftovers)
        root.writeBytes(rel, "left by a save");

    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        EXPECT_TRUE(QFileInfo(root.path(it.key())).isFile()) << it.key().toStdString();
        EXPECT_EQ(root.readBytes(it.key()), it.value()) << it.key().toStdString();
    }
    for (const QString& rel : leftovers)
        EXPECT_FALSE(QFileInfo::exists(root.path(rel))) << rel.toStdString();
}

// The program was stopped while it saved the element store, the old element file kept
// aside and the new one not yet in place; at the next start the journal of that save can't
// be read. The start says what failed and which save is unfinished, and the files the
// journal names stay as the save left them, no shipped file laid in their place. Until the save is settled no load reads the store, and neither
// saving the project, opening it nor importing item sets reads or writes the work files;
// once the journal can be read, the next load settles the save and reads the new store.
TEST(StartUp, AnUnfinishedSaveThatCannotBeSettledIsToldAndItsFilesAreLeftAlone)
{
    TestRoot root;
    const QString mainRel = QStringLiteral("WorkData/KariSave-1.txt");
    const QString setsRel = QStringLiteral("List/KoumokuData.ini");
    const QString projectRel = QStringLiteral("Data/P1/P1.qzw");
    root.writeLines(mainRel, {QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1")});
    root.writeLines(setsRel, {QStringLiteral("ZZKD,KoumokuDM,13,0"), QStringLiteral("ZZKD,KoumokuDD,床･内装･m2･･平面積･")});
    root.writeLines(projectRel, {QStringLiteral("Kihon,*,,,,,"), QStringLiteral("ZZ01,MainD,1,alive,内装,1:別室,-1,1")});
    root.writeLines(QStringLiteral("set/BukkenName.ini"), {QStringLiteral("P1"), root.path(projectRel)});
    root.writeLines(QStringLiteral("Data/P1/items.ini"), {QStringLiteral("ZZKD,KoumokuDM,14,0")});
    {
        MessageScript quiet;
        ASSERT_TRUE(LoadMainData());
    }
    ASSERT_EQ(MainDList.size(), 1);
    MainDList[0].Name = QStringLiteral("1:新室");
    const QString main = root.path(mainRel);
    const QString journal = root.path(QStringLiteral("WorkData/Saving.ini"));
    ASSERT_TRUE(tvtest::SaveStoppedWhen([&] { return QFileInfo::exists(journal) && !QFileInfo::exists(main); },
                                        [] { SaveMainData(0); }));
    MainDList.clear();
    const auto beside = [&] {
        return QDir(root.path(QStringLiteral("WorkData"))).entryList({QStringLiteral("KariSave-1.txt.*")}, QDir::Files);
    };
    ASSERT_EQ(beside().size(), 2);
    const QByteArray sets = root.readBytes(setsRel);
    const QByteArray project = root.readBytes(projectRel);
    const QString readFailed = QStringLiteral("ファイルを読み込めませんでした。\r\n");

    auto unreadable = std::make_unique<tvtest::UnreadableFile>(journal);
    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_EQ(script.texts(), (QStringList{readFailed + journal, kUnfinishedSaveMessage + QStringLiteral("\r\n") + journal}));
    EXPECT_EQ(beside().size(), 2);
    EXPECT_EQ(BukkenName, QStringLiteral("P1"));
    // The start's copy of the shipped tree lays no element file where the old one was kept
    // aside: the files of the unsettled save stay as the save left them.
    EXPECT_FALSE(QFileInfo::exists(main));

    for (const Refused& c : RefusedWhileUnsettled(root.path(QStringLiteral("Data/P1/items.ini")))) {
        SCOPED_TRACE(c.what);
        script.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(script.texts(), QStringList{readFailed + journal});
        EXPECT_FALSE(QFileInfo::exists(main));
        EXPECT_EQ(beside().size(), 2);
        EXPECT_EQ(root.readBytes(setsRel), sets);
        EXPECT_EQ(root.readBytes(projectRel), project);
    }

    unreadable.reset();
    script.clear();
    ASSERT_TRUE(LoadMainData());
    EXPECT_TRUE(script.messages.isEmpty());
    ASSERT_EQ(MainDList.size(), 1);
    EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:新室"));
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_TRUE(beside().isEmpty());
    MainDList.clear();
}

// A journal crafted to lead through a link in the work folder to files outside the data
// root: the start refuses it as unreadable and says which save is unfinished; the files
// outside stay as they were, and the shipped tree is laid but for the files of the save.
TEST(StartUp, AJournalLeadingOutsideTheTreeIsToldAndNothingOutsideChanges)
{
    TestRoot root;
    QTemporaryDir outside;
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("hostname"), "host"},
        {QStringLiteral("hostname.~tollvane-abc123"), "crafted"},
        {QStringLiteral("hostname.~tollvane-ghi456"), "crafted too"},
    };
    for (const auto& f : files) {
        QFile out(QDir(outside.path()).filePath(f.first));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.second);
    }
    ASSERT_TRUE(QFile::link(outside.path(), root.path(QStringLiteral("WorkData/lnk"))));
    const QString journal = root.path(QStringLiteral("WorkData/Saving.ini"));
    root.writeBytes(QStringLiteral("WorkData/Saving.ini"),
                    tvtest::JournalOf({{QStringLiteral("WorkData/lnk/hostname"),
                                        QStringLiteral("hostname.~tollvane-abc123"),
                                        QStringLiteral("hostname.~tollvane-ghi456"), "0", tvtest::FreshField("crafted")}}));

    MessageScript script;
    StartForm form;
    ASSERT_TRUE(form.formLoad(root.root()));
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("ファイルを読み込めませんでした。\r\n") + journal,
                                           kUnfinishedSaveMessage + QStringLiteral("\r\n") + journal}));
    for (const auto& f : files) {
        QFile in(QDir(outside.path()).filePath(f.first));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << f.first.toStdString();
        EXPECT_EQ(in.readAll(), f.second);
    }
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files).size(), files.size());
    EXPECT_TRUE(QFileInfo::exists(root.path(QStringLiteral("WorkData/ZumenName.ini"))));
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("WorkData/KariSave-1.txt"))));
    EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("List/KoumokuData.ini"))));
    EXPECT_TRUE(QFileInfo::exists(journal));
}

// A save stopped once its journal was written (the old files in place, the new ones whole
// beside them), and something that is no plain file where the start reads a file of it: a
// FIFO, a link to one, a folder or a link to a device, at the journal's place, at the
// undoing's, at a file the journal names or at the temporary or kept name it gives one. The
// start, and every load and save after it, looks at it without waiting on it: the start ends
// and tells which file can't be read (the journal, when the journal itself or a name it
// gives is no plain file) and that the save is unfinished; nothing that reads or writes the
// files of the save is done, each telling that file again; nothing in the tree or beside it
// is written, renamed or removed. With plain files only, the same start completes the save.
TEST(StartUp, NoPlainFileWhereTheStartReadsASaveIsToldAndNothingIsSettled)
{
    const QString mainRel = QStringLiteral("WorkData/KariSave-1.txt");
    const QString setsRel = QStringLiteral("List/KoumokuData.ini");
    const QString journalRel = QStringLiteral("WorkData/Saving.ini");
    const QString undoRel = QStringLiteral("WorkData/SavingBack.ini");
    const QString temp = QStringLiteral(".~tollvane-abc123");
    const QString kept = QStringLiteral(".~tollvane-ghi456");
    const QByteArray oldMain = EncodeLines({QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1")});
    const QByteArray newMain = EncodeLines({QStringLiteral("ZZ01,MainD,1,alive,内装,1:新室,-1,1")});
    const QByteArray oldSets = EncodeLines({QStringLiteral("ZZKD,KoumokuDM,13,0")});
    const QByteArray newSets = EncodeLines({QStringLiteral("ZZKD,KoumokuDM,14,0")});
    const QByteArray journal = tvtest::JournalOf(
        {{mainRel, QStringLiteral("KariSave-1.txt") + temp, QStringLiteral("KariSave-1.txt") + kept, "1",
          tvtest::FreshField(newMain)},
         {setsRel, QStringLiteral("KoumokuData.ini") + temp, QStringLiteral("KoumokuData.ini") + kept, "1",
          tvtest::FreshField(newSets)}});
    const QString projectRel = QStringLiteral("Data/P1/P1.qzw");
    const QString itemsRel = QStringLiteral("Data/P1/items.ini");
    // The shipped tree, so that the start lays nothing, a current project, and the stopped
    // save; the journal lies at its place unless the odd file stands there or at the undoing's.
    const auto layStoppedSave = [&](const TestRoot& root, bool journaled) {
        LayShippedTree(root.root());
        root.writeLines(projectRel, {QStringLiteral("Kihon,*,,,,,")});
        root.writeLines(QStringLiteral("set/BukkenName.ini"), {QStringLiteral("P1"), root.path(projectRel)});
        root.writeLines(itemsRel, {QStringLiteral("ZZKD,KoumokuDM,15,0")});
        root.writeBytes(mainRel, oldMain);
        root.writeBytes(setsRel, oldSets);
        root.writeBytes(mainRel + temp, newMain);
        root.writeBytes(setsRel + temp, newSets);
        if (journaled)
            root.writeBytes(journalRel, journal);
    };
    const QString readFailed = QStringLiteral("ファイルを読み込めませんでした。\r\n");
    const struct {
        const char* what;
        QString at;     // where the odd file stands
        QString told;   // the file told as unreadable
        bool whole;     // the journal can be read, and the unfinished save names its files
    } places[] = {
        {"the journal", journalRel, journalRel, false},
        {"the journal of an undoing", undoRel, undoRel, false},
        {"the element file", mainRel, mainRel, true},
        {"the item sets' file", setsRel, setsRel, true},
        {"the element file's temporary name", mainRel + temp, journalRel, false},
        {"the element file's kept name", mainRel + kept, journalRel, false},
        {"the item sets' temporary name", setsRel + temp, journalRel, false},
        {"the item sets' kept name", setsRel + kept, journalRel, false},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        for (const tvtest::OddCase& odd : tvtest::kOddKinds) {
            SCOPED_TRACE(odd.what);
            TestRoot root;
            QTemporaryDir aside;
            layStoppedSave(root, place.at != journalRel && place.at != undoRel);
            QFile::remove(root.path(place.at));
            const QString fifo = tvtest::LayOdd(odd.kind, root.path(place.at), aside.path());
            const QMap<QString, QByteArray> tree = tvtest::FolderContents(root.root());
            const QMap<QString, QByteArray> beside = tvtest::FolderContents(aside.path());
            const QString told = root.path(place.told);
            const QString left = root.path(place.at == undoRel ? undoRel : journalRel);
            const QString named = place.whole
                ? QStringLiteral("\r\n") + root.path(mainRel) + QStringLiteral("\r\n") + root.path(setsRel)
                : QString();

            MessageScript script;
            QStringList started;
            const bool ended = tvtest::EndsWithoutWaiting(fifo, [&] {
                StartForm form;
                ASSERT_TRUE(form.formLoad(root.root()));
                started = script.texts();
                for (const Refused& c : RefusedWhileUnsettled(root.path(itemsRel))) {
                    SCOPED_TRACE(c.what);
                    script.clear();
                    EXPECT_FALSE(c.run());
                    EXPECT_EQ(script.texts(), QStringList{readFailed + told});
                }
            });
            EXPECT_TRUE(ended) << "waited on the FIFO";
            EXPECT_EQ(started,
                      (QStringList{readFailed + told, kUnfinishedSaveMessage + QStringLiteral("\r\n") + left + named}));
            EXPECT_EQ(tvtest::FolderContents(root.root()), tree);
            EXPECT_EQ(tvtest::FolderContents(aside.path()), beside);
        }
    }
    // The same save, its files all plain, is completed by the start.
    TestRoot root;
    layStoppedSave(root, true);
    StartCompletesTheSave(root, newMain, newSets);
    EXPECT_FALSE(QFileInfo::exists(root.path(journalRel)));
}

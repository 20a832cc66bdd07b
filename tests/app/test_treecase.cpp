// A data tree whose names stand in another letter case, as a tree copied from a disk that
// ignores case shows them: the start lays no second folder or file beside the user's, and
// the user's project is the one listed, opened, saved, printed and compared, its records,
// item sets and drawings the ones read. A tree whose own folders stand in two spellings
// is told and left alone. A save stopped in a tree whose names were then spelt in another
// case is settled as in the tree it was written in, and what it left beside the files
// cleared.
#include "app/betunameform.h"
#include "app/fileopenform.h"
#include "app/project.h"
#include "app/startform.h"
#include "app/startup.h"
#include "common/stoppedsave.h"
#include "drawings/drawingimages.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "reports/pagemodel.h"
#include "reports/printoutput.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/savetogether.h"
#include "totals/hikaku.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

const QString kReadFailed = QStringLiteral("ファイルを読み込めませんでした。\r\n");

// How one kind of tree spells a level: depth 0 is the tree's folder, 1 its four folders,
// 2 what lies in them (a project folder under "Data"), 3 a project's files.
using Speller = std::function<QString(int depth, const QString& parent, const QString& name)>;

struct Row {
    const char* what;
    Speller spell;
};

Speller Rename(int depth, const QString& from, const QString& to)
{
    return [=](int d, const QString&, const QString& name) { return d == depth && name == from ? to : name; };
}

const Row kRows[] = {
    {"the tree's folder", Rename(0, QStringLiteral("Tollvane"), QStringLiteral("TOLLVANE"))},
    {"set", Rename(1, QStringLiteral("set"), QStringLiteral("SET"))},
    {"List", Rename(1, QStringLiteral("List"), QStringLiteral("list"))},
    {"WorkData", Rename(1, QStringLiteral("WorkData"), QStringLiteral("workdata"))},
    {"Data", Rename(1, QStringLiteral("Data"), QStringLiteral("data"))},
    {"a project folder", Rename(2, QStringLiteral("P1"), QStringLiteral("p1"))},
    {"a project file", Rename(3, QStringLiteral("P1.qzw"), QStringLiteral("P1.QZW"))},
    {"all at once",
     [](int d, const QString& parent, const QString& name) {
         static const Row* const kEach = kRows;
         QString out = name;
         for (int i = 0; i < 7; ++i)
             out = kEach[i].spell(d, parent, out);
         return out;
     }},
    {"every name in capitals", [](int, const QString&, const QString& name) { return name.toUpper(); }},
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Lines(const QStringList& lines) { return EncodeLines(lines); }

// The user's tree, each level spelt as spell says; gives the real path of each file by
// its plain name ("Data/P1/P1.qzw" and the like).
QMap<QString, QString> MakeUserTree(const QString& root, const Speller& spell)
{
    const QString tree = spell(0, QString(), QStringLiteral("Tollvane"));
    QImage drawing(4, 3, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("set/BukkenName.ini"),
         Lines({QStringLiteral("P1"), QStringLiteral("C:\\Tollvane\\Data\\P1\\P1.qzw")})},
        {QStringLiteral("WorkData/KariSave-1.txt"), Lines({QStringLiteral("ZZ01,MainD,1,alive,内装,1:作業室,-1,1")})},
        {QStringLiteral("WorkData/ZumenName.ini"), Lines({QStringLiteral("ZZKai,1,平面図,1,1,")})},
        {QStringLiteral("List/KoumokuData.ini"),
         Lines({QStringLiteral("ZZKD,KoumokuDM,13,0"), QStringLiteral("ZZKD,KoumokuDD,床･内装･m2･･平面積･")})},
        {QStringLiteral("Data/P1/info.ini"), Lines({QStringLiteral("2024/01/10")})},
        {QStringLiteral("Data/P1/P1.qzw"),
         Lines({QStringLiteral("Kihon,*,,,,,"), QStringLiteral("ZZKai,1,平面図,1,1,"),
                QStringLiteral("ZZ01,MainD,1,alive,内装,1:旧室,-1,1"), QStringLiteral("ZZKD,KoumokuDM,13,0"),
                QStringLiteral("ZZKD,KoumokuDD,床･内装･m2･･平面積･")})},
        {QStringLiteral("Data/P1/A.qzw"), Lines({QStringLiteral("ZZ01,MainD,1,alive,内装,1:A室,-1,1")})},
        {QStringLiteral("Data/P1/P1_bmp_1.bmp"), EncodeBmp24(drawing)},
    };
    QMap<QString, QString> real;
    for (const auto& f : files) {
        const QStringList levels = f.first.split(QLatin1Char('/'));
        QString path = QDir(root).filePath(tree);
        QString parent = tree;
        for (int i = 0; i < levels.size(); ++i) {
            const QString name = spell(i + 1, parent, levels[i]);
            path = QDir(path).filePath(name);
            parent = levels[i];
        }
        WriteFile(path, f.second);
        real.insert(f.first, path);
    }
    return real;
}

// Every folder under root whose entries hold two names equal letter case aside.
QStringList DoubledEntries(const QString& root)
{
    QStringList doubled;
    QStringList folders{root};
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    for (const QString& folder : folders) {
        QStringList seen;
        for (const QString& e : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (seen.contains(e, Qt::CaseInsensitive))
                doubled.append(QDir(folder).filePath(e));
            seen.append(e);
        }
    }
    return doubled;
}

// Every file and folder under root with its bytes, for a tree that must stay as it was.
QStringList Contents(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.append(path + QLatin1Char(' ') + QString::fromLatin1(ReadFile(path).toHex()));
    }
    out.sort();
    return out;
}

// The user's tree of one row in a temporary root of its own.
struct UserTree {
    explicit UserTree(const Speller& spell) : root(dir.path()), real(MakeUserTree(root, spell)) {}
    QTemporaryDir dir;
    const QString root;
    const QMap<QString, QString> real;
};

QStringList Entries(const QString& folder) { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

// How a copy of a tree spells a name of it, a folder's or a file's.
using CopySpeller = std::function<QString(const QString& name, bool folder)>;

QString SwapCase(QString s)
{
    for (QChar& c : s)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return s;
}

const struct {
    const char* what;
    CopySpeller spell;
} kCopies[] = {
    {"folders in small letters", [](const QString& n, bool folder) { return folder ? n.toLower() : n; }},
    {"every name in capitals", [](const QString& n, bool) { return n.toUpper(); }},
    {"folders in capitals, files in small letters",
     [](const QString& n, bool folder) { return folder ? n.toUpper() : n.toLower(); }},
    {"every letter in the other case", [](const QString& n, bool) { return SwapCase(n); }},
    {"every name in small letters", [](const QString& n, bool) { return n.toLower(); }},
};

// Copies what lies under from into to, each name spelt as spell gives it.
void CopyTree(const QString& from, const QString& to, const CopySpeller& spell)
{
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString at = QDir(to).filePath(spell(fi.fileName(), fi.isDir()));
        if (fi.isDir())
            CopyTree(fi.filePath(), at, spell);
        else
            ASSERT_TRUE(QFile::copy(fi.filePath(), at)) << at.toStdString();
    }
}

// Every file under root, by its path from root in small letters, with the check of its bytes.
QStringList FilesLetterCaseAside(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.append(QDir(root).relativeFilePath(path).toLower() + QLatin1Char(' ') + JournalCheck(ReadFile(path)));
    }
    out.sort();
    return out;
}

// Runs the save of the element store changed in memory in the tree of the program's root,
// stopped dead at its k-th step; failing, the temporary file of the item sets is taken
// away once the journal names it, so that the save fails at its last file and undoes
// itself. True when it stopped there.
bool SaveStoppedAt(int k, bool failing)
{
    int n = 0;
    return tvtest::SaveStoppedWhen([&] { return ++n == k; }, [&] {
        const std::function<void()> stop = SaveStepHook;
        bool taken = false;
        SaveStepHook = [&, stop] {
            if (failing && !taken && QFileInfo::exists(SaveJournalPath())) {
                const QDir list(TreePath({QStringLiteral("List")}));
                for (const QString& name : list.entryList({QStringLiteral("KoumokuData.ini.*")}, QDir::Files))
                    QFile::remove(list.filePath(name));
                taken = true;
            }
            stop();
        };
        SaveMainData(0);
    });
}

// The user's tree at root with the rest of the tree as it ships (which the starts that
// follow then lay nowhere), the store loaded and changed, and its save stopped as
// SaveStoppedAt stops it; the store in memory forgotten again. True when it stopped there.
bool SaveStoppedInATreeAt(const QString& root, int k, bool failing)
{
    MakeUserTree(root, [](int, const QString&, const QString& name) { return name; });
    LayShippedTree(root);
    ResetProgramState();
    SetRootDir(root);
    ForgetKoumokuData();
    tvtest::LoadAndChangeTheStore();
    const bool stopped = !::testing::Test::HasFatalFailure() && SaveStoppedAt(k, failing);
    MainDList.clear();
    KoumokuDList.clear();
    ForgetKoumokuData();
    return stopped;
}

// What a start makes of a stopped save in a copy of its tree.
struct Settled {
    std::string told;   // the messages, the root as "<root>", in small letters, "|" between them
    std::string files;  // FilesLetterCaseAside after the start, a line each
    QString store;      // the name of the store's room and the count of its item set's items
};

// Copies the tree under stopped, its names spelt as spell gives them, and starts the program
// on it. Every file a message names is named at its spelling on disk; no folder holds two
// names equal letter case aside; afterwards the store and its item sets load and save
// without a message, at the spellings that exist.
Settled StartOnACopy(const QString& stopped, const CopySpeller& spell)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    Settled out;
    CopyTree(stopped, root, spell);
    MessageScript script;
    {
        StartForm form;
        EXPECT_TRUE(form.formLoad(root));
    }
    QStringList told;
    for (const QString& text : script.texts()) {
        for (const QString& line : text.split(QStringLiteral("\r\n")))
            if (line.startsWith(root + QLatin1Char('/'))) {
                EXPECT_TRUE(QFileInfo::exists(line)) << line.toStdString();
            }
        told.append(QString(text).replace(root, QStringLiteral("<root>")).toLower());
    }
    out.told = told.join(QLatin1Char('|')).toStdString();
    out.files = FilesLetterCaseAside(root).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(DoubledEntries(root), QStringList());

    script.clear();
    const QString work = TreePath({QStringLiteral("WorkData")});
    const QString list = TreePath({QStringLiteral("List")});
    const QStringList names = Entries(work) + Entries(list);
    EXPECT_TRUE(LoadMainData());
    EXPECT_TRUE(LoadKoumokuData(0));
    if (MainDList.size() == 1 && KoumokuDList.size() == 1)
        out.store = MainDList[0].Name + QLatin1Char(' ') + QString::number(KoumokuDList[0].Items.size());
    EXPECT_TRUE(SaveMainData(0));
    EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(Entries(work) + Entries(list), names);
    EXPECT_EQ(DoubledEntries(root), QStringList());
    MainDList.clear();
    KoumokuDList.clear();
    ForgetKoumokuData();
    return out;
}

} // namespace

TEST(TreeInAnotherCase, TheStartLaysNoSecondFolderAndTheUsersProjectIsTheOneUsed)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        const UserTree tree(row.spell);
        const QString& root = tree.root;
        const QMap<QString, QString>& real = tree.real;
        const QString project = QFileInfo(real[QStringLiteral("Data/P1/P1.qzw")]).path();
        const QString data = QFileInfo(project).path();

        MessageScript script;
        StartForm form;
        ASSERT_TRUE(form.formLoad(root));
        EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(DoubledEntries(root), QStringList());
        for (const QString& path : real)
            EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        // The shipped settings went into the user's settings folder.
        EXPECT_FALSE(EntryNamed(QFileInfo(real[QStringLiteral("set/BukkenName.ini")]).path(),
                                QStringLiteral("Printinfo.ini"))
                         .isEmpty());

        EXPECT_EQ(BukkenName, QStringLiteral("P1"));
        EXPECT_EQ(BukkenPath, QDir::toNativeSeparators(real[QStringLiteral("Data/P1/P1.qzw")]));
        EXPECT_EQ(form.fNameGd()->text(), kMainFileLabel);

        // The user's work: records, item sets and the drawing.
        ASSERT_TRUE(LoadMainData());
        ASSERT_EQ(MainDList.size(), 1);
        EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:作業室"));
        ASSERT_TRUE(LoadKoumokuData(0));
        EXPECT_FALSE(KoumokuDList.isEmpty());
        QImage drawing;
        EXPECT_TRUE(LoadZumenImage(ZumenImagePath(1), drawing));
        EXPECT_EQ(drawing.size(), QSize(4, 3));
        EXPECT_EQ(ZumenImagePath(1), real[QStringLiteral("Data/P1/P1_bmp_1.bmp")]);

        // Listed, and offered for comparison with the copy only.
        const QString folderName = QFileInfo(project).fileName();
        const QList<BukkenFileRow> rows = CollectBukkenFiles();
        ASSERT_EQ(rows.size(), 2);
        const qsizetype mainRow = rows[0].cells[4] == kMainFileLabel ? 0 : 1;
        EXPECT_EQ(rows[mainRow].cells, QStringList({QStringLiteral("2024"), QStringLiteral("01"),
                                                    QStringLiteral("10"), folderName, kMainFileLabel}));
        EXPECT_EQ(RowBukkenPath(rows[mainRow]), BukkenPath);
        EXPECT_EQ(rows[mainRow].folder, folderName);
        const QList<HikakuVersion> offered = FileNameEntries(HikakuFileNames(), BukkenPath);
        ASSERT_EQ(offered.size(), 1);
        EXPECT_EQ(offered[0].label.toUpper(), QStringLiteral("A"));
        EXPECT_EQ(HikakuFilePath(offered[0].file), real[QStringLiteral("Data/P1/A.qzw")]);

        // Opened and saved in place, at its spelling.
        const QStringList projectFiles = Entries(project);
        ASSERT_TRUE(LoadSaveBukken(1));
        ASSERT_TRUE(LoadMainData());
        ASSERT_EQ(MainDList.size(), 1);
        EXPECT_EQ(MainDList[0].Name, QStringLiteral("1:旧室"));
        MainDList[0].Name = QStringLiteral("1:新室");
        ASSERT_TRUE(SaveMainData(0));
        ASSERT_TRUE(LoadSaveBukken(2));
        EXPECT_TRUE(ReadFile(real[QStringLiteral("Data/P1/P1.qzw")]).contains(EncodeCp932(QStringLiteral("1:新室"))));
        EXPECT_EQ(Entries(project), projectFiles);

        // Printed into the project's folder as it is spelt.
        PrintCapture capture;
        capture.writeFiles = true;
        QString pdf;
        ASSERT_TRUE(SendPrintJob(QList<PrintPage>(1), kPdfPrinterName, QStringLiteral("計算書"), &pdf));
        EXPECT_EQ(QFileInfo(pdf).path(), project);
        EXPECT_TRUE(QFileInfo(pdf).isFile());
        EXPECT_EQ(Entries(data), QStringList{folderName});

        EXPECT_EQ(DoubledEntries(root), QStringList());
        EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(),
                  "読込みました。|現在作業中のデータを保存しました。");
        MainDList.clear();
    }
}

TEST(TreeInAnotherCase, AnUnfinishedSaveIsToldAtItsPathAndTheStoreIsNeitherLoadedNorSaved)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        const UserTree tree(row.spell);
        const QString& root = tree.root;
        const QMap<QString, QString>& real = tree.real;
        const QString work = QFileInfo(real[QStringLiteral("WorkData/KariSave-1.txt")]).path();
        // A journal that is not whole: the save it names can't be settled.
        const QString journal = QDir(work).filePath(row.spell(2, QStringLiteral("WorkData"), QStringLiteral("Saving.ini")));
        WriteFile(journal, "1\r\nWorkData/KariSave-1.txt\r\n");

        MessageScript script;
        StartForm form;
        ASSERT_TRUE(form.formLoad(root));
        EXPECT_EQ(script.texts(), (QStringList{kReadFailed + journal, kUnfinishedSaveMessage + QStringLiteral("\r\n") + journal}));
        EXPECT_EQ(DoubledEntries(root), QStringList());
        const QByteArray projectFile = ReadFile(real[QStringLiteral("Data/P1/P1.qzw")]);
        const QByteArray store = ReadFile(real[QStringLiteral("WorkData/KariSave-1.txt")]);

        // A store that could not be read is never written: its save names the store.
        const QString storePath = real[QStringLiteral("WorkData/KariSave-1.txt")];
        const struct {
            const char* what;
            std::function<bool()> run;
            QString told;
        } refused[] = {
            {"loading the store", [] { return LoadMainData(); }, journal},
            {"saving the store", [] { return SaveMainData(0); }, storePath},
            {"opening the project", [] { return LoadSaveBukken(1); }, journal},
            {"saving the project", [] { return LoadSaveBukken(2); }, journal},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.what);
            script.clear();
            EXPECT_FALSE(c.run());
            EXPECT_EQ(script.texts().join(QLatin1Char('|')).toStdString(), (kReadFailed + c.told).toStdString());
            EXPECT_EQ(ReadFile(real[QStringLiteral("Data/P1/P1.qzw")]), projectFile);
            EXPECT_EQ(ReadFile(real[QStringLiteral("WorkData/KariSave-1.txt")]), store);
            EXPECT_TRUE(QFileInfo(journal).isFile());
        }
        EXPECT_EQ(DoubledEntries(root), QStringList());
        MainDList.clear();
    }
}

// A project's folder spelt in another letter case than "set/BukkenName.ini" names the
// project, beside files named as the project in both cases: every window takes the one file
// the folder's own name gives as the main file ("基本積算"): the open dialog, the main
// window's label, the save-as list and its project name, and the comparison's picker.
TEST(TreeInAnotherCase, TheMainFileIsOneFileInEveryWindowWhereverTheProjectIsNamedOtherwise)
{
    const struct {
        const char* folder;
        const char* name;  // as "set/BukkenName.ini" names the project
        QStringList files;  // sorted
        const char* main;
    } cases[] = {
        {"p1", "P1", {"P1.QZW", "p1.QZW"}, "p1.QZW"},
        {"P1", "p1", {"P1.qzw", "p1.qzw"}, "P1.qzw"},
        {"p1", "P1", {"A.qzw", "P1.qzw"}, "P1.qzw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromUtf8(c.folder) + QLatin1Char(' ') + c.files.join(QLatin1Char(' '))).toStdString());
        QTemporaryDir dir;
        RootDir = dir.path();
        const QString folder = TreePath({QStringLiteral("Data"), QString::fromUtf8(c.folder)});
        for (const QString& f : c.files)
            WriteFile(QDir(folder).filePath(f), "ZZ01,x\r\n");
        const QString main = QString::fromUtf8(c.main);
        for (const QString& open : c.files) {
            SCOPED_TRACE(open.toStdString());
            WriteFile(TreePath({QStringLiteral("set"), QStringLiteral("BukkenName.ini")}),
                      EncodeLines({QString::fromUtf8(c.name), QDir(folder).filePath(open)}));
            ASSERT_TRUE(ReadBukkenName());
            ASSERT_EQ(BukkenName, QString::fromUtf8(c.name));
            ASSERT_EQ(BukkenPath, QDir::toNativeSeparators(QDir(folder).filePath(open)));

            // The open dialog.
            QStringList listedMain;
            for (const BukkenFileRow& row : CollectBukkenFiles())
                if (row.cells[4] == kMainFileLabel)
                    listedMain.append(row.file);
            EXPECT_EQ(listedMain, QStringList{main});
            // The main window.
            EXPECT_EQ(FileLabelText(BukkenPath, BukkenName), open == main ? kMainFileLabel : ProjectFileStem(open));
            // Save as: the list holds every other file, and the project's own name is the main file.
            QStringList copies;
            for (const QString& f : c.files)
                if (f != main)
                    copies.append(ProjectFileStem(f));
            EXPECT_EQ(ListCopyNames(BukkenName), copies);
            EXPECT_EQ(BukkenFilePath(BukkenName, BukkenName), QDir::toNativeSeparators(QDir(folder).filePath(main)));
            // The comparison's picker.
            for (const HikakuVersion& v : FileNameEntries(HikakuFileNames(), BukkenPath))
                EXPECT_EQ(v.label == kKihonSekisan, v.file == main) << v.file.toStdString();
        }
    }
}

// What stands beside one of the tree's own folders under another spelling: a second folder,
// as an older program may have laid it beside the user's, or a file or a link that leads
// nowhere (named as a file) can't be told from it: the start names both and stops, the
// tree left byte for byte. A link that reaches the folder itself is that folder, and the
// start goes on.
TEST(TreeInAnotherCase, ATreeWhoseOwnFolderStandsInTwoSpellingsIsToldAndLeftAlone)
{
    enum class Beside { Folder, File, Link, Nowhere };
    const struct {
        const char* plain;
        const char* other;
        Beside beside;
    } cases[] = {
        {"Tollvane", "tollvane", Beside::Folder},
        {"Tollvane/set", "Tollvane/SET", Beside::Folder},
        {"Tollvane/List", "Tollvane/list", Beside::Folder},
        {"Tollvane/WorkData", "Tollvane/workdata", Beside::Folder},
        {"Tollvane/Data", "Tollvane/DATA", Beside::Folder},
        {"Tollvane", "TOLLVANE", Beside::File},
        {"Tollvane/Data", "Tollvane/DATA", Beside::File},
        {"Tollvane/WorkData", "Tollvane/workdata", Beside::File},
        {"Tollvane", "tollvane", Beside::Link},
        {"Tollvane/Data", "Tollvane/data", Beside::Link},
        {"Tollvane/set", "Tollvane/SET", Beside::Link},
        {"Tollvane/Data", "Tollvane/data", Beside::Nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        SCOPED_TRACE(int(c.beside));
        QTemporaryDir dir;
        const QString root = dir.path();
        MakeUserTree(root, [](int, const QString&, const QString& name) { return name; });
        const QString plain = QDir(root).filePath(QLatin1String(c.plain));
        const QString other = QDir(root).filePath(QLatin1String(c.other));
        switch (c.beside) {
        case Beside::Folder: WriteFile(QDir(other).filePath(QStringLiteral("x.ini")), "x\r\n"); break;
        case Beside::File: WriteFile(other, "x\r\n"); break;
        case Beside::Link: ASSERT_TRUE(QFile::link(plain, other)); break;
        case Beside::Nowhere: ASSERT_TRUE(QFile::link(QDir(root).filePath(QStringLiteral("gone")), other)); break;
        }
        const QStringList before = Contents(root);

        MessageScript script;
        StartForm form;
        if (c.beside == Beside::Link) {
            EXPECT_TRUE(form.formLoad(root));
            EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(QFileInfo(other).isSymLink());
            continue;
        }
        EXPECT_FALSE(form.formLoad(root));
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        // The spellings in the order of their names, what is no folder named as a file.
        const bool asFile = c.beside == Beside::File || c.beside == Beside::Nowhere;
        const QString otherLine = other + (asFile ? QStringLiteral("（ファイル）") : QString());
        const QString lines = QString::fromLatin1(c.other) < QString::fromLatin1(c.plain)
            ? otherLine + QStringLiteral("\r\n") + plain
            : plain + QStringLiteral("\r\n") + otherLine;
        EXPECT_EQ(script.messages[0].text,
                  (asFile ? QStringLiteral("大文字と小文字だけが違う同じ名前のフォルダやファイルがあります。")
                                            : QStringLiteral("大文字と小文字だけが違う同じ名前のフォルダがあります。"))
                      + QStringLiteral("どちらか一つにしてから起動してください。\r\n") + lines);
        EXPECT_EQ(Contents(root), before);
    }
}

// A save of the element store and its item sets stopped dead at each of its steps that
// leave a journal (a save that succeeds, and one that fails at its last file and undoes
// itself), in a tree then copied with its names spelt in another letter case: the start
// settles it as it settles the same stop in the tree it was written in. Each file holds
// the same bytes, no folder holds a name twice letter case aside, the messages are the
// same (none for a save that succeeds) and name files as they are spelt, and the store
// loads and saves after it.
TEST(TreeInAnotherCase, AStoppedSaveIsSettledAsInTheTreeItWasWrittenIn)
{
    const CopySpeller same = [](const QString& n, bool) { return n; };
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the save fails at its last file" : "the save succeeds");
        int journals = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            QTemporaryDir stoppedDir;
            const QString stopped = stoppedDir.path();
            bool stoppedThere = false;
            ASSERT_NO_FATAL_FAILURE(stoppedThere = SaveStoppedInATreeAt(stopped, k, failing));
            if (!stoppedThere)
                break;
            if (!QFileInfo::exists(SaveJournalPath()) && !QFileInfo::exists(SaveUndoJournalPath()))
                continue;
            ++journals;

            // Settled in the tree it was written in: the new save, or the old one for a save
            // that failed.
            const Settled there = StartOnACopy(stopped, same);
            EXPECT_EQ(there.store, failing ? QStringLiteral("1:作業室 1") : QStringLiteral("1:新室 2"));
            if (!failing) {
                EXPECT_EQ(there.told, "");
            }
            for (const auto& copy : kCopies) {
                SCOPED_TRACE(copy.what);
                const Settled settled = StartOnACopy(stopped, copy.spell);
                EXPECT_EQ(settled.told, there.told);
                EXPECT_EQ(settled.files, there.files);
                EXPECT_EQ(settled.store, there.store);
            }
        }
        EXPECT_GE(journals, 5);
    }
}

// A save of the element store and its item sets stopped where it leaves no journal but
// files of its own beside the store's: at its first change on disk (the first temporary
// file written, before the journal is), and at each step once its journal has gone (before
// the old files kept aside go). The start clears what it left beside them, as in the tree
// it was written in so in a copy of that tree spelt in another case (all in capitals, all
// in small letters among them): nothing is left beside the two files, and every other file
// holds what the save left it.
TEST(TreeInAnotherCase, WhatAStoppedSaveLeftBesideTheStoreIsClearedInATreeOfAnyCase)
{
    const CopySpeller same = [](const QString& n, bool) { return n; };
    // A file's line of FilesLetterCaseAside that lies beside one of the two files.
    const auto besideTheStore = [](const QString& line) {
        return line.contains(QStringLiteral("/karisave-1.txt.")) || line.contains(QStringLiteral("/koumokudata.ini."));
    };
    bool journaled = false;
    int first = 0;
    int afterTheJournal = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        QTemporaryDir stoppedDir;
        const QString stopped = stoppedDir.path();
        bool stoppedThere = false;
        ASSERT_NO_FATAL_FAILURE(stoppedThere = SaveStoppedInATreeAt(stopped, k, false));
        if (!stoppedThere)
            break;
        if (QFileInfo::exists(SaveJournalPath())) {
            journaled = true;
            continue;
        }
        QStringList expected = FilesLetterCaseAside(stopped);
        const qsizetype before = expected.size();
        expected.removeIf(besideTheStore);
        if (expected.size() == before)
            continue;
        if (journaled)
            ++afterTheJournal;
        else
            ++first;
        const std::string files = expected.join(QLatin1Char('\n')).toStdString();
        // The store of the new save once its journal was written, else the old one.
        const QString store = journaled ? QStringLiteral("1:新室 2") : QStringLiteral("1:作業室 1");
        const Settled there = StartOnACopy(stopped, same);
        EXPECT_EQ(there.told, "");
        EXPECT_EQ(there.files, files);
        EXPECT_EQ(there.store, store);
        for (const auto& copy : kCopies) {
            SCOPED_TRACE(copy.what);
            const Settled settled = StartOnACopy(stopped, copy.spell);
            EXPECT_EQ(settled.told, "");
            EXPECT_EQ(settled.files, files);
            EXPECT_EQ(settled.store, store);
        }
    }
    // The first temporary file written, then the second; once the journal has gone, both
    // old files kept aside, then one.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(afterTheJournal, 2);
}

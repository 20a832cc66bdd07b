#include "app/project.h"

#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/koumoku.h"
#include "store/savetogether.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tv {

int BukkenDlgMode = 0;
QString ImportPath;
std::function<void(const QString&)> GuideTextHook;
std::function<void(int slot)> WorkFileReplacedHook;

namespace {

// The project that was current before a dialog chose another file.
struct Remembered {
    bool valid = false;
    QString name;
    QString path;
};
Remembered g_before;

void ShowGuide(const QString& text)
{
    if (GuideTextHook)
        GuideTextHook(text);
    // The one repaint: the label is painted before the copying starts. Clicks and keys
    // wait until the operation has ended: one let in now would start another project
    // action in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ClearGuide()
{
    if (GuideTextHook)
        GuideTextHook(QString());
}

// Puts back the project that was current before the dialog's choice.
void RestoreRemembered()
{
    if (g_before.valid) {
        BukkenName = g_before.name;
        BukkenPath = g_before.path;
    }
    g_before = Remembered{};
}

enum class RawRead { Ok, Missing, Failed };

// Reads a file at exactly this path.
RawRead ReadExact(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (!QFileInfo::exists(path))
        return RawRead::Missing;
    QFile f;
    if (OpenPlainFile(path, f) != ReadStatus::Ok)
        return RawRead::Failed;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return RawRead::Failed;
    }
    return RawRead::Ok;
}

// Reads a work file (its fixed name may be spelt in another case on disk).
RawRead ReadWorkFile(const QString& path, QByteArray& bytes)
{
    return ReadExact(ResolveCase(path), bytes);
}

// The non-empty lines of every work file, slot after slot, each ended by CR LF.
bool JoinWorkFiles(QByteArray& out)
{
    out.clear();
    // Not while a save of the work files is left unsettled: they may be of two saves.
    if (!CompleteUnfinishedSave())
        return false;
    std::array<QByteArray, kWorkSlots> files;
    qsizetype total = 0;
    for (int i = 0; i < kWorkSlots; ++i) {
        if (WorkPaths[i].isEmpty())
            continue;
        if (ReadWorkFile(WorkPaths[i], files[i]) == RawRead::Failed) {
            ReportReadFailure(WorkPaths[i]);
            return false;
        }
        total += files[i].size() + 2;
    }
    out.reserve(total);
    for (int i = 0; i < kWorkSlots; ++i) {
        for (const QByteArray& line : NonEmptyLines(files[i])) {
            out.append(line);
            out.append("\r\n", 2);
        }
    }
    return true;
}

// Save and save as: the join of the work files into BukkenPath.
bool SaveProjectFile()
{
    QByteArray bytes;
    if (!JoinWorkFiles(bytes))
        return false;
    return WriteProjectFile(BukkenPath, bytes);
}

// The work files of a project file: every line routed by its tag, in file order, to
// every slot that carries the tag.
WorkContents SplitProjectFile(const QByteArray& file)
{
    struct Route {
        QByteArray tag;
        int slot;
    };
    QList<Route> routes;
    for (int i = 0; i < kWorkSlots; ++i)
        if (!WorkPaths[i].isEmpty())
            routes.append({EncodeCp932(WorkTags[i]), i});
    WorkContents contents;
    for (int i = 0; i < kWorkSlots; ++i)
        if (!WorkPaths[i].isEmpty())
            contents[i].reserve(file.size() / 4);
    for (const QByteArray& line : NonEmptyLines(file)) {
        const QByteArray tag = LineTag(line);
        for (const Route& r : routes) {
            if (r.tag == tag) {
                contents[r.slot].append(line);
                contents[r.slot].append("\r\n", 2);
            }
        }
    }
    return contents;
}

bool OpenBukken()
{
    QByteArray file;
    if (ReadExact(BukkenPath, file) != RawRead::Ok) {
        ReportReadFailure(BukkenPath);
        return false;
    }
    const QString name = BukkenName;
    const QString path = BukkenPath;
    return ReplaceWorkFiles(SplitProjectFile(file), {WorkFilesOwner::Kind::Open, name, path});
}

const QString kJournalOpen = QStringLiteral("open");
const QString kJournalNew = QStringLiteral("new");

// The journal: the kind, the project's name, its file's name (the folder is the
// project's of this tree, whatever characters the path above it holds) and, when only
// some work files are to be put in place, their slots joined by ",".
QStringList JournalLines(const QString& kind, const QString& name, const QString& path,
                         const QList<int>& only = {})
{
    QStringList lines{kind, name, QFileInfo(path).fileName()};
    if (!only.isEmpty()) {
        QStringList numbers;
        for (int i : only)
            numbers.append(QString::number(i));
        lines.append(numbers.join(QLatin1Char(',')));
    }
    return lines;
}

bool WriteJournal(const WorkFilesOwner& owner)
{
    return WriteTextLines(OpenJournalPath(),
                          JournalLines(owner.kind == WorkFilesOwner::Kind::Open ? kJournalOpen : kJournalNew,
                                       owner.name, owner.path));
}

void RemoveJournal() { QFile::remove(OpenJournalPath()); }

QString BukkenNameIniPath() { return TreePath({QStringLiteral("set"), QStringLiteral("BukkenName.ini")}); }

// After a refused open or new project whose work files could not all be put back: the
// journal names the project "BukkenName.ini" still names, and the slots to take from its
// project file. Without such a project (none was current) the journal goes: no project
// is current, so nothing can save the mix, and the next open or new project replaces it.
void JournalKeptProject(const QList<int>& left)
{
    QString name;
    QString path;
    ReadCurrentProject(name, path);
    if (name.isEmpty()) {
        RemoveJournal();
        return;
    }
    const QStringList lines = JournalLines(kJournalOpen, name, path, left);
    if (WriteTextLines(OpenJournalPath(), lines, false))
        return;
    // A full disk: the old journal's own room makes room for the new one. Failing that,
    // no journal is better than one that carries out the refused project.
    RemoveJournal();
    WriteTextLines(OpenJournalPath(), lines, false);
}

} // namespace

QString DataDir() { return TreePath({QStringLiteral("Data")}); }

QString BukkenFolder(const QString& project) { return TreePath({QStringLiteral("Data"), project}); }

QString BukkenFilePath(const QString& project, const QString& file)
{
    return AsBukkenPath(ProjectFilePath(BukkenFolder(project), project, file));
}

QString AsBukkenPath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

void RememberCurrentProject()
{
    g_before.valid = true;
    g_before.name = BukkenName;
    g_before.path = BukkenPath;
}

bool WriteBukkenNameIni(const QString& name, const QString& path, bool report)
{
    return WriteTextLines(BukkenNameIniPath(), {name, path}, report);
}

bool WriteProjectFile(const QString& path, const QByteArray& bytes)
{
    return SafeWriteExact(path, bytes);
}

bool ReplaceWorkFiles(const WorkContents& contents, const WorkFilesOwner& owner)
{
    // Not while a save of the work files is left unsettled: it would put its own files
    // over these once settled.
    if (!CompleteUnfinishedSave())
        return false;
    // Read every work file first: a file that can't be read could not be put back.
    struct Before {
        bool existed = false;
        QByteArray bytes;
    };
    std::array<Before, kWorkSlots> before;
    for (int i = 0; i < kWorkSlots; ++i) {
        if (WorkPaths[i].isEmpty())
            continue;
        const RawRead st = ReadWorkFile(WorkPaths[i], before[i].bytes);
        if (st == RawRead::Failed) {
            ReportReadFailure(WorkPaths[i]);
            return false;
        }
        before[i].existed = st == RawRead::Ok;
    }

    // From here until the journal is gone the work files may be a mix of two projects.
    if (!WriteJournal(owner))
        return false;

    // Nothing is reported until the work files are settled: a program stopped while a
    // message is open must not find a journal that carries out what the user was told
    // failed.
    QString refused;
    QList<int> changed;
    for (int i = 0; i < kWorkSlots; ++i) {
        if (WorkPaths[i].isEmpty())
            continue;
        // A write that fails leaves its file as it was.
        if (!SafeWrite(WorkPaths[i], contents[i], false)) {
            refused = ResolveCase(WorkPaths[i]);
            break;
        }
        if (!before[i].existed || before[i].bytes != contents[i])
            changed.append(i);
        if (WorkFileReplacedHook)
            WorkFileReplacedHook(i);
    }
    if (refused.isEmpty() && !WriteBukkenNameIni(owner.name, owner.path, false))
        refused = BukkenNameIniPath();
    if (refused.isEmpty()) {
        RemoveJournal();
        // The item sets in memory were those of the files just replaced.
        ForgetKoumokuData();
        return true;
    }

    // Put back what was changed, the last first: each file then goes back into the room
    // it was written in. Should one still fail, the rest are tried again while any goes
    // back.
    QList<int> left(changed.crbegin(), changed.crend());
    for (bool progress = true; progress && !left.isEmpty();) {
        progress = false;
        QList<int> still;
        for (int i : std::as_const(left)) {
            bool back;
            if (before[i].existed) {
                back = SafeWrite(WorkPaths[i], before[i].bytes, false);
            } else {
                QFile::remove(ResolveCase(WorkPaths[i]));
                back = !QFileInfo::exists(ResolveCase(WorkPaths[i]));
            }
            if (back)
                progress = true;
            else
                still.append(i);
        }
        left = still;
    }
    if (left.isEmpty()) {
        RemoveJournal();
    } else {
        // The files not put back hold the refused project's lines. The next start takes
        // them from the saved file of the project that stayed current, never from the
        // refused one.
        ForgetKoumokuData();
        JournalKeptProject(left);
    }
    ReportWriteFailure(refused);
    for (int i : std::as_const(left))
        ReportWriteFailure(ResolveCase(WorkPaths[i]));
    return false;
}

QByteArray KihonLines()
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines.append(QStringLiteral("Kihon,*,,,,,"));
    return EncodeLines(lines);
}

WorkContents FreshWorkContents()
{
    WorkContents fresh;
    for (int i = 0; i < kWorkSlots; ++i) {
        if (WorkPaths[i].isEmpty())
            continue;
        fresh[i] = i == SlotKihon ? KihonLines() : QByteArrayLiteral("start\r\n");
    }
    return fresh;
}

QString OpenJournalPath() { return TreePath({QStringLiteral("WorkData"), QStringLiteral("Opening.ini")}); }

bool CompleteUnfinishedOpen()
{
    QStringList journal;
    switch (ReadTextLines(OpenJournalPath(), journal)) {
    case ReadStatus::Missing: return true;
    case ReadStatus::Failed: ReportReadFailure(OpenJournalPath()); return false;
    case ReadStatus::Ok: break;
    }
    const QString kind = journal.value(0);
    const QString name = journal.value(1);
    const QString file = journal.value(2);
    if ((kind != kJournalOpen && kind != kJournalNew) || !IsPathComponent(name)
        || !IsPathComponent(file) || HoldsCarriedBytes(name) || HoldsCarriedBytes(file)) {
        ReportReadFailure(OpenJournalPath());
        return false;
    }
    // Only these slots when the journal lists them, else all.
    std::array<bool, kWorkSlots> take{};
    if (journal.size() > 3 && !journal[3].isEmpty()) {
        for (const QString& field : journal[3].split(QLatin1Char(','))) {
            bool isNumber = false;
            const int i = field.toInt(&isNumber);
            if (!isNumber || i < 0 || i >= kWorkSlots || WorkPaths[i].isEmpty()) {
                ReportReadFailure(OpenJournalPath());
                return false;
            }
            take[i] = true;
        }
    } else {
        for (int i = 0; i < kWorkSlots; ++i)
            take[i] = !WorkPaths[i].isEmpty();
    }
    const QString path = AsBukkenPath(TreePath({QStringLiteral("Data"), name, file}));
    if (!CompleteUnfinishedSave())
        return false;
    WorkContents contents;
    if (kind == kJournalOpen) {
        QByteArray file;
        if (ReadExact(path, file) != RawRead::Ok) {
            ReportReadFailure(path);
            return false;
        }
        contents = SplitProjectFile(file);
    } else {
        contents = FreshWorkContents();
    }
    for (int i = 0; i < kWorkSlots; ++i)
        if (take[i] && !SafeWrite(WorkPaths[i], contents[i]))
            return false;
    if (!WriteBukkenNameIni(name, path))
        return false;
    RemoveJournal();
    ForgetKoumokuData();
    return true;
}

QList<QByteArray> NonEmptyLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0)
            nl = n;
        qsizetype end = nl;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (end > start)
            lines.append(bytes.sliced(start, end - start));
        start = nl + 1;
    }
    return lines;
}

QByteArray LineTag(const QByteArray& line)
{
    // In CP932 no trail byte is ",", so the first "," byte is the first comma.
    const qsizetype comma = line.indexOf(',');
    return comma < 0 ? line : line.left(comma);
}

namespace {

// The longest file name, in bytes, the data folder's file system takes.
qsizetype NameLimit()
{
    const long limit = ::pathconf(QFile::encodeName(DataDir()).constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : 255;
}

} // namespace

bool ProjectNameFitsFileSystem(const QString& project)
{
    // The drawing image names are the longest: slot 50 has two digits.
    return QFile::encodeName(project + QStringLiteral("_bmp_50.bmp")).size() <= NameLimit();
}

bool CopyNameFitsFileSystem(const QString& copy)
{
    return QFile::encodeName(copy + QStringLiteral(".qzw")).size() <= NameLimit();
}

bool LoadSaveBukken(int mode)
{
    if (mode < 1 || mode > 3)
        return false;
    if (BukkenPath.isEmpty()) {
        RestoreRemembered();
        Msg(kNoProjectMessage);
        return false;
    }

    switch (mode) {
    case 1: {
        ShowGuide(QStringLiteral("読込中･･･"));
        const bool ok = OpenBukken();
        ClearGuide();
        if (!ok) {
            RestoreRemembered();
            return false;
        }
        g_before = Remembered{};
        Msg(QStringLiteral("読込みました。"));
        return true;
    }
    case 2: {
        ShowGuide(QStringLiteral("保存中･･･"));
        const bool ok = SaveProjectFile();
        ClearGuide();
        if (!ok)
            return false;
        Msg(QStringLiteral("現在作業中のデータを保存しました。"));
        return true;
    }
    default: {
        ShowGuide(QStringLiteral("保存中･･･"));
        const bool existed = QFileInfo::exists(BukkenPath);
        bool ok = SaveProjectFile();
        ClearGuide();
        if (ok && !WriteBukkenNameIni(BukkenName, BukkenPath)) {
            ok = false;
            // The copy did not become current: a copy made just now is taken away again,
            // so that its name stays free for the next try.
            if (!existed)
                QFile::remove(BukkenPath);
        }
        if (!ok) {
            RestoreRemembered();
            return false;
        }
        g_before = Remembered{};
        Msg(QStringLiteral("現在作業中のデータを別名で保存しました。"));
        return true;
    }
    }
}

bool ImportKoumokuData(const QString& path)
{
    QByteArray file;
    if (ReadExact(path, file) != RawRead::Ok) {
        ReportReadFailure(path);
        return false;
    }
    static const QByteArray kTag("ZZKD");
    QByteArray kept;
    for (const QByteArray& line : NonEmptyLines(file)) {
        if (LineTag(line) == kTag) {
            kept.append(line);
            kept.append("\r\n", 2);
        }
    }
    if (!CompleteUnfinishedSave() || !SafeWrite(WorkPaths[SlotKoumoku], kept))
        return false;
    ForgetKoumokuData();
    Msg(QStringLiteral("読み込みました。"));
    return true;
}

} // namespace tv

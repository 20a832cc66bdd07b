#include "store/savetogether.h"

#include "platform/core/datatree.h"
#include "platform/core/textfile.h"
#include "store/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>

#include <memory>
#include <new>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

std::function<void()> SaveTogetherWrittenHook;
std::function<void()> SaveStepHook;
std::function<void()> SaveAllocationHook;

namespace {

struct Target {
    QString path;  // as spelt on disk
    bool existed = false;
    QByteArray old;
    std::unique_ptr<QSaveFile> file;
};

// The old bytes of a file, to put back; false when it exists but can't be read.
bool ReadOld(Target& t)
{
    const QFileInfo fi(t.path);
    t.existed = fi.exists();
    if (!t.existed)
        return true;
    QFile f(t.path);
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    t.old = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Unbuffered, as a single safe write: a write the file system refuses fails here.
bool WriteTemporary(Target& t, const QByteArray& bytes)
{
    t.file = std::make_unique<QSaveFile>(t.path);
    return t.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && t.file->write(bytes) == bytes.size() && t.file->flush()
        && t.file->error() == QFileDevice::NoError;
}

bool PutBack(const Target& t)
{
    if (t.existed)
        return SafeWriteExact(t.path, t.old, false);
    QFile::remove(t.path);
    return !QFileInfo::exists(t.path);
}

void Allocating()
{
    if (SaveAllocationHook)
        SaveAllocationHook();
}

// Puts back the files before end that were put in place, the last first: each goes back
// into the room it was written in. The paths of those that could not come back; one that
// memory ran out for is one of them, and the others are still put back.
QStringList PutBackBefore(const std::vector<Target>& targets, size_t end)
{
    std::vector<char> back(end, 1);
    for (size_t j = end; j-- > 0;) {
        try {
            Allocating();
            back[j] = PutBack(targets[j]);
        } catch (const std::bad_alloc&) {
            back[j] = 0;
        }
    }
    QStringList notBack;
    for (size_t j = 0; j < end; ++j)
        if (!back[j])
            notBack.append(targets[j].path);
    return notBack;
}

} // namespace

bool SaveTogether(const QList<FileBytes>& files)
{
    // Memory may run out at any step (a path, the old bytes, a temporary file, putting a
    // file in place): the save then ends as a refused write of the file it was at, with
    // every file put in place put back and no temporary file left.
    std::vector<Target> targets;
    QString failing = files.isEmpty() ? QString() : files.first().path;
    size_t placing = 0;  // the files before it are in place
    bool committing = false;  // the file at placing may be in place too
    // The temporary files go with their QSaveFiles; the first inPlace files are put back.
    const auto fail = [&](size_t inPlace) {
        for (Target& t : targets)
            t.file.reset();
        const QStringList notBack = PutBackBefore(targets, inPlace);
        ReportWriteFailure(failing);
        for (const QString& p : notBack)
            ReportWriteFailure(p);
        return false;
    };
    try {
        targets.resize(size_t(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i) {
            failing = files[i].path;
            Allocating();
            targets[size_t(i)].path = ResolveCase(files[i].path);
            failing = targets[size_t(i)].path;
            Allocating();
            if (!ReadOld(targets[size_t(i)])) {
                ReportReadFailure(failing);
                return false;
            }
        }
        // Every temporary file is written before any file is replaced; a temporary file
        // left uncommitted goes with its QSaveFile.
        for (qsizetype i = 0; i < files.size(); ++i) {
            failing = targets[size_t(i)].path;
            Allocating();
            if (!WriteTemporary(targets[size_t(i)], files[i].bytes))
                return fail(0);
        }
        if (SaveTogetherWrittenHook)
            SaveTogetherWrittenHook();
        for (; placing < targets.size(); ++placing) {
            failing = targets[placing].path;
            Allocating();
            committing = true;
            const bool placed = targets[placing].file->commit();
            committing = false;
            if (!placed)
                return fail(placing);
        }
        return true;
    } catch (const std::bad_alloc&) {
        // A file whose commit ran out may be in place already: it is put back with those
        // before it.
        return fail(placing + (committing ? 1 : 0));
    }
}

// --- Saves kept whole across a stop of the program ------------------------------------

namespace {

const QString kWorkData = QStringLiteral("WorkData");
const QString kJournalName = QStringLiteral("Saving.ini");
const QString kUndoJournalName = QStringLiteral("SavingBack.ini");

void Step()
{
    if (SaveStepHook)
        SaveStepHook();
}

// One file of a journaled save. The temporary file and the kept old file lie beside the
// file, named as it is with "." and six letters after it.
struct Entry {
    QString target;  // as spelt on disk
    QString temp;
    QString backup;
    bool existed = false;
};

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// True when anything stands at path, a dangling link too.
bool Present(const QString& path)
{
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0;
}

// Replaces whatever file is at to (none is fine) by from, in one step.
bool RenameOver(const QString& from, const QString& to)
{
    return std::rename(Native(from).constData(), Native(to).constData()) == 0;
}

// True once nothing stands at path.
bool RemoveFile(const QString& path)
{
    return ::unlink(Native(path).constData()) == 0 || errno == ENOENT;
}

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// True for the name a safe write gives its temporary file beside the file base: base,
// ".", and six ASCII letters drawn at random. A suffix in one case only ("backup",
// "BEFORE") is rather a copy the user made and stays; a leftover of ours that happens to
// be drawn in one case stays with it.
bool IsTemporaryNameOf(const QString& name, const QString& base)
{
    if (base.isEmpty() || name.size() != base.size() + 7 || !name.startsWith(base)
        || name[base.size()] != u'.')
        return false;
    bool upper = false;
    bool lower = false;
    for (qsizetype i = base.size() + 1; i < name.size(); ++i) {
        if (!IsAsciiLetter(name[i]))
            return false;
        (name[i] <= u'Z' ? upper : lower) = true;
    }
    return upper && lower;
}

// A name beside path that nothing holds yet, as a safe write names its temporary file.
QString FreshNameBeside(const QString& path)
{
    for (;;) {
        QString name = path + u'.';
        for (int i = 0; i < 6; ++i) {
            const int v = int(QRandomGenerator::global()->bounded(52));
            name += QChar(v < 26 ? u'A' + v : u'a' + (v - 26));
        }
        // Of both cases, as the start-up knows a leftover by.
        if (!Present(name) && IsTemporaryNameOf(name, path))
            return name;
    }
}

// Writes the temporary file of e, and syncs it to the disk. On failure the file is gone.
// e.temp names the file from the moment it is made, so that a throw on the way (memory run
// out) leaves it known to be removed.
bool WriteTemporary(Entry& e, const std::function<void(const PieceWriter& write)>& produce)
{
    QFile f;
    for (int tries = 0;; ++tries) {
        const QString name = FreshNameBeside(e.target);
        f.setFileName(name);
        // Unbuffered, as a single safe write: a write the file system refuses fails here.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            e.temp = name;
            break;
        }
        // Taken between the look and the open, or the folder can't be written.
        if (tries == 8 || !Present(name))
            return false;
    }
    if (e.existed)
        f.setPermissions(QFileInfo(e.target).permissions());
    bool ok = WritePiecesInto(f, produce);
    if (ok)
        ok = f.flush() && f.error() == QFileDevice::NoError && ::fsync(f.handle()) == 0;
    f.close();
    if (!ok) {
        RemoveFile(e.temp);
        e.temp.clear();
    }
    return ok;
}

QString TreeDir() { return ResolveCase(TollvaneDir()); }

// The path of a file of the tree from the tree's folder, "/" between the parts; empty
// for a file outside the tree.
QString TreeRelative(const QString& path)
{
    const QString rel = QDir(TreeDir()).relativeFilePath(path);
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || rel == QStringLiteral("..")
        || rel.startsWith(QStringLiteral("../")))
        return QString();
    return rel;
}

// The journal: four lines a file: its path in the tree, the names of its temporary file
// and of its old file kept aside, and "1" when it existed before the save, else "0".
QStringList JournalLines(const std::vector<Entry>& entries)
{
    QStringList lines;
    for (const Entry& e : entries) {
        lines.append(TreeRelative(e.target));
        lines.append(QFileInfo(e.temp).fileName());
        lines.append(QFileInfo(e.backup).fileName());
        lines.append(e.existed ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return lines;
}

bool IsPlainPart(const QString& part)
{
    return !part.isEmpty() && part != QStringLiteral(".") && part != QStringLiteral("..")
        && !part.contains(u'\\') && !part.contains(QChar(u'\0'));
}

// The files a journal names; false when it names them in no form a save writes.
bool ParseJournal(const QStringList& lines, std::vector<Entry>& entries)
{
    entries.clear();
    if (lines.isEmpty() || lines.size() % 4 != 0)
        return false;
    for (qsizetype i = 0; i < lines.size(); i += 4) {
        const QStringList parts = lines[i].split(u'/');
        for (const QString& part : parts)
            if (!IsPlainPart(part))
                return false;
        const QString name = parts.last();
        if (!IsTemporaryNameOf(lines[i + 1], name) || !IsTemporaryNameOf(lines[i + 2], name)
            || (lines[i + 3] != QStringLiteral("1") && lines[i + 3] != QStringLiteral("0")))
            return false;
        Entry e;
        e.target = QDir(TreeDir()).filePath(lines[i]);
        const QDir folder = QFileInfo(e.target).dir();
        e.temp = folder.filePath(lines[i + 1]);
        e.backup = folder.filePath(lines[i + 2]);
        e.existed = lines[i + 3] == QStringLiteral("1");
        entries.push_back(e);
    }
    return true;
}

// Puts every file back as it was before the save: its kept old file in its place, or,
// for a file that did not exist, none; the temporary files go. The journal has been
// renamed for the undoing first, so that a stop on the way undoes the rest at the next
// start. Those that can't be put back come back; the journal then stays.
QStringList Undo(const std::vector<Entry>& entries)
{
    QStringList notBack;
    for (size_t j = entries.size(); j-- > 0;) {
        const Entry& e = entries[j];
        bool back = true;
        if (Present(e.backup)) {
            back = RenameOver(e.backup, e.target);
        } else if (!e.existed && Present(e.target) && !Present(e.temp)) {
            // Put in place, and there was no file before it.
            back = RemoveFile(e.target);
        }
        Step();
        if (!back)
            notBack.prepend(e.target);
    }
    for (const Entry& e : entries) {
        if (Present(e.temp)) {
            RemoveFile(e.temp);
            Step();
        }
    }
    if (notBack.isEmpty()) {
        RemoveFile(ResolveCase(SaveUndoJournalPath()));
        // Also the journal itself, should it not have been renamed.
        RemoveFile(ResolveCase(SaveJournalPath()));
        Step();
    }
    return notBack;
}

// Puts the temporary file of e in its place. The old file is kept aside under a second
// name first, so that, while the journal is there, a temporary file that is gone stands
// for a file in place with its old file kept; a stop between the two leaves no file at
// the path, which the journal fills at the next start.
bool PutInPlace(const Entry& e)
{
    if (e.existed && Present(e.target) && !Present(e.backup)) {
        if (!RenameOver(e.target, e.backup))
            return false;
        Step();
    }
    return RenameOver(e.temp, e.target);
}

// Turns the journal into one of an undoing (a rename: it needs no room on the disk).
void StartUndo()
{
    RenameOver(ResolveCase(SaveJournalPath()), SaveUndoJournalPath());
    Step();
}

// The last steps of a save whose files are all in place: the journal goes, then the old
// files kept aside. The save stands whatever happens here: should memory run out, the
// journal left is ended by the next save or start, and an old file left kept aside is
// removed at the next start.
void Finish(const std::vector<Entry>& entries)
{
    try {
        RemoveFile(ResolveCase(SaveJournalPath()));
        Step();
        for (const Entry& e : entries) {
            if (Present(e.backup)) {
                RemoveFile(e.backup);
                Step();
            }
        }
    } catch (...) {
    }
}

void ReportAll(const QString& failed, const QStringList& notBack)
{
    ReportWriteFailure(failed);
    for (const QString& p : notBack)
        ReportWriteFailure(p);
}

// Puts in place each file, once the journal names them all, and ends the save; resuming
// a save, the files whose temporary file is gone are in place already. A file that can't
// be put in place turns the journal into an undoing and puts back the files before it;
// the failure is told.
// Memory that runs out while a file is put in place counts as a file that can't be.
bool PutInPlaceOrUndo(const std::vector<Entry>& entries, bool resuming)
{
    for (const Entry& e : entries) {
        bool already = false;
        bool placed = false;
        try {
            already = resuming && !Present(e.temp);
            placed = already || PutInPlace(e);
        } catch (...) {
        }
        if (!placed) {
            StartUndo();
            ReportAll(e.target, Undo(entries));
            return false;
        }
        if (!already)
            Step();
    }
    Finish(entries);
    return true;
}

} // namespace

QString SaveJournalPath() { return TreePath({kWorkData, kJournalName}); }
QString SaveUndoJournalPath() { return TreePath({kWorkData, kUndoJournalName}); }

namespace {

// Completes or undoes the save the journal at path names (see CompleteUnfinishedSave).
bool SettleJournal(const QString& path, bool undoing)
{
    QStringList lines;
    switch (ReadTextLines(path, lines)) {
    case ReadStatus::Missing: return true;
    case ReadStatus::Failed: ReportReadFailure(path); return false;
    case ReadStatus::Ok: break;
    }
    Allocating();
    std::vector<Entry> entries;
    if (!ParseJournal(lines, entries)) {
        ReportReadFailure(path);
        return false;
    }
    if (!undoing) {
        // Every temporary file was whole before the journal was written: each one left
        // goes in its place. One that is gone must have been put in place already, its
        // old file kept aside while the journal is there; otherwise the save can't be
        // completed and is undone.
        for (const Entry& e : entries) {
            Allocating();
            if (!Present(e.temp) && (!Present(e.target) || (e.existed && !Present(e.backup)))) {
                StartUndo();
                ReportAll(e.target, Undo(entries));
                return false;
            }
        }
        return PutInPlaceOrUndo(entries, true);
    }
    const QStringList notBack = Undo(entries);
    for (const QString& p : notBack)
        ReportWriteFailure(p);
    return notBack.isEmpty();
}

} // namespace

bool CompleteUnfinishedSave()
{
    // Memory that runs out on the way leaves the journal, or the undoing it was turned
    // into, for the next start, which takes up the work where this one stopped; the
    // journal is reported as a file that could not be written. Should the work have been
    // done when it ran out, there is nothing left to settle.
    QString path;
    try {
        path = ResolveCase(SaveJournalPath());
        const QString undoPath = ResolveCase(SaveUndoJournalPath());
        const bool undoing = QFileInfo::exists(undoPath);
        if (undoing)
            path = undoPath;
        return SettleJournal(path, undoing);
    } catch (const std::bad_alloc&) {
        // The journal that is left names it (the save may have been turned into its undoing).
        try {
            const QString undoPath = ResolveCase(SaveUndoJournalPath());
            const QString journalPath = ResolveCase(SaveJournalPath());
            if (Present(undoPath))
                path = undoPath;
            else if (Present(journalPath))
                path = journalPath;
            else
                return true;
        } catch (const std::bad_alloc&) {
        }
        ReportWriteFailure(path.isEmpty() ? SaveJournalPath() : path);
        return false;
    }
}

bool SaveTogetherJournaled(const QList<FilePieces>& files)
{
    // Memory may run out at any step (a path, a name, the journal's lines, the rows of a
    // file): the save then ends as a refused write of the file it was at, every temporary
    // file it made removed, or, once the journal names them, undone as a file that can't
    // be put in place undoes it.
    std::vector<Entry> entries;
    QString failing = files.isEmpty() ? QString() : files.first().path;
    bool journaled = false;
    try {
        if (!CompleteUnfinishedSave())
            return false;
        entries.resize(size_t(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i) {
            Entry& e = entries[size_t(i)];
            failing = files[i].path;
            e.target = ResolveCase(files[i].path);
            failing = e.target;
            const QFileInfo fi(e.target);
            e.existed = fi.exists();
            // As a single safe write: a folder or a file that may not be written is never
            // replaced.
            if ((e.existed && (!fi.isFile() || !fi.isWritable())) || TreeRelative(e.target).isEmpty()) {
                ReportWriteFailure(e.target);
                return false;
            }
        }
        // Every temporary file is written whole before anything is replaced.
        for (qsizetype i = 0; i < files.size(); ++i) {
            failing = entries[size_t(i)].target;
            if (!WriteTemporary(entries[size_t(i)], files[i].produce)) {
                for (qsizetype j = 0; j < i; ++j)
                    RemoveFile(entries[size_t(j)].temp);
                ReportWriteFailure(failing);
                return false;
            }
            Step();
        }
        for (Entry& e : entries) {
            failing = e.target;
            if (SaveAllocationHook)
                SaveAllocationHook();
            e.backup = FreshNameBeside(e.target);
        }
        failing = ResolveCase(SaveJournalPath());
        if (SaveAllocationHook)
            SaveAllocationHook();
        if (!WriteTextLines(SaveJournalPath(), JournalLines(entries), false)) {
            for (const Entry& e : entries)
                RemoveFile(e.temp);
            ReportWriteFailure(failing);
            return false;
        }
        journaled = true;
        Step();
        return PutInPlaceOrUndo(entries, false);
    } catch (...) {
        QStringList notBack;
        try {
            if (journaled) {
                StartUndo();
                notBack = Undo(entries);
            } else {
                for (const Entry& e : entries)
                    if (!e.temp.isEmpty())
                        RemoveFile(e.temp);
            }
        } catch (...) {
            // What is left is settled by the next save or start: an undoing its journal
            // names, a temporary file no journal names removed.
        }
        ReportAll(failing, notBack);
        return false;
    }
}

QStringList RemoveLeftoverTemporaries()
{
    QStringList removed;
    // Names a journal still names stay, for the start that completes it.
    QSet<QString> named;
    for (const QString& journal : {SaveJournalPath(), SaveUndoJournalPath()}) {
        QStringList lines;
        std::vector<Entry> entries;
        if (ReadTextLines(journal, lines) == ReadStatus::Ok && ParseJournal(lines, entries)) {
            for (const Entry& e : entries) {
                named.insert(QFileInfo(e.temp).absoluteFilePath());
                named.insert(QFileInfo(e.backup).absoluteFilePath());
            }
        }
    }
    auto sweep = [&](const QString& folder, const std::function<bool(const QString& base)>& ours) {
        const QDir dir(folder);
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            if (name.size() < 8 || name[name.size() - 7] != u'.')
                continue;
            const QString base = name.left(name.size() - 7);
            const QString path = dir.filePath(name);
            if (!IsTemporaryNameOf(name, base) || !ours(base) || named.contains(QFileInfo(path).absoluteFilePath()))
                continue;
            const QFileInfo fi(path);
            if (!fi.isFile() || fi.isSymLink())
                continue;
            if (QFile::remove(path))
                removed.append(path);
        }
    };
    // The program's own folders: a file of theirs, or one the program writes there.
    const QString tree = TreeDir();
    for (const QString& sub : {QStringLiteral("set"), QStringLiteral("List"), kWorkData}) {
        const QString folder = ResolveCase(QDir(tree).filePath(sub));
        QSet<QString> known;
        for (const QString& p : WorkPaths)
            if (!p.isEmpty() && QFileInfo(p).dir().dirName().compare(sub, Qt::CaseInsensitive) == 0)
                known.insert(QFileInfo(p).fileName().toLower());
        if (sub == kWorkData) {
            known.insert(kJournalName.toLower());
            known.insert(kUndoJournalName.toLower());
            known.insert(QStringLiteral("opening.ini"));
        }
        sweep(folder, [&](const QString& base) {
            return known.contains(base.toLower()) || QFileInfo(QDir(folder).filePath(base)).isFile();
        });
    }
    // Each project's folder: the kinds of file the program keeps there.
    const QDir data(ResolveCase(QDir(tree).filePath(QStringLiteral("Data"))));
    for (const QString& project : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = data.filePath(project);
        sweep(folder, [&](const QString& base) {
            const QString lower = base.toLower();
            const bool kind = lower.endsWith(QStringLiteral(".qzw")) || lower.endsWith(QStringLiteral(".ini"))
                || lower.endsWith(QStringLiteral(".bmp")) || lower.endsWith(QStringLiteral(".pdf"));
            return kind && QFileInfo(QDir(folder).filePath(base)).isFile();
        });
    }
    return removed;
}

} // namespace tv

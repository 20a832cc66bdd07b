#include "store/savetogether.h"

#include "platform/core/datatree.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// True when anything stands at the path (spelt for the system), a dangling link too.
bool PresentNative(const QByteArray& native)
{
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0;
}

bool Present(const QString& path) { return PresentNative(Native(path)); }

// True once nothing stands at the path (spelt for the system). Needs no memory.
bool RemoveNative(const QByteArray& native)
{
    return ::unlink(native.constData()) == 0 || errno == ENOENT;
}

// True once nothing stands at path.
bool RemoveFile(const QString& path) { return RemoveNative(Native(path)); }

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

// Shows a failure whose text was made beforehand (or is made now from path); when not
// even that is possible, the message of memory run out takes its place.
void ReportFailed(const QString& text, const QString& path)
{
    try {
        if (!text.isEmpty())
            Msg(text, kConfirmTitle);
        else
            ReportWriteFailure(path);
    } catch (const std::bad_alloc&) {
        TellOutOfMemory();
    }
}

// One file of a save of several. Its new bytes go to a temporary file beside it, and its
// old file is kept under a second name beside it while the files are put in place. The
// names are spelt for the system, and the message of its failure made, before anything is
// written: putting the files back and clearing up needs no memory.
struct Target {
    QString path;  // as spelt on disk
    bool existed = false;
    QString failed;  // "ファイルに書き込めませんでした。" and the path
    QByteArray native;
    QByteArray temp;  // the temporary file, from the moment it may exist
    QByteArray kept;  // where the old file is kept aside
    bool isKept = false;
    bool placed = false;
    bool notBack = false;
};

void Allocating()
{
    if (SaveAllocationHook)
        SaveAllocationHook();
}

// True when the file at t.path can be put back should the save fail: none is there, or a
// file that can be read.
bool Readable(Target& t)
{
    const QFileInfo fi(t.path);
    t.existed = fi.exists();
    if (!t.existed)
        return true;
    QFile f(t.path);
    return fi.isFile() && f.open(QIODevice::ReadOnly);
}

// Writes the temporary file of t, synced to the disk; unbuffered, as a single safe write:
// a write the file system refuses fails here. t.temp names the file from the moment it
// may exist, so that a throw on the way (memory run out) leaves it known to be removed.
bool WriteTemporary(Target& t, const QByteArray& bytes)
{
    QFile f;
    for (int tries = 0;; ++tries) {
        const QString name = FreshNameBeside(t.path);
        f.setFileName(name);
        t.temp = Native(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // Should another have taken the name between the look and the open, it is not ours.
        t.temp.clear();
        if (tries == 8 || !Present(name))
            return false;
    }
    if (t.existed)
        f.setPermissions(QFileInfo(t.path).permissions());
    bool ok = f.write(bytes) == bytes.size() && f.flush() && f.error() == QFileDevice::NoError
        && ::fsync(f.handle()) == 0;
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

// Puts the temporary file of t in its place, its old file kept aside first (a second link
// to it; a copy where the file system has none), so that the path never lacks a file.
bool PutInPlace(Target& t)
{
    if (t.existed) {
        if (::link(t.native.constData(), t.kept.constData()) != 0) {
            // Another's file that took the name meanwhile stays.
            if (errno == EEXIST)
                return false;
            // Whatever of the copy is made goes again.
            t.isKept = true;
            if (!QFile::copy(t.path, QFile::decodeName(t.kept)))
                return false;
        }
        t.isKept = true;
    }
    if (std::rename(t.temp.constData(), t.native.constData()) != 0)
        return false;
    t.temp.clear();
    t.placed = true;
    return true;
}

// Puts back the file of t that was put in place: its old file back in its place, or, for
// a file that did not exist, none. Needs no memory.
bool PutBack(Target& t)
{
    if (!t.existed)
        return RemoveNative(t.native);
    if (std::rename(t.kept.constData(), t.native.constData()) != 0)
        return false;
    t.isKept = false;
    return true;
}

} // namespace

bool SaveTogether(const QList<FileBytes>& files)
{
    // Memory may run out at any step (a path, a name, a temporary file, putting a file in
    // place), and stay out: the save then ends as a refused write of the file it was at,
    // with every file put in place put back and nothing left beside them. Once the names are
    // taken, that needs no memory; only the message may (the message of memory run out
    // stands for it when it can't be made).
    std::vector<Target> targets;
    const FileBytes* at = files.isEmpty() ? nullptr : &files.first();  // the file a failure is told of
    Target* atTarget = nullptr;
    // Every file put in place goes back, the last first (each into the room it was written
    // in); the temporary files and the old files kept aside go.
    const auto fail = [&]() {
        for (size_t j = targets.size(); j-- > 0;) {
            Target& t = targets[j];
            if (!t.placed)
                continue;
            bool back = false;
            try {
                Allocating();
                back = PutBack(t);
            } catch (const std::bad_alloc&) {
            }
            t.notBack = !back;
        }
        for (Target& t : targets) {
            if (!t.temp.isEmpty())
                RemoveNative(t.temp);
            if (t.isKept)
                RemoveNative(t.kept);
        }
        ReportFailed(atTarget ? atTarget->failed : QString(), atTarget ? atTarget->path : at ? at->path : QString());
        for (const Target& t : targets)
            if (t.notBack)
                ReportFailed(t.failed, t.path);
        return false;
    };
    try {
        targets.resize(size_t(files.size()));
        for (qsizetype i = 0; i < files.size(); ++i) {
            Target& t = targets[size_t(i)];
            at = &files[i];
            atTarget = nullptr;
            Allocating();
            t.path = ResolveCase(files[i].path);
            Allocating();
            if (!Readable(t)) {
                ReportReadFailure(t.path);
                return false;
            }
            t.failed = QStringLiteral("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(t.path);
            t.native = Native(t.path);
            if (t.existed)
                t.kept = Native(FreshNameBeside(t.path));
            atTarget = &t;
        }
        // Every temporary file is written before any file is replaced.
        for (qsizetype i = 0; i < files.size(); ++i) {
            atTarget = &targets[size_t(i)];
            Allocating();
            if (!WriteTemporary(*atTarget, files[i].bytes))
                return fail();
        }
        if (SaveTogetherWrittenHook)
            SaveTogetherWrittenHook();
        for (Target& t : targets) {
            atTarget = &t;
            Allocating();
            if (!PutInPlace(t))
                return fail();
        }
        for (Target& t : targets)
            if (t.isKept)
                RemoveNative(t.kept);
        return true;
    } catch (const std::bad_alloc&) {
        return fail();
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

// Replaces whatever file is at to (none is fine) by from, in one step.
bool RenameOver(const QString& from, const QString& to)
{
    return std::rename(Native(from).constData(), Native(to).constData()) == 0;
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
    // done when it ran out, there is nothing left to settle. The journals' names are
    // spelt for the system first, so that what is left can be seen without memory; when
    // not even they could be, nothing has been done and the save counts as unsettled.
    QString path;
    QByteArray journal;
    QByteArray undo;
    try {
        path = ResolveCase(SaveJournalPath());
        const QString undoPath = ResolveCase(SaveUndoJournalPath());
        journal = Native(path);
        undo = Native(undoPath);
        const bool undoing = QFileInfo::exists(undoPath);
        if (undoing)
            path = undoPath;
        // A save that could not be completed and was undone is settled too (its failure
        // told): the files are all as they were before it.
        const bool done = SettleJournal(path, undoing);
        const bool left = PresentNative(journal) || PresentNative(undo);
        if (done && left) {
            // Its files are settled, but memory ran out as the journal was to go: the
            // next start ends it.
            ReportWriteFailure(QFile::decodeName(PresentNative(undo) ? undo : journal));
        }
        return !left;
    } catch (const std::bad_alloc&) {
        if (!journal.isEmpty() && !undo.isEmpty()) {
            if (PresentNative(undo))
                journal = undo;
            else if (!PresentNative(journal))
                return true;
        }
        // The journal that is left names it (the save may have been turned into its undoing).
        try {
            ReportWriteFailure(!journal.isEmpty() ? QFile::decodeName(journal)
                                   : !path.isEmpty()  ? path
                                                      : SaveJournalPath());
        } catch (const std::bad_alloc&) {
            TellOutOfMemory();
        }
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
        try {
            ReportAll(failing, notBack);
        } catch (const std::bad_alloc&) {
            TellOutOfMemory();
        }
        return false;
    }
}

void TellUnfinishedSave()
{
    try {
        QString text = kUnfinishedSaveMessage;
        const QString undoPath = ResolveCase(SaveUndoJournalPath());
        const QString journal = Present(undoPath) ? undoPath : ResolveCase(SaveJournalPath());
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(journal);
        QStringList lines;
        std::vector<Entry> entries;
        if (ReadTextLines(journal, lines) == ReadStatus::Ok && ParseJournal(lines, entries))
            for (const Entry& e : entries)
                text += QStringLiteral("\r\n") + QDir::toNativeSeparators(e.target);
        Msg(text, kConfirmTitle);
    } catch (const std::bad_alloc&) {
        TellOutOfMemory();
    }
}

QStringList RemoveLeftoverTemporaries()
{
    QStringList removed;
    // Names a journal still names stay, for the start that completes it. While a journal
    // can't be read, what it names is not known: nothing goes.
    QSet<QString> named;
    for (const QString& journal : {SaveJournalPath(), SaveUndoJournalPath()}) {
        QStringList lines;
        std::vector<Entry> entries;
        const ReadStatus st = ReadTextLines(journal, lines);
        if (st == ReadStatus::Missing)
            continue;
        if (st != ReadStatus::Ok || !ParseJournal(lines, entries))
            return removed;
        for (const Entry& e : entries) {
            named.insert(QFileInfo(e.temp).absoluteFilePath());
            named.insert(QFileInfo(e.backup).absoluteFilePath());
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

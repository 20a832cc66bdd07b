#include "store/savetogether.h"

#include "platform/core/datatree.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/bytecheck.h"
#include "store/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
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

// What stands between a file's name and the characters drawn at random in the name of a
// temporary file the program puts beside it. "~" is refused in every name a user types
// (CheckFileName), so no project, copy or drawing name the program makes carries it, and
// a copy a user makes of a file is not named so by chance.
const QString kTemporaryMark = QStringLiteral(".~tollvane-");
// The characters drawn, from the small ASCII letters and the digits.
constexpr qsizetype kDrawnCount = 6;
constexpr char16_t kDrawnFrom[] = u"abcdefghijklmnopqrstuvwxyz0123456789";

bool IsDrawnChar(QChar c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// True for the name of a temporary file the program gave beside the file base (a save's
// temporary file or the old file it keeps aside): base, kTemporaryMark and six ASCII
// letters or digits. Letter case aside, as every name of the tree is taken: a tree copied
// through a disk that shows its names in capitals keeps them as the program's own.
bool IsTemporaryNameOf(const QString& name, const QString& base)
{
    const qsizetype drawnAt = base.size() + kTemporaryMark.size();
    if (base.isEmpty() || name.size() != drawnAt + kDrawnCount)
        return false;
    const QStringView view(name);
    if (view.first(base.size()).compare(base, Qt::CaseInsensitive) != 0
        || view.sliced(base.size(), kTemporaryMark.size()).compare(kTemporaryMark, Qt::CaseInsensitive) != 0)
        return false;
    return std::all_of(name.begin() + drawnAt, name.end(), IsDrawnChar);
}

// True for the name the program's previous version gave such a file: base, "." and six
// ASCII letters of both cases. A journal of a save that version left unfinished names
// its files so; nothing else takes such a name for the program's own, as a copy a user
// makes may well be named so.
bool IsOlderTemporaryNameOf(const QString& name, const QString& base)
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

// A name beside path that nothing holds yet, as the program names a temporary file
// (IsTemporaryNameOf).
QString FreshNameBeside(const QString& path)
{
    for (;;) {
        QString name = path + kTemporaryMark;
        for (qsizetype i = 0; i < kDrawnCount; ++i)
            name += QChar(kDrawnFrom[QRandomGenerator::global()->bounded(int(std::size(kDrawnFrom)) - 1)]);
        // Of the form the start-up knows its leftovers by.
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
// plain file that can be read.
bool Readable(Target& t)
{
    t.existed = QFileInfo::exists(t.path);
    QFile f;
    return !t.existed || OpenPlainFile(t.path, f) == ReadStatus::Ok;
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
            // A folder, a FIFO or a device where a file is to be written stays as it is.
            if (!PlainFileOrNothing(t.path)) {
                ReportWriteFailure(t.path);
                return false;
            }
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
// The journal's last line: this tag and the check of every byte before it.
constexpr QByteArrayView kEndTag = "end,";
// A journal of two files is some two hundred bytes: a larger file is no journal of ours.
constexpr qint64 kJournalMost = 4096;

void Step()
{
    if (SaveStepHook)
        SaveStepHook();
}

// The size and check of a file's bytes.
struct Bytes {
    quint64 size = 0;
    quint64 check = 0;
};

// One file of a journaled save. The temporary file and the kept old file lie beside the
// file, named as the program names its temporary files (IsTemporaryNameOf).
struct Entry {
    QString target;  // as spelt on disk
    QString temp;
    QString backup;
    bool existed = false;
    Bytes fresh;  // the bytes the save puts in place
    // The three paths spelt for the system, so that looking at the files and putting them
    // in place or back needs no memory.
    QByteArray nTarget;
    QByteArray nTemp;
    QByteArray nBackup;
};

void Spell(Entry& e)
{
    e.nTarget = Native(e.target);
    e.nTemp = Native(e.temp);
    e.nBackup = Native(e.backup);
}

// True when the file at native (spelt for the system) holds exactly bytes. Reads it in
// pieces on the stack: needs no memory.
bool Holds(const QByteArray& native, const Bytes& bytes)
{
    int fd = -1;
    if (OpenPlainFile(native.constData(), fd) != ReadStatus::Ok)
        return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && quint64(st.st_size) == bytes.size;
    if (same) {
        ByteCheck check;
        char piece[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, piece, sizeof piece);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                same = got == 0;
                break;
            }
            check.add(piece, size_t(got));
        }
        same = same && check.size() == bytes.size && check.value() == bytes.check;
    }
    ::close(fd);
    return same;
}

// Replaces whatever file is at to (none is fine) by from, in one step.
bool RenameOverNative(const QByteArray& from, const QByteArray& to)
{
    return std::rename(from.constData(), to.constData()) == 0;
}

bool RenameOver(const QString& from, const QString& to) { return RenameOverNative(Native(from), Native(to)); }

// Writes the temporary file of e, synced to the disk, and takes the size and check of its
// bytes. On failure the file is gone. e.temp names the file from the moment it is made, so
// that a throw on the way (memory run out) leaves it known to be removed.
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
    ByteCheck check;
    bool ok = WritePiecesInto(f, [&](const PieceWriter& write) {
        produce([&](QByteArrayView piece) {
            check.add(piece.data(), size_t(piece.size()));
            return write(piece);
        });
    });
    if (ok)
        ok = f.flush() && f.error() == QFileDevice::NoError && ::fsync(f.handle()) == 0;
    f.close();
    if (!ok) {
        RemoveFile(e.temp);
        e.temp.clear();
    }
    e.fresh = {check.size(), check.value()};
    return ok;
}


// A file's folder and name, "/" between them: how the journal names the file.
QString FolderAndName(const QString& path)
{
    const QFileInfo fi(path);
    return fi.dir().dirName() + u'/' + fi.fileName();
}

// The files a journaled save writes: the element store's work file and the item sets'.
// The journal may name these and nothing else.
std::array<QString, 2> JournaledFiles() { return {WorkPaths[SlotMainData], WorkPaths[SlotKoumoku]}; }

// Which of JournaledFiles() folderAndName names, letter case aside; -1 for none.
int JournaledIndex(const QString& folderAndName)
{
    const std::array<QString, 2> files = JournaledFiles();
    for (int i = 0; i < int(files.size()); ++i)
        if (!files[i].isEmpty() && folderAndName.compare(FolderAndName(files[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Hex(quint64 v) { return QStringLiteral("%1").arg(v, 16, 16, QLatin1Char('0')); }

// Sixteen lower-case hexadecimal digits, as Hex writes them.
bool ReadHex(QByteArrayView text, quint64& v)
{
    if (text.size() != 16)
        return false;
    v = 0;
    for (const char c : text) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        v = v << 4 | quint64(d);
    }
    return true;
}

// A size in plain decimal digits, as QString::number writes it.
bool ReadSize(QByteArrayView text, quint64& v)
{
    if (text.isEmpty() || text.size() > 18 || (text.size() > 1 && text[0] == '0'))
        return false;
    v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + quint64(c - '0');
    }
    return true;
}

// The journal: the number of files; five lines a file: its folder and name, the names of
// its temporary file and of its old file kept aside, "1" when it existed before the save
// (else "0"), and the size and check of the bytes the save puts in place, "," between
// them; then "end," and the check of every byte before that line. Lines end with CR LF.
QByteArray JournalBytes(const std::vector<Entry>& entries)
{
    QStringList lines;
    lines.append(QString::number(entries.size()));
    for (const Entry& e : entries) {
        lines.append(FolderAndName(e.target));
        lines.append(QFileInfo(e.temp).fileName());
        lines.append(QFileInfo(e.backup).fileName());
        lines.append(e.existed ? QStringLiteral("1") : QStringLiteral("0"));
        lines.append(QString::number(e.fresh.size) + u',' + Hex(e.fresh.check));
    }
    QByteArray bytes = EncodeLines(lines);
    ByteCheck check;
    check.add(bytes.constData(), size_t(bytes.size()));
    bytes += kEndTag.toByteArray() + Hex(check.value()).toLatin1() + "\r\n";
    return bytes;
}

// True when something other than a plain file stands at native: a folder, a FIFO, a device
// or, unless links are followed, a link. Looks without opening: never waits.
bool OtherThanAFile(const QByteArray& native, bool followLinks = false)
{
    struct stat st {};
    return (followLinks ? ::stat : ::lstat)(native.constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The files a journal's bytes name, each at the spelling that exists, letter case aside;
// false when they are not a whole journal or name anything a journaled save does not
// write: another file, a folder other than the one the save writes (a link on the way
// taken into account), temporary and kept names not both of the form the save gives them
// (or both of the form the previous version gave), two names for one file, or one at
// which a link or a folder stands.
bool ParseJournal(const QByteArray& bytes, std::vector<Entry>& entries)
{
    entries.clear();
    // Whole: the end line, its check of the bytes before it, and its line end.
    if (!bytes.endsWith("\r\n"))
        return false;
    const qsizetype before = bytes.lastIndexOf("\r\n", bytes.size() - 3);
    const qsizetype endAt = before < 0 ? 0 : before + 2;
    const QByteArrayView endLine = QByteArrayView(bytes).sliced(endAt, bytes.size() - 2 - endAt);
    quint64 sum = 0;
    if (!endLine.startsWith(kEndTag) || !ReadHex(endLine.sliced(kEndTag.size()), sum))
        return false;
    ByteCheck check;
    check.add(bytes.constData(), size_t(endAt));
    if (check.value() != sum)
        return false;
    QList<QByteArray> lines = bytes.left(endAt).split('\n');
    lines.removeLast();  // after the last line end
    for (QByteArray& line : lines) {
        if (!line.endsWith('\r'))
            return false;
        line.chop(1);
        for (const char c : line)
            if (c < 0x20 || c > 0x7e)
                return false;
    }
    if (lines.isEmpty() || (lines[0] != "1" && lines[0] != "2") || lines.size() != 1 + 5 * lines[0].toInt())
        return false;
    const std::array<QString, 2> files = JournaledFiles();
    std::array<bool, 2> named{};
    for (qsizetype i = 1; i < lines.size(); i += 5) {
        const QString file = QString::fromLatin1(lines[i]);
        const QString temp = QString::fromLatin1(lines[i + 1]);
        const QString kept = QString::fromLatin1(lines[i + 2]);
        const int which = JournaledIndex(file);
        if (which < 0 || named[size_t(which)])
            return false;
        named[size_t(which)] = true;
        const QString name = file.section(u'/', -1);
        // Both names of the form this version gives, or both of the form the version before
        // it gave, whose save stopped before an upgrade is settled all the same.
        const bool ofOneForm = (IsTemporaryNameOf(temp, name) && IsTemporaryNameOf(kept, name))
            || (IsOlderTemporaryNameOf(temp, name) && IsOlderTemporaryNameOf(kept, name));
        if (!ofOneForm || temp == kept || (lines[i + 3] != "1" && lines[i + 3] != "0"))
            return false;
        Entry e;
        const QList<QByteArray> fresh = lines[i + 4].split(',');
        if (fresh.size() != 2 || !ReadSize(fresh[0], e.fresh.size) || !ReadHex(fresh[1], e.fresh.check))
            return false;
        // The folder the journal names, at the spelling that exists and links followed, is
        // the one the save writes.
        const QString folder = QFileInfo(ResolveCase(files[which])).absolutePath();
        const QString real = QFileInfo(folder).canonicalFilePath();
        const QString given = TreePath({file.section(u'/', 0, 0)});
        if (real.isEmpty() || QFileInfo(given).canonicalFilePath() != real)
            return false;
        // Each file at the spelling that exists in it, as every name of the tree is taken: the
        // tree may since have been copied to a disk that shows its names in another case.
        // What is put in place or back then lands on the file that is there. The temporary
        // and kept names are drawn for this save alone, and a temporary file counts only
        // with the new bytes the journal gives: no file of another save is taken for one.
        const QDir dir(folder);
        e.target = ResolveCase(dir.filePath(name));
        e.temp = ResolveCase(dir.filePath(temp));
        e.backup = ResolveCase(dir.filePath(kept));
        e.existed = lines[i + 3] == "1";
        // Two names that reach one file, letter case aside, are not a save's two files.
        if (e.temp == e.backup)
            return false;
        Spell(e);
        // What the save made there is a plain file.
        if (OtherThanAFile(e.nTemp) || OtherThanAFile(e.nBackup))
            return false;
        entries.push_back(e);
    }
    return true;
}

// Reads the journal at path. Missing when there is none; Failed when it can't be read, is
// not whole or names anything a journaled save does not write (ParseJournal).
ReadStatus ReadJournal(const QString& path, std::vector<Entry>& entries)
{
    entries.clear();
    if (!QFileInfo::exists(path))
        return ReadStatus::Missing;
    QFile f;
    if (OpenPlainFile(path, f) != ReadStatus::Ok)
        return ReadStatus::Failed;
    const QByteArray bytes = f.read(kJournalMost + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > kJournalMost || !ParseJournal(bytes, entries))
        return ReadStatus::Failed;
    return ReadStatus::Ok;
}

// True when e's old file still stands at its path, for a file that existed and whose old
// file is not kept aside: a temporary file left means it was never replaced (the temporary
// file is what replaces it); otherwise a file there that does not hold the new bytes
// (holdsNew) is the old one.
bool OldInPlace(const Entry& e, bool holdsNew)
{
    return PresentNative(e.nTarget) && (PresentNative(e.nTemp) || !holdsNew);
}

// The first path of the files a journal names (each file, its temporary file and its old
// file kept aside) at which something other than a plain file stands, links followed: a
// file of the save that can't be read. Empty when there is none.
QString NotAFile(const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        const std::pair<const QString*, const QByteArray*> files[] = {
            {&e.target, &e.nTarget}, {&e.temp, &e.nTemp}, {&e.backup, &e.nBackup}};
        for (const auto& [path, native] : files)
            if (OtherThanAFile(*native, true))
                return *path;
    }
    return QString();
}

// What the disk shows of a file of a journaled save.
struct Seen {
    bool ready = false;    // its temporary file holds the new bytes
    bool inPlace = false;  // the file itself holds them
    bool canComplete = false;
    bool canPutBack = false;
};

// Looks at e's files. Its new bytes are in place or ready to be; its old file is kept
// aside, or still in place (OldInPlace). A file that did not exist is put back by removing
// the new one. Needs no memory.
Seen Look(const Entry& e)
{
    Seen s;
    s.ready = Holds(e.nTemp, e.fresh);
    s.inPlace = Holds(e.nTarget, e.fresh);
    s.canComplete = s.ready || s.inPlace;
    s.canPutBack = PresentNative(e.nBackup) || !e.existed || OldInPlace(e, s.inPlace);
    return s;
}

std::vector<Seen> LookAtAll(const std::vector<Entry>& entries, bool allocating)
{
    std::vector<Seen> seen;
    seen.reserve(entries.size());
    for (const Entry& e : entries) {
        if (allocating)
            Allocating();
        seen.push_back(Look(e));
    }
    return seen;
}

bool All(const std::vector<Seen>& seen, bool Seen::*what)
{
    return std::all_of(seen.begin(), seen.end(), [what](const Seen& s) { return s.*what; });
}

// Puts e back as it was before the save; true when it is. Needs no memory.
bool PutBack(const Entry& e)
{
    if (PresentNative(e.nBackup))
        return RenameOverNative(e.nBackup, e.nTarget);
    if (e.existed)
        return OldInPlace(e, Holds(e.nTarget, e.fresh));
    // There was none: the new file goes (a file the save did not write stays).
    if (PresentNative(e.nTarget) && !PresentNative(e.nTemp) && Holds(e.nTarget, e.fresh))
        return RemoveNative(e.nTarget);
    return true;
}

// Puts every file back as it was before the save, the last first: its kept old file in its
// place, or, for a file that did not exist, none. The journal has been renamed for the
// undoing first, so that a stop on the way undoes the rest at the next start; the
// temporary files, which tell a file never replaced, go only after the journal. Those
// that can't be put back come back; the journal then stays.
QStringList Undo(const std::vector<Entry>& entries)
{
    QStringList notBack;
    for (size_t j = entries.size(); j-- > 0;) {
        const Entry& e = entries[j];
        const bool back = PutBack(e);
        Step();
        if (!back)
            notBack.prepend(e.target);
    }
    if (!notBack.isEmpty())
        return notBack;
    RemoveFile(SaveUndoJournalPath());
    // Also the journal itself, should it not have been renamed.
    RemoveFile(SaveJournalPath());
    Step();
    for (const Entry& e : entries) {
        if (PresentNative(e.nTemp)) {
            RemoveNative(e.nTemp);
            Step();
        }
    }
    return notBack;
}

// Puts the temporary file of e in its place. The old file is kept aside under a second
// name first, so that, while the journal is there, the old file is always either in
// place or kept; a stop between the two leaves no file at the path, which the journal
// fills at the next start.
bool PutInPlace(const Entry& e)
{
    if (e.existed && PresentNative(e.nTarget) && !PresentNative(e.nBackup)) {
        if (!RenameOverNative(e.nTarget, e.nBackup))
            return false;
        Step();
    }
    return RenameOverNative(e.nTemp, e.nTarget);
}

// Turns the journal into one of an undoing (a rename: it needs no room on the disk).
void StartUndo()
{
    RenameOver(SaveJournalPath(), SaveUndoJournalPath());
    Step();
}

// The last steps of a save whose files are all in place: the journal goes (also when it
// had been turned into an undoing), then the old files kept aside and any temporary file
// left. The save stands whatever happens here: should memory run out, the journal left is
// ended by the next save or start, and a file left beside is removed at the next start.
void Finish(const std::vector<Entry>& entries)
{
    try {
        RemoveFile(SaveJournalPath());
        RemoveFile(SaveUndoJournalPath());
        Step();
        for (const Entry& e : entries) {
            for (const QByteArray* beside : {&e.nBackup, &e.nTemp}) {
                if (PresentNative(*beside)) {
                    RemoveNative(*beside);
                    Step();
                }
            }
        }
    } catch (...) {
    }
}

void ReportAll(const QString& failed, const QStringList& notBack)
{
    if (!failed.isEmpty())
        ReportWriteFailure(failed);
    for (const QString& p : notBack)
        if (p != failed)
            ReportWriteFailure(p);
}

// A save that can't be completed, failed is the file that stands in its way: undone when
// every file can be put back (the journal first turned into an undoing), else left as it
// is for a later start, its journal refusing every load and save of its files until then.
// The failure is told, and each file that can't be put back. True when it was undone.
bool UndoOrLeave(const std::vector<Entry>& entries, const QString& failed, bool undoing)
{
    const std::vector<Seen> seen = LookAtAll(entries, false);
    if (!All(seen, &Seen::canPutBack)) {
        QStringList stuck;
        for (size_t i = 0; i < entries.size(); ++i)
            if (!seen[i].canPutBack)
                stuck.append(entries[i].target);
        ReportAll(failed, stuck);
        return false;
    }
    if (!undoing)
        StartUndo();
    const QStringList notBack = Undo(entries);
    ReportAll(failed, notBack);
    return notBack.isEmpty();
}

// Puts in place each file of place, once the journal names them all, and ends the save. A
// file that can't be put in place undoes the save (UndoOrLeave).
// Memory that runs out while a file is put in place counts as a file that can't be.
bool PutInPlaceOrUndo(const std::vector<Entry>& entries, const std::vector<bool>& place, bool undoing)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!place[i])
            continue;
        bool placed = false;
        try {
            placed = PutInPlace(entries[i]);
        } catch (...) {
        }
        if (!placed) {
            UndoOrLeave(entries, entries[i].target, undoing);
            return false;
        }
        Step();
    }
    Finish(entries);
    return true;
}

} // namespace

QString JournalCheck(QByteArrayView bytes)
{
    ByteCheck check;
    check.add(bytes.data(), size_t(bytes.size()));
    return Hex(check.value());
}

QString SaveJournalPath() { return TreePath({kWorkData, kJournalName}); }
QString SaveUndoJournalPath() { return TreePath({kWorkData, kUndoJournalName}); }

namespace {

// Completes or undoes the save the journal at path names (see CompleteUnfinishedSave).
// A save is completed when every new file is in place or still whole in its temporary
// file, and undone when it can't be and every file can be put back; a save being undone
// goes on being undone, or is completed should a file be beyond putting back. Otherwise
// nothing is touched and the journal stays.
bool SettleJournal(const QString& path, bool undoing)
{
    std::vector<Entry> entries;
    switch (ReadJournal(path, entries)) {
    case ReadStatus::Missing: return true;
    case ReadStatus::Failed: ReportReadFailure(path); return false;
    case ReadStatus::Ok: break;
    }
    Allocating();
    // A FIFO, a device or a folder where a file of the save stands is neither read nor
    // renamed nor removed: the save is left as it is.
    if (const QString odd = NotAFile(entries); !odd.isEmpty()) {
        ReportReadFailure(odd);
        return false;
    }
    const std::vector<Seen> seen = LookAtAll(entries, true);
    const bool complete = All(seen, &Seen::canComplete);
    const bool back = All(seen, &Seen::canPutBack);
    if (complete && (!undoing || !back)) {
        std::vector<bool> place;
        for (const Seen& s : seen)
            place.push_back(s.ready);
        return PutInPlaceOrUndo(entries, place, undoing);
    }
    // The file whose new bytes are gone, which a save to complete fails at.
    QString failed;
    const auto gone = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return !s.canComplete; });
    if (!undoing && gone != seen.end())
        failed = entries[size_t(gone - seen.begin())].target;
    // A save being undone is settled once it is; one that could not be completed has
    // failed, as told.
    const bool undone = UndoOrLeave(entries, failed, undoing);
    return undoing && undone;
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
        path = SaveJournalPath();
        const QString undoPath = SaveUndoJournalPath();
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
        std::array<bool, 2> named{};
        for (qsizetype i = 0; i < files.size(); ++i) {
            Entry& e = entries[size_t(i)];
            failing = files[i].path;
            e.target = ResolveCase(files[i].path);
            failing = e.target;
            const QFileInfo fi(e.target);
            e.existed = fi.exists();
            // As a single safe write: a folder or a file that may not be written is never
            // replaced. The journal names only the files such a save writes, each once.
            const int which = JournaledIndex(FolderAndName(e.target));
            if (!PlainFileOrNothing(e.target) || (e.existed && !fi.isWritable()) || which < 0
                || named[size_t(which)]) {
                ReportWriteFailure(e.target);
                return false;
            }
            named[size_t(which)] = true;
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
            Allocating();
            e.backup = FreshNameBeside(e.target);
            Spell(e);
        }
        failing = SaveJournalPath();
        Allocating();
        if (!SafeWrite(SaveJournalPath(), JournalBytes(entries), false)) {
            for (const Entry& e : entries)
                RemoveFile(e.temp);
            ReportWriteFailure(failing);
            return false;
        }
        journaled = true;
        Step();
        return PutInPlaceOrUndo(entries, std::vector<bool>(entries.size(), true), false);
    } catch (...) {
        try {
            if (journaled) {
                UndoOrLeave(entries, failing, false);
                return false;
            }
            for (const Entry& e : entries)
                if (!e.temp.isEmpty())
                    RemoveFile(e.temp);
        } catch (...) {
            // What is left is settled by the next save or start: an undoing its journal
            // names, a temporary file no journal names removed.
        }
        try {
            ReportWriteFailure(failing);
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
        const QString undoPath = SaveUndoJournalPath();
        const QString journal = Present(undoPath) ? undoPath : SaveJournalPath();
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(journal);
        std::vector<Entry> entries;
        if (ReadJournal(journal, entries) == ReadStatus::Ok)
            for (const Entry& e : entries)
                text += QStringLiteral("\r\n") + QDir::toNativeSeparators(e.target);
        Msg(text, kConfirmTitle);
    } catch (const std::bad_alloc&) {
        TellOutOfMemory();
    }
}

QStringList JournaledSaveFiles()
{
    QStringList paths;
    for (const QString& p : JournaledFiles())
        if (!p.isEmpty())
            paths.append(ResolveCase(p));
    return paths;
}

QStringList RemoveLeftoverTemporaries()
{
    QStringList removed;
    // Names a journal still names stay, for the start that completes it, letter case aside
    // (the journal's file is taken at the spelling that exists). While a journal can't be
    // read, what it names is not known: nothing goes.
    QSet<QString> named;
    for (const QString& journal : {SaveJournalPath(), SaveUndoJournalPath()}) {
        std::vector<Entry> entries;
        const ReadStatus st = ReadJournal(journal, entries);
        if (st == ReadStatus::Missing)
            continue;
        if (st != ReadStatus::Ok)
            return removed;
        for (const Entry& e : entries) {
            named.insert(QFileInfo(e.temp).absoluteFilePath().toCaseFolded());
            named.insert(QFileInfo(e.backup).absoluteFilePath().toCaseFolded());
        }
    }
    // Only a name of the form the program gives its temporary files goes (IsTemporaryNameOf),
    // beside a file ours takes for one of the program's, and only a plain file: a name it
    // can't tell for its own may be a user's copy, and stays.
    auto sweep = [&](const QString& folder, const std::function<bool(const QString& base)>& ours) {
        const QDir dir(folder);
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            const qsizetype baseSize = name.size() - kTemporaryMark.size() - kDrawnCount;
            if (baseSize < 1)
                continue;
            const QString base = name.first(baseSize);
            const QString path = dir.filePath(name);
            if (!IsTemporaryNameOf(name, base) || !ours(base)
                || named.contains(QFileInfo(path).absoluteFilePath().toCaseFolded()))
                continue;
            const QFileInfo fi(path);
            if (!fi.isFile() || fi.isSymLink())
                continue;
            if (QFile::remove(path))
                removed.append(path);
        }
    };
    // The file base of folder, at the spelling that exists: the leftover's name may spell it
    // in another case.
    const auto isFileIn = [](const QString& folder, const QString& base) {
        return QFileInfo(ResolveCase(QDir(folder).filePath(base))).isFile();
    };
    // The program's own folders: a file of theirs, or one the program writes there.
    for (const QString& sub : {QStringLiteral("set"), QStringLiteral("List"), kWorkData}) {
        const QString folder = TreePath({sub});
        QSet<QString> known;
        for (const QString& p : WorkPaths)
            if (!p.isEmpty() && QFileInfo(p).dir().dirName().compare(sub, Qt::CaseInsensitive) == 0)
                known.insert(QFileInfo(p).fileName().toLower());
        if (sub == kWorkData) {
            known.insert(kJournalName.toLower());
            known.insert(kUndoJournalName.toLower());
            known.insert(QStringLiteral("opening.ini"));
        }
        sweep(folder, [&](const QString& base) { return known.contains(base.toLower()) || isFileIn(folder, base); });
    }
    // Each project's folder: the kinds of file the program keeps there.
    const QDir data(TreePath({QStringLiteral("Data")}));
    for (const QString& project : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = data.filePath(project);
        sweep(folder, [&](const QString& base) {
            const QString lower = base.toLower();
            const bool kind = lower.endsWith(QStringLiteral(".qzw")) || lower.endsWith(QStringLiteral(".ini"))
                || lower.endsWith(QStringLiteral(".bmp")) || lower.endsWith(QStringLiteral(".pdf"));
            return kind && isFileIn(folder, base);
        });
    }
    return removed;
}

} // namespace tv

#include "platform/instance.h"

#include "platform/core/datatree.h"
#include "platform/core/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <limits>

#include <signal.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

// A lock file's first three lines fit in this many bytes many times over; a file that
// holds no whole three lines in them names no program.
constexpr qsizetype kLockReadBytes = 4096;

// What a look at the lock's path found, without waiting on it and without following a link.
struct LockFileSeen {
    enum class Kind {
        Nothing,     // no entry there (or none that can be seen: the lock's own try tells)
        NotAFile,    // a link, a folder, a FIFO, a device
        Unreadable,  // a plain file that can't be read, or that changed while it was looked at
        NoProgram,   // a plain file that names no program
        Program,     // a plain file that names its holder
    };
    Kind kind = Kind::Nothing;
    LockHolder holder;    // with Program
    bool longAgo = false;  // with NoProgram: last written more than kUnwrittenLockSeconds ago
};

// A process number as QLockFile writes it: decimal digits, not 0, within 64 bits.
bool ReadProcessNumber(QByteArrayView line, qint64& pid)
{
    if (line.isEmpty() || line.size() > 18)
        return false;
    pid = 0;
    for (const char c : line) {
        if (c < '0' || c > '9')
            return false;
        pid = pid * 10 + (c - '0');
    }
    return pid > 0;
}

LockFileSeen LookAtLockFile(const QString& path)
{
    LockFileSeen seen;
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(native.constData(), &own) != 0)
        return seen;
    if (!S_ISREG(own.st_mode)) {
        seen.kind = LockFileSeen::Kind::NotAFile;
        return seen;
    }
    int fd = -1;
    const ReadStatus opened = OpenPlainFile(native.constData(), fd);
    if (opened == ReadStatus::Missing)
        return seen;
    seen.kind = LockFileSeen::Kind::Unreadable;
    if (opened != ReadStatus::Ok)
        return seen;
    // What was opened must be what was looked at: a link put in the file's place between
    // the two is never read through.
    struct stat opn {};
    QByteArray bytes(kLockReadBytes, Qt::Uninitialized);
    qsizetype got = 0;
    bool readOk = ::fstat(fd, &opn) == 0 && opn.st_dev == own.st_dev && opn.st_ino == own.st_ino;
    while (readOk && got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            readOk = n == 0;
            break;
        }
        got += n;
    }
    ::close(fd);
    if (!readOk)
        return seen;
    bytes.truncate(got);

    QByteArrayView lines[3];
    qsizetype from = 0;
    int whole = 0;
    for (; whole < 3; ++whole) {
        const qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            break;
        lines[whole] = QByteArrayView(bytes).sliced(from, end - from);
        from = end + 1;
    }
    if (whole == 3 && ReadProcessNumber(lines[0], seen.holder.pid)) {
        seen.kind = LockFileSeen::Kind::Program;
        seen.holder.host = QString::fromUtf8(lines[2]);
        // QLockFile counts a blank machine line as this machine.
        if (seen.holder.host.isEmpty())
            seen.holder.host = QSysInfo::machineHostName();
        return seen;
    }
    seen.kind = LockFileSeen::Kind::NoProgram;
    const qint64 written = qint64(opn.st_mtim.tv_sec) * 1000 + opn.st_mtim.tv_nsec / 1000000;
    seen.longAgo = QDateTime::currentMSecsSinceEpoch() - written > qint64(InstanceLock::kUnwrittenLockSeconds) * 1000;
    return seen;
}

// True when the program a lock names has ended, as QLockFile tells it: a program of this
// machine whose process is gone. One on another machine can't be told from here.
bool HolderHasEnded(const LockHolder& holder)
{
    if (holder.host != QSysInfo::machineHostName())
        return false;
    // A number no process can have names none.
    return holder.pid > std::numeric_limits<pid_t>::max() || (::kill(pid_t(holder.pid), 0) == -1 && errno == ESRCH);
}

// True when the folder takes no new file and gives none up (a read-only medium, a folder
// without the right to write): a lock that holds nothing can't be removed from it.
bool TakesNoChange(const QString& dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK) != 0
        && (errno == EROFS || errno == EPERM || errno == EACCES);
}

} // namespace

QString InstanceLock::fileName() { return QStringLiteral("Tollvane.lock"); }

InstanceLock::InstanceLock(const QString& setDir)
    : dir_(setDir), path_(QDir(setDir).filePath(fileName()))
{
}

InstanceLock::~InstanceLock() { unlock(); }

InstanceLock::Result InstanceLock::tryLock()
{
    if (held())
        return Result::Acquired;
    holder_.reset();
    if (!QFileInfo(dir_).isDir() && MakeFolder(dir_).isEmpty())
        return Result::Failed;
    // A lock left in another letter case (a tree copied from a disk that ignores case) is
    // the same lock.
    path_ = ResolveCase(QDir(dir_).filePath(fileName()));
    // Twice at most: once more after a lock file that names no program was removed.
    for (int pass = 0; pass < 2; ++pass) {
        // The lock file is read to see who holds it: anything but a plain file there (a FIFO
        // would keep the start waiting for a writer) can't say, and is never read, replaced
        // or removed.
        const LockFileSeen seen = LookAtLockFile(path_);
        switch (seen.kind) {
        case LockFileSeen::Kind::NotAFile:
            return Result::NotAFile;
        case LockFileSeen::Kind::Unreadable:
            return Result::HeldByOther;
        case LockFileSeen::Kind::NoProgram:
            if (!seen.longAgo)
                return Result::HeldByOther;
            if (pass > 0)
                return TakesNoChange(dir_) ? Result::Failed : Result::HeldByOther;
            // Left by a start stopped before it wrote who it was. QLockFile removes it only
            // when no program holds it open locked.
            QLockFile(path_).removeStaleLockFile();
            continue;
        case LockFileSeen::Kind::Nothing:
        case LockFileSeen::Kind::Program:
            break;
        }
        lock_ = std::make_unique<QLockFile>(path_);
        // Only a lock whose program has ended is stale, however old it is: a program may
        // stay open for days.
        lock_->setStaleLockTime(0);
        if (lock_->tryLock(0))
            return Result::Acquired;
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        if (error != QLockFile::LockFailedError)
            return Result::Failed;
        // Held: by whom, as the file says now.
        const LockFileSeen now = LookAtLockFile(path_);
        if (now.kind == LockFileSeen::Kind::NotAFile)
            return Result::NotAFile;
        if (now.kind == LockFileSeen::Kind::Program) {
            // Left by a program that has ended, in a folder that can't give it up: no
            // program holds this tree, and none can write it, as where no lock can be made.
            if (HolderHasEnded(now.holder) && TakesNoChange(dir_))
                return Result::Failed;
            holder_ = now.holder;
        }
        return Result::HeldByOther;
    }
    return Result::HeldByOther;
}

bool InstanceLock::held() const { return lock_ && lock_->isLocked(); }

void InstanceLock::unlock()
{
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

} // namespace tv

#pragma once
// One running program per data root: a lock file in the tree's "set" folder, as QLockFile
// writes it: the holder's process number, its program name and its machine's name, a line
// each (then the machine's and the boot's ids).
//
// What stands at the lock's path decides the start:
// - nothing: the lock is taken.
// - a lock that names a program on this machine (a blank machine line counts as this
//   machine, as QLockFile counts it): held while that program runs; one that has ended
//   left it free, and the lock is taken over.
// - a lock that names a program on another machine (a tree on a stick or in a shared
//   folder): held, however old, since whether that program runs can't be told from here.
// - a lock file that names no program (empty, fewer than three whole lines, or a first line
//   that is no process number): a program writes who it is as it makes the file, so one
//   that has lain like that for longer than kUnwrittenLockSeconds was left by a start that
//   was stopped right there (or by a power cut), and is removed and the lock taken. One made
//   just now, or dated in the future, is held: its program may be writing it still.
// - a lock of either kind that holds nothing (its program has ended, or it names none and
//   is old) in a folder that takes no change (a read-only medium): it can't be removed, but
//   no program holds the tree and none can write it; told as a lock that can't be made.
// - anything but a plain file (a link of any kind, a folder, a FIFO, a device): nothing
//   there tells whether another program runs, so this one must not; it is never read
//   through, replaced or removed.
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace tv {

// Who a lock file names as its holder.
struct LockHolder {
    QString host;  // the machine's name (this machine's when the lock leaves it blank)
    qint64 pid = 0;  // the process number there
};

class InstanceLock {
public:
    enum class Result {
        Acquired,   // this program now holds the lock
        HeldByOther,  // another program holds it, or may (see holder())
        Failed,     // the lock file could not be made (folder missing and not creatable, a
                    // folder that takes no change, where a lock that holds nothing can't go)
        NotAFile,   // something other than a plain file stands where the lock file belongs
    };

    // How long a lock file that names no program must have lain before it counts as left
    // behind by a start that never finished it.
    static constexpr int kUnwrittenLockSeconds = 10;

    // The lock file lies in setDir (the tree's "set" folder).
    explicit InstanceLock(const QString& setDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries without waiting. Creates setDir when it does not exist yet, but only when
    // no lock could be held there (a missing folder holds no lock).
    Result tryLock();
    bool held() const;
    void unlock();
    // The lock file's path, in the spelling that stands in the folder.
    QString path() const { return path_; }
    // After HeldByOther: the holder the lock file names; none when it names no program.
    const std::optional<LockHolder>& holder() const { return holder_; }

    static QString fileName();

private:
    QString dir_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::optional<LockHolder> holder_;
};

} // namespace tv

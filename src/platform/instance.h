#pragma once
// One running program per data root: a lock file in the tree's "set" folder. A lock left
// behind by a program that is no longer running counts as free.
#include <QString>

#include <memory>

class QLockFile;

namespace tv {

class InstanceLock {
public:
    enum class Result {
        Acquired,   // this program now holds the lock
        HeldByOther,  // another running program holds it
        Failed,     // the lock file could not be made (folder missing and not creatable, ...)
        // Something other than a plain file stands where the lock file belongs (a folder, a
        // FIFO, a link to a device): nothing there tells whether another program runs, so
        // this one must not.
        NotAFile,
    };

    // The lock file lies in setDir (the tree's "set" folder).
    explicit InstanceLock(const QString& setDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries once, without waiting. Creates setDir when it does not exist yet, but only when
    // no lock could be held there (a missing folder holds no lock).
    Result tryLock();
    bool held() const;
    void unlock();
    QString path() const { return path_; }

    static QString fileName();

private:
    QString dir_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace tv

#include "platform/instance.h"

#include "platform/core/datatree.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tv {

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
    if (!QFileInfo(dir_).isDir() && MakeFolder(dir_).isEmpty())
        return Result::Failed;
    // A lock left in another letter case (a tree copied from a disk that ignores case) is
    // the same lock.
    path_ = ResolveCase(QDir(dir_).filePath(fileName()));
    // The lock file is read to see whether its program still runs: anything but a plain
    // file there (a FIFO would keep the start waiting for a writer) can't say so, and is
    // never read, replaced or removed.
    const QFileInfo there(path_);
    if ((there.exists() || there.isSymLink()) && !there.isFile())
        return Result::NotAFile;
    lock_ = std::make_unique<QLockFile>(path_);
    // Only a lock whose program has ended is stale, however old it is: a program may
    // stay open for days.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return Result::Acquired;
    const QLockFile::LockError error = lock_->error();
    lock_.reset();
    return error == QLockFile::LockFailedError ? Result::HeldByOther : Result::Failed;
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

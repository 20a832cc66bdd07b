#include "common/testroot.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/koumoku.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <unistd.h>

namespace tvtest {

TestRoot::TestRoot()
{
    QDir d(dir_.path());
    for (const char* f : {"set", "List", "WorkData", "Data"})
        d.mkpath(QStringLiteral("Tollvane/") + QLatin1String(f));
    tv::ResetProgramState();
    tv::SetRootDir(dir_.path());
    // Item sets held for another root are not this root's.
    tv::ForgetKoumokuData();
}

QString TestRoot::path(const QString& rel) const
{
    return QDir(dir_.path()).filePath(QStringLiteral("Tollvane/") + rel);
}

void TestRoot::writeBytes(const QString& rel, const QByteArray& bytes) const
{
    const QString p = path(rel);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void TestRoot::writeLines(const QString& rel, const QStringList& lines) const
{
    writeBytes(rel, tv::EncodeLines(lines));
}

QByteArray TestRoot::readBytes(const QString& rel) const { return ReadFile(path(rel)); }

QStringList TestRoot::readLines(const QString& rel) const
{
    return tv::SplitLines(tv::DecodeCp932(readBytes(rel)));
}

SmallFileSystem::SmallFileSystem(const QString& folder, int kib) : folder_(folder)
{
    const QByteArray target = QFile::encodeName(folder);
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
    mounted_ = ::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData()) == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallFileSystem::fill(qint64 freeBytes)
{
    const QByteArray path = QFile::encodeName(QDir(folder_).filePath(QStringLiteral(".filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'F');
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n <= 0)
            break;
        total += n;
    }
    if (freeBytes > 0)
        (void)::ftruncate(fd, std::max<qint64>(0, total - freeBytes));
    ::close(fd);
}

struct UnreadableFile::Caps {
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool lowered = false;
};

UnreadableFile::UnreadableFile(const QString& path) : path_(QFile::encodeName(path)), caps_(new Caps)
{
    ::chmod(path_.constData(), 0);
    caps_->header.version = _LINUX_CAPABILITY_VERSION_3;
    caps_->header.pid = 0;
    if (::syscall(SYS_capget, &caps_->header, caps_->saved) != 0)
        return;
    __user_cap_data_struct lowered[2] = {caps_->saved[0], caps_->saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    caps_->lowered = ::syscall(SYS_capset, &caps_->header, lowered) == 0;
}

UnreadableFile::~UnreadableFile()
{
    if (caps_->lowered)
        ::syscall(SYS_capset, &caps_->header, caps_->saved);
    ::chmod(path_.constData(), 0644);
    delete caps_;
}

namespace {

// Sets or clears the immutable mark of path; false when that can't be done here.
bool SetImmutable(const QByteArray& path, bool on)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

ImmutableFile::ImmutableFile(const QString& path) : path_(QFile::encodeName(path))
{
    set_ = SetImmutable(path_, true);
}

ImmutableFile::~ImmutableFile() { release(); }

void ImmutableFile::release()
{
    if (set_)
        SetImmutable(path_, false);
    set_ = false;
}

QMap<QString, QByteArray> FolderContents(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = QDir(folder).relativeFilePath(fi.filePath());
        if (fi.isSymLink()) {
            out.insert(rel, "link to " + QFile::encodeName(fi.symLinkTarget()));
        } else if (fi.isDir()) {
            out.insert(rel, "folder");
        } else if (!fi.isFile()) {
            out.insert(rel, "no plain file");
        } else {
            QFile f(fi.filePath());
            out.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
        }
    }
    return out;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString FixturePath(const QString& name) { return QStringLiteral(TV_FIXTURES "/") + name; }
QByteArray Fixture(const QString& name) { return ReadFile(FixturePath(name)); }

} // namespace tvtest

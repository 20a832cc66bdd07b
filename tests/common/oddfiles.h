#pragma once
// What else than a plain file may stand where the program reads one (a FIFO, a link to one,
// a folder, a link to a device), and a run that must never wait on a FIFO.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tvtest {

enum class OddKind { Fifo, LinkToFifo, Folder, LinkToDevice, LinkToFolder, LinkCircle };

struct OddCase {
    const char* what;
    OddKind kind;
};

inline constexpr OddCase kOddKinds[] = {
    {"a FIFO", OddKind::Fifo},
    {"a link to a FIFO", OddKind::LinkToFifo},
    {"a folder", OddKind::Folder},
    {"a link to a device", OddKind::LinkToDevice},
};

// What a write must leave alone, for the tests of writes: the kinds above, a link to a
// folder, and a circle of links (a link to a link that leads back to it).
inline constexpr OddCase kOddTargets[] = {
    {"a FIFO", OddKind::Fifo},
    {"a link to a FIFO", OddKind::LinkToFifo},
    {"a folder", OddKind::Folder},
    {"a link to a device", OddKind::LinkToDevice},
    {"a link to a folder", OddKind::LinkToFolder},
    {"a circle of links", OddKind::LinkCircle},
};

// The device a link of LinkToDevice leads to: one made in the folder aside (a zero device)
// where the system lets the test make one, else the system's own /dev/zero.
inline QString DeviceIn(const QString& aside)
{
    static int made = 0;
    const QString device = QDir(aside).filePath(QStringLiteral("zero%1").arg(++made));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        return device;
    return QStringLiteral("/dev/zero");
}

// True when a write that goes wrong at what LayOdd laid could harm the machine: a link to
// the system's own device, for a test run with the rights to replace it.
inline bool SystemDeviceAtRisk(const QString& path)
{
    return QFileInfo(path).isSymLink() && QFileInfo(path).symLinkTarget().startsWith(QStringLiteral("/dev/"))
        && ::geteuid() == 0;
}

// Lays kind at path, where nothing stands yet; the FIFO, device or folder a link leads to is
// made in the folder aside, under a name of its own. The FIFO a reader would wait on comes
// back (empty for a folder or a device).
inline QString LayOdd(OddKind kind, const QString& path, const QString& aside)
{
    static int made = 0;
    const QString fifo = kind == OddKind::Fifo ? path
        : kind == OddKind::LinkToFifo          ? QDir(aside).filePath(QStringLiteral("fifo%1").arg(++made))
                                               : QString();
    if (!fifo.isEmpty()) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0) << fifo.toStdString();
    }
    if (kind == OddKind::LinkToFifo || kind == OddKind::LinkToDevice || kind == OddKind::LinkToFolder) {
        QString target = fifo;
        if (kind == OddKind::LinkToDevice)
            target = DeviceIn(aside);
        if (kind == OddKind::LinkToFolder) {
            target = QDir(aside).filePath(QStringLiteral("folder%1").arg(++made));
            EXPECT_TRUE(QDir().mkdir(target)) << target.toStdString();
        }
        EXPECT_TRUE(QFile::link(target, path)) << path.toStdString();
    }
    if (kind == OddKind::Folder) {
        EXPECT_TRUE(QDir().mkdir(path)) << path.toStdString();
    }
    if (kind == OddKind::LinkCircle) {
        const QString back = QDir(aside).filePath(QStringLiteral("circle%1").arg(++made));
        EXPECT_TRUE(QFile::link(path, back)) << back.toStdString();
        EXPECT_TRUE(QFile::link(back, path)) << path.toStdString();
    }
    return fifo;
}

// What stands at path, and where a link there leads, as lstat and stat see them: equal
// before and after a write that left it alone.
inline QString StandingAt(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    struct stat reached {};
    if (::lstat(native.constData(), &own) != 0)
        return QStringLiteral("nothing");
    QString seen = QStringLiteral("%1/%2").arg(own.st_mode).arg(own.st_ino);
    if (S_ISLNK(own.st_mode)) {
        seen += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        if (::stat(native.constData(), &reached) == 0)
            seen += QStringLiteral(" %1/%2/%3").arg(reached.st_mode).arg(reached.st_ino).arg(reached.st_rdev);
    }
    return seen;
}

// Runs fn on this thread; false when it waited on the FIFO (none when empty) for longer than
// limitSeconds. Such a wait is ended (the FIFO opened and closed as a writer, the reader
// then reading its end), and again at every wait that follows, so that a run that would wait
// for ever fails rather than hangs; one that has still not ended a minute later ends the
// test program.
inline bool EndsWithoutWaiting(const QString& fifo, const std::function<void()>& fn, int limitSeconds = 5)
{
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool waited = false;
    std::thread watch([&] {
        using Clock = std::chrono::steady_clock;
        const auto limit = Clock::now() + std::chrono::seconds(limitSeconds);
        const auto last = limit + std::chrono::seconds(60);
        std::unique_lock lock(m);
        if (cv.wait_until(lock, limit, [&] { return done; }))
            return;
        while (!cv.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; })) {
            // A writer opens without waiting only while a reader has the FIFO open.
            const int fd =
                fifo.isEmpty() ? -1 : ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited = true;
                ::close(fd);
            }
            if (Clock::now() > last) {
                std::fprintf(stderr, "a run waited past every limit\n");
                std::abort();
            }
        }
    });
    struct Ended {
        std::mutex& m;
        std::condition_variable& cv;
        bool& done;
        std::thread& watch;
        ~Ended()
        {
            {
                std::lock_guard lock(m);
                done = true;
            }
            cv.notify_all();
            watch.join();
        }
    };
    {
        const Ended ended{m, cv, done, watch};
        fn();
    }
    return !waited;
}

} // namespace tvtest

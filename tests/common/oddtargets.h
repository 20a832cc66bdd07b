#pragma once
// A write at a place where, links followed, no plain file stands: the writer must refuse it,
// told as a write that failed, leave what stands there as it was and put nothing beside it;
// a link to a plain file is written through, the link kept.
#include "common/oddfiles.h"
#include "platform/core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace tvtest {

// Lays odd at path (where nothing stands) and runs write (which writes a file at path and
// says whether it did): refused, told as a write that failed, without waiting on a FIFO;
// what stands at path stays as it was, and nothing is left beside it or in aside, where
// what a link leads to lies. False when the row had to be left out.
inline bool CheckRefusedAt(const OddCase& odd, const QString& path, const QString& aside,
                           const std::function<bool(const QString& path)>& write)
{
    const QString fifo = LayOdd(odd.kind, path, aside);
    if (SystemDeviceAtRisk(path)) {
        // No device of the test's own could be made, and this run could replace the
        // system's: the row is left out rather than risk it.
        QFile::remove(path);
        return false;
    }
    const QString folder = QFileInfo(path).path();
    const auto entries = [](const QString& f) {
        return QDir(f).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    };
    const QString before = StandingAt(path);
    const QStringList folderBefore = entries(folder);
    const QStringList asideBefore = entries(aside);
    tv::MessageScript script;
    bool ok = true;
    EXPECT_TRUE(EndsWithoutWaiting(fifo, [&] { ok = write(path); })) << "waited on the FIFO";
    EXPECT_FALSE(ok);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n") +
                                          QDir::toNativeSeparators(path)});
    EXPECT_EQ(StandingAt(path), before);
    EXPECT_EQ(entries(folder), folderBefore);
    EXPECT_EQ(entries(aside), asideBefore);
    return true;
}

// Takes away what LayOdd laid at path (not what a link leads to).
inline void RemoveOdd(const QString& path)
{
    if (!QFile::remove(path))
        QDir().rmdir(path);
}

// CheckRefusedAt for each of kOddTargets, each at a fresh name in folder.
inline void CheckWriterRefusesOddTargets(const QString& folder, const std::function<bool(const QString& path)>& write)
{
    QTemporaryDir aside;
    int n = 0;
    for (const OddCase& odd : kOddTargets) {
        SCOPED_TRACE(odd.what);
        CheckRefusedAt(odd, QDir(folder).filePath(QStringLiteral("odd%1.out").arg(++n)), aside.path(), write);
    }
}

// The same, then at a link to a plain file: the file gets the new bytes (written checks
// them), the link stays a link to it.
inline void CheckWriterAtOddTargets(const QString& folder, const std::function<bool(const QString& path)>& write,
                                    const std::function<void(const QString& file)>& written)
{
    CheckWriterRefusesOddTargets(folder, write);
    QTemporaryDir aside;
    const QString target = QDir(aside.path()).filePath(QStringLiteral("plain.out"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    const QString link = QDir(folder).filePath(QStringLiteral("linked.out"));
    ASSERT_TRUE(QFile::link(target, link));
    tv::MessageScript script;
    EXPECT_TRUE(write(link));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    written(target);
}

} // namespace tvtest

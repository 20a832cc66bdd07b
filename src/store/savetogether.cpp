#include "store/savetogether.h"

#include "platform/core/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace tv {

std::function<void()> SaveTogetherWrittenHook;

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

} // namespace

bool SaveTogether(const QList<FileBytes>& files)
{
    std::vector<Target> targets(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        targets[i].path = ResolveCase(files[i].path);
        if (!ReadOld(targets[i])) {
            ReportReadFailure(targets[i].path);
            return false;
        }
    }
    // Every temporary file is written before any file is replaced; a temporary file
    // left uncommitted goes with its QSaveFile.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!WriteTemporary(targets[i], files[i].bytes)) {
            const QString failed = targets[i].path;
            targets.clear();
            ReportWriteFailure(failed);
            return false;
        }
    }
    if (SaveTogetherWrittenHook)
        SaveTogetherWrittenHook();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].file->commit())
            continue;
        const QString failed = targets[i].path;
        for (size_t j = i + 1; j < targets.size(); ++j)
            targets[j].file.reset();
        // The last replaced first: each goes back into the room it was written in.
        QStringList notBack;
        for (size_t j = i; j-- > 0;)
            if (!PutBack(targets[j]))
                notBack.prepend(targets[j].path);
        ReportWriteFailure(failed);
        for (const QString& p : std::as_const(notBack))
            ReportWriteFailure(p);
        return false;
    }
    return true;
}

} // namespace tv

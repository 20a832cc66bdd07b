#include "common/testroot.h"

#include "platform/core/textfile.h"
#include "store/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tvtest {

TestRoot::TestRoot()
{
    QDir d(dir_.path());
    for (const char* f : {"set", "List", "WorkData", "Data"})
        d.mkpath(QStringLiteral("Tollvane/") + QLatin1String(f));
    tv::ResetProgramState();
    tv::SetRootDir(dir_.path());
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

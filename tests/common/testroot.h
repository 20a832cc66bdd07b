#pragma once
// A temporary data root of its own for each test that touches files.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tvtest {

class TestRoot {
public:
    // Makes an empty root with the four folders of the tree and points the program at it.
    TestRoot();
    QString root() const { return dir_.path(); }
    // A path under <root>/Tollvane.
    QString path(const QString& rel) const;
    void writeBytes(const QString& rel, const QByteArray& bytes) const;
    // Writes CP932 lines ended by CR LF.
    void writeLines(const QString& rel, const QStringList& lines) const;
    QByteArray readBytes(const QString& rel) const;
    QStringList readLines(const QString& rel) const;

private:
    QTemporaryDir dir_;
};

QByteArray ReadFile(const QString& path);
QByteArray Fixture(const QString& name);
QString FixturePath(const QString& name);

} // namespace tvtest

#pragma once
// A temporary data root of its own for each test that touches files.
#include <QByteArray>
#include <QMap>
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

// A small file system of its own (tmpfs), mounted over a folder for the life of the
// object, so that a test meets a real full disk. mounted() is false where this process
// may not mount (the test then skips).
class SmallFileSystem {
public:
    // Mounts over folder, which must exist and be empty.
    SmallFileSystem(const QString& folder, int kib);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    // Fills the file system with a filler file until no byte more fits, then frees
    // freeBytes of it again.
    void fill(qint64 freeBytes = 0);

private:
    QString folder_;
    bool mounted_ = false;
};

// Makes a file unreadable to this thread while alive, also when the tests run as root
// (whose right to read any file is set aside meanwhile).
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    QByteArray path_;
    struct Caps;
    Caps* caps_ = nullptr;
};

// Makes a file or a folder immutable (as chattr +i does) while alive: nothing can write,
// replace, remove or rename it, or add to or take from the folder, also as root.
// isSet() is false where this process or the file system can't (the test then skips).
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool isSet() const { return set_; }
    // Takes the mark away before the object goes.
    void release();

private:
    QByteArray path_;
    bool set_ = false;
};

// Every file, folder and link under folder, links not followed: a file with its bytes, a
// link with where it points; anything else (a FIFO, a device) by its kind alone, never opened.
QMap<QString, QByteArray> FolderContents(const QString& folder);

QByteArray ReadFile(const QString& path);
QByteArray Fixture(const QString& name);
QString FixturePath(const QString& name);

} // namespace tvtest

#pragma once
// Saving several files as one: all of them take their new bytes, or none does.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace tv {

// A file and the bytes it is to hold.
struct FileBytes {
    QString path;
    QByteArray bytes;
};

// Writes every file of files, or none of them. Each file's bytes go to a temporary file
// beside it first; only when all are written are they put in place, one after the other,
// and should one of those steps fail, the files already replaced get their old bytes back
// (a file that did not exist goes again). The path of a file is taken in the letter case
// that exists, as a single safe write takes it.
// On failure false comes back after "ファイルに書き込めませんでした。" with the path of
// the file that failed has been shown (and the same for each file that could not be put
// back). A file that exists but can't be read is reported as unreadable before anything
// is written: what it held could not be put back.
bool SaveTogether(const QList<FileBytes>& files);

// For tests: called once every temporary file has been written, before the first file is
// put in place.
extern std::function<void()> SaveTogetherWrittenHook;

} // namespace tv

#pragma once
#include <QString>
#include <QStringList>

namespace tv {

// Lays the tree as it ships under root: the four folders, and every shipped file that is
// missing. Nothing that exists is overwritten. Returns the files it wrote (relative to root).
// A file that cannot be written is reported with the write-failure message. The files of
// leave (paths under root, letter case aside) are not laid, whether they exist or not.
QStringList LayShippedTree(const QString& root, const QStringList& leave = {});

} // namespace tv

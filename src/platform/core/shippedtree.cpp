/*
 * Copies the resource tree under :/shipped/Tollvane to root, file by file. It skips any
 * destination that already exists in any letter case (found through ResolveCase), is a symbolic
 * link, or is named in leave.
 */
#include "platform/core/shippedtree.h"

#include "platform/core/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tv {

QStringList LayShippedTree(const QString& root, const QStringList& leave)
{
    QStringList left;
    for (const QString& p : leave)
        left.append(QDir::cleanPath(QFileInfo(p).absoluteFilePath()));
    QStringList written;
    const QDir rootDir(root);
    // Each folder at the spelling it has, in any letter case: one is made only where none is.
    const QString tree = MakeFolder(rootDir.filePath(QStringLiteral("Tollvane")));
    if (!tree.isEmpty())
        for (const char* folder : {"set", "List", "WorkData", "Data"})
            MakeFolderLevel(tree, QLatin1String(folder));

    const QString base = QStringLiteral(":/shipped/");
    QDirIterator it(base + QStringLiteral("Tollvane"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // For example, ":/shipped/Tollvane/set/a.txt" gives "Tollvane/set/a.txt".
        const QString rel = src.mid(base.size());
        const QString dst = ResolveCase(rootDir.filePath(rel));
        // A dangling link makes exists() false, so isSymLink is checked too and the link is left
        // alone.
        if (QFileInfo::exists(dst) || QFileInfo(dst).isSymLink()
            || (!left.isEmpty() && left.contains(QDir::cleanPath(QFileInfo(dst).absoluteFilePath()), Qt::CaseInsensitive)))
            continue;
        QFile in(src);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        MakeFolder(QFileInfo(dst).path());
        if (SafeWrite(dst, in.readAll()))
            written.append(rel);
    }
    return written;
}

} // namespace tv

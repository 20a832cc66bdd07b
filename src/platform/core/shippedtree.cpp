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
    for (const char* folder : {"set", "List", "WorkData", "Data"})
        rootDir.mkpath(QStringLiteral("Tollvane/") + QLatin1String(folder));

    const QString base = QStringLiteral(":/shipped/");
    QDirIterator it(base + QStringLiteral("Tollvane"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = src.mid(base.size());
        const QString dst = rootDir.filePath(rel);
        // The exact name first: that is the file after the first start, and one look-up.
        if (QFileInfo::exists(dst) || QFileInfo::exists(ResolveCase(dst))
            || (!left.isEmpty() && left.contains(QDir::cleanPath(QFileInfo(dst).absoluteFilePath()), Qt::CaseInsensitive)))
            continue;
        QFile in(src);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        rootDir.mkpath(QFileInfo(rel).path());
        if (SafeWrite(dst, in.readAll()))
            written.append(rel);
    }
    return written;
}

} // namespace tv

#include "platform/core/datatree.h"

#include <QDir>

namespace tv {

QString RootDir;

QString TollvaneDir() { return QDir(RootDir).filePath(QStringLiteral("Tollvane")); }

QString TreePath(std::initializer_list<QString> parts)
{
    QString p = TollvaneDir();
    for (const QString& part : parts)
        p = QDir(p).filePath(part);
    return p;
}

} // namespace tv

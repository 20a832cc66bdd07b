/*
 * Picks the data root from the first "--root" argument, else the TOLLVANE_ROOT variable, else the
 * home folder, made absolute.
 */
#include "app/rootdir.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

QString ChooseRootDir(const QStringList& args)
{
    // Index 0 is the program itself; a "--root" left last with no folder after it is passed over.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--root") && i + 1 < args.size())
            return QFileInfo(args[i + 1]).absoluteFilePath();
        if (a.startsWith(QLatin1String("--root=")))
            return QFileInfo(a.mid(7)).absoluteFilePath();
    }
    const QString env = qEnvironmentVariable("TOLLVANE_ROOT");
    if (!env.isEmpty())
        return QFileInfo(env).absoluteFilePath();
    return QDir::homePath();
}

} // namespace tv

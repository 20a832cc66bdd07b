#include "common/bench_support.h"

#include "store/globals.h"

#include <QDir>
#include <QTemporaryDir>

namespace tvbench {

QString ScratchRoot()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        QDir d(dir.path());
        for (const char* f : {"set", "List", "WorkData", "Data"})
            d.mkpath(QStringLiteral("Tollvane/") + QLatin1String(f));
        tv::SetRootDir(dir.path());
        made = true;
    }
    return dir.path();
}

} // namespace tvbench

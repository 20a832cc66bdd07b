#pragma once
#include <QString>
#include <QStringList>

namespace tv {
// The data root: "--root DIR", else TOLLVANE_ROOT, else the home folder.
QString ChooseRootDir(const QStringList& args);
}

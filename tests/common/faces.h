#pragma once
// Whether the faces the windows are laid out in are installed (the IPA faces that keep the
// metrics of the Windows faces the layouts name). Tests that measure texts against their
// boxes skip without them.
#include <QFontDatabase>
#include <QString>

namespace tvtest {

inline bool LayoutFacesInstalled()
{
    for (const char* family : {"IPAPGothic", "IPAGothic", "IPAPMincho", "IPAMincho"})
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return false;
    return true;
}

} // namespace tvtest

#pragma once
// Shared set-up of the item catalogue tests: a palette of twelve colours with the 78
// line-colour types, and short ways to write and read item lines.
#include "store/globals.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace itemstest {

// Palette colour k is (10 k, 100, 200); types 0 to 11 are "k,k", then the pairs i < j.
inline tv::Colour PaletteColour(int k) { return tv::MakeColour(10 * k, 100, 200); }

inline void FillPalette()
{
    tv::PaletteColors.clear();
    tv::PaletteList.clear();
    tv::LineTypes.clear();
    for (int k = 0; k < 12; ++k) {
        tv::PaletteColors.append(PaletteColour(k));
        tv::PaletteList.append(tv::PaletteRec{qint16(10 * k), 100, 200});
        tv::LineTypes.append(QStringLiteral("%1,%1").arg(k));
    }
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            tv::LineTypes.append(QStringLiteral("%1,%2").arg(i).arg(j));
}

// An item line from its six fields joined by "･" (each followed by one).
inline QString ItemLine(const QString& head, const QString& kousyu, const QString& tani, const QString& extra,
                        const QString& keijo)
{
    const QChar dot(0xFF65);
    return head + dot + kousyu + dot + tani + dot + extra + dot + keijo + dot;
}

} // namespace itemstest

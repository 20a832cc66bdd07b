#include "platform/fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace tv {

void InstallFontSubstitutions()
{
    // The IPA faces keep the advance widths and line heights of the faces the windows were
    // laid out for; Noto CJK JP stands behind each for a machine without them.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               QStringList{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"),
                               QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"),
                               QStringList{QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
    // A control whose face no layout names (grids, lists, message boxes) takes the windows'
    // own face and size.
    QFont window(QStringLiteral("ＭＳ Ｐゴシック"));
    window.setPointSizeF(9);
    QApplication::setFont(window);
}

} // namespace tv

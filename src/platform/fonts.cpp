#include "platform/fonts.h"

#include <QFont>

namespace tv {

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("Noto Serif CJK JP"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP"));
}

} // namespace tv

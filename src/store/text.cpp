#include "store/text.h"

#include "platform/core/datatree.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace tv {

QStringList SplitText(const QString& text, const QString& sep)
{
    if (text.isEmpty())
        return {};
    if (sep.isEmpty())
        return {text};
    return text.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList SplitIfHas(const QString& text, const QString& sep)
{
    if (HasText(text, sep))
        return SplitText(text, sep);
    return {QString()};
}

bool HasText(const QString& text, const QString& part)
{
    if (text.isEmpty())
        return false;
    return text.contains(part, Qt::CaseSensitive);
}

QString GetField(const QString& text, const QString& sep, qint16 k)
{
    // An empty separator is found in every non-empty text: the whole text is piece 0.
    if (!HasText(text, sep))
        return QString();
    const QStringList pieces = SplitText(text, sep);
    // A field number outside the pieces comes from a short or damaged row: it reads as
    // an empty field rather than bringing the program down.
    if (k < 0 || k >= pieces.size())
        return QString();
    return pieces.at(k);
}

QString SetField(const QString& text, const QString& sep, qint16 k, const QString& value)
{
    if (!HasText(text, sep))
        return text;
    QStringList pieces = SplitText(text, sep);
    if (k < 0 || k >= pieces.size())
        return text;
    pieces[k] = value;
    return pieces.join(sep);
}

bool IsSameList(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

void SplitHeadRest(const QStringList& fields, QString& head, QString& rest)
{
    head = fields.isEmpty() ? QString() : fields.at(0);
    rest.clear();
    if (fields.size() < 2)
        return;
    rest = fields.at(1);
    for (qsizetype i = 2; i < fields.size(); ++i) {
        rest += QLatin1Char(':');
        rest += fields.at(i);
    }
}

QString TrimSpaces(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    if (b == 0 && e == text.size())
        return text;
    return text.mid(b, e - b);
}

namespace {

// The replacements in their fixed order; each runs over the whole text before the next.
QString CleanedUntrimmed(const QString& in)
{
    QString t = in;
    t.remove(QChar(0x0009));
    t.replace(QChar(0x002C), QChar(0x3001));  // "," -> "、"
    t.replace(QChar(0x0027), QChar(0x2019));  // "'" -> "’"
    t.replace(QChar(0xFF65), QChar(0x30FB));  // "･" -> "・"
    t.replace(QChar(0x003A), QChar(0xFF1A));  // ":" -> "："
    t.remove(QChar(0x000D));
    t.remove(QChar(0x000A));
    t.replace(QChar(0x3000), QChar(0x0020));  // full-width space -> space
    return t;
}

QString WithoutCrLf(const QString& in)
{
    QString t = in;
    t.remove(QChar(0x000D));
    t.remove(QChar(0x000A));
    return t;
}

} // namespace

QString SanitizeText(QString& text)
{
    text = CleanedUntrimmed(text);
    return TrimSpaces(text);
}

QString SanitizeText(const QString& text)
{
    return TrimSpaces(CleanedUntrimmed(text));
}

QString RemoveCrLf(QString& text)
{
    text = WithoutCrLf(text);
    return TrimSpaces(text);
}

QString RemoveCrLf(const QString& text)
{
    return TrimSpaces(WithoutCrLf(text));
}

bool CheckFileName(const QString& name, QString& bad)
{
    // Tested in this order, all of them: with several present the last one found is
    // reported. NUL comes last: a name becomes a path component and must never hold it.
    static const QChar kRefused[] = {
        QChar(u'/'), QChar(u'\\'), QChar(u':'), QChar(u'*'), QChar(u'?'),
        QChar(u'<'), QChar(u'>'), QChar(u'|'), QChar(u'#'), QChar(u'{'),
        QChar(u'}'), QChar(u'%'), QChar(u'&'), QChar(u'~'), QChar(u'"'),
        QChar(u'\0'),
    };
    bool ok = true;
    for (QChar c : kRefused) {
        if (name.contains(c)) {
            ok = false;
            bad = c.isNull() ? QStringLiteral("NUL") : QString(c);
        }
    }
    // The dot tests also keep "." and ".." out of paths.
    if (ok && !name.isEmpty()) {
        if (name.front() == QLatin1Char('.')) {
            ok = false;
            bad = QStringLiteral("先頭の.");
        }
        if (name.back() == QLatin1Char('.')) {
            ok = false;
            bad = QStringLiteral("末尾の.");
        }
    }
    return ok;
}

QString BadFileNameMessage(const QString& bad)
{
    return QStringLiteral("使用できない文字が含まれています。( ") + bad
        + QStringLiteral(" )は保存できません。");
}

bool FitsTextFiles(const QString& text, QString& bad)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            len = 2;
        const QString one = text.mid(i, len);
        // A character that carries a byte of a file is no character a name can hold.
        if (DecodeCp932(EncodeCp932(one)) != one || IsCarriedByte(one[0])) {
            bad = one;
            return false;
        }
        i += len - 1;
    }
    return true;
}

QString StoredName(const QString& typed) { return MapLookAlikes(SanitizeText(typed)); }

bool FitsTextFilesOrReport(const QString& name)
{
    QString bad;
    if (FitsTextFiles(name, bad))
        return true;
    Msg(BadFileNameMessage(bad), kConfirmTitle, MsgButtons::Ok);
    return false;
}

bool CheckFileNameOrReport(const QString& name)
{
    QString bad;
    if (CheckFileName(name, bad))
        return true;
    Msg(BadFileNameMessage(bad), kConfirmTitle, MsgButtons::Ok);
    return false;
}

bool MakeFolders(const QString& nativePath)
{
    QString path = QDir::fromNativeSeparators(nativePath);
    if (path.isEmpty())
        return true;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');

    qsizetype scan = 0;
    if (path.startsWith(QStringLiteral("//"))) {
        // A network path: extra slashes after the leading two are collapsed, and levels
        // are made only below an existing share.
        while (path.size() > 2 && path.at(2) == QLatin1Char('/'))
            path.remove(2, 1);
        const qsizetype serverEnd = path.indexOf(QLatin1Char('/'), 2);
        if (serverEnd < 0)
            return true;
        const qsizetype shareEnd = path.indexOf(QLatin1Char('/'), serverEnd + 1);
        if (shareEnd < 0 || !QFileInfo(path.left(shareEnd + 1)).isDir())
            return true;
        scan = shareEnd;
    }

    // Each level at the spelling it has in any letter case; only a level that stands in no
    // case is made.
    for (;;) {
        const qsizetype found = path.indexOf(QLatin1Char('/'), scan);
        if (found < 0)
            break;
        const QString level = path.left(found);
        if (!level.isEmpty() && !level.endsWith(QLatin1Char('/')) && !QFileInfo(level).isDir()) {
            const qsizetype cut = level.lastIndexOf(QLatin1Char('/'));
            const QString made =
                cut < 0 ? MakeFolderLevel(QStringLiteral("."), level)
                        : MakeFolderLevel(cut == 0 ? QStringLiteral("/") : level.left(cut), level.mid(cut + 1));
            if (made.isEmpty())
                return false;
            path.replace(0, found, made);
            scan = made.size() + 1;
            continue;
        }
        scan = found + 1;
    }
    return true;
}

} // namespace tv

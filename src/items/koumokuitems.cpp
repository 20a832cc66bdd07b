/*
 * Implements the catalogue helpers over the shared store: set numbers are read from KoumokuDList,
 * a line-colour type is parsed from LineTypes against PaletteColors, item lines are split on kDot
 * and ":" into rows or joined back from cells, and candidate lists merge the basic name tables
 * with added entries.
 */
#include "items/koumokuitems.h"

#include "store/koumoku.h"
#include "store/parts.h"
#include "store/text.h"

#include <algorithm>

namespace tv {

std::array<qint16, 2> HinagataUse = {0, 0};
int KoumokuSearchMode = 0;

namespace {
const QChar kDot(0xFF65);
}

const QList<qint16>& KouhoBuiOrder()
{
    static const QList<qint16> kOrder = {13, 14, 16, 22, 23, 24, 1,  25, 3,  4,  30, 17,
                                         15, 31, 9,  7,  11, 26, 29, 10, 28, 19, 34, 35,
                                         36, 37, 38, 12, 21, 8,  18, 6,  20, 2,  0,  27};
    return kOrder;
}

int NextKoumokuSetNo(qint16 part)
{
    // Starting at -1 makes a part without any set holding a line get 0; sets 2 and 5 holding lines
    // give 6, and an empty set 9 is not counted.
    int n = -1;
    for (const KoumokuDRec& set : KoumokuDList)
        if (set.BuiCode == part && !set.Items.isEmpty())
            n = std::max<int>(n, set.SetNo);
    return n + 1;
}

bool LineTypeColours(int setNo, std::optional<Colour>& first, std::optional<Colour>& second)
{
    first.reset();
    second.reset();
    if (setNo < 0 || setNo >= LineTypes.size())
        return false;
    // Fields 0 and 1 are palette numbers; a missing field reads as empty, fails toInt and leaves
    // its colour empty, so "3" gives only a first colour while the call still returns true.
    const QStringList f = LineTypes[setNo].split(QLatin1Char(','));
    auto colour = [](const QString& text, std::optional<Colour>& out) {
        bool ok = false;
        const int k = text.trimmed().toInt(&ok);
        if (ok && k >= 0 && k < PaletteColors.size())
            out = PaletteColors[k];
    };
    colour(f.value(0), first);
    colour(f.value(1), second);
    return true;
}

QList<KoumokuLineRow> KoumokuLineRows(const QString& line)
{
    QList<KoumokuLineRow> rows;
    // Field 0 holds the name and the 仕様 pieces joined by ":"; "A:p:q" gives two rows, the first
    // with name A, piece p and the fields, the second with piece q only, while "A:" gives one row
    // with an empty piece.
    const QStringList f = line.split(kDot);
    const QString head = f.value(0);
    if (!head.contains(QLatin1Char(':')))
        return rows;
    const QStringList pieces = head.split(QLatin1Char(':'));
    QStringList fields;
    // QStringList::value returns an empty string past the end, so fields always has five entries
    // even on a short line.
    for (int i = 1; i <= 5; ++i)
        fields.append(f.value(i));
    for (int k = 1; k < pieces.size(); ++k) {
        KoumokuLineRow r;
        r.siyou = pieces[k];
        if (k == 1) {
            r.name = pieces[0];
            r.fields = fields;
        }
        rows.append(r);
    }
    return rows;
}

QString BuildKoumokuLine(const QString& name, const QStringList& siyouPieces, const QString& kousyu,
                         const QString& tani, const QString& extra, const QString& keijo)
{
    // The first piece is written even when empty so the ":" after the name is always present,
    // which KoumokuLineRows needs to return any row; the closing kDot makes a split yield an empty
    // sixth field.
    QString siyou = SanitizeText(siyouPieces.value(0));
    for (qsizetype i = 1; i < siyouPieces.size(); ++i)
        if (!siyouPieces[i].isEmpty())
            siyou += QLatin1Char(':') + SanitizeText(siyouPieces[i]);
    return SanitizeText(name) + QLatin1Char(':') + siyou + kDot + SanitizeText(kousyu) + kDot
           + SanitizeText(tani) + kDot + SanitizeText(extra) + kDot + SanitizeText(keijo) + kDot;
}

void KousyuCandidates(const QStringList& added, QStringList& first, QStringList& others)
{
    static const QStringList kFirst = {QStringLiteral("左官"), QStringLiteral("塗装"),
                                       QStringLiteral("内装"), QStringLiteral("金属"),
                                       QStringLiteral("雑")};
    first.clear();
    others.clear();
    // First keeps the order of KousyuNames, not of kFirst; added names are checked against others
    // only.
    for (const QString& k : KousyuNames)
        (kFirst.contains(k) ? first : others).append(k);
    for (const QString& a : added)
        if (!others.contains(a))
            others.append(a);
}

QStringList TaniCandidates(const QStringList& added)
{
    // Because out grows as it goes, a name repeated in added is listed once.
    QStringList out = TaniNames;
    for (const QString& a : added)
        if (!out.contains(a))
            out.append(a);
    return out;
}

} // namespace tv

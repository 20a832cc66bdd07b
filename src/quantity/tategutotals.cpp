// Fitting totals: the rows the fittings estimate stored for a fitting key, turned into
// take-off rows for the totals by part and by work type. Nothing is computed here: the
// quantities are the totals the fitting editor stored; the rows get their item key, unit,
// work type and formula entry.
#include "quantity/tategutotals.h"

#include "quantity/engine.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/tategu.h"
#include "store/text.h"

#include <cmath>

namespace tv {

namespace {

const QString kGlass = QStringLiteral("硝子");
const QString kSealing = QStringLiteral("硝子ｼｰﾙ");
const QString kFilling = QStringLiteral("枠詰め");
const QString kNoSealing = QStringLiteral("無");
const QString kTwoBlanks = QStringLiteral("  ");
const QString kColon = QStringLiteral(":");

// The cells of a stored grid row; an empty row (no "･", or nothing in its first cell) is
// no row at all.
bool ReadCells(const QString& entry, QStringList& cells)
{
    if (!HasText(entry, kListSep))
        return false;
    cells = SplitText(entry, kListSep);
    return !cells.value(0).isEmpty();
}

// A count written as plain decimal text (2, 1.5), never with an exponent.
QString CountText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return PlainNumberText(v, false);
}

// Adds a row of the fitting key; a stored total the totals can't carry (no number that
// could be computed, or one beyond kMaxSuryo) is kept in the row but left out of its
// total and named.
void AddRow(SuryoRec& result, const QString& key, const QString& formula, const QString& count,
            const QString& total, const QString& unit, const QString& kousyu, const QString& fitting)
{
    SuryoRowRec row;
    row.Reserved = 0;
    row.SetNo = 0;  // every fitting row is listed
    row.Names = QStringList{key};
    row.Formulas = QStringList{formula + kListSep + count + kListSep + total + kListSep
                               + QStringLiteral("+") + kListSep + QStringLiteral("-1")
                               + kListSep + kListSep};
    row.Tanis = QStringList{unit};
    row.Kousyus = QStringList{kousyu};
    row.Details = QStringList{QString()};
    if (!SuryoCarried(total, formula, 1)) {
        row.LeftOut.append(0);
        result.LeftOut.append(QStringLiteral("建具「") + fitting + QStringLiteral("」の") + kousyu
                              + QStringLiteral("（") + key + QStringLiteral("）"));
    }
    // The stored total read as every quantity of the totals is, by the engine's row total
    // ("0.00" for one left out); the entry keeps it as stored.
    row.Suryo = SumFormulaEntries(row.Formulas, row.LeftOut);
    result.Rows.append(std::move(row));
}

} // namespace

QString GetMensekiRangeText(const QString& text)
{
    QString caption;
    if (HasText(text, QStringLiteral("<")))
        caption = QString(text).remove(QChar(u'<')) + QStringLiteral("m2以下");
    if (HasText(text, QStringLiteral(">")))
        caption = QString(text).remove(QChar(u'>')) + QStringLiteral("m2以上");
    return caption;
}

SuryoRec CalcTateguSuryo(const QString& key, const QString& kind)
{
    SuryoRec result;
    result.Label = QStringLiteral("All");
    result.BuiCode = kTateguBuiCode;

    QStringList c;
    for (const TateguRec& rec : TateguDataList) {
        if (rec.Key != key)
            continue;
        if (kind == kGlass) {
            for (const QString& entry : rec.GarasuDt) {
                if (!ReadCells(entry, c))
                    continue;
                const QString name = c.value(0) + kColon + c.value(1) + kTwoBlanks
                                     + GetMensekiRangeText(c.value(7));
                const QString panes = CountText(ReadNumber(c.value(4)) * ReadNumber(c.value(5)));
                AddRow(result, name, c.value(3), panes, c.value(8), QStringLiteral("m2"), kGlass, key);
            }
        } else if (kind == kSealing) {
            for (const QString& entry : rec.GarasuSeelDt) {
                if (!ReadCells(entry, c) || c.value(0) == kNoSealing)
                    continue;
                AddRow(result, QStringLiteral("硝子ｼｰﾘﾝｸﾞ:") + c.value(0), c.value(3),
                       QStringLiteral("1"), c.value(4), QStringLiteral("m"), kGlass, key);
            }
            for (const QString& entry : rec.WakuSeelDt) {
                if (!ReadCells(entry, c))
                    continue;
                AddRow(result, QStringLiteral("建具周囲ｼｰﾘﾝｸﾞ:") + c.value(0) + kTwoBlanks + c.value(1),
                       c.value(5), QStringLiteral("1"), c.value(6), QStringLiteral("m"),
                       QStringLiteral("防水"), key);
            }
        } else if (kind == kFilling) {
            for (const QString& entry : rec.WakuTumeDt) {
                if (!ReadCells(entry, c))
                    continue;
                AddRow(result, c.value(0) + kColon, c.value(4), QStringLiteral("1"), c.value(5),
                       QStringLiteral("m"), QStringLiteral("左官"), key);
            }
        }
        // The painted and covered areas and the casings and hardware of every kind are
        // filed under their own work type.
        for (const QString& entry : rec.MensekiDt) {
            if (!ReadCells(entry, c) || c.value(7) != kind)
                continue;
            AddRow(result, c.value(0) + kColon + c.value(1), c.value(2), QStringLiteral("1"),
                   c.value(6), c.value(5), c.value(7), key);
        }
        for (const QString& entry : rec.NagasaDt) {
            if (!ReadCells(entry, c) || c.value(6) != kind)
                continue;
            AddRow(result, c.value(0) + kColon + c.value(1), c.value(2), QStringLiteral("1"),
                   c.value(5), c.value(4), c.value(6), key);
        }
    }
    return result;
}

} // namespace tv

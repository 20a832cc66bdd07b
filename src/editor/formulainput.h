#pragma once
// The stored form of a formula point's rows: each of the ten rows of the formula grid is
// an addition row "0:<sign>:<formula>:<value>:" (target 0, no comment), and the point's
// item tuple holds them after the part code, the item-set number and "0".
#include <QString>
#include <QStringList>

namespace tv {

constexpr int kSikiRows = 10;

// One addition row from the grid's cells; the formula in ASCII (FormulaText), formula and
// value cleaned of the store's separators, and a row without formula stores no sign.
QString SikiRowText(const QString& sign, const QString& formula, const QString& value);
// The item tuple of a formula point: part "･" set "･0･" rows joined by "･", then "････".
QString SikiInpTuple(qint16 part, const QString& setNo, const QStringList& rows);
// The value cell of a formula row: the formula's value, with "-" put in front on a row
// signed "-"; empty when that reads as 0 (an error, 0 or a doubly negative text).
QString SikiValueText(const QString& sign, const QString& formula);

} // namespace tv

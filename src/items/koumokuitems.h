#pragma once
// Plain routines of the item catalogue windows: the numbering of new item sets, the
// colours of a line-colour type, item lines taken apart into grid rows and built from
// them, the candidate work types and units, and the fixed order of the parts offered.
#include "store/globals.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tv {

// Element 0: whether the item-set editor's template box is ticked (0 or 1); kept for
// the run of the program.
extern std::array<qint16, 2> HinagataUse;
// The item search window's mode: 1 search all item lines, 0 the item sets of another part.
extern int KoumokuSearchMode;

// The parts that carry templates and item sets of their own, in the order the lists
// of parts show them (5, 32, 33 and 39 are not offered).
const QList<qint16>& KouhoBuiOrder();

// The number of the next new set of the part: one above the highest number among the
// part's sets that hold a line, 0 when there is none. Gaps are never filled.
int NextKoumokuSetNo(qint16 part);

// The two palette colours of a line-colour type. False when the type is not in
// LineTypes; a palette number outside the palette leaves its colour empty.
bool LineTypeColours(int setNo, std::optional<Colour>& first, std::optional<Colour>& second);

// One grid row of an item line: the name on the first row only, one 仕様 piece
// per row, and the fields 1 to 5 (work type, unit, extra value, calculation type, the
// empty sixth field) on the first row only.
struct KoumokuLineRow {
    QString name;
    QString siyou;
    QStringList fields;  // five entries on the first row, empty on the others
};
// The rows of an item line; none when its field 0 holds no ":".
QList<KoumokuLineRow> KoumokuLineRows(const QString& line);

// An item line from the cells of its rows: every piece is cleaned; the first
// 仕様 piece is always written, the further ones when they are not empty.
QString BuildKoumokuLine(const QString& name, const QStringList& siyouPieces, const QString& kousyu,
                         const QString& tani, const QString& extra, const QString& keijo);

// The candidate work types: first the five basic ones an interior estimate uses most
// (in the order of the basic table), then the other basic ones followed by the added
// work types that are not among those others yet.
void KousyuCandidates(const QStringList& added, QStringList& first, QStringList& others);
// The candidate units: the basic ones, then each added unit not yet listed.
QStringList TaniCandidates(const QStringList& added);

} // namespace tv

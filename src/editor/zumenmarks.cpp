/*
 * Works out, for one drawing, which part codes hold live elements with an item set, and the
 * multiplier text its list row shows. Item tuples are texts split by the halfwidth middle dot:
 * field 0 is compared with a part code and field 1 is a set number, with "-1" for none.
 * BuiInputMarks walks the drawing's live records and tests their lines, areas and points through
 * HasSet, which reads fields with TupleField.
 */
#include "editor/zumenmarks.h"

#include "store/maindata.h"
#include "store/numbers.h"

namespace tv {

namespace {

const QChar kDot(0xFF65);  // "･"
const QString kSubLine = QStringLiteral("SubLine");
const QString kMinusOne = QStringLiteral("-1");

// Field k of a tuple ("" when it has fewer fields).
QStringView TupleField(const QString& tuple, int k)
{
    // TupleField skips k separators, then takes the text up to the next one. For "3･7･x", k = 1
    // gives "7", k = 2 gives "x" and k = 3 gives an empty view.
    qsizetype start = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype at = tuple.indexOf(kDot, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    const qsizetype end = tuple.indexOf(kDot, start);
    return QStringView(tuple).mid(start, end < 0 ? -1 : end - start);
}

// True when one of the tuples has a set number other than "-1"; with sub >= 0 only the
// tuples of that part code count.
bool HasSet(const QStringList& tuples, int sub)
{
    for (const QString& t : tuples) {
        // A tuple without a separator holds no set number and is passed over.
        if (!t.contains(kDot))
            continue;
        if (sub >= 0 && TupleField(t, 0) != QString::number(sub))
            continue;
        if (TupleField(t, 1) != kMinusOne)
            return true;
    }
    return false;
}

} // namespace

QString ZumenGridBaisu(const ZumenRec& r)
{
    // A named slot whose multiplier reads as 0 shows "1"; an unnamed slot shows its stored text.
    if (!r.Name.isEmpty() && ReadNumber(r.Baisu) == 0.0)
        return QStringLiteral("1");
    return r.Baisu;
}

std::array<bool, kBuiMarkCount> BuiInputMarks(const QString& zumenNo)
{
    std::array<bool, kBuiMarkCount> marks{};
    // Text that is not an integer maps to -1, which every range check below rejects.
    auto code = [](const QString& text) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        return ok ? v : -1;
    };
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.ZumenNo.compare(zumenNo, Qt::CaseInsensitive) != 0
            || r.Status.compare(kStatusAlive, Qt::CaseInsensitive) != 0)
            continue;
        for (const ElemRec& e : r.Lines) {
            if (e.Status != kElemLive || e.BuiCode.compare(kSubLine, Qt::CaseInsensitive) == 0)
                continue;
            const int h = code(e.BuiCode);
            // Codes 34 to 38 are never marked by their own lines. They are marked only through the
            // tuples of partition lines (code 19) that name them. The !marks test skips tuple
            // scans for codes already found.
            if (h >= 0 && h < kBuiMarkCount && (h < 34 || h > 38) && !marks[h] && HasSet(e.KoumokuList, -1))
                marks[h] = true;
            if (h == 19)
                for (int sub = 34; sub <= 38; ++sub)
                    if (!marks[sub] && HasSet(e.KoumokuList, sub))
                        marks[sub] = true;
        }
        // Areas and points follow the same rule as lines, without the auxiliary-line skip or the
        // 34 to 38 exception.
        for (const QList<ElemRec>* list : {&r.Areas, &r.Dots}) {
            for (const ElemRec& e : *list) {
                const int h = code(e.BuiCode);
                if (e.Status == kElemLive && h >= 0 && h < kBuiMarkCount && !marks[h] && HasSet(e.KoumokuList, -1))
                    marks[h] = true;
            }
        }
    }
    return marks;
}

} // namespace tv

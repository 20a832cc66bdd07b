/*
 * Decides how the quantity list of one part is computed and lays the engine's result out as list
 * lines. CalcSuryoListRows sends object parts, partition parts, refused parts and every other part
 * to different engine calls. SuryoListLines then turns each row that has an item set into one
 * block of lines. The compartment helpers find the live records of a drawing whose Name holds ":".
 * Every function here reads the shared MainDList store.
 */
#include "totals/suryolist.h"

#include "platform/core/messages.h"
#include "quantity/groups.h"
#include "quantity/partition.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"

#include <algorithm>

namespace tv {

namespace {

// Parts taken from the drawing's own records of that part.
bool IsObjectPart(qint16 part)
{
    switch (part) {
    case 0: case 2: case 6: case 8: case 12: case 18: case 20: case 21: case 27: case 39:
        return true;
    default:
        return false;
    }
}

bool IsPartitionPart(qint16 part) { return part == 19 || (part >= 34 && part <= 38); }

} // namespace

bool IsSuryoListKukakuPart(qint16 part)
{
    // Codes outside 1 to 31 are never taken per compartment, so 0, 39 and 34 to 38 fall out here
    // before the switch.
    if (part < 1 || part > 31)
        return false;
    switch (part) {
    case 2: case 5: case 6: case 8: case 12: case 18: case 19: case 20: case 21: case 27:
        return false;
    default:
        return true;
    }
}

QList<int> SuryoKukakuRecords(const QString& zumenNo, const QString& kind)
{
    QList<int> records;
    // Any kind other than kKindNaisou gives an empty list, so no compartments are offered.
    if (kind != kKindNaisou)
        return records;
    for (int i = 0; i < MainDList.size(); ++i) {
        const MainDRec& r = MainDList.at(i);
        if (r.Status == kStatusAlive && r.ZumenNo == zumenNo && r.Kind == kind
            && r.Name.contains(QLatin1Char(':')))
            records.append(i);
    }
    return records;
}

QStringList SuryoKukakuKeys(const QString& zumenNo, const QString& kind)
{
    QStringList keys;
    // Names are not deduplicated, so a record index stays the only way to tell two compartments of
    // one name apart.
    for (int i : SuryoKukakuRecords(zumenNo, kind))
        keys.append(MainDList.at(i).Name);
    return keys;
}

SuryoRec CalcSuryoListRows(qint16 part, const QString& zumenNo, const QList<int>& recIndexes,
                           quint8& missing)
{
    // Reset first so that every early return, including the refused case, reports zero missing
    // heights.
    missing = 0;
    if (part == -1)
        return SuryoRec{};
    // The order of the checks matters: the caller's recIndexes are used only when the part is
    // neither an object part, a partition part nor refused.
    if (IsObjectPart(part))
        return CalcBuiSuryo(part, GetBuiRecIndexes(part, zumenNo), missing, -1, 0);
    if (IsPartitionPart(part))
        return CalcPartitionSuryo(zumenNo, missing, -1, -1, part, 0);
    if (GroupOfPart(part) == SuryoGroup::Refused) {
        // The engine only speaks when it visits a record; the list asks for such a part
        // with no record at all, and the user still has to hear why nothing comes.
        Msg(kRefuseText, kConfirmTitle, MsgButtons::Ok);
        // A result with no rows, labelled "All" and carrying the part code, so the list comes out
        // empty rather than failing.
        SuryoRec none;
        none.Label = QStringLiteral("All");
        none.BuiCode = part;
        return none;
    }
    return CalcBuiSuryo(part, recIndexes, missing, -1, 0);
}

QList<SuryoListLine> SuryoListLines(qint16 part, const SuryoRec& result)
{
    QList<SuryoListLine> lines;
    const bool perKukaku = IsKukakuBui(part);
    for (const SuryoRowRec& row : result.Rows) {
        // Rows with no item set add no lines at all.
        if (row.SetNo == -1)
            continue;
        const qsizetype base = lines.size();
        const qsizetype d = std::max(row.Names.size(), row.Formulas.size());
        lines.resize(base + d + 1);
        for (qsizetype j = 0; j < row.Names.size(); ++j) {
            auto& c = lines[base + j].Cells;
            c[ListColName] = row.Names[j];
            c[ListColKousyu] = row.Kousyus.value(j);
        }
        for (qsizetype k = 0; k < row.Formulas.size(); ++k) {
            const SuryoTermTexts term = ListedSuryoTerm(row, k);
            auto& c = lines[base + k].Cells;
            c[ListColSign] = term.Sign;
            c[ListColFormula] = term.Formula;
            c[ListColEq] = QStringLiteral("=");
            c[ListColSuryo] = term.Suryo;
            if (perKukaku) {
                const QString detail = row.Details.value(k);
                // A detail of "0" is shown as an empty compartment cell.
                c[ListColKukaku] = detail == QStringLiteral("0") ? QString() : detail;
            }
            lines[base + k].LeftOut = row.IsLeftOut(k);
            c[ListColNo] = term.ElemNo;
            c[ListColComment] = term.Comment;
            if (!term.Mark.isEmpty())
                c[ListColMark] = term.Mark;
        }
        auto& t = lines[base + d].Cells;
        t[ListColEq] = kListTotalText;
        t[ListColSuryo] = row.Suryo;
        t[ListColTani] = row.Tanis.value(0);
    }
    return lines;
}

} // namespace tv

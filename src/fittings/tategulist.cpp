/*
 * Builds the fittings list's rows from fitting records and answers its per-column layout and group
 * colours. BuildKouhoRows lays each record's six row lists side by side, from the columns in
 * kKouhoListCol, splitting every stored entry on "･". SortTateguEntries and InsertTateguEntry
 * share TateguEntryLess, so a list sorted once stays in order as entries are inserted.
 */
#include "fittings/tategulist.h"

#include <algorithm>

namespace tv {

QString CurTateguRow[4];

namespace {

constexpr Qt::Alignment kC = Qt::AlignCenter;
constexpr Qt::Alignment kL = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kR = Qt::AlignRight | Qt::AlignVCenter;

// One entry per column, in the order kKouhoListCol assumes: glass starts at 6 and has nine cells,
// up to 14. Seal starts at 15, and so on. Column 5 is the narrow spacer.
const KouhoColumn kColumns[kKouhoCols] = {
    {"", "", 370, kC},
    {"符号サイズ", "符号", 750, kC},
    {"符号サイズ", "W", 550, kC},
    {"符号サイズ", "H", 550, kC},
    {"符号サイズ", "全数", 450, kC},
    {"", "", 30, kC},
    {"硝子", "名称", 1600, kL},
    {"硝子", "仕様", 900, kL},
    {"硝子", "分類", 600, kC},
    {"硝子", "W*H", 1300, kC},
    {"硝子", "枚", 400, kC},
    {"硝子", "ヶ所", 400, kC},
    {"硝子", "単m2", 600, kC},
    {"硝子", "規格", 650, kC},
    {"硝子", "総m2", 750, kC},
    {"硝子シール", "仕様", 850, kC},
    {"硝子シール", "縦", 400, kC},
    {"硝子シール", "横", 400, kC},
    {"硝子シール", "単m", 600, kC},
    {"硝子シール", "総m", 750, kC},
    {"建具周囲シーリング", "仕様", 850, kC},
    {"建具周囲シーリング", "サイズ", 700, kC},
    {"建具周囲シーリング", "縦", 400, kC},
    {"建具周囲シーリング", "横", 400, kC},
    {"建具周囲シーリング", "ヶ所", 400, kC},
    {"建具周囲シーリング", "単m", 600, kC},
    {"建具周囲シーリング", "総m", 750, kC},
    {"建具周囲充填材", "名称", 2500, kL},
    {"建具周囲充填材", "縦", 400, kC},
    {"建具周囲充填材", "横", 400, kC},
    {"建具周囲充填材", "ヶ所", 400, kC},
    {"建具周囲充填材", "単m", 600, kC},
    {"建具周囲充填材", "総m", 750, kC},
    {"塗装・貼り物等", "名称", 2500, kL},
    {"塗装・貼り物等", "仕様", 1800, kL},
    {"塗装・貼り物等", "計算式", 1500, kR},
    {"塗装・貼り物等", "係数", 650, kC},
    {"塗装・貼り物等", "ヶ所", 400, kC},
    {"塗装・貼り物等", "単位", 600, kC},
    {"塗装・貼り物等", "数量", 750, kC},
    {"塗装・貼り物等", "工種", 600, kC},
    {"長さ・ヶ所積算項目", "名称", 2500, kL},
    {"長さ・ヶ所積算項目", "仕様", 1800, kL},
    {"長さ・ヶ所積算項目", "計算式", 1500, kR},
    {"長さ・ヶ所積算項目", "ヶ所", 400, kC},
    {"長さ・ヶ所積算項目", "単位", 600, kC},
    {"長さ・ヶ所積算項目", "数量", 750, kC},
    {"長さ・ヶ所積算項目", "工種", 600, kC},
};

const QString kSep = QStringLiteral("･");
// Cells of an entry of each list.
constexpr int kListCells[6] = {9, 5, 7, 6, 8, 7};

// k follows the order of kKouhoListCol. Any k other than 0 to 4 gives NagasaDt.
const QStringList& ListOf(const TateguRec& r, int k)
{
    switch (k) {
    case 0: return r.GarasuDt;
    case 1: return r.GarasuSeelDt;
    case 2: return r.WakuSeelDt;
    case 3: return r.WakuTumeDt;
    case 4: return r.MensekiDt;
    default: return r.NagasaDt;
    }
}

QStringList EmptyRow()
{
    QStringList row;
    row.reserve(kKouhoCols);
    for (int c = 0; c < kKouhoCols; ++c)
        row.append(QString());
    return row;
}

} // namespace

// An out-of-range column is clamped to column 0 or 47 rather than read past the table.
const KouhoColumn& KouhoColumnAt(int col) { return kColumns[std::clamp(col, 0, kKouhoCols - 1)]; }

// The thresholds are the list start columns, tested from the last down. For example, column 30 is
// below 33 but at least 27, so it gets the filling colour.
Colour KouhoGroupColour(int col)
{
    if (col >= 41)
        return MakeColour(213, 221, 231);
    if (col >= 33)
        return MakeColour(220, 213, 202);
    if (col >= 27)
        return MakeColour(220, 228, 199);
    if (col >= 20)
        return MakeColour(210, 243, 220);
    if (col >= 15)
        return MakeColour(210, 222, 220);
    if (col >= 6)
        return MakeColour(210, 237, 205);
    return -1;
}

QList<QStringList> BuildKouhoRows(const QList<TateguRec>& records)
{
    QList<QStringList> rows;
    int number = 1;
    for (const TateguRec& r : records) {
        // Entry j of any list goes to row key+j. A record whose glass has three entries and whose
        // seal has one takes three rows.
        const qsizetype key = rows.size();
        rows.append(EmptyRow());
        // Only a row that shows a key is numbered.
        if (!r.Key.isEmpty())
            rows[key][0] = QString::number(number++);
        rows[key][1] = r.Key;
        rows[key][2] = r.W;
        rows[key][3] = r.H;
        rows[key][4] = r.Kasyo;
        for (int k = 0; k < 6; ++k) {
            const QStringList& list = ListOf(r, k);
            for (qsizetype j = 0; j < list.size(); ++j) {
                if (list[j].isEmpty())
                    continue;
                const QStringList cells = list[j].split(kSep);
                if (std::all_of(cells.begin(), cells.end(),
                                [](const QString& c) { return c.isEmpty(); }))
                    continue;
                // Rows are added only for an entry with text, so blank trailing entries never
                // lengthen the block.
                while (rows.size() <= key + j)
                    rows.append(EmptyRow());
                // Cells beyond the list's count are dropped so they cannot spill into the next
                // list's columns. A glass entry of ten parts keeps its first nine.
                for (qsizetype c = 0; c < cells.size() && c < kListCells[k]; ++c)
                    rows[key + j][kKouhoListCol[k] + c] = cells[c];
            }
        }
    }
    return rows;
}

bool HasListRowInput(const QStringList& row)
{
    // Column 6 is the first glass cell, so the key columns and the spacer are ignored.
    for (qsizetype c = 6; c < row.size(); ++c)
        if (!row[c].isEmpty())
            return true;
    return false;
}

bool TateguEntryLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Only strings equal apart from letter case reach the exact comparison, which gives them a
    // fixed order by code.
    if (c != 0)
        return c < 0;
    return a < b;
}

void SortTateguEntries(QStringList& entries)
{
    std::stable_sort(entries.begin(), entries.end(), TateguEntryLess);
}

void InsertTateguEntry(QStringList& entries, const QString& text)
{
    // upper_bound puts text after any equal entries. It needs entries already in TateguEntryLess
    // order.
    const auto at = std::upper_bound(entries.begin(), entries.end(), text, TateguEntryLess);
    entries.insert(at, text);
}

} // namespace tv

/*
 * Keeps the item order editor's grid as plain rows. Show fills the rows from the store for one
 * work type. Click and MoveButton mark and move rows, and SortByName sorts them; each finished
 * move and each sort writes the new order back into the items of every store entry with that
 * work-type name. Row 0 is always the headings. While rows are being built, the last row is an
 * empty one that AppendItemRow fills before adding another, and FinishRows drops it. SelRowList,
 * CurRow and MovePending carry a selection and a pending move from one click to the next.
 */
#include "totals/syukeisort.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/decimal.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <algorithm>

namespace tv {

quint8 SortCtrlDown = 0;

namespace {

QStringList EmptySortRow() { return QStringList(kSortCols, QString()); }

QStringList SortHeadings()
{
    return {QString(), QStringLiteral("名称"), QStringLiteral("仕様"), QStringLiteral("数量"),
            QStringLiteral("単位"), QString(), QString(), QString(), QString()};
}

} // namespace

// Lines without a comma are skipped. The name is the text between the first and second commas, and
// a name already listed is not added again.
QStringList SyukeiSortKousyuNames()
{
    QStringList names;
    for (const SyukeiKousyuRec& k : SyukeiKousyuList)
        names.append(k.Kousyu);
    QStringList lines;
    ReadTextLines(WorkPaths[SlotTuikaKousyu], lines);
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char(',')))
            continue;
        const QString name = line.section(QLatin1Char(','), 1, 1);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

SyukeiSortState::SyukeiSortState() { ClearResGrid(); }

void SyukeiSortState::ClearResGrid()
{
    Rows = {SortHeadings(), EmptySortRow()};
    SelRowList.clear();
}

// Copies columns 1 to 8 of row into the trailing empty row, so its mark stays empty, then adds a
// fresh empty row to fill next.
void SyukeiSortState::AppendItemRow(const QStringList& row)
{
    QStringList& last = Rows.last();
    for (int c = 1; c < kSortCols; ++c)
        last[c] = row.value(c);
    Rows.append(EmptySortRow());
}

// The trailing empty row is dropped unless it is the only row under the headings, so an empty work
// type still shows one blank row. For example, three items give 5 rows before this step and 4
// after.
void SyukeiSortState::FinishRows()
{
    if (Rows.size() > 2)
        Rows.removeLast();
}

void SyukeiSortState::Show(const QString& kousyu)
{
    Kousyu = kousyu;
    ClearResGrid();
    for (const SyukeiKousyuRec& k : SyukeiKousyuList) {
        if (k.Kousyu != kousyu)
            continue;
        // Items whose quantity reads as zero are left out. Every store entry with the same name
        // adds its items.
        for (const SyukeiItemRec& item : k.Items)
            if (!ReadsAsZero(item.Suryo))
                AppendItemRow(QStringList{QString()} + SyukeiItemFields(item));
    }
    FinishRows();
}

void SyukeiSortState::Click(int row, bool ctrl)
{
    if (row < 1 || row >= Rows.size())
        return;
    CurRow = row;
    // With a move pending, this click only names the target. The check for an empty name comes
    // later, so the blank row can also be a target.
    if (MovePending == 1) {
        MoveSelRows(0);
        return;
    }
    if (Rows.at(row).at(SortColName).isEmpty())
        return;
    if (!ctrl) {
        // A plain click toggles the mark. The row is appended to SelRowList whether the click sets
        // or clears the mark.
        QString& mark = Rows[row][SortColMark];
        mark = mark == kSortMark ? QString() : kSortMark;
        SelRowList.append(qint16(row));
        return;
    }
    // A range: from the topmost marked row, when there is one, to the clicked row.
    SelRowList.clear();
    for (int r = 1; r < Rows.size(); ++r)
        if (!Rows.at(r).at(SortColMark).isEmpty()) {
            SelRowList.append(qint16(r));
            break;
        }
    SelRowList.append(qint16(row));
    for (int r = 1; r < Rows.size(); ++r)
        Rows[r][SortColMark].clear();
    // With no marked row, the clicked row gets the range start mark, which a later Ctrl-click then
    // counts as the topmost marked row. Otherwise, every row between the two is marked, ends
    // included. For example, row 5 marked and a Ctrl-click on row 2 marks rows 2 to 5.
    // Ctrl-clicking the topmost marked row itself leaves no marks.
    if (SelRowList.size() == 1) {
        Rows[row][SortColMark] = kSortRangeStart;
    } else if (SelRowList.at(0) != SelRowList.at(1)) {
        const int from = std::min<int>(SelRowList.at(0), SelRowList.at(1));
        const int to = std::max<int>(SelRowList.at(0), SelRowList.at(1));
        for (int r = from; r <= to; ++r)
            Rows[r][SortColMark] = kSortMark;
    }
}

bool SyukeiSortState::MoveButton(int mode)
{
    if (SelRowList.isEmpty()) {
        Msg(QStringLiteral("移動する行を選択してください。"), kConfirmTitle, MsgButtons::Ok);
        return false;
    }
    // Mode 0 only arms the move; the next grid click completes it through Click.
    if (mode == 0)
        MovePending = 1;
    else
        MoveSelRows(mode);
    return true;
}

void SyukeiSortState::MoveSelRows(int mode)
{
    // With no row clicked yet, nothing moves and the move stays pending.
    const int target = CurRow;
    if (target < 1)
        return;
    // Any mark counts, the range start included. Bucket 0 holds unmarked rows above the target,
    // bucket 1 the marked rows, and bucket 2 the named unmarked rows from the target down.
    GridRows buckets[3];
    SelRowList.clear();
    for (int r = 1; r < Rows.size(); ++r) {
        const QStringList& row = Rows.at(r);
        const bool marked = !row.at(SortColMark).isEmpty();
        if (marked) {
            SelRowList.append(qint16(r));
            buckets[1].append(row);
        } else if (r < target) {
            buckets[0].append(row);
        } else if (!row.at(SortColName).isEmpty()) {
            buckets[2].append(row);
        }
    }
    // Bucket order by mode: 0 puts the marked rows in front of the target, 1 on top, and 2 at the
    // bottom. For example, rows A B C D with C marked and B as target give A C B D under mode 0.
    // Rebuilding through AppendItemRow clears every mark.
    static const int kOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}};
    ClearResGrid();
    for (int b : kOrder[mode])
        for (const QStringList& row : buckets[b])
            if (!row.at(SortColName).isEmpty())
                AppendItemRow(row);
    FinishRows();
    MovePending = 0;
    SelRowList.clear();
    // The Ctrl state is dropped too, until the window sees Ctrl pressed again.
    SortCtrlDown = 0;
    WriteSortOrder();
}

void SyukeiSortState::SortByName(bool descending)
{
    // Columns 1 to 8 are compared in turn without regard to case; the descending sort swaps the
    // arguments. stable_sort keeps rows that compare equal in their order.
    const auto less = [](const QStringList& a, const QStringList& b) {
        for (int c = 1; c < kSortCols; ++c) {
            const int d = QString::compare(a.at(c), b.at(c), Qt::CaseInsensitive);
            if (d != 0)
                return d < 0;
        }
        return false;
    };
    if (descending)
        std::stable_sort(Rows.begin() + 1, Rows.end(),
                         [&](const QStringList& a, const QStringList& b) { return less(b, a); });
    else
        std::stable_sort(Rows.begin() + 1, Rows.end(), less);
    SelRowList.clear();
    for (int r = 1; r < Rows.size(); ++r)
        Rows[r][SortColMark].clear();
    WriteSortOrder();
}

void SyukeiSortState::ClearMarks()
{
    SelRowList.clear();
    for (int r = 1; r < Rows.size(); ++r)
        Rows[r][SortColMark].clear();
}

QList<SyukeiItemRec> SyukeiSortState::Items() const
{
    QList<SyukeiItemRec> items;
    // Each row is read from column 1 on, so the mark column never reaches the store.
    for (int r = 1; r < Rows.size(); ++r)
        items.append(SyukeiItemFromFields(Rows.at(r), 1));
    return items;
}

void SyukeiSortState::WriteSortOrder()
{
    // A grid with at most one item row is not written back.
    if (Rows.size() < 3)
        return;
    const QList<SyukeiItemRec> items = Items();
    for (SyukeiKousyuRec& k : SyukeiKousyuList)
        if (k.Kousyu == Kousyu)
            k.Items = items;
}

} // namespace tv

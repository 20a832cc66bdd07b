#pragma once
// The item order of one work type of the work-type store, without a window: the rows of
// the editor's grid with their marks, marking by clicks (a range with Ctrl), moving the
// marked rows to the top, to the bottom or in front of a clicked row, the name sort, and
// writing the order back into the store.
#include "totals/syukeikousyu.h"

namespace tv {

// 1 while the Ctrl key is held over the item order editor.
extern quint8 SortCtrlDown;

// Columns of the editor's grid: the mark, then the eight texts of an item.
enum SortCol : int { SortColMark = 0, SortColName = 1, SortColSuryo = 3 };
constexpr int kSortCols = 9;

// The marks of a row.
inline const QString kSortMark = QStringLiteral("→");
inline const QString kSortRangeStart = QStringLiteral("↓");

// The work types offered: those of the store in store order, then the added work types
// of "TuikaKousyu.ini" not yet among them.
QStringList SyukeiSortKousyuNames();

class SyukeiSortState {
public:
    SyukeiSortState();

    // The grid: row 0 the headings, then one row per shown item (or one empty row).
    GridRows Rows;
    // The rows clicked for marking since the list was last emptied.
    QList<qint16> SelRowList;
    // 1 from "指定位置に移動" until the next click in the grid.
    quint8 MovePending = 0;
    // The grid's current row: the row last clicked.
    int CurRow = 0;
    // The work type shown.
    QString Kousyu;

    // Shows the items of the work type whose quantity reads other than 0.
    void Show(const QString& kousyu);
    // A click on a row of the grid (row 0 is the heading): completes a pending move, or
    // marks the row (with ctrl: a range from the topmost marked row).
    void Click(int row, bool ctrl);
    // "最上部に移動" (1), "最下部に移動" (2) and "指定位置に移動" (0, which only makes the
    // next click the target). False, with "移動する行を選択してください。" shown, when no
    // row has been clicked since the list was last emptied.
    bool MoveButton(int mode);
    // Sorts the items by their texts without regard to letter case, name first.
    void SortByName(bool descending);
    // "選択リセット".
    void ClearMarks();

    // The items of the grid, row 1 to last, each with its eight texts.
    QList<SyukeiItemRec> Items() const;

private:
    void ClearResGrid();
    void AppendItemRow(const QStringList& row);
    void FinishRows();
    void MoveSelRows(int mode);
    void WriteSortOrder();
};

} // namespace tv

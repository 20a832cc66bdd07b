#pragma once
// The send sheet of the quantity list: 1000 numbered rows in five blocks (floor,
// skirting, wall, ceiling, other) that gather the quantities of one compartment for the
// sibling estimation product, with the commands that adjust it and send a range of rows
// to the clipboard. The sheet and its hidden buffer are grids of the list window; the
// commands act on the sheet's current cell and selection.
#include "store/globals.h"
#include "totals/suryolist.h"

#include <QList>
#include <QString>

namespace tv {

class Grid;

constexpr int kSendRows = 1000;  // data rows 1 to 1000
constexpr int kSendCols = 27;    // data columns 1 to 27

// The part codes the import takes for a compartment, in order.
extern const QList<qint16> kSendSheetParts;

// The block of a part: its marker column and whether it has the "建具" column.
struct SendBlock {
    int marker = 23;
    int extra = 0;  // 1 for the skirting and wall blocks
    int width() const { return 5 + extra; }
    int itemCol() const { return marker + 1; }
    int formulaCol() const { return marker + 2 + extra; }
    int signCol() const { return marker + 3 + extra; }
    int valueCol() const { return marker + 4 + extra; }
};
SendBlock SendBlockOfPart(qint16 part);

class SuryoSendSheet {
public:
    // The sheet (28 columns, 1001 rows once set up) and its buffer (7 columns, 1001 rows).
    SuryoSendSheet(Grid* sheet, Grid* buffer);

    // Columns, headings, widths, row numbers and bands; back is the area outside the cells.
    void SetUp(Colour back);
    void PaintSendSheetBands();

    // Empties rows 1 to 1000 of columns 1 to 27.
    void Clear();
    // Appends the groups of the list lines of part to its block. False, with a message,
    // when a group would reach past the last row: nothing of that group is written. A term
    // the totals leave out keeps its formula, behind kLeftOutMark as the list shows it, but
    // no value, as its group's subtotal does.
    bool FillSendSheet(qint16 part, const QList<SuryoListLine>& lines);

    // "Moxに送る": option 0 to 5 ("床", "巾木", "壁", "天井", "雑", "全"). False when the
    // range was refused (the message has been shown).
    bool Send(const QString& range, int option);
    // "コピー", "貼り付け", "削除".
    void Copy();
    void Paste();
    void Delete();
    // "↓" (up false) and "↑" (up true).
    void ShiftSendRows(bool up);
    // "小計計算" (added exactly) and "小計書込".
    void Subtotal();
    void SubtotalMark();

    int CopyColSpan = 0;
    int CopyRowSpan = 0;

private:
    // The marker column of the current cell's block; -1 when the current column is no
    // marker column.
    int currentMarker() const;
    int blockWidth(int marker) const;
    // Widens each block's value column, from its set 850 twips, to its widest value.
    void FitValueColumns();

    Grid* sheet_;
    Grid* buffer_;
};

} // namespace tv

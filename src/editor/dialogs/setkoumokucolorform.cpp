/*
 * Builds the item colour dialog. It lists each item line of the item sets that live elements of
 * one part on the open drawing use, and hands back the set number of a clicked row in
 * ColorPickResult. UsedKoumokuSets finds the set numbers, ListUsedKoumokuRows turns the matching
 * item sets into rows with their two line colours, and ListUsedKoumoku writes those rows into the
 * grid. ColorPickMode 1 gives the item selection wording and hides "リセットする"; any other mode gives
 * the deduction wording with that button.
 */
#include "editor/dialogs/setkoumokucolorform.h"

#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/text.h"

#include <array>

namespace tv {

namespace {

constexpr Colour kBack = MakeColour(244, 234, 222);
constexpr int kCols = 10;
// Texts fill columns 2 to 8 and the set number fills column 9. The two 1-twip columns keep column
// 8 and the set number out of sight, while a click can still read column 9.
constexpr std::array<int, kCols> kWidths = {350, 350, 3000, 3500, 800, 750, 650, 1500, 1, 1};
const char16_t* const kHeadings[kCols] = {u"線色", u"線色", u"項目名称", u"仕様", u"工種",
                                          u"単位", u"備考", u"計上種類", u"", u""};
constexpr int kGridLeft = 105;
constexpr int kGridTop = 500;
constexpr int kGridHeight = 3810;

int GridWidth()
{
    // 300 twips more than the column widths: they add up to 10902, giving 11202.
    int w = 300;
    for (int c : kWidths)
        w += c;
    return w;
}

// The colour of a palette number; -1 for a number outside the palette.
Colour PaletteColour(const QString& text)
{
    int k = -1;
    // A text that is not a whole number from 0 to the last palette index gives -1, which
    // ListUsedKoumoku reads as "no colour".
    if (!ReadStoredInt(text, 0, int(PaletteColors.size()) - 1, k))
        return -1;
    return PaletteColors[k];
}

} // namespace

QList<int> UsedKoumokuSets(int buiCode, const QString& zumenNo)
{
    QList<int> used;
    // The part's class picks the element list: class 0 uses areas, classes 1 and 5 use lines, and
    // class 3 uses dots. Any other class reports no sets.
    const qint16 cls = GetBuiClass(qint16(buiCode));
    QList<ElemRec> MainDRec::*array = nullptr;
    switch (cls) {
    case 0: array = &MainDRec::Areas; break;
    case 1:
    case 5: array = &MainDRec::Lines; break;
    case 3: array = &MainDRec::Dots; break;
    default: return used;
    }
    // Elements hold their part code as text, so the number is compared in its decimal form.
    const QString code = QString::number(buiCode);
    for (const MainDRec& r : MainDList) {
        if (r.ZumenNo != zumenNo || r.Status != kStatusAlive)
            continue;
        for (const ElemRec& e : r.*array) {
            if (e.Status != kElemLive || e.BuiCode != code || e.KoumokuList.isEmpty())
                continue;
            // An entry without a readable set number counts as none.
            int setNo = -1;
            // Only field 1 of the element's first item entry, split at "･", is read, and only
            // within the qint16 range.
            if (!ReadStoredInt(GetField(e.KoumokuList.first(), QStringLiteral("･"), 1), -32768,
                               32767, setNo))
                continue;
            // -1 means no set. Each number goes in once, in the order first met.
            if (setNo != -1 && !used.contains(setNo))
                used.append(setNo);
        }
    }
    return used;
}

QList<ColorPickRow> ListUsedKoumokuRows(int buiCode, const QString& zumenNo)
{
    QList<ColorPickRow> rows;
    const QList<int> used = UsedKoumokuSets(buiCode, zumenNo);
    for (const KoumokuDRec& set : KoumokuDList) {
        if (set.BuiCode != buiCode || !used.contains(set.SetNo))
            continue;
        // A type outside the table of line-colour types shows no colour.
        Colour c1 = -1;
        Colour c2 = -1;
        // LineTypes is indexed by set number. Its entry holds two palette numbers separated by
        // ",", one for each colour column.
        if (set.SetNo >= 0 && set.SetNo < LineTypes.size()) {
            const QStringList pair = LineTypes[set.SetNo].split(u',');
            c1 = PaletteColour(pair.value(0));
            c2 = PaletteColour(pair.value(1));
        }
        for (const QString& line : set.Items) {
            const QStringList fields = line.split(QStringLiteral("･"));
            // Only item lines whose first field holds ":" become rows. The parts before and after
            // ":" go to the name and spec columns.
            if (!fields[0].contains(u':'))
                continue;
            const QStringList name = fields[0].split(u':');
            ColorPickRow row;
            row.SetNo = set.SetNo;
            row.Color1 = c1;
            row.Color2 = c2;
            row.Texts = {name.value(0), name.value(1)};
            // Fields 1 to 5 follow, and value() gives "" for any that are missing, so every row
            // carries seven texts.
            for (int k = 1; k <= 5; ++k)
                row.Texts.append(fields.value(k));
            rows.append(row);
        }
    }
    return rows;
}

SetKoumokuColorForm::SetKoumokuColorForm(QWidget* parent, const FrameTwips& frame, int buiCode,
                                         const QString& zumenNo)
    : EditorDialog(parent), zumenNo_(zumenNo)
{
    setObjectName(QStringLiteral("SetKoumokuColorForm"));
    SetWindowColour(this, kBack);
    setFixedSize(TwipsSize(kGridLeft + GridWidth() + 150, kGridTop + kGridHeight + 150));
    placeAt(frame.left(), frame.top() + frame.height() + 250);

    const bool deduction = ColorPickMode != 1;
    setWindowTitle(deduction ? QStringLiteral("控除対象項目色選択") : QStringLiteral("項目別選択"));
    GdRabel = MakeLabel(this, QStringLiteral("GdRabel"),
                        deduction ? QStringLiteral("※対象要素の数量を、ここで選択した項目から控除します。")
                                  : QStringLiteral("※ここで指定した項目色の要素を全て選択状態にします。"),
                        150, 120, 0);
    const int right = kGridLeft + GridWidth();
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), right - 1000, 120, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("リセットする"), right - 2300, 120, true);
    CmdGd[1]->setVisible(deduction);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, kGridLeft, right, 420);

    ColorGrid = new Grid(this);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    ColorGrid->setCols(kCols);
    ColorGrid->setRows(2);
    ColorGrid->setFixedRows(1);
    ColorGrid->setFixedCols(2);
    for (int c = 0; c < kCols; ++c) {
        ColorGrid->setColWidth(c, kWidths[c]);
        ColorGrid->setTextMatrix(0, c, QString::fromUtf16(kHeadings[c]));
        ColorGrid->setFixedAlignment(c, Qt::AlignCenter);
        ColorGrid->setColAlignment(c, c == 2 || c == 3 ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignCenter);
    }
    ColorGrid->setBackColorFixed(MakeColour(224, 221, 193));
    ColorGrid->setBackColorBkg(kBack);
    ColorGrid->setFrameShape(QFrame::NoFrame);
    ColorGrid->setMergeCells(true);
    ColorGrid->setMergeRow(0, true);
    ColorGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, GridWidth(), kGridHeight));
    connect(ColorGrid, &Grid::cellClicked, this, [this](int row, int) { ColorGrid_Click(row); });

    ResetLabelButtonsOnMove(this, this);
    ListUsedKoumoku(buiCode);
}

void SetKoumokuColorForm::ListUsedKoumoku(int buiCode)
{
    // Hidden and not redrawn while the rows are rebuilt; both are turned back on at the end.
    ColorGrid->setVisible(false);
    ColorGrid->setRedraw(false);
    // Shrinking to the heading row and then back to two drops the rows of an earlier listing. When
    // no set is used, one empty row is left.
    ColorGrid->setRows(1);
    ColorGrid->setRows(2);
    // Cleared so that the answer stays empty until a row or button sets it.
    ColorPickResult.clear();
    const QList<ColorPickRow> rows = ListUsedKoumokuRows(buiCode, zumenNo_);
    for (int i = 0; i < rows.size(); ++i) {
        const ColorPickRow& row = rows[i];
        const int r = i + 1;
        ColorGrid->setRows(r + 1);
        // A colour of -1 leaves the cell with the grid's own back colour.
        if (row.Color1 >= 0)
            ColorGrid->setCellBackColor(r, 0, row.Color1);
        if (row.Color2 >= 0)
            ColorGrid->setCellBackColor(r, 1, row.Color2);
        for (int k = 0; k < row.Texts.size(); ++k)
            ColorGrid->setTextMatrix(r, 2 + k, row.Texts[k]);
        // The set number goes into the hidden column 9, where ColorGrid_Click reads it back.
        ColorGrid->setTextMatrix(r, 9, QString::number(row.SetNo));
    }
    ColorGrid->setRedraw(true);
    ColorGrid->setVisible(true);
}

void SetKoumokuColorForm::ColorGrid_Click(int row)
{
    // The heading row holds no set.
    if (row < ColorGrid->fixedRows() || row >= ColorGrid->rows())
        return;
    // The answer is the set number text of the row, e.g. "4" for any item line of set 4.
    ColorPickResult = ColorGrid->textMatrix(row, 9);
    accept();
}

void SetKoumokuColorForm::CmdGd_Click(int index)
{
    // Reset answers "-1" and cancel answers "". Both go on to accept, so the dialog closes the
    // same way in either case and the caller tells them apart by ColorPickResult.
    if (index == 1)
        ColorPickResult = QStringLiteral("-1");
    else if (index == 0)
        ColorPickResult.clear();
    else
        return;
    accept();
}

QString OpenSetKoumokuColorForm(QWidget* parent, const FrameTwips& frame, int buiCode,
                                const QString& zumenNo)
{
    SetKoumokuColorForm form(parent, frame, buiCode, zumenNo);
    ExecDialog(&form);
    return ColorPickResult;
}

} // namespace tv

/*
 * Lists the fittings of TateguDataList in a grid, with two header rows over one row per entry that
 * BuildKouhoRows returns, and sends the fitting of a clicked key row to the editor. A click paints
 * its row, copies columns 1 to 4 of that row into CurTateguRow, runs openEditor and then rebuilds
 * the grid from TateguDataList, so what the editor left there shows on return. "終了" writes the
 * records through SaveTateguData and closes only when that write succeeds, while "印刷" runs
 * openPrint. The constructor sets openEditor and openPrint, and each is called only when it holds
 * a target.
 */
#include "fittings/tategusekisanform.h"

#include "fittings/tateguinputform.h"
#include "fittings/tategulist.h"
#include "fittings/tateguprint.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "store/tategu.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace tv {

namespace {

// Rows 0 and 1 are the group and heading rows; data rows start here.
constexpr int kFirstRow = 2;
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kClickedRow = MakeColour(242, 248, 202);

} // namespace

TateguSekisanForm::TateguSekisanForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("TateguSekisanForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("建具積算"));
    SetBackColour(this, FormBackColor);
    // The note under the grid needs a line below it: the window is that much higher.
    setFixedSize(TwipsSize(15360 - 90, 10900));
    move(TwipsPoint(500, 500));

    const Colour blue = MakeColour(0, 0, 192);
    TitleGd[0] = MakeLabel(this, QStringLiteral("TitleGd_0"), QStringLiteral("【建具一覧】"), 120, 150, blue, true);
    TitleGd[1] = MakeLabel(this, QStringLiteral("TitleGd_1"), QStringLiteral("【表示】"), 1800, 150, blue, true);
    TitleGd[5] = MakeLabel(this, QStringLiteral("TitleGd_5"), QStringLiteral("※入力する符号の行をクリックします。"),
                           120, 10530, MakeColour(128, 128, 255));
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("印刷"), 13500, 150, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("終了"), 14400, 150, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 60, 15200, 480);

    KouhoGrid = new Grid(this);
    KouhoGrid->setObjectName(QStringLiteral("KouhoGrid"));
    KouhoGrid->setFrameShape(QFrame::NoFrame);
    KouhoGrid->setBackColorFixed(MakeColour(235, 255, 209));
    KouhoGrid->setBackColorBkg(FormBackColor);
    KouhoGrid->setCols(kKouhoCols);
    // Only the two header rows exist until FillKouhoGrid adds the data rows at the end of the
    // constructor.
    KouhoGrid->setRows(kFirstRow);
    KouhoGrid->setFixedRows(kFirstRow);
    KouhoGrid->setFixedCols(5);
    KouhoGrid->setRowHeight(0, 250);
    KouhoGrid->setRowHeight(1, 250);
    KouhoGrid->setHighlight(false);
    for (int c = 0; c < kKouhoCols; ++c) {
        const KouhoColumn& col = KouhoColumnAt(c);
        KouhoGrid->setColWidth(c, col.width);
        KouhoGrid->setFixedAlignment(c, Qt::AlignCenter);
        KouhoGrid->setColAlignment(c, col.align);
        KouhoGrid->setTextMatrix(0, c, QString::fromUtf8(col.group));
        KouhoGrid->setTextMatrix(1, c, QString::fromUtf8(col.heading));
        const Colour group = KouhoGroupColour(c);
        // A negative group colour leaves both header cells of that column on the fixed background
        // colour.
        if (group >= 0) {
            KouhoGrid->setCellBackColor(0, c, group);
            KouhoGrid->setCellBackColor(1, c, group);
        }
    }
    // Row 0 merges, so neighbouring columns that share one group text show it once across them.
    KouhoGrid->setMergeRow(0, true);
    KouhoGrid->setMergeCells(true);
    KouhoGrid->setGeometry(TwipsRect(60, 555, 15045, 9925));
    connect(KouhoGrid, &Grid::cellClicked, this, [this](int row, int) {
        // A click on a header row keeps the current row, so KouhoGrid_Click finds no key row there
        // and only shows its message.
        if (row >= kFirstRow)
            KouhoGrid->setRow(row);
        KouhoGrid_Click();
    });

    openEditor = RunTateguInputForm;
    openPrint = RunTateguPrint;

    FillKouhoGrid();
    ResetLabelButtonsOnMove(this, this);
}

void TateguSekisanForm::FillKouhoGrid()
{
    KouhoGrid->setRedraw(false);
    // Cutting back to the header rows first drops every old data row, so a grid of 10 rows
    // refilled from 3 entries ends with 5.
    KouhoGrid->setRows(kFirstRow);
    const QList<QStringList> rows = BuildKouhoRows(TateguDataList);
    KouhoGrid->setRows(kFirstRow + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const int r = kFirstRow + i;
        for (int c = 0; c < kKouhoCols; ++c) {
            KouhoGrid->clearCellFormat(r, c);
            // The cells are new and empty after the resize, so an empty text needs no write.
            if (!rows[i][c].isEmpty())
                KouhoGrid->setTextMatrix(r, c, rows[i][c]);
        }
        for (int c = 1; c <= 4; ++c)
            KouhoGrid->setCellBackColor(r, c, kWhite);
    }
    // W and H show every size the size list takes whole (up to "30000.00"): their columns
    // widen to their widest text, the sheet scrolling the further columns along.
    for (const int c : {2, 3})
        KouhoGrid->setColWidth(c, std::max(KouhoColumnAt(c).width,
                                           KouhoGrid->widestTextTwips(c, 1, KouhoGrid->rows() - 1)));
    KouhoGrid->setRedraw(true);
}

void TateguSekisanForm::KouhoGrid_Click()
{
    // The row is read before painting and set back afterwards, so the key row used below is the
    // clicked one.
    const int clicked = KouhoGrid->row();
    KouhoGrid->setRedraw(false);
    for (int r = kFirstRow; r < KouhoGrid->rows(); ++r)
        for (int c = 1; c < kKouhoCols; ++c)
            KouhoGrid->setCellBackColor(r, c, r == clicked ? kClickedRow : kWhite);
    KouhoGrid->setRedraw(true);
    KouhoGrid->setRow(clicked);
    // Lets the highlight paint before the editor opens, while clicks and keys are kept out
    // meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Only a data row with text in column 1 names a fitting; an empty one, like a header row, gets
    // the message instead.
    if (clicked >= kFirstRow && clicked < KouhoGrid->rows() &&
        !KouhoGrid->textMatrix(clicked, 1).isEmpty()) {
        for (int i = 0; i < 4; ++i)
            CurTateguRow[i] = KouhoGrid->textMatrix(clicked, i + 1);
        if (openEditor)
            openEditor(this);
        // The grid is rebuilt whether or not an editor ran, and the new rows come back with
        // columns 1 to 4 white.
        FillKouhoGrid();
        return;
    }
    Msg(QStringLiteral("符号がある行を選択してください。"));
}

void TateguSekisanForm::keyPressEvent(QKeyEvent* event)
{
    // The window is left through "終了", which writes the records; Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TateguSekisanForm::CmdGd_Click(int index)
{
    if (index == 0) {
        // A failed write is reported and keeps the window open.
        if (SaveTateguData())
            accept();
        return;
    }
    // Index 1 prints only when a print runner is set; any other index does nothing.
    if (index == 1 && openPrint)
        openPrint(this);
}

} // namespace tv

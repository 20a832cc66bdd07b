// The drawing list of the left column and the switch to another drawing.
#include "editor/sininpform.h"

#include "drawings/drawingimages.h"
#include "editor/display/mainpict.h"
#include "editor/zumenmarks.h"
#include "platform/blockshape.h"
#include "platform/grid.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/zumen.h"

#include <QFrame>

namespace tv {

namespace {

const Colour kOpenRow = MakeColour(202, 255, 192);
const Colour kWhite = MakeColour(255, 255, 255);

} // namespace

void SinInpForm::FillZumenGrids()
{
    // One row per slot; a table longer than the grid has no row for its extra slots.
    const int n = std::min<int>(int(ZumenList.size()), KaiNameGrid->rows() - 1);
    for (int i = 0; i < n; ++i) {
        const ZumenRec& r = ZumenList[i];
        KaiNameGrid->setTextMatrix(i + 1, 0, r.No);
        KaiNameGrid->setTextMatrix(i + 1, 1, r.Name);
        KaiNameGrid->setTextMatrix(i + 1, 2, ZumenGridBaisu(r));
        KaiNameGrid->setTextMatrix(i + 1, 3, r.ImageNo);
        KaiNameGrid->setTextMatrix(i + 1, 4, r.Extra);
    }
    // Every multiplier the box takes (up to 9999) shows whole; the list keeps its width.
    FitColumnsToText(*KaiNameGrid, {{2, kZumenBaisuTwips}}, {1, kZumenNameTwips}, kZumenNameMin);
}

void SinInpForm::ClickZumenRow(int row)
{
    KaiNameGrid->setRow(row);
    KaiNameGrid->setCol(1);
    KaiNameGrid_Click();
}

void SinInpForm::KaiNameGrid_Click()
{
    const int row = KaiNameGrid->row();
    if (row < 1 || KaiNameGrid->textMatrix(row, 1).isEmpty())
        return;
    OpenZumen();
    ShowBuiInputMarks();
    EditFrame[0]->hide();
    ResetInput(0);
    SetMainPictProc(4);
    RedrawMainPict();
}

void SinInpForm::OpenZumen()
{
    Grid* g = KaiNameGrid;
    const int row = g->row();
    const QString imageNo = g->textMatrix(row, 3);
    const QString name = g->textMatrix(row, 1);
    if (row < 1 || name.isEmpty())
        return;
    const QString no = g->textMatrix(row, 0);
    if (no.isEmpty())
        return;
    CurZumenNo = no;
    CurScale = GetZumenScale(CurZumenNo);

    const int col = g->col();
    g->setRedraw(false);
    for (int r = 1; r < g->rows(); ++r)
        for (int c = 1; c < g->cols(); ++c)
            g->setCellBackColor(r, c, r == row ? kOpenRow : kWhite);
    g->setRow(row);
    g->setCol(col);
    g->setRedraw(true);

    // A picture that is missing or unreadable leaves the drawing without a background
    // (reported by the loader); the drawing opens all the same.
    QImage bitmap;
    if (!LoadZumenImage(GetZumenBmpPath(name, CurZumenNo, imageNo), bitmap))
        bitmap = QImage();
    Disp.LoadImg = bitmap;

    ClearUndoStack();
    Inp.HitMode = -1;
    BuildPickList();
    KeepPrevSel(2);
    if (MainPict->isVisible())
        MainPict->setFocus();
}

void SinInpForm::ShowBuiInputMarks()
{
    const std::array<bool, kBuiMarkCount> marks = BuiInputMarks(CurZumenNo);
    for (int h = 0; h < kBuiLabelCount; ++h)
        BuiSp[h]->hide();
    for (int h = 0; h < kBuiLabelCount; ++h)
        if (marks[h])
            BuiSp[h]->show();
}

} // namespace tv

#include "drawings/pdftourokusubform.h"

#include "drawings/drawingimages.h"
#include "drawings/fitlabel.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace tv {

namespace {
constexpr int kGridLeft = 225;
constexpr int kGridTop = 450;
constexpr int kRowTwips = 260;
constexpr int kLineTop = 345;
constexpr int kNoteTop = 8505;
constexpr int kNoteHeight = 555;
const Colour kEditorBack = MakeColour(221, 255, 223);
} // namespace

PdfTourokuSubForm::PdfTourokuSubForm(QWidget* registerWindow) : QDialog(registerWindow)
{
    // Nothing chosen unless "登録実行" goes through. Marks that no registration took up
    // were never saved: the records are live again.
    ZumenPickResult = {QString(), QString()};
    RestoreZumenScale(std::exchange(ZumenPickDropped, {}));

    setObjectName(QStringLiteral("PdfTourokuSubForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("図面リスト登録"));
    SetBackColour(this, FormBackColor);
    // The outer size less the borders and the title bar, but never so low that the note at
    // the bottom is cut off.
    setFixedSize(TwipsSize(2850 - 90, std::max(9400 - 495, kNoteTop + kNoteHeight)));
    if (registerWindow)
        move(registerWindow->frameGeometry().topLeft());

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("登録実行"), 585, 105, true);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("キャンセル"), 1500, 90, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 0, 2850, kLineTop);
    // Both buttons stand above the line, so that it never covers their underline, and
    // side by side within the window.
    FitLabelFont(CmdGd[0], QSize(CmdGd[1]->x() - TwipsToPixels(60) - CmdGd[0]->x(),
                                 TwipsToPixels(kLineTop) - 1 - CmdGd[0]->y()));
    FitLabelFont(CmdGd[1], QSize(width() - CmdGd[1]->x(), TwipsToPixels(kLineTop) - 1 - CmdGd[1]->y()));

    KaiNameGrid = new Grid(this);
    KaiNameGrid->setObjectName(QStringLiteral("KaiNameGrid"));
    KaiNameGrid->setCols(5);
    KaiNameGrid->setRows(kZumenSlots + 1);
    KaiNameGrid->setFixedCols(1);
    KaiNameGrid->setFixedRows(1);
    KaiNameGrid->setBackColorBkg(FormBackColor);
    KaiNameGrid->setColWidth(0, 350);
    KaiNameGrid->setColWidth(1, 1600);
    KaiNameGrid->setDefaultRowHeight(kRowTwips);
    for (int r = 0; r <= kZumenSlots; ++r)
        KaiNameGrid->setRowHeight(r, kRowTwips);
    KaiNameGrid->setFixedAlignment(0, Qt::AlignCenter);
    KaiNameGrid->setFixedAlignment(1, Qt::AlignCenter);
    KaiNameGrid->setColAlignment(0, Qt::AlignCenter);
    KaiNameGrid->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    KaiNameGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, 350 + 1600 + 250, 7905));
    KaiNameGrid->setTextMatrix(0, 0, QStringLiteral("No"));
    KaiNameGrid->setTextMatrix(0, 1, QStringLiteral("図面リスト"));
    for (int n = 1; n <= kZumenSlots; ++n) {
        KaiNameGrid->setTextMatrix(n, 0, QString::number(n));
        // The slots as the register window holds them, registered or not.
        if (n - 1 < ZumenList.size()) {
            KaiNameGrid->setTextMatrix(n, 0, ZumenList[n - 1].No);
            KaiNameGrid->setTextMatrix(n, 1, ZumenList[n - 1].Name);
        }
    }
    connect(KaiNameGrid, &Grid::cellClicked, this, [this](int row, int col) { BeginNameEdit(col, row); });

    InpTx = new QLineEdit(this);
    InpTx->setObjectName(QStringLiteral("InpTx"));
    SetBackColour(InpTx, kEditorBack);
    InpTx->hide();
    connect(InpTx, &QLineEdit::textChanged, this, [this](const QString& t) { InpTx_Change(t); });

    Label1 = new QLabel(QStringLiteral("※欄を選択し名称入力後　　「登録実行」をクリック。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(MakeFont(9, false, false));
    Label1->setWordWrap(true);
    SetTextColour(Label1, MakeColour(128, 128, 255));
    Label1->setGeometry(TwipsRect(195, kNoteTop, 2100, kNoteHeight));
    // The whole note readable in its box.
    FitLabelFont(Label1, Label1->size());

    ResetLabelButtonsOnMove(this, this);
}

void PdfTourokuSubForm::BeginNameEdit(int col, int row)
{
    if (row < KaiNameGrid->fixedRows() || row >= KaiNameGrid->rows()
        || col < KaiNameGrid->fixedCols() || col >= KaiNameGrid->cols())
        return;
    InpTx->hide();
    KaiNameGrid->setRow(row);
    KaiNameGrid->setCol(col);
    KaiNameGrid->showRow(row);
    QRect cell = KaiNameGrid->cellRect(row, col);
    QPoint topLeft;
    int width = 0;
    if (cell.isValid()) {
        topLeft = KaiNameGrid->viewport()->mapTo(this, cell.topLeft());
        width = cell.width();
    } else {
        // A column beyond the visible width: the editor goes where the cell would be.
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += KaiNameGrid->colWidth(c);
        topLeft = KaiNameGrid->geometry().topLeft() + QPoint(TwipsToPixels(x), 0);
        width = TwipsToPixels(KaiNameGrid->colWidth(col));
    }
    InpTx->setGeometry(topLeft.x(), topLeft.y(), width,
                       TwipsToPixels(KaiNameGrid->rowHeight(row) - 20));
    InpTx->setText(KaiNameGrid->textMatrix(row, col));
    InpTx->show();
    InpTx->raise();
    InpTx->selectAll();
    InpTx->setFocus();
}

void PdfTourokuSubForm::InpTx_Change(const QString& text)
{
    if (InpTx->isHidden())
        return;
    KaiNameGrid->setTextMatrix(KaiNameGrid->row(), KaiNameGrid->col(), text);
}

void PdfTourokuSubForm::CmdGd_Click(int index)
{
    if (index == 1) {
        ZumenPickResult = {QString(), QString()};
        RestoreZumenScale(std::exchange(ZumenPickDropped, {}));
        reject();
        return;
    }
    if (index != 0)
        return;
    if (InpTx->isHidden()) {
        Msg(QStringLiteral("番号位置を選択してください。"));
        return;
    }
    const int r = KaiNameGrid->row();
    const QString name = KaiNameGrid->textMatrix(r, KaiNameGrid->col());
    // A name of blanks alone would be stored as no name at all: the slot would look free
    // while its picture is replaced.
    if (SanitizeText(name).isEmpty()) {
        Msg(QStringLiteral("名称を入力してください。"));
        return;
    }
    // The drawing table must give the name back as it is stored.
    if (!FitsTextFilesOrReport(StoredName(name)))
        return;
    QList<qsizetype> marked;
    if (r >= 1 && r <= ZumenList.size() && !ZumenList[r - 1].Name.isEmpty()) {
        if (Msg(QStringLiteral("既に登録されています。上書きしますか?"), kConfirmTitle,
                MsgButtons::OkCancel) != MsgAnswer::Ok)
            return;
        // The scale was measured on the old drawing; the new one must be scaled again.
        // Only in memory: the register window saves the store once the new picture is on
        // disk, so a failed image write can't cost the old drawing its scale.
        marked = DropZumenScale(QString::number(r));
    }
    ZumenPickDropped = marked;
    ZumenPickResult = {QString::number(r), name};
    accept();
}

} // namespace tv

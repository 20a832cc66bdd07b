/*
 * Shows the item order editor as a modal dialog. It has a work-type list, a tool bar of sort and
 * move buttons, and a grid that mirrors the rows of state_. Each list click, grid click and button
 * passes the work to state_, and ShowRows then copies the rows into the grid and refits its
 * columns. The event filter sits on the window and on each child it has at the end of
 * construction. It keeps SortCtrlDown in step with the Ctrl key and swallows Return, Enter and
 * Escape. reject does nothing, so the dialog closes only through 戻る or the close button.
 */
#include "totals/syukeisortform.h"

#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/listchoice.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeikousyugrid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>

namespace tv {

namespace {

constexpr int kGridLeft = 2115;
constexpr int kGridTop = 1170;
constexpr int kGridHeight = 13000;
// Widths are in twips. Columns 5 to 8 are 1 twip wide, so the item's other texts travel with each
// row unseen.
constexpr int kColWidths[kSortCols] = {350, 3250, 6000, 750, 650, 1, 1, 1, 1};
// What 仕様 keeps at the least when 数量 widens for its figures.
constexpr int kMinSiyouWidth = 3000;

} // namespace

SyukeiSortForm::SyukeiSortForm(QWidget* totalsWindow) : QDialog(totalsWindow)
{
    setObjectName(QStringLiteral("SyukeiSortForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("項目並び替え"));
    setModal(true);
    SetBackColour(this, kSyukeiBackColor);
    setFixedSize(TwipsSize(13965, 15000));
    if (totalsWindow)
        move(totalsWindow->pos());
    else
        move(TwipsPoint(SyukeiKousyuForm::kLeft, SyukeiKousyuForm::kTop));

    // 250 plus all the column widths, 11254 twips with the widths above, sets both the grid and
    // the tool bar width.
    int gridWidth = 250;
    for (int w : kColWidths)
        gridWidth += w;

    // CmdGd[1] is hidden, and index 1 falls to the default case of CmdGd_Click.
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 13965 - 900, 120, false);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("開発"), 11000, 120, false);
    CmdGd[1]->hide();

    // The tool bar over the grid.
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("WakuFrame_0"));
    bar->setFrameShape(QFrame::NoFrame);
    SetBackColour(bar, kSyukeiBackColor);
    bar->setGeometry(TwipsRect(kGridLeft, 390, gridWidth, 750));
    const Colour heading = MakeColour(128, 128, 255);
    MakeLabel(bar, QStringLiteral("Label_Ikkatu"), QStringLiteral("【一括処理】"), 0, 0, heading, true);
    OpFrame = new QFrame(bar);
    OpFrame->setObjectName(QStringLiteral("OpFrame"));
    OpFrame->setFrameShape(QFrame::NoFrame);
    SetBackColour(OpFrame, kSyukeiBackColor);
    OpFrame->setGeometry(TwipsRect(0, 270, 2600, 300));
    SortOp[0] = new QRadioButton(QStringLiteral("漢字優先"), OpFrame);
    SortOp[1] = new QRadioButton(QStringLiteral("ｱﾙﾌｧﾍﾞｯﾄ優先"), OpFrame);
    for (int i = 0; i < 2; ++i) {
        SortOp[i]->setObjectName(QStringLiteral("SortOp_%1").arg(i));
        SortOp[i]->setFont(MakeFont(9, false, false));
        SetBackColour(SortOp[i], kSyukeiBackColor);
        SortOp[i]->adjustSize();
        SortOp[i]->move(TwipsPoint(i * 1200, 0));
    }
    SortOp[0]->setChecked(true);
    CmdGd[4] = MakeButton(bar, 4, QStringLiteral("名称で並び替え"), 2700, 300, false);
    MakeLabel(bar, QStringLiteral("Label_Sentaku"), QStringLiteral("【選択処理】"), 4800, 0, heading, true);
    MakeLabel(bar, QStringLiteral("Label_Sentakugo"), QStringLiteral("[選択後]"), 4800, 300, 0);
    CmdGd[2] = MakeButton(bar, 2, QStringLiteral("最上部に移動"), 5700, 300, false);
    CmdGd[3] = MakeButton(bar, 3, QStringLiteral("最下部に移動"), 7000, 300, false);
    CmdGd[6] = MakeButton(bar, 6, QStringLiteral("指定位置に移動"), 8300, 300, false);
    CmdGd[5] = MakeButton(bar, 5, QStringLiteral("選択リセット"), 9800, 300, false);
    MakeLabel(bar, QStringLiteral("Label_Hint"), QStringLiteral("Ctrlキー併用で範囲選択"), 6600, 0,
              MakeColour(192, 64, 0));
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });

    MakeLabel(this, QStringLiteral("Label_Kousyu"), QStringLiteral("【工種】"), 105, 900, heading, true);
    kNameList = new QListWidget(this);
    kNameList->setObjectName(QStringLiteral("kNameList"));
    kNameList->setFont(MakeFont(9, false, false));
    kNameList->setGeometry(TwipsRect(105, kGridTop, 1900, kGridHeight));
    kNameList->addItems(SyukeiSortKousyuNames());
    connect(kNameList, &QListWidget::itemClicked, this, [this] { kNameList_Click(); });
    // A work type chosen with the arrow keys is shown as a clicked one is.
    OnKeyChoice(kNameList, [this] { kNameList_Click(); });

    ResGrid = new Grid(this);
    ResGrid->setObjectName(QStringLiteral("ResGrid"));
    ResGrid->setCols(kSortCols);
    ResGrid->setFixedRows(1);
    ResGrid->setFixedCols(1);
    ResGrid->setDefaultRowHeight(270);
    ResGrid->setBackColorBkg(kSyukeiBackColor);
    ResGrid->setBackColorFixed(kSyukeiFixedColor);
    ResGrid->setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < kSortCols; ++c) {
        ResGrid->setColWidth(c, kColWidths[c]);
        ResGrid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    ResGrid->setColAlignment(SortColSuryo, Qt::AlignRight | Qt::AlignVCenter);
    ResGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, gridWidth, kGridHeight));
    connect(ResGrid, &Grid::cellClicked, this, [this](int row, int) { ResGrid_Click(row); });
    // state_ starts with the headings and one empty row, so that is what shows until a work type
    // is chosen.
    ShowRows();

    ResetLabelButtonsOnMove(this, this);
    ResetLabelButtonsOnMove(bar, this);
    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The Ctrl flag is shared, so it is cleared here rather than carried into the next editor.
SyukeiSortForm::~SyukeiSortForm() { SortCtrlDown = 0; }

// Escape and other reject requests do nothing; closing goes through 戻る or closeEvent.
void SyukeiSortForm::reject() {}

void SyukeiSortForm::closeEvent(QCloseEvent* event)
{
    // The close button ends the dialog as rejected directly, without passing through the empty
    // reject.
    QDialog::done(QDialog::Rejected);
    event->accept();
}

bool SyukeiSortForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control)
            SortCtrlDown = event->type() == QEvent::KeyPress ? 1 : 0;
        // Returning true drops these keys for every watched widget, so they neither press a
        // default button nor close the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SyukeiSortForm::ShowRows()
{
    SetGridRows(ResGrid, state_.Rows);
    // The quantities show whole; 仕様 gives up the room they need.
    FitColumnsToText(*ResGrid, {{3, kColWidths[3]}}, {2, kColWidths[2]}, kMinSiyouWidth);
    // The drag cursor shows while a move waits for its target click.
    ResGrid->viewport()->setCursor(state_.MovePending == 1 ? Qt::DragMoveCursor : Qt::ArrowCursor);
}

void SyukeiSortForm::kNameList_Click()
{
    const QListWidgetItem* item = kNameList->currentItem();
    const QString text = item ? item->text() : QString();
    // A click that leaves no current item, or one with empty text, keeps the grid as it was.
    if (text.isEmpty())
        return;
    state_.Show(text);
    ShowRows();
}

void SyukeiSortForm::ResGrid_Click(int row)
{
    if (row < 1)
        return;
    // The grid's current row follows the click, and state_ records the same row as CurRow.
    ResGrid->setRow(row);
    state_.Click(row, SortCtrlDown == 1);
    ShowRows();
}

void SyukeiSortForm::CmdGd_Click(int index)
{
    switch (index) {
    case 0:
        QDialog::done(QDialog::Rejected);
        return;
    // Buttons 2, 3 and 6 map to move modes 1, 2 and 0. With nothing selected, MoveButton shows its
    // message and the grid is redrawn unchanged.
    case 2: state_.MoveButton(1); break;
    case 3: state_.MoveButton(2); break;
    // With 漢字優先 checked the sort runs descending; with ｱﾙﾌｧﾍﾞｯﾄ優先 it runs ascending.
    case 4: state_.SortByName(SortOp[0]->isChecked()); break;
    case 5: state_.ClearMarks(); break;
    case 6: state_.MoveButton(0); break;
    // The hidden index 1 and any unknown index return without a redraw.
    default: return;
    }
    ShowRows();
}

} // namespace tv

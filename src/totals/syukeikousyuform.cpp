/*
 * The totals-by-work-type window shows the stored work-type totals as a grid and lets the user run
 * a fresh total over every part, reorder, print, export or reset the totals, and convert the unit
 * column. The constructor builds the buttons and grid, loads item set 0 and the work-type order,
 * and shows the store. Run, the sort and Reset each copy SyukeiKousyuList first and put the copy
 * back when SaveSyukeiKousyu fails, so the store and the grid keep what the work file holds.
 * running_ shuts out buttons and closing while a run yields to repaint.
 */
#include "totals/syukeikousyuform.h"

#include "platform/blockshape.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "reports/printoutform.h"
#include "store/koumoku.h"
#include "store/totalsstore.h"
#include "totals/kousyureport.h"
#include "totals/syukeikousyugrid.h"
#include "totals/syukeisortform.h"
#include "totals/uchiwakeform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace tv {

namespace {

const QString kTitle = QStringLiteral("工種別集計");
constexpr int kGridLeft = 165;
constexpr int kGridTop = 510;
constexpr int kGridOpenHeight = 13895;
constexpr int kGridHeight = 13500;
// Widths in twips; the last six columns, 単価 through 増減, are 1 twip wide, so they stay in the grid
// and in its rows but show as slivers.
constexpr int kColWidths[kSyukeiCols] = {350, 1800, 3500, 7000, 750, 750, 1, 1, 1, 1, 1, 1};
// What 仕様 keeps at the least when 数量 widens for its figures.
constexpr int kMinSiyouWidth = 3000;

// The grid width is the column widths plus 250: 350+1800+3500+7000+750+750+6 = 14156, so 14406.
int GridWidth()
{
    int w = 250;
    for (int c : kColWidths)
        w += c;
    return w;
}

} // namespace

SyukeiKousyuForm::SyukeiKousyuForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SyukeiKousyuForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kTitle);
    setModal(true);
    SetBackColour(this, kSyukeiBackColor);
    setFixedSize(TwipsSize(kWidth, kHeight));
    move(TwipsPoint(kLeft, kTop));

    // The boxes behind "並べ替え", "印刷", "集計開始" and "外部送り", centred on them.
    struct Box {
        int buttonLeft;
        int buttonWidth;
        int width;
    };
    // Each box is centred on its button: for 並べ替え, left = 1635 + 765/2 - 1260/2 = 1635 + 382 - 630
    // = 1387.
    const Box boxes[4] = {{1635, 765, 1260}, {3135, 390, 1260}, {330, 780, 1350}, {4395, 735, 1350}};
    for (int i = 0; i < 4; ++i) {
        WakuSp[i] = new BlockShape(this);
        WakuSp[i]->setObjectName(QStringLiteral("WakuSp_%1").arg(i));
        WakuSp[i]->setFillColour(kSyukeiBoxColor);
        const int left = boxes[i].buttonLeft + boxes[i].buttonWidth / 2 - boxes[i].width / 2;
        WakuSp[i]->setGeometry(TwipsRect(left, 45, boxes[i].width, 360));
    }
    MakeLine(this, 0, kWidth, 465);

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 13890, 165, false);
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("集計開始"), 330, 135, false);
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("並べ替え"), 1635, 135, false);
    CmdGd[3] = MakeButton(this, 3, QStringLiteral("比較保存"), 9735, 135, false);
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("印刷"), 3135, 135, false);
    CmdGd[5] = MakeButton(this, 5, QStringLiteral("集計結果リセット"), 12090, 180, false);
    CmdGd[6] = MakeButton(this, 6, QStringLiteral("外部送り"), 4395, 135, false);
    CmdGd[7] = MakeButton(this, 7, QStringLiteral("比較読込"), 10710, 135, false);
    // 比較保存 and 比較読込 are built but hidden, and CmdGd_Click has no case for 3 or 7.
    CmdGd[3]->hide();
    CmdGd[7]->hide();
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });

    InfoGd = MakeLabel(this, QStringLiteral("InfoGd"), QString(), 6090, 180, MakeColour(128, 128, 255));
    InfoGd->resize(TwipsSize(5000, 240));
    InfoGd->hide();

    HyojiGrid = new Grid(this);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
    HyojiGrid->setCols(kSyukeiCols);
    HyojiGrid->setRows(2);
    HyojiGrid->setFixedRows(1);
    HyojiGrid->setFixedCols(2);
    HyojiGrid->setDefaultRowHeight(270);
    HyojiGrid->setBackColorBkg(kSyukeiBackColor);
    HyojiGrid->setBackColorFixed(kSyukeiFixedColor);
    HyojiGrid->setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < kSyukeiCols; ++c) {
        HyojiGrid->setColWidth(c, kColWidths[c]);
        HyojiGrid->setFixedAlignment(c, Qt::AlignCenter);
    }
    HyojiGrid->setColAlignment(ColNb, Qt::AlignCenter);
    HyojiGrid->setColAlignment(ColKousyu, Qt::AlignCenter);
    HyojiGrid->setColAlignment(ColName, Qt::AlignLeft | Qt::AlignVCenter);
    HyojiGrid->setColAlignment(ColSiyou, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {int(ColSuryo), int(ColUnitPrice), int(ColAmount), int(ColNote)})
        HyojiGrid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The grid opens at kGridOpenHeight; the first handled button click shrinks it to kGridHeight
    // and nothing here makes it taller again.
    HyojiGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, GridWidth(), kGridOpenHeight));
    HyojiGrid->viewport()->installEventFilter(this);

    buiOrder_ = SyukeiBuiOrder();
    LoadKoumokuData(0);
    kousyuOrder_ = BuildSekisanKousyuList();
    LoadSyukeiKousyu();
    ShowSyukeiKousyu();

    ResetLabelButtonsOnMove(this, this);
}

SyukeiKousyuForm::~SyukeiKousyuForm() = default;

// Escape reaches reject and so does nothing; the window closes only through 戻る or the close box,
// both of which call done directly.
void SyukeiKousyuForm::reject() {}

void SyukeiKousyuForm::closeEvent(QCloseEvent* event)
{
    // A close request that comes in while the run yields to repaint is ignored, so the window
    // can't go away under the run.
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::done(QDialog::Rejected);
    event->accept();
}

bool SyukeiKousyuForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == HyojiGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A plain press has made the clicked cell current; a press with Shift only stretched
        // the selection to it, so the clicked column becomes current here.
        const Qt::KeyboardModifiers mods = static_cast<QMouseEvent*>(event)->modifiers();
        Grid& g = *HyojiGrid;
        if ((mods & Qt::ShiftModifier) && g.mouseRow() >= g.fixedRows() && g.mouseCol() >= g.fixedCols())
            g.setCol(g.mouseCol());
        HyojiGrid_MouseUp(mods);
    }
    return QDialog::eventFilter(watched, event);
}

void SyukeiKousyuForm::CmdGd_Click(int index)
{
    if (running_)
        return;
    // This happens on every click that isn't refused by running_, before the action, including 戻る.
    HyojiGrid->resize(HyojiGrid->width(), TwipsToPixels(kGridHeight));
    switch (index) {
    case 0:
        QDialog::done(QDialog::Rejected);
        break;
    case 1:
        Run();
        break;
    case 2: {
        // A copy of the store as it was before the sort window changes it.
        const QList<SyukeiKousyuRec> before = SyukeiKousyuList;
        {
            SyukeiSortForm sort(this);
            ExecDialog(&sort);
        }
        // An order the work file could not take (reported) is taken back: the store and
        // the grid keep the order the file holds.
        if (!SaveSyukeiKousyu())
            SyukeiKousyuList = before;
        ShowSyukeiKousyu();
        break;
    }
    case 4:
        Print();
        break;
    case 5:
        Reset();
        break;
    case 6: {
        UchiWakeForm export_(this);
        ExecDialog(&export_);
        break;
    }
    default:
        break;
    }
}

void SyukeiKousyuForm::Run()
{
    running_ = true;
    InfoGd->show();
    // The store before the run, because RunSyukeiKousyu renews the quantities in place.
    const QList<SyukeiKousyuRec> before = SyukeiKousyuList;
    RunSyukeiKousyu(kousyuOrder_, [this](int i, int n) {
        InfoGd->setText(QStringLiteral("集計中････%1/%2").arg(i).arg(n));
        InfoGd->adjustSize();
        // Repaint without taking clicks: a second run must not start inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Totals the work file could not take (reported) are taken back: the store and the
    // grid keep what the file holds.
    const bool saved = SaveSyukeiKousyu();
    if (!saved)
        SyukeiKousyuList = before;
    ShowSyukeiKousyu();
    InfoGd->hide();
    running_ = false;
    // The closing message is shown only for totals that reached the file; a failed save has
    // already been reported.
    if (saved)
        Msg(QStringLiteral("終了しました。"), kTitle, MsgButtons::Ok);
}

void SyukeiKousyuForm::Print()
{
    RegisterKousyuReports();
    OpenPrintOutForm(this, PrintKindSyukeiKousyu);
}

void SyukeiKousyuForm::Reset()
{
    if (Msg(QStringLiteral("集計結果をリセットします。(並び替え情報もリセットされます。)"), kConfirmTitle,
            MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    const QList<SyukeiKousyuRec> before = SyukeiKousyuList;
    // Clearing the whole list drops the work types, the items and their order, which is why the
    // message says the sort order is reset too.
    SyukeiKousyuList.clear();
    if (!SaveSyukeiKousyu()) {
        SyukeiKousyuList = before;  // the file still holds them (reported)
        return;
    }
    // An empty store shows as headings plus one blank row, the same as SyukeiKousyuRows gives for
    // it, without rebuilding from the order.
    SetGridRows(HyojiGrid, {SyukeiKousyuHeadings(), EmptySyukeiRow()});
    FitColumns();
    Msg(QStringLiteral("リセットしました。"), kConfirmTitle, MsgButtons::Ok);
}

void SyukeiKousyuForm::ShowSyukeiKousyu()
{
    SetGridRows(HyojiGrid, SyukeiKousyuRows(kousyuOrder_, SyukeiKousyuList));
    FitColumns();
}

void SyukeiKousyuForm::FitColumns()
{
    // The quantities show whole: 数量 grows to its widest figure and 仕様 gives up that
    // room, so that the grid keeps its width.
    FitColumnsToText(*HyojiGrid, {{ColSuryo, kColWidths[ColSuryo]}}, {ColSiyou, kColWidths[ColSiyou]},
                     kMinSiyouWidth);
}

void SyukeiKousyuForm::HyojiGrid_MouseUp(Qt::KeyboardModifiers modifiers)
{
    // Only Shift+Ctrl with no Alt counts; the column checked is the current one, which the filter
    // has set to the clicked column when Shift was held.
    const bool shiftCtrl = (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier);
    if (!shiftCtrl || (modifiers & Qt::AltModifier))
        return;
    if (HyojiGrid->textMatrix(0, HyojiGrid->col()) != QStringLiteral("単位"))
        return;
    if (Msg(QStringLiteral("単位を変換します。"), kConfirmTitle, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    // Only the grid's cells are converted: the store and the file keep their units, and the next
    // ShowSyukeiKousyu shows them unconverted again.
    GridRows rows = GridRowsOf(HyojiGrid);
    ConvertSyukeiUnits(rows);
    SetGridRows(HyojiGrid, rows);
    FitColumns();
    Msg(QStringLiteral("終了しました。"), kConfirmTitle, MsgButtons::Ok);
}

// The window lives for the modal call only and is destroyed when it returns.
void RunSyukeiKousyuForm(QWidget* mainWindow)
{
    SyukeiKousyuForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv

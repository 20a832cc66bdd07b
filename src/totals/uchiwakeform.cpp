#include "totals/uchiwakeform.h"

#include "platform/blockshape.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/listchoice.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeikousyugrid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace tv {

namespace {

const QString kSendTitle = QStringLiteral("外部送り");
constexpr int kWidth = 12800;
constexpr int kListLeft = 105;
constexpr int kListTop = 1150;
constexpr int kListWidth = 2000;
constexpr int kListHeight = 9000;
constexpr int kColWidths[kUchiWakeCols] = {350, 4000, 4000, 950, 950};
// What 仕様 keeps at the least when the quantity column widens for its figures.
constexpr int kMinSiyouWidth = 2000;
// kClearedRow paints the emptied work-type line; kWhite and kChosenRow paint the item rows in
// HyojiGrid_Click.
const Colour kClearedRow = MakeColour(237, 238, 232);
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kChosenRow = MakeColour(242, 248, 202);

QFrame* MakeFrame(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    SetBackColour(f, kSyukeiBackColor);
    f->setGeometry(twips);
    return f;
}

template <class Button>
Button* MakeOption(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* b = new Button(text, parent);
    b->setObjectName(name);
    b->setFont(MakeFont(9, false, false));
    SetBackColour(b, kSyukeiBackColor);
    // The button is sized to its text first, so only its top-left corner is given.
    b->adjustSize();
    b->move(TwipsPoint(left, top));
    return b;
}

} // namespace

UchiWakeForm::UchiWakeForm(SyukeiKousyuForm* totals) : QDialog(totals), totals_(totals)
{
    setObjectName(QStringLiteral("UchiWakeForm"));
    // With no close-button hint, the title bar offers no close button. The fixed size and the
    // totals window's position lay the dialog over that window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kSendTitle);
    setModal(true);
    SetBackColour(this, kSyukeiBackColor);
    setFixedSize(TwipsToPixels(kWidth), totals->height());
    move(totals->pos());

    // The grid starts 50 twips right of the list, at 105 + 2000 + 50 = 2155. It is 250 plus the
    // column widths wide, 250 + 10250 = 10500, so it ends at 12655, inside the 12800-twip window.
    const int gridLeft = kListLeft + kListWidth + 50;
    int gridWidth = 250;
    for (int w : kColWidths)
        gridWidth += w;

    auto* box = new BlockShape(this);
    box->setObjectName(QStringLiteral("WakuSp"));
    box->setFillColour(kSyukeiBoxColor);
    box->setGeometry(TwipsRect(105, 60, 1300, 360));
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("実　行"), 420, 150, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), kWidth - 900, 150, false);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });

    // The option bar.
    QFrame* bar = MakeFrame(this, QStringLiteral("WakuFrame_0"), TwipsRect(gridLeft + 50, 330, 9400, 560));
    // OpFrame[2] and OpFrame[3] share one place. BunruiOp_Click shows the page-number box in page
    // mode and the work-type check box otherwise.
    OpFrame[0] = MakeFrame(bar, QStringLiteral("OpFrame_0"), TwipsRect(0, 30, 2500, 500));
    MakeLabel(OpFrame[0], QStringLiteral("Label_Syosiki"), QStringLiteral("[形式]"), 0, 0, 0);
    SyosikiOp[0] = MakeOption<QRadioButton>(OpFrame[0], QStringLiteral("SyosikiOp_0"), QStringLiteral("単位・数量"), 0, 240);
    SyosikiOp[1] = MakeOption<QRadioButton>(OpFrame[0], QStringLiteral("SyosikiOp_1"), QStringLiteral("数量・単位"), 1250, 240);
    OpFrame[1] = MakeFrame(bar, QStringLiteral("OpFrame_1"), TwipsRect(2700, 30, 4000, 500));
    BunruiOp[0] = MakeOption<QRadioButton>(OpFrame[1], QStringLiteral("BunruiOp_0"), QStringLiteral("一括送り"), 0, 120);
    BunruiOp[1] = MakeOption<QRadioButton>(OpFrame[1], QStringLiteral("BunruiOp_1"), QStringLiteral("ページ毎送り"), 1200, 120);
    BunruiOp[2] = MakeOption<QRadioButton>(OpFrame[1], QStringLiteral("BunruiOp_2"), QStringLiteral("選択行送り"), 2650, 120);
    OpFrame[2] = MakeFrame(bar, QStringLiteral("OpFrame_2"), TwipsRect(6840, 30, 2500, 500));
    MakeLabel(OpFrame[2], QStringLiteral("Label_Page"), QStringLiteral("[ページ番号]"), 0, 120, 0);
    // InpTx[3] is the page number box. InpTx[0] to InpTx[2] are made under the list, and the
    // naming loop after them needs all four to exist.
    InpTx[3] = new QLineEdit(OpFrame[2]);
    InpTx[3]->setGeometry(TwipsRect(1200, 60, 700, 330));
    OpFrame[3] = MakeFrame(bar, QStringLiteral("OpFrame_3"), TwipsRect(6840, 30, 2500, 500));
    KousyuCh = MakeOption<QCheckBox>(OpFrame[3], QStringLiteral("KousyuCh"), QStringLiteral("工種名含む"), 0, 120);
    for (QRadioButton* b : SyosikiOp)
        connect(b, &QRadioButton::clicked, this, [this] { SyosikiOp_Click(); });
    for (QRadioButton* b : BunruiOp)
        connect(b, &QRadioButton::clicked, this, [this] { BunruiOp_Click(); });

    MakeLabel(this, QStringLiteral("Label_Note"),
              QStringLiteral("※工種名選択後、「実行」でクリップボードにデータを送ります。Excel上で「貼り付け」を実行してください。"),
              gridLeft + 50, 930, MakeColour(192, 64, 0));

    MakeLabel(this, QStringLiteral("Label_Kousyu"), QStringLiteral("【工種名】"), kListLeft, 930,
              MakeColour(128, 128, 255), true);
    KousyuList = new QListWidget(this);
    KousyuList->setObjectName(QStringLiteral("KousyuList"));
    KousyuList->setFont(MakeFont(9, false, false));
    KousyuList->setGeometry(TwipsRect(kListLeft, kListTop, kListWidth, kListHeight));
    connect(KousyuList, &QListWidget::itemClicked, this, [this] { KousyuList_Click(); });
    // A work type chosen with the arrow keys is built as a clicked one is.
    OnKeyChoice(KousyuList, [this] { KousyuList_Click(); });

    // The layout boxes under the list.
    QFrame* layoutBox = MakeFrame(this, QStringLiteral("WakuFrame_1"),
                                  TwipsRect(kListLeft, kListTop + kListHeight + 50, kListWidth, 2600));
    const QString captions[3] = {QStringLiteral("[1ページ行数]"), QStringLiteral("[ページ間行数]"),
                                 QStringLiteral("[改行文字数]")};
    for (int i = 0; i < 3; ++i) {
        MakeLabel(layoutBox, QStringLiteral("Label_InpTx_%1").arg(i), captions[i], 0, i * 800, 0);
        InpTx[i] = new QLineEdit(layoutBox);
        InpTx[i]->setGeometry(TwipsRect(0, i * 800 + 260, 900, 330));
    }
    MakeLabel(layoutBox, QStringLiteral("Label_SiyouOnly"), QStringLiteral("※仕様のみ"), 1000, 1600 + 300,
              MakeColour(192, 64, 0));
    for (int i = 0; i < 4; ++i) {
        InpTx[i]->setObjectName(QStringLiteral("InpTx_%1").arg(i));
        InpTx[i]->setFont(MakeFont(9, false, false));
    }

    HyojiGrid = new Grid(this);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
    HyojiGrid->setCols(kUchiWakeCols);
    HyojiGrid->setRows(2);
    HyojiGrid->setFixedRows(1);
    HyojiGrid->setFixedCols(1);
    HyojiGrid->setDefaultRowHeight(270);
    HyojiGrid->setBackColorBkg(kSyukeiBackColor);
    HyojiGrid->setBackColorFixed(kSyukeiFixedColor);
    HyojiGrid->setFrameShape(QFrame::NoFrame);
    HyojiGrid->setHighlight(true);
    for (int c = 0; c < kUchiWakeCols; ++c) {
        HyojiGrid->setColWidth(c, kColWidths[c]);
        HyojiGrid->setFixedAlignment(c, Qt::AlignCenter);
    }
    HyojiGrid->setColAlignment(UwColName, Qt::AlignLeft | Qt::AlignVCenter);
    HyojiGrid->setColAlignment(UwColSiyou, Qt::AlignLeft | Qt::AlignVCenter);
    HyojiGrid->setColAlignment(UwColA, Qt::AlignRight | Qt::AlignVCenter);
    HyojiGrid->setColAlignment(UwColB, Qt::AlignCenter);
    HyojiGrid->setGeometry(TwipsRect(gridLeft, kListTop, gridWidth, 13620));
    connect(HyojiGrid, &Grid::cellClicked, this, [this](int row, int) { HyojiGrid_Click(row); });

    // The work types of the totals grid, and the options last kept.
    KousyuList->addItems(UchiWakeKousyuList(GridRowsOf(totals_->HyojiGrid)));
    const SendInfo info = LoadSendInfo();
    // The option arrays are indexed by the loaded values, which LoadSendInfo only takes within 0–1
    // and 0–2.
    SyosikiOp[info.Syosiki]->setChecked(true);
    InpTx[0]->setText(info.Lines);
    InpTx[1]->setText(info.Blanks);
    InpTx[2]->setText(info.Width);
    BunruiOp[info.Bunrui]->setChecked(true);
    SetGridRows(HyojiGrid, {UchiWakeHeadings(info.Syosiki == 1), QStringList(kUchiWakeCols, QString())});
    ClearUchiWake(0);
    BunruiOp_Click();
    // Only the lines-per-page and blank-lines boxes are watched. While a work type is chosen, a
    // change clears the grid and the choice, and the next click builds with the new values.
    for (int i : {0, 1})
        connect(InpTx[i], &QLineEdit::textChanged, this, [this] {
            if (KousyuList->currentItem() && KousyuList->currentItem()->isSelected())
                ClearUchiWake(1);
        });

    ResetLabelButtonsOnMove(this, this);
    ResetLabelButtonsOnMove(bar, this);
    ResetLabelButtonsOnMove(layoutBox, this);
}

UchiWakeForm::~UchiWakeForm() = default;

// Escape ends a QDialog through reject(), so here it does nothing; the window closes through 戻る or
// a close event.
void UchiWakeForm::reject() {}

void UchiWakeForm::closeEvent(QCloseEvent* event)
{
    // A close event ends the dialog without saving the options, unlike 戻る.
    QDialog::done(QDialog::Rejected);
    event->accept();
}

UchiWakeLayout UchiWakeForm::layout() const
{
    UchiWakeLayout l;
    // A box that holds no number gives 0 for its field.
    l.Lines = UchiWakeNumber(InpTx[0]->text());
    l.Blanks = UchiWakeNumber(InpTx[1]->text());
    l.Width = UchiWakeNumber(InpTx[2]->text());
    l.QuantityFirst = SyosikiOp[1]->isChecked();
    return l;
}

void UchiWakeForm::ClearUchiWake(quint8 deselect)
{
    // Redraw is off while cells change, so the grid repaints once. The grid shrinks to the
    // headings and an emptied row 1.
    HyojiGrid->setRedraw(false);
    HyojiGrid->setRows(2);
    for (int c = 0; c < kUchiWakeCols; ++c) {
        HyojiGrid->setTextMatrix(1, c, QString());
        HyojiGrid->setCellBackColor(1, c, kClearedRow);
    }
    FitColumns();
    HyojiGrid->setRedraw(true);
    // With deselect 1 the list also loses its current item, so KousyuList_Click and the
    // text-change handler see no work type until one is clicked.
    if (deselect == 1) {
        KousyuList->clearSelection();
        KousyuList->setCurrentItem(nullptr);
    }
}

void UchiWakeForm::BuildUchiWake(const QString& heading)
{
    // The tv:: prefix reaches the free BuildUchiWake, which this member hides. The totals window's
    // grid and the layout boxes are read anew at each build.
    SetGridRows(HyojiGrid, tv::BuildUchiWake(GridRowsOf(totals_->HyojiGrid), heading, layout()));
    FitColumns();
}

void UchiWakeForm::FitColumns()
{
    FitColumnsToText(*HyojiGrid, {{UwColA, kColWidths[UwColA]}, {UwColB, kColWidths[UwColB]}},
                     {UwColSiyou, kColWidths[UwColSiyou]}, kMinSiyouWidth);
}

void UchiWakeForm::KousyuList_Click()
{
    // Clearing first leaves an empty grid when there is no current item or its text is empty.
    ClearUchiWake(0);
    const QListWidgetItem* item = KousyuList->currentItem();
    if (item && !item->text().isEmpty())
        BuildUchiWake(item->text());
}

void UchiWakeForm::SyosikiOp_Click()
{
    // Only row 0 is rewritten. The item rows were laid out in the old column order, so they are
    // cleared and the work type deselected.
    const QStringList headings = UchiWakeHeadings(SyosikiOp[1]->isChecked());
    for (int c = 0; c < kUchiWakeCols; ++c)
        HyojiGrid->setTextMatrix(0, c, headings.at(c));
    ClearUchiWake(1);
}

void UchiWakeForm::BunruiOp_Click()
{
    // The whole-list and selected-line modes both show the check box, though only a whole-list
    // send reads it.
    const bool page = BunruiOp[1]->isChecked();
    OpFrame[2]->setVisible(page);
    OpFrame[3]->setVisible(!page);
}

void UchiWakeForm::HyojiGrid_Click(int row)
{
    // Rows 0 and 1 are never chosen. Column 0, the fixed page column, keeps its colour, while the
    // other cells of every item row are repainted, so an earlier choice loses its colour.
    if (row < 2 || row >= HyojiGrid->rows())
        return;
    HyojiGrid->setRedraw(false);
    for (int r = 2; r < HyojiGrid->rows(); ++r)
        for (int c = 1; c < kUchiWakeCols; ++c)
            HyojiGrid->setCellBackColor(r, c, r == row ? kChosenRow : kWhite);
    HyojiGrid->setRedraw(true);
    HyojiGrid->setRow(row);
    selRow_ = row;
}

void UchiWakeForm::CmdGd_Click(int index)
{
    if (index == 1) {
        Send();
        return;
    }
    if (index != 0)
        return;
    // Options are saved only here. Bunrui is saved as 0 for the whole-list mode and as 1 for
    // either other mode.
    SendInfo info;
    info.Syosiki = SyosikiOp[1]->isChecked() ? 1 : 0;
    info.Lines = InpTx[0]->text();
    info.Blanks = InpTx[1]->text();
    info.Width = InpTx[2]->text();
    info.Bunrui = BunruiOp[0]->isChecked() ? 0 : 1;
    // A failed write has been reported; the window stays so that nothing is lost.
    if (SaveSendInfo(info))
        QDialog::done(QDialog::Rejected);
}

void UchiWakeForm::Send()
{
    const int rows = HyojiGrid->rows();
    // Fewer than 3 rows means only the headings and the work-type line, so there is no item to
    // send.
    if (rows < 3) {
        Msg(QStringLiteral("実行できません。"), kConfirmTitle, MsgButtons::Ok);
        return;
    }
    int first = 0;
    int last = 0;
    if (BunruiOp[1]->isChecked()) {
        // The page is matched as the grid shows it, so "01" does not find page 1.
        const QString page = InpTx[3]->text();
        if (page.isEmpty()) {
            Msg(QStringLiteral("ページ番号を入力してください。"), kConfirmTitle, MsgButtons::Ok);
            InpTx[3]->setFocus();
            return;
        }
        if (!UchiWakePageRange(GridRowsOf(HyojiGrid), page, first, last)) {
            Msg(QStringLiteral("送れません。"), kConfirmTitle, MsgButtons::Ok);
            return;
        }
    } else if (BunruiOp[2]->isChecked()) {
        // A row chosen before the list was rebuilt shorter counts as no choice.
        if (selRow_ < 2 || selRow_ >= rows) {
            Msg(QStringLiteral("行を選択してください。"), kConfirmTitle, MsgButtons::Ok);
            return;
        }
        first = last = selRow_;
    } else {
        // Row 1, the work-type line, is sent only with the check box on. With 10 grid rows and the
        // box off, rows 2 to 9 are sent.
        first = KousyuCh->isChecked() ? 1 : 2;
        last = rows - 1;
    }
    // The sent range is also selected in the grid. It runs from UwColName to UwColB, so the page
    // column is never sent.
    HyojiGrid->setRow(first);
    HyojiGrid->setCol(UwColName);
    HyojiGrid->setRowSel(last);
    HyojiGrid->setColSel(UwColB);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(HyojiGrid->clipText(first, UwColName, last, UwColB));
    Msg(QStringLiteral("クリップボードに送りました。Excel上で「貼り付け」できます。"), kSendTitle, MsgButtons::Ok);
}

} // namespace tv

#include "totals/syukeiform.h"

#include "platform/blockshape.h"
#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/listchoice.h"
#include "platform/ui.h"
#include "reports/printoutform.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/recordgroups.h"
#include "store/tategu.h"
#include "store/zumen.h"
#include "totals/syukeireport.h"
#include "totals/syukeitable.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

namespace tv {

namespace {

const Colour kFormBack = MakeColour(248, 245, 217);
const Colour kShapeFill = MakeColour(214, 241, 236);
const Colour kLabelColour = MakeColour(0, 0, 128);
constexpr int kTableTop = 855;
constexpr int kTableHeight = 13475;

} // namespace

SyukeiForm::SyukeiForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("SyukeiForm"));
    setWindowTitle(QStringLiteral("集計"));
    SetBackColour(this, kFormBack);
    setFixedSize(TwipsSize(18765, 14850));
    move(0, 0);

    OpFrame = new QWidget(this);
    OpFrame->setObjectName(QStringLiteral("OpFrame"));
    SetBackColour(OpFrame, kFormBack);
    OpFrame->setGeometry(TwipsRect(90, 90, 6000, 600));
    const QStringList opts = {QStringLiteral("区画内計上"), QStringLiteral("区画外計上"),
                              QStringLiteral("建具")};
    for (int i = 0; i < 3; ++i) {
        auto* shape = new BlockShape(OpFrame);
        shape->setObjectName(QStringLiteral("WakuSp_%1").arg(i));
        shape->setFillColour(kShapeFill);
        shape->setBorderColour(kShapeFill);
        shape->setGeometry(TwipsRect(30 + 1950 * i, 60, 1800, 420));
        BunruiOp[i] = new QRadioButton(opts[i], OpFrame);
        BunruiOp[i]->setObjectName(QStringLiteral("BunruiOp_%1").arg(i));
        SetBackColour(BunruiOp[i], kShapeFill);
        BunruiOp[i]->adjustSize();
        BunruiOp[i]->move(TwipsPoint(120 + 1950 * i, 120));
        connect(BunruiOp[i], &QRadioButton::clicked, this, [this, i] { BunruiOp_Click(i); });
    }
    BunruiOp[0]->setChecked(true);

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("クリップボードに送る"), 9600, 300, false);
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("印刷"), 12600, 300, false);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 17700, 300, true);

    Label1[0] = MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("【区画名】"), 90,
                          kTableTop, kLabelColour, true);
    KukakuNameList = new QListWidget(this);
    KukakuNameList->setObjectName(QStringLiteral("KukakuNameList"));
    KukakuNameList->setSelectionMode(QAbstractItemView::MultiSelection);
    KukakuNameList->setGeometry(TwipsRect(90, kTableTop + 300, 2655, 7200));
    connect(KukakuNameList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_)
            KukakuNameList_Click();
    });
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("全選択"), 90, kTableTop + 7600, false);
    CmdGd[5] = MakeButton(this, 5, QStringLiteral("選択解除"), 1300, kTableTop + 7600, false);

    Label1[1] = MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("【部位名】"), 90,
                          kTableTop + 8100, kLabelColour, true);
    BuiList = new QListWidget(this);
    BuiList->setObjectName(QStringLiteral("BuiList"));
    BuiList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of a part's name in the list's font, all as high as the
    // first and narrower than the list: the list takes the first entry's size for all,
    // rather than laying out an entry's text again each time it finds the entry's place.
    BuiList->setUniformItemSizes(true);
    BuiList->setGeometry(TwipsRect(90, kTableTop + 8400, 2655, kTableHeight - 8400));
    connect(BuiList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0)
            BuiList_Click();
    });

    HyojiGrid = new Grid(this);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
    HyojiGrid->setBackColorBkg(kFormBack);
    HyojiGrid->setFrameShape(QFrame::NoFrame);
    SetUpSyukeiTable(*HyojiGrid);
    placeTable(false);

    InfoGd = new QLabel(QStringLiteral("集計中････"), this);
    InfoGd->setObjectName(QStringLiteral("InfoGd"));
    InfoGd->setFont(MakeFont(12, true, false));
    InfoGd->adjustSize();
    InfoGd->move(TwipsPoint(9000, 6000));
    InfoGd->hide();

    for (LabelButton* b : CmdGd)
        if (b)
            connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });
    ResetLabelButtonsOnMove(this, this);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // An entry per live compartment, which it keeps with it: two of one name are two
    // entries of the same text.
    filling_ = true;
    for (int rec : SyukeiKukakuRecords())
        AddIdItem(KukakuNameList, MainDList.at(rec).Name, rec);
    filling_ = false;
    LoadKoumokuData(0);
    FillBuiList(0);
}

SyukeiForm::~SyukeiForm() = default;

int SyukeiForm::bunrui() const
{
    for (int i = 0; i < 3; ++i)
        if (BunruiOp[i]->isChecked())
            return i;
    return 0;
}

QString SyukeiForm::buiText() const
{
    const QListWidgetItem* item = BuiList->currentItem();
    return item && BuiList->currentRow() >= 0 ? item->text() : QString();
}

void SyukeiForm::placeTable(bool wide)
{
    if (wide)
        HyojiGrid->setGeometry(TwipsRect(90, kTableTop, 18360, kTableHeight));
    else
        HyojiGrid->setGeometry(TwipsRect(2835, kTableTop, 15615, kTableHeight));
}

void SyukeiForm::clearBuiChoice()
{
    filling_ = true;
    BuiList->setCurrentRow(-1);
    BuiList->clearSelection();
    filling_ = false;
}

void SyukeiForm::layDrawingRows()
{
    QStringList labels;
    QStringList baisus;
    rowKeys_ = {};
    for (const ZumenRec& z : std::as_const(ZumenList)) {
        if (z.Name.isEmpty())
            continue;
        labels.append(z.Name);
        baisus.append(ZumenRowBaisu(z.Baisu));
        rowKeys_.zumenNos.append(z.No);
    }
    LaySyukeiRows(*HyojiGrid, labels, baisus);
}

void SyukeiForm::layKukakuRows()
{
    // The selected entries in list order, read from the selection's ranges.
    QList<int> selected;
    for (const QItemSelectionRange& range : KukakuNameList->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected.append(row);
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    QStringList zumenBaisus;
    for (const ZumenRec& z : std::as_const(ZumenList))
        zumenBaisus << z.No << z.Baisu;
    const quint64 groups = StoreGroups().Generation();
    // The list's entries stay as the window filled them: the same selection gives the
    // same keys.
    if (selected != kukakuRows_.selected || groups != kukakuRows_.groups
        || zumenBaisus != kukakuRows_.zumenBaisus) {
        QStringList keys;
        QList<int> records;
        keys.reserve(selected.size());
        records.reserve(selected.size());
        for (int row : std::as_const(selected)) {
            const QListWidgetItem* item = KukakuNameList->item(row);
            keys.append(item->text());
            // A record the store no longer holds gives way to the first of its name.
            records.append(LiveKukakuIndex(ItemId(item), item->text()));
        }
        kukakuRows_ = KukakuRows{selected, keys, GetKukakuBaisus(records), records, groups, zumenBaisus};
    }
    LaySyukeiRows(*HyojiGrid, kukakuRows_.keys, kukakuRows_.baisus);
    rowKeys_ = SyukeiRowKeys{{}, kukakuRows_.records};
}

void SyukeiForm::FillBuiList(int mode)
{
    const RedrawOff off(*HyojiGrid);
    if (mode == 1) {
        layDrawingRows();
    } else {
        ResetSyukeiTable(*HyojiGrid);
        rowKeys_ = {};
    }
    filling_ = true;
    BuiList->clear();
    for (qint16 code : SyukeiBuiCodes(mode))
        BuiList->addItem(BuiName(code));
    BuiList->setCurrentRow(-1);
    filling_ = false;
}

void SyukeiForm::BunruiOp_Click(int index)
{
    // The table is laid out and painted once, when the switch is over.
    const RedrawOff off(*HyojiGrid);
    BunruiOp[index]->setChecked(true);
    switch (index) {
    case 0:
        FillBuiList(0);
        for (QWidget* w : {static_cast<QWidget*>(KukakuNameList), static_cast<QWidget*>(Label1[0]),
                           static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(CmdGd[4]),
                           static_cast<QWidget*>(CmdGd[5]), static_cast<QWidget*>(BuiList)})
            w->show();
        placeTable(false);
        break;
    case 1:
        // The drawings become the rows; no part is chosen, so nothing is computed yet.
        FillBuiList(1);
        for (QWidget* w : {static_cast<QWidget*>(KukakuNameList), static_cast<QWidget*>(Label1[0]),
                           static_cast<QWidget*>(CmdGd[4]), static_cast<QWidget*>(CmdGd[5])})
            w->hide();
        Label1[1]->show();
        BuiList->show();
        placeTable(false);
        break;
    default: {
        FillBuiList(1);
        for (QWidget* w : {static_cast<QWidget*>(KukakuNameList), static_cast<QWidget*>(Label1[0]),
                           static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(CmdGd[4]),
                           static_cast<QWidget*>(CmdGd[5]), static_cast<QWidget*>(BuiList)})
            w->hide();
        placeTable(true);
        QStringList keys;
        QStringList counts;
        for (const TateguRec& t : std::as_const(TateguDataList)) {
            keys.append(t.Key);
            counts.append(t.Kasyo);
        }
        rowKeys_ = {};
        LaySyukeiRows(*HyojiGrid, keys, counts);
        RunSyukei();
        break;
    }
    }
    clearBuiChoice();
}

void SyukeiForm::KukakuNameList_Click()
{
    layKukakuRows();
    clearBuiChoice();
}

void SyukeiForm::BuiList_Click()
{
    // The rows are laid out and the part computed with the table's painting suspended:
    // it is laid out and painted once, filled.
    const RedrawOff off(*HyojiGrid);
    if (bunrui() == 1)
        layDrawingRows();
    else
        layKukakuRows();
    RunSyukei();
}

void SyukeiForm::RunSyukei()
{
    const qint16 part = bunrui() == 2 ? kTateguBuiCode : GetBuiCode(buiText());
    if (part == -1)
        return;
    if (SyukeiKindOfPart(part) == SyukeiKind::Kukaku && HyojiGrid->rows() <= kSyukeiFirstRow) {
        // Refused: the emptied table shows under the message.
        HyojiGrid->setRedraw(true);
        RunSyukeiTable(*HyojiGrid, part, rowKeys_);
        return;
    }
    InfoGd->show();
    InfoGd->raise();
    // The table is hidden before the window yields, so that the yield paints the label
    // and the table repaints once, when the run has filled it; clicks and keys wait until
    // the run is over.
    HyojiGrid->hide();
    // A table whose painting is suspended leaves its area as it was when it hides: the
    // window paints it over, and the label over it. The label's own request to be
    // painted, which showing it posts, would paint it once more in a pass of its own.
    update(HyojiGrid->geometry().united(InfoGd->geometry()));
    QCoreApplication::removePostedEvents(InfoGd, QEvent::UpdateLater);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    RunSyukeiTable(*HyojiGrid, part, rowKeys_);
    HyojiGrid->show();
    InfoGd->hide();
}

void SyukeiForm::CmdGd_Click(int index)
{
    switch (index) {
    case 0: accept(); break;
    case 1: {
        Grid& g = *HyojiGrid;
        g.setRow(0);
        g.setCol(0);
        g.setRowSel(g.rows() - 1);
        g.setColSel(g.cols() - 1);
        QClipboard* cb = QGuiApplication::clipboard();
        cb->clear();
        cb->setText(g.clipText(0, 0, g.rows() - 1, g.cols() - 1));
        Msg(QStringLiteral("クリップボードに送りました。Excel上の任意のセルに「貼り付け」できます。"),
            QString());
        break;
    }
    case 2:
        RegisterSyukeiReport();
        OpenPrintOutForm(this, PrintKindSyukei);
        break;
    case 4:
    case 5:
        filling_ = true;
        if (index == 4)
            KukakuNameList->selectAll();
        else
            KukakuNameList->clearSelection();
        KukakuNameList->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        filling_ = false;
        // Every one of these changes is handled as a click; the last one is what stays.
        KukakuNameList_Click();
        break;
    default: break;
    }
}

void SyukeiForm::Form_KeyUp(int key)
{
    if (key == Qt::Key_F12)
        CmdGd_Click(2);
}

bool SyukeiForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        QWidget* first = focusWidget();
        if (!first || !isAncestorOf(first))
            first = this;
        if (watched == first)
            Form_KeyUp(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

void RunSyukeiForm(QWidget* mainWindow)
{
    SyukeiForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv

/*
 * The quantity window for one part of a drawing. For parts that have compartments, it lists them;
 * the quantity lines computed for the selected compartments go into HyojiGrid, and a preview goes
 * into SuryoPict. A selection change runs KukakuNameList_Click, which runs ShowBuiSuryo and
 * writeLines, then marks the current compartment's lines and redraws the preview. LoadDone turns
 * that handler off while the window is being built and during bulk selection changes.
 * HeightMissing, set after a missing-height message, stops compartments from being gathered until
 * the next mouse press in the list. A send-sheet frame (MoxFrame), hidden at first, is driven by
 * SuryoSendSheet and blocks the list handler while it is shown.
 */
#include "totals/suryoform.h"

#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/listchoice.h"
#include "platform/ui.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tv {

namespace {

const Colour kFormBack = MakeColour(214, 226, 187);
const Colour kHeading = MakeColour(224, 221, 193);
const Colour kTotalBack = MakeColour(226, 228, 228);
const Colour kKukakuMark = MakeColour(224, 250, 162);
const Colour kLineMark = MakeColour(255, 240, 221);
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kLabelColour = MakeColour(0, 0, 128);

// The eleven widths add up to 13250; GridWidth adds 250 to make 13500.
constexpr int kColWidths[kSuryoListCols] = {4150, 1000, 500, 2000, 500, 750, 500, 1500, 500, 1500, 350};
const char16_t* const kHeadings[kSuryoListCols] = {u"項目名", u"工種", u"加減", u"計算式･数量", u"",
                                                   u"数量", u"単位", u"区画名", u"No.", u"コメント", u"*"};
const Qt::Alignment kAlign[kSuryoListCols] = {
    Qt::AlignLeft | Qt::AlignVCenter,  Qt::AlignCenter, Qt::AlignCenter,
    Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter,
    Qt::AlignCenter,                   Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
    Qt::AlignLeft | Qt::AlignVCenter,  Qt::AlignLeft | Qt::AlignVCenter};

constexpr int kGridLeft = 2640;
constexpr int kTop = 900;
constexpr int kGridHeight = 12100;
// The preview box sits to the right of the list grid and is kPictW by kPictH twips.
constexpr int kPictLeft = 16380;
constexpr int kPictW = 2500;
constexpr int kPictH = 3600;

// The record a compartment entry stands for; -1 for none.
int KukakuRecord(const QListWidgetItem* item)
{
    if (!item)
        return -1;
    return LiveKukakuIndex(ItemId(item), item->text());
}

int GridWidth()
{
    int w = 250;
    for (int c : kColWidths)
        w += c;
    return w;
}

} // namespace

// --- SuryoPictBox -----------------------------------------------------------------------

SuryoPictBox::SuryoPictBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SuryoPict"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A 1-by-1 surface exists until the form gives the box its real size.
    setBoxSize(QSize(1, 1));
}

void SuryoPictBox::setBoxSize(const QSize& pixels)
{
    resize(pixels);
    // Resizing replaces the surface with a white image of the new pixel size, so any earlier
    // drawing is lost; DrawSuryoPict reads this size back in twips.
    surface_ = QImage(pixels, QImage::Format_RGB32);
    surface_.fill(Qt::white);
    update();
}

void SuryoPictBox::clear()
{
    surface_.fill(Qt::white);
    update();
}

void SuryoPictBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

// --- SuryoForm --------------------------------------------------------------------------

SuryoForm::SuryoForm(QWidget* parent, qint16 part, const QString& zumenNo)
    : QDialog(parent), part_(part), zumenNo_(zumenNo)
{
    // While 0, the selection handler returns at once, so signals fired while the list is filled
    // compute nothing; it is set to 1 at the end of construction.
    LoadDone = 0;
    setObjectName(QStringLiteral("SuryoForm"));
    setWindowTitle(QStringLiteral("選択した区画・部位の数量を表示します"));
    SetBackColour(this, kFormBack);
    setFixedSize(TwipsSize(19000, 14000));
    move(TwipsPoint(500, 0));

    TitleGd = new QLabel(this);
    TitleGd->setObjectName(QStringLiteral("TitleGd"));
    TitleGd->setFont(MakeFont(14, true, false));
    TitleGd->setGeometry(TwipsRect(120, 120, 4000, 450));
    TitleGd->installEventFilter(this);

    Label1[0] = MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("[　区画名　]"), 120,
                          kTop - 300, kLabelColour, true);
    KukakuNameList = new QListWidget(this);
    KukakuNameList->setObjectName(QStringLiteral("KukakuNameList"));
    // In multi-selection a click toggles an entry without clearing the others.
    KukakuNameList->setSelectionMode(QAbstractItemView::MultiSelection);
    KukakuNameList->setGeometry(TwipsRect(120, kTop, 2400, 10800));
    // A press on the list's viewport clears HeightMissing through the event filter.
    KukakuNameList->viewport()->installEventFilter(this);
    connect(KukakuNameList, &QListWidget::itemSelectionChanged, this,
            [this] { KukakuNameList_Click(); });

    CmdGd[3] = MakeButton(this, 3, QStringLiteral("全選択"), 120, kTop + 10900, false);
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("選択解除"), 1300, kTop + 10900, false);
    SentakuGd = MakeLabel(this, QStringLiteral("SentakuGd"), QStringLiteral("*"), 120,
                          kTop + 11300, 0);
    // A compartment's name is shown as typed, never read as markup.
    SentakuGd->setTextFormat(Qt::PlainText);
    SentakuGd->resize(TwipsSize(2400, 300));

    Label1[1] = MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("[　項目・計算式　] "),
                          kGridLeft, kTop - 300, kLabelColour, true);
    HyojiGrid = new Grid(this);
    HyojiGrid->setObjectName(QStringLiteral("HyojiGrid"));
    HyojiGrid->setGeometry(TwipsRect(kGridLeft, kTop, GridWidth(), kGridHeight));
    // The clicked line is marked by its colour, not by the selection.
    HyojiGrid->setHighlight(false);
    // Only the row is passed on; the column clicked does not matter.
    connect(HyojiGrid, &Grid::cellClicked, this, [this](int row, int) { HyojiGrid_Click(row); });
    Label1[4] = MakeLabel(this, QStringLiteral("Label1_4"),
                          QStringLiteral("※表示される数量は、図面の倍数や区画のヶ所数は反映していません。（集計時に反映されます）"),
                          kGridLeft, kTop + kGridHeight + 100, MakeColour(192, 64, 0));

    Label1[2] = MakeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("[　入力番号　]"), kPictLeft,
                          kTop - 300, kLabelColour, true);
    SuryoPict = new SuryoPictBox(this);
    SuryoPict->move(TwipsPoint(kPictLeft, kTop));
    SuryoPict->setBoxSize(TwipsSize(kPictW, kPictH));
    NbCh = new QCheckBox(QStringLiteral("番号表示"), this);
    NbCh->setObjectName(QStringLiteral("NbCh"));
    NbCh->move(TwipsPoint(kPictLeft, kTop + kPictH + 100));
    TateguCh = new QCheckBox(QStringLiteral("建具表示"), this);
    TateguCh->setObjectName(QStringLiteral("TateguCh"));
    TateguCh->move(TwipsPoint(kPictLeft + 1250, kTop + kPictH + 100));
    for (QCheckBox* ch : {NbCh, TateguCh}) {
        SetBackColour(ch, kFormBack);
        ch->adjustSize();
        connect(ch, &QCheckBox::clicked, this, [this] { DrawSuryoPict(); });
    }

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("クリップボードに送る"), 9000, 200, false);
    CmdGd[7] = MakeButton(this, 7, QStringLiteral("表示切替"), 12000, 200, false);
    // Stays hidden until a Ctrl release on the title (TitleGd_MouseUp) shows it.
    CmdGd[7]->hide();
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 17800, 200, true);

    // The send sheet frame, over the list grid and the preview.
    MoxFrame = new QWidget(this);
    MoxFrame->setObjectName(QStringLiteral("MoxFrame"));
    SetBackColour(MoxFrame, kFormBack);
    MoxFrame->setGeometry(TwipsRect(kGridLeft, kTop - 350, 19000 - kGridLeft - 60, 13400 - kTop));
    const QStringList opts = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                              QStringLiteral("天井"), QStringLiteral("雑"), QStringLiteral("全")};
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new QRadioButton(opts[i], MoxFrame);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        SetBackColour(Option1[i], kFormBack);
        Option1[i]->adjustSize();
        Option1[i]->move(TwipsPoint(60 + 900 * i, 60));
    }
    // 全 is checked at start; optionChosen also falls back to index 5 when none is checked.
    Option1[5]->setChecked(true);
    Label1[5] = MakeLabel(MoxFrame, QStringLiteral("Label1_5"), QStringLiteral("[ 始No-終No ]"), 5600,
                          80, kLabelColour);
    GyoInpTx = new QLineEdit(QStringLiteral("1-50"), MoxFrame);
    GyoInpTx->setObjectName(QStringLiteral("GyoInpTx"));
    GyoInpTx->setGeometry(TwipsRect(6900, 30, 1200, 300));
    const struct {
        int index;
        const char16_t* text;
    } frameButtons[] = {{6, u"取り込み"}, {5, u"Moxに送る"}, {8, u"クリア"},  {11, u"コピー"},
                        {12, u"貼り付け"}, {13, u"削除"},    {9, u"↓"},      {10, u"↑"},
                        {14, u"小計計算"}, {15, u"小計書込"}};
    // Frame buttons are laid out left to right, each starting 360 twips after the previous
    // button's width.
    int left = 60;
    for (const auto& b : frameButtons) {
        CmdGd[b.index] = MakeButton(MoxFrame, b.index, QString::fromUtf16(b.text), left, 480, false);
        left += PixelsToTwips(CmdGd[b.index]->width()) + 360;
    }
    // A Ctrl release on ↑ toggles the CopyGrid.
    CmdGd[10]->installEventFilter(this);
    SendMoxAllGrid = new Grid(MoxFrame);
    SendMoxAllGrid->setObjectName(QStringLiteral("SendMoxAllGrid"));
    SendMoxAllGrid->setGeometry(TwipsRect(0, 900, 19000 - kGridLeft - 120, 12000 - kTop));
    CopyGrid = new Grid(MoxFrame);
    CopyGrid->setObjectName(QStringLiteral("CopyGrid"));
    CopyGrid->setGeometry(TwipsRect(8000, 1500, 7000, 6000));
    CopyGrid->hide();
    send_ = std::make_unique<SuryoSendSheet>(SendMoxAllGrid, CopyGrid);
    send_->SetUp(kFormBack);
    MoxFrame->hide();

    // Index 2 never gets a button and other slots may be empty, so only buttons that exist are
    // connected.
    for (LabelButton* b : CmdGd)
        if (b)
            connect(b, &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });
    ResetLabelButtonsOnMove(this, this);
    ResetLabelButtonsOnMove(MoxFrame, this);

    // The list grid with its heading and 29 empty lines.
    setUpGrid(29);
    // The title holds the part's name, and KukakuNameList_Click turns it back into the part code
    // with GetBuiCode.
    TitleGd->setText(BuiName(part_));

    KukakuNameList->clear();
    // A part with compartments shows nothing until an entry is selected; any other part is
    // computed and drawn at once, with the compartment controls hidden.
    if (IsSuryoListKukakuPart(part_)) {
        // Each entry keeps the record it stands for: two of one name are two entries.
        for (int rec : SuryoKukakuRecords(zumenNo_, CurKind))
            AddIdItem(KukakuNameList, MainDList.at(rec).Name, rec);
    } else {
        Label1[0]->hide();
        KukakuNameList->hide();
        CmdGd[3]->hide();
        CmdGd[4]->hide();
        ShowBuiSuryo(part_, {});
        DrawSuryoPict();
    }
    LoadDone = 1;
}

SuryoForm::~SuryoForm() = default;

void SuryoForm::setUpGrid(int lines)
{
    Grid& g = *HyojiGrid;
    g.setRedraw(false);
    g.setCols(kSuryoListCols);
    g.setRows(1 + lines);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setDefaultRowHeight(270);
    g.setRowHeight(0, 300);
    g.setBackColorBkg(kFormBack);
    g.setBackColorFixed(kHeading);
    for (int c = 0; c < kSuryoListCols; ++c) {
        g.setColWidth(c, kColWidths[c]);
        g.setTextMatrix(0, c, QString::fromUtf16(kHeadings[c]));
        g.setFixedAlignment(c, Qt::AlignCenter);
        g.setColAlignment(c, kAlign[c]);
    }
    g.setRedraw(true);
}

// Reports what was left out for this single computation; importSendSheet instead shares one
// collector over several parts.
void SuryoForm::ShowBuiSuryo(qint16 part, const QList<int>& recIndexes)
{
    SuryoLeftOut leftOut;
    ShowBuiSuryo(part, recIndexes, leftOut);
    leftOut.Tell();
}

void SuryoForm::ShowBuiSuryo(qint16 part, const QList<int>& recIndexes, SuryoLeftOut& leftOut)
{
    Grid& g = *HyojiGrid;
    g.setRedraw(false);
    // The grid is reset to one empty line first, so a failed or empty computation leaves it empty
    // and lines_ cleared.
    g.setRows(2);
    for (int c = 0; c < kSuryoListCols; ++c) {
        g.setTextMatrix(1, c, QString());
        g.clearCellFormat(1, c);
    }
    lines_.clear();
    fitColumns();
    g.setRedraw(true);

    quint8 missing = 0;
    const SuryoRec result = CalcSuryoListRows(part, zumenNo_, recIndexes, missing);
    // On a missing height the message is shown and HeightMissing is set, and the method returns
    // before the result is counted or shown.
    if (missing == 1) {
        Msg(kMissingHeightText);
        HeightMissing = 1;
        return;
    }
    leftOut.Add(result);
    lines_ = SuryoListLines(part, result);
    if (lines_.isEmpty())
        return;
    writeLines();
}

void SuryoForm::writeLines()
{
    Grid& g = *HyojiGrid;
    g.setRedraw(false);
    // One grid row for each line below the headings; total lines are shaded grey, and every cell's
    // format is cleared before it is written.
    g.setRows(1 + int(lines_.size()));
    for (int i = 0; i < lines_.size(); ++i) {
        const int r = i + 1;
        for (int c = 0; c < kSuryoListCols; ++c) {
            g.clearCellFormat(r, c);
            g.setTextMatrix(r, c, lines_[i].Cells[c]);
            if (lines_[i].isTotal())
                g.setCellBackColor(r, c, kTotalBack);
        }
        // A term its "計" leaves out stands apart in red as well as by its mark.
        if (lines_[i].LeftOut)
            for (int c = ListColSign; c <= ListColMark; ++c)
                g.setCellForeColor(r, c, kLeftOutTextColour);
    }
    g.setBackColorFixed(kHeading);
    fitColumns();
    g.setRedraw(true);
}

void SuryoForm::fitColumns()
{
    // The formulas and quantities show whole; the item names give up the room they need.
    FitColumnsToText(*HyojiGrid,
                     {{ListColFormula, kColWidths[ListColFormula]}, {ListColSuryo, kColWidths[ListColSuryo]}},
                     {ListColName, kColWidths[ListColName]}, 1000);
}

// A new press in the list lets the next selection gather compartments again after a missing-height
// stop.
void SuryoForm::KukakuNameList_MouseDown() { HeightMissing = 0; }

void SuryoForm::KukakuNameList_Click()
{
    // Ignored while the form is loading or while the send frame is shown.
    if (LoadDone == 0 || !MoxFrame->isHidden())
        return;
    QListWidgetItem* current = KukakuNameList->currentItem();
    const QString currentText = current ? current->text() : QString();
    QList<int> recs;
    bool hit = false;
    // While HeightMissing is set, no entry is gathered and the parts are computed with no
    // compartments. hit records whether the current entry is one of the selected ones.
    for (int i = 0; i < KukakuNameList->count() && HeightMissing == 0; ++i) {
        QListWidgetItem* item = KukakuNameList->item(i);
        if (!item->isSelected())
            continue;
        recs.append(KukakuRecord(item));
        if (item == current)
            hit = true;
    }
    // Without a title there is no part code, so the grid is not recomputed.
    if (!TitleGd->text().isEmpty())
        ShowBuiSuryo(GetBuiCode(TitleGd->text()), recs);
    SentakuGd->setText(hit ? currentText : QStringLiteral("-"));

    Grid& g = *HyojiGrid;
    g.setRedraw(false);
    // Lines whose 区画名 equals the current entry's text are marked and other lines with a 区画名 go
    // white; column 0 and lines without a 区画名 keep their colour.
    for (int r = 1; r < g.rows(); ++r) {
        const QString k = g.textMatrix(r, ListColKukaku);
        if (k.isEmpty())
            continue;
        const Colour c = k == currentText ? kKukakuMark : kWhite;
        for (int col = 1; col < kSuryoListCols; ++col)
            g.setCellBackColor(r, col, c);
    }
    g.setRedraw(true);
    DrawSuryoPict();
}

void SuryoForm::HyojiGrid_Click(int row)
{
    Grid& g = *HyojiGrid;
    // With only the headings and one line, or a click outside the data rows, nothing is marked.
    if (g.rows() <= 2 || row < 1 || row >= g.rows())
        return;
    g.setRedraw(false);
    for (int r = 1; r < g.rows(); ++r) {
        // Total lines keep their grey background.
        if (g.textMatrix(r, ListColEq) == kListTotalText)
            continue;
        for (int c = 1; c < kSuryoListCols; ++c)
            g.setCellBackColor(r, c, r == row ? kLineMark : kWhite);
    }
    // The clicked row becomes current, because DrawSuryoPict reads its No. from the current row.
    g.setRow(row);
    g.setRedraw(true);
    DrawSuryoPict();
}

void SuryoForm::DrawSuryoPict()
{
    SuryoPictInput in;
    in.part = part_;
    in.zumenNo = zumenNo_;
    if (QListWidgetItem* item = KukakuNameList->currentItem()) {
        in.kukakuText = item->text();
        in.kukakuSelected = item->isSelected();
        in.kukakuRec = KukakuRecord(item);
    }
    in.title = TitleGd->text();
    in.currentNo = HyojiGrid->textMatrix(HyojiGrid->row(), ListColNo);
    in.numbers = NbCh->isChecked();
    in.tateguChecked = TateguCh->isChecked();
    in.widthTwips = float(PixelsToTwips(SuryoPict->surface().width()));
    in.heightTwips = float(PixelsToTwips(SuryoPict->surface().height()));
    scene_ = BuildSuryoPict(in);
    // The 建具 box is shown or hidden only when a picture was actually drawn.
    if (scene_.drawn)
        TateguCh->setHidden(!scene_.tateguVisible);
    PaintSuryoPict(SuryoPict->surface(), scene_);
    SuryoPict->update();
}

void SuryoForm::SelectKukaku(const QStringList& keys)
{
    // Only the first exact match of each name is used. Each Select fires the selection handler, so
    // every newly chosen entry recomputes the grid.
    for (const QString& key : keys) {
        const QList<QListWidgetItem*> found = KukakuNameList->findItems(key, Qt::MatchExactly);
        if (found.isEmpty() || found[0]->isSelected())
            continue;
        HeightMissing = 0;
        KukakuNameList->setCurrentItem(found[0], QItemSelectionModel::Select);
    }
}

void SuryoForm::selectAll()
{
    if (KukakuNameList->count() == 0)
        return;
    // Selecting every entry would otherwise recompute the grid once per change; the handler is
    // switched off, and one explicit call follows instead.
    LoadDone = 0;
    KukakuNameList->selectAll();
    // Entry 0 becomes current without changing the selection, so its lines are the ones marked.
    KukakuNameList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    LoadDone = 1;
    // Every one of these changes lists the selection; the last one is what stays.
    KukakuNameList_Click();
}

void SuryoForm::clearSelection()
{
    // Switched off so that clearing the selection computes nothing; the grid goes back to one
    // empty line and the preview to white.
    LoadDone = 0;
    KukakuNameList->clearSelection();
    Grid& g = *HyojiGrid;
    g.setRedraw(false);
    g.setRows(2);
    for (int c = 0; c < kSuryoListCols; ++c) {
        g.setTextMatrix(1, c, QString());
        g.clearCellFormat(1, c);
    }
    fitColumns();
    g.setRedraw(true);
    lines_.clear();
    SuryoPict->clear();
    LoadDone = 1;
}

// Index 0 to 5 follows 床, 巾木, 壁, 天井, 雑, 全.
int SuryoForm::optionChosen() const
{
    for (int i = 0; i < 6; ++i)
        if (Option1[i]->isChecked())
            return i;
    return 5;
}

// With compartments, each part in kSendSheetParts is computed for the current entry alone,
// stopping at the first part the sheet refuses. Without compartments only this window's part is
// computed. Each computation replaces the grid, so afterwards the grid shows the last part
// computed.
void SuryoForm::importSendSheet()
{
    send_->Clear();
    // What the parts leave out is named once, for the whole import.
    SuryoLeftOut leftOut;
    if (!KukakuNameList->isHidden()) {
        QListWidgetItem* current = KukakuNameList->currentItem();
        // With no current entry the record is -1.
        const QList<int> recs{KukakuRecord(current)};
        for (qint16 code : kSendSheetParts) {
            ShowBuiSuryo(code, recs, leftOut);
            if (!send_->FillSendSheet(code, lines_))
                break;
        }
    } else {
        ShowBuiSuryo(part_, {}, leftOut);
        send_->FillSendSheet(part_, lines_);
    }
    leftOut.Tell();
}

void SuryoForm::CmdGd_Click(int index)
{
    switch (index) {
    case 0: accept(); break;
    case 1: {
        Grid& g = *HyojiGrid;
        // The whole grid, headings included, is selected and copied as text.
        g.setRow(0);
        g.setCol(0);
        g.setRowSel(g.rows() - 1);
        g.setColSel(kSuryoListCols - 1);
        QClipboard* cb = QGuiApplication::clipboard();
        cb->clear();
        cb->setText(g.clipText(0, 0, g.rows() - 1, kSuryoListCols - 1));
        Msg(QStringLiteral("送りました。クリップボードを利用できるアプリケーションで「貼り付け」できます。"),
            QStringLiteral("クリップボード送り"));
        break;
    }
    case 3: selectAll(); break;
    case 4: clearSelection(); break;
    case 5:
        if (!send_->Send(GyoInpTx->text(), optionChosen()))
            GyoInpTx->setFocus();
        break;
    case 6: importSendSheet(); break;
    case 7:
        // While the send frame is shown, selection changes in the compartment list are ignored.
        MoxFrame->setHidden(!MoxFrame->isHidden());
        if (!MoxFrame->isHidden())
            MoxFrame->raise();
        break;
    case 8: send_->Clear(); break;
    case 9: send_->ShiftSendRows(false); break;
    case 10: send_->ShiftSendRows(true); break;
    case 11: send_->Copy(); break;
    case 12: send_->Paste(); break;
    case 13: send_->Delete(); break;
    case 14: send_->Subtotal(); break;
    case 15: send_->SubtotalMark(); break;
    default: break;
    }
}

void SuryoForm::TitleGd_MouseUp(Qt::KeyboardModifiers modifiers)
{
    // Only Ctrl on its own counts; Ctrl together with another modifier does not.
    if (modifiers == Qt::ControlModifier)
        CmdGd[7]->show();
}

void SuryoForm::CmdGd10_MouseUp(Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ControlModifier)
        CopyGrid->setHidden(!CopyGrid->isHidden());
}

bool SuryoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == KukakuNameList->viewport())
        KukakuNameList_MouseDown();
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto mods = static_cast<QMouseEvent*>(event)->modifiers();
        if (watched == TitleGd)
            TitleGd_MouseUp(mods);
        else if (watched == CmdGd[10])
            CmdGd10_MouseUp(mods);
    }
    return QDialog::eventFilter(watched, event);
}

void RunSuryoForm(QWidget* parent, qint16 part, const QString& zumenNo, const QStringList& kukaku)
{
    // A negative part opens no window.
    if (part < 0)
        return;
    SuryoForm form(parent, part, zumenNo);
    // The compartments are selected after construction, when LoadDone is 1, so each one is
    // computed as it is selected.
    if (!kukaku.isEmpty() && !form.KukakuNameList->isHidden())
        form.SelectKukaku(kukaku);
    ExecDialog(&form);
}

} // namespace tv

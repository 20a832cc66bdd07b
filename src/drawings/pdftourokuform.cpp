#include "drawings/pdftourokuform.h"

#include "drawings/drawingimages.h"
#include "drawings/fitlabel.h"
#include "drawings/pdfrenameform.h"
#include "drawings/pdftourokusubform.h"
#include "platform/blockshape.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace tv {

namespace {

constexpr int kGridLeft = 75;
constexpr int kGridTop = 950;
constexpr int kNameTwips = 1500;
constexpr int kBaisuTwips = 450;
// The least the name column keeps when a wide multiplier takes its room.
constexpr int kNameMinTwips = 1000;
constexpr int kGridWidth = 350 + kNameTwips + kBaisuTwips + 250;
constexpr int kGridHeight = 8945;
constexpr int kBoxTwipsW = 14000;
constexpr int kBoxTwipsH = 10000;
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kShownRow = MakeColour(255, 255, 216);

// Every multiplier a slot holds shows whole in the "倍数" column (9999 too); the name column
// gives up the room, so that the list keeps its width.
void FitBaisuColumn(Grid& grid)
{
    FitColumnsToText(grid, {{2, kBaisuTwips}}, {1, kNameTwips}, kNameMinTwips);
}

// The preview box as large as the picture's natural size.
QSize BoxPixels(const QImage& image)
{
    const QSize twips = NaturalTwips(image);
    return TwipsSize(twips.width(), twips.height());
}

} // namespace

// --- PreviewBox -------------------------------------------------------------------------

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPict"));
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBoxSize(QSize(1, 1));
}

void PreviewBox::setBoxSize(const QSize& pixels)
{
    const QSize size(std::max(1, pixels.width()), std::max(1, pixels.height()));
    resize(size);
    surface_ = QImage(size, QImage::Format_RGB32);
    surface_.fill(Qt::white);
    update();
}

void PreviewBox::clear()
{
    surface_.fill(Qt::white);
    update();
}

float PreviewBox::widthTwips() const { return float(PixelsToTwips(surface_.width())); }

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

// --- PdfTourokuForm ---------------------------------------------------------------------

PdfTourokuForm::PdfTourokuForm(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("PdfTourokuForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("画像データ取り込み"));
    SetBackColour(this, FormBackColor);
    setFixedSize(TwipsSize(16500 - 90, 11000 - 495));
    move(TwipsPoint(1000, 1000));

    // The rectangles behind buttons 2, 4 and 5, under them.
    const int wakuLeft[3] = {2715, 5580, 8220};
    const int wakuWidth[3] = {2865, 2640, 1455};
    for (int i = 0; i < 3; ++i) {
        WakuSp[i] = new BlockShape(this);
        WakuSp[i]->setObjectName(QStringLiteral("WakuSp_%1").arg(i));
        WakuSp[i]->setBorderColour(MakeColour(192, 192, 255));
        WakuSp[i]->setBorderWidth(2);
        WakuSp[i]->setFillColour(MakeColour(225, 254, 206));
        WakuSp[i]->setGeometry(TwipsRect(wakuLeft[i], 435, wakuWidth[i], 420));
    }
    MakeLine(this, 0, 16500, 375);

    CmdGd[0] = MakeButton(this, 0, QString(), 0, 0, false);
    CmdGd[0]->hide();
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("戻る"), 15690, 120, true);
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("クリップボードから貼り付け登録"), 2955, 540, false);
    CmdGd[3] = MakeButton(this, 3, QStringLiteral("全体図表示(F1)"), 14835, 600, false);
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("現在の画像を別番号に登録"), 5790, 540, false);
    CmdGd[5] = MakeButton(this, 5, QStringLiteral("名称変更"), 8550, 540, false);
    for (int i = 1; i < 6; ++i)
        connect(CmdGd[i], &LabelButton::clicked, this, [this](int index) { CmdGd_Click(index); });
    // Buttons 2, 4 and 5 stay inside their rectangles, clear of the border.
    const int onWaku[3] = {2, 4, 5};
    for (int k = 0; k < 3; ++k) {
        LabelButton* b = CmdGd[onWaku[k]];
        const QRect inner = WakuSp[k]->geometry().adjusted(0, 0, -WakuSp[k]->borderWidth(), -WakuSp[k]->borderWidth());
        FitLabelFont(b, QSize(inner.right() - b->x(), inner.bottom() - b->y()));
    }

    // The slot list.
    KaiNameGrid = new Grid(this);
    KaiNameGrid->setObjectName(QStringLiteral("KaiNameGrid"));
    KaiNameGrid->setCols(5);
    KaiNameGrid->setRows(kZumenSlots + 1);
    KaiNameGrid->setFixedCols(1);
    KaiNameGrid->setFixedRows(1);
    KaiNameGrid->setBackColorBkg(FormBackColor);
    KaiNameGrid->setBackColorFixed(MakeColour(224, 221, 193));
    KaiNameGrid->setColWidth(0, 350);
    KaiNameGrid->setColWidth(1, kNameTwips);
    KaiNameGrid->setColWidth(2, kBaisuTwips);
    KaiNameGrid->setColWidth(3, 1);
    for (int c = 0; c <= 2; ++c)
        KaiNameGrid->setFixedAlignment(c, Qt::AlignCenter);
    KaiNameGrid->setColAlignment(0, Qt::AlignCenter);
    KaiNameGrid->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    KaiNameGrid->setColAlignment(2, Qt::AlignCenter);
    // The row shown is marked by its colour, not by the selection.
    KaiNameGrid->setHighlight(false);
    KaiNameGrid->setTextMatrix(0, 0, QStringLiteral("No"));
    KaiNameGrid->setTextMatrix(0, 1, QStringLiteral("名称"));
    KaiNameGrid->setTextMatrix(0, 2, QStringLiteral("倍数"));
    for (int n = 1; n <= kZumenSlots; ++n)
        KaiNameGrid->setTextMatrix(n, 0, QString::number(n));

    LoadSaveZumenName(0);
    for (int n = 1; n <= kZumenSlots && n <= ZumenList.size(); ++n) {
        const ZumenRec& r = ZumenList[n - 1];
        if (r.Name.isEmpty())
            continue;
        KaiNameGrid->setTextMatrix(n, 1, r.Name);
        KaiNameGrid->setTextMatrix(n, 2, r.Baisu);
        KaiNameGrid->setTextMatrix(n, 3, r.ImageNo);
        KaiNameGrid->setTextMatrix(n, 4, r.Extra);
    }
    FitBaisuColumn(*KaiNameGrid);
    KaiNameGrid->setRowHeight(0, 270);
    KaiNameGrid->setGeometry(TwipsRect(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    // No slot is chosen until a row is clicked.
    KaiNameGrid->setRow(0);
    KaiNameGrid->setCol(1);
    connect(KaiNameGrid, &Grid::cellClicked, this, [this](int row, int col) {
        // A click on a slot's number chooses that slot as a click on its name does.
        if (row >= KaiNameGrid->fixedRows() && col < KaiNameGrid->fixedCols()) {
            KaiNameGrid->setRow(row);
            KaiNameGrid->setCol(1);
        }
        KaiNameGrid_Click();
    });

    Label1[0] = MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("[　トレース画像リスト　]"),
                          kGridLeft + 200, kGridTop - 375, MakeColour(128, 128, 255), true);
    Label1[0]->setAlignment(Qt::AlignCenter);

    PreFrame = new QFrame(this);
    PreFrame->setObjectName(QStringLiteral("PreFrame"));
    PreFrame->setFrameShape(QFrame::NoFrame);
    SetBackColour(PreFrame, FormBackColor);
    PreFrame->setGeometry(TwipsRect(kGridLeft + kGridWidth + 100, kGridTop, 13635, 9000));
    MainPict = new PreviewBox(PreFrame);
    MainPict->move(TwipsPoint(20, 0));
    MainPict->setBoxSize(TwipsSize(kBoxTwipsW, kBoxTwipsH));

    const Colour note = MakeColour(192, 64, 0);
    Label1[1] = MakeLabel(this, QStringLiteral("Label1_1"),
                          QStringLiteral("※クリップボードから貼り付ける画像は、AdobeReaderの「スナップショットツール」（固定解像度200ピクセル/インチ）で送ってください。マニュアル参照"),
                          105, 10005, note);
    Label1[2] = MakeLabel(this, QStringLiteral("Label1_2"),
                          QStringLiteral("※倍数は、その図面に入力された内容全てを対象にし、集計時に考慮されます。（登録時は1です。トレース入力画面で変更できます）"),
                          75, 10215, note);

    PreviewZoom = kPreviewStartZoom;

    ResetLabelButtonsOnMove(this, this);
    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    KaiNameGrid->setFocus();
}

PdfTourokuForm::~PdfTourokuForm() = default;

float PdfTourokuForm::clientWidthTwips() const { return float(PixelsToTwips(width())); }
float PdfTourokuForm::clientHeightTwips() const { return float(PixelsToTwips(height())); }

void PdfTourokuForm::CmdGd_Click(int index)
{
    switch (index) {
    case 1:
        closing_ = true;
        QDialog::reject();
        break;
    case 2: PasteRegistration(); break;
    case 3: WholeView(); break;
    case 4: RegisterUnderAnotherNumber(); break;
    case 5: Rename(); break;
    default: break;
    }
}

void PdfTourokuForm::reject()
{
    // Escape and the like do not leave the register.
}

void PdfTourokuForm::closeEvent(QCloseEvent* event)
{
    if (closing_)
        event->accept();
    else
        event->ignore();
}

bool PdfTourokuForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key reaches the focused control first and, when that control leaves it, its
        // parents: act on it once, at the first of them.
        QWidget* first = focusWidget();
        if (!first || !isAncestorOf(first))
            first = this;
        if (watched == first)
            Form_KeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

void PdfTourokuForm::Form_KeyDown(int key)
{
    if (!ApplyPreviewKey(key, PreviewX, PreviewY, PreviewZoom))
        return;
    MainPict->clear();
    DrawHeld(PreviewX, PreviewY, PreviewZoom);
}

void PdfTourokuForm::DrawHeld(float x, float y, float zoom)
{
    DrawPreview(MainPict->surface(), held_, MainPict->widthTwips(), clientWidthTwips(),
                clientHeightTwips(), x, y, zoom);
    MainPict->update();
}

void PdfTourokuForm::KaiNameGrid_Click() { ShowSlotImage(); }

void PdfTourokuForm::ShowSlotImage()
{
    const int r = KaiNameGrid->row();
    // The heading row holds no slot.
    if (r < 1 || r > kZumenSlots)
        return;
    KaiNameGrid->setRedraw(false);
    for (int n = 1; n <= kZumenSlots; ++n)
        KaiNameGrid->setCellBackColor(n, 1, n == r ? kShownRow : kWhite);
    KaiNameGrid->setRow(r);
    KaiNameGrid->setCol(1);
    KaiNameGrid->setRedraw(true);

    const QString name = KaiNameGrid->textMatrix(r, 1);
    if (name.isEmpty()) {
        // An empty slot shows nothing but keeps the image on hand.
        MainPict->clear();
        return;
    }
    MainPict->clear();
    QImage loaded;
    const QString path = GetZumenBmpPath(name, QString::number(r), KaiNameGrid->textMatrix(r, 3));
    if (!LoadZumenImage(path, loaded)) {
        // A slot whose picture can't be read holds no image to register again.
        held_ = QImage();
        return;
    }
    held_ = loaded;
    MainPict->setBoxSize(BoxPixels(held_));
    MainPict->move(0, 0);
    DrawHeld(0.0f, 0.0f, kPreviewStartZoom);
}

void PdfTourokuForm::WholeView()
{
    if (held_.isNull())
        return;
    MainPict->setBoxSize(BoxPixels(held_));
    MainPict->move(0, 0);
    // With the box as wide as the image, the whole image is drawn at its usual width.
    DrawHeld(0.0f, 0.0f, kPreviewStartZoom);
}

void PdfTourokuForm::PasteRegistration()
{
    const int r = KaiNameGrid->row();
    if (r < 1) {
        Msg(QStringLiteral("登録するリストの番号位置を選択してください。"));
        return;
    }
    if (!KaiNameGrid->textMatrix(r, 1).isEmpty()
        && Msg(QStringLiteral("この番号位置は登録済です。上書きしますか？"), kConfirmTitle,
               MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    ZumenPickResult[0] = QString::number(r);

    QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage pasted = clipboard->image();
    if (pasted.isNull()) {
        Msg(QStringLiteral("クリップボード上に画像がありません。"), kAppTitle);
        return;
    }
    // A picture larger than a drawing may be is refused before anything is taken: the
    // clipboard keeps it and the image on hand stays.
    if (!ZumenImageFits(pasted.size())) {
        ReportReadFailure(ZumenImagePath(r));
        return;
    }
    held_ = ToHeldImage(pasted);
    clipboard->clear();

    {
        PdfReNameForm dialog(this);
        ExecDialog(&dialog);
    }
    if (ReNameResult.isEmpty()) {
        Msg(QStringLiteral("キャンセルされました。"));
        return;
    }
    ZumenPickResult[1] = ReNameResult;
    if (!Register())
        return;
    WholeView();
}

void PdfTourokuForm::RegisterUnderAnotherNumber()
{
    if (held_.isNull()) {
        Msg(QStringLiteral("画像がありません。"));
        return;
    }
    {
        PdfTourokuSubForm dialog(this);
        ExecDialog(&dialog);
    }
    // The old drawing's scale records the picker marked; nothing of it is on disk yet.
    const QList<qsizetype> dropped = std::exchange(ZumenPickDropped, {});
    if (ZumenPickResult[0].isEmpty()) {
        RestoreZumenScale(dropped);
        return;
    }
    Register(dropped);
}

bool PdfTourokuForm::Register(const QList<qsizetype>& dropped)
{
    bool ok = false;
    const int n = ZumenPickResult[0].toInt(&ok);
    if (!ok) {
        RestoreZumenScale(dropped);
        return false;
    }
    // Picture, store, slot and table, all on disk before success shows: see
    // RegisterZumenImage.
    if (!RegisterZumenImage(held_, n, ZumenPickResult[1], dropped))
        return false;
    Msg(QStringLiteral("登録しました。"), QStringLiteral("登録"));
    MainPict->clear();
    FillGrid();
    return true;
}

void PdfTourokuForm::FillGrid()
{
    KaiNameGrid->setRedraw(false);
    for (int n = 1; n <= kZumenSlots; ++n) {
        for (int c = 1; c <= 4; ++c) {
            KaiNameGrid->setTextMatrix(n, c, QString());
            KaiNameGrid->setCellBackColor(n, c, kWhite);
        }
    }
    for (int n = 1; n <= kZumenSlots && n <= ZumenList.size(); ++n)
        if (!ZumenList[n - 1].Name.isEmpty())
            ShowInGrid(n, ZumenList[n - 1]);
    FitBaisuColumn(*KaiNameGrid);
    // No slot is highlighted now, so none is chosen: the next paste or rename asks for a row
    // instead of acting on whichever cell the refill touched last.
    KaiNameGrid->setRow(0);
    KaiNameGrid->setCol(1);
    KaiNameGrid->setRedraw(true);
}

void PdfTourokuForm::ShowInGrid(int row, const ZumenRec& r)
{
    KaiNameGrid->setTextMatrix(row, 0, r.No);
    KaiNameGrid->setTextMatrix(row, 1, r.Name);
    KaiNameGrid->setTextMatrix(row, 2, r.Baisu);
    KaiNameGrid->setTextMatrix(row, 3, r.ImageNo);
    KaiNameGrid->setTextMatrix(row, 4, r.Extra);
}

void PdfTourokuForm::Rename()
{
    const int r = KaiNameGrid->row();
    // Only a registered drawing is renamed: a name without an image would list a drawing
    // that has no picture.
    if (r < 1 || KaiNameGrid->textMatrix(r, 1).isEmpty()) {
        Msg(QStringLiteral("変更する図面を選択してください。"));
        return;
    }
    {
        PdfReNameForm dialog(this);
        ExecDialog(&dialog);
    }
    if (ReNameResult.isEmpty())
        return;
    const QString oldName = KaiNameGrid->textMatrix(r, 1);
    const QList<ZumenRec> before = ZumenList;
    KaiNameGrid->setTextMatrix(r, 1, ReNameResult);
    for (int n = 1; n <= kZumenSlots && n <= ZumenList.size(); ++n) {
        const QString text = KaiNameGrid->textMatrix(n, 1);
        if (!text.isEmpty())
            ZumenList[n - 1].Name = SanitizeText(text);
    }
    if (!LoadSaveZumenName(1)) {
        // The table file keeps the old name (reported): so do the grid and the table.
        ZumenList = before;
        KaiNameGrid->setTextMatrix(r, 1, oldName);
    }
}

void RunPdfTourokuForm(QWidget* mainWindow)
{
    PdfTourokuForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv

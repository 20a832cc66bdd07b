/*
 * Registers report procedures by kind and runs the chosen one from a modal print dialog. The
 * global PrintKind picks both the dialog's layout and the procedure it calls. The constructor lays
 * out the dialog from PrintKind, loads the stored options into the hidden option panel and offers
 * the printers. On start, the dialog makes the typed printer current, resets its page model and
 * calls the procedure. The procedure fills the pages and sends them with EndJob, and then the
 * dialog accepts. Every close records the printer text for the next dialog.
 */
#include "reports/printoutform.h"

#include "platform/core/messages.h"
#include "platform/formparts.h"
#include "platform/listchoice.h"
#include "platform/pathbox.h"
#include "platform/ui.h"
#include "reports/printoutput.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>

namespace tv {

// The constructor reads this for the layout and the PDF file name, and Start reads it to find the
// procedure.
int PrintKind = 0;
QString LastPrinterName;

namespace {

struct Report {
    QString name;
    ReportProc proc;
};

// The function-local static is built on its first use, so reports can be registered from anywhere
// before the dialog opens.
QHash<int, Report>& Reports()
{
    static QHash<int, Report> reports;
    return reports;
}

const Colour kPrintBack = MakeColour(173, 218, 255);
const QString kNoPrinterMessage = QStringLiteral("プリンターが見つかりません。印刷できません。");
// The top of the PDF file's place, below everything else the window holds (twips).
constexpr int kPdfPlaceTop = 1080;
// This is the bottom of the entry frame (1150 + 7600 = 8750) plus 25 twips.
constexpr int kPdfPlaceTopWithEntries = 8775;

} // namespace

void RegisterReport(int kind, const QString& name, ReportProc proc)
{
    // insert replaces an earlier report of the same kind.
    Reports().insert(kind, Report{name, std::move(proc)});
}

bool HasReport(int kind) { return Reports().contains(kind); }

QString ReportName(int kind) { return Reports().value(kind).name; }

PrintOutForm::PrintOutForm(QWidget* opener, const QStringList& entries, const QList<int>& ids)
    : QDialog(opener), opener_(opener)
{
    setObjectName(QStringLiteral("PrintOutForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("印刷"));
    SetBackColour(this, kPrintBack);
    const bool sheet = PrintKind == PrintKindKeisanSyo;
    // The window heights 9165 and 1710 twips hold the title bar too.
    statedHeight_ = TwipsToPixels((sheet ? 9165 : 1710) - 390);
    setFixedSize(TwipsToPixels(3075), statedHeight_);
    move(TwipsPoint(6500, 3500));

    WakuSp = new QFrame(this);
    WakuSp->setObjectName(QStringLiteral("WakuSp"));
    WakuSp->setFrameShape(QFrame::NoFrame);
    SetBackColour(WakuSp, kPrintBack);
    WakuSp->setGeometry(TwipsRect(60, 30, 1100, 285));
    CmdGd[1] = MakeButton(this, 1, QStringLiteral("印刷開始"), 150, 75, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("キャンセル"), 1900, 75, true);
    MakeLine(this, 60, 3015, 360);
    GuideGd = MakeLabel(this, QStringLiteral("GuideGd"), QString(), 1350, 420, 255, true);
    GuideGd->resize(TwipsSize(1600, 255));
    MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("[プリンター]"), 150, 420, 0);
    pCmb = new QComboBox(this);
    pCmb->setObjectName(QStringLiteral("pCmb"));
    pCmb->setEditable(true);
    pCmb->setInsertPolicy(QComboBox::NoInsert);
    pCmb->setGeometry(TwipsRect(150, 700, 2775, 315));

    // The PDF file's place: a caption with "変更" at its right, the path under them.
    const int placeTop = sheet ? kPdfPlaceTopWithEntries : kPdfPlaceTop;
    PdfLabel = MakeLabel(this, QStringLiteral("PdfLabel"), QStringLiteral("[PDFファイル]"), 150, placeTop, 0);
    CmdGd[4] = MakeButton(this, 4, QStringLiteral("変更"), 150, placeTop, true);
    // This aligns the button's right edge with the path box's right edge at 2925 twips (150 +
    // 2775).
    CmdGd[4]->move(TwipsToPixels(2925) - CmdGd[4]->width(), CmdGd[4]->y());
    PdfPathBox = new PathBox(this);
    PdfPathBox->setObjectName(QStringLiteral("PdfPathBox"));
    PdfPathBox->setFont(MakeFont(9, false, false));
    PdfPathBox->setGeometry(TwipsToPixels(150), TwipsToPixels(placeTop + 285), TwipsToPixels(2775),
                            PdfPathBox->neededHeight());
    // The path is fixed from the report name and the time the dialog opened; "変更" can replace it.
    pdfPath_ = PdfReportPath(ReportName(PrintKind), QDateTime::currentDateTime());
    PdfPathBox->setPath(pdfPath_);

    SyoriFrame = new QFrame(this);
    SyoriFrame->setObjectName(QStringLiteral("SyoriFrame"));
    SyoriFrame->setFrameShape(QFrame::NoFrame);
    SetBackColour(SyoriFrame, kPrintBack);
    SyoriFrame->setGeometry(TwipsRect(0, 1150, 3075, 7600));
    CmdGd[2] = MakeButton(SyoriFrame, 2, QStringLiteral("全選択"), 150, 30, true);
    CmdGd[3] = MakeButton(SyoriFrame, 3, QStringLiteral("選択解除"), 1100, 30, true);
    SentakuList = new QListWidget(SyoriFrame);
    SentakuList->setObjectName(QStringLiteral("SentakuList"));
    SentakuList->setSelectionMode(QAbstractItemView::MultiSelection);
    SentakuList->setGeometry(TwipsRect(150, 360, 2775, 7100));

    // The option controls lie outside the visible area: the options are changed only in
    // the print settings dialog.
    PrintFrame = new QFrame(this);
    PrintFrame->setObjectName(QStringLiteral("PrintFrame"));
    PrintFrame->setFrameShape(QFrame::NoFrame);
    PrintFrame->setGeometry(TwipsRect(3300, 0, 3135, 3480));
    // The element-number box goes on SyoriFrame at x 3300, past that frame's 3075-twip width, so
    // it is out of sight as well.
    panel_.build(PrintFrame, 200, 450, kPrintBack, SyoriFrame, 3300, 30);

    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    ResetLabelButtonsOnMove(this, this);
    ResetLabelButtonsOnMove(SyoriFrame, this);

    if (sheet) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            AddIdItem(SentakuList, entries[i], ids.value(i, -1));
        SentakuList->clearSelection();
        // NoUpdate drops the current item without touching the (empty) selection.
        SentakuList->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        SyoriFrame->show();
    } else {
        SyoriFrame->hide();
    }
    GuideGd->clear();

    PrintOptions options;
    LoadPrintInfo(options);
    panel_.load(options);

    pCmb->addItems(PrinterChoices());
    // The combo box is editable, so the stored text shows even when it is not one of the listed
    // printers.
    pCmb->setEditText(LastPrinterName.isEmpty() ? CurrentPrinterName() : LastPrinterName);
    connect(pCmb, &QComboBox::currentTextChanged, this, [this] { ShowPdfPlace(); });
    ShowPdfPlace();

    installEventFilter(this);
    // The filter sits on every child that exists at this point, so F12 reaches eventFilter
    // whichever of them has focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

QStringList PrintOutForm::SelectedEntries() const
{
    QStringList out;
    for (int i = 0; i < SentakuList->count(); ++i)
        if (SentakuList->item(i)->isSelected())
            out.append(SentakuList->item(i)->text());
    return out;
}

QList<int> PrintOutForm::SelectedIds() const
{
    QList<int> out;
    for (int i = 0; i < SentakuList->count(); ++i)
        if (SentakuList->item(i)->isSelected())
            out.append(ItemId(SentakuList->item(i)));
    return out;
}

void PrintOutForm::ShowGuide()
{
    GuideGd->setText(QStringLiteral("印刷中･･･"));
    GuideGd->show();
    // repaint draws the guide at once instead of waiting for a later paint event, before the
    // procedure goes on with its work.
    if (isVisible())
        GuideGd->repaint();
}

void PrintOutForm::HideGuide() { GuideGd->hide(); }

bool PrintOutForm::EndJob()
{
    // SendPrintJob is handed the address of outputPath_, so OutputPath can report the file it
    // wrote.
    return SendPrintJob(page_.pages(), chosen_, ReportName(PrintKind), &outputPath_, pdfPath_);
}

void PrintOutForm::ShowPdfPlace()
{
    const bool pdf = pCmb->currentText() == kPdfPrinterName;
    PdfLabel->setVisible(pdf);
    CmdGd[4]->setVisible(pdf);
    PdfPathBox->setVisible(pdf);
    // bottom() of a QRect is inclusive, hence the +1; a further 90 twips are left below the path.
    // std::max keeps the window from ever shrinking below the stated height.
    const int height = pdf ? PdfPathBox->geometry().bottom() + 1 + TwipsToPixels(90) : statedHeight_;
    setFixedSize(width(), std::max(statedHeight_, height));
}

void PrintOutForm::ChangePdfPath()
{
    const QString path = AskSaveFileName(this, QStringLiteral("PDFファイルの保存先"), pdfPath_,
                                         QStringLiteral("PDF (*.pdf)"));
    // An empty result, as from a cancelled save dialog, keeps the current path.
    if (path.isEmpty())
        return;
    pdfPath_ = path;
    PdfPathBox->setPath(path);
}

void PrintOutForm::CmdGd_Click(int index)
{
    switch (index) {
    case 0:
        reject();
        break;
    case 1:
        Start();
        break;
    case 2:
        SentakuList->selectAll();
        SentakuList->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        break;
    case 3:
        SentakuList->clearSelection();
        SentakuList->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        break;
    case 4:
        ChangePdfPath();
        break;
    default:
        break;
    }
}

void PrintOutForm::Start()
{
    const QString name = pCmb->currentText();
    // When no printer can be selected, the dialog stays open and no report runs.
    if (!SelectPrinter(name)) {
        Msg(kNoPrinterMessage);
        return;
    }
    chosen_ = name;
    if (HasReport(PrintKind)) {
        reportRan_ = true;
        // A fresh model gives each run empty pages and pen width 1.
        page_ = PageModel();
        Reports().value(PrintKind).proc(*this);
    }
    // The dialog closes even when no report is registered for the kind.
    accept();
}

void PrintOutForm::done(int result)
{
    // done runs on accept and reject alike, so even a cancel stores the typed printer.
    LastPrinterName = pCmb->currentText();
    QDialog::done(result);
}

bool PrintOutForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is consumed so that F12 acts only as the start button.
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
        CmdGd_Click(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenPrintOutForm(QWidget* opener, int kind, const QStringList& entries, const QList<int>& ids)
{
    // PrintKind must be set before the dialog is constructed, because the constructor reads it.
    PrintKind = kind;
    PrintOutForm form(opener, entries, ids);
    ExecDialog(&form);
}

} // namespace tv

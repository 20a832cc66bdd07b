#pragma once
// The print dialog every report goes through, and the report kinds it dispatches to.
//
// A window that prints opens the dialog for its kind:
//   OpenPrintOutForm(this, 1);                 // sets PrintKind, shows the dialog modally
// and its report kind is registered once, before that, with the procedure that runs it:
//   RegisterReport(1, QStringLiteral("部位別集計"), PrintSyukei);
// The dialog offers the printers, loads the print options and, on "印刷開始", makes the
// chosen printer current and calls the registered procedure of PrintKind with itself;
// then it closes. A procedure runs its report in this order:
//   form.SetUpPrinter();                       // A4 landscape (before or after asking)
//   if (Msg(..., kConfirmTitle, MsgButtons::OkCancel) == MsgAnswer::Cancel) return;
//   form.ShowGuide();                          // "印刷中･･･"
//   PageModel& page = form.Page();             // frame, label, content, pageBreak()...
//   form.EndJob();                             // sends the pages to the printer or PDF
//   form.HideGuide();  Msg(QStringLiteral("終了"));
// It reads the opener through form.Opener(), the options through form.Options() and, for
// the calculation sheet, the chosen entries through form.SelectedEntries().
//
// While "PDF" is the printer, the dialog shows below its other controls the file the
// report will be written to (the project folder, the report's name and the time the
// dialog opened), and "変更" chooses another through a save-file dialog.
#include "reports/pagemodel.h"
#include "reports/printoptionpanel.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;

namespace tv {

class LabelButton;
class PathBox;
class PrintOutForm;

// The report selector, written by the window that opens the print dialog: 0 calculation
// sheet, 1 part totals, 2 work-type totals, 3 fittings, 4 comparison.
extern int PrintKind;
enum PrintKindValue : int {
    PrintKindKeisanSyo = 0,
    PrintKindSyukei = 1,
    PrintKindSyukeiKousyu = 2,
    PrintKindTateguSekisan = 3,
    PrintKindHikakuSuryo = 4,
};
// The printer text the dialog was last closed with; empty at start-up.
extern QString LastPrinterName;

// How a report kind draws its pages: called with the dialog once the printer is chosen.
using ReportProc = std::function<void(PrintOutForm& form)>;
// Registers (or replaces) the report of a kind; name names its PDF files.
void RegisterReport(int kind, const QString& name, ReportProc proc);
bool HasReport(int kind);
// The registered name of a kind; empty when none is registered.
QString ReportName(int kind);

class PrintOutForm : public QDialog {
    Q_OBJECT
public:
    // For kind 0 (PrintKind) entries are the calculation sheet entries offered for choice,
    // ids what each stands for (SelectedIds; -1 past their end).
    explicit PrintOutForm(QWidget* opener, const QStringList& entries = {}, const QList<int>& ids = {});

    // 0 "キャンセル", 1 "印刷開始" (also F12), 2 "全選択", 3 "選択解除", 4 "変更" (the
    // PDF file's place).
    void CmdGd_Click(int index);

    // --- For report procedures --------------------------------------------------------
    QWidget* Opener() const { return opener_; }
    // The options the dialog loaded (the element numbers always off).
    PrintOptions Options() const { return panel_.options(); }
    // The texts of the selected entries of SentakuList, in list order.
    QStringList SelectedEntries() const;
    // The ids of the same entries, in the same order.
    QList<int> SelectedIds() const;
    // Paper A4, landscape, on the current printer.
    void SetUpPrinter() { printerSetUp_ = true; }
    bool PrinterSetUp() const { return printerSetUp_; }
    // GuideGd shows "印刷中･･･" and is painted once; HideGuide hides it.
    void ShowGuide();
    void HideGuide();
    // The pages of this run's job.
    PageModel& Page() { return page_; }
    // Sends the job to the chosen printer (or the PDF file); false after a reported failure.
    bool EndJob();
    // The PDF file the last EndJob wrote; empty when it printed to a printer or nothing.
    QString OutputPath() const { return outputPath_; }
    // The file a report printed to "PDF" is written to; empty without a project.
    QString PdfPath() const { return pdfPath_; }
    // The printer chosen at the start.
    QString ChosenPrinter() const { return chosen_; }
    // Whether the start ran a report (the dialog closes after it).
    bool ReportRan() const { return reportRan_; }

    // Controls.
    LabelButton* CmdGd[5] = {};
    QLabel* GuideGd = nullptr;
    QLabel* PdfLabel = nullptr;
    PathBox* PdfPathBox = nullptr;
    QComboBox* pCmb = nullptr;
    QFrame* SyoriFrame = nullptr;
    QListWidget* SentakuList = nullptr;
    QFrame* PrintFrame = nullptr;
    QFrame* WakuSp = nullptr;
    PrintOptionPanel& Panel() { return panel_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void ChangePdfPath();
    // Shows the PDF file's place while "PDF" is the printer, the window growing to hold it.
    void ShowPdfPlace();

    QWidget* opener_;
    PrintOptionPanel panel_;
    PageModel page_;
    QString outputPath_;
    QString pdfPath_;
    QString chosen_;
    int statedHeight_ = 0;
    bool printerSetUp_ = false;
    bool reportRan_ = false;
};

// Sets PrintKind to kind and shows the print dialog modally over opener.
void OpenPrintOutForm(QWidget* opener, int kind, const QStringList& entries = {}, const QList<int>& ids = {});

} // namespace tv

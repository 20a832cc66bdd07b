#pragma once
// The thin layer between the page model and a real printer: the printer list (the
// system's printers and "PDF"), the program's current printer, and the replay of a job's
// pages on a QPrinter set to A4 landscape. With "PDF" the job becomes a PDF file, by
// default in the open project's folder named after the report and the date and time,
// written whole or not at all.
#include "reports/pagemodel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace tv {

// The printer entry that writes a PDF file.
inline const QString kPdfPrinterName = QStringLiteral("PDF");

// The printers offered: the system's in the order it lists them, then "PDF".
QStringList PrinterChoices();
// The device name of the program's current printer: the one chosen last in this run, else
// the system's default printer, else "PDF".
QString CurrentPrinterName();
// Makes name the program's current printer when it is one of PrinterChoices(); false
// (nothing changed) otherwise.
bool SelectPrinter(const QString& name);

// The PDF file of a report written now: <project folder>/<report>_yyyyMMdd_HHmmss.pdf,
// with "_2", "_3", ... before ".pdf" when that name is taken. Empty without a project.
QString PdfReportPath(const QString& reportName, const QDateTime& when);

// Replays pages on a printer or PDF writer (one sheet each) of resolution dots per inch;
// false when the device could not be opened.
bool RenderPages(QPagedPaintDevice& device, int resolution, const QList<PrintPage>& pages);

// Writes pages as a PDF file titled title (A4 landscape) at path, through a safe write:
// the file is made beside path under a temporary name and takes its place only once every
// byte of it was written. Otherwise nothing is left behind (a file that was at path stays
// as it was), "ファイルに書き込めませんでした。" and the path are shown and false comes back.
// A path at which a folder, a FIFO or a device stands, links followed, is refused so and
// left as it is; a link to a plain file is written through.
bool WritePdfFile(const QString& path, const QString& title, const QList<PrintPage>& pages);

// Sends a finished job to the printer named printerName (A4 landscape). For "PDF" the
// file is written at pdfFile, or where PdfReportPath says when that is empty, and its path
// comes back in pdfPath. A job without pages prints nothing and succeeds. Failures are
// reported: no project open, a PDF that cannot be written ("ファイルに書き込めませんでした。"
// and the path), a printer that cannot be opened.
bool SendPrintJob(const QList<PrintPage>& pages, const QString& printerName,
                  const QString& reportName, QString* pdfPath = nullptr,
                  const QString& pdfFile = QString());

// For tests: while one exists, printer choices come from systemPrinters (then "PDF") and
// every job is recorded here instead of being sent, unless writeFiles is set, in which
// case jobs are sent as usual (and recorded as well).
class PrintCapture {
public:
    PrintCapture();
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    struct Job {
        QString printer;
        QString report;
        QList<PrintPage> pages;
        QString pdfPath;
    };
    QStringList systemPrinters;
    QString defaultPrinter;  // the system's default printer while capturing
    bool writeFiles = false;
    QList<Job> jobs;

    static PrintCapture* Active();

private:
    PrintCapture* previous_;
};

} // namespace tv

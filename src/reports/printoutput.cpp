#include "reports/printoutput.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/text.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace tv {

namespace {

PrintCapture* gCapture = nullptr;
// The printer a report chose last in this run; empty until one is chosen.
QString gCurrentPrinter;

QStringList SystemPrinterNames()
{
    if (gCapture)
        return gCapture->systemPrinters;
    return QPrinterInfo::availablePrinterNames();
}

QString SystemDefaultPrinter()
{
    if (gCapture)
        return gCapture->defaultPrinter;
    return QPrinterInfo::defaultPrinterName();
}

void SetUpA4Landscape(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

// The resolution of PDF files, as a high-resolution printer's.
constexpr int kPdfResolution = 1200;

// Hands what the PDF engine writes on to the file and notes a write the file took short,
// which the engine itself never checks; keeps the last bytes, so that the file's end can
// be checked too.
class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QFileDevice& file) : file_(file) {}
    bool failed() const { return failed_; }
    // Whether the bytes handed on end as a whole PDF file does.
    bool endsWhole() const { return tail_.trimmed().endsWith("%%EOF"); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed_ || file_.write(data, size) != size) {
            failed_ = true;
            return -1;
        }
        tail_.append(data, size);
        if (tail_.size() > 64)
            tail_.remove(0, tail_.size() - 64);
        return size;
    }

private:
    QFileDevice& file_;
    QByteArray tail_;
    bool failed_ = false;
};

// The open project's folder.
QString ProjectFolder() { return TreePath({QStringLiteral("Data"), BukkenName}); }

} // namespace

QStringList PrinterChoices()
{
    QStringList names = SystemPrinterNames();
    names.append(kPdfPrinterName);
    return names;
}

QString CurrentPrinterName()
{
    if (!gCurrentPrinter.isEmpty() && PrinterChoices().contains(gCurrentPrinter))
        return gCurrentPrinter;
    const QString system = SystemDefaultPrinter();
    if (!system.isEmpty() && SystemPrinterNames().contains(system))
        return system;
    return kPdfPrinterName;
}

bool SelectPrinter(const QString& name)
{
    if (!PrinterChoices().contains(name))
        return false;
    gCurrentPrinter = name;
    return true;
}

QString PdfReportPath(const QString& reportName, const QDateTime& when)
{
    if (BukkenName.isEmpty())
        return QString();
    const QString folder = ProjectFolder();
    const QString stem = reportName + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    // A name taken in any letter case is taken.
    for (int n = 2; QFileInfo::exists(ResolveCase(path)); ++n)
        path = QDir(folder).filePath(stem + QStringLiteral("_%1.pdf").arg(n));
    return path;
}

bool RenderPages(QPagedPaintDevice& device, int resolution, const QList<PrintPage>& pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter works in twips from the printable area's corner.
    const double scale = resolution / 1440.0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const PageItem& item : pages[i].items) {
            if (item.kind == PageItem::Kind::Line) {
                QPen pen(Qt::black);
                pen.setWidthF(item.pen * 1440.0 / kPenDotsPerInch);
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
            } else {
                // The same font and size the model measured with.
                const QFont font = PrintFont(item.size);
                painter.setFont(font);
                painter.setPen(Qt::black);
                // A text is placed from its top-left corner.
                const double ascent = QFontMetricsF(font).ascent();
                painter.drawText(QPointF(item.x, item.y + ascent), item.text);
            }
        }
        painter.restore();
    }
    return painter.end();
}

bool WritePdfFile(const QString& path, const QString& title, const QList<PrintPage>& pages)
{
    bool ok = false;
    // A chosen path may lead to a device, a FIFO or a folder: what stands there stays.
    if (PlainFileOrNothing(path)) {
        // Unbuffered, so that a write the file system refuses (a full disk) is seen at once.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            CheckedOutput out(file);
            out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            {
                QPdfWriter pdf(&out);
                pdf.setResolution(kPdfResolution);
                pdf.setTitle(title);
                pdf.setCreator(kAppTitle);
                // The margins of a usual printer's unprintable border.
                pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                              QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
                ok = RenderPages(pdf, pdf.resolution(), pages);
            }
            ok = ok && !out.failed() && out.endsWhole() && file.error() == QFileDevice::NoError;
            if (ok)
                ok = file.commit();
            else
                file.cancelWriting();
        }
        // Leaving the block removes the temporary file of a write that did not succeed.
    }
    if (!ok)
        ReportWriteFailure(path);
    return ok;
}

bool SendPrintJob(const QList<PrintPage>& pages, const QString& printerName,
                  const QString& reportName, QString* pdfPath, const QString& pdfFile)
{
    if (pdfPath)
        pdfPath->clear();
    PrintCapture::Job job{printerName, reportName, pages, QString()};
    if (gCapture && !gCapture->writeFiles) {
        gCapture->jobs.append(job);
        return true;
    }
    bool ok = true;
    if (!pages.isEmpty()) {
        if (printerName == kPdfPrinterName) {
            QString path = pdfFile;
            if (path.isEmpty()) {
                // The file is named in the project's folder.
                if (BukkenName.isEmpty()) {
                    Msg(kNoProjectMessage);
                    return false;
                }
                path = PdfReportPath(reportName, QDateTime::currentDateTime());
            }
            // The project's folder is made when it is missing; another folder is the
            // user's choice, and must be there.
            const QString folder = QFileInfo(path).absolutePath();
            if (!BukkenName.isEmpty() && folder == QFileInfo(ProjectFolder()).absoluteFilePath())
                MakeFolders(folder);
            ok = WritePdfFile(path, reportName, pages);
            if (ok) {
                job.pdfPath = path;
                if (pdfPath)
                    *pdfPath = path;
            }
        } else {
            QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
            printer.setDocName(reportName);
            SetUpA4Landscape(printer);
            ok = RenderPages(printer, printer.resolution(), pages);
            if (!ok)
                Msg(QStringLiteral("プリンターが見つかりません。印刷できません。"));
        }
    }
    if (gCapture)
        gCapture->jobs.append(job);
    return ok;
}

PrintCapture::PrintCapture() : previous_(gCapture) { gCapture = this; }

PrintCapture::~PrintCapture()
{
    gCapture = previous_;
    // A test's chosen printer does not outlive its capture.
    gCurrentPrinter.clear();
}

PrintCapture* PrintCapture::Active() { return gCapture; }

} // namespace tv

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
#include <QPrinter>
#include <QPrinterInfo>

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
    const QString folder = TreePath({QStringLiteral("Data"), BukkenName});
    const QString stem = reportName + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(stem + QStringLiteral("_%1.pdf").arg(n));
    return path;
}

bool RenderPages(QPrinter& printer, const QList<PrintPage>& pages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter works in twips from the printable area's corner.
    const double scale = printer.resolution() / 1440.0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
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

bool SendPrintJob(const QList<PrintPage>& pages, const QString& printerName,
                  const QString& reportName, QString* pdfPath)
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
            if (BukkenName.isEmpty()) {
                Msg(kNoProjectMessage);
                return false;
            }
            const QString path = PdfReportPath(reportName, QDateTime::currentDateTime());
            MakeFolders(QFileInfo(path).absolutePath());
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setDocName(reportName);
            printer.setCreator(kAppTitle);
            SetUpA4Landscape(printer);
            // The margins of a usual printer's unprintable border.
            printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
            ok = RenderPages(printer, pages);
            if (!ok || !QFileInfo::exists(path)) {
                ReportWriteFailure(path);
                ok = false;
            } else {
                job.pdfPath = path;
                if (pdfPath)
                    *pdfPath = path;
            }
        } else {
            QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
            printer.setDocName(reportName);
            SetUpA4Landscape(printer);
            ok = RenderPages(printer, pages);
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

#pragma once
// The printed totals by work type (report kind 2) and the printed comparison (kind 4):
// one printed line per row of the opener's result grid in a framed table of 35 lines per
// page, the 仕様 broken over several lines where it has several parts or is too
// wide, a page label above the frame and the company name below it.
#include "reports/pagemodel.h"
#include "totals/syukeikousyu.h"

#include <functional>

namespace tv {

class PrintOutForm;

// One printed column: the grid column it reads, its heading, where the heading is
// centred and where its texts stand (millimetres from the frame's left edge).
struct KousyuReportColumn {
    int gridCol = 0;
    QString heading;
    double headingX = 0;
    double textX = 0;
    PrintAlign align = PrintAlign::Left;
};

// What differs between the two reports.
struct KousyuReportLayout {
    QList<KousyuReportColumn> columns;  // printed in this order before the 仕様
    QList<double> dividers;             // x of the column dividers from the frame's left
    std::function<QString(int page)> label;
};

// The layouts of the work-type totals (with the project name before the label when
// withProjectName) and of the comparison.
KousyuReportLayout SyukeiKousyuReportLayout(bool withProjectName, const QString& projectName);
KousyuReportLayout HikakuReportLayout();

// The wrap of a 仕様 that has no ":" (the dialog's wrap at 4250 twips).
using SiyouWrapFn = std::function<QStringList(const QString& text)>;
QStringList WrapReportSiyou(const QString& text);

// Draws every row from 1 to the last of rows onto page, page frames and labels included.
void DrawKousyuReport(PageModel& page, const GridRows& rows, const KousyuReportLayout& layout,
                      const PrintOptions& options, const SiyouWrapFn& wrap = WrapReportSiyou);

// The report procedures of the print dialog: they read the grid "HyojiGrid" of the
// dialog's opener.
void PrintSyukeiKousyu(PrintOutForm& form);
void PrintHikakuSuryo(PrintOutForm& form);

// Registers both with the print dialog (kinds 2 and 4).
void RegisterKousyuReports();

} // namespace tv

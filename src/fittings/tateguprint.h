#pragma once
// The printed fittings list: the list grid in four column groups (glass with its sealing,
// perimeter sealing and filling, area items, length items), each after the five key
// columns, 30 grid rows a page, on A4 landscape pages. The pages are first laid out as
// plain data (millimetres of the page, before the printer's shifts), then printed.
#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

class QWidget;

namespace tv {

class Grid;
class TateguSekisanForm;

// What the report reads of the list grid.
struct TateguReportGrid {
    QStringList headings;               // row 1, every column
    QList<QStringList> rows;            // the data rows (grid rows 2 onwards), every column
    QList<int> widths;                  // column widths, twips
    QList<QList<Qt::Alignment>> align;  // alignment of every data cell
};
TateguReportGrid TateguReportGridOf(const Grid& grid);

struct TateguReportText {
    QString text;
    double x = 0;
    double y = 0;
    double size = 8;
    int align = 0;  // 0 centred on x, 1 starting at x, 2 ending at x
};
struct TateguReportLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int pen = 1;  // printer pixels
};
struct TateguReportPage {
    int group = 1;    // 1 to 4
    int rowPage = 1;  // from 1 within the group
    QString label;    // the page label over the frame
    QList<TateguReportLine> lines;
    QList<TateguReportText> texts;
};

// The frame of every page, in millimetres.
constexpr double kTateguFrameL = 23;
constexpr double kTateguFrameT = 25;
constexpr double kTateguFrameW = 254;
constexpr double kTateguFrameH = 157;
constexpr int kTateguRowsPerPage = 30;

// The heading of column group 1 to 4.
QString TateguReportGroupTitle(int group);
// The printed width of a column, in mm.
double TateguReportWidth(int twips);
// The pages, group by group: for each group every row page. projectName heads the label
// when withProjectName is set.
QList<TateguReportPage> BuildTateguReportPages(const TateguReportGrid& grid, bool withProjectName,
                                               const QString& projectName);

// "印刷" of the fittings list window: the print dialog for the fittings report.
void RunTateguPrint(TateguSekisanForm* form);

} // namespace tv

#pragma once
// The printed fittings list: the list grid in four column groups (glass with its sealing,
// perimeter sealing and filling, area items, length items), each after the five key
// columns, 30 grid rows a page, on A4 landscape pages of the shared page model.
#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

namespace tv {

class Grid;
class PageModel;
class PrintOutForm;
class TateguSekisanForm;
struct PrintOptions;

// What the report reads of the list grid.
struct TateguReportGrid {
    QStringList headings;               // row 1, every column
    QList<QStringList> rows;            // the data rows (grid rows 2 onwards), every column
    QList<int> widths;                  // column widths, twips
    QList<QList<Qt::Alignment>> align;  // alignment of every data cell
};
TateguReportGrid TateguReportGridOf(const Grid& grid);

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
// The page label of row page i of a group.
QString TateguReportLabel(int group, int page, bool withProjectName, const QString& projectName);

// Draws every page, group by group and within a group row page by row page, each ended by
// a page break.
void DrawTateguReport(PageModel& page, const TateguReportGrid& grid, const PrintOptions& options,
                      const QString& projectName);

// The report procedure of the print dialog for the fittings list (kind 3).
void PrintTateguSekisan(PrintOutForm& form);

// "印刷" of the fittings list window: the print dialog for the fittings report.
void RunTateguPrint(TateguSekisanForm* form);

} // namespace tv

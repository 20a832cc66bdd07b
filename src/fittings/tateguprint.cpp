/*
 * Prints the fittings list grid as a report. TateguReportGridOf first copies the grid's headings
 * (row 1), column widths, and the text and alignment of every data row. DrawTateguReport then asks
 * CountPrintPages for the number of column pages and row pages. It calls DrawPage for each row
 * page of each column group. Each page shows the five key columns followed by that group's
 * columns, and ends with a page break. PrintTateguSekisan runs the job from the print dialog after
 * the user confirms. RunTateguPrint registers that procedure for its report kind if it is not yet
 * registered, then opens the dialog.
 */
#include "fittings/tateguprint.h"

#include "fittings/tategusekisanform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "reports/pagemodel.h"
#include "reports/printoutform.h"
#include "store/globals.h"

#include <algorithm>

namespace tv {

namespace {

// The printed columns of one group, first to last inclusive, and the title its page label carries.
struct Group {
    int first;
    int last;  // last column with a heading and a rule
    const char* title;
};
// Indexed by group number minus one, as both DrawPage and TateguReportGroupTitle read it.
constexpr Group kGroups[4] = {
    {6, 19, "硝子・ガラスシール"},
    {20, 32, "建具周囲シール・充填材"},
    {33, 40, "面積計上項目"},
    {41, 47, "長さ・ヶ所計上項目"},
};

// Frame edges in mm: left 23, top 25, right 23 + 254 = 277, bottom 25 + 157 = 182.
constexpr double kL = kTateguFrameL;
constexpr double kT = kTateguFrameT;
constexpr double kR = kTateguFrameL + kTateguFrameW;
constexpr double kB = kTateguFrameT + kTateguFrameH;
constexpr double kHeadingSize = 8;
constexpr double kCellSize = 7.5;

// Draws one page: g is the column group (1 to 4) and rowPage the row page, counted from 1.
void DrawPage(PageModel& page, const TateguReportGrid& grid, int g, int rowPage,
              const PrintOptions& options, const QString& projectName)
{
    const Group& group = kGroups[g - 1];
    const int lastCol = int(grid.widths.size()) - 1;
    auto width = [&](int c) { return TateguReportWidth(grid.widths.value(c)); };

    // The key columns, then the group's columns (its data up to the grid's last column).
    QList<int> cols{0, 1, 2, 3, 4};
    // Group 4 runs on to the grid's last column, so data beyond column 47 still prints there.
    for (int c = group.first; c <= (g == 4 ? std::max(group.last, lastCol) : group.last); ++c)
        cols.append(c);

    // Frame, heading rule and row rules.
    page.setPenWidth(7);
    page.line(kL, kT, kR, kT);
    page.line(kR, kT, kR, kB);
    page.line(kR, kB, kL, kB);
    page.line(kL, kB, kL, kT);
    page.setPenWidth(4);
    // The heading band is 7 mm deep and each row 5 mm, so 30 rows fill it exactly: 7 + 5 × 30 =
    // 157, the frame height. Only the 29 inner row rules are drawn; the frame closes the last row.
    page.line(kL, kT + 7, kR, kT + 7);
    page.setPenWidth(1);
    for (int k = 1; k <= kTateguRowsPerPage - 1; ++k)
        page.line(kL, kT + 7 + 5.0 * k, kR, kT + 7 + 5.0 * k);

    // Column rules and headings; the left edge of every printed column.
    QList<double> left;
    double x = kL;
    for (int c : cols) {
        // Key columns 0 to 4 are set off by the heavier 4-width rule.
        const bool key = c <= 4;
        const double w = width(c);
        left.append(x);
        x += w;
        // Columns past group.last (only in group 4) take up space but get no rule or heading.
        if (!key && c > group.last)
            continue;
        page.setPenWidth(key ? 4 : 1);
        page.line(x, kT, x, kB);
        // Column 0 is always headed "No", whatever the grid holds there.
        const QString head = c == 0 ? QStringLiteral("No") : grid.headings.value(c);
        page.cellText(head, x - w / 2, kT + 5, kHeadingSize, PrintAlign::Centre, x - w, x);
    }

    page.titleFooter(TateguReportLabel(g, rowPage, options.WithProjectName, projectName), kL, kT,
                     kTateguFrameW, kTateguFrameH, 2, 5, options);

    // The page's rows, column by column.
    const int first = (rowPage - 1) * kTateguRowsPerPage;
    const int count = std::min(kTateguRowsPerPage, int(grid.rows.size()) - first);
    for (int j = 0; j < cols.size(); ++j) {
        const int c = cols[j];
        const double w = width(c);
        for (int n = 1; n <= count; ++n) {
            const int r = first + n - 1;
            // Row n's text sits at kT + 6.5 + 5n, so row 1 (kT + 11.5) lies within its band from
            // kT + 7 to kT + 12.
            const double y = kT + 6.5 + 5.0 * n;
            const QString text = grid.rows[r].value(c);
            // Only the horizontal bits are compared; a cell with no stored alignment prints
            // centred.
            const Qt::Alignment a =
                grid.align.value(r).value(c, Qt::AlignCenter) & Qt::AlignHorizontal_Mask;
            const double l = left[j];
            const double rule = l + w;
            if (a == Qt::AlignLeft)
                page.cellText(text, l + 1, y, kCellSize, PrintAlign::Left, l, rule);
            else if (a == Qt::AlignRight)
                page.cellText(text, rule - (c <= 4 ? 0 : 1), y, kCellSize, PrintAlign::Right, l, rule);
            else
                page.cellText(text, l + w / 2, y, kCellSize, PrintAlign::Centre, l, rule);
        }
    }
    page.pageBreak();
}

} // namespace

QString TateguReportGroupTitle(int group)
{
    return group >= 1 && group <= 4 ? QString::fromUtf8(kGroups[group - 1].title) : QString();
}

// For example, 1196 twips / 59.8 = 20 mm.
double TateguReportWidth(int twips) { return twips / 59.8; }

QString TateguReportLabel(int group, int page, bool withProjectName, const QString& projectName)
{
    // Without the project name, group 2's second page reads "建具積算   " + title + "  集計   (Page-2)".
    return (withProjectName ? projectName + QStringLiteral("       建具積算   ") : QStringLiteral("建具積算   ")) +
           TateguReportGroupTitle(group) + QStringLiteral("  集計") + QStringLiteral("   (Page-") +
           QString::number(page) + QLatin1Char(')');
}

TateguReportGrid TateguReportGridOf(const Grid& grid)
{
    TateguReportGrid out;
    for (int c = 0; c < grid.cols(); ++c) {
        // A grid with fewer than two rows has no heading row, so every heading stays empty.
        out.headings.append(grid.rows() > 1 ? grid.textMatrix(1, c) : QString());
        out.widths.append(grid.colWidth(c));
    }
    // Grid rows 0 and 1 are heading rows; data rows start at 2, so rows[0] is grid row 2.
    for (int r = 2; r < grid.rows(); ++r) {
        QStringList row;
        QList<Qt::Alignment> align;
        for (int c = 0; c < grid.cols(); ++c) {
            row.append(grid.textMatrix(r, c));
            align.append(grid.cellAlignment(r, c));
        }
        out.rows.append(row);
        out.align.append(align);
    }
    return out;
}

void DrawTateguReport(PageModel& page, const TateguReportGrid& grid, const PrintOptions& options,
                      const QString& projectName)
{
    // The two heading rows are added back so that the page count is based on the grid's full row
    // count.
    const PrintPageCounts counts =
        CountPrintPages(PrintKindTateguSekisan, int(grid.rows.size()) + 2, int(grid.widths.size()));
    // Group-major order: every row page of group 1, then every row page of group 2, and so on.
    for (int g = 1; g <= counts.columnPages; ++g)
        for (int i = 1; i <= counts.rowPages; ++i)
            DrawPage(page, grid, g, i, options, projectName);
}

void PrintTateguSekisan(PrintOutForm& form)
{
    // Only a print dialog opened from the fittings list window prints anything.
    auto* list = qobject_cast<TateguSekisanForm*>(form.Opener());
    if (!list)
        return;
    if (Msg(QStringLiteral("建具積算の集計結果を印刷します。"), kConfirmTitle, MsgButtons::OkCancel) !=
        MsgAnswer::Ok)
        return;
    // The printer is set up and the guide shown before drawing; the guide is hidden after EndJob
    // whether or not the job was sent.
    form.SetUpPrinter();
    form.ShowGuide();
    DrawTateguReport(form.Page(), TateguReportGridOf(*list->KouhoGrid), form.Options(), BukkenName);
    const bool sent = form.EndJob();
    form.HideGuide();
    // "終了" is shown only when EndJob reports the job as sent.
    if (sent)
        Msg(QStringLiteral("終了"));
}

void RunTateguPrint(TateguSekisanForm* form)
{
    if (!HasReport(PrintKindTateguSekisan))
        RegisterReport(PrintKindTateguSekisan, QStringLiteral("建具積算"), PrintTateguSekisan);
    OpenPrintOutForm(form, PrintKindTateguSekisan);
}

} // namespace tv

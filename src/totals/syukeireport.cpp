/*
 * Prints the part totals grid as a cross table. PrintSyukei checks the totals window that opened
 * the print dialog, asks the user to confirm, and then hands its grid to PrintSyukeiPages. That
 * function takes the row pages in turn and, within each one, the column pages. It draws each
 * page's frame, headings, label and cells, then ends the page with a break. The page counts come
 * from CountPrintPages for this report kind.
 */
#include "totals/syukeireport.h"

#include "platform/core/messages.h"
#include "platform/grid.h"
#include "reports/printoutform.h"
#include "store/globals.h"
#include "store/parts.h"
#include "store/text.h"
#include "totals/syukeiform.h"
#include "totals/syukeitable.h"

namespace tv {

namespace {

// Frame and bands, in millimetres.
constexpr double L = 23, T = 20, W = 254, H = 169;
constexpr double kRowH = 4.5;
constexpr double kColW = 25.5;
constexpr int kRowsPerPage = 29;
constexpr int kColsPerPage = 8;
constexpr double kHeadSize = 9;
constexpr double kCellSize = 8.5;  // printed at 8 whole points

// The quantity columns start after the two label columns, which end at L + 50. So k = 0 gives 73
// mm, and k = 8 gives 277 mm, the frame's right edge (23 + 254).
double ColX(int k) { return L + 50 + kColW * k; }

void FrameAndHeadings(PageModel& page, const Grid& grid, bool firstPage)
{
    page.setPenWidth(7);
    page.line(L, T, L + W, T);
    page.line(L + W, T, L + W, T + H);
    page.line(L + W, T + H, L, T + H);
    page.line(L, T + H, L, T);
    page.setPenWidth(4);
    // Heavy rules close the heading bands at T + 38. Below that, 29 rows of 4.5 mm take 130.5 of
    // the 131 mm left in the frame.
    for (double y : {T + 5, T + 10, T + 33, T + 38})
        page.line(L, y, L + W, y);
    page.setPenWidth(1);
    // The 28 thin rules between the 29 table rows.
    for (int k = 1; k < kRowsPerPage; ++k)
        page.line(L, T + 38 + kRowH * k, L + W, T + 38 + kRowH * k);
    page.setPenWidth(4);
    page.line(L + 41, T, L + 41, T + H);
    page.line(L + 50, T, L + 50, T + H);
    page.setPenWidth(1);
    for (int k = 1; k < kColsPerPage; ++k)
        page.line(ColX(k), T, ColX(k), T + H);

    page.cellText(QStringLiteral("工種"), L + 20, T + 9, kHeadSize, PrintAlign::Centre, L, L + 41);
    page.cellText(QStringLiteral("項目名"), L + 20, T + 23.5, kHeadSize, PrintAlign::Centre, L, L + 41);
    page.cellText(QStringLiteral("区画名称・図面名"), L + 20, T + 37, kHeadSize, PrintAlign::Centre, L,
                  L + 41);
    // The cell at row 3, column 1 goes into the narrow column between L + 41 and L + 50, and only
    // on the page that is first in both directions.
    const QString baisu = TrimSpaces(grid.textMatrix(3, 1));
    if (firstPage && !baisu.isEmpty())
        page.cellText(baisu, L + 45, T + 37, kHeadSize, PrintAlign::Centre, L + 41, L + 50);
}

} // namespace

void PrintSyukeiPages(PageModel& page, const Grid& grid, const QString& partName,
                      const PrintOptions& options, const QString& projectName,
                      const SyukeiWrapFn& wrap)
{
    // An empty function falls back to WrapPrintText.
    const SyukeiWrapFn wrapText = wrap ? wrap : SyukeiWrapFn(WrapPrintText);
    const PrintPageCounts counts = CountPrintPages(PrintKindSyukei, grid);
    const auto cell = [&](int r, int c) { return TrimSpaces(grid.textMatrix(r, c)); };
    for (int i = 1; i <= counts.rowPages; ++i) {
        // Page i covers 29 grid rows counted from kSyukeiFirstRow, so page 2 starts 29 rows later.
        // The last page stops at the grid's last row.
        const int r1 = kSyukeiFirstRow + kRowsPerPage * (i - 1);
        const int r2 = std::min(r1 + kRowsPerPage - 1, grid.rows() - 1);
        for (int m = 1; m <= counts.columnPages; ++m) {
            // Columns are cut the same way, 8 per page from kSyukeiFirstCol, with the last page
            // stopping at the grid's last column.
            const int c1 = kSyukeiFirstCol + kColsPerPage * (m - 1);
            const int c2 = std::min(c1 + kColsPerPage - 1, grid.cols() - 1);
            FrameAndHeadings(page, grid, i == 1 && m == 1);

            QString label = options.WithProjectName ? projectName + QStringLiteral("       ") : QString();
            // For example, page 2-3 of part X is labelled "X  集計   (Page2-3)", with the project
            // name and seven spaces in front when the options ask for it.
            label += partName + QStringLiteral("  集計") + QStringLiteral("   (Page")
                     + QString::number(i) + QLatin1Char('-') + QString::number(m) + QLatin1Char(')');
            page.titleFooter(label, L, T, W, H, 2, 5, options);

            for (int c = c1; c <= c2; ++c) {
                const int k = c - c1;
                const double l = ColX(k);
                const double r = ColX(k + 1);
                page.cellText(cell(0, c), l + 12.75, T + 4, kCellSize, PrintAlign::Centre, l, r);
                page.cellText(cell(1, c), l + 12.75, T + 9, kCellSize, PrintAlign::Centre, l, r);
                // Row 2 is wrapped untrimmed at 1500 twips, and each line is trimmed afterwards.
                // At most six lines print, 3.6 mm apart. When there are more, the sixth line ends
                // with ～.
                const QStringList lines = wrapText(grid.textMatrix(2, c), 1500, QStringLiteral("Koumoku"));
                for (int j = 0; j < lines.size() && j < 6; ++j) {
                    QString line = TrimSpaces(lines[j]);
                    if (j == 5 && lines.size() > 6)
                        line += QStringLiteral("～");
                    page.cellText(line, l + 1, T + 14.5 + 3.6 * j, kCellSize, PrintAlign::Left, l, r);
                }
                // Row 3 of each column prints only on the first row page.
                if (i == 1)
                    page.cellText(cell(3, c), l + 23.5, T + 37, kCellSize, PrintAlign::Right, l, r);
            }
            // n runs from 1 to 29, so each text sits 0.5 mm above the rule under its row.
            for (int r = r1; r <= r2; ++r) {
                const int n = r - r1 + 1;
                const double y = T + 38 + kRowH * n - 0.5;
                page.cellText(cell(r, 0), L + 1, y, kCellSize, PrintAlign::Left, L, L + 41);
                page.cellText(cell(r, 1), L + 45, y, kCellSize, PrintAlign::Centre, L + 41, L + 50);
                for (int c = c1; c <= c2; ++c) {
                    const double l = ColX(c - c1);
                    page.cellText(cell(r, c), l + 23.5, y, kCellSize, PrintAlign::Right, l, l + kColW);
                }
            }
            page.pageBreak();
        }
    }
}

void PrintSyukei(PrintOutForm& form)
{
    auto* opener = qobject_cast<SyukeiForm*>(form.Opener());
    if (!opener)
        return;
    // When bunrui() is 2, the part and row checks are skipped and only the fittings confirmation
    // is asked.
    const bool tategu = opener->bunrui() == 2;
    const QString bui = opener->buiText();
    if (!tategu) {
        if (bui.isEmpty()) {
            Msg(QStringLiteral("部位が選択されていません"));
            return;
        }
        // A grid with no rows past kSyukeiFirstRow has no body to print.
        if (opener->HyojiGrid->rows() <= kSyukeiFirstRow) {
            Msg(QStringLiteral("区画が選択されていません"));
            return;
        }
        if (Msg(bui + QStringLiteral("の集計結果を印刷します。"), kConfirmTitle, MsgButtons::OkCancel)
            != MsgAnswer::Ok)
            return;
    } else if (Msg(QStringLiteral("建具積算の集計結果を印刷します。"), kConfirmTitle,
                   MsgButtons::OkCancel) != MsgAnswer::Ok) {
        return;
    }
    // The printer is set up and the guide shown before any page is drawn. The guide is hidden
    // after EndJob whether or not the job was sent.
    form.SetUpPrinter();
    form.ShowGuide();
    // The fittings have no part of their own: their pages are labelled as the estimate.
    PrintSyukeiPages(form.Page(), *opener->HyojiGrid, tategu ? kTateguBuiName : bui, form.Options(),
                     BukkenName);
    // A job that could not be sent has been reported; "終了" would tell the user otherwise.
    const bool sent = form.EndJob();
    form.HideGuide();
    if (sent)
        Msg(QStringLiteral("終了"));
}

void RegisterSyukeiReport()
{
    // Links report kind PrintKindSyukei to its title and to PrintSyukei.
    RegisterReport(PrintKindSyukei, QStringLiteral("部位別集計"), PrintSyukei);
}

} // namespace tv

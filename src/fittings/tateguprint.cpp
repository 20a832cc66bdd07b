#include "fittings/tateguprint.h"

#include "fittings/tategusekisanform.h"
#include "platform/grid.h"

#include <algorithm>

namespace tv {

namespace {

struct Group {
    int first;
    int last;  // last column with a heading and a rule
    const char* title;
};
constexpr Group kGroups[4] = {
    {6, 19, "硝子・ガラスシール"},
    {20, 32, "建具周囲シール・充填材"},
    {33, 40, "面積計上項目"},
    {41, 47, "長さ・ヶ所計上項目"},
};

constexpr double kL = kTateguFrameL;
constexpr double kT = kTateguFrameT;
constexpr double kR = kTateguFrameL + kTateguFrameW;
constexpr double kB = kTateguFrameT + kTateguFrameH;

} // namespace

QString TateguReportGroupTitle(int group)
{
    return group >= 1 && group <= 4 ? QString::fromUtf8(kGroups[group - 1].title) : QString();
}

double TateguReportWidth(int twips) { return twips / 59.8; }

TateguReportGrid TateguReportGridOf(const Grid& grid)
{
    TateguReportGrid out;
    for (int c = 0; c < grid.cols(); ++c) {
        out.headings.append(grid.rows() > 1 ? grid.textMatrix(1, c) : QString());
        out.widths.append(grid.colWidth(c));
    }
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

QList<TateguReportPage> BuildTateguReportPages(const TateguReportGrid& grid, bool withProjectName,
                                               const QString& projectName)
{
    const int dataRows = int(grid.rows.size());
    const int rowPages = std::max(1, (dataRows + kTateguRowsPerPage - 1) / kTateguRowsPerPage);
    const int lastCol = int(grid.widths.size()) - 1;
    auto width = [&](int c) { return TateguReportWidth(grid.widths.value(c)); };

    QList<TateguReportPage> pages;
    for (int g = 1; g <= 4; ++g) {
        const Group& group = kGroups[g - 1];
        // The key columns, then the group's columns (its data up to the grid's last column).
        QList<int> cols{0, 1, 2, 3, 4};
        for (int c = group.first; c <= (g == 4 ? std::max(group.last, lastCol) : group.last); ++c)
            cols.append(c);

        for (int i = 1; i <= rowPages; ++i) {
            TateguReportPage page;
            page.group = g;
            page.rowPage = i;
            page.label = (withProjectName ? projectName + QStringLiteral("       建具積算   ")
                                          : QStringLiteral("建具積算   ")) +
                         QString::fromUtf8(group.title) + QStringLiteral("  集計") +
                         QStringLiteral("   (Page-") + QString::number(i) + QLatin1Char(')');

            // Frame, heading rule and row rules.
            page.lines.append({kL, kT, kR, kT, 7});
            page.lines.append({kR, kT, kR, kB, 7});
            page.lines.append({kR, kB, kL, kB, 7});
            page.lines.append({kL, kB, kL, kT, 7});
            page.lines.append({kL, kT + 7, kR, kT + 7, 4});
            for (int k = 1; k <= 29; ++k)
                page.lines.append({kL, kT + 7 + 5.0 * k, kR, kT + 7 + 5.0 * k, 1});

            // Column rules and headings; the left edge of every printed column.
            QList<double> left;
            double x = kL;
            for (int c : cols) {
                const bool key = c <= 4;
                const double w = width(c);
                left.append(x);
                x += w;
                if (key || c <= group.last) {
                    page.lines.append({x, kT, x, kB, key ? 4 : 1});
                    const QString head = c == 0 ? QStringLiteral("No") : grid.headings.value(c);
                    page.texts.append({head, x - w / 2, kT + 5, 8, 0});
                }
            }

            // The page's rows.
            const int first = (i - 1) * kTateguRowsPerPage;
            for (int n = 1; n <= kTateguRowsPerPage && first + n - 1 < dataRows; ++n) {
                const QStringList& row = grid.rows[first + n - 1];
                const double y = kT + 6.5 + 5.0 * n;
                for (int j = 0; j < cols.size(); ++j) {
                    const int c = cols[j];
                    const QString text = row.value(c);
                    if (text.isEmpty())
                        continue;
                    const double w = width(c);
                    const Qt::Alignment a =
                        grid.align.value(first + n - 1).value(c, Qt::AlignCenter) & Qt::AlignHorizontal_Mask;
                    if (a == Qt::AlignLeft)
                        page.texts.append({text, left[j] + 1, y, 7.5, 1});
                    else if (a == Qt::AlignRight)
                        page.texts.append({text, left[j] + w - (c <= 4 ? 0 : 1), y, 7.5, 2});
                    else
                        page.texts.append({text, left[j] + w / 2, y, 7.5, 0});
                }
            }
            pages.append(page);
        }
    }
    return pages;
}

void RunTateguPrint(TateguSekisanForm* form)
{
    // The print dialog is not part of the program yet.
    Q_UNUSED(form);
}

} // namespace tv

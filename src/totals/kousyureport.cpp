/*
 * Draws the work-type totals report and the comparison report onto a PageModel. RunReport sets up
 * the printer and asks for confirmation. It then draws the rows of the opener's HyojiGrid through
 * DrawKousyuReport and ends the job. ReportRun holds the page number and the line index on the
 * page: begin draws the first frame and label, row prints one grid row and its 仕様 lines, and
 * advance starts a new framed, labelled page after 35 lines. The two layout functions differ only
 * in their columns, dividers and page label.
 */
#include "totals/kousyureport.h"

#include "platform/core/messages.h"
#include "platform/grid.h"
#include "reports/printoutform.h"
#include "store/globals.h"
#include "store/text.h"
#include "totals/syukeikousyugrid.h"

#include <algorithm>

namespace tv {

namespace {

constexpr double kLeft = 20;
constexpr double kTop = 23;
constexpr double kWidth = 264;
constexpr double kHeight = 162.5;
constexpr double kHeadingRule = 28;   // under the heading row
constexpr double kPitch = 4.5;
constexpr int kLinesPerPage = 35;
constexpr double kSiyouX = 98;
constexpr double kWrapWidth = 4250;   // twips
constexpr int kHeadingSize = 10;
constexpr double kLineSize = 8.5;
const QString kPrintTitle = QStringLiteral("印刷");

double LineY(int n) { return kTop + 5 + kPitch + kPitch * n - 0.5; }

// Each entry is grid column, heading, heading centre and text position; for example the quantity
// heading is centred at 175 and its figures end at 183.
QList<KousyuReportColumn> BaseColumns()
{
    return {
        {ColKousyu, QStringLiteral("工  種"), 17.5, 2, PrintAlign::Left},
        {ColName, QStringLiteral("名   称"), 65, 37, PrintAlign::Left},
        {ColSuryo, QStringLiteral("数量"), 175, 183, PrintAlign::Right},
        {ColTani, QStringLiteral("単位"), 190, 190, PrintAlign::Centre},
    };
}

class ReportRun {
public:
    ReportRun(PageModel& page, const KousyuReportLayout& layout, const PrintOptions& options)
        : page_(page), layout_(layout), options_(options)
    {
    }

    // Must run before the first row, because it draws the first frame and label.
    void begin()
    {
        pageNo_ = 1;
        frame();
        label();
        n_ = 0;
    }

    void row(const QStringList& cells)
    {
        // The page model prints the size at the whole point the printer takes.
        for (const KousyuReportColumn& c : layout_.columns)
            text(cells.value(c.gridCol), c.textX, LineY(n_), kLineSize, c.align);
        // A 仕様 containing ":" is split at each ":" into one line per part, and any other 仕様 is
        // broken by wrap_. For "A:B", A goes on the row's line and B on the next, and the
        // following row starts one line further down. The other columns print only on the first
        // line.
        const QString siyou = cells.value(ColSiyou);
        QStringList parts;
        if (siyou.contains(QLatin1Char(':')))
            parts = siyou.split(QLatin1Char(':'));
        else
            parts = wrap_(siyou);
        for (int k = 0; k < parts.size(); ++k) {
            const QString part = TrimSpaces(parts.at(k));
            // An empty part prints nothing and skips its advance along with it.
            if (part.isEmpty())
                continue;
            text(part, kSiyouX, LineY(n_), kLineSize, PrintAlign::Left);
            if (k != parts.size() - 1)
                advance();
        }
        advance();
    }

    SiyouWrapFn wrap_;

private:
    void advance()
    {
        if (++n_ < kLinesPerPage)
            return;
        n_ = 0;
        page_.pageBreak();
        frame();
        ++pageNo_;
        label();
    }

    void frame()
    {
        const double right = kLeft + kWidth;
        const double bottom = kTop + kHeight;
        page_.setPenWidth(7);
        page_.line(kLeft, kTop, right, kTop);
        page_.line(right, kTop, right, bottom);
        page_.line(right, bottom, kLeft, bottom);
        page_.line(kLeft, bottom, kLeft, kTop);
        page_.setPenWidth(4);
        page_.line(kLeft, kHeadingRule, right, kHeadingRule);
        page_.setPenWidth(1);
        // Draws 34 thin rules at 28 + 4.5·r; the last is at 181, which leaves the 35th line
        // between 181 and the bottom at 185.5.
        for (int r = 1; r < kLinesPerPage; ++r)
            page_.line(kLeft, kHeadingRule + kPitch * r, right, kHeadingRule + kPitch * r);
        for (double x : layout_.dividers)
            page_.line(kLeft + x, kTop, kLeft + x, bottom);
        QList<KousyuReportColumn> headed = layout_.columns;
        // The 仕様 heading is inserted third, after 工種 and 名称, in both layouts.
        headed.insert(2, KousyuReportColumn{ColSiyou, QStringLiteral("仕   様"), 130, kSiyouX, PrintAlign::Left});
        for (const KousyuReportColumn& c : headed)
            text(c.heading, c.headingX, kTop + 4, kHeadingSize, PrintAlign::Centre);
    }

    // A text at x millimetres from the frame's left, kept between the dividers around x.
    void text(const QString& text, double x, double y, double size, PrintAlign align)
    {
        // Finds the dividers on either side of x. The 仕様 at x 98 with dividers 35, 95, 165 is kept
        // between 95 and 165, which is 115 to 185 on the page after kLeft is added.
        double left = 0;
        double right = kWidth;
        for (double d : layout_.dividers) {
            if (d <= x)
                left = std::max(left, d);
            else
                right = std::min(right, d);
        }
        page_.cellText(text, kLeft + x, y, size, align, kLeft + left, kLeft + right);
    }

    void label()
    {
        page_.titleFooter(layout_.label(pageNo_), kLeft, kTop, kWidth, kHeight, 1.5, 4, options_);
    }

    PageModel& page_;
    const KousyuReportLayout& layout_;
    const PrintOptions& options_;
    int pageNo_ = 1;
    int n_ = 0;
};

GridRows OpenerRows(PrintOutForm& form)
{
    // Looks only at direct children of the opener; with no opener or no grid the rows are empty,
    // and the report is a single framed page with no lines.
    QWidget* opener = form.Opener();
    const Grid* grid =
        opener ? opener->findChild<Grid*>(QStringLiteral("HyojiGrid"), Qt::FindDirectChildrenOnly) : nullptr;
    return grid ? GridRowsOf(grid) : GridRows{};
}

void RunReport(PrintOutForm& form, const QString& question, const KousyuReportLayout& layout)
{
    form.SetUpPrinter();
    // On cancel nothing is drawn, though the printer has already been set up.
    if (Msg(question, kConfirmTitle, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    form.ShowGuide();
    DrawKousyuReport(form.Page(), OpenerRows(form), layout, form.Options());
    form.HideGuide();
    // "終了" is shown only when EndJob reports success.
    if (form.EndJob())
        Msg(QStringLiteral("終了"), kPrintTitle, MsgButtons::Ok);
}

} // namespace

KousyuReportLayout SyukeiKousyuReportLayout(bool withProjectName, const QString& projectName)
{
    KousyuReportLayout layout;
    layout.columns = BaseColumns();
    layout.dividers = {35, 95, 165, 185, 195};
    // The project name and six spaces come before the label only when withProjectName is set.
    const QString head = withProjectName ? projectName + QStringLiteral("      ") : QString();
    layout.label = [head](int page) {
        return head + QStringLiteral("工種別集計     (Page") + QString::number(page) + QLatin1Char(')');
    };
    return layout;
}

KousyuReportLayout HikakuReportLayout()
{
    KousyuReportLayout layout;
    layout.columns = BaseColumns();
    layout.columns.append({ColHikaku, QStringLiteral("比較数量"), 205, 211, PrintAlign::Right});
    layout.columns.append({ColZougen, QStringLiteral("増減"), 223, 228, PrintAlign::Right});
    layout.dividers = {35, 95, 165, 185, 195, 215, 230};
    layout.label = [](int page) {
        return QStringLiteral("比較数量     (Page") + QString::number(page) + QLatin1Char(')');
    };
    return layout;
}

QStringList WrapReportSiyou(const QString& text) { return WrapPrintText(text, kWrapWidth, QStringLiteral("Kousyu")); }

void DrawKousyuReport(PageModel& page, const GridRows& rows, const KousyuReportLayout& layout,
                      const PrintOptions& options, const SiyouWrapFn& wrap)
{
    ReportRun run(page, layout, options);
    // An empty wrap function falls back to the dialog's wrap.
    run.wrap_ = wrap ? wrap : SiyouWrapFn(WrapReportSiyou);
    run.begin();
    // Starts at row 1, because row 0 holds the grid's headings.
    for (qsizetype r = 1; r < rows.size(); ++r)
        run.row(rows.at(r));
    // A page break after the last row closes its page.
    page.pageBreak();
}

void PrintSyukeiKousyu(PrintOutForm& form)
{
    const PrintOptions options = form.Options();
    RunReport(form, QStringLiteral("集計結果を印刷します。"),
              SyukeiKousyuReportLayout(options.WithProjectName, BukkenName));
}

void PrintHikakuSuryo(PrintOutForm& form)
{
    RunReport(form, QStringLiteral("比較数量表を印刷します。"), HikakuReportLayout());
}

void RegisterKousyuReports()
{
    RegisterReport(PrintKindSyukeiKousyu, QStringLiteral("工種別集計"), PrintSyukeiKousyu);
    RegisterReport(PrintKindHikakuSuryo, QStringLiteral("比較数量"), PrintHikakuSuryo);
}

} // namespace tv

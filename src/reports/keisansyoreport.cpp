#include "reports/keisansyoreport.h"

#include "platform/core/messages.h"
#include "reports/keisansyo.h"
#include "reports/printoutform.h"
#include "store/globals.h"

namespace tv {

namespace {

constexpr double kLeft = 20;
constexpr double kTop = 23;
constexpr double kWidth = 264;
constexpr double kHeight = 167;
constexpr double kColumnWidth = 66;
constexpr int kColumns = 4;
constexpr int kRows = 36;
constexpr double kWrapWidth = 3200;

// Where the printing of one entry stands. A column or page that has been taken is begun
// (page frame and label, column title) only when something is put into it, so an entry
// never ends with an empty page or a title over nothing.
class EntryPrinter {
public:
    EntryPrinter(PageModel& page, const KeisanSyoRec& entry, const PrintOptions& options,
                 const QString& projectName, PrintWrapFn wrap)
        : page_(page), entry_(entry), options_(options), project_(projectName),
          wrap_(std::move(wrap))
    {
    }

    void run()
    {
        for (qsizetype gi = 0; gi < entry_.Groups.size(); ++gi) {
            const KeisanSyoGroupRec& g = entry_.Groups[gi];
            if (g.Texts.isEmpty())
                continue;
            group_ = &g;
            titleDone_ = false;
            row_ = 1;
            printRows();
            if (gi != entry_.Groups.size() - 1)
                nextColumn();
        }
    }

private:
    double left() const { return kLeft + kColumnWidth * column_; }
    double right() const { return left() + kColumnWidth; }

    // Starts the page and the column title when they are still to do.
    void begin()
    {
        if (!pageStarted_) {
            if (page_.pageOpen())
                page_.pageBreak();
            drawFrame();
            pageStarted_ = true;
        }
        if (!titleDone_) {
            page_.cellText(group_->Title, left() + 33, 27, 10, PrintAlign::Centre, left(), right());
            titleDone_ = true;
        }
    }

    void drawFrame()
    {
        page_.beginPage();
        page_.setPenWidth(7);
        page_.line(kLeft, kTop, kLeft + kWidth, kTop);
        page_.line(kLeft + kWidth, kTop, kLeft + kWidth, kTop + kHeight);
        page_.line(kLeft + kWidth, kTop + kHeight, kLeft, kTop + kHeight);
        page_.line(kLeft, kTop + kHeight, kLeft, kTop);
        page_.setPenWidth(4);
        page_.line(kLeft, 28, kLeft + kWidth, 28);
        page_.setPenWidth(2);
        for (int c = 1; c < kColumns; ++c) {
            const double x = kLeft + kColumnWidth * c;
            page_.line(x, kTop, x, kTop + kHeight);
        }
        QString label = entry_.Name + QStringLiteral("   (Page") + QString::number(pageNo_) +
                        QLatin1Char(')');
        if (options_.WithProjectName)
            label = project_ + QStringLiteral("    ") + label;
        page_.titleFooter(label, kLeft, kTop, kWidth, kHeight, 2, 4, options_);
    }

    void nextColumn()
    {
        ++column_;
        if (column_ >= kColumns) {
            column_ = 0;
            ++pageNo_;
            pageStarted_ = false;
        }
        row_ = 1;
        titleDone_ = false;
    }

    // A block is an item set's rows, ending with its subtotal (a block without one ends
    // where the item lines of the next begin, or with the group). Every part of a block on
    // one page that holds a marked term is followed on that page by the note: under the
    // subtotal (the blank row follows it) or the block's last term, and, where a page break
    // cuts the block, on the page's last row, the block going on on the next page. So no
    // row of a marked part takes the page's last row, and a note never stands on a page
    // without the terms it speaks for.
    void printRows()
    {
        // The part of the block in hand on this page holds a marked term.
        bool noteDue = false;
        for (qsizetype k = 0; k < group_->Texts.size(); ++k) {
            const QString mark = k < group_->Marks.size() ? group_->Marks[k] : QString();
            const bool item = mark == kItemMark;
            const bool leftOut = group_->IsLeftOut(k);
            // A block without a subtotal ends where the item lines of the next begin.
            if (noteDue && item) {
                printNote();
                advance(1);
                noteDue = false;
            }
            const QStringList lines = wrap_(KeisanSyoRowText(*group_, k), kWrapWidth, mark);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // The page's last row would leave a marked part no row for its note: the
                // note takes it (when the part so far is marked) and the row goes on.
                if (onLastRowOfPage() && (noteDue || leftOut)) {
                    if (noteDue)
                        printNote();
                    noteDue = false;
                    advance(1);
                }
                begin();
                const double y = KeisanSyoRowY(row_);
                if (i == 0 && item)
                    page_.cellText(kItemMark, left() + 2, y, 9, PrintAlign::Centre, left(), left() + 5);
                if (i == 0 && item)
                    page_.cellText(lines[i], left() + 5, y, 9, PrintAlign::Left, left() + 5, right());
                else if (item)
                    page_.cellText(lines[i], left() + 61, y, 9, PrintAlign::Right, left(), right());
                else  // a term or a subtotal: its figures are never cut
                    page_.cellText(lines[i], left() + 64, y, 9, PrintAlign::Right, left(), right(), true);
                noteDue = noteDue || leftOut;
                const bool subtotal = lines[i].contains(QStringLiteral("小計"));
                if (subtotal) {
                    // A double rule along the top edge of the subtotal line.
                    page_.setPenWidth(2);
                    page_.line(left(), y - 3.25, left() + kColumnWidth, y - 3.25);
                    page_.line(left(), y - 2.75, left() + kColumnWidth, y - 2.75);
                }
                // The note stands on the row under the subtotal, above its blank row.
                if (noteDue && mark == kSubtotalMark) {
                    advance(1);
                    printNote();
                    noteDue = false;
                }
                // A subtotal leaves one blank row; on row 35 or 36 it ends its column.
                advance(subtotal ? 2 : 1);
            }
        }
        // The group's last block had no subtotal.
        if (noteDue)
            printNote();
    }

    bool onLastRowOfPage() const { return column_ == kColumns - 1 && row_ == kRows; }

    // Moves rows down; past the last row of a column to the first of the next.
    void advance(int rows)
    {
        row_ += rows;
        if (row_ > kRows)
            nextColumn();
    }

    // The note on the marked terms, on the current row, placed as a term is.
    void printNote()
    {
        begin();
        page_.cellText(kKeisanSyoLeftOutNote, left() + 64, KeisanSyoRowY(row_), 9, PrintAlign::Right,
                       left(), right());
    }

    PageModel& page_;
    const KeisanSyoRec& entry_;
    const PrintOptions& options_;
    QString project_;
    PrintWrapFn wrap_;
    const KeisanSyoGroupRec* group_ = nullptr;
    int pageNo_ = 1;
    int column_ = 0;
    int row_ = 1;
    bool pageStarted_ = false;
    bool titleDone_ = false;
};

} // namespace

void PrintKeisanSyoEntry(PageModel& page, const KeisanSyoRec& entry, const PrintOptions& options,
                         const QString& projectName, const PrintWrapFn& wrap)
{
    EntryPrinter printer(page, entry, options, projectName, wrap ? wrap : PrintWrapFn(WrapPrintText));
    printer.run();
}

void PrintKeisanSyo(PrintOutForm& form)
{
    form.SetUpPrinter();
    if (Msg(QStringLiteral("印刷を開始します。"), kConfirmTitle, MsgButtons::OkCancel) ==
        MsgAnswer::Cancel)
        return;
    form.ShowGuide();
    const PrintOptions options = form.Options();
    PageModel& page = form.Page();
    const QStringList names = form.SelectedEntries();
    const QList<int> ids = form.SelectedIds();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A chosen entry that was not built prints nothing in its place.
        const int index = KeisanSyoEntryAt(ids.value(i, -1), names[i]);
        if (index < 0)
            continue;
        PrintKeisanSyoEntry(page, KeisanSyoList[index], options, BukkenName);
        page.pageBreak();
    }
    // A job that could not be sent has been reported; "終了" would tell the user otherwise.
    const bool sent = form.EndJob();
    form.HideGuide();
    if (sent)
        Msg(QStringLiteral("終了"));
}

void RegisterKeisanSyoReport()
{
    RegisterReport(PrintKindKeisanSyo, QStringLiteral("計算書"), PrintKeisanSyo);
}

} // namespace tv

#include "reports/pagemodel.h"

#include "platform/formparts.h"
#include "platform/grid.h"
#include "store/text.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace tv {

namespace {

// Whole twips, halves to the even neighbour (the default rounding mode).
int WholeTwips(double twips) { return int(std::nearbyint(twips)); }

QChar kVoicedMark(0xFF9E);
QChar kSemiVoicedMark(0xFF9F);

int PagesFor(int count, int perPage)
{
    if (count <= 0)
        return 1;
    return (count + perPage - 1) / perPage;
}

} // namespace

QStringList PrintPage::texts() const
{
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text)
            out.append(item.text);
    return out;
}

const PageItem* PrintPage::findText(const QString& text) const
{
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

QList<PageItem> PrintPage::lines() const
{
    QList<PageItem> out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Line)
            out.append(item);
    return out;
}

QFont PrintFont(int size)
{
    // Sized in twips: a point is 20 twips.
    QFont font(kPrintFontName);
    font.setPixelSize(std::max(1, size * 20));
    font.setBold(false);
    font.setItalic(false);
    // Glyphs straight from the character map, so a PDF reader finds every character
    // again (a shaped digit after a Latin letter would lose its text).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double PrintTextWidth(const QString& text, int size)
{
    return QFontMetricsF(PrintFont(size)).horizontalAdvance(text);
}

int WholePoints(double size) { return int(std::nearbyint(size)); }

PageModel::PageModel(TextWidthFn width) : width_(std::move(width))
{
    if (!width_)
        width_ = PrintTextWidth;
}

PrintPage& PageModel::current()
{
    if (!open_) {
        pages_.append(PrintPage());
        open_ = true;
    }
    return pages_.last();
}

void PageModel::beginPage() { current(); }

void PageModel::pageBreak() { open_ = false; }

void PageModel::line(double x1, double y1, double x2, double y2)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    item.x1 = (x1 - kLineShiftX) * kTwipsPerMm;
    item.y1 = (y1 - kLineShiftY) * kTwipsPerMm;
    item.x2 = (x2 - kLineShiftX) * kTwipsPerMm;
    item.y2 = (y2 - kLineShiftY) * kTwipsPerMm;
    item.pen = pen_;
    current().items.append(item);
}

void PageModel::text(const QString& text, double x, double y, double size, PrintAlign align)
{
    const int points = WholePoints(size);
    const double w = text.isEmpty() ? 0.0 : width_(text, points);
    double shift = 0.0;
    if (align == PrintAlign::Centre)
        shift = w / 2.0;
    else if (align == PrintAlign::Right)
        shift = w;
    curX_ = WholeTwips(x * kTwipsPerMm - shift - kTextShiftX * kTwipsPerMm);
    curY_ = WholeTwips(y * kTwipsPerMm - size / 6.0 - kTextShiftY * kTwipsPerMm);
    if (text.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.text = text;
    item.x = curX_;
    item.y = curY_;
    item.size = points;
    current().items.append(item);
}

void PageModel::titleFooter(const QString& label, double left, double top, double width,
                            double height, double labelGap, double companyGap,
                            const PrintOptions& options)
{
    if (options.TitleLeft)
        text(label, left, top - labelGap, kTitleFontSize, PrintAlign::Left);
    else
        text(label, left + width / 2.0, top - labelGap, kTitleFontSize, PrintAlign::Centre);
    if (!options.WithCompanyName)
        return;
    const double y = top + height + companyGap;
    if (options.CompanyLeft)
        text(options.CompanyText, left, y, kTitleFontSize, PrintAlign::Left);
    else if (options.CompanyCentre)
        text(options.CompanyText, left + width / 2.0, y, kTitleFontSize, PrintAlign::Centre);
    else
        text(options.CompanyText, left + width, y, kTitleFontSize, PrintAlign::Right);
}

double ScreenTextWidth(const QString& text)
{
    static const QFont font = MakeFont(9, false, false);
    return QFontMetricsF(font).horizontalAdvance(text) * kTwipsPerPixel;
}

QStringList WrapRowText(const QString& text, double width, const ScreenWidthFn& measure)
{
    QStringList lines{QString()};
    for (const QChar ch : text) {
        QString& cur = lines.last();
        // A sound mark stays with the character it belongs to, however wide the line.
        if (ch == kVoicedMark || ch == kSemiVoicedMark) {
            cur.append(ch);
            continue;
        }
        const QString before = cur;
        cur.append(ch);
        if (!before.isEmpty() && measure(cur) > width) {
            cur = before;
            lines.append(QString(ch));
        }
    }
    if (lines.size() == 1) {
        QString one = RemoveCrLf(text);
        for (int blanks = 0; blanks < 51 && !(measure(one) > width); ++blanks)
            one.append(QLatin1Char(' '));
        lines[0] = one;
    }
    return lines;
}

QStringList WrapPrintText(const QString& text, double width, const QString& mark)
{
    if (mark != QStringLiteral("○") && mark != QStringLiteral("Koumoku") &&
        mark != QStringLiteral("Kousyu"))
        return {TrimSpaces(text)};
    return WrapRowText(text, width, ScreenTextWidth);
}

PrintPageCounts CountPrintPages(int kind, int gridRows, int gridCols)
{
    PrintPageCounts counts;
    if (kind == 1) {
        counts.columnPages = PagesFor(gridCols - 3, 8);
        counts.rowPages = PagesFor(gridRows - 5, 29);
    } else if (kind == 3) {
        counts.columnPages = 4;
        counts.rowPages = PagesFor(gridRows - 2, 30);
    }
    return counts;
}

PrintPageCounts CountPrintPages(int kind, const Grid& grid)
{
    return CountPrintPages(kind, grid.rows(), grid.cols());
}

} // namespace tv

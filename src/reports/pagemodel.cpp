/*
 * Records print output as plain page data. PageModel converts positions in millimetres into
 * twip-based text and line items on a list of PrintPage records, and opens a page only when the
 * first item after a break is drawn. Text widths come from a measuring function; by default this
 * is a print font sized so its pixels are twips. cellText uses that measure to keep a text inside
 * its cell, first by shrinking the font and then by cutting it with kFitTextEllipsis through
 * FitTextToWidth. The file also wraps row texts by screen width for the sheet and its print, and
 * counts the pages a grid prints on for two report kinds.
 */
#include "reports/pagemodel.h"

#include "platform/formparts.h"
#include "platform/grid.h"
#include "store/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <cmath>

namespace tv {

namespace {

// Whole twips, halves to the even neighbour (the default rounding mode).
int WholeTwips(double twips) { return int(std::nearbyint(twips)); }

QChar kVoicedMark(0xFF9E);
QChar kSemiVoicedMark(0xFF9F);

// How far a text of width w starts left of the x it is aligned about.
double AlignShift(double w, PrintAlign align)
{
    if (align == PrintAlign::Centre)
        return w / 2.0;
    return align == PrintAlign::Right ? w : 0.0;
}

// The half-width space and the full-width ideographic space (U+3000) count as blanks.
bool IsBlank(QChar ch) { return ch == QLatin1Char(' ') || ch == QChar(0x3000); }

// Without the blanks (half and full width) at either end.
QString TrimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    // A text made only of blanks gives an empty string.
    return text.mid(b, e - b);
}

QString TrimBlanksAtEnd(const QString& text)
{
    qsizetype e = text.size();
    while (e > 0 && IsBlank(text[e - 1]))
        --e;
    return text.left(e);
}

int PagesFor(int count, int perPage)
{
    // An empty or negative count still takes one page. Otherwise this is a ceiling division; for
    // example, 30 rows at 29 per page give 2 pages.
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

// Returns the first text item equal to text. The pointer points into items and stays valid only
// while the page is not changed.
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
    // At least one pixel, so a zero or negative size still makes a usable font.
    font.setPixelSize(std::max(1, size * 20));
    font.setBold(false);
    font.setItalic(false);
    // Glyphs straight from the character map, so a PDF reader finds every character
    // again (a shaped digit after a Latin letter would lose its text).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Because the font's pixels are twips, the advance is a width in twips.
double PrintTextWidth(const QString& text, int size)
{
    return QFontMetricsF(PrintFont(size)).horizontalAdvance(text);
}

// Half sizes round to the even neighbour, as WholeTwips does.
int WholePoints(double size) { return int(std::nearbyint(size)); }

// True only for text with at least one digit whose other characters are all in kMarks. For
// example, "1,200" and "▲3.5" qualify, but "" and "2m" do not.
bool IsFigureText(const QString& text)
{
    static const QString kMarks = QStringLiteral(",.+-±▲*×/()=<> 　");
    bool digit = false;
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9')
            digit = true;
        else if (!kMarks.contains(ch))
            return false;
    }
    return digit;
}

FittedText FitTextToWidth(const QString& text, int size, double width, const TextWidthFn& measure,
                          bool whole)
{
    // Empty text, and text that already fits, keeps its size unchanged.
    if (text.isEmpty() || measure(text, size) <= width)
        return {text, size};
    // The smallest size tried is the figure minimum for whole or figure texts and the general
    // minimum otherwise, but never above the size asked.
    const int floor = std::min(size, whole || IsFigureText(text) ? kMinFigureTextSize : kMinFitTextSize);
    // The size shrinks one point at a time, so the first size that fits is the largest one that
    // does.
    for (int points = size - 1; points >= floor; --points)
        if (measure(text, points) <= width)
            return {text, points};
    // Cut between whole characters only (a sound mark stays with its letter, a pair of
    // surrogates together): the longest beginning that fits with the mark after it.
    QTextBoundaryFinder bounds(QTextBoundaryFinder::Grapheme, text);
    QString best;
    // The full text is never tried as a cut, since it already failed at floor. Widths grow with
    // each boundary, so the first cut that is too wide ends the search.
    for (qsizetype at = bounds.toNextBoundary(); at > 0 && at < text.size();
         at = bounds.toNextBoundary()) {
        const QString cut = TrimBlanksAtEnd(text.left(at)) + kFitTextEllipsis;
        if (measure(cut, floor) > width)
            break;
        best = cut;
    }
    // When no cut fits, the mark alone is used if it fits; otherwise the result is empty and
    // prints nothing.
    if (best.isEmpty() && measure(kFitTextEllipsis, floor) <= width)
        best = kFitTextEllipsis;
    return {best, floor};
}

PageModel::PageModel(TextWidthFn width) : width_(std::move(width))
{
    if (!width_)
        width_ = PrintTextWidth;
}

PrintPage& PageModel::current()
{
    // A page opens only when something is drawn or beginPage is called, so repeated breaks make no
    // empty pages.
    if (!open_) {
        pages_.append(PrintPage());
        open_ = true;
    }
    return pages_.last();
}

void PageModel::beginPage() { current(); }

// This only closes the page; the next item drawn starts a new one.
void PageModel::pageBreak() { open_ = false; }

void PageModel::line(double x1, double y1, double x2, double y2)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    // Converts millimetres to twips after taking off the line shift; the current pen goes with the
    // item.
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
    // The current position is updated even for empty text, which adds no item. w is in twips
    // because the measure works in twips.
    curX_ = WholeTwips(x * kTwipsPerMm - AlignShift(w, align) - kTextShiftX * kTwipsPerMm);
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

void PageModel::cellText(const QString& text, double x, double y, double size, PrintAlign align,
                         double left, double right, bool whole)
{
    const int points = WholePoints(size);
    const QString shown = TrimBlanks(text);
    // Text made only of blanks goes through text() unchanged, which stores it as an item because
    // it is not empty.
    if (shown.isEmpty()) {
        this->text(text, x, y, size, align);
        return;
    }
    // Where text() would print it, and where its characters lie (blanks print nothing).
    const double w = width_(text, points);
    const double anchor = x * kTwipsPerMm - kTextShiftX * kTwipsPerMm;
    const double cellLeft = left * kTwipsPerMm - kTextShiftX * kTwipsPerMm;
    const double cellRight = right * kTwipsPerMm - kTextShiftX * kTwipsPerMm;
    const int startX = WholeTwips(x * kTwipsPerMm - AlignShift(w, align) - kTextShiftX * kTwipsPerMm);
    // lead is where the trimmed text starts. inkLeft and inkRight leave out leading and trailing
    // blanks, so only visible characters are checked against the cell.
    const qsizetype lead = text.indexOf(shown);
    const double inkLeft = startX + (lead > 0 ? width_(text.left(lead), points) : 0.0);
    const bool trailing = lead + shown.size() < text.size();
    const double inkRight = startX + (trailing ? width_(text.left(lead + shown.size()), points) : w);
    // Half a twip is the rounding of the print position.
    if (inkLeft >= cellLeft - 0.5 && inkRight <= cellRight + 0.5) {
        this->text(text, x, y, size, align);
        return;
    }

    const double gap = kFitTextGapMm * kTwipsPerMm;
    // The room is the width on the side the text grows from its anchor, less the gap. Left-aligned
    // text may reach the cell's right edge, and right-aligned text its left edge. Centred text
    // gets twice the narrower half.
    double room = 0.0;
    if (align == PrintAlign::Left)
        room = cellRight - gap - anchor;
    else if (align == PrintAlign::Right)
        room = anchor - gap - cellLeft;
    else
        room = 2.0 * (std::min(anchor - cellLeft, cellRight - anchor) - gap);
    // Only the trimmed text is fitted, so a fitted item loses the blanks around it.
    const FittedText fitted = FitTextToWidth(shown, points, room, width_, whole);
    const double fw = fitted.text.isEmpty() ? 0.0 : width_(fitted.text, fitted.size);
    // A smaller text stands on the baseline of the size asked.
    const double drop = fitted.size == points
                            ? 0.0
                            : QFontMetricsF(PrintFont(points)).ascent() -
                                  QFontMetricsF(PrintFont(fitted.size)).ascent();
    curX_ = WholeTwips(anchor - AlignShift(fw, align));
    curY_ = WholeTwips(y * kTwipsPerMm - size / 6.0 - kTextShiftY * kTwipsPerMm + drop);
    // A text that cannot fit, even as the mark alone, moves the position but adds no item.
    if (fitted.text.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.text = fitted.text;
    item.x = curX_;
    item.y = curY_;
    item.size = fitted.size;
    current().items.append(item);
}

void PageModel::titleFooter(const QString& label, double left, double top, double width,
                            double height, double labelGap, double companyGap,
                            const PrintOptions& options)
{
    const double right = left + width;
    // The label is always fitted to the frame width above the top. The company line is drawn below
    // the frame by companyGap only when the options ask for it.
    if (options.TitleLeft)
        cellText(label, left, top - labelGap, kTitleFontSize, PrintAlign::Left, left, right);
    else
        cellText(label, left + width / 2.0, top - labelGap, kTitleFontSize, PrintAlign::Centre,
                 left, right);
    if (!options.WithCompanyName)
        return;
    const double y = top + height + companyGap;
    const QString& company = options.CompanyText;
    if (options.CompanyLeft)
        cellText(company, left, y, kTitleFontSize, PrintAlign::Left, left, right);
    else if (options.CompanyCentre)
        cellText(company, left + width / 2.0, y, kTitleFontSize, PrintAlign::Centre, left, right);
    else
        cellText(company, right, y, kTitleFontSize, PrintAlign::Right, left, right);
}

double ScreenTextWidth(const QString& text)
{
    // Built once: the same 9-point font the sheet grid displays with.
    static const QFont font = MakeFont(9, false, false);
    // Screen pixels are converted to twips, so widths compare with twip widths.
    return QFontMetricsF(font).horizontalAdvance(text) * kTwipsPerPixel;
}

QStringList WrapRowText(const QString& text, double width, const ScreenWidthFn& measure)
{
    // The text is cut greedily, character by character. A character that makes a non-empty line
    // wider than width starts the next line, so a single character wider than width still gets a
    // line of its own.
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
    // A text that fits on one line is taken again without CR/LF and padded with blanks until it is
    // wider than width, up to 51 blanks. Empty text comes back as blanks alone.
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
    // Item lines ("○") and the Koumoku and Kousyu marks are wrapped at screen widths. Every other
    // row prints as one line with its spaces trimmed.
    if (mark != QStringLiteral("○") && mark != QStringLiteral("Koumoku") &&
        mark != QStringLiteral("Kousyu"))
        return {TrimSpaces(text)};
    return WrapRowText(text, width, ScreenTextWidth);
}

PrintPageCounts CountPrintPages(int kind, int gridRows, int gridCols)
{
    PrintPageCounts counts;
    // For kind 1, columns after the first three go eight to a page and rows after the first five
    // go 29 to a page; for example, 20 columns give 3 column pages. Kind 3 always has four column
    // pages, and rows after the first two go 30 to a page. Other kinds keep the struct's defaults.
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

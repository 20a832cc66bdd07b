#pragma once
// The printed page as plain data. A report places texts and lines in millimetres of an A4
// landscape sheet; the model turns them into whole-twip positions from the top-left corner
// of the printer's printable area, page by page, without a printer. The print layer
// (printoutput.h) then only replays the pages on a QPrinter, and tests read them directly.
//
//   PageModel page;                        // one print job
//   page.setPenWidth(7);
//   page.line(20, 23, 284, 23);            // PageLine
//   page.text("床", 53, 27, 10, PrintAlign::Centre);   // PageText
//   page.cellText(name, 24, 41, 8, PrintAlign::Left, 23, 64);  // kept inside its cell
//   page.titleFooter(label, 20, 23, 264, 167, 2, 4, options);
//   page.pageBreak();                      // the next output starts a new sheet
#include "platform/twips.h"
#include "reports/printsettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QFont;

namespace tv {

class Grid;

// The shifts between a report's coordinates and the printer's.
constexpr double kLineShiftX = 3.5;  // lines: 3.5 mm left, 2 mm up
constexpr double kLineShiftY = 2.0;
constexpr double kTextShiftX = 3.5;  // texts: 3.5 mm left, 5 mm up
constexpr double kTextShiftY = 5.0;
// The size of the page label and the company name.
constexpr int kTitleFontSize = 11;
// A printer pixel, the unit of pen widths, is taken as 1/600 inch on every device.
constexpr int kPenDotsPerInch = 600;
// A4 landscape in millimetres.
constexpr double kPaperWidthMm = 297.0;
constexpr double kPaperHeightMm = 210.0;

// The one print font (not bold, not italic).
inline const QString kPrintFontName = QStringLiteral("ＭＳ Ｐ明朝");

// How a text lies about its x: centred on it, starting at it, or ending at it.
enum class PrintAlign { Centre = 0, Left = 1, Right = 2 };

// One thing drawn on a page, in twips from the top-left corner of the printable area.
struct PageItem {
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    // Text: its top-left corner (whole twips), the text and its size in whole points.
    QString text;
    int x = 0;
    int y = 0;
    int size = 0;
    // Line: its two ends in twips and the pen width in printer pixels.
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int pen = 1;
};

struct PrintPage {
    QList<PageItem> items;
    // The texts of the page in the order they were placed.
    QStringList texts() const;
    // The first text item equal to text; nullptr when there is none.
    const PageItem* findText(const QString& text) const;
    QList<PageItem> lines() const;
};

// The print font at size whole points, sized in twips (for a painter working in twips).
QFont PrintFont(int size);
// The width in twips of text in the print font at size whole points (the measure the
// model places texts with; the print layer draws with the same font and size).
double PrintTextWidth(const QString& text, int size);
using TextWidthFn = std::function<double(const QString& text, int size)>;

// A size in points as the printer takes it: whole points, halves to the even neighbour.
int WholePoints(double size);

// The smallest size, in whole points, a text too wide for its cell is drawn at; below it a
// text is cut instead.
constexpr int kMinFitTextSize = 6;
// A figure is never cut: it is drawn smaller, down to this size, until it fits.
constexpr int kMinFigureTextSize = 1;

// Whether text, blanks at either end aside, is a figure: digits, with the marks numbers and
// their formulas are written with ("," "." "+" "-" "±" "▲" "*" "×" "/" "(" ")" "=" "<" ">"
// and blanks) and nothing else.
bool IsFigureText(const QString& text);
// The gap in millimetres a text made to fit keeps from the rule it would have crossed.
constexpr double kFitTextGapMm = 0.5;
// The text cut short ends in this mark.
inline const QString kFitTextEllipsis = QStringLiteral("…");

// A text as it is drawn to fit a width: its size in whole points and what is drawn.
struct FittedText {
    QString text;
    int size = 0;
};
// Fits text, asked at size whole points, into width twips as measure measures it: unchanged
// when it fits; otherwise at the largest smaller whole size down to kMinFitTextSize at which
// it fits; otherwise at that smallest size, the longest beginning of it (without blanks at
// its end) followed by "…" that fits, down to "…" alone, or nothing when not even that fits.
// A figure (IsFigureText), or any text when whole is set, goes on down to
// kMinFigureTextSize before anything of it is cut.
FittedText FitTextToWidth(const QString& text, int size, double width, const TextWidthFn& measure,
                          bool whole = false);

// Twips of a millimetre coordinate, before any shift.
inline double MmToTwips(double mm) { return mm * kTwipsPerMm; }

class PageModel {
public:
    // width measures texts; the print font's own measure when empty.
    explicit PageModel(TextWidthFn width = {});

    // The pen width in printer pixels for the lines that follow (1 at the start).
    void setPenWidth(int pixels) { pen_ = pixels; }
    int penWidth() const { return pen_; }

    // PageLine: a black straight line between two points in millimetres.
    void line(double x1, double y1, double x2, double y2);
    // PageText: text at x, y millimetres in size points, aligned about x. The print
    // position moves even for an empty text, which prints nothing.
    void text(const QString& text, double x, double y, double size, PrintAlign align);
    // PageText for a text that belongs to a cell from left to right millimetres: a text
    // whose printed characters lie inside the cell is placed exactly as text() places it.
    // One that would cross an edge of the cell loses its blanks at either end, is aligned
    // about x as before and fitted (FitTextToWidth, whole as given there) into the room x
    // leaves it inside the cell, kFitTextGapMm short of the edge it would cross; a smaller
    // text keeps the baseline of the size asked.
    void cellText(const QString& text, double x, double y, double size, PrintAlign align,
                  double left, double right, bool whole = false);
    // PageTitleFooter: the page label labelGap above the frame (left, top, width, height)
    // and, when the options ask for it, the company name companyGap below it; both kept
    // within the frame's width.
    void titleFooter(const QString& label, double left, double top, double width,
                     double height, double labelGap, double companyGap,
                     const PrintOptions& options);
    // Ends the page: the next output starts a new one. A break with no page begun does
    // nothing, so a break just before the end of the job leaves no empty sheet.
    void pageBreak();
    // Starts a page now even before anything is drawn on it.
    void beginPage();

    // The last print position set by text (whole twips), as the printer holds it.
    int currentX() const { return curX_; }
    int currentY() const { return curY_; }

    const QList<PrintPage>& pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    bool pageOpen() const { return open_; }

private:
    PrintPage& current();

    TextWidthFn width_;
    QList<PrintPage> pages_;
    bool open_ = false;
    int pen_ = 1;
    int curX_ = 0;
    int curY_ = 0;
};

// The dialog's wrap of a print row: for the marks "○", "Koumoku" and "Kousyu" the text is
// cut into lines no wider than width twips (measured with the screen font of the dialog);
// a half-width sound mark ("ﾞ", "ﾟ") never starts a line. A one-line result is the text
// without line breaks, trimmed and padded with blanks (at most 51) until it is wider than
// width. Any other mark gives one line: the text trimmed.
QStringList WrapPrintText(const QString& text, double width, const QString& mark);

// The shared wrap with a measure of the caller's (twips).
using ScreenWidthFn = std::function<double(const QString& text)>;
QStringList WrapRowText(const QString& text, double width, const ScreenWidthFn& measure);
// The print font at size whole points, sized in twips (for a painter working in twips).
QFont PrintFont(int size);
// The width in twips of text in the dialogs' screen font.
double ScreenTextWidth(const QString& text);

// The page counts of the reports that page in both directions (kind 1, the part totals,
// and kind 3, the fittings): how many pages the columns and the rows of the opener's grid
// need, each at least 1. Other kinds give 1 and 1.
struct PrintPageCounts {
    int columnPages = 1;
    int rowPages = 1;
};
PrintPageCounts CountPrintPages(int kind, int gridRows, int gridCols);
PrintPageCounts CountPrintPages(int kind, const Grid& grid);

} // namespace tv

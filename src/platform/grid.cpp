#include "platform/grid.h"

#include "platform/core/messages.h"
#include "platform/twips.h"

#include <QCache>
#include <QFont>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace tv {

namespace {

QColor ColourOf(Colour c) { return QColor(ColourRed(c), ColourGreen(c), ColourBlue(c)); }

const Qt::Alignment kDefaultAlign = Qt::AlignLeft | Qt::AlignVCenter;

// The margin left and right of a cell's text.
constexpr int kCellMargin = 2;

// The lines a cell of that size shows its text in (see Grid::cellLines); pitch is the
// font's line spacing. A text that does not fit shows its beginning and an ellipsis: on
// one line, or on as many lines as the cell has room for when it breaks into lines. cut
// (when given) tells whether any of the text is left out.
QStringList CellTextLines(const QString& text, const QFont& font, int pitch, QSize cell, bool wrap,
                          bool* cut = nullptr)
{
    if (cut)
        *cut = false;
    const int width = cell.width() - 2 * kCellMargin;
    const QFontMetrics fm(font);
    if (text.isEmpty() || fm.horizontalAdvance(text) <= width)
        return {text};
    if (!wrap || cell.height() < 2 * pitch || width <= 0) {
        if (cut)
            *cut = true;
        return {fm.elidedText(text, Qt::ElideRight, std::max(0, width))};
    }
    const int room = cell.height() / std::max(1, pitch);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (int(lines.size()) == room - 1 && line.textStart() + line.textLength() < text.size()) {
            // The last line there is room for takes the rest of the text, cut short.
            if (cut)
                *cut = true;
            lines.append(fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && piece.back().isSpace())
            piece.chop(1);
        lines.append(piece);
    }
    layout.endLayout();
    return lines;
}

// Draws a cell's text, the painter clipped to the cell: with a narrow margin, in the lines
// CellTextLines gives; pitch is the font's line spacing.
void DrawCellText(QPainter* p, const QRect& cell, const QString& text, Qt::Alignment align, int pitch, bool wrap)
{
    const QRect r = cell.adjusted(kCellMargin, 0, -kCellMargin, 0);
    const QStringList lines = CellTextLines(text, p->font(), pitch, cell.size(), wrap);
    if (lines.size() == 1) {
        p->drawText(r, int(align) | Qt::TextSingleLine, lines[0]);
        return;
    }
    const int block = pitch * int(lines.size());
    int top = r.top() + (r.height() - block) / 2;
    if (align & Qt::AlignTop)
        top = r.top();
    else if (align & Qt::AlignBottom)
        top = r.bottom() + 1 - block;
    const int across = int(align & Qt::AlignHorizontal_Mask);
    for (const QString& line : lines) {
        p->drawText(QRect(r.left(), top, r.width(), pitch), across | Qt::AlignVCenter | Qt::TextSingleLine, line);
        top += pitch;
    }
}

// Cells are painted plainly: their back colour, then their text (see DrawCellText). The
// table view paints through this only in a grid that merges cells; every other grid paints
// itself the same way (Grid::paintEvent).
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.canConvert<QColor>())
            p->fillRect(option.rect, back.value<QColor>());
        const QVariant font = index.data(Qt::FontRole);
        p->setFont(font.canConvert<QFont>() ? font.value<QFont>() : option.font);
        const QVariant fore = index.data(Qt::ForegroundRole);
        p->setPen(fore.canConvert<QColor>() ? fore.value<QColor>() : option.palette.color(QPalette::Text));
        p->setClipRect(option.rect);
        DrawCellText(p, option.rect, index.data(Qt::DisplayRole).toString(),
                     Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()),
                     QFontMetrics(p->font()).lineSpacing(),
                     option.features.testFlag(QStyleOptionViewItem::WrapText));
        p->restore();
    }
};

// A scroll bar that keeps the pictures of its last few paints and copies one out while
// what it shows is one of them: a grid that is hidden and shown again, or repainted whole,
// would otherwise have the style draw its bars again each time, and the style's bars are
// far dearer to draw than the cells beside them. While the pointer is over the bar or a
// button is held the bar is drawn as the scroll bar draws itself, every time.
class GridScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
            QScrollBar::paintEvent(event);
            return;
        }
        // At rest no part of the bar is hovered or pressed.
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        opt.activeSubControls = QStyle::SC_None;
        const Shown shown{opt.rect, int(opt.state), opt.minimum, opt.maximum, opt.sliderPosition,
                          opt.pageStep, opt.singleStep, opt.palette.cacheKey(), int(opt.direction),
                          devicePixelRatioF(), style()};
        auto it = std::find_if(pictures_.begin(), pictures_.end(),
                               [&](const Picture& p) { return p.shown == shown; });
        if (it == pictures_.end()) {
            if (pictures_.size() >= kPictures)
                pictures_.pop_back();
            pictures_.push_front(Picture{shown, draw(opt, shown.ratio)});
        } else if (it != pictures_.begin()) {
            std::rotate(pictures_.begin(), it, it + 1);
        }
        QPainter p(this);
        p.drawImage(0, 0, pictures_.front().image);
    }

private:
    // What a picture was drawn from.
    struct Shown {
        QRect rect;
        int state = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        int singleStep = 0;
        qint64 palette = 0;
        int direction = 0;
        qreal ratio = 1;
        const QStyle* style = nullptr;
        bool operator==(const Shown&) const = default;
    };
    struct Picture {
        Shown shown;
        QImage image;
    };
    static constexpr size_t kPictures = 8;

    QImage draw(const QStyleOptionSlider& opt, qreal ratio) const
    {
        QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
        }
        // A bar the style paints whole is copied out, not blended.
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    return image;
        }
        image.convertTo(QImage::Format_RGB32);
        return image;
    }

    std::deque<Picture> pictures_;  // the last drawn first
};

} // namespace

int CompareCellTexts(const QString& a, const QString& b)
{
    bool okA = false;
    bool okB = false;
    const double x = a.trimmed().toDouble(&okA);
    const double y = b.trimmed().toDouble(&okB);
    if (okA && okB && !a.trimmed().isEmpty() && !b.trimmed().isEmpty())
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.compare(b);
}

// ---- GridModel --------------------------------------------------------------------

GridModel::GridModel(Grid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return grid_->fixedRows_ + std::max(0, grid_->rows_ - grid_->topRow_);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return grid_->fixedCols_ + std::max(0, grid_->cols_ - grid_->leftCol_);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int r = grid_->gridRow(index.row());
    const int c = grid_->gridCol(index.column());
    const Grid::Cell* cell = grid_->cell(r, c);
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell->text;
    case Qt::BackgroundRole:
        return grid_->shownBack(r, c);
    case Qt::ForegroundRole:
        return grid_->shownFore(r, c);
    case Qt::FontRole:
        if (cell->bold) {
            QFont f = grid_->font();
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(grid_->cellAlignment(r, c));
    case Qt::ToolTipRole: {
        // A text the cell shows only the beginning of is shown whole at the pointer.
        bool cut = false;
        grid_->shownLines(r, c, cut);
        return cut ? QVariant(cell->text) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex&) const { return Qt::ItemIsEnabled; }

void GridModel::cellsChanged(int r1, int c1, int r2, int c2)
{
    emit dataChanged(index(r1, c1), index(r2, c2));
}

// ---- Grid -------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    model_ = new GridModel(this);
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(TwipsToPixels(960));
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(defaultRowHeight_));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setMouseTracking(true);
    // The grid paints every pixel of its view itself (cells, grid lines and the ground beyond
    // them): the view's ground is not filled first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    vbar_ = new GridScrollBar(Qt::Vertical, this);
    hbar_ = new GridScrollBar(Qt::Horizontal, this);
    vbar_->hide();
    hbar_->hide();
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (fixedRows_ + v != topRow_)
            setTopRow(fixedRows_ + v);
    });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (fixedCols_ + v != leftCol_)
            setLeftCol(fixedCols_ + v);
    });
    setBackColorBkg(backColorBkg_);
}

// A cell with a text as it was last painted: its ground and its text drawn into a picture
// of the cell's size, keyed by all a cell's picture is drawn from, so that a cell that shows
// again as it was is copied out instead of having its text laid out and drawn again. What is
// drawn from the grid as a whole (font, wrapping, the surface's format, pixel ratio and
// resolution) is kept beside them: a change of any of it drops every picture.
struct Grid::TextPictures {
    struct Key {
        QString text;
        QSize size;
        QRgb back = 0;
        QRgb fore = 0;
        int align = 0;
        bool bold = false;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.back, k.fore, k.align, k.bold);
        }
    };
    struct Surface {
        QFont font;
        bool wrap = false;
        QImage::Format format = QImage::Format_RGB32;
        qreal ratio = 1;
        int dpiX = 0;
        int dpiY = 0;
        bool operator==(const Surface&) const = default;
    };
    // Bytes of pictures kept; beyond them the least recently painted go.
    static constexpr qsizetype kBytes = 32 << 20;
    Surface surface;
    QCache<Key, QImage> pictures{kBytes};
    // Where a picture is drawn before it is kept.
    QImage scratch;
};

Grid::~Grid() = default;

bool Grid::valid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

const Grid::Cell* Grid::cell(int row, int col) const
{
    static const Cell blank;
    if (!valid(row, col))
        return nullptr;
    const QList<Cell>& line = cells_[row];
    return col < line.size() ? &line[col] : &blank;
}

Grid::Cell* Grid::cellRef(int row, int col)
{
    if (!valid(row, col))
        return nullptr;
    QList<Cell>& line = cells_[row];
    if (line.size() <= col) {
        // A row that is written to at all has room for all its columns at once.
        if (line.capacity() < cols_)
            line.reserve(cols_);
        line.resize(col + 1);
    }
    return &line[col];
}

int Grid::gridRow(int viewRow) const
{
    if (viewRow < 0)
        return -1;
    const int r = viewRow < fixedRows_ ? viewRow : viewRow - fixedRows_ + topRow_;
    return r < rows_ ? r : -1;
}

int Grid::gridCol(int viewCol) const
{
    if (viewCol < 0)
        return -1;
    const int c = viewCol < fixedCols_ ? viewCol : viewCol - fixedCols_ + leftCol_;
    return c < cols_ ? c : -1;
}

int Grid::viewRow(int row) const
{
    if (row < 0 || row >= rows_)
        return -1;
    if (row < fixedRows_)
        return row;
    return row >= topRow_ ? row - topRow_ + fixedRows_ : -1;
}

int Grid::viewCol(int col) const
{
    if (col < 0 || col >= cols_)
        return -1;
    if (col < fixedCols_)
        return col;
    return col >= leftCol_ ? col - leftCol_ + fixedCols_ : -1;
}

// ---- shape ------------------------------------------------------------------------

void Grid::setRows(int rows)
{
    rows = std::max(0, rows);
    // A new row holds no cells: all of them are blank.
    cells_.resize(rows);
    rowHeights_.resize(rows, -1);
    mergeRow_.resize(rows, false);
    rows_ = rows;
    fixedRows_ = std::min(fixedRows_, rows_);
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
    relayout();
}

void Grid::setCols(int cols)
{
    cols = std::max(0, cols);
    // Only rows that hold cells past the new width lose them; new columns are blank
    // without being stored.
    if (cols < cols_)
        for (auto& r : cells_)
            if (r.size() > cols)
                r.resize(cols);
    colWidths_.resize(cols, -1);
    colAlign_.resize(cols, Qt::Alignment());
    fixedAlign_.resize(cols, Qt::Alignment());
    mergeCol_.resize(cols, false);
    cols_ = cols;
    fixedCols_ = std::min(fixedCols_, cols_);
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, cols_ - 1));
    relayout();
}

void Grid::setFixedRows(int n)
{
    fixedRows_ = std::clamp(n, 0, rows_);
    relayout();
}

void Grid::setFixedCols(int n)
{
    fixedCols_ = std::clamp(n, 0, cols_);
    relayout();
}

void Grid::addItem(const QString& tabText, int at)
{
    if (at < 0 || at > rows_)
        at = rows_;
    const QStringList parts = tabText.split(QLatin1Char('\t'));
    QList<Cell> line(std::min(qsizetype(cols_), parts.size()));
    for (qsizetype c = 0; c < line.size(); ++c)
        line[c].text = parts[c];
    cells_.insert(at, line);
    rowHeights_.insert(at, -1);
    mergeRow_.insert(at, false);
    ++rows_;
    relayout();
}

void Grid::removeItem(int row)
{
    if (row < 0 || row >= rows_)
        return;
    cells_.removeAt(row);
    rowHeights_.removeAt(row);
    mergeRow_.removeAt(row);
    --rows_;
    fixedRows_ = std::min(fixedRows_, rows_);
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
    relayout();
}

void Grid::clearTexts()
{
    for (auto& r : cells_)
        for (Cell& c : r)
            c.text.clear();
    repaintCells();
}

// ---- texts ------------------------------------------------------------------------

const QString& Grid::blankText()
{
    static const QString none;
    return none;
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (!valid(row, col))
        return;
    // An empty text in a cell that is not stored leaves it blank as it is.
    if (!text.isEmpty() || col < cells_[row].size())
        cellRef(row, col)->text = text;
    const int vr = viewRow(row);
    const int vc = viewCol(col);
    if (redraw_ && vr >= 0 && vc >= 0)
        model_->cellsChanged(vr, vc, vr, vc);
    if (merge_)
        scheduleSpans();
}

QString Grid::clipText(int row1, int col1, int row2, int col2) const
{
    const int r1 = std::max(0, std::min(row1, row2));
    const int r2 = std::min(rows_ - 1, std::max(row1, row2));
    const int c1 = std::max(0, std::min(col1, col2));
    const int c2 = std::min(cols_ - 1, std::max(col1, col2));
    QString out;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1)
            out += QLatin1Char('\r');
        for (int c = c1; c <= c2; ++c) {
            if (c > c1)
                out += QLatin1Char('\t');
            out += textMatrix(r, c);
        }
    }
    return out;
}

QString Grid::clip() const { return clipText(row_, col_, rowSel_, colSel_); }

// ---- sizes ------------------------------------------------------------------------

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols_)
        return;
    colWidths_[col] = twips;
    relayout();
}

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= cols_)
        return 0;
    return colWidths_[col] >= 0 ? colWidths_[col] : 960;
}

void Grid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= rows_)
        return;
    rowHeights_[row] = twips;
    relayout();
}

int Grid::rowHeight(int row) const
{
    if (row < 0 || row >= rows_)
        return 0;
    return rowHeights_[row] >= 0 ? rowHeights_[row] : defaultRowHeight_;
}

void Grid::setDefaultRowHeight(int twips)
{
    defaultRowHeight_ = std::max(0, twips);
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(defaultRowHeight_));
    relayout();
}

int Grid::rowPixels(int row) const { return TwipsToPixels(rowHeight(row)); }

QStringList Grid::cellLines(int row, int col) const
{
    bool cut = false;
    return shownLines(row, col, cut);
}

QStringList Grid::shownLines(int row, int col, bool& cut) const
{
    cut = false;
    if (!valid(row, col))
        return {};
    QRect r = cellRect(row, col);
    if (r.isEmpty()) {
        // Where it would show: its section less the grid line.
        const int gap = showGrid() ? 1 : 0;
        r = QRect(0, 0, std::max(0, colPixels(col) - gap), std::max(0, rowPixels(row) - gap));
    }
    QFont f = font();
    f.setBold(cell(row, col)->bold);
    return CellTextLines(cell(row, col)->text, f, QFontMetrics(f).lineSpacing(), r.size(), wordWrap(), &cut);
}
int Grid::colPixels(int col) const { return TwipsToPixels(colWidth(col)); }

void FitColumnsToText(Grid& grid, std::initializer_list<ColumnWidth> cols, ColumnWidth donor,
                      int donorMin)
{
    int gained = 0;
    for (const ColumnWidth& c : cols) {
        const int width = std::max(c.twips, grid.widestTextTwips(c.col, 0, grid.rows() - 1));
        gained += width - c.twips;
        grid.setColWidth(c.col, width);
    }
    grid.setColWidth(donor.col, std::max(std::min(donor.twips, donorMin), donor.twips - gained));
}

int Grid::widestTextTwips(int col, int first, int last) const
{
    // A figure (ASCII digits and the marks written between them) is measured by the
    // advances of its characters, which a font keeps whatever stands beside them; a pixel
    // more is allowed for a font that would pair two of them. Any other text is measured
    // whole. A column of thousands of figures is so measured without laying each one out.
    QFont fonts[2] = {font(), font()};
    fonts[1].setBold(true);
    const QFontMetrics metrics[2] = {QFontMetrics(fonts[0]), QFontMetrics(fonts[1])};
    std::array<std::array<int, 128>, 2> advance;
    for (auto& a : advance)
        a.fill(-1);
    static const QString kFigureMarks = QStringLiteral(",.+-*/()=<> ");
    int widest = -1;
    for (int r = std::max(0, first); r <= last && r < rows_; ++r) {
        const Cell* c = cell(r, col);
        if (!c || c->text.isEmpty())
            continue;
        const int b = c->bold ? 1 : 0;
        int px = 1;
        for (const QChar ch : c->text) {
            const char16_t u = ch.unicode();
            if (u >= 128 || !((u >= u'0' && u <= u'9') || kFigureMarks.contains(ch))) {
                px = -1;
                break;
            }
            int& a = advance[b][u];
            if (a < 0)
                a = metrics[b].horizontalAdvance(ch);
            px += a;
        }
        if (px < 0)
            px = metrics[b].horizontalAdvance(c->text);
        widest = std::max(widest, px);
    }
    if (widest < 0)
        return 0;
    return PixelsToTwips(widest + 2 * kCellMargin + (showGrid() ? 1 : 0));
}

// ---- alignment and colours ---------------------------------------------------------

void Grid::setColAlignment(int col, Qt::Alignment a)
{
    if (col < 0 || col >= cols_)
        return;
    colAlign_[col] = a;
    repaintCells();
}

void Grid::setFixedAlignment(int col, Qt::Alignment a)
{
    if (col < 0 || col >= cols_)
        return;
    fixedAlign_[col] = a;
    repaintCells();
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment a)
{
    if (Cell* c = cellRef(row, col)) {
        c->align = a;
        repaintCells();
    }
}

Qt::Alignment Grid::cellAlignment(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (!c)
        return kDefaultAlign;
    if (c->align)
        return c->align;
    if (row < fixedRows_ && fixedAlign_[col])
        return fixedAlign_[col];
    if (colAlign_[col])
        return colAlign_[col];
    return kDefaultAlign;
}

void Grid::setBackColor(Colour c)
{
    backColor_ = c;
    repaintCells();
}

void Grid::setBackColorFixed(Colour c)
{
    backColorFixed_ = c;
    repaintCells();
}

void Grid::setBackColorBkg(Colour c)
{
    backColorBkg_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ColourOf(c));
    pal.setColor(QPalette::Window, ColourOf(c));
    setPalette(pal);
    // The paint event paints every pixel of the view, the ground beyond the cells too.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void Grid::setForeColor(Colour c)
{
    foreColor_ = c;
    repaintCells();
}

void Grid::setForeColorFixed(Colour c)
{
    foreColorFixed_ = c;
    repaintCells();
}

void Grid::setCellBackColor(int row, int col, Colour colour)
{
    if (Cell* c = cellRef(row, col)) {
        c->back = colour;
        const int vr = viewRow(row);
        const int vc = viewCol(col);
        if (redraw_ && vr >= 0 && vc >= 0)
            model_->cellsChanged(vr, vc, vr, vc);
    }
}

void Grid::setCellForeColor(int row, int col, Colour colour)
{
    if (Cell* c = cellRef(row, col)) {
        c->fore = colour;
        const int vr = viewRow(row);
        const int vc = viewCol(col);
        if (redraw_ && vr >= 0 && vc >= 0)
            model_->cellsChanged(vr, vc, vr, vc);
    }
}

Colour Grid::cellBackColor(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (!c)
        return backColor_;
    if (c->back >= 0)
        return c->back;
    return (row < fixedRows_ || col < fixedCols_) ? backColorFixed_ : backColor_;
}

Colour Grid::cellForeColor(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (!c)
        return foreColor_;
    if (c->fore >= 0)
        return c->fore;
    return (row < fixedRows_ || col < fixedCols_) ? foreColorFixed_ : foreColor_;
}

bool Grid::inSelection(int row, int col) const
{
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    return !fixed && highlight_ && row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_)
        && (selectRows_ || (col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_)));
}

QColor Grid::shownBack(int row, int col) const
{
    return inSelection(row, col) ? QColor(0, 0, 128) : ColourOf(cellBackColor(row, col));
}

QColor Grid::shownFore(int row, int col) const
{
    return inSelection(row, col) ? QColor(255, 255, 255) : ColourOf(cellForeColor(row, col));
}

void Grid::setCellBold(int row, int col, bool bold)
{
    if (Cell* c = cellRef(row, col)) {
        c->bold = bold;
        repaintCells();
    }
}

bool Grid::cellBold(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c && c->bold;
}

void Grid::clearCellFormat(int row, int col)
{
    if (Cell* c = cellRef(row, col)) {
        const QString text = c->text;
        *c = Cell{};
        c->text = text;
        repaintCells();
    }
}

// ---- merging ----------------------------------------------------------------------

void Grid::setMergeCells(bool on)
{
    merge_ = on;
    scheduleSpans();
}

void Grid::setMergeCol(int col, bool on)
{
    if (col < 0 || col >= cols_)
        return;
    mergeCol_[col] = on;
    scheduleSpans();
}

void Grid::setMergeRow(int row, bool on)
{
    if (row < 0 || row >= rows_)
        return;
    mergeRow_[row] = on;
    scheduleSpans();
}

void Grid::scheduleSpans()
{
    if (spansPending_)
        return;
    spansPending_ = true;
    QMetaObject::invokeMethod(this, [this] { applySpans(); }, Qt::QueuedConnection);
}

void Grid::applySpans()
{
    spansPending_ = false;
    clearSpans();
    if (!merge_)
        return;
    const int vrows = model_->rowCount();
    const int vcols = model_->columnCount();
    QSet<quint64> covered;
    auto key = [](int r, int c) { return (quint64(quint32(r)) << 32) | quint32(c); };
    // Along the marked rows.
    for (int vr = 0; vr < vrows; ++vr) {
        const int r = gridRow(vr);
        if (r < 0 || !mergeRow_[r])
            continue;
        int vc = 0;
        while (vc < vcols) {
            const int c = gridCol(vc);
            int end = vc + 1;
            while (end < vcols && (end < fixedCols_) == (vc < fixedCols_)
                   && textMatrix(r, gridCol(end)) == textMatrix(r, c))
                ++end;
            if (end - vc > 1 && !textMatrix(r, c).isEmpty()) {
                setSpan(vr, vc, 1, end - vc);
                for (int k = vc; k < end; ++k)
                    covered.insert(key(vr, k));
            }
            vc = end;
        }
    }
    // Down the marked columns.
    for (int vc = 0; vc < vcols; ++vc) {
        const int c = gridCol(vc);
        if (c < 0 || !mergeCol_[c])
            continue;
        int vr = 0;
        while (vr < vrows) {
            const int r = gridRow(vr);
            int end = vr + 1;
            while (end < vrows && (end < fixedRows_) == (vr < fixedRows_)
                   && !covered.contains(key(end, vc))
                   && textMatrix(gridRow(end), c) == textMatrix(r, c))
                ++end;
            if (end - vr > 1 && !textMatrix(r, c).isEmpty() && !covered.contains(key(vr, vc)))
                setSpan(vr, vc, end - vr, 1);
            vr = end;
        }
    }
}

// ---- sorting ----------------------------------------------------------------------

void Grid::sortRows(int col1, int col2, bool ascending)
{
    const int c1 = std::max(0, std::min(col1, col2));
    const int c2 = std::min(cols_ - 1, std::max(col1, col2));
    if (c1 > c2 || rows_ - fixedRows_ < 2)
        return;
    struct Row {
        QList<Cell> cells;
        int height;
        bool merge;
    };
    QList<Row> data;
    for (int r = fixedRows_; r < rows_; ++r)
        data.append({cells_[r], rowHeights_[r], mergeRow_[r]});
    std::stable_sort(data.begin(), data.end(), [&](const Row& a, const Row& b) {
        for (int c = c1; c <= c2; ++c) {
            static const QString blank;
            const int d = CompareCellTexts(c < a.cells.size() ? a.cells[c].text : blank,
                                           c < b.cells.size() ? b.cells[c].text : blank);
            if (d != 0)
                return ascending ? d < 0 : d > 0;
        }
        return false;
    });
    for (int i = 0; i < data.size(); ++i) {
        cells_[fixedRows_ + i] = data[i].cells;
        rowHeights_[fixedRows_ + i] = data[i].height;
        mergeRow_[fixedRows_ + i] = data[i].merge;
    }
    relayout();
}

// ---- current cell and selection ---------------------------------------------------

void Grid::setRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    row_ = row;
    rowSel_ = row;
    repaintCells();
    emit currentCellChanged(row_, col_);
}

void Grid::setCol(int col)
{
    if (col < 0 || col >= cols_)
        return;
    col_ = col;
    colSel_ = col;
    repaintCells();
    emit currentCellChanged(row_, col_);
}

void Grid::setRowSel(int row)
{
    if (row < 0 || row >= rows_)
        return;
    rowSel_ = row;
    repaintCells();
}

void Grid::setColSel(int col)
{
    if (col < 0 || col >= cols_)
        return;
    colSel_ = col;
    repaintCells();
}

void Grid::setHighlight(bool on)
{
    highlight_ = on;
    repaintCells();
}

void Grid::setSelectRows(bool on) { selectRows_ = on; }

void Grid::selectTo(int row, int col, bool extend)
{
    if (!extend) {
        row_ = row;
        col_ = col;
    }
    rowSel_ = row;
    colSel_ = col;
    repaintCells();
    if (!extend)
        emit currentCellChanged(row_, col_);
}

// ---- scrolling --------------------------------------------------------------------

// The bars lie over the viewport's edges; the cells shown whole are those beside them.
int Grid::usableWidth() const
{
    return viewport()->width() - (needV_ ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
}

int Grid::usableHeight() const
{
    return viewport()->height() - (needH_ ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
}

int Grid::maxTopRow() const
{
    int avail = usableHeight();
    for (int r = 0; r < fixedRows_; ++r)
        avail -= rowPixels(r);
    int top = rows_;
    int used = 0;
    while (top > fixedRows_ && used + rowPixels(top - 1) <= avail) {
        used += rowPixels(top - 1);
        --top;
    }
    return std::max(fixedRows_, std::min(top, rows_ - 1));
}

int Grid::maxLeftCol() const
{
    int avail = usableWidth();
    for (int c = 0; c < fixedCols_; ++c)
        avail -= colPixels(c);
    int left = cols_;
    int used = 0;
    while (left > fixedCols_ && used + colPixels(left - 1) <= avail) {
        used += colPixels(left - 1);
        --left;
    }
    return std::max(fixedCols_, std::min(left, cols_ - 1));
}

int Grid::visibleDataRows() const
{
    int avail = usableHeight();
    for (int r = 0; r < fixedRows_; ++r)
        avail -= rowPixels(r);
    int n = 0;
    for (int r = topRow_; r < rows_ && avail >= rowPixels(r); ++r) {
        avail -= rowPixels(r);
        ++n;
    }
    return n;
}

void Grid::setTopRow(int row)
{
    const int top = std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow()));
    if (top == topRow_)
        return;
    topRow_ = top;
    relayout();
    emit scrolled();
}

void Grid::setLeftCol(int col)
{
    const int left = std::clamp(col, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    if (left == leftCol_)
        return;
    leftCol_ = left;
    relayout();
    emit scrolled();
}

void Grid::showRow(int row)
{
    if (row < fixedRows_ || row >= rows_)
        return;
    if (row < topRow_) {
        setTopRow(row);
        return;
    }
    const int shown = visibleDataRows();
    if (shown > 0 && row >= topRow_ + shown)
        setTopRow(row - shown + 1);
}

void Grid::scrollTo(const QModelIndex&, ScrollHint) {}

void Grid::updateScrollBars()
{
    // Decide the bars twice: one bar takes room from the other direction.
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    needV_ = false;
    needH_ = false;
    for (int pass = 0; pass < 2; ++pass) {
        const bool v = maxTopRow() > fixedRows_;
        const bool h = maxLeftCol() > fixedCols_;
        needV_ = v;
        needH_ = h;
    }
    const QRect vp = viewport()->geometry();
    vbar_->setVisible(needV_);
    hbar_->setVisible(needH_);
    if (needV_) {
        const QSignalBlocker block(vbar_);
        vbar_->setGeometry(vp.right() + 1 - sb, vp.top(), sb, vp.height() - (needH_ ? sb : 0));
        vbar_->setRange(0, maxTopRow() - fixedRows_);
        vbar_->setPageStep(std::max(1, visibleDataRows()));
        vbar_->setValue(topRow_ - fixedRows_);
        vbar_->raise();
    }
    if (needH_) {
        const QSignalBlocker block(hbar_);
        hbar_->setGeometry(vp.left(), vp.bottom() + 1 - sb, vp.width() - (needV_ ? sb : 0), sb);
        hbar_->setRange(0, maxLeftCol() - fixedCols_);
        hbar_->setPageStep(1);
        hbar_->setValue(leftCol_ - fixedCols_);
        hbar_->raise();
    }
}

// ---- layout and painting -----------------------------------------------------------

void Grid::applySizes()
{
    QHeaderView* h = horizontalHeader();
    const int vcols = model_->columnCount();
    for (int vc = 0; vc < vcols; ++vc)
        h->resizeSection(vc, colPixels(gridCol(vc)));
    QHeaderView* v = verticalHeader();
    const int vrows = model_->rowCount();
    const int def = TwipsToPixels(defaultRowHeight_);
    for (int vr = 0; vr < vrows; ++vr) {
        const int r = gridRow(vr);
        const int px = rowPixels(r);
        if (px != def || v->sectionSize(vr) != def)
            v->resizeSection(vr, px);
    }
}

void Grid::relayout()
{
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows_ - 1));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, cols_ - 1));
    if (!redraw_)
        return;
    model_->reset();
    applySizes();
    updateScrollBars();
    // The scroll bars may have shrunk the view: keep the top row within reach.
    const int maxTop = std::max(fixedRows_, maxTopRow());
    if (topRow_ > maxTop) {
        topRow_ = maxTop;
        model_->reset();
        applySizes();
        updateScrollBars();
    }
    applySpans();
}

void Grid::repaintCells()
{
    if (!redraw_)
        return;
    const int vr = model_->rowCount();
    const int vc = model_->columnCount();
    if (vr > 0 && vc > 0)
        model_->cellsChanged(0, 0, vr - 1, vc - 1);
}

void Grid::setRedraw(bool on)
{
    if (redraw_ == on)
        return;
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on)
        relayout();
}

QRect Grid::cellRect(int row, int col) const
{
    const int vr = viewRow(row);
    const int vc = viewCol(col);
    if (vr < 0 || vc < 0)
        return {};
    return visualRect(model_->index(vr, vc));
}

void Grid::cellAt(const QPoint& pos, int& row, int& col) const
{
    const QModelIndex idx = indexAt(pos);
    row = idx.isValid() ? gridRow(idx.row()) : -1;
    col = idx.isValid() ? gridCol(idx.column()) : -1;
}

// ---- events -----------------------------------------------------------------------

void Grid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    cellAt(event->position().toPoint(), mouseRow_, mouseCol_);
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    pressed_ = true;
    if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_)
        selectTo(mouseRow_, mouseCol_, event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void Grid::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        int r = -1;
        int c = -1;
        cellAt(event->position().toPoint(), r, c);
        if (r >= fixedRows_ && c >= fixedCols_ && (r != rowSel_ || c != colSel_))
            selectTo(r, c, true);
    }
    event->ignore();
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    // A cell clicked runs as an action of its window, as a button's click does.
    if (wasPressed && event->button() == Qt::LeftButton && mouseRow_ >= 0 && mouseCol_ >= 0)
        RunAction([this, r = mouseRow_, c = mouseCol_] { emit cellClicked(r, c); });
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    int r = -1;
    int c = -1;
    cellAt(event->position().toPoint(), r, c);
    event->accept();
    if (r >= 0 && c >= 0)
        RunAction([this, r, c] { emit cellDoubleClicked(r, c); });
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (rows_ <= fixedRows_ || cols_ <= fixedCols_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    int r = extend ? rowSel_ : row_;
    int c = extend ? colSel_ : col_;
    const int page = std::max(1, visibleDataRows());
    switch (event->key()) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home: c = fixedCols_; break;
    case Qt::Key_End: c = cols_ - 1; break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    r = std::clamp(r, fixedRows_, rows_ - 1);
    c = std::clamp(c, fixedCols_, cols_ - 1);
    selectTo(r, c, extend);
    showRow(r);
    event->accept();
}

void Grid::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setTopRow(topRow_ - 3 * steps);
    event->accept();
}

void Grid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QBrush ground = viewport()->palette().brush(viewport()->backgroundRole());
    // Merged cells are the table view's to paint, with its spans, over the ground.
    if (merge_) {
        painter.fillRect(event->rect(), ground);
        painter.end();
        QTableView::paintEvent(event);
        return;
    }
    // As the table view lays them out: each cell is its section less the last pixel column
    // and row, where the grid lines run; past the last column and row the ground shows.
    const QHeaderView* across = horizontalHeader();
    const QHeaderView* down = verticalHeader();
    const QRect table(0, 0, across->length() - across->offset(), down->length() - down->offset());
    for (const QRect& r : QRegion(event->rect()).subtracted(table))
        painter.fillRect(r, ground);
    const QRect area = event->rect() & table;
    if (area.isEmpty() || across->count() == 0 || down->count() == 0)
        return;
    const int gap = showGrid() ? 1 : 0;
    auto firstLast = [](const QHeaderView* h, int from, int to, int& first, int& last) {
        first = h->visualIndexAt(from);
        last = h->visualIndexAt(to);
        if (first < 0)
            first = 0;
        if (last < 0)
            last = h->count() - 1;
    };
    int firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;
    firstLast(across, area.left(), area.right(), firstCol, lastCol);
    firstLast(down, area.top(), area.bottom(), firstRow, lastRow);

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const bool wrap = option.features.testFlag(QStyleOptionViewItem::WrapText);
    QFont bold = option.font;
    bold.setBold(true);
    const int plainPitch = QFontMetrics(option.font).lineSpacing();
    const int boldPitch = QFontMetrics(bold).lineSpacing();
    // Whether the texts are drawn as pictures of their cells (see below).
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    const qreal ratio = device->devicePixelRatio();
    const bool pictures = device->devType() == QInternal::Image && ratio == std::floor(ratio);
    // The cells' grounds. Neighbouring cells of one colour are filled as one rectangle,
    // and rows filled alike as one: the grid lines between them are drawn over it after.
    // A cell whose text is drawn as its picture gets its ground with it.
    struct Run {
        int left;
        int right;  // past the last pixel
        QRgb colour;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    std::vector<Run> block;  // the runs of the rows above not yet filled
    int blockTop = 0;
    int blockBottom = 0;  // past the last pixel
    auto fillBlock = [&] {
        for (const Run& run : block)
            painter.fillRect(QRect(run.left, blockTop, run.right - run.left, blockBottom - blockTop),
                             QColor::fromRgb(run.colour));
        block.clear();
    };
    // Each shown row with its top and height inside the grid lines, then each shown cell of
    // a row with its left and width.
    auto eachRow = [&](auto&& visit) {
        for (int vr = firstRow; vr <= lastRow; ++vr) {
            const int r = gridRow(vr);
            const int h = down->sectionSize(vr) - gap;
            if (r >= 0 && h > 0)
                visit(r, down->sectionViewportPosition(vr), h);
        }
    };
    // The shown columns are the same for every row: their places are looked up once.
    struct Shown {
        int col;
        int x;
        int w;
    };
    std::vector<Shown> shownCols;
    shownCols.reserve(size_t(lastCol - firstCol + 1));
    for (int vc = firstCol; vc <= lastCol; ++vc) {
        const int c = gridCol(vc);
        const int w = across->sectionSize(vc) - gap;
        if (c >= 0 && w > 0)
            shownCols.push_back(Shown{c, across->sectionViewportPosition(vc), w});
    }
    auto eachCell = [&](auto&& visit) {
        for (const Shown& shown : shownCols)
            visit(shown.col, shown.x, shown.w);
    };
    eachRow([&](int r, int y, int h) {
        runs.clear();
        eachCell([&](int c, int x, int w) {
            if (pictures && !textMatrix(r, c).isEmpty())
                return;
            const QRgb colour = shownBack(r, c).rgb();
            if (!runs.empty() && runs.back().colour == colour && runs.back().right + gap == x)
                runs.back().right = x + w;
            else
                runs.push_back(Run{x, x + w, colour});
        });
        if (!block.empty() && runs == block && blockBottom + gap == y) {
            blockBottom = y + h;
            return;
        }
        fillBlock();
        block = runs;
        blockTop = y;
        blockBottom = y + h;
    });
    fillBlock();
    // The texts, each clipped to its cell.
    auto eachText = [&](auto&& draw) {
        eachRow([&](int r, int y, int h) {
            eachCell([&](int c, int x, int w) {
                const Cell& shown = *cell(r, c);
                if (!shown.text.isEmpty())
                    draw(shown, r, c, QRect(x, y, w, h));
            });
        });
    };
    // On an image of a whole pixel ratio (the window's surface) each is drawn into a picture
    // of the cell on its ground, which is copied out, or the picture this cell showed the
    // last time it looked the same is. A picture is drawn as the cell would be on the surface
    // itself: of its format, pixel ratio and resolution, and from whole pixels, so that it
    // shows the same pixels. On any other surface the texts are drawn straight on it.
    if (!pictures) {
        bool boldSet = false;
        painter.setFont(option.font);
        eachText([&](const Cell& cell, int r, int c, const QRect& rect) {
            if (cell.bold != boldSet) {
                painter.setFont(cell.bold ? bold : option.font);
                boldSet = cell.bold;
            }
            painter.setPen(shownFore(r, c));
            painter.setClipRect(rect);
            DrawCellText(&painter, rect, cell.text, cellAlignment(r, c), cell.bold ? boldPitch : plainPitch, wrap);
        });
        painter.setClipping(false);
    } else {
        const TextPictures::Surface surface{option.font, wrap, static_cast<const QImage*>(device)->format(),
                                            ratio, device->logicalDpiX(), device->logicalDpiY()};
        if (!textPictures_)
            textPictures_ = std::make_unique<TextPictures>();
        if (!(textPictures_->surface == surface)) {
            textPictures_->pictures.clear();
            textPictures_->scratch = QImage();
            textPictures_->surface = surface;
        }
        // One painter on the scratch surface draws every picture the paint lacks.
        std::optional<QPainter> scratchPainter;
        eachText([&](const Cell& cell, int r, int c, const QRect& rect) {
            TextPictures::Key key{cell.text, rect.size(), shownBack(r, c).rgb(), shownFore(r, c).rgba(),
                                  int(cellAlignment(r, c)), cell.bold};
            if (const QImage* picture = textPictures_->pictures.object(key)) {
                painter.drawImage(rect.topLeft(), *picture);
                return;
            }
            QImage& scratch = textPictures_->scratch;
            const QSize pixels = rect.size() * ratio;
            if (scratch.width() < pixels.width() || scratch.height() < pixels.height()) {
                scratchPainter.reset();
                scratch = QImage(pixels.expandedTo(viewport()->size() * ratio), surface.format);
                scratch.setDevicePixelRatio(ratio);
                scratch.setDotsPerMeterX(qRound(surface.dpiX / 0.0254));
                scratch.setDotsPerMeterY(qRound(surface.dpiY / 0.0254));
            }
            if (!scratchPainter) {
                scratchPainter.emplace(&scratch);
                scratchPainter->setRenderHints(painter.renderHints());
            }
            QPainter& p = *scratchPainter;
            const QRect inPicture(QPoint(0, 0), rect.size());
            p.setClipRect(inPicture);
            p.fillRect(inPicture, QColor::fromRgb(key.back));
            p.setFont(cell.bold ? bold : option.font);
            p.setPen(QColor::fromRgba(key.fore));
            DrawCellText(&p, inPicture, cell.text, cellAlignment(r, c), cell.bold ? boldPitch : plainPitch, wrap);
            auto picture = std::make_unique<QImage>(scratch.copy(QRect(QPoint(0, 0), pixels)));
            painter.drawImage(rect.topLeft(), *picture);
            const qsizetype bytes = picture->sizeInBytes();
            textPictures_->pictures.insert(std::move(key), picture.release(), bytes);
        });
    }
    if (gap == 0)
        return;
    const QColor line = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    for (int vr = firstRow; vr <= lastRow; ++vr)
        painter.fillRect(QRect(area.left(), down->sectionViewportPosition(vr) + down->sectionSize(vr) - 1, area.width(), 1), line);
    for (int vc = firstCol; vc <= lastCol; ++vc)
        painter.fillRect(QRect(across->sectionViewportPosition(vc) + across->sectionSize(vc) - 1, area.top(), 1, area.height()), line);
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateScrollBars();
}

} // namespace tv

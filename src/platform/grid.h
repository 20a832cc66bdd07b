#pragma once
// The one grid control of the program: a table of text cells with fixed (heading) rows
// and columns that stay in place while the rest scrolls a whole row or column at a time,
// column widths and row heights in twips, per-cell colours, bold and alignment, merging of
// equal neighbouring cells, clip text of a range, sorting and a current cell.
//
// Rows and columns are counted from 0 including the fixed ones, as the windows address
// them: row 0 is the first heading row, row fixedRows() the first data row.
#include "platform/core/colour.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <initializer_list>
#include <memory>

class QScrollBar;

namespace tv {

class Grid;

// The order the grid sorts by: two texts that both hold a number compare as numbers,
// any other pair as text. Negative, zero or positive.
int CompareCellTexts(const QString& a, const QString& b);

// The cells of a grid, and the window onto them the view shows: the fixed rows and
// columns, then the rows from the top row and the columns from the left column.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Grid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void reset() { beginResetModel(); endResetModel(); }
    void cellsChanged(int r1, int c1, int r2, int c2);

private:
    Grid* grid_;
};

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Shape. Growing keeps the cells that exist; new cells are empty.
    void setRows(int rows);
    int rows() const { return rows_; }
    void setCols(int cols);
    int cols() const { return cols_; }
    void setFixedRows(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedCols(int n);
    int fixedCols() const { return fixedCols_; }
    // Adds a row at the end (or before row at) holding the TAB-separated texts.
    void addItem(const QString& tabText, int at = -1);
    void removeItem(int row);
    // Empties every cell's text (shape and formats stay).
    void clearTexts();

    // Texts.
    // The text of a cell; an empty text outside the grid.
    const QString& textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The texts of the range (corners in any order): TAB between cells, CR between rows.
    QString clipText(int row1, int col1, int row2, int col2) const;
    // The same for the selected range (current cell to the selection's other corner).
    QString clip() const;

    // Sizes in twips (15 to a pixel).
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setRowHeight(int row, int twips);
    int rowHeight(int row) const;
    // Height in twips of rows that were given none.
    void setDefaultRowHeight(int twips);

    // Alignment of a column's data cells, of a column's fixed cells, and of one cell
    // (a cell's own alignment wins).
    void setColAlignment(int col, Qt::Alignment a);
    void setFixedAlignment(int col, Qt::Alignment a);
    void setCellAlignment(int row, int col, Qt::Alignment a);
    Qt::Alignment cellAlignment(int row, int col) const;

    // Colours (red + 256 * green + 65536 * blue). A cell's own colour wins over the
    // grid's colours for fixed and data cells.
    void setBackColor(Colour c);
    void setBackColorFixed(Colour c);
    void setBackColorBkg(Colour c);
    void setForeColor(Colour c);
    void setForeColorFixed(Colour c);
    void setCellBackColor(int row, int col, Colour c);
    void setCellForeColor(int row, int col, Colour c);
    Colour cellBackColor(int row, int col) const;
    Colour cellForeColor(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    bool cellBold(int row, int col) const;
    // Drops a cell's own colours, bold and alignment.
    void clearCellFormat(int row, int col);

    // Equal neighbouring texts drawn as one cell: down a column marked with setMergeCol,
    // along a row marked with setMergeRow, while merging is on.
    void setMergeCells(bool on);
    void setMergeCol(int col, bool on);
    void setMergeRow(int row, bool on);

    // Sorts the data rows (the fixed ones stay) on the columns col1..col2, the first
    // deciding first; a pair of cells that both hold a number compares as numbers, other
    // pairs as text. Each row keeps its formats. Stable.
    void sortRows(int col1, int col2, bool ascending);

    // The current cell and the selection's other corner.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRowSel(int row);
    void setColSel(int col);
    // The cell under the pointer at the last mouse press; -1 outside the cells.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    // Whether the selected range is painted in the highlight colours (on by default).
    void setHighlight(bool on);
    // One click selects the whole row (the current column stays the clicked one).
    void setSelectRows(bool on);

    // Scrolling: the first data row and data column shown after the fixed ones.
    int topRow() const { return topRow_; }
    void setTopRow(int row);
    int leftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // Scrolls so that the row is shown.
    void showRow(int row);
    // The data rows that fit in the view below the fixed rows.
    int visibleDataRows() const;

    // Suspends painting while many cells change (true paints again).
    void setRedraw(bool on);
    bool redraw() const { return redraw_; }

    // The rectangle of a cell in viewport coordinates (empty when it is not shown), to
    // place a text box over it.
    QRect cellRect(int row, int col) const;
    // The lines a cell shows its text in: one line unless the grid wraps
    // (QTableView::setWordWrap, off unless set) and the cell is at least two lines high;
    // then a text too long for one line breaks at word boundaries, or anywhere in a word
    // longer than a line. A text that still does not fit shows its beginning with an
    // ellipsis at its end ("…"), on its one line or on the last line the cell has room
    // for, and the whole text is the cell's tool tip (Qt::ToolTipRole).
    QStringList cellLines(int row, int col) const;
    // The width in twips column col needs to show the text of each of its cells in rows
    // first to last whole on one line: the widest text in the grid's font (bold where the
    // cell is), the cell's margins and the grid line; 0 for no text.
    int widestTextTwips(int col, int first, int last) const;
    // The grid row and column of a view index, and back (-1 when not shown).
    int gridRow(int viewRow) const;
    int gridCol(int viewCol) const;
    int viewRow(int row) const;
    int viewCol(int col) const;

signals:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col);
    void scrolled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Paints the cells, the grid lines between them and the ground beyond them.
    void paintEvent(QPaintEvent* event) override;

public:
    // The grid scrolls by whole rows itself; the view never scrolls by pixels.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    friend class GridModel;
    struct Cell {
        QString text;
        Colour back = -1;
        Colour fore = -1;
        bool bold = false;
        Qt::Alignment align;
    };
    const Cell* cell(int row, int col) const;
    // The lines of cellLines; cut tells whether they leave part of the text out.
    QStringList shownLines(int row, int col, bool& cut) const;
    static const QString& blankText();
    // Whether a data cell lies in the highlighted selection.
    bool inSelection(int row, int col) const;
    // The colours a cell is painted in: its own or the grid's, the selection's where it is
    // highlighted.
    QColor shownBack(int row, int col) const;
    QColor shownFore(int row, int col) const;
    Cell* cellRef(int row, int col);
    bool valid(int row, int col) const;
    void relayout();
    void applySizes();
    void applySpans();
    void updateScrollBars();
    void cellAt(const QPoint& pos, int& row, int& col) const;
    void selectTo(int row, int col, bool extend);
    void repaintCells();
    void scheduleSpans();
    int maxTopRow() const;
    int maxLeftCol() const;
    int rowPixels(int row) const;
    int usableWidth() const;
    int usableHeight() const;
    int colPixels(int col) const;

    // The pictures of the cells last painted with a text (see Grid::paintEvent).
    struct TextPictures;
    std::unique_ptr<TextPictures> textPictures_;

    GridModel* model_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    // The cells of each row up to its last stored one; a cell past the end of its row is
    // blank (cell() gives it, cellRef() stores it).
    QList<QList<Cell>> cells_;
    QList<int> colWidths_;  // twips, -1 default
    QList<int> rowHeights_;  // twips, -1 default
    QList<Qt::Alignment> colAlign_;
    QList<Qt::Alignment> fixedAlign_;
    QList<bool> mergeCol_;
    QList<bool> mergeRow_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int topRow_ = 0;
    int leftCol_ = 0;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int defaultRowHeight_ = 240;
    bool merge_ = false;
    bool highlight_ = true;
    bool selectRows_ = false;
    bool redraw_ = true;
    bool pressed_ = false;
    bool spansPending_ = false;
    bool needV_ = false;
    bool needH_ = false;
    Colour backColor_ = MakeColour(255, 255, 255);
    Colour backColorFixed_ = MakeColour(212, 208, 200);
    Colour backColorBkg_ = MakeColour(128, 128, 128);
    Colour foreColor_ = 0;
    Colour foreColorFixed_ = 0;
};

inline const QString& Grid::textMatrix(int row, int col) const
{
    if (row >= 0 && row < rows_ && col >= 0 && col < cols_) {
        const QList<Cell>& line = cells_[row];
        if (col < line.size())
            return line[col].text;
    }
    return blankText();
}

// A column and a width in twips.
struct ColumnWidth {
    int col = 0;
    int twips = 0;
};

// Gives each column of cols the width its widest cell needs to show whole (widestTextTwips), at
// least the width given with it, and takes what they gain together from column donor, from
// the width given with it down to donorMin at the least: the columns keep their total width
// while the donor has room, and a figure never shows cut.
void FitColumnsToText(Grid& grid, std::initializer_list<ColumnWidth> cols, ColumnWidth donor,
                      int donorMin);

// Suspends a grid's painting for its lifetime and then gives the grid back its painting as
// it found it, so that suspensions nest: the grid is laid out and painted once, when the
// outermost one ends.
class RedrawOff {
public:
    explicit RedrawOff(Grid& grid) : grid_(grid), was_(grid.redraw()) { grid_.setRedraw(false); }
    ~RedrawOff() { grid_.setRedraw(was_); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    Grid& grid_;
    bool was_;
};

} // namespace tv

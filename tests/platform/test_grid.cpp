// The grid control: cells and shape, fixed rows that stay while the data rows scroll,
// clip text, sorting with formats, colours, the current cell under the mouse, and what it
// paints.
#include "common/realevents.h"
#include "platform/grid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using tv::Grid;
using tvtest::Click;
using tvtest::ClickCell;

namespace {

// A grid of one heading row and one fixed column with rows "r<k>" and numbers.
void Fill(Grid& g, int dataRows)
{
    g.setCols(3);
    g.setRows(1 + dataRows);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setTextMatrix(0, 0, QStringLiteral("No"));
    g.setTextMatrix(0, 1, QStringLiteral("名称"));
    g.setTextMatrix(0, 2, QStringLiteral("数量"));
    for (int r = 1; r <= dataRows; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
        g.setTextMatrix(r, 2, QString::number(r * 10));
    }
}

// A line that shows the beginning of text with an ellipsis after it, within room pixels.
void ExpectBeginning(const QString& line, const QString& text, const QFontMetrics& fm, int room)
{
    ASSERT_TRUE(line.endsWith(QChar(0x2026))) << line.toStdString();
    const QString shown = line.chopped(1);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(text.startsWith(shown)) << line.toStdString();
    EXPECT_LT(shown.size(), text.size());
    EXPECT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
}

QVariant ToolTip(const Grid& g, int row, int col)
{
    return g.model()->data(g.model()->index(g.viewRow(row), g.viewCol(col)), Qt::ToolTipRole);
}

} // namespace

TEST(Grid, ShapeChangesKeepTheCellsThatRemain)
{
    Grid g;
    Fill(g, 3);
    g.setCols(5);
    g.setRows(6);
    EXPECT_EQ(g.textMatrix(3, 1), QStringLiteral("r3"));
    EXPECT_EQ(g.textMatrix(5, 4), QString());
    g.setRows(3);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 2), QStringLiteral("20"));
    // Outside the grid: nothing read, nothing written, no crash.
    g.setTextMatrix(9, 9, QStringLiteral("x"));
    EXPECT_EQ(g.textMatrix(9, 9), QString());
    EXPECT_EQ(g.textMatrix(-1, 0), QString());

    g.addItem(QStringLiteral("9\tadded\t90"));
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(3, 1), QStringLiteral("added"));
    g.addItem(QStringLiteral("0\tfirst"), 1);
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("first"));
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("r1"));
    g.removeItem(1);
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("r1"));

    // A column cut off and added again comes back blank, formats included.
    g.setCellBackColor(2, 2, tv::MakeColour(1, 2, 3));
    g.setCellBold(2, 2, true);
    g.setCols(2);
    g.setCols(4);
    EXPECT_EQ(g.textMatrix(2, 2), QString());
    EXPECT_EQ(g.cellBackColor(2, 2), g.cellBackColor(2, 3));
    EXPECT_FALSE(g.cellBold(2, 2));
    EXPECT_EQ(g.clipText(2, 0, 2, 3), QStringLiteral("2\tr2\t\t"));
}

TEST(Grid, FixedRowsStayWhileDataRowsScroll)
{
    Grid g;
    g.resize(300, 200);
    g.setDefaultRowHeight(300);  // 20 pixels
    Fill(g, 50);
    g.show();
    const int shown = g.visibleDataRows();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 50);

    g.setTopRow(20);
    EXPECT_EQ(g.topRow(), 20);
    EXPECT_EQ(g.gridRow(0), 0);   // the heading is still the first row on screen
    EXPECT_EQ(g.gridRow(1), 20);
    EXPECT_EQ(g.viewRow(5), -1);  // scrolled out
    EXPECT_TRUE(g.cellRect(5, 1).isEmpty());
    EXPECT_FALSE(g.cellRect(0, 1).isEmpty());

    // The top row stops where the last row is shown whole.
    g.setTopRow(1000);
    EXPECT_EQ(g.topRow(), 51 - g.visibleDataRows());
    g.showRow(3);
    EXPECT_EQ(g.topRow(), 3);
    g.showRow(40);
    EXPECT_EQ(g.topRow() + g.visibleDataRows() - 1, 40);
}

TEST(Grid, ClipTextJoinsCellsWithTabsAndRowsWithCr)
{
    Grid g;
    Fill(g, 3);
    EXPECT_EQ(g.clipText(3, 2, 1, 1), QStringLiteral("r1\t10\rr2\t20\rr3\t30"));
    g.setRow(2);
    g.setCol(1);
    g.setRowSel(3);
    g.setColSel(2);
    EXPECT_EQ(g.clip(), QStringLiteral("r2\t20\rr3\t30"));
}

TEST(Grid, SortKeepsHeadingsAndCarriesFormatsWithTheRows)
{
    Grid g;
    g.setCols(2);
    g.setRows(5);
    g.setFixedRows(1);
    const char* texts[][2] = {{"h", "H"}, {"9", "b"}, {"10", "a"}, {"abc", "c"}, {"10", "b"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            g.setTextMatrix(r, c, QString::fromUtf8(texts[r][c]));
    g.setCellBackColor(1, 1, tv::MakeColour(1, 2, 3));

    g.sortRows(0, 1, false);
    // Numbers compare as numbers (10 before 9 descending), a text against a number as
    // text; the second column decides between the two rows of 10.
    const QString expected = QStringLiteral("h\tH\rabc\tc\r10\tb\r10\ta\r9\tb");
    EXPECT_EQ(g.clipText(0, 0, 4, 1), expected);
    EXPECT_EQ(g.cellBackColor(4, 1), tv::MakeColour(1, 2, 3));

    g.sortRows(0, 0, true);
    EXPECT_EQ(g.clipText(1, 0, 4, 0), QStringLiteral("9\r10\r10\rabc"));
    // Stable: the two rows of 10 keep their order.
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("b"));
    EXPECT_EQ(g.textMatrix(3, 1), QStringLiteral("a"));
    EXPECT_EQ(g.cellBackColor(1, 1), tv::MakeColour(1, 2, 3));

    EXPECT_LT(tv::CompareCellTexts(QStringLiteral("9"), QStringLiteral("10")), 0);
    EXPECT_GT(tv::CompareCellTexts(QStringLiteral("9"), QStringLiteral("10a")), 0);
}

TEST(Grid, CellColoursFallBackToTheGridsColours)
{
    Grid g;
    Fill(g, 2);
    g.setBackColor(tv::MakeColour(250, 250, 250));
    g.setBackColorFixed(tv::MakeColour(224, 221, 193));
    EXPECT_EQ(g.cellBackColor(0, 1), tv::MakeColour(224, 221, 193));
    EXPECT_EQ(g.cellBackColor(1, 0), tv::MakeColour(224, 221, 193));
    EXPECT_EQ(g.cellBackColor(1, 1), tv::MakeColour(250, 250, 250));
    g.setCellBackColor(1, 1, tv::MakeColour(255, 255, 216));
    g.setCellForeColor(1, 1, 255);
    g.setCellBold(1, 1, true);
    EXPECT_EQ(g.cellBackColor(1, 1), tv::MakeColour(255, 255, 216));
    EXPECT_EQ(g.cellForeColor(1, 1), 255);
    EXPECT_TRUE(g.cellBold(1, 1));
    g.clearCellFormat(1, 1);
    EXPECT_EQ(g.cellBackColor(1, 1), tv::MakeColour(250, 250, 250));
    EXPECT_FALSE(g.cellBold(1, 1));
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("r1"));
}

TEST(Grid, ClickMakesTheDataCellCurrentAndReportsTheCell)
{
    Grid g;
    g.resize(400, 300);
    Fill(g, 5);
    g.setColWidth(1, 1500);
    g.show();
    QList<QPair<int, int>> clicks;
    QObject::connect(&g, &Grid::cellClicked, [&](int r, int c) { clicks.append({r, c}); });

    ClickCell(g, 3, 2);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    // A click on the heading is reported but leaves the current cell.
    ClickCell(g, 0, 1);
    EXPECT_EQ(g.mouseRow(), 0);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{3, 2}, {0, 1}}));
    // Far below the rows: no cell.
    Click(g.viewport(), QPoint(5, 290));
    EXPECT_EQ(g.mouseRow(), -1);
    EXPECT_EQ(clicks.size(), 2);
}

TEST(Grid, MergingEqualNeighboursLeavesTheTextsAlone)
{
    Grid g;
    Fill(g, 4);
    for (int r = 1; r <= 4; ++r)
        g.setTextMatrix(r, 2, QStringLiteral("同じ"));
    g.setMergeCells(true);
    g.setMergeCol(2, true);
    g.setMergeRow(0, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.rowSpan(g.viewRow(1), g.viewCol(2)), 4);
    EXPECT_EQ(g.textMatrix(3, 2), QStringLiteral("同じ"));
    g.setTextMatrix(3, 2, QStringLiteral("違う"));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.rowSpan(g.viewRow(1), g.viewCol(2)), 2);
}

// A text too long for its cell stays on one line, its beginning shown with an ellipsis,
// unless the grid wraps and the cell is at least two lines high; then it breaks into lines
// that each fit the cell, between words where it has blanks and anywhere in a word longer
// than a line.
TEST(Grid, TallCellsOfAWrappingGridBreakLongTextsIntoLinesThatFit)
{
    Grid g;
    g.setCols(2);
    g.setRows(3);
    g.setColWidth(1, 1500);
    g.setRowHeight(0, 270);
    g.setRowHeight(1, 2000);
    g.setRowHeight(2, 2000);
    g.resize(400, 400);
    const QFontMetrics fm(g.font());
    const int room = 100 - 4;
    const struct {
        const char* text;
        bool wrap;
        int row;
        int lines;
    } cases[] = {
        {"ビニルクロス:量産品 SP ロングタイプ", false, 1, 1},  // the grid does not wrap
        {"ビニルクロス:量産品 SP ロングタイプ", true, 0, 1},   // a row of one line
        {"石膏ボード", true, 1, 1},                           // short enough
        {"ビニルクロス:量産品 SP ロングタイプ", true, 1, 2},
        {"建具周囲ｼｰﾘﾝｸﾞ:変成シリコン  10*10", true, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g.setWordWrap(c.wrap);
        const QString text = QString::fromUtf8(c.text);
        g.setTextMatrix(c.row, 1, text);
        const QStringList lines = g.cellLines(c.row, 1);
        ASSERT_EQ(lines.size(), c.lines) << lines.join(QLatin1Char('|')).toStdString();
        if (c.lines == 1) {
            if (fm.horizontalAdvance(text) <= room)
                EXPECT_EQ(lines[0], text);
            else
                ExpectBeginning(lines[0], text, fm, room);
            continue;
        }
        // Nothing lost but the blanks at the breaks, and every line fits.
        EXPECT_EQ(QString(lines.join(QString())).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
    }
    // A blank is a break: the grade after the name starts its own line when the
    // whole does not fit.
    g.setTextMatrix(1, 1, QStringLiteral("石膏ボード:12.5 GB-R 準不燃"));
    EXPECT_EQ(g.cellLines(1, 1).value(1), QStringLiteral("GB-R 準不燃"));
}

// A text too wide for its cell, however it is aligned, shows its beginning with an
// ellipsis at its end, never a middle part cut at both edges, and the whole text is the
// cell's tool tip; a text that fits shows whole with no tool tip. A heading merged over
// several columns is measured against all of them, and a cell of a wrapping grid that
// has room for fewer lines than its text needs cuts its last line the same way.
TEST(Grid, TextsTooWideForTheirCellShowTheirBeginningAndTheWholeAsToolTip)
{
    Grid g;
    g.resize(600, 300);
    g.setCols(4);
    g.setRows(3);
    g.setFixedRows(1);
    g.setColWidth(1, 720);
    g.setColWidth(2, 720);
    g.setColWidth(3, 1500);
    const QFontMetrics fm(g.font());
    // Row 2 has room for two lines and a half.
    g.setRowHeight(2, fm.lineSpacing() * 5 / 2 * 15);
    g.show();
    const struct {
        const char* text;
        Qt::Alignment align;
        bool wrap;
        int row;
        int col;
        int lines;  // 0: shown whole
    } cases[] = {
        {"変成シリコーン系", Qt::AlignCenter, false, 1, 1, 1},
        {"FL5+A6+FL5", Qt::AlignCenter, false, 1, 1, 1},
        {"グレイジングガスケット", Qt::AlignLeft | Qt::AlignVCenter, false, 1, 1, 1},
        {"グレイジングガスケット", Qt::AlignRight | Qt::AlignVCenter, false, 1, 1, 1},
        {"SSG", Qt::AlignCenter, false, 1, 1, 0},
        {"変成シリコーン系", Qt::AlignCenter, false, 1, 3, 0},
        // Wrapping in a row of one line: one line, cut.
        {"変成シリコーン系", Qt::AlignCenter, true, 1, 1, 1},
        // Room for two lines of a text that needs more.
        {"ガラス飛散防止フィルム貼 ポリサルファイド系", Qt::AlignLeft | Qt::AlignVCenter, true, 2, 3, 2},
        {"変成シリコーン系", Qt::AlignCenter, true, 2, 3, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(testing::Message() << c.text << " align " << int(c.align) << " wrap " << c.wrap << " cell "
                                        << c.row << "," << c.col);
        g.setWordWrap(c.wrap);
        g.setCellAlignment(c.row, c.col, c.align);
        g.setTextMatrix(c.row, c.col, text);
        QApplication::processEvents();
        const int room = g.cellRect(c.row, c.col).width() - 4;
        const QStringList lines = g.cellLines(c.row, c.col);
        if (c.lines == 0) {
            EXPECT_EQ(lines, QStringList{text});
            EXPECT_FALSE(ToolTip(g, c.row, c.col).isValid());
        } else {
            ASSERT_EQ(lines.size(), c.lines) << lines.join(QLatin1Char('|')).toStdString();
            // The lines before the last are the text's first lines, whole.
            const QString before = lines.mid(0, lines.size() - 1).join(QString());
            EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).startsWith(QString(before).remove(QLatin1Char(' '))));
            ExpectBeginning(lines.last(), text.mid(text.indexOf(lines.last().chopped(1), before.size())), fm, room);
            EXPECT_EQ(ToolTip(g, c.row, c.col).toString(), text);
        }
        g.setTextMatrix(c.row, c.col, QString());
    }
    // A heading over two merged columns takes their width together.
    g.setMergeCells(true);
    g.setMergeRow(0, true);
    const QString heading = QStringLiteral("硝子シール仕様");
    g.setTextMatrix(0, 1, heading);
    g.setTextMatrix(0, 2, heading);
    QApplication::processEvents();
    ASSERT_GT(fm.horizontalAdvance(heading), g.cellRect(1, 1).width() - 4);
    ASSERT_GT(g.cellRect(0, 1).width() - 4, fm.horizontalAdvance(heading));
    EXPECT_EQ(g.cellLines(0, 1), QStringList{heading});
    EXPECT_FALSE(ToolTip(g, 0, 1).isValid());
}

namespace {

// A grid of every kind of cell the windows show: headings, long texts cut at their cell,
// a text broken into lines in a tall row, bold, own colours, alignments, a selection, a
// narrow separator row and column, and ground to the right of the last column.
void FillForPainting(Grid& g)
{
    g.resize(420, 260);
    g.setWordWrap(true);
    g.setCols(6);
    g.setRows(30);
    g.setFixedRows(3);
    g.setFixedCols(2);
    g.setBackColorBkg(tv::MakeColour(248, 245, 217));
    g.setBackColorFixed(tv::MakeColour(235, 255, 209));
    g.setColWidth(0, 1500);
    g.setColWidth(1, 30);
    g.setColWidth(4, 0);
    g.setRowHeight(1, 900);
    g.setRowHeight(2, 30);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if ((r + c) % 3 != 0)
                g.setTextMatrix(r, c, QStringLiteral("%1-%2 数量").arg(r).arg(c));
    g.setTextMatrix(1, 2, QStringLiteral("ビニルクロス:量産品 SP 長い項目の名前"));
    g.setTextMatrix(4, 0, QStringLiteral("とても長くてセルに収まらない区画の名前"));
    g.setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    g.setColAlignment(5, Qt::AlignCenter);
    g.setFixedAlignment(2, Qt::AlignCenter);
    g.setCellBold(5, 3, true);
    g.setCellBackColor(6, 2, tv::MakeColour(255, 0, 0));
    g.setCellForeColor(7, 3, tv::MakeColour(0, 0, 255));
    g.setRow(8);
    g.setCol(2);
    g.setRowSel(9);
    g.setColSel(3);
}

QImage Picture(Grid& g)
{
    QApplication::processEvents();
    return g.grab().toImage();
}

} // namespace

// A grid paints its cells itself, and the picture is the one the table view paints through
// its delegate (which a grid that merges cells still uses): grounds, texts, selection, grid
// lines and the ground beyond the last column, with and without lines, scrolled or not.
TEST(Grid, PaintsWhatTheTableViewPaints)
{
    struct Case {
        const char* name;
        bool lines;
        int topRow;
    };
    for (const Case& k : {Case{"lines", true, 3}, Case{"no lines", false, 3}, Case{"scrolled", true, 12}}) {
        SCOPED_TRACE(k.name);
        Grid g;
        FillForPainting(g);
        g.setShowGrid(k.lines);
        g.show();
        g.setTopRow(k.topRow);
        ASSERT_EQ(g.topRow(), k.topRow);
        const QImage own = Picture(g);
        // Merging on with nothing marked to merge: the table view paints the same cells.
        g.setMergeCells(true);
        const QImage view = Picture(g);
        ASSERT_EQ(own.size(), view.size());
        EXPECT_TRUE(own == view);
    }
}

// On its window a grid keeps the pictures of the cells it painted and copies them out again
// when a cell shows as it did: after every change of what a cell shows, and after a change
// and its undoing, the window shows what a new grid in that state paints.
TEST(Grid, ShowsOnItsWindowWhatItPaints)
{
    const std::vector<std::pair<const char*, std::function<void(Grid&)>>> changes = {
        {"text", [](Grid& g) { g.setTextMatrix(5, 2, QStringLiteral("9-9 数量")); }},
        {"text back", [](Grid& g) { g.setTextMatrix(5, 2, QStringLiteral("5-2 数量")); }},
        {"back colour", [](Grid& g) { g.setCellBackColor(5, 2, tv::MakeColour(0, 128, 255)); }},
        {"fore colour", [](Grid& g) { g.setCellForeColor(5, 2, tv::MakeColour(255, 0, 0)); }},
        {"bold", [](Grid& g) { g.setCellBold(5, 2, true); }},
        {"alignment", [](Grid& g) { g.setCellAlignment(5, 2, Qt::AlignRight | Qt::AlignVCenter); }},
        {"format dropped", [](Grid& g) { g.clearCellFormat(5, 2); }},
        {"selection", [](Grid& g) { g.setRowSel(12); }},
        {"width", [](Grid& g) { g.setColWidth(2, 1800); }},
        {"height", [](Grid& g) { g.setRowHeight(1, 600); }},
        {"scrolled", [](Grid& g) { g.setTopRow(10); }},
        // (The view does not repaint itself for a change of wrapping.)
        {"no wrapping", [](Grid& g) { g.setWordWrap(false); g.viewport()->update(); }},
        {"font", [](Grid& g) { QFont f = g.font(); f.setPointSize(f.pointSize() + 3); g.setFont(f); }},
    };
    Grid shown;
    FillForPainting(shown);
    shown.show();
    for (size_t k = 0; k < changes.size(); ++k) {
        SCOPED_TRACE(changes[k].first);
        QApplication::processEvents();
        changes[k].second(shown);
        QApplication::processEvents();
        const QImage onWindow = QGuiApplication::primaryScreen()->grabWindow(shown.winId()).toImage();
        Grid fresh;
        FillForPainting(fresh);
        for (size_t i = 0; i <= k; ++i)
            changes[i].second(fresh);
        const QImage painted = Picture(fresh);
        ASSERT_EQ(onWindow.size(), painted.size());
        EXPECT_TRUE(onWindow.convertToFormat(QImage::Format_RGB32) == painted.convertToFormat(QImage::Format_RGB32));
    }
}

// The scroll bars keep pictures of what they showed; scrolled, resized or given another
// range, a bar shows what a scroll bar in that state shows.
TEST(Grid, ScrollBarsShowWhereTheGridIs)
{
    Grid g;
    g.resize(300, 200);
    g.setDefaultRowHeight(300);
    Fill(g, 60);
    g.show();
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : g.findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical && b->isVisible())
            bar = b;
    ASSERT_NE(bar, nullptr);
    // A scroll bar of the grid's own, in the same state, drawn afresh.
    auto same = [&] {
        QScrollBar plain(Qt::Vertical, &g);
        plain.hide();
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.setValue(bar->value());
        plain.resize(bar->size());
        return Picture(g), bar->grab().toImage() == plain.grab().toImage();
    };
    EXPECT_TRUE(same());
    const QImage top = bar->grab().toImage();
    g.setTopRow(30);
    EXPECT_TRUE(same());
    EXPECT_FALSE(bar->grab().toImage() == top);
    g.setRows(200);
    EXPECT_TRUE(same());
    g.resize(300, 320);
    EXPECT_TRUE(same());
    // Back where it was: the picture of then again.
    g.resize(300, 200);
    g.setRows(61);
    g.setTopRow(1);
    EXPECT_TRUE(same());
    EXPECT_TRUE(bar->grab().toImage() == top);
}

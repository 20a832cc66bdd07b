// The formula display of one selected element and the formula input grid of the formula
// points.
#include "common/testroot.h"
#include "editor/formulainput.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "quantity/examples_fixture.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

const Colour kTotalGrey = MakeColour(226, 228, 228);

QStringList GridRows(const Grid* g)
{
    QStringList rows;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->textMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qtytest::LoadExamples(root));
        HeightMissing = 0;
        form = std::make_unique<SinInpForm>(nullptr);
    }
    void TearDown() override
    {
        form.reset();
        CurBuiCode = -1;
        CurZumenNo.clear();
        MainDList.clear();
        HeightMissing = 0;
    }
    void SelectLine(int rec, int elem)
    {
        form->Edit.SelLineList = {SelLineRec{rec, elem, 0}};
    }

    tvtest::TestRoot root;
    MessageScript script;
    std::unique_ptr<SinInpForm> form;
};

TEST_F(FormulaTest, DisplayListsTheEngineRowsOfTheSelectedElement)
{
    CurZumenNo = QStringLiteral("1");
    CurBuiCode = 16;
    SelectLine(1, 1);
    form->FillHyojiGrid();
    const Grid* g = form->HyojiGrid;
    // Item lines and terms side by side, the deduction sign folded into the value, the
    // compartment key for a part taken per compartment, one block per item set.
    EXPECT_EQ(GridRows(g), (QStringList{
                               QStringLiteral("石膏ボード:12.5|内装|+|5.40*2.40|=|12.96||1:居室|1||"),
                               QStringLiteral("クロス:量産品|内装|-|0.80*2.00|=|-1.60||1:居室|1|AD-1|"),
                               QStringLiteral("||-|1.60*1.10|=|-1.76||1:居室|1|AW-1|"),
                               QStringLiteral("||||計|9.60|m2||||"),
                               QStringLiteral("クロス:量産品|内装|-|(5.40-0.80)*0.06|=|-0.28||1:居室|1|巾木部控除|"),
                               QStringLiteral("||||計|-0.28|m2||||"),
                           }));
    for (int r = 1; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c)
            EXPECT_EQ(g->cellBackColor(r, c) == kTotalGrey, r == 4 || r == 6) << r << "," << c;
    EXPECT_TRUE(script.messages.isEmpty());

    // A partition is not taken per compartment: no compartment column.
    CurZumenNo = QStringLiteral("2");
    CurBuiCode = 19;
    SelectLine(5, 0);
    form->FillHyojiGrid();
    EXPECT_EQ(GridRows(g).value(0), QStringLiteral("軽鉄下地:65形|内装|+|3.60*2.70|=|9.72|||1||"));
    EXPECT_EQ(GridRows(g).value(2), QStringLiteral("||||計|8.12|m2||||"));
    EXPECT_EQ(g->cellBackColor(3, 0), kTotalGrey);
}

TEST_F(FormulaTest, MissingHeightOrNoElementLeavesTheGridEmpty)
{
    const QString empty = QStringLiteral("||||||||||");
    CurZumenNo = QStringLiteral("2");
    CurBuiCode = 19;
    MainDList[5].Lines[0].Value.clear();
    SelectLine(5, 0);
    form->FillHyojiGrid();
    EXPECT_EQ(GridRows(form->HyojiGrid), QStringList{empty});
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("高さが未入力の要素があります。")});
    EXPECT_EQ(script.messages.value(0).title, QStringLiteral("確認"));
    EXPECT_EQ(HeightMissing, 1);

    // A click beside every element: nothing computed, no message.
    script.clear();
    CurZumenNo = QStringLiteral("1");
    CurBuiCode = 16;
    SelectLine(1, 1);
    form->FillHyojiGrid();
    form->Edit.SelLineList.clear();
    form->FillHyojiGrid();
    EXPECT_EQ(GridRows(form->HyojiGrid), QStringList{empty});
    EXPECT_EQ(form->HyojiGrid->cellBackColor(1, 4) == kTotalGrey, false);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(FormulaTest, AQuantityLeftOutShowsWholeInRedAndIsNamedWhenItsElementIsClicked)
{
    // The partition's height as a file may hold it: its quantity is beyond any total.
    CurZumenNo = QStringLiteral("2");
    CurBuiCode = 19;
    MainDList[5].Lines[0].Value = QStringLiteral("99999999999999999999");
    SelectLine(5, 0);
    form->FillHyojiGrid();
    const Grid* g = form->HyojiGrid;
    EXPECT_EQ(GridRows(g).value(0),
              QStringLiteral("軽鉄下地:65形|内装|+|※3.60*100000000000000000.00|=|※360000000000000000.00|||1||"));
    // The total leaves it out: only the opening is deducted. Its formula and quantity show
    // whole, behind "※" and in red; the opening's as ever.
    EXPECT_EQ(GridRows(g).value(1), QStringLiteral("||-|0.80*2.00|=|-1.60|||1|AD-1|"));
    EXPECT_EQ(GridRows(g).value(2), QStringLiteral("||||計|-1.60|m2||||"));
    for (int c : {3, 5}) {
        EXPECT_EQ(g->cellLines(1, c), QStringList{g->textMatrix(1, c)});
        EXPECT_EQ(g->cellForeColor(1, c), MakeColour(192, 0, 0));
        EXPECT_NE(g->cellForeColor(2, c), MakeColour(192, 0, 0));
    }
    const QString named = QStringLiteral("次の数量は、計算できないか9999999.99を超えるため、合計に含めていません。\r\n"
                                         "図面「2F」の間仕切り本体（要素1）");
    EXPECT_EQ(script.texts(), QStringList{named});

    // Clicked again, it is not named again; clicked after another element or beside every
    // element, it is.
    form->FillHyojiGrid();
    EXPECT_EQ(script.texts(), QStringList{named});
    form->Edit.SelLineList.clear();
    form->FillHyojiGrid();
    SelectLine(5, 0);
    form->FillHyojiGrid();
    EXPECT_EQ(script.texts(), (QStringList{named, named}));
    CurZumenNo = QStringLiteral("1");
    CurBuiCode = 16;
    SelectLine(1, 1);
    form->FillHyojiGrid();
    EXPECT_EQ(g->cellForeColor(1, 5), g->cellForeColor(1, 1));
    CurZumenNo = QStringLiteral("2");
    CurBuiCode = 19;
    SelectLine(5, 0);
    form->FillHyojiGrid();
    EXPECT_EQ(script.texts(), (QStringList{named, named, named}));
}

// A partition line counted "-5", as a file may hold it: its quantities are shown counted
// once, marked and in red, left out of the total and named with the multipliers and counts
// the totals can't multiply by, once for the clicks on it.
TEST_F(FormulaTest, AnElementLeftOutForItsCountIsNamedWithTheCounts)
{
    CurZumenNo = QStringLiteral("2");
    CurBuiCode = 19;
    MainDList[5].Lines[0].Kasyo = QStringLiteral("-5");
    SelectLine(5, 0);
    form->FillHyojiGrid();
    const Grid* g = form->HyojiGrid;
    EXPECT_EQ(GridRows(g).value(0), QStringLiteral("軽鉄下地:65形|内装|+|※3.60*2.70|=|※9.72|||1||"));
    EXPECT_EQ(GridRows(g).value(1), QStringLiteral("||-|※0.80*2.00|=|※-1.60|||1|AD-1|"));
    EXPECT_EQ(GridRows(g).value(2), QStringLiteral("||||計|0.00|m2||||"));
    for (int r : {1, 2})
        EXPECT_EQ(g->cellForeColor(r, 5), MakeColour(192, 0, 0));
    const QString named = QStringLiteral("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。\r\n"
                                         "図面「2F」の間仕切り本体（要素1）");
    EXPECT_EQ(script.texts(), QStringList{named});
    form->FillHyojiGrid();
    EXPECT_EQ(script.texts(), QStringList{named});

    // Counted 3, it multiplies, is listed as ever, and nothing is named.
    script.clear();
    MainDList[5].Lines[0].Kasyo = QStringLiteral("3");
    form->FillHyojiGrid();
    EXPECT_EQ(GridRows(g).value(0), QStringLiteral("軽鉄下地:65形|内装|+|3.60*2.70*3|=|29.16|||1||"));
    EXPECT_EQ(GridRows(g).value(1), QStringLiteral("||-|0.80*2.00|=|-1.60|||1|AD-1|"));
    EXPECT_TRUE(script.messages.isEmpty());
}

class SikiGridTest : public ::testing::Test {
protected:
    void SetUp() override { form = std::make_unique<SinInpForm>(nullptr); }
    void TearDown() override
    {
        form.reset();
        MainDList.clear();
    }
    void ClickCell(int row, int col)
    {
        form->SikiInpGrid->setRow(row);
        form->SikiInpGrid->setCol(col);
        form->SikiInpGrid_Click();
    }
    void Type(const QString& text)
    {
        form->SikiInpTx->setText(text);
        form->SikiInpTx_Change();
    }
    QString Cell(int row, int col) const { return form->SikiInpGrid->textMatrix(row, col); }

    std::unique_ptr<SinInpForm> form;
};

TEST_F(SikiGridTest, SignCellsToggleAndFormulasAreEvaluatedAsTyped)
{
    ClickCell(2, 0);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("+"));
    EXPECT_EQ(form->SikiInpGrid->col(), 1);
    EXPECT_FALSE(form->SikiInpTx->isHidden());
    ClickCell(2, 0);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("-"));
    ClickCell(2, 0);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("+"));

    const struct {
        const char* sign;
        const char* formula;
        const char* value;
    } cases[] = {{"+", "1.5*2", "3.00"}, {"-", "1.5*2", "-3.00"}, {"+", "2-2", ""},
                 {"-", "1-3", ""},       {"+", "1.5*", ""}};
    for (const auto& c : cases) {
        form->SikiInpGrid->setTextMatrix(2, 0, QString::fromLatin1(c.sign));
        Type(QString::fromLatin1(c.formula));
        EXPECT_EQ(Cell(2, 1), QString::fromLatin1(c.formula));
        EXPECT_EQ(Cell(2, 2), QString::fromLatin1(c.value)) << c.sign << c.formula;
    }

    // The value cell opens the editor on the formula cell of its row.
    ClickCell(4, 2);
    EXPECT_EQ(form->SikiInpGrid->row(), 4);
    EXPECT_EQ(form->SikiInpGrid->col(), 1);
    // Leaving a row without formula (row 2 keeps "1.5*", row 4 is empty) tidies it.
    ClickCell(6, 1);
    EXPECT_EQ(Cell(4, 0), QString());
    EXPECT_EQ(Cell(2, 0), QStringLiteral("+"));
}

TEST_F(SikiGridTest, TurningARowsSignTurnsItsValue)
{
    ClickCell(3, 1);
    Type(QStringLiteral("1.5*2"));
    ASSERT_EQ(Cell(3, 2), QStringLiteral("3.00"));
    // The sign cell of the row being edited, then of a row left before.
    const struct {
        int row;
        const char* sign;
        const char* value;
    } cases[] = {{3, "-", "-3.00"}, {3, "+", "3.00"}, {5, "+", ""}, {3, "-", "-3.00"}};
    for (const auto& c : cases) {
        ClickCell(c.row, 0);
        EXPECT_EQ(Cell(c.row, 0), QString::fromLatin1(c.sign)) << c.row;
        EXPECT_EQ(Cell(c.row, 2), QString::fromLatin1(c.value)) << c.row << c.sign;
    }
    // What is stored carries the value with the sign shown.
    EXPECT_EQ(form->SikiInpRows().value(2), QStringLiteral("0:-:1.5*2:-3.00:"));
}

TEST_F(SikiGridTest, TheEditorCoversTheFormulaCell)
{
    form->show();
    ClickCell(3, 0);
    Grid* g = form->SikiInpGrid;
    const QRect cell = g->cellRect(3, 1);
    ASSERT_FALSE(cell.isEmpty());
    const QPoint centre = g->viewport()->mapTo(form->SikiInpTx->parentWidget(), cell.center());
    EXPECT_TRUE(form->SikiInpTx->geometry().contains(centre));
    EXPECT_EQ(form->SikiInpTx->width(), cell.width());
    EXPECT_FALSE(form->SikiInpTx->isHidden());
    form->hide();
}

TEST_F(SikiGridTest, EnterMovesDownAndStopsAtTheLastRow)
{
    ClickCell(3, 1);
    form->SikiInpTx_KeyDown(13);
    EXPECT_EQ(form->SikiInpGrid->row(), 4);
    EXPECT_EQ(Cell(4, 0), QStringLiteral("+"));
    EXPECT_FALSE(form->SikiInpTx->isHidden());
    ClickCell(10, 1);
    form->SikiInpTx_KeyDown(13);
    EXPECT_EQ(form->SikiInpGrid->row(), 10);
    EXPECT_TRUE(form->SikiInpTx->isHidden());
    // The editor takes the keys away from the window.
    form->SikiInpTx_GotFocus();
    EXPECT_FALSE(form->Win.KeyPreview);
}

TEST_F(SikiGridTest, RowsAreStoredAndLoadedBack)
{
    ClickCell(1, 1);
    Type(QStringLiteral("1.5*2"));
    const QString tuple = SikiInpTuple(10, QStringLiteral("-1"), form->SikiInpRows());
    QStringList empties;
    for (int i = 0; i < 9; ++i)
        empties << QStringLiteral("0::::");
    EXPECT_EQ(tuple, QStringLiteral("10･-1･0･0:+:1.5*2:3.00:･") + empties.join(QStringLiteral("･"))
                         + QStringLiteral("････"));

    // As the element store writes it.
    MainDRec rec;
    rec.Status = kStatusAlive;
    rec.ZumenNo = QStringLiteral("1");
    rec.Kind = kKindNaisou;
    rec.Name = QStringLiteral("10");
    rec.BuiCode = QStringLiteral("10");
    ElemRec dot;
    dot.Status = kElemLive;
    dot.BuiCode = QStringLiteral("10");
    dot.KoumokuList = {tuple};
    rec.Dots = {dot};
    MainDList = {rec};
    const QStringList lines = MainDataLines(MainDList);
    EXPECT_TRUE(lines.contains(QStringLiteral("ZZ01,DotD,") + tuple));

    // A sign of its own on row 3, then the grid emptied and loaded from the point.
    MainDList[0].Dots[0].KoumokuList[0] =
        SikiInpTuple(10, QStringLiteral("-1"),
                     {SikiRowText("+", "1.5*2", "3.00"), SikiRowText("+", "", "9"), SikiRowText("-", "2:3", "4")});
    for (int r = 1; r <= 10; ++r)
        for (int c = 0; c < 3; ++c)
            form->SikiInpGrid->setTextMatrix(r, c, QStringLiteral("x"));
    MarkRec sel;
    sel.MainIdx = 0;
    sel.ElemIdx = 0;
    form->Edit.SelMarkList = {sel};
    form->LoadSikiInpGrid();
    EXPECT_EQ(Cell(1, 0), QStringLiteral("+"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("1.5*2"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("3.00"));
    // A row without formula stores no sign; separators typed into a formula are cleaned.
    EXPECT_EQ(Cell(2, 0), QString());
    EXPECT_EQ(Cell(3, 1), QStringLiteral("2：3"));
    EXPECT_EQ(Cell(4, 1), QString());  // rows beyond the stored ones read as empty

    // A point without rows loads nothing.
    MainDList[0].Dots[0].KoumokuList[0] = QStringLiteral("10");
    form->SikiInpGrid->setTextMatrix(1, 1, QStringLiteral("kept"));
    form->LoadSikiInpGrid();
    EXPECT_EQ(Cell(1, 1), QStringLiteral("kept"));
}

} // namespace

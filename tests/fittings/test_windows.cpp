// The fittings list window, the fitting editor and the fitting settings window.
#include "common/realevents.h"
#include "common/testroot.h"
#include "fittings/tateguinputform.h"
#include "fittings/tategulist.h"
#include "fittings/tategusekisanform.h"
#include "fittings/tategusyokiform.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/ranges.h"
#include "store/tategu.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::KeyPress;

namespace {

const QString kRecordsRel = QStringLiteral("WorkData/KariSave-3.txt");

TateguRec Rec(const char* key, const char* w, const char* h, const char* kasyo)
{
    TateguRec r;
    r.Key = QString::fromUtf8(key);
    r.W = QString::fromUtf8(w);
    r.H = QString::fromUtf8(h);
    r.Kasyo = QString::fromUtf8(kasyo);
    return r;
}

QStringList U(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

// The settings files the editor reads.
void WriteSettings(const tvtest::TestRoot& root)
{
    root.writeLines(QStringLiteral("set/KaikoSasihiki.ini"), U({"50", "60", "10", "20", "30", "40"}));
    root.writeLines(QStringLiteral("set/ListGarasuN.ini"), U({"フロート板ガラス", "網入板ガラス"}));
    root.writeLines(QStringLiteral("set/ListGarasuAtu.ini"), U({"FL5", "FL3"}));
    root.writeLines(QStringLiteral("set/ListGarasuS.ini"), U({"SSG"}));
    root.writeLines(QStringLiteral("set/ListWakuS.ini"), U({"変成シリコン"}));
    root.writeLines(QStringLiteral("set/ListWakuS_Size.ini"), U({"10*10"}));
    root.writeLines(QStringLiteral("set/ListWakuTume.ini"), U({"モルタル"}));
    root.writeLines(QStringLiteral("set/ListMensekiM.ini"), U({"塗装"}));
    root.writeLines(QStringLiteral("set/ListMensekiS.ini"), U({"艶有"}));
    root.writeLines(QStringLiteral("set/ListNagasaM.ini"), U({"額縁"}));
    root.writeLines(QStringLiteral("set/ListNagasaS.ini"), U({"木製"}));
    root.writeLines(QStringLiteral("set/TateguKousyu.ini"), U({"塗装", "内装", "木"}));
    root.writeLines(QStringLiteral("set/TateguTani.ini"), U({"m", "m2", "ヶ所"}));
}

void OpenEditorFor(const char* key, const char* w, const char* h, const char* kasyo)
{
    CurTateguRow[0] = QString::fromUtf8(key);
    CurTateguRow[1] = QString::fromUtf8(w);
    CurTateguRow[2] = QString::fromUtf8(h);
    CurTateguRow[3] = QString::fromUtf8(kasyo);
}

void Pick(TateguInputForm& f, int list, const QString& entry)
{
    QListWidget* l = f.KouhoList[list];
    const auto items = l->findItems(entry, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << entry.toStdString();
    l->setCurrentItem(items[0]);
    f.KouhoList_Click(list);
}

QString G(const TateguInputForm& f, int grid, int row, int col)
{
    return f.InputGrid[grid]->textMatrix(row, col);
}

} // namespace

// --- Fittings list ------------------------------------------------------------------------

TEST(TateguSekisanForm, ListsEveryRecordAsABlockAndOpensTheEditorOnAKeyRow)
{
    tvtest::TestRoot root;
    TateguDataList = {Rec("AW-1", "1800", "2000", "1"), Rec("AW-2", "900", "2000", "3")};
    TateguDataList[0].GarasuDt = {QStringLiteral("G1････････"), QStringLiteral("G2････････")};
    TateguSekisanForm f(nullptr);
    Grid* g = f.KouhoGrid;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("建具積算"));
    ASSERT_EQ(g->cols(), 48);
    ASSERT_EQ(g->rows(), 5);
    EXPECT_EQ(g->textMatrix(0, 6), QStringLiteral("硝子"));
    EXPECT_EQ(g->textMatrix(1, 4), QStringLiteral("全数"));
    EXPECT_EQ(g->colWidth(33), 2500);
    EXPECT_EQ(g->cellBackColor(0, 41), MakeColour(213, 221, 231));
    EXPECT_EQ(g->textMatrix(2, 0), QStringLiteral("1"));
    EXPECT_EQ(g->textMatrix(3, 6), QStringLiteral("G2"));
    EXPECT_EQ(g->textMatrix(4, 0), QStringLiteral("2"));
    EXPECT_EQ(g->textMatrix(4, 4), QStringLiteral("3"));
    EXPECT_EQ(g->cellBackColor(3, 2), MakeColour(255, 255, 255));

    int opened = 0;
    Colour highlight = 0;
    f.openEditor = [&](QWidget*) {
        ++opened;
        highlight = g->cellBackColor(4, 7);
        TateguDataList[1].GarasuDt = {QStringLiteral("N････････")};
    };
    {
        // A continuation row: the message, the highlight stays.
        MessageScript script;
        g->setRow(3);
        f.KouhoGrid_Click();
        ASSERT_EQ(script.texts(), QStringList{QStringLiteral("符号がある行を選択してください。")});
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(g->cellBackColor(3, 10), MakeColour(242, 248, 202));
    }
    MessageScript script;
    g->setRow(4);
    f.KouhoGrid_Click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(highlight, MakeColour(242, 248, 202));
    EXPECT_EQ(CurTateguRow[0], QStringLiteral("AW-2"));
    EXPECT_EQ(CurTateguRow[1], QStringLiteral("900"));
    EXPECT_EQ(CurTateguRow[3], QStringLiteral("3"));
    // Rebuilt from the records without the highlight.
    EXPECT_EQ(g->textMatrix(4, 6), QStringLiteral("N"));
    EXPECT_NE(g->cellBackColor(4, 7), MakeColour(242, 248, 202));
    TateguDataList.clear();
}

// W and H show every size the size list takes whole, the widest ("30000.00") too; with
// narrow sizes the columns keep their own width.
TEST(TateguSekisanForm, EverySizeShowsWhole)
{
    tvtest::TestRoot root;
    TateguDataList = {Rec("AW-1", "1", "1", "1")};
    {
        TateguSekisanForm f(nullptr);
        EXPECT_EQ(f.KouhoGrid->colWidth(2), 550);
        EXPECT_EQ(f.KouhoGrid->colWidth(3), 550);
    }
    TateguDataList = {Rec("AW-1", "30000.00", "30000", "1"), Rec("AW-2", "1", "29999.99", "999")};
    TateguSekisanForm f(nullptr);
    Grid* g = f.KouhoGrid;
    ASSERT_EQ(g->rows(), 4);
    for (const int c : {2, 3}) {
        SCOPED_TRACE(c);
        EXPECT_GE(g->colWidth(c), g->widestTextTwips(c, 2, 3));
        for (int r = 2; r <= 3; ++r)
            EXPECT_EQ(g->cellLines(r, c), QStringList{g->textMatrix(r, c)});
    }
    EXPECT_EQ(g->textMatrix(2, 2), QStringLiteral("30000.00"));
    TateguDataList.clear();
}

TEST(TateguSekisanForm, EmptyListAndQuitWritesTheRecords)
{
    tvtest::TestRoot root;
    TateguDataList.clear();
    {
        TateguSekisanForm f(nullptr);
        EXPECT_EQ(f.KouhoGrid->rows(), 2);
        MessageScript script;
        f.KouhoGrid_Click();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("符号がある行を選択してください。")});
    }
    TateguDataList = {Rec("AW-1", "1800", "2000", "1")};
    TateguSekisanForm f(nullptr);
    f.show();
    // The note stands below the grid, inside the window.
    const QRect note = f.TitleGd[5]->geometry();
    EXPECT_GT(note.top(), f.KouhoGrid->geometry().bottom());
    EXPECT_LE(note.bottom(), f.height() - 1);
    bool printed = false;
    f.openPrint = [&](TateguSekisanForm*) { printed = true; };
    f.CmdGd_Click(1);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(f.isVisible());
    f.CmdGd_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(root.readLines(kRecordsRel), QStringList{QStringLiteral("ZZ03,MainDt,AW-1,1800,2000,1")});
    TateguDataList.clear();
}

// --- Fitting editor -----------------------------------------------------------------------

class TateguEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSettings(root_);
        TateguDataList = {Rec("AW-1", "1800", "2000", ""), Rec("AW-2", "900", "2000", "2"),
                          Rec("SD-1", "800", "2100", "1")};
        // AW-2 has input: a glass row with stale computed cells and a formula.
        TateguDataList[1].GarasuDt = {QStringLiteral("フロート板ガラス･FL5･一般･0.4*1.9･1･2･9.999･<2.18･9.99")};
        TateguDataList[1].WakuSeelDt = {QStringLiteral("変成シリコン･10*10･2･2･2･1.00･2.00")};
        TateguDataList[1].MensekiDt = {QStringLiteral("塗装･艶有･1*1･2.9･2･m2･5.80･塗装")};
        TateguDataList[2].GarasuDt = {QStringLiteral("SD･････････")};
        OpenEditorFor("AW-1", "1800", "2000", "1");
    }
    void TearDown() override { TateguDataList.clear(); }

    tvtest::TestRoot root_;
};

// The formula panels' titles and notes stand between their grid and the explanation frame,
// and the frame holds the sketch its 縦 and 横 speak of.
TEST_F(TateguEditorTest, PanelNotesClearTheExplanationFrameAndItsSketch)
{
    // The fonts the program sets up at start.
    InstallFontSubstitutions();
    OpenEditorFor("AW-1", "1800", "2000", "1");
    TateguInputForm f(nullptr);
    auto* frame = f.findChild<QFrame*>(QStringLiteral("WakuFrame"));
    ASSERT_NE(frame, nullptr);
    // The title and note of each formula panel stand clear of the grid on their left.
    const int beside[3] = {0, 3, 4};
    for (int i = 0; i < 3; ++i) {
        auto* note = f.findChild<QLabel*>(QStringLiteral("PanelNote_%1").arg(i));
        auto* title = f.findChild<QLabel*>(QStringLiteral("PanelTitle_%1").arg(i));
        ASSERT_NE(note, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_LT(note->geometry().right(), frame->x()) << i;
        EXPECT_LT(title->geometry().right(), frame->x()) << i;
        const int gridRight = f.InputGrid[beside[i]]->geometry().right();
        EXPECT_GT(note->x(), gridRight) << i;
        EXPECT_GT(title->x(), gridRight) << i;
    }
    EXPECT_GE(frame->findChildren<QFrame*>(QStringLiteral("Line1")).size(), 4);

    // The grids show their cells in the cell editor's font; a pane size fits its column.
    for (Grid* g : f.InputGrid) {
        EXPECT_EQ(g->font().family(), f.InpTx->font().family());
        EXPECT_EQ(g->font().pointSizeF(), f.InpTx->font().pointSizeF());
    }
    EXPECT_LE(QFontMetrics(f.InputGrid[0]->font()).horizontalAdvance(QStringLiteral("0.875*1.940")),
              TwipsToPixels(f.InputGrid[0]->colWidth(4)) - 4);
}

TEST_F(TateguEditorTest, OpensWithNothingSelectedAndTheRecordLoaded)
{
    OpenEditorFor("AW-2", "900", "2000", "2");
    TateguInputForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("入力フォーム"));
    EXPECT_EQ(f.CurGrid, -1);
    EXPECT_EQ(f.CurTateguIndex, 1);
    EXPECT_TRUE(f.InpTx->isHidden());
    for (QListWidget* l : f.KouhoList)
        EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(f.KasyoTx->text(), QStringLiteral("2"));
    // Loading for editing shows the stored computed cells as they are.
    EXPECT_EQ(G(f, 0, 2, 7), QStringLiteral("9.999"));
    EXPECT_EQ(G(f, 1, 2, 7), QStringLiteral("2.00"));
    EXPECT_EQ(G(f, 0, 0, 1), QStringLiteral("硝子"));
    EXPECT_EQ(G(f, 0, 0, 11), QStringLiteral("硝子シール"));
    EXPECT_EQ(G(f, 4, 7, 0), QStringLiteral("6"));
    EXPECT_EQ(f.InputGrid[3]->cols(), 9);
    // Lists: sorted, the fixed classes, "無" with the glass sealing, work types in file order.
    EXPECT_EQ(f.KouhoList[0]->item(0)->text(), QStringLiteral("FL3"));
    EXPECT_EQ(f.KouhoList[1]->count(), 3);
    ASSERT_EQ(f.KouhoList[2]->count(), 2);
    EXPECT_EQ(f.KouhoList[6]->item(0)->text(), QStringLiteral("塗装"));
    EXPECT_EQ(f.KouhoList[6]->item(2)->text(), QStringLiteral("木"));
    // Captions from 900 × 2000 less 50 and 60.
    EXPECT_EQ(f.CmdGd[2]->text(), QStringLiteral("0.425*1.940-2枚"));
    EXPECT_EQ(f.CmdGd[3]->text(), QStringLiteral("0.850*1.940-1枚"));
    EXPECT_EQ(f.CmdGd[16]->text(), QStringLiteral("0.9*2.0"));
    EXPECT_EQ(f.CmdGd[17]->text(), QStringLiteral("(0.9+2.0)*2"));
    EXPECT_EQ(f.CmdGd[18]->text(), QStringLiteral("2.0*2+0.9"));

    // An empty or zero number of bodies loads as 1; no record: empty grids.
    OpenEditorFor("AW-1", "1800", "2000", "1");
    TateguInputForm g(nullptr);
    EXPECT_EQ(g.KasyoTx->text(), QStringLiteral("1"));
    OpenEditorFor("ZZ-9", "1800", "2000", "1");
    TateguInputForm h(nullptr);
    EXPECT_EQ(h.CurTateguIndex, -1);
    EXPECT_TRUE(h.KasyoTx->text().isEmpty());
    EXPECT_FALSE(HasGridInput(h.sheet()));
    MessageScript script;
    h.CmdGd_Click(1);
    EXPECT_TRUE(script.messages.isEmpty());
}

// The longest candidate entries in their stated narrow columns, in the editor and in the
// fittings list: each shows its beginning with an ellipsis, and the whole as its tool tip.
TEST_F(TateguEditorTest, EntriesWiderThanTheirColumnShowTheirBeginningAndTheWholeAsToolTip)
{
    TateguDataList[1].GarasuDt = {QStringLiteral("網入磨き･FL5+A6+FL5･一般･0.4*1.9･1･2･0.76･<2.18･1.52")};
    TateguDataList[1].GarasuSeelDt = {QStringLiteral("グレイジングガスケット･2･2･4.60･9.20")};
    TateguDataList[1].WakuSeelDt = {QStringLiteral("変成シリコーン系･10×10･2･2･2･5.80･11.60")};
    OpenEditorFor("AW-2", "900", "2000", "2");
    TateguInputForm editor(nullptr);
    editor.show();
    TateguSekisanForm list(nullptr);
    list.show();
    QApplication::processEvents();
    const struct {
        Grid* grid;
        int row, col;
        const char* text;
    } cells[] = {
        {editor.InputGrid[0], 2, 11, "グレイジングガスケット"},
        {editor.InputGrid[1], 2, 1, "変成シリコーン系"},
        {list.KouhoGrid, 3, 15, "グレイジングガスケット"},
        {list.KouhoGrid, 3, 20, "変成シリコーン系"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.grid->objectName().toStdString() << " " << c.row << "," << c.col);
        const QString text = QString::fromUtf8(c.text);
        ASSERT_EQ(c.grid->textMatrix(c.row, c.col), text);
        const QStringList lines = c.grid->cellLines(c.row, c.col);
        ASSERT_EQ(lines.size(), 1);
        ASSERT_TRUE(lines[0].endsWith(QChar(0x2026))) << lines[0].toStdString();
        EXPECT_TRUE(text.startsWith(lines[0].chopped(1))) << lines[0].toStdString();
        EXPECT_LE(QFontMetrics(c.grid->font()).horizontalAdvance(lines[0]), TwipsToPixels(c.grid->colWidth(c.col)) - 4);
        const QAbstractItemModel* m = c.grid->model();
        EXPECT_EQ(m->data(m->index(c.grid->viewRow(c.row), c.grid->viewCol(c.col)), Qt::ToolTipRole).toString(), text);
    }
    // The stated widths stay.
    EXPECT_EQ(editor.InputGrid[1]->colWidth(1), 720);
    EXPECT_EQ(list.KouhoGrid->colWidth(20), 850);
}

TEST_F(TateguEditorTest, ClickPlacesTheEditorOrAListAtTheCell)
{
    TateguInputForm f(nullptr);
    f.show();
    // Area name: text box and list 9 below the cell together.
    f.ClickCell(3, 3, 1);
    EXPECT_EQ(f.CurGrid, 3);
    EXPECT_FALSE(f.InpTx->isHidden());
    ASSERT_FALSE(f.KouhoList[9]->isHidden());
    EXPECT_GE(f.KouhoList[9]->geometry().top(), f.InpTx->geometry().bottom() - 1);
    EXPECT_EQ(f.InputGrid[3]->cellBackColor(3, 4), MakeColour(242, 242, 226));
    EXPECT_EQ(f.InputGrid[3]->cellBackColor(2, 4), MakeColour(255, 255, 255));
    // Typing hides the list and goes into the cell.
    f.InpTx->setText(QStringLiteral("塗装"));
    EXPECT_TRUE(f.KouhoList[9]->isHidden());
    EXPECT_EQ(G(f, 3, 3, 1), QStringLiteral("塗装"));

    // The length grid opens its lists above the cell.
    f.ClickCell(4, 7, 5);
    ASSERT_FALSE(f.KouhoList[7]->isHidden());
    EXPECT_TRUE(f.InpTx->isHidden());
    const QRect cell(f.InputGrid[4]->viewport()->mapTo(&f, f.InputGrid[4]->cellRect(7, 5).topLeft()),
                     f.InputGrid[4]->cellRect(7, 5).size());
    EXPECT_LE(f.KouhoList[7]->geometry().bottom(), cell.top());
    // The highlight moved to the length grid.
    EXPECT_EQ(f.InputGrid[3]->cellBackColor(3, 4), MakeColour(255, 255, 255));

    // A computed cell shows nothing.
    f.ClickCell(0, 2, 9);
    EXPECT_TRUE(f.InpTx->isHidden());
    for (QListWidget* l : f.KouhoList)
        EXPECT_TRUE(l->isHidden());
    // A heading cell keeps the grid's current cell.
    f.ClickCell(0, 0, 4);
    EXPECT_EQ(f.InputGrid[0]->col(), 9);
}

// A candidate list drops down at its cell as wide as the cell, or wider where an entry
// needs it, so that no entry is cut short or elided; it stays inside the window.
TEST_F(TateguEditorTest, CandidateListsShowEveryEntryWhole)
{
    root_.writeLines(QStringLiteral("set/TateguKousyu.ini"), U({"塗装", "木", "木製建具", "金属製建具"}));
    root_.writeLines(QStringLiteral("set/ListGarasuS.ini"), U({"グレイジングガスケット", "SSG"}));
    TateguInputForm f(nullptr);
    f.show();
    const struct {
        int grid, row, col, list;
    } cells[] = {{3, 2, 8, 6}, {4, 3, 7, 6}, {0, 2, 11, 2}, {3, 2, 6, 7}};
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " column " << c.col);
        f.ClickCell(c.grid, c.row, c.col);
        QListWidget* l = f.KouhoList[c.list];
        ASSERT_FALSE(l->isHidden());
        const QRect cell = f.InputGrid[c.grid]->cellRect(c.row, c.col);
        EXPECT_GE(l->width(), cell.width());
        EXPECT_LE(l->sizeHintForColumn(0), l->viewport()->width());
        EXPECT_GE(l->x(), 0);
        EXPECT_LE(l->geometry().right(), f.width() - 1);
    }
    // A list whose entries fit the cell keeps the cell's width and place.
    f.ClickCell(3, 2, 6);
    const QRect unit = f.InputGrid[3]->cellRect(2, 6);
    EXPECT_EQ(f.KouhoList[7]->width(), unit.width());
    EXPECT_EQ(f.KouhoList[7]->x(), f.InputGrid[3]->viewport()->mapTo(&f, unit.topLeft()).x());
}

TEST_F(TateguEditorTest, TypingRecalculatesAndKeysMoveTheEditor)
{
    TateguInputForm f(nullptr);
    f.show();
    f.ClickCell(0, 2, 4);
    ASSERT_FALSE(f.InpTx->isHidden());
    f.InpTx->setText(QStringLiteral("0.875*1.940"));
    KeyPress(f.InpTx, Qt::Key_Return);
    EXPECT_EQ(f.InputGrid[0]->col(), 5);
    f.InpTx->setText(QStringLiteral("2"));
    KeyPress(f.InpTx, Qt::Key_Return);
    f.InpTx->setText(QStringLiteral("1"));
    // No name: the total but no single-pane area; no kind, no class.
    EXPECT_EQ(G(f, 0, 2, 7), QString());
    EXPECT_EQ(G(f, 0, 2, 8), QString());
    EXPECT_EQ(G(f, 0, 2, 9), QStringLiteral("3.40"));
    f.ClickCell(0, 2, 3);
    Pick(f, 1, QStringLiteral("一般"));
    EXPECT_EQ(G(f, 0, 2, 8), QStringLiteral("<2.18"));
    EXPECT_EQ(G(f, 0, 2, 9), QStringLiteral("3.40"));

    // Up on the first data row and Enter in the last column stay; Down moves.
    f.ClickCell(1, 2, 5);
    KeyPress(f.InpTx, Qt::Key_Up);
    EXPECT_EQ(f.InputGrid[1]->row(), 2);
    KeyPress(f.InpTx, Qt::Key_Down);
    EXPECT_EQ(f.InputGrid[1]->row(), 3);
    f.ClickCell(1, 5, 5);
    KeyPress(f.InpTx, Qt::Key_Down);
    EXPECT_EQ(f.InputGrid[1]->row(), 5);
    f.ClickCell(4, 2, 7);
    f.InputGrid[4]->setCol(7);
    KeyPress(f.InpTx, Qt::Key_Return);
    EXPECT_EQ(f.InputGrid[4]->col(), 7);
}

TEST_F(TateguEditorTest, CandidatesFillDefaultsAndLeadToTheNextCell)
{
    TateguInputForm f(nullptr);
    f.show();
    {
        MessageScript script;
        f.KouhoList_Click(8);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("入力する行を選択してください。")});
    }
    f.ClickCell(0, 2, 1);
    ASSERT_FALSE(f.KouhoList[8]->isHidden());
    Pick(f, 8, QStringLiteral("網入板ガラス"));
    EXPECT_EQ(G(f, 0, 2, 1), QStringLiteral("網入板ガラス"));
    EXPECT_EQ(G(f, 0, 2, 6), QStringLiteral("1"));
    EXPECT_EQ(f.InputGrid[0]->col(), 2);
    EXPECT_FALSE(f.KouhoList[0]->isHidden());
    Pick(f, 0, QStringLiteral("FL5"));
    EXPECT_FALSE(f.KouhoList[1]->isHidden());

    f.ClickCell(1, 3, 2);
    Pick(f, 4, QStringLiteral("10*10"));
    EXPECT_EQ(G(f, 1, 3, 3), QStringLiteral("2"));
    EXPECT_EQ(G(f, 1, 3, 4), QStringLiteral("2"));
    EXPECT_EQ(G(f, 1, 3, 5), QStringLiteral("1"));
    EXPECT_EQ(f.InputGrid[1]->col(), 2);
    // (2000 + 20) × 2 + (1800 + 10) × 2.
    EXPECT_EQ(G(f, 1, 3, 7), QStringLiteral("7.66"));

    // The filling list with another grid current changes nothing.
    MessageScript script;
    f.KouhoList[5]->setCurrentRow(0);
    f.KouhoList_Click(5);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("入力する行を選択してください。")});
    EXPECT_EQ(G(f, 1, 3, 1), QString());

    // Number of bodies: only filled places change; an empty box changes nothing.
    f.KasyoTx->setText(QStringLiteral("2"));
    EXPECT_EQ(G(f, 0, 2, 6), QStringLiteral("2"));
    EXPECT_EQ(G(f, 1, 3, 5), QStringLiteral("2"));
    EXPECT_EQ(G(f, 1, 3, 7), QStringLiteral("15.32"));
    EXPECT_EQ(G(f, 1, 2, 5), QString());
    f.KasyoTx->clear();
    EXPECT_EQ(G(f, 1, 3, 5), QStringLiteral("2"));
}

TEST_F(TateguEditorTest, ButtonsFillRowsAndRefuseWithoutTheirGrid)
{
    TateguInputForm f(nullptr);
    f.show();
    MessageScript script;
    f.CmdGd_Click(2);
    f.CmdGd_Click(16);
    f.CmdGd_Click(17);
    f.CmdGd_Click(4);
    EXPECT_EQ(script.texts(), (QStringList{"入力する行を選択してください。", "入力する行を選択してください。",
                                           "入力する行を選択してください。", "処理する行を選択してください。"}));
    script.clear();

    f.ClickCell(0, 4, 5);
    f.CmdGd_Click(2);
    EXPECT_TRUE(f.InpTx->isHidden());
    EXPECT_EQ(G(f, 0, 4, 4), QStringLiteral("0.875*1.940"));
    EXPECT_EQ(G(f, 0, 4, 5), QStringLiteral("2"));
    EXPECT_EQ(G(f, 0, 4, 12), QStringLiteral("4"));
    EXPECT_EQ(G(f, 0, 4, 13), QStringLiteral("4"));
    EXPECT_EQ(G(f, 0, 4, 8), QString());

    // The area and length buttons do nothing on a row without a name.
    f.ClickCell(4, 2, 2);
    f.CmdGd_Click(17);
    EXPECT_EQ(G(f, 4, 2, 3), QString());
    f.ClickCell(3, 2, 1);
    f.InpTx->setText(QStringLiteral("塗装"));
    f.KasyoTx->setText(QStringLiteral("2"));
    f.CmdGd_Click(16);
    EXPECT_EQ(G(f, 3, 2, 3), QStringLiteral("1.8*2.0"));
    EXPECT_EQ(G(f, 3, 2, 4), QStringLiteral("2.9"));
    EXPECT_EQ(G(f, 3, 2, 5), QStringLiteral("2"));
    EXPECT_EQ(G(f, 3, 2, 6), QStringLiteral("m2"));
    EXPECT_EQ(G(f, 3, 2, 7), QStringLiteral("20.88"));
    EXPECT_TRUE(script.messages.isEmpty());

    // Clearing asks; Cancel keeps, OK empties (glass sealing included).
    f.ClickCell(0, 4, 1);
    script.answer(MsgAnswer::Cancel);
    f.CmdGd_Click(4);
    EXPECT_EQ(script.messages.last().text, QStringLiteral("硝子の選択された行を削除します。"));
    EXPECT_EQ(G(f, 0, 4, 12), QStringLiteral("4"));
    f.CmdGd_Click(4);
    EXPECT_EQ(G(f, 0, 4, 12), QString());
    EXPECT_EQ(G(f, 0, 4, 0), QStringLiteral("3"));
    f.CmdGd_Click(10);
    EXPECT_EQ(script.messages.last().text,
              QStringLiteral("塗装・貼物類（面積を計上するもの）の入力内容を削除します。"));
    EXPECT_EQ(G(f, 3, 2, 1), QString());
}

TEST_F(TateguEditorTest, StoreChecksCompletenessThenReplacesTheRecord)
{
    OpenEditorFor("SD-1", "800", "2100", "1");
    TateguDataList.append(Rec("SD-1", "800", "2100", "5"));
    TateguInputForm f(nullptr);
    f.show();
    // The later of two records with the key.
    EXPECT_EQ(f.CurTateguIndex, 3);
    f.ClickCell(0, 2, 1);
    Pick(f, 8, QStringLiteral("フロート板ガラス"));
    MessageScript script;
    f.CmdGd_Click(1);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("硝子に未入力部があります。"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(TateguDataList[3].GarasuDt.isEmpty());

    Pick(f, 0, QStringLiteral("FL5"));
    Pick(f, 1, QStringLiteral("一般"));
    f.ClickCell(0, 2, 5);
    f.CmdGd_Click(3);
    f.KasyoTx->setText(QStringLiteral("4"));
    script.clear();
    f.CmdGd_Click(1);
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("保存しました。")});
    EXPECT_FALSE(f.isVisible());
    const TateguRec& r = TateguDataList[3];
    EXPECT_EQ(r.Kasyo, QStringLiteral("4"));
    ASSERT_EQ(r.GarasuDt.size(), 6);
    EXPECT_EQ(r.GarasuDt[0], QStringLiteral("フロート板ガラス･FL5･一般･0.750*2.040･1･4･1.530･<2.18･6.12"));
    EXPECT_EQ(r.GarasuSeelDt[0], QStringLiteral("･2･2･5.58･22.32"));
    EXPECT_EQ(r.WakuSeelDt.size(), 4);
    EXPECT_EQ(TateguDataList[2].GarasuDt.size(), 1);
}

TEST_F(TateguEditorTest, ANumberOfBodiesTheBoxCannotTakeIsShownWholeAndStoredAsReadUnlessTyped)
{
    // Saved without an edit: the number is stored as it was read, also one longer than
    // can be typed, or one that typed text would be cleaned of.
    for (const char* stored : {"1000", "12345", " 7"}) {
        SCOPED_TRACE(stored);
        TateguDataList[0].Kasyo = QString::fromUtf8(stored);
        TateguInputForm f(nullptr);
        f.show();
        EXPECT_EQ(f.KasyoTx->text(), QString::fromUtf8(stored));
        MessageScript script;
        f.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("保存しました。")});
        EXPECT_EQ(TateguDataList[0].Kasyo, QString::fromUtf8(stored));
    }

    // Typing is held to three characters: the long number can be shortened, not lengthened.
    TateguDataList[0].Kasyo = QStringLiteral("1000");
    TateguInputForm f(nullptr);
    f.show();
    f.KasyoTx->setFocus();
    tvtest::Key(f.KasyoTx, Qt::Key_End);
    tvtest::Key(f.KasyoTx, Qt::Key_Backspace);
    EXPECT_EQ(f.KasyoTx->text(), QStringLiteral("100"));
    tvtest::TypeKeys(f.KasyoTx, QStringLiteral("5"));
    EXPECT_EQ(f.KasyoTx->text(), QStringLiteral("100"));
    f.KasyoTx->selectAll();
    tvtest::TypeKeys(f.KasyoTx, QStringLiteral("98765"));
    EXPECT_EQ(f.KasyoTx->text(), QStringLiteral("987"));
    MessageScript script;
    f.CmdGd_Click(1);
    EXPECT_EQ(TateguDataList[0].Kasyo, QStringLiteral("987"));
}

TEST_F(TateguEditorTest, CancelAndSystemCloseLeaveTheRecord)
{
    const TateguRec before = TateguDataList[0];
    for (bool systemClose : {false, true}) {
        TateguInputForm f(nullptr);
        f.show();
        f.ClickCell(0, 2, 1);
        Pick(f, 8, QStringLiteral("網入板ガラス"));
        if (systemClose)
            f.close();
        else
            f.CmdGd_Click(0);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(TateguDataList[0].GarasuDt, before.GarasuDt);
        EXPECT_EQ(TateguDataList[0].Kasyo, before.Kasyo);
    }
}

TEST_F(TateguEditorTest, ReuseCopiesAnotherFittingOfTheSameSignWithoutSizesAndFormulas)
{
    TateguInputForm f(nullptr);
    f.show();
    ASSERT_EQ(f.YomikomiList->count(), 1);
    EXPECT_EQ(f.YomikomiList->item(0)->text(), QStringLiteral("AW-2"));
    f.CmdGd_Click(15);
    EXPECT_FALSE(f.YomikomiList->isHidden());
    MessageScript script;
    f.YomikomiList->setCurrentRow(0);
    f.YomikomiList_Click();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("AW-2の入力内容を読み込みます。\r\n※サイズ・計算式は読み込まれません。"));
    EXPECT_TRUE(f.YomikomiList->isHidden());
    EXPECT_EQ(f.KasyoTx->text(), QStringLiteral("2"));
    EXPECT_EQ(G(f, 0, 2, 1), QStringLiteral("フロート板ガラス"));
    EXPECT_EQ(G(f, 0, 2, 4), QString());
    EXPECT_EQ(G(f, 3, 2, 3), QString());
    // Without sizes and formulas their results are emptied ...
    EXPECT_EQ(G(f, 0, 2, 7), QString());
    EXPECT_EQ(G(f, 3, 2, 7), QString());
    // ... and the perimeter sealing is recalculated for this fitting's size.
    EXPECT_EQ(G(f, 1, 2, 6), QStringLiteral("7.66"));
    EXPECT_EQ(G(f, 1, 2, 7), QStringLiteral("15.32"));

    // With input present the list is refused.
    script.clear();
    f.CmdGd_Click(15);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("入力がある場合は、利用できません。")});
}

TEST_F(TateguEditorTest, SettingsButtonReloadsAllowancesAndRecalculates)
{
    TateguInputForm f(nullptr);
    f.show();
    f.ClickCell(1, 2, 3);
    f.InpTx->setText(QStringLiteral("2"));
    f.ClickCell(1, 2, 4);
    f.InpTx->setText(QStringLiteral("1"));
    f.ClickCell(1, 2, 5);
    f.InpTx->setText(QStringLiteral("1"));
    ASSERT_EQ(G(f, 1, 2, 7), QStringLiteral("5.85"));
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* s = qobject_cast<TateguSyokiForm*>(d);
        s->InpTx[0]->setText(QStringLiteral("100"));
        s->InpTx[3]->setText(QStringLiteral("0"));
        s->CmdGd_Click(0);
        return int(QDialog::Accepted);
    });
    f.CmdGd_Click(14);
    ASSERT_EQ(guard.opened.size(), 1);
    EXPECT_EQ(f.CmdGd[3]->text(), QStringLiteral("1.700*1.940-1枚"));
    // 2.0 × 2 + 1.81.
    EXPECT_EQ(G(f, 1, 2, 7), QStringLiteral("5.81"));
}

// --- Fitting settings ---------------------------------------------------------------------

TEST(TateguSyokiForm, ListsAddDeleteAndOkWritesEveryFile)
{
    tvtest::TestRoot root;
    WriteSettings(root);
    root.writeLines(QStringLiteral("set/ListGarasuS.ini"), U({"SSG", "", "シリコン", "SSG", "SSG"}));
    TateguSyokiForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("建具積算初期設定"));
    EXPECT_EQ(f.InpTx[0]->text(), QStringLiteral("50"));
    EXPECT_EQ(f.InpTx[5]->text(), QStringLiteral("40"));
    EXPECT_EQ(f.entries(0), U({"FL3", "FL5"}));
    EXPECT_EQ(f.entries(1), U({"SSG", "SSG", "SSG", "シリコン"}));

    // Glass 仕様 are list 0, with buttons 3 and 4.
    f.KouhoTx[0]->setText(QStringLiteral("FL5"));
    f.CmdGd_Click(3);
    EXPECT_EQ(f.entries(0), U({"FL3", "FL5"}));
    f.KouhoTx[0]->setText(QStringLiteral("FL5 "));
    f.CmdGd_Click(3);
    EXPECT_EQ(f.entries(0), U({"FL3", "FL5", "FL5 "}));
    f.KouhoTx[0]->setText(QStringLiteral("FL4"));
    f.CmdGd_Click(3);
    EXPECT_EQ(f.entries(0), U({"FL3", "FL4", "FL5", "FL5 "}));
    f.KouhoTx[0]->setText(QStringLiteral("FL9"));
    f.CmdGd_Click(4);
    EXPECT_EQ(f.entries(0).size(), 4);
    f.KouhoTx[0]->clear();
    f.CmdGd_Click(3);
    f.CmdGd_Click(4);
    EXPECT_EQ(f.entries(0).size(), 4);

    // Picking an entry and deleting removes every equal entry.
    f.KouhoList[1]->setCurrentRow(1);
    f.KouhoList_Click(1);
    EXPECT_EQ(f.KouhoTx[1]->text(), QStringLiteral("SSG"));
    f.CmdGd_Click(6);
    EXPECT_EQ(f.entries(1), U({"シリコン"}));
    // Emptying the glass names list.
    f.KouhoTx[5]->setText(QStringLiteral("フロート板ガラス"));
    f.CmdGd_Click(2);
    f.KouhoTx[5]->setText(QStringLiteral("網入板ガラス"));
    f.CmdGd_Click(2);

    // An allowance that is no number of its range is refused: nothing is written, the
    // window stays with the box in focus. The one typed in full width is stored plain.
    f.show();
    QApplication::setActiveWindow(&f);
    f.InpTx[2]->setText(QStringLiteral("abc"));
    {
        MessageScript refusal;
        f.CmdGd_Click(0);
        EXPECT_EQ(refusal.texts(), QStringList{NumberRangeMessage(kAllowanceRange)});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.InpTx[2]);
        EXPECT_EQ(root.readLines(QStringLiteral("set/KaikoSasihiki.ini")).value(2), QStringLiteral("10"));
    }
    f.InpTx[2]->setText(QStringLiteral(" ２０ "));
    f.InpTx[4]->clear();
    f.CmdGd_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(root.readLines(QStringLiteral("set/KaikoSasihiki.ini")), U({"50", "60", "20", "20", "", "40"}));
    EXPECT_EQ(root.readLines(QStringLiteral("set/ListGarasuAtu.ini")), U({"FL3", "FL4", "FL5", "FL5 "}));
    EXPECT_EQ(root.readLines(QStringLiteral("set/ListGarasuS.ini")), U({"シリコン"}));
    EXPECT_TRUE(root.readBytes(QStringLiteral("set/ListGarasuN.ini")).isEmpty());
    // A text that is no number (an older file) reads as 0, as an empty line does; "無" is
    // offered with an empty sealing list.
    EXPECT_EQ(ReadTateguAllowances()[4], 0.0f);
    root.writeLines(QStringLiteral("set/KaikoSasihiki.ini"), U({"50", "60", "abc"}));
    EXPECT_EQ(ReadTateguAllowances()[2], 0.0f);
    root.writeLines(QStringLiteral("set/ListGarasuS.ini"), {});
    EXPECT_EQ(LoadTateguKouhoEntries(2), U({"無"}));
}

// The last of the eleven files refuses its write: the allowances and the other lists keep
// their old bytes, and the window stays open with what was entered.
TEST(TateguSyokiForm, TheSettingsAreSavedAllOrNone)
{
    tvtest::TestRoot root;
    WriteSettings(root);
    QStringList rels{QStringLiteral("set/KaikoSasihiki.ini")};
    for (int i = 0; i < 10; ++i)
        rels.append(QStringLiteral("set/") + TateguSyokiListFile(i));
    QList<QByteArray> before;
    for (const QString& rel : rels)
        before.append(root.readBytes(rel));
    tv::MessageScript msgs;
    TateguSyokiForm f(nullptr);
    f.show();
    f.InpTx[0]->setText(QStringLiteral("55"));
    f.KouhoTx[0]->setText(QStringLiteral("FL8"));
    f.CmdGd_Click(3);
    f.KouhoTx[9]->setText(QStringLiteral("長さ仕様"));
    f.CmdGd_Click(19);
    {
        tvtest::ImmutableFile fixed(root.path(rels.last()));
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        f.CmdGd_Click(0);
    }
    for (int i = 0; i < rels.size(); ++i)
        EXPECT_EQ(root.readBytes(rels[i]), before[i]) << rels[i].toStdString();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n")
                                        + QDir::toNativeSeparators(root.path(rels.last()))});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.InpTx[0]->text(), QStringLiteral("55"));

    // Closed again with the file writable, every file takes the window's values.
    f.CmdGd_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(root.readLines(rels.first()).value(0), QStringLiteral("55"));
    EXPECT_TRUE(root.readLines(QStringLiteral("set/ListGarasuAtu.ini")).contains(QStringLiteral("FL8")));
    EXPECT_TRUE(root.readLines(rels.last()).contains(QStringLiteral("長さ仕様")));
}

// "集成" with a lead byte that has no pair sorts in one place at every load: OK writes the
// same bytes every time.
TEST(TateguSyokiForm, BytesThatAreNoCharacterKeepTheirPlaceAtEveryOk)
{
    tvtest::TestRoot root;
    WriteSettings(root);
    const QString file = QStringLiteral("set/ListGarasuAtu.ini");
    // "集成\x8D", then "集成材".
    root.writeBytes(file, QByteArray("\x8F\x57\x90\xAC\x8D\r\n\x8F\x57\x90\xAC\x8D\xDE\r\n"));
    const QByteArray sorted("\x8F\x57\x90\xAC\x8D\xDE\r\n\x8F\x57\x90\xAC\x8D\r\n");
    for (int cycle = 0; cycle < 3; ++cycle) {
        TateguSyokiForm f(nullptr);
        f.CmdGd_Click(0);
        EXPECT_EQ(root.readBytes(file), sorted) << cycle;
    }
}

// Each allowance stands between its two captions, none running into its neighbour.
TEST(TateguSyokiForm, AllowanceCaptionsClearTheirBoxes)
{
    InstallFontSubstitutions();
    tvtest::TestRoot root;
    WriteSettings(root);
    TateguSyokiForm f(nullptr);
    int listsLeft = f.width();
    for (QListWidget* l : f.KouhoList)
        listsLeft = std::min(listsLeft, l->x());
    for (int i = 0; i < 6; ++i) {
        auto* before = f.findChild<QLabel*>(QStringLiteral("BeforeGd_%1").arg(i));
        auto* after = f.findChild<QLabel*>(QStringLiteral("AfterGd_%1").arg(i));
        ASSERT_TRUE(before && after);
        EXPECT_LT(before->geometry().right(), f.InpTx[i]->x()) << i;
        EXPECT_LT(f.InpTx[i]->geometry().right(), after->x()) << i;
        EXPECT_LT(after->geometry().right(), listsLeft) << i;
    }
}

// Under the allowances stand two sketches of a fitting, each under its caption: the
// fitting's outline with its width marked along its bottom edge, and with its height
// marked along its right side.
TEST(TateguSyokiForm, SketchesShowTheFittingsWidthAndHeight)
{
    InstallFontSubstitutions();
    tvtest::TestRoot root;
    WriteSettings(root);
    TateguSyokiForm f(nullptr);
    int listsLeft = f.width();
    for (QListWidget* l : f.KouhoList)
        listsLeft = std::min(listsLeft, l->x());
    const QRect window(QPoint(0, 0), f.size());
    const struct {
        const char* caption;
        bool width;
    } table[] = {{"建具のW寸法", true}, {"建具のH寸法", false}};
    QRect previous;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        auto* sketch = f.findChild<QLabel*>(QStringLiteral("SketchImg_%1").arg(k));
        ASSERT_NE(sketch, nullptr);
        const QRect box = sketch->geometry();
        // Under the allowance boxes, left of the lists, inside the window, beside the other.
        EXPECT_GT(box.top(), f.InpTx[5]->geometry().bottom());
        EXPECT_LT(box.right(), listsLeft);
        EXPECT_TRUE(window.contains(box));
        EXPECT_FALSE(box.intersects(previous));
        previous = box;
        // Its caption stands over it.
        QLabel* caption = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(table[k].caption))
                caption = l;
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(caption->geometry().bottom(), box.top());
        EXPECT_GE(caption->x(), box.left());
        EXPECT_LE(caption->geometry().right(), box.right());

        // The picture: the outline in black, the dimension in the commonest colour of the
        // rest (greys aside).
        const QImage img = sketch->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), box.size());
        QRect outline;
        QHash<QRgb, int> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (c == qRgb(0, 0, 0))
                    outline |= QRect(x, y, 1, 1);
                else if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                    ++colours[c];
            }
        ASSERT_GT(outline.width(), 20);
        ASSERT_GT(outline.height(), 40);
        ASSERT_FALSE(colours.isEmpty());
        QRgb mark = colours.constBegin().key();
        for (auto it = colours.constBegin(); it != colours.constEnd(); ++it)
            if (it.value() > colours.value(mark))
                mark = it.key();
        // The longest straight run of the mark's colour across (W) or down (H).
        int best = 0, at = -1, from = -1;
        const int lines = table[k].width ? img.height() : img.width();
        const int along = table[k].width ? img.width() : img.height();
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j < along;) {
                int n = 0;
                while (j + n < along
                       && (table[k].width ? img.pixel(j + n, i) : img.pixel(i, j + n)) == mark)
                    ++n;
                if (n > best) {
                    best = n;
                    at = i;
                    from = j;
                }
                j += std::max(n, 1);
            }
        if (table[k].width) {
            // A line under the outline, from its left edge to its right edge.
            EXPECT_GT(at, outline.bottom());
            EXPECT_NEAR(from, outline.left(), 1);
            EXPECT_NEAR(best, outline.width(), 2);
        } else {
            // A line right of the outline, from its top edge to its bottom edge.
            EXPECT_GT(at, outline.right());
            EXPECT_NEAR(from, outline.top(), 1);
            EXPECT_NEAR(best, outline.height(), 2);
        }
    }
}

TEST(TateguSyokiForm, SystemCloseWritesNothingAndKeysCycleTheBoxes)
{
    tvtest::TestRoot root;
    WriteSettings(root);
    const QByteArray before = root.readBytes(QStringLiteral("set/KaikoSasihiki.ini"));
    TateguSyokiForm f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.InpTx[5]->setFocus();
    KeyPress(f.InpTx[5], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.InpTx[0]);
    KeyPress(f.InpTx[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.InpTx[5]);
    KeyPress(f.InpTx[5], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.InpTx[0]);
    f.InpTx[0]->setText(QStringLiteral("999"));
    f.close();
    EXPECT_EQ(root.readBytes(QStringLiteral("set/KaikoSasihiki.ini")), before);
}

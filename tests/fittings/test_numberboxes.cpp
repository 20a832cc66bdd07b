// The numbers of the fittings windows at their edges: what every number box and number or
// formula cell takes, that the largest numbers they take keep every total within the
// bound, and what becomes of a number a file holds beyond them.
#include "common/realevents.h"
#include "common/testroot.h"
#include "fittings/tateguinputform.h"
#include "fittings/tategulist.h"
#include "fittings/tategurows.h"
#include "fittings/tategusizeform.h"
#include "fittings/tategusyokiform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "quantity/tategutotals.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/ranges.h"
#include "store/tategu.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::KeyPress;

namespace {

QString U8(const char* utf8) { return QString::fromUtf8(utf8); }

// What a text reads as: "=" and the kept text, "empty", or "refused".
QString Outcome(NumberBoxRead read, const QString& plain)
{
    switch (read) {
    case NumberBoxRead::Taken: return QStringLiteral("=") + plain;
    case NumberBoxRead::Empty: return QStringLiteral("empty");
    case NumberBoxRead::Refused: return QStringLiteral("refused");
    }
    return QString();
}

QString CellOutcome(int grid, int col, const char* typed)
{
    QString plain;
    const NumberBoxRead read = ReadTateguCell(grid, col, U8(typed), &plain);
    return Outcome(read, plain);
}

// The texts every number box is tried with besides the edges of its range.
struct Probe {
    const char* typed;
    const char* outcome;  // "" : refused
};

void WriteSettings(const tvtest::TestRoot& root)
{
    root.writeLines(QStringLiteral("set/KaikoSasihiki.ini"),
                    {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("20"),
                     QStringLiteral("30"), QStringLiteral("40")});
}

TateguRec Rec(const char* key, const char* w, const char* h, const char* kasyo)
{
    TateguRec r;
    r.Key = U8(key);
    r.W = U8(w);
    r.H = U8(h);
    r.Kasyo = U8(kasyo);
    return r;
}

void EditKey(const char* key, const char* w, const char* h)
{
    CurTateguRow[0] = U8(key);
    CurTateguRow[1] = U8(w);
    CurTateguRow[2] = U8(h);
    CurTateguRow[3] = QStringLiteral("1");
}

// Every computed cell of the sheet: a plain number of at most kMaxSuryo, or empty.
void ExpectComputedWithinBound(const TateguSheet& s)
{
    const struct {
        int grid;
        std::initializer_list<int> cols;
    } computed[] = {{0, {7, 9, 14, 15}}, {1, {6, 7}}, {2, {5, 6}}, {3, {7}}, {4, {6}}};
    for (const auto& c : computed)
        for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(c.grid); ++r)
            for (int col : c.cols) {
                const QString t = s.cell(c.grid, r, col);
                SCOPED_TRACE(testing::Message() << "grid " << c.grid << " row " << r << " col " << col << " "
                                                << t.toStdString());
                EXPECT_FALSE(t.contains(QLatin1Char('?')));
                EXPECT_FALSE(t.contains(QLatin1Char('e')));
                EXPECT_LE(ReadNumber(t), kMaxSuryo);
            }
}

} // namespace

// --- What each cell takes -------------------------------------------------------------------

// Every number cell of the five grids with the edges of its range, just inside and just
// outside, and the texts no number box takes.
TEST(TateguNumberCells, EachTakesItsRangeAtItsEdges)
{
    const struct {
        int grid;
        int col;
        const NumberRange* range;
        std::initializer_list<Probe> edges;
    } cells[] = {
        // 枚: whole panes a place.
        {0, 5, &kPaneCountRange, {{"1", "=1"}, {"99", "=99"}, {"0", ""}, {"100", ""}, {"1.5", ""}}},
        // ヶ所 of every grid: whole places, as many as the number of bodies can be.
        {0, 6, &kFittingCountRange, {{"1", "=1"}, {"999", "=999"}, {"0", ""}, {"1000", ""}}},
        {1, 5, &kFittingCountRange, {{"999", "=999"}, {"1000", ""}}},
        {2, 4, &kFittingCountRange, {{"999", "=999"}, {"0", ""}}},
        {3, 5, &kFittingCountRange, {{"1", "=1"}, {"1000", ""}}},
        {4, 4, &kFittingCountRange, {{"999", "=999"}, {"-1", ""}}},
        // 縦 and 横: whole runs, none allowed.
        {0, 12, &kRunCountRange, {{"0", "=0"}, {"20", "=20"}, {"-1", ""}, {"21", ""}, {"0.5", ""}}},
        {0, 13, &kRunCountRange, {{"20", "=20"}, {"21", ""}}},
        {1, 3, &kRunCountRange, {{"0", "=0"}, {"21", ""}}},
        {1, 4, &kRunCountRange, {{"20", "=20"}, {"-1", ""}}},
        {2, 2, &kRunCountRange, {{"20", "=20"}, {"21", ""}}},
        {2, 3, &kRunCountRange, {{"0", "=0"}, {"20.5", ""}}},
        // 係数: four places.
        {3, 4, &kFittingCoefRange,
         {{"0.0001", "=0.0001"}, {"10", "=10"}, {"2.9", "=2.9"}, {"0", ""}, {"10.0001", ""}, {"0.00015", ""}}},
    };
    const Probe common[] = {
        {"12345678901234567890", ""}, {"1e2", ""}, {"1E+01", ""}, {"abc", ""}, {"2枚", ""}, {"1,0", ""},
        {"２", "=2"},                 {" 2 ", "=2"}, {"", "empty"},  {"  ", "empty"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " column " << c.col);
        EXPECT_EQ(TateguCellKindOf(c.grid, c.col), TateguCellKind::Number);
        EXPECT_EQ(TateguCellRange(c.grid, c.col), c.range);
        EXPECT_EQ(TateguCellMessage(c.grid, c.col), NumberRangeMessage(*c.range));
        for (const Probe& p : c.edges)
            EXPECT_EQ(CellOutcome(c.grid, c.col, p.typed), *p.outcome ? U8(p.outcome) : U8("refused")) << p.typed;
        for (const Probe& p : common)
            EXPECT_EQ(CellOutcome(c.grid, c.col, p.typed), *p.outcome ? U8(p.outcome) : U8("refused")) << p.typed;
    }
    // The messages name the ranges.
    EXPECT_EQ(NumberRangeMessage(kPaneCountRange), U8("数値が不正です。\r\n1～99の整数を入力してください。"));
    EXPECT_EQ(NumberRangeMessage(kFittingCoefRange),
              U8("数値が不正です。\r\n0.0001～10の数値（小数点以下4桁まで）を入力してください。"));
}

// The formula cells take a formula of numbers, + - * / and parentheses whose value lies in
// the cell's range; the pane size also holds both sides its sealing runs along to theirs.
TEST(TateguNumberCells, FormulaCellsTakeAFormulaWithinTheirRange)
{
    const struct {
        int grid;
        int col;
        std::initializer_list<Probe> probes;
    } cells[] = {
        {0, 4, {{"0.875*1.940", "=0.875*1.940"},
                {" ０.８７５ ＊ １.９４ ", "=0.875*1.94"},
                {"1.8", "=1.8"},          // the area alone: no sealing is worked out
                {"10*10", "=10*10"},      // 100 m2, the largest pane
                {"10*10.01", ""},
                {"0.1*0.1", "=0.1*0.1"},  // 0.01 m2, the smallest
                {"0.01*0.1", ""},         // evaluates to 0.00
                {"30*3", "=30*3"},        // a side of 30 m
                {"30.001*3", ""},
                {"(0.9-0.05)*1.9", "=(0.9-0.05)*1.9"},
                {"-1*-1", ""},            // a side below 0
                {"1e2*0.01", ""},
                {"1.2.3", ""},
                {"1*", ""},
                {"()", ""},
                {"1/0", ""},
                {"(1+2", ""},
                {"12345678901234567890*1", ""},
                {"abc", ""},
                {"", "empty"}}},
        {3, 3, {{"1.8*2.0", "=1.8*2.0"},
                {"(1.8+2)*2", "=(1.8+2)*2"},
                {"30*30", "=30*30"},  // 900 m2: the W x H of the largest fitting
                {"30*30.01", ""},
                {"0.01", "=0.01"},
                {"0", ""},
                {"2-3", ""},
                {"2*-1", ""},
                {"２*（１+２）", "=2*(1+2)"},
                {"12345678901234567890", ""},
                {"1e3", ""},
                {"", "empty"}}},
        {4, 3, {{"(0.9+2.0)*2", "=(0.9+2.0)*2"},
                {"1000", "=1000"},
                {"10*100", "=10*100"},
                {"1000.01", ""},
                {"10*100.01", ""},
                {"-(1+2)*-1", "=-(1+2)*-1"},
                {"1+-2", ""},
                {"abc", ""}}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " column " << c.col);
        for (const Probe& p : c.probes)
            EXPECT_EQ(CellOutcome(c.grid, c.col, p.typed), *p.outcome ? U8(p.outcome) : U8("refused")) << p.typed;
    }
    EXPECT_EQ(TateguCellMessage(0, 4),
              U8("計算式が不正です。\r\nGW・GHが0～30、GW*GHが0.01～100になる計算式を入力してください。"));
    EXPECT_EQ(TateguCellMessage(3, 3), U8("計算式が不正です。\r\n計算結果が0.01～900になる計算式を入力してください。"));
    EXPECT_EQ(TateguCellMessage(4, 3), U8("計算式が不正です。\r\n計算結果が0.01～1000になる計算式を入力してください。"));
    // Names, specifications and the cells filled from lists take any text as it is.
    for (const auto& [grid, col] : {std::pair{0, 1}, {0, 3}, {0, 11}, {1, 2}, {3, 1}, {3, 6}, {4, 7}}) {
        EXPECT_EQ(TateguCellKindOf(grid, col), TateguCellKind::Text);
        EXPECT_EQ(CellOutcome(grid, col, " 1e2 abc"), U8("= 1e2 abc"));
    }
}

// The largest numbers every cell, the size list and the settings take, worked out together:
// every total stays a plain number within the bound, and the totals carry every row.
TEST(TateguNumberCells, TheLargestNumbersKeepEveryTotalWithinTheBound)
{
    const TateguAllowances most = {1000, 1000, 1000, 1000, 1000, 1000};
    const float w = 30000;
    const float h = 30000;
    TateguSheet s;
    // The largest pane, and the longest sides a pane of the area can have.
    for (const auto& [row, size] : {std::pair{2, "10*10"}, {3, "30*3.33"}, {4, "3.33*30"}}) {
        for (const auto& [col, text] : {std::pair{1, "G"}, {2, "FL5"}, {3, "一般"}, {4, size}, {5, "99"},
                                        {6, "999"}, {11, "SSG"}, {12, "20"}, {13, "20"}})
            s.setCell(0, row, col, U8(text));
    }
    for (int g : {1, 2}) {
        const int c0 = g == 1 ? 3 : 2;
        for (int r = kTateguFirstRow; r <= TateguSheet::lastRow(g); ++r)
            for (const auto& [col, text] : {std::pair{1, "S"}, {c0, "20"}, {c0 + 1, "20"}, {c0 + 2, "999"}})
                s.setCell(g, r, col, U8(text));
    }
    for (const auto& [col, text] : {std::pair{1, "塗装"}, {3, "30*30"}, {4, "10"}, {5, "999"}, {6, "m2"}, {8, "塗装"}})
        s.setCell(3, 2, col, U8(text));
    for (const auto& [col, text] : {std::pair{1, "額縁"}, {3, "1000"}, {4, "999"}, {5, "m"}, {7, "木"}})
        s.setCell(4, 2, col, U8(text));
    int g = -1, r = -1, c = -1;
    ASSERT_FALSE(FindRefusedTateguCell(s, g, r, c)) << g << " " << r << " " << c;
    RecalcTateguGrid(s, 5, w, h, most);
    ExpectComputedWithinBound(s);
    EXPECT_EQ(s.cell(0, 2, 9), U8("9890100.00"));   // 100 x 99 x 999
    EXPECT_EQ(s.cell(3, 2, 7), U8("8991000.00"));   // 900 x 10 x 999
    EXPECT_EQ(s.cell(4, 2, 6), U8("999000.00"));
    EXPECT_EQ(s.cell(1, 2, 7), U8("1238760.00"));   // (31 + 31) x 20 x 999
    EXPECT_EQ(s.cell(0, 4, 15), U8("665933.40"));   // (30 x 20 + 3.33 x 20) x 999

    // Stored and totalled: nothing is left out.
    TateguRec rec = Rec("AW-9", "30000", "30000", "999");
    StoreTateguCells(s, QStringLiteral("999"), rec);
    TateguDataList = {rec};
    for (const char* kind : {"硝子", "硝子ｼｰﾙ", "枠詰め", "塗装", "木"}) {
        const SuryoRec totals = CalcTateguSuryo(QStringLiteral("AW-9"), U8(kind));
        EXPECT_FALSE(totals.Rows.isEmpty()) << kind;
        EXPECT_TRUE(totals.LeftOut.isEmpty()) << kind;
    }
    TateguDataList.clear();

    // The formula buttons of the largest fitting write formulas their cells take.
    const TateguCaptions captions = BuildTateguCaptions(w, h, TateguAllowances{});
    EXPECT_EQ(CellOutcome(3, 3, captions.area.toUtf8().constData()), U8("=30.0*30.0"));
    EXPECT_EQ(CellOutcome(4, 3, captions.four.toUtf8().constData()), U8("=(30.0+30.0)*2"));
    EXPECT_EQ(CellOutcome(4, 3, captions.three.toUtf8().constData()), U8("=30.0*2+30.0"));
}

// --- The fitting editor -----------------------------------------------------------------------

class NumberEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSettings(root_);
        TateguDataList = {Rec("AW-1", "1800", "2000", "1")};
        EditKey("AW-1", "1800", "2000");
    }
    void TearDown() override { TateguDataList.clear(); }

    QString G(const TateguInputForm& f, int grid, int row, int col) const
    {
        return f.InputGrid[grid]->textMatrix(row, col);
    }

    tvtest::TestRoot root_;
};

// The cell editor keeps a number that doesn't read out of its cell: leaving the cell
// refuses it, the cell and its totals keep what they held, and the editor stays on it.
TEST_F(NumberEditorTest, ACellKeepsItsValueWhenWhatWasTypedIsRefused)
{
    TateguInputForm f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.ClickCell(0, 2, 4);
    f.InpTx->setText(QStringLiteral("0.875*1.940"));
    KeyPress(f.InpTx, Qt::Key_Return);
    f.InpTx->setText(QStringLiteral("2"));
    KeyPress(f.InpTx, Qt::Key_Return);
    f.InpTx->setText(QStringLiteral("1"));
    ASSERT_EQ(G(f, 0, 2, 9), QStringLiteral("3.40"));

    // 枚: a text on its way to a number changes nothing while typed.
    f.ClickCell(0, 2, 5);
    f.InpTx->setText(QStringLiteral("3x"));
    EXPECT_EQ(G(f, 0, 2, 5), QStringLiteral("2"));
    EXPECT_EQ(G(f, 0, 2, 9), QStringLiteral("3.40"));
    // A number of the range is taken at once; one past it then refused on leaving.
    f.InpTx->setText(QStringLiteral("9"));
    EXPECT_EQ(G(f, 0, 2, 9), QStringLiteral("15.30"));
    f.InpTx->setText(QStringLiteral("100"));
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"Enter", [&] { KeyPress(f.InpTx, Qt::Key_Return); }},
        {"Down", [&] { KeyPress(f.InpTx, Qt::Key_Down); }},
        {"a click on another grid", [&] { f.ClickCell(3, 2, 3); }},
        {"a click on another cell", [&] { f.ClickCell(0, 3, 5); }},
        {"a glass-size button", [&] { f.CmdGd_Click(3); }},
        {"保存して終了", [&] { f.CmdGd_Click(1); }},
        {"a click into the number of bodies",
         [&] { tvtest::SendMouse(f.KasyoTx, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        MessageScript script;
        w.leave();
        EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kPaneCountRange)});
        EXPECT_EQ(f.CurGrid, 0);
        EXPECT_EQ(f.InputGrid[0]->row(), 2);
        EXPECT_EQ(f.InputGrid[0]->col(), 5);
        EXPECT_FALSE(f.InpTx->isHidden());
        EXPECT_EQ(f.InpTx->text(), QStringLiteral("100"));
        EXPECT_EQ(QApplication::focusWidget(), f.InpTx);
        // What the cell held when the editor opened, and the totals worked out from it.
        EXPECT_EQ(G(f, 0, 2, 5), QStringLiteral("2"));
        EXPECT_EQ(G(f, 0, 2, 9), QStringLiteral("3.40"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(G(f, 0, 2, 4), QStringLiteral("0.875*1.940"));
    }
    EXPECT_TRUE(TateguDataList[0].GarasuDt.isEmpty());

    // Clearing the section throws it away; cancelling the clearing leaves the cell as it was.
    {
        MessageScript script;
        script.answer(MsgAnswer::Cancel);
        f.CmdGd_Click(5);
        EXPECT_EQ(script.texts(), QStringList{U8("硝子の入力内容を削除します。")});
        EXPECT_EQ(G(f, 0, 2, 5), QStringLiteral("2"));
    }
    // Full-width digits are kept as plain ones; Enter then moves on.
    f.ClickCell(0, 2, 5);
    f.InpTx->setText(U8("４"));
    EXPECT_EQ(G(f, 0, 2, 5), QStringLiteral("4"));
    MessageScript script;
    KeyPress(f.InpTx, Qt::Key_Return);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(f.InputGrid[0]->col(), 6);
    EXPECT_EQ(G(f, 0, 2, 9), QStringLiteral("6.80"));
    // An emptied cell is taken: the completeness check speaks for it.
    f.InpTx->clear();
    KeyPress(f.InpTx, Qt::Key_Return);
    EXPECT_EQ(f.InputGrid[0]->col(), 7);
    EXPECT_EQ(G(f, 0, 2, 6), QString());
}

// The number of bodies goes into the places of every row as it is typed: a text that is no
// number of its range is refused at once, and the box shows the last number it took.
TEST_F(NumberEditorTest, TheNumberOfBodiesRefusesWhatIsNoCountAsItIsTyped)
{
    TateguInputForm f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.ClickCell(1, 2, 1);
    f.KouhoList[3]->addItem(QStringLiteral("変成シリコン"));
    f.KouhoList[3]->setCurrentRow(0);
    f.KouhoList_Click(3);
    ASSERT_EQ(G(f, 1, 2, 5), QStringLiteral("1"));
    const struct {
        const char* typed;
        bool taken;
        const char* places;
    } cases[] = {
        {"0", false, "1"},  {"-1", false, "1"}, {"1.5", false, "1"}, {"e", false, "1"},
        {"999", true, "999"}, {"１２", true, "12"}, {"", true, "12"},  // empty: nothing changes
        {"7", true, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = f.KasyoTx->text();
        MessageScript script;
        f.KasyoTx->setText(U8(c.typed));
        if (c.taken) {
            EXPECT_TRUE(script.messages.isEmpty());
            EXPECT_EQ(f.KasyoTx->text(), U8(c.typed));
        } else {
            EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kFittingCountRange)});
            EXPECT_EQ(f.KasyoTx->text(), before);
            EXPECT_EQ(QApplication::focusWidget(), f.KasyoTx);
        }
        EXPECT_EQ(G(f, 1, 2, 5), U8(c.places));
    }
    // Typed in full width, stored plain.
    f.KasyoTx->setText(U8("３"));
    f.ClickCell(1, 2, 2);
    f.KouhoList[4]->addItem(QStringLiteral("10*10"));
    f.KouhoList[4]->setCurrentRow(0);
    f.KouhoList_Click(4);
    MessageScript script;
    f.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{U8("保存しました。")});
    EXPECT_EQ(TateguDataList[0].Kasyo, QStringLiteral("3"));
    EXPECT_EQ(TateguDataList[0].WakuSeelDt.value(0), U8("変成シリコン･10*10･2･2･3･7.66･22.98"));
}

// A record of an older or edited work file holding numbers no cell takes: the editor shows
// them as stored; "保存して終了" opens the editor on the first and stores nothing until it is
// put right. The rest is stored as the cells keep it.
TEST_F(NumberEditorTest, StoredNumbersBeyondTheRangesAreRefusedWhenTheFittingIsStored)
{
    TateguDataList[0].GarasuDt = {U8("フロート･FL5･一般･0.875 * 1.940･2枚･１･1.700･<2.18･3.40")};
    TateguDataList[0].WakuSeelDt = {U8("変成･10*10･2･2･1e10･7.66･76600000000.00")};
    const TateguRec before = TateguDataList[0];
    TateguInputForm f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(G(f, 0, 2, 5), U8("2枚"));
    EXPECT_EQ(G(f, 1, 2, 7), U8("76600000000.00"));
    {
        MessageScript script;
        f.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kPaneCountRange)});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.CurGrid, 0);
        EXPECT_EQ(f.InputGrid[0]->col(), 5);
        EXPECT_FALSE(f.InpTx->isHidden());
        EXPECT_EQ(f.InpTx->text(), U8("2枚"));
        EXPECT_EQ(QApplication::focusWidget(), f.InpTx);
        EXPECT_EQ(TateguDataList[0].GarasuDt, before.GarasuDt);
    }
    f.InpTx->setText(QStringLiteral("2"));
    {
        MessageScript script;
        f.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kFittingCountRange)});
        EXPECT_EQ(f.CurGrid, 1);
        EXPECT_EQ(f.InputGrid[1]->col(), 5);
        EXPECT_EQ(TateguDataList[0].WakuSeelDt, before.WakuSeelDt);
    }
    f.InpTx->setText(QStringLiteral("1"));
    MessageScript script;
    f.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{U8("保存しました。")});
    // The pane size and the place in full width are kept as plain text.
    EXPECT_EQ(TateguDataList[0].GarasuDt.value(0), U8("フロート･FL5･一般･0.875*1.940･2･1･1.700･<2.18･3.40"));
    EXPECT_EQ(TateguDataList[0].WakuSeelDt.value(0), U8("変成･10*10･2･2･1･7.66･7.66"));
}

// A stored total no cell could give (an older or edited work file) is kept in its row by
// the totals but left out of them and named; the editor works such a row out again from
// what its cells take.
TEST_F(NumberEditorTest, AStoredTotalBeyondTheBoundIsLeftOutAndNamedByTheTotals)
{
    TateguDataList[0].WakuSeelDt = {U8("変成･10*10･2･2･1･7.66･76600000000.00")};
    TateguDataList[0].MensekiDt = {U8("塗装･艶有･1*1･2.9･2･m2･?･塗装")};
    const SuryoRec sealing = CalcTateguSuryo(QStringLiteral("AW-1"), U8("硝子ｼｰﾙ"));
    ASSERT_EQ(sealing.Rows.size(), 1);
    EXPECT_EQ(sealing.Rows[0].LeftOut, (QList<qsizetype>{0}));
    EXPECT_EQ(sealing.LeftOut, QStringList{U8("建具「AW-1」の防水（建具周囲ｼｰﾘﾝｸﾞ:変成  10*10）")});
    EXPECT_EQ(CalcTateguSuryo(QStringLiteral("AW-1"), U8("塗装")).LeftOut.size(), 1);

    TateguInputForm f(nullptr);
    f.show();
    f.ClickCell(1, 2, 5);
    f.InpTx->setText(QStringLiteral("2"));
    f.ClickCell(3, 2, 5);
    f.InpTx->setText(QStringLiteral("4"));
    ExpectComputedWithinBound(f.sheet());
    MessageScript script;
    f.CmdGd_Click(1);
    ASSERT_EQ(script.texts(), QStringList{U8("保存しました。")});
    EXPECT_TRUE(CalcTateguSuryo(QStringLiteral("AW-1"), U8("硝子ｼｰﾙ")).LeftOut.isEmpty());
    EXPECT_EQ(CalcTateguSuryo(QStringLiteral("AW-1"), U8("塗装")).Rows.value(0).Suryo, QStringLiteral("11.60"));
}

// --- The size list and the settings -------------------------------------------------------------

// W, H and the lower-edge height of the size list at the edges of their ranges.
TEST(TateguSizeNumbers, TheBoxesTakeTheirRangesAtTheirEdges)
{
    tvtest::TestRoot root;
    root.writeLines(QStringLiteral("List/TateguSize.ini"), {QStringLiteral("start")});
    const QString size = NumberRangeMessage(kFittingSizeRange);
    const QString sill = NumberRangeMessage(kSillRange);
    const struct {
        const char* w;
        const char* h;
        const char* sill;
        QString message;   // "" : registered
        int focus;         // the box the focus goes back to
        const char* row;   // W, H, 下端H as registered
    } cases[] = {
        {"1", "30000", "100000", QString(), 0, "1|30000|100000"},
        {"0.99", "2000", "", size, 2, ""},
        {"30000.01", "2000", "", size, 2, ""},
        {"1800", "0", "", size, 3, ""},
        {"1800", "30001", "", size, 3, ""},
        {"12345678901234567890", "2000", "", size, 2, ""},
        {"1.8e3", "2000", "", size, 2, ""},
        {"1800", "二千", "", size, 3, ""},
        {"1800.555", "2000", "", size, 2, ""},
        {"１８００", " ２０００．５ ", "０", QString(), 0, "1800|2000.5|0"},
        {"1800", "2000", "100000.01", sill, 4, ""},
        {"1800", "2000", "abc", sill, 4, ""},
        {"1800", "2000", "1e3", sill, 4, ""},
        {"1800", "2000", "0.00", QString(), 0, "1800|2000|0"},
        {"1800", "2000", "－５０", U8("下端Hに-は使用できません。"), -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " " << c.h << " " << c.sill);
        TateguSizeForm f(nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        const char* texts[5] = {"AW", "1", c.w, c.h, c.sill};
        for (int i = 0; i < 5; ++i)
            f.TateguInpTx[i]->setText(U8(texts[i]));
        f.TateguInpTx[4]->setFocus();
        MessageScript script;
        KeyPress(f.TateguInpTx[4], Qt::Key_Return);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.messages.isEmpty());
            ASSERT_EQ(f.ListGrid->rows(), 3);
            const QStringList row{f.ListGrid->textMatrix(2, 3), f.ListGrid->textMatrix(2, 4),
                                  f.ListGrid->textMatrix(2, 5)};
            EXPECT_EQ(row.join(QLatin1Char('|')), U8(c.row));
        } else {
            EXPECT_EQ(script.texts(), QStringList{c.message});
            EXPECT_EQ(f.ListGrid->rows(), 2);
        }
        if (c.focus >= 0) {
            EXPECT_EQ(QApplication::focusWidget(), f.TateguInpTx[c.focus]);
        }
        f.hide();
    }
}

// The six allowances at the edges of their range; "OK" writes them only when all read.
TEST(TateguSettingsNumbers, TheAllowancesTakeTheirRangeAtItsEdges)
{
    tvtest::TestRoot root;
    WriteSettings(root);
    const struct {
        const char* typed;
        const char* stored;  // nullptr : refused
    } cases[] = {
        {"0", "0"},       {"1000", "1000"},  {"12.5", "12.5"}, {"１００", "100"}, {"", ""},
        {"-1", nullptr},  {"1000.01", nullptr}, {"12.555", nullptr},
        {"12345678901234567890", nullptr}, {"1e2", nullptr}, {"abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WriteSettings(root);
        TateguSyokiForm f(nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        f.InpTx[3]->setText(U8(c.typed));
        MessageScript script;
        f.CmdGd_Click(0);
        const QStringList lines = root.readLines(QStringLiteral("set/KaikoSasihiki.ini"));
        if (c.stored) {
            EXPECT_TRUE(script.messages.isEmpty());
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(lines.value(3), U8(c.stored));
        } else {
            EXPECT_EQ(script.texts(), QStringList{NumberRangeMessage(kAllowanceRange)});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), f.InpTx[3]);
            EXPECT_EQ(lines.value(3), QStringLiteral("20"));
        }
        f.hide();
    }
}

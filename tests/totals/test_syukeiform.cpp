// The totals by part: the compartment list and its order, row multipliers, the cross table
// with its columns, cells and totals, the three options, refusals, the clipboard copy and
// the print button.
#include "common/heldkey.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "quantity/engine.h"
#include "reports/printoutform.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/tategu.h"
#include "store/zumen.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyu.h"
#include "totals/syukeitable.h"
#include "totals/totals_fixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QFile>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using totalstest::Items;
using totalstest::Row;
using tvtest::TestRoot;

namespace {

void WriteSample(const TestRoot& root, const QString& folder = QStringLiteral("quantity/sample/"))
{
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(folder + QLatin1String(f)));
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"),
                    tvtest::Fixture(folder + QStringLiteral("KoumokuData.ini")));
}

// The project with fittings and partitions: rooms, openings, a partition whose lines carry
// every part of the partition family, fitting sizes and records.
void WriteFittingSample(const TestRoot& root)
{
    for (const char* f : {"KariSave-1.txt", "KariSave-3.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("quantity2/") + QLatin1String(f)));
    for (const char* f : {"KoumokuData.ini", "TateguSize.ini"})
        root.writeBytes(QStringLiteral("List/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("quantity2/") + QLatin1String(f)));
}

void LoadSample(const TestRoot& root)
{
    WriteSample(root);
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadSaveZumenName(0));
}

void SelectKukaku(SyukeiForm& f, const QStringList& keys)
{
    for (const QString& k : keys)
        f.KukakuNameList->findItems(k, Qt::MatchExactly).value(0)->setSelected(true);
}

void ChooseBui(SyukeiForm& f, const QString& name)
{
    f.BuiList->setCurrentRow(Items(f.BuiList).indexOf(name));
}

} // namespace

TEST(SyukeiForm, FreshWindowListsAndClipboard)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SyukeiForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), "集計");
    EXPECT_TRUE(f.BunruiOp[0]->isChecked());
    EXPECT_TRUE(f.InfoGd->isHidden());
    // Compartments by drawing number, then name; parts in their fixed order, each only
    // when some element carries an item set for it.
    EXPECT_EQ(Items(f.KukakuNameList), (QStringList{"1:居室", "1:洋室", "2:倉庫", "3:廊下"}));
    EXPECT_EQ(Items(f.BuiList), (QStringList{BuiName(13), BuiName(9), BuiName(7), BuiName(10)}));
    EXPECT_EQ(f.HyojiGrid->rows(), 5);
    EXPECT_EQ(f.HyojiGrid->cols(), 3);
    f.CmdGd_Click(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "         集計表\t\t\r         工種\t\t\r          項目\t\t\r"
              "    画像番号：区画名称（図面名）\t倍数\t\r\t\t");
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              "クリップボードに送りました。Excel上の任意のセルに「貼り付け」できます。");
    EXPECT_EQ(script.messages[0].title, kAppTitle);
}

TEST(SyukeiForm, CompartmentOrderAndMultipliers)
{
    TestRoot root;
    LoadSample(root);
    MainDList[FindKukakuIndex(QStringLiteral("1:洋室"))].Kasyo = QStringLiteral("1");
    MainDList[FindKukakuIndex(QStringLiteral("3:廊下"))].Kasyo = QStringLiteral("3");
    MainDRec extra = MainDList[FindKukakuIndex(QStringLiteral("3:廊下"))];
    // Drawing numbers compare as numbers; two live records of one name are listed each.
    extra.ZumenNo = QStringLiteral("10");
    extra.Name = QStringLiteral("10:A");
    MainDList.append(extra);
    MainDList.append(extra);
    extra.Name = QStringLiteral("10:9");
    MainDList.append(extra);
    EXPECT_EQ(SyukeiKukakuKeys(), (QStringList{"1:居室", "1:洋室", "2:倉庫", "3:廊下", "10:9", "10:A", "10:A"}));
    // Count 3 on multiplier 2; count empty or 1 on 2; count empty on 3; count 3 on a
    // drawing whose multiplier is empty (1); a key that names nothing.
    EXPECT_EQ(GetKukakuBaisu(QStringLiteral("1:居室")), "3*2");
    EXPECT_EQ(GetKukakuBaisu(QStringLiteral("1:洋室")), "2");
    EXPECT_EQ(GetKukakuBaisu(QStringLiteral("2:倉庫")), "3");
    EXPECT_EQ(GetKukakuBaisu(QStringLiteral("3:廊下")), "3*1");
    EXPECT_EQ(GetKukakuBaisu(QStringLiteral("9:無")), "1");
    // The first live record of the key gives the count, never a deleted one before it.
    MainDRec gone = MainDList.at(FindKukakuIndex(QStringLiteral("2:倉庫")));
    gone.Status = QStringLiteral("del");
    gone.Kasyo = QStringLiteral("5");
    MainDList.prepend(gone);
    EXPECT_EQ(GetKukakuBaisus(QStringList{QStringLiteral("2:倉庫"), QStringLiteral("1:洋室"), QStringLiteral("9:無")}),
              (QStringList{"3", "2", "1"}));
    // A multiplier or a count the totals leave out shows as it is stored.
    ZumenList[0].Baisu = QStringLiteral("10000");
    EXPECT_EQ(GetKukakuBaisu(QStringLiteral("1:居室")), "3*10000");
}

// The multiplier text of a row: ordinary counts and multipliers as the window always showed
// them; one the totals leave out as it is stored, so that the user sees why.
TEST(SyukeiForm, MultiplierTextsShowWhatTheTotalsLeaveOutAsStored)
{
    TestRoot root;
    const struct {
        const char* count;
        const char* baisu;  // of the drawing
        const char* shown;
    } rooms[] = {
        {"", "", "1"},         {"1", "1", "1"},         {"3", "2", "3*2"},     {"", "2", "2"},
        {"abc", "2", "2"},     {"3", "", "3*1"},        {"", "-5", "-5"},      {"2", "-5", "2*-5"},
        {"1e400", "", "1e400*1"}, {"2.5", "1e400", "2.5*1e400"}, {"", "10000", "10000"},
        // A count or a multiplier of 0 (older files) counts as one and shows so.
        {"0", "2", "2"},       {"0", "0", "1"},         {"3", "0", "3"},       {"0", "-5", "-5"},
    };
    for (const auto& c : rooms) {
        SCOPED_TRACE(std::string(c.count) + " on " + c.baisu);
        MainDList.clear();
        ResetZumenList();
        MainDRec r;
        r.Status = kStatusAlive;
        r.ZumenNo = QStringLiteral("1");
        r.Name = QStringLiteral("1:A");
        r.Kasyo = QString::fromUtf8(c.count);
        MainDList.append(r);
        ZumenList[0].Baisu = QString::fromUtf8(c.baisu);
        EXPECT_EQ(GetKukakuBaisus(QList<int>{0}), QStringList{QString::fromUtf8(c.shown)});
    }
    const struct {
        const char* stored;
        const char* shown;
    } drawings[] = {{"", "1"}, {"abc", "1"}, {"3", "3"}, {"0", "1"}, {"-5", "-5"}, {"1e400", "1e400"}};
    for (const auto& c : drawings)
        EXPECT_EQ(ZumenRowBaisu(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

// Rows added one by one leave the multiplier column as wide as rows laid at once do.
TEST(SyukeiForm, RowsAddedOneByOneFitAsRowsAddedAtOnce)
{
    const QStringList labels{QStringLiteral("1:A"), QStringLiteral("1:B"), QStringLiteral("1:C")};
    const QStringList baisus{QStringLiteral("2"), QStringLiteral("9999*9999"), QStringLiteral("3")};
    Grid each;
    SetUpSyukeiTable(each);
    for (qsizetype i = 0; i < labels.size(); ++i)
        AddSyukeiRow(each, labels[i], baisus[i]);
    Grid all;
    SetUpSyukeiTable(all);
    AddSyukeiRows(all, labels, baisus);
    EXPECT_GT(all.colWidth(1), 550);
    EXPECT_EQ(each.colWidth(1), all.colWidth(1));
    EXPECT_EQ(each.clipText(0, 0, each.rows() - 1, 2), all.clipText(0, 0, all.rows() - 1, 2));
}

TEST(SyukeiForm, AddingValuesIntoColumns)
{
    Grid g;
    SetUpSyukeiTable(g);
    AddSyukeiRow(g, QStringLiteral("1:居室"), QStringLiteral("3*2"));
    AddSyukeiRow(g, QStringLiteral("1:洋室"), QStringLiteral("1"));
    AddSyukeiValue(g, 5, QStringLiteral("内装"), QStringLiteral("クロス:量産品"), QStringLiteral("600.00"), 6);
    // The cell that opens a column has no digit separator.
    EXPECT_EQ(g.textMatrix(5, 3), "3600.00");
    EXPECT_EQ(g.textMatrix(1, 3), "内装");
    EXPECT_EQ(g.textMatrix(2, 3), "クロス:量産品");
    EXPECT_EQ(g.colWidth(3), 1200);
    // The same pair adds into the column; a further pair of the same item with another
    // work type opens a column of its own.
    AddSyukeiValue(g, 6, QStringLiteral("内装"), QStringLiteral("クロス:量産品"), QStringLiteral("0.5"), 1);
    EXPECT_EQ(g.textMatrix(6, 3), "0.50");
    AddSyukeiValue(g, 6, QStringLiteral("塗装"), QStringLiteral("クロス:量産品"), QStringLiteral("2"), 1);
    EXPECT_EQ(g.cols(), 5);
    EXPECT_EQ(g.textMatrix(6, 4), "2.00");
    // A second contribution to a cell of a thousand or more is the exact sum.
    AddSyukeiValue(g, 5, QStringLiteral("内装"), QStringLiteral("クロス:量産品"), QStringLiteral("0.01"), 6);
    EXPECT_EQ(g.textMatrix(5, 3), "3,600.06");
    // Fittings are not multiplied.
    AddSyukeiValue(g, 5, QStringLiteral("硝子"), QStringLiteral("FL5"), QStringLiteral("1.25"), 1);
    EXPECT_EQ(g.textMatrix(5, 5), "1.25");
    // A column that sums to 0 gets no total but its number.
    AddSyukeiValue(g, 5, QStringLiteral("雑"), QStringLiteral("控除"), QStringLiteral("1"), 6);
    AddSyukeiValue(g, 6, QStringLiteral("雑"), QStringLiteral("控除"), QStringLiteral("-6"), 1);
    WriteSyukeiTotals(g);
    EXPECT_EQ(Row(g, 0), "         集計表|||1        |2        |3        |4        ");
    EXPECT_EQ(Row(g, 3), "    画像番号：区画名称（図面名）|倍数||3,600.56|2.00|1.25|");
    EXPECT_EQ(g.textMatrix(5, 6), "6.00");
    EXPECT_EQ(g.textMatrix(6, 6), "-6.00");
    EXPECT_EQ(g.colWidth(3), 1500);
}

TEST(SyukeiForm, TotalsOfAPartOverSelectedCompartments)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SyukeiForm f(nullptr);
    // A part chosen with no compartment selected is refused.
    ChooseBui(f, BuiName(13));
    ASSERT_EQ(script.texts(), QStringList{"区画が選択されていません。"});
    EXPECT_EQ(f.HyojiGrid->rows(), 5);
    script.clear();

    f.CmdGd_Click(4);
    EXPECT_EQ(f.KukakuNameList->selectedItems().size(), 4);
    // Selecting lists the rows with their multipliers and clears the part choice.
    EXPECT_EQ(f.buiText(), "");
    ASSERT_EQ(f.HyojiGrid->rows(), 9);
    EXPECT_EQ(f.HyojiGrid->cols(), 3);
    ChooseBui(f, BuiName(13));
    const Grid& g = *f.HyojiGrid;
    EXPECT_EQ(Row(g, 1), "         工種|||内装|木|内装|タイル");
    EXPECT_EQ(Row(g, 2), "          項目|||フローリング:t12|構造用合板:t12|ビニル床シート:t2.5|磁器質タイル:100角");
    EXPECT_EQ(Row(g, 5), "1:居室|3*2||59.40|59.40||");
    EXPECT_EQ(Row(g, 6), "1:洋室|2||||16.20|3.24");
    EXPECT_EQ(Row(g, 7), "2:倉庫|3||18.00|18.00||");
    // Drawing 3 has no scale: its floor is there with nothing to show.
    EXPECT_EQ(Row(g, 8), "3:廊下|1||0.00|0.00||");
    EXPECT_EQ(Row(g, 3), "    画像番号：区画名称（図面名）|倍数||77.40|77.40|16.20|3.24");
    EXPECT_EQ(Row(g, 0), "         集計表|||1        |2        |3        |4        ");
    EXPECT_TRUE(f.InfoGd->isHidden());
    EXPECT_TRUE(script.messages.isEmpty());
    // A new choice starts again from three columns.
    ChooseBui(f, BuiName(7));
    EXPECT_EQ(g.textMatrix(2, 3), "点検口:450角");
    EXPECT_EQ(g.cols(), 4);

    f.CmdGd_Click(5);
    EXPECT_TRUE(f.KukakuNameList->selectedItems().isEmpty());
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 3);
}

// The item keys of the tall heading row break into lines that each fit their column, both
// while cells are added and once the totals have widened the columns; the one-line rows
// keep their texts whole.
TEST(SyukeiForm, LongItemKeysBreakIntoLinesInTheirTallHeadingCell)
{
    Grid g;
    g.resize(800, 400);
    SetUpSyukeiTable(g);
    AddSyukeiRow(g, QStringLiteral("1:居室"), QStringLiteral("1"));
    const QString keys[] = {QStringLiteral("ビニルクロス:量産品 SP"), QStringLiteral("石膏ボード:12.5 GB-R 準不燃"),
                            QStringLiteral("建具周囲ｼｰﾘﾝｸﾞ:変成シリコン  10*10")};
    for (const QString& k : keys)
        AddSyukeiValue(g, 5, QStringLiteral("内装"), k, QStringLiteral("9.32"), 0);
    const QFontMetrics fm(g.font());
    for (bool totals : {false, true}) {
        SCOPED_TRACE(totals ? "with totals" : "while adding");
        if (totals)
            WriteSyukeiTotals(g);
        for (int c = 3; c < g.cols(); ++c) {
            const QStringList lines = g.cellLines(2, c);
            EXPECT_GE(lines.size(), 2) << g.textMatrix(2, c).toStdString();
            EXPECT_LE(int(lines.size()) * fm.lineSpacing(), TwipsToPixels(g.rowHeight(2)));
            for (const QString& line : lines)
                EXPECT_LE(fm.horizontalAdvance(line), TwipsToPixels(g.colWidth(c)) - 4) << line.toStdString();
        }
        EXPECT_EQ(g.cellLines(3, 0), QStringList{g.textMatrix(3, 0)});
    }
}

// A run shows its label while the table is hidden, and the table repaints once, filled.
TEST(SyukeiForm, ARunRepaintsTheTableOnceWhenItIsFilled)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SyukeiForm f(nullptr);
    f.show();
    f.CmdGd_Click(4);
    QApplication::processEvents();

    struct Paints : QObject {
        QStringList seen;  // the table's first data column heading at each paint
        const Grid* grid = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                seen.append(grid->textMatrix(1, 3));
            return QObject::eventFilter(o, e);
        }
    } paints;
    paints.grid = f.HyojiGrid;
    f.HyojiGrid->viewport()->installEventFilter(&paints);
    // While the label shows, the window paints over the table's area: the table is gone
    // until it has been filled.
    struct Ground : QObject {
        QRegion painted;
        const QWidget* label = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && label->isVisible())
                painted += static_cast<QPaintEvent*>(e)->region();
            return QObject::eventFilter(o, e);
        }
    } ground;
    ground.label = f.InfoGd;
    f.installEventFilter(&ground);
    ChooseBui(f, BuiName(13));
    QApplication::processEvents();
    EXPECT_EQ(paints.seen, QStringList{"内装"});
    EXPECT_TRUE(f.InfoGd->isHidden());
    EXPECT_TRUE((QRegion(f.HyojiGrid->geometry()) - ground.painted).isEmpty());
}

// Choosing one part after another lays out the rows again from the store and the drawing
// table as they are at that moment.
TEST(SyukeiForm, EveryPartChosenTakesTheMultipliersAsTheyAreNow)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);
    ChooseBui(f, BuiName(13));
    const Grid& g = *f.HyojiGrid;
    ASSERT_EQ(g.textMatrix(5, 0), "1:居室");
    EXPECT_EQ(g.textMatrix(5, 1), "3*2");
    MainDList[FindKukakuIndex(QStringLiteral("1:居室"))].Kasyo = QStringLiteral("4");
    ChooseBui(f, BuiName(9));
    EXPECT_EQ(g.textMatrix(5, 1), "4*2");
    ZumenList[0].Baisu = QStringLiteral("5");
    ChooseBui(f, BuiName(13));
    EXPECT_EQ(g.textMatrix(5, 1), "4*5");
    EXPECT_EQ(g.textMatrix(5, 3), "198.00");  // 4*5 times the floor of 9.90
}

// Choosing another part over the same rows leaves the table as a reset and the rows laid
// again leave it: scrolled back to the first row, no cell of the rows current, the data
// columns of the part alone; and each row is the record its key names as the store is now.
TEST(SyukeiForm, AnotherPartLaysTheTableOutAsAResetDoes)
{
    TestRoot root;
    LoadSample(root);
    // Enough compartments for the table to scroll.
    const MainDRec room = MainDList.at(FindKukakuIndex(QStringLiteral("1:居室")));
    for (int k = 1; k <= 60; ++k) {
        MainDRec copy = room;
        copy.Name = QStringLiteral("1:居室%1").arg(k, 2, 10, QLatin1Char('0'));
        MainDList.append(copy);
    }
    MessageScript script;
    SyukeiForm f(nullptr);
    f.show();
    f.CmdGd_Click(4);
    Grid& g = *f.HyojiGrid;
    ChooseBui(f, BuiName(13));
    const QString floors = g.clipText(0, 0, g.rows() - 1, g.cols() - 1);
    ASSERT_EQ(g.rows(), 5 + 64);
    g.setTopRow(20);
    ASSERT_EQ(g.topRow(), 20);
    ChooseBui(f, BuiName(7));
    EXPECT_EQ(g.topRow(), 5);
    EXPECT_EQ(g.cols(), 4);
    // The whole table selected for the clipboard, then another part.
    f.CmdGd_Click(1);
    ASSERT_GE(g.rowSel(), 5);
    ChooseBui(f, BuiName(13));
    EXPECT_LT(g.row(), 5);
    EXPECT_LT(g.rowSel(), 5);
    EXPECT_LT(g.colSel(), 3);
    EXPECT_EQ(g.clipText(0, 0, g.rows() - 1, g.cols() - 1), floors);

    // The room's record deleted and one of the same name without a floor added: its row
    // is now that record.
    MainDList[FindKukakuIndex(QStringLiteral("1:居室"))].Status = QStringLiteral("del");
    MainDRec empty = room;
    empty.Areas.clear();
    empty.Lines.clear();
    empty.Dots.clear();
    MainDList.append(empty);
    ChooseBui(f, BuiName(9));
    ChooseBui(f, BuiName(13));
    ASSERT_EQ(g.textMatrix(5, 0), "1:居室");
    for (int c = 3; c < g.cols(); ++c)
        EXPECT_TRUE(g.textMatrix(5, c).isEmpty()) << c;
    EXPECT_FALSE(g.textMatrix(6, 3).isEmpty());
}

// The cells and totals of a run are those that adding each quantity in turn leaves
// (AddSyukeiValue, then WriteSyukeiTotals): a value that opens a column without digit
// separators until more is added to it, every other cell with them, sums exact.
TEST(SyukeiForm, ARunFillsTheTableAsAddingEachQuantityDoes)
{
    TestRoot root;
    LoadSample(root);
    // Multipliers that take the quantities past a thousand, and an item set with one item
    // line twice, so that cells receive more than one quantity.
    ZumenList[0].Baisu = QStringLiteral("250");
    MainDList[FindKukakuIndex(QStringLiteral("1:居室"))].Kasyo = QStringLiteral("7");
    root.writeLines(QStringLiteral("List/KoumokuData.ini"),
                    {QStringLiteral("ZZKD,KoumokuDM,13,4"),
                     QStringLiteral("ZZKD,KoumokuDD,フローリング:t12･内装･m2･･平面積･"),
                     QStringLiteral("ZZKD,KoumokuDD,フローリング:t12･内装･m2･･平面積･"),
                     QStringLiteral("ZZKD,KoumokuDD,構造用合板:t12･木･m2･･平面積･"),
                     QStringLiteral("ZZKD,KoumokuDM,13,1"),
                     QStringLiteral("ZZKD,KoumokuDD,ビニル床シート:t2.5･内装･m2･･平面積･"),
                     QStringLiteral("ZZKD,KoumokuDM,13,2"),
                     QStringLiteral("ZZKD,KoumokuDD,磁器質タイル:100角･タイル･m2･･平面積･"),
                     QStringLiteral("ZZKD,KoumokuDM,9,1"),
                     QStringLiteral("ZZKD,KoumokuDD,土間コンクリート:Fc21･コンクリート･m3･･平面積×高さ･")});
    MessageScript script;
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);
    const Grid& g = *f.HyojiGrid;
    bool separated = false;
    bool opened = false;
    for (int i = 0; i < f.BuiList->count(); ++i) {
        const QString name = f.BuiList->item(i)->text();
        SCOPED_TRACE(name.toStdString());
        ChooseBui(f, name);
        // The same rows, each quantity added in turn.
        Grid want;
        SetUpSyukeiTable(want);
        for (int r = 5; r < g.rows(); ++r)
            AddSyukeiRow(want, g.textMatrix(r, 0), g.textMatrix(r, 1));
        const QList<qint64> multipliers = SyukeiRowMultipliers(want, GetBuiCode(name));
        for (int r = 5; r < want.rows(); ++r) {
            quint8 missing = 0;
            const SuryoRec res = CalcBuiSuryo(GetBuiCode(name), {FindKukakuIndex(want.textMatrix(r, 0))}, missing, -1, 0);
            for (const SuryoRowRec& row : res.Rows)
                if (row.SetNo != -1)
                    for (qsizetype j = 0; j < row.Names.size(); ++j)
                        AddSyukeiValue(want, r, row.Kousyus.value(j), row.Names[j], row.Suryo,
                                       multipliers[r - 5]);
        }
        WriteSyukeiTotals(want);
        EXPECT_EQ(g.clipText(0, 0, g.rows() - 1, g.cols() - 1),
                  want.clipText(0, 0, want.rows() - 1, want.cols() - 1));
        for (int r = 5; r < g.rows(); ++r)
            for (int c = 3; c < g.cols(); ++c) {
                separated = separated || g.textMatrix(r, c).contains(QLatin1Char(','));
                opened = opened || (ReadNumber(g.textMatrix(r, c)) >= 1000 && !g.textMatrix(r, c).contains(QLatin1Char(',')));
            }
    }
    // Both kinds of cell were met.
    EXPECT_TRUE(separated);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SyukeiForm, MissingHeightStopsTheRunAndKeepsWhatWasAdded)
{
    TestRoot root;
    LoadSample(root);
    const auto wall = [](const QString& height) {
        ElemRec e;
        e.Status = QStringLiteral("1");
        e.BuiCode = QStringLiteral("16");
        e.Coords = QStringLiteral("0･0･1000･0");
        e.Value = height;
        e.KoumokuList = {QStringLiteral("16･1･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････")};
        return e;
    };
    MainDList[FindKukakuIndex(QStringLiteral("1:居室"))].Lines.append(wall(QStringLiteral("2400")));
    MainDList[FindKukakuIndex(QStringLiteral("1:洋室"))].Lines.append(wall(QString()));
    MainDList[FindKukakuIndex(QStringLiteral("2:倉庫"))].Lines.append(wall(QStringLiteral("2400")));
    SaveMainData();
    root.writeLines(QStringLiteral("List/KoumokuData.ini"),
                    {QStringLiteral("ZZKD,KoumokuDM,16,1"), QStringLiteral("ZZKD,KoumokuDD,クロス:量産品･内装･m2･･水平長さ×入力値･")});
    MessageScript script;
    SyukeiForm f(nullptr);
    SelectKukaku(f, {QStringLiteral("1:居室"), QStringLiteral("1:洋室"), QStringLiteral("2:倉庫")});
    ChooseBui(f, BuiName(16));
    ASSERT_EQ(script.texts(), QStringList{"高さ等が未入力の要素があります。"});
    const Grid& g = *f.HyojiGrid;
    ASSERT_EQ(g.cols(), 4);
    EXPECT_FALSE(g.textMatrix(5, 3).isEmpty());
    EXPECT_TRUE(g.textMatrix(6, 3).isEmpty());
    EXPECT_TRUE(g.textMatrix(7, 3).isEmpty());
    EXPECT_EQ(g.textMatrix(3, 3), g.textMatrix(5, 3));

    // The totals by work type go on over the same store, and tell it too.
    MessageScript kousyu;
    ASSERT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
    EXPECT_EQ(kousyu.texts(), QStringList{"高さ等が未入力の要素があります。"});
}

TEST(SyukeiForm, PerDrawingRowsTakeTheirOwnSlot)
{
    TestRoot root;
    WriteSample(root);
    // Slot 3 carries the name of slot 2: each row still stands for its own drawing.
    root.writeLines(QStringLiteral("WorkData/ZumenName.ini"),
                    {QStringLiteral("ZZKai,1,1F,1,2,"), QStringLiteral("ZZKai,2,2F,2,3,"),
                     QStringLiteral("ZZKai,3,2F,3,-2,")});
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadSaveZumenName(0));
    MessageScript script;
    SyukeiForm f(nullptr);
    f.BunruiOp_Click(1);
    EXPECT_TRUE(f.KukakuNameList->isHidden());
    EXPECT_FALSE(f.BuiList->isHidden());
    EXPECT_EQ(f.buiText(), "");
    const Grid& g = *f.HyojiGrid;
    // The drawings become the rows; a multiplier of -2, which the totals leave out, shows
    // as it is stored.
    ASSERT_EQ(g.rows(), 8);
    EXPECT_EQ(Row(g, 5), "1F|2|");
    EXPECT_EQ(Row(g, 6), "2F|3|");
    EXPECT_EQ(Row(g, 7), "2F|-2|");
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(Items(f.BuiList), QStringList{BuiName(8)});
    ChooseBui(f, BuiName(8));
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.textMatrix(2, 3), "耐火被覆:吹付ロックウール 20mm");
    EXPECT_TRUE(g.textMatrix(5, 3).isEmpty());
    EXPECT_FALSE(g.textMatrix(6, 3).isEmpty());
    EXPECT_TRUE(g.textMatrix(7, 3).isEmpty());
    EXPECT_EQ(g.textMatrix(3, 3), g.textMatrix(6, 3));
    // The multiplier -2 is none the totals multiply by: its drawing is named.
    EXPECT_EQ(script.texts(),
              QStringList{QStringLiteral("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。\r\n図面「2F」")});
    // Back inside compartments: an empty table and the compartment parts.
    f.BunruiOp_Click(0);
    EXPECT_FALSE(f.KukakuNameList->isHidden());
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(f.BuiList->count(), 4);
}

TEST(SyukeiForm, FittingRowsAreNotMultiplied)
{
    TestRoot root;
    WriteFittingSample(root);
    // A kind of the settings file that is one of the fixed three is used once.
    root.writeLines(QStringLiteral("set/TateguKousyu.ini"),
                    {QStringLiteral("硝子"), QString(), QStringLiteral("塗装"), QStringLiteral("木")});
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadSaveZumenName(0));
    EXPECT_EQ(SyukeiTateguKinds(), (QStringList{"硝子", "硝子ｼｰﾙ", "枠詰め", "塗装", "木"}));
    MessageScript script;
    SyukeiForm f(nullptr);
    TateguDataList[0].Kasyo = QStringLiteral("3");
    f.BunruiOp_Click(2);
    EXPECT_TRUE(f.KukakuNameList->isHidden());
    EXPECT_TRUE(f.BuiList->isHidden());
    const Grid& g = *f.HyojiGrid;
    ASSERT_GE(g.rows(), 6);
    EXPECT_EQ(g.textMatrix(5, 0), "AW-1");
    EXPECT_EQ(g.textMatrix(5, 1), "3");
    // Glass first, then sealing, filling and the work types of the file.
    QStringList kousyus;
    for (int c = 3; c < g.cols(); ++c)
        kousyus.append(g.textMatrix(1, c));
    EXPECT_EQ(kousyus, (QStringList{"硝子", "硝子", "防水", "左官", "塗装", "木"}));
    // The stored quantities as they are, whatever the number of bodies.
    EXPECT_EQ(g.textMatrix(5, 3), "2.78");
    EXPECT_EQ(g.textMatrix(5, 8), "5.40");
    EXPECT_EQ(g.textMatrix(3, 8), "5.40");
    EXPECT_TRUE(script.messages.isEmpty());
    // Without the settings file only the fixed kinds are taken.
    QFile::remove(root.path(QStringLiteral("set/TateguKousyu.ini")));
    EXPECT_EQ(SyukeiTateguKinds(), (QStringList{"硝子", "硝子ｼｰﾙ", "枠詰め"}));
}

// The partition family (sound insulation, seals, fillers) has no records of its own: its
// items ride on the partition lines, and the parts are listed and totalled from them.
TEST(SyukeiForm, PartitionFamilyPartsAreListedFromThePartitionLines)
{
    TestRoot root;
    WriteFittingSample(root);
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadSaveZumenName(0));
    MessageScript script;
    SyukeiForm f(nullptr);
    f.BunruiOp_Click(1);
    EXPECT_EQ(Items(f.BuiList), (QStringList{BuiName(19), BuiName(34), BuiName(35), BuiName(36), BuiName(37),
                                             BuiName(38)}));
    const Grid& g = *f.HyojiGrid;
    for (int part : {34, 35, 36, 37, 38}) {
        SCOPED_TRACE(part);
        ChooseBui(f, BuiName(part));
        ASSERT_GE(g.cols(), 4);
        // The partitions stand on drawing 2 only.
        EXPECT_TRUE(g.textMatrix(5, 3).isEmpty());
        EXPECT_FALSE(g.textMatrix(6, 3).isEmpty());
        EXPECT_TRUE(g.textMatrix(7, 3).isEmpty());
    }
    EXPECT_TRUE(script.messages.isEmpty());

    // A part whose tuples carry no item set is not listed.
    for (ElemRec& e : MainDList[FindKukakuIndex(QStringLiteral("Partition"))].Lines)
        for (QString& t : e.KoumokuList)
            if (t.startsWith(QStringLiteral("37･")))
                t.replace(QStringLiteral("37･0･"), QStringLiteral("37･-1･"));
    f.BunruiOp_Click(0);
    f.BunruiOp_Click(1);
    EXPECT_FALSE(Items(f.BuiList).contains(BuiName(37)));
    EXPECT_TRUE(Items(f.BuiList).contains(BuiName(38)));
}

// The part lists are those of the store as it is at each switch, in one window and the
// next, whatever was listed before.
TEST(SyukeiForm, PartListsFollowTheStore)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    {
        SyukeiForm f(nullptr);
        ASSERT_EQ(Items(f.BuiList), (QStringList{BuiName(13), BuiName(9), BuiName(7), BuiName(10)}));
        // The elements of part 7 lose their item sets.
        for (MainDRec& r : MainDList.allForWriting())
            for (QList<ElemRec>* list : {&r.Lines, &r.Areas, &r.Dots})
                for (ElemRec& e : *list)
                    if (e.BuiCode == QStringLiteral("7"))
                        for (QString& t : e.KoumokuList)
                            t.replace(QRegularExpression(QStringLiteral("^7･\\d+･")), QStringLiteral("7･-1･"));
        f.BunruiOp_Click(1);
        f.BunruiOp_Click(0);
        EXPECT_EQ(Items(f.BuiList), (QStringList{BuiName(13), BuiName(9), BuiName(10)}));
    }
    // The next window over the store read again from its file.
    ASSERT_TRUE(LoadMainData());
    SyukeiForm f(nullptr);
    EXPECT_EQ(Items(f.BuiList), (QStringList{BuiName(13), BuiName(9), BuiName(7), BuiName(10)}));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SyukeiForm, PrintButtonAndF12OpenThePrintDialog)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SyukeiForm f(nullptr);
    DialogScriptGuard guard;
    guard.add([](QDialog*) { return 0; });
    guard.add([](QDialog*) { return 0; });
    PrintKind = 0;
    f.CmdGd_Click(2);
    EXPECT_EQ(PrintKind, 1);
    EXPECT_TRUE(HasReport(1));
    PrintKind = 0;
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(f.HyojiGrid, &up);
    EXPECT_EQ(PrintKind, 1);
    EXPECT_EQ(guard.opened, (QStringList{"tv::PrintOutForm", "tv::PrintOutForm"}));
}

// The run yields once so that the status label paints; a key typed meanwhile waits until
// the run is over, or it would start another run, or the print dialog, inside this one.
TEST(SyukeiForm, AKeyTypedDuringARunWaitsUntilTheRunIsOver)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);  // every compartment: the run goes through the status label
    ASSERT_GT(f.KukakuNameList->selectedItems().size(), 0);
    tvtest::HeldKey key;
    ChooseBui(f, BuiName(13));
    EXPECT_EQ(f.HyojiGrid->rows(), 9);
    EXPECT_FALSE(key.arrived());
    ASSERT_TRUE(key.release());
    EXPECT_TRUE(key.arrived());
    EXPECT_TRUE(script.messages.isEmpty());
}

// Numbers at their edges in the windows that show quantities: a quantity the engine leaves
// out is shown whole, named once a run and added to no total; the largest figures within the
// bound come out of both totals to the last digit, show whole in every window and report,
// and survive the work-type store's file.
#include "common/pagecheck.h"
#include "quantity/examples_fixture.h"

#include "fittings/tateguprint.h"
#include "fittings/tategusekisanform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "reports/keisansyo.h"
#include "reports/keisansyoreport.h"
#include "reports/pagemodel.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/tategu.h"
#include "store/totalsstore.h"
#include "store/zumen.h"
#include "totals/hikaku.h"
#include "totals/hikakusuryoform.h"
#include "totals/kousyureport.h"
#include "totals/suryoform.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyu.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeikousyugrid.h"
#include "totals/syukeireport.h"
#include "totals/syukeisortform.h"
#include "totals/syukeitable.h"
#include "totals/uchiwakeform.h"

#include <QListWidget>

#include <tuple>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using qtytest::AddSet;
using qtytest::ItemLine;
using qtytest::Record;
using qtytest::ScaleRecord;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kStud = S("軽鉄下地:65形");
const QString kLeftOutHead = S("次の数量は、計算できないか9999999.99を超えるため、合計に含めていません。");

// Writes the element store, the drawing table and the item sets to their files and reads
// them back, as the program finds them when a window opens.
void StoreAndReload(tvtest::TestRoot& root, const QList<KoumokuDRec>& sets)
{
    ASSERT_TRUE(SaveMainData());
    ASSERT_TRUE(LoadSaveZumenName(1));
    QStringList lines;
    for (const KoumokuDRec& s : sets) {
        lines.append(QStringLiteral("ZZKD,KoumokuDM,%1,%2").arg(s.BuiCode).arg(s.SetNo));
        for (const QString& item : s.Items)
            lines.append(QStringLiteral("ZZKD,KoumokuDD,") + item);
    }
    root.writeLines(QStringLiteral("List/KoumokuData.ini"), lines);
    qtytest::ClearStore();
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadSaveZumenName(0));
    ASSERT_TRUE(LoadKoumokuData(0));
}

// Drawing 1F holds a 10 m partition whose height is stored as the height command stored
// it before its box was checked, drawing 2F a 4 m one 2400 high; both carry the item set 1
// of 間仕切り本体.
void BuildPartitions(tvtest::TestRoot& root)
{
    qtytest::ClearAll();
    MainDList.append(ScaleRecord(S("1"), S("1000")));
    MainDList.append(ScaleRecord(S("2"), S("1000")));
    MainDRec high = Record(S("1"), S("Partition"), {}, S("19"));
    high.Lines.append(qtytest::Line(19, 0, 0, 10, 0, S("99999999999999999999"), {qtytest::Tuple(19, 1)}));
    MainDList.append(high);
    MainDRec plain = Record(S("2"), S("Partition"), {}, S("19"));
    plain.Lines.append(qtytest::Line(19, 0, 0, 4, 0, S("2400"), {qtytest::Tuple(19, 1)}));
    MainDList.append(plain);
    ZumenList[0].Name = S("1F");
    ZumenList[1].Name = S("2F");
    AddSet(19, 1, {ItemLine(kStud, S("内装"), S("m2"), S("水平長さ×入力値"))});
    ASSERT_NO_FATAL_FAILURE(StoreAndReload(root, KoumokuDList));
}

QStringList ItemRows()
{
    QStringList out;
    for (const QString& l : SyukeiKousyuLines(SyukeiKousyuList))
        if (l.contains(QStringLiteral(",KoumokuD,")))
            out.append(l);
    return out;
}

// The grid's text of row r, column c, shown whole on one line.
void ExpectWhole(const Grid& g, int r, int c)
{
    EXPECT_EQ(g.cellLines(r, c), QStringList{g.textMatrix(r, c)}) << "row " << r << ", column " << c;
}

// Shows the totals by part of part outside compartments in f.
void ShowOutsideCompartments(SyukeiForm& f, qint16 part)
{
    f.BunruiOp_Click(1);
    const QList<QListWidgetItem*> found = f.BuiList->findItems(BuiName(part), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    f.BuiList->setCurrentRow(f.BuiList->row(found[0]));
}

QStringList RowsOf(const Grid& g, int firstRow, int col)
{
    QStringList out;
    for (int r = firstRow; r < g.rows(); ++r)
        out.append(g.textMatrix(r, col));
    return out;
}

// Every page text of the pages.
QStringList PageTexts(const QList<PrintPage>& pages)
{
    QStringList out;
    for (const PrintPage& p : pages)
        out += p.texts();
    return out;
}

TEST(TotalsEdges, AHeightBeyondAnyNumberIsListedWholeNamedAndLeftOutOfBothTotals)
{
    tvtest::TestRoot root;
    ASSERT_NO_FATAL_FAILURE(BuildPartitions(root));
    const QString named = kLeftOutHead + S("\r\n図面「1F」の間仕切り本体（要素1）");
    const QString formula = S("10.00*100000000000000000.00");
    const QString quantity = S("1000000000000000000.00");

    // The quantity list: the formula and the quantity whole, marked and in red, the "計"
    // line without them, the message once.
    {
        MessageScript script;
        SuryoForm list(nullptr, 19, S("1"));
        const Grid& g = *list.HyojiGrid;
        ASSERT_EQ(g.rows(), 3);
        EXPECT_EQ(g.textMatrix(1, ListColFormula), S("※") + formula);
        EXPECT_EQ(g.textMatrix(1, ListColSuryo), S("※") + quantity);
        ExpectWhole(g, 1, ListColFormula);
        ExpectWhole(g, 1, ListColSuryo);
        EXPECT_EQ(g.cellForeColor(1, ListColSuryo), MakeColour(192, 0, 0));
        EXPECT_EQ(g.textMatrix(2, ListColEq), S("計"));
        EXPECT_EQ(g.textMatrix(2, ListColSuryo), S("0.00"));
        EXPECT_EQ(script.texts(), QStringList{named});
        // The grid keeps its width: the item names gave up the room.
        int width = 0;
        for (int c = 0; c < g.cols(); ++c)
            width += g.colWidth(c);
        EXPECT_EQ(width, 13250);
    }

    // The totals by part, outside compartments: the drawing 1F opens no cell, 2F is
    // totalled, the message names what was left out.
    {
        MessageScript script;
        SyukeiForm f(nullptr);
        ASSERT_NO_FATAL_FAILURE(ShowOutsideCompartments(f, 19));
        const Grid& g = *f.HyojiGrid;
        ASSERT_EQ(g.cols(), 4);
        EXPECT_EQ(g.textMatrix(2, 3), kStud);
        EXPECT_EQ(RowsOf(g, kSyukeiFirstRow, 0), (QStringList{S("1F"), S("2F")}));
        EXPECT_EQ(RowsOf(g, kSyukeiFirstRow, 3), (QStringList{QString(), S("9.60")}));
        EXPECT_EQ(g.textMatrix(3, 3), S("9.60"));
        EXPECT_EQ(script.texts(), QStringList{named});
    }

    // The totals by work type: the item holds 2F alone; the store saved and read back (as
    // opening the window again does) gives the same figures on the next run.
    QStringList firstRun;
    {
        MessageScript script;
        SyukeiKousyuForm form;
        form.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), (QStringList{named, S("終了しました。")}));
        firstRun = ItemRows();
        EXPECT_EQ(firstRun, QStringList{S("ZZ02,KoumokuD,軽鉄下地,65形,9.60,m2,,,,")});
        EXPECT_TRUE(RowsOf(*form.HyojiGrid, 1, ColSuryo).contains(S("9.60")));
    }
    {
        MessageScript script;
        SyukeiKousyuList.clear();
        SyukeiKousyuForm again;
        EXPECT_EQ(ItemRows(), firstRun);
        again.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), (QStringList{named, S("終了しました。")}));
        EXPECT_EQ(ItemRows(), firstRun);
    }

    // The calculation sheet of the parts outside compartments lists the term, names it once.
    {
        MessageScript script;
        KeisanSyoMode = 1;
        MakeKeisanSyoKeys(1);
        ASSERT_TRUE(BuildKeisanSyo(1));
        EXPECT_EQ(script.texts(), QStringList{named});
        const int i = FindKeisanSyoEntry(BuiName(19));
        ASSERT_GE(i, 0);
        ASSERT_EQ(KeisanSyoList[i].Groups.size(), 2);
        EXPECT_EQ(KeisanSyoList[i].Groups[0].Texts,
                  (QStringList{kStud, formula + S("= ") + quantity, S("小計   0.00")}));
        // The sheet marks the term its subtotal leaves out.
        EXPECT_EQ(KeisanSyoList[i].Groups[0].LeftOut, QList<qsizetype>{1});
        EXPECT_TRUE(KeisanSyoList[i].Groups[1].LeftOut.isEmpty());
    }

    // Without 2F, nothing is left to total: no column, no item.
    MainDList[3].Lines[0].Status = QStringLiteral("0");
    {
        MessageScript script;
        Grid g;
        SetUpSyukeiTable(g);
        LaySyukeiRows(g, {S("1F")}, {S("1")});
        RunSyukeiTable(g, 19, SyukeiRowKeys{{S("1")}, {}});
        EXPECT_EQ(g.cols(), 3);
        SyukeiKousyuList.clear();
        ASSERT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
        EXPECT_TRUE(ItemRows().isEmpty());
        EXPECT_EQ(script.texts(), (QStringList{named, named}));
    }
}

// 1F's partition counted "-5", as a file may hold it: every window that names what its
// totals leave out names the line with the multipliers and counts the totals can't multiply
// by, never with the quantities that can't be computed.
TEST(TotalsEdges, APartitionLeftOutForItsCountIsNamedWithTheCountsByEveryWindow)
{
    tvtest::TestRoot root;
    ASSERT_NO_FATAL_FAILURE(BuildPartitions(root));
    MainDList[2].Lines[0].Value = S("2400");
    MainDList[2].Lines[0].Kasyo = S("-5");
    ASSERT_NO_FATAL_FAILURE(StoreAndReload(root, KoumokuDList));
    ASSERT_EQ(MainDList[2].Lines[0].Kasyo, S("-5"));
    const QString named = S("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。\r\n"
                            "図面「1F」の間仕切り本体（要素1）");

    // The quantity list: the line counted once, marked and in red, left out of the "計" line.
    {
        MessageScript script;
        SuryoForm list(nullptr, 19, S("1"));
        const Grid& g = *list.HyojiGrid;
        ASSERT_EQ(g.rows(), 3);
        EXPECT_EQ(g.textMatrix(1, ListColFormula), S("※10.00*2.40"));
        EXPECT_EQ(g.textMatrix(1, ListColSuryo), S("※24.00"));
        EXPECT_EQ(g.cellForeColor(1, ListColSuryo), MakeColour(192, 0, 0));
        EXPECT_EQ(g.textMatrix(2, ListColSuryo), S("0.00"));
        EXPECT_EQ(script.texts(), QStringList{named});
    }
    // The totals by part, outside compartments.
    {
        MessageScript script;
        SyukeiForm f(nullptr);
        ASSERT_NO_FATAL_FAILURE(ShowOutsideCompartments(f, 19));
        const Grid& g = *f.HyojiGrid;
        ASSERT_EQ(g.cols(), 4);
        EXPECT_EQ(RowsOf(g, kSyukeiFirstRow, 3), (QStringList{QString(), S("9.60")}));
        EXPECT_EQ(g.textMatrix(3, 3), S("9.60"));
        EXPECT_EQ(script.texts(), QStringList{named});
    }
    // The totals by work type.
    {
        MessageScript script;
        SyukeiKousyuForm form;
        form.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), (QStringList{named, S("終了しました。")}));
        EXPECT_EQ(ItemRows(), QStringList{S("ZZ02,KoumokuD,軽鉄下地,65形,9.60,m2,,,,")});
    }
    // The calculation sheet of the parts outside compartments.
    {
        MessageScript script;
        KeisanSyoMode = 1;
        MakeKeisanSyoKeys(1);
        ASSERT_TRUE(BuildKeisanSyo(1));
        EXPECT_EQ(script.texts(), QStringList{named});
        // The line's term is marked where 1F's group lists it.
        const int i = FindKeisanSyoEntry(BuiName(19));
        ASSERT_GE(i, 0);
        ASSERT_EQ(KeisanSyoList[i].Groups.size(), 2);
        const KeisanSyoGroupRec& first = KeisanSyoList[i].Groups[0];
        EXPECT_EQ(first.LeftOut, QList<qsizetype>{1});
        EXPECT_EQ(KeisanSyoRowText(first, 1), S("※10.00*2.40= 24.00"));
        EXPECT_TRUE(KeisanSyoList[i].Groups[1].LeftOut.isEmpty());
    }
}

// The room 1:大空間 on 1F (multiplier 9999) counted 9999 times: a floor of 2151 by 4649 m
// (9999999.00 m2) and an inspection opening typed as 9999999.99, the largest quantity one
// element may give.
void BuildLargeRoom(tvtest::TestRoot& root)
{
    qtytest::ClearAll();
    MainDList.append(ScaleRecord(S("1"), S("1000")));
    MainDRec room = Record(S("1"), S("1:大空間"), S("9999"));
    room.Areas.append(qtytest::RectArea(13, 0, 0, 2151, 4649, 1));
    room.Dots.append(qtytest::Point(7, 1, S("9999999.99")));
    MainDList.append(room);
    ZumenList[0].Name = S("1F");
    ZumenList[0].Baisu = S("9999");
    AddSet(13, 1, {ItemLine(S("床シート:t2 耐動荷重 防滑"), S("内装"), S("m2"), S("平面積"))});
    AddSet(7, 1, {ItemLine(S("点検口:450角"), S("内装"), S("ヶ所"), S("入力値"))});
    ASSERT_NO_FATAL_FAILURE(StoreAndReload(root, KoumokuDList));
}

TEST(TotalsEdges, TheLargestFiguresAreExactInBothTotalsShowWholeAndSurviveTheFile)
{
    tvtest::TestRoot root;
    ASSERT_NO_FATAL_FAILURE(BuildLargeRoom(root));
    // 9999999.99 and 9999999.00 times 9999 times 9999, to the last digit.
    const QString opening = S("999800009000199.99");
    const QString floor = S("999799910019999.00");
    MessageScript script;

    // The totals by part, one part at a time: the cell that opened the column, its total
    // with digit separators.
    Grid byPart;
    SetUpSyukeiTable(byPart);
    AddSyukeiRows(byPart, {S("1:大空間")}, GetKukakuBaisus({S("1:大空間")}));
    EXPECT_EQ(byPart.textMatrix(kSyukeiFirstRow, 1), S("9999*9999"));
    ExpectWhole(byPart, kSyukeiFirstRow, 1);
    for (const auto& [part, figure, total] :
         {std::tuple{qint16(7), opening, S("999,800,009,000,199.99")},
          std::tuple{qint16(13), floor, S("999,799,910,019,999.00")}}) {
        SCOPED_TRACE(part);
        RunSyukeiTable(byPart, part);
        ASSERT_EQ(byPart.cols(), 4);
        EXPECT_EQ(byPart.textMatrix(kSyukeiFirstRow, 3), figure);
        EXPECT_EQ(byPart.textMatrix(3, 3), total);
        ExpectWhole(byPart, kSyukeiFirstRow, 3);
        ExpectWhole(byPart, 3, 3);
    }

    // The totals by work type give the same figures; the window shows them whole in a
    // grid of the same width, 数量 wider and 仕様 narrower.
    SyukeiKousyuForm form;
    form.CmdGd_Click(1);
    const QStringList items{S("ZZ02,KoumokuD,床シート,t2 耐動荷重 防滑,") + floor + S(",m2,,,,"),
                            S("ZZ02,KoumokuD,点検口,450角,") + opening + S(",ヶ所,,,,")};
    EXPECT_EQ(ItemRows(), items);
    const Grid& g = *form.HyojiGrid;
    EXPECT_EQ(RowsOf(g, 1, ColSuryo).mid(0, 2), (QStringList{floor, opening}));
    ExpectWhole(g, 1, ColSuryo);
    ExpectWhole(g, 2, ColSuryo);
    EXPECT_GT(g.colWidth(ColSuryo), 750);
    EXPECT_EQ(g.colWidth(ColSuryo) + g.colWidth(ColSiyou), 750 + 7000);

    // The item order editor, the export and the comparison window show them whole too.
    {
        SyukeiSortForm sort(&form);
        sort.kNameList->setCurrentRow(sort.kNameList->row(sort.kNameList->findItems(S("内装"), Qt::MatchExactly)[0]));
        sort.kNameList_Click();
        ASSERT_EQ(sort.ResGrid->textMatrix(1, 3), floor);
        ExpectWhole(*sort.ResGrid, 1, 3);
        ExpectWhole(*sort.ResGrid, 2, 3);
    }
    {
        UchiWakeForm out(&form);
        out.KousyuList->setCurrentRow(0);
        out.KousyuList_Click();
        const Grid& e = *out.HyojiGrid;
        EXPECT_EQ(RowsOf(e, 2, UwColB).filter(S(",")),
                  (QStringList{S("999,799,910,019,999"), S("999,800,009,000,200")}));
        for (int r = 2; r < e.rows(); ++r)
            ExpectWhole(e, r, UwColB);
    }

    // Saved and read back, the store holds every digit; a run after reopening gives the same.
    QStringList saved = root.readLines(QStringLiteral("WorkData/KariSave-2.txt"));
    EXPECT_TRUE(saved.contains(items[0]));
    EXPECT_TRUE(saved.contains(items[1]));
    SyukeiKousyuList.clear();
    ASSERT_TRUE(LoadSyukeiKousyu());
    EXPECT_EQ(ItemRows(), items);
    {
        HikakuSuryoForm compare(nullptr);
        EXPECT_EQ(RowsOf(*compare.HyojiGrid, 1, ColSuryo).mid(0, 2), (QStringList{floor, opening}));
        ExpectWhole(*compare.HyojiGrid, 1, ColSuryo);
        ExpectWhole(*compare.HyojiGrid, 2, ColSuryo);
    }
    SyukeiKousyuForm reopened;
    EXPECT_EQ(RowsOf(*reopened.HyojiGrid, 1, ColSuryo).mid(0, 2), (QStringList{floor, opening}));
    reopened.CmdGd_Click(1);
    EXPECT_EQ(ItemRows(), items);
    EXPECT_EQ(script.texts(), (QStringList{S("終了しました。"), S("終了しました。")}));

    // Printed: every figure whole, no text over a rule or another text.
    PageModel kousyu;
    DrawKousyuReport(kousyu, GridRowsOf(&g), SyukeiKousyuReportLayout(false, QString()), {});
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(kousyu.pages()), QStringList());
    EXPECT_TRUE(PageTexts(kousyu.pages()).contains(floor));
    EXPECT_TRUE(PageTexts(kousyu.pages()).contains(opening));

    PageModel part;
    PrintSyukeiPages(part, byPart, BuiName(13), {}, QString());
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(part.pages()), QStringList());
    for (const QString& t : {floor, S("999,799,910,019,999.00"), S("9999*9999")})
        EXPECT_TRUE(PageTexts(part.pages()).contains(t)) << t.toStdString();
}

TEST(TotalsEdges, EveryReportPrintsTheLargestFiguresWhole)
{
    // The comparison: the open version beside one with a cent less and one without it.
    const QString big = S("999800009000199.99");
    GridRows rows = SyukeiKousyuRows({S("内装")}, {{S("内装"), {{S("点検口"), S("450角"), big, S("ヶ所"), {}, {}, {}, {}},
                                                             {S("床"), S("A"), big, S("m2"), {}, {}, {}, {}}}}});
    rows[0] = SyukeiKousyuHeadings();
    CompareHikakuRows(rows, {{S("内装"), {{S("点検口"), S("450角"), S("999800009000199.98"), S("ヶ所"), {}, {}, {}, {}},
                                          {S("床"), S("A"), S("0"), S("m2"), {}, {}, {}, {}}}}});
    EXPECT_EQ(rows[1][ColZougen], S("+0.01"));
    EXPECT_EQ(rows[2][ColZougen], S("+") + big);
    PageModel compare;
    DrawKousyuReport(compare, rows, HikakuReportLayout(), {});
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(compare.pages()), QStringList());
    for (const QString& t : {big, S("999800009000199.98"), S("+0.01"), S("+") + big})
        EXPECT_TRUE(PageTexts(compare.pages()).contains(t)) << t.toStdString();

    // The calculation sheet: a term the subtotal leaves out, with a comment, and the
    // subtotal, in full.
    KeisanSyoRec entry;
    entry.Name = S("間仕切り本体");
    KeisanSyoGroupRec group;
    group.Title = S("1F");
    group.Marks = {S("○"), S("1"), S("2"), S("計")};
    const QString term = S("開口補強:10.00*100000000000000000.00= 1000000000000000000.00");
    group.Texts = {S("軽鉄下地:65形"), term, S("▲") + S("2151.00*4649.00*9999*9999= -") + S("999799910019999.00"),
                   S("小計   -999799910019999.00")};
    entry.Groups = {group};
    PageModel sheet;
    PrintKeisanSyoEntry(sheet, entry, {}, QString());
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(sheet.pages()), QStringList());
    for (const QString& t : group.Texts.mid(1))
        EXPECT_TRUE(PageTexts(sheet.pages()).contains(t)) << t.toStdString();

    // The fittings: every figure of a fitting's rows replaced by the largest.
    TateguRec fitting;
    fitting.Key = S("AW-1");
    fitting.W = S("1800");
    fitting.H = S("2000");
    fitting.Kasyo = S("9999");
    fitting.GarasuDt = {S("フロート･FL5･一般･0.875*1.940･2･1･1.700･<2.18･3.40")};
    fitting.WakuSeelDt = {S("変成シリコーン系･10×10･2･2･1･7.60･7.60")};
    TateguDataList = {fitting};
    TateguReportGrid list;
    {
        TateguSekisanForm f(nullptr);
        list = TateguReportGridOf(*f.KouhoGrid);
    }
    TateguDataList.clear();
    int figures = 0;
    for (QStringList& row : list.rows)
        for (QString& cell : row)
            if (IsFigureText(cell)) {
                cell = big;
                ++figures;
            }
    EXPECT_GT(figures, 5);
    PageModel fittings;
    DrawTateguReport(fittings, list, {}, QString());
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(fittings.pages()), QStringList());
    // Each figure whole, those of the key columns on every group's pages; no figure cut
    // (a long word may be).
    EXPECT_GE(PageTexts(fittings.pages()).count(big), figures);
    for (const QString& t : PageTexts(fittings.pages()))
        EXPECT_FALSE(t.endsWith(kFitTextEllipsis) && IsFigureText(t.chopped(1))) << t.toStdString();

    // A figure too wide for its cell at the smallest size of a text is drawn smaller still,
    // never cut; a word is cut as before.
    const auto em = [](const QString& text, int size) { return 10.0 * size * text.size(); };
    EXPECT_EQ(FitTextToWidth(S("999,800,009,000,199.99"), 8, 600, em).text, S("999,800,009,000,199.99"));
    EXPECT_EQ(FitTextToWidth(S("999,800,009,000,199.99"), 8, 600, em).size, 2);
    EXPECT_EQ(FitTextToWidth(S("+1.5*(2-3)=±0 ▲4"), 8, 170, em).text, S("+1.5*(2-3)=±0 ▲4"));
    EXPECT_EQ(FitTextToWidth(S("ABCDEFGHIJKLMNOPQRSTUV"), 8, 600, em).text, S("ABCDEFGHI…"));
    EXPECT_TRUE(IsFigureText(S("9999*9999")));
    EXPECT_TRUE(IsFigureText(S("<2.18")));
    EXPECT_FALSE(IsFigureText(S("FL5+A6+FL5")));
    EXPECT_FALSE(IsFigureText(S("(Page1)")));
    EXPECT_FALSE(IsFigureText(S(" ,. ")));
}

} // namespace

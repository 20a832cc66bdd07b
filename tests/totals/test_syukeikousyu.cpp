// Totals by work type without a window: the run over the element store, the work-type
// order and the rows of the result grid.
#include "common/multipliers.h"
#include "quantity/examples_fixture.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/tategu.h"
#include "store/totalsstore.h"
#include "totals/syukeikousyu.h"

#include <gtest/gtest.h>
#include "totals/syukeitable.h"
#include "totals/totals_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using totalstest::ReloadStore;
using qtytest::AddSet;
using qtytest::ItemLine;
using qtytest::RectArea;
using qtytest::Record;
using qtytest::ScaleRecord;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList ItemLines()
{
    QStringList out;
    for (const QString& l : SyukeiKousyuLines(SyukeiKousyuList))
        if (l.contains(QStringLiteral(",KoumokuD,")))
            out.append(l);
    return out;
}

QStringList WorkTypes()
{
    QStringList out;
    for (const SyukeiKousyuRec& k : SyukeiKousyuList)
        out.append(k.Kousyu);
    return out;
}

// Row r of the grid rows as its non-trailing cells joined by "|".
// The quantity of the item named name after a fresh run of the totals by work type.
QString KousyuRunSuryo(const QString& name)
{
    SyukeiKousyuList.clear();
    EXPECT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
    QString suryo;
    for (const SyukeiKousyuRec& k : std::as_const(SyukeiKousyuList))
        for (const SyukeiItemRec& item : k.Items)
            if (item.Name == name)
                suryo = item.Suryo;
    return suryo;
}

QString RowText(const GridRows& rows, int r)
{
    QStringList cells = rows.at(r);
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells.join(QLatin1Char('|'));
}

QStringList RowTexts(const GridRows& rows)
{
    QStringList out;
    for (int r = 1; r < rows.size(); ++r)
        out.append(RowText(rows, r));
    return out;
}

TEST(SyukeiRun, PartOrderAndClasses)
{
    const QStringList order = SyukeiBuiOrder();
    ASSERT_EQ(order.size(), 38);
    EXPECT_EQ(order.first(), S("床"));
    EXPECT_EQ(order.at(21), S("間仕切り本体"));
    EXPECT_EQ(order.last(), S("建具積算"));
    for (const QString& name : order)
        EXPECT_NE(GetBuiCode(name), -1) << name.toStdString();
    EXPECT_EQ(SyukeiBuiClassOf(13), SyukeiBuiClass::Compartment);
    EXPECT_EQ(SyukeiBuiClassOf(39), SyukeiBuiClass::Drawing);
    EXPECT_EQ(SyukeiBuiClassOf(38), SyukeiBuiClass::Partition);
    EXPECT_EQ(SyukeiBuiClassOf(100), SyukeiBuiClass::Tategu);
}

TEST(SyukeiRun, WorkTypeOrderTakesAddedAndItemSetWorkTypesOnce)
{
    tvtest::TestRoot root;
    root.writeLines(QStringLiteral("List/TuikaKousyu.ini"),
                    {S("start"), S("ZZKS,追加A"), S("ZZKS,内装"), S("no comma")});
    qtytest::ClearStore();
    AddSet(13, 1, {ItemLine(S("床:A"), S("追加B"), S("m2"), S("平面積")),
                   ItemLine(S("床:B"), S("追加A"), S("m2"), S("平面積"))});
    const QStringList order = BuildSekisanKousyuList();
    ASSERT_EQ(order.size(), 25);
    EXPECT_EQ(order.mid(0, 23), KousyuNames);
    EXPECT_EQ(order.mid(23), (QStringList{S("追加A"), S("追加B")}));
    // Without the list file the basic work types and the item sets still make the order.
    QFile::remove(root.path(QStringLiteral("List/TuikaKousyu.ini")));
    EXPECT_EQ(BuildSekisanKousyuList().mid(23), (QStringList{S("追加B"), S("追加A")}));
}

// A fitting settings file holding only a work type that is no basic one: that work type
// closes the order, once, and the fitting's row filed under it is totalled there.
TEST(SyukeiRun, TheFittingSettingsOwnWorkTypeClosesTheOrderAndIsTotalled)
{
    tvtest::TestRoot root;
    const QString curtain = S("カーテン");
    root.writeLines(QStringLiteral("set/TateguKousyu.ini"), {curtain});
    qtytest::ClearStore();
    TateguDataList.clear();
    TateguRec t;
    t.Key = S("AW-1");
    t.W = S("1600");
    t.H = S("1100");
    t.MensekiDt = {QStringList{S("ｶｰﾃﾝ"), S("ﾄﾞﾚｰﾌﾟ"), S("1.6*1.1"), QString(), QString(), S("m2"),
                               S("4.25"), curtain}
                       .join(qtytest::kSep)};
    TateguDataList.append(t);
    const QStringList order = BuildSekisanKousyuList();
    ASSERT_FALSE(KousyuNames.contains(curtain));
    EXPECT_EQ(order.mid(0, KousyuNames.size()), KousyuNames);
    EXPECT_EQ(order.last(), curtain);
    EXPECT_EQ(order.count(curtain), 1);
    SyukeiKousyuList.clear();
    MessageScript script;
    ASSERT_TRUE(RunSyukeiKousyu(order));
    QStringList items;
    for (const SyukeiKousyuRec& k : std::as_const(SyukeiKousyuList))
        for (const SyukeiItemRec& item : k.Items)
            items.append(k.Kousyu + QLatin1Char('|') + item.Name + QLatin1Char('|') + item.Suryo);
    EXPECT_EQ(items, QStringList{curtain + S("|ｶｰﾃﾝ|4.25")});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SyukeiRun, ExampleProjectEveryPartOnceFittingKindsOnce)
{
    tvtest::TestRoot root;
    qtytest::LoadExamples(root);
    // "硝子" repeated and an empty line are not computed again; "特殊" is computed but
    // no work type of the order takes it.
    root.writeLines(QStringLiteral("set/TateguKousyu.ini"),
                    {S("硝子"), S("塗装"), S(""), S("木"), S("特殊"), S("硝子")});
    EXPECT_EQ(SyukeiTateguKinds(), (QStringList{S("硝子"), S("硝子ｼｰﾙ"), S("枠詰め"), S("塗装"),
                                                S("木"), S("特殊")}));
    SyukeiKousyuList.clear();
    const QStringList order = BuildSekisanKousyuList();
    QList<int> progress;
    ASSERT_TRUE(RunSyukeiKousyu(order, [&](int i, int n) {
        EXPECT_EQ(n, 38);
        progress.append(i);
    }));
    EXPECT_EQ(progress.size(), 38);
    EXPECT_EQ(progress.last(), 37);
    EXPECT_EQ(WorkTypes(), order);
    const QStringList expected = {
        // 防水 (fitting sealing), 木, 左官, 硝子, 塗装 and 内装 in the order of the work types.
        S("ZZ02,KoumokuD,建具周囲ｼｰﾘﾝｸﾞ,変成シリコン  10*10,5.40,m,,,,"),
        S("ZZ02,KoumokuD,額縁,木製,5.40,m,,,,"),
        S("ZZ02,KoumokuD,モルタル,,5.40,m,,,,"),
        S("ZZ02,KoumokuD,透明,FL5  2.18m2以下,2.78,m2,,,,"),
        S("ZZ02,KoumokuD,硝子ｼｰﾘﾝｸﾞ,SSG,5.20,m,,,,"),
        // The beam casing's paint first, the fitting's area item after it.
        S("ZZ02,KoumokuD,塗装,EP,1.73,m2,,,,"),
        S("ZZ02,KoumokuD,額縁塗装,OP,0.16,m2,,,,"),
        S("ZZ02,KoumokuD,ソフト巾木,H60,4.60,m,,,,"),
        // The wall and the partition share the board: one item, summed.
        S("ZZ02,KoumokuD,石膏ボード,12.5,17.72,m2,,,,"),
        S("ZZ02,KoumokuD,クロス,量産品,9.32,m2,,,,"),
        S("ZZ02,KoumokuD,PB,9.5,9.17,m2,,,,"),
        S("ZZ02,KoumokuD,軽鉄下地,65形,8.12,m2,,,,"),
        S("ZZ02,KoumokuD,軽鉄下地 開口補強,65形,6.20,m,,,,"),
        S("ZZ02,KoumokuD,グラスウール,24K,8.12,m2,,,,"),
        S("ZZ02,KoumokuD,シーリング,水平,12.80,m,,,,"),
        S("ZZ02,KoumokuD,シーリング,垂直,10.80,m,,,,"),
        S("ZZ02,KoumokuD,充填材,水平,6.40,m,,,,"),
        S("ZZ02,KoumokuD,充填材,垂直,2.70,m,,,,"),
    };
    EXPECT_EQ(ItemLines(), expected);
    // A second run renews the quantities: nothing doubles.
    ASSERT_TRUE(RunSyukeiKousyu(order));
    EXPECT_EQ(ItemLines(), expected);
    EXPECT_EQ(WorkTypes(), order);
}

// A store of one drawing (scale 1000 mm per unit): two rooms with a floor each and a
// drawing-level area record.
void BuildRooms()
{
    qtytest::ClearStore();
    TateguDataList.clear();
    MainDList.append(ScaleRecord(S("1"), S("1000")));
    MainDRec a = Record(S("1"), S("1:A室"), S("2"));
    a.Areas.append(RectArea(13, 0, 0, 2, 3, 1));  // 6 m2, counted twice
    MainDList.append(a);
    MainDRec deleted = Record(S("1"), S("1:消"));
    deleted.Status = QStringLiteral("del");
    deleted.Areas.append(RectArea(13, 0, 0, 10, 10, 1));
    MainDList.append(deleted);
    MainDRec b = Record(S("1"), S("1:B室"));
    b.Areas.append(RectArea(13, 0, 0, 1, 1, 2));  // 1 m2
    MainDList.append(b);
    // Part code 2 is totalled over the drawing's own records, not the compartments.
    MainDRec flat = Record(S("1"), S("2"), {}, S("2"));
    flat.Areas.append(RectArea(2, 0, 0, 1, 2, 1));  // 2 m2
    MainDList.append(flat);
    ZumenList[0].Name = S("1F");
    ZumenList[0].Baisu = S("3");
    AddSet(13, 1, {ItemLine(S("タイル:300角"), S("内装"), S("m2"), S("平面積")),
                   ItemLine(S("下地:モルタル"), S("左官"), S("m2"), S("平面積"))});
    AddSet(13, 2, {ItemLine(S("タイル:300角"), S("内装"), S("m2"), S("平面積"))});
    AddSet(2, 1, {ItemLine(S("防水:塗膜"), S("防水"), S("m2"), S("平面積"))});
}

TEST(SyukeiRun, DrawingMultiplierAndCountAppliedEachRecordOnce)
{
    tvtest::TestRoot root;
    BuildRooms();
    SyukeiKousyuList.clear();
    ASSERT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
    // A: 6 m2 x 2 rooms x 3; B: 1 m2 x 3; the drawing record: 2 m2 x 3.
    EXPECT_EQ(ItemLines(), (QStringList{S("ZZ02,KoumokuD,防水,塗膜,6.00,m2,,,,"),
                                        S("ZZ02,KoumokuD,下地,モルタル,36.00,m2,,,,"),
                                        S("ZZ02,KoumokuD,タイル,300角,39.00,m2,,,,")}));
}

// Drawing 1F (multiplier baisu) holds the room 1:居室 (count kasyo) with a 3 by 5 m floor;
// drawing 2F the room 2:倉庫 with a 2 by 3 m floor under the same item.
void BuildTwoFloors(const QString& baisu, const QString& kasyo)
{
    qtytest::ClearStore();
    TateguDataList.clear();
    MainDList.append(ScaleRecord(S("1"), S("1000")));
    MainDList.append(ScaleRecord(S("2"), S("1000")));
    MainDRec a = Record(S("1"), S("1:居室"), kasyo);
    a.Areas.append(RectArea(13, 0, 0, 3, 5, 1));
    MainDList.append(a);
    MainDRec b = Record(S("2"), S("2:倉庫"));
    b.Areas.append(RectArea(13, 0, 0, 2, 3, 1));
    MainDList.append(b);
    ZumenList[0].Name = S("1F");
    ZumenList[0].Baisu = baisu;
    ZumenList[1].Name = S("2F");
    ZumenList[1].Baisu = S("1");
    AddSet(13, 1, {ItemLine(S("フローリング:t12"), S("内装"), S("m2"), S("平面積"))});
}

// A multiplier or a count as a file may hold it: both totals windows give the same figure,
// and where it lies beyond what they multiply by, both leave the room out and name it.
TEST(SyukeiRun, BothTotalsMultiplyAlikeOrNameWhatTheyLeaveOut)
{
    tvtest::TestRoot root;
    const QString named = S("図面「1F」の区画「居室」");
    for (const tvtest::MultiplierCase& c : tvtest::kMultiplierCases) {
        for (const bool count : {false, true}) {
            const QString text = QString::fromUtf8(c.text);
            SCOPED_TRACE(std::string(count ? "count " : "multiplier ") + c.text);
            BuildTwoFloors(count ? S("1") : text, count ? text : QString());
            const double want = 15.0 * c.factor + 6.0;

            // Totals by part, over both rooms.
            MessageScript byPart;
            Grid g;
            SetUpSyukeiTable(g);
            const QStringList keys{S("1:居室"), S("2:倉庫")};
            AddSyukeiRows(g, keys, GetKukakuBaisus(keys));
            RunSyukeiTable(g, 13);
            ASSERT_EQ(g.cols(), 4);
            EXPECT_EQ(ReadNumber(QString(g.textMatrix(3, 3)).remove(QLatin1Char(','))), want);

            // Totals by work type.
            MessageScript byKousyu;
            SyukeiKousyuList.clear();
            ASSERT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
            QString suryo;
            for (const SyukeiKousyuRec& k : SyukeiKousyuList)
                for (const SyukeiItemRec& item : k.Items)
                    if (item.Name == S("フローリング"))
                        suryo = item.Suryo;
            EXPECT_EQ(ReadNumber(suryo), want);

            if (c.factor != 0) {
                EXPECT_TRUE(byPart.messages.isEmpty());
                EXPECT_TRUE(byKousyu.messages.isEmpty());
                continue;
            }
            const QString left = S("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。");
            EXPECT_EQ(byPart.texts(), QStringList{left + S("\r\n") + named});
            ASSERT_EQ(byKousyu.messages.size(), 1);
            const QStringList lines = byKousyu.messages[0].text.split(S("\r\n"));
            EXPECT_EQ(lines.first(), left);
            EXPECT_TRUE(lines.contains(named));
            EXPECT_FALSE(lines.contains(S("図面「2F」の区画「倉庫」")));
        }
    }

    // As the files hold them: 1F's multiplier "-5" and 2F's room counted "1e400", written
    // and read back as they stand. Both totals leave both rooms out and name both.
    BuildTwoFloors(S("-5"), QString());
    MainDList[3].Kasyo = S("1e400");
    ASSERT_NO_FATAL_FAILURE(ReloadStore());
    ASSERT_EQ(ZumenList[0].Baisu, S("-5"));
    ASSERT_EQ(MainDList[3].Kasyo, S("1e400"));
    MessageScript byPart;
    Grid g;
    SetUpSyukeiTable(g);
    const QStringList keys{S("1:居室"), S("2:倉庫")};
    AddSyukeiRows(g, keys, GetKukakuBaisus(keys));
    RunSyukeiTable(g, 13);
    EXPECT_EQ(g.cols(), 3);
    // The rows left out show what is stored, so that the user sees why.
    EXPECT_EQ(g.textMatrix(kSyukeiFirstRow, 1), S("-5"));
    EXPECT_EQ(g.textMatrix(kSyukeiFirstRow + 1, 1), S("1e400*1"));
    MessageScript byKousyu;
    SyukeiKousyuList.clear();
    ASSERT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
    for (const SyukeiKousyuRec& k : SyukeiKousyuList)
        EXPECT_TRUE(k.Items.isEmpty()) << k.Kousyu.toStdString();
    for (const MessageScript* script : {&byPart, &byKousyu}) {
        ASSERT_EQ(script->messages.size(), 1);
        const QStringList lines = script->messages[0].text.split(S("\r\n"));
        EXPECT_TRUE(lines.contains(named));
        EXPECT_TRUE(lines.contains(S("図面「2F」の区画「倉庫」")));
    }
}

// Drawing 1F (multiplier baisu) and drawing 2F (multiplier 1), each with a floor area
// record of part 2, a skirting line record of part 20 and a partition (part 19): 1F's
// quantities are 15 m2, 4 m and 9.72 m2, 2F's 6 m2, 1 m and 2.70 m2.
void BuildTwoDrawings(const QString& baisu)
{
    qtytest::ClearStore();
    TateguDataList.clear();
    const struct {
        const char* zumenNo;
        float w, h;  // of the floor
        float line;  // the length of the skirting and of the partition
    } drawings[] = {{"1", 3, 5, 4}, {"2", 2, 3, 1}};
    for (const auto& d : drawings) {
        const QString zn = S(d.zumenNo);
        MainDList.append(ScaleRecord(zn, S("1000")));
        MainDRec floor = Record(zn, S("2"), {}, S("2"));
        floor.Areas.append(RectArea(2, 0, 0, d.w, d.h, 1));
        MainDList.append(floor);
        MainDRec skirting = Record(zn, S("20"), {}, S("20"));
        skirting.Lines.append(qtytest::Line(20, 0, 0, d.line, 0, QString(), {qtytest::Tuple(20, 1)}));
        MainDList.append(skirting);
        MainDRec partition = Record(zn, S("Partition"), {}, S("19"));
        partition.Lines.append(qtytest::Line(19, 0, 0, d.line == 4 ? 3.6f : 1.0f, 0, S("2700"),
                                             {qtytest::Tuple(19, 0)}));
        MainDList.append(partition);
    }
    ZumenList[0].Name = S("1F");
    ZumenList[0].Baisu = baisu;
    ZumenList[1].Name = S("2F");
    ZumenList[1].Baisu = S("1");
    AddSet(2, 1, {ItemLine(S("防水:塗膜"), S("防水"), S("m2"), S("平面積"))});
    AddSet(20, 1, {ItemLine(S("巾木:ソフト"), S("内装"), S("m"), S("水平長さ"))});
    AddSet(19, 0, {ItemLine(S("軽鉄下地:65形"), S("内装"), S("m2"), S("水平長さ×入力値"))});
}

// A count or a drawing multiplier holding "*" (a hand-edited file) is read by the one rule
// of both totals, its leading number: the totals by part never read the product of the
// row's multiplier text back. The row shows what is stored.
TEST(SyukeiRun, AMultiplierHoldingAStarIsReadByTheOneRuleInBothTotals)
{
    tvtest::TestRoot root;
    const struct {
        bool count;
        const char* shown;  // the room's multiplier text
    } cases[] = {{true, "2*3*1"}, {false, "2*3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        BuildTwoFloors(c.count ? S("1") : S("2*3"), c.count ? S("2*3") : QString());
        MessageScript messages;
        Grid g;
        SetUpSyukeiTable(g);
        const QStringList keys{S("1:居室"), S("2:倉庫")};
        AddSyukeiRows(g, keys, GetKukakuBaisus(keys));
        EXPECT_EQ(g.textMatrix(kSyukeiFirstRow, 1), S(c.shown));
        EXPECT_EQ(SyukeiRowMultipliers(g, 13), (QList<qint64>{2, 1}));
        RunSyukeiTable(g, 13);
        ASSERT_EQ(g.cols(), 4);
        EXPECT_EQ(g.textMatrix(3, 3), S("36.00"));  // 15 x 2 + 6
        EXPECT_EQ(KousyuRunSuryo(S("フローリング")), S("36.00"));
        EXPECT_TRUE(messages.messages.isEmpty());
    }
    // A drawing row's multiplier is read the same way.
    BuildTwoDrawings(S("2*3"));
    Grid g;
    SetUpSyukeiTable(g);
    AddSyukeiRows(g, {S("1F"), S("2F")}, {ZumenRowBaisu(ZumenList[0].Baisu), S("1")});
    EXPECT_EQ(g.textMatrix(kSyukeiFirstRow, 1), S("2*3"));
    EXPECT_EQ(SyukeiRowMultipliers(g, 2, SyukeiRowKeys{{S("1"), S("2")}, {}}), (QList<qint64>{2, 1}));
}

// The totals by part over the drawings, for a part of the drawing's own records (2, 20)
// and the partitions (19): a drawing whose multiplier lies beyond what they multiply by
// is left out of its column's total and named, alone, in the one message; any other
// multiplies its row.
TEST(SyukeiRun, DrawingRowsMultiplyOrNameTheDrawingTheyLeaveOut)
{
    tvtest::TestRoot root;
    const QString left = S("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。");
    const struct {
        qint16 part;
        double first;   // 1F's quantity
        double second;  // 2F's
    } parts[] = {{2, 15.0, 6.0}, {20, 4.0, 1.0}, {19, 9.72, 2.70}};
    for (const tvtest::MultiplierCase& c : tvtest::kMultiplierCases) {
        const QString text = QString::fromUtf8(c.text);
        BuildTwoDrawings(text);
        for (const auto& p : parts) {
            SCOPED_TRACE(std::string("multiplier ") + c.text + ", part " + std::to_string(p.part));
            MessageScript messages;
            Grid g;
            SetUpSyukeiTable(g);
            // The rows as the window lays them out.
            AddSyukeiRows(g, {S("1F"), S("2F")}, {ZumenRowBaisu(text), S("1")});
            RunSyukeiTable(g, p.part, SyukeiRowKeys{{S("1"), S("2")}, {}});
            ASSERT_EQ(g.cols(), 4);
            const double total = ReadNumber(QString(g.textMatrix(3, 3)).remove(QLatin1Char(',')));
            EXPECT_NEAR(total, p.first * c.factor + p.second, 1e-9);
            EXPECT_FALSE(g.textMatrix(kSyukeiFirstRow + 1, 3).isEmpty());
            if (c.factor != 0) {
                EXPECT_TRUE(messages.messages.isEmpty());
                EXPECT_FALSE(g.textMatrix(kSyukeiFirstRow, 3).isEmpty());
                continue;
            }
            EXPECT_TRUE(g.textMatrix(kSyukeiFirstRow, 3).isEmpty());
            EXPECT_EQ(messages.texts(), QStringList{left + S("\r\n") + S("図面「1F」")});
        }
    }
}

// A count a file holds on a record of a drawing's own elements (only compartments have
// one) multiplies nothing and is not named: both totals give the drawing's quantities times
// its multiplier.
TEST(SyukeiRun, ACountOnADrawingsOwnRecordsMultipliesNeitherTotal)
{
    tvtest::TestRoot root;
    for (const char* count : {"3", "-5", "1e400"}) {
        SCOPED_TRACE(count);
        BuildTwoDrawings(S("2"));
        for (MainDRec& rec : MainDList.allForWriting())
            if (rec.BuiCode == S("2"))
                rec.Kasyo = S(count);
        MessageScript messages;
        Grid g;
        SetUpSyukeiTable(g);
        AddSyukeiRows(g, {S("1F"), S("2F")}, {S("2"), S("1")});
        RunSyukeiTable(g, 2, SyukeiRowKeys{{S("1"), S("2")}, {}});
        ASSERT_EQ(g.cols(), 4);
        EXPECT_EQ(g.textMatrix(3, 3), S("36.00"));  // 15 x 2 + 6
        EXPECT_EQ(KousyuRunSuryo(S("防水")), S("36.00"));
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

// As older files hold them: the room 居室 counted "0" on 1F of multiplier "0", and 倉庫's count
// "00", read back as they stand. Each counts as one in both totals, which name nothing, and
// the rows show "1"; so does a drawing row of multiplier "0".
TEST(SyukeiRun, ACountOrAMultiplierOfZeroInAnOlderFileCountsAsOne)
{
    tvtest::TestRoot root;
    BuildTwoFloors(S("0"), S("0"));
    MainDList[3].Kasyo = S("00");
    ASSERT_NO_FATAL_FAILURE(ReloadStore());
    ASSERT_EQ(ZumenList[0].Baisu, S("0"));
    ASSERT_EQ(MainDList[3].Kasyo, S("00"));
    MessageScript messages;
    Grid g;
    SetUpSyukeiTable(g);
    const QStringList keys{S("1:居室"), S("2:倉庫")};
    AddSyukeiRows(g, keys, GetKukakuBaisus(keys));
    EXPECT_EQ(g.textMatrix(kSyukeiFirstRow, 1), S("1"));
    EXPECT_EQ(g.textMatrix(kSyukeiFirstRow + 1, 1), S("1"));
    RunSyukeiTable(g, 13);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.textMatrix(3, 3), S("21.00"));  // 15 + 6
    EXPECT_EQ(KousyuRunSuryo(S("フローリング")), S("21.00"));

    BuildTwoDrawings(S("0"));
    ASSERT_NO_FATAL_FAILURE(ReloadStore());
    Grid d;
    SetUpSyukeiTable(d);
    AddSyukeiRows(d, {S("1F"), S("2F")}, {ZumenRowBaisu(ZumenList[0].Baisu), S("1")});
    EXPECT_EQ(d.textMatrix(kSyukeiFirstRow, 1), S("1"));
    RunSyukeiTable(d, 2, SyukeiRowKeys{{S("1"), S("2")}, {}});
    ASSERT_EQ(d.cols(), 4);
    EXPECT_EQ(d.textMatrix(3, 3), S("21.00"));  // 15 + 6
    EXPECT_EQ(KousyuRunSuryo(S("防水")), S("21.00"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The elements that carry a stored count ("ヶ所") and the compartment's own count, each on
// drawing 1F with a twin on 2F that is counted once. Each kind names the item it gives,
// 1F's figure counted once (in hundredths), 2F's, whether its quantity reads the count, and
// how the totals name it when they leave it out.
enum class Counted { Floor, ObjectArea, Partition, Compartment, Point, Wall };

struct CountedKind {
    Counted kind;
    const char* what;
    const char* item;     // the item's name, as the totals by work type file it
    qint16 part;
    qint64 first;         // 1F's quantity in hundredths, counted once
    qint64 second;        // 2F's
    bool readsCount;      // false: the count is copied into the entry and never read
    const char* named;    // the entry named when 1F's count is left out
};

const CountedKind kCountedKinds[] = {
    {Counted::Floor, "a floor in a compartment", "フローリング", 13, 3034, 600, true,
     "図面「1F」の区画「居室」の床（要素1）"},
    {Counted::ObjectArea, "an area of the drawing's own records", "防水", 2, 3034, 600, true,
     "図面「1F」の雑(16) 面 積（要素1）"},
    {Counted::Partition, "a partition line", "軽鉄下地", 19, 972, 270, true,
     "図面「1F」の間仕切り本体（要素1）"},
    {Counted::Compartment, "a compartment", "フローリング", 13, 3034, 600, true,
     "図面「1F」の区画「居室」"},
    {Counted::Point, "a counted point", "点検口", 7, 200, 100, false, ""},
    {Counted::Wall, "a wall", "PB", 16, 1200, 240, false, ""},
};

// The store of kind k with 1F's count stored as count, written to the files and read back as
// a project holds it.
void BuildCounted(const CountedKind& k, const QString& count)
{
    qtytest::ClearStore();
    TateguDataList.clear();
    const struct {
        const char* zumenNo;
        const char* room;
        float w, h;   // of an area, or the length of a line
        const char* points;
    } drawings[] = {{"1", "1:居室", 7.4f, 4.1f, "2"}, {"2", "2:倉庫", 2.0f, 3.0f, "1"}};
    for (const auto& d : drawings) {
        const QString zn = S(d.zumenNo);
        const bool first = zn == S("1");
        const QString elemCount = first && k.kind != Counted::Compartment ? count : QString();
        MainDList.append(ScaleRecord(zn, S("1000")));
        MainDRec room = Record(zn, S(d.room), first && k.kind == Counted::Compartment ? count : QString());
        switch (k.kind) {
        case Counted::Floor:
        case Counted::Compartment:
            room.Areas.append(RectArea(13, 0, 0, d.w, d.h, 1));
            room.Areas.last().Kasyo = elemCount;
            break;
        case Counted::Point:
            room.Dots.append(qtytest::Point(7, 1, S(d.points)));
            room.Dots.last().Kasyo = elemCount;
            break;
        case Counted::Wall:
            room.Lines.append(qtytest::Line(16, 0, 0, first ? 5.0f : 1.0f, 0, S("2400"), {qtytest::Tuple(16, 1)}));
            room.Lines.last().Kasyo = elemCount;
            break;
        case Counted::ObjectArea:
        case Counted::Partition:
            break;
        }
        MainDList.append(room);
        if (k.kind == Counted::ObjectArea) {
            MainDRec own = Record(zn, S("2"), {}, S("2"));
            own.Areas.append(RectArea(2, 0, 0, d.w, d.h, 1));
            own.Areas.last().Kasyo = elemCount;
            MainDList.append(own);
        }
        if (k.kind == Counted::Partition) {
            MainDRec partition = Record(zn, S("Partition"), {}, S("19"));
            partition.Lines.append(qtytest::Line(19, 0, 0, first ? 3.6f : 1.0f, 0, S("2700"), {qtytest::Tuple(19, 0)}));
            partition.Lines.last().Kasyo = elemCount;
            MainDList.append(partition);
        }
    }
    ZumenList[0].Name = S("1F");
    ZumenList[1].Name = S("2F");
    AddSet(13, 1, {ItemLine(S("フローリング:t12"), S("内装"), S("m2"), S("平面積"))});
    AddSet(2, 1, {ItemLine(S("防水:塗膜"), S("防水"), S("m2"), S("平面積"))});
    AddSet(19, 0, {ItemLine(S("軽鉄下地:65形"), S("内装"), S("m2"), S("水平長さ×入力値"))});
    AddSet(7, 1, {ItemLine(S("点検口:450角"), S("内装"), S("ヶ所"), S("入力値"))});
    AddSet(16, 1, {ItemLine(S("PB:12.5"), S("内装"), S("m2"), S("水平長さ×入力値"))});
    ASSERT_NO_FATAL_FAILURE(ReloadStore());
}

// Hundredths written "###0.00".
QString Hundredths(qint64 v)
{
    return QString::number(v / 100) + QLatin1Char('.') + QString::number(v % 100).rightJustified(2, u'0');
}

// Every stored count of an element or a compartment is read by the one rule of stored
// multipliers and counts, by both totals alike: one they would not take typed (negative,
// with places, beyond 9999 or any number, or a tiny one that reads as 0) leaves its quantity
// out of both, which name it in the one message for multipliers and counts; an empty text,
// one without a number and 0 count once; any other multiplies. A point's or a wall's count is
// shown with its entry and never read: it neither multiplies nor leaves anything out.
TEST(SyukeiRun, EveryStoredCountIsReadByOneRuleInBothTotals)
{
    tvtest::TestRoot root;
    const QString countsHead = S("倍数またはヶ所が1～9999の整数ではないため、次の数量は集計に含めていません。");
    const struct {
        const char* text;
        int factor;  // 0: left out and named
    } counts[] = {
        {"", 1},       {"0", 1},     {"00", 1},      {"1", 1},       {"3", 3},
        {"3a", 3},     {"9999", 9999}, {"abc", 1},   {"-5", 0},      {"0.5", 0},
        {"2.5", 0},    {"1.0", 0},   {"1e-400", 0},  {"10000", 0},   {"1e400", 0},
    };
    for (const CountedKind& k : kCountedKinds) {
        for (const auto& c : counts) {
            SCOPED_TRACE(std::string(k.what) + " counted \"" + c.text + "\"");
            ASSERT_NO_FATAL_FAILURE(BuildCounted(k, S(c.text)));
            const int factor = k.readsCount ? c.factor : 1;
            const QString want = Hundredths(k.first * factor + k.second);
            const QStringList named = factor == 0 ? QStringList{countsHead + S("\r\n") + S(k.named)}
                                                  : QStringList{};

            // The totals by part: the compartments, or the drawings, as the window lays
            // the rows out; 1F's row opens no cell when its quantity is left out.
            MessageScript byPart;
            Grid g;
            SetUpSyukeiTable(g);
            if (SyukeiKindOfPart(k.part) == SyukeiKind::Kukaku) {
                const QStringList keys = SyukeiKukakuKeys();
                ASSERT_EQ(keys, (QStringList{S("1:居室"), S("2:倉庫")}));
                AddSyukeiRows(g, keys, GetKukakuBaisus(keys));
                RunSyukeiTable(g, k.part);
            } else {
                AddSyukeiRows(g, {S("1F"), S("2F")}, {S("1"), S("1")});
                RunSyukeiTable(g, k.part, SyukeiRowKeys{{S("1"), S("2")}, {}});
            }
            ASSERT_EQ(g.cols(), 4);
            EXPECT_EQ(g.textMatrix(2, 3).section(QLatin1Char(':'), 0, 0), S(k.item));
            EXPECT_EQ(QString(g.textMatrix(3, 3)).remove(QLatin1Char(',')), want);
            EXPECT_EQ(QString(g.textMatrix(kSyukeiFirstRow, 3)).remove(QLatin1Char(',')),
                      factor == 0 ? QString() : Hundredths(k.first * factor));
            EXPECT_EQ(byPart.texts(), named);

            // The totals by work type.
            MessageScript byKousyu;
            EXPECT_EQ(KousyuRunSuryo(S(k.item)), want);
            EXPECT_EQ(byKousyu.texts(), named);
        }
    }
}

TEST(SyukeiRun, ItemOrderSurvivesRunsAndEmptiedItemsKeepTheirPlace)
{
    tvtest::TestRoot root;
    BuildRooms();
    SyukeiKousyuList.clear();
    const QStringList order = BuildSekisanKousyuList();
    ASSERT_TRUE(RunSyukeiKousyu(order));
    // The user's order: a hand-made item first, then the tile.
    SyukeiKousyuRec* naisou = nullptr;
    for (SyukeiKousyuRec& k : SyukeiKousyuList)
        if (k.Kousyu == S("内装"))
            naisou = &k;
    ASSERT_NE(naisou, nullptr);
    naisou->Items.prepend(SyukeiItemRec{S("巾木"), S("ソフト"), S("5.00"), S("m"), {}, {}, {}, {}});

    // Room B loses its floor and a new item set appears.
    MainDList[3].Areas[0].Status = QStringLiteral("0");
    MainDList[1].Areas.append(RectArea(13, 0, 0, 1, 1, 3));
    AddSet(13, 3, {ItemLine(S("ワックス:"), S("内装"), S("m2"), S("平面積"))});
    ASSERT_TRUE(RunSyukeiKousyu(order));
    QStringList items;
    for (const SyukeiItemRec& item : naisou->Items)
        items.append(item.Name + QLatin1Char('=') + item.Suryo);
    // The hand-made item got nothing this run: it stays in place with no quantity.
    EXPECT_EQ(items, (QStringList{S("巾木="), S("タイル=36.00"), S("ワックス=6.00")}));
    const GridRows rows = SyukeiKousyuRows(order, SyukeiKousyuList);
    EXPECT_FALSE(RowTexts(rows).join(QLatin1Char('/')).contains(S("巾木")));
}

TEST(SyukeiRun, RunOverAnEmptyProjectHoldsEveryWorkTypeAndShowsNothing)
{
    tvtest::TestRoot root;
    qtytest::ClearStore();
    TateguDataList.clear();
    SyukeiKousyuList.clear();
    const QStringList order = BuildSekisanKousyuList();
    ASSERT_TRUE(RunSyukeiKousyu(order));
    EXPECT_EQ(WorkTypes(), order);
    EXPECT_TRUE(ItemLines().isEmpty());
    const GridRows rows = SyukeiKousyuRows(order, SyukeiKousyuList);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), SyukeiKousyuHeadings());
    EXPECT_EQ(RowText(rows, 1), QString());
}

TEST(SyukeiRows, GroupsHeadingsNumbersAndHiddenItems)
{
    const QStringList order{S("仮設"), S("土工"), S("内装"), S("塗装"), S("雑")};
    const auto item = [](const char* name, const char* siyou, const char* suryo) {
        return SyukeiItemRec{S(name), S(siyou), S(suryo), S("m"), S("p"), S("a"), S("n"), S("e")};
    };
    const QList<SyukeiKousyuRec> store{
        {S("内装"), {item("床", "A", "1.00"), item("消", "", ""), item("壁", "B", "2.50")}},
        {S("外"), {item("無", "", "9.00")}},          // not in the order: not shown
        {S("塗装"), {item("零", "", "0.00"), item("空", "", "")}},  // heading alone
        {S("仮設"), {item("足場", "", "-1")}},
        {S("土工"), {}},                               // no items: nothing at all
        {S("雑"), {item("金物", "x:y", "3")}},
    };
    const GridRows rows = SyukeiKousyuRows(order, store);
    EXPECT_EQ(RowTexts(rows), (QStringList{
                                  S("1|直接仮設工事|足場||-1|m|p|a|n|e"),
                                  S(""),
                                  S("2|内装工事|床|A|1.00|m|p|a|n|e"),
                                  S("||壁|B|2.50|m|p|a|n|e"),
                                  S(""),
                                  S("3|塗装工事"),
                                  S("4|雑工事|金物|x:y|3|m|p|a|n|e"),
                                  S(""),
                                  S(""),
                              }));
    for (const QStringList& row : rows)
        EXPECT_EQ(row.size(), kSyukeiCols);
}

TEST(SyukeiRows, UnitConversionTurnsOnlyMetreAndSquareMetre)
{
    GridRows rows{SyukeiKousyuHeadings()};
    for (const char* unit : {"m", "m2", "m3", "㎡", "M", " m", ""}) {
        QStringList row = EmptySyukeiRow();
        row[ColTani] = S(unit);
        rows.append(row);
    }
    rows[0][ColTani] = QStringLiteral("m");  // the heading row is left alone
    ConvertSyukeiUnits(rows);
    QStringList units;
    for (const QStringList& row : rows)
        units.append(row.at(ColTani));
    EXPECT_EQ(units, (QStringList{S("m"), S("ｍ"), S("㎡"), S("m3"), S("㎡"), S("M"), S(" m"), S("")}));
}

} // namespace

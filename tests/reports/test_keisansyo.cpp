// The calculation sheet store: keys, the build through the engine, the row texts, the
// stop at a missing height, and the order of the listed names.
#include "../quantity/engine_fixture.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "reports/keisansyo.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/zumen.h"
#include "totals/syukeitable.h"

#include <gtest/gtest.h>

#include <algorithm>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

QString Entry(const char* formula, const char* quantity, const char* sign, int elemNo,
              const char* comment = "")
{
    return QStringList{QString::fromUtf8(formula), QStringLiteral("1"), QString::fromUtf8(quantity),
                       QString::fromUtf8(sign), QString::number(elemNo),
                       QString::fromUtf8(comment), QString()}
        .join(kListSep);
}

SuryoRowRec Row(QStringList names, QStringList formulas, const char* suryo)
{
    SuryoRowRec r;
    r.Names = std::move(names);
    r.Formulas = std::move(formulas);
    r.Suryo = QString::fromUtf8(suryo);
    return r;
}

MainDRec Rec(const char* zumen, const char* name, const char* bui = "-1", const char* status = "alive")
{
    MainDRec r;
    r.Status = QString::fromUtf8(status);
    r.ZumenNo = QString::fromUtf8(zumen);
    r.Kind = QStringLiteral("内装");
    r.Name = QString::fromUtf8(name);
    r.BuiCode = QString::fromUtf8(bui);
    return r;
}

// An engine that records its calls and gives one row naming the part and the records.
struct FakeEngine {
    QStringList calls;
    std::function<bool(qint16, const QList<int>&)> missingAt = [](qint16, const QList<int>&) { return false; };
    KeisanSyoEngine engine()
    {
        KeisanSyoEngine e;
        e.bui = [this](qint16 part, const QList<int>& recs, quint8& missing) {
            QStringList r;
            for (int i : recs)
                r << QString::number(i);
            calls << QStringLiteral("bui %1 [%2]").arg(part).arg(r.join(QLatin1Char(',')));
            if (missingAt(part, recs))
                missing = 1;
            SuryoRec out;
            out.Rows.append(Row({QStringLiteral("品%1").arg(part)},
                                {Entry("1.00*1.00", "1.00", "+", 1)}, "1.00"));
            return out;
        };
        e.partition = [this](const QString& zumenNo, quint8& missing, qint16 part) {
            calls << QStringLiteral("partition %1 %2").arg(zumenNo).arg(part);
            if (missingAt(part, {}) )
                missing = 1;
            SuryoRec out;
            out.Rows.append(Row({QStringLiteral("間%1").arg(zumenNo)}, {}, "2.00"));
            return out;
        };
        return e;
    }
};

struct StoreFixture : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript script;
    void SetUp() override
    {
        MainDList.clear();
        KeisanSyoList.clear();
        KeisanSyoKeys.clear();
        KeisanSyoRecords.clear();
        ResetZumenList();
        HeightMissing = 0;
    }
    void TearDown() override
    {
        MainDList.clear();
        KeisanSyoList.clear();
        KeisanSyoKeys.clear();
        KeisanSyoRecords.clear();
    }
};

} // namespace

TEST(KeisanSyoRows, TermsSubtotalsAndItemLinesReadAsTheSheetShowsThem)
{
    const struct {
        QString entry;
        const char* text;
    } terms[] = {
        {Entry("3.50*2.40", "8.40", "+", 1), "3.50*2.40= 8.40"},
        {Entry("0.90*2.00", "-1.80", "-", 2, "開口"), "開口:▲0.90*2.00= -1.80"},
        // A deduction loses the minus signs of its quantity only.
        {Entry("(2.00-0.50)*1.00", "1.50", "-", 3), "▲(2.00-0.50)*1.00= -1.50"},
        {Entry("(2.00-0.50)*1.00", "--1.50", "-", 3), "▲(2.00-0.50)*1.00= -1.50"},
        // An addition row with its comment; a negative addition keeps its sign.
        {Entry("0.50", "0.50", "+", 4, "補強"), "補強:0.50= 0.50"},
        {Entry("0.50", "-0.50", "+", 4), "0.50= -0.50"},
    };
    for (const auto& t : terms)
        EXPECT_EQ(KeisanSyoTermText(t.entry), QString::fromUtf8(t.text));

    SuryoRec result;
    result.Rows.append(Row({QStringLiteral("石膏ボード:t12.5"), QStringLiteral("ＶＰ塗装")},
                           {Entry("3.50*2.40", "8.40", "+", 1),
                            Entry("0.90*2.00", "-1.80", "-", 1, "開口")},
                           "6.60"));
    // An item set without item lines: its terms, no subtotal.
    result.Rows.append(Row({}, {Entry("1.00*2.00", "2.00", "+", 2)}, "2.00"));
    KeisanSyoGroupRec g;
    AddKeisanSyoResult(g, 22, result);
    AddKeisanSyoResult(g, 16, SuryoRec());
    EXPECT_EQ(g.BuiCodes, (QList<qint16>{22, 16}));
    EXPECT_EQ(g.Marks, (QStringList{"○", "○", "1", "1", "計", "2"}));
    EXPECT_EQ(g.Texts, (QStringList{"石膏ボード:t12.5", "ＶＰ塗装", "3.50*2.40= 8.40",
                                    "開口:▲0.90*2.00= -1.80", "小計   6.60", "1.00*2.00= 2.00"}));
}

// A term its row's total leaves out keeps its text in the store, is listed among the
// group's left-out rows by its place in the group, and is listed behind "※"; every other
// row reads as it is stored.
TEST(KeisanSyoRows, TermsTheirSubtotalLeavesOutAreMarkedWhereTheyAreListed)
{
    SuryoRec result;
    SuryoRowRec floor = Row({QStringLiteral("フローリング:t12")},
                            {Entry("7.40*4.10", "30.34", "+", 1), Entry("5.00*3.00", "15.00", "+", 2)},
                            "15.00");
    floor.LeftOut = {0};
    // An item set without item lines whose every term is left out, a deduction among them.
    SuryoRowRec bare = Row({}, {Entry("1.00", "1.00", "+", 3), Entry("0.50*2.00", "-1.00", "-", 3, "開口")},
                           "0.00");
    bare.LeftOut = {0, 1};
    result.Rows = {floor, bare};
    SuryoRec counted;
    counted.Rows.append(Row({QStringLiteral("巾木")}, {Entry("3.00", "3.00", "+", 1)}, "3.00"));

    KeisanSyoGroupRec g;
    AddKeisanSyoResult(g, 13, result);
    AddKeisanSyoResult(g, 14, counted);
    AddKeisanSyoResult(g, 13, result);
    EXPECT_EQ(g.Texts, (QStringList{"フローリング:t12", "7.40*4.10= 30.34", "5.00*3.00= 15.00", "小計   15.00",
                                    "1.00= 1.00", "開口:▲0.50*2.00= -1.00",
                                    "巾木", "3.00= 3.00", "小計   3.00",
                                    "フローリング:t12", "7.40*4.10= 30.34", "5.00*3.00= 15.00", "小計   15.00",
                                    "1.00= 1.00", "開口:▲0.50*2.00= -1.00"}));
    EXPECT_EQ(g.LeftOut, (QList<qsizetype>{1, 4, 5, 10, 13, 14}));
    QStringList listed;
    for (qsizetype k = 0; k < g.Texts.size(); ++k)
        listed << KeisanSyoRowText(g, k);
    EXPECT_EQ(listed, (QStringList{"フローリング:t12", "※7.40*4.10= 30.34", "5.00*3.00= 15.00", "小計   15.00",
                                   "※1.00= 1.00", "※開口:▲0.50*2.00= -1.00",
                                   "巾木", "3.00= 3.00", "小計   3.00",
                                   "フローリング:t12", "※7.40*4.10= 30.34", "5.00*3.00= 15.00", "小計   15.00",
                                   "※1.00= 1.00", "※開口:▲0.50*2.00= -1.00"}));
}

TEST_F(StoreFixture, CompartmentEntriesHaveFiveGroupsOverTheirOwnRecord)
{
    MainDList = {Rec("1", "1:居間"), Rec("1", "Scale"), Rec("1", "1:居間"), Rec("2", "2:台所"),
                 Rec("1", "1:旧", "-1", "del")};
    MakeKeisanSyoKeys(0);
    // A deleted record has no key, so no entry: only live compartments have sheets.
    EXPECT_EQ(KeisanSyoKeys, (QStringList{"1:居間", "1:居間", "2:台所"}));
    FakeEngine fake;
    EXPECT_TRUE(BuildKeisanSyo(0, fake.engine()));
    ASSERT_EQ(KeisanSyoList.size(), 3);
    EXPECT_EQ(KeisanSyoRecords, (QList<int>{0, 2, 3}));
    // 21 calls per built entry, each over the entry's own record: two records of one name
    // are two sheets, each counted once.
    EXPECT_EQ(fake.calls.size(), 3 * 21);
    EXPECT_EQ(fake.calls[0], QStringLiteral("bui 13 [0]"));
    EXPECT_EQ(fake.calls[21], QStringLiteral("bui 13 [2]"));
    EXPECT_EQ(fake.calls[42], QStringLiteral("bui 13 [3]"));
    const KeisanSyoRec& e = KeisanSyoList[0];
    EXPECT_EQ(e.Name, QStringLiteral("1:居間"));
    ASSERT_EQ(e.Groups.size(), 5);
    const QStringList titles{"床", "巾木", "壁", "天井・廻縁・梁型", "雑"};
    const QList<QList<qint16>> codes{{13}, {14}, {22, 16, 23}, {24, 1, 25},
                                     {3, 4, 30, 17, 15, 31, 9, 7, 11, 26, 29, 10, 28}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.Groups[i].Title, titles[i]);
        EXPECT_EQ(e.Groups[i].BuiCodes, codes[i]);
    }
    EXPECT_EQ(e.Groups[2].Texts, (QStringList{"品22", "1.00*1.00= 1.00", "小計   1.00", "品16",
                                              "1.00*1.00= 1.00", "小計   1.00", "品23",
                                              "1.00*1.00= 1.00", "小計   1.00"}));
    // Two entries of one name: by name the later is the one found, by place each.
    EXPECT_EQ(FindKeisanSyoEntry(QStringLiteral("1:居間")), 1);
    EXPECT_EQ(KeisanSyoEntryAt(0, QStringLiteral("1:居間")), 0);
    EXPECT_EQ(KeisanSyoEntryAt(1, QStringLiteral("1:居間")), 1);
    EXPECT_EQ(KeisanSyoEntryAt(2, QStringLiteral("1:居間")), -1);
    EXPECT_EQ(KeisanSyoListOrder(0, KeisanSyoKeys), (QList<int>{0, 1, 2}));
    // No live record: never found.
    EXPECT_EQ(FindKeisanSyoEntry(QStringLiteral("1:旧")), -1);
    EXPECT_EQ(FindKeisanSyoEntry(QStringLiteral("9:無")), -1);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(StoreFixture, AMissingHeightStopsTheWholeBuildAfterOneMessage)
{
    MainDList = {Rec("1", "1:A"), Rec("1", "1:B"), Rec("1", "1:C"), Rec("1", "1:D")};
    MakeKeisanSyoKeys(0);
    FakeEngine fake;
    fake.missingAt = [](qint16 part, const QList<int>& recs) { return part == 14 && recs == QList<int>{2}; };
    EXPECT_FALSE(BuildKeisanSyo(0, fake.engine()));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("高さが未入力の要素があります。"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    EXPECT_EQ(HeightMissing, 1);
    ASSERT_EQ(KeisanSyoList.size(), 4);
    EXPECT_EQ(KeisanSyoList[1].Groups.size(), 5);
    // The third keeps its name and the groups filled before the stop.
    EXPECT_EQ(KeisanSyoList[2].Name, QStringLiteral("1:C"));
    ASSERT_EQ(KeisanSyoList[2].Groups.size(), 1);
    EXPECT_EQ(KeisanSyoList[2].Groups[0].Title, QStringLiteral("床"));
    EXPECT_TRUE(KeisanSyoList[3].Name.isEmpty());
    EXPECT_EQ(FindKeisanSyoEntry(QStringLiteral("1:D")), -1);
}

TEST_F(StoreFixture, OutsidePartsHaveOneGroupPerNamedDrawing)
{
    ZumenList[0].Name = QStringLiteral("1F");
    ZumenList[2].Name = QStringLiteral("3F");
    // Partitions (19) on drawings 1 and 3; part 12 on drawing 2 (no name) and 3; part 6
    // deleted only.
    MainDList = {Rec("3", "Partition", "19"), Rec("1", "Partition", "19"), Rec("2", "12", "12"),
                 Rec("3", "12", "12"), Rec("3", "12", "12"), Rec("1", "6", "6", "del")};
    MakeKeisanSyoKeys(1);
    EXPECT_EQ(KeisanSyoKeys, (QStringList{BuiName(19), BuiName(12)}));
    FakeEngine fake;
    EXPECT_TRUE(BuildKeisanSyo(1, fake.engine()));
    EXPECT_EQ(fake.calls, (QStringList{"partition 1 19", "partition 3 19", "bui 12 [3,4]"}));
    ASSERT_EQ(KeisanSyoList.size(), 2);
    ASSERT_EQ(KeisanSyoList[0].Groups.size(), 2);
    EXPECT_EQ(KeisanSyoList[0].Groups[0].Title, QStringLiteral("1F"));
    EXPECT_EQ(KeisanSyoList[0].Groups[1].Title, QStringLiteral("3F"));
    EXPECT_EQ(KeisanSyoList[0].Groups[1].Texts, (QStringList{"間3", "小計   2.00"}));
    ASSERT_EQ(KeisanSyoList[1].Groups.size(), 1);
    EXPECT_EQ(KeisanSyoList[1].Groups[0].Title, QStringLiteral("3F"));

    // A missing height in the second drawing: the entry keeps the first group only.
    FakeEngine failing;
    int calls = 0;
    failing.missingAt = [&](qint16, const QList<int>&) { return ++calls == 2; };
    EXPECT_FALSE(BuildKeisanSyo(1, failing.engine()));
    ASSERT_EQ(KeisanSyoList[0].Groups.size(), 1);
    EXPECT_TRUE(KeisanSyoList[1].Name.isEmpty());
}

// Only a record marked "alive" is live. One marked deleted ("del" as a deleted room, "dell"
// as a deleted scale line) or with any other mark a store may hold has no entry in either
// mode and none of its records reaches the engine, as the totals leave it out; a key made
// while its record was live has no sheet once the record is so marked.
TEST_F(StoreFixture, OnlyALiveRecordHasAnEntry)
{
    ZumenList[0].Name = QStringLiteral("1F");
    for (const char* mark : {"del", "dell", "", "Alive", "gone"}) {
        SCOPED_TRACE(mark);
        MainDList = {Rec("1", "1:B", "-1", mark), Rec("1", "1:A"), Rec("1", "12", "12"), Rec("1", "12", "12", mark),
                     Rec("1", "6", "6", mark), Rec("1", "1:A", "-1", mark), Rec("1", "1:C", "-1", mark)};
        MakeKeisanSyoKeys(0);
        EXPECT_EQ(KeisanSyoKeys, QStringList{"1:A"});
        FakeEngine fake;
        EXPECT_TRUE(BuildKeisanSyo(0, fake.engine()));
        ASSERT_EQ(KeisanSyoList.size(), 1);
        EXPECT_EQ(KeisanSyoList[0].Name, QStringLiteral("1:A"));
        ASSERT_EQ(fake.calls.size(), 21);
        EXPECT_EQ(fake.calls[0], QStringLiteral("bui 13 [1]"));
        for (const QString& call : fake.calls)
            EXPECT_TRUE(call.endsWith(QStringLiteral(" [1]"))) << call.toStdString();
        EXPECT_EQ(KeisanSyoListNames(0, KeisanSyoKeys), QStringList{"1:A"});
        for (const char* name : {"1:B", "1:C"})
            EXPECT_EQ(FindKeisanSyoEntry(QString::fromUtf8(name)), -1) << name;
        // The compartments the totals count.
        QList<int> sheets = KeisanSyoRecords;
        QList<int> counted = SyukeiKukakuRecords();
        std::sort(sheets.begin(), sheets.end());
        std::sort(counted.begin(), counted.end());
        EXPECT_EQ(sheets, counted);

        MakeKeisanSyoKeys(1);
        EXPECT_EQ(KeisanSyoKeys, QStringList{BuiName(12)});
        FakeEngine outside;
        EXPECT_TRUE(BuildKeisanSyo(1, outside.engine()));
        EXPECT_EQ(outside.calls, QStringList{"bui 12 [2]"});
        ASSERT_EQ(KeisanSyoList.size(), 1);

        // Marked after its key was made.
        MainDList = {Rec("1", "1:A"), Rec("1", "1:B")};
        MakeKeisanSyoKeys(0);
        ASSERT_EQ(KeisanSyoKeys, (QStringList{"1:A", "1:B"}));
        MainDList[1].Status = QString::fromUtf8(mark);
        FakeEngine later;
        EXPECT_TRUE(BuildKeisanSyo(0, later.engine()));
        ASSERT_EQ(KeisanSyoList.size(), 2);
        EXPECT_EQ(later.calls.size(), 21);
        EXPECT_TRUE(KeisanSyoList[1].Name.isEmpty());
        EXPECT_TRUE(KeisanSyoList[1].Groups.isEmpty());
        EXPECT_EQ(FindKeisanSyoEntry(QStringLiteral("1:B")), -1);
        EXPECT_EQ(KeisanSyoEntryAt(1, QStringLiteral("1:B")), -1);
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(StoreFixture, PartitionFamilyKeysComeFromThePartitionLines)
{
    ZumenList[0].Name = QStringLiteral("1F");
    ZumenList[1].Name = QStringLiteral("2F");
    const QString rows = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
    MainDRec p1 = Rec("1", "Partition", "19");
    ElemRec line;
    line.Status = QStringLiteral("1");
    line.BuiCode = QStringLiteral("19");
    line.KoumokuList = {QStringLiteral("19･2") + rows.mid(2), QStringLiteral("35･4") + rows.mid(2),
                        QStringLiteral("36･-1") + rows.mid(2)};
    p1.Lines = {line};
    // A deleted line's sets count for nothing.
    MainDRec p2 = Rec("2", "Partition", "19");
    line.Status = QStringLiteral("0");
    line.KoumokuList = {QStringLiteral("38･1") + rows.mid(2)};
    p2.Lines = {line};
    MainDList = {p1, p2};
    MakeKeisanSyoKeys(1);
    EXPECT_EQ(KeisanSyoKeys, (QStringList{BuiName(19), BuiName(35)}));
    FakeEngine fake;
    EXPECT_TRUE(BuildKeisanSyo(1, fake.engine()));
    EXPECT_EQ(fake.calls, (QStringList{"partition 1 19", "partition 2 19", "partition 1 35", "partition 2 35"}));
    ASSERT_EQ(KeisanSyoList.size(), 2);
    EXPECT_EQ(KeisanSyoList[1].Name, BuiName(35));
    ASSERT_EQ(KeisanSyoList[1].Groups.size(), 2);
    EXPECT_EQ(KeisanSyoList[1].Groups[0].Title, QStringLiteral("1F"));
}

TEST_F(StoreFixture, SampleProjectSheetsCarryTheEngineRows)
{
    qtytest::LoadSample(root);
    MakeKeisanSyoKeys(0);
    ASSERT_FALSE(KeisanSyoKeys.isEmpty());
    EXPECT_TRUE(BuildKeisanSyo(0));
    const int i = FindKeisanSyoEntry(QStringLiteral("1:居室"));
    ASSERT_GE(i, 0);
    const KeisanSyoGroupRec& floor = KeisanSyoList[i].Groups[0];
    EXPECT_EQ(floor.Title, QStringLiteral("床"));
    quint8 missing = 0;
    QList<int> recs;
    for (qsizetype k = 0; k < MainDList.size(); ++k)
        if (MainDList[k].Name == QStringLiteral("1:居室"))
            recs << int(k);
    const SuryoRec direct = CalcBuiSuryo(13, recs, missing, -1, 0);
    ASSERT_FALSE(direct.Rows.isEmpty());
    KeisanSyoGroupRec expected;
    AddKeisanSyoResult(expected, 13, direct);
    EXPECT_EQ(floor.Texts, expected.Texts);
    EXPECT_EQ(floor.Marks, expected.Marks);
    EXPECT_TRUE(floor.Marks.contains(QStringLiteral("○")));
    EXPECT_EQ(floor.Texts.last(), QStringLiteral("小計   ") + direct.Rows.last().Suryo);
}

TEST(KeisanSyoNames, CompartmentsAreListedByDrawingNumber)
{
    const QStringList keys{"2:a", "1:b", "10:c", "1:d", "51:e", "0:f", "x"};
    EXPECT_EQ(KeisanSyoListNames(0, keys), (QStringList{"1:b", "1:d", "2:a", "10:c"}));
    EXPECT_EQ(KeisanSyoListNames(1, keys), keys);
}

// Item sets and item templates: file round trips, the set query and damaged files.
#include "common/testroot.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/tategu.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {
// Paths relative to the test root: the item-set file that LoadKoumokuData reads and the store save
// writes back, and the template file whose rows the load groups by part name.
const QString kSetsRel = QStringLiteral("List/KoumokuData.ini");
const QString kKouhoRel = QStringLiteral("List/KoumokuKouhoData.ini");
}

TEST(Koumoku, ItemSetFileRoundTripsThroughTheStoreSave)
{
    tvtest::TestRoot root;
    const QByteArray fixture = tvtest::Fixture(QStringLiteral("store/koumoku_roundtrip.ini"));
    root.writeBytes(kSetsRel, fixture);
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_EQ(KoumokuDList.size(), 3);
    EXPECT_EQ(KoumokuDList[0].BuiCode, 3);
    EXPECT_EQ(KoumokuDList[0].SetNo, 2);
    EXPECT_EQ(KoumokuDList[1].BuiCode, 14);
    EXPECT_EQ(KoumokuDList[1].SetNo, 0);
    ASSERT_EQ(KoumokuDList[2].Items.size(), 3);
    EXPECT_EQ(KoumokuDList[2].Items[1], QStringLiteral("石膏ボード:ｔ１２．５･内装･m2･･水平長さ×入力値･"));

    // With the element store emptied, the save still writes the loaded item sets. The bytes must
    // equal the fixture exactly, so any change in field order, separators or line endings fails
    // here.
    MainDList.clear();
    ASSERT_TRUE(SaveMainData(0));
    EXPECT_EQ(root.readBytes(kSetsRel), fixture);
}

TEST(Koumoku, SetsWithoutLinesAndEmptyLinesAreNotWritten)
{
    tvtest::TestRoot root;
    root.writeBytes(kSetsRel, tvtest::Fixture(QStringLiteral("store/koumoku_empty_set_in.ini")));
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_EQ(KoumokuDList.size(), 3);
    EXPECT_TRUE(KoumokuDList[0].Items.isEmpty());
    // A set whose line list is empty is left out of the file, so the reload below finds only the
    // one set that had lines.
    ASSERT_TRUE(SaveKoumokuData());
    EXPECT_EQ(root.readBytes(kSetsRel), tvtest::Fixture(QStringLiteral("store/koumoku_empty_set_out.ini")));
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_EQ(KoumokuDList.size(), 1);
    EXPECT_EQ(KoumokuDList[0].BuiCode, 3);

    // An empty line inside a set is dropped, the others keep their order; breaks leave
    // the line in memory as well.
    KoumokuDList = {KoumokuDRec{4, 15, {QStringLiteral("甲･内装･m･･水平長さ･"), QString(),
                                         QStringLiteral("乙\r\n･内装･m･･水平長さ･"), QStringLiteral("\r\n")}}};
    // The aggregate order is set number, part code, lines, while the header row holds part code
    // then set number: KoumokuDRec{4, 15} is written as "KoumokuDM,15,4". The empty line is
    // dropped, and the CR LF inside the third line is removed. The line that is only a break
    // becomes empty and is dropped too.
    ASSERT_TRUE(SaveKoumokuData());
    EXPECT_EQ(root.readLines(kSetsRel),
              (QStringList{QStringLiteral("ZZKD,KoumokuDM,15,4"), QStringLiteral("ZZKD,KoumokuDD,甲･内装･m･･水平長さ･"),
                           QStringLiteral("ZZKD,KoumokuDD,乙･内装･m･･水平長さ･")}));
    EXPECT_EQ(KoumokuDList[0].Items[2], QStringLiteral("乙･内装･m･･水平長さ･"));
}

TEST(Koumoku, DamagedSetRowsAreSkippedWithTheirLines)
{
    tvtest::TestRoot root;
    // Trace: the first line row has no set yet and is dropped. The sets "abc", 70000 and the
    // two-field header are rejected together with their lines. " 6 ,-3" is trimmed and keeps its
    // negative set number. The bare line row gives set 6 one empty line. The "Other" row and the
    // lone tag are ignored.
    root.writeLines(kSetsRel, {
        QStringLiteral("ZZKD,KoumokuDD,持ち主のない行･････"),
        QStringLiteral("ZZKD,KoumokuDM,3,1"),
        QStringLiteral("ZZKD,KoumokuDD,正しい行･内装･m2･･平面積･"),
        QStringLiteral("ZZKD,KoumokuDM,abc,1"),
        QStringLiteral("ZZKD,KoumokuDD,番号が読めない組の行･････"),
        QStringLiteral("ZZKD,KoumokuDM,70000,1"),
        QStringLiteral("ZZKD,KoumokuDD,範囲外の組の行･････"),
        QStringLiteral("ZZKD,KoumokuDM,5"),
        QStringLiteral("ZZKD,KoumokuDD,短い組の行･････"),
        QStringLiteral("ZZKD,KoumokuDM, 6 ,-3"),
        QStringLiteral("ZZKD,KoumokuDD"),
        QStringLiteral("ZZKD,Other,1,2"),
        QStringLiteral("ZZKD"),
    });
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_EQ(KoumokuDList.size(), 2);
    EXPECT_EQ(KoumokuDList[0].Items, QStringList{QStringLiteral("正しい行･内装･m2･･平面積･")});
    EXPECT_EQ(KoumokuDList[1].BuiCode, 6);
    EXPECT_EQ(KoumokuDList[1].SetNo, -3);
    EXPECT_EQ(KoumokuDList[1].Items, QStringList{QString()});
}

TEST(Koumoku, TemplatesGroupByPartNameInOrderOfFirstAppearance)
{
    tvtest::TestRoot root;
    root.writeBytes(kKouhoRel, tvtest::Fixture(QStringLiteral("store/kouho.ini")));
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_EQ(KoumokuKouhoList.size(), 3);
    EXPECT_EQ(KoumokuKouhoList[0].BuiName, QStringLiteral("床"));
    // The category of the first row of the part name holds for the group.
    EXPECT_EQ(KoumokuKouhoList[0].Category, QStringLiteral("一般"));
    EXPECT_EQ(KoumokuKouhoList[0].Lines,
              (QStringList{QStringLiteral("ビニル床シート･ｔ２．０･内装"), QStringLiteral("フローリング･･木")}));
    EXPECT_EQ(KoumokuKouhoList[1].BuiName, QStringLiteral("壁"));
    EXPECT_EQ(KoumokuKouhoList[2].BuiName, QStringLiteral("天井"));
    EXPECT_EQ(KoumokuKouhoList[2].Lines, QStringList{QStringLiteral("岩綿吸音板･ｔ９･内装")});
}

TEST(Koumoku, LoadReplacesEverythingAndReloadsTheFittings)
{
    tvtest::TestRoot root;
    // Stale item sets, templates and fittings are put in first. The load must empty the lists
    // whose files are absent and refill the fittings from TateguSize.ini.
    KoumokuDList = {KoumokuDRec{1, 1, {QStringLiteral("古い")}}};
    KoumokuKouhoList = {KouhoRec{QStringLiteral("一般"), QStringLiteral("床"), {QStringLiteral("古い")}}};
    TateguDataList.clear();
    root.writeBytes(QStringLiteral("List/TateguSize.ini"), tvtest::Fixture(QStringLiteral("store/tategu_size.ini")));
    ASSERT_TRUE(LoadKoumokuData(0));
    EXPECT_TRUE(KoumokuDList.isEmpty());
    EXPECT_TRUE(KoumokuKouhoList.isEmpty());
    EXPECT_EQ(TateguSizeList.size(), 3);
    EXPECT_EQ(TateguDataList.size(), 3);
}

// The trace editor loads the item sets with the list flag 1 and gets its fitting sign
// list refilled; every other window loads with 0 and must leave that list alone.
TEST(Koumoku, ListFlagReachesTheFittingLoader)
{
    tvtest::TestRoot root;
    root.writeBytes(QStringLiteral("List/TateguSize.ini"), tvtest::Fixture(QStringLiteral("store/tategu_size.ini")));
    int calls = 0;
    QStringList signs;
    // The hook is taken away again by the guard, also when a check fails.
    struct HookGuard {
        ~HookGuard() { TateguListHook = nullptr; }
    } guard;
    TateguListHook = [&](const QStringList& fugos) {
        ++calls;
        signs = fugos;
    };
    ASSERT_TRUE(LoadKoumokuData(0));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(LoadKoumokuData(1));
    EXPECT_EQ(calls, 1);
    // The two signs come from the tategu_size.ini fixture. They are passed only on the flag-1
    // load.
    EXPECT_EQ(signs, (QStringList{QStringLiteral("AW"), QStringLiteral("SD")}));
}

TEST(Koumoku, GetKoumokuSetSplitsTheFirstMatchingSet)
{
    KoumokuDList = {
        KoumokuDRec{2, 3, {QStringLiteral("床:仕様Ａ･内装･m2･1･平面積･"), QStringLiteral("下地･内装･m2･2･平面積･"),
                           QStringLiteral("清掃･雑･式･3･水平長さ･")}},
        KoumokuDRec{2, 3, {QStringLiteral("二つ目の組･････")}},
        KoumokuDRec{5, 3, {QStringLiteral("短い行･内装")}},
    };
    struct Case {
        const char* what;
        int part, setNo;
        QStringList names, kousyus, tanis, extras;
        QString keijo, extra;
    };
    // Each line splits on "･" into name, work type, unit, extra and shape. The lists collect one
    // entry per line, while keijo and extra take fields 4 and 3 of the last line. Only the first
    // set matching (part, set) is used, so the second {2, 3} set never appears.
    const QList<Case> cases = {
        {"three lines in order, keijo and extra from the last", 3, 2,
         {QStringLiteral("床:仕様Ａ"), QStringLiteral("下地"), QStringLiteral("清掃")},
         {QStringLiteral("内装"), QStringLiteral("内装"), QStringLiteral("雑")},
         {QStringLiteral("m2"), QStringLiteral("m2"), QStringLiteral("式")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, QStringLiteral("水平長さ"), QStringLiteral("3")},
        {"no such pair leaves keijo and extra as passed", 3, 9, {}, {}, {}, {}, QStringLiteral("前"), QStringLiteral("前")},
        {"part and set are not swapped", 2, 3, {}, {}, {}, {}, QStringLiteral("前"), QStringLiteral("前")},
        {"a short line reads its missing fields as empty", 3, 5, {QStringLiteral("短い行")}, {QStringLiteral("内装")},
         {QString()}, {QString()}, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs are prefilled so the cases show that the lists are replaced, not appended
        // to, and that keijo and extra stay as passed when no set matches.
        QStringList kousyus{QStringLiteral("残り")}, tanis{QStringLiteral("残り")}, extras{QStringLiteral("残り")};
        QString keijo = QStringLiteral("前"), extra = QStringLiteral("前");
        const QStringList names = GetKoumokuSet(c.part, c.setNo, kousyus, tanis, extras, keijo, extra);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(kousyus, c.kousyus);
        EXPECT_EQ(tanis, c.tanis);
        EXPECT_EQ(extras, c.extras);
        EXPECT_EQ(keijo, c.keijo);
        EXPECT_EQ(extra, c.extra);
    }
    // The global list is cleared so that later tests start without these sets.
    KoumokuDList.clear();
}

TEST(Koumoku, ManyTemplatePartNamesKeepTheirGroupsAndOrder)
{
    // Every name once, then every name again: each gets its two lines, in first order.
    QStringList lines;
    // 20000 distinct part names written twice. Grouping must keep first-appearance order, and each
    // name must collect exactly its two lines, for example 部位5 gets 行0 then 行1.
    const int names = 20000;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < names; ++i)
            lines.append(QStringLiteral("内装,部位%1,行%2").arg(i).arg(pass));
    // Each row is "category,part name,line", so every group here has the category 内装.
    const QList<KouhoRec> list = ParseKouhoLines(lines);
    ASSERT_EQ(list.size(), names);
    // Spot checks at the first, second, middle and last group cover both ends of the ordering.
    for (int i : {0, 1, names / 2, names - 1}) {
        EXPECT_EQ(list[i].BuiName, QStringLiteral("部位%1").arg(i));
        EXPECT_EQ(list[i].Lines, (QStringList{QStringLiteral("行0"), QStringLiteral("行1")}));
    }
}

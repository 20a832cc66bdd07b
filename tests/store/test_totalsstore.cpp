// The work-type totals store: adding quantities to items, exact sums, and its work file.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/totalsstore.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QString kWorkRel = QStringLiteral("WorkData/KariSave-2.txt");

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray Sj(const char* utf8) { return EncodeCp932(S(utf8)); }

QStringList ItemTexts(const SyukeiKousyuRec& k)
{
    QStringList out;
    for (const SyukeiItemRec& item : k.Items)
        out.append(SyukeiItemFields(item).join(QLatin1Char('|')));
    return out;
}

TEST(SyukeiStore, AddSuryoTextSumsExactlyWithTwoDecimals)
{
    const struct {
        const char* a;
        const char* b;
        const char* sum;
    } cases[] = {
        {"", "1234.5", "1234.50"},
        {"1.25", "-3.5", "-2.25"},
        {"x", "0", "0.00"},
        {"", "", "0.00"},
        {"0.1", "0.2", "0.30"},       // no binary residue
        {"-0.1", "0.1", "0.00"},      // zero carries no sign
        {"999999.99", "0.01", "1000000.00"},
        {" 12.5abc", "1", "13.50"},   // leading blanks, the number up to the first other character
        {"1.005", "0", "1.01"},       // half away from zero
        {"-1.005", "0", "-1.01"},
        {"0.004", "0", "0.00"},
        // Every digit of the largest totals, never a clamp, also read back from the file.
        {"999800009000199.99", "999800009000199.99", "1999600018000399.98"},
        {"3000000000000000000.00", "", "3000000000000000000.00"},
        {"1e18", "0.01", "1000000000000000000.01"},
        {"1e400", "1", "?"},  // beyond any total: no sum to write
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddSuryoText(S(c.a), S(c.b)), S(c.sum)) << c.a << " + " << c.b;
}

TEST(SyukeiStore, SplitItemKeyTakesTheNameBeforeTheFirstColon)
{
    QString name = QStringLiteral("kept");
    QString siyou;
    SplitItemKey(S("ボード:A:B"), name, siyou);
    EXPECT_EQ(name, S("ボード"));
    EXPECT_EQ(siyou, QStringLiteral("A:B"));
    SplitItemKey(S("ボード:"), name, siyou);
    EXPECT_EQ(name, S("ボード"));
    EXPECT_EQ(siyou, QString());
    // Without ":" the key is the 仕様 and the name stays.
    SplitItemKey(S("無印"), name, siyou);
    EXPECT_EQ(name, S("ボード"));
    EXPECT_EQ(siyou, S("無印"));
}

TEST(SyukeiStore, AddingMatchesNameAndSpecificationWithoutColons)
{
    QList<SyukeiKousyuRec> store{{S("内装"), {}}, {S("塗装"), {}}};
    AddKousyuItem(store, S("内装"), S("ボード:A:B"), S("10.5"), S("m2"));
    // The first quantity is written as every later sum is, so that a run gives the same
    // text whether the item was new or emptied from the run before.
    EXPECT_EQ(ItemTexts(store[0]), QStringList{S("ボード|A:B|10.50|m2||||")});
    AddKousyuItem(store, S("内装"), S("ボード:AB"), S("2.25"), S("m"));
    // One item: its siyou follows the latest key, the sum is exact, the unit the latest.
    EXPECT_EQ(ItemTexts(store[0]), QStringList{S("ボード|AB|12.75|m||||")});
    EXPECT_EQ(SyukeiKousyuLines(store).mid(0, 2),
              (QStringList{S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,AB,12.75,m,,,,")}));

    // Another 仕様, a name differing in width or case: items of their own.
    AddKousyuItem(store, S("内装"), S("ボード:AC"), S("1"), S("m"));
    AddKousyuItem(store, S("内装"), S("ﾎﾞｰﾄﾞ:AB"), S("1"), S("m"));
    AddKousyuItem(store, S("内装"), S("board:x"), S("1"), S("m"));
    AddKousyuItem(store, S("内装"), S("Board:x"), S("1"), S("m"));
    EXPECT_EQ(store[0].Items.size(), 5);
    // A work type the store does not hold drops the quantity.
    AddKousyuItem(store, S("木"), S("額縁:木製"), S("3"), S("m"));
    EXPECT_EQ(store.size(), 2);
    EXPECT_TRUE(store[1].Items.isEmpty());
}

TEST(SyukeiStore, AddingEmptiesTheFourExtraFieldsAndGoesToTheLastWorkTypeOfThatName)
{
    QList<SyukeiKousyuRec> store{{S("内装"), {}}, {S("内装"), {}}};
    store[1].Items.append(SyukeiItemRec{S("ボード"), S("A"), QString(), S("m"), S("100"), S("200"),
                                        S("note"), S("x")});
    AddKousyuItem(store, S("内装"), S("ボード:A"), S("2.5"), S("m2"));
    EXPECT_TRUE(store[0].Items.isEmpty());
    // The existing item gets the sum of the empty text and the quantity: formatted.
    EXPECT_EQ(ItemTexts(store[1]), QStringList{S("ボード|A|2.50|m2||||")});
}

// One adder for a whole sequence finds what earlier additions of the sequence made or
// changed: an item it appended, every item a key matches, the last work type of a name,
// an item without a name.
TEST(SyukeiStore, OneAdderForASequenceAddsAsEachAdditionOnItsOwn)
{
    const QList<SyukeiKousyuRec> start{
        {S("内装"), {SyukeiItemRec{S("ボード"), S("A:B"), S("1.00"), S("m2"), S("9"), S("9"), S("n"), S("x")},
                     SyukeiItemRec{S("ボード"), S("AB"), QString(), S("m2"), {}, {}, {}, {}},
                     SyukeiItemRec{QString(), S("無印"), S("5"), S("式"), {}, {}, {}, {}}}},
        {S("塗装"), {}},
        {S("塗装"), {SyukeiItemRec{S("EP"), S("2回"), S("0.5"), S("m2"), {}, {}, {}, {}}}},
    };
    struct Addition {
        const char* kousyu;
        const char* key;
        const char* quantity;
        const char* unit;
    };
    const Addition additions[] = {
        {"内装", "ボード:A:B", "2.25", "m"},   // both items of the bare 仕様 "AB"
        {"内装", "ボード:A::B", "0.005", "m"},
        {"内装", "LGS:C", "1.1", "m"},        // new, then found again
        {"内装", "LGS:C", "1.1", "m"},
        {"内装", "無印", "1", "式"},          // no ":": the item without a name
        {"内装", "無印", "0.125", "式"},
        {"塗装", "EP:2回", "3", "m2"},        // the last 塗装
        {"塗装", "OP:1回", "4", "m2"},
        {"木", "額縁:木製", "3", "m"},        // no such work type
        {"内装", "ボード:AB", "-10", "m2"},
    };
    QList<SyukeiKousyuRec> oneByOne = start;
    QList<SyukeiKousyuRec> together = start;
    KousyuItemAdder adder(together);
    for (const Addition& a : additions) {
        AddKousyuItem(oneByOne, S(a.kousyu), S(a.key), S(a.quantity), S(a.unit));
        adder.add(S(a.kousyu), S(a.key), S(a.quantity), S(a.unit));
    }
    EXPECT_EQ(ItemTexts(together[0]),
              (QStringList{S("ボード|AB|-6.74|m2||||"), S("ボード|AB|-7.74|m2||||"),
                           S("|無印|6.13|式||||"), S("LGS|C|2.20|m||||")}));
    EXPECT_TRUE(together[1].Items.isEmpty());
    EXPECT_EQ(ItemTexts(together[2]), (QStringList{S("EP|2回|3.50|m2||||"), S("OP|1回|4.00|m2||||")}));
    ASSERT_EQ(together.size(), oneByOne.size());
    for (qsizetype k = 0; k < together.size(); ++k) {
        EXPECT_EQ(together[k].Kousyu, oneByOne[k].Kousyu);
        EXPECT_EQ(ItemTexts(together[k]), ItemTexts(oneByOne[k]));
    }
}

TEST(SyukeiStore, FileRoundTripAndWhatTheReaderSkips)
{
    tvtest::TestRoot root;
    root.writeBytes(kWorkRel, Sj("start\r\n"
                                 "ZZ02,KoumokuD,orphan,,1.00,m,,,,\r\n"
                                 "ZZ02,MainD,内装\r\n"
                                 "\r\n"
                                 "ZZ02,KoumokuD,ボード,A:B,12.75,m2,10,20,memo,e\r\n"
                                 "ZZ02,KoumokuD,short,,1.00\r\n"
                                 "ZZ02,Other,x\r\n"
                                 "XX,KoumokuD,クロス,,,m2,,,,\r\n"
                                 "ZZ02,MainD\r\n"
                                 "ZZ02,MainD,塗装\r\n"));
    ASSERT_TRUE(LoadSyukeiKousyu());
    ASSERT_EQ(SyukeiKousyuList.size(), 2);
    EXPECT_EQ(SyukeiKousyuList[0].Kousyu, S("内装"));
    // Field 0 is not looked at; the short row and the orphan are dropped.
    EXPECT_EQ(ItemTexts(SyukeiKousyuList[0]),
              (QStringList{S("ボード|A:B|12.75|m2|10|20|memo|e"), S("クロス|||m2||||")}));
    EXPECT_EQ(SyukeiKousyuList[1].Kousyu, S("塗装"));
    EXPECT_TRUE(SyukeiKousyuList[1].Items.isEmpty());

    ASSERT_TRUE(SaveSyukeiKousyu());
    EXPECT_EQ(root.readBytes(kWorkRel), Sj("ZZ02,MainD,内装\r\n"
                                           "ZZ02,KoumokuD,ボード,A:B,12.75,m2,10,20,memo,e\r\n"
                                           "ZZ02,KoumokuD,クロス,,,m2,,,,\r\n"
                                           "ZZ02,MainD,塗装\r\n"));
    // Saving right after loading the saved file reproduces it.
    ASSERT_TRUE(LoadSyukeiKousyu());
    const QByteArray saved = root.readBytes(kWorkRel);
    ASSERT_TRUE(SaveSyukeiKousyu());
    EXPECT_EQ(root.readBytes(kWorkRel), saved);
}

TEST(SyukeiStore, EmptyStoreEmptyFileAndMissingFile)
{
    tvtest::TestRoot root;
    SyukeiKousyuList.clear();
    ASSERT_TRUE(SaveSyukeiKousyu());
    EXPECT_EQ(root.readBytes(kWorkRel), QByteArray());
    SyukeiKousyuList = {{S("内装"), {}}};
    ASSERT_TRUE(LoadSyukeiKousyu());
    EXPECT_TRUE(SyukeiKousyuList.isEmpty());
    root.writeBytes(kWorkRel, "start\r\n\r\nstart\r\n");
    ASSERT_TRUE(LoadSyukeiKousyu());
    EXPECT_TRUE(SyukeiKousyuList.isEmpty());
    QFile::remove(root.path(kWorkRel));
    SyukeiKousyuList = {{S("内装"), {}}};
    EXPECT_TRUE(LoadSyukeiKousyu());
    EXPECT_TRUE(SyukeiKousyuList.isEmpty());
}

TEST(SyukeiStore, FailedWriteIsReportedAndKeepsNothingHalfWritten)
{
    tvtest::TestRoot root;
    QFile::remove(root.path(kWorkRel));
    QDir().mkpath(root.path(kWorkRel));
    MessageScript script;
    SyukeiKousyuList = {{S("内装"), {}}};
    EXPECT_FALSE(SaveSyukeiKousyu());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(S("ファイルに書き込めませんでした。")));
}

} // namespace

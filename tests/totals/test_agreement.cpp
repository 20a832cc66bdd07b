// Both totals over generated stores: for every item, the totals by part summed over every
// row of every part the window lists (all compartments chosen, every drawing, every
// fitting) give the figure the totals by work type give, to the last digit; both name the
// same quantities left out; and a second run gives the same figures as the first.
#include "quantity/generated_store.h"

#include "platform/core/datatree.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "store/decimal.h"
#include "store/koumoku.h"
#include "store/tategu.h"
#include "store/totalsstore.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyu.h"
#include "totals/syukeitable.h"

#include <QListWidget>

#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// An item as the work-type store matches it: work type, name, and 仕様 without ":".
using ItemKey = std::tuple<QString, QString, QString>;

ItemKey KeyOf(const QString& kousyu, const QString& itemKey)
{
    QString name;
    QString siyou;
    SplitItemKey(itemKey, name, siyou);
    return {kousyu, name, siyou.remove(QLatin1Char(':'))};
}

std::string Describe(const ItemKey& k)
{
    return (std::get<0>(k) + QLatin1Char('/') + std::get<1>(k) + QLatin1Char(':') + std::get<2>(k)).toStdString();
}

// The entries the messages name as left out of the totals (their first lines, the
// headings, dropped).
std::set<QString> NamedLeftOut(const MessageScript& script)
{
    std::set<QString> named;
    for (const RecordedMessage& m : script.messages) {
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 1; i < lines.size(); ++i)
            named.insert(lines.at(i));
    }
    return named;
}

struct Totals {
    std::map<ItemKey, QString> figures;  // "###0.00" by item
    std::set<QString> leftOut;
    QStringList messages;
};

// The totals by part as the window computes them: compartments with every one chosen
// (全選択), then every part per drawing, then the fittings; each column's cells added per
// item over all rows and parts.
Totals ByPart()
{
    MessageScript script;
    std::map<ItemKey, Millionths> sums;
    SyukeiForm f(nullptr);
    const auto collect = [&] {
        const Grid& g = *f.HyojiGrid;
        for (int c = kSyukeiFirstCol; c < g.cols(); ++c) {
            Millionths& sum = sums[KeyOf(g.textMatrix(1, c), g.textMatrix(2, c))];
            for (int r = kSyukeiFirstRow; r < g.rows(); ++r) {
                Millionths v = 0;
                EXPECT_NE(ReadMillionths(QString(g.textMatrix(r, c)).remove(QLatin1Char(',')), v),
                          DecimalRead::Beyond);
                sum += v;
            }
        }
    };
    int parts = 0;
    for (int option : {0, 1}) {
        f.BunruiOp_Click(option);
        if (option == 0)
            f.CmdGd_Click(4);
        for (int row = 0; row < f.BuiList->count(); ++row) {
            f.BuiList->setCurrentRow(row);
            collect();
            ++parts;
        }
    }
    f.BunruiOp_Click(2);
    collect();
    EXPECT_GT(parts, 20);
    Totals t;
    for (const auto& [key, sum] : sums)
        t.figures[key] = WriteMillionths(sum, 2, false);
    t.leftOut = NamedLeftOut(script);
    t.messages = script.texts();
    return t;
}

// The totals by work type of one run over the store as it stands.
Totals ByKousyu()
{
    MessageScript script;
    EXPECT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
    Totals t;
    for (const SyukeiKousyuRec& k : std::as_const(SyukeiKousyuList))
        for (const SyukeiItemRec& item : k.Items) {
            const ItemKey key{k.Kousyu, item.Name, QString(item.Siyou).remove(QLatin1Char(':'))};
            EXPECT_EQ(t.figures.count(key), 0u) << Describe(key);
            t.figures[key] = item.Suryo;
        }
    t.leftOut = NamedLeftOut(script);
    t.messages = script.texts();
    return t;
}

// Writes the item sets and the fitting estimate to their files, from which the totals by
// part read them afresh. The element store stays as generated, as a file edited by hand
// may hold it (a save would drop its deleted records).
void StoreListFiles()
{
    const QList<TateguRec> fittings = TateguDataList;
    ASSERT_TRUE(SaveKoumokuData());
    ASSERT_TRUE(SaveTateguData());
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_FALSE(KoumokuDList.isEmpty());
    ASSERT_EQ(TateguDataList.size(), fittings.size());
}

void ExpectBothTotalsAgree()
{
    SyukeiKousyuList.clear();
    const Totals byPart = ByPart();
    const Totals byKousyu = ByKousyu();
    for (const QString& m : byPart.messages)
        ASSERT_FALSE(m.startsWith(QStringLiteral("高さ"))) << "the store left a height out";
    std::set<ItemKey> keys;
    for (const auto& [key, figure] : byPart.figures)
        keys.insert(key);
    for (const auto& [key, figure] : byKousyu.figures)
        keys.insert(key);
    ASSERT_GT(keys.size(), 50u) << byPart.messages.join(QLatin1Char('\n')).toStdString() << "\n"
                                << byKousyu.messages.join(QLatin1Char('\n')).toStdString();
    for (const ItemKey& key : keys) {
        const auto part = byPart.figures.find(key);
        const auto kousyu = byKousyu.figures.find(key);
        const QString partText = part == byPart.figures.end() ? QStringLiteral("(none)") : part->second;
        const QString kousyuText = kousyu == byKousyu.figures.end() ? QStringLiteral("(none)") : kousyu->second;
        EXPECT_EQ(partText.toStdString(), kousyuText.toStdString()) << Describe(key);
    }
    EXPECT_FALSE(byPart.leftOut.empty());
    EXPECT_EQ(byPart.leftOut, byKousyu.leftOut);

    // A second run of each, the work-type store kept from the first, gives the same texts.
    const QStringList firstLines = SyukeiKousyuLines(SyukeiKousyuList);
    const Totals again = ByKousyu();
    EXPECT_EQ(SyukeiKousyuLines(SyukeiKousyuList), firstLines);
    EXPECT_EQ(again.figures, byKousyu.figures);
    EXPECT_EQ(ByPart().figures, byPart.figures);
}

} // namespace

TEST(TotalsAgree, EveryItemOfBothTotalsOverGeneratedStores)
{
    tvtest::TestRoot root;
    for (quint32 seed : {1u, 2u, 3u, 20240611u}) {
        SCOPED_TRACE(seed);
        qtytest::GenerateTotalsStore(seed);
        ASSERT_NO_FATAL_FAILURE(StoreListFiles());
        ASSERT_NO_FATAL_FAILURE(ExpectBothTotalsAgree());
    }
}

// The seeds the totals by part read by a compartment's name or by its joined
// "count*multiplier" text: a deleted compartment before a live one of its name, two live
// compartments of one name, a count and a drawing multiplier "2*3".
TEST(TotalsAgree, NamesakeCompartmentsAndJoinedCounts)
{
    tvtest::TestRoot root;
    for (quint32 seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        qtytest::GenerateTotalsStore(seed, qtytest::TotalsSeeds{true, true, true});
        ASSERT_NO_FATAL_FAILURE(StoreListFiles());
        ASSERT_NO_FATAL_FAILURE(ExpectBothTotalsAgree());
    }
}

// Area elements and partition lines counted as a file may hold them: both totals multiply
// by the same counts and leave out, and name, the same elements.
TEST(TotalsAgree, ElementCountsAsAFileMayHoldThem)
{
    tvtest::TestRoot root;
    for (quint32 seed : {1u, 3u}) {
        SCOPED_TRACE(seed);
        qtytest::TotalsSeeds seeds;
        seeds.elementCounts = true;
        qtytest::GenerateTotalsStore(seed, seeds);
        ASSERT_NO_FATAL_FAILURE(StoreListFiles());
        ASSERT_NO_FATAL_FAILURE(ExpectBothTotalsAgree());
        // Elements are named with the multipliers and counts the totals can't multiply by.
        bool elementsNamed = false;
        for (const QString& m : ByKousyu().messages)
            elementsNamed = elementsNamed
                            || (m.startsWith(QStringLiteral("倍数またはヶ所が")) && m.contains(QStringLiteral("（要素")));
        EXPECT_TRUE(elementsNamed);
    }
}

// What only a file edited by hand holds, which the two totals took apart: an object part no
// window traces (39), an object part's element inside a compartment, a fitting row filed
// under a work type only the fitting settings list. Each is counted alike by both, or by
// neither.
TEST(TotalsAgree, RecordsOnlyAFileEditedByHandHolds)
{
    tvtest::TestRoot root;
    const QStringList kinds{QStringLiteral("塗装"), QStringLiteral("硝子"), qtytest::kStrayKousyu};
    ASSERT_TRUE(WriteTextLines(TreePath({QStringLiteral("set"), QStringLiteral("TateguKousyu.ini")}), kinds));
    for (quint32 seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        qtytest::TotalsSeeds seeds;
        seeds.strayRecords = true;
        qtytest::GenerateTotalsStore(seed, seeds);
        ASSERT_NO_FATAL_FAILURE(StoreListFiles());
        ASSERT_NO_FATAL_FAILURE(ExpectBothTotalsAgree());
        bool part39 = false;
        bool curtain = false;
        for (const SyukeiKousyuRec& k : std::as_const(SyukeiKousyuList))
            for (const SyukeiItemRec& item : k.Items) {
                part39 = part39 || item.Name.startsWith(QStringLiteral("P39S"));
                curtain = curtain || (k.Kousyu == qtytest::kStrayKousyu && !ReadsAsZero(item.Suryo));
            }
        EXPECT_TRUE(part39);
        EXPECT_TRUE(curtain);
    }
}

// The record groups behind GetBuiRecIndexes and FindKukakuIndex: the same records as a
// scan of the whole store, and never the groups of a store that has changed since.
#include "common/testroot.h"
#include "records_fixture.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/queries.h"
#include "store/recordgroups.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace tv;
using storetest::Rec;

namespace {

// The records as the queries would find them by looking at every record.
QList<int> ScanBuiRecIndexes(int part, const QString& zumenNo)
{
    // The reference answer: status and drawing text are compared exactly, and the part is read
    // with ReadStoredInt within qint16 bounds. Whatever code text that reads as the part ("21.4",
    // "021", " -1 ") is matched, and "40000" matches no part.
    QList<int> out;
    for (int i = 0; i < MainDList.size(); ++i) {
        const MainDRec& r = MainDList.at(i);
        int code = 0;
        if (r.Status == kStatusAlive && r.ZumenNo == zumenNo
            && ReadStoredInt(r.BuiCode, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), code)
            && code == part)
            out.append(i);
    }
    return out;
}

int ScanKukakuIndex(const QString& name)
{
    // First alive record with exactly this name, or -1.
    for (int i = 0; i < MainDList.size(); ++i)
        if (MainDList.at(i).Status == kStatusAlive && MainDList.at(i).Name == name)
            return i;
    return -1;
}

// Every drawing, part and name the store holds (and a few it does not) asked of the
// queries and compared with the scan.
void ExpectQueriesMatchTheStore(const char* when)
{
    // Drawings and names no record holds, including the empty text, are asked too, so misses are
    // compared as well. Parts -3 to 40 and 30000 cover codes with and without records.
    SCOPED_TRACE(when);
    QSet<QString> drawings{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9"), QString()};
    QSet<QString> names{QStringLiteral("1:none"), QString()};
    for (const MainDRec& r : std::as_const(MainDList)) {
        drawings.insert(r.ZumenNo);
        names.insert(r.Name);
    }
    for (const QString& z : drawings)
        for (int part = -3; part <= 40; ++part)
            EXPECT_EQ(GetBuiRecIndexes(part, z), ScanBuiRecIndexes(part, z))
                << "drawing " << z.toStdString() << " part " << part;
    EXPECT_EQ(GetBuiRecIndexes(30000, QStringLiteral("1")), ScanBuiRecIndexes(30000, QStringLiteral("1")));
    for (const QString& n : names)
        EXPECT_EQ(FindKukakuIndex(n), ScanKukakuIndex(n)) << n.toStdString();
}

QList<MainDRec> VariedStore()
{
    // Each record differs from a plain one in a single way the groups must treat as the scan does:
    // the case of the status, blanks in the drawing text, or a code text that reads as a number in
    // another form or not at all.
    return {
        Rec("alive", "1", "1:洋室", "-1"),
        Rec("del", "1", "1:和室", "-1"),
        Rec("alive", "1", "1:和室", "-1"),
        Rec("alive", "1", "1:和室", " -1 "),
        Rec("alive", "2", "Beam", "21"),
        Rec("alive", "2", "Beam", "21.4"),   // read as 21
        Rec("alive", "2", "Beam", "021"),
        Rec("alive", "1", "SubLine", "-2"),
        Rec("dell", "1", "Scale", "12"),
        Rec("Alive", "1", "Scale", "12"),    // not "alive"
        Rec("alive", " 1", "1:廊下", "-1"),  // another drawing text
        Rec("alive", "1", "odd", "x"),
        Rec("alive", "1", "big", "40000"),   // outside 16 bits: no part
        Rec("alive", "1", "empty", ""),
        Rec("alive", "2", "2:洋室", "-1"),
    };
}

} // namespace

TEST(RecordGroups, FindTheRecordsAScanOfTheStoreFinds)
{
    MainDList = VariedStore();
    ExpectQueriesMatchTheStore("a store of every kind of record");
    EXPECT_EQ(GetBuiRecIndexes(-1, QStringLiteral("1")), (QList<int>{0, 2, 3}));
    EXPECT_EQ(GetBuiRecIndexes(21, QStringLiteral("2")), (QList<int>{4, 5, 6}));
    EXPECT_EQ(FindKukakuIndex(QStringLiteral("1:和室")), 2);
    // Both group lookups hold alive records only. Drawing 1 has two Scale records, one "dell" and
    // one "Alive", and neither is listed.
    EXPECT_EQ(StoreGroups().OfName(QStringLiteral("Beam")), (QList<int>{4, 5, 6}));
    EXPECT_EQ(StoreGroups().OfDrawingName(QStringLiteral("1"), QStringLiteral("Scale")), QList<int>{});
    EXPECT_EQ(StoreGroups().OfDrawingName(QStringLiteral("2"), QStringLiteral("2:洋室")), QList<int>{14});
    MainDList.clear();
    ExpectQueriesMatchTheStore("the empty store");
}

TEST(RecordGroups, EveryChangeOfTheStoreIsSeenByTheNextQuery)
{
    // A temporary root whose work file holds two alive records in drawing 3; the change list later
    // reads it back with LoadMainData.
    tvtest::TestRoot root;
    root.writeLines(QStringLiteral("WorkData/KariSave-1.txt"),
                    {QStringLiteral("ZZ01,MainD,3,alive,内装,3:書斎,-1,"),
                     QStringLiteral("ZZ01,MainD,3,alive,内装,Beam,21,")});
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Captured by reference in two of the changes, so it must outlive the list.
    QList<MainDRec> snapshot;
    const QList<Change> changes = {
        {"a record deleted in place", [] { MainDList[0].Status = QStringLiteral("del"); }},
        {"a record brought back", [] { MainDList[1].Status = QStringLiteral("alive"); }},
        {"a record moved to another drawing", [] { MainDList[4].ZumenNo = QStringLiteral("1"); }},
        {"a part code rewritten", [] { MainDList[7].BuiCode = QStringLiteral("21"); }},
        {"a compartment renamed", [] { MainDList[2].Name = QStringLiteral("1:洋室"); }},
        {"a record appended", [] { MainDList.append(Rec("alive", "1", "1:洋室", "-1")); }},
        {"a record through a reference", [] {
             // An edit through a held reference keeps the store's size unchanged, so the groups
             // must notice in-place field changes and not only assignment or resizing.
             MainDRec& r = MainDList[5];
             r.BuiCode = QStringLiteral("6");
         }},
        {"the store taken for an undo, then changed", [&] {
             snapshot = MainDList;
             MainDList[0].Status = QStringLiteral("alive");
         }},
        {"the undo", [&] { MainDList = snapshot; }},
        {"the store emptied", [] { MainDList.clear(); }},
        {"the store refilled", [] { MainDList = VariedStore(); }},
        {"the store loaded from its work file", [] {
             ASSERT_TRUE(LoadMainData());
             EXPECT_EQ(FindKukakuIndex(QStringLiteral("3:書斎")), 0);
             EXPECT_EQ(GetBuiRecIndexes(21, QStringLiteral("3")), QList<int>{1});
         }},
        {"the store replaced by an equal store", [] { MainDList = VariedStore(); }},
    };
    MainDList = VariedStore();
    // The first check builds groups for the current store, and the second, after the change, shows
    // they are not reused once the store differs. The last change swaps in an equal store.
    for (const Change& c : changes) {
        ExpectQueriesMatchTheStore(c.what);  // the groups of the store before the change
        c.apply();
        ExpectQueriesMatchTheStore(c.what);
    }
    // Leaves the store empty for later tests.
    MainDList.clear();
}

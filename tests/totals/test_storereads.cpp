// The windows that compute quantities read the element store without copying it: the
// record groups share the store's buffers, and a read through a non-const access would
// copy the whole store, drop the groups and leave the run's batch, so that every later
// call of the run scanned and copied the store again.
#include "common/testroot.h"
#include "quantity/examples_fixture.h"
#include "platform/grid.h"
#include "reports/keisansyo.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/tategu.h"
#include "store/zumen.h"
#include "totals/suryolist.h"
#include "totals/suryopict.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyu.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace tv;
using tvtest::TestRoot;

TEST(StoreReads, QuantityWindowsLeaveTheStoreInItsBuffer)
{
    TestRoot root;
    // The project with rooms, openings, partitions and fittings.
    ASSERT_NO_FATAL_FAILURE(qtytest::LoadExamples(root));
    ASSERT_FALSE(MainDList.isEmpty());
    struct Run {
        const char* what;
        std::function<void()> run;
    };
    const QList<Run> runs = {
        {"the totals by part through every part of every option and the fittings",
         [] {
             SyukeiForm f(nullptr);
             f.CmdGd_Click(4);
             for (int option = 0; option < 2; ++option) {
                 f.BunruiOp_Click(option);
                 for (int row = 0; row < f.BuiList->count(); ++row) {
                     f.BuiList->setCurrentRow(row);
                     EXPECT_GT(f.HyojiGrid->cols(), 3) << option << " " << row;
                 }
             }
             f.BunruiOp_Click(2);
             EXPECT_GT(f.HyojiGrid->cols(), 3);
         }},
        {"the calculation sheet of both options",
         [] {
             for (quint8 mode : {quint8(0), quint8(1)}) {
                 MakeKeisanSyoKeys(mode);
                 BuildKeisanSyo(mode);
             }
             EXPECT_FALSE(KeisanSyoList.isEmpty());
         }},
        {"the totals by work type", [] { RunSyukeiKousyu(BuildSekisanKousyuList()); }},
        {"the quantity list and its preview of every part on drawing 1",
         [] {
             const QString zn = QStringLiteral("1");
             const QStringList keys = SuryoKukakuKeys(zn, kKindNaisou);
             ASSERT_FALSE(keys.isEmpty());
             QList<int> recs;
             for (const QString& key : keys)
                 recs.append(FindKukakuIndex(key));
             for (qint16 part = 0; part < 40; ++part) {
                 quint8 missing = 0;
                 SuryoListLines(part, CalcSuryoListRows(part, zn, recs, missing));
                 SuryoPictInput in;
                 in.part = part;
                 in.zumenNo = zn;
                 in.kukakuText = keys.first();
                 in.kukakuSelected = true;
                 in.title = BuiName(part);
                 in.widthTwips = 6000;
                 in.heightTwips = 4000;
                 BuildSuryoPict(in);
             }
         }},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        GetBuiRecIndexes(-1, QStringLiteral("1"));  // the groups, sharing the store
        const MainDRec* before = MainDList.constData();
        r.run();
        EXPECT_EQ(MainDList.constData(), before);
    }
}

// Compartments of one name: the copies of a room take names of their own, and two live
// records of one name (as an older file may hold) are each shown once, with their own
// count, by the totals by part, the totals by work type, the quantity list and its send
// sheet.
#include "../quantity/engine_fixture.h"
#include "common/testroot.h"
#include "editor/edit/placement.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/tategu.h"
#include "store/zumen.h"
#include "totals/suryoform.h"
#include "totals/suryolist.h"
#include "totals/suryopict.h"
#include "totals/syukeiform.h"
#include "totals/syukeikousyu.h"
#include "totals/syukeitable.h"
#include "totals/totals_fixture.h"

#include <QListWidget>

#include <algorithm>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using totalstest::Items;
using totalstest::Row;
using totalstest::ReloadStore;
using qtytest::RectArea;
using qtytest::Record;
using qtytest::ScaleRecord;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kFloor = S("フローリング:t12");

// The item set of the floors, as the windows load it from the file.
void WriteItemSets(const tvtest::TestRoot& root)
{
    root.writeLines(S("List/KoumokuData.ini"),
                    {S("ZZKD,KoumokuDM,13,1"), S("ZZKD,KoumokuDD,フローリング:t12･内装･m2･･平面積･")});
    ASSERT_TRUE(LoadKoumokuData(0));
}

// A room of drawing 1 with a w by h m floor.
MainDRec Room(const QString& name, float w, float h, const QString& kasyo)
{
    MainDRec r = Record(S("1"), name, kasyo);
    r.Areas.append(RectArea(13, 0, 0, w, h, 1));
    return r;
}

// The room's outline, w by h from the origin, as the trace editor stores it.
void AddOutline(MainDRec& r, float w, float h)
{
    const float corners[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
        ElemRec side;
        side.Status = S("1");
        side.BuiCode = S("-1");
        side.Coords = QStringList{QString::number(corners[k][0]), QString::number(corners[k][1]),
                                  QString::number(corners[k + 1][0]), QString::number(corners[k + 1][1])}
                          .join(qtytest::kSep);
        r.Lines.append(side);
    }
}

void StartStore()
{
    qtytest::ClearStore();
    TateguDataList.clear();
    CurKind = kKindNaisou;
    MainDList.append(ScaleRecord(S("1"), S("1000")));
    ZumenList[0].Name = S("1F");
}

// The totals by part of the floors over every compartment, as the window shows them: the
// table rows (label, multiplier, floor) and the column total.
QStringList PartTotals(QString& total)
{
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);
    const QStringList parts = Items(f.BuiList);
    f.BuiList->setCurrentRow(parts.indexOf(BuiName(13)));
    const Grid& g = *f.HyojiGrid;
    QStringList rows;
    for (int r = kSyukeiFirstRow; r < g.rows(); ++r)
        rows.append(Row(g, r));
    total = g.textMatrix(3, 3);
    return rows;
}

// The totals by work type of the floor item.
QString WorkTypeTotal()
{
    SyukeiKousyuList.clear();
    EXPECT_TRUE(RunSyukeiKousyu(BuildSekisanKousyuList()));
    for (const SyukeiKousyuRec& k : SyukeiKousyuList)
        for (const SyukeiItemRec& item : k.Items)
            if (item.Name == S("フローリング"))
                return item.Suryo;
    return QString();
}

// The quantity list's term lines as "compartment|formula|quantity".
QStringList TermLines(const SuryoForm& f)
{
    QStringList out;
    for (const SuryoListLine& l : f.shownLines())
        if (!l.isTotal())
            out.append(l.Cells[ListColKukaku] + QLatin1Char('|') + l.Cells[ListColFormula] + QLatin1Char('|')
                       + l.Cells[ListColSuryo]);
    return out;
}

void Click(SuryoForm& f, int row)
{
    f.KukakuNameList_MouseDown();
    f.KukakuNameList->setCurrentRow(row, QItemSelectionModel::Toggle);
}

} // namespace

// Room A (a 10 by 5 m floor, counted twice) copied twice within its drawing, and the
// first copy copied again; the second copy is counted three times. Every copy has a name of
// its own, and both totals count each once: 50 x (2 + 2 + 3 + 2).
TEST(SameName, CopiesOfARoomAreNamedApartAndCountedOnceEach)
{
    tvtest::TestRoot root;
    StartStore();
    MainDList.append(Room(S("1:A"), 10, 5, S("2")));
    WriteItemSets(root);
    MessageScript script;
    int refused = 0;
    PlaceCopyKukaku(S("1"), 1, 20, 0, 0, 0, 1, 0, 0, refused, PlaceView{});
    PlaceCopyKukaku(S("1"), 1, 40, 0, 0, 0, 1, 0, 0, refused, PlaceView{});
    PlaceCopyKukaku(S("1"), 2, 0, 20, 0, 0, 1, 0, 0, refused, PlaceView{});
    ASSERT_EQ(refused, 0);
    ASSERT_EQ(MainDList.size(), 5);
    EXPECT_EQ(MainDList[2].Name, S("1:A-2"));
    EXPECT_EQ(MainDList[3].Name, S("1:A-3"));
    EXPECT_EQ(MainDList[4].Name, S("1:A-2-2"));
    MainDList[3].Kasyo = S("3");

    QString total;
    EXPECT_EQ(PartTotals(total), (QStringList{"1:A|2*1||100.00", "1:A-2|2*1||100.00",
                                              "1:A-2-2|2*1||100.00", "1:A-3|3*1||150.00"}));
    EXPECT_EQ(total, S("450.00"));
    EXPECT_EQ(WorkTypeTotal(), S("450.00"));

    SuryoForm list(nullptr, 13, S("1"));
    EXPECT_EQ(Items(list.KukakuNameList), (QStringList{"1:A", "1:A-2", "1:A-3", "1:A-2-2"}));
    list.CmdGd_Click(3);
    EXPECT_EQ(TermLines(list), (QStringList{"1:A|10.00*5.00|50.00", "1:A-2|10.00*5.00|50.00",
                                            "1:A-3|10.00*5.00|50.00", "1:A-2-2|10.00*5.00|50.00"}));
    EXPECT_TRUE(script.messages.isEmpty());
}

// A stored project with two live rooms named 1:A (10 by 5 m counted twice, 4 by 5 m counted
// three times) and a room 1:B (2 by 3 m), with a 1:A counted five times deleted before them.
// Nothing is renamed when it is read; every window shows each live room once, with its own
// count, and the deleted one gives its count to none.
TEST(SameName, TwoLiveRoomsOfOneNameAreEachShownOnceWithTheirOwnCount)
{
    tvtest::TestRoot root;
    StartStore();
    MainDList.append(Room(S("1:A"), 10, 5, S("2")));
    MainDList.append(Room(S("1:A"), 4, 5, S("3")));
    MainDList.append(Room(S("1:B"), 2, 3, QString()));
    ASSERT_NO_FATAL_FAILURE(ReloadStore());
    WriteItemSets(root);
    ASSERT_EQ(MainDList.size(), 4);
    for (int i : {1, 2})
        EXPECT_EQ(MainDList[i].Name, S("1:A"));
    MainDRec gone = Room(S("1:A"), 9, 9, S("5"));
    gone.Status = S("del");
    MainDList.insert(1, gone);
    MessageScript script;

    QString total;
    EXPECT_EQ(PartTotals(total), (QStringList{"1:A|2*1||100.00", "1:A|3*1||60.00", "1:B|1||6.00"}));
    EXPECT_EQ(total, S("166.00"));
    EXPECT_EQ(WorkTypeTotal(), S("166.00"));

    // The quantity list: an entry per live room; each lists its own floor.
    SuryoForm list(nullptr, 13, S("1"));
    EXPECT_EQ(Items(list.KukakuNameList), (QStringList{"1:A", "1:A", "1:B"}));
    Click(list, 1);
    EXPECT_EQ(TermLines(list), QStringList{"1:A|4.00*5.00|20.00"});
    Click(list, 0);
    EXPECT_EQ(TermLines(list), (QStringList{"1:A|10.00*5.00|50.00", "1:A|4.00*5.00|20.00"}));

    // The send sheet takes the current entry's room.
    list.KukakuNameList->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    list.CmdGd_Click(7);
    list.CmdGd_Click(6);
    const QString sheet = list.SendMoxAllGrid->clipText(1, 1, 1000, 27);
    EXPECT_TRUE(sheet.contains(S("4.00*5.00"))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(S("10.00*5.00"))) << sheet.toStdString();
    EXPECT_TRUE(script.messages.isEmpty());
}

// Two live rooms 1:A, 10 by 5 m then 4 by 5 m: the quantity list's preview of each entry
// draws that entry's own room, never the first of its name.
TEST(SameName, ThePreviewOfAnEntryDrawsItsOwnRoom)
{
    tvtest::TestRoot root;
    StartStore();
    const float sizes[2][2] = {{10, 5}, {4, 5}};
    for (const auto& size : sizes) {
        MainDRec r = Room(S("1:A"), size[0], size[1], QString());
        AddOutline(r, size[0], size[1]);
        MainDList.append(r);
    }
    WriteItemSets(root);
    MessageScript script;
    SuryoForm list(nullptr, 13, S("1"));
    ASSERT_EQ(Items(list.KukakuNameList), (QStringList{"1:A", "1:A"}));
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        list.CmdGd_Click(4);  // 選択解除
        Click(list, row);
        const SuryoPictScene& scene = list.pictScene();
        ASSERT_TRUE(scene.drawn);
        // The drawn floor's extent, in the picture's millimetres.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const SuryoPictOp& op : scene.ops) {
            if (op.kind != SuryoPictOp::Line)
                continue;
            minX = std::min({minX, op.x1, op.x2});
            maxX = std::max({maxX, op.x1, op.x2});
            minY = std::min({minY, op.y1, op.y2});
            maxY = std::max({maxY, op.y1, op.y2});
        }
        ASSERT_GT(maxY - minY, 0.0f);
        EXPECT_NEAR((maxX - minX) / (maxY - minY), sizes[row][0] / sizes[row][1], 0.02);
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

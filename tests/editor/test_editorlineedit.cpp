// Cut, split and join of traced lines, the parallel move of a compartment side, the run of
// connected lines, the whole-drawing move and the commands that open a dialog or window.
#include "editor_fixture.h"
#include "app/startup.h"
#include "editor/dialogs/inpbaisuform.h"
#include "editor/dialogs/inptategulistform.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/edit/commands.h"
#include "editor/edit/commit.h"
#include "editor/edit/lineedit.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

using namespace tv;

namespace {

// Tail of an item tuple: appended after a part code and a value it makes a second whole tuple for
// one line, so the cut test can check that every tuple goes to the new half, not only the first.
const QString kTail = QStringLiteral("･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
// Shown when a command needs a selected element and the selection holds none; the rename,
// deduction-target and addition tests expect it.
const QString kNoSel = QStringLiteral("先に要素を選択してください。");
// Shown when a dialog is left without an answer; the rename and the whole-drawing move report it.
const QString kCancelled = QStringLiteral("キャンセルされました。");
// Shown when the join tool's two picks do not make one straight run, including when one line is
// picked twice.
const QString kNotJoined = QStringLiteral("連続した線のみ結合できます。");

// Builds a line element of the given part with coordinates "x1･y1･x2･y2", label position "0:0" and
// one fresh item tuple of that part with value "0"; part "14" is the one the length-line tools in
// these tests use.
ElemRec Line(const QString& coords, const QString& part = QStringLiteral("14"))
{
    return NewLineElem(part, coords, QStringLiteral("0:0"), NewKoumokuTuple(part, QStringLiteral("0")));
}

// Builds a group record on the given drawing with the given name, passing "-1" as NewGroupRecord's
// third argument; each test fills its Info, Lines, Areas and Dots as it needs.
MainDRec Record(const QString& zumenNo, const QString& name = QStringLiteral("1:R"))
{
    MainDRec r = NewGroupRecord(zumenNo, name, QStringLiteral("-1"));
    return r;
}

// --- Routines over the store -------------------------------------------------------------

class LineEditStore : public ::testing::Test {
protected:
    // Saves the three globals the store routines read and sets both zooms to 200, so distances in
    // drawing units do not depend on what an earlier test left.
    void SetUp() override
    {
        saved_ = {BaseZoom, CurZoom, CurScale};
        BaseZoom = 200.0f;
        CurZoom = 200.0f;
    }
    // Restores all three, CurScale included though SetUp leaves it alone, so whatever a test
    // leaves in them does not reach the next test.
    void TearDown() override
    {
        BaseZoom = saved_[0];
        CurZoom = saved_[1];
        CurScale = saved_[2];
    }
    // Held in the order BaseZoom, CurZoom, CurScale, which SetUp writes and TearDown reads back.
    std::array<float, 3> saved_{};
};

// MakeJoinedLine reads the first two entries of a selection, writes the joined line's coordinates
// and clears ok when the pair can't be joined; a join runs from one far end to the other.
TEST_F(LineEditStore, JoinPairings)
{
    struct Case {
        const char* a;
        const char* b;
        bool ok;
        const char* joined;
    };
    // Third case worked: A runs 50,20 to 80,20 and B runs 20,20 to 50,20, so the shared point is
    // A's start and the join goes from A's far end 80,20 to B's far end 20,20. The last case
    // differs by only 0.8 degrees across the 0/360 wrap and is still refused.
    const Case cases[] = {
        // Drawn towards each other: the two far ends (A's start, B's start).
        {"20･20･50･20", "80･20･50･20", true, "20･20･80･20"},
        // B continues A.
        {"20･20･50･20", "50･20･80･20", true, "20･20･80･20"},
        // B before A, both the same way.
        {"50･20･80･20", "20･20･50･20", true, "80･20･20･20"},
        // A right angle.
        {"20･20･50･20", "50･20･50･60", false, nullptr},
        // No shared end.
        {"20･20･50･20", "60･20･80･20", false, nullptr},
        // 359.4 degrees and 0.2 degrees are not the same direction.
        {"0･0･100･1.047", "100･1.047･200･0.698", false, nullptr},
    };
    // Each case starts from a fresh one-record store, so a join in one case can't change the lines
    // of the next.
    for (const Case& c : cases) {
        MainStore data{Record(QStringLiteral("1"))};
        data[0].Lines = {Line(QString::fromUtf8(c.a)), Line(QString::fromUtf8(c.b))};
        QString coords;
        // ok starts true, so a refusal shows only if MakeJoinedLine clears it.
        bool ok = true;
        MakeJoinedLine(data, {SelLineRec{0, 0, 0}, SelLineRec{0, 1, 0}}, coords, ok);
        EXPECT_EQ(ok, c.ok) << c.a << " + " << c.b;
        // Coordinates are checked only for joins; after a refusal the test leaves them unchecked.
        if (c.joined) {
            EXPECT_EQ(coords, QString::fromUtf8(c.joined)) << c.a << " + " << c.b;
        }
    }
    // A freed entry among the first two, or a single line, is not a pair.
    MainStore data{Record(QStringLiteral("1"))};
    data[0].Lines = {Line(QStringLiteral("20･20･50･20")), Line(QStringLiteral("50･20･80･20"))};
    QString coords;
    bool ok = true;
    // A MainIdx of -1 marks the freed entry; the two lines themselves would join, so the refusal
    // comes from the entry alone.
    MakeJoinedLine(data, {SelLineRec{-1, 0, 0}, SelLineRec{0, 1, 0}}, coords, ok);
    EXPECT_FALSE(ok);
    // Reset so the single-line call has to clear ok itself.
    ok = true;
    MakeJoinedLine(data, {SelLineRec{0, 0, 0}}, coords, ok);
    EXPECT_FALSE(ok);
}

TEST_F(LineEditStore, CutSplitsAtThePointAndKeepsTheTuples)
{
    MainStore data{Record(QStringLiteral("1"))};
    ElemRec l = Line(QStringLiteral("20･20･80･20"));
    l.Value = QStringLiteral("2400");
    // A second tuple, so the copy of the whole item list is checked and not only its first tuple.
    l.KoumokuList.append(QStringLiteral("15･3") + kTail);
    data[0].Lines = {Line(QStringLiteral("0･0･10･0")), l};
    ASSERT_TRUE(CutLineAt(data, 0, 1, QStringLiteral("1"), {40, 20}));
    ASSERT_EQ(data[0].Lines.size(), 3);
    EXPECT_EQ(data[0].Lines[1].Coords, QStringLiteral("20･20･40･20"));
    EXPECT_EQ(data[0].Lines[2].Coords, QStringLiteral("40･20･80･20"));
    EXPECT_EQ(data[0].Lines[2].KoumokuList, l.KoumokuList);
    EXPECT_EQ(data[0].Lines[2].Value, QStringLiteral("2400"));
    EXPECT_EQ(data[0].Lines[2].BuiCode, l.BuiCode);

    // Only a live record of the drawing is cut.
    const QList<MainDRec> before = data;
    // A wrong drawing, a record with status "del", and a line index past the three lines each
    // return false and leave the line count as the snapshot holds it.
    EXPECT_FALSE(CutLineAt(data, 0, 1, QStringLiteral("2"), {30, 20}));
    data[0].Status = QStringLiteral("del");
    EXPECT_FALSE(CutLineAt(data, 0, 1, QStringLiteral("1"), {30, 20}));
    data[0].Status = kStatusAlive;
    EXPECT_FALSE(CutLineAt(data, 0, 7, QStringLiteral("1"), {30, 20}));
    EXPECT_EQ(data[0].Lines.size(), before[0].Lines.size());
    // The status word is read without regard to case.
    data[0].Status = QStringLiteral("ALIVE");
    EXPECT_TRUE(CutLineAt(data, 0, 1, QStringLiteral("1"), {30, 20}));
    EXPECT_EQ(data[0].Lines[1].Coords, QStringLiteral("20･20･30･20"));
}

// The rectangle 0..100 x 0..60 (drawing units, 10 mm each) with its four edge lines, a
// length line ending on the side x = 100, and a short line.
QList<MainDRec> DeformRoom()
{
    // Info[3] and Info[4] hold the outline's x and y lists, closed by repeating the first point;
    // Info[5] and Info[6] hold the label point that the deform test expects to stay.
    MainStore data{Record(QStringLiteral("1"))};
    MainDRec& r = data[0];
    r.Info[3] = QStringLiteral("0･100･100･0･0");
    r.Info[4] = QStringLiteral("0･0･60･60･0");
    r.Info[5] = QStringLiteral("50");
    r.Info[6] = QStringLiteral("30");
    r.Lines = {Line(QStringLiteral("0･0･100･0"), QStringLiteral("-1")),
               Line(QStringLiteral("100･0･100･60"), QStringLiteral("-1")),
               Line(QStringLiteral("100･60･0･60"), QStringLiteral("-1")),
               Line(QStringLiteral("0･60･0･0"), QStringLiteral("-1")),
               Line(QStringLiteral("20･30･100･30")),
               Line(QStringLiteral("99.9･10･99.9･50")),
               Line(QStringLiteral("10･10･11･10")),
               Line(QStringLiteral("99.9･1･100.1･3"))};
    return data;
}

// The band around the side x = 100 as the tracker hands it over (0.15 either side at zoom 200).
std::array<SegRec, 2> SideGuide()
{
    // Two guides, at x = 100.15 and x = 99.85, each spanning the side's y range 0 to 60; the side
    // between them is the one DeformKukakuSide moves.
    return {SegRec{100.15f, 0, 100.15f, 60}, SegRec{99.85f, 0, 99.85f, 60}};
}

TEST_F(LineEditStore, DeformMovesTheSideAndWhatEndsOnIt)
{
    MainStore data = DeformRoom();
    ASSERT_EQ(DeformKukakuSide(data, 0, SideGuide(), 20, 0, 10), DeformResult::Done);
    const MainDRec& r = data[0];
    EXPECT_EQ(r.Info[3], QStringLiteral("0･120･120･0･0"));
    EXPECT_EQ(r.Info[4], QStringLiteral("0･0･60･60･0"));
    EXPECT_EQ(r.Lines[0].Coords, QStringLiteral("0･0･120･0"));
    EXPECT_EQ(r.Lines[1].Coords, QStringLiteral("120･0･120･60"));
    EXPECT_EQ(r.Lines[2].Coords, QStringLiteral("120･60･0･60"));
    EXPECT_EQ(r.Lines[3].Coords, QStringLiteral("0･60･0･0"));
    EXPECT_EQ(r.Lines[4].Coords, QStringLiteral("20･30･120･30"));
    // Inside the band and across its diagonal: moves with the side.
    EXPECT_EQ(r.Lines[5].Coords, QStringLiteral("119.9･10･119.9･50"));
    // Inside the band, reaching neither a guide nor the diagonal: stays.
    EXPECT_EQ(r.Lines[7].Coords, QStringLiteral("99.9･1･100.1･3"));
    EXPECT_EQ(r.Lines[7].Status, kElemLive);
    // Shorter than 20 mm: marked, coordinates kept.
    EXPECT_EQ(r.Lines[6].Status, QStringLiteral("-1"));
    EXPECT_EQ(r.Lines[6].Coords, QStringLiteral("10･10･11･10"));
    // The label point stays.
    EXPECT_EQ(r.Info[5], QStringLiteral("50"));
    EXPECT_EQ(r.Info[6], QStringLiteral("30"));
}

// A move of -97 leaves the side at x = 3, which is 3 units or 30 mm from x = 0 and allowed; -98
// leaves 20 mm, so TooShort comes back with the outline, coordinates and statuses all as before.
TEST_F(LineEditStore, DeformRefusesSidesShorterThanThirtyMillimetres)
{
    MainStore data = DeformRoom();
    ASSERT_EQ(DeformKukakuSide(data, 0, SideGuide(), -97, 0, 10), DeformResult::Done);
    EXPECT_EQ(data[0].Info[3], QStringLiteral("0･3･3･0･0"));

    data = DeformRoom();
    const QList<MainDRec> before = data;
    EXPECT_EQ(DeformKukakuSide(data, 0, SideGuide(), -98, 0, 10), DeformResult::TooShort);
    EXPECT_EQ(data[0].Info[3], before[0].Info[3]);
    for (int i = 0; i < data[0].Lines.size(); ++i) {
        EXPECT_EQ(data[0].Lines[i].Coords, before[0].Lines[i].Coords);
        EXPECT_EQ(data[0].Lines[i].Status, before[0].Lines[i].Status);
    }
    // A record index of -1, or 5 in a store of one record, gives Nothing.
    EXPECT_EQ(DeformKukakuSide(data, -1, SideGuide(), 20, 0, 10), DeformResult::Nothing);
    EXPECT_EQ(DeformKukakuSide(data, 5, SideGuide(), 20, 0, 10), DeformResult::Nothing);
}

TEST_F(LineEditStore, DeformLeavesACollinearSideBeyondTheBand)
{
    // An L-shaped outline whose side x = 100 (y 0..30) has a collinear neighbour beyond a
    // notch: 0,0 100,0 100,30 120,30 120,40 100,40 100,60 0,60.
    MainStore data{Record(QStringLiteral("1"))};
    // Points 1 and 2 (x 100 at y 0 and 30) lie on the guided side; points 5 and 6 share x = 100
    // but lie at y 40 and 60, beyond the guides' y range 0..30.
    data[0].Info[3] = QStringLiteral("0･100･100･120･120･100･100･0･0");
    data[0].Info[4] = QStringLiteral("0･0･30･30･40･40･60･60･0");
    const std::array<SegRec, 2> guide{SegRec{100.15f, 0, 100.15f, 30}, SegRec{99.85f, 0, 99.85f, 30}};
    // A move of 10 changes only points 1 and 2, to 110; the notch's 120s and the far 100s stay.
    ASSERT_EQ(DeformKukakuSide(data, 0, guide, 10, 0, 10), DeformResult::Done);
    EXPECT_EQ(data[0].Info[3], QStringLiteral("0･110･110･120･120･100･100･0･0"));
}

// RensenRun(store, record, start line, end line, click, part) lists the start, the end, then the
// lines walked between them. It follows from the start line's end nearer the click, only through
// live lines of the given part, and lists the end line even when the walk never reaches it.
TEST_F(LineEditStore, RensenRunFollowsFromTheClickedEnd)
{
    MainStore data{Record(QStringLiteral("1"))};
    data[0].Lines = {Line(QStringLiteral("0･0･10･0")),         // 0 start
                     Line(QStringLiteral("30･0･40･0")),        // 1 end
                     Line(QStringLiteral("20･0･10･0")),        // 2 drawn backwards
                     Line(QStringLiteral("20･0･30･0")),        // 3
                     Line(QStringLiteral("10･0･10･50"), QStringLiteral("15")),  // other part
                     Line(QStringLiteral("0･0･0･-20"))};       // 5 at the start's left end
    // Made live so that only its part "15" keeps it out of the run, though it touches 10,0.
    data[0].Lines[4].Status = kElemLive;
    // Clicked near the right end: the run goes right to the end line.
    EXPECT_EQ(RensenRun(data, 0, 0, 1, {9, 0}, QStringLiteral("14")), (QList<int>{0, 1, 2, 3}));
    // Clicked near the left end: it follows the line there and stops when nothing goes on.
    EXPECT_EQ(RensenRun(data, 0, 0, 1, {1, 0}, QStringLiteral("14")), (QList<int>{0, 1, 5}));
    // Adjacent start and end.
    EXPECT_EQ(RensenRun(data, 0, 3, 1, {29, 0}, QStringLiteral("14")), (QList<int>{3, 1}));
    // A deleted line is not followed.
    data[0].Lines[2].Status = QStringLiteral("0");
    EXPECT_EQ(RensenRun(data, 0, 0, 1, {9, 0}, QStringLiteral("14")), (QList<int>{0, 1}));
}

// ShiftZumenData(store, drawing, x mm, y mm, mm per unit, zoom ratio, pan x, pan y): at 10 mm per
// unit, 100 and -50 shift every coordinate by 10 and -5 units; the zoom ratio and pan passed leave
// no mark on the expected values.
TEST_F(LineEditStore, ShiftZumenDataMovesEveryLiveRecordOfTheDrawing)
{
    // Records 0 and 2 are live on drawing 1 and move; record 1 lies on drawing 2 and record 3 is
    // set to "del", and both stay.
    MainStore data{Record(QStringLiteral("1")), Record(QStringLiteral("2")),
                         Record(QStringLiteral("1"), QStringLiteral("Scale"))};
    data.append(Record(QStringLiteral("1")));
    data[3].Status = QStringLiteral("del");
    // Every record gets the same outline, a line with a label, an area and a dot without a label,
    // so one set of expected values serves both moved records.
    for (MainDRec& r : data.allForWriting()) {
        r.Info[3] = QStringLiteral("0･100･100");
        r.Info[4] = QStringLiteral("0･0･60");
        r.Info[5] = QStringLiteral("50");
        r.Info[6] = QStringLiteral("30");
        r.Lines = {Line(QStringLiteral("0･0･100･0"))};
        r.Lines[0].LabelPos = QStringLiteral("50:0");
        // Area coordinates hold an x list and a y list split by ":", and each list moves by its
        // own shift: 1･2･3 becomes 11･12･13 and 4･5･6 becomes -1･0･1.
        ElemRec a = Line(QStringLiteral("1･2･3:4･5･6"));
        a.LabelPos = QStringLiteral("2:5");
        r.Areas = {a};
        // A dot is one "x:y" pair: 12.5:30 becomes 22.5:25.
        ElemRec d = Line(QStringLiteral("12.5:30"));
        d.LabelPos = QString();
        r.Dots = {d};
    }
    // On record 2, Info[0] holds "10" and Info[5] is empty: the shift leaves the first as it is
    // and the empty one empty.
    data[2].Info[0] = QStringLiteral("10");
    data[2].Info[5].clear();
    // 100 mm to the right and 50 mm up at 10 mm per unit, at zoom 400 with a pan.
    CurZoom = 100.0f;
    ShiftZumenData(data, QStringLiteral("1"), 100, -50, 10, BaseZoom / CurZoom, 37, -12);
    for (int i : {0, 2}) {
        const MainDRec& r = data[i];
        EXPECT_EQ(r.Info[3], QStringLiteral("10･110･110"));
        EXPECT_EQ(r.Info[4], QStringLiteral("-5･-5･55"));
        EXPECT_EQ(r.Info[6], QStringLiteral("25"));
        EXPECT_EQ(r.Lines[0].Coords, QStringLiteral("10･-5･110･-5"));
        EXPECT_EQ(r.Lines[0].LabelPos, QStringLiteral("60:-5"));
        EXPECT_EQ(r.Areas[0].Coords, QStringLiteral("11･12･13:-1･0･1"));
        EXPECT_EQ(r.Areas[0].LabelPos, QStringLiteral("12:0"));
        EXPECT_EQ(r.Dots[0].Coords, QStringLiteral("22.5:25"));
        EXPECT_TRUE(r.Dots[0].LabelPos.isEmpty());
    }
    // Where Info[5] is set it moves from 50 to 60.
    EXPECT_EQ(data[0].Info[5], QStringLiteral("60"));
    EXPECT_TRUE(data[2].Info[5].isEmpty());
    EXPECT_EQ(data[2].Info[0], QStringLiteral("10"));
    for (int i : {1, 3})
        EXPECT_EQ(data[i].Info[3], QStringLiteral("0･100･100")) << i;

    // Without a scale nothing moves.
    const QList<MainDRec> before = data;
    // A scale of 0 mm per unit leaves every record as it was.
    ShiftZumenData(data, QStringLiteral("1"), 100, 0, 0, 1, 0, 0);
    EXPECT_EQ(data[0].Info[3], before[0].Info[3]);
}

// --- The window ------------------------------------------------------------------------------

class LineEditTest : public tvtest::EditorFixture {
protected:
    // The window tests load the item data from "editor/KoumokuData-shapes.ini" into the fixture.
    LineEditTest() : EditorFixture(QStringLiteral("editor/KoumokuData-shapes.ini")) {}
};

// lengthLines returns the index that the first given line takes in the room's Lines, so l is the
// uncut line and l + 1 is the half a cut adds.
TEST_F(LineEditTest, CutToolSplitsTheLineUnderThePointer)
{
    const int room = makeRoom();
    tool(14, 10);
    const int l = lengthLines(room, {{20, 20, 80, 20}});
    const qsizetype undo = UndoList.size();
    MessageScript script;
    // Nothing under the pointer: nothing changes.
    click(60, 50);
    EXPECT_EQ(MainDList[room].Lines.size(), l + 1);
    EXPECT_EQ(UndoList.size(), undo);
    // The cut at 40,20 adds one line and one undo copy and ends the input; UndoProc takes the room
    // back to the single 20..80 line.
    click(40, 20);
    ASSERT_EQ(MainDList[room].Lines.size(), l + 2);
    EXPECT_EQ(MainDList[room].Lines[l].Coords, QStringLiteral("20･20･40･20"));
    EXPECT_EQ(MainDList[room].Lines[l + 1].Coords, QStringLiteral("40･20･80･20"));
    EXPECT_EQ(MainDList[room].Lines[l + 1].KoumokuList, MainDList[room].Lines[l].KoumokuList);
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_TRUE(script.messages.isEmpty());
    form_->UndoProc();
    EXPECT_EQ(MainDList[room].Lines.size(), l + 1);
    EXPECT_EQ(MainDList[room].Lines[l].Coords, QStringLiteral("20･20･80･20"));
}

TEST_F(LineEditTest, CutToolCutsOnlyWhereThePointerShowsAPointOnTheLine)
{
    // Just beyond the line's end the line is still under the pointer, but no point on it
    // is: the cut must not fall back on the point an earlier move left (mid-line here).
    const int room = makeRoom();
    tool(14, 10);
    const int l = lengthLines(room, {{20, 20, 80, 20}});
    const qsizetype undo = UndoList.size();
    // The move leaves a point at 40,20; the click at 80.03 still hits the room (HitMainIdx), but
    // since no point on the line lies under it there is no cut and no undo copy.
    move(40, 20);
    click(80.03f, 20);
    EXPECT_EQ(form_->Inp.HitMainIdx, room);
    EXPECT_EQ(MainDList[room].Lines.size(), l + 1);
    EXPECT_EQ(MainDList[room].Lines[l].Coords, QStringLiteral("20･20･80･20"));
    EXPECT_EQ(UndoList.size(), undo);
}

TEST_F(LineEditTest, JoinToolJoinsTwoStraightLinesAndRefusesACorner)
{
    const int room = makeRoom();
    // Tool kind 56 on part 14 joins. Line l runs 20..50, l+1 runs 80..50 towards it, and l+2 is a
    // vertical from 50,20 to 50,60, so all three share the point 50,20.
    tool(14, 56);
    const int l = lengthLines(room, {{20, 20, 50, 20}, {80, 20, 50, 20}, {50, 20, 50, 60}});
    const qsizetype undo = UndoList.size();
    MessageScript script;
    // Picks on l and l+1 join them into l as 20..80 and set l+1's status to "0", under one undo
    // copy.
    click(30, 20);
    click(70, 20);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(MainDList[room].Lines[l].Coords, QStringLiteral("20･20･80･20"));
    EXPECT_EQ(MainDList[room].Lines[l].Status, kElemLive);
    EXPECT_EQ(MainDList[room].Lines[l + 1].Status, QStringLiteral("0"));
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty() || form_->Edit.SelLineList.at(0).MainIdx == -1);

    // The pick list is built again after the store changed, so the next clicks find the joined
    // line.
    form_->BuildPickList();
    // 30,20 now picks the joined line and 50,40 picks the vertical: a corner, refused with no
    // change and no further undo copy.
    click(30, 20);
    click(50, 40);
    ASSERT_EQ(script.texts(), QStringList{kNotJoined});
    EXPECT_EQ(MainDList[room].Lines[l].Coords, QStringLiteral("20･20･80･20"));
    EXPECT_EQ(MainDList[room].Lines[l + 2].Status, kElemLive);
    EXPECT_EQ(UndoList.size(), undo + 1);

    // The same line twice: deselected, refused.
    script.clear();
    click(30, 20);
    click(30, 20);
    EXPECT_EQ(script.texts(), QStringList{kNotJoined});
    EXPECT_EQ(form_->Inp.InpStep, 0);
}

TEST_F(LineEditTest, SideDeformationDragsTheSideOfTheRoom)
{
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    // open(1, 0, 60) sets up the side deformation; the room's right side lies at x = 110 and runs
    // from y 10 to 70, as its outline below shows.
    open(1, 0, 60);
    const qsizetype undo = UndoList.size();
    MessageScript script;
    // The click picks the side. The move to 130,55 shows 0.20 for the x distance of 20 units, and
    // the y distance of 15 does not move the side: Info[4] stays 10･10･70･70･10.
    click(110, 40);
    ASSERT_FALSE(form_->Edit.SelLineList.isEmpty());
    EXPECT_EQ(form_->Inp.PickedLineX1, 110.0f);
    move(130, 55);
    EXPECT_EQ(form_->LenHyojiTx->text(), QStringLiteral("0.20"));
    EXPECT_EQ(form_->Inp.DrawnCount, 3);
    // The click leaves the store unchanged; the next move applies the shift.
    click(130, 55);
    // The move follows on the next pointer move.
    EXPECT_EQ(MainDList[room].Info[3], QStringLiteral("10･110･110･10･10"));
    move(130, 55);
    EXPECT_EQ(MainDList[room].Info[3], QStringLiteral("10･130･130･10･10"));
    EXPECT_EQ(MainDList[room].Info[4], QStringLiteral("10･10･70･70･10"));
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_TRUE(script.messages.isEmpty());
    // Every edge line on the moved side went with it.
    for (const ElemRec& e : MainDList[room].Lines)
        EXPECT_FALSE(e.Coords.startsWith(QStringLiteral("110･"))) << e.Coords.toStdString();

    // Too short: refused with the message, the undo copy stays.
    form_->BuildPickList();
    // The side, now at 130, is dragged to 12, which would leave it 2 units from x = 10. The move
    // is refused with the message, yet the undo copy taken for it stays, so the count ends two
    // above the start.
    click(130, 40);
    click(12, 40);
    move(12, 40);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("短い線が生成される処理は実行できません。")});
    EXPECT_EQ(MainDList[room].Info[3], QStringLiteral("10･130･130･10･10"));
    EXPECT_EQ(UndoList.size(), undo + 2);
}

TEST_F(LineEditTest, DoubleClickEndsTheSideMoveAndTheRunPick)
{
    // A double click on the second point gives a second release before the next move: the
    // side is moved, or the run picked, once, and the tool goes on.
    const int room = makeRoom();
    // Indexes of the room's top and right edge lines of part 14, the run that the first case
    // expects.
    const int top = sideLine(room, 0, QStringLiteral("14"));
    const int right = sideLine(room, 1, QStringLiteral("14"));
    struct Case {
        const char* name;
        int tab, part, kind;
        PointRec first, second;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"run pick", 1, 14, 33, {60, 10}, {110, 40},
         [&] {
             QList<int> picked;
             for (const SelLineRec& e : form_->Edit.SelLineList)
                 picked.append(e.ElemIdx);
             EXPECT_EQ(picked, (QList<int>{top, right}));
         }},
        {"side move (last: it moves the right side)", 0, -1, 60, {110, 40}, {130, 55},
         [&] { EXPECT_EQ(MainDList[room].Info[3], QStringLiteral("10･130･130･10･10")); }},
    };
    // A negative part means the case opens the side deformation by tab and kind; otherwise tool
    // picks the part and kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.part < 0)
            open(1, c.tab, c.kind);
        else
            tool(c.part, c.kind);
        // The pick list is rebuilt because the previous case may have moved the room.
        form_->BuildPickList();
        MessageScript script;
        click(c.first.X, c.first.Y);
        move(c.second.X, c.second.Y);
        // Two releases at the second point with no move between them, as a double click delivers
        // them; the following move must still act only once.
        form_->MainPict_MouseUp(1, 0, c.second.X, c.second.Y);
        form_->MainPict_MouseUp(1, 0, c.second.X, c.second.Y);
        move(c.second.X, c.second.Y);
        c.check();
        EXPECT_EQ(form_->Inp.InpStep, 0);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(LineEditTest, SideDeformationWithoutASideDoesNothing)
{
    const int room = makeRoom();
    open(1, 0, 60);
    const QString xs = MainDList[room].Info[3];
    const qsizetype undo = UndoList.size();
    MessageScript script;
    // 300,300 lies far from the room: no side is picked, and the next click and move leave the
    // outline, the undo list and the messages alone.
    click(300, 300);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty());
    click(320, 300);
    move(320, 300);
    EXPECT_EQ(MainDList[room].Info[3], xs);
    EXPECT_EQ(UndoList.size(), undo);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(LineEditTest, ContinuousPickSelectsTheRun)
{
    const int room = makeRoom();
    tool(14, 33);
    // The run is l (20..30), l+2 (40..30, drawn backwards), l+3 (40..50) and l+1 (50..60); the
    // pick starts on l near its end 30,20 and ends on l+1.
    const int l = lengthLines(room, {{20, 20, 30, 20}, {50, 20, 60, 20}, {40, 20, 30, 20}, {40, 20, 50, 20}});
    MessageScript script;
    click(29, 20);
    move(45, 30);
    EXPECT_EQ(form_->Inp.DrawnCount, 1);
    click(58, 20);
    move(58, 20);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    QList<int> picked;
    for (const SelLineRec& e : form_->Edit.SelLineList) {
        EXPECT_EQ(e.MainIdx, room);
        picked.append(e.ElemIdx);
    }
    // The selection holds start, end, then the lines between, the same order RensenRun returns.
    EXPECT_EQ(picked, (QList<int>{l, l + 1, l + 2, l + 3}));
    EXPECT_TRUE(script.messages.isEmpty());
}

// --- Commands --------------------------------------------------------------------------------

TEST_F(LineEditTest, WholeDrawingMoveCanBeUndoneWithoutATool)
{
    const int room = makeRoom();
    // SelectInputKind(-1, 1) chooses no tool, so the whole-drawing move must work, and be undone,
    // without one.
    form_->SelectInputKind(-1, 1);
    ASSERT_EQ(CurInputKind, -1);
    const QString xs = MainDList[room].Info[3];
    const qsizetype undo = UndoList.size();
    MessageScript script;
    {
        DialogScriptGuard guard;
        // The dialog gets 100 and 50 and button 1: x gains 10 units (10 to 20) and y loses 5 (10
        // to 5), under one undo copy.
        guard.add([](QDialog* d) {
            auto* f = static_cast<MoveAllForm*>(d);
            f->InpTx[0]->setText(QStringLiteral("100"));
            f->InpTx[1]->setText(QStringLiteral("50"));
            f->CmdGd_Click(1);
            return 1;
        });
        form_->CmdGd_Click(76);
        EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::MoveAllForm")});
    }
    EXPECT_EQ(MainDList[room].Info[3], QStringLiteral("20･120･120･20･20"));
    EXPECT_EQ(MainDList[room].Info[4], QStringLiteral("5･5･65･65･5"));
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_TRUE(script.messages.isEmpty());
    form_->UndoProc();
    EXPECT_EQ(MainDList[room].Info[3], xs);

    // Zero: nothing; cancelled: the message.
    {
        DialogScriptGuard guard;
        // One scripted answer serves two openings: the first presses button 1 with empty boxes, a
        // zero move that changes nothing and says nothing; the second has no answer and is
        // reported as cancelled.
        guard.add([](QDialog* d) {
            static_cast<MoveAllForm*>(d)->CmdGd_Click(1);
            return 1;
        });
        form_->CmdGd_Click(76);
        form_->CmdGd_Click(76);
    }
    EXPECT_EQ(MainDList[room].Info[3], xs);
    EXPECT_EQ(script.texts(), QStringList{kCancelled});
}

TEST_F(LineEditTest, WholeDrawingMovePicksTheSidesAtTheirNewPlace)
{
    const int room = makeRoom();
    // The side tool is open before the move, so its pick data has to follow the store that the
    // move changes.
    open(1, 0, 60);
    MessageScript script;
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<MoveAllForm*>(d);
            f->InpTx[0]->setText(QStringLiteral("100"));
            f->CmdGd_Click(1);
            return 1;
        });
        form_->CmdGd_Click(76);
    }
    ASSERT_EQ(MainDList[room].Info[3], QStringLiteral("20･120･120･20･20"));
    // The side x = 110 is now at x = 120: a click there picks it, a click at the old
    // place picks nothing.
    click(110, 40);
    EXPECT_TRUE(form_->Edit.SelLineList.isEmpty());
    // ResetInput(0) drops the empty pick so the next click starts a new one.
    form_->ResetInput(0);
    click(120, 40);
    ASSERT_EQ(form_->Edit.SelLineList.size(), 1);
    EXPECT_EQ(form_->Edit.SelLineList.at(0).MainIdx, room);
    EXPECT_EQ(form_->Inp.PickedLineX1, 120.0f);
    EXPECT_EQ(form_->Inp.PickedLineX2, 120.0f);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(LineEditTest, RenameAsksForOneCompartmentAndReportsACancel)
{
    const int room = makeRoom();
    open(1, 0, 4);
    MessageScript script;
    // With no mark selected, rename only shows kNoSel.
    form_->CmdGd_Click(33);
    EXPECT_EQ(script.texts(), QStringList{kNoSel});

    script.clear();
    // Two marks: the message asks for a single selection with OK and Cancel; answered Cancel,
    // nothing else happens.
    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, 0, 0}, MarkRec{0, 0, {}, 0, 0, 0}};
    script.answer(MsgAnswer::Cancel);
    form_->CmdGd_Click(33);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("名称変更は単独選択で実行してください。"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("名称変更"));
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);

    const qsizetype undo = UndoList.size();
    script.clear();
    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, 0, 0}};
    {
        DialogScriptGuard guard;  // "キャンセル": the result is emptied
        guard.add([](QDialog* d) {
            auto* f = static_cast<NameSetForm*>(d);
            f->InpTx[1]->setText(QStringLiteral("RoomC"));
            f->CmdGd_Click(0);
            return f->result();
        });
        form_->CmdGd_Click(33);
    }
    // Cancel in the dialog keeps the name and takes no undo copy.
    EXPECT_EQ(script.texts(), QStringList{kCancelled});
    EXPECT_EQ(MainDList[room].Name, QStringLiteral("1:RoomA"));
    EXPECT_EQ(UndoList.size(), undo);

    // Closed by its close box: the key given to the dialog comes back and is written as it
    // was, with no message.
    script.clear();
    // With no scripted answer the dialog closes as by its close box; the same name is written
    // back, yet an undo copy is taken.
    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, 0, 0}};
    {
        DialogScriptGuard guard;
        form_->CmdGd_Click(33);
    }
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(MainDList[room].Name, QStringLiteral("1:RoomA"));
    EXPECT_EQ(UndoList.size(), undo + 1);

    script.clear();
    // Button 1 with RoomB stores the name as 1:RoomB, keeping the 1: prefix before the typed name.
    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, 0, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<NameSetForm*>(d);
            f->InpTx[1]->setText(QStringLiteral("RoomB"));
            f->CmdGd_Click(1);
            return f->result();
        });
        form_->CmdGd_Click(33);
    }
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(MainDList[room].Name, QStringLiteral("1:RoomB"));
    EXPECT_EQ(UndoList.size(), undo + 2);
}

// A multiplier whose table write is refused: the table in memory and the drawing list keep
// the multiplier the file holds, so the next write of the table does not carry it.
TEST_F(LineEditTest, AMultiplierThatCannotBeWrittenKeepsTheOldOne)
{
    // Drawing row 1 is chosen, so command 58 works on drawing "1".
    form_->ClickZumenRow(1);
    const QString old = GetZumenBaisu(QStringLiteral("1"));
    ASSERT_NE(old, QStringLiteral("3"));
    const QString table = root_->path(QStringLiteral("WorkData/ZumenName.ini"));
    const QByteArray before = tvtest::ReadFile(table);
    // Builds a dialog answer that types the given multiplier, presses button 1 and returns the
    // dialog's result.
    auto answer = [](const char* typed) {
        return [typed](QDialog* d) {
            auto* f = static_cast<Inp_BaisuForm*>(d);
            f->InpTx->setText(QString::fromUtf8(typed));
            f->CmdGd_Click(1);
            return f->result();
        };
    };
    MessageScript msgs;
    {
        // The table file is made unwritable only inside this block; where that can't be done, the
        // test is skipped.
        tvtest::ImmutableFile fixed(table);
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        DialogScriptGuard guard;
        guard.add(answer("3"));
        form_->CmdGd_Click(58);
    }
    // The refused write names the table's native path; the file bytes, the multiplier in memory
    // and column 2 of the drawing grid all keep the old value.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n")
                                        + QDir::toNativeSeparators(table)});
    EXPECT_EQ(tvtest::ReadFile(table), before);
    EXPECT_EQ(GetZumenBaisu(QStringLiteral("1")), old);
    EXPECT_EQ(form_->KaiNameGrid->textMatrix(1, 2), old);

    // The dialog left with "キャンセル" writes the table again: it holds the old multiplier.
    msgs.clear();
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            static_cast<Inp_BaisuForm*>(d)->CmdGd_Click(0);
            return int(QDialog::Rejected);
        });
        form_->CmdGd_Click(58);
    }
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(tvtest::ReadFile(table), before);
}

TEST_F(LineEditTest, DeductionTargetWritesTheAnswerIntoEverySelectedArea)
{
    const int room = makeRoom();
    // Tool kind 9 on part 3; two areas of part 3 are added, and a is the index of the first.
    tool(3, 9);
    for (int i = 0; i < 2; ++i)
        MainDList[room].Areas.append(Line(QStringLiteral("1･2･3:4･5･6"), QStringLiteral("3")));
    const int a = int(MainDList[room].Areas.size()) - 2;
    MessageScript script;
    // The middle mark has -1 indexes and is passed over; the two real areas both get the answer.
    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, a, 0}, MarkRec{0, 0, {}, -1, -1, 0},
                               MarkRec{0, 0, {}, room, a + 1, 0}};
    const qsizetype undo = UndoList.size();
    {
        DialogScriptGuard guard;  // cancelled: nothing written, no undo copy
        // Command 65 opens the colour dialog; with no scripted answer it is cancelled, leaving
        // KoujyoSetNo empty, no undo copy and ColorPickMode at 0.
        form_->CmdGd_Click(65);
        EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::SetKoumokuColorForm")});
    }
    EXPECT_EQ(UndoList.size(), undo);
    EXPECT_TRUE(MainDList[room].Areas[a].KoujyoSetNo.isEmpty());
    EXPECT_EQ(ColorPickMode, 0);

    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, a, 0}, MarkRec{0, 0, {}, -1, -1, 0},
                               MarkRec{0, 0, {}, room, a + 1, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            static_cast<SetKoumokuColorForm*>(d)->CmdGd_Click(1);  // "リセットする"
            return 1;
        });
        // Command 83 with button 1 writes "-1" into both areas' KoujyoSetNo under one undo copy.
        form_->CmdGd_Click(83);
    }
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_EQ(MainDList[room].Areas[a].KoujyoSetNo, QStringLiteral("-1"));
    EXPECT_EQ(MainDList[room].Areas[a + 1].KoujyoSetNo, QStringLiteral("-1"));
    EXPECT_TRUE(script.messages.isEmpty());

    form_->Edit.SelLineList.clear();
    // With the line selection emptied, command 70 reports kNoSel.
    form_->CmdGd_Click(70);
    EXPECT_EQ(script.texts(), QStringList{kNoSel});
}

TEST_F(LineEditTest, AdditionsOpenOnlyForOneElement)
{
    const int room = makeRoom();
    tool(14, 9);
    const int l = lengthLines(room, {{20, 20, 50, 20}, {20, 30, 50, 30}});
    MessageScript script;
    // Command 19 with nothing selected reports kNoSel; command 21 with two live lines reports the
    // single-element message.
    form_->CmdGd_Click(19);
    form_->Edit.SelLineList = {SelLineRec{room, l, 0}, SelLineRec{room, l + 1, 0}};
    form_->CmdGd_Click(21);
    // Selected, deselected and another one selected: one live entry.
    form_->Edit.SelLineList = {SelLineRec{-1, l, 0}, SelLineRec{room, l + 1, 0}};
    {
        DialogScriptGuard guard;
        // One freed entry (-1) beside one live entry counts as a single element, so command 38
        // opens Inp_KoujyoForm; KoujyoSelSrc is 0 after it.
        form_->CmdGd_Click(38);
        EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::Inp_KoujyoForm")});
    }
    EXPECT_EQ(KoujyoSelSrc, 0);
    EXPECT_EQ(script.texts(), (QStringList{kNoSel, QStringLiteral("入力できるのは単独要素のみです。")}));
    // The beam-form label only works in the casing kinds.
    {
        DialogScriptGuard guard;
        // With this tool, kind 9, command 30 opens nothing.
        form_->CmdGd_Click(30);
        EXPECT_TRUE(guard.opened.isEmpty());
    }
}

TEST_F(LineEditTest, FittingSignWritesKeyAndSize)
{
    makeRoom();
    open(1, 0, 4);
    // A group record named Kaiko, with "6" as the third argument and AW-1 in Info[2]; its one mark
    // is then selected.
    MainDList.append(NewGroupRecord(QStringLiteral("1"), QStringLiteral("Kaiko"), QStringLiteral("6")));
    const int k = int(MainDList.size()) - 1;
    MainDList[k].Info[2] = QStringLiteral("AW-1");
    MessageScript script;
    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, k, 0, 0}};
    const qsizetype undo = UndoList.size();
    {
        DialogScriptGuard guard;  // "戻る"
        // Command 63 opens Inp_TateguListForm; with no scripted answer nothing is written and no
        // undo copy is taken.
        form_->CmdGd_Click(63);
        EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::Inp_TateguListForm")});
    }
    EXPECT_EQ(MainDList[k].Info[2], QStringLiteral("AW-1"));
    EXPECT_EQ(UndoList.size(), undo);

    form_->Edit.SelMarkList = {MarkRec{0, 0, {}, k, 0, 0}};
    {
        DialogScriptGuard guard;
        guard.add([](QDialog*) {
            // The script fills FugoPickResult: the key's ":" is stored as the full-width "：", and
            // 900 and 2000 go to Info[3] and Info[4], under one undo copy, with the key list
            // emptied.
            FugoPickResult = {QStringLiteral("SD:2"), QStringLiteral("900"), QStringLiteral("2000")};
            return 0;
        });
        form_->CmdGd_Click(63);
    }
    EXPECT_EQ(MainDList[k].Info[2], QStringLiteral("SD：2"));
    EXPECT_EQ(MainDList[k].Info[3], QStringLiteral("900"));
    EXPECT_EQ(MainDList[k].Info[4], QStringLiteral("2000"));
    EXPECT_EQ(UndoList.size(), undo + 1);
    EXPECT_TRUE(form_->TateguList[1]->count() == 0);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(LineEditTest, WindowLabelsOpenTheirWindows)
{
    makeRoom();
    open(1, 0, 4);
    MessageScript script;
    const qsizetype undo = UndoList.size();
    // The fitting size table is copied into the root before the commands that read it again.
    root_->writeBytes(QStringLiteral("List/TateguSize.ini"), tvtest::Fixture(QStringLiteral("fittings/TateguSize.ini")));
    form_->TateguList[0]->addItem(QStringLiteral("old"));
    form_->TateguList[1]->addItem(QStringLiteral("old-1"));
    {
        DialogScriptGuard guard;
        CurBuiCode = -1;
        // With no part chosen, commands 17 and 23 open nothing, while 29 and 45 open ZumenCopyForm
        // and TateguSizeForm in that order.
        form_->CmdGd_Click(17);  // no part: only the reset
        form_->CmdGd_Click(23);
        EXPECT_TRUE(guard.opened.isEmpty());
        form_->CmdGd_Click(29);
        form_->CmdGd_Click(45);
        EXPECT_EQ(guard.opened, (QStringList{QStringLiteral("tv::ZumenCopyForm"), QStringLiteral("tv::TateguSizeForm")}));
    }
    // The fitting sizes are read again: the sign list holds each sign once, the keys are gone.
    ASSERT_GE(form_->TateguList[0]->count(), 3);
    EXPECT_EQ(form_->TateguList[0]->item(0)->text(), QStringLiteral("AW"));
    EXPECT_EQ(form_->TateguList[0]->item(1)->text(), QStringLiteral("SD"));
    EXPECT_EQ(form_->TateguList[1]->count(), 0);
    tool(14, 9);
    // CurSetNo is set to 2 so the test can see it dropped to -1 once the item grid is filled
    // again.
    CurSetNo = 2;
    {
        DialogScriptGuard guard;
        // With part 14 chosen, 17 opens SuryoForm and 23 opens KoumokuInputForm.
        form_->CmdGd_Click(17);
        form_->CmdGd_Click(23);
        EXPECT_EQ(guard.opened, (QStringList{QStringLiteral("tv::SuryoForm"), QStringLiteral("tv::KoumokuInputForm")}));
    }
    // The item grid was filled again after the item-set editor: no set is chosen.
    EXPECT_EQ(CurSetNo, -1);
    EXPECT_EQ(form_->Inp.InpStep, 0);
    EXPECT_EQ(UndoList.size(), undo);

    // The multiplier: the table is written and the lists refilled.
    form_->ClickZumenRow(1);
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* f = static_cast<Inp_BaisuForm*>(d);
            f->InpTx->setText(QStringLiteral("3"));
            f->CmdGd_Click(1);
            return 1;
        });
        // Typed 3 and accepted: GetZumenBaisu gives 3 and still gives 3 after
        // LoadSaveZumenName(0), and column 2 of row 1 shows it.
        form_->CmdGd_Click(58);
    }
    EXPECT_EQ(GetZumenBaisu(QStringLiteral("1")), QStringLiteral("3"));
    LoadSaveZumenName(0);
    EXPECT_EQ(GetZumenBaisu(QStringLiteral("1")), QStringLiteral("3"));
    EXPECT_EQ(form_->KaiNameGrid->textMatrix(1, 2), QStringLiteral("3"));
}

} // namespace

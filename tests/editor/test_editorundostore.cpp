// Undo gives back the store exactly as it was before the change, whatever the change wrote
// (records written in place, elements appended, records appended, a drawing moved or
// copied), and the store's index by drawing stays what a scan of the store finds.
#include "editor_fixture.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/dialogs/zumencopyform.h"
#include "editor/edit/commit.h"
#include "editor/edit/lineedit.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

// Every field of every record, deleted ones too, and the work file's bytes: two stores
// with the same dump are the same store.
QString Dump(const MainStore& store)
{
    // Dump writes one line per record header, one per Info field, the three element counts, then
    // one line per element, and joins them with newlines so a failed comparison shows which line
    // differs.
    QStringList out;
    // Each element becomes one line of its eleven fields joined by ';'. Its item list is joined by
    // '|' inside the last field, so adding or removing one item changes that line.
    auto elems = [&out](const QList<ElemRec>& list) {
        for (const ElemRec& e : list)
            out << QStringList{e.Status, e.BuiCode, e.KoujyoSetNo, e.Shape, e.Coords, e.LabelPos, e.Value,
                               e.Section, e.Coef, e.Kasyo, e.KoumokuList.join(u'|')}
                       .join(u';');
    };
    // Records are dumped whatever their Status. An undo that brings back a deleted record's flag
    // but not its fields still shows as a difference.
    for (const MainDRec& r : store) {
        out << QStringList{QStringLiteral("REC"), r.Status, r.ZumenNo, r.Kind, r.Name, r.BuiCode, r.Kasyo}.join(u';');
        for (const QString& info : r.Info)
            out << info;
        // The three counts come before the elements. Without them, an element moved from the end
        // of Lines to the start of Areas would give the same run of element lines.
        out << QString::number(r.Lines.size()) << QString::number(r.Areas.size()) << QString::number(r.Dots.size());
        elems(r.Lines);
        elems(r.Areas);
        elems(r.Dots);
    }
    return out.join(u'\n');
}

// The work file's bytes as MainDataBytes makes them from the current store.
QByteArray Bytes()
{
    // MainDataBytes gets a local copy of the list, so whatever it does to its argument stays off
    // the store under test.
    QList<MainDRec> copy = MainDList.list();
    return MainDataBytes(copy);
}

// The records of each drawing as the index gives them beside a scan of the store.
void ExpectIndexMatchesAScan(const char* when)
{
    // Every failure below is tagged with the moment given, such as "after the undo".
    SCOPED_TRACE(when);
    // Drawings 1, 2, 3 and 9 are checked even when no record holds them, so an index that keeps
    // entries for an emptied drawing fails. Every other drawing number in the store is added once.
    QStringList drawings{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")};
    for (const MainDRec& r : MainDList)
        if (!drawings.contains(r.ZumenNo))
            drawings << r.ZumenNo;
    for (const QString& z : std::as_const(drawings)) {
        QList<int> scan;
        // The scan compares drawing numbers without regard to letter case, so "a" and "A" count as
        // one drawing.
        for (int i = 0; i < MainDList.size(); ++i)
            if (MainDList.at(i).ZumenNo.compare(z, Qt::CaseInsensitive) == 0)
                scan << i;
        // The index must give the same record indices, in the same ascending store order, as the
        // scan.
        EXPECT_EQ(MainDList.OfDrawing(z), scan) << "drawing " << z.toStdString();
    }
}

// A part-14 line element with the given coordinates and one part-14 item tuple. It lets a test add
// lines to a record without going through the editor.
ElemRec LengthLine(const QString& coords)
{
    return NewLineElem(QStringLiteral("14"), coords, QStringLiteral("0:0"),
                       NewKoumokuTuple(QStringLiteral("14"), QStringLiteral("0")));
}

class UndoStoreTest : public tvtest::EditorFixture {
protected:
    // The items are read from the shapes fixture instead of the fixture's default file.
    UndoStoreTest() : EditorFixture(QStringLiteral("editor/KoumokuData-shapes.ini")) {}
};

} // namespace

TEST_F(UndoStoreTest, EveryKindOfChangeUndoneGivesBackTheStoreExactly)
{
    // The fixture's room record, used as the target of the cases that write into an existing
    // record.
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    struct Case {
        const char* name;
        std::function<void()> setup;   // before the store is taken as the one to come back to
        std::function<void()> change;  // one change as the editor makes it
    };
    // Each case's setup runs before the store and the stack depth are taken, so only what its
    // change pushes is undone.
    const Case cases[] = {
        {"a room committed", [&] { open(1, 0, 5); },
         [&] {
             DialogScriptGuard guard;
             // The name dialog is answered with "RoomB" and four corners are traced, so the change
             // is a room commit through the editor.
             answerName(guard, QStringLiteral("RoomB"));
             traceRoom({{200, 10}, {300, 10}, {300, 70}, {200, 70}});
         }},
        {"a wall committed into the drawing's wall record", [&] { open(1, 1, 19); },
         [&] {
             // The push comes before the write, so the wall stored next belongs to this undo step.
             PushUndo();
             StoreGroupLine(MainDList, CurZumenNo, 20, {10, 100}, {60, 100}, QStringLiteral("-1"), QString(),
                            QStringLiteral("2400"));
         }},
        {"a line cut in two",
         [&] {
             // One length line from (20,20) to (80,20) on the room. The click at (40,20) lies on
             // it and cuts it in two.
             tool(14, 10);
             lengthLines(room, {{20, 20, 80, 20}});
         },
         [&] { click(40, 20); }},
        {"two lines joined",
         [&] {
             // Two lines that meet at (50,30). One click on each joins them.
             tool(14, 56);
             lengthLines(room, {{20, 30, 50, 30}, {80, 30, 50, 30}});
         },
         [&] {
             click(30, 30);
             click(70, 30);
         }},
        {"a side of the room moved", [&] { open(1, 0, 60); },
         [&] {
             // A click on the room's side at (110,40) picks it. The move and the second click at
             // (130,55) put it down there.
             click(110, 40);
             move(130, 55);
             click(130, 55);
             move(130, 55);
         }},
        {"the whole drawing moved", [&] { form_->SelectInputKind(-1, 1); },
         [&] {
             DialogScriptGuard guard;
             // The move dialog gets 100 and 50 in its two boxes and is confirmed with its button
             // 1. Returning 1 is QDialog::Accepted.
             guard.add([](QDialog* d) {
                 auto* f = static_cast<MoveAllForm*>(d);
                 f->InpTx[0]->setText(QStringLiteral("100"));
                 f->InpTx[1]->setText(QStringLiteral("50"));
                 f->CmdGd_Click(1);
                 return 1;
             });
             form_->CmdGd_Click(76);
         }},
        {"the room deleted",
         [&] {
             // Setup selects the room. The room tool of tab 0 is opened, input kind 4 is chosen,
             // the view is redrawn, and the room is clicked at (60,40).
             open(1, 0, 5);
             form_->SelectInputKind(4, 1);
             form_->RedrawMainPict();
             click(60, 40);
         },
         [&] {
             MessageScript script;
             // The confirmation is answered Ok, so the delete goes ahead instead of being
             // cancelled.
             script.answers = {MsgAnswer::Ok};
             form_->CmdGd_Click(3);
         }},
        {"a deduction target written by its dialog",
         [&] {
             // Two area elements are appended and both are put in the mark selection by record and
             // element index, so the dialog writes two elements.
             tool(3, 9);
             for (int i = 0; i < 2; ++i)
                 MainDList[room].Areas.append(LengthLine(QStringLiteral("1･2･3:4･5･6")));
             const int a = int(MainDList[room].Areas.size()) - 2;
             form_->Edit.SelMarkList = {MarkRec{0, 0, {}, room, a, 0}, MarkRec{0, 0, {}, room, a + 1, 0}};
         },
         [&] {
             DialogScriptGuard guard;
             guard.add([](QDialog* d) {
                 static_cast<SetKoumokuColorForm*>(d)->CmdGd_Click(1);
                 return 1;
             });
             form_->CmdGd_Click(83);
         }},
        {"drawing 1 copied into drawing 3 after a change", [&] { tool(14, 10); },
         [&] {
             // A field is written, then drawing 1 is copied into drawing 3. The loop below undoes
             // down to the depth taken before, however many steps these pushed.
             PushUndo();
             MainDList[room].Kasyo = QStringLiteral("2");
             CopyZumenData(QStringLiteral("1"), QStringLiteral("3"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        // The dump, the file bytes and the stack depth are all taken after setup, so the undo is
        // judged against the store as it was right before the change.
        const QString before = Dump(MainDList);
        const QByteArray bytes = Bytes();
        const qsizetype depth = UndoList.size();
        c.change();
        // A change that leaves the dump unchanged would make the case prove nothing about undo.
        ASSERT_NE(Dump(MainDList), before) << "nothing changed";
        ASSERT_GT(UndoList.size(), depth);
        ExpectIndexMatchesAScan("after the change");
        MessageScript script;
        // Undo is clicked until the stack is back at its old depth, so a change that pushed more
        // than one step is taken back whole.
        while (UndoList.size() > depth)
            form_->CmdGd_Click(1);
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_EQ(Dump(MainDList), before);
        // The file bytes must match as well, so nothing the dump leaves out can differ either.
        EXPECT_EQ(Bytes(), bytes);
        ExpectIndexMatchesAScan("after the undo");
        // ResetInput(0) clears the step and the selections, so the next case's setup starts
        // without this case's picks.
        form_->ResetInput(0);
    }
}

TEST_F(UndoStoreTest, ThreeHundredMixedChangesUndoneOneByOneComeBackToTheFirstStore)
{
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    tool(14, 10);
    // A fixed seed gives the same 300 changes on every run, so a failure can be replayed.
    QRandomGenerator rng(52);
    // After the loop, stores.at(n) is the dump taken right before change n, and stores.at(0) is
    // the dump before any change.
    QStringList stores{Dump(MainDList)};
    const QByteArray first = Bytes();
    for (int n = 0; n < 300; ++n) {
        PushUndo();
        // The record is drawn from the current size, so it can be one that an earlier change
        // appended.
        const int rec = int(rng.bounded(int(MainDList.size())));
        // There are seven kinds of change: cases 0 to 5 and the default for 6.
        switch (rng.bounded(7)) {
        case 0:  // a record appended on some drawing
            MainDList.append(NewGroupRecord(QString::number(1 + rng.bounded(3)), QStringLiteral("G%1").arg(n),
                                            QStringLiteral("14")));
            break;
        case 1:  // a record deleted or brought back
            MainDList[rec].Status = MainDList.at(rec).Status == kStatusAlive ? QStringLiteral("del") : kStatusAlive;
            break;
        case 2:  // a line appended to a record
            MainDList[rec].Lines.append(LengthLine(QStringLiteral("%1･0･%1･9").arg(n)));
            break;
        case 3:  // an element written in place, taken by reference after the push
            if (!MainDList.at(rec).Lines.isEmpty()) {
                ElemRec& e = MainDList[rec].Lines.first();
                e.Value = QString::number(n);
                e.KoumokuList.append(QStringLiteral("x"));
            } else {
                // When the record has no lines, an Info field is written in place instead.
                MainDList[rec].Info[8] = QString::number(n);
            }
            break;
        case 4:  // a record moved to another drawing
            // Moving a record to another drawing changes which list of the index it belongs to.
            MainDList[rec].ZumenNo = QString::number(1 + rng.bounded(3));
            break;
        case 5:  // two changes in one step, one record written twice
            MainDList[rec].Name = QStringLiteral("N%1").arg(n);
            // The renamed record is appended as a copy, then the original is written again. One
            // step holds an append and two writes to one record.
            MainDList.append(MainDList.at(rec));
            MainDList[rec].Kasyo = QString::number(n);
            break;
        default:  // a drawing shifted
            ShiftZumenData(MainDList, QStringLiteral("1"), 1.0f, 2.0f, 10.0f, 1.0f, 0.0f, 0.0f);
            break;
        }
        stores << Dump(MainDList);
        // The index is checked after changes 0, 50, 100, 150, 200 and 250.
        if (n % 50 == 0)
            ExpectIndexMatchesAScan("after a change");
    }
    // There is one step per change, and none is dropped for depth.
    ASSERT_EQ(UndoList.size(), 300);
    MessageScript script;
    // Undoing change n must give back exactly the dump taken before it, from 299 down to 0.
    for (int n = 299; n >= 0; --n) {
        form_->CmdGd_Click(1);
        ASSERT_EQ(Dump(MainDList), stores.at(n)) << "undo back to before change " << n;
        if (n % 50 == 0)
            ExpectIndexMatchesAScan("after an undo");
    }
    // Once all 300 are undone, the work file's bytes are those from before the first change.
    EXPECT_EQ(Bytes(), first);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(UndoStoreTest, AStepKeepsOnlyTheRecordsItsChangeWrote)
{
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    tool(14, 10);
    // Fifty records are spread over drawings 2, 3 and 4 (2 + i % 3), so the store holds many
    // records that the steps below must leave out.
    for (int i = 0; i < 50; ++i)
        MainDList.append(NewGroupRecord(QString::number(2 + i % 3), QStringLiteral("G%1").arg(i), QStringLiteral("14")));
    // A redraw and the pick list read the whole store. Reading must not count as a write.
    form_->RedrawMainPict();
    form_->BuildPickList();

    // A room's commit appends: its step keeps no record at all.
    PushUndo();
    // A room commit that only appends a record.
    StoreKukaku(MainDList, CurZumenNo, QStringLiteral("1:RoomC"),
                MakeKukakuOutline({{200, 10}, {300, 10}, {300, 70}, {200, 70}}), BaseZoom);
    form_->BuildPickList();
    form_->RedrawMainPict();
    // A step whose change only appends keeps no copy of any earlier record.
    EXPECT_TRUE(UndoList.last().Before.isEmpty());

    // A line on the room: the step keeps that one record, once, whatever is read or painted.
    PushUndo();
    MainDList[room].Lines.append(LengthLine(QStringLiteral("20･20･80･20")));
    MainDList[room].Lines.append(LengthLine(QStringLiteral("20･30･80･30")));
    form_->BuildPickList();
    // The record is read and painted after the two appends, yet the step lists it only once.
    form_->RedrawMainPict();
    // The step names only the room, once, though two lines were appended to it and it was then
    // read and painted.
    EXPECT_EQ(UndoList.last().Touched, QList<qsizetype>{room});
}

TEST_F(UndoStoreTest, TheIndexByDrawingFollowsLoadsCopiesAndClears)
{
    // The index is compared with a scan right after the fixture's load.
    ExpectIndexMatchesAScan("loaded");
    const int room = makeRoom();
    ASSERT_GE(room, 0);
    ExpectIndexMatchesAScan("a room committed");
    tool(14, 10);
    PushUndo();
    // Drawing 1 is copied into drawing 3 after a push, so one undo can take the copy back.
    CopyZumenData(QStringLiteral("1"), QStringLiteral("3"));
    ExpectIndexMatchesAScan("drawing 1 copied into drawing 3");
    EXPECT_FALSE(MainDList.OfDrawing(QStringLiteral("3")).isEmpty());
    // A drawing number written in another letter case is the same drawing to the views.
    MainDList[room].ZumenNo = QStringLiteral("a");
    MainDList.append(NewGroupRecord(QStringLiteral("A"), QStringLiteral("G"), QStringLiteral("14")));
    // Looking up "A" gives both the room moved to "a" and the record appended on "A", in store
    // order.
    EXPECT_EQ(MainDList.OfDrawing(QStringLiteral("A")), (QList<int>{room, int(MainDList.size()) - 1}));
    ExpectIndexMatchesAScan("records moved to drawing a");
    // No push came after the one before the copy, so this single undo also takes back the move to
    // "a" and the append. Drawing 3 is left empty.
    form_->CmdGd_Click(1);
    ExpectIndexMatchesAScan("undone");
    EXPECT_TRUE(MainDList.OfDrawing(QStringLiteral("3")).isEmpty());
    // After a save and a reload, the index is built from the file again.
    ASSERT_TRUE(SaveMainData(0));
    ASSERT_TRUE(LoadMainData());
    ExpectIndexMatchesAScan("loaded again");
    // Assigning a whole list replaces the store, and the index must follow.
    MainDList = {NewGroupRecord(QStringLiteral("2"), QStringLiteral("G"), QStringLiteral("14"))};
    ExpectIndexMatchesAScan("assigned");
    EXPECT_EQ(MainDList.OfDrawing(QStringLiteral("2")), QList<int>{0});
    // After a clear, every drawing's lookup is empty.
    MainDList.clear();
    ExpectIndexMatchesAScan("cleared");
    EXPECT_TRUE(MainDList.OfDrawing(QStringLiteral("2")).isEmpty());
}

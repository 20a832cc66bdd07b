// The value-memory lists under the size boxes and the compartment-name list.
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

// Gives gtest a readable form for QString values, so a failed comparison prints the text in quotes
// as UTF-8.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// Builds one element whose part code is stored as text. In these fixtures a value holds two sizes
// joined by "･", and status "0" marks the element that the selection test expects to be skipped.
ElemRec Elem(int part, const char* value, const char* section = "", const char* status = "1")
{
    ElemRec e;
    e.Status = QString::fromUtf8(status);
    e.BuiCode = QString::number(part);
    e.Value = QString::fromUtf8(value);
    e.Section = QString::fromUtf8(section);
    return e;
}

// Builds a record of kind kKindNaisou in the given drawing. Status "del" marks the record that the
// name list must leave out.
MainDRec Rec(const char* zumen, const char* name, const char* part, const char* status = "alive")
{
    MainDRec r;
    r.Status = QString::fromUtf8(status);
    r.ZumenNo = QString::fromUtf8(zumen);
    r.Kind = kKindNaisou;
    r.Name = QString::fromUtf8(name);
    r.BuiCode = QString::fromUtf8(part);
    return r;
}

// Returns the item texts in row order, so that order is part of every comparison.
QStringList Items(const QListWidget* l)
{
    QStringList items;
    for (int i = 0; i < l->count(); ++i)
        items << l->item(i)->text();
    return items;
}

class ListsTest : public ::testing::Test {
protected:
    // The form reads these globals, so they are all set before the form is built. The record order
    // fixes the MainIdx values that the selection test expects: 0 room, 1 room2, 2 other, 3
    // western, 4 columns, 5 beams, 6 deleted.
    void SetUp() override
    {
        CurZumenNo = QStringLiteral("1");
        CurKind = kKindNaisou;
        MainDRec room = Rec("1", "1:居室", "-1");
        // Part-13 areas for the value lists: a live pair, a status-0 pair, "ab" and "AB" differing
        // only in case, a part-14 pair that is never offered, and a value without the separator
        // that appears in neither list.
        room.Areas = {Elem(13, "300･600"), Elem(13, "250･500", "", "0"), Elem(13, "ab･X"), Elem(13, "AB･Y"),
                      Elem(14, "999･9"), Elem(13, "no separator")};
        room.Lines = {Elem(16, "2400"), Elem(16, "2400", "", "0")};
        MainDRec room2 = Rec("1", "1:居室", "-1");
        room2.Areas = {Elem(13, "100･100")};
        // Drawing 2 is not the current drawing, so 700 never appears.
        MainDRec other = Rec("2", "2:倉庫", "-1");
        other.Areas = {Elem(13, "700･700")};
        MainDRec western = Rec("1", "1:洋室", "-1");
        western.Areas = {Elem(13, "1･2"), Elem(13, "3･4")};
        MainDRec columns = Rec("1", "8", "8");
        // The size list offers the middle field of each section, and the height list offers each
        // value, including an empty one. The part-9 element is never shown.
        columns.Dots = {Elem(8, "3000", "角:500*500:14"), Elem(8, "", "角:600*600:14"), Elem(9, "77", "x:y")};
        MainDRec beams = Rec("1", "12", "12");
        // Only a section containing ":" yields a beam size, here "H-400".
        beams.Lines = {Elem(12, "", "H-400:1"), Elem(12, "", "no section")};
        MainDList = {room, room2, other, western, columns, beams, Rec("1", "1:廃止", "-1", "del")};
        form = std::make_unique<SinInpForm>(nullptr);
    }
    // The globals outlive the form, so they are cleared here so the next test starts from the same
    // state.
    void TearDown() override
    {
        form.reset();
        MainDList.clear();
        CurZumenNo.clear();
        CurBuiCode = -1;
    }

    MessageScript script;
    std::unique_ptr<SinInpForm> form;
};

TEST_F(ListsTest, ValueListsOfferTheValuesOfTheCurrentPart)
{
    CurBuiCode = 13;
    // Clicking a box selects all of its text.
    form->InpTx[5]->setText(QStringLiteral("120"));
    form->InpTx_Click(5);
    EXPECT_EQ(form->InpTx[5]->selectedText(), QStringLiteral("120"));
    QListWidget* list0 = form->HariKiokuList[0];
    // Sorted, deleted elements included, letter case aside only the first found.
    EXPECT_EQ(Items(list0), (QStringList{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("250"),
                                         QStringLiteral("3"), QStringLiteral("300"), QStringLiteral("ab")}));
    EXPECT_FALSE(list0->isHidden());
    // The list is placed directly under the clicked box.
    EXPECT_EQ(list0->x(), form->InpTx[5]->x());
    EXPECT_EQ(list0->y(), form->InpTx[5]->y() + form->InpTx[5]->height());

    // A pick fills the box under which the list lies, and the list stays open.
    list0->setCurrentRow(4);
    form->HariKiokuList_Click(0);
    EXPECT_EQ(form->InpTx[5]->text(), QStringLiteral("300"));
    EXPECT_FALSE(list0->isHidden());

    form->InpTx_Click(6);
    // These are the second halves of the pairs: 600, 500, X, Y from room, 100 from room2, 2 and 4
    // from western.
    EXPECT_EQ(Items(list0), (QStringList{QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("4"),
                                         QStringLiteral("500"), QStringLiteral("600"), QStringLiteral("X"),
                                         QStringLiteral("Y")}));
    // Row 3 is "500". List 0 now lies under box 6, so only box 6 changes.
    list0->setCurrentRow(3);
    form->HariKiokuList_Click(0);
    EXPECT_EQ(form->InpTx[6]->text(), QStringLiteral("500"));
    EXPECT_EQ(form->InpTx[5]->text(), QStringLiteral("300"));

    // A box without a list moves list 0 under it and empties it.
    list0->hide();
    form->InpTx_Click(2);
    EXPECT_EQ(list0->count(), 0);
    EXPECT_TRUE(list0->isHidden());
    EXPECT_EQ(list0->x(), form->InpTx[2]->x());
}

TEST_F(ListsTest, ColumnAndBeamListsCloseOnAPick)
{
    CurBuiCode = 8;
    // Box 8 uses list 2 to offer column sizes.
    form->InpTx_Click(8);
    EXPECT_EQ(Items(form->HariKiokuList[2]), (QStringList{QStringLiteral("500*500"), QStringLiteral("600*600")}));
    form->InpTx[10]->setText(QStringLiteral("2800"));
    form->InpTx_Click(10);
    QListWidget* list2 = form->HariKiokuList[2];
    // A column without height offers an empty item.
    EXPECT_EQ(Items(list2), (QStringList{QString(), QStringLiteral("3000")}));
    // Row 0 is the empty height, which clears the box.
    list2->setCurrentRow(0);
    form->HariKiokuList_Click(2);
    EXPECT_EQ(form->InpTx[10]->text(), QString());
    EXPECT_TRUE(list2->isHidden());

    CurBuiCode = 12;
    // Box 15 uses list 1 for beam sections.
    form->InpTx_Click(15);
    QListWidget* list1 = form->HariKiokuList[1];
    EXPECT_EQ(Items(list1), QStringList{QStringLiteral("H-400")});
    list1->setCurrentRow(0);
    form->HariKiokuList_Click(1);
    EXPECT_EQ(form->InpTx[15]->text(), QStringLiteral("H-400"));
    EXPECT_TRUE(list1->isHidden());
}

TEST_F(ListsTest, TickingNamesSelectsTheLiveElementsOfThePart)
{
    CurBuiCode = 13;
    // Lists part -1 records of the current drawing only, so 2:倉庫 and 1:廃止 are missing.
    form->FillKukakuNameList();
    QListWidget* names = form->KukakuNameList;
    // Every record's name, sorted; a name of two records twice; nothing ticked.
    EXPECT_EQ(Items(names), (QStringList{QStringLiteral("1:居室"), QStringLiteral("1:居室"), QStringLiteral("1:洋室")}));
    for (int i = 0; i < names->count(); ++i)
        EXPECT_EQ(names->item(i)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(form->Edit.SelMarkList.isEmpty());

    names->item(0)->setCheckState(Qt::Checked);
    // Both records of the name; the deleted element is never taken.
    QList<QPair<int, int>> sel;
    for (const MarkRec& m : form->Edit.SelMarkList)
        sel.append({m.MainIdx, m.ElemIdx});
    // Room elements 1 (status "0") and 4 (part 14) are left out. Element 5 is taken even though it
    // has no separator.
    EXPECT_EQ(sel, (QList<QPair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {0, 5}, {1, 0}}));
    EXPECT_EQ(form->Edit.PrevSelMarkList.size(), 5);

    names->item(2)->setCheckState(Qt::Checked);
    // The two elements of 1:洋室 bring the count from 5 to 7.
    EXPECT_EQ(form->Edit.SelMarkList.size(), 7);
    names->item(0)->setCheckState(Qt::Unchecked);
    names->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(form->Edit.SelMarkList.isEmpty());
    // The remembered selection stays when nothing is taken.
    EXPECT_EQ(form->Edit.PrevSelMarkList.size(), 2);

    // Line parts fill the line selection; a partition part takes nothing.
    CurBuiCode = 16;
    // The status-0 line at index 1 is left out, so only element 0 is selected.
    names->item(1)->setCheckState(Qt::Checked);
    ASSERT_EQ(form->Edit.SelLineList.size(), 1);
    EXPECT_EQ(form->Edit.SelLineList[0].ElemIdx, 0);
    EXPECT_TRUE(form->Edit.SelMarkList.isEmpty());
    CurBuiCode = 19;
    // Runs the name-list handler directly, since no tick changes at this point.
    form->KukakuNameList_Click();
    EXPECT_TRUE(form->Edit.SelLineList.isEmpty());
    EXPECT_TRUE(form->Edit.SelMarkList.isEmpty());

    // The input reset unticks every name.
    form->ResetInput(0);
    for (int i = 0; i < names->count(); ++i)
        EXPECT_EQ(names->item(i)->checkState(), Qt::Unchecked);
}

} // namespace

// The item order editor: marks, ranges, moves, the name sort and the order written back.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/syukeisort.h"
#include "totals/syukeisortform.h"

#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

SyukeiItemRec Item(const QString& name, const QString& suryo = QStringLiteral("1.00"))
{
    return SyukeiItemRec{name, name + QStringLiteral("-siyou"), suryo, QStringLiteral("m"),
                         QStringLiteral("p"), {}, {}, QStringLiteral("e")};
}

// The store: 内装 with A to F, and 塗装.
void FillStore()
{
    SyukeiKousyuList = {{S("内装"), {}}, {S("塗装"), {Item(S("X"))}}};
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        SyukeiKousyuList[0].Items.append(Item(QString::fromLatin1(n)));
}

QString Names(const SyukeiSortState& s)
{
    QString out;
    for (int r = 1; r < s.Rows.size(); ++r)
        out += s.Rows.at(r).at(SortColName);
    return out;
}

QString StoreNames(int k = 0)
{
    QString out;
    for (const SyukeiItemRec& item : SyukeiKousyuList.at(k).Items)
        out += item.Name;
    return out;
}

QString Marks(const SyukeiSortState& s)
{
    QString out;
    for (int r = 1; r < s.Rows.size(); ++r)
        out += s.Rows.at(r).at(SortColMark).isEmpty() ? QStringLiteral(".") : s.Rows.at(r).at(SortColMark);
    return out;
}

// Shows 内装 and marks C and E by plain clicks.
SyukeiSortState MarkedCE()
{
    FillStore();
    SyukeiSortState s;
    s.Show(S("内装"));
    s.Click(3, false);
    s.Click(5, false);
    return s;
}

TEST(SyukeiSort, MovesToTopBottomAndInFrontOfAClickedRow)
{
    const struct {
        int mode;
        int target;  // clicked after "指定位置に移動"
        const char* order;
    } cases[] = {
        {1, 0, "CEABDF"}, {2, 0, "ABDFCE"},
        {0, 2, "ACEBDF"},  // in front of B
        {0, 4, "ABCEDF"},  // in front of D
        {0, 3, "ABCEDF"},  // a click on C itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        MessageScript script;
        SyukeiSortState s = MarkedCE();
        EXPECT_EQ(Marks(s), S("..→.→."));
        ASSERT_TRUE(s.MoveButton(c.mode));
        if (c.mode == 0) {
            EXPECT_EQ(s.MovePending, 1);
            EXPECT_EQ(Names(s), QStringLiteral("ABCDEF"));
            s.Click(c.target, false);
        }
        EXPECT_EQ(Names(s), QString::fromLatin1(c.order));
        EXPECT_EQ(StoreNames(), QString::fromLatin1(c.order));
        // Marks are not carried over; the item texts move whole.
        EXPECT_EQ(Marks(s), QStringLiteral("......"));
        EXPECT_EQ(SyukeiKousyuList[0].Items[0].Siyou, SyukeiKousyuList[0].Items[0].Name + QStringLiteral("-siyou"));
        EXPECT_EQ(SyukeiKousyuList[0].Items[0].Extra, QStringLiteral("e"));
        EXPECT_EQ(s.MovePending, 0);
        EXPECT_TRUE(s.SelRowList.isEmpty());
        EXPECT_TRUE(script.messages.isEmpty());
        // The other work type is untouched.
        EXPECT_EQ(StoreNames(1), QStringLiteral("X"));
    }
}

TEST(SyukeiSort, CtrlClicksMarkARangeFromTheTopmostMark)
{
    FillStore();
    SyukeiSortState s;
    s.Show(S("内装"));
    s.Click(2, true);
    EXPECT_EQ(Marks(s), S(".↓...."));
    s.Click(5, true);
    EXPECT_EQ(Marks(s), S(".→→→→."));
    s.Click(4, false);
    EXPECT_EQ(Marks(s), S(".→→.→."));
    ASSERT_TRUE(s.MoveButton(1));
    EXPECT_EQ(Names(s), QStringLiteral("BCEADF"));

    // A further Ctrl click re-spans from the topmost mark; one on that row erases all.
    s.Click(4, true);
    s.Click(2, true);
    EXPECT_EQ(Marks(s), S(".→→→.."));
    s.ClearMarks();
    s.Click(1, true);
    EXPECT_EQ(Marks(s), S("↓....."));
    s.Click(1, true);
    EXPECT_EQ(Marks(s), S("......"));
}

TEST(SyukeiSort, MoveWithoutClicksOrMarks)
{
    MessageScript script;
    FillStore();
    SyukeiSortState s;
    // Before any work type is shown.
    EXPECT_FALSE(s.MoveButton(1));
    ASSERT_EQ(script.texts(), QStringList{S("移動する行を選択してください。")});
    EXPECT_EQ(script.messages[0].title, S("確認"));
    s.Show(S("内装"));
    // A row clicked twice is unmarked: the move runs and keeps the order, no message.
    s.Click(2, false);
    s.Click(2, false);
    ASSERT_TRUE(s.MoveButton(1));
    EXPECT_EQ(Names(s), QStringLiteral("ABCDEF"));
    EXPECT_EQ(script.messages.size(), 1);
    // Clearing the marks empties the clicks too.
    s.Click(3, false);
    s.ClearMarks();
    EXPECT_EQ(Marks(s), QStringLiteral("......"));
    EXPECT_FALSE(s.MoveButton(2));
    // Clicks on the empty row of an empty work type mark nothing.
    s.Show(S("追加"));
    ASSERT_EQ(s.Rows.size(), 2);
    s.Click(1, false);
    EXPECT_FALSE(s.MoveButton(1));
}

TEST(SyukeiSort, HiddenItemsAndSingleItems)
{
    FillStore();
    SyukeiKousyuList[0].Items[1].Suryo = QString();       // B: no quantity
    SyukeiKousyuList[0].Items[3].Suryo = S("0.00");       // D: zero
    SyukeiSortState s;
    s.Show(S("内装"));
    EXPECT_EQ(Names(s), QStringLiteral("ACEF"));
    s.Click(4, false);
    ASSERT_TRUE(s.MoveButton(1));
    // The items the grid did not show are dropped from the store by the first move.
    EXPECT_EQ(StoreNames(), QStringLiteral("FACE"));

    // One shown item: a move changes nothing in the store.
    SyukeiKousyuList[1].Items.append(Item(S("Y"), QString()));
    s.Show(S("塗装"));
    EXPECT_EQ(Names(s), QStringLiteral("X"));
    s.Click(1, false);
    ASSERT_TRUE(s.MoveButton(2));
    s.SortByName(true);
    EXPECT_EQ(StoreNames(1), QStringLiteral("XY"));
}

TEST(SyukeiSort, NameSortIgnoresCaseAndTiesGoToTheFollowingColumns)
{
    SyukeiKousyuList = {{S("内装"), {}}};
    auto& items = SyukeiKousyuList[0].Items;
    items.append(SyukeiItemRec{S("b"), S("2"), S("1"), S("m"), {}, {}, {}, {}});
    items.append(SyukeiItemRec{S("A"), S("9"), S("1"), S("m"), {}, {}, {}, {}});
    items.append(SyukeiItemRec{S("B"), S("1"), S("1"), S("m"), {}, {}, {}, {}});
    items.append(SyukeiItemRec{S("床"), S(""), S("1"), S("m"), {}, {}, {}, {}});
    SyukeiSortState s;
    s.Show(S("内装"));
    s.Click(1, false);
    s.SortByName(false);
    EXPECT_EQ(Names(s), S("AB" "b" "床"));
    EXPECT_EQ(s.Rows.at(2).at(2), S("1"));  // B:1 before b:2
    EXPECT_EQ(Marks(s), S("...."));
    EXPECT_TRUE(s.SelRowList.isEmpty());
    s.SortByName(true);
    EXPECT_EQ(Names(s), S("床" "bBA"));
    EXPECT_EQ(StoreNames(), S("床" "bBA"));
}

TEST(SyukeiSortWindow, WorkTypesButtonsAndKeys)
{
    tvtest::TestRoot root;
    root.writeLines(QStringLiteral("List/TuikaKousyu.ini"), {S("start"), S("ZZKS,追加"), S("ZZKS,内装")});
    FillStore();
    MessageScript script;
    SyukeiSortForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), S("項目並び替え"));
    QStringList names;
    for (int i = 0; i < form.kNameList->count(); ++i)
        names.append(form.kNameList->item(i)->text());
    EXPECT_EQ(names, (QStringList{S("内装"), S("塗装"), S("追加")}));
    EXPECT_TRUE(form.SortOp[0]->isChecked());
    EXPECT_FALSE(form.CmdGd[1]->isVisibleTo(&form));

    form.kNameList->setCurrentRow(0);
    form.kNameList_Click();
    ASSERT_EQ(form.ResGrid->rows(), 7);
    EXPECT_EQ(form.ResGrid->textMatrix(0, 1), S("名称"));
    EXPECT_EQ(form.ResGrid->textMatrix(3, 1), QStringLiteral("C"));
    form.ResGrid_Click(3);
    form.ResGrid_Click(5);
    EXPECT_EQ(form.ResGrid->textMatrix(3, 0), S("→"));
    form.CmdGd_Click(3);
    EXPECT_EQ(StoreNames(), QStringLiteral("ABDFCE"));
    EXPECT_EQ(form.ResGrid->textMatrix(5, 1), QStringLiteral("C"));

    // Ctrl held over the window marks a range.
    form.ResGrid_Click(1);  // plain: A marked
    SortCtrlDown = 1;
    form.ResGrid_Click(3);
    SortCtrlDown = 0;
    EXPECT_EQ(form.ResGrid->textMatrix(2, 0), S("→"));
    form.CmdGd_Click(6);
    form.ResGrid_Click(6);
    EXPECT_EQ(StoreNames(), QStringLiteral("FCABDE"));

    // "ｱﾙﾌｧﾍﾞｯﾄ優先" sorts ascending.
    form.SortOp[1]->setChecked(true);
    form.CmdGd_Click(4);
    EXPECT_EQ(StoreNames(), QStringLiteral("ABCDEF"));
    EXPECT_TRUE(script.messages.isEmpty());
    form.CmdGd_Click(2);
    EXPECT_EQ(script.texts(), QStringList{S("移動する行を選択してください。")});
}

} // namespace

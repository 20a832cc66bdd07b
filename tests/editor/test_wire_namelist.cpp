// The compartment-name list clicked with the mouse, as a user does: a click anywhere on a
// name, its text as well as its box, ticks or unticks that name once, and the selection
// follows the ticked names.
#include "common/realevents.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QFrame>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

// Builds an area record with status "1" and the given part code as text; Room always passes 13,
// the same value SetUp puts in CurBuiCode.
ElemRec Area(int part)
{
    ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = QString::number(part);
    return e;
}

// A live room on drawing "1" of kind kKindNaisou, holding `areas` copies of Area(13), so each room
// adds that many areas to the selection when ticked.
MainDRec Room(const char* name, int areas)
{
    MainDRec r;
    r.Status = QStringLiteral("alive");
    r.ZumenNo = QStringLiteral("1");
    r.Kind = kKindNaisou;
    r.Name = QString::fromUtf8(name);
    r.BuiCode = QStringLiteral("-1");
    for (int i = 0; i < areas; ++i)
        r.Areas.append(Area(13));
    return r;
}

enum class Where { Text, Box };

// For Text the point lies 10 pixels in from the item's right edge, clear of the check box; for Box
// the style is asked where it draws the check indicator, so the point follows the running style's
// layout rather than a fixed offset.
QPoint PointOn(QListWidget& list, int row, Where where)
{
    QListWidgetItem* item = list.item(row);
    const QRect rect = list.visualItemRect(item);
    if (where == Where::Text)
        return QPoint(rect.right() - 10, rect.center().y());
    QStyleOptionViewItem opt;
    opt.initFrom(&list);
    opt.rect = rect;
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item->text();
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &list).center();
}

// The rect from visualItemRect is in viewport coordinates, so the click is sent to the viewport,
// not the list itself.
void Click(QListWidget& list, int row, Where where) { tvtest::Click(list.viewport(), PointOn(list, row, where)); }

void DoubleClick(QListWidget& list, int row, Where where)
{
    tvtest::DoubleClick(list.viewport(), PointOn(list, row, where));
}

class WireNameListTest : public ::testing::Test {
protected:
    // The globals must match the rooms before the form is built and filled; the room given second
    // is expected first once the list is sorted.
    void SetUp() override
    {
        CurZumenNo = QStringLiteral("1");
        CurKind = kKindNaisou;
        CurBuiCode = 13;
        // Sorted: 1:居室 (two floors), 1:洋室 (one floor).
        MainDList = {Room("1:洋室", 1), Room("1:居室", 2)};
        form = std::make_unique<SinInpForm>(nullptr);
        form->show();
        form->EditFrame[0]->show();
        form->FillKukakuNameList();
        ASSERT_EQ(form->KukakuNameList->count(), 2);
        ASSERT_EQ(form->KukakuNameList->item(0)->text(), QStringLiteral("1:居室"));
    }
    // Restores the globals SetUp changed, except CurKind, so the next test builds its own list.
    void TearDown() override
    {
        form.reset();
        MainDList.clear();
        CurZumenNo.clear();
        CurBuiCode = -1;
    }

    bool ticked(int row) const { return form->KukakuNameList->item(row)->checkState() == Qt::Checked; }

    MessageScript script;
    std::unique_ptr<SinInpForm> form;
};

TEST_F(WireNameListTest, AClickOnANameOrItsBoxTicksItOnce)
{
    QListWidget& list = *form->KukakuNameList;
    // The expected selection sizes equal the areas of the ticked rooms: row 0 has two, row 1 one,
    // so both ticked gives 3 and none gives 0.
    const struct {
        int row;
        Where where;
        bool tick0;
        bool tick1;
        int selected;
    } steps[] = {
        {0, Where::Text, true, false, 2},  // the name's text ticks it
        {1, Where::Box, true, true, 3},    // the box too
        {0, Where::Box, false, true, 1},   // and unticks
        {1, Where::Text, false, false, 0}, // the text unticks
        {1, Where::Text, false, true, 1},
    };
    // Streamed into each failure so a failing step can be told apart.
    int step = 0;
    for (const auto& s : steps) {
        Click(list, s.row, s.where);
        EXPECT_EQ(ticked(0), s.tick0) << step;
        EXPECT_EQ(ticked(1), s.tick1) << step;
        EXPECT_EQ(form->Edit.SelMarkList.size(), s.selected) << step;
        ++step;
    }
}

TEST_F(WireNameListTest, ADoubleClickOnANameTicksItAsOneClickDoes)
{
    QListWidget& list = *form->KukakuNameList;
    for (Where where : {Where::Text, Where::Box}) {
        // Each pass expects one tick from an unticked start, so the form is reset before it.
        form->ResetInput(0);
        DoubleClick(list, 0, where);
        EXPECT_TRUE(ticked(0)) << int(where);
        EXPECT_EQ(form->Edit.SelMarkList.size(), 2) << int(where);
    }
}

TEST_F(WireNameListTest, SpaceTicksTheCurrentName)
{
    QListWidget& list = *form->KukakuNameList;
    // Row 1 holds one area, so each Space moves the selection between 1 and 0.
    list.setCurrentRow(1);
    for (bool expected : {true, false}) {
        tvtest::Key(&list, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_EQ(ticked(1), expected);
        EXPECT_EQ(form->Edit.SelMarkList.size(), expected ? 1 : 0);
    }
}

} // namespace

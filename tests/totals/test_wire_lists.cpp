// The lists of the totals windows driven by real events: a work type chosen with the mouse
// or with the arrow keys fills the window with that work type, and the grids answer real
// clicks (with Ctrl held, on their heading and number cells).
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeisortform.h"
#include "totals/uchiwakeform.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::ClickCell;
using tvtest::ClickItem;
using tvtest::Key;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

SyukeiItemRec Item(const QString& name, const QString& suryo = QStringLiteral("1"))
{
    return SyukeiItemRec{name, {}, suryo, QStringLiteral("m"), {}, {}, {}, {}};
}

// The store: 内装 with A to D, 塗装 with X and Y.
void FillStore()
{
    SyukeiKousyuList = {{S("内装"), {}}, {S("塗装"), {Item(S("X")), Item(S("Y"))}}};
    for (const char* n : {"A", "B", "C", "D"})
        SyukeiKousyuList[0].Items.append(Item(QString::fromLatin1(n)));
}

QString GridColumn(const Grid& g, int col, int from = 1)
{
    QString out;
    for (int r = from; r < g.rows(); ++r)
        out += g.textMatrix(r, col).isEmpty() ? QStringLiteral(".") : g.textMatrix(r, col);
    return out;
}

} // namespace

TEST(WireLists, OrderEditorShowsTheWorkTypeChosenByMouseOrKeys)
{
    tvtest::TestRoot root;
    FillStore();
    MessageScript script;
    SyukeiSortForm form(nullptr);
    form.show();
    ASSERT_GE(form.kNameList->count(), 2);
    ASSERT_EQ(form.kNameList->item(0)->text(), S("内装"));
    ASSERT_EQ(form.kNameList->item(1)->text(), S("塗装"));
    QListWidget* list = form.kNameList;
    list->setFocus();

    const struct {
        const char* step;
        int key;  // 0: a click on item 1
        const char* names;
    } steps[] = {
        {"click on 塗装", 0, "XY"},
        {"Up to 内装", Qt::Key_Up, "ABCD"},
        {"Down to 塗装", Qt::Key_Down, "XY"},
        {"Home to 内装", Qt::Key_Home, "ABCD"},
    };
    for (const auto& s : steps) {
        if (s.key == 0)
            ClickItem(list, 1);
        else
            Key(list, s.key);
        EXPECT_EQ(GridColumn(*form.ResGrid, 1), QString::fromLatin1(s.names)) << s.step;
    }

    // A move then reorders the work type that is shown and chosen.
    ClickCell(*form.ResGrid, 3, 1);
    form.CmdGd_Click(2);
    EXPECT_EQ(GridColumn(*form.ResGrid, 1), QStringLiteral("CABD"));
    EXPECT_EQ(SyukeiKousyuList[0].Items[0].Name, QStringLiteral("C"));
    EXPECT_TRUE(script.messages.isEmpty());
    form.hide();
}

TEST(WireLists, OrderEditorMarksRowsByRealClicks)
{
    tvtest::TestRoot root;
    FillStore();
    MessageScript script;
    SyukeiSortForm form(nullptr);
    form.show();
    ClickItem(form.kNameList, 0);
    Grid& g = *form.ResGrid;
    ASSERT_EQ(GridColumn(g, 1), QStringLiteral("ABCD"));

    // Plain clicks on a name and on the mark column toggle; a click on the heading row
    // marks nothing.
    ClickCell(g, 2, 1);
    ClickCell(g, 4, 0);
    ClickCell(g, 0, 2);
    EXPECT_EQ(GridColumn(g, 0), S(".→.→"));
    ClickCell(g, 4, 3);
    EXPECT_EQ(GridColumn(g, 0), S(".→.."));

    // Ctrl held (its key goes to the window first) spans a range from the topmost mark.
    Key(g.viewport(), Qt::Key_Control);  // press and release: no range
    ClickCell(g, 1, 1);
    EXPECT_EQ(GridColumn(g, 0), S("→→.."));
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&g, &ctrlDown);
    ClickCell(g, 3, 1, Qt::ControlModifier);
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&g, &ctrlUp);
    EXPECT_EQ(GridColumn(g, 0), S("→→→."));
    EXPECT_EQ(SortCtrlDown, 0);

    // "指定位置に移動", then a click on D moves the marks in front of it.
    form.CmdGd_Click(6);
    ClickCell(g, 4, 2);
    EXPECT_EQ(GridColumn(g, 1), QStringLiteral("ABCD"));
    EXPECT_EQ(GridColumn(g, 0), S("...."));
    EXPECT_TRUE(script.messages.isEmpty());
    form.hide();
}

TEST(WireLists, ExportBuildsTheWorkTypeChosenByMouseOrKeys)
{
    tvtest::TestRoot root;
    FillStore();
    ASSERT_TRUE(SaveSyukeiKousyu());
    root.writeLines(QStringLiteral("set/sendinfo.ini"), {S("0"), S("50"), S("0"), S("20"), S("2")});
    SyukeiKousyuForm totals;
    MessageScript script;
    UchiWakeForm form(&totals);
    form.show();
    QListWidget* list = form.KousyuList;
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(list->item(0)->text(), S("塗装工事"));
    ASSERT_EQ(list->item(1)->text(), S("内装工事"));
    list->setFocus();

    const struct {
        const char* step;
        int key;  // 0: a click on item 1
        const char* names;
    } steps[] = {
        {"click on 内装工事", 0, "ABCD"},
        {"Up to 塗装工事", Qt::Key_Up, "XY"},
        {"Down to 内装工事", Qt::Key_Down, "ABCD"},
    };
    for (const auto& s : steps) {
        if (s.key == 0)
            ClickItem(list, 1);
        else
            Key(list, s.key);
        EXPECT_EQ(GridColumn(*form.HyojiGrid, 1, 2), QString::fromLatin1(s.names)) << s.step;
    }

    // The line clicked is the one sent; a click on the heading line or the heading row
    // keeps it.
    Grid& g = *form.HyojiGrid;
    ClickCell(g, 3, 2);
    ClickCell(g, 1, 1);
    ClickCell(g, 0, 1);
    EXPECT_EQ(form.selRow(), 3);
    ClickCell(g, 4, 0);
    EXPECT_EQ(form.selRow(), 4);
    form.CmdGd_Click(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), S("C\t\tm\t1"));
    form.hide();
}

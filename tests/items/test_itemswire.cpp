// The item catalogue windows driven by real mouse and key events on their controls.
#include "common/realevents.h"
#include "common/testroot.h"
#include "items/anotherkoumokuform.h"
#include "items/colorsetform.h"
#include "items/koumokuinputform.h"
#include "items/koumokuitems.h"
#include "items/koumokukouhoform.h"
#include "items/sentakuform.h"
#include "items/tuikaform.h"
#include "platform/labelbutton.h"
#include "items_fixture.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;
using itemstest::ItemLine;
using tvtest::Click;
using tvtest::ClickCell;
using tvtest::ClickItem;
using tvtest::DoubleClick;
using tvtest::KeyPress;
using tvtest::MoveOver;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct WireTest : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript messages;
    DialogScriptGuard dialogs;
    WireTest()
    {
        itemstest::FillPalette();
        KoumokuDList.clear();
        KoumokuKouhoList.clear();
        HinagataUse = {0, 0};
    }
};

QString Cell(KoumokuInputForm& f, int row, int col) { return f.ColorGrid->textMatrix(row, col); }

} // namespace

// A click anywhere on a row of the other part's sets, its number and colour cells
// included, copies the set of that row.
TEST_F(WireTest, OtherPartCopiesTheSetOfTheClickedRowWhereverItIsClicked)
{
    KoumokuDList = {KoumokuDRec{3, 16, {ItemLine(S("ボード:t12.5"), S("内装"), S("m2"), QString(), S("水平長さ×入力値"))}},
                    KoumokuDRec{5, 16, {ItemLine(S("塗装:EP"), S("塗装"), S("m2"), QString(), S("水平長さ×入力値"))}}};
    KoumokuInputForm f(nullptr, nullptr, 24);
    QListWidget* parts = f.KouhoList[2];
    const int wall = parts->row(parts->findItems(BuiName(16), Qt::MatchExactly).value(0));
    ASSERT_GE(wall, 0);

    const struct {
        int row;  // of the window's grid: 1 set 3 (shown 4), 2 set 5 (shown 6)
        int col;
        const char* name;
    } cases[] = {{2, 0, "塗装"}, {1, 1, "ボード"}, {2, 2, "塗装"}, {1, 0, "ボード"}, {2, 3, "塗装"}, {1, 4, "ボード"}};
    for (const auto& c : cases) {
        dialogs.add([&](QDialog* d) {
            auto* s = static_cast<AnotherKoumokuForm*>(d);
            s->show();
            ClickCell(s->AnotherGrid, c.row, c.col);
            return 0;
        });
        // The window opens on a click on the part in the list, as the user does.
        ClickItem(parts, wall);
        EXPECT_EQ(Cell(f, 1, kColName), S(c.name)) << c.row << "," << c.col;
    }
    EXPECT_EQ(dialogs.opened.size(), 6);
}

// In the search the same: a click on the number of a found item copies that item.
TEST_F(WireTest, SearchCopiesTheItemOfTheClickedRowWhereverItIsClicked)
{
    KoumokuDList = {KoumokuDRec{0, 13, {ItemLine(S("床:長尺"), S("内装"), S("m2"), QString(), S("平面積")),
                                        ItemLine(S("巾木:ソフト"), S("内装"), S("m"), QString(), S("水平長さ"))}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    f.KensakuTx->setText(S("内装"));
    dialogs.add([&](QDialog* d) {
        auto* s = static_cast<AnotherKoumokuForm*>(d);
        s->show();
        Grid* g = s->AnotherGrid;
        EXPECT_EQ(g->textMatrix(1, 3), S("床"));
        EXPECT_EQ(g->textMatrix(2, 3), S("巾木"));
        ClickCell(g, 2, 0);
        ClickCell(g, 1, 0);
        ClickCell(g, 2, 3);
        return 0;
    });
    f.CmdGd_Click(6);
    EXPECT_EQ(Cell(f, 1, kColName), S("巾木"));
    EXPECT_EQ(Cell(f, 2, kColName), S("床"));
    EXPECT_EQ(Cell(f, 3, kColName), S("巾木"));
}

// Clicking the mode that is already chosen changes nothing: the rows typed stay.
TEST_F(WireTest, ClickingTheChosenModeKeepsTheRowsTyped)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    f.show();
    f.InpTx->setText(S("床材"));
    ASSERT_EQ(Cell(f, 1, kColName), S("床材"));
    for (QRadioButton* option : {f.SyoriOp[0]}) {
        Click(option, QPoint(8, option->height() / 2));
        EXPECT_EQ(Cell(f, 1, kColName), S("床材"));
    }
    // Choosing the other mode clears the grid, and choosing 新規登録 again prepares a set.
    Click(f.SyoriOp[1], QPoint(8, f.SyoriOp[1]->height() / 2));
    EXPECT_TRUE(f.SyoriOp[1]->isChecked());
    EXPECT_TRUE(Cell(f, 1, kColName).isEmpty());
    EXPECT_TRUE(Cell(f, 1, kColSetNo).isEmpty());
    Click(f.SyoriOp[0], QPoint(8, f.SyoriOp[0]->height() / 2));
    EXPECT_EQ(Cell(f, 1, kColSetNo), S("0"));
}

// The template drop-down stays open while the pointer crosses the text box and the list,
// and a click on an entry fills the row.
TEST_F(WireTest, TemplateListStaysOpenUnderThePointerAndAClickPicks)
{
    const QChar dot(0xFF65);
    KoumokuKouhoList = {KouhoRec{S("一般"), S("床"), {S("フローリング") + dot + S("t12") + dot + S("内装")}}};
    HinagataUse = {1, 0};
    KoumokuInputForm f(nullptr, nullptr, 13);
    f.show();
    ASSERT_FALSE(f.HinagataList->isHidden());
    MoveOver(f.InpTx, QPoint(3, 3));
    MoveOver(f.HinagataList->viewport(), QPoint(5, 5));
    ASSERT_FALSE(f.HinagataList->isHidden());
    ClickItem(f.HinagataList, 0);
    EXPECT_EQ(Cell(f, 1, kColName), S("フローリング"));
    EXPECT_EQ(Cell(f, 1, kColKousyu), S("内装"));
    EXPECT_EQ(f.ColorGrid->row(), 2);
    HinagataUse = {0, 0};
}

// A click on a row's colour cells makes that row the current one, at its first text
// cell, so that the row commands act on the row clicked.
TEST_F(WireTest, AClickOnARowsNumberChoosesThatRowOfTheItemGrid)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    f.show();
    for (int r = 1; r <= 4; ++r)
        f.ColorGrid->setTextMatrix(r, kColName, QString::number(r));
    for (const auto& [row, col] : {std::pair{3, kColSwatch1}, {2, kColSwatch2}, {4, kColSwatch1}}) {
        ClickCell(f.ColorGrid, 1, kColSiyou);
        ClickCell(f.ColorGrid, row, col);
        EXPECT_EQ(f.ColorGrid->row(), row) << row << "," << col;
        EXPECT_EQ(f.ColorGrid->col(), kColName) << row << "," << col;
        EXPECT_TRUE(f.InpTx->isVisible());
        EXPECT_EQ(f.InpTx->text(), QString::number(row));
    }
    // "選択行削除" then clears the row whose colour was clicked.
    ClickCell(f.ColorGrid, 3, kColSwatch2);
    f.CmdGd_Click(2);
    EXPECT_TRUE(Cell(f, 3, kColName).isEmpty());
    for (int r : {1, 2, 4})
        EXPECT_EQ(Cell(f, r, kColName), QString::number(r));
    // A click on the heading row or on the set number merged over every row leaves the
    // current cell where it was.
    for (const auto& [row, col] : {std::pair{0, kColNo}, {0, kColSwatch1}, {0, kColName}, {4, kColNo}}) {
        ClickCell(f.ColorGrid, 2, kColSiyou);
        ClickCell(f.ColorGrid, row, col);
        EXPECT_EQ(f.ColorGrid->row(), 2) << row << "," << col;
        EXPECT_EQ(f.ColorGrid->col(), kColSiyou) << row << "," << col;
    }
}

TEST_F(WireTest, AClickOnARowsNumberChoosesThatTemplateRow)
{
    KoumokuKouhoForm f(nullptr);
    f.show();
    QListWidget* parts = f.BunruiList;
    ClickItem(parts, 0);
    ASSERT_EQ(f.SentakuGd->text(), parts->item(0)->text());
    Grid* g = f.KouhoGrid;
    for (int r = 1; r <= 4; ++r) {
        g->setTextMatrix(r, 1, QString::number(r));
        g->setTextMatrix(r, 3, S("内装"));
    }
    ClickCell(g, 1, 2);
    ClickCell(g, 3, 0);
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);
    EXPECT_TRUE(f.InpTx->isVisible());
    EXPECT_EQ(f.InpTx->text(), S("3"));
    messages.answer(MsgAnswer::Ok);
    f.CmdGd_Click(1);
    EXPECT_TRUE(g->textMatrix(3, 1).isEmpty());
    EXPECT_EQ(g->textMatrix(1, 1), S("1"));
    // The heading row leaves the current cell.
    ClickCell(g, 0, 2);
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);
}

// Keys typed in the in-cell box: Enter and Tab walk the cells, F12 registers, F9 closes,
// Esc does nothing of its own.
TEST_F(WireTest, KeysInTheCellBoxWalkRegisterAndClose)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    f.show();
    ASSERT_TRUE(f.InpTx->hasFocus() || f.InpTx->isVisible());
    KeyPress(f.InpTx, Qt::Key_A, S("a"));
    EXPECT_EQ(Cell(f, 1, kColName), S("a"));
    EXPECT_EQ(Cell(f, 1, kColKeijo), S("平面積"));
    KeyPress(f.InpTx, Qt::Key_Return, S("\r"));
    EXPECT_EQ(f.ColorGrid->col(), kColSiyou);
    KeyPress(f.InpTx, Qt::Key_B, S("b"));
    // Tab goes on to the work type, whose choice list opens; a choice moves to the next row.
    dialogs.add([](QDialog* d) {
        auto* popup = static_cast<SentakuForm*>(d);
        popup->show();
        QListWidget* list = popup->KouhoList;
        const QListWidgetItem* item = list->findItems(S("内装"), Qt::MatchExactly).value(0);
        EXPECT_NE(item, nullptr);
        if (item)
            Click(list->viewport(), list->visualItemRect(item).center());
        return popup->result();
    });
    KeyPress(f.InpTx, Qt::Key_Tab, S("\t"));
    EXPECT_EQ(dialogs.opened, QStringList{S("tv::SentakuForm")});
    EXPECT_EQ(Cell(f, 1, kColKousyu), S("内装"));
    EXPECT_EQ(f.ColorGrid->row(), 2);
    EXPECT_EQ(f.ColorGrid->col(), kColName);
    KeyPress(f.InpTx, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());

    KeyPress(f.InpTx, Qt::Key_F12);
    ASSERT_EQ(KoumokuDList.size(), 1);
    EXPECT_EQ(KoumokuDList[0].Items, QStringList{ItemLine(S("a:b"), S("内装"), S("m2"), QString(), S("平面積"))});
    EXPECT_TRUE(messages.texts().isEmpty());
    KeyPress(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_F9);
    EXPECT_FALSE(f.isVisible());
}

// The choice list: the arrow keys move the choice and Enter takes it; a click beside the
// entries takes the entry chosen.
TEST_F(WireTest, ChoiceListTakesKeysAndClicks)
{
    KoumokuInputForm f(nullptr, nullptr, 10);
    f.show();
    f.InpTx->setText(S("name"));
    f.ColorGrid->setTextMatrix(1, kColKousyu, S("内装"));
    QStringList picked;
    dialogs.add([&](QDialog* d) {
        auto* popup = static_cast<SentakuForm*>(d);
        popup->show();
        QListWidget* list = popup->KouhoList;
        EXPECT_EQ(list->currentItem() ? list->currentItem()->text() : QString(), S("内装"));
        list->setFocus();
        KeyPress(list, Qt::Key_Down);
        picked.append(list->currentItem() ? list->currentItem()->text() : QString());
        KeyPress(list, Qt::Key_Return, S("\r"));
        return popup->result();
    });
    // The unit list: nothing chosen, a click below the entries takes nothing; then one
    // entry clicked.
    dialogs.add([&](QDialog* d) {
        auto* popup = static_cast<SentakuForm*>(d);
        popup->show();
        QListWidget* list = popup->KouhoList;
        Click(list->viewport(), QPoint(5, list->viewport()->height() - 2));
        EXPECT_TRUE(popup->isVisible());
        ClickItem(list, 1);
        picked.append(list->item(1)->text());
        return popup->result();
    });
    f.OpenCellEditor(kColKousyu, 1);
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(Cell(f, 1, kColKousyu), picked[0]);
    EXPECT_EQ(Cell(f, 1, kColTani), picked[1]);
}

// An added entry removed is gone from the selection too: a second "削除" removes nothing.
TEST_F(WireTest, RemovingAnAddedEntryLeavesNoneChosen)
{
    TuikaForm f(nullptr);
    f.show();
    for (const char* t : {"A工", "B工", "C工"}) {
        f.InpTx[0]->setText(S(t));
        Click(f.CmdGd[2]);
    }
    QListWidget* list = f.TuikaList[0];
    ASSERT_EQ(list->count(), 3);
    ClickItem(list, 1);
    Click(f.CmdGd[4]);
    Click(f.CmdGd[4]);
    QStringList left;
    for (int i = 0; i < list->count(); ++i)
        left.append(list->item(i)->text());
    EXPECT_EQ(left, (QStringList{S("A工"), S("C工")}));
}

// A double click on a work type takes it once: the row gets it and the editor moves on
// to the next row's name, with no message.
TEST_F(WireTest, DoubleClickOnATemplateWorkTypeTakesItOnce)
{
    KoumokuKouhoForm f(nullptr);
    f.show();
    QListWidget* parts = f.BunruiList;
    ClickItem(parts, 0);
    Grid* g = f.KouhoGrid;
    g->setTextMatrix(2, 1, S("名"));
    ClickCell(g, 2, 3);
    ASSERT_TRUE(f.InpTx->isVisible());
    QListWidget* kinds = f.KousyuList[0];
    DoubleClick(kinds->viewport(), kinds->visualItemRect(kinds->item(0)).center());
    EXPECT_EQ(g->textMatrix(2, 3), kinds->item(0)->text());
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);
    EXPECT_TRUE(f.InpTx->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A double click on a command label runs the command once: "↓" moves the row one place.
TEST_F(WireTest, DoubleClickOnACommandLabelRunsItOnce)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    f.show();
    f.ColorGrid->setTextMatrix(2, kColName, S("二"));
    ClickCell(f.ColorGrid, 2, kColName);
    ASSERT_TRUE(f.InpTx->isVisible());
    DoubleClick(f.CmdGd[4]);
    EXPECT_EQ(Cell(f, 3, kColName), S("二"));
    EXPECT_TRUE(Cell(f, 4, kColName).isEmpty());
    EXPECT_EQ(f.ColorGrid->row(), 3);
}

// Esc is no command of the windows opened from the main menu: the work in them stays.
TEST_F(WireTest, EscapeKeepsTheMenuWindowsOpen)
{
    KoumokuKouhoForm templates(nullptr);
    templates.show();
    QListWidget* parts = templates.BunruiList;
    ClickItem(parts, 0);
    ClickCell(templates.KouhoGrid, 1, 1);
    ASSERT_TRUE(templates.InpTx->isVisible());
    KeyPress(templates.InpTx, Qt::Key_Escape);
    EXPECT_TRUE(templates.isVisible());

    TuikaForm added(nullptr);
    added.show();
    KeyPress(added.InpTx[0], Qt::Key_Escape);
    EXPECT_TRUE(added.isVisible());

    ColorSetForm palette(nullptr);
    palette.show();
    KeyPress(&palette, Qt::Key_Escape);
    EXPECT_TRUE(palette.isVisible());
}

// Clicks on the heading row or on the set number merged over every row are no clicks on a
// row: a switch of the row last clicked is not turned again.
TEST_F(WireTest, AClickOnTheHeadingsOrTheSetNumberTurnsNoSwitch)
{
    for (const auto& [part, col, value] : {std::tuple{19, kColExtra, "不要"}, {15, kColKeijo, "水平長さ"}}) {
        KoumokuInputForm f(nullptr, nullptr, qint16(part));
        f.show();
        f.InpTx->setText(S("名"));
        ClickCell(f.ColorGrid, 1, col);
        ASSERT_EQ(Cell(f, 1, col), S(value)) << part;
        for (const auto& [row, c] : {std::pair{0, col}, {0, kColName}, {0, kColNo}, {5, kColNo}}) {
            ClickCell(f.ColorGrid, row, c);
            EXPECT_EQ(Cell(f, 1, col), S(value)) << part << " " << row << "," << c;
        }
        // With the box open, typing goes on in it after such a click.
        ClickCell(f.ColorGrid, 2, kColSiyou);
        ClickCell(f.ColorGrid, 0, kColSiyou);
        EXPECT_EQ(f.focusWidget(), f.InpTx);
    }
}

// A mouse-up beside the entries hands back the entry chosen at that moment: the cell's
// own value, chosen when the list opens.
TEST_F(WireTest, ChoiceListClickBesideTheEntriesTakesTheChosenOne)
{
    KoumokuInputForm f(nullptr, nullptr, 10);
    f.show();
    f.InpTx->setText(S("name"));
    f.ColorGrid->setTextMatrix(1, kColKousyu, S("内装"));
    f.ColorGrid->setTextMatrix(1, kColTani, S("m"));
    QList<int> results;
    for (int k = 0; k < 2; ++k)
        dialogs.add([&](QDialog* d) {
            auto* popup = static_cast<SentakuForm*>(d);
            popup->show();
            QListWidget* list = popup->KouhoList;
            Click(list->viewport(), QPoint(5, list->viewport()->height() - 2));
            results.append(popup->result());
            return popup->result();
        });
    f.OpenCellEditor(kColKousyu, 1);
    EXPECT_EQ(results, (QList<int>{QDialog::Accepted, QDialog::Accepted}));
    EXPECT_EQ(Cell(f, 1, kColKousyu), S("内装"));
    EXPECT_EQ(Cell(f, 1, kColTani), S("m"));
}

// The additions and deductions dialog driven by real clicks on its grids and keys typed in
// its in-cell box.
#include "common/realevents.h"
#include "dlg_common.h"
#include "editor/dialogs/inpkoujyoform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/text.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tv;
using tvtest::ClickCell;
using tvtest::Key;
using tvtest::TypeKeys;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Part 16 set 2 with two item lines, on a wall line of drawing 3.
struct Wired {
    Wired()
    {
        KoumokuDList = {{2, 16, {S("PB:t12.5･内装･m2･･･"), S("クロス:量産･内装･m2･･･")}}};
        MainDRec room = dlgtest::Rec("3", "alive", "3:RoomA");
        ElemRec e;
        e.Status = QStringLiteral("1");
        e.BuiCode = QStringLiteral("16");
        QStringList f = {QStringLiteral("16"), QStringLiteral("2"), QStringLiteral("0")};
        for (int n = 0; n < kKoujyoRows; ++n)
            f.append(kEmptyKoujyoRow);
        e.KoumokuList = {f.join(QStringLiteral("･"))};
        room.Lines = {e};
        MainDList = {room};
        CurZumenNo = QStringLiteral("3");
        KoujyoSelSrc = 0;
    }
    QString row(int n) const
    {
        return GetField(MainDList[0].Lines[0].KoumokuList[0], QStringLiteral("･"), qint16(n + 2));
    }
    dlgtest::Fresh fresh;
};

} // namespace

TEST(DlgWireKoujyo, ClicksAndKeysEditTheRowsAndF12Writes)
{
    Wired w;
    Inp_KoujyoForm form(nullptr, dlgtest::kFrame, {KoujyoPick{0, 0, -1}}, 16, QStringLiteral("3"));
    form.show();
    Grid* g = form.DataGrid[1];
    MessageScript script;
    ASSERT_TRUE(form.InpTx->isVisible());
    ASSERT_EQ(g->row(), 1);
    ASSERT_EQ(g->col(), 0);

    // 対象No, Enter, then the formula; the sign turns "-" at the first character.
    TypeKeys(form.InpTx, S("2"));
    Key(form.InpTx, Qt::Key_Return, S("\r"));
    EXPECT_EQ(g->col(), 2);
    TypeKeys(form.InpTx, S("3-5"));
    EXPECT_EQ(g->textMatrix(1, 0), S("2"));
    EXPECT_EQ(g->textMatrix(1, 1), S("-"));
    EXPECT_EQ(g->textMatrix(1, 2), S("3-5"));
    EXPECT_EQ(g->textMatrix(1, 3), S("-2.00"));
    // Enter in the formula goes on to the next row's 対象No.
    Key(form.InpTx, Qt::Key_Return, S("\r"));
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), 0);

    // Each click on 加減 switches the sign and recomputes 数量; the box stays hidden.
    const struct {
        const char* sign;
        const char* suryo;
    } signs[] = {{"+", "2.00"}, {"-", "-2.00"}, {"+", "2.00"}};
    for (const auto& s : signs) {
        ClickCell(g, 1, 1);
        EXPECT_EQ(g->textMatrix(1, 1), S(s.sign));
        EXPECT_EQ(g->textMatrix(1, 3), S(s.suryo));
        EXPECT_FALSE(form.InpTx->isVisible());
    }
    // A click on the comment opens the box there.
    ClickCell(g, 1, 4);
    EXPECT_TRUE(form.InpTx->isVisible());
    TypeKeys(form.InpTx, S("x"));
    EXPECT_EQ(g->textMatrix(1, 4), S("x"));

    // The item grid refuses every click; Esc has no effect of its own.
    ClickCell(form.DataGrid[0], 2, 1);
    EXPECT_EQ(script.texts(), QStringList{S("項目情報は変更できません。")});
    Key(form.InpTx, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    // F12 from the box writes the rows.
    Key(form.InpTx, Qt::Key_F12);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(w.row(1), S("2:+:3-5:2.00:x"));
    EXPECT_EQ(w.row(2), S("::::"));
}

// A click on the entry grid's heading row is no click on a row: the sign of the row
// last clicked stays as it is.
TEST(DlgWireKoujyo, AClickOnTheHeadingsChangesNoRow)
{
    Wired w;
    Inp_KoujyoForm form(nullptr, dlgtest::kFrame, {KoujyoPick{0, 0, -1}}, 16, QStringLiteral("3"));
    form.show();
    Grid* g = form.DataGrid[1];
    g->setTextMatrix(3, 0, S("1"));
    g->setTextMatrix(3, 2, S("4"));
    g->setTextMatrix(3, 3, S("4.00"));
    ClickCell(g, 3, 1);
    ClickCell(g, 3, 1);
    ASSERT_EQ(g->textMatrix(3, 1), S("-"));
    for (int col = 0; col < 5; ++col) {
        ClickCell(g, 0, col);
        EXPECT_EQ(g->textMatrix(3, 1), S("-")) << col;
        EXPECT_EQ(g->textMatrix(3, 3), S("-4.00")) << col;
    }
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);
    // With the box open, typing goes on in it after such a click.
    ClickCell(g, 3, 2);
    ClickCell(g, 0, 4);
    EXPECT_EQ(form.focusWidget(), form.InpTx);
}

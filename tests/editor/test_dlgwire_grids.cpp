// The trace editor's dialogs driven by real mouse and key events on their grids, lists
// and boxes.
#include "common/realevents.h"
#include "dlg_common.h"
#include "editor/dialogs/copyform.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/inptategulistform.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/dialogs/zumencopyform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tv;
using dlgtest::Rec;
using tvtest::Click;
using tvtest::ClickCell;
using tvtest::ClickItem;
using tvtest::KeyPress;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// The copy target is the row clicked, also when its number is clicked; a click on the
// heading row leaves the chosen row as it is.
TEST(DlgWireZumenCopy, AClickOnARowsNumberChoosesThatDrawing)
{
    dlgtest::Fresh fresh;
    ResetZumenList();
    QList<ZumenListRow> rows;
    for (int n = 1; n <= 50; ++n)
        rows.append({QString::number(n), QString()});
    for (const auto& [n, name] : {std::pair{3, "1F"}, {7, "2F"}, {8, "3F"}}) {
        ZumenList[n - 1].Name = S(name);
        rows[n - 1].second = S(name);
    }
    MainDList = {Rec("3", "alive", "3:RoomA"), Rec("3", "alive", "Scale", "-9")};
    ZumenCopyForm form(nullptr, dlgtest::kFrame, rows, 2500, QStringLiteral("3"));
    form.show();
    Grid* g = form.KaiNameGrid;
    MessageScript script;
    const Colour marked = MakeColour(202, 255, 192);

    ClickCell(g, 8, 0);
    EXPECT_EQ(g->row(), 8);
    EXPECT_EQ(g->cellBackColor(8, 1), marked);
    ClickCell(g, 7, 1);
    ClickCell(g, 0, 0);
    EXPECT_EQ(g->row(), 7);
    EXPECT_EQ(g->cellBackColor(7, 1), marked);
    EXPECT_EQ(g->cellBackColor(8, 1), MakeColour(255, 255, 255));
    // A click on the source's number is refused like one on its name; the row stays
    // current, and a click on the heading row then says nothing.
    ClickCell(g, 3, 0);
    EXPECT_EQ(script.texts(), QStringList{S("コピー元と同じ図面は指定できません。")});
    script.clear();
    ClickCell(g, 0, 1);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(g->row(), 3);
    ClickCell(g, 7, 0);
    EXPECT_TRUE(script.texts().isEmpty());

    Click(form.CmdGd[1]);
    EXPECT_EQ(script.texts(), (QStringList{S("「1F」の図面内データ全て(区画内・区画外)を\r\n「2F」にコピーします。"),
                                           S("コピーしました。")}));
    ASSERT_EQ(MainDList.size(), 4);
    EXPECT_EQ(MainDList[2].Name, S("7:RoomA"));
}

// A click on a line's colour cells picks that line's set.
TEST(DlgWireColorPick, AClickOnTheColourCellsPicksTheLinesSet)
{
    dlgtest::Fresh fresh;
    PaletteColors = {MakeColour(255, 0, 0), MakeColour(0, 255, 0)};
    LineTypes = {QStringLiteral("0,1"), QStringLiteral("1,0")};
    ElemRec a;
    a.Status = QStringLiteral("1");
    a.BuiCode = QStringLiteral("13");
    a.KoumokuList = {QStringLiteral("13･0･0･::::")};
    ElemRec b = a;
    b.KoumokuList = {QStringLiteral("13･1･0･::::")};
    MainDRec room = Rec("1", "alive", "1:A");
    room.Areas = {a, b};
    MainDList = {room};
    KoumokuDList = {{0, 13, {S("床材:A･内装･m2･･平面積･")}}, {1, 13, {S("床材:B･内装･m2･･平面積･")}}};
    CurZumenNo = QStringLiteral("1");
    for (const auto& [row, col, set] : {std::tuple{2, 0, "1"}, {1, 1, "0"}, {2, 1, "1"}, {1, 3, "0"}}) {
        ColorPickMode = 0;
        SetKoumokuColorForm form(nullptr, dlgtest::kFrame, 13, QStringLiteral("1"));
        form.show();
        ASSERT_EQ(form.ColorGrid->rows(), 3);
        ClickCell(form.ColorGrid, row, col);
        EXPECT_EQ(ColorPickResult, S(set)) << row << "," << col;
        EXPECT_FALSE(form.isVisible());
    }
}

// The name dialog: a click on a registered name puts it into the name box, Enter in the
// drawing box goes on to the name, Enter in the name does nothing, F12 registers.
TEST(DlgWireNameSet, ClicksAndKeys)
{
    dlgtest::Fresh fresh;
    MainDList = {Rec("3", "alive", "3:RoomA"), Rec("3", "alive", "3:RoomB")};
    NameSetResult.clear();
    NameSetForm form(nullptr, dlgtest::kFrame, QStringLiteral("3"));
    form.show();
    MessageScript script;
    ClickItem(form.NameList, 1);
    EXPECT_EQ(form.InpTx[1]->text(), S("RoomB"));
    EXPECT_EQ(form.focusWidget(), form.InpTx[1]);
    KeyPress(form.InpTx[1], Qt::Key_Return, S("\r"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(script.texts().isEmpty());
    KeyPress(form.InpTx[1], Qt::Key_F12);
    EXPECT_EQ(script.texts(), QStringList{S("この名称は使われています。")});
    form.InpTx[0]->setFocus();
    KeyPress(form.InpTx[0], Qt::Key_Return, S("\r"));
    EXPECT_EQ(form.focusWidget(), form.InpTx[1]);
    form.InpTx[1]->setText(S("RoomC"));
    KeyPress(form.InpTx[0], Qt::Key_F12);
    EXPECT_EQ(NameSetOk, 1);
    EXPECT_EQ(NameSetResult, S("3:RoomC"));
    EXPECT_FALSE(form.isVisible());
}

// The copy-to-part dialog takes the part clicked in its list.
TEST(DlgWireCopy, TheClickedPartIsTheTarget)
{
    dlgtest::Fresh fresh;
    CopyForm form(nullptr, dlgtest::kFrame, 3);
    form.show();
    MessageScript script;
    Click(form.CmdGd[1]);
    EXPECT_EQ(script.texts(), QStringList{S("部位が選択されていません。")});
    ASSERT_EQ(form.CopyBuiList->count(), 2);
    ClickItem(form.CopyBuiList, 1);
    Click(form.CmdGd[1]);
    EXPECT_EQ(CopyTargetBui, 30);
    EXPECT_FALSE(form.isVisible());
}

// Enter goes back and forth between the two offset boxes and never runs "実行".
TEST(DlgWireMoveAll, EnterWalksTheBoxes)
{
    dlgtest::Fresh fresh;
    MoveAllForm form(nullptr, dlgtest::kFrame);
    form.show();
    EXPECT_EQ(form.focusWidget(), form.InpTx[0]);
    KeyPress(form.InpTx[0], Qt::Key_Return, S("\r"));
    EXPECT_EQ(form.focusWidget(), form.InpTx[1]);
    KeyPress(form.InpTx[1], Qt::Key_Enter, S("\r"));
    EXPECT_EQ(form.focusWidget(), form.InpTx[0]);
    KeyPress(form.InpTx[0], Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(MoveAllOk, -1);
}

// The fitting sign dialog: a click on a sign lists its keys, a click on a key picks it.
TEST(DlgWireTateguList, ASignThenAKey)
{
    dlgtest::Fresh fresh;
    auto size = [](const char* fugo, const char* no, float w, float h) {
        TateguSizeRec r;
        r.Fugo = S(fugo);
        r.No = S(no);
        r.Key = r.Fugo + S("-") + r.No;
        r.W = w;
        r.H = h;
        return r;
    };
    TateguSizeList = {size("AW", "1", 900, 2000), size("SD", "1", 800, 2100), size("AW", "2", 1200, 1000)};
    Inp_TateguListForm form(nullptr, dlgtest::kFrame, -1);
    form.show();
    ASSERT_EQ(form.TateguList[0]->count(), 2);
    EXPECT_EQ(form.TateguList[1]->count(), 0);
    ClickItem(form.TateguList[0], 0);
    ASSERT_EQ(form.TateguList[1]->count(), 2);
    EXPECT_EQ(form.TateguList[1]->item(1)->text(), S("AW-2"));
    ClickItem(form.TateguList[1], 1);
    EXPECT_EQ(FugoPickResult[0], S("AW-2"));
    EXPECT_FALSE(form.isVisible());
}

// The value dialog: Enter in the box accepts as "OK" does, with its refusal of an empty
// box; the options are read as clicked.
TEST(DlgWireValue, EnterAndOptions)
{
    dlgtest::Fresh fresh;
    ValueFormMode = 0;
    {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 16, 5, HeightRule(16));
        form.show();
        MessageScript script;
        KeyPress(form.InpTx[0], Qt::Key_Return, S("\r"));
        EXPECT_EQ(script.texts(), QStringList{S("数値を入力してください。")});
        EXPECT_TRUE(form.isVisible());
        form.InpTx[0]->setText(S("2400"));
        KeyPress(form.InpTx[0], Qt::Key_Enter, S("\r"));
        EXPECT_EQ(ValueResult, S("2400"));
        EXPECT_FALSE(form.isVisible());
    }
    {
        Inp_HeightForm form(nullptr, dlgtest::kFrame, 36, 5, ValueLabelRule(56, 36));
        form.show();
        QRadioButton* both = form.SentakuOp[0];
        Click(both, QPoint(6, both->height() / 2));
        Click(form.CmdGd[0]);
        EXPECT_EQ(ValueResult, S("2"));
    }
}

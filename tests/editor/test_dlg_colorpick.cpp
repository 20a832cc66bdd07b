// The item-set choice dialog: which sets are listed, their rows and swatches, the answers.
#include "dlg_common.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/koumoku.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

constexpr Colour kFixedBack = MakeColour(224, 221, 193);

ElemRec Elem(const QString& status, const QString& bui, const QString& tuple)
{
    ElemRec e;
    e.Status = status;
    e.BuiCode = bui;
    if (!tuple.isNull())
        e.KoumokuList = {tuple};
    return e;
}

QString Tuple(int part, int setNo)
{
    return QStringLiteral("%1･%2･0･::::").arg(part).arg(setNo);
}

// Four palette colours and the line-colour types "0,1", "2,3", "1,2", "0,9" (9 outside).
void Palette()
{
    PaletteColors = {MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255),
                     MakeColour(9, 9, 9)};
    LineTypes = {QStringLiteral("0,1"), QStringLiteral("2,3"), QStringLiteral("1,2"),
                 QStringLiteral("0,9")};
}

// Floors (part 13) on drawings 1 and 2.
void Store()
{
    MainDRec room = dlgtest::Rec("1", "alive", "1:A");
    room.Areas = {Elem("1", "13", Tuple(13, 2)), Elem("1", "13", Tuple(13, 0)),
                  Elem("0", "13", Tuple(13, 3)),   // deleted element
                  Elem("1", "24", Tuple(24, 1)),   // another part
                  Elem("1", "13", Tuple(13, -1)),  // no set
                  Elem("1", "13", Tuple(13, 2)),   // repeated
                  Elem("1", "13", QString()),      // no tuple at all
                  Elem("1", "13", QStringLiteral("13･x･0")),  // no readable set
                  Elem("1", "13", Tuple(13, 7)),   // a type outside the table
                  Elem("1", "13", Tuple(13, 3))};
    room.Areas[9].Status = QStringLiteral("0");
    MainDRec other = dlgtest::Rec("2", "alive", "2:B");
    other.Areas = {Elem("1", "13", Tuple(13, 1))};
    MainDRec gone = dlgtest::Rec("1", "del", "1:C");
    gone.Areas = {Elem("1", "13", Tuple(13, 1))};
    MainDList = {room, other, gone};

    KoumokuDList = {
        {0, 13, {QStringLiteral("長尺シート:t=2.0:防滑･内装･m2･備･平面積･x")}},
        {1, 13, {QStringLiteral("畳:15mm･内装･m2･･平面積･")}},
        {2, 13, {QStringLiteral("床材:長尺シート･内装･m2･･平面積･"), QStringLiteral("巾木なし･内装･m･･･"),
                 QStringLiteral("下地:合板･木工･m2")}},
        {0, 24, {QStringLiteral("天井:PB･内装･m2･･平面積･")}},
        {7, 13, {QStringLiteral("外:x･内装･m2･･平面積･")}},
    };
}

} // namespace

TEST(DlgColorPick, ListsTheSetsUsedOnTheDrawingInStoredOrder)
{
    dlgtest::Fresh fresh;
    Palette();
    Store();
    EXPECT_EQ(UsedKoumokuSets(13, QStringLiteral("1")), (QList<int>{2, 0, 7}));
    EXPECT_EQ(UsedKoumokuSets(13, QStringLiteral("2")), (QList<int>{1}));
    EXPECT_EQ(UsedKoumokuSets(24, QStringLiteral("1")), (QList<int>{1}));

    ColorPickMode = 0;
    ColorPickResult = QStringLiteral("old");
    SetKoumokuColorForm form(nullptr, dlgtest::kFrame, 13, QStringLiteral("1"));
    EXPECT_EQ(ColorPickResult, QString());
    Grid* g = form.ColorGrid;
    // Set 0's line, then set 2's two lines with ":" (the one without is left out), then
    // set 7 without colours.
    ASSERT_EQ(g->rows(), 5);
    const QStringList row1 = {QStringLiteral("長尺シート"), QStringLiteral("t=2.0"), QStringLiteral("内装"),
                              QStringLiteral("m2"), QStringLiteral("備"), QStringLiteral("平面積"),
                              QStringLiteral("x"), QStringLiteral("0")};
    for (int c = 2; c < 10; ++c)
        EXPECT_EQ(g->textMatrix(1, c), row1[c - 2]);
    EXPECT_EQ(g->textMatrix(2, 2), QStringLiteral("床材"));
    EXPECT_EQ(g->textMatrix(2, 3), QStringLiteral("長尺シート"));
    EXPECT_EQ(g->textMatrix(2, 9), QStringLiteral("2"));
    EXPECT_EQ(g->textMatrix(3, 2), QStringLiteral("下地"));
    EXPECT_EQ(g->textMatrix(3, 5), QStringLiteral("m2"));
    EXPECT_EQ(g->textMatrix(3, 6), QString());  // a short line: missing fields are empty
    EXPECT_EQ(g->textMatrix(4, 9), QStringLiteral("7"));
    EXPECT_EQ(g->cellBackColor(1, 0), PaletteColors[0]);
    EXPECT_EQ(g->cellBackColor(1, 1), PaletteColors[1]);
    EXPECT_EQ(g->cellBackColor(2, 0), PaletteColors[1]);
    EXPECT_EQ(g->cellBackColor(3, 1), PaletteColors[2]);
    // Type 7 is outside the table: the swatches keep the heading colour.
    EXPECT_EQ(g->cellBackColor(4, 0), kFixedBack);
    EXPECT_EQ(g->cellBackColor(4, 1), kFixedBack);

    // Headings, widths, layout.
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("線色"));
    EXPECT_EQ(g->textMatrix(0, 6), QStringLiteral("備考"));
    EXPECT_EQ(g->colWidth(3), 3500);
    EXPECT_EQ(g->geometry(), TwipsRect(105, 500, 11202, 3810));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("控除対象項目色選択"));
    EXPECT_FALSE(form.CmdGd[1]->isHidden());
    EXPECT_EQ(form.pos(), TwipsPoint(1500, 1200 + 12000 + 250));

    // The heading picks nothing; a row picks its set.
    form.ColorGrid_Click(0);
    EXPECT_EQ(form.result(), 0);
    form.ColorGrid_Click(3);
    EXPECT_EQ(ColorPickResult, QStringLiteral("2"));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST(DlgColorPick, EmptyListsModesAndButtons)
{
    dlgtest::Fresh fresh;
    Palette();
    Store();
    // A palette number outside the palette shows no colour; a type with one.
    KoumokuDList.append({3, 13, {QStringLiteral("a:b･内装･m2･･平面積･")}});
    MainDList[0].Areas[2].Status = QStringLiteral("1");
    {
        SetKoumokuColorForm form(nullptr, dlgtest::kFrame, 13, QStringLiteral("1"));
        ASSERT_EQ(form.ColorGrid->rows(), 6);
        EXPECT_EQ(form.ColorGrid->cellBackColor(5, 0), PaletteColors[0]);
        EXPECT_EQ(form.ColorGrid->cellBackColor(5, 1), kFixedBack);
    }
    // Beam casings, partitions, openings: nothing is listed; a click on the empty row is a cancel.
    for (int part : {25, 19, 5}) {
        MainDList[0].Areas[0].BuiCode = QString::number(part);
        MainDList[0].Lines = {Elem("1", QString::number(part), Tuple(part, 0))};
        KoumokuDList.append({0, qint16(part), {QStringLiteral("a:b･内装･m･･･")}});
        SetKoumokuColorForm form(nullptr, dlgtest::kFrame, part, QStringLiteral("1"));
        EXPECT_EQ(form.ColorGrid->rows(), 2) << part;
        EXPECT_EQ(form.ColorGrid->textMatrix(1, 2), QString());
        form.ColorGrid_Click(1);
        EXPECT_EQ(ColorPickResult, QString());
    }
    // Mode 1: its caption and note, no reset.
    ColorPickMode = 1;
    {
        SetKoumokuColorForm form(nullptr, dlgtest::kFrame, 13, QStringLiteral("1"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("項目別選択"));
        EXPECT_EQ(form.GdRabel->text(), QStringLiteral("※ここで指定した項目色の要素を全て選択状態にします。"));
        EXPECT_TRUE(form.CmdGd[1]->isHidden());
    }
    // Through the opener: reset, cancel and a window closed.
    ColorPickMode = 0;
    DialogScriptGuard guard;
    for (int index : {1, 0}) {
        guard.add([index](QDialog* d) {
            static_cast<SetKoumokuColorForm*>(d)->CmdGd[index]->click();
            return d->result();
        });
    }
    EXPECT_EQ(OpenSetKoumokuColorForm(nullptr, dlgtest::kFrame, 13, QStringLiteral("2")), QStringLiteral("-1"));
    EXPECT_EQ(OpenSetKoumokuColorForm(nullptr, dlgtest::kFrame, 13, QStringLiteral("2")), QString());
    ColorPickResult = QStringLiteral("x");
    EXPECT_EQ(OpenSetKoumokuColorForm(nullptr, dlgtest::kFrame, 13, QStringLiteral("2")), QString());
}

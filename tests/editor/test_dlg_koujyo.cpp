// The additions and deductions dialog: loading, cell editing, the checks of OK and the rows
// it writes into the element's item tuples.
#include "common/realevents.h"
#include "dlg_common.h"
#include "editor/dialogs/inpkoujyoform.h"
#include "editor/formulainput.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/text.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tv;

namespace {

const QString kBadTarget = QStringLiteral(
    "対象No.に使用できない文字、数値が含まれています。\r\n※使用できる文字：a 又は　1～12の数値と .(ドット)");

// A tuple of the part with the given rows (the rest "::::") and one field after them.
QString Tuple(int part, int setNo, const QStringList& rows = {})
{
    QStringList f = {QString::number(part), QString::number(setNo), QStringLiteral("0")};
    for (int n = 0; n < kKoujyoRows; ++n)
        f.append(rows.value(n, kEmptyKoujyoRow));
    f.append(QStringLiteral("tail"));
    return f.join(QStringLiteral("･"));
}

QString Field(const QString& tuple, int k) { return GetField(tuple, QStringLiteral("･"), qint16(k)); }

ElemRec Elem(const QStringList& tuples, const char* bui = "16")
{
    ElemRec e;
    e.Status = QStringLiteral("1");
    e.BuiCode = QString::fromUtf8(bui);
    e.KoumokuList = tuples;
    return e;
}

// Part 16 set 2 has three item lines; part 25 set 1 two; part 8 set 4 one; part 16 set 5 none.
// Drawing 3: a room with a wall line, a beam-casing area and a column point.
void Store()
{
    KoumokuDList = {
        {2, 16, {QStringLiteral("PB:t12.5･内装･m2･･水平長さ×入力値･"), QStringLiteral("クロス:量産･内装･m2･･･"),
                 QStringLiteral("塗装･塗装･m2･･･")}},
        {1, 25, {QStringLiteral("梁PB:t9.5･内装･m2･･･"), QStringLiteral("梁クロス:a･内装･m2･･･")}},
        {4, 8, {QStringLiteral("柱PB:t9.5･内装･m2･･･")}},
        {2, 15, {QStringLiteral("幅木:ソフト･内装･m･･･")}},
    };
    MainDRec room = dlgtest::Rec("3", "alive", "3:RoomA");
    room.Lines = {Elem({Tuple(14, 2), Tuple(16, 2, {QStringLiteral("1:+:2*3:6.00:old")})}),
                  Elem({Tuple(16, 5)}), Elem({Tuple(15, 2)}, "15")};
    room.Areas = {Elem({Tuple(25, 1, {QStringLiteral("a:+:1:1.00:area")}),
                        Tuple(25, 1, {QStringLiteral("1:-:2:-2.00:edge0")}),
                        Tuple(25, 1, {QStringLiteral("2:+:3:3.00:edge1")})},
                       "25")};
    room.Dots = {Elem({Tuple(13, 4), Tuple(8, 4, {QStringLiteral("1:+:5:5.00:")})}, "8")};
    MainDList = {room, dlgtest::Rec("4", "alive", "4:Other")};
    MainDList[1].Lines = {Elem({Tuple(16, 2)})};
    CurInputKind = 5;
    CurZumenNo = QStringLiteral("3");
}

struct Dialog {
    Dialog(const QList<KoujyoPick>& picks, int part, quint8 src = 0)
        : form(nullptr, dlgtest::kFrame, picks, part, QStringLiteral("3"))
    {
        Q_UNUSED(src);
    }
    Grid* items() { return form.DataGrid[0]; }
    Grid* rows() { return form.DataGrid[1]; }
    QString cell(int r, int c) { return rows()->textMatrix(r, c); }
    // Opens the editor on a cell and types text into it.
    void type(int col, int row, const QString& text)
    {
        form.OpenCellEditor(col, row);
        form.InpTx->setText(text);
    }
    Inp_KoujyoForm form;
};

const KoujyoPick kWall{0, 0, -1};

} // namespace

TEST(DlgKoujyo, LoadsTheItemLinesAndTheStoredRows)
{
    dlgtest::Fresh fresh;
    Store();
    KoujyoSelSrc = 0;
    // The line entry of the selection; emptied entries are passed over.
    Dialog d({kWall, KoujyoPick{-1, 3, -1}}, 16);
    EXPECT_EQ(d.form.windowTitle(), QStringLiteral("控除等入力"));
    EXPECT_EQ(d.form.pos(), TwipsPoint(1500, 1200));
    ASSERT_EQ(d.items()->rows(), 4);
    const QStringList row1 = {QStringLiteral("1"), QStringLiteral("PB"), QStringLiteral("t12.5"),
                              QStringLiteral("内装"), QStringLiteral("m2")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(d.items()->textMatrix(1, c), row1[c]);
    EXPECT_EQ(d.items()->textMatrix(3, 1), QStringLiteral("塗装"));
    EXPECT_EQ(d.items()->textMatrix(3, 2), QString());
    EXPECT_EQ(d.items()->textMatrix(0, 2), QStringLiteral("適用"));
    // Rows as stored, not evaluated.
    ASSERT_EQ(d.rows()->rows(), 11);
    const QStringList stored = {QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("2*3"),
                                QStringLiteral("6.00"), QStringLiteral("old")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(d.cell(1, c), stored[c]);
    EXPECT_EQ(d.cell(2, 0), QString());
    EXPECT_EQ(d.rows()->textMatrix(0, 4), QStringLiteral("コメント"));
    // Each grid is as high as its rows; the lower half follows the item grid.
    const QRect g0 = d.items()->geometry();
    const QRect g1 = d.rows()->geometry();
    EXPECT_EQ(g0.height(), TwipsToPixels(300 * 4 + 25));
    EXPECT_EQ(g1.height(), TwipsToPixels(300 * 11 + 25));
    EXPECT_EQ(g1.left(), g0.left());
    EXPECT_NEAR(PixelsToTwips(g1.top() - g0.bottom() - 1), 400, 30);
    // The editor starts on the first row's target with its text.
    EXPECT_EQ(d.rows()->row(), 1);
    EXPECT_EQ(d.rows()->col(), 0);
    EXPECT_EQ(d.form.InpTx->text(), QStringLiteral("1"));

    MessageScript script;
    d.form.DataGrid_Click(0);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("項目情報は変更できません。")});
}

TEST(DlgKoujyo, EditsCellsSignsAndValues)
{
    dlgtest::Fresh fresh;
    Store();
    KoujyoSelSrc = 0;
    Dialog d({kWall}, 16);
    // The sign toggles: empty → "+" → "-" → "+"; without a value only the sign changes.
    d.form.OpenCellEditor(1, 2);
    EXPECT_EQ(d.cell(2, 1), QStringLiteral("+"));
    EXPECT_TRUE(d.form.InpTx->isHidden());
    d.form.OpenCellEditor(1, 2);
    EXPECT_EQ(d.cell(2, 1), QStringLiteral("-"));
    d.form.OpenCellEditor(1, 2);
    EXPECT_EQ(d.cell(2, 1), QStringLiteral("+"));
    EXPECT_EQ(d.cell(2, 3), QString());
    // Typing a formula evaluates it under the sign.
    d.type(2, 2, QStringLiteral("3-5"));
    EXPECT_EQ(d.cell(2, 2), QStringLiteral("3-5"));
    EXPECT_EQ(d.cell(2, 3), QStringLiteral("2.00"));
    d.form.OpenCellEditor(1, 2);
    EXPECT_EQ(d.cell(2, 3), QStringLiteral("-2.00"));
    // A row without a sign takes "-" at the first character.
    d.type(2, 3, QStringLiteral("("));
    EXPECT_EQ(d.cell(3, 1), QStringLiteral("-"));
    EXPECT_EQ(d.cell(3, 3), QStringLiteral("-?"));
    d.form.InpTx->setText(QStringLiteral("(1+2)*2"));
    EXPECT_EQ(d.cell(3, 3), QStringLiteral("-6.00"));

    // Enter: target → formula of the row (a change of text there is a change too), formula
    // and comment → target of the next row, nothing after row 10.
    d.type(0, 4, QStringLiteral("2"));
    d.form.InpTx_Enter();
    EXPECT_EQ(d.rows()->row(), 4);
    EXPECT_EQ(d.rows()->col(), 2);
    EXPECT_EQ(d.cell(4, 1), QStringLiteral("-"));
    EXPECT_EQ(d.cell(4, 0), QStringLiteral("2"));
    tvtest::KeyPress(d.form.InpTx, Qt::Key_Return);
    EXPECT_EQ(d.rows()->row(), 5);
    EXPECT_EQ(d.rows()->col(), 0);
    d.type(4, 10, QStringLiteral("end"));
    d.form.InpTx_Enter();
    EXPECT_TRUE(d.form.InpTx->isHidden());
    EXPECT_EQ(d.rows()->row(), 10);
    EXPECT_EQ(d.rows()->col(), 4);
    // The value column is never edited.
    d.form.OpenCellEditor(3, 2);
    EXPECT_TRUE(d.form.InpTx->isHidden());

    // Clear empties every cell; the editor keeps its text and writes on into its cell.
    d.type(4, 6, QStringLiteral("memo"));
    d.form.CmdGd_Click(4);
    for (int r = 1; r <= 10; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(d.cell(r, c), QString());
    EXPECT_FALSE(d.form.InpTx->isHidden());
    EXPECT_EQ(d.form.InpTx->text(), QStringLiteral("memo"));
    d.form.InpTx->setText(QStringLiteral("memo2"));
    EXPECT_EQ(d.cell(6, 4), QStringLiteral("memo2"));
}

TEST(DlgKoujyo, TargetCheck)
{
    const QStringList three = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (const char* ok : {"a", "3", "2.3", "2.", "2..3", "1.2.3"})
        EXPECT_TRUE(CheckTargetNo(QString::fromUtf8(ok), three)) << ok;
    for (const char* bad : {"a.1", "0", "4", " 1", "1-2", "A", "2.4", "13"})
        EXPECT_FALSE(CheckTargetNo(QString::fromUtf8(bad), three)) << bad;
    EXPECT_EQ(KoujyoSuryo(QStringLiteral("3-5"), QStringLiteral("+")), QStringLiteral("2.00"));
    EXPECT_EQ(KoujyoSuryo(QStringLiteral("3-5"), QStringLiteral("-")), QStringLiteral("-2.00"));
    EXPECT_EQ(KoujyoSuryo(QStringLiteral("(1+2"), QStringLiteral("-")), QStringLiteral("-?"));
    EXPECT_EQ(KoujyoSuryo(QStringLiteral("(1+2"), QStringLiteral("+")), QStringLiteral("?"));
}

// The value a formula row stores is the one the quantity engine gives the same formula:
// exact to the hundredth, however many digits its numbers carry.
TEST(DlgKoujyo, StoredValuesAreTheFormulasExactValue)
{
    const struct {
        const char* formula;
        const char* value;
    } cases[] = {
        {"1234567.125*1", "1234567.13"},
        {"12345678*0.8*0.5", "4938271.20"},
        {"99999.995", "100000.00"},
        {"1.0049999999", "1.00"},
        {"10/3", "3.33"},
    };
    for (const auto& c : cases) {
        const QString f = QString::fromUtf8(c.formula);
        const QString v = QString::fromUtf8(c.value);
        EXPECT_EQ(KoujyoSuryo(f, QStringLiteral("+")), v) << c.formula;
        EXPECT_EQ(KoujyoSuryo(f, QStringLiteral("-")), QLatin1Char('-') + v) << c.formula;
        EXPECT_EQ(SikiValueText(QStringLiteral("+"), f), v) << c.formula;
    }
}

TEST(DlgKoujyo, OkChecksInOrder)
{
    dlgtest::Fresh fresh;
    Store();
    KoujyoSelSrc = 0;
    const QList<MainDRec> before = MainDList;
    auto refusals = [&](int part, const KoujyoPick& pick, auto fill) {
        Dialog d({pick}, part);
        fill(d);
        MessageScript script;
        d.form.CmdGd_Click(0);
        EXPECT_EQ(d.form.result(), 0);
        return script.texts();
    };
    // A refused target, before any other check; the message in the window.
    EXPECT_EQ(refusals(16, kWall, [](Dialog& d) {
                  d.type(2, 2, QString());
                  d.type(0, 3, QStringLiteral("4"));
              }),
              QStringList{kBadTarget});
    EXPECT_EQ(refusals(16, kWall, [](Dialog& d) { d.type(0, 2, QStringLiteral("1")); }),
              QStringList{QStringLiteral("計算式または数値が入力されていません。")});
    EXPECT_EQ(refusals(16, kWall, [](Dialog& d) { d.type(2, 2, QStringLiteral("5")); }),
              QStringList{QStringLiteral("対象No.が入力されていません。")});
    // Part 15: one message per row with "a".
    EXPECT_EQ(refusals(15, KoujyoPick{0, 2, -1},
                       [](Dialog& d) {
                           d.type(0, 1, QStringLiteral("a"));
                           d.type(2, 1, QStringLiteral("1"));
                           d.type(0, 4, QStringLiteral("a"));
                           d.type(2, 4, QStringLiteral("2"));
                       }),
              (QStringList{QStringLiteral("この部位では、a は使用できません。"),
                           QStringLiteral("この部位では、a は使用できません。")}));
    // No item lines: a set without lines, or no tuple of the part.
    for (int elem : {1, 2})
        EXPECT_EQ(refusals(16, KoujyoPick{0, elem, -1}, [](Dialog&) {}),
                  QStringList{QStringLiteral("[項目情報]がないので保存できません。")});
    // Nothing was written and no undo copy taken.
    EXPECT_EQ(MainDList[0].Lines[0].KoumokuList, before[0].Lines[0].KoumokuList);
    EXPECT_TRUE(UndoList.isEmpty());
}

TEST(DlgKoujyo, OkWritesTheRowsAfterOneUndoCopy)
{
    dlgtest::Fresh fresh;
    Store();
    KoujyoSelSrc = 0;
    {
        Dialog d({kWall}, 16);
        d.type(0, 1, QStringLiteral("2.3"));
        d.form.InpTx_Enter();
        d.form.InpTx->setText(QStringLiteral("3-5"));
        d.type(4, 1, QStringLiteral("柱,A:1"));
        // A comment alone is not a row.
        d.type(4, 5, QStringLiteral("lost"));
        d.type(0, 6, QStringLiteral("a"));
        // A formula typed in full-width digits and operators is evaluated and stored in ASCII.
        d.type(2, 6, QStringLiteral("（１＋２）＊３"));
        // Row 1 keeps its stored "+" until its sign is clicked; the value follows the sign.
        EXPECT_EQ(d.cell(1, 3), QStringLiteral("2.00"));
        d.form.OpenCellEditor(1, 1);
        EXPECT_EQ(d.cell(1, 1), QStringLiteral("-"));
        EXPECT_EQ(d.cell(1, 3), QStringLiteral("-2.00"));
        // Row 6 took "-" with its formula; a click turns it to "+".
        EXPECT_EQ(d.cell(6, 1), QStringLiteral("-"));
        d.form.OpenCellEditor(1, 6);
        MessageScript script;
        tvtest::KeyPress(d.form.InpTx, Qt::Key_F12);
        EXPECT_EQ(script.texts(), QStringList());
        EXPECT_EQ(d.form.result(), int(QDialog::Accepted));
    }
    ASSERT_EQ(UndoList.size(), 1);
    EXPECT_EQ(UndoSnapshot(0)[0].Lines[0].KoumokuList[1], Tuple(16, 2, {QStringLiteral("1:+:2*3:6.00:old")}));
    const QStringList& list = MainDList[0].Lines[0].KoumokuList;
    EXPECT_EQ(list[0], Tuple(14, 2));
    EXPECT_EQ(Field(list[1], 3), QStringLiteral("2.3:-:3-5:-2.00:柱、A：1"));
    EXPECT_EQ(Field(list[1], 7), kEmptyKoujyoRow);
    EXPECT_EQ(Field(list[1], 8), QStringLiteral("a:+:(1+2)*3:9.00:"));
    EXPECT_EQ(Field(list[1], 1), QStringLiteral("2"));
    EXPECT_EQ(Field(list[1], 13), QStringLiteral("tail"));
    EXPECT_EQ(list[1].split(QStringLiteral("･")).size(), 14);

    // Clear then OK removes every row, with an undo copy.
    {
        Dialog d({kWall}, 16);
        d.form.CmdGd_Click(4);
        d.form.CmdGd_Click(0);
    }
    EXPECT_EQ(UndoList.size(), 2);
    EXPECT_EQ(MainDList[0].Lines[0].KoumokuList[1], Tuple(16, 2));

    // Escape does nothing; cancel after editing changes nothing.
    {
        Dialog d({kWall}, 16);
        d.type(0, 1, QStringLiteral("1"));
        d.type(2, 1, QStringLiteral("1"));
        d.form.show();
        tvtest::KeyPress(d.form.InpTx, Qt::Key_Escape);
        tvtest::KeyPress(&d.form, Qt::Key_Escape);
        EXPECT_TRUE(d.form.isVisible());
        EXPECT_TRUE(d.form.InpTx->isVisible());
        d.form.CmdGd_Click(1);
    }
    EXPECT_EQ(UndoList.size(), 2);
    EXPECT_EQ(MainDList[0].Lines[0].KoumokuList[1], Tuple(16, 2));
}

TEST(DlgKoujyo, TuplesByElementKind)
{
    dlgtest::Fresh fresh;
    Store();
    auto write = [](quint8 src, const KoujyoPick& pick, int part, QString* loaded) {
        KoujyoSelSrc = src;
        Dialog d({pick}, part);
        *loaded = d.cell(1, 4);
        d.form.CmdGd_Click(4);
        d.type(0, 1, QStringLiteral("1"));
        d.type(2, 1, QStringLiteral("7"));
        d.form.CmdGd_Click(0);
        return d.form.result() == QDialog::Accepted;
    };
    QString loaded;
    // A beam-casing edge picked on the drawing: the edge's own tuple.
    ASSERT_TRUE(write(0, KoujyoPick{0, 0, 1}, 25, &loaded));
    EXPECT_EQ(loaded, QStringLiteral("edge1"));
    // Read afresh after each write: a write after an undo copy gets a list of its own.
    auto area = [] { return MainDList[0].Areas[0].KoumokuList; };
    EXPECT_EQ(Field(area()[2], 3), QStringLiteral("1:-:7:-7.00:"));
    EXPECT_EQ(Field(area()[1], 3), QStringLiteral("1:-:2:-2.00:edge0"));
    EXPECT_EQ(Field(area()[0], 3), QStringLiteral("a:+:1:1.00:area"));
    // The area picked by its symbol: the whole area's tuple.
    ASSERT_TRUE(write(1, KoujyoPick{0, 0, -1}, 25, &loaded));
    EXPECT_EQ(loaded, QStringLiteral("area"));
    EXPECT_EQ(Field(area()[0], 3), QStringLiteral("1:-:7:-7.00:"));
    EXPECT_EQ(Field(area()[1], 3), QStringLiteral("1:-:2:-2.00:edge0"));
    // A column point: read from every tuple of the part, written into the first only,
    // which here is not of the part: nothing changes, after the undo copy.
    const int undo = int(UndoList.size());
    const QStringList dots = MainDList[0].Dots[0].KoumokuList;
    ASSERT_TRUE(write(1, KoujyoPick{0, 0, -1}, 8, &loaded));
    EXPECT_EQ(loaded, QString());
    EXPECT_EQ(MainDList[0].Dots[0].KoumokuList, dots);
    EXPECT_EQ(UndoList.size(), undo + 1);
    MainDList[0].Dots[0].KoumokuList.swapItemsAt(0, 1);
    ASSERT_TRUE(write(1, KoujyoPick{0, 0, -1}, 8, &loaded));
    EXPECT_EQ(Field(MainDList[0].Dots[0].KoumokuList[0], 3), QStringLiteral("1:-:7:-7.00:"));
}

TEST(DlgKoujyo, WritesOnlyLiveRecordsOfTheDrawing)
{
    dlgtest::Fresh fresh;
    Store();
    const QStringList rows = {QStringLiteral("1:+:1:1.00:")};
    const QStringList other = MainDList[1].Lines[0].KoumokuList;
    // Another drawing's element, an emptied entry and one outside the store are left alone.
    EXPECT_EQ(WriteKoujyoRows({KoujyoPick{1, 0, -1}, KoujyoPick{-1, 0, -1}, KoujyoPick{9, 0, -1},
                               KoujyoPick{0, 9, -1}},
                              0, 16, QStringLiteral("3"), rows),
              0);
    EXPECT_EQ(MainDList[1].Lines[0].KoumokuList, other);
    MainDList[0].Status = QStringLiteral("del");
    EXPECT_EQ(WriteKoujyoRows({kWall}, 0, 16, QStringLiteral("3"), rows), 0);
    MainDList[0].Status = QStringLiteral("alive");
    EXPECT_EQ(WriteKoujyoRows({kWall}, 0, 16, QStringLiteral("3"), rows), 1);
    // An entry whose element lies outside its list opens an empty dialog.
    KoujyoSelSrc = 1;
    Dialog d({KoujyoPick{0, 5, -1}}, 13);
    EXPECT_EQ(d.items()->rows(), 1);

    // Through the opener, answered by a script.
    KoujyoSelSrc = 0;
    DialogScriptGuard guard;
    guard.add([](QDialog* dlg) {
        auto* f = static_cast<Inp_KoujyoForm*>(dlg);
        f->OpenCellEditor(0, 2);
        f->InpTx->setText(QStringLiteral("3"));
        f->OpenCellEditor(2, 2);
        f->InpTx->setText(QStringLiteral("4/2"));
        f->CmdGd[0]->click();
        return f->result();
    });
    EXPECT_TRUE(OpenInpKoujyoForm(nullptr, dlgtest::kFrame, {kWall}, 16, QStringLiteral("3")));
    EXPECT_EQ(Field(MainDList[0].Lines[0].KoumokuList[1], 4), QStringLiteral("3:-:4/2:-2.00:"));
    EXPECT_FALSE(OpenInpKoujyoForm(nullptr, dlgtest::kFrame, {kWall}, 16, QStringLiteral("3")));
}

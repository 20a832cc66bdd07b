// The item set editor: numbering, registration with its checks, row commands, cell
// editing, candidate lists, templates, registered sets and the popup list.
#include "common/realevents.h"
#include "common/testroot.h"
#include "items/anotherkoumokuform.h"
#include "items/koumokuinputform.h"
#include "items/koumokuitems.h"
#include "items/sentakuform.h"
#include "items_fixture.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/maindata.h"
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

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct EditorTest : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript messages;
    DialogScriptGuard dialogs;
    EditorTest()
    {
        itemstest::FillPalette();
        KoumokuDList.clear();
        KoumokuKouhoList.clear();
        HinagataUse = {0, 0};
    }
};

QString Cell(KoumokuInputForm& f, int row, int col) { return f.ColorGrid->textMatrix(row, col); }
void Put(KoumokuInputForm& f, int row, int col, const QString& text) { f.ColorGrid->setTextMatrix(row, col, text); }

// One named row: name, 仕様, work type, unit, extra value and calculation type.
void PutRow(KoumokuInputForm& f, int row, const QStringList& cells)
{
    const int cols[] = {kColName, kColSiyou, kColKousyu, kColTani, kColExtra, kColKeijo};
    for (int i = 0; i < cells.size(); ++i)
        Put(f, row, cols[i], cells[i]);
}

// Types text into the cell through the in-cell box.
void Type(KoumokuInputForm& f, int row, int col, const QString& text)
{
    f.OpenCellEditor(col, row);
    ASSERT_FALSE(f.InpTx->isHidden());
    f.InpTx->setText(text);
}

// A popup script that picks the entry with the given text.
DialogScript Pick(const QString& text)
{
    return [text](QDialog* d) {
        auto* popup = qobject_cast<SentakuForm*>(d);
        if (!popup)
            return 0;
        const auto found = popup->KouhoList->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty())
            popup->KouhoList->setCurrentItem(found.first());
        popup->KouhoList_MouseUp();
        return popup->result();
    };
}

QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

} // namespace

// --- Numbering and modes ----------------------------------------------------------------------

TEST_F(EditorTest, NewSetTakesTheNumberAboveTheHighestSetWithLines)
{
    const QString line = ItemLine(S("床材:"), S("内装"), S("m2"), QString(), S("平面積"));
    KoumokuDList = {KoumokuDRec{0, 13, {line}}, KoumokuDRec{2, 13, {line}}, KoumokuDRec{5, 13, {}},
                    KoumokuDRec{7, 14, {line}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    EXPECT_EQ(f.windowTitle(), S("項目入力"));
    EXPECT_EQ(f.TitleGd->text(), S("床"));
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(Cell(f, r, kColNo), S("4"));
        EXPECT_EQ(Cell(f, r, kColSetNo), S("3"));
    }
    // Type 3 is "3,3": both swatches in palette colour 3.
    EXPECT_EQ(f.ColorGrid->cellBackColor(1, kColSwatch1), itemstest::PaletteColour(3));
    EXPECT_EQ(f.ColorGrid->cellBackColor(12, kColSwatch2), itemstest::PaletteColour(3));
    // The cell editor opens on the first name.
    EXPECT_FALSE(f.InpTx->isHidden());
    EXPECT_EQ(f.ColorGrid->row(), 1);
    EXPECT_EQ(f.ColorGrid->col(), kColName);
    EXPECT_EQ(f.ColorGrid->textMatrix(0, kColExtra), S("備考"));

    KoumokuInputForm empty(nullptr, nullptr, 24);
    EXPECT_EQ(Cell(empty, 1, kColNo), S("1"));
    EXPECT_EQ(Cell(empty, 1, kColSetNo), S("0"));
}

TEST_F(EditorTest, ExtraHeadingAndNoteFollowThePart)
{
    const std::pair<int, const char*> cases[] = {{14, "控除H"}, {15, "数値"}, {17, "数値"}, {19, "補強"}, {16, "備考"}};
    for (auto [part, heading] : cases) {
        KoumokuInputForm f(nullptr, nullptr, qint16(part));
        EXPECT_EQ(f.ColorGrid->textMatrix(0, kColExtra), S(heading)) << part;
        EXPECT_EQ(f.InfoGd->text(), part == 15 || part == 17
                                        ? S("※計上種類欄クリックで、「水平長さ」と「水平長さ×入力値」　が切り替わります。")
                                        : S("※計上種類は固定です。"));
    }
}

// The part name, the mode frame and the controls beside it stand side by side, whatever
// the part; the check box shows the window's colour; the drop-down of templates has no
// scroll bar eating its spare line.
TEST_F(EditorTest, TopLineLeavesEveryPartNameClear)
{
    // The fonts the program sets up at start.
    InstallFontSubstitutions();
    for (int part = 0; part < 40; ++part) {
        if (BuiName(qint16(part)).isEmpty())
            continue;
        KoumokuInputForm f(nullptr, nullptr, qint16(part));
        const QRect title = f.TitleGd->geometry();
        EXPECT_LT(title.right(), f.SyoriFrame->x()) << part;
        EXPECT_LT(f.SyoriFrame->geometry().right(), f.CmdGd[0]->x()) << part;
        EXPECT_LT(f.CmdGd[0]->geometry().right(), f.CmdGd[7]->x()) << part;
        EXPECT_LT(f.CmdGd[7]->geometry().right(), f.TipCh->x()) << part;
        EXPECT_LT(f.TipCh->geometry().right(), f.CmdGd[1]->x()) << part;
        EXPECT_EQ(f.TipCh->palette().color(f.TipCh->backgroundRole()), ToQColor(FormBackColor)) << part;
    }
    KoumokuInputForm f(nullptr, nullptr, 13);
    EXPECT_EQ(f.HinagataList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // Opened over a trace editor, the window takes its height; the registered sets' grid
    // ends inside it.
    QWidget editor;
    editor.setFixedSize(TwipsSize(19075, 14355));
    KoumokuInputForm over(&editor, nullptr, 13);
    EXPECT_EQ(over.height(), editor.height());
    EXPECT_LT(over.KouhoGrid->geometry().bottom(), over.height());

    // The right-hand column (hints, other parts, search) stands clear of both grids and
    // inside the window.
    const int gridsRight = std::max(over.ColorGrid->geometry().right(), over.KouhoGrid->geometry().right());
    for (const char* name : {"GdRabel_6", "GdRabel_7", "GdRabel_8", "GdRabel_9", "GdRabel_4", "GdRabel_5",
                             "KouhoList_2", "KensakuTx", "CmdGd_6"}) {
        QWidget* w = over.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_GT(w->x(), gridsRight) << name;
        EXPECT_LT(w->geometry().right(), over.width()) << name;
    }
}

TEST_F(EditorTest, ModifyModeWaitsForALoadedSet)
{
    KoumokuDList = {KoumokuDRec{0, 13, {ItemLine(S("床材:"), S("内装"), S("m2"), QString(), S("平面積"))}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    Put(f, 3, kColName, S("何か"));
    f.SyoriOp_Click(1);
    EXPECT_TRUE(f.SyoriOp[1]->isChecked());
    EXPECT_TRUE(f.InpTx->isHidden());
    for (int r = 1; r <= 12; ++r) {
        EXPECT_TRUE(Cell(f, r, kColSetNo).isEmpty());
        EXPECT_TRUE(Cell(f, r, kColNo).isEmpty());
        EXPECT_EQ(f.ColorGrid->cellBackColor(r, kColSwatch1), KoumokuInputForm::kNoSetColour);
    }
    EXPECT_TRUE(Cell(f, 3, kColName).isEmpty());
    // Nothing loaded: either registration is refused.
    PutRow(f, 1, {S("甲"), QString(), S("内装"), S("m2"), QString(), S("平面積")});
    f.CmdGd_Click(0);
    f.CmdGd_Click(7);
    EXPECT_EQ(messages.texts(), (QStringList{S("登録できません。"), S("登録できません。")}));
    EXPECT_EQ(KoumokuDList.size(), 1);

    f.SyoriOp_Click(0);
    EXPECT_EQ(Cell(f, 1, kColNo), S("2"));
    EXPECT_TRUE(Cell(f, 1, kColName).isEmpty());
}

// --- Registration -----------------------------------------------------------------------------

TEST_F(EditorTest, RegistersSpecificationPiecesIntoOneLine)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    PutRow(f, 1, {S("フローリング"), S("t12"), S("内装"), S("m2"), QString(), S("平面積")});
    Put(f, 2, kColSiyou, S("A品"));
    // A row without a name and without a 仕様 is dropped, its work type with it.
    Put(f, 3, kColKousyu, S("左官"));
    PutRow(f, 4, {S("見切り,縁"), QString(), S("金属"), S("m2"), QString(), S("平面積")});
    f.CmdGd_Click(0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(KoumokuDList.size(), 1);
    EXPECT_EQ(KoumokuDList[0].BuiCode, 13);
    EXPECT_EQ(KoumokuDList[0].SetNo, 0);
    // Typed separators are cleaned; an empty 仕様 still writes its ":".
    EXPECT_EQ(KoumokuDList[0].Items,
              (QStringList{ItemLine(S("フローリング:t12:A品"), S("内装"), S("m2"), QString(), S("平面積")),
                           ItemLine(S("見切り、縁:"), S("金属"), S("m2"), QString(), S("平面積"))}));
    // The grid is ready for the next set, and the registered sets show the new one.
    EXPECT_EQ(Cell(f, 1, kColNo), S("2"));
    EXPECT_TRUE(Cell(f, 1, kColName).isEmpty());
    EXPECT_TRUE(f.InpTx->isHidden());
    EXPECT_EQ(f.KouhoGrid->rows(), 4);
    EXPECT_EQ(f.KouhoGrid->textMatrix(2, kColSiyou), S("A品"));
}

TEST_F(EditorTest, RowChecksAndCandidateChecksEachReportOnce)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    PutRow(f, 1, {S("甲"), QString(), S("内装"), S("m2"), QString(), S("平面積")});
    PutRow(f, 3, {S("乙"), QString(), QString(), S("m2"), QString(), S("平面積")});
    PutRow(f, 5, {S("丙"), QString(), S("ボード工事"), S("m2"), QString(), S("平面積")});
    f.CmdGd_Click(0);
    EXPECT_EQ(messages.texts(), (QStringList{S("工種が入力されていません。"),
                                             S("工種は候補欄から選択してください。（直接入力できません。）")}));
    EXPECT_EQ(messages.messages[0].title, S("確認"));
    EXPECT_TRUE(KoumokuDList.isEmpty());
    EXPECT_EQ(Cell(f, 5, kColKousyu), S("ボード工事"));

    messages.clear();
    Put(f, 3, kColKousyu, S("内装"));
    Put(f, 5, kColKousyu, S("内装"));
    Put(f, 5, kColTani, S("坪"));
    Put(f, 1, kColTani, QString());
    f.CmdGd_Click(0);
    EXPECT_EQ(messages.texts(), (QStringList{S("単位が入力されていません。"),
                                             S("単位は候補欄から選択してください。（直接入力できません。）")}));
    EXPECT_TRUE(KoumokuDList.isEmpty());

    messages.clear();
    KoumokuInputForm blank(nullptr, nullptr, 13);
    blank.CmdGd_Click(0);
    EXPECT_EQ(messages.texts(), QStringList{S("登録できません。")});
}

TEST_F(EditorTest, PartValueChecks)
{
    struct Case {
        int part;
        const char* keijo;
        const char* extra;
        const char* message;  // "" registers
        const char* stored;
    };
    const Case cases[] = {
        {15, "水平長さ×入力値", "9", "数値はミリで入力してください。", ""},
        {15, "水平長さ×入力値", "10", "", "10"},
        {17, "水平長さ×入力値", "abc", "数値はミリで入力してください。", ""},
        {17, "水平長さ×入力値", "", "数値が入力されていません。", ""},
        {15, "水平長さ", "5", "", ""},
        {14, "水平長さ", "", "控除Hが入力されていません。", ""},
        {14, "水平長さ", "100", "", "100"},
        {19, "水平長さ×入力値", "", "補強有無が入力されていません。", ""},
        {19, "水平長さ×入力値", "不要", "", "不要"},
    };
    for (const Case& c : cases) {
        KoumokuDList.clear();
        messages.clear();
        KoumokuInputForm f(nullptr, nullptr, qint16(c.part));
        PutRow(f, 1, {S("甲"), QString(), S("内装"), S("m2"), S(c.extra), S(c.keijo)});
        f.CmdGd_Click(0);
        if (*c.message) {
            EXPECT_EQ(messages.texts(), QStringList{S(c.message)}) << c.part << c.extra;
            EXPECT_TRUE(KoumokuDList.isEmpty());
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << c.part << c.extra;
            ASSERT_EQ(KoumokuDList.size(), 1);
            EXPECT_EQ(KoumokuDList[0].Items[0], ItemLine(S("甲:"), S("内装"), S("m2"), S(c.stored), S(c.keijo)));
        }
    }
}

TEST_F(EditorTest, ModifyReplacesTheLoadedSetInItsPlace)
{
    const QString a = ItemLine(S("甲:"), S("内装"), S("m2"), QString(), S("平面積"));
    const QString b = ItemLine(S("乙:"), S("内装"), S("m2"), QString(), S("平面積"));
    KoumokuDList = {KoumokuDRec{0, 13, {a}}, KoumokuDRec{1, 13, {b}}, KoumokuDRec{0, 24, {a}}};
    KoumokuInputForm f(nullptr, nullptr, 13);

    // Straight after opening the prepared number 2 has no set to modify.
    f.Form_KeyDown(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(messages.texts(), QStringList{S("登録できません。")});
    messages.clear();
    PutRow(f, 1, {S("丙"), QString(), S("内装"), S("m2"), QString(), S("平面積")});
    f.Form_KeyDown(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(messages.texts(), (QStringList{S("修正しますか？"), S("修正する項目色が選択されていません。")}));
    EXPECT_EQ(messages.messages[0].buttons, MsgButtons::OkCancel);

    // Load set 0 (first grid row) and change it.
    f.SyoriOp_Click(1);
    f.KouhoGrid_MouseUp(1, Qt::NoModifier);
    EXPECT_EQ(Cell(f, 1, kColName), S("甲"));
    EXPECT_EQ(Cell(f, 1, kColNo), S("1"));
    EXPECT_EQ(Cell(f, 12, kColSetNo), S("0"));
    EXPECT_EQ(f.ColorGrid->cellBackColor(5, kColSwatch1), itemstest::PaletteColour(0));
    EXPECT_EQ(f.KouhoGrid->cellBackColor(1, kColName), MakeColour(255, 255, 216));
    EXPECT_EQ(f.KouhoGrid->cellBackColor(2, kColName), MakeColour(255, 255, 255));
    Put(f, 1, kColName, S("甲改"));

    // Cancel keeps everything.
    messages.clear();
    messages.answer(MsgAnswer::Cancel);
    f.CmdGd_Click(7);
    EXPECT_EQ(KoumokuDList[0].Items, QStringList{a});
    f.CmdGd_Click(7);
    ASSERT_EQ(KoumokuDList.size(), 3);
    EXPECT_EQ(KoumokuDList[0].Items, QStringList{ItemLine(S("甲改:"), S("内装"), S("m2"), QString(), S("平面積"))});
    EXPECT_EQ(KoumokuDList[1].Items, QStringList{b});
    EXPECT_EQ(KoumokuDList[2].Items, QStringList{a});
    // Modify mode stays: no number, pale swatches.
    EXPECT_TRUE(Cell(f, 1, kColSetNo).isEmpty());
    EXPECT_EQ(f.ColorGrid->cellBackColor(1, kColSwatch1), KoumokuInputForm::kNoSetColour);
}

TEST_F(EditorTest, F12RegistersOnlyWithoutModifiersOrWithShiftAlone)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        qsizetype sets;       // item sets after the key
        QStringList texts;    // messages the key gives
    } cases[] = {
        {Qt::NoModifier, 1, {}},
        {Qt::ShiftModifier, 0, {S("修正しますか？")}},
        {Qt::ControlModifier, 0, {}},
        {Qt::AltModifier, 0, {}},
        {Qt::ControlModifier | Qt::ShiftModifier, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        KoumokuDList.clear();
        messages.clear();
        // The modify question is answered with Cancel: it shows the key reached command 7.
        messages.answer(MsgAnswer::Cancel);
        KoumokuInputForm f(nullptr, nullptr, 13);
        PutRow(f, 1, {S("甲"), QString(), S("内装"), S("m2"), QString(), S("平面積")});
        f.Form_KeyDown(Qt::Key_F12, c.modifiers);
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(KoumokuDList.size(), c.sets);
        messages.answers.clear();
    }
}

TEST_F(EditorTest, NoNewSetBeyondTheLineColourTypes)
{
    LineTypes = LineTypes.mid(0, 2);
    const QString a = ItemLine(S("甲:"), S("内装"), S("m2"), QString(), S("平面積"));
    // Set 9 has no line-colour type: it is not listed, and no set comes after it.
    KoumokuDList = {KoumokuDRec{0, 13, {a}}, KoumokuDRec{9, 13, {a}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    EXPECT_EQ(f.KouhoGrid->rows(), 2);
    EXPECT_EQ(f.KouhoGrid->textMatrix(1, kColSetNo), S("0"));
    EXPECT_EQ(Cell(f, 1, kColNo), S("11"));
    PutRow(f, 1, {S("乙"), QString(), S("内装"), S("m2"), QString(), S("平面積")});
    f.CmdGd_Click(0);
    EXPECT_EQ(messages.texts(), QStringList{S("登録できる項目色がありません。")});
    EXPECT_EQ(KoumokuDList.size(), 2);
}

TEST_F(EditorTest, NewSetFillsAnEmptySetOfItsNumber)
{
    const QString a = ItemLine(S("甲:"), S("内装"), S("m2"), QString(), S("平面積"));
    // Set 1 was read without lines: the new set gets its number and must be the one found.
    KoumokuDList = {KoumokuDRec{0, 13, {a}}, KoumokuDRec{1, 13, {}}, KoumokuDRec{0, 24, {a}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    EXPECT_EQ(Cell(f, 1, kColNo), S("2"));
    PutRow(f, 1, {S("乙"), QString(), S("内装"), S("m2"), QString(), S("平面積")});
    f.CmdGd_Click(0);
    ASSERT_EQ(KoumokuDList.size(), 3);
    const QString b = ItemLine(S("乙:"), S("内装"), S("m2"), QString(), S("平面積"));
    EXPECT_EQ(KoumokuDList[1].Items, QStringList{b});
    QStringList kousyus, tanis, extras;
    QString keijo, extra;
    EXPECT_EQ(GetKoumokuSet(13, 1, kousyus, tanis, extras, keijo, extra), QStringList{S("乙:")});
}

TEST_F(EditorTest, RegisteredSetRoundTripsThroughTheFile)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    PutRow(f, 1, {S("フローリング"), S("ｔ１２"), S("内装"), S("m2"), QString(), S("平面積")});
    Put(f, 2, kColSiyou, S("Ａ品"));
    PutRow(f, 3, {S("見切り縁"), QString(), S("金属"), S("m2"), QString(), S("平面積")});
    f.CmdGd_Click(0);
    ASSERT_TRUE(SaveKoumokuData());
    const QByteArray expected = tvtest::Fixture(QStringLiteral("items/koumoku_registered.ini"));
    EXPECT_EQ(root.readBytes(QStringLiteral("List/KoumokuData.ini")), expected);

    // Read back, loaded into a fresh editor and registered over itself unchanged.
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuInputForm g(nullptr, nullptr, 13);
    ASSERT_EQ(g.KouhoGrid->rows(), 4);
    g.SyoriOp_Click(1);
    g.KouhoGrid_MouseUp(3, Qt::NoModifier);
    EXPECT_EQ(Cell(g, 1, kColName), S("フローリング"));
    EXPECT_EQ(Cell(g, 2, kColSiyou), S("Ａ品"));
    EXPECT_TRUE(Cell(g, 2, kColName).isEmpty());
    EXPECT_EQ(Cell(g, 3, kColKousyu), S("金属"));
    g.CmdGd_Click(7);
    ASSERT_TRUE(SaveKoumokuData());
    EXPECT_EQ(root.readBytes(QStringLiteral("List/KoumokuData.ini")), expected);
}

// --- Row commands -----------------------------------------------------------------------------

TEST_F(EditorTest, RowCommands)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    for (int r = 1; r <= 12; ++r)
        PutRow(f, r, {QStringLiteral("n%1").arg(r), QString(), S("内装"), S("m2"), QString(), S("平面積")});

    // "↓" on row 5: rows 5 to 11 move down, row 12's item is dropped.
    f.OpenCellEditor(kColSiyou, 5);
    f.CmdGd_Click(4);
    EXPECT_TRUE(Cell(f, 5, kColName).isEmpty());
    EXPECT_TRUE(Cell(f, 5, kColKousyu).isEmpty());
    EXPECT_EQ(Cell(f, 6, kColName), S("n5"));
    EXPECT_EQ(Cell(f, 12, kColName), S("n11"));
    EXPECT_EQ(Cell(f, 6, kColSetNo), S("0"));
    EXPECT_EQ(f.ColorGrid->row(), 6);
    EXPECT_EQ(f.ColorGrid->col(), kColName);

    // "↑" on row 6 goes into the emptied row 5; on row 4 the full row 3 refuses.
    f.CmdGd_Click(5);
    EXPECT_EQ(Cell(f, 5, kColName), S("n5"));
    EXPECT_TRUE(Cell(f, 12, kColName).isEmpty());
    EXPECT_EQ(f.ColorGrid->row(), 5);
    f.OpenCellEditor(kColName, 4);
    f.CmdGd_Click(5);
    EXPECT_EQ(messages.texts(), QStringList{S("上の行が空白ではないので処理できません。")});
    EXPECT_EQ(Cell(f, 4, kColName), S("n4"));

    // "上行コピー" on row 1 does nothing; on row 8 it copies row 7 whole.
    messages.clear();
    f.OpenCellEditor(kColName, 1);
    f.CmdGd_Click(8);
    EXPECT_EQ(Cell(f, 1, kColName), S("n1"));
    f.OpenCellEditor(kColName, 8);
    f.CmdGd_Click(8);
    EXPECT_EQ(Cell(f, 8, kColName), S("n7"));
    EXPECT_TRUE(f.InpTx->isHidden());

    // Without an open cell the shifts ask for a row.
    f.CmdGd_Click(4);
    EXPECT_EQ(messages.texts(), QStringList{S("行位置を選択してください。")});

    // "選択行削除" clears the current row; "全削除" every row, number and swatches kept.
    f.OpenCellEditor(kColName, 2);
    f.CmdGd_Click(2);
    EXPECT_TRUE(Cell(f, 2, kColName).isEmpty());
    EXPECT_EQ(Cell(f, 3, kColName), S("n3"));
    f.CmdGd_Click(3);
    for (int r = 1; r <= 12; ++r)
        EXPECT_TRUE(Cell(f, r, kColName).isEmpty());
    EXPECT_EQ(Cell(f, 1, kColNo), S("1"));
    EXPECT_EQ(f.ColorGrid->cellBackColor(1, kColSwatch1), itemstest::PaletteColour(0));
}

TEST_F(EditorTest, UpShiftOfAnEmptyRowDoesNothing)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    Put(f, 6, kColKousyu, S("内装"));
    f.OpenCellEditor(kColName, 6);
    f.CmdGd_Click(5);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(f.ColorGrid->row(), 6);
    // "↓" on row 12 does nothing either.
    f.OpenCellEditor(kColName, 12);
    Put(f, 12, kColName, S("末"));
    f.CmdGd_Click(4);
    EXPECT_EQ(Cell(f, 12, kColName), S("末"));
}

// --- Cell editing -----------------------------------------------------------------------------

TEST_F(EditorTest, TypingFillsCalculationTypeAndUnit)
{
    KoumokuInputForm floor(nullptr, nullptr, 13);
    Type(floor, 2, kColName, S("床材"));
    EXPECT_EQ(Cell(floor, 2, kColName), S("床材"));
    EXPECT_EQ(Cell(floor, 2, kColKeijo), S("平面積"));
    EXPECT_EQ(Cell(floor, 2, kColTani), S("m2"));
    // The 仕様's length is counted.
    Type(floor, 2, kColSiyou, S("t12"));
    EXPECT_EQ(Cell(floor, 2, kColLen), S("3"));
    // Emptying the name and typing a 仕様 clears the row's type and unit.
    Type(floor, 2, kColName, QString());
    Type(floor, 2, kColSiyou, S("t15"));
    EXPECT_TRUE(Cell(floor, 2, kColKeijo).isEmpty());
    EXPECT_TRUE(Cell(floor, 2, kColTani).isEmpty());

    KoumokuInputForm misc(nullptr, nullptr, 10);
    Type(misc, 1, kColName, S("雑物"));
    EXPECT_EQ(Cell(misc, 1, kColKeijo), S("入力値"));
    EXPECT_TRUE(Cell(misc, 1, kColTani).isEmpty());
}

TEST_F(EditorTest, WorkTypeAndUnitCellsTakeOnlyChoices)
{
    KoumokuInputForm f(nullptr, nullptr, 10);
    // No name: the work-type cell opens nothing.
    f.OpenCellEditor(kColKousyu, 3);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_TRUE(f.InpTx->isHidden());

    // Part 10: the work type is chosen, then the unit popup follows, then the next name.
    Type(f, 3, kColName, S("雑物"));
    dialogs.add(Pick(S("左官")));
    dialogs.add(Pick(S("ヶ所")));
    f.OpenCellEditor(kColKousyu, 3);
    EXPECT_EQ(dialogs.opened, (QStringList{S("tv::SentakuForm"), S("tv::SentakuForm")}));
    EXPECT_EQ(Cell(f, 3, kColKousyu), S("左官"));
    EXPECT_EQ(Cell(f, 3, kColTani), S("ヶ所"));
    EXPECT_EQ(f.ColorGrid->row(), 4);
    EXPECT_EQ(f.ColorGrid->col(), kColName);

    // Typing over a work-type cell leaves it as it is (the popup is closed unchanged).
    dialogs.add([](QDialog* d) {
        static_cast<SentakuForm*>(d)->CmdGd_Click(0);
        return 0;
    });
    dialogs.add([](QDialog*) { return 0; });
    f.OpenCellEditor(kColKousyu, 3);
    EXPECT_EQ(Cell(f, 3, kColKousyu), S("左官"));

    // Enter on the work-type cell of part 27 goes to the unit, the popup's choice to the name.
    KoumokuInputForm p27(nullptr, nullptr, 27);
    Type(p27, 1, kColName, S("雑"));
    dialogs.opened.clear();
    dialogs.add(Pick(S("内装")));
    p27.OpenCellEditor(kColKousyu, 1);
    EXPECT_EQ(p27.ColorGrid->row(), 2);
    EXPECT_EQ(p27.ColorGrid->col(), kColName);
    p27.ColorGrid->setRow(1);
    p27.ColorGrid->setCol(kColKousyu);
    int popupCol = -1;
    dialogs.add([&](QDialog*) {
        popupCol = p27.ColorGrid->col();
        return 0;
    });
    p27.MoveNextCell();
    EXPECT_EQ(popupCol, kColTani);

    // The box over a work-type cell does not write into it.
    KoumokuInputForm p13(nullptr, nullptr, 13);
    Type(p13, 1, kColName, S("床"));
    dialogs.add([](QDialog*) { return 0; });
    p13.OpenCellEditor(kColKousyu, 1);
    // The closed popup moved the editor on; come back to the cell and type.
    p13.ColorGrid->setCol(kColKousyu);
    p13.ColorGrid->setRow(1);
    p13.InpTx->show();
    p13.InpTx->setText(S("打ち込み"));
    EXPECT_TRUE(Cell(p13, 1, kColKousyu).isEmpty());
}

TEST_F(EditorTest, DeductionHeightReinforcementAndCalculationToggles)
{
    KoumokuInputForm skirting(nullptr, nullptr, 14);
    Type(skirting, 1, kColName, S("巾木A"));
    Type(skirting, 3, kColName, S("巾木B"));
    Type(skirting, 3, kColExtra, S("100"));
    EXPECT_EQ(Cell(skirting, 1, kColExtra), S("100"));
    EXPECT_EQ(Cell(skirting, 3, kColExtra), S("100"));
    EXPECT_TRUE(Cell(skirting, 2, kColExtra).isEmpty());
    Type(skirting, 5, kColName, S("巾木C"));
    EXPECT_EQ(Cell(skirting, 5, kColExtra), S("100"));

    KoumokuInputForm partition(nullptr, nullptr, 19);
    Type(partition, 2, kColName, S("LGS"));
    EXPECT_EQ(Cell(partition, 2, kColExtra), S("要"));
    partition.OpenCellEditor(kColExtra, 2);
    EXPECT_EQ(Cell(partition, 2, kColExtra), S("不要"));
    partition.OpenCellEditor(kColExtra, 2);
    EXPECT_EQ(Cell(partition, 2, kColExtra), S("要"));

    KoumokuInputForm misc(nullptr, nullptr, 15);
    Type(misc, 1, kColName, S("雑"));
    EXPECT_EQ(Cell(misc, 1, kColKeijo), S("水平長さ×入力値"));
    misc.OpenCellEditor(kColKeijo, 1);
    EXPECT_EQ(Cell(misc, 1, kColKeijo), S("水平長さ"));
    EXPECT_EQ(Cell(misc, 1, kColTani), S("m"));
    misc.OpenCellEditor(kColKeijo, 1);
    EXPECT_EQ(Cell(misc, 1, kColKeijo), S("水平長さ×入力値"));
    EXPECT_EQ(Cell(misc, 1, kColTani), S("m2"));

    KoumokuInputForm wall(nullptr, nullptr, 16);
    Type(wall, 1, kColName, S("壁"));
    wall.OpenCellEditor(kColKeijo, 2);
    EXPECT_TRUE(messages.texts().isEmpty());
    wall.OpenCellEditor(kColKeijo, 1);
    EXPECT_EQ(messages.texts(), QStringList{S("計上種類は変更できません。")});
}

TEST_F(EditorTest, EnterAndTabWalkTheCells)
{
    KoumokuInputForm f(nullptr, nullptr, 14);
    f.show();
    QApplication::processEvents();
    Type(f, 1, kColName, S("巾木"));
    auto press = [&](int key) { tvtest::KeyPress(f.focusWidget() ? f.focusWidget() : &f, key); };
    press(Qt::Key_Return);
    EXPECT_EQ(f.ColorGrid->col(), kColSiyou);
    // The popup closes without a choice; part 14 goes on to the deduction height.
    dialogs.add([](QDialog*) { return 0; });
    press(Qt::Key_Tab);
    EXPECT_EQ(f.ColorGrid->col(), kColExtra);
    EXPECT_EQ(f.ColorGrid->row(), 1);
    press(Qt::Key_Return);
    EXPECT_EQ(f.ColorGrid->col(), kColName);
    EXPECT_EQ(f.ColorGrid->row(), 2);
    // F9 closes.
    press(Qt::Key_F9);
    EXPECT_FALSE(f.isVisible());
}

// --- Candidate lists, templates and registered sets -------------------------------------------

TEST_F(EditorTest, CandidateListsAndThePopupOrder)
{
    root.writeLines(QStringLiteral("List/TuikaKousyu.ini"),
                    {S("start"), S("ZZKS,ボード"), S("ZZKS,左官"), S("ZZKS,ボード"), S("ZZKS,仮設")});
    root.writeLines(QStringLiteral("List/TuikaTani.ini"), {S("ZZTI,坪"), S("ZZTI,m2"), S("no comma")});
    KoumokuInputForm f(nullptr, nullptr, 13);
    EXPECT_EQ(Items(f.KouhoList[0]), (QStringList{S("金属"), S("左官"), S("塗装"), S("内装"), S("雑")}));
    QStringList others = KousyuNames;
    for (const QString& k : Items(f.KouhoList[0]))
        others.removeOne(k);
    // An added work type equal to one of the first five is offered twice; a repeat once.
    EXPECT_EQ(Items(f.KouhoList[3]), others + (QStringList{S("ボード"), S("左官")}));
    EXPECT_EQ(Items(f.KouhoList[1]), TaniNames + QStringList{S("坪")});

    // The popup for a work type lists both lists in order; for a unit the units.
    Type(f, 1, kColName, S("床"));
    QStringList shown;
    int listHeight = 0;
    int itemHeight = 0;
    dialogs.add([&](QDialog* d) {
        auto* p = static_cast<SentakuForm*>(d);
        shown = Items(p->KouhoList);
        listHeight = p->KouhoList->height() - 2 * p->KouhoList->frameWidth();
        itemHeight = p->KouhoList->sizeHintForRow(0);
        // Nothing selected for an empty cell.
        EXPECT_EQ(p->KouhoList->selectedItems().size(), 0);
        // The note under the list shows whole, inside the border, and no scroll bar takes
        // the list's spare line.
        EXPECT_EQ(p->InfoGd->height(), p->InfoGd->heightForWidth(p->InfoGd->width()));
        EXPECT_LT(p->InfoGd->geometry().bottom(), p->height() - TwipsToPixels(50));
        EXPECT_EQ(p->KouhoList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        p->KouhoList_KeyDown(Qt::Key_Return);
        EXPECT_TRUE(p->isVisible());
        return 0;
    });
    f.OpenCellEditor(kColKousyu, 1);
    EXPECT_EQ(shown, Items(f.KouhoList[0]) + Items(f.KouhoList[3]));
    EXPECT_EQ(listHeight, (shown.size() + 1) * itemHeight);

    KoumokuInputForm misc(nullptr, nullptr, 7);
    Type(misc, 1, kColName, S("雑"));
    Put(misc, 1, kColTani, S("坪"));
    dialogs.add([&](QDialog* d) {
        auto* p = static_cast<SentakuForm*>(d);
        shown = Items(p->KouhoList);
        EXPECT_EQ(p->KouhoList->currentItem()->text(), S("坪"));
        // Enter hands the selection back to the cell and the box.
        p->KouhoList->setCurrentRow(0);
        p->KouhoList_KeyDown(Qt::Key_Return);
        return p->result();
    });
    misc.OpenCellEditor(kColTani, 1);
    EXPECT_EQ(shown, Items(misc.KouhoList[1]));
    EXPECT_EQ(Cell(misc, 1, kColTani), S("m"));

    // A cell outside the candidates opens with nothing selected and adds nothing.
    Put(misc, 1, kColTani, S("坪坪"));
    dialogs.add([&](QDialog* d) {
        auto* p = static_cast<SentakuForm*>(d);
        EXPECT_TRUE(p->KouhoList->selectedItems().isEmpty());
        EXPECT_EQ(Items(p->KouhoList), Items(misc.KouhoList[1]));
        p->CmdGd_Click(0);
        return 0;
    });
    misc.OpenCellEditor(kColTani, 1);
    EXPECT_EQ(Cell(misc, 1, kColTani), S("坪坪"));
}

TEST_F(EditorTest, WorkTypeListClickFillsTheCell)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    Type(f, 1, kColName, S("床"));
    dialogs.add([](QDialog*) { return 0; });
    f.OpenCellEditor(kColKousyu, 1);
    f.ColorGrid->setRow(1);
    f.ColorGrid->setCol(kColKousyu);
    f.KouhoList_Click(3, 0);
    EXPECT_EQ(Cell(f, 1, kColKousyu), KousyuNames[0]);
    EXPECT_EQ(f.ColorGrid->col(), kColTani);
    // Clicks on the unit list outside a unit cell do nothing.
    f.ColorGrid->setCol(kColName);
    f.KouhoList_Click(1, 0);
    EXPECT_EQ(Cell(f, 1, kColTani), S("m2"));
}

TEST_F(EditorTest, OtherPartsListLeavesOutTheCurrentPart)
{
    KoumokuInputForm floor(nullptr, nullptr, 13);
    const QStringList list = Items(floor.KouhoList[2]);
    ASSERT_EQ(list.size(), 35);
    EXPECT_EQ(list.first(), S("巾木"));
    EXPECT_FALSE(list.contains(S("床")));
    KoumokuInputForm misc(nullptr, nullptr, 27);
    EXPECT_EQ(Items(misc.KouhoList[2]).last(), BuiName(0));
    EXPECT_EQ(Items(misc.KouhoList[2]).size(), 35);
}

TEST_F(EditorTest, TemplatesDropDown)
{
    const QChar dot(0xFF65);
    KoumokuKouhoList = {KouhoRec{S("一般"), S("床"), {S("フローリング") + dot + S("t12") + dot + S("内装"),
                                                      QString(dot) + S("仕様だけ") + dot, QString(dot) + dot}},
                        KouhoRec{S("一般"), S("壁"), {S("クロス") + dot + dot + S("内装")}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    ASSERT_EQ(f.HinagataList->count(), 1);
    EXPECT_TRUE(f.HinagataList->isHidden());
    EXPECT_FALSE(f.TipCh->isChecked());

    // Ticking keeps for the run; the next opening finds it ticked and the drop-down open.
    f.TipCh->setChecked(true);
    f.TipCh_Click();
    EXPECT_EQ(HinagataUse[0], 1);
    KoumokuInputForm g(nullptr, nullptr, 13);
    EXPECT_TRUE(g.TipCh->isChecked());
    EXPECT_FALSE(g.HinagataList->isHidden());

    // Picking fills the row and moves to the next name, where the list opens again.
    g.HinagataList_Click(0);
    EXPECT_EQ(Cell(g, 1, kColName), S("フローリング"));
    EXPECT_EQ(Cell(g, 1, kColSiyou), S("t12"));
    EXPECT_EQ(Cell(g, 1, kColKousyu), S("内装"));
    EXPECT_EQ(Cell(g, 1, kColKeijo), S("平面積"));
    EXPECT_EQ(Cell(g, 1, kColTani), S("m2"));
    EXPECT_EQ(Cell(g, 1, kColLen), S("3"));
    EXPECT_EQ(g.ColorGrid->row(), 2);
    EXPECT_FALSE(g.HinagataList->isHidden());
    // Typing hides it; a click into the box shows it again.
    g.InpTx->setText(S("x"));
    EXPECT_TRUE(g.HinagataList->isHidden());
    g.InpTx_Click();
    EXPECT_FALSE(g.HinagataList->isHidden());
    // A command hides it.
    g.CmdGd_Click(3);
    EXPECT_TRUE(g.HinagataList->isHidden());

    // An entry without "･" does nothing.
    g.HinagataList->item(0)->setText(S("名前だけ"));
    g.OpenCellEditor(kColName, 4);
    g.HinagataList_Click(0);
    EXPECT_TRUE(Cell(g, 4, kColName).isEmpty());
    EXPECT_EQ(g.ColorGrid->row(), 4);

    KoumokuInputForm wall(nullptr, nullptr, 16);
    EXPECT_TRUE(wall.TipCh->isVisibleTo(&wall));
    HinagataUse = {0, 0};
}

TEST_F(EditorTest, RegisteredSetsListOneRowPerPiece)
{
    KoumokuDList = {KoumokuDRec{4, 13,
                                {ItemLine(S("床材:a:b:c"), S("内装"), S("m2"), QString(), S("平面積")),
                                 ItemLine(S("巾木:d"), S("金属"), S("m2"), QString(), S("平面積")),
                                 ItemLine(S("コロンなし"), S("内装"), S("m2"), QString(), S("平面積"))}},
                    KoumokuDRec{1, 13, {ItemLine(S("二:"), S("雑"), S("m2"), QString(), S("平面積"))}}};
    KoumokuInputForm f(nullptr, nullptr, 13);
    Grid* g = f.KouhoGrid;
    ASSERT_EQ(g->rows(), 6);
    const QStringList names = {S("床材"), QString(), QString(), S("巾木"), S("二")};
    const QStringList siyouPieces = {S("a"), S("b"), S("c"), S("d"), QString()};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(g->textMatrix(r, kColName), names[r - 1]);
        EXPECT_EQ(g->textMatrix(r, kColSiyou), siyouPieces[r - 1]);
    }
    EXPECT_EQ(g->textMatrix(1, kColKousyu), S("内装"));
    EXPECT_TRUE(g->textMatrix(2, kColKousyu).isEmpty());
    EXPECT_EQ(g->textMatrix(3, kColNo), S("5"));
    EXPECT_EQ(g->textMatrix(3, kColSetNo), S("4"));
    EXPECT_EQ(g->textMatrix(1, kColLen), S("1"));
    // Type 4 is "4,4", type 1 "1,1".
    EXPECT_EQ(g->cellBackColor(2, kColSwatch1), itemstest::PaletteColour(4));
    EXPECT_EQ(g->cellBackColor(5, kColSwatch2), itemstest::PaletteColour(1));

    // A click loads the set into four rows.
    f.KouhoGrid_MouseUp(2, Qt::NoModifier);
    EXPECT_EQ(Cell(f, 1, kColName), S("床材"));
    EXPECT_EQ(Cell(f, 3, kColSiyou), S("c"));
    EXPECT_TRUE(Cell(f, 2, kColName).isEmpty());
    EXPECT_EQ(Cell(f, 4, kColName), S("巾木"));
    EXPECT_TRUE(Cell(f, 5, kColName).isEmpty());
    EXPECT_EQ(Cell(f, 4, kColNo), S("5"));
    EXPECT_EQ(Cell(f, 9, kColSetNo), S("4"));

    // Ctrl+click copies one row into the open row and moves on.
    f.KouhoGrid_MouseUp(5, Qt::ControlModifier);
    EXPECT_EQ(messages.texts(), QStringList{S("入力欄の書き込む行位置を選択してください。")});
    f.OpenCellEditor(kColName, 7);
    f.KouhoGrid_MouseUp(5, Qt::ControlModifier);
    EXPECT_EQ(Cell(f, 7, kColName), S("二"));
    EXPECT_EQ(Cell(f, 7, kColKousyu), S("雑"));
    EXPECT_EQ(f.ColorGrid->row(), 8);
    // Row 12: the copy stays and the box closes.
    f.OpenCellEditor(kColName, 12);
    f.KouhoGrid_MouseUp(4, Qt::ControlModifier);
    EXPECT_EQ(Cell(f, 12, kColName), S("巾木"));
    EXPECT_TRUE(f.InpTx->isHidden());
    // Shift does nothing.
    f.KouhoGrid_MouseUp(5, Qt::ShiftModifier);
    EXPECT_EQ(Cell(f, 1, kColName), S("床材"));
}

// --- Search and other parts -------------------------------------------------------------------

// A search text holding markup is shown as typed in the search window's heading.
TEST_F(EditorTest, SearchHeadingShowsTheTextAsTyped)
{
    KoumokuInputForm f(nullptr, nullptr, 13);
    const QString text = S("<b>x</b><img src=\"x.png\">");
    f.KensakuTx->setText(text);
    const QString heading = S("「") + text + S("」を含む入力済項目");
    dialogs.add([&](QDialog* d) {
        auto* s = static_cast<AnotherKoumokuForm*>(d);
        EXPECT_EQ(s->InfoGd->text(), heading);
        EXPECT_GE(s->InfoGd->sizeHint().width(), QFontMetrics(s->InfoGd->font()).horizontalAdvance(heading));
        return 0;
    });
    f.CmdGd_Click(6);
    EXPECT_EQ(dialogs.opened, QStringList{S("tv::AnotherKoumokuForm")});
}

TEST_F(EditorTest, SearchFindsTextInEveryFieldOfEveryPart)
{
    KoumokuDList = {KoumokuDRec{0, 14, {ItemLine(S("巾木:ソフト:H60"), S("内装"), S("m"), S("60"), S("水平長さ"))}},
                    KoumokuDRec{2, 16, {ItemLine(S("塗装:EP"), S("塗装"), S("m2"), QString(), S("水平長さ×入力値"))}},
                    KoumokuDRec{0, 13, {ItemLine(S("床:長尺"), S("内装"), S("m2"), QString(), S("平面積"))}}};
    KoumokuInputForm f(nullptr, nullptr, 10);
    f.KensakuTx->clear();
    f.CmdGd_Click(6);
    EXPECT_EQ(messages.texts(), QStringList{S("検索文字を入力してください。")});
    EXPECT_TRUE(dialogs.opened.isEmpty());

    f.KensakuTx->setText(S("内装"));
    dialogs.add([&](QDialog* d) {
        auto* s = static_cast<AnotherKoumokuForm*>(d);
        Grid* g = s->AnotherGrid;
        EXPECT_EQ(s->windowTitle(), S("検索"));
        EXPECT_EQ(s->InfoGd->text(), S("「内装」を含む入力済項目"));
        // Two items, sorted descending, each with its pieces right below it.
        EXPECT_EQ(g->rows(), 4);
        EXPECT_EQ(g->textMatrix(1, 3), S("床"));
        EXPECT_EQ(g->textMatrix(2, 3), S("巾木"));
        EXPECT_TRUE(g->textMatrix(3, 3).isEmpty());
        EXPECT_EQ(g->textMatrix(3, 4), S("H60"));
        EXPECT_EQ(g->textMatrix(3, 0), S("2"));
        // Each click fills the next empty row; the unit and type follow part 10.
        g->setRow(2);
        s->AnotherGrid_MouseUp(Qt::NoModifier);
        g->setRow(3);
        s->AnotherGrid_MouseUp(Qt::NoModifier);
        g->setRow(1);
        s->AnotherGrid_MouseUp(Qt::ControlModifier);
        // Another button copies too: the row under the pointer is the current one.
        tvtest::Click(g->viewport(), g->cellRect(1, 3).center(), Qt::RightButton);
        return 0;
    });
    f.CmdGd_Click(6);
    EXPECT_EQ(Cell(f, 1, kColName), S("巾木"));
    EXPECT_EQ(Cell(f, 1, kColSiyou), S("ソフト"));
    EXPECT_EQ(Cell(f, 1, kColKousyu), S("内装"));
    EXPECT_EQ(Cell(f, 1, kColKeijo), S("入力値"));
    EXPECT_TRUE(Cell(f, 1, kColTani).isEmpty());
    EXPECT_TRUE(Cell(f, 1, kColExtra).isEmpty());
    EXPECT_TRUE(Cell(f, 2, kColName).isEmpty());
    EXPECT_EQ(Cell(f, 2, kColSiyou), S("H60"));
    EXPECT_EQ(Cell(f, 3, kColName), S("床"));
    EXPECT_TRUE(Cell(f, 4, kColName).isEmpty());

    // Upper and lower case differ; the calculation type field is searched too.
    f.KensakuTx->setText(S("ep"));
    int rows = 0;
    QString first;
    dialogs.add([&](QDialog* d) {
        rows = static_cast<AnotherKoumokuForm*>(d)->AnotherGrid->rows();
        first = static_cast<AnotherKoumokuForm*>(d)->AnotherGrid->textMatrix(1, 3);
        return 0;
    });
    f.CmdGd_Click(6);
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(first.isEmpty());
    f.KensakuTx->setText(S("入力値"));
    dialogs.add([&](QDialog* d) {
        first = static_cast<AnotherKoumokuForm*>(d)->AnotherGrid->textMatrix(1, 3);
        return 0;
    });
    f.CmdGd_Click(6);
    EXPECT_EQ(first, S("塗装"));
}

TEST_F(EditorTest, OtherPartCopiesAWholeSet)
{
    KoumokuDList = {KoumokuDRec{3, 16,
                                {ItemLine(S("ボード:t12.5:GB-R"), S("内装"), S("m2"), QString(), S("水平長さ×入力値")),
                                 ItemLine(S("クロス:"), S("内装"), S("m2"), QString(), S("水平長さ×入力値"))}},
                    KoumokuDRec{5, 16, {ItemLine(S("塗装:EP"), S("塗装"), S("m2"), QString(), S("水平長さ×入力値"))}}};
    KoumokuInputForm f(nullptr, nullptr, 24);
    for (int r = 1; r <= 12; ++r)
        Put(f, r, kColName, S("前"));
    const int wall = Items(f.KouhoList[2]).indexOf(BuiName(16));
    dialogs.add([&](QDialog* d) {
        auto* s = static_cast<AnotherKoumokuForm*>(d);
        Grid* g = s->AnotherGrid;
        EXPECT_EQ(s->InfoGd->text(), S("壁の入力済項目"));
        EXPECT_EQ(g->rows(), 5);
        EXPECT_EQ(g->textMatrix(0, 1), S("線"));
        EXPECT_EQ(g->textMatrix(2, 0), S("4"));
        EXPECT_EQ(g->textMatrix(4, 0), S("6"));
        // Type 3 is "3,3", type 5 "5,5".
        EXPECT_EQ(g->cellBackColor(4, 1), itemstest::PaletteColour(5));
        EXPECT_EQ(g->cellBackColor(2, 2), itemstest::PaletteColour(3));
        g->setRow(2);
        s->AnotherGrid_MouseUp(Qt::NoModifier);
        return 0;
    });
    f.KouhoList_Click(2, wall);
    EXPECT_EQ(dialogs.opened, QStringList{S("tv::AnotherKoumokuForm")});
    EXPECT_EQ(Cell(f, 1, kColName), S("ボード"));
    EXPECT_EQ(Cell(f, 1, kColSiyou), S("t12.5"));
    EXPECT_EQ(Cell(f, 1, kColKeijo), S("平面積"));
    EXPECT_EQ(Cell(f, 1, kColTani), S("m2"));
    EXPECT_EQ(Cell(f, 1, kColNo), S("1"));
    EXPECT_EQ(Cell(f, 1, kColLen), S("5"));
    EXPECT_TRUE(Cell(f, 2, kColName).isEmpty());
    EXPECT_EQ(Cell(f, 2, kColSiyou), S("GB-R"));
    EXPECT_TRUE(Cell(f, 2, kColKeijo).isEmpty());
    EXPECT_EQ(Cell(f, 3, kColName), S("クロス"));
    // Rows below are emptied, number included; the set number stays.
    EXPECT_TRUE(Cell(f, 4, kColName).isEmpty());
    EXPECT_TRUE(Cell(f, 4, kColNo).isEmpty());
    EXPECT_EQ(Cell(f, 4, kColSetNo), S("0"));
}

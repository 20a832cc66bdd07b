// The numbers of the item set editor at their edges: the deduction height of skirtings and
// the millimetres of parts 15 and 17, typed into their cell or taken over from a set.
#include "common/realevents.h"
#include "common/testroot.h"
#include "items/koumokuinputform.h"
#include "items/koumokuitems.h"
#include "items_fixture.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/ranges.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tv;
using itemstest::ItemLine;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct ExtraTest : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript messages;
    DialogScriptGuard dialogs;
    ExtraTest()
    {
        itemstest::FillPalette();
        KoumokuDList.clear();
        KoumokuKouhoList.clear();
        HinagataUse = {0, 0};
    }
};

QString Cell(KoumokuInputForm& f, int row, int col) { return f.ColorGrid->textMatrix(row, col); }
void Put(KoumokuInputForm& f, int row, int col, const QString& text) { f.ColorGrid->setTextMatrix(row, col, text); }

// A named row with a work type and unit, ready to register.
void NamedRow(KoumokuInputForm& f, int row, const QString& name, const QString& extra = QString())
{
    Put(f, row, kColName, name);
    Put(f, row, kColKousyu, S("内装"));
    Put(f, row, kColTani, f.part() == 14 ? S("m") : S("m2"));
    Put(f, row, kColKeijo, f.part() == 14 ? S("水平長さ") : S("水平長さ×入力値"));
    Put(f, row, kColExtra, extra);
}

} // namespace

// Typed into the cell and left with Enter: a number of the part's range is kept as plain
// text and the editor moves on; anything else is refused with the range, the cell keeps
// what it held and the editor stays on it with what was typed.
TEST_F(ExtraTest, TheValueCellTakesItsRangeAtItsEdges)
{
    const struct {
        qint16 part;
        const NumberRange* range;
        const char* typed;
        const char* kept;  // nullptr : refused
    } cases[] = {
        {14, &kHeightRange, "1", "1"},
        {14, &kHeightRange, "100000", "100000"},
        {14, &kHeightRange, "0.99", nullptr},
        {14, &kHeightRange, "100000.01", nullptr},
        {14, &kHeightRange, "60.555", nullptr},
        {14, &kHeightRange, "12345678901234567890", nullptr},
        {14, &kHeightRange, "1e2", nullptr},
        {14, &kHeightRange, "abc", nullptr},
        {14, &kHeightRange, "60mm", nullptr},
        {14, &kHeightRange, "１００", "100"},
        {14, &kHeightRange, " 75.5 ", "75.5"},
        {14, &kHeightRange, "", ""},  // empty: registration names it
        {15, &kItemValueRange, "10", "10"},
        {15, &kItemValueRange, "100000", "100000"},
        {15, &kItemValueRange, "9.99", nullptr},
        {15, &kItemValueRange, "100000.01", nullptr},
        {17, &kItemValueRange, "450", "450"},
        {17, &kItemValueRange, "４５０．２５", "450.25"},
        {17, &kItemValueRange, "12345678901234567890", nullptr},
        {17, &kItemValueRange, "4.5E2", nullptr},
        {17, &kItemValueRange, "要", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " " << c.typed);
        messages.clear();
        KoumokuInputForm f(nullptr, nullptr, c.part);
        f.show();
        QApplication::setActiveWindow(&f);
        NamedRow(f, 1, S("甲"), S("200"));
        NamedRow(f, 2, S("乙"), S("200"));
        f.OpenCellEditor(kColExtra, 1);
        ASSERT_FALSE(f.InpTx->isHidden());
        f.InpTx->setText(S(c.typed));
        f.Form_KeyDown(Qt::Key_Return, Qt::NoModifier);
        if (c.kept) {
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_EQ(Cell(f, 1, kColExtra), S(c.kept));
            EXPECT_EQ(f.ColorGrid->row(), 2);
            EXPECT_EQ(f.ColorGrid->col(), kColName);
        } else {
            EXPECT_EQ(messages.texts(), QStringList{NumberRangeMessage(*c.range)});
            EXPECT_EQ(Cell(f, 1, kColExtra), S("200"));
            EXPECT_EQ(Cell(f, 2, kColExtra), S("200"));
            EXPECT_EQ(f.ColorGrid->row(), 1);
            EXPECT_EQ(f.ColorGrid->col(), kColExtra);
            EXPECT_FALSE(f.InpTx->isHidden());
            EXPECT_EQ(f.InpTx->text(), S(c.typed));
            EXPECT_EQ(QApplication::focusWidget(), f.InpTx);
        }
        f.hide();
    }
}

// A deduction height typed into one row goes into every named row as it is typed; when
// what was typed is refused, every row gets back what it held when the box opened, however
// the cell is left.
TEST_F(ExtraTest, ARefusedDeductionHeightLeavesEveryRowAsItWas)
{
    KoumokuInputForm f(nullptr, nullptr, 14);
    f.show();
    QApplication::setActiveWindow(&f);
    NamedRow(f, 1, S("巾木A"), S("60"));
    NamedRow(f, 2, S("巾木B"), S("100"));
    NamedRow(f, 4, S("巾木C"), S("100"));
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"Enter", [&] { f.Form_KeyDown(Qt::Key_Return, Qt::NoModifier); }},
        {"a click on another cell", [&] { tvtest::ClickCell(f.ColorGrid, 3, kColName); }},
        {"F12", [&] { f.Form_KeyDown(Qt::Key_F12, Qt::NoModifier); }},
        {"Shift+F12", [&] { f.Form_KeyDown(Qt::Key_F12, Qt::ShiftModifier); }},
        {"↓", [&] { f.CmdGd_Click(4); }},
        {"↑", [&] { f.CmdGd_Click(5); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        f.OpenCellEditor(kColExtra, 2);
        // Opening the box on row 2 gives its height to every named row.
        EXPECT_EQ(Cell(f, 1, kColExtra), S("100"));
        f.InpTx->setText(S("250"));
        EXPECT_EQ(Cell(f, 4, kColExtra), S("250"));
        f.InpTx->setText(S("250x"));
        EXPECT_EQ(Cell(f, 4, kColExtra), S("250"));
        messages.clear();
        w.leave();
        EXPECT_EQ(messages.texts(), QStringList{NumberRangeMessage(kHeightRange)});
        EXPECT_EQ(Cell(f, 1, kColExtra), S("60"));
        EXPECT_EQ(Cell(f, 2, kColExtra), S("100"));
        EXPECT_EQ(Cell(f, 4, kColExtra), S("100"));
        EXPECT_EQ(f.ColorGrid->row(), 2);
        EXPECT_EQ(f.ColorGrid->col(), kColExtra);
        EXPECT_EQ(f.InpTx->text(), S("250x"));
        EXPECT_TRUE(KoumokuDList.isEmpty());
        // Put back for the next way of leaving, as it was before the box opened.
        f.InpTx->hide();
        Put(f, 1, kColExtra, S("60"));
    }
    // Clearing the rows throws the typed text away without a word.
    f.OpenCellEditor(kColExtra, 2);
    f.InpTx->setText(S("abc"));
    messages.clear();
    f.CmdGd_Click(3);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(Cell(f, 2, kColExtra).isEmpty());
}

// A value taken over from a registered set, another part or an older list file is held to
// the range a typed one is when the set is registered, and is stored as plain text.
TEST_F(ExtraTest, ValuesTakenOverAreHeldToTheRangeWhenRegistered)
{
    const struct {
        qint16 part;
        const char* extra;
        const char* message;  // "" : registered
        const char* stored;
    } cases[] = {
        {14, "1e5", "", ""},
        {14, "100000.01", "", ""},
        {14, "60mm", "", ""},
        {14, " 60 ", nullptr, "60"},
        {14, "６０", nullptr, "60"},
        {15, "200000", "", ""},
        {15, "1e3", "", ""},
        {15, "12345678901234567890", "", ""},
        {15, "5", "数値はミリで入力してください。", ""},  // below 10: the unit is told
        {17, "４５０", nullptr, "450"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.part << " " << c.extra);
        KoumokuDList.clear();
        messages.clear();
        KoumokuInputForm f(nullptr, nullptr, c.part);
        NamedRow(f, 1, S("甲"), S(c.extra));
        f.CmdGd_Click(0);
        if (!c.message) {
            EXPECT_TRUE(messages.texts().isEmpty());
            ASSERT_EQ(KoumokuDList.size(), 1);
            const bool skirting = c.part == 14;
            EXPECT_EQ(KoumokuDList[0].Items,
                      QStringList{ItemLine(S("甲:"), S("内装"), skirting ? S("m") : S("m2"), S(c.stored),
                                           skirting ? S("水平長さ") : S("水平長さ×入力値"))});
        } else {
            const NumberRange& range = c.part == 14 ? kHeightRange : kItemValueRange;
            EXPECT_EQ(messages.texts(), QStringList{*c.message ? S(c.message) : NumberRangeMessage(range)});
            EXPECT_TRUE(KoumokuDList.isEmpty());
        }
    }
    EXPECT_EQ(NumberRangeMessage(kItemValueRange),
              S("数値が不正です。\r\n10～100000の数値（小数点以下2桁まで）を入力してください。"));
}

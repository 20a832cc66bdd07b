// The totals by work type window: opening, the run, the reset, the unit conversion and
// the windows it opens.
#include "quantity/examples_fixture.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "reports/printoutform.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/syukeikousyuform.h"
#include "totals/syukeisortform.h"
#include "totals/uchiwakeform.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// Path, relative to the test root, of the saved totals file. The window reads it when opened and
// writes it on a run, a reset and a new order.
const QString kWorkRel = QStringLiteral("WorkData/KariSave-2.txt");

// Every Japanese expected text goes through this, so it is read as UTF-8 whatever the compiler's
// default source encoding.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Starts at row 1, so the heading row 0 is left out: a grid with rows() == 2 gives a single entry.
QStringList Column(const Grid* g, int col)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out.append(g->textMatrix(r, col));
    return out;
}

// Answers the order editor: the first work type chosen, its second item marked and moved
// to the top ("最上部に移動"); the window saves the new order when the editor closes.
int SecondItemToTheTop(QDialog* d)
{
    // qobject_cast gives null for any other dialog; EXPECT_NE records the failure and goes on, so
    // the if keeps the calls from running on null.
    auto* sort = qobject_cast<SyukeiSortForm*>(d);
    EXPECT_NE(sort, nullptr);
    if (sort) {
        // Choosing the first work type and clicking it fills the editor's item grid for that work
        // type before any item can be marked.
        sort->kNameList->setCurrentRow(0);
        sort->kNameList_Click();
        sort->ResGrid_Click(2);
        sort->CmdGd_Click(2);
    }
    // The value returned is only the dialog's result; the tests below show the new order is saved
    // even though the editor is rejected.
    return int(QDialog::Rejected);
}

TEST(SyukeiKousyuWindow, OpensOnTheSavedStoreWithoutARun)
{
    tvtest::TestRoot root;
    qtytest::LoadExamples(root);
    // Two work types with one item each; the second item's fourth field "A:B" is what shows in
    // grid column 3.
    root.writeLines(kWorkRel, {S("ZZ02,MainD,塗装"), S("ZZ02,KoumokuD,EP,,1.00,m2,,,,"),
                               S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,A:B,2,m2,,,,")});
    MessageScript script;
    SyukeiKousyuForm form;
    EXPECT_EQ(form.objectName(), S("SyukeiKousyuForm"));
    EXPECT_EQ(form.windowTitle(), S("工種別集計"));
    // Each work type gives a heading row followed by its item row, and one blank row ends the
    // grid; the file's short name 塗装 shows as 塗装工事.
    EXPECT_EQ(Column(form.HyojiGrid, 1), (QStringList{S("塗装工事"), S(""), S("内装工事"), S(""), S("")}));
    // Only heading rows carry a number, counted 1, 2 in the order the file lists them.
    EXPECT_EQ(Column(form.HyojiGrid, 0), (QStringList{S("1"), S(""), S("2"), S(""), S("")}));
    EXPECT_EQ(form.HyojiGrid->textMatrix(3, 3), S("A:B"));
    EXPECT_EQ(form.HyojiGrid->colWidth(3), 7000);
    EXPECT_EQ(form.HyojiGrid->cols(), 12);
    EXPECT_FALSE(form.CmdGd[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.CmdGd[7]->isVisibleTo(&form));
    EXPECT_FALSE(form.InfoGd->isVisibleTo(&form));
    // 38 parts come from the example data; the run below counts its progress against the same
    // number.
    EXPECT_EQ(form.BuiList().size(), 38);
    // Opening shows no message at all, not even the completion message a run gives.
    EXPECT_TRUE(script.messages.isEmpty());
    // The file is as it was: opening saves nothing.
    EXPECT_EQ(root.readLines(kWorkRel).size(), 4);
}

TEST(SyukeiKousyuWindow, RunShowsProgressSavesAndReports)
{
    tvtest::TestRoot root;
    qtytest::LoadExamples(root);
    MessageScript script;
    SyukeiKousyuForm form;
    // With no totals in the store, the grid holds only the heading row and the blank row.
    ASSERT_EQ(form.HyojiGrid->rows(), 2);
    form.CmdGd_Click(1);
    // Exactly one message, so the run asks nothing before it starts.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, S("終了しました。"));
    EXPECT_EQ(script.messages[0].title, S("工種別集計"));
    EXPECT_FALSE(form.InfoGd->isVisibleTo(&form));
    // The progress label is hidden again after the run but keeps its last text, 37 of 38.
    EXPECT_EQ(form.InfoGd->text(), S("集計中････37/38"));
    // The grid shows the store, the file holds it.
    EXPECT_EQ(root.readLines(kWorkRel), SyukeiKousyuLines(SyukeiKousyuList));
    EXPECT_TRUE(Column(form.HyojiGrid, 1).contains(S("内装工事")));
    EXPECT_TRUE(Column(form.HyojiGrid, 2).contains(S("石膏ボード")));
    EXPECT_EQ(form.HyojiGrid->height(), 13500 / 15);
}

TEST(SyukeiKousyuWindow, ResetAsksEmptiesAndSaves)
{
    tvtest::TestRoot root;
    qtytest::LoadExamples(root);
    root.writeLines(kWorkRel, {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,A,2,m2,,,,")});
    MessageScript script;
    SyukeiKousyuForm form;
    // The answer applies to the next question the window asks, so the first reset is cancelled.
    script.answer(MsgAnswer::Cancel);
    form.CmdGd_Click(5);
    EXPECT_EQ(script.texts(), QStringList{S("集計結果をリセットします。(並び替え情報もリセットされます。)")});
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
    // After the cancel, the store still holds its one work type and the grid its four rows:
    // heading, work type, item and blank.
    EXPECT_EQ(SyukeiKousyuList.size(), 1);
    EXPECT_EQ(form.HyojiGrid->rows(), 4);
    // After clear(), the script's default answer confirms the second reset.
    script.clear();
    form.CmdGd_Click(5);
    EXPECT_EQ(script.texts().last(), S("リセットしました。"));
    EXPECT_TRUE(SyukeiKousyuList.isEmpty());
    EXPECT_EQ(form.HyojiGrid->rows(), 2);
    // The reset writes an empty file of zero bytes; the file is not removed.
    EXPECT_EQ(root.readBytes(kWorkRel), QByteArray());
    // Opening again shows the empty grid.
    SyukeiKousyuForm again;
    // A new window reads that empty file and shows only the heading and blank rows.
    EXPECT_EQ(again.HyojiGrid->rows(), 2);
}

TEST(SyukeiKousyuWindow, FailedSaveGivesNoSuccessMessage)
{
    tvtest::TestRoot root;
    qtytest::LoadExamples(root);
    MessageScript script;
    SyukeiKousyuForm form;
    // A folder with the file's name stands in the file's place, so the write fails.
    QFile::remove(root.path(kWorkRel));
    QDir().mkpath(root.path(kWorkRel));
    form.CmdGd_Click(1);
    // A single message, and it is the failure: no completion message follows a failed save.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(S("ファイルに書き込めませんでした。")));
}

TEST(SyukeiKousyuWindow, UnitConversionWithShiftCtrlInTheUnitColumn)
{
    tvtest::TestRoot root;
    // No example data is loaded here; three items carry the units m, m2 and m3.
    root.writeLines(kWorkRel, {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,a,,1,m,,,,"),
                               S("ZZ02,KoumokuD,b,,1,m2,,,,"), S("ZZ02,KoumokuD,c,,1,m3,,,,")});
    MessageScript script;
    SyukeiKousyuForm form;
    form.HyojiGrid->setCol(5);
    // Neither Ctrl alone nor Shift+Ctrl+Alt in the unit column asks anything; only Shift+Ctrl
    // does.
    form.HyojiGrid_MouseUp(Qt::ControlModifier);
    form.HyojiGrid_MouseUp(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(script.messages.isEmpty());
    form.HyojiGrid->setCol(4);
    // Shift+Ctrl outside column 5 is ignored too.
    form.HyojiGrid_MouseUp(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(script.messages.isEmpty());
    form.HyojiGrid->setCol(5);
    script.answer(MsgAnswer::Cancel);
    // This question is cancelled, so the units stay as they were.
    form.HyojiGrid_MouseUp(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Column(form.HyojiGrid, 5).mid(0, 3), (QStringList{S("m"), S("m2"), S("m3")}));
    form.HyojiGrid_MouseUp(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(script.texts(), (QStringList{S("単位を変換します。"), S("単位を変換します。"), S("終了しました。")}));
    // Once confirmed, m becomes a full-width ｍ and m2 becomes ㎡, while m3 has no such form and
    // stays.
    EXPECT_EQ(Column(form.HyojiGrid, 5).mid(0, 3), (QStringList{S("ｍ"), S("㎡"), S("m3")}));
    // Only the grid changes.
    EXPECT_EQ(SyukeiKousyuList[0].Items[0].Tani, S("m"));
}

TEST(SyukeiKousyuWindow, OrderEditorExportAndPrintOpenFromTheButtons)
{
    tvtest::TestRoot root;
    root.writeLines(kWorkRel, {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,a,,1,m,,,,"),
                               S("ZZ02,KoumokuD,b,,2,m,,,,")});
    MessageScript script;
    SyukeiKousyuForm form;
    // Each answer added to the guard handles the next modal dialog opened, in the order they were
    // added.
    DialogScriptGuard guard;
    guard.add(SecondItemToTheTop);
    form.CmdGd_Click(2);
    // Shown again from the store and saved.
    EXPECT_EQ(Column(form.HyojiGrid, 2).mid(0, 2), (QStringList{S("b"), S("a")}));
    EXPECT_EQ(root.readLines(kWorkRel).at(1), S("ZZ02,KoumokuD,b,,2,m,,,,"));

    guard.add([](QDialog* d) {
        auto* send = qobject_cast<UchiWakeForm*>(d);
        EXPECT_NE(send, nullptr);
        if (send) {
            // The dialog opened by button 6 lists the store's single work type.
            EXPECT_EQ(send->KousyuList->count(), 1);
        }
        return int(QDialog::Rejected);
    });
    form.CmdGd_Click(6);
    int kind = -1;
    guard.add([&](QDialog* d) {
        EXPECT_NE(qobject_cast<PrintOutForm*>(d), nullptr);
        // PrintKind is read while the print dialog is still open; this window sets it to 2.
        kind = PrintKind;
        return int(QDialog::Rejected);
    });
    form.CmdGd_Click(4);
    EXPECT_EQ(kind, 2);
    // All three queued answers were used, one for each button.
    EXPECT_EQ(guard.opened.size(), 3);
    EXPECT_TRUE(script.messages.isEmpty());
}

// A new order whose save is refused: the store and the grid go back to the order the file
// holds, so that the next save (the order editor closed again, untouched) does not write it.
TEST(SyukeiKousyuWindow, AnOrderThatCannotBeSavedIsTakenBack)
{
    tvtest::TestRoot root;
    root.writeLines(kWorkRel, {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,a,,1,m,,,,"),
                               S("ZZ02,KoumokuD,b,,2,m,,,,")});
    // The exact bytes are kept so the test can later show the file was never rewritten.
    const QByteArray before = root.readBytes(kWorkRel);
    MessageScript script;
    SyukeiKousyuForm form;
    const QStringList stored = SyukeiKousyuLines(SyukeiKousyuList);
    DialogScriptGuard guard;
    {
        // The file stays unwritable only inside this block; where that cannot be arranged, the
        // test is skipped rather than failed.
        tvtest::ImmutableFile fixed(root.path(kWorkRel));
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        guard.add(SecondItemToTheTop);
        form.CmdGd_Click(2);
    }
    // The failure message is the fixed text, then CR LF, then the file's path with native
    // separators.
    EXPECT_EQ(script.texts(), QStringList{S("ファイルに書き込めませんでした。\r\n")
                                          + QDir::toNativeSeparators(root.path(kWorkRel))});
    EXPECT_EQ(root.readBytes(kWorkRel), before);
    EXPECT_EQ(SyukeiKousyuLines(SyukeiKousyuList), stored);
    // The grid shows a before b again, as in the file.
    EXPECT_EQ(Column(form.HyojiGrid, 2).mid(0, 2), (QStringList{S("a"), S("b")}));

    script.clear();
    // This answer closes the editor without touching the order.
    guard.add([](QDialog*) { return int(QDialog::Rejected); });
    form.CmdGd_Click(2);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(root.readBytes(kWorkRel), before);
}

} // namespace

namespace {

// A run or a reset whose save is refused: the store and the grid keep the totals the file
// holds, so that the next save does not write what the user was told failed.
TEST(SyukeiKousyuWindow, TotalsThatCannotBeSavedAreTakenBack)
{
    // Each case pairs a name with a button number: button 1 runs the totals and button 5 resets
    // them.
    const struct {
        const char* name;
        int button;
    } cases[] = {{"集計開始", 1}, {"集計結果リセット", 5}};
    for (const auto& c : cases) {
        // The trace puts the case name on every failure reported inside this loop pass.
        SCOPED_TRACE(c.name);
        // Each pass builds its own root, script and window, so the first case leaves nothing
        // behind for the second.
        tvtest::TestRoot root;
        qtytest::LoadExamples(root);
        root.writeLines(kWorkRel, {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,A,2,m2,,,,")});
        MessageScript script;
        SyukeiKousyuForm form;
        const QStringList stored = SyukeiKousyuLines(SyukeiKousyuList);
        const QStringList shown = Column(form.HyojiGrid, 2);
        // A folder in the file's place refuses the write.
        QFile::remove(root.path(kWorkRel));
        QDir().mkpath(root.path(kWorkRel));
        form.CmdGd_Click(c.button);
        // An ASSERT inside the loop ends the whole test, so the second case does not run after
        // this check fails.
        ASSERT_FALSE(script.messages.isEmpty());
        // The last message is checked because the reset first asks its question.
        EXPECT_TRUE(script.messages.last().text.startsWith(S("ファイルに書き込めませんでした。")));
        EXPECT_EQ(SyukeiKousyuLines(SyukeiKousyuList), stored);
        EXPECT_EQ(Column(form.HyojiGrid, 2), shown);
    }
}

} // namespace

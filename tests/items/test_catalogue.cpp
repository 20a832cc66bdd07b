// The item templates, the added work types and units, and the palette window.
#include "app/startup.h"
#include "common/testroot.h"
#include "items/colorsetform.h"
#include "items/koumokukouhoform.h"
#include "items/tuikaform.h"
#include "items_fixture.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/koumoku.h"
#include "store/parts.h"
#include "store/savetogether.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <new>

using namespace tv;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

int Index(const QListWidget* list, const QString& text) { return Items(list).indexOf(text); }

const QString kKouhoRel = QStringLiteral("List/KoumokuKouhoData.ini");

// The template file of the round trip: one named line and 49 blank ones for 床, then a
// group for 壁 that is never shown.
QStringList TemplateFile()
{
    QStringList lines{S("一般,床,ﾌﾛｰﾘﾝｸﾞ･t12、A･内装")};
    for (int i = 0; i < 49; ++i)
        lines.append(S("一般,床,･･"));
    lines.append(S("一般,壁,クロス･･内装"));
    return lines;
}

struct TemplateTest : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript messages;
    DialogScriptGuard dialogs;
};

} // namespace

// --- Item templates ---------------------------------------------------------------------------

TEST_F(TemplateTest, ShownAndSavedGroupRoundTrips)
{
    root.writeLines(kKouhoRel, TemplateFile());
    const QByteArray before = root.readBytes(kKouhoRel);
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuKouhoForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), S("項目雛形"));
    EXPECT_EQ(f.SentakuGd->text(), S("*"));
    ASSERT_EQ(f.BunruiList->count(), 36);
    EXPECT_EQ(f.BunruiList->item(0)->text(), S("床"));
    EXPECT_EQ(f.KouhoGrid->textMatrix(50, 0), S("50"));
    EXPECT_EQ(f.KouhoGrid->textMatrix(0, 1), S("名　称"));

    f.BunruiList_Click(0);
    EXPECT_EQ(f.SentakuGd->text(), S("床"));
    EXPECT_EQ(f.KouhoGrid->textMatrix(1, 1), S("ﾌﾛｰﾘﾝｸﾞ"));
    EXPECT_EQ(f.KouhoGrid->textMatrix(1, 2), S("t12、A"));
    EXPECT_EQ(f.KouhoGrid->textMatrix(1, 3), S("内装"));
    EXPECT_TRUE(f.KouhoGrid->textMatrix(2, 1).isEmpty());
    f.CmdGd_Click(2);
    EXPECT_EQ(messages.texts(), QStringList{S("保存しました。")});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(root.readBytes(kKouhoRel), before);
}

TEST_F(TemplateTest, SavingBeforeAnyPartRewritesTheFileUnchanged)
{
    root.writeLines(kKouhoRel, TemplateFile());
    const QByteArray before = root.readBytes(kKouhoRel);
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuKouhoForm f(nullptr);
    f.CmdGd_Click(2);
    EXPECT_EQ(messages.texts(), QStringList{S("保存しました。")});
    EXPECT_EQ(root.readBytes(kKouhoRel), before);
}

TEST_F(TemplateTest, GroupLongerThanTheGridKeepsItsFurtherLines)
{
    QStringList lines;
    for (int i = 1; i <= 52; ++i)
        lines.append(S("一般,天井,品%1･･内装").arg(i));
    root.writeLines(kKouhoRel, lines);
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuKouhoForm f(nullptr);
    f.BunruiList_Click(Index(f.BunruiList, S("天井")));
    EXPECT_EQ(f.KouhoGrid->textMatrix(50, 1), S("品50"));
    f.KouhoGrid->setTextMatrix(2, 1, S("替"));
    f.CmdGd_Click(2);
    lines[1] = S("一般,天井,替･･内装");
    EXPECT_EQ(root.readLines(kKouhoRel), lines);
}

TEST_F(TemplateTest, PartSwitchWritesBackAndChecksRows)
{
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuKouhoForm f(nullptr);
    const int floor = Index(f.BunruiList, S("床"));
    const int wall = Index(f.BunruiList, S("壁"));
    f.BunruiList_Click(floor);
    Grid* g = f.KouhoGrid;
    g->setTextMatrix(1, 1, S("長尺,シート･A"));
    g->setTextMatrix(1, 3, S("内装"));
    g->setTextMatrix(3, 1, S("工種なし"));
    g->setTextMatrix(4, 2, S("仕様だけ"));

    // Both checks run and report; the list goes back to the part shown.
    f.BunruiList_Click(wall);
    EXPECT_EQ(messages.texts(), (QStringList{S("工種が入力されていない行があります。「床」"),
                                             S("仕様のみの行は作成できません。「床」")}));
    EXPECT_EQ(f.SentakuGd->text(), S("床"));
    EXPECT_EQ(f.BunruiList->currentRow(), floor);
    EXPECT_EQ(g->textMatrix(3, 1), S("工種なし"));
    EXPECT_TRUE(KoumokuKouhoList.isEmpty());
    // The same part clicked again does nothing, checks included.
    messages.clear();
    f.BunruiList_Click(floor);
    EXPECT_TRUE(messages.texts().isEmpty());

    g->setTextMatrix(3, 3, S("雑"));
    g->setTextMatrix(4, 2, QString());
    f.BunruiList_Click(wall);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(f.SentakuGd->text(), S("壁"));
    EXPECT_TRUE(g->textMatrix(1, 1).isEmpty());
    ASSERT_EQ(KoumokuKouhoList.size(), 1);
    const KouhoRec& rec = KoumokuKouhoList[0];
    EXPECT_EQ(rec.Category, S("一般"));
    EXPECT_EQ(rec.BuiName, S("床"));
    ASSERT_EQ(rec.Lines.size(), 50);
    // Separators typed into a cell are cleaned.
    EXPECT_EQ(rec.Lines[0], S("長尺、シート・A･･内装"));
    EXPECT_EQ(rec.Lines[1], S("･･"));
    EXPECT_EQ(rec.Lines[2], S("工種なし･･雑"));

    // Coming back shows the cleaned text; the new part is appended on save.
    f.BunruiList_Click(floor);
    EXPECT_EQ(g->textMatrix(1, 1), S("長尺、シート・A"));
    f.CmdGd_Click(2);
    const QStringList file = root.readLines(kKouhoRel);
    ASSERT_EQ(file.size(), 100);
    EXPECT_EQ(file[0], S("一般,床,長尺、シート・A･･内装"));
    EXPECT_EQ(file[50], S("一般,壁,･･"));
}

TEST_F(TemplateTest, EditBoxWorkTypesAndRowCommands)
{
    root.writeLines(QStringLiteral("List/TuikaKousyu.ini"), {S("start"), S("ZZKS,ボード"), S("ZZKS,内装")});
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuKouhoForm f(nullptr);
    EXPECT_EQ(Items(f.KousyuList[0]), (QStringList{S("金属"), S("左官"), S("塗装"), S("内装"), S("雑")}));
    EXPECT_EQ(Items(f.KousyuList[1]).last(), S("内装"));
    EXPECT_EQ(Items(f.KousyuList[1]).size(), 18 + 2);
    Grid* g = f.KouhoGrid;

    // No part yet: no edit box.
    g->setRow(1);
    g->setCol(1);
    f.KouhoGrid_Click();
    EXPECT_EQ(messages.texts(), QStringList{S("部位が選択されていません。")});
    EXPECT_TRUE(f.InpTx->isHidden());
    messages.clear();

    f.BunruiList_Click(Index(f.BunruiList, S("巾木")));
    f.KouhoGrid_Click();
    ASSERT_FALSE(f.InpTx->isHidden());
    f.InpTx->setText(S("ソフト巾木"));
    EXPECT_EQ(g->textMatrix(1, 1), S("ソフト巾木"));
    f.InpTx_KeyDown(Qt::Key_Return);
    EXPECT_EQ(g->col(), 2);
    f.InpTx->setText(S("H60"));
    f.InpTx_KeyDown(Qt::Key_Return);
    EXPECT_EQ(g->col(), 3);
    // Typing over the work type leaves it; a list click fills it and moves on.
    f.InpTx->setText(S("手入力"));
    EXPECT_TRUE(g->textMatrix(1, 3).isEmpty());
    f.KousyuList_Click(0, 3);
    EXPECT_EQ(g->textMatrix(1, 3), S("内装"));
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), 1);
    // A row without a name takes no work type.
    g->setCol(3);
    f.KousyuList_Click(0, 0);
    EXPECT_TRUE(g->textMatrix(2, 3).isEmpty());
    EXPECT_TRUE(f.InpTx->isHidden());
    EXPECT_EQ(messages.texts(), QStringList{S("名称の入力が必要です。(仕様のみの行は作成できません。)")});
    messages.clear();
    // Enter on the work type goes to the next name, chosen or not.
    f.KouhoGrid_Click();
    f.InpTx_KeyDown(Qt::Key_Return);
    EXPECT_EQ(g->row(), 3);
    EXPECT_EQ(g->col(), 1);

    // "↑" into a full row is refused; on a row without a name it does nothing.
    g->setTextMatrix(3, 1, S("三"));
    g->setTextMatrix(3, 3, S("雑"));
    f.KouhoGrid_Click();
    f.CmdGd_Click(7);
    EXPECT_EQ(g->textMatrix(2, 1), S("三"));
    EXPECT_EQ(g->row(), 2);
    f.KouhoGrid_Click();
    f.CmdGd_Click(7);
    EXPECT_EQ(messages.texts(), QStringList{S("上の行が空白ではないので処理できません。")});
    messages.clear();
    g->setRow(5);
    f.KouhoGrid_Click();
    f.CmdGd_Click(7);
    EXPECT_EQ(g->row(), 5);
    EXPECT_TRUE(messages.texts().isEmpty());

    // "↓" moves the rows below down; with text in row 50 it is refused; on row 50 nothing.
    g->setRow(1);
    f.KouhoGrid_Click();
    f.CmdGd_Click(6);
    EXPECT_TRUE(g->textMatrix(1, 1).isEmpty());
    EXPECT_EQ(g->textMatrix(2, 1), S("ソフト巾木"));
    EXPECT_EQ(g->textMatrix(3, 1), S("三"));
    EXPECT_EQ(g->row(), 2);
    g->setTextMatrix(50, 2, S("末"));
    f.CmdGd_Click(6);
    EXPECT_EQ(messages.texts(), QStringList{S("最終行が空白ではないので処理できません。")});
    EXPECT_EQ(g->textMatrix(2, 1), S("ソフト巾木"));
    messages.clear();
    g->setRow(50);
    f.KouhoGrid_Click();
    f.CmdGd_Click(6);
    EXPECT_EQ(g->textMatrix(50, 2), S("末"));
    f.InpTx->hide();
    f.CmdGd_Click(6);
    EXPECT_EQ(messages.texts(), QStringList{S("行位置を選択してください。")});
    messages.clear();

    // "上行コピー", "選択行削除" (asked, Cancel keeps) and "全削除".
    g->setRow(4);
    f.CmdGd_Click(5);
    EXPECT_EQ(g->textMatrix(4, 1), S("三"));
    messages.answer(MsgAnswer::Cancel);
    f.CmdGd_Click(1);
    EXPECT_EQ(g->textMatrix(4, 1), S("三"));
    f.CmdGd_Click(1);
    EXPECT_TRUE(g->textMatrix(4, 1).isEmpty());
    EXPECT_EQ(messages.texts(), (QStringList{S("現在の行を削除します。よろしいですか？"),
                                             S("現在の行を削除します。よろしいですか？")}));
    messages.clear();
    f.CmdGd_Click(3);
    EXPECT_EQ(messages.texts(), QStringList{S("現在の工種全て削除します。よろしいですか？")});
    for (int r = 1; r <= 50; ++r)
        EXPECT_TRUE(g->textMatrix(r, 1).isEmpty() && g->textMatrix(r, 2).isEmpty());

    // "キャンセル" writes nothing.
    f.CmdGd_Click(0);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(root.readBytes(kKouhoRel).isEmpty());
}

// --- Added work types and units ---------------------------------------------------------------

TEST_F(TemplateTest, AddedWorkTypesAndUnits)
{
    root.writeLines(QStringLiteral("List/TuikaKousyu.ini"),
                    {S("start"), S("ZZKS,ボード"), S("ZZKS,仮設"), S("ZZKS,ボード")});
    root.writeLines(QStringLiteral("List/TuikaTani.ini"), {S("ZZTI,坪"), S("ZZTI,m")});
    TuikaForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), S("工種・単位追加"));
    EXPECT_EQ(Items(f.BaseList[0]), KousyuNames);
    EXPECT_EQ(Items(f.BaseList[1]), TaniNames);
    EXPECT_FALSE(f.BaseList[0]->isEnabled());
    // A basic entry in the file is not shown; repeats are.
    EXPECT_EQ(Items(f.TuikaList[0]), (QStringList{S("ボード"), S("ボード")}));
    EXPECT_EQ(Items(f.TuikaList[1]), QStringList{S("坪")});

    f.CmdGd_Click(2);
    f.InpTx[0]->setText(S("   "));
    f.CmdGd_Click(2);
    f.InpTx[0]->setText(S(" 左官 "));
    f.CmdGd_Click(2);
    f.InpTx[1]->setText(S("m2"));
    f.CmdGd_Click(3);
    ASSERT_EQ(messages.messages.size(), 4);
    EXPECT_EQ(messages.messages[0].text, S("追加する工種を入力してください。"));
    EXPECT_EQ(messages.messages[0].title, S("Mox【ミルダ】Lite"));
    EXPECT_EQ(messages.messages[1].text, S("追加する工種を入力してください。"));
    EXPECT_EQ(messages.messages[2].text, S("基本工種と同じものは登録できません。"));
    EXPECT_EQ(messages.messages[2].title, S("確認"));
    EXPECT_EQ(messages.messages[3].text, S("基本単位と同じものは登録できません。"));
    EXPECT_EQ(f.InpTx[0]->text(), S(" 左官 "));
    messages.clear();

    // An entry already added is passed over silently; new ones are appended trimmed.
    f.InpTx[0]->setText(S("ボード"));
    f.CmdGd_Click(2);
    f.InpTx[0]->setText(S(" a,b "));
    f.CmdGd_Click(2);
    f.InpTx[1]->setText(S("式２"));
    f.CmdGd_Click(3);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(Items(f.TuikaList[0]), (QStringList{S("ボード"), S("ボード"), S("a,b")}));

    // Removing needs a selection.
    f.CmdGd_Click(4);
    EXPECT_EQ(f.TuikaList[0]->count(), 3);
    f.TuikaList[0]->setCurrentRow(1);
    f.CmdGd_Click(4);
    EXPECT_EQ(Items(f.TuikaList[0]), (QStringList{S("ボード"), S("a,b")}));

    f.CmdGd_Click(1);
    EXPECT_EQ(messages.texts(), QStringList{S("保存しました。")});
    EXPECT_EQ(root.readLines(QStringLiteral("List/TuikaKousyu.ini")), (QStringList{S("ZZKS,ボード"), S("ZZKS,a、b")}));
    EXPECT_EQ(root.readLines(QStringLiteral("List/TuikaTani.ini")), (QStringList{S("ZZTI,坪"), S("ZZTI,式２")}));
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // "戻る" writes nothing.
    TuikaForm g(nullptr);
    g.InpTx[0]->setText(S("新"));
    g.CmdGd_Click(2);
    g.CmdGd_Click(0);
    EXPECT_EQ(root.readLines(QStringLiteral("List/TuikaKousyu.ini")), (QStringList{S("ZZKS,ボード"), S("ZZKS,a、b")}));
}

// Entries holding bytes CP932 can't read are saved as the bytes they were read from.
TEST_F(TemplateTest, AddedEntriesKeepBytesThatAreNoCharacter)
{
    const QByteArray kousyu("ZZKS,\x8F\x57\x90\xAC\x8D\r\nZZKS,\x80x\r\n");
    const QByteArray tani("ZZTI,m\x82\r\n");
    root.writeBytes(QStringLiteral("List/TuikaKousyu.ini"), kousyu);
    root.writeBytes(QStringLiteral("List/TuikaTani.ini"), tani);
    for (int cycle = 0; cycle < 2; ++cycle) {
        TuikaForm f(nullptr);
        f.CmdGd_Click(1);
        EXPECT_EQ(root.readBytes(QStringLiteral("List/TuikaKousyu.ini")), kousyu) << cycle;
        EXPECT_EQ(root.readBytes(QStringLiteral("List/TuikaTani.ini")), tani) << cycle;
    }
}

// Templates read from a file that could not be read are not that file's: saving never
// writes them over it, and the window stays open with its rows.
TEST_F(TemplateTest, TemplatesWhoseFileCouldNotBeReadAreNeverWrittenOverIt)
{
    root.writeLines(kKouhoRel, TemplateFile());
    const QByteArray before = root.readBytes(kKouhoRel);
    {
        tvtest::UnreadableFile unreadable(root.path(kKouhoRel));
        EXPECT_FALSE(LoadKoumokuData(0));
    }
    ASSERT_EQ(messages.messages.size(), 1);
    messages.clear();
    KoumokuKouhoForm f(nullptr);
    f.BunruiList_Click(Index(f.BunruiList, S("天井")));
    f.KouhoGrid->setTextMatrix(1, 1, S("岩綿吸音板"));
    f.KouhoGrid->setTextMatrix(1, 3, S("内装"));
    f.CmdGd_Click(2);
    EXPECT_EQ(root.readBytes(kKouhoRel), before);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(S("ファイルを読み込めませんでした。\r\n")));
    EXPECT_NE(f.result(), QDialog::Accepted);

    // Read again, the file takes the window's rows.
    messages.clear();
    ASSERT_TRUE(LoadKoumokuData(0));
    KoumokuKouhoForm g(nullptr);
    g.CmdGd_Click(2);
    EXPECT_EQ(messages.texts(), QStringList{S("保存しました。")});
    EXPECT_EQ(root.readBytes(kKouhoRel), before);
}

// Added work types and units read from a file that could not be read are not that file's:
// saving writes neither list file, and the window stays open with its lists.
TEST_F(TemplateTest, AddedEntriesWhoseFileCouldNotBeReadAreNeverWrittenOverIt)
{
    const QString kousyuRel = QStringLiteral("List/TuikaKousyu.ini");
    const QString taniRel = QStringLiteral("List/TuikaTani.ini");
    root.writeLines(kousyuRel, {S("ZZKS,ボード"), S("ZZKS,防水")});
    root.writeLines(taniRel, {S("ZZTI,坪")});
    const QByteArray kousyuBefore = root.readBytes(kousyuRel);
    const QByteArray taniBefore = root.readBytes(taniRel);
    std::unique_ptr<TuikaForm> f;
    {
        tvtest::UnreadableFile unreadable(root.path(kousyuRel));
        f = std::make_unique<TuikaForm>(nullptr);
    }
    ASSERT_EQ(messages.messages.size(), 1);
    messages.clear();
    f->InpTx[1]->setText(S("ケース"));
    f->CmdGd_Click(3);
    f->CmdGd_Click(1);
    EXPECT_EQ(root.readBytes(kousyuRel), kousyuBefore);
    EXPECT_EQ(root.readBytes(taniRel), taniBefore);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(S("ファイルを読み込めませんでした。\r\n")));
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(Items(f->TuikaList[1]), (QStringList{S("坪"), S("ケース")}));
}

// The units file refuses its write: the work types file, written first, keeps its old
// lines too, and the window stays open with both lists until a save can write both.
TEST_F(TemplateTest, AddedEntriesAreSavedBothOrNeither)
{
    const QString kousyuRel = QStringLiteral("List/TuikaKousyu.ini");
    const QString taniRel = QStringLiteral("List/TuikaTani.ini");
    root.writeLines(kousyuRel, {S("ZZKS,ボード")});
    root.writeLines(taniRel, {S("ZZTI,坪")});
    const QByteArray kousyuBefore = root.readBytes(kousyuRel);
    const QByteArray taniBefore = root.readBytes(taniRel);
    TuikaForm f(nullptr);
    f.InpTx[0]->setText(S("押出成形板"));
    f.CmdGd_Click(2);
    f.InpTx[1]->setText(S("ケース"));
    f.CmdGd_Click(3);
    {
        tvtest::ImmutableFile fixed(root.path(taniRel));
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        f.CmdGd_Click(1);
    }
    EXPECT_EQ(root.readBytes(kousyuRel), kousyuBefore);
    EXPECT_EQ(root.readBytes(taniRel), taniBefore);
    EXPECT_EQ(messages.texts(),
              QStringList{S("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(root.path(taniRel))});
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(Items(f.TuikaList[0]), (QStringList{S("ボード"), S("押出成形板")}));

    messages.clear();
    f.CmdGd_Click(1);
    EXPECT_EQ(messages.texts(), QStringList{S("保存しました。")});
    EXPECT_EQ(root.readLines(kousyuRel), (QStringList{S("ZZKS,ボード"), S("ZZKS,押出成形板")}));
    EXPECT_EQ(root.readLines(taniRel), (QStringList{S("ZZTI,坪"), S("ZZTI,ケース")}));
}

// Memory runs out at each step of "保存" in turn (as the old lists are read, as the
// temporary files are written and as they are put in place): the click ends in the one
// message naming a file that could not be written, the window stays open with its lists,
// both files keep their old lines and nothing stays beside them; with memory enough, both
// take the lists.
TEST_F(TemplateTest, AddedEntriesSavedAsMemoryRunsOutStayBothAsTheyWere)
{
    const QString kousyuRel = QStringLiteral("List/TuikaKousyu.ini");
    const QString taniRel = QStringLiteral("List/TuikaTani.ini");
    root.writeLines(kousyuRel, {S("ZZKS,ボード")});
    root.writeLines(taniRel, {S("ZZTI,坪")});
    const QByteArray kousyuBefore = root.readBytes(kousyuRel);
    const QByteArray taniBefore = root.readBytes(taniRel);
    const QStringList listBefore = QDir(root.path(QStringLiteral("List"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    TuikaForm f(nullptr);
    f.InpTx[0]->setText(S("押出成形板"));
    f.CmdGd_Click(2);
    f.InpTx[1]->setText(S("ケース"));
    f.CmdGd_Click(3);
    struct HookGuard {
        ~HookGuard() { SaveAllocationHook = nullptr; }
    } guard;
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        int count = 0;
        SaveAllocationHook = [&] {
            if (++count == n)
                throw std::bad_alloc();
        };
        messages.clear();
        EXPECT_NO_THROW(f.CmdGd[1]->click());
        SaveAllocationHook = nullptr;
        if (count < n)
            break;
        ASSERT_EQ(messages.messages.size(), 1);
        const QString text = messages.messages[0].text;
        EXPECT_TRUE(text == S("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(root.path(kousyuRel))
                    || text == S("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(root.path(taniRel)))
            << text.toStdString();
        EXPECT_EQ(messages.messages[0].title, S("確認"));
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(root.readBytes(kousyuRel), kousyuBefore);
        EXPECT_EQ(root.readBytes(taniRel), taniBefore);
        EXPECT_EQ(QDir(root.path(QStringLiteral("List"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  listBefore);
        EXPECT_EQ(Items(f.TuikaList[0]), (QStringList{S("ボード"), S("押出成形板")}));
    }
    // Two files: each path and old lines, each temporary file, each put in place.
    EXPECT_EQ(n, 9);
    EXPECT_EQ(messages.texts(), QStringList{S("保存しました。")});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(root.readLines(kousyuRel), (QStringList{S("ZZKS,ボード"), S("ZZKS,押出成形板")}));
    EXPECT_EQ(root.readLines(taniRel), (QStringList{S("ZZTI,坪"), S("ZZTI,ケース")}));
}

// --- Palette ----------------------------------------------------------------------------------

TEST(PaletteDashes, CountsAndColours)
{
    const QList<Dash> line = TwoColourDashes(10, 12, 55, 12);
    ASSERT_EQ(line.size(), 23);
    EXPECT_EQ(line[0].colour, 0);
    EXPECT_EQ(line[1].colour, 1);
    EXPECT_EQ(line[22].colour, 0);
    EXPECT_FLOAT_EQ(line[0].x1, 10.0f);
    EXPECT_NEAR(line[0].x2, 12.0f, 1e-4);
    // The last dash may end beyond the segment.
    EXPECT_GT(line[22].x2, 55.0f);
    EXPECT_LT(line[22].x2, 57.0f);
    EXPECT_EQ(TwoColourDashes(61, 6, 109, 6).size(), 24);
    EXPECT_EQ(TwoColourDashes(109, 6, 109, 18).size(), 6);
    // A point is a hair long (the distance's bias): its last index rounds below the first.
    EXPECT_TRUE(TwoColourDashes(5, 5, 5, 5).isEmpty());
}

namespace {

QList<PaletteRec> Records(int count, int green)
{
    QList<PaletteRec> out;
    for (int k = 0; k < count; ++k)
        out.append(PaletteRec{qint16(20 * k), qint16(green), 7});
    return out;
}

struct PaletteTest : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript messages;
    PaletteTest()
    {
        root.writeLines(QStringLiteral("set/BaseLinecolor.ini"), PaletteFileLines(Records(12, 1)));
        root.writeLines(QStringLiteral("set/Linecolor.ini"), PaletteFileLines(Records(12, 50)));
        EXPECT_TRUE(LoadPalette());
    }
};

} // namespace

TEST_F(PaletteTest, ShortPaletteFileIsFilledFromTheDefault)
{
    root.writeLines(QStringLiteral("set/Linecolor.ini"), PaletteFileLines(Records(5, 50)));
    ASSERT_TRUE(LoadPalette());
    ASSERT_EQ(PaletteList.size(), 12);
    ASSERT_EQ(PaletteColors.size(), 12);
    EXPECT_EQ(PaletteList[4].G, 50);
    EXPECT_EQ(PaletteList[5].G, 1);
    EXPECT_EQ(PaletteList[11].R, 220);
    EXPECT_EQ(PaletteColors[11], MakeColour(220, 1, 7));
}

TEST_F(PaletteTest, SlidersRecolourTheChosenSwatchAndThePreview)
{
    ColorSetForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), S("項目色登録"));
    EXPECT_EQ(f.cntGd[0]->text(), S("***"));
    EXPECT_TRUE(f.WakuSp->isHidden());
    // Before any click the sliders work on colour 1.
    f.scBar[1]->setValue(200);
    EXPECT_EQ(f.EditPalette[0].G, 200);
    EXPECT_EQ(f.cntGd[1]->text(), S("200"));
    EXPECT_EQ(FromQColor(f.ColorPict[0]->palette().color(QPalette::Window)), MakeColour(0, 200, 7));
    EXPECT_EQ(PaletteList[0].G, 50);

    f.ColorPict_Click(3);
    EXPECT_EQ(f.CurColorNo, 3);
    EXPECT_FALSE(f.WakuSp->isHidden());
    EXPECT_EQ(f.WakuSp->geometry(), f.ColorPict[3]->geometry().adjusted(-1, -1, 2, 2));
    EXPECT_EQ(f.scBar[0]->value(), 60);
    EXPECT_EQ(f.cntGd[0]->text(), S("60"));
    EXPECT_EQ(f.cntGd[2]->text(), S("7"));
    f.scBar[0]->setValue(255);
    EXPECT_EQ(f.EditPalette[3].R, 255);
    EXPECT_EQ(f.EditPalette[0].R, 0);

    // The preview's first row is solid in the chosen colour; the others alternate with
    // each other colour in turn.
    const QImage& img = f.DrawPict->surface();
    const QRgb own = ToQColor(MakeColour(255, 50, 7)).rgb();
    for (int x = 11; x <= 53; x += 6)
        EXPECT_EQ(img.pixel(x, 12), own) << x;
    bool sawOwn = false;
    bool sawOther = false;
    const QRgb first = ToQColor(MakeColour(0, 200, 7)).rgb();  // colour 1, paired on row 1
    for (int x = 10; x <= 55; ++x) {
        sawOwn = sawOwn || img.pixel(x, 27) == own;
        sawOther = sawOther || img.pixel(x, 27) == first;
    }
    EXPECT_TRUE(sawOwn);
    EXPECT_TRUE(sawOther);
}

TEST_F(PaletteTest, SaveAskedFirst)
{
    const QByteArray before = root.readBytes(QStringLiteral("set/Linecolor.ini"));
    ColorSetForm f(nullptr);
    f.ColorPict_Click(2);
    f.scBar[2]->setValue(99);
    messages.answer(MsgAnswer::Cancel);
    f.CmdGd_Click(1);
    EXPECT_EQ(messages.texts(), QStringList{S("現在の線色情報を保存して終了します。")});
    EXPECT_EQ(messages.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(f.EditPalette[2].B, 99);
    EXPECT_EQ(root.readBytes(QStringLiteral("set/Linecolor.ini")), before);
    EXPECT_EQ(PaletteList[2].B, 7);

    f.CmdGd_Click(1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(PaletteList[2].B, 99);
    EXPECT_EQ(PaletteColors[2], MakeColour(40, 50, 99));
    const QStringList lines = root.readLines(QStringLiteral("set/Linecolor.ini"));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[2], S("40,50,99"));
    EXPECT_EQ(lines[3], S("60,50,7"));
}

TEST_F(PaletteTest, ColoursBeyondTheTwelfthAreWrittenBack)
{
    PaletteList.append(PaletteRec{1, 2, 3});
    PaletteColors.append(MakeColour(1, 2, 3));
    ColorSetForm f(nullptr);
    f.ColorPict_Click(0);
    f.scBar[1]->setValue(77);
    f.CmdGd_Click(1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QStringList lines = root.readLines(QStringLiteral("set/Linecolor.ini"));
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0].section(QLatin1Char(','), 1, 1), S("77"));
    EXPECT_EQ(lines[12], S("1,2,3"));
    ASSERT_EQ(PaletteList.size(), 13);
    EXPECT_EQ(PaletteColors[12], MakeColour(1, 2, 3));
}

// "初期値に戻す" whose write is refused: the palette in force stays the file's, and the
// window keeps the colours being edited, so that a later save writes nothing unasked.
TEST_F(PaletteTest, AResetThatCannotBeWrittenChangesNoColour)
{
    const QByteArray before = root.readBytes(QStringLiteral("set/Linecolor.ini"));
    const QList<PaletteRec> inForce = PaletteList;
    const QList<Colour> inForceColours = PaletteColors;
    ColorSetForm f(nullptr);
    f.ColorPict_Click(5);
    f.scBar[0]->setValue(1);
    const QList<PaletteRec> edited = f.EditPalette;
    {
        tvtest::ImmutableFile fixed(root.path(QStringLiteral("set/Linecolor.ini")));
        if (!fixed.isSet())
            GTEST_SKIP() << "files can't be made immutable here";
        f.CmdGd_Click(2);
    }
    EXPECT_EQ(messages.texts(), (QStringList{S("初期値に戻します。"),
                                             S("ファイルに書き込めませんでした。\r\n")
                                                 + QDir::toNativeSeparators(root.path(QStringLiteral("set/Linecolor.ini")))}));
    EXPECT_EQ(root.readBytes(QStringLiteral("set/Linecolor.ini")), before);
    EXPECT_EQ(PaletteFileLines(PaletteList), PaletteFileLines(inForce));
    EXPECT_EQ(PaletteColors, inForceColours);
    EXPECT_EQ(PaletteFileLines(f.EditPalette), PaletteFileLines(edited));
    EXPECT_EQ(FromQColor(f.ColorPict[5]->palette().color(QPalette::Window)), MakeColour(1, 50, 7));
    // Leaving keeps the file's palette in force.
    f.CmdGd_Click(0);
    EXPECT_EQ(PaletteFileLines(PaletteList), PaletteFileLines(inForce));
}

TEST_F(PaletteTest, ResetRestoresTheDefaultPalette)
{
    ColorSetForm f(nullptr);
    f.ColorPict_Click(5);
    f.scBar[0]->setValue(1);
    f.CmdGd_Click(2);
    EXPECT_EQ(messages.texts(), QStringList{S("初期値に戻します。")});
    EXPECT_EQ(root.readBytes(QStringLiteral("set/Linecolor.ini")), root.readBytes(QStringLiteral("set/BaseLinecolor.ini")));
    EXPECT_EQ(PaletteList[5].G, 1);
    EXPECT_EQ(PaletteColors[5], MakeColour(100, 1, 7));
    EXPECT_EQ(f.EditPalette[5].R, 100);
    EXPECT_EQ(FromQColor(f.ColorPict[5]->palette().color(QPalette::Window)), MakeColour(100, 1, 7));
    EXPECT_FALSE(f.isHidden() && f.result() == QDialog::Accepted);
    // Leaving now keeps the default palette in force.
    f.CmdGd_Click(0);
    EXPECT_EQ(PaletteList[5].G, 1);
    EXPECT_EQ(root.readLines(QStringLiteral("set/Linecolor.ini"))[5], S("100,1,7"));
}

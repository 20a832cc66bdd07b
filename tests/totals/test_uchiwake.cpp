// The per-work-type export: paging, the 仕様 wrap, the quantity text, the
// options file and what reaches the clipboard.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/syukeikousyuform.h"
#include "totals/uchiwake.h"
#include "totals/uchiwakeform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

// Lets GoogleTest print a failing QString as quoted UTF-8 text rather than as an opaque object.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// Decodes the UTF-8 literals so the Japanese headings and names compare equal to the texts the
// code under test builds.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Totals rows: 内装 with n items "I<k>" (quantity k, siyou "s<k>"), then 塗装 with one.
GridRows Totals(int n, const QString& siyou = {})
{
    // Row 0 holds the headings; the group heading shares row 1 with I1, so Totals(3) gives 8 rows:
    // headings, 内装工事+I1, I2, I3, a blank row, 塗装工事+EP, and two blank rows.
    GridRows rows{SyukeiKousyuHeadings(), EmptySyukeiRow()};
    rows.last()[ColKousyu] = S("内装工事");
    for (int k = 1; k <= n; ++k) {
        QStringList& row = rows.last();
        row[ColName] = QStringLiteral("I%1").arg(k);
        // Only the null default yields the numbered "s<k>"; any text passed in, even an empty one,
        // is used for every item.
        row[ColSiyou] = siyou.isNull() ? QStringLiteral("s%1").arg(k) : siyou;
        row[ColSuryo] = QString::number(k);
        row[ColTani] = QStringLiteral("m");
        rows.append(EmptySyukeiRow());
    }
    rows.append(EmptySyukeiRow());
    rows.last()[ColKousyu] = S("塗装工事");
    rows.last()[ColName] = S("EP");
    rows.last()[ColSuryo] = S("3.00");
    rows.last()[ColTani] = S("m2");
    rows.append(EmptySyukeiRow());
    rows.append(EmptySyukeiRow());
    return rows;
}

UchiWakeLayout Layout(int lines, int blanks, int width, bool quantityFirst = false)
{
    // The layout holds 16-bit fields: lines per page, blank rows after a page, the 仕様 width, and
    // whether the quantity comes before the unit.
    return UchiWakeLayout{qint16(lines), qint16(blanks), qint16(width), quantityFirst};
}

// The page number column of rows 2 to last ("" for a blank row as "-").
QString Pages(const GridRows& rows)
{
    // Rows 0 and 1 are the headings and the group line, so the scan starts at the first item line.
    QString out;
    for (int r = 2; r < rows.size(); ++r)
        out += rows.at(r).at(UwColPage).isEmpty() ? QStringLiteral("-") : rows.at(r).at(UwColPage);
    return out;
}

TEST(UchiWake, PagesOfTwentyFiveLines)
{
    const GridRows rows = BuildUchiWake(Totals(25), S("内装工事"), Layout(10, 2, 20));
    EXPECT_EQ(rows.at(0), (QStringList{S("No"), S("名称"), S("仕様"), S("単位"), S("数量")}));
    EXPECT_EQ(rows.at(1), (QStringList{QString(), S("内装工事"), QString(), QString(), QString()}));
    EXPECT_EQ(rows.at(2), (QStringList{S("1"), S("I1"), S("s1"), S("m"), S("1")}));
    // Ten lines per page with two blanks: rows 2–11 are page 1, 12–13 blank, 14–23 page 2, 24–25
    // blank, 26–30 page 3, which the range checks below read back.
    EXPECT_EQ(Pages(rows), QStringLiteral("1111111111--2222222222--33333"));
    int first = 0;
    int last = 0;
    ASSERT_TRUE(UchiWakePageRange(rows, QStringLiteral("3"), first, last));
    EXPECT_EQ(first, 26);
    EXPECT_EQ(last, 30);
    ASSERT_TRUE(UchiWakePageRange(rows, QStringLiteral("1"), first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 11);
    // The page text must match exactly: a leading space, a leading zero, a full-width digit and a
    // page past the last are all refused.
    for (const char* page : {" 1", "01", "１", "4"})
        EXPECT_FALSE(UchiWakePageRange(rows, S(page), first, last)) << page;

    // An exactly full last page ends with its blank rows; N of 0 or 1 makes every line a page.
    EXPECT_EQ(Pages(BuildUchiWake(Totals(20), S("内装工事"), Layout(10, 2, 20))),
              QStringLiteral("1111111111--2222222222--"));
    // A page length of 0 acts like 1, so each item is its own page, followed here by one blank
    // row.
    EXPECT_EQ(Pages(BuildUchiWake(Totals(3), S("内装工事"), Layout(0, 1, 20))), QStringLiteral("1-2-3-"));
    EXPECT_EQ(Pages(BuildUchiWake(Totals(3), S("内装工事"), Layout(1, 0, 20))), QStringLiteral("123"));
    // The group ends at the next heading; the other group alone.
    EXPECT_EQ(Pages(BuildUchiWake(Totals(3), S("塗装工事"), Layout(5, 0, 20))), QStringLiteral("1"));
    // An unknown heading still yields the headings row and the group line, nothing else.
    EXPECT_EQ(BuildUchiWake(Totals(3), S("無い工事"), Layout(5, 0, 20)).size(), 2);
}

TEST(UchiWake, ColumnOrderZeroQuantitiesAndTheHeadingOnlyGroup)
{
    GridRows totals = Totals(3);
    // Row 2 of the totals is I2; its zero quantity drops it, leaving I1 and I3 as the only item
    // lines.
    totals[2][ColSuryo] = S("0.00");
    const GridRows rows = BuildUchiWake(totals, S("内装工事"), Layout(10, 0, 20, true));
    EXPECT_EQ(rows.at(0).mid(3), (QStringList{S("数量"), S("単位")}));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(2), (QStringList{S("1"), S("I1"), S("s1"), S("1"), S("m")}));
    EXPECT_EQ(rows.at(3).at(UwColName), S("I3"));

    // A group of its heading row alone lists the heading only.
    GridRows alone{SyukeiKousyuHeadings(), EmptySyukeiRow(), EmptySyukeiRow()};
    // The next row starts 内装工事, so the 塗装工事 group is its heading row alone.
    alone[1][ColKousyu] = S("塗装工事");
    alone[2][ColKousyu] = S("内装工事");
    alone[2][ColName] = S("X");
    alone[2][ColSuryo] = S("1");
    const GridRows only = BuildUchiWake(alone, S("塗装工事"), Layout(10, 0, 20));
    ASSERT_EQ(only.size(), 2);
    EXPECT_EQ(only.at(1).at(UwColName), S("塗装工事"));
}

TEST(UchiWake, SiyouLines)
{
    // Fifty lines per page keeps page breaks out, so the returned list is just the 仕様 lines of the
    // single item.
    const auto siyou = [](const QString& text, int width) {
        const GridRows rows = BuildUchiWake(Totals(1, text), S("内装工事"), Layout(50, 0, width));
        QStringList out;
        for (int r = 2; r < rows.size(); ++r)
            out.append(rows.at(r).at(UwColSiyou));
        return out;
    };
    // Parts joined by ":" are one line each, whatever the width.
    EXPECT_EQ(siyou(S("A:BBBBBBBB:C"), 3), (QStringList{S("A"), S("BBBBBBBB"), S("C")}));
    EXPECT_EQ(siyou(S("短い"), 5), QStringList{S("短い")});
    // A text exactly as long as the width is followed by an empty line.
    EXPECT_EQ(siyou(S("12345"), 5), (QStringList{S("12345"), QString()}));
    EXPECT_EQ(siyou(S("1234567890abcdefghijklmnopqrst"), 10),
              (QStringList{S("1234567890"), S("abcdefghij"), S("klmnopqrst")}));
    const QString longer = QString(35, QLatin1Char('x'));
    // At most three lines: the first two hold width characters each and the third takes the
    // remaining 15, unwrapped.
    const QStringList three = siyou(longer, 10);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three.at(2).size(), 15);
    // Width 0 (an empty box): two empty lines, then the whole text.
    EXPECT_EQ(siyou(S("全文"), 0), (QStringList{QString(), QString(), S("全文")}));
    // Pieces are trimmed of spaces.
    EXPECT_EQ(WrapSiyoText(S("abc  de   fg"), 4), (QStringList{S("abc"), S("de"), S("fg")}));
    // Every line of an item carries its page; the later lines nothing else.
    const GridRows rows = BuildUchiWake(Totals(1, S("a:b")), S("内装工事"), Layout(1, 1, 5));
    EXPECT_EQ(rows.at(3), QStringList(5, QString()));
    EXPECT_EQ(rows.at(4), (QStringList{S("2"), QString(), S("b"), QString(), QString()}));
}

TEST(UchiWake, QuantityTexts)
{
    // Seen in the cases: from 100 up the value is rounded to a whole number with thousands commas,
    // below that to one decimal with a trailing ".0" dropped, a leading "0" goes, a value that
    // rounds to zero gives an empty text, and commas in the input are accepted.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1,234.5", "1,235"}, {"100", "100"}, {"99.96", "100"}, {"12.34", "12.3"},
        {"12.00", "12"}, {"12.5", "12.5"}, {"0.5", ".5"}, {"0.04", ""}, {"100.5", "101"},
        {"-3.26", "-3.3"},
        // The largest totals keep every digit; one beyond any total shows as it stands.
        {"999800009000199.99", "999,800,009,000,200"}, {"999800009000199.49", "999,800,009,000,199"},
        {"3000000000000000000.00", "3,000,000,000,000,000,000"}, {"1e400", "1e400"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUchiWakeSuryo(S(c.in)), S(c.out)) << c.in;
    // Leading spaces are accepted and halves go to the even neighbour (12.5 → 12, 13.5 → 14); a
    // non-number gives 0 and large values stop at 32767.
    EXPECT_EQ(UchiWakeNumber(S(" 12.5")), 12);
    EXPECT_EQ(UchiWakeNumber(S("13.5")), 14);
    EXPECT_EQ(UchiWakeNumber(S("x")), 0);
    EXPECT_EQ(UchiWakeNumber(S("99999")), 32767);
}

TEST(UchiWake, OptionsFile)
{
    tvtest::TestRoot root;
    const QString rel = QStringLiteral("set/sendinfo.ini");
    // Missing: the start values.
    SendInfo info = LoadSendInfo();
    EXPECT_EQ(info.Syosiki, 0);
    EXPECT_EQ(info.Bunrui, 0);
    EXPECT_TRUE(info.Lines.isEmpty());
    // Lines are read as Syosiki, lines, blanks, width and Bunrui; absent lines leave the width
    // empty and Bunrui at 0.
    root.writeLines(rel, {S("1"), S("10"), S("2")});
    info = LoadSendInfo();
    EXPECT_EQ(info.Syosiki, 1);
    EXPECT_EQ(info.Lines, S("10"));
    EXPECT_EQ(info.Blanks, S("2"));
    EXPECT_TRUE(info.Width.isEmpty());
    EXPECT_EQ(info.Bunrui, 0);
    // A Syosiki of 7 reads back as 0, and lines past the fifth are ignored.
    root.writeLines(rel, {S("7"), S(""), S(""), S("40"), S("2"), S("extra")});
    info = LoadSendInfo();
    EXPECT_EQ(info.Syosiki, 0);
    EXPECT_EQ(info.Width, S("40"));
    EXPECT_EQ(info.Bunrui, 2);

    // The file is written in CP932 with CRLF ends; the ASCII comma and colon in the texts come out
    // as full-width 、 and ：, and spaces around the blanks value are trimmed.
    info = SendInfo{1, S("1,0"), S(" 2 "), S("3:0"), 2};
    ASSERT_TRUE(SaveSendInfo(info));
    EXPECT_EQ(root.readBytes(rel), EncodeCp932(S("1\r\n1、0\r\n2\r\n3：0\r\n1\r\n")));
}

// The export over a totals window holding 内装 with 25 items and 塗装 with one.
class UchiWakeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SyukeiKousyuList = {{S("内装"), {}}, {S("塗装"), {}}};
        for (int k = 1; k <= 25; ++k)
            SyukeiKousyuList[0].Items.append(SyukeiItemRec{QStringLiteral("I%1").arg(k), QStringLiteral("s%1").arg(k),
                                                           QString::number(k), S("m"), {}, {}, {}, {}});
        SyukeiKousyuList[1].Items.append(SyukeiItemRec{S("EP"), {}, S("3.00"), S("m2"), {}, {}, {}, {}});
        // Created after the save, the totals window lists 内装工事 and 塗装工事 with these items.
        ASSERT_TRUE(SaveSyukeiKousyu());
        totals_ = std::make_unique<SyukeiKousyuForm>();
    }
    void pick(UchiWakeForm& form, const QString& heading)
    {
        // An ASSERT in this helper only returns from the helper; the calling test goes on running.
        const auto items = form.KousyuList->findItems(heading, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        form.KousyuList->setCurrentItem(items.first());
        // The handler is called directly after selecting, and it is what builds HyojiGrid for the
        // work type.
        form.KousyuList_Click();
    }
    // Declared before totals_, the root is destroyed after the window.
    tvtest::TestRoot root_;
    std::unique_ptr<SyukeiKousyuForm> totals_;
};

TEST_F(UchiWakeWindow, SendsTheWholeListAPageOrALine)
{
    // Syosiki 0, ten lines, two blanks, width 20, Bunrui 0 (the whole list).
    root_.writeLines(QStringLiteral("set/sendinfo.ini"), {S("0"), S("10"), S("2"), S("20"), S("0")});
    MessageScript script;
    UchiWakeForm form(totals_.get());
    EXPECT_EQ(form.windowTitle(), S("外部送り"));
    ASSERT_EQ(form.KousyuList->count(), 2);
    // The totals grid's order: 塗装 comes before 内装 among the basic work types.
    EXPECT_EQ(form.KousyuList->item(0)->text(), S("塗装工事"));
    EXPECT_EQ(form.KousyuList->item(1)->text(), S("内装工事"));
    // With Bunrui 0 the page number box OpFrame[2] stays hidden; choosing BunruiOp[1] shows it.
    EXPECT_TRUE(form.OpFrame[3]->isVisibleTo(&form));
    EXPECT_FALSE(form.OpFrame[2]->isVisibleTo(&form));

    // Nothing built yet.
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{S("実行できません。")});
    script.clear();

    pick(form, S("内装工事"));
    // 2 header rows + 25 items + 4 blank rows after the two full pages.
    ASSERT_EQ(form.HyojiGrid->rows(), 31);
    QClipboard* clip = QGuiApplication::clipboard();
    form.CmdGd_Click(1);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, S("クリップボードに送りました。Excel上で「貼り付け」できます。"));
    EXPECT_EQ(script.messages[0].title, S("外部送り"));
    QStringList lines = clip->text().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines.at(0), S("I1\ts1\tm\t1"));
    EXPECT_EQ(lines.at(10), S("\t\t\t"));

    // With the heading line.
    form.KousyuCh->setChecked(true);
    form.CmdGd_Click(1);
    lines = clip->text().split(QLatin1Char('\r'));
    EXPECT_EQ(lines.at(0), S("内装工事\t\t\t"));

    // One page.
    form.BunruiOp[1]->setChecked(true);
    form.BunruiOp_Click();
    EXPECT_TRUE(form.OpFrame[2]->isVisibleTo(&form));
    script.clear();
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{S("ページ番号を入力してください。")});
    form.InpTx[3]->setText(S("01"));
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts().last(), S("送れません。"));
    form.InpTx[3]->setText(S("3"));
    // Presetting the clipboard shows that the five lines come from this send.
    clip->setText(S("kept"));
    script.clear();
    form.CmdGd_Click(1);
    lines = clip->text().split(QLatin1Char('\r'));
    // Page 3 is rows 26 to 30, starting with I21.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), S("I21\ts21\tm\t21"));

    // One line.
    form.BunruiOp[2]->setChecked(true);
    form.BunruiOp_Click();
    script.clear();
    form.CmdGd_Click(1);
    EXPECT_EQ(script.texts(), QStringList{S("行を選択してください。")});
    form.HyojiGrid_Click(1);  // the heading line selects nothing
    EXPECT_EQ(form.selRow(), -1);
    form.HyojiGrid_Click(4);
    EXPECT_EQ(form.selRow(), 4);
    // Only the selected line takes the highlight; the others stay white.
    EXPECT_EQ(form.HyojiGrid->cellBackColor(4, 1), MakeColour(242, 248, 202));
    EXPECT_EQ(form.HyojiGrid->cellBackColor(5, 1), MakeColour(255, 255, 255));
    form.CmdGd_Click(1);
    EXPECT_EQ(clip->text(), S("I3\ts3\tm\t3"));
}

TEST_F(UchiWakeWindow, OptionChangesClearTheListAndBackSavesTheOptions)
{
    MessageScript script;
    UchiWakeForm form(totals_.get());
    form.InpTx[0]->setText(S("10"));
    form.InpTx[2]->setText(S("20"));
    pick(form, S("内装工事"));
    // The blanks box is left empty, so 2 + 25 = 27 rows.
    EXPECT_EQ(form.HyojiGrid->rows(), 27);  // no blank lines between pages
    // Lines per page: the list is emptied and the work type deselected.
    form.InpTx[1]->setText(S("1"));
    EXPECT_EQ(form.HyojiGrid->rows(), 2);
    EXPECT_EQ(form.KousyuList->selectedItems().size(), 0);
    EXPECT_EQ(form.HyojiGrid->cellBackColor(1, 2), MakeColour(237, 238, 232));
    // Rebuilt with one blank row after each full page: 2 + 25 + 2 = 29 rows, which the width
    // change below leaves in place.
    pick(form, S("内装工事"));
    // Characters per line: the built list stays.
    form.InpTx[2]->setText(S("1"));
    EXPECT_EQ(form.HyojiGrid->rows(), 29);
    // The column order swaps the headings and empties the list.
    form.SyosikiOp[1]->setChecked(true);
    form.SyosikiOp_Click();
    EXPECT_EQ(form.HyojiGrid->textMatrix(0, 3), S("数量"));
    EXPECT_EQ(form.HyojiGrid->rows(), 2);

    form.BunruiOp[2]->setChecked(true);
    form.CmdGd_Click(0);
    // Back writes the window's current inputs: column order 1, ten lines, one blank and a width of
    // 1.
    EXPECT_EQ(root_.readBytes(QStringLiteral("set/sendinfo.ini")), QByteArray("1\r\n10\r\n1\r\n1\r\n1\r\n"));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(UchiWakeWindow, BackStaysOpenWhenTheOptionsCannotBeWritten)
{
    // A directory at the file's path makes the write fail.
    QDir().mkpath(root_.path(QStringLiteral("set/sendinfo.ini")));
    MessageScript script;
    UchiWakeForm form(totals_.get());
    // Drops any message raised while the window was built, so only Back's message is counted.
    script.clear();
    form.show();
    form.CmdGd_Click(0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(S("ファイルに書き込めませんでした。")));
    // After the failed save the window is still shown.
    EXPECT_TRUE(form.isVisible());
}

} // namespace

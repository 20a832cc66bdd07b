// The fitting size list window: registering, correcting, deleting, sorting and writing.
#include "common/realevents.h"
#include "common/testroot.h"
#include "fittings/tategusizeform.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/ranges.h"
#include "store/tategu.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

// Gives GoogleTest a readable form for QString in failed comparisons: the text converted with
// toStdString and set between double quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::KeyPress;

namespace {

// Path under the test root of the size list; each test writes it before building the form, because
// the constructor reads it into the grid.
const QString kSizeRel = QStringLiteral("List/TateguSize.ini");
// Title of the missing-field and sign messages; the size-range refusals carry their own title, so
// the cases below state both.
const QString kInputTitle = QStringLiteral("入力確認");

// The order sign, number, W, H, lower-edge height must match TateguInpTx indices 0 to 4; the texts
// are UTF-8, so a sign such as "扉,外" reaches its box unchanged.
void Type(TateguSizeForm& f, const char* fugo, const char* no, const char* w, const char* h, const char* sill)
{
    const char* texts[5] = {fugo, no, w, h, sill};
    for (int i = 0; i < 5; ++i)
        f.TateguInpTx[i]->setText(QString::fromUtf8(texts[i]));
}

// Columns 0 to 5 are the running number, then the five fields; rows 0 and 1 are headings, so data
// rows start at 2.
QStringList Row(const Grid* g, int r)
{
    QStringList out;
    for (int c = 0; c <= 5; ++c)
        out.append(g->textMatrix(r, c));
    return out;
}

} // namespace

TEST(TateguSizeForm, StartFileOpensEmptyAndClosingWritesAnEmptyList)
{
    tvtest::TestRoot root;
    // A file holding only "start" reads as an empty list, leaving the grid with just its two
    // heading rows.
    root.writeLines(kSizeRel, {QStringLiteral("start")});
    TateguSizeForm f(nullptr);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("建具サイズ"));
    EXPECT_EQ(f.ListGrid->rows(), 2);
    EXPECT_EQ(f.ListGrid->textMatrix(0, 3), QStringLiteral("サイズ"));
    EXPECT_EQ(f.ListGrid->textMatrix(1, 5), QStringLiteral("下端H"));
    // Button 0 closes and writes; an empty list is written as zero bytes, so the "start" line is
    // not kept.
    f.CmdGd_Click(0);
    EXPECT_TRUE(root.readBytes(kSizeRel).isEmpty());
}

// A sign holding a lead byte without its pair: closing the window without an edit leaves
// the file as it was, and the key as the other files hold it still finds its size.
TEST(TateguSizeForm, ClosingWithoutAnEditKeepsBytesThatAreNoCharacter)
{
    tvtest::TestRoot root;
    // Each record is ZZTS, TateguSize, the key (sign and number joined by '-'), sign, number, W,
    // H, lower-edge height and two empty fields.
    const QByteArray file("ZZTS,TateguSize,A\x82-1,A\x82,1,900,2000,0,,\r\nZZTS,TateguSize,B-1,B,1,800,2000,0,,\r\n");
    root.writeBytes(kSizeRel, file);
    // A work record naming the same key bytes, with 3 as its last field, which the store reads
    // back as Kasyo.
    root.writeBytes(QStringLiteral("WorkData/KariSave-3.txt"), QByteArray("ZZ03,MainDt,A\x82-1,900,2000,3\r\n"));
    // In the second cycle the form reads the file the first cycle wrote, so a byte lost in one
    // round trip would show as a difference.
    for (int cycle = 0; cycle < 2; ++cycle) {
        TateguSizeForm f(nullptr);
        f.CmdGd_Click(0);
        EXPECT_EQ(root.readBytes(kSizeRel), file) << cycle;
    }
    // The size is found only if the key in the size list still matches the work record's key byte
    // for byte.
    ASSERT_TRUE(LoadTateguData(0));
    ASSERT_EQ(TateguDataList.size(), 2);
    EXPECT_EQ(TateguDataList[0].Kasyo, QStringLiteral("3"));
    float w = 0, h = 0, sill = 0;
    QString text;
    GetTateguSize(TateguDataList[0].Key, w, h, text, sill);
    EXPECT_EQ(text, QStringLiteral("900×2000"));
    // The store lists are globals and must be cleared so that later tests start empty.
    TateguDataList.clear();
    TateguSizeList.clear();
}

TEST(TateguSizeForm, RegisteredSizesAreSortedAndWrittenAsTenFields)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {QStringLiteral("start")});
    MessageScript script;
    TateguSizeForm f(nullptr);
    Type(f, "AW", "10", "1000", "2000", "");
    // Button 2 registers the boxes as a new size, or corrects the existing one after asking.
    f.CmdGd_Click(2);
    // A lower-edge height that reads 0 is stored as "0".
    Type(f, "AW", "9", "900", "2000", "0.00");
    f.CmdGd_Click(2);
    // Enter in the last box registers too; blanks around the texts are trimmed.
    Type(f, " SD", "1 ", " 800", "2100 ", " 100");
    KeyPress(f.TateguInpTx[4], Qt::Key_Return);
    Type(f, "扉,外", "1", "750", "1950", "0");
    f.CmdGd_Click(2);
    // F12 anywhere registers.
    Type(f, "AW", "1", "1800", "2000", "");
    KeyPress(f.TateguInpTx[1], Qt::Key_F12);
    // No message at all means all five registrations passed every check.
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();

    // Five sizes plus the two heading rows.
    ASSERT_EQ(f.ListGrid->rows(), 7);
    // Numbers compare as numbers: AW 1, 9, 10, although "10" would come before "9" as text; column
    // 0 is renumbered 1 to 5 after the sort.
    EXPECT_EQ(Row(f.ListGrid, 2), (QStringList{"1", "AW", "1", "1800", "2000", "0"}));
    EXPECT_EQ(Row(f.ListGrid, 3), (QStringList{"2", "AW", "9", "900", "2000", "0"}));
    EXPECT_EQ(Row(f.ListGrid, 4), (QStringList{"3", "AW", "10", "1000", "2000", "0"}));
    EXPECT_EQ(Row(f.ListGrid, 5), (QStringList{"4", "SD", "1", "800", "2100", "100"}));
    // The registered size is the current row, selected across.
    EXPECT_EQ(f.ListGrid->row(), 2);
    // colSel 6 spans columns 0 to 5, the whole row.
    EXPECT_EQ(f.ListGrid->colSel(), 6);
    // The boxes keep their texts.
    EXPECT_EQ(f.TateguInpTx[2]->text(), QStringLiteral("1800"));

    f.CmdGd_Click(0);
    // The fixture holds the expected bytes of the ten-field records in sorted order.
    EXPECT_EQ(root.readBytes(kSizeRel), tvtest::Fixture(QStringLiteral("fittings/TateguSize.ini")));

    // What the store reads back.
    ASSERT_TRUE(LoadTateguData(0));
    // Index 3 in the sorted order is SD-1, the size registered with " 100".
    ASSERT_EQ(TateguSizeList.size(), 5);
    EXPECT_EQ(TateguSizeList[0].Key, QStringLiteral("AW-1"));
    EXPECT_EQ(TateguSizeList[3].SillH, 100.0f);
}

TEST(TateguSizeForm, ChecksRefuseWithTheirMessage)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {QStringLiteral("start")});
    TateguSizeForm f(nullptr);
    // W and H that are no number of their range are refused as every number box refuses.
    const QString sizeRefusal = NumberRangeMessage(kFittingSizeRange);
    const struct {
        const char* texts[5];
        QString message;
        QString title;
    } cases[] = {
        {{"", "1", "1800", "2000", ""}, QStringLiteral("符号が入力されていません。"), kInputTitle},
        {{"AW", "", "1800", "2000", ""}, QStringLiteral("番号が入力されていません。"), kInputTitle},
        {{"AW", "1", "", "2000", ""}, QStringLiteral("Wが入力されていません。"), kInputTitle},
        {{"AW", "1", "1800", "", ""}, QStringLiteral("Hが入力されていません。"), kInputTitle},
        {{"AW", "1", "18OO", "2000", ""}, sizeRefusal, QStringLiteral("確認")},
        {{"AW", "1", "1800", "2000mm", ""}, sizeRefusal, QStringLiteral("確認")},
        {{"AW", "1", "1800", "2000", "+100"}, QStringLiteral("下端Hに+は不要です。"), kInputTitle},
        {{"AW", "1", "1800", "2000", "-50"}, QStringLiteral("下端Hに-は使用できません。"), kInputTitle},
    };
    // One form serves every case: each refusal must leave it with only its heading rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        MessageScript script;
        Type(f, c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]);
        f.CmdGd_Click(2);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, c.message);
        EXPECT_EQ(script.messages[0].title, c.title);
        EXPECT_EQ(f.ListGrid->rows(), 2);
    }
    // A sign of blanks passes the check but registers nothing.
    MessageScript script;
    Type(f, "  ", "1", "1800", "2000", "");
    f.CmdGd_Click(2);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(f.ListGrid->rows(), 2);
}

TEST(TateguSizeForm, CorrectionAsksAndKeepsTheOrder)
{
    tvtest::TestRoot root;
    // SD comes first in the file even though AW would sort before it.
    root.writeLines(kSizeRel, {QStringLiteral("ZZTS,TateguSize,SD-1,SD,1,800,2100,0,,"),
                               QStringLiteral("ZZTS,TateguSize,AW-1,AW,1,1800,2000,0,,")});
    TateguSizeForm f(nullptr);
    // The file's order stays until the next sort.
    EXPECT_EQ(f.ListGrid->textMatrix(2, 1), QStringLiteral("SD"));
    // Column 0 numbers the rows in file order.
    EXPECT_EQ(f.ListGrid->textMatrix(3, 0), QStringLiteral("2"));
    {
        MessageScript script;
        // Cancel on the question must leave the old W in row 3.
        script.answer(MsgAnswer::Cancel);
        Type(f, "AW", "1", "1700", "1900", "50");
        f.CmdGd_Click(2);
        ASSERT_EQ(script.messages.size(), 1);
        // The question names the sign and number without the '-' the key uses.
        EXPECT_EQ(script.messages[0].text, QStringLiteral("AW1 修正しますか？"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(f.ListGrid->textMatrix(3, 3), QStringLiteral("1800"));
    }
    MessageScript script;
    // Pressed again under a fresh script, the correction goes into the same row; SD stays in row 2
    // because correcting does not sort.
    f.CmdGd_Click(2);
    EXPECT_EQ(Row(f.ListGrid, 3), (QStringList{"2", "AW", "1", "1700", "1900", "50"}));
    EXPECT_EQ(f.ListGrid->textMatrix(2, 1), QStringLiteral("SD"));
}

TEST(TateguSizeForm, DeleteAsksRemovesAndRenumbers)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {QStringLiteral("ZZTS,TateguSize,AW-1,AW,1,1800,2000,0,,"),
                               QStringLiteral("ZZTS,TateguSize,AW-2,AW,2,900,2000,0,,"),
                               QStringLiteral("ZZTS,TateguSize,SD-1,SD,1,800,2100,0,,")});
    TateguSizeForm f(nullptr);
    {
        // Not in the list: nothing at all.
        MessageScript script;
        // AW-7 is not in the list; W and H play no part in deleting, and nothing is asked.
        Type(f, "AW", "7", "1", "1", "");
        f.CmdGd_Click(3);
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_EQ(f.ListGrid->rows(), 5);
    }
    MessageScript script;
    script.answer(MsgAnswer::Cancel);
    Type(f, "AW", "1", "1800", "2000", "");
    f.CmdGd_Click(3);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("AW1を削除します。"));
    EXPECT_EQ(f.ListGrid->rows(), 5);
    // The second press is confirmed: the row goes and the remaining rows are renumbered from 1.
    f.CmdGd_Click(3);
    ASSERT_EQ(f.ListGrid->rows(), 4);
    EXPECT_EQ(Row(f.ListGrid, 2), (QStringList{"1", "AW", "2", "900", "2000", "0"}));
    EXPECT_EQ(Row(f.ListGrid, 3), (QStringList{"2", "SD", "1", "800", "2100", "0"}));
    // After deleting, the sign box is emptied while the number box keeps its text.
    EXPECT_TRUE(f.TateguInpTx[0]->text().isEmpty());
    EXPECT_EQ(f.TateguInpTx[1]->text(), QStringLiteral("1"));
}

TEST(TateguSizeForm, RowClickFillsTheBoxesAndMarksTheRow)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {QStringLiteral("ZZTS,TateguSize,AW-1,AW,1,1800,2000,120,,"),
                               QStringLiteral("ZZTS,TateguSize,AW-2,AW,2,900,2000,0,,")});
    TateguSizeForm f(nullptr);
    // Any column of a data row works; the click copies all five fields, the lower-edge height
    // included.
    f.ListGrid->setRow(2);
    f.ListGrid->setCol(3);
    f.ListGrid_Click();
    const char* expected[5] = {"AW", "1", "1800", "2000", "120"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.TateguInpTx[i]->text(), QString::fromUtf8(expected[i]));
    // Only the clicked row is coloured; the other data rows return to white.
    EXPECT_EQ(f.ListGrid->cellBackColor(2, 1), MakeColour(232, 250, 233));
    EXPECT_EQ(f.ListGrid->cellBackColor(3, 1), MakeColour(255, 255, 255));
}

TEST(TateguSizeForm, SystemCloseWritesAndAFailedWriteKeepsTheWindow)
{
    tvtest::TestRoot root;
    root.writeLines(kSizeRel, {QStringLiteral("ZZTS,TateguSize,AW-1,AW,1,1800,2000,0,,")});
    {
        TateguSizeForm f(nullptr);
        f.show();
        Type(f, "AW", "2", "900", "2000", "");
        f.CmdGd_Click(2);
        // Closing through the window system writes too: the file now holds both records.
        f.close();
        EXPECT_EQ(root.readLines(kSizeRel).size(), 2);
    }
    TateguSizeForm f(nullptr);
    f.show();
    QFile::remove(root.path(kSizeRel));
    // A directory in the file's place makes the write fail, so the form shows the message and
    // stays open.
    QDir().mkpath(root.path(kSizeRel));
    MessageScript script;
    f.CmdGd_Click(0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
    EXPECT_TRUE(f.isVisible());
    // With the path free again, the next close writes and hides the window.
    QDir().rmdir(root.path(kSizeRel));
    f.CmdGd_Click(0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(root.readLines(kSizeRel).size(), 2);
}

// The send sheet of the quantity list: filling blocks from the list lines, sending a range
// of rows, copy and paste, delete, row shifts, subtotals and the import of a compartment.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/queries.h"
#include "store/zumen.h"
#include "totals/suryoform.h"
#include "totals/suryosendsheet.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

SuryoListLine L(const QString& name, const QString& sign, const QString& formula,
                const QString& suryo, const QString& comment = {})
{
    SuryoListLine l;
    l.Cells[ListColName] = name;
    l.Cells[ListColSign] = sign;
    l.Cells[ListColFormula] = formula;
    if (!formula.isEmpty())
        l.Cells[ListColEq] = QStringLiteral("=");
    l.Cells[ListColSuryo] = suryo;
    l.Cells[ListColComment] = comment;
    return l;
}

SuryoListLine Total(const QString& suryo)
{
    SuryoListLine l;
    l.Cells[ListColEq] = QStringLiteral("計");
    l.Cells[ListColSuryo] = suryo;
    return l;
}

// A group of two items and three terms, the second a deduction.
QList<SuryoListLine> TwoItemsThreeTerms()
{
    return {L(QStringLiteral("石膏ボード:12.5"), QStringLiteral("+"), QStringLiteral("5.40*2.40"), QStringLiteral("12.96")),
            L(QStringLiteral("クロス:量産品"), QStringLiteral("-"), QStringLiteral("0.80*2.00"), QStringLiteral("-1.60"), QStringLiteral("AD-1")),
            L(QString(), QStringLiteral("+"), QStringLiteral("1.00*2.40"), QStringLiteral("2.40"), QStringLiteral("追加")),
            Total(QStringLiteral("13.76"))};
}

struct Sheet {
    Grid sheet;
    Grid buffer;
    SuryoSendSheet send{&sheet, &buffer};
    Sheet() { send.SetUp(MakeColour(214, 226, 187)); }
    QString row(int r, int c1, int c2) const { return sheet.clipText(r, c1, r, c2); }
    void at(int r, int c, int r2 = -1, int c2 = -1)
    {
        sheet.setRow(r);
        sheet.setCol(c);
        sheet.setRowSel(r2 < 0 ? r : r2);
        sheet.setColSel(c2 < 0 ? c : c2);
    }
};

} // namespace

TEST(SuryoSendSheet, SetUpHeadingsAndBands)
{
    Sheet s;
    EXPECT_EQ(s.sheet.cols(), 28);
    EXPECT_EQ(s.sheet.rows(), 1001);
    EXPECT_EQ(s.sheet.clipText(0, 0, 0, 27),
              "*\t床\t項目\t計算式\t減\t値\t巾木\t項目\t建具\t計算式\t減\t値\t壁\t項目\t建具\t計算式\t減\t値"
              "\t天井\t項目\t計算式\t減\t値\t雑\t項目\t計算式\t減\t値");
    EXPECT_EQ(s.sheet.textMatrix(1000, 0), "1000");
    EXPECT_EQ(s.sheet.colWidth(2), 2500);
    EXPECT_EQ(s.sheet.colWidth(8), 850);
    const Colour band = MakeColour(230, 232, 238), white = MakeColour(255, 255, 255);
    EXPECT_EQ(s.sheet.cellBackColor(50, 1), white);
    EXPECT_EQ(s.sheet.cellBackColor(51, 27), band);
    EXPECT_EQ(s.sheet.cellBackColor(100, 5), band);
    EXPECT_EQ(s.sheet.cellBackColor(101, 5), white);
    EXPECT_EQ(s.sheet.cellBackColor(500, 5), band);
    EXPECT_EQ(s.sheet.cellBackColor(501, 5), white);
    EXPECT_EQ(s.buffer.cols(), 7);
    EXPECT_EQ(s.buffer.rows(), 1001);
}

TEST(SuryoSendSheet, FillWritesGroupsIntoTheBlockOfTheirPart)
{
    MessageScript script;
    Sheet s;
    // The wall block (12 to 17): marker, item, fittings, formula, sign, value.
    ASSERT_TRUE(s.send.FillSendSheet(16, TwoItemsThreeTerms()));
    EXPECT_EQ(s.row(1, 12, 17), "○\t石膏ボード:12.5\t\t\t\t");
    EXPECT_EQ(s.row(2, 12, 17), "○\tクロス:量産品\t\t5.40*2.40\t\t12.96");
    EXPECT_EQ(s.row(3, 12, 17), "\tAD-1\t\t0.80*2.00\t▲\t-1.60");
    EXPECT_EQ(s.row(4, 12, 17), "\t追加\t\t1.00*2.40\t\t2.40");
    EXPECT_EQ(s.row(5, 12, 17), "\t\t\t小計\t\t13.76");
    EXPECT_EQ(s.row(6, 12, 17), "\t\t\t\t\t");
    // Parts 22 and 23 fill the same block after one empty row; other blocks stay empty.
    ASSERT_TRUE(s.send.FillSendSheet(22, TwoItemsThreeTerms()));
    EXPECT_EQ(s.row(7, 12, 13), "○\t石膏ボード:12.5");
    EXPECT_EQ(s.row(11, 15, 17), "小計\t\t13.76");
    EXPECT_EQ(s.sheet.clipText(1, 1, 20, 11), QString(19, QLatin1Char('\r')).replace(QStringLiteral("\r"), QString(10, QLatin1Char('\t')) + QStringLiteral("\r")) + QString(10, QLatin1Char('\t')));
    // A floor group goes to columns 1 to 5.
    ASSERT_TRUE(s.send.FillSendSheet(13, {L(QStringLiteral("床:A"), QStringLiteral("+"), QStringLiteral("2*3"), QStringLiteral("6.00")), Total(QStringLiteral("6.00"))}));
    EXPECT_EQ(s.row(1, 1, 5), "○\t床:A\t2*3\t\t6.00");
    EXPECT_EQ(s.row(2, 1, 5), "\t\t小計\t\t6.00");
    // Lines after the last "計" line are not written; a list without blocks writes nothing.
    ASSERT_TRUE(s.send.FillSendSheet(24, {L({}, {}, {}, {})}));
    EXPECT_EQ(s.row(1, 18, 22), "\t\t\t\t");
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SuryoSendSheet, GroupWithoutItemsKeepsThePreviousGroup)
{
    MessageScript script;
    Sheet s;
    ASSERT_TRUE(s.send.FillSendSheet(24, {L(QStringLiteral("天井:A"), QStringLiteral("+"), QStringLiteral("1"), QStringLiteral("1.00")), Total(QStringLiteral("1.00"))}));
    // A group whose lines hold no item name starts on the row after the separator instead
    // of writing over it.
    ASSERT_TRUE(s.send.FillSendSheet(24, {L({}, QStringLiteral("+"), QStringLiteral("2"), QStringLiteral("2.00")), Total(QStringLiteral("2.00"))}));
    EXPECT_EQ(s.row(2, 18, 22), "\t\t小計\t\t1.00");
    EXPECT_EQ(s.row(3, 18, 22), "\t\t\t\t");
    EXPECT_EQ(s.row(4, 18, 22), "\t\t2\t\t2.00");
    EXPECT_EQ(s.row(5, 18, 22), "\t\t小計\t\t2.00");
}

TEST(SuryoSendSheet, FillNeverWritesPastTheLastRow)
{
    MessageScript script;
    Sheet s;
    s.sheet.setTextMatrix(996, 24, QStringLiteral("x"));
    // Rows 998 to 1002 would be needed: refused, nothing written.
    EXPECT_FALSE(s.send.FillSendSheet(7, TwoItemsThreeTerms()));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, "処理できません");
    EXPECT_EQ(script.messages[0].title, "確認");
    EXPECT_EQ(s.row(998, 23, 27), "\t\t\t\t");
    // A group that just fits ends on row 1000.
    s.sheet.setTextMatrix(997, 24, QStringLiteral("x"));
    EXPECT_TRUE(s.send.FillSendSheet(7, {L(QStringLiteral("雑:A"), QStringLiteral("+"), QStringLiteral("1"), QStringLiteral("1.00")), Total(QStringLiteral("1.00"))}));
    EXPECT_EQ(s.row(999, 23, 27), "○\t雑:A\t1\t\t1.00");
    EXPECT_EQ(s.row(1000, 23, 27), "\t\t小計\t\t1.00");
}

TEST(SuryoSendSheet, SendRanges)
{
    Sheet s;
    s.send.FillSendSheet(16, TwoItemsThreeTerms());
    struct Case {
        QString range;
        int option;
        QString message;  // "" sent
        int first, last;  // rows sent
    } cases[] = {
        {"10", 5, "開始行と終了行を指定してください。", 0, 0},
        {"0-5", 5, "開始行は1以上を入力してください。", 0, 0},
        {"-5", 5, "開始行は1以上を入力してください。", 0, 0},
        {"1-1001", 5, "終了行が大きすぎます。", 0, 0},
        {"1500-20", 5, "終了行が大きすぎます。", 0, 0},
        {"5-", 5, "", 5, 1000},
        {"5-0", 5, "", 5, 1000},
        {"1-1000", 5, "", 1, 1000},
        {"30-10", 5, "", 10, 30},
        {"1.5-2.5", 5, "", 2, 2},
        {"1-50", 2, "", 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.toStdString());
        MessageScript script;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        EXPECT_EQ(s.send.Send(c.range, c.option), c.message.isEmpty());
        ASSERT_EQ(script.messages.size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(script.messages[0].text, c.message);
            EXPECT_EQ(script.messages[0].title, "Mox送り");
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
            continue;
        }
        EXPECT_EQ(script.messages[0].text, "送りました。");
        EXPECT_EQ(script.messages[0].title, "Mox一括送り");
        const int c1 = c.option == 2 ? 12 : 1, c2 = c.option == 2 ? 17 : 27;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), s.sheet.clipText(c.first, c1, c.last, c2));
    }
    // The default range with "全": 50 rows of 27 cells, no headings or numbers.
    MessageScript script;
    s.send.Send(QStringLiteral("1-50"), 5);
    const QStringList rows = QGuiApplication::clipboard()->text().split(QLatin1Char('\r'));
    EXPECT_EQ(rows.size(), 50);
    EXPECT_EQ(rows[0].count(QLatin1Char('\t')), 26);
    EXPECT_EQ(rows[1].split(QLatin1Char('\t')).mid(11, 6).join(QLatin1Char('|')), "○|クロス:量産品||5.40*2.40||12.96");
    EXPECT_EQ(rows[2].split(QLatin1Char('\t')).mid(11, 6).join(QLatin1Char('|')), "|AD-1||0.80*2.00|▲|-1.60");
    EXPECT_EQ(rows[4].split(QLatin1Char('\t')).mid(11, 6).join(QLatin1Char('|')), "|||小計||13.76");
}

TEST(SuryoSendSheet, CopyPasteAndDelete)
{
    MessageScript script;
    Sheet s;
    s.send.FillSendSheet(13, {L(QStringLiteral("床:A"), QStringLiteral("+"), QStringLiteral("2*3"), QStringLiteral("6.00")), Total(QStringLiteral("6.00"))});
    // A one-cell copy cannot be pasted.
    s.at(1, 2);
    s.send.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "床:A");
    s.at(10, 1);
    s.send.Paste();
    EXPECT_EQ(s.row(10, 1, 5), "\t\t\t\t");
    // A block copy pastes once, from a marker column.
    s.at(1, 1, 2, 5);
    s.send.Copy();
    EXPECT_EQ(s.send.CopyColSpan, 4);
    EXPECT_EQ(s.send.CopyRowSpan, 1);
    s.at(10, 2);
    s.send.Paste();  // not a marker column: nothing, the copy stays
    EXPECT_EQ(s.row(10, 1, 5), "\t\t\t\t");
    EXPECT_EQ(s.send.CopyColSpan, 4);
    s.at(10, 6);
    s.send.Paste();
    EXPECT_EQ(s.row(10, 6, 10), "○\t床:A\t2*3\t\t6.00");
    EXPECT_EQ(s.row(11, 6, 10), "\t\t小計\t\t6.00");
    EXPECT_EQ(s.send.CopyColSpan, 0);
    s.at(20, 6);
    s.send.Paste();
    EXPECT_EQ(s.row(20, 6, 10), "\t\t\t\t");
    // A range that would reach past the last column or row is refused.
    s.at(1, 1, 2, 6);
    s.send.Copy();
    s.at(10, 23);
    s.send.Paste();
    EXPECT_EQ(s.row(10, 23, 27), "\t\t\t\t");
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, "処理できません");
    s.at(1, 1, 2, 5);
    s.send.Copy();
    s.at(1000, 1);
    s.send.Paste();
    EXPECT_EQ(script.messages.size(), 2);
    EXPECT_EQ(s.row(1000, 1, 5), "\t\t\t\t");

    // Delete asks; Cancel keeps, OK empties a range; a single cell or an upward
    // selection is not emptied.
    script.clear();
    script.answer(MsgAnswer::Cancel);
    s.at(10, 6, 11, 10);
    s.send.Delete();
    EXPECT_EQ(script.messages[0].text, "削除します。");
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(s.row(10, 6, 10), "○\t床:A\t2*3\t\t6.00");
    s.at(10, 7);
    s.send.Delete();
    EXPECT_EQ(s.row(10, 6, 10), "○\t床:A\t2*3\t\t6.00");
    s.at(11, 10, 10, 6);
    s.send.Delete();
    EXPECT_EQ(s.row(10, 6, 10), "○\t床:A\t2*3\t\t6.00");
    s.at(10, 6, 11, 10);
    s.send.Delete();
    EXPECT_EQ(s.row(10, 6, 10), "\t\t\t\t");
    EXPECT_EQ(s.row(11, 6, 10), "\t\t\t\t");
}

TEST(SuryoSendSheet, RowShiftsMoveOnlyTheirBlock)
{
    MessageScript script;
    Sheet s;
    for (int r = 1; r <= 1000; ++r) {
        s.sheet.setTextMatrix(r, 1, QStringLiteral("a%1").arg(r));
        s.sheet.setTextMatrix(r, 6, QStringLiteral("b%1").arg(r));
    }
    s.at(3, 1);
    s.send.ShiftSendRows(false);
    EXPECT_EQ(s.sheet.row(), 4);
    EXPECT_EQ(s.sheet.textMatrix(3, 1), "");
    EXPECT_EQ(s.sheet.textMatrix(4, 1), "a3");
    EXPECT_EQ(s.sheet.textMatrix(999, 1), "a998");
    EXPECT_EQ(s.sheet.textMatrix(1000, 1), "a1000");
    EXPECT_EQ(s.sheet.textMatrix(3, 6), "b3");
    EXPECT_EQ(s.buffer.textMatrix(1, 0), "a3");
    // "↑" removes the empty row again.
    s.send.ShiftSendRows(true);
    EXPECT_EQ(s.sheet.row(), 3);
    EXPECT_EQ(s.sheet.textMatrix(3, 1), "a3");
    EXPECT_EQ(s.sheet.textMatrix(998, 1), "a998");
    EXPECT_EQ(s.sheet.textMatrix(999, 1), "a1000");
    EXPECT_EQ(s.sheet.textMatrix(1000, 1), "a1000");
    // With text above in the block: refused, even though other blocks are empty there.
    s.sheet.setTextMatrix(2, 6, QString());
    s.at(3, 1);
    s.send.ShiftSendRows(true);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, "入力があります。");
    EXPECT_EQ(s.sheet.textMatrix(3, 1), "a3");
    // Row 1 and non-marker columns do nothing.
    s.at(1, 6);
    s.send.ShiftSendRows(true);
    s.at(3, 2);
    s.send.ShiftSendRows(false);
    EXPECT_EQ(s.sheet.textMatrix(3, 1), "a3");
    EXPECT_EQ(script.messages.size(), 1);
}

TEST(SuryoSendSheet, SubtotalsAndTheirMarks)
{
    MessageScript script;
    Sheet s;
    s.send.FillSendSheet(16, TwoItemsThreeTerms());
    // After an import the subtotal gives the group's total again, the deduction subtracted.
    s.sheet.setTextMatrix(5, 17, QString());
    s.at(5, 17);
    s.send.Subtotal();
    EXPECT_EQ(s.sheet.textMatrix(5, 17), "13.76");
    // A subtotal right under another one gives 0.00.
    s.at(6, 15);
    s.send.SubtotalMark();
    EXPECT_EQ(s.sheet.textMatrix(6, 15), "小計");
    s.at(6, 17);
    s.send.Subtotal();
    EXPECT_EQ(s.sheet.textMatrix(6, 17), "0.00");
    // The mark toggles; elsewhere it is refused.
    s.at(6, 15);
    s.send.SubtotalMark();
    EXPECT_EQ(s.sheet.textMatrix(6, 15), "");
    EXPECT_TRUE(script.messages.isEmpty());
    s.at(2, 15);
    s.send.SubtotalMark();  // holds a formula
    s.at(2, 17);
    s.send.SubtotalMark();  // not a formula column
    s.at(2, 17);
    s.send.Subtotal();      // no "小計" two columns left
    s.at(2, 1);
    s.send.Subtotal();      // no column two to the left
    ASSERT_EQ(script.messages.size(), 4);
    for (const RecordedMessage& m : script.messages) {
        EXPECT_EQ(m.text, "処理できません");
        EXPECT_EQ(m.title, "確認");
    }
}

TEST(SuryoSendSheet, LeftOutTermsCarryNoValueAndLargeSubtotalsAreExactAndWhole)
{
    MessageScript script;
    Sheet s;
    // The first term of the group is one the totals leave out, marked as the list shows it:
    // its formula goes into the sheet, its value does not, so the sheet adds up to the
    // group's total.
    QList<SuryoListLine> lines{
        L(QStringLiteral("軽鉄下地:65形"), QStringLiteral("+"), QStringLiteral("※10.00*100000000000000000.00"),
          QStringLiteral("※1000000000000000000.00")),
        L(QString(), QStringLiteral("+"), QStringLiteral("9999999.99*99980001"), QStringLiteral("999800009000199.99")),
        L(QString(), QStringLiteral("+"), QStringLiteral("0.01"), QStringLiteral("0.01")),
        Total(QStringLiteral("999800009000200.00"))};
    lines[0].LeftOut = true;
    ASSERT_TRUE(s.send.FillSendSheet(13, lines));
    EXPECT_EQ(s.row(1, 1, 5), "○\t軽鉄下地:65形\t※10.00*100000000000000000.00\t\t");
    EXPECT_EQ(s.row(2, 1, 5), "\t\t9999999.99*99980001\t\t999800009000199.99");
    EXPECT_EQ(s.row(4, 1, 5), "\t\t小計\t\t999800009000200.00");
    // "小計計算" adds exactly; every value shows whole in its widened column.
    s.sheet.setTextMatrix(4, 5, QString());
    s.at(4, 5);
    s.send.Subtotal();
    EXPECT_EQ(s.sheet.textMatrix(4, 5), "999800009000200.00");
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(s.sheet.cellLines(r, 5), QStringList{s.sheet.textMatrix(r, 5)}) << r;
    EXPECT_GT(s.sheet.colWidth(5), 850);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SuryoSendSheet, ImportOfACompartmentFromTheWindow)
{
    tvtest::TestRoot root;
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("quantity/sample/") + QLatin1String(f)));
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"),
                    tvtest::Fixture(QStringLiteral("quantity/sample/KoumokuData.ini")));
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_TRUE(LoadSaveZumenName(0));
    CurKind = kKindNaisou;
    MessageScript script;
    SuryoForm f(nullptr, 13, QStringLiteral("2"));
    EXPECT_TRUE(f.MoxFrame->isHidden());
    EXPECT_TRUE(f.CmdGd[7]->isHidden());
    f.TitleGd_MouseUp(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(f.CmdGd[7]->isHidden());
    f.TitleGd_MouseUp(Qt::ControlModifier);
    EXPECT_FALSE(f.CmdGd[7]->isHidden());
    f.KukakuNameList_MouseDown();
    f.KukakuNameList->setCurrentRow(0, QItemSelectionModel::Toggle);
    f.CmdGd_Click(7);
    EXPECT_FALSE(f.MoxFrame->isHidden());
    // While the frame shows, the compartment list ignores clicks.
    const int rows = f.HyojiGrid->rows();
    f.KukakuNameList->setCurrentRow(0, QItemSelectionModel::Toggle);
    EXPECT_EQ(f.HyojiGrid->rows(), rows);
    f.KukakuNameList->setCurrentRow(0, QItemSelectionModel::Toggle);

    f.CmdGd_Click(6);
    const Grid& g = *f.SendMoxAllGrid;
    // 2:倉庫: its floor and the other parts of the compartment (9, 7 and 10) in their blocks.
    EXPECT_EQ(g.textMatrix(1, 1), "○");
    EXPECT_EQ(g.textMatrix(1, 2), "フローリング:t12");
    EXPECT_EQ(g.textMatrix(2, 2), "構造用合板:t12");
    EXPECT_EQ(g.textMatrix(2, 3), "4.00*3.00/2");
    EXPECT_EQ(g.textMatrix(3, 3), "小計");
    EXPECT_EQ(g.textMatrix(1, 24), "土間コンクリート:Fc21");
    const QString first = g.clipText(1, 1, 1000, 27);
    f.CmdGd_Click(6);
    EXPECT_EQ(g.clipText(1, 1, 1000, 27), first);
    // Ctrl on "↑" shows the buffer; the click still runs.
    f.CmdGd10_MouseUp(Qt::ControlModifier);
    EXPECT_FALSE(f.CopyGrid->isHidden());
    f.CmdGd_Click(8);
    EXPECT_EQ(g.clipText(1, 1, 1000, 27), f.SendMoxAllGrid->clipText(1, 1, 1000, 27));
    EXPECT_TRUE(g.textMatrix(1, 2).isEmpty());
    EXPECT_EQ(g.textMatrix(7, 0), "7");
    EXPECT_TRUE(script.messages.isEmpty());

    // The floor element counted "-5", a count the totals can't multiply by: its term is
    // listed behind "※" without a value, its subtotal without it; the other parts as ever.
    MainDList[FindKukakuIndex(QStringLiteral("2:倉庫"))].Areas[0].Kasyo = QStringLiteral("-5");
    f.CmdGd_Click(6);
    EXPECT_EQ(g.textMatrix(2, 2), "構造用合板:t12");
    EXPECT_EQ(g.textMatrix(2, 3), "※4.00*3.00/2");
    EXPECT_EQ(g.textMatrix(2, 5), "");
    EXPECT_EQ(g.textMatrix(3, 3), "小計");
    EXPECT_EQ(g.textMatrix(3, 5), "0.00");
    EXPECT_EQ(g.textMatrix(1, 24), "土間コンクリート:Fc21");
    EXPECT_FALSE(g.clipText(1, 6, 1000, 27).contains("※"));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.endsWith("の区画「倉庫」の床（要素1）")) << script.messages[0].text.toStdString();
}

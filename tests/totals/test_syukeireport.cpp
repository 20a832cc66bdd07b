// The printed part totals: page cutting in rows and columns, frame, headings, label,
// first-page-only texts, wrapped item names, and the run through the print dialog with
// its refusals.
#include "common/pagecheck.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "reports/pagemodel.h"
#include "reports/printoutform.h"
#include "reports/printoutput.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/zumen.h"
#include "totals/syukeiform.h"
#include "totals/syukeireport.h"
#include "totals/syukeitable.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

// Lets gtest print QString values as quoted UTF-8 text in its failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// A table of rows x cols quantity cells; cell (r, c) holds "r.c".
void Table(Grid& g, int rows, int cols)
{
    // Columns 0 to 2 are the left block; quantity columns start at 3, and data rows are filled
    // from grid row 5 on.
    SetUpSyukeiTable(g);
    g.setCols(3 + cols);
    for (int c = 3; c < 3 + cols; ++c) {
        // The trailing spaces check that column numbers print trimmed.
        g.setTextMatrix(0, c, QString::number(c - 2) + QStringLiteral("        "));
        g.setTextMatrix(1, c, QStringLiteral("内装"));
        g.setTextMatrix(2, c, QStringLiteral("item%1").arg(c));
        // Row 3 holds the totals, "c.00" for column c, but column 4 is left empty to check that an
        // empty total prints nothing.
        g.setTextMatrix(3, c, c == 4 ? QString() : QStringLiteral("%1.00").arg(c));
    }
    for (int r = 0; r < rows; ++r) {
        // Names get spaces on both sides to check trimming; each row's multiplier is "1".
        AddSyukeiRow(g, QStringLiteral("  1:室%1 ").arg(r + 5), QStringLiteral("1"));
        for (int c = 3; c < 3 + cols; ++c)
            g.setTextMatrix(r + 5, c, QStringLiteral("%1.%2").arg(r + 5).arg(c));
    }
}

// One line per "|" in the text.
QStringList SplitWrap(const QString& text, double, const QString&) { return text.split(QLatin1Char('|')); }

QList<PrintPage> Pages(const Grid& g, const PrintOptions& options = {})
{
    // Every character measures 100, so a text's width is 100 times its length: "5.3" is 300 wide.
    PageModel page([](const QString& t, int) { return 100.0 * t.size(); });
    PrintSyukeiPages(page, g, QStringLiteral("壁"), options, QStringLiteral("現場"), SplitWrap);
    return page.pages();
}

QString LabelOf(const PrintPage& p)
{
    // Gives the first text containing "(Page", or an empty string when a page has none.
    for (const QString& t : p.texts())
        if (t.contains(QStringLiteral("(Page")))
            return t;
    return {};
}

} // namespace

TEST(SyukeiReport, PagesOfRowsAndColumns)
{
    Grid g;
    Table(g, 30, 9);
    const QList<PrintPage> pages = Pages(g);
    // 29 rows per row page and 8 columns per column page: rows 5 to 34 make two row pages and
    // columns 3 to 11 make two column pages, so 2 x 2 = 4.
    ASSERT_EQ(pages.size(), 4);
    // Row pages outside, column pages inside.
    EXPECT_EQ(LabelOf(pages[0]), "壁  集計   (Page1-1)");
    EXPECT_EQ(LabelOf(pages[1]), "壁  集計   (Page1-2)");
    EXPECT_EQ(LabelOf(pages[2]), "壁  集計   (Page2-1)");
    EXPECT_EQ(LabelOf(pages[3]), "壁  集計   (Page2-2)");
    for (const PrintPage& p : pages) {
        // Frame 4, bands 4, row rules 28, left block 2, column rules 7.
        EXPECT_EQ(p.lines().size(), 45);
        for (const char* head : {"工種", "項目名", "区画名称・図面名"})
            EXPECT_NE(p.findText(QString::fromUtf8(head)), nullptr) << head;
    }
    // "倍数" on the first page only; totals on the first row page only, an empty total
    // prints as nothing.
    EXPECT_NE(pages[0].findText(QStringLiteral("倍数")), nullptr);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(pages[i].findText(QStringLiteral("倍数")), nullptr);
    EXPECT_NE(pages[0].findText(QStringLiteral("3.00")), nullptr);
    // Column 11's total "11.00" is on the second column page of the first row page, and no total
    // appears on the second row page.
    EXPECT_NE(pages[1].findText(QStringLiteral("11.00")), nullptr);
    EXPECT_EQ(pages[2].findText(QStringLiteral("3.00")), nullptr);
    // Column numbers and work types on every page, trimmed.
    EXPECT_NE(pages[3].findText(QStringLiteral("9")), nullptr);
    EXPECT_NE(pages[3].findText(QStringLiteral("item11")), nullptr);
    EXPECT_EQ(pages[3].findText(QStringLiteral("item10")), nullptr);
    // Rows 5 to 33 on the first row page, row 34 alone on the second, names repeated on
    // the column pages and trimmed.
    EXPECT_NE(pages[0].findText(QStringLiteral("1:室33")), nullptr);
    EXPECT_EQ(pages[0].findText(QStringLiteral("1:室34")), nullptr);
    EXPECT_NE(pages[1].findText(QStringLiteral("1:室5")), nullptr);
    EXPECT_NE(pages[2].findText(QStringLiteral("1:室34")), nullptr);
    EXPECT_EQ(pages[2].findText(QStringLiteral("1:室5")), nullptr);
    EXPECT_NE(pages[3].findText(QStringLiteral("34.11")), nullptr);
    EXPECT_EQ(pages[1].findText(QStringLiteral("5.10")), nullptr);
    // Rows lie 4.5 mm apart; a cell ends 2 mm inside its column's right edge.
    const PageItem* a = pages[0].findText(QStringLiteral("1:室5"));
    const PageItem* b = pages[0].findText(QStringLiteral("1:室6"));
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(b->y - a->y, 4.5 * kTwipsPerMm, 1.0);
    const PageItem* cell = pages[0].findText(QStringLiteral("5.3"));
    ASSERT_TRUE(cell);
    // x + 300 is the right end of "5.3", whose width is three characters at 100 each.
    EXPECT_NEAR(cell->x + 300, (23 + 50 + 23.5 - kTextShiftX) * kTwipsPerMm, 1.0);
    EXPECT_EQ(cell->size, 8);
    // A row's quantity cells share its name's baseline.
    EXPECT_EQ(a->y, cell->y);
}

TEST(SyukeiReport, PageCountsAndWrappedItems)
{
    const struct {
        int rows, cols, pages;
    } cases[] = {{29, 8, 1}, {30, 8, 2}, {58, 8, 2}, {59, 8, 3}, {1, 9, 2}, {0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Grid g;
        Table(g, c.rows, c.cols);
        EXPECT_EQ(Pages(g).size(), c.pages);
    }
    // Seven lines print six, the sixth marked; six print as they are.
    Grid g;
    Table(g, 1, 2);
    // SplitWrap turns these into seven and six lines.
    g.setTextMatrix(2, 3, QStringLiteral("a|b|c|d|e|f|g"));
    g.setTextMatrix(2, 4, QStringLiteral("A|B|C|D|E|F"));
    const PrintPage p = Pages(g).value(0);
    EXPECT_NE(p.findText(QStringLiteral("f～")), nullptr);
    EXPECT_EQ(p.findText(QStringLiteral("g")), nullptr);
    EXPECT_NE(p.findText(QStringLiteral("F")), nullptr);
    EXPECT_EQ(p.findText(QStringLiteral("F～")), nullptr);
    const PageItem* first = p.findText(QStringLiteral("a"));
    const PageItem* second = p.findText(QStringLiteral("b"));
    ASSERT_TRUE(first && second);
    // Wrapped lines lie 3.6 mm apart, closer than the 4.5 mm between rows.
    EXPECT_NEAR(second->y - first->y, 3.6 * kTwipsPerMm, 1.0);
    // With the project name the label leads with it.
    PrintOptions withName;
    withName.WithProjectName = true;
    // The project name comes first, then spaces, then the usual label.
    EXPECT_EQ(LabelOf(Pages(g, withName).value(0)), "現場       壁  集計   (Page1-1)");
}

TEST(SyukeiReport, LongTextsStayInsideTheirCells)
{
    // A long name, multiplier, work type, item, total and quantity, measured in the print
    // font and wrapped by the dialog's own wrap.
    Grid g;
    Table(g, 2, 2);
    g.setTextMatrix(1, 3, QStringLiteral("内装仕上げ工事（間仕切り及び天井下地）"));
    g.setTextMatrix(2, 3, QStringLiteral("軽量鉄骨天井下地 野縁受け・野縁 シングルバー・ダブルバー組 @303 石膏ボード張り 12.5mm 二重張り 防火区画 1時間耐火"));
    g.setTextMatrix(3, 3, QStringLiteral("1234567890123456.00"));
    g.setTextMatrix(5, 0, QStringLiteral("  1:第一会議室及び応接室並びに北側廊下・階段室 "));
    g.setTextMatrix(5, 1, QStringLiteral("999999999"));
    g.setTextMatrix(5, 3, QStringLiteral("1234567890123456.00"));
    // With no measure given, the page measures texts in the real print font, and PrintSyukeiPages
    // uses its own wrap.
    PageModel page;
    PrintSyukeiPages(page, g, QStringLiteral("壁"), {}, QStringLiteral("現場"));
    ASSERT_EQ(page.pageCount(), 1);
    // The helper lists every text that overlaps a rule or another text; an empty list means none
    // do.
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(page.pages()), QStringList());
    // A text that fits stays: the short quantity right-aligned 23.5 mm into its column.
    const PageItem* qty = page.pages()[0].findText(QStringLiteral("6.4"));
    ASSERT_NE(qty, nullptr);
    EXPECT_EQ(qty->size, 8);
    // The text's right end is its start plus its width at size 8. It must equal column 4's start
    // (23 + 50 + 25.5 mm) plus 23.5 mm minus 3.5 mm, at 56.7 twips per mm.
    EXPECT_NEAR(qty->x + PrintTextWidth(qty->text, 8), (23 + 50 + 25.5 + 23.5 - 3.5) * 56.7, 0.5);
}

namespace {

struct SyukeiPrintRun : ::testing::Test {
    tvtest::TestRoot root;
    PrintCapture capture;
    MessageScript script;
    DialogScriptGuard guard;
    void SetUp() override
    {
        // The sample work file, the drawing names and the item list are copied in; the ASSERTs
        // stop the test if they fail to load.
        for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
            root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                            tvtest::Fixture(QStringLiteral("quantity/sample/") + QLatin1String(f)));
        root.writeBytes(QStringLiteral("List/KoumokuData.ini"),
                        tvtest::Fixture(QStringLiteral("quantity/sample/KoumokuData.ini")));
        ASSERT_TRUE(LoadMainData());
        ASSERT_TRUE(LoadSaveZumenName(0));
        capture.systemPrinters = {QStringLiteral("Office A")};
        capture.defaultPrinter = QStringLiteral("Office A");
        // The remembered printer is cleared before and after each test, so no test starts on
        // another's printer.
        LastPrinterName.clear();
    }
    void TearDown() override { LastPrinterName.clear(); }
    // Starts printing from the window; the dialog is answered with "印刷開始".
    void Print(SyukeiForm& f)
    {
        guard.add([](QDialog* d) {
            auto* p = qobject_cast<PrintOutForm*>(d);
            // Only a print dialog gets its button 1 clicked; any other dialog is just closed with
            // 0.
            if (p)
                p->CmdGd_Click(1);
            return 0;
        });
        f.CmdGd_Click(2);
    }
};

} // namespace

TEST_F(SyukeiPrintRun, RefusalsAndTheConfirmedRun)
{
    SyukeiForm f(nullptr);
    Print(f);
    // With no part chosen, printing is refused before any question or job.
    EXPECT_EQ(script.texts(), QStringList{"部位が選択されていません"});
    EXPECT_TRUE(capture.jobs.isEmpty());
    script.clear();
    f.BuiList->setCurrentRow(0);  // a part, but no compartment
    script.clear();
    Print(f);
    EXPECT_EQ(script.texts(), QStringList{"区画が選択されていません"});
    EXPECT_TRUE(capture.jobs.isEmpty());

    // After button 4 and choosing the first part again, the checks pass and the confirmation is
    // asked.
    f.CmdGd_Click(4);
    f.BuiList->setCurrentRow(0);
    script.clear();
    script.answer(MsgAnswer::Cancel);
    Print(f);
    EXPECT_EQ(script.texts(), QStringList{"床の集計結果を印刷します。"});
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(capture.jobs.isEmpty());

    script.clear();
    Print(f);
    // With the default answer the print goes ahead, and "終了" follows once the job is done.
    EXPECT_EQ(script.texts(), (QStringList{"床の集計結果を印刷します。", "終了"}));
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_EQ(capture.jobs[0].report, "部位別集計");
    ASSERT_EQ(capture.jobs[0].pages.size(), 1);
    const PrintPage& p = capture.jobs[0].pages[0];
    EXPECT_NE(p.findText(QStringLiteral("床  集計   (Page1-1)")), nullptr);
    // "3*2" and the two totals come from the sample work file.
    EXPECT_NE(p.findText(QStringLiteral("3*2")), nullptr);
    EXPECT_NE(p.findText(QStringLiteral("59.40")), nullptr);
    EXPECT_NE(p.findText(QStringLiteral("77.40")), nullptr);
}

TEST_F(SyukeiPrintRun, FittingsWithoutRowsPrintOneEmptyPage)
{
    SyukeiForm f(nullptr);
    // The fittings view has five heading rows and no data rows, yet printing needs no part or
    // compartment choice.
    f.BunruiOp_Click(2);
    ASSERT_EQ(f.HyojiGrid->rows(), 5);
    Print(f);
    EXPECT_EQ(script.texts(), (QStringList{"建具積算の集計結果を印刷します。", "終了"}));
    ASSERT_EQ(capture.jobs.size(), 1);
    ASSERT_EQ(capture.jobs[0].pages.size(), 1);
    const PrintPage& p = capture.jobs[0].pages[0];
    // The empty page still draws the full 45 rules.
    EXPECT_EQ(p.lines().size(), 45);
    EXPECT_NE(p.findText(QStringLiteral("建具積算  集計   (Page1-1)")), nullptr);
}

TEST_F(SyukeiPrintRun, PdfOfThePartTotals)
{
    // GTEST_FAIL ends the test here, so it fails rather than skips when the tool is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdftotext) are needed: scripts/setup.sh installs them";
    InstallFontSubstitutions();
    BukkenName = QStringLiteral("試験物件");
    // The PDF is written in the project's folder, which must exist.
    QDir().mkpath(root.path(QStringLiteral("Data/試験物件")));
    // With writeFiles set, the capture writes real files and fills pdfPath.
    capture.writeFiles = true;
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);
    f.BuiList->setCurrentRow(0);
    guard.add([](QDialog* d) {
        auto* p = qobject_cast<PrintOutForm*>(d);
        p->pCmb->setEditText(QStringLiteral("PDF"));
        p->CmdGd_Click(1);
        return 0;
    });
    f.CmdGd_Click(2);
    ASSERT_EQ(capture.jobs.size(), 1);
    const QString path = capture.jobs[0].pdfPath;
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The PDF must be converted within 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    // NFKC folds full-width and compatibility characters, so the expected texts are folded the
    // same way before comparing.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // simplified() turns each run of spaces into one, which is why the label is written with
    // single spaces here.
    for (const char* want : {"床 集計 (Page1-1)", "1:居室", "3*2", "59.40", "77.40", "フローリング:t12"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(want).normalized(QString::NormalizationForm_KC)))
            << want << "\n" << text.toStdString();
    BukkenName.clear();
}

TEST_F(SyukeiPrintRun, APdfThatCannotBeWrittenIsNotReportedAsDone)
{
    // A file where the project folder should be: the report cannot be written there.
    BukkenName = QStringLiteral("試験物件");
    // A plain file takes the project folder's path, so nothing can be written inside it.
    root.writeBytes(QStringLiteral("Data/試験物件"), QByteArray("x"));
    capture.writeFiles = true;
    SyukeiForm f(nullptr);
    f.CmdGd_Click(4);
    f.BuiList->setCurrentRow(0);
    script.clear();
    guard.add([](QDialog* d) {
        auto* p = qobject_cast<PrintOutForm*>(d);
        p->pCmb->setEditText(QStringLiteral("PDF"));
        p->CmdGd_Click(1);
        return 0;
    });
    f.CmdGd_Click(2);
    // Exactly two messages, the confirmation and the failure, with no "終了" after a PDF that was
    // not written.
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("床の集計結果を印刷します。"));
    EXPECT_TRUE(script.messages[1].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
    BukkenName.clear();
}

// The print settings, the page model, the print dialog and the print layer.
#include "common/oddtargets.h"
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/fonts.h"
#include "platform/labelbutton.h"
#include "platform/pathbox.h"
#include "platform/ui.h"
#include "reports/insatusetform.h"
#include "reports/pagemodel.h"
#include "reports/printoutform.h"
#include "reports/printoutput.h"
#include "reports/printsettings.h"
#include "store/globals.h"
#include "store/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Tests the print settings file and its dialog, the page model that places texts and lines in
// twips, text wrapping and page counts, the print dialog, and the PDF printer with its file naming
// and failure handling. PrintFixture gives each test a temporary root holding a project folder and
// a nine-line Printinfo.ini, a PrintCapture that offers two printers and records jobs, and a
// MessageScript that records messages. BukkenName, LastPrinterName and PrintKind are shared
// globals, so the fixture resets them around each test. A report is registered with RegisterReport
// under a PrintKind, and the dialog runs it when start (CmdGd_Click(1)) is pressed. The report
// then calls SetUpPrinter, draws into Page(), breaks pages and calls EndJob, which hands the pages
// to the capture or the PDF writer. PrintTo makes gtest show QString values as quoted UTF-8 in
// failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// Path of the settings file relative to the test root; every settings and dialog test reads or
// writes it here.
const QString kInfoRel = QStringLiteral("set/Printinfo.ini");

// Builds the exact bytes a settings file should hold from n UTF-8 lines through EncodeLines, so a
// test can compare the written file byte for byte, encoding and line ends included, and not just
// its parsed values.
QByteArray InfoBytes(const char* const* lines, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::fromUtf8(lines[i]);
    return EncodeLines(out);
}

// A fixed measure: every character 100 twips wide.
double Hundred(const QString& text) { return 100.0 * text.size(); }
// Same measure in the TextWidthFn form: the size argument is ignored, so "ABC" is 300 twips at any
// point size and the position arithmetic in the page model tests stays simple.
double HundredAt(const QString& text, int) { return 100.0 * text.size(); }

// A print job capture with a project open and a known set of printers.
struct PrintFixture : ::testing::Test {
    tvtest::TestRoot root;
    PrintCapture capture;
    MessageScript script;
    // The settings turn on the project name and the company name, centre the label and right-align
    // the company; the dialog tests below expect exactly these options back.
    void SetUp() override
    {
        InstallFontSubstitutions();
        BukkenName = QStringLiteral("試験物件");
        QDir().mkpath(root.path(QStringLiteral("Data/試験物件")));
        root.writeLines(kInfoRel, {"1", "1", "0", "False", "True", "False", "False", "True",
                                   QStringLiteral("株式会社 試験")});
        capture.systemPrinters = {QStringLiteral("Office A"), QStringLiteral("Office B")};
        // The default printer is the second one, so a test can tell the preselected printer from
        // the first in the list.
        capture.defaultPrinter = QStringLiteral("Office B");
        // The dialog offers the last printer name on its next opening, so a name left by an
        // earlier test would change which printer is preselected.
        LastPrinterName.clear();
        PrintKind = 0;
    }
    void TearDown() override
    {
        // Clearing the project name matters: PdfReportPath gives an empty path when no project is
        // open.
        LastPrinterName.clear();
        BukkenName.clear();
    }
};

} // namespace

// --- Print settings ----------------------------------------------------------------------

TEST(PrintSettings, ReadsTheNineLinesAndTheLaterTrueOfAGroupWins)
{
    // Line order of the file as these cases read it: 1 project name, 2 company name, 3 not checked
    // here, 4 and 5 label left and centre, 6 to 8 company left, centre and right, 9 company text.
    const struct {
        QStringList lines;
        bool project, company, left, centre, cLeft, cCentre, cRight;
        const char* text;
    } cases[] = {
        // As shipped.
        {{"1", "0", "0", "False", "True", "False", "False", "True", ""},
         true, false, false, true, false, false, true, ""},
        // Both label lines true: the centre wins; company left and centre: the centre wins.
        {{"0", "1", "7", "True", "True", "True", "True", "False", "A, B: C"},
         false, true, false, true, false, true, false, "A, B: C"},
        // Nothing chosen in either group.
        {{"0", "1", "0", "False", "False", "False", "False", "False", "社"},
         false, true, false, false, false, false, false, "社"},
        // A short file reads its missing lines as unset.
        {{"1", "1", "0", "True"}, true, true, true, false, false, false, false, ""},
    };
    // The joined lines name the failing case in the output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        const PrintOptions o = ParsePrintInfo(c.lines);
        EXPECT_EQ(o.WithProjectName, c.project);
        EXPECT_EQ(o.WithCompanyName, c.company);
        EXPECT_EQ(o.TitleLeft, c.left);
        EXPECT_EQ(o.TitleCentre, c.centre);
        EXPECT_EQ(o.CompanyLeft, c.cLeft);
        EXPECT_EQ(o.CompanyCentre, c.cCentre);
        EXPECT_EQ(o.CompanyRight, c.cRight);
        EXPECT_EQ(o.CompanyText, QString::fromUtf8(c.text));
        // No line of the file sets element numbers, so parsing leaves them off in every case.
        EXPECT_FALSE(o.WithElementNumbers);
    }
}

TEST(PrintSettings, DialogShowsTheFileAndEndWritesItBack)
{
    tvtest::TestRoot root;
    const char* lines[] = {"0", "1", "x", "True", "True", "False", "False", "False",
                           "  ㈱ 試験, 工務:店 "};
    root.writeBytes(kInfoRel, InfoBytes(lines, 9));
    InsatuSetForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("印刷設定"));
    PrintOptionPanel& p = form.Panel();
    EXPECT_FALSE(p.SentakuCh[0]->isChecked());
    EXPECT_TRUE(p.SentakuCh[1]->isChecked());
    EXPECT_FALSE(p.NamePosOp[0]->isChecked());
    // Both label lines are true and the centre wins, as in the parser, so only the second radio
    // button is on.
    EXPECT_TRUE(p.NamePosOp[1]->isChecked());
    for (QRadioButton* r : p.KaisyaNamePosOp)
        EXPECT_FALSE(r->isChecked());
    EXPECT_EQ(p.KaisyaNameTx->text(), QStringLiteral("  ㈱ 試験, 工務:店 "));

    // Unchanged: the same values, line 3 "0", the label group now written once.
    form.CmdGd_Click(0);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    const char* want[] = {"0", "1", "0", "False", "True", "False", "False", "False",
                          "  ㈱ 試験, 工務:店 "};
    EXPECT_EQ(root.readBytes(kInfoRel), InfoBytes(want, 9));

    // Changes made in the dialog are what the next opening shows.
    InsatuSetForm again(nullptr);
    // A second dialog reads the rewritten file; choosing the left label switches the centre off,
    // so the parse that follows sees TitleLeft alone.
    again.Panel().SentakuCh[0]->setChecked(true);
    again.Panel().NamePosOp[0]->setChecked(true);
    again.Panel().KaisyaNamePosOp[1]->setChecked(true);
    again.CmdGd_Click(0);
    const PrintOptions o = ParsePrintInfo(root.readLines(kInfoRel));
    EXPECT_TRUE(o.WithProjectName);
    EXPECT_TRUE(o.TitleLeft);
    EXPECT_FALSE(o.TitleCentre);
    EXPECT_TRUE(o.CompanyCentre);
}

TEST(PrintSettings, MissingFileOpensUnsetAndAFailedWriteKeepsTheDialogOpen)
{
    tvtest::TestRoot root;
    MessageScript script;
    InsatuSetForm form(nullptr);
    // A missing file raises no message; every control just starts unchecked.
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_FALSE(form.Panel().SentakuCh[0]->isChecked());
    EXPECT_FALSE(form.Panel().NamePosOp[0]->isChecked());
    EXPECT_FALSE(form.Panel().NamePosOp[1]->isChecked());

    // A folder where the file should be: the write fails, the dialog stays.
    QDir().mkpath(root.path(kInfoRel));
    form.CmdGd_Click(0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
    // On the failed write one message is shown and the dialog is not accepted, so the user can
    // retry or cancel.
    EXPECT_NE(form.result(), int(QDialog::Accepted));
}

// --- Page model -------------------------------------------------------------------------

TEST(PageModel, TextsAndLinesLandOnWholeTwipsAfterTheirShifts)
{
    PageModel page(HundredAt);
    // 300 twips wide: centred, left and right about x = 100 mm, y = 50 mm, 10 points.
    page.text(QStringLiteral("ABC"), 100, 50, 10, PrintAlign::Centre);
    page.text(QStringLiteral("ABC"), 100, 50, 10, PrintAlign::Left);
    page.text(QStringLiteral("ABC"), 100, 50, 10, PrintAlign::Right);
    page.setPenWidth(7);
    page.line(20, 23, 284, 23);
    ASSERT_EQ(page.pageCount(), 1);
    const QList<PageItem>& items = page.pages()[0].items;
    ASSERT_EQ(items.size(), 4);
    // x: 100 * 56.7 - shift - 3.5 * 56.7; y: 50 * 56.7 - 10 / 6 - 5 * 56.7.
    EXPECT_EQ(items[0].x, 5322);  // 5321.55
    // Left alignment keeps the anchor: 5670 - 198.45 = 5471.55, rounded to 5472. Centre takes off
    // half of the 300-twip width and right the whole of it.
    EXPECT_EQ(items[1].x, 5472);  // 5471.55
    EXPECT_EQ(items[2].x, 5172);  // 5171.55
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].y, 2550);  // 2549.83
        EXPECT_EQ(items[i].size, 10);
    }
    // Lines are not rounded to whole twips; like texts they shift 3.5 mm left, but only 2 mm up,
    // so y = 23 mm lands at 21 * 56.7.
    EXPECT_EQ(items[3].kind, PageItem::Kind::Line);
    EXPECT_DOUBLE_EQ(items[3].x1, 16.5 * 56.7);
    EXPECT_DOUBLE_EQ(items[3].y1, 21 * 56.7);
    EXPECT_DOUBLE_EQ(items[3].x2, 280.5 * 56.7);
    EXPECT_EQ(items[3].pen, 7);
    // A text printed at y has its top 3 mm above a line drawn at y.
    EXPECT_NEAR(items[0].y, (50 - 2) * 56.7 - 3 * 56.7, 2);
}

TEST(PageModel, SizesAreWholePointsAndAnEmptyTextOnlyMoves)
{
    // Halves round to the even whole point: 8.5 gives 8 and 7.5 also gives 8.
    EXPECT_EQ(WholePoints(8.5), 8);
    EXPECT_EQ(WholePoints(7.5), 8);
    EXPECT_EQ(WholePoints(9), 9);
    PageModel page(HundredAt);
    // An empty text opens no page but still moves the current position as a text would.
    page.text(QString(), 30, 40, 9, PrintAlign::Left);
    EXPECT_EQ(page.pageCount(), 0);
    EXPECT_EQ(page.currentX(), 1503);  // 30 * 56.7 - 198.45 = 1502.55
    EXPECT_EQ(page.currentY(), 1983);  // 40 * 56.7 - 1.5 - 283.5 = 1983
    // A size of 8.5 is printed at 8, by the same rounding.
    page.text(QStringLiteral("A"), 30, 40, 8.5, PrintAlign::Left);
    EXPECT_EQ(page.pages()[0].items[0].size, 8);
}

TEST(PageModel, PageBreaksGiveNoEmptySheets)
{
    PageModel page(HundredAt);
    // A break with nothing drawn adds no page.
    page.pageBreak();
    EXPECT_EQ(page.pageCount(), 0);
    page.text(QStringLiteral("1"), 10, 10, 9, PrintAlign::Left);
    page.pageBreak();
    page.text(QStringLiteral("2"), 10, 10, 9, PrintAlign::Left);
    // The last break closes page 2 and opens no third, empty page.
    page.pageBreak();
    EXPECT_EQ(page.pageCount(), 2);
    EXPECT_EQ(page.pages()[1].texts(), QStringList{QStringLiteral("2")});
}

TEST(PageModel, TitleAndCompanyFollowTheOptions)
{
    // The frame runs from 20 to 284 mm across, so its centre is at 152 mm: 152 * 56.7 - 198.45 -
    // 150 = 8269.95 gives the centred label's 8270.
    const double L = 20, T = 23, W = 264, H = 167;
    const struct {
        bool left, withCompany, cLeft, cCentre;
        int labelX;     // twips of the label's left edge
        int companyX;   // -1 when no company text
    } cases[] = {
        // label "LBL" 300 wide, company "CO" 200 wide.
        {true, false, false, false, 936, -1},           // 20 * 56.7 - 198.45
        {false, true, false, false, 8270, 15704},       // centred; company right-aligned
        {false, true, true, false, 8270, 936},          // company left
        {false, true, false, true, 8270, 8320},         // company centred
    };
    for (const auto& c : cases) {
        PrintOptions o;
        // TitleCentre stays false in every case, yet only the left option moves the label;
        // otherwise the label is centred.
        o.TitleLeft = c.left;
        // Without WithCompanyName the company text is not printed, even though CompanyText is set.
        o.WithCompanyName = c.withCompany;
        o.CompanyLeft = c.cLeft;
        o.CompanyCentre = c.cCentre;
        o.CompanyText = QStringLiteral("CO");
        PageModel page(HundredAt);
        page.titleFooter(QStringLiteral("LBL"), L, T, W, H, 2, 4, o);
        const PrintPage& p = page.pages()[0];
        const PageItem* label = p.findText(QStringLiteral("LBL"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x, c.labelX);
        EXPECT_EQ(label->size, 11);
        EXPECT_EQ(label->y, 905);  // 21 * 56.7 - 11 / 6 - 5 * 56.7 = 905.37
        const PageItem* company = p.findText(QStringLiteral("CO"));
        if (c.companyX < 0) {
            EXPECT_EQ(company, nullptr);
        } else {
            ASSERT_NE(company, nullptr);
            EXPECT_EQ(company->x, c.companyX);
        }
    }
}

// A measure that scales with the size: every character one em (20 twips a point) wide,
// a half-width character (a Latin letter, a blank, a half-width kana) half of that.
double EmAt(const QString& text, int size)
{
    // For example, "アイウエ" at 8 points is 4 * 160 = 640 twips, and "ｶﾞ" at 6 points is 2 * 60 =
    // 120.
    double w = 0;
    for (const QChar ch : text)
        w += (ch.unicode() < 0x100 || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F)) ? 10.0 * size
                                                                                          : 20.0 * size;
    return w;
}

TEST(PageModel, ATooWideTextIsDrawnSmallerThenCutWithAnEllipsis)
{
    // How the cases fall out: at 639 twips, 7 points gives 4 * 140 = 560 and fits. At 479, even 6
    // points needs 480, so the text is cut: "アイ…" is 3 * 120 = 360, while "アイウ…" is 480. "…"
    // counts as full width.
    const struct {
        const char* text;
        int size;
        double width;
        const char* shown;
        int shownSize;
    } cases[] = {
        {"アイウエ", 8, 640, "アイウエ", 8},   // fits exactly: unchanged
        {"アイウエ", 8, 639, "アイウエ", 7},   // slightly too wide: one point smaller
        {"アイウエ", 8, 500, "アイウエ", 6},   // two points smaller
        {"アイウエ", 8, 479, "アイ…", 6},      // too wide at 6 points: its beginning and "…"
        {"アイウエオカキク", 8, 600, "アイウエ…", 6},
        // No blanks before the mark.
        {"アイ　ウエオカ", 8, 490, "アイ…", 6},
        {"AB CDEFGHIJ", 8, 280, "AB…", 6},
        // A sound mark is never parted from its letter.
        {"ｶﾞｷﾞｸﾞｹﾞ", 8, 360, "ｶﾞｷﾞ…", 6},
        {"ｶﾞｷﾞｸﾞｹﾞ", 8, 330, "ｶﾞ…", 6},
        // Room for the mark only; then for nothing.
        {"アイウエ", 8, 120, "…", 6},
        {"アイウエ", 8, 119, "", 6},
        // Asked below the smallest size: cut at the size asked.
        {"アイウエ", 5, 300, "アイ…", 5},
        {"", 8, 0, "", 8},
    };
    // The text and width name the failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        // The measure is passed in, so the fitting follows EmAt's widths and not a screen font.
        const FittedText f = FitTextToWidth(QString::fromUtf8(c.text), c.size, c.width, EmAt);
        EXPECT_EQ(f.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(f.size, c.shownSize);
    }
    // The smallest size fitting shrinks to; below it the text is cut and not shrunk further.
    EXPECT_EQ(kMinFitTextSize, 6);
}

TEST(PageModel, ACellTextThatFitsPrintsAsATextWouldAndAWiderOneStaysInItsCell)
{
    // The cell from 50 to 70 mm: 2636.55 to 3770.55 twips after the shift; the gap 28.35.
    const double cellL = 50, cellR = 70;
    // The cell edges after the 3.5 mm shift: 46.5 * 56.7 = 2636.55 and 66.5 * 56.7 = 3770.55. The
    // gap of 28.35 twips is half a millimetre.
    const double l = (cellL - 3.5) * 56.7, r = (cellR - 3.5) * 56.7;
    const struct {
        const char* text;
        double x;
        PrintAlign align;
        bool same;   // printed exactly as text() prints it
        const char* shown;
        int size;
    } cases[] = {
        // Fits: 960 and 1120 twips at 8 points.
        {"アイウエオカ", 51, PrintAlign::Left, true, "アイウエオカ", 8},
        {"アイウエオカキ", 60, PrintAlign::Centre, true, "アイウエオカキ", 8},
        // Ends on the right edge.
        {"アイウエオカキ", 70, PrintAlign::Right, true, "アイウエオカキ", 8},
        // Blanks past the edge print nothing: still inside.
        {"アイウエオカ          ", 51, PrintAlign::Left, true, "アイウエオカ          ", 8},
        // Slightly too wide: smaller, aligned about x as before.
        {"アイウエオカキ", 51, PrintAlign::Left, false, "アイウエオカキ", 7},
        {"アイウエオカキ", 69, PrintAlign::Right, false, "アイウエオカキ", 7},
        {"アイウエオカキA", 60, PrintAlign::Centre, false, "アイウエオカキA", 7},
        // Blanks dropped before fitting.
        {"  アイウエオカキ", 51, PrintAlign::Left, false, "アイウエオカキ", 7},
        // Far too wide: the smallest size, cut.
        {"アイウエオカキクケコサシスセソ", 51, PrintAlign::Left, false, "アイウエオカキ…", 6},
        {"アイウエオカキクケコサシスセソ", 60, PrintAlign::Centre, false, "アイウエオカキ…", 6},
    };
    // Each text goes through both text() and cellText(), so a text that fits can be checked to
    // land exactly where text() puts it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x));
        const QString text = QString::fromUtf8(c.text);
        PageModel plain(EmAt);
        plain.text(text, c.x, 40, 7.5, c.align);
        PageModel page(EmAt);
        page.cellText(text, c.x, 40, 7.5, c.align, cellL, cellR);
        ASSERT_EQ(page.pageCount(), 1);
        ASSERT_EQ(page.pages()[0].items.size(), 1);
        const PageItem& item = page.pages()[0].items[0];
        EXPECT_EQ(item.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(item.size, c.size);
        const PageItem& before = plain.pages()[0].items[0];
        if (c.same) {
            EXPECT_EQ(item.x, before.x);
            EXPECT_EQ(item.y, before.y);
            continue;
        }
        // Inside the cell, the gap short of the edge it would have crossed.
        const double w = EmAt(TrimSpaces(item.text), item.size);
        EXPECT_GE(item.x, l);
        EXPECT_LE(item.x + w, r);
        // The shrunk text keeps its alignment about the anchor x, to within half a twip.
        const double anchor = (c.x - 3.5) * 56.7;
        if (c.align == PrintAlign::Left)
            EXPECT_NEAR(item.x, anchor, 0.5);
        else if (c.align == PrintAlign::Right)
            EXPECT_NEAR(item.x + w, anchor, 0.5);
        else
            EXPECT_NEAR(item.x + w / 2, anchor, 0.5);
        // A shrunk or cut text also stays at least the gap inside the right edge.
        EXPECT_LE(item.x + w, r - 28.35 + 0.5);
        // On the baseline of the size asked: a smaller text starts lower.
        EXPECT_GT(item.y, before.y);
        // The current position is left at the item as placed, not at the position asked.
        EXPECT_EQ(page.currentX(), item.x);
        EXPECT_EQ(page.currentY(), item.y);
    }

    // A label and a company name longer than the frame is wide stay within its width.
    PrintOptions o;
    o.WithCompanyName = true;
    // Sixty full-width letters are far wider than the 100 mm frame at any size, so both the label
    // and the company text must be cut.
    o.CompanyText = QString(60, QChar(0x30A2));
    PageModel page(EmAt);
    page.titleFooter(QString(60, QChar(0x30A4)), 20, 23, 100, 100, 2, 4, o);
    // Only the label and the company text are drawn: titleFooter draws no rule here.
    ASSERT_EQ(page.pages()[0].items.size(), 2);
    for (const PageItem& item : page.pages()[0].items) {
        EXPECT_TRUE(item.text.endsWith(QStringLiteral("…"))) << item.text.toStdString();
        EXPECT_GE(item.x, (20 - 3.5) * 56.7 - 0.5);
        EXPECT_LE(item.x + EmAt(item.text, item.size), (120 - 3.5) * 56.7 + 0.5);
    }
}

// --- Wrap and page counts -----------------------------------------------------------------

TEST(PrintWrap, CutsItemTextsPadsOneLinersAndKeepsSoundMarksOnTheirLine)
{
    // With Hundred each letter is 100 twips: at 250, "アイ" is 200 and fits, but a third letter
    // would make 300. A one-line result gets blanks until it is wider than the width: "ア" plus two
    // blanks is 300 > 250, while one blank gives 200. An empty text gives three blanks.
    const struct {
        const char* text;
        double width;
        QStringList lines;
    } cases[] = {
        {"アイウエオ", 250, {"アイ", "ウエ", "オ"}},
        // A sound mark is appended even when it makes the line too wide.
        {"アイﾞウ", 200, {"アイﾞ", "ウ"}},
        {"ガﾟﾞキ", 100, {"ガﾟﾞ", "キ"}},
        // One line: padded until wider than the width.
        {"ア", 250, {"ア  "}},
        {"ア\n", 250, {"ア  "}},
        {"", 250, {"   "}},
    };
    // The source text names the failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapRowText(QString::fromUtf8(c.text), c.width, Hundred), c.lines);
    }
    // At most 51 blanks.
    EXPECT_EQ(WrapRowText(QStringLiteral("ア"), 1e9, Hundred),
              QStringList{QStringLiteral("ア") + QString(51, QLatin1Char(' '))});
}

TEST(PrintWrap, OtherMarksGiveOneTrimmedLine)
{
    // Marks "1" and "計" give their text back as one trimmed line, with no padding.
    EXPECT_EQ(WrapPrintText(QStringLiteral("  3.50*2.40= 8.40 "), 3200, QStringLiteral("1")),
              QStringList{QStringLiteral("3.50*2.40= 8.40")});
    EXPECT_EQ(WrapPrintText(QStringLiteral(" 小計   6.60"), 3200, QStringLiteral("計")),
              QStringList{QStringLiteral("小計   6.60")});
    // Item marks wrap with the screen font: a short text comes back padded, just wider.
    for (const char* mark : {"○", "Koumoku", "Kousyu"}) {
        const QStringList lines = WrapPrintText(QStringLiteral("ボード"), 1000, QString::fromUtf8(mark));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ボード ")));
        EXPECT_GT(ScreenTextWidth(lines[0]), 1000);
        EXPECT_LE(ScreenTextWidth(lines[0].chopped(1)), 1000);
    }
    // Sixty full-width letters need more than one line, and every line stays within the width.
    const QStringList longText =
        WrapPrintText(QString(60, QChar(0x58F0)), 3200, QStringLiteral("○"));
    ASSERT_GT(longText.size(), 1);
    for (const QString& l : longText)
        EXPECT_LE(ScreenTextWidth(l), 3200);
}

TEST(PrintPages, CountsColumnAndRowPagesOfTheTwoGridReports)
{
    const struct {
        // Each case gives the report kind, the quantity columns, the data rows, and the column and
        // row page counts expected.
        int kind, quantityCols, dataRows, colPages, rowPages;
    } cases[] = {
        {1, 16, 1, 2, 1}, {1, 17, 1, 3, 1}, {1, 8, 29, 1, 1}, {1, 8, 30, 1, 2},
        {1, 9, 59, 2, 3}, {1, 0, 0, 1, 1},  {3, 0, 30, 4, 1}, {3, 0, 31, 4, 2},
        {3, 0, 0, 4, 1},  {0, 40, 90, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.quantityCols << " " << c.dataRows);
        // Kind 1 grids start their data at column 3 and row 5, the others at column 6 and row 2,
        // so the counts passed are totals including the heading rows and columns.
        const int firstCol = c.kind == 1 ? 3 : 6;
        const int firstRow = c.kind == 1 ? 5 : 2;
        const PrintPageCounts n =
            CountPrintPages(c.kind, firstRow + c.dataRows, firstCol + c.quantityCols);
        EXPECT_EQ(n.columnPages, c.colPages);
        EXPECT_EQ(n.rowPages, c.rowPages);
    }
}

// --- Print dialog ---------------------------------------------------------------------------

TEST_F(PrintFixture, OffersThePrintersAndTheEntriesOfTheCalculationSheet)
{
    PrintKind = 0;
    // Kind 0 shows the entry list, here filled from the two entries passed in.
    PrintOutForm form(nullptr, {QStringLiteral("1:居間"), QStringLiteral("1:台所")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("印刷"));
    QStringList printers;
    for (int i = 0; i < form.pCmb->count(); ++i)
        printers << form.pCmb->itemText(i);
    // The system printers come first, in their order, and "PDF" is always added last.
    EXPECT_EQ(printers, (QStringList{QStringLiteral("Office A"), QStringLiteral("Office B"),
                                     QStringLiteral("PDF")}));
    EXPECT_EQ(form.pCmb->currentText(), QStringLiteral("Office B"));
    EXPECT_FALSE(form.SyoriFrame->isHidden());
    ASSERT_EQ(form.SentakuList->count(), 2);
    EXPECT_TRUE(form.SelectedEntries().isEmpty());
    // Button 2 selects every entry and button 3 clears the selection and the current item.
    form.CmdGd_Click(2);
    EXPECT_EQ(form.SelectedEntries().size(), 2);
    form.CmdGd_Click(3);
    EXPECT_TRUE(form.SelectedEntries().isEmpty());
    EXPECT_EQ(form.SentakuList->currentItem(), nullptr);

    // The options are loaded into controls outside the visible area.
    const PrintOptions o = form.Options();
    EXPECT_TRUE(o.WithProjectName);
    EXPECT_TRUE(o.WithCompanyName);
    EXPECT_TRUE(o.TitleCentre);
    EXPECT_TRUE(o.CompanyRight);
    EXPECT_EQ(o.CompanyText, QStringLiteral("株式会社 試験"));
    EXPECT_FALSE(o.WithElementNumbers);
    // The options frame is loaded but placed past the window's right edge, so it is not seen.
    EXPECT_GE(form.PrintFrame->x(), form.width());
    EXPECT_GE(form.Panel().SentakuCh[2]->x(), form.SyoriFrame->width());

    // Kind 2 hides the entry list and the window is laid out shorter.
    PrintKind = 2;
    PrintOutForm other(nullptr);
    EXPECT_TRUE(other.SyoriFrame->isHidden());
    EXPECT_LT(other.height(), form.height());
}

TEST_F(PrintFixture, AnUnknownPrinterIsRefusedAndTheTypedTextIsKept)
{
    int runs = 0;
    // The counter shows whether the registered report ran.
    RegisterReport(2, QStringLiteral("試験"), [&](PrintOutForm&) { ++runs; });
    PrintKind = 2;
    {
        PrintOutForm form(nullptr);
        form.pCmb->setEditText(QStringLiteral("Nowhere"));
        // Start with a name not among the printers shows the refusal, runs nothing, and leaves the
        // dialog open.
        form.CmdGd_Click(1);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("プリンターが見つかりません。印刷できません。"));
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(form.result(), 0);
        // End closes the dialog, yet the typed name is kept as the last printer.
        form.CmdGd_Click(0);
    }
    EXPECT_EQ(LastPrinterName, QStringLiteral("Nowhere"));
    {
        // The next opening offers the text it was closed with; a real choice prints.
        PrintOutForm form(nullptr);
        EXPECT_EQ(form.pCmb->currentText(), QStringLiteral("Nowhere"));
        form.pCmb->setEditText(QStringLiteral("Office A"));
        // Releasing F12 in the printer box starts printing just as the start button does.
        QKeyEvent f12(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
        QApplication::sendEvent(form.pCmb, &f12);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_EQ(form.ChosenPrinter(), QStringLiteral("Office A"));
    }
    // A report that ran makes the chosen printer current, and a dialog of another kind then offers
    // it.
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Office A"));
    PrintKind = 4;
    PrintOutForm later(nullptr);
    EXPECT_EQ(later.pCmb->currentText(), QStringLiteral("Office A"));
}

TEST_F(PrintFixture, StartDispatchesToTheReportOfTheKindAndSendsItsPages)
{
    QStringList seen;
    // A report as the dialog expects it: set up the printer, show the guide, draw, break the page
    // and end the job, which sends the pages to the capture.
    RegisterReport(3, QStringLiteral("建具積算"), [&](PrintOutForm& f) {
        seen << QStringLiteral("run");
        f.SetUpPrinter();
        f.ShowGuide();
        EXPECT_EQ(f.GuideGd->text(), QStringLiteral("印刷中･･･"));
        f.Page().text(QStringLiteral("建具"), 50, 50, 10, PrintAlign::Left);
        f.Page().pageBreak();
        EXPECT_TRUE(f.EndJob());
        f.HideGuide();
    });
    PrintKind = 3;
    PrintOutForm form(nullptr);
    form.pCmb->setEditText(QStringLiteral("Office B"));
    form.CmdGd_Click(1);
    EXPECT_EQ(seen, QStringList{QStringLiteral("run")});
    EXPECT_TRUE(form.ReportRan());
    EXPECT_TRUE(form.PrinterSetUp());
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_EQ(capture.jobs[0].printer, QStringLiteral("Office B"));
    EXPECT_EQ(capture.jobs[0].report, QStringLiteral("建具積算"));
    ASSERT_EQ(capture.jobs[0].pages.size(), 1);
    EXPECT_EQ(capture.jobs[0].pages[0].texts(), QStringList{QStringLiteral("建具")});

    // A kind without a report closes without printing.
    PrintKind = 9;
    PrintOutForm none(nullptr);
    none.CmdGd_Click(1);
    EXPECT_FALSE(none.ReportRan());
    EXPECT_EQ(none.result(), int(QDialog::Accepted));
    EXPECT_EQ(capture.jobs.size(), 1);
}

// --- The PDF printer ------------------------------------------------------------------------

TEST(PdfPrinter, NamesTheFileAfterTheReportAndTheTimeInTheProjectFolder)
{
    tvtest::TestRoot root;
    BukkenName = QStringLiteral("現場");
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The file goes in Data/<project>/ and is named after the report with the given time as eight
    // date digits and six time digits.
    const QString path = PdfReportPath(QStringLiteral("計算書"), when);
    EXPECT_EQ(path, root.path(QStringLiteral("Data/現場/計算書_20260304_050607.pdf")));
    QDir().mkpath(root.path(QStringLiteral("Data/現場")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A file already at that name is not overwritten: the next free name gets "_2".
    EXPECT_EQ(PdfReportPath(QStringLiteral("計算書"), when),
              root.path(QStringLiteral("Data/現場/計算書_20260304_050607_2.pdf")));
    BukkenName.clear();
    // With no project open there is no path, and sending a job to the PDF printer fails with a
    // message.
    EXPECT_TRUE(PdfReportPath(QStringLiteral("計算書"), when).isEmpty());
    MessageScript script;
    PageModel page;
    page.text(QStringLiteral("x"), 10, 10, 9, PrintAlign::Left);
    EXPECT_FALSE(SendPrintJob(page.pages(), kPdfPrinterName, QStringLiteral("計算書")));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("物件が開かれていません。新規作成するか、開いてください。"));
}

// A chosen PDF path at which, links followed, no plain file stands (a device, a FIFO, a
// folder) is refused as a write that failed, and what stands there stays; a link to a plain
// file is written through.
TEST(PdfPrinter, AChosenPathThatIsNoPlainFileIsRefusedAndLeftAsItWas)
{
    tvtest::TestRoot root;
    BukkenName = QStringLiteral("現場");
    PageModel page;
    page.text(QStringLiteral("x"), 10, 10, 9, PrintAlign::Left);
    page.pageBreak();
    tvtest::CheckWriterAtOddTargets(
        root.path(QStringLiteral("Data")),
        [&](const QString& path) {
            QString written;
            // The written path comes back only on success, and is empty on refusal, so the checker
            // can tell which happened.
            const bool ok = SendPrintJob(page.pages(), kPdfPrinterName, QStringLiteral("計算書"), &written, path);
            EXPECT_EQ(written, ok ? path : QString());
            return ok;
        },
        [](const QString& file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Any file written through a link must be a real PDF.
            EXPECT_TRUE(f.readAll().startsWith("%PDF"));
        });
    BukkenName.clear();
}

namespace {

// Runs a poppler tool on path and gives its standard output.
QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // The tool gets up to 30 seconds; on a timeout the output is empty, and so is any match
    // against it.
    if (!p.waitForFinished(30000))
        return QString();
    // Text extraction may give a CJK compatibility form (a Kangxi radical for "工").
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The work-type totals report as one page with one text, "終了" when the job ends well.
void RegisterOnePageReport()
{
    RegisterReport(2, QStringLiteral("工種別集計"), [](PrintOutForm& f) {
        f.SetUpPrinter();
        f.Page().text(QStringLiteral("内装工事"), 152, 27, 10, PrintAlign::Centre);
        f.Page().pageBreak();
        // "終了" is shown only when EndJob succeeds, so the tests read its absence as a failed
        // write.
        if (f.EndJob())
            Msg(QStringLiteral("終了"), QStringLiteral("印刷"));
    });
}

} // namespace

TEST_F(PrintFixture, PdfPrinterWritesARealA4LandscapeFileWithTheTexts)
{
    // A missing tool fails the test rather than skipping it, so the PDF checks cannot pass unseen.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdfinfo, pdftotext) are needed: scripts/setup.sh installs them";
    // The capture now writes real PDF files, so they can be inspected on disk.
    capture.writeFiles = true;
    RegisterReport(2, QStringLiteral("工種別集計"), [](PrintOutForm& f) {
        f.SetUpPrinter();
        PageModel& page = f.Page();
        for (int n = 1; n <= 2; ++n) {
            page.setPenWidth(7);
            page.line(20, 23, 284, 23);
            page.line(284, 23, 284, 190);
            page.text(QStringLiteral("内装工事 %1").arg(n), 152, 27, 10, PrintAlign::Centre);
            page.text(QStringLiteral("3.50*2.40= 8.40"), 100, 60, 9, PrintAlign::Right);
            page.text(QStringLiteral("開口:▲0.90*2.00= -1.80"), 100, 70, 9, PrintAlign::Right);
            // The label and the company name come from the dialog's options, so the settings
            // file's company text must appear in the PDF.
            page.titleFooter(QStringLiteral("試験 (Page%1)").arg(n), 20, 23, 264, 167, 2, 4,
                             f.Options());
            page.pageBreak();
        }
        f.EndJob();
    });
    PrintKind = 2;
    PrintOutForm form(nullptr);
    // Typing "PDF" chooses the PDF printer; the file is offered in the project folder.
    form.pCmb->setEditText(QStringLiteral("PDF"));
    form.CmdGd_Click(1);
    const QString path = form.OutputPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(root.path(QStringLiteral("Data/試験物件/工種別集計_"))));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".pdf")));
    ASSERT_TRUE(QFile::exists(path));
    // This report shows no message of its own, so any message here comes from the PDF writing.
    EXPECT_TRUE(script.messages.isEmpty());

    const QString info = Poppler(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    // A4 landscape: 297 x 210 mm is 841.89 x 595.28 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(841\\.[89]\\d*|842) x 595(\\.[23]\\d*)? pts"))))
        << info.toStdString();
    const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Full-width, half-width and symbol texts must all come back out of the PDF's text layer.
    for (const char* want : {"内装工事 1", "内装工事 2", "試験 (Page1)", "試験 (Page2)", "株式会社 試験",
                             "3.50*2.40= 8.40", "開口:▲0.90*2.00= -1.80"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
}

TEST_F(PrintFixture, WithThePdfPrinterTheDialogShowsTheFilesPlaceBelowItsOtherControls)
{
    RegisterReport(2, QStringLiteral("工種別集計"), [](PrintOutForm&) {});
    RegisterReport(0, QStringLiteral("計算書"), [](PrintOutForm&) {});
    const QString folder = root.path(QStringLiteral("Data/試験物件"));
    for (const int kind : {2, 0}) {
        SCOPED_TRACE(kind);
        PrintKind = kind;
        PrintOutForm form(nullptr, {QStringLiteral("1:居間")});
        const auto placeShown = [&] {
            return !form.PdfLabel->isHidden() && !form.CmdGd[4]->isHidden() && !form.PdfPathBox->isHidden();
        };
        // A real printer: the window as laid out, nothing of the file.
        const int statedHeight = TwipsToPixels((kind == 0 ? 9165 : 1710) - 390);
        EXPECT_EQ(form.pCmb->currentText(), QStringLiteral("Office B"));
        EXPECT_FALSE(placeShown());
        EXPECT_EQ(form.height(), statedHeight);
        // The printer box and entry list are recorded so the test can check they do not move when
        // the PDF controls appear.
        const QRect printers = form.pCmb->geometry();
        const QRect entries = form.SyoriFrame->geometry();

        form.pCmb->setEditText(QStringLiteral("PDF"));
        EXPECT_TRUE(placeShown());
        EXPECT_EQ(form.PdfLabel->text(), QStringLiteral("[PDFファイル]"));
        EXPECT_EQ(form.CmdGd[4]->text(), QStringLiteral("変更"));
        const QString report = kind == 0 ? QStringLiteral("計算書") : QStringLiteral("工種別集計");
        // The offered path is the project folder, the report name and the time as _8 digits_6
        // digits, matched over the whole path.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                        QRegularExpression::escape(folder + QLatin1Char('/') + report) +
                        QStringLiteral("_\\d{8}_\\d{6}\\.pdf")))
                        .match(form.PdfPath())
                        .hasMatch())
            << form.PdfPath().toStdString();
        EXPECT_EQ(form.PdfPathBox->path(), form.PdfPath());
        // The stated controls stay where they are; the window grows to hold the place.
        EXPECT_EQ(form.pCmb->geometry(), printers);
        EXPECT_EQ(form.SyoriFrame->geometry(), entries);
        EXPECT_GT(form.height(), statedHeight);
        for (QWidget* w : {static_cast<QWidget*>(form.PdfLabel), static_cast<QWidget*>(form.CmdGd[4]),
                           static_cast<QWidget*>(form.PdfPathBox)}) {
            // Each of the three new controls lies inside the window and below the printer box;
            // with kind 0 it also lies below the entry list.
            EXPECT_TRUE(form.rect().contains(w->geometry())) << w->objectName().toStdString();
            EXPECT_GE(w->y(), printers.bottom());
            if (kind == 0) {
                EXPECT_GT(w->y(), entries.bottom());
            }
        }
        EXPECT_FALSE(form.PdfLabel->geometry().intersects(form.CmdGd[4]->geometry()));
        // The path box is tall enough for its text, and every line it shows fits its text width in
        // its own font.
        EXPECT_GE(form.PdfPathBox->height(), form.PdfPathBox->neededHeight());
        const QFontMetrics metrics(form.PdfPathBox->font());
        for (const QString& l : form.PdfPathBox->shownLines())
            EXPECT_LE(metrics.horizontalAdvance(l), form.PdfPathBox->textWidth());

        // Going back to a real printer hides the file controls and restores the height as laid
        // out.
        form.pCmb->setEditText(QStringLiteral("Office A"));
        EXPECT_FALSE(placeShown());
        EXPECT_EQ(form.height(), statedHeight);
    }
}

TEST_F(PrintFixture, ChangeAsksWhereAndTheReportGoesToTheFileChosen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdfinfo, pdftotext) are needed: scripts/setup.sh installs them";
    capture.writeFiles = true;
    RegisterOnePageReport();
    PrintKind = 2;
    // A folder outside the project is the user's to choose.
    const QString chosen = root.root() + QStringLiteral("/elsewhere/見積 3月.pdf");
    QDir().mkpath(QFileInfo(chosen).path());
    DialogScriptGuard guard;
    // The first save question is answered empty, as a cancel, and the second with the chosen file.
    guard.addSaveFileAnswer(QString());
    guard.addSaveFileAnswer(chosen);
    PrintOutForm form(nullptr);
    form.pCmb->setEditText(QStringLiteral("PDF"));
    const QString offered = form.PdfPath();

    // Cancelled: the file stays as offered.
    tvtest::Click(form.CmdGd[4]);
    ASSERT_EQ(guard.saveFileQuestions.size(), 1);
    EXPECT_EQ(guard.saveFileQuestions[0].title, QStringLiteral("PDFファイルの保存先"));
    // The question starts at the path offered and filters for PDF files.
    EXPECT_EQ(guard.saveFileQuestions[0].startPath, offered);
    EXPECT_EQ(guard.saveFileQuestions[0].filter, QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(form.PdfPath(), offered);

    tvtest::Click(form.CmdGd[4]);
    EXPECT_EQ(form.PdfPath(), chosen);
    EXPECT_EQ(form.PdfPathBox->path(), chosen);
    EXPECT_TRUE(guard.opened.isEmpty());
    form.CmdGd_Click(1);
    EXPECT_EQ(form.OutputPath(), chosen);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("終了")});
    // Printing to the chosen file leaves nothing in the project folder.
    EXPECT_TRUE(QDir(root.path(QStringLiteral("Data/試験物件"))).isEmpty());
    const QString info = Poppler(QStringLiteral("pdfinfo"), {chosen});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    // The PDF's title is the report name.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+工種別集計")))) << info.toStdString();
    EXPECT_TRUE(Poppler(QStringLiteral("pdftotext"), {chosen, QStringLiteral("-")}).contains(QStringLiteral("内装工事")));

    // The next opening offers the project folder again.
    PrintOutForm next(nullptr);
    next.pCmb->setEditText(QStringLiteral("PDF"));
    EXPECT_TRUE(next.PdfPath().startsWith(root.path(QStringLiteral("Data/試験物件/工種別集計_"))));
}

// The file's place shows the name whole wherever the box can hold it, the folder giving up
// its room first: the report's own name in a deep project folder, a short name chosen in a
// long folder; a name too long for the box by itself is cut in its middle.
TEST_F(PrintFixture, ThePdfPlaceCutsTheFolderBeforeTheName)
{
    RegisterReport(4, QStringLiteral("比較数量"), [](PrintOutForm&) {});
    PrintKind = 4;
    // A folder name of 30 full-width letters, too long for the box alongside a file name.
    const QString deep = root.root() + QLatin1Char('/') + QString(30, QChar(0x6DF1)) + QStringLiteral("/");
    // Forty full-width letters before ".pdf" are too long for the box even with no folder shown.
    const QString tooLong = QString(40, QChar(0x540D)) + QStringLiteral(".pdf");
    const struct {
        QString chosen;  // empty: the file offered
        bool nameWhole;
    } cases[] = {
        {QString(), true},
        {deep + QStringLiteral("見積.pdf"), true},
        {deep + QStringLiteral("比較数量_20261213_152041.pdf"), true},
        {deep + tooLong, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        DialogScriptGuard guard;
        guard.addSaveFileAnswer(c.chosen);
        PrintOutForm form(nullptr);
        form.pCmb->setEditText(QStringLiteral("PDF"));
        // An empty answer means no change is asked, and the offered path stays.
        if (!c.chosen.isEmpty())
            form.CmdGd_Click(4);
        const QString path = QDir::toNativeSeparators(form.PdfPath());
        const QString name = path.mid(path.lastIndexOf(QDir::separator()) + 1);
        const QStringList lines = form.PdfPathBox->shownLines();
        // The path box always shows exactly two lines.
        ASSERT_EQ(lines.size(), 2);
        const QFontMetrics metrics(form.PdfPathBox->font());
        for (const QString& l : lines)
            EXPECT_LE(metrics.horizontalAdvance(l), form.PdfPathBox->textWidth()) << l.toStdString();
        const QString shown = lines.join(QString());
        if (c.nameWhole) {
            // When the name fits, the shown text ends with the whole file name, and the first line
            // carries "…" where the folder was cut.
            EXPECT_TRUE(shown.endsWith(name)) << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(lines[0].contains(QChar(0x2026)));
        } else {
            // Otherwise the name is cut in its middle: its start on the first line, then "…" and
            // its ".pdf" ending on the second.
            EXPECT_TRUE(name.startsWith(lines[0])) << lines[0].toStdString();
            EXPECT_TRUE(lines[1].startsWith(QChar(0x2026)) && lines[1].endsWith(QStringLiteral(".pdf")))
                << lines[1].toStdString();
        }
        // The tooltip holds the whole path in native separators, however it is cut on screen.
        EXPECT_EQ(form.PdfPathBox->toolTip(), path);
    }
}

TEST_F(PrintFixture, AChosenFileThatCannotBeWrittenLeavesNothingAndNoDone)
{
    capture.writeFiles = true;
    RegisterOnePageReport();
    PrintKind = 2;
    const QString elsewhere = root.root() + QStringLiteral("/elsewhere");
    // A folder named like a PDF file, so writing a file at that path fails.
    QDir().mkpath(elsewhere + QStringLiteral("/a folder.pdf"));
    const QString cases[] = {
        // A folder that is not there (it is not made).
        elsewhere + QStringLiteral("/gone/x.pdf"),
        // A folder of that name.
        elsewhere + QStringLiteral("/a folder.pdf"),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        script.clear();
        DialogScriptGuard guard;
        guard.addSaveFileAnswer(path);
        PrintOutForm form(nullptr);
        form.pCmb->setEditText(QStringLiteral("PDF"));
        form.CmdGd_Click(4);
        form.CmdGd_Click(1);
        // A failed write still closes the dialog, but gives no output path and only the write
        // error, with no "終了".
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_TRUE(form.OutputPath().isEmpty());
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n") +
                                              QDir::toNativeSeparators(path)});
        // Nothing is created in the folder: not the missing subfolder, not a partial file, not a
        // temporary file.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("a folder.pdf")});
        EXPECT_TRUE(QDir(elsewhere + QStringLiteral("/a folder.pdf")).isEmpty());
    }
}

namespace {

// Pages of many different characters, whose PDF (with the glyphs it embeds) runs to about
// a hundred KiB, as a long totals report's does.
void ManyPages(PageModel& page)
{
    // The counter runs on across lines and pages, so the text cycles through 400 consecutive CJK
    // code points; 8 pages of 35 lines of 20 letters use each one 14 times.
    int i = 0;
    for (int n = 0; n < 8; ++n) {
        page.setPenWidth(7);
        page.line(20, 23, 284, 23);
        for (int r = 0; r < 35; ++r) {
            QString text;
            for (int k = 0; k < 20; ++k, ++i) {
                const char32_t c = 0x4E00 + i % 400;
                text += QString::fromUcs4(&c, 1);
            }
            // The lines stand 4.5 mm apart from 32 mm, as a report's rows do.
            page.text(text, 30, 32 + 4.5 * r, 8, PrintAlign::Left);
        }
        page.pageBreak();
    }
}

QStringList FilesIn(const QString& folder)
{
    // Hidden and system files are listed too, so a leftover temporary file would show.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

TEST_F(PrintFixture, APdfThatDoesNotFitOnTheDiskLeavesNoFileAndNoDone)
{
    capture.writeFiles = true;
    // The size of the report's PDF where there is room.
    PageModel sample;
    ManyPages(sample);
    const QString roomy = root.path(QStringLiteral("roomy.pdf"));
    // The same pages written where there is room give the full size that the tests with little
    // room are measured against.
    ASSERT_TRUE(WritePdfFile(roomy, QStringLiteral("工種別集計"), sample.pages()));
    const qint64 size = QFileInfo(roomy).size();
    // Over 64 KiB, so the room steps below (4 KiB, half the file, all but 1 KiB) are each short of
    // the whole file.
    ASSERT_GT(size, 64 * 1024);

    const QString folder = root.path(QStringLiteral("Data/試験物件"));
    // The file system is sized in KiB to twice the PDF plus 256, mounted on the project folder.
    tvtest::SmallFileSystem fs(folder, int(size / 1024) * 2 + 256);
    // Mounting needs permissions the machine may not grant, so that case is skipped rather than
    // failed.
    if (!fs.mounted())
        GTEST_SKIP() << "no permission to mount a small file system here";
    RegisterReport(2, QStringLiteral("工種別集計"), [](PrintOutForm& f) {
        f.SetUpPrinter();
        ManyPages(f.Page());
        if (f.EndJob())
            Msg(QStringLiteral("終了"), QStringLiteral("印刷"));
    });
    PrintKind = 2;
    const auto print = [&] {
        script.clear();
        PrintOutForm form(nullptr);
        form.pCmb->setEditText(QStringLiteral("PDF"));
        form.CmdGd_Click(1);
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        return form.OutputPath();
    };
    // No room at all, less than a write buffer, half the file, all but its last KiB.
    for (const qint64 free : {qint64(0), qint64(4096), size / 2, size - 1024}) {
        SCOPED_TRACE(free);
        fs.fill(free);
        EXPECT_TRUE(print().isEmpty());
        ASSERT_EQ(script.messages.size(), 1);
        const QString text = script.messages[0].text;
        const QString prefix = QStringLiteral("ファイルに書き込めませんでした。\r\n") +
                               QDir::toNativeSeparators(folder + QStringLiteral("/工種別集計_"));
        // The message names the file that would have been written, a report-named PDF in the
        // project folder.
        EXPECT_TRUE(text.startsWith(prefix) && text.endsWith(QStringLiteral(".pdf"))) << text.toStdString();
        EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
        // Neither a cut PDF under the report's name nor a temporary file.
        EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral(".filler")});
    }
    // A file chosen in place of one that is there: the old file stays as it was.
    const QString old = folder + QStringLiteral("/old.pdf");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF old");
    }
    fs.fill(size / 2);
    {
        script.clear();
        DialogScriptGuard guard;
        guard.addSaveFileAnswer(old);
        PrintOutForm form(nullptr);
        form.pCmb->setEditText(QStringLiteral("PDF"));
        form.CmdGd_Click(4);
        form.CmdGd_Click(1);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ファイルに書き込めませんでした。\r\n") +
                                              QDir::toNativeSeparators(old)});
        // The old file's contents stay as they were.
        EXPECT_EQ(tvtest::ReadFile(old), QByteArray("%PDF old"));
        EXPECT_EQ(FilesIn(folder), (QStringList{QStringLiteral(".filler"), QStringLiteral("old.pdf")}));
    }
    QFile::remove(old);

    // With room the whole file is written and the report ends as usual.
    fs.fill(size + 64 * 1024);
    const QString path = print();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("終了")});
    EXPECT_EQ(FilesIn(folder), (QStringList{QStringLiteral(".filler"), QFileInfo(path).fileName()}));
    // The file printed through the dialog has the same size as the one WritePdfFile wrote for the
    // same pages, and it ends in "%%EOF", so it was not cut.
    EXPECT_EQ(tvtest::ReadFile(path).size(), size);
    EXPECT_TRUE(tvtest::ReadFile(path).trimmed().endsWith("%%EOF"));
    const QString info = Poppler(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+8\\b")))) << info.toStdString();
}

// The work-type totals report and the comparison report: lines per grid row, the
// 仕様 over several lines, page breaks, page labels, and the run through the
// print dialog.
#include "common/pagecheck.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "reports/pagemodel.h"
#include "reports/printoutform.h"
#include "reports/printoutput.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/hikakusuryoform.h"
#include "totals/kousyureport.h"
#include "totals/syukeikousyuform.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Every character 100 twips wide.
double HundredAt(const QString& text, int) { return 100.0 * text.size(); }
// Every character 80 twips wide, as a half-width letter of the 8 points printed, narrower
// than in the dialog's screen font the wrap measures with.
double EightyAt(const QString& text, int) { return 80.0 * text.size(); }
// The dialog's wrap with that measure: lines of at most 42 characters.
QStringList Wrap42(const QString& text)
{
    return WrapRowText(text, 4250, [](const QString& t) { return 100.0 * t.size(); });
}

GridRows Rows(int n, const QString& siyou = S("仕様"))
{
    GridRows rows{SyukeiKousyuHeadings()};
    for (int k = 1; k <= n; ++k) {
        QStringList row = EmptySyukeiRow();
        row[ColName] = QStringLiteral("N%1").arg(k);
        row[ColSiyou] = siyou;
        row[ColSuryo] = QStringLiteral("%1.00").arg(k);
        row[ColTani] = S("m2");
        rows.append(row);
    }
    return rows;
}

std::vector<PrintPage> Draw(const GridRows& rows, const KousyuReportLayout& layout,
                            const PrintOptions& options = {}, const TextWidthFn& measure = HundredAt)
{
    PageModel page(measure);
    DrawKousyuReport(page, rows, layout, options, Wrap42);
    EXPECT_FALSE(page.pageOpen());
    return std::vector<PrintPage>(page.pages().begin(), page.pages().end());
}

// The texts of a page after its frame headings and label (the content lines).
QStringList Content(const PrintPage& page, int headings)
{
    QStringList texts = page.texts();
    return texts.mid(headings + 1);
}

// The y of a text item in millimetres of the report (inverting the page model's shift).
double LineOf(const PageItem& item)
{
    const double yMm = (item.y + 8.5 / 6.0) / kTwipsPerMm + kTextShiftY;
    return std::round((yMm - 32.0) / 4.5 * 10.0) / 10.0;
}

TEST(KousyuReport, EmptyGridPrintsOnePageOfFrameHeadingsAndLabel)
{
    const auto pages = Draw(GridRows{SyukeiKousyuHeadings(), EmptySyukeiRow()},
                            SyukeiKousyuReportLayout(false, {}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].texts(), (QStringList{S("工  種"), S("名   称"), S("仕   様"), S("数量"), S("単位"),
                                              S("工種別集計     (Page1)")}));
    // The frame (4), the heading rule, 34 line rules and 5 dividers.
    const QList<PageItem> lines = pages[0].lines();
    ASSERT_EQ(lines.size(), 44);
    EXPECT_EQ(lines[0].pen, 7);
    EXPECT_EQ(lines[4].pen, 4);
    EXPECT_EQ(lines[5].pen, 1);
    // The heading rule at 28 mm: 2 mm up in the printer's coordinates.
    EXPECT_DOUBLE_EQ(lines[4].y1, (28 - 2) * 56.7);
    EXPECT_DOUBLE_EQ(lines.last().x1, (20 + 195 - 3.5) * 56.7);
}

TEST(KousyuReport, ColumnsAndPositionsOfALine)
{
    GridRows rows = Rows(1);
    rows[1][ColKousyu] = S("内装工事");
    rows[1][ColNb] = S("1");
    rows[1][ColUnitPrice] = S("hidden");
    const auto pages = Draw(rows, SyukeiKousyuReportLayout(false, {}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Content(pages[0], 5), (QStringList{S("内装工事"), S("N1"), S("1.00"), S("m2"), S("仕様")}));
    const PageItem* qty = pages[0].findText(S("1.00"));
    ASSERT_NE(qty, nullptr);
    // Right-aligned at 20 + 183 mm, line 0 at 32 mm, printed at 8 points.
    EXPECT_EQ(qty->x, int(std::nearbyint((203 - 3.5) * 56.7 - 400)));
    EXPECT_EQ(qty->y, int(std::nearbyint(32 * 56.7 - 8.5 / 6 - 5 * 56.7)));
    EXPECT_EQ(qty->size, 8);
    const PageItem* unit = pages[0].findText(S("m2"));
    EXPECT_EQ(unit->x, int(std::nearbyint((210 - 3.5) * 56.7 - 100)));
    const PageItem* heading = pages[0].findText(S("工  種"));
    EXPECT_EQ(heading->size, 10);
    EXPECT_EQ(heading->x, int(std::nearbyint((37.5 - 3.5) * 56.7 - 200)));
}

TEST(KousyuReport, SiyouPartsAndWrappedLines)
{
    GridRows rows = Rows(4);
    rows[1][ColSiyou] = S("A:B");
    rows[2][ColSiyou] = S("C:");
    rows[3][ColSiyou] = S(":: D ");
    rows[4][ColSiyou] = QString(50, QLatin1Char('x'));
    const auto pages = Draw(rows, SyukeiKousyuReportLayout(false, {}), {}, EightyAt);
    ASSERT_EQ(pages.size(), 1u);
    QStringList placed;
    for (const PageItem& item : pages[0].items)
        if (item.kind == PageItem::Kind::Text && item.size == 8 && item.x > 100 * 56.7 && item.x < 160 * 56.7)
            placed.append(item.text + QLatin1Char('@') + QString::number(LineOf(item)));
    EXPECT_EQ(placed, (QStringList{
                          S("A@0"), S("B@1"),      // two lines
                          S("C@2"),                // "C:" takes two lines, the second empty
                          S("D@4"),                // empty parts neither print nor advance
                          QString(42, QLatin1Char('x')) + S("@5"), S("xxxxxxxx@6"),
                      }));
}

TEST(KousyuReport, ThirtyFiveLinesEndWithAnEmptyPageAndSpecificationsRunOn)
{
    auto pages = Draw(Rows(35), SyukeiKousyuReportLayout(false, {}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].texts().size(), 6);  // headings and label only
    EXPECT_EQ(pages[1].texts().last(), S("工種別集計     (Page2)"));

    // Row 34 (line 33) has a three-part 仕様: its last part goes over the page.
    GridRows rows = Rows(35);
    rows[34][ColSiyou] = S("P1:P2:P3");
    pages = Draw(rows, SyukeiKousyuReportLayout(false, {}));
    ASSERT_EQ(pages.size(), 2u);
    const PageItem* p3 = pages[1].findText(S("P3"));
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(LineOf(*p3), 0);
    EXPECT_EQ(pages[0].findText(S("N34"))->y, pages[0].findText(S("P1"))->y);
    EXPECT_EQ(LineOf(*pages[1].findText(S("N35"))), 1);
}

TEST(KousyuReport, LabelsProjectNameAndCompany)
{
    PrintOptions options;
    options.WithProjectName = true;
    options.TitleLeft = true;
    options.WithCompanyName = true;
    options.CompanyText = S("株式会社 試験");
    const auto pages = Draw(Rows(40), SyukeiKousyuReportLayout(true, S("物件A")), options);
    ASSERT_EQ(pages.size(), 2u);
    const PageItem* label = pages[1].findText(S("物件A      工種別集計     (Page2)"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, int(std::nearbyint((20 - 3.5) * 56.7)));
    const PageItem* company = pages[1].findText(S("株式会社 試験"));
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->x, int(std::nearbyint((284 - 3.5) * 56.7 - 700)));

    // The comparison never puts the project name before its label.
    const auto hikaku = Draw(Rows(40), HikakuReportLayout(), options);
    EXPECT_NE(hikaku[1].findText(S("比較数量     (Page2)")), nullptr);
    EXPECT_EQ(hikaku[0].lines().size(), 46);
}

TEST(KousyuReport, ComparisonColumns)
{
    GridRows rows = Rows(1);
    rows[1][ColSuryo].clear();
    rows[1][ColHikaku] = S("3.00");
    rows[1][ColZougen] = S("-3.00");
    const auto pages = Draw(rows, HikakuReportLayout());
    EXPECT_EQ(Content(pages[0], 7), (QStringList{S("N1"), S("m2"), S("3.00"), S("-3.00"), S("仕様")}));
    EXPECT_EQ(pages[0].texts().mid(0, 7), (QStringList{S("工  種"), S("名   称"), S("仕   様"), S("数量"),
                                                       S("単位"), S("比較数量"), S("増減")}));
    EXPECT_EQ(pages[0].findText(S("-3.00"))->x, int(std::nearbyint((248 - 3.5) * 56.7 - 500)));
}

// The reports run from the windows through the print dialog.
struct KousyuPrint : ::testing::Test {
    tvtest::TestRoot root;
    PrintCapture capture;
    MessageScript script;
    void SetUp() override
    {
        InstallFontSubstitutions();
        BukkenName = S("P");
        BukkenPath = root.path(S("Data/P/P.qzw"));
        QDir().mkpath(root.path(S("Data/P")));
        capture.systemPrinters = {S("Office A")};
        capture.defaultPrinter = S("Office A");
        root.writeLines(S("WorkData/KariSave-2.txt"),
                        {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,ボード,12.5,10.00,m2,,,,")});
        root.writeLines(S("set/Printinfo.ini"),
                        {S("1"), S("1"), S("0"), S("False"), S("True"), S("False"), S("False"), S("True"), S("")});
    }
    void TearDown() override
    {
        BukkenName.clear();
        BukkenPath.clear();
    }
    // Prints from the window through the dialog, starting it on the default printer.
    void Print(QWidget* window, int button, LabelButton* const* buttons)
    {
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* form = qobject_cast<PrintOutForm*>(d);
            EXPECT_NE(form, nullptr);
            if (form)
                form->CmdGd_Click(1);
            return int(QDialog::Accepted);
        });
        Q_UNUSED(window);
        buttons[button]->click();
    }
};

TEST_F(KousyuPrint, TotalsWindowPrintsItsGridWithTheConvertedUnits)
{
    SyukeiKousyuForm form;
    form.HyojiGrid->setCol(5);
    script.answer(MsgAnswer::Ok);
    form.HyojiGrid_MouseUp(Qt::ShiftModifier | Qt::ControlModifier);
    script.clear();
    Print(&form, 4, form.CmdGd);
    EXPECT_EQ(script.texts(), (QStringList{S("集計結果を印刷します。"), S("終了")}));
    EXPECT_EQ(script.messages[0].title, S("確認"));
    EXPECT_EQ(script.messages[1].title, S("印刷"));
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_EQ(capture.jobs[0].report, S("工種別集計"));
    ASSERT_EQ(capture.jobs[0].pages.size(), 1);
    const QStringList texts = capture.jobs[0].pages[0].texts();
    EXPECT_TRUE(texts.contains(S("P      工種別集計     (Page1)")));
    EXPECT_TRUE(texts.contains(S("㎡")));
    EXPECT_TRUE(texts.contains(S("内装工事")));
    EXPECT_TRUE(texts.contains(S("12.5")));
}

TEST_F(KousyuPrint, CancelPrintsNothing)
{
    HikakuSuryoForm form;
    script.answer(MsgAnswer::Cancel);
    Print(&form, 2, form.CmdGd);
    EXPECT_EQ(script.texts(), QStringList{S("比較数量表を印刷します。")});
    EXPECT_TRUE(capture.jobs.isEmpty());
    // Before any comparison the open version prints with empty compared columns.
    script.clear();
    Print(&form, 2, form.CmdGd);
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_EQ(capture.jobs[0].report, S("比較数量"));
    EXPECT_TRUE(capture.jobs[0].pages[0].texts().contains(S("比較数量     (Page1)")));
    EXPECT_TRUE(capture.jobs[0].pages[0].texts().contains(S("10.00")));
}

} // namespace

TEST(KousyuReport, LongTextsStayInsideTheirColumns)
{
    // Every column with a text too long for it, measured in the print font.
    GridRows rows = Rows(2);
    for (int r = 1; r <= 2; ++r) {
        rows[r][ColKousyu] = S("内装仕上げ工事（間仕切り及び天井下地）");
        rows[r][ColName] = S("軽量鉄骨天井下地 野縁受け・野縁 シングルバー・ダブルバー組 @303");
        rows[r][ColSiyou] = S("石膏ボード張り 12.5mm 二重張り 防火区画 1時間耐火 目地処理 ジョイントテープ");
        rows[r][ColSuryo] = S("12345678901234.00");
        rows[r][ColTani] = S("ヶ所（組）");
        rows[r][ColHikaku] = S("12345678901234.00");
        rows[r][ColZougen] = S("-12345678901234.00");
    }
    rows[2][ColSiyou] = S("石膏ボード張り 12.5mm 二重張り 防火区画 1時間耐火 目地処理:ジョイントテープ");
    for (const KousyuReportLayout& layout : {SyukeiKousyuReportLayout(true, S("試験物件")), HikakuReportLayout()}) {
        PageModel page;
        DrawKousyuReport(page, rows, layout, {});
        ASSERT_EQ(page.pageCount(), 1);
        EXPECT_EQ(tvtest::TextsOverRulesOrTexts(page.pages()), QStringList());
        // The headings stay where they were: centred at their x.
        const PageItem* heading = page.pages()[0].findText(S("工  種"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->size, 10);
        EXPECT_NEAR(heading->x + PrintTextWidth(heading->text, 10) / 2, (37.5 - 3.5) * 56.7, 0.5);
    }
}

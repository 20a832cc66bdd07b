// The printed fittings list: its pages, labels, rules and cell positions, and its run
// through the print dialog.
#include "common/pagecheck.h"
#include "common/testroot.h"
#include "fittings/tategulist.h"
#include "fittings/tateguprint.h"
#include "fittings/tategusekisanform.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "reports/pagemodel.h"
#include "reports/printoutform.h"
#include "reports/printoutput.h"
#include "reports/printsettings.h"
#include "store/text.h"
#include "store/globals.h"
#include "store/tategu.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

// Every character 100 twips wide.
double HundredAt(const QString& text, int) { return 100.0 * text.size(); }

int TextX(double mm, double width, PrintAlign align)
{
    const double shift = align == PrintAlign::Centre ? width / 2 : (align == PrintAlign::Right ? width : 0);
    return int(std::nearbyint(mm * 56.7 - shift - 3.5 * 56.7));
}

// n fittings with one glass row each.
QList<TateguRec> Records(int n)
{
    QList<TateguRec> list;
    for (int i = 1; i <= n; ++i) {
        TateguRec r;
        r.Key = QStringLiteral("AW-%1").arg(i);
        r.W = QStringLiteral("1800");
        r.H = QStringLiteral("2000");
        r.Kasyo = QStringLiteral("1");
        r.GarasuDt = {QStringLiteral("フロート･FL5･一般･0.875*1.940･2･1･1.700･<2.18･3.40")};
        list.append(r);
    }
    return list;
}

TateguReportGrid GridOf(const QList<TateguRec>& records)
{
    TateguDataList = records;
    TateguSekisanForm f(nullptr);
    TateguReportGrid g = TateguReportGridOf(*f.KouhoGrid);
    TateguDataList.clear();
    return g;
}

// The width in twips of the five key columns, which every column group follows: 2670
// while each key fits its column, more where a column widened to show its text whole.
int KeyTwips(const TateguReportGrid& grid)
{
    int twips = 0;
    for (int c = 0; c < 5 && c < grid.widths.size(); ++c)
        twips += grid.widths[c];
    return twips;
}

QList<PrintPage> Draw(const TateguReportGrid& grid, const PrintOptions& options = {},
                      const QString& project = QString())
{
    PageModel page(HundredAt);
    DrawTateguReport(page, grid, options, project);
    return page.pages();
}

} // namespace

TEST(TateguReport, FourGroupsOfRowPagesWithTheirLabels)
{
    tvtest::TestRoot root;
    // No data rows: one page per group with frame, headings and label only.
    QList<PrintPage> pages = Draw(GridOf({}));
    ASSERT_EQ(pages.size(), 4);
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(pages[g].texts().first(), QStringLiteral("No"));
        EXPECT_NE(pages[g].findText(TateguReportLabel(g + 1, 1, false, QString())), nullptr);
    }
    EXPECT_EQ(TateguReportLabel(3, 2, false, QString()), QStringLiteral("建具積算   面積計上項目  集計   (Page-2)"));
    EXPECT_EQ(TateguReportLabel(1, 1, true, QStringLiteral("試験")),
              QStringLiteral("試験       建具積算   硝子・ガラスシール  集計   (Page-1)"));
    // Frame 4 + heading rule 1 + row rules 29 + key column rules 5 + group column rules.
    EXPECT_EQ(pages[0].lines().size(), 4 + 1 + 29 + 5 + 14);
    EXPECT_EQ(pages[1].lines().size(), 4 + 1 + 29 + 5 + 13);
    EXPECT_EQ(pages[2].lines().size(), 4 + 1 + 29 + 5 + 8);
    EXPECT_EQ(pages[3].lines().size(), 4 + 1 + 29 + 5 + 7);

    // 30 rows fit one page per group; 31 need two, the second with one row.
    EXPECT_EQ(Draw(GridOf(Records(30))).size(), 4);
    pages = Draw(GridOf(Records(31)));
    ASSERT_EQ(pages.size(), 8);
    EXPECT_NE(pages[5].findText(QStringLiteral("建具積算   面積計上項目  集計   (Page-2)")), nullptr);
    EXPECT_NE(pages[1].findText(QStringLiteral("AW-31")), nullptr);
    EXPECT_EQ(pages[1].findText(QStringLiteral("AW-30")), nullptr);
    EXPECT_NE(pages[0].findText(QStringLiteral("AW-30")), nullptr);
    // The glass cells are on the glass pages only; the key columns on every page.
    EXPECT_NE(pages[0].findText(QStringLiteral("3.40")), nullptr);
    EXPECT_EQ(pages[2].findText(QStringLiteral("3.40")), nullptr);
    EXPECT_NE(pages[6].findText(QStringLiteral("AW-1")), nullptr);
}

TEST(TateguReport, ColumnsFollowTheGridWidthsAndAlignments)
{
    tvtest::TestRoot root;
    PrintOptions options;
    options.TitleLeft = true;
    const TateguReportGrid two = GridOf(Records(2));
    EXPECT_GE(KeyTwips(two), 2670);
    QList<PrintPage> pages = Draw(two, options);
    const PrintPage& p = pages[0];
    // Key columns take their grid widths / 59.8; the first glass column follows directly.
    const double key = KeyTwips(two) / 59.8;
    const double glassLeft = 23 + key;
    const QList<PageItem> lines = p.lines();
    // The rule after column 4 (pen 4), then after column 6 (pen 1): column 5 is skipped.
    const PageItem& afterKey = lines[4 + 1 + 29 + 4];
    EXPECT_NEAR(afterKey.x1, (glassLeft - 3.5) * 56.7, 1e-6);
    EXPECT_EQ(afterKey.pen, 4);
    const PageItem& afterName = lines[4 + 1 + 29 + 5];
    EXPECT_NEAR(afterName.x1, (glassLeft + 1600 / 59.8 - 3.5) * 56.7, 1e-6);
    EXPECT_EQ(afterName.pen, 1);
    EXPECT_EQ(lines[0].pen, 7);
    // The glass name is left-aligned: 1 mm inside its left rule, on the first row.
    const PageItem* name = p.findText(QStringLiteral("フロート"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, TextX(glassLeft + 1, 400, PrintAlign::Left));
    EXPECT_EQ(name->y, int(std::nearbyint((25 + 6.5 + 5) * 56.7 - 7.5 / 6 - 5 * 56.7)));
    EXPECT_EQ(name->size, 8);
    // The key is centred in its column; the row number too.
    const PageItem* keyText = p.findText(QStringLiteral("AW-2"));
    ASSERT_NE(keyText, nullptr);
    EXPECT_EQ(keyText->x, TextX(23 + 370 / 59.8 + 750 / 59.8 / 2, 400, PrintAlign::Centre));
    // The label left-aligned over the frame at 11 points.
    const PageItem* label = p.findText(TateguReportLabel(1, 1, false, QString()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, TextX(23, 0, PrintAlign::Left));
    EXPECT_EQ(label->size, 11);

    // A right-aligned key column ends on its rule, a right-aligned group column 1 mm inside.
    TateguReportGrid grid = GridOf(Records(1));
    grid.align[0][1] = Qt::AlignRight | Qt::AlignVCenter;
    grid.rows[0][35] = QStringLiteral("1.8*2");
    pages = Draw(grid);
    const PageItem* k = pages[0].findText(QStringLiteral("AW-1"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x, TextX(23 + (370 + 750) / 59.8, 400, PrintAlign::Right));
    const PageItem* f = pages[2].findText(QStringLiteral("1.8*2"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->x, TextX(23 + key + (2500 + 1800 + 1500) / 59.8 - 1, 500, PrintAlign::Right));
}

TEST(TateguReport, RunsThroughThePrintDialog)
{
    tvtest::TestRoot root;
    PrintCapture capture;
    capture.systemPrinters = {QStringLiteral("Office")};
    capture.defaultPrinter = QStringLiteral("Office");
    TateguDataList = Records(3);
    TateguSekisanForm list(nullptr);
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        MessageScript script;
        if (!confirm)
            script.answer(MsgAnswer::Cancel);
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            auto* p = qobject_cast<PrintOutForm*>(d);
            p->CmdGd_Click(1);
            return p->result();
        });
        list.CmdGd_Click(1);
        EXPECT_EQ(PrintKind, 3);
        ASSERT_EQ(guard.opened.size(), 1);
        ASSERT_GE(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("建具積算の集計結果を印刷します。"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
        if (!confirm) {
            EXPECT_EQ(script.messages.size(), 1);
            EXPECT_TRUE(capture.jobs.isEmpty());
            continue;
        }
        EXPECT_EQ(script.texts(), (QStringList{"建具積算の集計結果を印刷します。", "終了"}));
        EXPECT_EQ(script.messages[1].title, QStringLiteral("確認"));
        ASSERT_EQ(capture.jobs.size(), 1);
        EXPECT_EQ(capture.jobs[0].report, QStringLiteral("建具積算"));
        EXPECT_EQ(capture.jobs[0].pages.size(), 4);
        EXPECT_NE(capture.jobs[0].pages[3].findText(QStringLiteral("AW-3")), nullptr);
    }
    TateguDataList.clear();
}

namespace {

QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

TEST(TateguReport, PdfHoldsEveryPageWithItsLabel)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdfinfo, pdftotext) are needed: scripts/setup.sh installs them";
    tvtest::TestRoot root;
    InstallFontSubstitutions();
    BukkenName = QStringLiteral("試験物件");
    QDir().mkpath(root.path(QStringLiteral("Data/試験物件")));
    // Project name over the label.
    root.writeLines(QStringLiteral("set/Printinfo.ini"),
                    {"1", "0", "0", "False", "True", "False", "False", "True", ""});
    PrintCapture capture;
    capture.systemPrinters = {QStringLiteral("Office")};
    capture.writeFiles = true;
    TateguDataList = Records(31);
    TateguSekisanForm list(nullptr);
    MessageScript script;
    QString path;
    DialogScriptGuard guard;
    guard.add([&path](QDialog* d) {
        auto* p = qobject_cast<PrintOutForm*>(d);
        p->pCmb->setEditText(QStringLiteral("PDF"));
        p->CmdGd_Click(1);
        path = p->OutputPath();
        return p->result();
    });
    list.CmdGd_Click(1);
    TateguDataList.clear();
    BukkenName.clear();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(root.path(QStringLiteral("Data/試験物件/建具積算_"))));
    EXPECT_EQ(script.texts(), (QStringList{"建具積算の集計結果を印刷します。", "終了"}));

    const QString info = Poppler(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+8\\b")))) << info.toStdString();
    // Text extraction may give a radical form for "長": the label is matched after it.
    const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QString simple = text.simplified();
    for (const char* want : {"試験物件 建具積算 面積計上項目 集計 (Page-2)", "硝子・ガラスシール 集計 (Page-1)",
                             "ヶ所計上項目 集計 (Page-2)", "AW-31", "フロート", "3.40"})
        EXPECT_TRUE(simple.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
}

namespace {

// Fittings holding the longest entries of the shipped candidate lists in the narrow
// columns: the glass thickness, the glass sealing, the perimeter sealing.
QList<TateguRec> LongEntryRecords()
{
    const char* seals[] = {"ポリサルファイド系", "変成シリコーン系", "グレイジングガスケット"};
    QList<TateguRec> list;
    for (int i = 0; i < 3; ++i) {
        TateguRec r;
        r.Key = QStringLiteral("AW-%1").arg(i + 1);
        r.W = QStringLiteral("1800");
        r.H = QStringLiteral("2000");
        r.Kasyo = QStringLiteral("1");
        r.GarasuDt = {QStringLiteral("複層･FL5+A6+FL5･一般･0.875*1.940･2･1･1.700･<2.18･3.40")};
        r.GarasuSeelDt = {QStringLiteral("グレイジングガスケット･2･2･5.63･5.63")};
        r.WakuSeelDt = {QString::fromUtf8(seals[i]) + QStringLiteral("･10×10･2･2･1･7.60･7.60")};
        r.WakuTumeDt = {QStringLiteral("無収縮モルタル充填･2･2･1･7.60･7.60")};
        list.append(r);
    }
    return list;
}

const char* const kLongEntries[] = {"FL5+A6+FL5", "グレイジングガスケット", "ポリサルファイド系",
                                    "変成シリコーン系"};

// Whether shown is entry itself or its beginning followed by "…".
bool ShowsEntry(const QString& shown, const QString& entry)
{
    if (shown == entry)
        return true;
    return shown.endsWith(kFitTextEllipsis) && shown.size() > 1 && entry.startsWith(shown.chopped(1));
}

} // namespace

TEST(TateguReport, LongEntriesStayInsideTheirCells)
{
    tvtest::TestRoot root;
    PageModel page;  // measured in the print font
    const TateguReportGrid grid = GridOf(LongEntryRecords());
    DrawTateguReport(page, grid, {}, QString());
    const QList<PrintPage>& pages = page.pages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(pages), QStringList());

    // Every long entry is printed, smaller or cut, but not below the smallest size.
    for (const char* e : kLongEntries) {
        SCOPED_TRACE(e);
        const QString entry = QString::fromUtf8(e);
        int found = 0;
        for (const PrintPage& p : pages)
            for (const PageItem& item : p.items)
                if (item.kind == PageItem::Kind::Text && ShowsEntry(item.text, entry)) {
                    ++found;
                    EXPECT_GE(item.size, kMinFitTextSize);
                    EXPECT_LT(item.size, 8);
                }
        EXPECT_GE(found, 1);
    }
    // The texts that fit keep their size and place: the size and the number of bodies.
    const PrintPage& sealing = pages[1];
    const PageItem* size = sealing.findText(QStringLiteral("10×10"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->size, 8);
    PageModel plain;
    plain.text(QStringLiteral("10×10"), 23 + (KeyTwips(grid) + 850 + 700 / 2.0) / 59.8, 25 + 6.5 + 5, 7.5,
               PrintAlign::Centre);
    EXPECT_EQ(size->x, plain.currentX());
    EXPECT_EQ(size->y, plain.currentY());
}

TEST(TateguReport, PdfShowsLongEntriesApartFromTheirNeighbours)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdfinfo, pdftotext) are needed: scripts/setup.sh installs them";
    tvtest::TestRoot root;
    PageModel page;
    DrawTateguReport(page, GridOf(LongEntryRecords()), {}, QString());
    const QString path = root.path(QStringLiteral("long.pdf"));
    ASSERT_TRUE(WritePdfFile(path, QStringLiteral("建具積算"), page.pages()));
    const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The reader's normalising spells "…" as "...".
    const QString ellipsis = QString(kFitTextEllipsis).normalized(QString::NormalizationForm_KC);
    int seen = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        for (const char* e : kLongEntries) {
            const QString entry = QString(QString::fromUtf8(e)).normalized(QString::NormalizationForm_KC);
            if (!word.contains(entry.left(2)))
                continue;
            ++seen;
            const bool whole = word == entry;
            const bool cut = word.endsWith(ellipsis) && entry.startsWith(word.chopped(ellipsis.size()));
            EXPECT_TRUE(whole || cut) << "\"" << word.toStdString() << "\" runs into its neighbours\n"
                                      << text.toStdString();
        }
    }
    EXPECT_GE(seen, 4);
}

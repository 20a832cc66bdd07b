// The calculation sheet on the screen and on paper: the window's list and grid, the
// screen layout of an entry, the printed pages of an entry, and the whole report from the
// window's "印刷" to a real PDF.
#include "../quantity/engine_fixture.h"
#include "common/pagecheck.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "reports/keisansyo.h"
#include "reports/keisansyoform.h"
#include "reports/keisansyoreport.h"
#include "reports/printoutform.h"
#include "reports/printoutput.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

namespace {

KeisanSyoGroupRec Group(const char* title, QList<QPair<QString, QString>> rows)
{
    KeisanSyoGroupRec g;
    g.Title = QString::fromUtf8(title);
    for (const auto& r : rows) {
        g.Marks << r.first;
        g.Texts << r.second;
    }
    return g;
}

QPair<QString, QString> Cell(const char* mark, const char* text)
{
    return {QString::fromUtf8(mark), QString::fromUtf8(text)};
}

// group with the terms at the given rows left out of their subtotals.
KeisanSyoGroupRec LeftOut(KeisanSyoGroupRec group, QList<qsizetype> rows)
{
    group.LeftOut = std::move(rows);
    return group;
}

// n term rows "t1".."tn" marked with element numbers.
QList<QPair<QString, QString>> Terms(int n, const char* prefix = "t")
{
    QList<QPair<QString, QString>> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QString::number(i), QString::fromUtf8(prefix) + QString::number(i)});
    return rows;
}

// Item texts cut at "|"; other rows one line.
QStringList TestWrap(const QString& text, double, const QString& mark)
{
    if (mark == QStringLiteral("○"))
        return text.split(QLatin1Char('|'));
    return {text.trimmed()};
}

double HundredAt(const QString& text, int) { return 100.0 * text.size(); }

// The column (0 to 3) and content row (1 to 36) of a printed row text, from its position.
struct Where {
    int page = -1;
    int column = -1;
    int row = -1;
};

int RowOfY(int y)
{
    for (int r = 1; r <= 36; ++r)
        if (std::abs(y - (KeisanSyoRowY(r) * 56.7 - 1.5 - 5 * 56.7)) < 1.0)
            return r;
    return -1;
}

Where Find(const PageModel& page, const QString& text)
{
    for (int p = 0; p < page.pageCount(); ++p)
        if (const PageItem* item = page.pages()[p].findText(text)) {
            // Row texts are right-aligned 64 mm (or left-aligned 5 mm) into their column.
            const double mm = item->x / 56.7 + 3.5;
            return {p, int((mm - 20) / 66), RowOfY(item->y)};
        }
    return {};
}

// Every place a printed text stands, page by page.
QList<Where> FindAll(const PageModel& page, const QString& text)
{
    QList<Where> all;
    for (int p = 0; p < page.pageCount(); ++p)
        for (const PageItem& item : page.pages()[p].items)
            if (item.kind == PageItem::Kind::Text && item.text == text) {
                const double mm = item.x / 56.7 + 3.5;
                all.append({p, int((mm - 20) / 66), RowOfY(item.y)});
            }
    return all;
}

// On every page, each note "※印…" follows (further down its column or in a later column)
// at least one term marked "※" since the page's start or its previous note, and every
// marked term has a note after it on its page: no page holds the note alone, and no page
// marks a term without saying why under it.
void ExpectEveryMarkedPartNoted(const PageModel& page, const QString& note)
{
    for (int p = 0; p < page.pageCount(); ++p) {
        SCOPED_TRACE(p);
        QMap<int, QString> rows;  // by place on the page: column * 36 + row
        for (const PageItem& item : page.pages()[p].items) {
            if (item.kind != PageItem::Kind::Text || !item.text.startsWith(QStringLiteral("※")))
                continue;
            const int row = RowOfY(item.y);
            ASSERT_GE(row, 1) << item.text.toStdString();
            rows.insert(int((item.x / 56.7 + 3.5 - 20) / 66) * 36 + row, item.text);
        }
        bool marked = false;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            if (it.value() == note) {
                EXPECT_TRUE(marked) << "a note without a marked term above it at " << it.key();
                marked = false;
            } else {
                marked = true;
            }
        }
        EXPECT_FALSE(marked) << "a marked term without a note under it";
    }
}

const PrintOptions kCentred = [] {
    PrintOptions o;
    o.TitleCentre = true;
    return o;
}();

QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

// --- Screen layout ---------------------------------------------------------------------------

TEST(KeisanSyoScreenLayout, GroupsTakeColumnGroupsUnderTheirTitles)
{
    KeisanSyoRec e;
    e.Name = QStringLiteral("1:居間");
    e.Groups = {Group("床", {}),
                Group("巾木", {{"○", "巾木A"}, {"1", "3.50= 3.50"}, {"計", "小計   3.50"}}),
                Group("壁", {}),
                Group("天井", {{"○", "天井A"}, {"計", "小計   1.00"}})};
    const KeisanSyoScreen s = LayoutKeisanSyo(e, TestWrap);
    EXPECT_EQ(s.pages, 1);
    // The empty first group's title is overwritten by the next one's.
    EXPECT_EQ(s.cell(1, 0), QStringLiteral("巾木"));
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("巾木"));
    EXPECT_EQ(s.cell(2, 0), QStringLiteral("○"));
    EXPECT_EQ(s.cell(2, 1), QStringLiteral("巾木A"));
    // Element numbers are not shown; a subtotal leaves a blank row.
    EXPECT_EQ(s.cell(3, 0), QString());
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("3.50= 3.50"));
    EXPECT_EQ(s.cell(4, 1), QStringLiteral("小計   3.50"));
    EXPECT_EQ(s.cell(5, 1), QString());
    // The empty wall group is skipped; the ceiling takes the next column group.
    EXPECT_EQ(s.cell(1, 3), QStringLiteral("天井"));
    EXPECT_EQ(s.cell(2, 4), QStringLiteral("天井A"));
}

TEST(KeisanSyoScreenLayout, LongGroupsContinueUnderRepeatedTitlesAndOnANewScreenPage)
{
    KeisanSyoRec e;
    e.Name = QStringLiteral("1:大");
    // 36 terms then a subtotal ending on row 36 of the second column ...
    auto rows = Terms(36);
    rows += Terms(35, "u");
    rows.append(Cell("計", "小計   9.99"));
    e.Groups = {Group("床", rows), Group("巾木", Terms(1)), Group("壁", Terms(1)),
                Group("雑", Terms(1))};
    const KeisanSyoScreen s = LayoutKeisanSyo(e, TestWrap);
    EXPECT_EQ(s.cell(37, 1), QStringLiteral("t36"));
    EXPECT_EQ(s.cell(1, 3), QStringLiteral("床"));
    EXPECT_EQ(s.cell(1, 4), QStringLiteral("床"));
    EXPECT_EQ(s.cell(2, 4), QStringLiteral("u1"));
    EXPECT_EQ(s.cell(37, 4), QStringLiteral("小計   9.99"));
    // ... moves the blank row to the third column, which starts with the repeated title.
    EXPECT_EQ(s.cell(1, 6), QStringLiteral("床"));
    EXPECT_EQ(s.cell(1, 9), QStringLiteral("巾木"));
    // The fifth column group opens a second screen page 37 rows lower.
    EXPECT_EQ(s.pages, 2);
    EXPECT_EQ(s.rows(), 75);
    EXPECT_EQ(s.cell(38, 0), QStringLiteral("壁"));
    EXPECT_EQ(s.cell(39, 1), QStringLiteral("t1"));
    EXPECT_EQ(s.cell(38, 3), QStringLiteral("雑"));
}

TEST(KeisanSyoScreenLayout, ItemTextsWrapWithTheScreenFont)
{
    const QStringList one = WrapKeisanText(QStringLiteral("ボード"), 3300, QStringLiteral("○"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one[0].startsWith(QStringLiteral("ボード ")));
    const QStringList many = WrapKeisanText(QString(80, QChar(0x58F0)), 3300, QStringLiteral("○"));
    EXPECT_GT(many.size(), 1);
    // Other rows keep their text as it is.
    EXPECT_EQ(WrapKeisanText(QStringLiteral(" 1.00= 1.00 "), 3300, QStringLiteral("1")),
              QStringList{QStringLiteral(" 1.00= 1.00 ")});
}

// --- Printed entry -----------------------------------------------------------------------

TEST(KeisanSyoPrint, APageHasItsFrameLabelAndColumnsOfRows)
{
    KeisanSyoRec e;
    e.Name = QStringLiteral("1:居間");
    e.Groups = {Group("床", {}),
                Group("巾木", {{"○", "巾木A|規格B|C"}, {"7", "3.50*2.40= 8.40"},
                               {"8", "開口:▲0.90*2.00= -1.80"}, {"計", "小計   6.60"}})};
    PageModel page(HundredAt);
    PrintOptions o = kCentred;
    o.WithProjectName = true;
    o.WithCompanyName = true;
    o.CompanyText = QStringLiteral("試験工務店");
    PrintKeisanSyoEntry(page, e, o, QStringLiteral("試験物件"), TestWrap);
    ASSERT_EQ(page.pageCount(), 1);
    const PrintPage& p = page.pages()[0];
    EXPECT_EQ(p.texts(), (QStringList{"試験物件    1:居間   (Page1)", "試験工務店", "巾木", "○", "巾木A",
                                      "規格B", "C", "3.50*2.40= 8.40", "開口:▲0.90*2.00= -1.80",
                                      "小計   6.60"}));
    // The frame (pen 7), the heading rule (pen 4), three dividers and the double rule (pen 2).
    const QList<PageItem> lines = p.lines();
    ASSERT_EQ(lines.size(), 4 + 1 + 3 + 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].pen, 7);
    EXPECT_EQ(lines[4].pen, 4);
    EXPECT_DOUBLE_EQ(lines[4].y1, (28 - 2) * 56.7);
    EXPECT_DOUBLE_EQ(lines[5].x1, (86 - 3.5) * 56.7);
    EXPECT_DOUBLE_EQ(lines[7].x1, (218 - 3.5) * 56.7);
    // The subtotal is on row 6: its rules at y(6) - 3.25 and - 2.75, across the column.
    EXPECT_DOUBLE_EQ(lines[8].y1, (KeisanSyoRowY(6) - 3.25 - 2) * 56.7);
    EXPECT_DOUBLE_EQ(lines[9].y1, (KeisanSyoRowY(6) - 2.75 - 2) * 56.7);
    EXPECT_DOUBLE_EQ(lines[8].x1, (20 - 3.5) * 56.7);
    EXPECT_DOUBLE_EQ(lines[8].x2, (86 - 3.5) * 56.7);
    EXPECT_EQ(lines[8].pen, 2);

    // Placement in twips: the title centred at L + 33, y 27, size 10; the mark centred at
    // L + 2; the item's first line left at L + 5, its further lines right at L + 61, a term
    // right at L + 64; rows at y(r) (size 9).
    const auto at = [&](const char* t) { return p.findText(QString::fromUtf8(t)); };
    EXPECT_EQ(at("巾木")->x, 2707);  // 53 * 56.7 - 100 - 3.5 * 56.7 = 2706.65
    EXPECT_EQ(at("巾木")->y, 1246);  // 27 * 56.7 - 10 / 6 - 283.5 = 1245.73
    EXPECT_EQ(at("巾木")->size, 10);
    EXPECT_EQ(at("○")->x, 999);      // 22 * 56.7 - 50 - 198.45 = 998.95
    EXPECT_EQ(at("○")->y, 1529);     // 32 * 56.7 - 1.5 - 283.5 = 1529.4
    EXPECT_EQ(at("巾木A")->x, 1219);  // 25 * 56.7 - 198.45 = 1219.05
    EXPECT_EQ(at("規格B")->y, 1785); // y(2) = 36.5: 2069.55 - 1.5 - 283.5 = 1784.55
    EXPECT_EQ(at("規格B")->x, 4094);  // 81 * 56.7 - 300 - 198.45 = 4094.25
    EXPECT_EQ(at("C")->size, 9);
    EXPECT_EQ(at("3.50*2.40= 8.40")->x, 3064);  // 84 * 56.7 - 1500 - 198.45
    // The label is centred over the frame; the company name right-aligned under it.
    EXPECT_EQ(at("試験工務店")->x, 15404);   // 284 * 56.7 - 500 - 198.45 = 15404.35
    EXPECT_EQ(at("試験工務店")->y, 10714);  // 194 * 56.7 - 11 / 6 - 283.5 = 10714.47
}

TEST(KeisanSyoPrint, ColumnsAndPagesFollowTheGroupsAndTheRowCount)
{
    KeisanSyoRec e;
    e.Name = QStringLiteral("1:大");
    // Group 1: 40 rows, continuing in column 1 under its title. Groups 2 to 4 one column
    // each; group 5 opens page 2 with its frame and label.
    e.Groups = {Group("床", Terms(40, "a")), Group("巾木", Terms(1, "b")), Group("壁", Terms(1, "c")),
                Group("天井", Terms(1, "d")), Group("雑", Terms(2, "e"))};
    PageModel page(HundredAt);
    PrintKeisanSyoEntry(page, e, kCentred, QString(), TestWrap);
    ASSERT_EQ(page.pageCount(), 2);
    const struct {
        const char* text;
        int page, column, row;
    } want[] = {
        {"a1", 0, 0, 1}, {"a36", 0, 0, 36}, {"a37", 0, 1, 1}, {"a40", 0, 1, 4},
        {"b1", 0, 2, 1}, {"c1", 0, 3, 1},   {"d1", 1, 0, 1},  {"e2", 1, 1, 2},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.text);
        const Where where = Find(page, QString::fromUtf8(w.text));
        EXPECT_EQ(where.page, w.page);
        EXPECT_EQ(where.column, w.column);
        EXPECT_EQ(where.row, w.row);
    }
    EXPECT_EQ(page.pages()[0].texts().count(QStringLiteral("床")), 2);
    EXPECT_TRUE(page.pages()[1].texts().contains(QStringLiteral("1:大   (Page2)")));
    EXPECT_EQ(page.pages()[1].lines().size(), 8);
}

TEST(KeisanSyoPrint, SubtotalsAndWrappedItemsCarryOverIntoTheNextColumn)
{
    // A subtotal on row 36 ends the column; an item of three lines whose second line falls
    // on row 36 puts its third on row 1 of the next column, under the title.
    auto rows = Terms(35, "a");
    rows.append(Cell("計", "小計   1.00"));
    rows.append(Cell("1", "next"));
    rows += Terms(33, "b");
    rows.append(Cell("○", "L1|L2|L3"));
    // A term whose text holds "小計" gets the double rule too.
    rows.append(Cell("2", "注記 小計外"));
    KeisanSyoRec e;
    e.Name = QStringLiteral("1:X");
    e.Groups = {Group("壁", rows)};
    PageModel page(HundredAt);
    PrintKeisanSyoEntry(page, e, kCentred, QString(), TestWrap);
    ASSERT_EQ(page.pageCount(), 1);
    const Where sub = Find(page, QStringLiteral("小計   1.00"));
    EXPECT_EQ(sub.column, 0);
    EXPECT_EQ(sub.row, 36);
    const Where next = Find(page, QStringLiteral("next"));
    EXPECT_EQ(next.column, 1);
    EXPECT_EQ(next.row, 1);
    EXPECT_EQ(Find(page, QStringLiteral("L2")).row, 36);
    const Where l3 = Find(page, QStringLiteral("L3"));
    EXPECT_EQ(l3.column, 2);
    EXPECT_EQ(l3.row, 1);
    EXPECT_EQ(page.pages()[0].texts().count(QStringLiteral("壁")), 3);

    // A subtotal on row 35 ends its column as well.
    auto rows35 = Terms(34, "a");
    rows35.append(Cell("計", "小計   2.00"));
    rows35.append(Cell("1", "nx"));
    KeisanSyoRec e35;
    e35.Name = QStringLiteral("1:W");
    e35.Groups = {Group("床", rows35)};
    PageModel page35(HundredAt);
    PrintKeisanSyoEntry(page35, e35, kCentred, QString(), TestWrap);
    EXPECT_EQ(Find(page35, QStringLiteral("小計   2.00")).row, 35);
    const Where nx = Find(page35, QStringLiteral("nx"));
    EXPECT_EQ(nx.column, 1);
    EXPECT_EQ(nx.row, 1);
    int doubleRules = 0;
    for (const PageItem& l : page.pages()[0].lines())
        if (l.pen == 2 && std::abs((l.x2 - l.x1) - 66 * 56.7) < 1e-6)
            ++doubleRules;
    EXPECT_EQ(doubleRules, 4);
    // The mark column holds only "○": no element number is printed.
    for (const QString& t : page.pages()[0].texts())
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\d+$")).match(t).hasMatch()) << t.toStdString();
}

TEST(KeisanSyoPrint, LongTextsStayInsideTheirColumns)
{
    // A long drawing name as the title, an item name that wraps, and a term longer than a
    // column, measured in the print font.
    KeisanSyoRec e;
    e.Name = QStringLiteral("間仕切");
    e.Groups = {Group("1F 事務所棟 平面図（改訂第三版）北側 共用部 廊下・階段室",
                      {Cell("○", "軽量鉄骨壁下地 LGS65型 @455 両面石膏ボード張り 12.5mm 二重張り 防火区画"),
                       Cell("1", "開口:▲0.90*2.00+0.90*2.00+0.90*2.00+0.90*2.00+0.90*2.00+0.90*2.00= -10.80"),
                       Cell("2", "3.50*2.40= 8.40"),
                       Cell("計", "小計   -2.40")})};
    PageModel page;
    PrintKeisanSyoEntry(page, e, kCentred, QStringLiteral("試験物件"));
    ASSERT_EQ(page.pageCount(), 1);
    EXPECT_EQ(tvtest::TextsOverRulesOrTexts(page.pages()), QStringList());
    // The short term is where it always was: right-aligned 64 mm into the column.
    const PageItem* term = page.pages()[0].findText(QStringLiteral("3.50*2.40= 8.40"));
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(term->size, 9);
    EXPECT_NEAR(term->x + PrintTextWidth(term->text, 9), (84 - 3.5) * 56.7, 0.5);
}

// A term its subtotal leaves out is printed behind "※" in its own place; the block of its
// item set ends with the note that the marked terms are not counted: on the row under the
// subtotal (the blank row follows it), or after the block's last term when it has no
// subtotal. A page break that cuts a block after a marked term puts the note on that page's
// last row and the block's next row on the next page, which has a note of its own only when
// it marks a term too. A counted term prints as ever, and a page without a marked term has
// no note.
TEST(KeisanSyoPrint, ATermItsSubtotalLeavesOutIsMarkedAndItsBlockEndsWithTheNote)
{
    const QString note = QStringLiteral("※印の数量は集計に含めていません。");
    struct Placed {
        const char* text;
        int page, column, row;
    };
    auto tall = QList<QPair<QString, QString>>{Cell("○", "A")} + Terms(34);
    tall += {Cell("計", "小計   9.00"), Cell("○", "B"), Cell("1", "b1")};
    // Item A and t1 to t150 fill page 1 up to t143 on its last row (column 4, row 36).
    auto twoPages = QList<QPair<QString, QString>>{Cell("○", "A")} + Terms(150);
    twoPages.append(Cell("計", "小計   1.00"));
    // Item A and t1 to t142 put the subtotal on page 1's last row.
    auto pageFull = QList<QPair<QString, QString>>{Cell("○", "A")} + Terms(142);
    pageFull.append(Cell("計", "小計   2.00"));
    const struct {
        const char* name;
        QList<KeisanSyoGroupRec> groups;
        QList<Placed> placed;  // "" for the note: each place it stands, first, in order
        QList<int> notesPerPage;
    } cases[] = {
        {"under the subtotal, the next block and page without",
         {LeftOut(Group("床", {Cell("○", "A"), Cell("1", "7.40*4.10= 30.34"), Cell("2", "5.00*3.00= 15.00"),
                               Cell("計", "小計   15.00"), Cell("○", "B"), Cell("3", "b1"), Cell("計", "小計   1.00")}),
                  {1}),
          Group("巾木", Terms(1, "c")), Group("壁", Terms(1, "d")), Group("天井", Terms(1, "e")),
          Group("雑", {Cell("○", "F"), Cell("1", "f1"), Cell("計", "小計   2.00")})},
         {{"", 0, 0, 5},
          {"※7.40*4.10= 30.34", 0, 0, 2},
          {"5.00*3.00= 15.00", 0, 0, 3},
          {"小計   15.00", 0, 0, 4},
          {"B", 0, 0, 7},
          {"小計   1.00", 0, 0, 9},
          {"F", 1, 0, 1},
          {"小計   2.00", 1, 0, 3}},
         {1, 0}},
        {"a subtotal on the column's last row",
         {LeftOut(Group("床", tall), {2})},
         {{"", 0, 1, 1}, {"※t2", 0, 0, 3}, {"小計   9.00", 0, 0, 36}, {"B", 0, 1, 3}, {"b1", 0, 1, 4}},
         {1}},
        {"a block without a subtotal before the next block",
         {LeftOut(Group("壁", {Cell("1", "x1"), Cell("○", "B"), Cell("2", "b1"), Cell("計", "小計   1.00")}), {0})},
         {{"", 0, 0, 2}, {"※x1", 0, 0, 1}, {"B", 0, 0, 3}, {"小計   1.00", 0, 0, 5}},
         {1}},
        {"a block without a subtotal at the group's end",
         {LeftOut(Group("雑", {Cell("○", "A"), Cell("1", "a1"), Cell("計", "小計   1.00"), Cell("2", "x1")}), {3}),
          Group("天井", Terms(1, "y"))},
         {{"", 0, 0, 6}, {"a1", 0, 0, 2}, {"小計   1.00", 0, 0, 3}, {"※x1", 0, 0, 5}, {"y1", 0, 1, 1}},
         {1}},
        {"two blocks, a note each",
         {LeftOut(Group("床", {Cell("○", "A"), Cell("1", "a1"), Cell("計", "小計   0.00"), Cell("○", "B"),
                               Cell("2", "b1"), Cell("3", "b2"), Cell("計", "小計   1.00")}),
                  {1, 4})},
         {{"", 0, 0, 4}, {"", 0, 0, 10}, {"※a1", 0, 0, 2}, {"B", 0, 0, 6}, {"※b1", 0, 0, 7}, {"b2", 0, 0, 8}},
         {2}},
        {"a block cut by a page break after a marked term, its subtotal on the next page",
         {LeftOut(Group("床", twoPages), {2})},
         {{"", 0, 3, 36}, {"※t2", 0, 0, 3}, {"t142", 0, 3, 35}, {"t143", 1, 0, 1}, {"小計   1.00", 1, 0, 9}},
         {1, 0}},
        {"a block cut by a page break with marked terms on both pages",
         {LeftOut(Group("床", twoPages), {2, 146})},
         {{"", 0, 3, 36}, {"", 1, 0, 10}, {"t143", 1, 0, 1}, {"※t146", 1, 0, 4}, {"小計   1.00", 1, 0, 9}},
         {1, 1}},
        {"a subtotal that would take the page's last row",
         {LeftOut(Group("床", pageFull), {2}), Group("壁", Terms(1, "w"))},
         {{"", 0, 3, 36}, {"t142", 0, 3, 35}, {"小計   2.00", 1, 0, 1}, {"w1", 1, 1, 1}},
         {1, 0}},
        {"a marked term that would take the page's last row",
         {LeftOut(Group("床", twoPages), {143})},
         {{"", 1, 0, 10}, {"t142", 0, 3, 35}, {"※t143", 1, 0, 1}, {"小計   1.00", 1, 0, 9}},
         {0, 1}},
        {"a block without a subtotal cut by a page break",
         {LeftOut(Group("床", Terms(150)), {1})},
         {{"", 0, 3, 36}, {"※t2", 0, 0, 2}, {"t143", 0, 3, 35}, {"t144", 1, 0, 1}, {"t150", 1, 0, 7}},
         {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeisanSyoRec e;
        e.Name = QStringLiteral("1:居間");
        e.Groups = c.groups;
        PageModel page(HundredAt);
        PrintKeisanSyoEntry(page, e, kCentred, QString(), TestWrap);
        ASSERT_EQ(page.pageCount(), c.notesPerPage.size());
        const QList<Where> notes = FindAll(page, note);
        qsizetype n = 0;
        for (const Placed& p : c.placed) {
            const bool isNote = QString::fromUtf8(p.text).isEmpty();
            SCOPED_TRACE(isNote ? "note" : p.text);
            const Where w = isNote ? notes.value(n++) : Find(page, QString::fromUtf8(p.text));
            EXPECT_EQ(w.page, p.page);
            EXPECT_EQ(w.column, p.column);
            EXPECT_EQ(w.row, p.row);
        }
        EXPECT_EQ(n, notes.size());
        ExpectEveryMarkedPartNoted(page, note);
        for (int p = 0; p < page.pageCount(); ++p) {
            const QStringList texts = page.pages()[p].texts();
            EXPECT_EQ(texts.count(note), c.notesPerPage[p]) << p;
            if (c.notesPerPage[p] == 0) {
                for (const QString& t : texts)
                    EXPECT_FALSE(t.startsWith(QStringLiteral("※"))) << t.toStdString();
            }
        }
    }
}

TEST(KeisanSyoPrint, AnEntryEndingInTheLastColumnPrintsNoEmptyPage)
{
    // A mode 1 entry of one drawing group filling all four columns exactly.
    KeisanSyoRec single;
    single.Name = QStringLiteral("間仕切");
    single.Groups = {Group("1F", Terms(36 * 4))};
    PageModel page(HundredAt);
    PrintKeisanSyoEntry(page, single, kCentred, QString(), TestWrap);
    EXPECT_EQ(page.pageCount(), 1);
    // Groups without rows at the end take no page either.
    KeisanSyoRec tail;
    tail.Name = QStringLiteral("1:Y");
    tail.Groups = {Group("床", Terms(36 * 4)), Group("巾木", {}), Group("壁", {})};
    PageModel page2(HundredAt);
    PrintKeisanSyoEntry(page2, tail, kCentred, QString(), TestWrap);
    EXPECT_EQ(page2.pageCount(), 1);
    // An entry without rows prints nothing.
    KeisanSyoRec empty;
    empty.Name = QStringLiteral("1:Z");
    empty.Groups = {Group("床", {}), Group("巾木", {})};
    PageModel page3(HundredAt);
    PrintKeisanSyoEntry(page3, empty, kCentred, QString(), TestWrap);
    EXPECT_EQ(page3.pageCount(), 0);
}

// --- Window and report ----------------------------------------------------------------------

namespace {

struct SheetWindow : ::testing::Test {
    tvtest::TestRoot root;
    MessageScript script;
    PrintCapture capture;
    void SetUp() override
    {
        InstallFontSubstitutions();
        qtytest::LoadSample(root);
        BukkenName = QStringLiteral("試験物件");
        QDir().mkpath(root.path(QStringLiteral("Data/試験物件")));
        root.writeLines(QStringLiteral("set/Printinfo.ini"),
                        {"1", "0", "0", "False", "True", "False", "False", "True", ""});
        LastPrinterName.clear();
    }
    void TearDown() override
    {
        BukkenName.clear();
        MainDList.clear();
        KeisanSyoList.clear();
    }
    static QStringList Names(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static void Click(KeisanSyoForm& form, const QString& name)
    {
        const auto items = form.KukakuNameList->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        form.KukakuNameList->setCurrentItem(items.first());
        form.ShowKeisanSyo();
    }
    // Prints every entry the print dialog offers ("全選択") as a PDF; how many it offered.
    static int PrintEveryEntry(KeisanSyoForm& form)
    {
        int offered = -1;
        DialogScriptGuard guard;
        guard.add([&](QDialog* d) {
            auto* p = qobject_cast<PrintOutForm*>(d);
            offered = p->SentakuList->count();
            p->CmdGd_Click(2);
            p->pCmb->setEditText(QStringLiteral("PDF"));
            p->CmdGd_Click(1);
            return p->result();
        });
        form.CmdGd_Click(2);
        return offered;
    }
};

} // namespace

TEST_F(SheetWindow, ListsTheEntriesAndShowsTheClickedSheet)
{
    KeisanSyoForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("計算書"));
    EXPECT_TRUE(form.InputBunruiOp[0]->isChecked());
    EXPECT_EQ(KeisanSyoMode, 0);
    const QStringList names = Names(form.KukakuNameList);
    EXPECT_EQ(names, KeisanSyoListNames(0, KeisanSyoKeys));
    ASSERT_TRUE(names.contains(QStringLiteral("1:居室")));
    EXPECT_EQ(form.KukakuNameList->currentItem(), nullptr);
    EXPECT_EQ(form.HyojiGrid->rows(), 38);
    EXPECT_EQ(form.HyojiGrid->cols(), 11);
    EXPECT_EQ(form.HyojiGrid->textMatrix(0, 5), QStringLiteral("*"));
    EXPECT_EQ(form.HyojiGrid->colWidth(1), 3500);
    EXPECT_EQ(form.HyojiGrid->colWidth(2), 15);
    EXPECT_TRUE(form.InfoGd->isHidden());

    Click(form, QStringLiteral("1:居室"));
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(form.HyojiGrid->textMatrix(0, c), QStringLiteral("1:居室"));
    const KeisanSyoScreen screen =
        LayoutKeisanSyo(KeisanSyoList[FindKeisanSyoEntry(QStringLiteral("1:居室"))]);
    EXPECT_EQ(form.HyojiGrid->rows(), screen.rows());
    ASSERT_FALSE(screen.cells.isEmpty());
    for (auto it = screen.cells.cbegin(); it != screen.cells.cend(); ++it)
        EXPECT_EQ(form.HyojiGrid->textMatrix(it.key().first, it.key().second), it.value());
    EXPECT_EQ(form.HyojiGrid->textMatrix(1, 0), QStringLiteral("床"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(2, 0), QStringLiteral("○"));

    // Outside parts: the list changes, the heading keeps the entry shown before.
    form.InputBunruiOp[1]->click();
    EXPECT_EQ(KeisanSyoMode, 1);
    EXPECT_EQ(Names(form.KukakuNameList), KeisanSyoKeys);
    EXPECT_EQ(form.HyojiGrid->textMatrix(0, 0), QStringLiteral("1:居室"));
    EXPECT_EQ(form.HyojiGrid->textMatrix(2, 1), QString());
}

TEST_F(SheetWindow, AnEntryThatWasNotBuiltShowsAnEmptySheet)
{
    KeisanSyoForm form(nullptr);
    Click(form, QStringLiteral("1:居室"));
    // The first entry's build stopped: its name is listed but no sheet stands in for it.
    const QString first = KeisanSyoList[0].Name;
    KeisanSyoList[0] = KeisanSyoRec();
    Click(form, first);
    EXPECT_EQ(form.HyojiGrid->textMatrix(0, 0), QString());
    EXPECT_EQ(form.HyojiGrid->rows(), 38);
    for (int r = 1; r < 38; ++r)
        for (int c = 0; c < 11; ++c)
            ASSERT_EQ(form.HyojiGrid->textMatrix(r, c), QString());
}

TEST_F(SheetWindow, PrintingWithoutEntriesIsRefused)
{
    MainDList.clear();
    KeisanSyoForm form(nullptr);
    EXPECT_EQ(form.KukakuNameList->count(), 0);
    DialogScriptGuard guard;
    form.CmdGd_Click(2);
    EXPECT_TRUE(guard.opened.isEmpty());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("選択されていません。"));
}

TEST_F(SheetWindow, ReportAsksFirstSkipsWhatIsNotBuiltAndEndsWithItsMessage)
{
    KeisanSyoForm form(nullptr);
    const QStringList names = Names(form.KukakuNameList);
    ASSERT_GE(names.size(), 2);
    const struct {
        bool cancel;
        QStringList chosen;
        int pages;  // -1: no job at all
    } cases[] = {
        {true, names, -1},
        {false, {}, 0},
        {false, {names[0], names[1]}, 2},
    };
    for (const auto& c : cases) {
        capture.jobs.clear();
        script.clear();
        if (c.cancel)
            script.answer(MsgAnswer::Cancel);
        // The second name's entry was not built: it is skipped, not printed as another.
        const QList<KeisanSyoRec> kept = KeisanSyoList;
        if (c.pages == 2)
            KeisanSyoList[FindKeisanSyoEntry(names[1])].Name.clear();
        DialogScriptGuard guard;
        QStringList offered;
        guard.add([&](QDialog* d) {
            auto* p = qobject_cast<PrintOutForm*>(d);
            EXPECT_EQ(PrintKind, 0);
            for (int i = 0; i < p->SentakuList->count(); ++i) {
                offered << p->SentakuList->item(i)->text();
                p->SentakuList->item(i)->setSelected(c.chosen.contains(p->SentakuList->item(i)->text()));
            }
            p->pCmb->setEditText(QStringLiteral("PDF"));
            p->CmdGd_Click(1);
            return p->result();
        });
        form.CmdGd_Click(2);
        EXPECT_EQ(guard.opened, QStringList{QStringLiteral("tv::PrintOutForm")});
        EXPECT_EQ(offered, names);
        ASSERT_GE(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("印刷を開始します。"));
        EXPECT_EQ(script.messages[0].buttons, MsgButtons::OkCancel);
        if (c.pages < 0) {
            EXPECT_EQ(script.messages.size(), 1);
            EXPECT_TRUE(capture.jobs.isEmpty());
            KeisanSyoList = kept;
            continue;
        }
        ASSERT_EQ(script.messages.size(), 2);
        EXPECT_EQ(script.messages[1].text, QStringLiteral("終了"));
        EXPECT_EQ(script.messages[1].title, QStringLiteral("確認"));
        ASSERT_EQ(capture.jobs.size(), 1);
        EXPECT_EQ(capture.jobs[0].report, QStringLiteral("計算書"));
        EXPECT_EQ(capture.jobs[0].pages.size(), c.pages > 0 ? 1 : 0);
        if (c.pages > 0) {
            const QStringList texts = capture.jobs[0].pages[0].texts();
            EXPECT_TRUE(texts.contains(QStringLiteral("試験物件    ") + names[0] + QStringLiteral("   (Page1)")));
            EXPECT_FALSE(texts.join(QString()).contains(names[1]));
        }
        KeisanSyoList = kept;
    }
}

TEST_F(SheetWindow, ThePrintedSheetIsARealPdfWithTheSheetsTexts)
{
    capture.writeFiles = true;
    KeisanSyoForm form(nullptr);
    const QString name = QStringLiteral("1:居室");
    const KeisanSyoRec& entry = KeisanSyoList[FindKeisanSyoEntry(name)];
    DialogScriptGuard guard;
    QString pdf;
    guard.add([&](QDialog* d) {
        auto* p = qobject_cast<PrintOutForm*>(d);
        p->SentakuList->findItems(name, Qt::MatchExactly).first()->setSelected(true);
        p->pCmb->setEditText(QStringLiteral("PDF"));
        p->CmdGd_Click(1);
        pdf = p->OutputPath();
        return p->result();
    });
    form.CmdGd_Click(2);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("計算書_")));
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), root.path(QStringLiteral("Data/試験物件")));
    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(841\\.[89]\\d*|842) x 595(\\.[23]\\d*)? pts"))))
        << info.toStdString();
    // The page as laid out, with runs of blanks made one (the extraction spaces by position).
    QStringList lines;
    for (const QString& l : Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(QLatin1Char('\n')))
        lines << l.simplified();
    const QString text = lines.join(QLatin1Char('\n'));
    QStringList want{QStringLiteral("試験物件    1:居室   (Page1)"), QStringLiteral("床")};
    const KeisanSyoGroupRec& floor = entry.Groups[0];
    for (qsizetype k = 0; k < floor.Texts.size(); ++k)
        if (floor.Marks[k] != QStringLiteral("○"))
            want << floor.Texts[k];
    ASSERT_GE(want.size(), 4);
    for (const QString& w : want)
        EXPECT_TRUE(text.contains(w.simplified())) << w.toStdString() << "\n" << text.toStdString();
}

TEST_F(SheetWindow, APdfThatCannotBeWrittenIsNotReportedAsDone)
{
    // A file where the project folder should be: the report cannot be written there.
    QDir(root.path(QStringLiteral("Data/試験物件"))).removeRecursively();
    root.writeBytes(QStringLiteral("Data/試験物件"), QByteArray("x"));
    capture.writeFiles = true;
    KeisanSyoForm form(nullptr);
    const QString name = QStringLiteral("1:居室");
    DialogScriptGuard guard;
    guard.add([&](QDialog* d) {
        auto* p = qobject_cast<PrintOutForm*>(d);
        p->SentakuList->findItems(name, Qt::MatchExactly).first()->setSelected(true);
        p->pCmb->setEditText(QStringLiteral("PDF"));
        p->CmdGd_Click(1);
        return p->result();
    });
    script.clear();
    form.CmdGd_Click(2);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("印刷を開始します。"));
    EXPECT_TRUE(script.messages[1].text.startsWith(QStringLiteral("ファイルに書き込めませんでした。")));
}

// Two live compartments of one name (as an older file may hold): two entries of the same
// text, each showing and printing its own sheet, never the other's.
TEST_F(SheetWindow, TwoCompartmentsOfOneNameShowAndPrintTheirOwnSheets)
{
    const QString name = QStringLiteral("1:居室");
    int source = -1;
    for (int i = 0; i < MainDList.size() && source < 0; ++i)
        if (MainDList[i].Name == name && MainDList[i].Status == kStatusAlive)
            source = i;
    ASSERT_GE(source, 0);
    // The second holds no elements: its sheet has no item lines.
    MainDRec bare = MainDList.at(source);
    bare.Areas.clear();
    bare.Lines.clear();
    bare.Dots.clear();
    MainDList.append(bare);
    KeisanSyoForm form(nullptr);
    const QStringList names = Names(form.KukakuNameList);
    ASSERT_EQ(names.count(name), 2);
    const int first = int(names.indexOf(name));
    const int second = int(names.lastIndexOf(name));
    const auto shown = [&](int row) {
        form.KukakuNameList->setCurrentRow(row);
        form.ShowKeisanSyo();
        QStringList cells;
        for (int r = 1; r < form.HyojiGrid->rows(); ++r)
            for (int c = 0; c < 11; ++c)
                cells << form.HyojiGrid->textMatrix(r, c);
        EXPECT_EQ(form.HyojiGrid->textMatrix(0, 0), name);
        return cells;
    };
    EXPECT_TRUE(shown(first).contains(kItemMark));
    EXPECT_FALSE(shown(second).contains(kItemMark));
    EXPECT_TRUE(shown(first).contains(kItemMark));

    // The first chosen alone prints the first's sheet.
    QString item;
    for (const KeisanSyoGroupRec& g : KeisanSyoList[KeisanSyoListOrder(0, KeisanSyoKeys)[first]].Groups)
        for (qsizetype k = 0; k < g.Marks.size() && item.isEmpty(); ++k)
            if (g.Marks[k] == kItemMark)
                item = g.Texts[k];
    ASSERT_FALSE(item.isEmpty());
    for (const int row : {first, second}) {
        capture.jobs.clear();
        DialogScriptGuard guard;
        guard.add([&](QDialog* d) {
            auto* p = qobject_cast<PrintOutForm*>(d);
            p->SentakuList->item(row)->setSelected(true);
            p->pCmb->setEditText(QStringLiteral("PDF"));
            p->CmdGd_Click(1);
            return p->result();
        });
        form.CmdGd_Click(2);
        ASSERT_EQ(capture.jobs.size(), 1);
        QString texts;
        for (const auto& page : capture.jobs[0].pages)
            texts += page.texts().join(QLatin1Char('\n'));
        EXPECT_EQ(texts.contains(item), row == first) << row;
    }
}

// An older file's store: 1:B deleted (counted seven times), then two live 1:B, 10 by 5 m
// and 5 by 5 m. The list has an entry per live room and none for the deleted one; each
// shows its own floor, and 全選択 prints one page per live room, each its own.
TEST_F(SheetWindow, ADeletedRecordOfALiveRoomsNameGetsNoEntryAndEachLiveRoomPrintsOnce)
{
    root.writeLines(QStringLiteral("List/KoumokuData.ini"),
                    {QStringLiteral("ZZKD,KoumokuDM,13,1"),
                     QStringLiteral("ZZKD,KoumokuDD,フローリング:t12･内装･m2･･平面積･")});
    ASSERT_TRUE(LoadKoumokuData(0));
    const QString name = QStringLiteral("1:B");
    const auto room = [&](float w, float h, const char* kasyo) {
        MainDRec r = qtytest::Record(QStringLiteral("1"), name, QString::fromUtf8(kasyo));
        r.Areas.append(qtytest::RectArea(13, 0, 0, w, h, 1));
        return r;
    };
    MainDRec gone = room(9, 9, "7");
    gone.Status = QStringLiteral("del");
    MainDList = {qtytest::ScaleRecord(QStringLiteral("1"), QStringLiteral("1000")), gone, room(10, 5, ""),
                 room(5, 5, "")};
    const QString deleted = QStringLiteral("9.00*9.00");
    const QStringList terms{QStringLiteral("10.00*5.00= 50.00"), QStringLiteral("5.00*5.00= 25.00")};

    KeisanSyoForm form(nullptr);
    ASSERT_EQ(Names(form.KukakuNameList), (QStringList{name, name}));
    for (int row = 0; row < 2; ++row) {
        form.KukakuNameList->setCurrentRow(row);
        form.ShowKeisanSyo();
        QStringList cells;
        for (int r = 1; r < form.HyojiGrid->rows(); ++r)
            for (int c = 0; c < 11; ++c)
                cells << form.HyojiGrid->textMatrix(r, c);
        EXPECT_EQ(form.HyojiGrid->textMatrix(0, 0), name) << row;
        EXPECT_TRUE(cells.contains(terms[row])) << row;
        EXPECT_FALSE(cells.contains(terms[1 - row])) << row;
        EXPECT_FALSE(cells.join(QString()).contains(deleted)) << row;
    }

    EXPECT_EQ(PrintEveryEntry(form), 2);
    ASSERT_EQ(capture.jobs.size(), 1);
    const auto& pages = capture.jobs[0].pages;
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString texts = pages[i].texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(texts.contains(terms[i])) << i;
        EXPECT_FALSE(texts.contains(terms[1 - i])) << i;
        EXPECT_FALSE(texts.contains(deleted)) << i;
    }
}

// Room 1:A has a floor counted "2.5", a count the totals can't multiply by, beside one
// counted once; 1:B only the latter. The window lists the left-out term behind "※" in the
// quantity list's red and the counted one as ever; on paper the left-out term carries the
// mark and its subtotal the note under it, and the page of 1:B neither.
TEST_F(SheetWindow, ATermLeftOutForItsCountIsMarkedOnTheScreenAndOnPaper)
{
    root.writeLines(QStringLiteral("List/KoumokuData.ini"),
                    {QStringLiteral("ZZKD,KoumokuDM,13,1"),
                     QStringLiteral("ZZKD,KoumokuDD,フローリング:t12･内装･m2･･平面積･")});
    ASSERT_TRUE(LoadKoumokuData(0));
    ElemRec twoAndAHalf = qtytest::RectArea(13, 0, 0, 7.4f, 4.1f, 1);
    twoAndAHalf.Kasyo = QStringLiteral("2.5");
    MainDRec marked = qtytest::Record(QStringLiteral("1"), QStringLiteral("1:A"));
    marked.Areas = {twoAndAHalf, qtytest::RectArea(13, 0, 0, 5, 3, 1)};
    MainDRec plain = qtytest::Record(QStringLiteral("1"), QStringLiteral("1:B"));
    plain.Areas = {qtytest::RectArea(13, 0, 0, 5, 3, 1)};
    MainDList = {qtytest::ScaleRecord(QStringLiteral("1"), QStringLiteral("1000")), marked, plain};
    const QString leftOut = QStringLiteral("※7.40*4.10= 30.34");
    const QString counted = QStringLiteral("5.00*3.00= 15.00");
    const QString subtotal = QStringLiteral("小計   15.00");
    const QString note = QStringLiteral("※印の数量は集計に含めていません。");
    const Colour red = MakeColour(192, 0, 0);

    capture.writeFiles = true;
    KeisanSyoForm form(nullptr);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.endsWith(QStringLiteral("の区画「A」の床（要素1）")))
        << script.messages[0].text.toStdString();

    // The screen: under the title and the item line, the left-out term in red, the counted
    // term and the subtotal as ever.
    Click(form, QStringLiteral("1:A"));
    const Grid& g = *form.HyojiGrid;
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("床"));
    EXPECT_EQ(g.textMatrix(2, 0), kItemMark);
    EXPECT_EQ(g.textMatrix(3, 1), leftOut);
    EXPECT_EQ(g.textMatrix(4, 1), counted);
    EXPECT_EQ(g.textMatrix(5, 1), subtotal);
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_EQ(g.cellForeColor(r, c) == red, r == 3 && c == 1) << r << "," << c;
    // The next sheet shown keeps no red of the one before.
    Click(form, QStringLiteral("1:B"));
    EXPECT_EQ(g.textMatrix(3, 1), counted);
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_NE(g.cellForeColor(r, c), red) << r << "," << c;

    // On paper: a page each, 1:A's with the mark and the note one row under its subtotal.
    EXPECT_EQ(PrintEveryEntry(form), 2);
    ASSERT_EQ(capture.jobs.size(), 1);
    const auto& pages = capture.jobs[0].pages;
    ASSERT_EQ(pages.size(), 2);
    const QStringList a = pages[0].texts();
    const qsizetype at = a.indexOf(leftOut);
    ASSERT_GE(at, 0) << a.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a.mid(at, 4), (QStringList{leftOut, counted, subtotal, note}));
    EXPECT_EQ(a.count(note), 1);
    const PageItem* sub = pages[0].findText(subtotal);
    const PageItem* below = pages[0].findText(note);
    ASSERT_TRUE(sub && below);
    EXPECT_NEAR(below->y - sub->y, 4.5 * 56.7, 1.0);
    EXPECT_EQ(below->size, 9);
    const QStringList b = pages[1].texts();
    EXPECT_TRUE(b.contains(counted));
    EXPECT_TRUE(b.contains(subtotal));
    for (const QString& t : b)
        EXPECT_FALSE(t.contains(QStringLiteral("※"))) << t.toStdString();
    // The mark and the note are text of the PDF, as a black-and-white printer prints them.
    const QString text =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), capture.jobs[0].pdfPath, QStringLiteral("-")});
    const QStringList pdfPages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pdfPages.size(), 2);
    EXPECT_TRUE(pdfPages[0].contains(leftOut)) << pdfPages[0].toStdString();
    EXPECT_TRUE(pdfPages[0].contains(note)) << pdfPages[0].toStdString();
    EXPECT_FALSE(pdfPages[1].contains(QStringLiteral("※"))) << pdfPages[1].toStdString();
}

// The quantity list window: its lines per item set, compartment selection, line marking,
// refusals, the whole-drawing parts and the clipboard export of the list.
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "quantity/engine.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/queries.h"
#include "store/zumen.h"
#include "totals/suryoform.h"
#include "totals/suryolist.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::TestRoot;

namespace {

const QString kSep = QStringLiteral("･");

void LoadSample(const TestRoot& root)
{
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("quantity/sample/") + QLatin1String(f)));
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"),
                    tvtest::Fixture(QStringLiteral("quantity/sample/KoumokuData.ini")));
    ASSERT_TRUE(LoadMainData());
    ASSERT_TRUE(LoadKoumokuData(0));
    ASSERT_TRUE(LoadSaveZumenName(0));
    CurKind = kKindNaisou;
}

QString Row(const Grid& g, int r)
{
    QStringList cells;
    for (int c = 0; c < g.cols(); ++c)
        cells.append(g.textMatrix(r, c));
    return cells.join(QLatin1Char('|'));
}

QStringList Rows(const Grid& g)
{
    QStringList rows;
    for (int r = 1; r < g.rows(); ++r)
        rows.append(Row(g, r));
    return rows;
}

// A mouse click on list item row: the press, then the toggle of that item.
void Click(SuryoForm& f, int row)
{
    f.KukakuNameList_MouseDown();
    f.KukakuNameList->setCurrentRow(row, QItemSelectionModel::Toggle);
}

QString Entry(const QString& formula, const QString& suryo, const QString& sign, int no,
              const QString& comment = {}, const QString& mark = {})
{
    return QStringList{formula, QStringLiteral("1"), suryo, sign, QString::number(no), comment, mark}
        .join(kSep);
}

const QString kRoom = QStringLiteral("1:居室");
const QString kYousitu = QStringLiteral("1:洋室");

} // namespace

TEST(SuryoList, CompartmentPartListsTheSelectedCompartments)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SuryoForm f(nullptr, 13, QStringLiteral("1"));
    EXPECT_EQ(f.windowTitle(), "選択した区画・部位の数量を表示します");
    EXPECT_EQ(f.TitleGd->text(), "床");
    ASSERT_EQ(f.KukakuNameList->count(), 2);
    EXPECT_EQ(f.KukakuNameList->item(0)->text(), kRoom);
    EXPECT_EQ(f.KukakuNameList->item(1)->text(), kYousitu);
    // Nothing is computed before a compartment is chosen: the heading and 29 empty lines.
    EXPECT_EQ(f.HyojiGrid->rows(), 30);
    EXPECT_EQ(Row(*f.HyojiGrid, 0), "項目名|工種|加減|計算式･数量||数量|単位|区画名|No.|コメント|*");
    EXPECT_EQ(f.SentakuGd->text(), "*");

    Click(f, 0);
    Click(f, 1);
    EXPECT_EQ(f.SentakuGd->text(), kYousitu);
    // Blocks follow each other; items stand on the first lines of their block, terms
    // beside them, a deduction shows its quantity with "-".
    EXPECT_EQ(Rows(*f.HyojiGrid),
              (QStringList{"フローリング:t12|内装|+|3.60*2.45|=|8.82||1:居室|1||",
                           "構造用合板:t12|木|+|1.20*0.90|=|1.08||1:居室|2||",
                           "||||計|9.90|m2||||",
                           "ビニル床シート:t2.5|内装|+|3.60*2.70|=|9.72||1:洋室|1||",
                           "||-|1.80*0.90|=|-1.62||1:洋室|2||",
                           "||||計|8.10|m2||||",
                           "磁器質タイル:100角|タイル|+|1.80*0.90|=|1.62||1:洋室|2||",
                           "||||計|1.62|m2||||"}));
    const Grid& g = *f.HyojiGrid;
    // "計" lines are grey across; the lines of the compartment just clicked are marked
    // from column 1, the others white.
    EXPECT_EQ(g.cellBackColor(3, 0), MakeColour(226, 228, 228));
    EXPECT_EQ(g.cellBackColor(3, 10), MakeColour(226, 228, 228));
    EXPECT_EQ(g.cellBackColor(4, 1), MakeColour(224, 250, 162));
    EXPECT_EQ(g.cellBackColor(4, 10), MakeColour(224, 250, 162));
    EXPECT_EQ(g.cellBackColor(1, 1), MakeColour(255, 255, 255));
    EXPECT_EQ(g.cellBackColor(6, 1), MakeColour(226, 228, 228));

    // Taking the first compartment out again lists the other and shows "-".
    Click(f, 0);
    EXPECT_EQ(f.SentakuGd->text(), "-");
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(Row(g, 1), "ビニル床シート:t2.5|内装|+|3.60*2.70|=|9.72||1:洋室|1||");
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SuryoList, LinesOfAResult)
{
    // One row per item set; lines = the larger of items and terms, then "計".
    SuryoRec rec;
    SuryoRowRec none;
    none.SetNo = -1;
    none.Names = {QStringLiteral("消える")};
    none.Formulas = {Entry(QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("+"), 1)};
    SuryoRowRec three;
    three.SetNo = 2;
    three.Names = {QStringLiteral("A:a"), QStringLiteral("B:b"), QStringLiteral("C:c")};
    three.Kousyus = {QStringLiteral("内装"), QStringLiteral("木"), QStringLiteral("塗装")};
    three.Tanis = {QStringLiteral("m2"), QStringLiteral("m"), QStringLiteral("m")};
    three.Formulas = {Entry(QStringLiteral("2*3"), QStringLiteral("6.00"), QStringLiteral("+"), 1),
                      Entry(QStringLiteral("12.5"), QStringLiteral("12.50"), QStringLiteral("-"), 1,
                            QStringLiteral("開口"), QStringLiteral("追")),
                      Entry(QStringLiteral("12.5"), QStringLiteral("-12.50"), QStringLiteral("-"), 2),
                      Entry(QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("+"), 3),
                      Entry(QStringLiteral("30"), QStringLiteral("30.00"), QStringLiteral("+"), 4)};
    three.Details = {QStringLiteral("1:居室"), QStringLiteral("0"), QStringLiteral("1:居室"),
                     QStringLiteral("1:居室"), QStringLiteral("1:居室")};
    // The deduction of element 2 and the term of element 3 are left out of the total.
    three.LeftOut = {2, 3};
    three.Suryo = QStringLiteral("23.50");
    SuryoRowRec noTerm;
    noTerm.SetNo = 0;
    noTerm.Names = {QStringLiteral("X"), QStringLiteral("Y")};
    noTerm.Kousyus = {QStringLiteral("雑"), QStringLiteral("雑")};
    noTerm.Tanis = {QStringLiteral("式"), QStringLiteral("式")};
    noTerm.Suryo = QStringLiteral("0.00");
    rec.Rows = {none, three, noTerm};

    QStringList shown;
    QList<bool> leftOut;
    for (const SuryoListLine& l : SuryoListLines(13, rec)) {
        shown.append(QStringList(l.Cells.begin(), l.Cells.end()).join(QLatin1Char('|')));
        leftOut.append(l.LeftOut);
    }
    // A left-out term keeps its formula and quantity behind "※"; the counted ones as ever.
    EXPECT_EQ(shown, (QStringList{"A:a|内装|+|2*3|=|6.00||1:居室|1||",
                                  "B:b|木|-|12.5|=|-12.50|||1|開口|追",
                                  "C:c|塗装|-|※12.5|=|※-12.50||1:居室|2||",
                                  "||+|※1|=|※1.00||1:居室|3||",
                                  "||+|30|=|30.00||1:居室|4||",
                                  "||||計|23.50|m2||||",
                                  "X|雑|||||||||",
                                  "Y|雑|||||||||",
                                  "||||計|0.00|式||||"}));
    EXPECT_EQ(leftOut, (QList<bool>{false, false, true, true, false, false, false, false, false}));
    // A part not taken per compartment shows no compartment names (part 29 among them).
    for (const SuryoListLine& l : SuryoListLines(29, rec))
        EXPECT_TRUE(l.Cells[ListColKukaku].isEmpty());
}

TEST(SuryoList, WholeDrawingPartsAndRefusals)
{
    TestRoot root;
    LoadSample(root);
    {
        // A column part is computed over the drawing at once; the compartment controls hide.
        MessageScript script;
        SuryoForm f(nullptr, 8, QStringLiteral("2"));
        EXPECT_TRUE(f.KukakuNameList->isHidden());
        EXPECT_TRUE(f.Label1[0]->isHidden());
        EXPECT_TRUE(f.CmdGd[3]->isHidden());
        EXPECT_TRUE(f.CmdGd[4]->isHidden());
        ASSERT_GE(f.HyojiGrid->rows(), 3);
        EXPECT_EQ(f.HyojiGrid->textMatrix(1, 0), "耐火被覆:吹付ロックウール 20mm");
        EXPECT_EQ(f.HyojiGrid->textMatrix(f.HyojiGrid->rows() - 1, ListColEq), "計");
        EXPECT_TRUE(f.HyojiGrid->textMatrix(1, ListColKukaku).isEmpty());
        EXPECT_TRUE(f.pictScene().drawn);
        EXPECT_TRUE(script.messages.isEmpty());
    }
    {
        // Openings cannot be computed: the engine's refusal, and an empty list.
        MessageScript script;
        SuryoForm f(nullptr, 5, QStringLiteral("1"));
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, "計算できません。部位確認");
        EXPECT_EQ(script.messages[0].title, "確認");
        EXPECT_EQ(f.HyojiGrid->rows(), 2);
        EXPECT_EQ(Row(*f.HyojiGrid, 1), "||||||||||");
    }
    {
        // A compartment part on a drawing without compartments keeps its empty lines.
        MessageScript script;
        SuryoForm f(nullptr, 13, QStringLiteral("9"));
        EXPECT_EQ(f.KukakuNameList->count(), 0);
        EXPECT_EQ(f.HyojiGrid->rows(), 30);
        // Clicking the grid with only empty lines changes nothing it shows.
        f.HyojiGrid_Click(1);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST(SuryoList, MissingHeightStopsListingUntilTheListIsPressed)
{
    TestRoot root;
    LoadSample(root);
    // A wall without height in 1:居室.
    ElemRec wall;
    wall.Status = QStringLiteral("1");
    wall.BuiCode = QStringLiteral("16");
    wall.Coords = QStringLiteral("0･0･3600･0");
    wall.KoumokuList = {QStringLiteral("16･1･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････")};
    MainDList[FindKukakuIndex(kRoom)].Lines.append(wall);
    KoumokuDRec set;
    set.BuiCode = 16;
    set.SetNo = 1;
    set.Items = {QStringLiteral("クロス:量産品･内装･m2･･水平長さ×入力値･")};
    KoumokuDList.append(set);

    MessageScript script;
    SuryoForm f(nullptr, 16, QStringLiteral("1"));
    Click(f, 0);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, "高さが未入力の要素があります。");
    EXPECT_EQ(script.messages[0].title, "確認");
    EXPECT_EQ(f.HeightMissing, 1);
    EXPECT_EQ(f.HyojiGrid->rows(), 2);
    // A keyboard selection (no press) collects nothing and asks nothing.
    f.KukakuNameList->setCurrentRow(1, QItemSelectionModel::Toggle);
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_EQ(f.HyojiGrid->rows(), 2);
    // A press on the list computes again and meets the missing height again.
    f.KukakuNameList_MouseDown();
    f.KukakuNameList->setCurrentRow(1, QItemSelectionModel::Toggle);
    EXPECT_EQ(script.messages.size(), 2);
}

TEST(SuryoList, SelectAllClearAndLineMarking)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SuryoForm f(nullptr, 13, QStringLiteral("1"));
    f.CmdGd_Click(3);
    EXPECT_EQ(f.KukakuNameList->selectedItems().size(), 2);
    EXPECT_EQ(f.KukakuNameList->currentRow(), 0);
    EXPECT_EQ(f.SentakuGd->text(), kRoom);
    Grid& g = *f.HyojiGrid;
    EXPECT_EQ(g.rows(), 9);
    // Marking a line paints it and whitens the rest, "計" lines apart.
    f.HyojiGrid_Click(5);
    EXPECT_EQ(g.row(), 5);
    EXPECT_EQ(g.cellBackColor(5, 1), MakeColour(255, 240, 221));
    EXPECT_EQ(g.cellBackColor(5, 0), MakeColour(255, 255, 255));
    EXPECT_EQ(g.cellBackColor(1, 1), MakeColour(255, 255, 255));
    EXPECT_EQ(g.cellBackColor(3, 1), MakeColour(226, 228, 228));
    // The preview marks the element of the current compartment whose number the line
    // shows; a "計" line shows none.
    EXPECT_EQ(f.pictScene().chosenNo, "2");
    f.HyojiGrid_Click(4);
    EXPECT_EQ(f.pictScene().chosenNo, "1");
    f.HyojiGrid_Click(3);
    EXPECT_EQ(f.pictScene().chosenNo, "");

    // Fitting signs belong to walls, skirtings and partitions, not to floors.
    EXPECT_TRUE(f.TateguCh->isHidden());

    f.CmdGd_Click(4);
    EXPECT_TRUE(f.KukakuNameList->selectedItems().isEmpty());
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(Row(g, 1), "||||||||||");
    // With only the heading and one line a click marks nothing.
    f.HyojiGrid_Click(1);
    EXPECT_NE(g.cellBackColor(1, 1), MakeColour(255, 240, 221));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(SuryoList, ClipboardExportOfTheList)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    SuryoForm f(nullptr, 13, QStringLiteral("1"));
    Click(f, 0);
    f.CmdGd_Click(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "項目名\t工種\t加減\t計算式･数量\t\t数量\t単位\t区画名\tNo.\tコメント\t*\r"
              "フローリング:t12\t内装\t+\t3.60*2.45\t=\t8.82\t\t1:居室\t1\t\t\r"
              "構造用合板:t12\t木\t+\t1.20*0.90\t=\t1.08\t\t1:居室\t2\t\t\r"
              "\t\t\t\t計\t9.90\tm2\t\t\t\t");
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              "送りました。クリップボードを利用できるアプリケーションで「貼り付け」できます。");
    EXPECT_EQ(script.messages[0].title, "クリップボード送り");
}

// 1:居室's second floor element counted "-5", a count the totals can't multiply by: its
// line shows and copies its formula and quantity behind "※", in red as well; the first
// element's line as ever. Pasted into a spreadsheet, the quantities that are numbers add
// up to the "計" beneath them.
TEST(SuryoList, ALeftOutTermIsMarkedOnTheScreenAndInTheCopy)
{
    TestRoot root;
    LoadSample(root);
    MainDList[FindKukakuIndex(kRoom)].Areas[1].Kasyo = QStringLiteral("-5");
    MessageScript script;
    SuryoForm f(nullptr, 13, QStringLiteral("1"));
    Click(f, 0);
    const Grid& g = *f.HyojiGrid;
    EXPECT_EQ(Rows(g), (QStringList{"フローリング:t12|内装|+|3.60*2.45|=|8.82||1:居室|1||",
                                    "構造用合板:t12|木|+|※1.20*0.90|=|※1.08||1:居室|2||",
                                    "||||計|8.82|m2||||"}));
    const Colour red = MakeColour(192, 0, 0);
    for (int r = 1; r <= 3; ++r)
        for (int c = ListColSign; c <= ListColMark; ++c)
            EXPECT_EQ(g.cellForeColor(r, c) == red, r == 2) << r << "," << c;
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.endsWith("図面「1F」の区画「居室」の床（要素2）"))
        << script.messages[0].text.toStdString();

    f.CmdGd_Click(1);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, "項目名\t工種\t加減\t計算式･数量\t\t数量\t単位\t区画名\tNo.\tコメント\t*\r"
                      "フローリング:t12\t内装\t+\t3.60*2.45\t=\t8.82\t\t1:居室\t1\t\t\r"
                      "構造用合板:t12\t木\t+\t※1.20*0.90\t=\t※1.08\t\t1:居室\t2\t\t\r"
                      "\t\t\t\t計\t8.82\tm2\t\t\t\t");
    // As a spreadsheet reads the paste: a text behind "※" is no number and adds nothing.
    double sum = 0;
    int texts = 0;
    for (const QString& line : copied.split(QLatin1Char('\r')).mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), kSuryoListCols);
        bool number = false;
        const double value = cells[ListColSuryo].toDouble(&number);
        if (cells[ListColEq] == "計") {
            EXPECT_DOUBLE_EQ(sum, value);
        } else if (number) {
            sum += value;
        } else {
            EXPECT_TRUE(cells[ListColSuryo].startsWith("※")) << cells[ListColSuryo].toStdString();
            ++texts;
        }
    }
    EXPECT_EQ(texts, 1);
}

TEST(SuryoList, OpenedByTheTraceEditorWithCompartments)
{
    TestRoot root;
    LoadSample(root);
    MessageScript script;
    DialogScriptGuard guard;
    QStringList seen;
    guard.add([&](QDialog* d) {
        auto* f = qobject_cast<SuryoForm*>(d);
        EXPECT_NE(f, nullptr);
        for (const SuryoListLine& l : f->shownLines())
            seen.append(l.Cells[ListColKukaku]);
        return 0;
    });
    RunSuryoForm(nullptr, 13, QStringLiteral("1"), {kYousitu});
    EXPECT_EQ(guard.opened, QStringList{"tv::SuryoForm"});
    EXPECT_TRUE(seen.contains(kYousitu));
    EXPECT_FALSE(seen.contains(kRoom));
    // Without a part nothing opens.
    RunSuryoForm(nullptr, -1, QStringLiteral("1"));
    EXPECT_EQ(guard.opened.size(), 1);
}

// A compartment whose name holds markup is shown as typed when it is clicked: its whole
// text takes its room, no tag turns into formatting or loads a file.
TEST(SuryoList, ClickedCompartmentShowsItsNameAsTyped)
{
    TestRoot root;
    MessageScript script;
    CurKind = kKindNaisou;
    const QString key = QStringLiteral("1:<b>x</b><img src=\"x.png\">");
    MainDRec rec;
    rec.Status = kStatusAlive;
    rec.ZumenNo = QStringLiteral("1");
    rec.Kind = kKindNaisou;
    rec.Name = key;
    rec.BuiCode = QStringLiteral("-1");
    MainDList = {rec};
    SuryoForm f(nullptr, 13, QStringLiteral("1"));
    ASSERT_EQ(f.KukakuNameList->count(), 1);
    Click(f, 0);
    EXPECT_EQ(f.SentakuGd->text(), key);
    EXPECT_GE(f.SentakuGd->sizeHint().width(),
              QFontMetrics(f.SentakuGd->font()).horizontalAdvance(key));
}

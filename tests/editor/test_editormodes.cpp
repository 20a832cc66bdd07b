// The editor's mode: tabs and part menus with their panels, the tools and their checks,
// the item-colour grid, the operation guide, the pick list and the choice of an item set
// for the select-by-item tools.
#include "editor_fixture.h"
#include "editor/colorgrid.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/display/picklist.h"
#include "editor/edit/sizecheck.h"
#include "editor/guide.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/ranges.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

// Uses isHidden rather than isVisible, so a widget counts as shown even while the form itself is
// not on screen; isVisible would be false for every widget of a window that was never shown.
bool Shown(const QWidget* w) { return !w->isHidden(); }

// Each test gets a fresh form_ through EditorFixture, loaded from an item-set file and a
// saved-state file; most tests open drawing 1 and a tab through openTab before working the panels.
class ModesTest : public tvtest::EditorFixture {
protected:
    // The item-set file is a parameter so a derived fixture can load another one; the saved-state
    // file stays fixed for every test here.
    explicit ModesTest(const QString& sets = QStringLiteral("editor/KoumokuData.ini"))
        : EditorFixture(sets, QStringLiteral("editor/KariSave-1.txt"))
    {
    }

    // Opens drawing 1 (with a scale) and chooses a tab.
    void openTab(int tab)
    {
        // The drawing is chosen first, because a tab clicked with no drawing chosen only raises a
        // message and leaves CurCategory at -1, as the first test shows.
        form_->ClickZumenRow(1);
        form_->BunruiTx_Click(tab);
    }
};

// Same fixture with another item-set file, used by the colour-grid test that expects one named
// line of set 5.
class ModesTest13 : public ModesTest {
protected:
    ModesTest13() : ModesTest(QStringLiteral("editor/KoumokuData13.ini")) {}
};

} // namespace

// --- Tabs and part menus -------------------------------------------------------------------

TEST_F(ModesTest, TabsRefuseWithoutDrawingOrScale)
{
    SinInpForm& f = *form_;
    // Collects the messages raised while it exists, so each step can be checked by count, text and
    // title.
    MessageScript script;
    // With no drawing chosen the tab refuses: one message, and CurCategory keeps its start value
    // -1.
    f.BunruiTx_Click(1);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("図面名を選択してください。"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    EXPECT_EQ(f.Win.CurCategory, -1);

    // Drawing 1 without its scale record: tabs 0 and 1 refuse, tab 2 opens.
    f.ClickZumenRow(1);
    // Setting the scale record's status to "del" makes drawing 1 count as having no scale, so tabs
    // 0 and 1 must refuse with the scale message.
    for (MainDRec& r : MainDList.allForWriting())
        if (r.Name == QLatin1String("Scale") && r.ZumenNo == QLatin1String("1"))
            r.Status = QStringLiteral("del");
    // Clearing the script makes the counts below start from zero.
    script.clear();
    f.BunruiTx_Click(0);
    f.BunruiTx_Click(1);
    ASSERT_EQ(script.messages.size(), 2);
    for (const auto& m : script.messages)
        EXPECT_EQ(m.text, QStringLiteral("最初にスケールセットを実行してください。"));
    EXPECT_EQ(f.Win.CurCategory, -1);
    // Tab 2 needs no scale: it opens and raises no third message, so the count stays at 2.
    f.BunruiTx_Click(2);
    EXPECT_EQ(script.messages.size(), 2);
    EXPECT_EQ(f.Win.CurCategory, 2);
}

TEST_F(ModesTest, ScaleTabShowsPanel8AndNoPartMenu)
{
    SinInpForm& f = *form_;
    // Tab 1 first puts the part at 13, so the switch below must show that tab 2 resets it to -1.
    openTab(1);
    ASSERT_EQ(CurBuiCode, 13);
    // One record in each list lets the tab switch prove it empties the undo and send lists.
    UndoList = {UndoRec{}};
    SendList = {CopyRec{}};
    f.BunruiTx_Click(2);
    EXPECT_EQ(f.Win.CurCategory, 2);
    EXPECT_EQ(CurBuiCode, -1);
    EXPECT_EQ(CurInputKind, -1);
    // Of all kSyoriFrameCount panels, exactly panel 8 must be shown; the streamed index names the
    // panel that fails.
    for (int p = 0; p < kSyoriFrameCount; ++p)
        EXPECT_EQ(Shown(f.SyoriFrame[p]), p == 8) << p;
    EXPECT_FALSE(Shown(f.BunruiFrame[0]));
    EXPECT_FALSE(Shown(f.BunruiFrame[1]));
    EXPECT_FALSE(Shown(f.InputBunruiFrame));
    EXPECT_FALSE(Shown(f.BaseFrame[0]));
    // No part label may stay bold after leaving tab 1, while the tab 2 label turns bold and tab
    // 1's does not.
    for (QLabel* l : f.BuiTx)
        EXPECT_FALSE(l->font().bold());
    EXPECT_TRUE(f.BunruiTx[2]->font().bold());
    EXPECT_FALSE(f.BunruiTx[1]->font().bold());
    EXPECT_TRUE(UndoList.isEmpty());
    EXPECT_TRUE(SendList.isEmpty());
    EXPECT_EQ(f.GuideTxt->text(), QStringLiteral("処理を選択してください。"));
}

TEST_F(ModesTest, CompartmentTabShowsPanel0AndItsCommands)
{
    SinInpForm& f = *form_;
    openTab(0);
    EXPECT_EQ(f.Win.CurCategory, 0);
    EXPECT_TRUE(Shown(f.SyoriFrame[0]));
    EXPECT_FALSE(Shown(f.SyoriFrame[2]));
    // Commands 76, 29 and 58 belong to tab 0: shown there and hidden again once tab 2 is chosen.
    for (int i : {76, 29, 58})
        EXPECT_TRUE(Shown(f.CmdGd[i])) << i;
    f.BunruiTx_Click(2);
    for (int i : {76, 29, 58})
        EXPECT_FALSE(Shown(f.CmdGd[i])) << i;
}

TEST_F(ModesTest, ItemTabStartsAtPart13AndMenusRememberTheirPart)
{
    SinInpForm& f = *form_;
    // Opening tab 1 shows menu 0's frame, not menu 1's, and marks part 13's label bold.
    openTab(1);
    EXPECT_EQ(CurBuiCode, 13);
    EXPECT_TRUE(Shown(f.SyoriFrame[2]));
    EXPECT_TRUE(Shown(f.BunruiFrame[0]));
    EXPECT_FALSE(Shown(f.BunruiFrame[1]));
    EXPECT_TRUE(Shown(f.InputBunruiFrame));
    EXPECT_TRUE(f.BuiTx[13]->font().bold());
    EXPECT_TRUE(Shown(f.CmdGd[24]));
    EXPECT_TRUE(Shown(f.SentakuImg[11]));

    // Choosing part 3 is recorded as menu 0's last part, and row 1, column 2 of the colour grid
    // then shows that part's item name.
    f.BuiTx_Click(3);
    EXPECT_EQ(CurBuiCode, 3);
    EXPECT_EQ(f.Win.MenuLastBui[0], 3);
    EXPECT_TRUE(Shown(f.SyoriFrame[6]));
    EXPECT_TRUE(Shown(f.CmdFrame[2]));
    EXPECT_FALSE(f.BuiTx[13]->font().bold());
    EXPECT_EQ(f.ColorGrid->textMatrix(1, 2), QStringLiteral("ビニル床タイル"));

    // Menu 1 returns to its remembered part 5, which hides the item-colour panel.
    UndoList = {UndoRec{}};
    // The radio button is checked by hand first, because the handler is called directly here
    // rather than through a user click.
    f.InputBunruiOp[1]->setChecked(true);
    f.InputBunruiOp_Click(1);
    EXPECT_EQ(CurBuiCode, 5);
    EXPECT_TRUE(Shown(f.SyoriFrame[1]));
    EXPECT_FALSE(Shown(f.BaseFrame[0]));
    EXPECT_EQ(UndoList.size(), 1);  // a menu switch keeps the undo list
    f.InputBunruiOp[0]->setChecked(true);
    f.InputBunruiOp_Click(0);
    EXPECT_EQ(CurBuiCode, 3);

    // The tab always starts again at 13 (menu 0) or 19 (menu 1).
    f.InputBunruiOp[1]->setChecked(true);
    // With menu 1 checked, reopening tab 1 starts at part 19 instead of the remembered 5, and
    // records 19 as menu 1's last part.
    f.BunruiTx_Click(1);
    EXPECT_EQ(CurBuiCode, 19);
    EXPECT_EQ(f.Win.MenuLastBui[1], 19);
    // Header cell 6 of the colour grid changes with the part; here it reflects part 19.
    EXPECT_EQ(f.ColorGrid->textMatrix(0, 6), QStringLiteral("補強"));
}

TEST_F(ModesTest, PartPanelsSetTheirPartDependentControls)
{
    SinInpForm& f = *form_;
    openTab(1);
    // Part 8 shows panel 7 with input box 12 and command 36; part 12 then hides both and shows
    // steel picture 1 instead of picture 0.
    f.BuiTx_Click(8);
    EXPECT_TRUE(Shown(f.SyoriFrame[7]));
    EXPECT_TRUE(Shown(f.InpTx[12]));
    EXPECT_TRUE(Shown(f.CmdGd[36]));
    f.BuiTx_Click(12);
    EXPECT_FALSE(Shown(f.InpTx[12]));
    EXPECT_FALSE(Shown(f.CmdGd[36]));
    EXPECT_TRUE(Shown(f.TekkotuImg[1]));
    EXPECT_FALSE(Shown(f.TekkotuImg[0]));

    // Part 20 keeps the transfer commands as 6 or 19 left them.
    f.BuiTx_Click(6);
    // After part 6, part 20 shows command 18 but not 81; after part 19 it shows 81, so part 20
    // leaves these commands as the part before set them.
    f.BuiTx_Click(20);
    EXPECT_FALSE(Shown(f.CmdGd[81]));
    EXPECT_TRUE(Shown(f.CmdGd[18]));
    f.BuiTx_Click(19);
    f.BuiTx_Click(20);
    EXPECT_TRUE(Shown(f.CmdGd[81]));

    // Part 2 hides command 24 and tool image 11 and shows command 65, which part 39 hides again.
    f.BuiTx_Click(2);
    EXPECT_FALSE(Shown(f.CmdGd[24]));
    EXPECT_FALSE(Shown(f.SentakuImg[11]));
    EXPECT_TRUE(Shown(f.CmdGd[65]));
    f.BuiTx_Click(39);
    EXPECT_FALSE(Shown(f.CmdGd[65]));
    EXPECT_EQ(f.ColorGrid->textMatrix(0, 6), QStringLiteral("備考"));
    f.BuiTx_Click(14);
    // The header of column 6 differs by part, as parts 39 and 14 show.
    EXPECT_EQ(f.ColorGrid->textMatrix(0, 6), QStringLiteral("控除H"));
    EXPECT_TRUE(Shown(f.CmdFrame[4]));

    // Clicking the current part again forgets the tool and the chosen set.
    f.SentakuImg_Click(16);
    // CurSetNo is set directly so that clicking the current part can be seen to reset it and its
    // text copy to -1.
    CurSetNo = 3;
    f.BuiTx_Click(14);
    EXPECT_EQ(CurInputKind, -1);
    EXPECT_EQ(CurSetNo, -1);
    EXPECT_EQ(f.Win.CurSetNoText, QStringLiteral("-1"));
}

// The beam panel serves two parts: its legend's caption and example are those of the part
// chosen, each shown whole inside the panel, and no other legend stands beside them.
TEST_F(ModesTest, BeamPanelShowsTheLegendOfItsPart)
{
    SinInpForm& f = *form_;
    openTab(1);
    // Menu 1 is chosen before its beam parts 18 and 21 are clicked.
    f.InputBunruiOp[1]->setChecked(true);
    f.InputBunruiOp_Click(1);
    // Part 18 appears again after 21, so a legend left over from part 21 would show up on the way
    // back.
    const struct {
        int part;
        const char* caption;
        const char* example;
        bool thickness;
    } table[] = {
        {18, "[入力凡例]※H鋼のみ", "250*125*6*9", true},
        {21, "[入力凡例]", "250*125*6*9 ・ 350*200", false},
        {18, "[入力凡例]※H鋼のみ", "250*125*6*9", true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.part);
        f.BuiTx_Click(row.part);
        // ASSERT ends the row at once if panel 9 is not shown, since the label checks would mean
        // nothing.
        ASSERT_TRUE(Shown(f.SyoriFrame[9]));
        EXPECT_EQ(Shown(f.InpTx[16]), row.thickness);
        EXPECT_EQ(Shown(f.TekkotuImg[3]), row.thickness);
        EXPECT_EQ(Shown(f.TekkotuImg[2]), !row.thickness);
        // Labels 60 and 61 hold the caption and the example; they are checked for null before
        // their text is read.
        QLabel* caption = f.GdRabel[60];
        QLabel* example = f.GdRabel[61];
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(example, nullptr);
        EXPECT_EQ(caption->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(example->text(), QString::fromUtf8(row.example));
        // The panel's own rectangle in its coordinates; each label must be a direct child of the
        // panel, so its geometry is already in those coordinates.
        const QRect inPanel(QPoint(0, 0), f.SyoriFrame[9]->size());
        for (QLabel* l : {caption, example}) {
            SCOPED_TRACE(l->text().toStdString());
            EXPECT_EQ(l->parentWidget(), f.SyoriFrame[9]);
            EXPECT_TRUE(Shown(l));
            // A label at least as wide as its text's horizontal advance shows the text without
            // cutting it.
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
            EXPECT_TRUE(inPanel.contains(l->geometry()));
        }
        // Counts shown labels that start like a caption or like the "250*" example; a count of
        // exactly 2 means no other legend stands beside the chosen one.
        int legends = 0;
        for (QLabel* l : f.SyoriFrame[9]->findChildren<QLabel*>())
            if (Shown(l) && (l->text().startsWith(QStringLiteral("[入力凡例]")) || l->text().startsWith(QStringLiteral("250*"))))
                ++legends;
        EXPECT_EQ(legends, 2);
    }
}

namespace {

// What of w shows through its parents up to the panel, in the panel's coordinates.
QRect ShownInPanel(QWidget* w, QWidget* panel)
{
    // Starts from w's rectangle mapped into the panel and cuts it by each ancestor's rectangle up
    // to the panel, then by the panel itself. A label 100 high at y 80 in a panel 150 high gives a
    // rectangle 70 high.
    QRect shown(w->mapTo(panel, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != panel; p = p->parentWidget())
        shown &= QRect(p->mapTo(panel, QPoint(0, 0)), p->size());
    return shown & QRect(QPoint(0, 0), panel->size());
}

} // namespace

// The wall-height picture of 壁 (A, B 1600, C 1000) shows whole inside the length panel,
// under the note above it, and the note shows all its lines.
TEST_F(ModesTest, WallHeightPictureShowsWholeInItsPanel)
{
    SinInpForm& f = *form_;
    // The form is shown so that isVisible and the real layout sizes hold for the checks below.
    f.show();
    openTab(1);
    // Part 16 with tool 16 shows the picture InfoImg and note label 72 in panel 6.
    f.BuiTx_Click(16);
    f.SentakuImg_Click(16);
    QLabel* picture = f.InfoImg;
    QLabel* note = f.GdRabel[72];
    ASSERT_TRUE(picture->isVisible());
    ASSERT_TRUE(note->isVisible());
    QFrame* panel = f.SyoriFrame[6];
    // The picture's full rectangle in the panel; equality with ShownInPanel means no parent and no
    // panel edge clips it.
    const QRect box(picture->mapTo(panel, QPoint(0, 0)), picture->size());
    EXPECT_TRUE(ShownInPanel(picture, panel) == box)
        << box.y() << "+" << box.height() << " in a panel " << panel->height() << " high";
    // The drawing fills the box, and its lines reach near every edge of it.
    const QImage drawn = picture->pixmap().toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_LE(drawn.width(), picture->width());
    EXPECT_LE(drawn.height(), picture->height());
    // ink grows to the bounding box of every non-white pixel; it must span at least three quarters
    // of each side, so a drawing 200 wide needs ink 150 wide.
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) != Qt::white)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.width(), drawn.width() * 3 / 4);
    EXPECT_GE(ink.height(), drawn.height() * 3 / 4);
    // The note's lines end above the picture.
    const int noteText = note->heightForWidth(note->width());
    EXPECT_EQ(ShownInPanel(note, panel).height(), note->height());
    EXPECT_LE(note->mapTo(panel, QPoint(0, 0)).y() + noteText, box.y());
    EXPECT_GE(note->height(), noteText);
}

// The formula grid of the formula parts shows its three columns whole in its stated width,
// with no scroll bar across it.
TEST_F(ModesTest, FormulaGridShowsEveryColumnWholeWithoutAScrollBar)
{
    SinInpForm& f = *form_;
    // The form is shown so the grid and its scroll bars have real sizes.
    f.show();
    openTab(1);
    for (const int part : {10, 27, 28}) {
        SCOPED_TRACE(part);
        f.BuiTx_Click(part);
        // Tool 55 opens the formula grid, checked for parts 10, 27 and 28 in turn.
        f.SentakuImg_Click(55);
        Grid* g = f.SikiInpGrid;
        ASSERT_TRUE(g->isVisible());
        // The stated width is 2450 twips, converted to pixels.
        EXPECT_EQ(g->width(), TwipsToPixels(2450));
        int barWidth = 0;
        // Any visible horizontal bar fails; the width of a visible vertical bar is kept to
        // subtract from the view's width.
        for (QScrollBar* bar : g->findChildren<QScrollBar*>()) {
            if (!bar->isVisible())
                continue;
            EXPECT_NE(bar->orientation(), Qt::Horizontal);
            barWidth = bar->orientation() == Qt::Vertical ? bar->width() : barWidth;
        }
        const int usable = g->viewport()->width() - barWidth;
        int left = 0;
        // The three columns are laid end to end from x 0: each cell of rows 0 and 10 must start
        // where the last column ended, end inside its own twips width and lie within the view's
        // height.
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            const int right = left + TwipsToPixels(g->colWidth(c));
            for (const int r : {0, 10}) {
                const QRect cell = g->cellRect(r, c);
                ASSERT_FALSE(cell.isEmpty());
                EXPECT_EQ(cell.x(), left);
                EXPECT_LE(cell.right(), right - 1);
                EXPECT_LE(cell.bottom(), g->viewport()->height() - 1);
            }
            // Each column's right edge must fall within the usable width, so no column is cut.
            EXPECT_LE(right, usable) << "the view is " << g->viewport()->width() << " wide, a bar " << barWidth;
            left = right;
        }
        // Column 2's header checks that the grid holds the formula columns, not some other
        // content.
        EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("値"));
    }
}

TEST_F(ModesTest, FormulaPanelClosesAtTheNextPartEvenForPart5)
{
    SinInpForm& f = *form_;
    openTab(1);
    // Tool 34 shows BaseFrame 1 in place of BaseFrame 0 and hides WakuFrame 2.
    f.SentakuImg_Click(34);
    EXPECT_TRUE(Shown(f.BaseFrame[1]));
    EXPECT_FALSE(Shown(f.BaseFrame[0]));
    EXPECT_FALSE(Shown(f.WakuFrame[2]));
    // Choosing part 5 still closes the formula panel and brings BaseFrame 0 back.
    f.BuiTx_Click(5);
    EXPECT_FALSE(Shown(f.BaseFrame[1]));
    EXPECT_TRUE(Shown(f.BaseFrame[0]));
    EXPECT_FALSE(Shown(f.WakuFrame[2]));  // back only at the next tool that is no formula display
}

// --- Tools -----------------------------------------------------------------------------------

TEST_F(ModesTest, ToolNeedsAScaleAndFormulaPanelStaysClosed)
{
    SinInpForm& f = *form_;
    openTab(1);
    // A scale of zero counts as no scale, so tool 34 raises the scale message and is not chosen.
    CurScale = 0.0f;
    MessageScript script;
    f.SentakuImg_Click(34);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("最初にスケールセットを実行してください。"));
    EXPECT_FALSE(Shown(f.BaseFrame[1]));
    EXPECT_EQ(CurInputKind, -1);
    // The scale tools need none.
    f.BunruiTx_Click(2);
    f.SentakuImg_Click(25);
    EXPECT_EQ(CurInputKind, 25);
    EXPECT_EQ(f.Inp.HitMode, -1);
    EXPECT_EQ(f.GuideTxt->text(), QStringLiteral("【基点指示】寸法線の基点または、寸法が解っている部位の基点"));
}

TEST_F(ModesTest, ToolMarksItsImageAndSetsCommandsAngleAndHover)
{
    SinInpForm& f = *form_;
    openTab(0);
    // Choosing tool 4 moves marker 0 to the image's top-left corner, shows sub-panel 11 and
    // commands 33, 62, 69 and 84, sets hit mode 5 and checks angle option 1.
    f.SentakuImg_Click(4);
    EXPECT_TRUE(Shown(f.WakuSp[0]));
    EXPECT_EQ(f.WakuSp[0]->geometry().topLeft(), f.SentakuImg[4]->geometry().topLeft());
    EXPECT_TRUE(Shown(f.SubFrame[11]));
    for (int i : {33, 62, 69, 84})
        EXPECT_TRUE(Shown(f.CmdGd[i])) << i;
    EXPECT_EQ(f.Inp.HitMode, 5);
    EXPECT_TRUE(f.DegOp[1]->isChecked());
    // Tool 62 hides those four commands, shows command 3 and sets hit mode 1.
    f.SentakuImg_Click(62);
    for (int i : {33, 62, 69, 84})
        EXPECT_FALSE(Shown(f.CmdGd[i])) << i;
    EXPECT_TRUE(Shown(f.CmdGd[3]));
    EXPECT_EQ(f.Inp.HitMode, 1);

    // Tool 20 checks angle option 0 and hides sub-panel 11.
    f.SentakuImg_Click(20);
    EXPECT_TRUE(f.DegOp[0]->isChecked());
    EXPECT_FALSE(Shown(f.SubFrame[11]));

    f.BunruiTx_Click(1);
    // Tool 57 disables the angle option and box; tool 7 enables them again.
    f.SentakuImg_Click(57);
    EXPECT_FALSE(f.DegOp[0]->isEnabled());
    EXPECT_FALSE(f.DegTx->isEnabled());
    f.SentakuImg_Click(7);
    EXPECT_TRUE(f.DegOp[0]->isEnabled());
    EXPECT_TRUE(f.DegTx->isEnabled());

    // By class: part 13 is an area part (symbol pick), part 16 a line part (line pick).
    f.SentakuImg_Click(9);
    EXPECT_EQ(f.Inp.HitMode, 5);
    f.BuiTx_Click(14);
    // Tool 35 is written as 34 + 1, one past the formula-display tool 34 above.
    f.SentakuImg_Click(34 + 1);
    EXPECT_EQ(f.Inp.HitMode, 1);
    EXPECT_EQ(f.GuideTxt->text(),
              QStringLiteral("【要素を選択】単独要素の計算式を表示します。（複数要素の計算式は「全体数量表示」で表示します。)"));
}

TEST_F(ModesTest, ColumnToolChecksItsBoxes)
{
    SinInpForm& f = *form_;
    openTab(1);
    f.BuiTx_Click(12);
    // Size and height are valid and class 15 is not, so the range message is expected.
    f.InpTx[8]->setText(QStringLiteral("500*500"));
    f.InpTx[10]->setText(QStringLiteral("3000"));
    f.InpTx[11]->setText(QStringLiteral("15"));
    MessageScript script;
    f.SentakuImg_Click(24);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, NumberRangeMessage(kClassRange));
    EXPECT_EQ(CurInputKind, 24);  // current but not armed
    EXPECT_EQ(f.Inp.HitMode, 0);
    // Marker 7 is shown even though the tool is not armed.
    EXPECT_TRUE(Shown(f.WakuSp[7]));

    // Each case leaves exactly one box wrong and expects that box's message.
    const struct {
        QString size, height, cls;
        const char16_t* message;
    } cases[] = {
        {"", "3000", "10", u"サイズを入力してください。"},
        {"500*500", "", "10", u"高さ入力してください。"},
        {"500*500", "3000", "", u"分類Noを入力してください。"},
        {"500", "3000", "10", u"サイズは[入力凡例]のように入力してください。"},
        {"500*500", "3000", "5", u"分類番号が正しくありません。"},
    };
    for (const auto& c : cases) {
        script.clear();
        f.InpTx[8]->setText(c.size);
        f.InpTx[10]->setText(c.height);
        f.InpTx[11]->setText(c.cls);
        f.SentakuImg_Click(24);
        ASSERT_EQ(script.messages.size(), 1) << c.size.toStdString();
        EXPECT_EQ(script.messages[0].text, QString::fromUtf16(c.message));
    }
    // With class 10 every box is valid: no message, and the guide asks for the placement.
    script.clear();
    f.InpTx[11]->setText(QStringLiteral("10"));
    f.SentakuImg_Click(24);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(f.GuideTxt->text(), QStringLiteral("【配置位置を指示】"));

    // Part 8 needs a thickness; beams of part 18 too, of part 21 not.
    f.BuiTx_Click(8);
    // Part 8 keeps the boxes from above but raises the thickness message.
    f.SentakuImg_Click(24);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("厚を入力してください。"));
    script.clear();
    f.BuiTx_Click(21);
    // Part 21 takes the size in box 15 and box 14 for tool 31 without a message; part 18 with the
    // same boxes raises the thickness message.
    f.InpTx[15]->setText(QStringLiteral("400*200"));
    f.InpTx[14]->setText(QStringLiteral("10"));
    f.SentakuImg_Click(31);
    EXPECT_TRUE(script.messages.isEmpty());
    f.BuiTx_Click(18);
    f.SentakuImg_Click(31);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("厚を入力してください。"));
}

TEST_F(ModesTest, SteelSectionOptionSetsTheClassBox)
{
    SinInpForm& f = *form_;
    f.TekkotuOp[2]->setChecked(true);
    // Steel option 2 writes class 14 and locks the box; option 0 writes 10 and unlocks it; option
    // 1 writes 2.
    f.TekkotuOp_Click(2);
    EXPECT_EQ(f.InpTx[11]->text(), QStringLiteral("14"));
    EXPECT_FALSE(f.InpTx[11]->isEnabled());
    f.TekkotuOp[0]->setChecked(true);
    f.TekkotuOp_Click(0);
    EXPECT_EQ(f.InpTx[11]->text(), QStringLiteral("10"));
    EXPECT_TRUE(f.InpTx[11]->isEnabled());
    f.TekkotuOp[1]->setChecked(true);
    f.TekkotuOp_Click(1);
    EXPECT_EQ(f.InpTx[11]->text(), QStringLiteral("2"));
}

TEST(SizeCheck, SectionsAndClasses)
{
    const struct {
        const char* size;
        int kind;
        const char* cls;
        int bui;
        bool ok;
        int err;
    } cases[] = {
        {"500*500", 0, "10", 8, true, 1},      {"500*500", 0, "5", 8, false, 2},
        {"500", 0, "10", 8, false, 1},         {"500*500*9", 0, "10", 8, false, 1},
        {"250*125*6*9", 1, "2", 8, true, 1},   {"250*125*6*9", 1, "7", 8, false, 2},
        {"250*125", 1, "2", 8, false, 1},      {"500", 2, "14", 8, true, 1},
        {"500", 2, "10", 8, false, 2},         {"500*500", 2, "14", 8, false, 1},
        {"", 2, "14", 8, true, 1},             {"500*500", 0, "15", 8, false, 2},
        {"250*125*6*9", 3, "15", 21, false, 2}, {"500x500", 0, "10", 8, false, 1},
        {"250*125*6*9", 3, "12", 18, true, 1}, {"400*200", 3, "3", 18, false, 1},
        {"400*200", 3, "", 21, true, 1},       {"250*125*6*9", 3, "", 21, true, 1},
        {"500", 2, "15", 8, false, 2},         {"250*125*6*9", 1, "15", 8, false, 2},
    };
    for (const auto& c : cases) {
        quint8 err = 0;
        // ok starts at the opposite of the expected value, so a call that never writes it fails.
        bool ok = !c.ok;
        CheckSizeText(QString::fromLatin1(c.size), c.kind, QString::fromLatin1(c.cls), c.bui, err, ok);
        EXPECT_EQ(ok, c.ok) << c.size << " kind " << c.kind << " class " << c.cls;
        if (!c.ok) {
            EXPECT_EQ(err, c.err) << c.size << " kind " << c.kind << " class " << c.cls;
        }
    }
}

// --- Select by item ---------------------------------------------------------------------------

TEST_F(ModesTest, SelectByItemTakesTheChosenSetsElements)
{
    SinInpForm& f = *form_;
    openTab(1);
    // The fixture's area made one of part 13 with set 0, beside one with set 2 and a
    // deleted one with set 0.
    ElemRec area = MainDList[0].Areas[0];
    area.BuiCode = QStringLiteral("13");
    area.KoumokuList = {QStringLiteral("13･0･0･::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････")};
    ElemRec other = area;
    other.KoumokuList[0].replace(QStringLiteral("13･0･"), QStringLiteral("13･2･"));
    ElemRec deleted = area;
    deleted.Status = QStringLiteral("0");
    // Order other, area, deleted, so the one expected match sits at element index 1.
    MainDList[0].Areas = {other, area, deleted};
    // A set-0 line for part 13 gives the dialog a row 1 to click.
    KoumokuDList.append(KoumokuDRec{0, 13, {QStringLiteral("床:長尺･内装･m2･･平面積･")}});
    f.BuiTx_Click(13);
    // Handlers added to the guard act for the user in the dialogs the tool opens; each returns the
    // dialog's result.
    DialogScriptGuard guard;
    QString caption;
    bool resetShown = true;
    // Records the caption and whether reset button 1 shows, then clicks row 1 to choose its set.
    guard.add([&](QDialog* d) {
        auto* form = static_cast<SetKoumokuColorForm*>(d);
        caption = d->windowTitle();
        resetShown = !form->CmdGd[1]->isHidden();
        form->ColorGrid_Click(1);
        return d->result();
    });
    f.SentakuImg_Click(59);
    EXPECT_EQ(caption, QStringLiteral("項目別選択"));
    EXPECT_FALSE(resetShown);
    EXPECT_EQ(ColorPickMode, 1);
    // Only the live set-0 area is selected: the set-2 copy and the deleted one are passed over.
    ASSERT_EQ(f.Edit.SelMarkList.size(), 1);
    EXPECT_EQ(f.Edit.SelMarkList[0].MainIdx, 0);
    EXPECT_EQ(f.Edit.SelMarkList[0].ElemIdx, 1);
    EXPECT_EQ(f.Edit.PrevSelMarkList.size(), 1);
    EXPECT_EQ(f.Inp.HitMode, 0);
    EXPECT_EQ(f.GuideTxt->text(), QStringLiteral("【[選択後の処理]を実行】"));

    // Cancelled: 59 selects nothing but arms the point hover; 58 leaves the hover off.
    guard.add([](QDialog* d) {
        // Button 0 cancels the dialog.
        static_cast<SetKoumokuColorForm*>(d)->CmdGd_Click(0);
        return d->result();
    });
    f.SentakuImg_Click(59);
    EXPECT_TRUE(f.Edit.SelMarkList.isEmpty());
    EXPECT_EQ(f.Inp.HitMode, 0);
    f.BuiTx_Click(14);
    guard.add([](QDialog* d) {
        static_cast<SetKoumokuColorForm*>(d)->CmdGd_Click(0);
        return d->result();
    });
    // For tool 58 on part 14 a cancel leaves no lines, hit mode -1 and sub-panel 1 shown.
    f.SentakuImg_Click(58);
    EXPECT_TRUE(f.Edit.SelLineList.isEmpty());
    EXPECT_EQ(f.Inp.HitMode, -1);
    EXPECT_TRUE(Shown(f.SubFrame[1]));

    // Chosen: every live line of part 14 on the drawing with set 3 in its first assignment.
    KoumokuDList.append(KoumokuDRec{3, 14, {QStringLiteral("幅木:H60･内装･m･･水平長さ･")}});
    guard.add([](QDialog* d) {
        static_cast<SetKoumokuColorForm*>(d)->ColorGrid_Click(1);
        return d->result();
    });
    f.SentakuImg_Click(58);
    ASSERT_EQ(f.Edit.SelLineList.size(), 1);
    EXPECT_EQ(f.Edit.SelLineList[0].MainIdx, 0);
    EXPECT_EQ(f.Edit.SelLineList[0].ElemIdx, 0);
}

// A set that no element carries selects nothing and leaves the previous selection, and
// the label that recalls it, as they were.
TEST_F(ModesTest, SelectByItemWithoutMatchKeepsThePreviousSelection)
{
    SinInpForm& f = *form_;
    openTab(1);
    struct Case {
        int part, kind;
    };
    // No area of part 13 and no line of part 14 on the drawing carries set 7.
    for (const Case c : {Case{13, 59}, Case{14, 58}}) {
        f.BuiTx_Click(c.part);
        MarkRec m;
        m.MainIdx = 0;
        m.ElemIdx = 0;
        // The previous selection holds one entry of each kind, and button 7 starts hidden.
        f.Edit.PrevSelMarkList = {m};
        f.Edit.PrevSelLineList = {SelLineRec{0, 0, 0}};
        ASSERT_TRUE(f.CmdGd[7]->isHidden());
        DialogScriptGuard guard;
        guard.add([](QDialog* d) {
            // Writes set 7 as the pick and accepts, standing in for a row click.
            ColorPickResult = QStringLiteral("7");
            d->accept();
            return d->result();
        });
        f.SentakuImg_Click(c.kind);
        EXPECT_EQ(ColorPickResult, QStringLiteral("7"));
        EXPECT_TRUE(f.Edit.SelMarkList.isEmpty()) << c.kind;
        EXPECT_TRUE(f.Edit.SelLineList.isEmpty()) << c.kind;
        EXPECT_EQ(f.Edit.PrevSelMarkList.size(), 1) << c.kind;
        EXPECT_EQ(f.Edit.PrevSelLineList.size(), 1) << c.kind;
        EXPECT_TRUE(f.CmdGd[7]->isHidden()) << c.kind;
    }
}

// --- Item-colour grid ---------------------------------------------------------------------------

TEST_F(ModesTest13, ColourGridListsNamedLinesOnly)
{
    SinInpForm& f = *form_;
    openTab(1);
    Grid* g = f.ColorGrid;
    // A header row and one item row.
    ASSERT_EQ(g->rows(), 2);
    const QStringList want = {QString(), QString(), QStringLiteral("床材"), QStringLiteral("長尺シート:t=2.0"),
                              QStringLiteral("内装"), QStringLiteral("m2"), QString(), QStringLiteral("平面積"),
                              QString(), QStringLiteral("5")};
    // Row 1 holds the item texts, with the set number 5 in column 9.
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(g->textMatrix(1, c), want[c]) << c;
    // Set 5 lies outside the three line-colour types: no colour, no crash.
    EXPECT_EQ(g->cellBackColor(1, 0), MakeColour(224, 221, 193));  // the fixed cells' own colour
    EXPECT_EQ(g->cellBackColor(1, 1), MakeColour(224, 221, 193));
    EXPECT_EQ(CurSetNo, -1);
    EXPECT_EQ(f.Win.CurSetNoText, QStringLiteral("-1"));
}

TEST_F(ModesTest, ColourGridRowsByPart)
{
    // Part 3: set 2 ("1,1") has one named line and one without ":".
    QList<ColorGridRow> rows = ColorGridRows(3);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Texts.value(0), QStringLiteral("ビニル床タイル"));
    EXPECT_EQ(rows[0].Color0, PaletteColors[1]);
    EXPECT_EQ(rows[0].Color1, PaletteColors[1]);
    EXPECT_EQ(rows[0].Texts.value(7), QStringLiteral("2"));
    // Part 19: set 12 lies outside the line-colour types: rows without colour.
    rows = ColorGridRows(19);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Color0, -1);
    EXPECT_EQ(rows[1].Texts.value(0), QStringLiteral("石膏ボード"));
    // Part 14: set 0 ("3,5"); a part without sets gives one empty row.
    rows = ColorGridRows(14);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Color0, PaletteColors[3]);
    EXPECT_EQ(rows[0].Color1, PaletteColors[5]);
    rows = ColorGridRows(30);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].Texts.isEmpty());
    EXPECT_EQ(rows[0].Color0, -1);

    // Type 1 is "0,12": palette number 12 lies outside the palette.
    KoumokuDList = {KoumokuDRec{1, 30, {QStringLiteral("a:b:c･内装･m･･長さ･")}},
                    KoumokuDRec{2, 30, {QStringLiteral("no colon･内装･m･･･")}}};
    rows = ColorGridRows(30);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Texts.value(1), QStringLiteral("b:c"));
    EXPECT_EQ(rows[0].Color0, PaletteColors[0]);
    EXPECT_EQ(rows[0].Color1, -1);
    // No line listed: the one empty row shows the colours of the last line examined.
    KoumokuDList.removeFirst();
    rows = ColorGridRows(30);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].Texts.isEmpty());
    EXPECT_EQ(rows[0].Color0, PaletteColors[1]);
    // An empty item line is examined like any other line without a name.
    KoumokuDList = {KoumokuDRec{1, 30, {QStringLiteral("no colon･内装･m･･･")}}, KoumokuDRec{2, 30, {QString()}}};
    rows = ColorGridRows(30);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].Texts.isEmpty());
    EXPECT_EQ(rows[0].Color0, PaletteColors[1]);
    EXPECT_EQ(rows[0].Color1, PaletteColors[1]);
}

// --- Operation guide ------------------------------------------------------------------------------

TEST(Guide, TextsByTabKindStepAndPlacement)
{
    const QString none = QStringLiteral("処理を選択してください。");
    // Builds a guide input with placement 0, no last command and KukakuNai true unless given.
    auto g = [](int tab, int kind, int step, int place = 0, int last = -1, bool nai = true) {
        GuideInput in;
        in.Category = tab;
        in.Kind = kind;
        in.InpStep = step;
        in.PlaceText = place;
        in.LastCmdNo = last;
        in.KukakuNai = nai;
        return GuideText(in);
    };
    EXPECT_EQ(g(0, 5, 3), QStringLiteral("【ポイント指示】"));
    // Step 4 adds the F5/F6 hint to the step 3 text.
    EXPECT_EQ(g(0, 5, 4), QStringLiteral("【ポイント指示】F5キーでX合わせ、F6キーでY方向合わせになります。"));
    EXPECT_EQ(g(0, -1, 0), none);
    EXPECT_EQ(g(1, 5, 0), none);  // no entry on that tab
    EXPECT_EQ(g(0, 63, 3), none);
    EXPECT_EQ(g(1, 12, 0), QStringLiteral("【ポイント指示】Shiftキー併用で線上点。"));
    EXPECT_EQ(g(1, 57, 2), QStringLiteral("【D側ポイント指示】Shiftキー併用で線上点。サイズを指定する場合はB・Dを入力。"));
    EXPECT_EQ(g(2, 25, 5), QStringLiteral("【数値入力】単位ミリ"));
    // Kind 9 on tab 1 with KukakuNai false gives the select-then-run text.
    EXPECT_EQ(g(1, 9, 0, 0, -1, false), QStringLiteral("【要素を選択し[選択後の処理]を実行】※Ctrlキー併用で全選択。※再選択で解除。"));
    // Last command 54 adds the F8 angle hint to kind 13's placement text.
    EXPECT_EQ(g(1, 13, 0, 0, 54), QStringLiteral("【配置位置を指示】F8キーで角度変更"));
    EXPECT_EQ(g(0, 33, 2), none);
    // For kind 4, placement 1 gives the copy text, 2 the copy text with the flip hint and 3 the
    // move text with that hint.
    EXPECT_EQ(g(1, 4, 0, 1), QStringLiteral("【図面内コピー】配置位置を指示。"));
    EXPECT_EQ(g(0, 4, 0, 2), QStringLiteral("【図面内コピー】配置位置を指示。F8キーで左右反転・上下反転"));
    EXPECT_EQ(g(0, 4, 0, 3), QStringLiteral("【図面内移動】配置位置を指示。F8キーで左右反転・上下反転"));
}

// --- Pick list ----------------------------------------------------------------------------------------

namespace {

// Builds an element, live (status "1") unless a status is given.
ElemRec Elem(const QString& bui, const QString& coords, const QString& status = QStringLiteral("1"))
{
    ElemRec e;
    e.Status = status;
    e.BuiCode = bui;
    e.Coords = coords;
    return e;
}

// Builds a live record of kind kKindNaisou on the given drawing.
MainDRec Record(const QString& zumen, const QString& name, const QString& bui)
{
    MainDRec r;
    r.Status = QStringLiteral("alive");
    r.ZumenNo = zumen;
    r.Kind = kKindNaisou;
    r.Name = name;
    r.BuiCode = bui;
    return r;
}

// A drawing with one rectangular compartment 0..100 x 0..50, an area of part 13, an
// auxiliary line and, on drawing 2, a copy of the compartment.
QList<MainDRec> PickStore()
{
    // Info 3 and 4 hold five x and five y values that close the rectangle, giving four sides.
    MainDRec room = Record(QStringLiteral("1"), QStringLiteral("1:A"), QStringLiteral("-1"));
    room.Info[3] = QStringLiteral("0･100･100･0･0");
    room.Info[4] = QStringLiteral("0･0･50･50･0");
    // Three outline lines ("-1"), the third deleted, and one line of part 16.
    room.Lines = {Elem(QStringLiteral("-1"), QStringLiteral("0･0･100･0")),
                  Elem(QStringLiteral("-1"), QStringLiteral("100･0･100･50")),
                  Elem(QStringLiteral("-1"), QStringLiteral("100･50･0･50"), QStringLiteral("0")),
                  Elem(QStringLiteral("16"), QStringLiteral("0･50･0･0"))};
    // An x list and a y list giving points (10,10), (20,10), (20,20) and (10,10): three edges.
    room.Areas = {Elem(QStringLiteral("13"), QStringLiteral("10･20･20･10:10･10･20･10"))};
    MainDRec sub = Record(QStringLiteral("1"), QStringLiteral("SubLine"), QStringLiteral("-2"));
    // The "x" in the coordinates is not a number.
    sub.Lines = {Elem(QStringLiteral("SubLine"), QStringLiteral("5･5･x･7"))};
    MainDRec other = room;
    // The copy on drawing 2 and the deleted copy must both be skipped.
    other.ZumenNo = QStringLiteral("2");
    MainDRec gone = room;
    gone.Status = QStringLiteral("del");
    return {room, sub, other, gone};
}

PickListArgs Args(int kind, int bui = 13, bool subLines = false)
{
    PickListArgs a;
    a.InputKind = kind;
    a.BuiCode = bui;
    a.ZumenNo = QStringLiteral("1");
    a.BaseZoom = 2.0f;
    a.ShowSubLines = subLines;
    a.Scale = 100.0f;
    return a;
}

} // namespace

TEST(PickList, CompartmentSidesInModelUnits)
{
    const QList<MainDRec> store = PickStore();
    DisplayState d;
    BuildPickList(Args(60), store, d);
    ASSERT_EQ(d.PickList.size(), 4);
    // Model points are scaled by zoom 2 and y is negated: side 1 from (100,0) to (100,50) becomes
    // (200,0) to (200,-100).
    const float want[4][4] = {{0, 0, 200, 0}, {200, 0, 200, -100}, {200, -100, 0, -100}, {0, -100, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        const PickRec& p = d.PickList[k];
        EXPECT_EQ(p.MainIdx, 0);
        EXPECT_EQ(p.ElemIdx, k);
        EXPECT_EQ(p.EdgeNo, 0);
        EXPECT_EQ(p.Code, QStringLiteral("Rinkaku"));
        EXPECT_EQ(p.ZumenNo, QStringLiteral("1"));
        EXPECT_FLOAT_EQ(p.X1, want[k][0]);
        EXPECT_FLOAT_EQ(p.Y1, want[k][1]);
        EXPECT_FLOAT_EQ(p.X2, want[k][2]);
        EXPECT_FLOAT_EQ(p.Y2, want[k][3]);
    }
    // The ends also go to the auxiliary-line lists, one per side.
    ASSERT_EQ(d.SubLineX1.size(), 4);
    EXPECT_FLOAT_EQ(d.SubLineX2[0], 200.0f);

    // Outline edges: the live "-1" lines only; then area edges of the part.
    BuildPickList(Args(45), store, d);
    ASSERT_EQ(d.PickList.size(), 2);
    EXPECT_EQ(d.PickList[1].ElemIdx, 1);
    // Kind 7 adds the three area edges; the first starts at (10,10), which becomes (20,-20).
    BuildPickList(Args(7), store, d);
    ASSERT_EQ(d.PickList.size(), 2 + 3);
    EXPECT_EQ(d.PickList[2].ElemIdx, 0);
    EXPECT_FLOAT_EQ(d.PickList[2].X1, 20.0f);
    EXPECT_FLOAT_EQ(d.PickList[2].Y1, -20.0f);
    // With part 2 the same kind lists nothing.
    BuildPickList(Args(7, 2), store, d);
    EXPECT_EQ(d.PickList.size(), 0);
}

TEST(PickList, AuxiliaryLinesAndEmptyKinds)
{
    const QList<MainDRec> store = PickStore();
    DisplayState d;
    // Kinds 5 and 20 build nothing whatever the switch shows.
    for (int kind : {5, 20}) {
        BuildPickList(Args(kind, 13, true), store, d);
        EXPECT_TRUE(d.PickList.isEmpty());
        EXPECT_TRUE(d.SubLineX1.isEmpty());
    }
    // Kind 62: the auxiliary lines are entries; a text without a number reads 0.
    BuildPickList(Args(62), store, d);
    ASSERT_EQ(d.PickList.size(), 1);
    EXPECT_EQ(d.PickList[0].Code, QStringLiteral("SubLine"));
    EXPECT_FLOAT_EQ(d.PickList[0].X2, 0.0f);
    EXPECT_FLOAT_EQ(d.PickList[0].Y2, -14.0f);
    // Kind 16 (part lines, tagged) with the switch on: the ends of the auxiliary lines follow.
    BuildPickList(Args(16, 16, true), store, d);
    ASSERT_EQ(d.PickList.size(), 1);
    EXPECT_EQ(d.PickList[0].Code, QStringLiteral("16"));
    ASSERT_EQ(d.SubLineX1.size(), 2);
    EXPECT_FLOAT_EQ(d.SubLineX1[1], 10.0f);
    // Kind 10: no ends of its own; kind 8 offers the auxiliary lines whatever the switch.
    BuildPickList(Args(10, 16), store, d);
    EXPECT_EQ(d.PickList.size(), 1);
    EXPECT_TRUE(d.SubLineX1.isEmpty());
    BuildPickList(Args(8, 2), store, d);
    ASSERT_EQ(d.PickList.size(), 1);
    EXPECT_EQ(d.PickList[0].Code, QStringLiteral("SubLine"));
    // No drawing: nothing.
    PickListArgs none = Args(62, 13, true);
    // An empty drawing number clears both lists.
    none.ZumenNo.clear();
    BuildPickList(none, store, d);
    EXPECT_TRUE(d.PickList.isEmpty());
    EXPECT_TRUE(d.SubLineX1.isEmpty());
}

TEST(PickList, CasingSides)
{
    MainDRec rec = Record(QStringLiteral("1"), QStringLiteral("25"), QStringLiteral("25"));
    // A rectangle 100 by 20; the second copy is of section "15".
    ElemRec casing = Elem(QStringLiteral("25"), QStringLiteral("0･100･100･0･0:0･0･20･20･0"));
    casing.Section = QStringLiteral("8");
    casing.LabelPos = QStringLiteral("50:10");
    ElemRec dir = casing;
    dir.Section = QStringLiteral("15");
    rec.Areas = {casing, dir};
    const QList<MainDRec> store = {rec};
    DisplayState d;
    // Kind 28 for part 25: every side of the "8" casing, sides 1 and 3 moved 0.48 inwards.
    PickListArgs a = Args(28, 25);
    a.BaseZoom = 1.0f;
    BuildPickList(a, store, d);
    // Four sides of the "8" casing and side 2 of the "15" one.
    ASSERT_EQ(d.PickList.size(), 5);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.PickList[k].EdgeNo, k);
    EXPECT_FLOAT_EQ(d.PickList[0].Y1, 0.0f);
    // The expected values fit 48 divided by the scale: 48/100 = 0.48, and below 48/30 = 1.6 and
    // 48/7 ≈ 6.857.
    EXPECT_NEAR(d.PickList[1].X1, 100.0f - 0.48f, 1e-4);
    EXPECT_NEAR(d.PickList[3].X1, 0.48f, 1e-4);
    EXPECT_EQ(d.PickList[4].ElemIdx, 1);
    EXPECT_EQ(d.PickList[4].EdgeNo, 2);
    EXPECT_TRUE(d.SubLineX1.isEmpty());
    // The distance is a single only as a result: at scale 30 side 3 (on x = 0) lies at
    // 1.60000002, not at the 1.60000014 of a product taken in singles; at 7 at 6.85714293.
    for (const auto& [scale, want] : {std::pair{30.0f, 1.60000002f}, std::pair{7.0f, 6.85714293f}}) {
        a.Scale = scale;
        BuildPickList(a, store, d);
        ASSERT_EQ(d.PickList.size(), 5);
        // Exact equality, since the test tells apart floats a few ulps apart.
        EXPECT_EQ(d.PickList[3].X1, want) << scale;
        EXPECT_EQ(d.PickList[3].X2, want) << scale;
    }
    // Kind 7 for another part: casing sides 0 and 2, and 2 of the "15" casing.
    BuildPickList(Args(7, 13), store, d);
    // Two casing sides and one of the second casing.
    ASSERT_EQ(d.PickList.size(), 3);
    EXPECT_EQ(d.PickList[1].EdgeNo, 2);
    EXPECT_EQ(d.PickList[2].ElemIdx, 1);
}

TEST(PickList, PartitionLinesOfPart20OnlyForOpenings)
{
    MainDRec p19 = Record(QStringLiteral("1"), QStringLiteral("Partition"), QStringLiteral("19"));
    p19.Lines = {Elem(QStringLiteral("19"), QStringLiteral("0･0･0･10"))};
    MainDRec p20 = Record(QStringLiteral("1"), QStringLiteral("Partition"), QStringLiteral("20"));
    p20.Lines = {Elem(QStringLiteral("20"), QStringLiteral("0･0･10･0"))};
    MainDRec wall = Record(QStringLiteral("1"), QStringLiteral("1:A"), QStringLiteral("-1"));
    wall.Lines = {Elem(QStringLiteral("16"), QStringLiteral("1･1･2･2"))};
    // Store order: part 20's partition, part 19's partition, then a compartment with a part-16
    // line.
    const QList<MainDRec> store = {p20, p19, wall};
    DisplayState d;
    BuildPickList(Args(6, 5), store, d);
    // For part 5 the entries come in store index order 2, 1, 0.
    ASSERT_EQ(d.PickList.size(), 3);
    EXPECT_EQ(d.PickList[0].MainIdx, 2);
    EXPECT_EQ(d.PickList[1].MainIdx, 1);
    EXPECT_EQ(d.PickList[2].MainIdx, 0);
    // For part 13 one of the three is left out.
    BuildPickList(Args(6, 13), store, d);
    EXPECT_EQ(d.PickList.size(), 2);
}

TEST_F(ModesTest, PickListFollowsTheTool)
{
    SinInpForm& f = *form_;
    openTab(0);
    // Tool 60 on tab 0 lists the outline from the fixture's own data.
    f.SentakuImg_Click(60);
    // The compartment's outline lists hold four corners (three sides); the scale record's
    // lists give one more.
    ASSERT_EQ(f.Disp.PickList.size(), 4);
    EXPECT_EQ(f.Disp.PickList[2].MainIdx, 0);
    EXPECT_NE(f.Disp.PickList[3].MainIdx, 0);
    EXPECT_EQ(f.Disp.PickList[0].Code, QStringLiteral("Rinkaku"));
    // The same zoom and y flip as in the pick-list tests.
    EXPECT_FLOAT_EQ(f.Disp.PickList[0].X1, 10.0f * BaseZoom);
    EXPECT_FLOAT_EQ(f.Disp.PickList[0].Y1, -10.0f * BaseZoom);
    // Tool 5 builds no list, as kind 5 did above.
    f.SentakuImg_Click(5);
    EXPECT_TRUE(f.Disp.PickList.isEmpty());
    EXPECT_EQ(f.GuideTxt->text(), QStringLiteral("【ポイント指示】"));
}

TEST(InputKinds, TableCoversTheUsableKinds)
{
    int tools = 0;
    for (int k = 0; k < kInputKindCount; ++k)
        if (InputKindOf(k).IsTool())
            ++tools;
    // Counts the table's usable kinds: 59 of kInputKindCount.
    EXPECT_EQ(tools, 59);
    // Includes -1 and 66, which lie outside the table.
    for (int k : {0, 1, 2, 21, 22, 41, 50, -1, 66})
        EXPECT_FALSE(InputKindOf(k).IsTool()) << k;
    // For kind 9, the second argument gives 5 at 0, 1 at 1 and -1 at 5.
    EXPECT_EQ(ToolHitMode(InputKindOf(9), 0), 5);
    EXPECT_EQ(ToolHitMode(InputKindOf(9), 1), 1);
    EXPECT_EQ(ToolHitMode(InputKindOf(9), 5), -1);
    EXPECT_TRUE(ToolRebuilds(InputKindOf(9), 4));
    EXPECT_FALSE(ToolRebuilds(InputKindOf(24), 3));
}

namespace {
// Counters bumped by the replaced handlers and reset at the start of the test.
int g_begun = 0;
int g_ended = 0;
} // namespace

TEST_F(ModesTest, ToolHandlersOfTheTableRunOnChoiceAndSwitch)
{
    SinInpForm& f = *form_;
    // Entry 17 is changed in place and restored from the copy at the end; only EXPECT is used, so
    // no failed check ends the test before the restore.
    InputKindTool& tool = InputKindTable()[17];
    const InputKindTool saved = tool;
    g_begun = g_ended = 0;
    tool.Begin = [](SinInpForm&) { ++g_begun; };
    tool.End = [](SinInpForm&) { ++g_ended; };
    openTab(1);
    f.BuiTx_Click(16);
    f.SentakuImg_Click(17);
    EXPECT_EQ(g_begun, 1);
    // Choosing the current kind again ends it once and begins it once more.
    f.SelectInputKind(CurInputKind, 0);  // re-armed after a stored element
    EXPECT_EQ(g_begun, 2);
    EXPECT_EQ(g_ended, 1);
    // Clicking the current part ends the tool and clears the kind.
    f.BuiTx_Click(16);
    EXPECT_EQ(g_ended, 2);
    EXPECT_EQ(CurInputKind, -1);
    tool = saved;
}

TEST_F(ModesTest, FittingListsFillTheFittingPanel)
{
    SinInpForm& f = *form_;
    TateguSizeRec a;
    a.Key = QStringLiteral("AW-1");
    a.Fugo = QStringLiteral("AW");
    a.No = QStringLiteral("1");
    a.W = 1800.0f;
    a.H = 900.0f;
    a.SillH = 0.0f;
    // b is an SD fitting; c is a third AW fitting with a sill height of 1100.
    TateguSizeRec b = a;
    b.Key = QStringLiteral("SD-2");
    b.Fugo = QStringLiteral("SD");
    b.No = QStringLiteral("2");
    TateguSizeRec c = a;
    c.Key = QStringLiteral("AW-3");
    c.No = QStringLiteral("3");
    c.SillH = 1100.0f;
    TateguSizeList = {a, b, c};
    f.TateguList[0]->clear();
    // The class list holds AW and SD.
    f.TateguList[0]->addItems({QStringLiteral("AW"), QStringLiteral("SD")});
    f.TateguList_Click(0);  // no class chosen: nothing
    EXPECT_EQ(f.TateguList[1]->count(), 0);
    f.TateguList[0]->setCurrentRow(0);
    f.TateguList_Click(0);
    // Choosing AW lists AW-1 and AW-3, in list order.
    ASSERT_EQ(f.TateguList[1]->count(), 2);
    EXPECT_EQ(f.TateguList[1]->item(1)->text(), QStringLiteral("AW-3"));
    f.TateguList[1]->setCurrentRow(0);
    f.TateguList_Click(1);
    // Choosing AW-1 fills the key, width, height and sill boxes, with the sill text selected.
    EXPECT_EQ(f.InpTx[2]->text(), QStringLiteral("AW-1"));
    EXPECT_EQ(f.InpTx[3]->text(), QStringLiteral("1800"));
    EXPECT_EQ(f.InpTx[25]->text(), QStringLiteral("900"));
    EXPECT_EQ(f.InpTx[26]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.InpTx[26]->selectedText(), QStringLiteral("0"));
    // The size list is global, so it is emptied for later tests.
    TateguSizeList.clear();
}

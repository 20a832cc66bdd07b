// The trace editor window: its load and the state it starts in, the grids filled from the
// project, the drawing list and the drawing switch, the view and the background, and
// every way of closing it.
#include "common/faces.h"
#include "common/realevents.h"
#include "common/testroot.h"
#include "editor/dialogs/inpbaisuform.h"
#include "editor/display/mainpict.h"
#include "editor/display/view.h"
#include "editor/edit/scale.h"
#include "editor/sininpform.h"
#include "editor/zumenmarks.h"
#include "app/startform.h"
#include "app/startup.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// gtest picks this overload when it prints a QString in a failed check, so the text shows quoted.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::TestRoot;

namespace {

// Pure red, blue and white, compared with single pixels of the drawing surface.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhitePx = qRgb(255, 255, 255);
// The colour of header cells, which a cell without a colour of its own shows.
const Colour kHeaderCells = MakeColour(224, 221, 193);
// Paths under the test root of the work file and the item sets, which the close and load tests
// rewrite.
const QString kMainRel = QStringLiteral("WorkData/KariSave-1.txt");
const QString kSetsRel = QStringLiteral("List/KoumokuData.ini");

// A bitmap 12570 twips (838 pixels) wide: red on the left half, blue on the right.
QImage TwoHalves(int w = 838, int h = 100)
{
    // The same 32-bit format as the drawing surface, whose pixels are compared directly.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? kRed : kBlue);
    return img;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new root for each test, so files written or removed by one test never reach the next.
        root_ = std::make_unique<TestRoot>();
        BukkenName = QStringLiteral("P1");
        QDir().mkpath(root_->path(QStringLiteral("Data/P1")));
        root_->writeBytes(QStringLiteral("set/Linecolor.ini"), tvtest::Fixture(QStringLiteral("editor/Linecolor.ini")));
        root_->writeBytes(QStringLiteral("set/LinecolorType.ini"),
                          tvtest::Fixture(QStringLiteral("editor/LinecolorType3.ini")));
        root_->writeBytes(QStringLiteral("WorkData/ZumenName.ini"), tvtest::Fixture(QStringLiteral("editor/ZumenName.ini")));
        root_->writeBytes(kMainRel, tvtest::Fixture(QStringLiteral("editor/KariSave-1.txt")));
        root_->writeBytes(kSetsRel, tvtest::Fixture(QStringLiteral("editor/KoumokuData.ini")));
        // Only drawing 1 gets a bitmap. Opening drawing 2 reports a read failure.
        TwoHalves().save(root_->path(QStringLiteral("Data/P1/P1_bmp_1.bmp")), "BMP");
        // What the main window reads at start-up.
        LoadPalette();
        LoadLineTypes();
        LoadSaveZumenName(0);
        // The store and the undo stack are globals. They are cleared so that nothing from an
        // earlier test is loaded into the form.
        MainDList.clear();
        UndoList.clear();
    }
    void TearDown() override
    {
        // The form is destroyed and DropSinInpForm is called before the globals are cleared.
        form_.reset();
        DropSinInpForm();
        MainDList.clear();
        UndoList.clear();
    }

    // Makes the window and runs its load; true when it may open.
    bool load()
    {
        // The form is made only once. A second call runs Form_Load again on the same form.
        if (!form_)
            form_ = std::make_unique<SinInpForm>(nullptr);
        return form_->Form_Load();
    }
    // Text of a cell of the drawing list grid.
    QString cell(int row, int col) const { return form_->KaiNameGrid->textMatrix(row, col); }
    // Pixel of the drawing surface, in surface pixels.
    QRgb px(int x, int y) const { return form_->MainPict->surface().pixel(x, y); }

    std::unique_ptr<TestRoot> root_;
    std::unique_ptr<SinInpForm> form_;
};

} // namespace

// --- Load and starting state -------------------------------------------------------------

TEST_F(EditorTest, LoadLeavesNoDrawingTabPartOrToolAndTheDesignValues)
{
    // Non-start values, so the checks below show that the load resets them.
    CurBuiCode = 7;
    CurInputKind = 12;
    CurZumenNo = QStringLiteral("2");
    // An undo step is left on the stack, so the check below shows that the load empties it.
    UndoList = {UndoRec{}};
    MessageScript script;
    ASSERT_TRUE(load());
    EXPECT_TRUE(script.messages.isEmpty());
    SinInpForm& f = *form_;
    EXPECT_EQ(CurBuiCode, -1);
    EXPECT_EQ(CurInputKind, -1);
    EXPECT_EQ(f.Win.CurCategory, -1);
    EXPECT_TRUE(CurZumenNo.isEmpty());
    EXPECT_EQ(CurKind, QStringLiteral("内装"));
    // The stored values of MenuLastBui after a load.
    EXPECT_EQ(f.Win.MenuLastBui, (std::array<int, 2>{13, 5}));
    EXPECT_EQ(f.Win.SelLabelColor, MakeColour(130, 170, 169));
    EXPECT_EQ(f.Inp.HitPickIdx, -1);
    EXPECT_EQ(f.Inp.AxisGuideColor, MakeColour(166, 90, 255));
    EXPECT_TRUE(UndoList.isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("P1"));

    // Design values of the zoom, the info size and box 24.
    EXPECT_EQ(f.ZoomTx->text(), QStringLiteral("16"));
    EXPECT_EQ(f.infoSizeTx->text(), QStringLiteral("5"));
    EXPECT_EQ(f.InpTx[24]->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.GuideTxt->text().isEmpty());
    EXPECT_TRUE(f.MouseOp[0]->isChecked());
    EXPECT_TRUE(f.InputBunruiOp[0]->isChecked());
    EXPECT_TRUE(f.DegOp[1]->isChecked());
    EXPECT_TRUE(f.RensenOp[0]->isChecked());
    EXPECT_TRUE(f.TekkotuOp[0]->isChecked());
    // Of the view check boxes, only 1 and 6 start checked.
    const std::array<bool, kZoomChCount> zoom = f.ZoomChValues();
    for (int i = 0; i < kZoomChCount; ++i)
        EXPECT_EQ(zoom[i], i == 1 || i == 6) << i;
    for (QCheckBox* c : f.HaitiSetCh)
        EXPECT_FALSE(c->isChecked());

    // Shown: left column, tab bar, drawing area, guide bar, item-colour panel, layer 1 of
    // the input assist. Hidden: panels, part menus, names, formula panel, layer 2.
    for (QWidget* w : {static_cast<QWidget*>(f.WakuFrame[0]), static_cast<QWidget*>(f.WakuFrame[1]),
                       static_cast<QWidget*>(f.WakuFrame[2]), static_cast<QWidget*>(f.WakuFrame[3]),
                       static_cast<QWidget*>(f.PreFrame), static_cast<QWidget*>(f.BaseFrame[0])})
        EXPECT_TRUE(w->isVisibleTo(&f)) << w->objectName().toStdString();
    // Every processing panel starts hidden.
    for (QFrame* p : f.SyoriFrame)
        EXPECT_FALSE(p->isVisibleTo(&f)) << p->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(f.InputBunruiFrame), static_cast<QWidget*>(f.BunruiFrame[0]),
                       static_cast<QWidget*>(f.BunruiFrame[1]), static_cast<QWidget*>(f.EditFrame[0]),
                       static_cast<QWidget*>(f.BaseFrame[1]), static_cast<QWidget*>(f.HojyoFrame)})
        EXPECT_FALSE(w->isVisibleTo(&f)) << w->objectName().toStdString();
    // The fourteen panels' controls, made when reached, hidden.
    for (int i = 0; i < kSentakuImgCount; ++i)
        ASSERT_NE(f.SentakuImg[i], nullptr) << i;
    // Every other command label exists at load, whether or not its panel was built.
    for (int i = 0; i < kCmdGdCount; ++i) {
        if (i == 28 || i == 55 || i == 74)  // labels of the work panel, never shown
            continue;
        ASSERT_NE(f.CmdGd[i], nullptr) << i;
    }
    // Label 20 lies in sub-frame 0, which lies in panel 2.
    EXPECT_EQ(f.CmdGd[20]->text(), QStringLiteral("追加・控除入力"));
    EXPECT_EQ(f.CmdGd[20]->parentWidget(), f.SubFrame[0]);
    EXPECT_EQ(f.SubFrame[0]->parentWidget(), f.SyoriFrame[2]);
    EXPECT_EQ(f.SentakuImg[25]->parentWidget(), f.SyoriFrame[8]);
    EXPECT_EQ(f.InpTx[19]->parentWidget(), f.SyoriFrame[5]);
    // Label 7 is the "前回選択" label. It and the others are hidden within their own containers until
    // something shows them.
    for (int i : {7, 29, 58, 76, 53, 59, 75})
        EXPECT_FALSE(f.CmdGd[i]->isVisibleTo(f.CmdGd[i]->parentWidget())) << i;
    for (int i : {21, 22, 41, 50})
        EXPECT_FALSE(f.SentakuImg[i]->isVisibleTo(f.SentakuImg[i]->parentWidget())) << i;
    // With no drawing open, no part shows an input marker.
    for (int h = 0; h < kBuiLabelCount; ++h)
        EXPECT_FALSE(f.BuiSp[h]->isVisibleTo(f.BuiSp[h]->parentWidget())) << h;

    // Places in pixels at 15 twips each.
    EXPECT_EQ(f.PreFrame->geometry(), QRect(174, 30, 913, 600));
    EXPECT_EQ(f.MainPict->size(), QSize(933, 666));
    EXPECT_EQ(f.MainPict->pos(), QPoint(1, 0));
    EXPECT_EQ(f.SyoriFrame[0]->geometry(), QRect(1094, 36, 170, 466));
    EXPECT_EQ(f.SyoriFrame[1]->height(), 13700 / 15);
    EXPECT_EQ(f.SyoriFrame[7]->height(), 10155 / 15);
    EXPECT_EQ(f.EditFrame[0]->y(), 7935 / 15);
    EXPECT_EQ(f.BaseFrame[0]->geometry(), QRect(174, 660, 913, 300));
    // 13955 / 15 gives 930 and 9910 / 15 gives 660.
    EXPECT_EQ(f.WakuFrame[2]->geometry(), QRect(13955 / 15, 9910 / 15, 159, 326));
    EXPECT_EQ(f.KaiNameGrid->geometry(), QRect(5, 28, 163, 305));
    EXPECT_TRUE(f.MainPict->surface().format() == QImage::Format_RGB32);
}

// Every multiplier the multiplier dialog takes shows whole in the list's "倍" column, the
// widest (9999) too, and the list keeps its width: the name column gives up the room, and
// takes it back once the multiplier is narrow again.
TEST_F(EditorTest, TheDrawingListShowsEveryMultiplierWhole)
{
    ASSERT_TRUE(load());
    Grid* g = form_->KaiNameGrid;
    form_->ClickZumenRow(1);
    // 9999 is the widest multiplier. Typing 1 afterwards shows that the name column takes back its
    // room.
    for (const char* typed : {"9999", "1"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        {
            MessageScript quiet;
            DialogScriptGuard guard;
            // The dialog gets the typed text and its button 1, and the dialog's own result is
            // returned.
            guard.add([&](QDialog* d) {
                auto* f = static_cast<Inp_BaisuForm*>(d);
                f->InpTx->setText(text);
                f->CmdGd_Click(1);
                return f->result();
            });
            // Label 58 opens the multiplier dialog for the open drawing.
            form_->CmdGd_Click(58);
            EXPECT_TRUE(quiet.messages.isEmpty());
        }
        ASSERT_EQ(cell(1, 2), text);
        // Column 2 must be at least as wide as its widest text in row 1.
        EXPECT_GE(g->colWidth(2), g->widestTextTwips(2, 1, 1));
        // The cell shows the multiplier on one line, not wrapped.
        EXPECT_EQ(g->cellLines(1, 2), QStringList{text});
        // Whatever the multiplier, the three visible columns take 2200 twips together.
        EXPECT_EQ(g->colWidth(0) + g->colWidth(1) + g->colWidth(2), 2200);
    }
    // With "1" typed, the name and multiplier columns are back at 1500 and 350 twips.
    EXPECT_EQ(g->colWidth(1), 1500);
    EXPECT_EQ(g->colWidth(2), 350);
}

TEST_F(EditorTest, GridsShowTheDrawingSlotsAndTheLineColourTypes)
{
    ASSERT_TRUE(load());
    Grid* g = form_->KaiNameGrid;
    // A header row plus fifty drawing slots.
    ASSERT_EQ(g->rows(), 51);
    ASSERT_EQ(g->cols(), 5);
    EXPECT_EQ(cell(0, 0), QStringLiteral("No"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("図面名"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("倍"));
    // "ZZKai,1,1F,1,,", "ZZKai,2,2F,2,0,", "ZZKai,3,3F,3,2,".
    const char* names[3] = {"1F", "2F", "3F"};
    // Drawing 1's multiplier field is empty and drawing 2's is 0. Both show as 1, and drawing 3's
    // 2 shows as it stands.
    const char* multipliers[3] = {"1", "1", "2"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(cell(r, 0), QString::number(r));
        EXPECT_EQ(cell(r, 1), QString::fromUtf8(names[r - 1]));
        EXPECT_EQ(cell(r, 2), QString::fromUtf8(multipliers[r - 1]));
        // Column 3 holds the drawing number.
        EXPECT_EQ(cell(r, 3), QString::number(r));
    }
    // Slots 4 to 50 are numbered but have no name.
    for (int r = 4; r <= 50; ++r) {
        EXPECT_EQ(cell(r, 0), QString::number(r));
        EXPECT_TRUE(cell(r, 1).isEmpty());
    }
    EXPECT_EQ(g->colWidth(0) + g->colWidth(1) + g->colWidth(2), 2200);
    // Column 3 is one twip wide, so it takes no visible room.
    EXPECT_EQ(g->colWidth(3), 1);

    // Three line-colour types "3,5", "0,12", "1,1": rows 1 and 2 coloured, row 3 empty.
    // Palette number 12 lies outside the twelve colours: its cell has no colour.
    Grid* c = form_->ColorGrid;
    // A header row plus one row for each of the three types.
    ASSERT_EQ(c->rows(), 4);
    EXPECT_EQ(c->cols(), 10);
    EXPECT_EQ(c->cellBackColor(1, 0), PaletteColors[3]);
    EXPECT_EQ(c->cellBackColor(1, 1), PaletteColors[5]);
    EXPECT_EQ(c->cellBackColor(2, 0), PaletteColors[0]);
    // The 12 of type "0,12" has no palette colour, so the cell shows the header colour.
    EXPECT_EQ(c->cellBackColor(2, 1), kHeaderCells);
    EXPECT_EQ(c->cellBackColor(3, 0), kHeaderCells);
    EXPECT_EQ(c->cellBackColor(3, 1), kHeaderCells);
    for (int r = 1; r < 4; ++r)
        for (int k = 2; k < 10; ++k)
            EXPECT_TRUE(c->textMatrix(r, k).isEmpty());
    EXPECT_EQ(c->textMatrix(0, 0), QStringLiteral("線色"));
    EXPECT_EQ(c->textMatrix(0, 7), QStringLiteral("計上種類"));
    int width = 0;
    for (int k = 0; k < 10; ++k)
        width += c->colWidth(k);
    // The ten column widths plus 300 make 11202 twips, the colour grid's width in
    // GridsStandAtTheirPlacesWithOrWithoutABorder.
    EXPECT_EQ(width + 300, 11202);
}

TEST_F(EditorTest, ColourGridWithNoneOrOneLineColourTypeHasOneEmptyRow)
{
    for (const QStringList& types : {QStringList{}, QStringList{QStringLiteral("2,4")}}) {
        // The type list is rewritten and read again. A new form is then loaded so that the grid is
        // built from it.
        root_->writeLines(QStringLiteral("set/LinecolorType.ini"), types);
        LoadLineTypes();
        form_.reset();
        ASSERT_TRUE(load());
        Grid* c = form_->ColorGrid;
        // Both lists give two rows, and the single type "2,4" is not painted into row 1.
        ASSERT_EQ(c->rows(), 2) << types.size();
        EXPECT_EQ(c->cellBackColor(1, 0), kHeaderCells);
        EXPECT_EQ(c->cellBackColor(1, 1), kHeaderCells);
    }
}

TEST_F(EditorTest, LoadCompletesMissingScaleFactorsOnly)
{
    ASSERT_TRUE(load());
    QStringList factors;
    // Gathers "drawing=factor" for each record named Scale in any letter case, in store order.
    for (const MainDRec& r : MainDList)
        if (r.Name.compare(QStringLiteral("Scale"), Qt::CaseInsensitive) == 0)
            factors << r.ZumenNo + QLatin1Char('=') + r.Info[1];
    // 1000 over a line of 50 (50.0001 measured), 3600 over 120.5 (120.5001); the factor
    // already stored stays.
    EXPECT_EQ(factors, (QStringList{QStringLiteral("1=19.9999603272271"), QStringLiteral("2=12.5"),
                                    QStringLiteral("3=29.8754940820323")}));
}

TEST_F(EditorTest, ScaleRecordsWithoutAUsableLineKeepAnEmptyFactor)
{
    // Three Scale records that each carry 1000 in Info[2]. The first has no lines at all.
    MainDRec noLine;
    noLine.Status = kStatusAlive;
    noLine.Name = QStringLiteral("Scale");
    noLine.Info[2] = QStringLiteral("1000");
    MainDRec shortLine = noLine;
    ElemRec e;
    e.Status = kElemLive;
    // Three numbers, one short of the four a line's ends need.
    e.Coords = QStringLiteral("1･2･3");
    shortLine.Lines = {e};
    MainDRec deleted = noLine;
    // A deleted record whose line, from (0,0) to (10,0), would be usable.
    deleted.Status = QStringLiteral("dell");
    e.Coords = QStringLiteral("0･0･10･0");
    deleted.Lines = {e};
    MainDList = {noLine, shortLine, deleted};
    // None of the three records gets a factor.
    CompleteScaleFactors();
    for (const MainDRec& r : MainDList)
        EXPECT_TRUE(r.Info[1].isEmpty());
}

// --- Drawing list and switch ----------------------------------------------------------------

TEST_F(EditorTest, ClickOnANamedSlotOpensTheDrawing)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    // State that a switch must clear: the undo stack, the previous selection, its label and the
    // input step.
    UndoList = {UndoRec{}};
    f.Edit.PrevSelMarkList = {MarkRec{}};
    f.CmdGd[7]->show();
    f.Inp.InpStep = 2;
    MessageScript script;
    f.ClickZumenRow(1);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(CurZumenNo, QStringLiteral("1"));
    // The factor that the load completed for drawing 1.
    EXPECT_FLOAT_EQ(CurScale, 19.9999603272271f);
    EXPECT_TRUE(UndoList.isEmpty());
    EXPECT_TRUE(f.Edit.PrevSelMarkList.isEmpty());
    EXPECT_FALSE(f.CmdGd[7]->isVisibleTo(f.CmdGd[7]->parentWidget()));
    // Opening a drawing also leaves HitMode at -1 and sets the input step back to 0.
    EXPECT_EQ(f.Inp.HitMode, -1);
    EXPECT_EQ(f.Inp.InpStep, 0);
    // The row is marked, every other one white.
    for (int c = 1; c < 5; ++c) {
        // The open drawing's row is marked in every visible column.
        EXPECT_EQ(f.KaiNameGrid->cellBackColor(1, c), MakeColour(202, 255, 192));
        EXPECT_EQ(f.KaiNameGrid->cellBackColor(2, c), MakeColour(255, 255, 255));
    }
    // The bitmap at the whole view: 12570 twips wide painted one to one.
    EXPECT_EQ(px(10, 10), kRed);
    EXPECT_EQ(px(800, 10), kBlue);
    EXPECT_EQ(px(10, 150), kWhitePx);
    EXPECT_EQ(px(900, 10), kWhitePx);
    // The surface draws in XOR, so a rubber band drawn twice vanishes.
    EXPECT_EQ(f.MainPict->drawMode, DrawMode::XorPen);
    EXPECT_EQ(f.MainPict->DrawWidth, 1);
    // Input markers: parts 3 (area), 14 (line), 19 (partition) and 35 (its sub-part).
    std::vector<int> shown;
    for (int h = 0; h < kBuiLabelCount; ++h)
        if (f.BuiSp[h]->isVisibleTo(f.BuiSp[h]->parentWidget()))
            shown.push_back(h);
    // These are the parts that BuiInputMarks finds for drawing 1.
    EXPECT_EQ(shown, (std::vector<int>{3, 14, 19, 35}));

    // Another drawing: its own scale, no bitmap file.
    script.clear();
    f.ClickZumenRow(2);
    EXPECT_EQ(CurZumenNo, QStringLiteral("2"));
    EXPECT_FLOAT_EQ(CurScale, 12.5f);
    EXPECT_EQ(f.KaiNameGrid->cellBackColor(1, 1), MakeColour(255, 255, 255));
    EXPECT_EQ(f.KaiNameGrid->cellBackColor(2, 1), MakeColour(202, 255, 192));
    // Drawing 2 holds no marked part, so every marker is hidden again.
    for (int h = 0; h < kBuiLabelCount; ++h)
        EXPECT_FALSE(f.BuiSp[h]->isVisibleTo(f.BuiSp[h]->parentWidget())) << h;
    // The missing bitmap is reported once, and the drawing still opens.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。")));
    EXPECT_TRUE(f.Disp.LoadImg.isNull());
}

TEST_F(EditorTest, ClickOnTheHeaderOrBelowTheLastNamedRowDoesNothing)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    f.ClickZumenRow(1);
    // A step on the stack, to show that these clicks do not empty it.
    UndoList = {UndoRec{}};
    const QImage before = f.MainPict->surface();
    // Row 0 is the header, row 4 the first slot without a name, and row 50 the last slot.
    for (int row : {0, 4, 50}) {
        f.Inp.InpStep = 3;
        f.ClickZumenRow(row);
        EXPECT_EQ(CurZumenNo, QStringLiteral("1")) << row;
        EXPECT_EQ(f.Inp.InpStep, 3) << row;
        EXPECT_EQ(UndoList.size(), 1) << row;
        EXPECT_EQ(f.KaiNameGrid->cellBackColor(1, 1), MakeColour(202, 255, 192));
        // The surface is unchanged, so nothing was repainted.
        EXPECT_TRUE(f.MainPict->surface() == before);
    }
}

TEST_F(EditorTest, InputMarksCountOnlyLiveElementsWithASet)
{
    ASSERT_TRUE(load());
    // One flag per part, telling whether drawing 1 holds an element of that part that counts.
    const auto marks = BuiInputMarks(QStringLiteral("1"));
    // 22 has only "-1", 7 is a deleted element, 10 lies in a deleted record, 36 has "-1"
    // and 20 is the set of an auxiliary line.
    for (int h : {7, 10, 20, 22, 34, 36, 37, 38})
        EXPECT_FALSE(marks[h]) << h;
    for (int h : {3, 14, 19, 35})
        EXPECT_TRUE(marks[h]) << h;
    // Drawing 3 holds no records, so every flag is false.
    const auto none = BuiInputMarks(QStringLiteral("3"));
    for (bool m : none)
        EXPECT_FALSE(m);
}

TEST_F(EditorTest, DrawingTableLongerThanTheGridFillsItsFiftyRows)
{
    ASSERT_TRUE(load());
    // A 51st drawing, beyond the grid's fifty slots.
    ZumenList.append(ZumenRec{QStringLiteral("51"), QStringLiteral("extra"), QString(), QString(), QString()});
    form_->FillZumenGrids();
    // The grid keeps its 51 rows. Row 50 shows slot 50, and the 51st drawing is left out.
    EXPECT_EQ(form_->KaiNameGrid->rows(), 51);
    EXPECT_EQ(cell(50, 0), QStringLiteral("50"));
    // Back to three drawings, row 3 again shows drawing 3's name.
    ZumenList.resize(3);
    form_->FillZumenGrids();
    EXPECT_EQ(cell(3, 1), QStringLiteral("3F"));
}

// --- View and background ------------------------------------------------------------------

TEST_F(EditorTest, BackgroundFollowsTheViewAndItsModes)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    // Before a drawing is open nothing is painted or cleared.
    f.MainPict->surface().fill(Qt::black);
    f.SetMainPictProc(4);
    EXPECT_EQ(px(10, 10), qRgb(0, 0, 0));
    f.RedrawMainPict();
    // A redraw with no drawing open still sets the zoom to the whole-view zoom.
    EXPECT_EQ(CurZoom, BaseZoom);

    f.ClickZumenRow(1);
    // Zoomed in twice and panned by 10 mm: the bitmap starts at 37.8 pixels and is 1676 wide.
    CurZoom = 100.0f;
    f.Disp.ViewOffsetX = 10.0f;
    f.Disp.ViewOffsetY = 0.0f;
    f.SetMainPictProc(4);
    // At 37.8 pixels, x 30 lies before the bitmap and x 45 inside its red half.
    EXPECT_EQ(px(30, 10), kWhitePx);
    EXPECT_EQ(px(45, 10), kRed);
    // The blue half starts at 37.8 + 838. 885 lies just past that.
    EXPECT_EQ(px(37 + 838 + 10, 10), kBlue);
    // The 100-pixel height is doubled to 200, so y 190 is still red and y 205 is white.
    EXPECT_EQ(px(45, 190), kRed);
    EXPECT_EQ(px(45, 205), kWhitePx);
    // Mode 1 is the whole view whatever the zoom.
    f.SetMainPictProc(1);
    EXPECT_EQ(px(10, 10), kRed);
    EXPECT_EQ(px(900, 10), kWhitePx);
    // A mode above 4 neither clears nor paints.
    f.MainPict->surface().fill(Qt::black);
    f.SetMainPictProc(5);
    EXPECT_EQ(px(10, 10), qRgb(0, 0, 0));
    // "画像を非表示": white only, and back with the click on the box.
    f.ZoomCh[ZoomChHideImage]->setChecked(true);
    f.ZoomCh_Click(ZoomChHideImage);
    EXPECT_EQ(px(45, 10), kWhitePx);
    f.ZoomCh[ZoomChHideImage]->setChecked(false);
    f.ZoomCh_Click(ZoomChHideImage);
    EXPECT_EQ(px(45, 10), kRed);
    // A repaint with a zoom of 1 or less takes the whole-view zoom but keeps the pan.
    CurZoom = 0.5f;
    f.RedrawMainPict();
    EXPECT_EQ(CurZoom, 200.0f);
    EXPECT_EQ(f.Disp.ViewOffsetX, 10.0f);
    // The whole view drops the pan. The zoom stays at 200, the whole-view zoom these checks found.
    f.ShowWholeView();
    EXPECT_EQ(f.Disp.ViewOffsetX, 0.0f);
    EXPECT_EQ(CurZoom, 200.0f);
}

TEST_F(EditorTest, ADrawingWhosePictureCannotBeReadShowsABlankBackground)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    f.ClickZumenRow(1);
    // Drawing 1's bitmap is showing before the switch.
    ASSERT_EQ(px(45, 10), kRed);
    // Drawing 2's picture file is missing: the drawing opens, the read failure is
    // reported, and the first drawing's picture no longer stands behind it.
    MessageScript script;
    f.ClickZumenRow(2);
    EXPECT_EQ(CurZumenNo, QStringLiteral("2"));
    ASSERT_FALSE(script.messages.isEmpty());
    EXPECT_TRUE(script.messages[0].text.startsWith(QStringLiteral("ファイルを読み込めませんでした。")));
    EXPECT_EQ(px(45, 10), kWhitePx);
    // x 600 would be red or blue if drawing 1's bitmap were still painted.
    EXPECT_EQ(px(600, 10), kWhitePx);
    // What a view painted before (here black) is wiped by every background repaint, in
    // the modes that paint one, so moved elements leave no trace.
    for (int mode : {1, 2, 3, 4}) {
        f.MainPict->surface().fill(Qt::black);
        f.SetMainPictProc(mode);
        EXPECT_EQ(px(45, 10), kWhitePx) << mode;
    }
    // Mode 5 paints no background, so the black stays.
    f.MainPict->surface().fill(Qt::black);
    f.SetMainPictProc(5);
    EXPECT_EQ(px(45, 10), qRgb(0, 0, 0));
}

TEST_F(EditorTest, BitmapOfAnyWidthSpansTheSameWidthOnTheSurface)
{
    // Left unfilled, so the white found past the bitmap has to come from PaintBackground.
    QImage surface(933, 666, QImage::Format_RGB32);
    // 419 pixels wide: stretched twice to cover 838 pixels at the whole view.
    PaintBackground(surface, TwoHalves(419, 50), 4, 0.0f, 0.0f, 200.0f, 200.0f);
    EXPECT_EQ(surface.pixel(200, 10), kRed);
    EXPECT_EQ(surface.pixel(800, 10), kBlue);
    EXPECT_EQ(surface.pixel(845, 10), kWhitePx);
    // The 50-pixel height is doubled to 100: y 95 is red and y 105 is white.
    EXPECT_EQ(surface.pixel(10, 95), kRed);
    EXPECT_EQ(surface.pixel(10, 105), kWhitePx);
    // Mode 0 draws it unscaled.
    PaintBackground(surface, TwoHalves(419, 50), 0, 0.0f, 0.0f, 200.0f, 200.0f);
    // Unscaled, columns 209 to 418 are blue and x 430 lies past the bitmap.
    EXPECT_EQ(surface.pixel(300, 10), kBlue);
    EXPECT_EQ(surface.pixel(430, 10), kWhitePx);
}

TEST_F(EditorTest, RubberBandsDrawnTwiceInXorVanish)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    f.ClickZumenRow(1);
    const QImage before = f.MainPict->surface();
    // A segment from 5 mm to 50 mm at 5 mm. At 20 mm its pixel differs from the surface before.
    f.MainPict->Line(5, 5, 50, 5, 0x00FF00);
    EXPECT_NE(f.MainPict->surface().pixel(MmToPx(20), MmToPx(5)), before.pixel(MmToPx(20), MmToPx(5)));
    // The same segment again restores every pixel, because the pen draws in XOR.
    f.MainPict->Line(5, 5, 50, 5, 0x00FF00);
    EXPECT_TRUE(f.MainPict->surface() == before);
}

// The picture is white after a clearing whatever drew on it before, and a second
// clearing leaves it white.
TEST_F(EditorTest, ClearingThePictureWhitensWhatEveryWayOfDrawingLeft)
{
    ASSERT_TRUE(load());
    MainPictBox& pict = *form_->MainPict;
    const struct {
        const char* way;
        std::function<void()> draw;
    } table[] = {
        {"painter", [&]() { pict.painter()->fillRect(10, 10, 30, 20, Qt::red); }},
        {"segment", [&]() { pict.Line(5, 5, 50, 5, 0x0000FF); }},
        {"pixel", [&]() { pict.surface().setPixel(12, 12, kRed); }},
        {"bits", [&]() { reinterpret_cast<QRgb*>(pict.surface().scanLine(12))[12] = kRed; }},
        {"new image",
         [&]() {
             QImage red(pict.surface().size(), QImage::Format_RGB32);
             red.fill(Qt::red);
             pict.surface() = red;
         }},
    };
    QImage white(pict.surface().size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    for (const auto& row : table) {
        SCOPED_TRACE(row.way);
        // The first Cls gives the white start that the drawing must change.
        pict.Cls();
        row.draw();
        ASSERT_FALSE(pict.surface() == white);
        pict.Cls();
        EXPECT_TRUE(pict.surface() == white);
        // A second Cls on an already white picture leaves it white.
        pict.Cls();
        EXPECT_TRUE(pict.surface() == white);
    }
}

TEST_F(EditorTest, PointerShapeFollowsTheInputKind)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    const struct {
        int kind;
        quint8 same;
        int pointer;
    } cases[] = {{-1, 0, 2}, {3, 0, 1}, {33, 0, 1}, {25, 0, 2}, {5, 0, 2}, {5, 1, 99}, {5, 2, 99}, {17, 1, 2}};
    for (const auto& c : cases) {
        CurInputKind = qint16(c.kind);
        f.Inp.SameXYMode = c.same;
        f.SetMainPictCursor();
        EXPECT_EQ(f.MainPict->MousePointer(), c.pointer) << c.kind << "/" << int(c.same);
    }
    // While a window zoom is being drawn nothing changes.
    f.Inp.WinZoomOn = 1;
    // Kind 3 gave pointer 1 above. It still shows 2 while WinZoomOn is set.
    CurInputKind = 3;
    f.SetMainPictCursor();
    EXPECT_EQ(f.MainPict->MousePointer(), 2);
}

TEST_F(EditorTest, ShiftCtrlOnTheDrawingHeadingTurnsTheWheelOnOnce)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    const struct {
        int index;
        int shift;
    } ignored[] = {{101, 1}, {101, 2}, {101, 7}, {102, 3}};
    for (const auto& c : ignored) {
        MessageScript script;
        f.GdRabel_MouseUp(c.index, 1, c.shift);
        EXPECT_EQ(NoWheelHook, 1);
        EXPECT_TRUE(script.messages.isEmpty());
    }
    MessageScript script;
    // Only heading 101 with shift 3 sets NoWheelHook to 0, and it reports "ok".
    f.GdRabel_MouseUp(101, 1, 3);
    EXPECT_EQ(NoWheelHook, 0);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(script.messages[0].title, kAppTitle);
    script.clear();
    // With the wheel already on, the same click shows nothing.
    f.GdRabel_MouseUp(101, 1, 3);
    EXPECT_TRUE(script.messages.isEmpty());
}

// --- Input reset and selection --------------------------------------------------------------

TEST_F(EditorTest, InputResetByMode)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    // Sets every value that one of the two reset modes clears or keeps.
    auto dirty = [&]() {
        f.Inp.InpStep = 4;
        f.Inp.InpPoints[0] = PointRec{3, 4};
        f.Inp.WinZoomOn = f.Inp.WinZoomCorner = f.Inp.WinZoomDrag = 1;
        f.Inp.EnterFinish = 1;
        f.Inp.DrawnCount = 7;
        f.Inp.SameXYMode = 2;
        f.Inp.PreviewX1[10] = 5;
        f.Inp.HitMark = {3, 4};
        CtrlDown = ShiftDown = 1;
        MirrorNo = 2;
        RotateStep = 5;
        LastCmdNo = 12;
        f.LenHyojiTx->setText(QStringLiteral("1.00"));
        f.Edit.SelMarkList = {MarkRec{0, 0, QString(), 1, 0, 0}};
        f.Edit.CopyList = {CopyRec{}};
        SendList = {CopyRec{}};
        f.Edit.PrevSelMarkList = {MarkRec{}};
    };
    dirty();
    // Mode 1 keeps the step, the points and the selections. It clears window zoom, counters,
    // modifier flags, the hit mark, the preview and the length text, and sets LastCmdNo to -1.
    f.ResetInput(1);
    EXPECT_EQ(f.Inp.InpStep, 4);
    EXPECT_EQ(f.Inp.InpPoints[0].X, 3.0f);
    EXPECT_EQ(f.Edit.SelMarkList.size(), 1);
    EXPECT_EQ(f.Edit.CopyList.size(), 1);
    EXPECT_EQ(f.Inp.WinZoomOn + f.Inp.WinZoomCorner + f.Inp.WinZoomDrag + f.Inp.EnterFinish + f.Inp.DrawnCount, 0);
    EXPECT_EQ(CtrlDown + ShiftDown + MirrorNo, 0);
    EXPECT_EQ(LastCmdNo, -1);
    EXPECT_EQ(f.Inp.HitMark, (std::array<int, 2>{-1, -1}));
    EXPECT_TRUE(f.LenHyojiTx->text().isEmpty());
    EXPECT_EQ(f.Inp.PreviewX1[10], 0.0f);
    // Neither mode touches SameXYMode or RotateStep.
    EXPECT_EQ(f.Inp.SameXYMode, 2);
    EXPECT_EQ(RotateStep, 5);

    dirty();
    // Mode 0 also clears the step, the points, the selection and the copy list.
    f.ResetInput(0);
    EXPECT_EQ(f.Inp.InpStep, 0);
    EXPECT_EQ(f.Inp.InpPoints[0].X, 0.0f);
    EXPECT_TRUE(f.Edit.SelMarkList.isEmpty());
    EXPECT_TRUE(f.Edit.CopyList.isEmpty());
    EXPECT_EQ(f.Inp.NoRedraw, 0);
    // The send buffer and the previous selection outlive a reset.
    EXPECT_EQ(SendList.size(), 1);
    EXPECT_EQ(f.Edit.PrevSelMarkList.size(), 1);
    EXPECT_EQ(f.Inp.SameXYMode, 2);
    // The draw width is 2 for the input kind the load left, and 5 once the kind is 33.
    EXPECT_EQ(f.MainPict->DrawWidth, 2);
    CurInputKind = 33;
    f.ResetInput(0);
    EXPECT_EQ(f.MainPict->DrawWidth, 5);
    // SendList and RotateStep are globals, so they are put back for later tests.
    SendList.clear();
    RotateStep = 0;
}

TEST_F(EditorTest, EndPointSnapFollowsTheOptionAndCtrl)
{
    const struct {
        quint8 ctrl;
        bool free;
        quint8 snap;
    } cases[] = {{0, true, 1}, {0, false, 0}, {1, true, 0}, {1, false, 1}, {2, true, 0}, {2, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IsTanbuSnap(c.ctrl, c.free), c.snap) << int(c.ctrl) << c.free;
}

TEST_F(EditorTest, WindowZoomStartsWithTheMiddleButtonOrTwoButtons)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    f.Disp.ViewOffsetX = 2.0f;
    f.Disp.ViewOffsetY = 1.0f;
    // Button 1 alone is counted but starts no window zoom.
    f.MainPict_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(f.Inp.MouseButtons, 1);
    EXPECT_EQ(f.Inp.WinZoomOn, 0);
    f.Inp.MouseButtons = 0;
    // Button 2 alone starts none either.
    f.MainPict_MouseDown(2, 0, 10, 10);
    EXPECT_EQ(f.Inp.WinZoomOn, 0);
    // Button 1 pressed while 2 is held makes 3 and starts the zoom.
    f.MainPict_MouseDown(1, 0, 12, 13);
    EXPECT_EQ(f.Inp.MouseButtons, 3);
    EXPECT_EQ(f.Inp.WinZoomOn, 1);
    EXPECT_EQ(f.Inp.WinZoomCorner, 1);
    EXPECT_EQ(f.Inp.WinZoomDrag, 1);
    // The corner is the press point less the pan: 12 − 2 gives 10 and 13 − 1 gives 12.
    EXPECT_EQ(f.Inp.WinZoomX1, 10.0f);
    EXPECT_EQ(f.Inp.WinZoomY1, 12.0f);
    // While the window zoom is drawn, the draw width is 2 and the pointer is 99.
    EXPECT_EQ(f.MainPict->DrawWidth, 2);
    EXPECT_EQ(f.MainPict->MousePointer(), 99);
    f.ResetInput(1);
    f.Inp.MouseButtons = 0;
    // Button 4 alone also starts a window zoom.
    f.MainPict_MouseDown(4, 0, 3, 3);
    EXPECT_EQ(f.Inp.WinZoomOn, 1);
}

TEST_F(EditorTest, SelectionListsAndThePreviousSelection)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    EditState& ed = f.Edit;
    EXPECT_FALSE(HasSel(ed, 0));
    // A free entry keeps the list non-empty but selects nothing.
    ed.SelMarkList = {MarkRec{0, 0, QString(), -1, -1, 0}};
    EXPECT_FALSE(HasSel(ed, 0));
    ed.SelMarkList.append(MarkRec{0, 0, QString(), 4, 0, 0});
    EXPECT_TRUE(HasSel(ed, 0));
    EXPECT_FALSE(HasSel(ed, 7));
    int index = 99;
    bool one = false;
    // The free entry is passed over, so the single selection is record 4.
    IsSingleSel(ed.SelMarkList, index, one);
    EXPECT_TRUE(one);
    EXPECT_EQ(index, 4);
    index = 99;
    // An empty list reports no single selection and leaves the index as it was.
    IsSingleSel({}, index, one);
    EXPECT_FALSE(one);
    EXPECT_EQ(index, 99);

    ed.SelLineList = {SelLineRec{1, 2, 0}};
    // Mode 0 keeps both mark entries, the free one included, and clears the line list. The "前回選択"
    // label is shown.
    f.KeepPrevSel(0);
    EXPECT_EQ(ed.PrevSelMarkList.size(), 2);
    EXPECT_TRUE(ed.SelLineList.isEmpty());
    EXPECT_TRUE(f.CmdGd[7]->isVisibleTo(f.CmdGd[7]->parentWidget()));
    ed.SelLineList = {SelLineRec{1, 2, 0}};
    // Mode 1 keeps the lines, clears the mark list, and leaves the kept marks alone.
    f.KeepPrevSel(1);
    EXPECT_EQ(ed.PrevSelLineList.size(), 1);
    EXPECT_TRUE(ed.SelMarkList.isEmpty());
    EXPECT_EQ(ed.PrevSelMarkList.size(), 2);
    // Mode 2 forgets both kept lists and hides the label.
    f.KeepPrevSel(2);
    EXPECT_TRUE(ed.PrevSelMarkList.isEmpty());
    EXPECT_TRUE(ed.PrevSelLineList.isEmpty());
    EXPECT_FALSE(f.CmdGd[7]->isVisibleTo(f.CmdGd[7]->parentWidget()));

    // Deselect all unticks every name and empties the lists, the copy set included.
    f.KukakuNameList->addItem(QStringLiteral("洋室"));
    f.KukakuNameList->item(0)->setCheckState(Qt::Checked);
    ed.SelLineList = {SelLineRec{1, 2, 0}};
    ed.CopyList = {CopyRec{}};
    f.ClearSel();
    EXPECT_EQ(f.KukakuNameList->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.KukakuNameList->currentRow(), -1);
    EXPECT_TRUE(ed.SelLineList.isEmpty());
    EXPECT_TRUE(ed.CopyList.isEmpty());
}

// --- Closing --------------------------------------------------------------------------------

TEST_F(EditorTest, EveryClosePathWritesBothFilesOnceWithoutAMessage)
{
    // Expected contents: the work file as a close writes it, and the item sets unchanged.
    const QByteArray mainOut = tvtest::Fixture(QStringLiteral("editor/KariSave-1_closed.txt"));
    const QByteArray setsOut = tvtest::Fixture(QStringLiteral("editor/KoumokuData.ini"));
    const struct {
        const char* path;
        void (*close)(SinInpForm&);
    } paths[] = {
        {"close box / Alt+F4", [](SinInpForm& f) { f.close(); }},
        {"reject", [](SinInpForm& f) { f.reject(); }},
        {"CloseEditor", [](SinInpForm& f) { f.CloseEditor(); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        // Both files are rewritten before each path, so every path starts from the same input.
        root_->writeBytes(kMainRel, tvtest::Fixture(QStringLiteral("editor/KariSave-1.txt")));
        QFile::remove(root_->path(kSetsRel));
        root_->writeBytes(kSetsRel, tvtest::Fixture(QStringLiteral("editor/KoumokuData.ini")));
        MessageScript script;
        DialogScriptGuard guard;
        bool visibleAfter = true;
        // The script runs while the editor is open. It closes the editor one way and records
        // whether it is still visible.
        guard.add([&](QDialog* d) {
            auto* f = qobject_cast<SinInpForm*>(d);
            EXPECT_NE(f, nullptr);
            if (f) {
                p.close(*f);
                visibleAfter = f->isVisible();
            }
            return int(QDialog::Rejected);
        });
        // RunSinInpForm opens the editor once, and the script above closes it.
        RunSinInpForm(nullptr);
        ASSERT_EQ(guard.opened.size(), 1);
        EXPECT_TRUE(guard.opened[0].endsWith(QStringLiteral("SinInpForm")));
        EXPECT_FALSE(visibleAfter);
        EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(root_->readBytes(kMainRel), mainOut);
        EXPECT_EQ(root_->readBytes(kSetsRel), setsOut);
    }
}

TEST_F(EditorTest, EscapeDoesNotCloseTheEditor)
{
    ASSERT_TRUE(load());
    form_->show();
    // Although reject() closes the editor, the Escape key must not.
    tvtest::KeyPress(form_.get(), Qt::Key_Escape);
    EXPECT_TRUE(form_->isVisible());
    form_->hide();
}

TEST_F(EditorTest, AFailedWriteOnCloseKeepsTheEditorOpenAndClosingAgainRetries)
{
    ASSERT_TRUE(load());
    form_->show();
    // The work file's place is taken by a folder: it cannot be written.
    const QString mainPath = root_->path(kMainRel);
    QFile::remove(mainPath);
    QDir().mkpath(mainPath);
    MessageScript script;
    // The close is refused, and the unwritable path is reported once.
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(form_->isVisible());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, QStringLiteral("ファイルに書き込めませんでした。\r\n") + mainPath);
    script.clear();
    // reject() is refused in the same way, with one message.
    form_->reject();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(script.messages.size(), 1);

    // With the folder gone, the same form closes and writes the work file.
    QDir(mainPath).removeRecursively();
    script.clear();
    EXPECT_TRUE(form_->close());
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(root_->readBytes(kMainRel), tvtest::Fixture(QStringLiteral("editor/KariSave-1_closed.txt")));
}

TEST_F(EditorTest, EditorDoesNotOpenOverAStoreItCouldNotRead)
{
    for (const QString& rel : {kMainRel, kSetsRel}) {
        SCOPED_TRACE(rel.toStdString());
        const QString path = root_->path(rel);
        // A folder in the file's place makes the read fail.
        QFile::remove(path);
        QDir().mkpath(path);
        MessageScript script;
        DialogScriptGuard guard;
        RunSinInpForm(nullptr);
        // The editor is not shown at all, and one read message names the path.
        EXPECT_TRUE(guard.opened.isEmpty());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, QStringLiteral("ファイルを読み込めませんでした。\r\n") + path);
        // Nothing was written over what could not be read.
        EXPECT_TRUE(QFileInfo(path).isDir());
        // The file is put back so that the next round fails only on its own file.
        QDir(path).removeRecursively();
        root_->writeBytes(kMainRel, tvtest::Fixture(QStringLiteral("editor/KariSave-1.txt")));
        root_->writeBytes(kSetsRel, tvtest::Fixture(QStringLiteral("editor/KoumokuData.ini")));
    }
}

TEST_F(EditorTest, HiddenSaveButtonsSaveAndReport)
{
    ASSERT_TRUE(load());
    QFile::remove(root_->path(kMainRel));
    MessageScript script;
    // Shift 1 neither saves nor reports.
    form_->Command5_MouseUp(1, 1);
    EXPECT_FALSE(QFile::exists(root_->path(kMainRel)));
    EXPECT_TRUE(script.messages.isEmpty());
    // Shift 0 writes the work file and shows "保存しました。" under "確認".
    form_->Command5_MouseUp(1, 0);
    EXPECT_TRUE(QFile::exists(root_->path(kMainRel)));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("保存しました。")});
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    script.clear();
    // The other hidden button only shows "OK" under the application title.
    form_->Command2_Click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(script.messages[0].title, kAppTitle);
}

TEST_F(EditorTest, ASecondOpeningKeepsTheViewAndStartsWithoutADrawing)
{
    DialogScriptGuard guard;
    guard.add([](QDialog* d) {
        auto* f = qobject_cast<SinInpForm*>(d);
        f->ClickZumenRow(1);
        CurZoom = 100.0f;
        f->Disp.ViewOffsetX = 10.0f;
        f->Inp.SameXYMode = 1;
        f->ZoomCh[ZoomChLineLength]->setChecked(true);
        f->close();
        return int(QDialog::Rejected);
    });
    RunSinInpForm(nullptr);
    // The form outlives its first close, and the second run reuses it.
    SinInpForm* first = TheSinInpForm();
    ASSERT_NE(first, nullptr);

    bool checked = false;
    guard.add([&](QDialog* d) {
        auto* f = qobject_cast<SinInpForm*>(d);
        EXPECT_EQ(f, first);
        // The drawing and the tab are reset, but the zoom, the pan and SameXYMode are kept.
        EXPECT_TRUE(CurZumenNo.isEmpty());
        EXPECT_EQ(f->Win.CurCategory, -1);
        EXPECT_EQ(CurZoom, 100.0f);
        EXPECT_EQ(f->Disp.ViewOffsetX, 10.0f);
        EXPECT_EQ(f->Inp.SameXYMode, 1);
        // The controls are back to their design values, no row is marked.
        EXPECT_FALSE(f->ZoomCh[ZoomChLineLength]->isChecked());
        EXPECT_EQ(f->KaiNameGrid->cellBackColor(1, 1), MakeColour(255, 255, 255));
        EXPECT_TRUE(f->Disp.LoadImg.isNull());
        // The first drawing opened shows at the kept view.
        f->ClickZumenRow(1);
        const QImage& s = f->MainPict->surface();
        EXPECT_EQ(s.pixel(30, 10), kWhitePx);
        EXPECT_EQ(s.pixel(45, 10), kRed);
        checked = true;
        f->close();
        return int(QDialog::Rejected);
    });
    RunSinInpForm(nullptr);
    // This confirms that the second script ran at all.
    EXPECT_TRUE(checked);
}

// --- Layout of the processing panels ------------------------------------------------------

// Every command container holds its labels in this order from the top, at one left edge.
TEST_F(EditorTest, CommandLabelsStandInTheirContainerInOrderFromTheTop)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    const struct {
        int sub;
        std::vector<int> cmds;
    } table[] = {
        {0, {20, 4, 65, 24, 66, 43, 77, 78}},     {1, {19, 8, 70, 2, 68, 10, 80, 79}},
        {2, {9, 21, 18, 67, 75, 81, 82}},         {3, {44, 31, 30}},
        {4, {42, 38, 41, 40, 39, 85, 86}},        {5, {48, 47, 83, 34, 49, 22, 46}},
        {6, {54, 52, 51, 53}},                    {7, {11, 37, 0, 32, 35, 36, 87, 88}},
        {8, {57, 56}},                            {9, {60, 6}},
        {11, {3, 33, 62, 84, 69}},
        {12, {14, 15, 63}},                       {13, {12, 13}},
    };
    // Sub-frame 10 is not in the table. Its two labels share a row, checked in
    // FormulaPanelLabelsStandAboveItsGrid.
    for (const auto& row : table) {
        SCOPED_TRACE(row.sub);
        int prevTop = -1;
        for (int k : row.cmds) {
            SCOPED_TRACE(k);
            ASSERT_NE(f.CmdGd[k], nullptr);
            EXPECT_EQ(f.CmdGd[k]->parentWidget(), f.SubFrame[row.sub]);
            // Each label stands lower than the one before it and at the first label's x.
            EXPECT_GT(f.CmdGd[k]->y(), prevTop);
            EXPECT_EQ(f.CmdGd[k]->x(), f.CmdGd[row.cmds.front()]->x());
            prevTop = f.CmdGd[k]->y();
        }
    }
}

// Above the formula grid 修正実行 and クリア share one row, both clear of the grid.
TEST_F(EditorTest, FormulaPanelLabelsStandAboveItsGrid)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    LabelButton* fix = f.CmdGd[59];
    LabelButton* clear = f.CmdGd[61];
    for (LabelButton* b : {fix, clear}) {
        EXPECT_EQ(b->parentWidget(), f.SubFrame[10]);
        // The text's bottom, y plus the font height, stands at or above the grid's top.
        EXPECT_LE(b->y() + b->fontMetrics().height(), f.SikiInpGrid->y());
    }
    EXPECT_EQ(fix->y(), clear->y());
    // The labels share a row, and 修正実行 ends to the left of クリア.
    EXPECT_LT(fix->geometry().right(), clear->x());
}

// Option buttons and the small reset label stand wholly inside their frames: none is cut off.
TEST_F(EditorTest, OptionsAndTheAngleResetAreNotCutOffByTheirFrames)
{
    ASSERT_TRUE(load());
    const char* names[] = {"RensenOp_0",  "RensenOp_1",  "TekkotuOp_0",     "TekkotuOp_1",     "TekkotuOp_2",
                           "MouseOp_0",   "MouseOp_1",   "DegOp_0",         "DegOp_1",         "InputBunruiOp_0",
                           "InputBunruiOp_1", "CmdGd_64", "CmdGd_25",       "CmdGd_73"};
    // Every panel is built first, so controls made when a panel is reached exist.
    for (int p = 0; p < kSyoriFrameCount; ++p)
        form_->BuildPanel(p);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto* w = form_->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr);
        // The parent's own rectangle, in the coordinates that the child's geometry uses.
        const QRect inParent(QPoint(0, 0), w->parentWidget()->size());
        EXPECT_TRUE(inParent.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y() << " "
                                                      << w->width() << "x" << w->height() << " in "
                                                      << inParent.width() << "x" << inParent.height();
    }
}

// The size headings, the 50 mm notes and the height label of the area panels stand clear of
// the tool icons, of each other and of the panel's edge.
TEST_F(EditorTest, AreaPanelLabelsStandClearOfTheIconsAndOfEachOther)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    const struct {
        int panel;
        std::vector<const char*> labels;
    } table[] = {{2, {"BDHeading", "Note50", "InpLabel_0", "InpLabel_1"}},
                 {10, {"BDHeading", "Note50", "InpLabel_21", "InpLabel_22", "InpLabel_27"}}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.panel);
        f.BuildPanel(row.panel);
        QFrame* panel = f.SyoriFrame[row.panel];
        std::vector<QRect> taken;
        // Only visible tool icons count as taken space.
        for (QLabel* img : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (img->objectName().startsWith(QLatin1String("SentakuImg")) && !img->isHidden())
                taken.push_back(img->geometry());
        for (const char* name : row.labels) {
            SCOPED_TRACE(name);
            auto* l = panel->findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
            ASSERT_NE(l, nullptr);
            // The text itself, without the blank line space under it.
            const QRect text(l->pos(), QSize(l->width(), l->fontMetrics().ascent()));
            EXPECT_TRUE(QRect(QPoint(0, 0), panel->size()).contains(l->geometry()));
            for (const QRect& r : taken)
                EXPECT_FALSE(text.intersects(r));
            // Each label's text is added to the taken space, so later labels must avoid it too.
            taken.push_back(text);
        }
    }
}

// In every processing panel and the frames inside it, no label or heading lies on an input
// box, a check box or an option button beside it: "H=" over the length panel's height
// box, the column sizes' labels under the check box above them, and the like.
TEST_F(EditorTest, PanelLabelsStandClearOfTheBoxesAndButtonsBesideThem)
{
    // Without the layout faces, box sizes differ, and the test is skipped instead of failing.
    if (!tvtest::LayoutFacesInstalled())
        GTEST_SKIP() << "the boxes are measured in the faces the layouts are made for";
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    for (int p = 0; p < kSyoriFrameCount; ++p) {
        f.BuildPanel(p);
        // The panel and every frame nested in it are checked, each against its own direct
        // children.
        QList<QWidget*> containers{f.SyoriFrame[p]};
        for (QFrame* inner : f.SyoriFrame[p]->findChildren<QFrame*>())
            containers.append(inner);
        for (QWidget* c : containers) {
            const auto labels = c->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            QList<QWidget*> boxes;
            // Visible line edits and buttons that lie directly in this container.
            for (QWidget* w : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!w->isHidden() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)))
                    boxes.append(w);
            for (QLabel* l : labels) {
                // A label with no text draws nothing, so it may overlap.
                if (l->text().isEmpty())
                    continue;
                for (QWidget* b : boxes)
                    EXPECT_FALSE(l->geometry().intersects(b->geometry()))
                        << "panel " << p << ": " << l->text().toStdString() << " on " << b->objectName().toStdString()
                        << " (" << l->y() << "+" << l->height() << ", " << b->y() << "+" << b->height() << ")";
            }
        }
    }
}

// Frames that lie over others stand above them and above the headings of the frame under them.
TEST_F(EditorTest, OverlaidFramesStandOnTopOfWhatTheyCover)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    const auto above = [](QWidget* upper, QWidget* lower) {
        // Among siblings, a later child paints over an earlier one, so a higher index means on
        // top.
        const QObjectList& order = upper->parentWidget()->children();
        return order.indexOf(upper) > order.indexOf(lower);
    };
    const struct {
        QWidget* upper;
        std::vector<QWidget*> covered;
    } table[] = {
        {f.HojyoFrame, {f.GdRabel[92], f.GdRabel[105], f.LenHyojiTx, f.DegFrame, f.GdRabel[93], f.ZoomCh[1],
                        f.ZoomCh[8], f.CmdGd[72]}},
        {f.InputBunruiFrame, {f.BunruiFrame[0], f.BunruiFrame[1]}},
        {f.WakuFrame[2], {f.BaseFrame[0], f.BaseFrame[1]}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.upper->objectName().toStdString());
        for (QWidget* w : row.covered) {
            SCOPED_TRACE(w->objectName().toStdString());
            // Stacking order only means something between siblings, so both must share a parent.
            EXPECT_EQ(w->parentWidget(), row.upper->parentWidget());
            EXPECT_TRUE(above(row.upper, w));
        }
    }
}

// The grids stand at their places, as wide as their columns allow, the colour and formula grids
// without a border.
TEST_F(EditorTest, GridsStandAtTheirPlacesWithOrWithoutABorder)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    const struct {
        Grid* grid;
        QWidget* container;
        QRect twips;
        bool border;
    } table[] = {
        {f.KaiNameGrid, f.WakuFrame[0], QRect(75, 425, 2450, 4575), true},
        {f.ColorGrid, f.ColorFrame, QRect(105, 500, 11202, 3810), false},
        {f.HyojiGrid, f.BaseFrame[1], QRect(70, 85, 13520, 4325), false},
        {f.SikiInpGrid, f.SubFrame[10], QRect(0, 495, 2450, 3000), true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.grid->objectName().toStdString());
        EXPECT_EQ(row.grid->parentWidget(), row.container);
        // Each grid's place is given in twips and compared after conversion to pixels.
        EXPECT_EQ(row.grid->geometry(), TwipsRect(row.twips.x(), row.twips.y(), row.twips.width(), row.twips.height()));
        // A grid with a border has any frame shape except NoFrame.
        EXPECT_EQ(row.grid->frameShape() != QFrame::NoFrame, row.border);
    }
}

// The lowest controls of the input-assist panel lie wholly inside the window.
TEST_F(EditorTest, LowestInputAssistControlsAreNotCutOffByTheWindow)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    // The panel is hidden at load. It is shown so that its controls have a place in the window.
    f.HojyoFrame->show();
    for (QWidget* w : std::initializer_list<QWidget*>{f.CmdGd[72], f.CmdGd[71], f.ZoomCh[8]}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Each control's rectangle in window coordinates, to compare with the window's own.
        const QRect inWindow(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(f.rect().contains(inWindow)) << inWindow.bottom() << " in " << f.height();
    }
}

// The headings of the length panel are blue; those of the other panels are the field colour.
TEST_F(EditorTest, PanelHeadingsHaveTheirPanelsColour)
{
    ASSERT_TRUE(load());
    SinInpForm& f = *form_;
    // The field colour for headings, and the blue used only on panel 6.
    const QColor field(128, 128, 255);
    const QColor blue(0, 0, 255);
    for (int p = 0; p < 14; ++p) {
        SCOPED_TRACE(p);
        f.BuildPanel(p);
        int seen = 0;
        for (QLabel* l : f.SyoriFrame[p]->findChildren<QLabel*>()) {
            const QString name = l->objectName();
            if (name != QLatin1String("InputHeading") && name != QLatin1String("SelectHeading")
                && name != QLatin1String("SubHeading"))
                continue;
            SCOPED_TRACE(l->text().toStdString());
            // Only headings named InputHeading, SelectHeading or SubHeading are checked.
            EXPECT_EQ(l->palette().color(QPalette::WindowText), p == 6 ? blue : field);
            ++seen;
        }
        if (p == 6) {
            // Panel 6 must hold exactly three such headings, so the blue check cannot pass on
            // none.
            EXPECT_EQ(seen, 3);
        }
    }
}

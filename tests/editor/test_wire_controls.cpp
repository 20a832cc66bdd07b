// The panels' own controls driven by real mouse and key events, as a user drives them:
// Enter in the input boxes, clicks on the tool images, the tabs and the part labels, the
// option buttons and the fitting lists.
#include "editor_fixture.h"

#include "common/realevents.h"
#include "editor/display/mainpict.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "store/maindata.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/tategu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace tv;

namespace tvtest {

class WireControlsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
    }
    // A column of part 8 on drawing 1 with the section and height given.
    static void addColumn(const QString& section, const QString& value)
    {
        MainDRec col;
        col.Status = QStringLiteral("alive");
        col.ZumenNo = QStringLiteral("1");
        col.Kind = kKindNaisou;
        col.Name = QStringLiteral("8");
        col.BuiCode = QStringLiteral("8");
        ElemRec dot;
        dot.Status = QStringLiteral("1");
        dot.BuiCode = QStringLiteral("8");
        dot.Value = value;
        dot.Section = section;
        col.Dots = {dot};
        MainDList.append(col);
    }
};

// Each case opens a part, puts 12 in every box and presses Return in box `from`. For example, {5,
// 3, 25} means that in part 5, Return in box 3 must move the focus to box 25 and select its 12.
TEST_F(WireControlsTest, EnterInABoxMovesToTheNextBoxOfItsPanel)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    MessageScript script;
    // to -1: the focus stays in the box.
    const struct {
        int part;
        int from;
        int to;
    } cases[] = {{13, 0, 1},  {5, 2, 3},   {5, 3, 25},  {5, 25, 26}, {25, 5, 6},   {25, 6, 5},
                 {8, 8, 10},  {8, 10, 11}, {8, 11, 12}, {12, 11, -1}, {18, 15, 14}, {18, 14, 16},
                 {21, 14, -1}, {0, 21, 22}, {7, 24, -1}};
    for (const auto& c : cases) {
        f.BuiTx_Click(c.part);
        // InpTx may hold null entries, so each one is checked before its text is set.
        for (QLineEdit* box : f.InpTx)
            if (box)
                box->setText(QStringLiteral("12"));
        QLineEdit* from = f.InpTx[c.from];
        from->setFocus();
        ASSERT_EQ(f.focusWidget(), from) << c.part << ":" << c.from;
        Key(from, Qt::Key_Return, QStringLiteral("\r"));
        // A `to` of -1, as in {12, 11, -1}, means the expected focus is the `from` box itself.
        QLineEdit* to = f.InpTx[c.to < 0 ? c.from : c.to];
        EXPECT_EQ(f.focusWidget(), to) << c.part << ":" << c.from;
        if (c.to >= 0) {
            EXPECT_EQ(to->selectedText(), QStringLiteral("12")) << c.part << ":" << c.from;
        }
        // Return only moves the focus; the box it was pressed in keeps its text.
        EXPECT_EQ(from->text(), QStringLiteral("12")) << c.part << ":" << c.from;
    }
    // Every box holds a value, so no case may raise a message.
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(WireControlsTest, AClickOnABoxSelectsItsText)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    f.BuiTx_Click(25);
    QLineEdit* box = f.InpTx[5];
    box->setText(QStringLiteral("300"));
    // The cursor is placed inside the text first, so the check shows that the click itself selects
    // all of it rather than leaving the cursor where it was.
    box->setCursorPosition(1);
    Click(box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("300"));
}

TEST_F(WireControlsTest, TabsAndPartLabelsClickedGiveTheKeysBackToThePicture)
{
    SinInpForm& f = *form_;
    f.ClickZumenRow(1);
    // Clicking tab 1 makes category 1 and part 13 current, and hands the focus to the picture.
    Click(f.BunruiTx[1]);
    EXPECT_EQ(f.Win.CurCategory, 1);
    EXPECT_EQ(CurBuiCode, 13);
    EXPECT_EQ(f.focusWidget(), f.MainPict);
    // The focus is moved into a box before each click, so that each focus check shows the click
    // returned it to the picture.
    f.InpTx[0]->setFocus();
    Click(f.BuiTx[24]);
    EXPECT_EQ(CurBuiCode, 24);
    EXPECT_EQ(f.focusWidget(), f.MainPict);
    f.InpTx[0]->setFocus();
    // The input-class option 1 makes part 5 current.
    Click(f.InputBunruiOp[1]);
    EXPECT_EQ(CurBuiCode, 5);
    EXPECT_EQ(f.focusWidget(), f.MainPict);
    // The angle and mouse option buttons must also check themselves and return the focus to the
    // picture.
    for (QRadioButton* r : {f.DegOp[0], f.MouseOp[1]}) {
        f.InpTx[2]->setFocus();
        Click(r);
        EXPECT_TRUE(r->isChecked()) << r->objectName().toStdString();
        EXPECT_EQ(f.focusWidget(), f.MainPict) << r->objectName().toStdString();
    }
}

TEST_F(WireControlsTest, APressOnALabelReleasedOutsideItIsNoClick)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    ASSERT_EQ(CurBuiCode, 13);
    QLabel* label = f.BuiTx[24];
    // The press lands on the centre of label 24 and the release lands 40 pixels past its right
    // edge, so part 13 must stay current.
    SendMouse(label, QEvent::MouseButtonPress, label->rect().center());
    SendMouse(label, QEvent::MouseButtonRelease, QPoint(label->width() + 40, label->height() / 2));
    EXPECT_EQ(CurBuiCode, 13);
}

TEST_F(WireControlsTest, ADoubleClickOnAToolImageChoosesTheToolOnce)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    f.BuiTx_Click(7);
    // Box 24 is emptied so that tool 45 has something to ask for; the double click must give one
    // message, not two.
    f.InpTx[24]->clear();
    MessageScript script;
    DoubleClick(f.SentakuImg[45]);
    EXPECT_EQ(CurInputKind, 45);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("数値を入力してください。")});

    // The item-set dialog of a select-by-item tool opens once.
    f.BuiTx_Click(13);
    // The guard records every dialog opened while it lives.
    DialogScriptGuard guard;
    DoubleClick(f.SentakuImg[59]);
    EXPECT_EQ(CurInputKind, 59);
    EXPECT_EQ(guard.opened.size(), 1);
}

TEST_F(WireControlsTest, SectionOptionsAndFittingListsClicked)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    f.BuiTx_Click(8);
    // Section option 2 must set box 11 to 14 and lock it; option 1 must set it to 2 and unlock it.
    Click(f.TekkotuOp[2]);
    EXPECT_EQ(f.InpTx[11]->text(), QStringLiteral("14"));
    EXPECT_FALSE(f.InpTx[11]->isEnabled());
    Click(f.TekkotuOp[1]);
    EXPECT_EQ(f.InpTx[11]->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.InpTx[11]->isEnabled());

    // Two fittings with the same sizes, differing only in key, sign and number.
    TateguSizeRec a;
    a.Key = QStringLiteral("AW-1");
    a.Fugo = QStringLiteral("AW");
    a.No = QStringLiteral("1");
    a.W = 1800.0f;
    a.H = 2000.0f;
    a.SillH = 0.0f;
    TateguSizeRec b = a;
    b.Key = QStringLiteral("SD-2");
    b.Fugo = QStringLiteral("SD");
    b.No = QStringLiteral("2");
    TateguSizeList = {a, b};
    f.BuiTx_Click(5);
    f.TateguList[0]->clear();
    // The class list is filled by hand with the two signs, in the order whose row 1 is SD.
    f.TateguList[0]->addItems({QStringLiteral("AW"), QStringLiteral("SD")});
    MessageScript script;
    // Input kind 6 must show the class list before any click on it.
    f.SelectInputKind(6, 1);
    ASSERT_TRUE(f.TateguList[0]->isVisible());
    // Clicking class SD (row 1) must list only the fittings whose sign is SD, so only SD-2
    // remains.
    ClickItem(f.TateguList[0], 1);
    ASSERT_EQ(f.TateguList[1]->count(), 1);
    EXPECT_EQ(f.TateguList[1]->item(0)->text(), QStringLiteral("SD-2"));
    // Choosing SD-2 must put its key in box 2, set box 26 to 0 with that text selected, and move
    // the focus there.
    ClickItem(f.TateguList[1], 0);
    EXPECT_EQ(f.InpTx[2]->text(), QStringLiteral("SD-2"));
    EXPECT_EQ(f.InpTx[26]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.InpTx[26]->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(f.focusWidget(), f.InpTx[26]);
    // TateguSizeList is global, so the records this test put in are removed.
    TateguSizeList.clear();
}

TEST_F(WireControlsTest, ADoubleClickOnACommandLabelRunsItOnce)
{
    SinInpForm& f = *form_;
    open(1, 0, 5);
    DialogScriptGuard guard;
    answerName(guard, QStringLiteral("RoomA"));
    answerName(guard, QStringLiteral("RoomB"));
    // Two rectangles are traced; the names queued above answer their dialogs in order, RoomA
    // first.
    traceRoom({{10, 10}, {110, 10}, {110, 70}, {10, 70}});
    traceRoom({{130, 10}, {230, 10}, {230, 70}, {130, 70}});
    ASSERT_GE(lastIndexOf(QStringLiteral("1:RoomB")), 0);
    ASSERT_GE(UndoList.size(), 2);
    MessageScript script;
    // "入力・処理を元に戻す": one double click takes back the last room only.
    DoubleClick(f.CmdGd[1]);
    EXPECT_LT(lastIndexOf(QStringLiteral("1:RoomB")), 0);
    EXPECT_GE(lastIndexOf(QStringLiteral("1:RoomA")), 0);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(WireControlsTest, TheDrawingKeysActOnlyWhileThePictureHasTheFocus)
{
    SinInpForm& f = *form_;
    open(1, 0, 4);
    // Angle option 1 is checked first, so Space turning the option over must leave option 0
    // checked.
    f.DegOp[1]->setChecked(true);
    f.DegOp[0]->setChecked(false);
    Click(f.BunruiTx[0]);
    ASSERT_EQ(f.focusWidget(), f.MainPict);
    const float x = f.Disp.ViewOffsetX;
    // Space turns the angle option over; Right pans.
    Key(f.MainPict, Qt::Key_Space);
    EXPECT_TRUE(f.DegOp[0]->isChecked());
    Key(f.MainPict, Qt::Key_Right);
    // One Right key pans the view by 50, so the offset must become x - 50.
    EXPECT_EQ(f.Disp.ViewOffsetX, x - 50.0f);

    // In a box, a list or a grid the keys are theirs.
    const QPoint header = f.KaiNameGrid->cellRect(0, 1).center();
    // Clicking a cell of the grid gives the grid the focus.
    Click(f.KaiNameGrid->viewport(), header);
    ASSERT_EQ(f.focusWidget(), f.KaiNameGrid);
    // In the grid and in box 4, Right and Space must leave the offset at x - 50 and option 0
    // checked.
    for (QWidget* w : {static_cast<QWidget*>(f.KaiNameGrid), static_cast<QWidget*>(f.InpTx[4])}) {
        if (w != f.KaiNameGrid)
            w->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(f.focusWidget(), w) << w->objectName().toStdString();
        Key(w, Qt::Key_Right);
        Key(w, Qt::Key_Space);
        EXPECT_EQ(f.Disp.ViewOffsetX, x - 50.0f) << w->objectName().toStdString();
        EXPECT_TRUE(f.DegOp[0]->isChecked()) << w->objectName().toStdString();
    }

    // A click on the picture gives the keys back.
    QWidget* pict = f.MainPict;
    Click(pict, QPoint(300, 300));
    EXPECT_EQ(f.focusWidget(), pict);
    // Left pans back by 50, so the offset must return to x.
    Key(pict, Qt::Key_Left);
    EXPECT_EQ(f.Disp.ViewOffsetX, x);
}

TEST_F(WireControlsTest, AValueListClickedFillsItsBox)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    f.BuiTx_Click(8);
    // The column's section is 角:500*500:10 and its value is 3000; the value list opened from box 8
    // must offer 500*500.
    addColumn(QStringLiteral("角:500*500:10"), QStringLiteral("3000"));

    // Clicking box 8 opens value list 2, and choosing item 0 must fill the box, close the list and
    // move the focus to box 11.
    Click(f.InpTx[8]);
    QListWidget* list = f.HariKiokuList[2];
    ASSERT_TRUE(list->isVisible());
    ClickItem(list, 0);
    EXPECT_EQ(f.InpTx[8]->text(), QStringLiteral("500*500"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f.focusWidget(), f.InpTx[11]);

    // Box 10 opens the same list and must receive 3000, while box 8 keeps 500*500.
    Click(f.InpTx[10]);
    ASSERT_TRUE(list->isVisible());
    ClickItem(list, 0);
    EXPECT_EQ(f.InpTx[10]->text(), QStringLiteral("3000"));
    EXPECT_EQ(f.InpTx[8]->text(), QStringLiteral("500*500"));
}

TEST_F(WireControlsTest, ListsFollowTheArrowKeysAsTheyFollowClicks)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    TateguSizeRec a;
    a.Key = QStringLiteral("AW-1");
    a.Fugo = QStringLiteral("AW");
    a.No = QStringLiteral("1");
    a.W = 1800.0f;
    a.H = 2000.0f;
    a.SillH = 0.0f;
    TateguSizeRec a2 = a;
    a2.Key = QStringLiteral("AW-2");
    a2.No = QStringLiteral("2");
    TateguSizeRec b = a;
    b.Key = QStringLiteral("SD-3");
    b.Fugo = QStringLiteral("SD");
    b.No = QStringLiteral("3");
    // Two fittings share the sign AW, so the AW class must list both AW-1 and AW-2.
    TateguSizeList = {a, a2, b};
    f.BuiTx_Click(5);
    f.TateguList[0]->clear();
    f.TateguList[0]->addItems({QStringLiteral("AW"), QStringLiteral("SD")});
    MessageScript script;
    f.SelectInputKind(6, 1);

    // The class list: each key that moves the current class lists that class's signs.
    QListWidget* classes = f.TateguList[0];
    classes->setFocus();
    classes->setCurrentRow(0);
    const struct {
        int key;
        const char* signs;
    } moves[] = {{Qt::Key_Down, "SD-3"}, {Qt::Key_Up, "AW-1 AW-2"}, {Qt::Key_End, "SD-3"}, {Qt::Key_Home, "AW-1 AW-2"}};
    for (const auto& m : moves) {
        Key(classes, m.key);
        QStringList signs;
        for (int i = 0; i < f.TateguList[1]->count(); ++i)
            signs << f.TateguList[1]->item(i)->text();
        EXPECT_EQ(signs.join(QLatin1Char(' ')), QString::fromLatin1(m.signs)) << m.key;
    }

    // The sign list: an arrow key fills the fitting boxes as a click does.
    QListWidget* signs = f.TateguList[1];
    signs->setFocus();
    signs->setCurrentRow(0);
    // Down from AW-1 to AW-2 must fill the boxes as clicking AW-2 would.
    Key(signs, Qt::Key_Down);
    EXPECT_EQ(f.InpTx[2]->text(), QStringLiteral("AW-2"));
    EXPECT_EQ(f.InpTx[26]->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(f.focusWidget(), f.InpTx[26]);
    TateguSizeList.clear();
}

TEST_F(WireControlsTest, EscOnThePictureStepsBackOnePointOfAnOutline)
{
    SinInpForm& f = *form_;
    open(1, 0, 5);
    f.MainPict->setFocus();
    ASSERT_TRUE(f.Win.KeyPreview);
    click(10, 10);
    click(110, 10);
    click(110, 70);
    // Three clicks on the picture give input step 3.
    ASSERT_EQ(f.Inp.InpStep, 3);
    // Each Esc steps back one point, from 3 to 2, 1 and 0; a fourth Esc at 0 stays at 0 and must
    // not close the form.
    const int steps[] = {2, 1, 0, 0};
    for (int expected : steps) {
        Key(f.MainPict, Qt::Key_Escape);
        EXPECT_EQ(f.Inp.InpStep, expected);
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_F(WireControlsTest, TheLabelUnderThePointerShowsTheHoverColour)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    auto textColour = [](QWidget* w) { return FromQColor(w->palette().color(QPalette::WindowText)); };
    // The tab and the part label that are not current.
    MoveOver(f.BunruiTx[2]);
    EXPECT_EQ(textColour(f.BunruiTx[2]), HoverColor);
    MoveOver(f.BuiTx[24]);
    EXPECT_EQ(textColour(f.BuiTx[24]), HoverColor);
    // Once the pointer moves on, tab 2 must return to Colour(0).
    EXPECT_EQ(textColour(f.BunruiTx[2]), Colour(0));
}

TEST_F(WireControlsTest, AValueListStaysOpenWhileThePointerIsOnItOrOnItsBox)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    f.BuiTx_Click(8);
    // The column has a section but an empty value.
    addColumn(QStringLiteral("角:500*500:10"), QString());
    Click(f.InpTx[8]);
    QListWidget* list = f.HariKiokuList[2];
    ASSERT_TRUE(list->isVisible());
    // The pointer moves in turn over the box, the list's viewport and the list's frame, and the
    // list must stay open for each.
    for (QWidget* w : {static_cast<QWidget*>(f.InpTx[8]), list->viewport(), static_cast<QWidget*>(list)}) {
        MoveOver(w);
        EXPECT_TRUE(list->isVisible()) << w->objectName().toStdString();
    }
    // Over the panel around them it closes.
    MoveOver(f.SyoriFrame[7]);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(WireControlsTest, AToolImageClickedWithAnEmptyBoxAsksForItAndGoesThere)
{
    SinInpForm& f = *form_;
    open(1, 1, -1);
    const struct {
        int part;
        int kind;
        int box;
        const char* text;
    } cases[] = {{25, 8, 5, "巾をしてください。"},
                 {25, 15, 5, "巾をしてください。"},
                 {8, 24, 8, "サイズを入力してください。"},
                 {18, 31, 15, "サイズを入力してください。"},
                 {7, 45, 24, "数値を入力してください。"}};
    // Each case empties every box, then clicks the tool: for example, part 8 with tool 24 must ask
    // for a size, make tool 24 current anyway and focus box 8.
    for (const auto& c : cases) {
        f.BuiTx_Click(c.part);
        for (QLineEdit* box : f.InpTx)
            if (box)
                box->clear();
        f.MainPict->setFocus();
        MessageScript script;
        Click(f.SentakuImg[c.kind]);
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.text)}) << c.kind;
        EXPECT_EQ(CurInputKind, c.kind);
        EXPECT_EQ(f.focusWidget(), f.InpTx[c.box]) << c.kind;
    }
}

} // namespace tvtest

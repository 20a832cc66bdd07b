// The tabs and the two part menus of the trace editor, and the processing panel of each
// part with its part-dependent controls.
#include "editor/sininpform.h"

#include "editor/display/mainpict.h"
#include "platform/formparts.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"
#include "store/maindata.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tv {

namespace {

// kWhite backs every unselected tab and part label, kTabBack backs the selected category tab, and
// kYellowText colours the text of the selected part label.
const Colour kWhite = MakeColour(255, 255, 255);
const Colour kTabBack = MakeColour(214, 220, 255);
const Colour kYellowText = MakeColour(255, 255, 0);

// Only the bold flag of the label's current font changes, so its family and size stay as they
// were.
void SetBold(QLabel* l, bool bold)
{
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

} // namespace

// Scans the records listed for the open drawing and still requires an exact ZumenNo match. The
// status and the name "Scale" are compared ignoring case, so a live record named "SCALE" also
// counts.
bool SinInpForm::IsScaleSet() const
{
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (r.ZumenNo == CurZumenNo && r.Status.compare(kStatusAlive, Qt::CaseInsensitive) == 0
            && r.Name.compare(QLatin1String("Scale"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QLabel* SinInpForm::InpLabel(int index) const
{
    // Looks the label up by object name, e.g. index 19 gives "InpLabel_19". It returns null when
    // no such child exists, which the box helper in showPartPanel allows for.
    return findChild<QLabel*>(QStringLiteral("InpLabel_%1").arg(index));
}

void SinInpForm::BunruiTx_Click(int index)
{
    // No tab can be opened until a drawing is chosen. Tabs 0 and 1 also need a live Scale record,
    // while tab 2 skips that check.
    if (CurZumenNo.isEmpty()) {
        Msg(QStringLiteral("図面名を選択してください。"), QStringLiteral("確認"), MsgButtons::Ok);
        return;
    }
    if ((index == 0 || index == 1) && !IsScaleSet()) {
        Msg(QStringLiteral("最初にスケールセットを実行してください。"), QStringLiteral("確認"), MsgButtons::Ok);
        return;
    }
    // The input-category frame belongs to tab 1 only. BaseFrame[0] is hidden for tabs 0 and 2 and
    // left as it is on tab 1.
    InputBunruiFrame->setVisible(index == 1);
    if (index == 0 || index == 2)
        BaseFrame[0]->hide();
    ClearUndoStack();
    KeepPrevSel(2);
    // Win.CurCategory must be set before ResetBuiMenu runs below, because that method reads it to
    // decide whether a part menu is shown.
    Win.CurCategory = index;
    // No part is chosen after a tab change unless tab 1 selects one below.
    CurBuiCode = -1;
    for (int i = 0; i < 3; ++i) {
        SetBold(BunruiTx[i], i == index);
        SetBackColour(BunruiTx[i], i == index ? kTabBack : kWhite);
        SetTextColour(BunruiTx[i], 0);
    }
    // Every part menu and processing panel is hidden first, so only the panel of the new tab
    // remains.
    for (QFrame* f : BunruiFrame)
        f->hide();
    for (QFrame* f : SyoriFrame)
        f->hide();
    // Commands 76, 29 and 58 are hidden on every tab and shown again only on tab 0.
    for (int i : {76, 29, 58})
        CmdGd[i]->hide();
    switch (index) {
    case 0:
        showPanel(0);
        EditFrame[0]->hide();
        for (int i : {76, 29, 58})
            CmdGd[i]->show();
        break;
    case 1: {
        FillKukakuNameList();
        ResetBuiMenu();
        showPanel(2);
        // The menu option decides the menu and its first part: option 0 gives part 13 and option 1
        // gives part 19. If neither option is checked, no part is selected and CurBuiCode stays
        // -1.
        if (InputBunruiOp[0]->isChecked()) {
            BunruiFrame[0]->show();
            BunruiFrame[1]->hide();
            // The part is held in a local variable because SelectBui takes it by reference.
            int part = 13;
            // A redraw value of 0 stops SelectBui from redrawing, since RedrawMainPict runs once
            // at the end of this method.
            SelectBui(part, 0);
            FillColorGrid(13);
        }
        if (InputBunruiOp[1]->isChecked()) {
            BunruiFrame[1]->show();
            BunruiFrame[0]->hide();
            int part = 19;
            SelectBui(part, 0);
            FillColorGrid(19);
        }
        break;
    }
    case 2:
        showPanel(8);
        ResetBuiMenu();
        break;
    default: break;
    }
    // The tool of the old input kind is ended before CurInputKind is cleared; after that,
    // endCurrentTool would no longer find it.
    endCurrentTool();
    CurInputKind = -1;
    SendList.clear();
    ShowGuideText(0);
    ResetInput(0);
    SetMainPictProc(4);
    RedrawMainPict();
}

void SinInpForm::InputBunruiOp_Click(int index)
{
    // The index is ignored, and the checked state of the two options decides the menu.
    Q_UNUSED(index);
    if (InputBunruiOp[0]->isChecked()) {
        BunruiFrame[0]->show();
        BunruiFrame[1]->hide();
        // Returns to the part last chosen on that menu, which SelectBui stores in Win.MenuLastBui.
        SelectBui(Win.MenuLastBui[0], 1);
        FillColorGrid(Win.MenuLastBui[0]);
    }
    if (InputBunruiOp[1]->isChecked()) {
        BunruiFrame[1]->show();
        BunruiFrame[0]->hide();
        SelectBui(Win.MenuLastBui[1], 1);
        FillColorGrid(Win.MenuLastBui[1]);
    }
    // Focus goes back to the picture, so keys reach it rather than the option button.
    MainPict->setFocus();
}

void SinInpForm::BuiTx_Click(int index)
{
    // The index is the part code. The send list, guide text and undo stack are cleared before the
    // part changes.
    EditFrame[0]->hide();
    SendList.clear();
    GuideTxt->clear();
    ClearUndoStack();
    SelectBui(index, 1);
    FillColorGrid(index);
}

// Records the chosen part, then rebuilds the panels and the menu highlight for it. The menu frame
// must already be visible, because MenuLastBui is stored for whichever menu frame is visible at
// this point.
void SinInpForm::SelectBui(int& part, quint8 redraw)
{
    CurBuiCode = qint16(part);
    if (BunruiFrame[0]->isVisibleTo(this))
        Win.MenuLastBui[0] = part;
    if (BunruiFrame[1]->isVisibleTo(this))
        Win.MenuLastBui[1] = part;
    KeepPrevSel(2);
    // Part 5 shows no base frame.
    BaseFrame[0]->setVisible(part != 5);
    // If the formula display that SentakuImg_Click opens is up, it is swapped back to the normal
    // base frame.
    if (BaseFrame[1]->isVisibleTo(this)) {
        BaseFrame[1]->hide();
        BaseFrame[0]->show();
    }
    // Every panel, command frame, sub frame and marker is hidden, so showPartPanel shows only
    // those of the new part.
    for (QFrame* f : SyoriFrame)
        f->hide();
    hideCmdFrames();
    // A panel not made yet has its command containers and marker hidden when made.
    for (std::size_t i = 0; i < SubFrame.size(); ++i)
        if (QFrame* f = SubFrame.ifBuilt(i))
            f->hide();
    for (std::size_t i = 0; i < WakuSp.size(); ++i)
        if (QFrame* f = WakuSp.ifBuilt(i))
            f->hide();
    showPartPanel(part);
    // Sets the heading of column 6 of the colour grid. For example, part 14 gives 控除H, parts 15
    // and 17 give 数値, part 19 gives 補強, and every other part gives 備考.
    const QString col6 = part == 14                ? QStringLiteral("控除H")
                         : part == 15 || part == 17 ? QStringLiteral("数値")
                         : part == 19               ? QStringLiteral("補強")
                                                    : QStringLiteral("備考");
    ColorGrid->setTextMatrix(0, 6, col6);
    // A part code outside 0 to kBuiLabelCount-1 leaves every label unhighlighted.
    for (int i = 0; i < kBuiLabelCount; ++i) {
        const bool on = i == part;
        SetBold(BuiTx[i], on);
        SetTextColour(BuiTx[i], on ? kYellowText : 0);
        SetBackColour(BuiTx[i], on ? Win.SelLabelColor : kWhite);
    }
    endCurrentTool();
    CurInputKind = -1;
    // The current set number and its text are both reset to -1.
    Win.CurSetNoText = QStringLiteral("-1");
    CurSetNo = -1;
    Inp.HitMode = 0;
    ResetInput(0);
    SetMainPictProc(4);
    // Only a redraw value of 1 redraws here. The input marks are shown in both cases.
    if (redraw == 1)
        RedrawMainPict();
    ShowBuiInputMarks();
}

void SinInpForm::showPanel(int p)
{
    // Its controls are made before it is shown, so that they show with it.
    BuildPanel(p);
    SyoriFrame[p]->show();
}

// The processing panel of a part and the controls that depend on the part.
void SinInpForm::showPartPanel(int part)
{
    // Shows or hides input box i together with its label, which may be absent.
    auto box = [this](int i, bool on) {
        InpTx[i]->setVisible(on);
        if (QLabel* l = InpLabel(i))
            l->setVisible(on);
    };
    // adjustSize makes the label's width fit its new text.
    auto text = [this](int label, const QString& t) {
        GdRabel[label]->setText(t);
        GdRabel[label]->adjustSize();
    };
    // Maps each part code to a processing panel and the extra controls it needs. A code not
    // listed, such as 32 or 33, shows no panel, so everything stays hidden.
    switch (part) {
    case 0: case 9: showPanel(10); break;
    case 1: case 3: case 4: case 30: case 15: case 17:
        showPanel(6);
        CmdFrame[2]->show();
        break;
    case 14:
        showPanel(6);
        CmdFrame[2]->show();
        CmdFrame[4]->show();
        break;
    case 16:
    case 22: case 23: {
        showPanel(6);
        CmdFrame[3]->show();
        CmdFrame[5]->show();
        // The note label and image are shown for part 16 only, and the image may be null.
        const bool note = part == 16;
        GdRabel[72]->setVisible(note);
        if (InfoImg)
            InfoImg->setVisible(note);
        break;
    }
    case 5: showPanel(1); break;
    case 6: case 19: case 20:
        showPanel(5);
        // Part 6 hides box 19 and commands 18, 81 and 82. Part 20 shows box 19 and command 18, and
        // part 19 also shows 81 and 82.
        if (part == 6) {
            box(19, false);
            for (int i : {18, 81, 82})
                CmdGd[i]->hide();
        } else {
            box(19, true);
            CmdGd[18]->show();
            if (part == 19) {
                CmdGd[81]->show();
                CmdGd[82]->show();
            }
        }
        break;
    case 7: case 11: case 26: case 29: showPanel(11); break;
    case 8: case 12: {
        showPanel(7);
        // Part 8 shows thickness box 12, command 36 and image 0; part 12 hides those and shows
        // image 1 instead.
        const bool thick = part == 8;
        box(12, thick);
        CmdGd[36]->setVisible(thick);
        TekkotuImg[0]->setVisible(thick);
        TekkotuImg[1]->setVisible(!thick);
        break;
    }
    case 18: case 21: {
        showPanel(9);
        // Part 18 shows thickness box 16, command 39 and image 3, and gets the legend marked as
        // H-section only. Part 21 shows image 2 and gets the longer legend.
        const bool thick = part == 18;
        box(16, thick);
        CmdGd[39]->setVisible(thick);
        TekkotuImg[3]->setVisible(thick);
        TekkotuImg[2]->setVisible(!thick);
        text(60, thick ? QStringLiteral("[入力凡例]※H鋼のみ") : QStringLiteral("[入力凡例]"));
        text(61, thick ? QStringLiteral("250*125*6*9") : QStringLiteral("250*125*6*9 ・ 350*200"));
        break;
    }
    case 25: showPanel(3); break;
    case 10: case 27: case 28: showPanel(13); break;
    case 34: case 35: case 37:
        showPanel(12);
        CmdGd[56]->hide();
        break;
    case 36: case 38:
        showPanel(12);
        CmdGd[56]->show();
        break;
    // Parts 2 and 39 hide command 24 and tool image 11, and command 65 is shown only for part 2.
    // Parts 13, 24 and 31 show all three.
    case 2: case 39:
        showPanel(2);
        CmdGd[24]->hide();
        SentakuImg[11]->hide();
        CmdFrame[0]->show();
        CmdGd[65]->setVisible(part == 2);
        break;
    case 13: case 24: case 31:
        showPanel(2);
        CmdGd[24]->show();
        SentakuImg[11]->show();
        CmdFrame[0]->show();
        CmdGd[65]->show();
        break;
    default: break;
    }
}

void SinInpForm::ResetBuiMenu()
{
    // Both menus are hidden and every part label is unhighlighted. A menu is shown again only when
    // the category is CategoryKoumoku, chosen by the checked option.
    for (QFrame* f : BunruiFrame)
        f->hide();
    for (QLabel* l : BuiTx) {
        SetBold(l, false);
        SetTextColour(l, 0);
        SetBackColour(l, kWhite);
    }
    if (Win.CurCategory == CategoryKoumoku) {
        if (InputBunruiOp[0]->isChecked()) {
            BunruiFrame[0]->show();
            BunruiFrame[1]->hide();
        }
        if (InputBunruiOp[1]->isChecked()) {
            BunruiFrame[1]->show();
            BunruiFrame[0]->hide();
        }
    }
}

} // namespace tv

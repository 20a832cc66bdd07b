// The tool images of the processing panels: choosing an input kind arms its tool (marker,
// commands, lists, angle option, input-box checks, hover test, pick list); the small
// option and list controls of the panels.
#include "editor/sininpform.h"

#include "editor/boxrules.h"
#include "editor/dialogs/dialogresults.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/display/mainpict.h"
#include "editor/display/picklist.h"
#include "editor/edit/sizecheck.h"
#include "editor/input/inputkinds.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/listchoice.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/tategu.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QRadioButton>

namespace tv {

namespace {

// Every confirmation message in this file is shown under this title.
const QString kConfirm = QStringLiteral("確認");

} // namespace

FrameTwips SinInpForm::PreFrameTwips() const
{
    // mapToGlobal gives PreFrame's top-left corner in screen coordinates. The position and size
    // are converted to twips for the item-set dialog.
    const QPoint at = PreFrame->mapToGlobal(QPoint(0, 0));
    return FrameTwips(PixelsToTwips(at.x()), PixelsToTwips(at.y()), PixelsToTwips(PreFrame->width()),
                      PixelsToTwips(PreFrame->height()));
}

// Packs the current view and tool state into the arguments, and the results go into Disp. The tv::
// qualifier reaches the free function, which this member of the same name would otherwise hide.
void SinInpForm::BuildPickList()
{
    PickListArgs a;
    a.InputKind = CurInputKind;
    a.BuiCode = CurBuiCode;
    a.ZumenNo = CurZumenNo;
    a.BaseZoom = BaseZoom;
    a.ViewOrgX = ViewOrgX;
    a.ViewOrgY = ViewOrgY;
    a.ShowSubLines = ZoomCh[ZoomChSubLines]->isChecked();
    // Only input kind 28 needs the drawing's scale; every other kind passes 0.
    a.Scale = CurInputKind == 28 ? GetZumenScale(CurZumenNo) : 0.0f;
    tv::BuildPickList(a, MainDList, Disp);
}

void SinInpForm::endCurrentTool()
{
    // Runs the End step of the tool of CurInputKind, if it has one. It must be called before
    // CurInputKind changes, otherwise the old tool is never ended.
    if (const InputKindTool& old = InputKindOf(CurInputKind); old.End)
        old.End(*this);
}

void SinInpForm::SentakuImg_Click(int index)
{
    // Tool images 17, 18, 23 and 25 work without a scale; every other image needs CurScale to be
    // non-zero.
    if (index != 17 && index != 18 && index != 23 && index != 25 && CurScale == 0.0f) {
        Msg(QStringLiteral("最初にスケールセットを実行してください。"), kConfirm, MsgButtons::Ok);
        return;
    }
    // A formula-display kind swaps the base frame for the display frame and cuts HyojiGrid to two
    // rows with row 1 emptied.
    if (InputKindOf(index).FormulaDisplay) {
        BaseFrame[1]->show();
        BaseFrame[0]->hide();
        WakuFrame[2]->hide();
        HyojiGrid->setRows(2);
        for (int c = 0; c < HyojiGrid->cols(); ++c)
            HyojiGrid->setTextMatrix(1, c, QString());
    } else {
        WakuFrame[2]->show();
        // The normal base frame shows only with a part chosen that is not part 5, as in SelectBui.
        BaseFrame[0]->setVisible(CurBuiCode != -1 && CurBuiCode != 5);
        BaseFrame[1]->hide();
    }
    SelectInputKind(index, 1);
}

bool SinInpForm::CheckPanelBox(int index)
{
    // The rule depends on both the box and the current part. Any read result other than Refused
    // passes, and a refusal shows the rule's message and focuses the box.
    const BoxRule rule = PanelBoxRule(index, CurBuiCode);
    if (ReadBox(rule, InpTx[index]->text()) != NumberBoxRead::Refused)
        return true;
    Msg(BoxRefusal(rule), kConfirm, MsgButtons::Ok);
    InpTx[index]->setFocus();
    return false;
}

QString SinInpForm::PanelBoxText(int index)
{
    QString stored;
    // Returns the stored form of the text only when ReadBox takes it; otherwise it returns an
    // empty string.
    if (ReadBox(PanelBoxRule(index, CurBuiCode), InpTx[index]->text(), &stored) != NumberBoxRead::Taken)
        return QString();
    return stored;
}

// Checks the boxes the tool needs in a fixed order and stops at the first failure. Each failure
// shows one message and focuses the box concerned, unless the box is -1.
bool SinInpForm::CheckToolBoxes(ToolCheck check)
{
    // refuse always returns false, so each check can end with return refuse(...).
    auto refuse = [this](const QString& text, int box) {
        Msg(text, kConfirm, MsgButtons::Ok);
        if (box >= 0)
            InpTx[box]->setFocus();
        return false;
    };
    // Only a completely empty text counts as empty, so a box holding only spaces passes this test.
    auto empty = [this](int box) { return InpTx[box]->text() == QString(); };
    const QString sizeMsg = QStringLiteral("サイズを入力してください。");
    const QString classMsg = QStringLiteral("分類Noを入力してください。");
    const QString thickMsg = QStringLiteral("厚を入力してください。");
    const QString formMsg = QStringLiteral("サイズは[入力凡例]のように入力してください。");
    const QString badClassMsg = QStringLiteral("分類番号が正しくありません。");
    // Each size of the section as a number of its range, after its form (the class is
    // taken by then: the form check reads it).
    auto sizesTaken = [&](int box) {
        // The || means refuse runs only when ReadSectionSize fails.
        return ReadSectionSize(InpTx[box]->text()) || refuse(SectionSizeRefusal(), box);
    };
    switch (check) {
    case ToolCheck::None: return true;
    // Width box 5 and then height box 6 are each checked for emptiness and then against their
    // rule.
    case ToolCheck::Casing:
        if (empty(5))
            return refuse(QStringLiteral("巾をしてください。"), 5);
        if (!CheckPanelBox(5))
            return false;
        if (empty(6))
            return refuse(QStringLiteral("成をしてください。"), 6);
        return CheckPanelBox(6);
    // Checks size box 8, height box 10 and class box 11, plus thickness box 12 for part 8 only. It
    // then checks the size text against the section and the class.
    case ToolCheck::Column: {
        if (empty(8))
            return refuse(sizeMsg, 8);
        if (empty(10))
            return refuse(QStringLiteral("高さ入力してください。"), 10);
        if (!CheckPanelBox(10))
            return false;
        if (empty(11))
            return refuse(classMsg, 11);
        if (!CheckPanelBox(11))
            return false;
        if (CurBuiCode == 8) {
            if (empty(12))
                return refuse(thickMsg, 12);
            if (!CheckPanelBox(12))
                return false;
        }
        // The section is the last checked of the three section options, and 0 when none is
        // checked.
        int section = 0;
        for (int i = 0; i < 3; ++i)
            if (TekkotuOp[i]->isChecked())
                section = i;
        quint8 err = 0;
        bool ok = false;
        CheckSizeText(SectionSizeText(InpTx[8]->text()), section, PanelBoxText(11), CurBuiCode, err, ok);
        // Error 1 means a badly formed size; any other error is reported as a bad class number.
        if (!ok)
            return refuse(err == 1 ? formMsg : badClassMsg, -1);
        return sizesTaken(8);
    }
    // Beams use section 3. An error other than 1 or 2 fails with no message shown.
    case ToolCheck::Beam: {
        if (empty(15))
            return refuse(sizeMsg, 15);
        if (empty(14))
            return refuse(classMsg, 14);
        if (!CheckPanelBox(14))
            return false;
        if (CurBuiCode == 18) {
            if (empty(16))
                return refuse(thickMsg, 16);
            if (!CheckPanelBox(16))
                return false;
        }
        quint8 err = 0;
        bool ok = false;
        CheckSizeText(SectionSizeText(InpTx[15]->text()), 3, PanelBoxText(14), CurBuiCode, err, ok);
        if (!ok) {
            if (err == 1)
                return refuse(formMsg, -1);
            if (err == 2)
                return refuse(badClassMsg, -1);
            return false;
        }
        return sizesTaken(15);
    }
    case ToolCheck::Count:
        if (empty(24))
            return refuse(QStringLiteral("数値を入力してください。"), 24);
        return CheckPanelBox(24);
    }
    // Reached only for a check value that none of the cases names.
    return true;
}

QString SinInpForm::PickKoumokuSet(int mode)
{
    // ColorPickMode is set before the dialog opens. An empty result means no set was chosen.
    ColorPickMode = mode;
    return OpenSetKoumokuColorForm(this, PreFrameTwips(), CurBuiCode, CurZumenNo);
}

// Selects every live element of the current part on the open drawing whose first item
// assignment carries the set chosen in the item-set choice dialog.
void SinInpForm::selectByItem(int kind)
{
    const QString set = PickKoumokuSet(1);
    if (!set.isEmpty()) {
        // Kind 58 selects lines, 59 selects areas, and any other kind selects dots.
        const bool lines = kind == 58;
        if (lines)
            Edit.SelLineList.clear();
        else
            Edit.SelMarkList.clear();
        const QString code = QString::number(CurBuiCode);
        const QString dot = QStringLiteral("･");
        int taken = 0;
        for (int i : MainDList.OfDrawing(CurZumenNo)) {
            const MainDRec& r = MainDList.at(i);
            if (r.ZumenNo.compare(CurZumenNo, Qt::CaseInsensitive) != 0
                || r.Status.compare(kStatusAlive, Qt::CaseInsensitive) != 0)
                continue;
            // The element list is chosen by kind, mapped the same way as above.
            const QList<ElemRec>& elems = kind == 58 ? r.Lines : kind == 59 ? r.Areas : r.Dots;
            for (int k = 0; k < elems.size(); ++k) {
                const ElemRec& e = elems[k];
                // Skips elements of other parts, elements that are not live, and elements with no
                // item assignment.
                if (e.BuiCode.compare(code, Qt::CaseInsensitive) != 0 || e.Status != kElemLive
                    || e.KoumokuList.isEmpty())
                    continue;
                // Compares the field GetField returns at position 1 of the first assignment, split
                // on "･", with the chosen set, ignoring case.
                if (GetField(e.KoumokuList.first(), dot, 1).compare(set, Qt::CaseInsensitive) != 0)
                    continue;
                if (lines) {
                    SelLineRec s;
                    s.MainIdx = i;
                    s.ElemIdx = k;
                    Edit.SelLineList.append(s);
                } else {
                    MarkRec m;
                    // A mark taken from a set has no position and category 0.
                    m.X = 0.0f;
                    m.Y = 0.0f;
                    m.MainIdx = i;
                    m.ElemIdx = k;
                    m.Category = 0;
                    Edit.SelMarkList.append(m);
                }
                ++taken;
            }
        }
        // Each element taken is kept as the previous selection; when the set has none the
        // previous selection and its label stay as they were.
        if (taken > 0)
            KeepPrevSel(lines ? 1 : 0);
    } else if (kind == 58) {
        // With no set chosen, kind 58 stops here. Other kinds go on, so kinds 59 and 61 still
        // rebuild their pick list.
        return;
    }
    if (kind == 59 || kind == 61) {
        Inp.HitMode = 0;
        BuildPickList();
    }
}

void SinInpForm::SelectInputKind(int kind, quint8 repaint)
{
    // The order matters. The old tool is ended and the input cleared before CurInputKind takes the
    // new kind, and HitMode is -1 until the tool's step sets it.
    const InputKindTool& tool = InputKindOf(kind);
    endCurrentTool();
    Inp.ShapePoints.clear();
    ResetInput(0);
    CurInputKind = qint16(kind);
    Inp.HitMode = -1;
    // A panel not made yet has its marker and its command containers hidden when made.
    for (std::size_t i = 0; i < WakuSp.size(); ++i)
        if (QFrame* f = WakuSp.ifBuilt(i))
            f->hide();
    // Kinds 52 to 55 hide the formula input box.
    if (kind >= 52 && kind <= 55)
        SikiInpTx->hide();
    // The marker of the tool's panel is placed over its image and made 5 twips taller, then raised
    // above the image. Kinds whose image is not built get no marker.
    if (kind != -1 && tool.IsTool() && SentakuImg[kind]) {
        QLabel* img = SentakuImg[kind];
        QFrame* mark = WakuSp[tool.Panel];
        mark->setGeometry(img->x(), img->y(), img->width(), img->height() + TwipsToPixels(5));
        mark->show();
        mark->raise();
    }
    EditFrame[0]->hide();
    // Kinds 11, 19, 26 and 44 open the edit frame and refill the compartment-name list.
    if (kind == 11 || kind == 19 || kind == 26 || kind == 44) {
        EditFrame[0]->show();
        FillKukakuNameList();
    }
    // Free-angle tools check option 0. 45-degree tools and kinds that are not tools check option
    // 1. Any other angle setting keeps the current choice.
    if (tool.Angle == ToolAngle::Free) {
        DegOp[0]->setChecked(true);
        DegOp[1]->setChecked(false);
    } else if (tool.Angle == ToolAngle::At45 || !tool.IsTool()) {
        DegOp[0]->setChecked(false);
        DegOp[1]->setChecked(true);
    }
    // Only kind 57 disables the angle options and the angle box.
    const bool angleOn = kind != 57;
    DegOp[0]->setEnabled(angleOn);
    DegOp[1]->setEnabled(angleOn);
    DegTx->setEnabled(angleOn);

    for (std::size_t i = 0; i < SubFrame.size(); ++i)
        if (QFrame* f = SubFrame.ifBuilt(i))
            f->hide();
    if (tool.SubFrame >= 0)
        SubFrame[tool.SubFrame]->show();
    // Kind 4 shows commands 33, 62, 69 and 84, and kind 62 hides them; other kinds leave them as
    // they are.
    if (kind == 4)
        for (int i : {33, 62, 69, 84})
            CmdGd[i]->show();
    if (kind == 62)
        for (int i : {33, 62, 69, 84})
            CmdGd[i]->hide();
    switch (kind) {
    case 26:
        CmdGd[30]->hide();
        CmdGd[44]->hide();
        CmdGd[31]->show();
        break;
    case 27:
        CmdGd[30]->hide();
        CmdGd[44]->show();
        CmdGd[31]->show();
        break;
    case 28: case 29:
        CmdGd[30]->show();
        CmdGd[44]->show();
        CmdGd[31]->show();
        break;
    default:
        // 修正実行 is made hidden with the formula panel.
        if (kind == 52 || CmdGd.ifBuilt(59))
            CmdGd[59]->setVisible(kind == 52);
        break;
    }

    // The tool's own step.
    if (tool.Check == ToolCheck::Column)
        Inp.HitMode = 0;
    // On a failed check the new kind stays current, but Begin, the pick list and the redraw are
    // skipped.
    if (!CheckToolBoxes(tool.Check))
        return;
    // Kind 52 empties the first three columns of every formula-grid row below the heading.
    if (kind == 52)
        for (int r = 1; r < SikiInpGrid->rows(); ++r)
            for (int c = 0; c < 3; ++c)
                SikiInpGrid->setTextMatrix(r, c, QString());
    // Select-by-item tools leave HitMode and the pick list to selectByItem. Other tools take the
    // hit mode from the tool and the part's class.
    if (tool.SelectByItem) {
        selectByItem(kind);
    } else {
        const int cls = GetBuiClass(CurBuiCode);
        Inp.HitMode = ToolHitMode(tool, cls);
        if (ToolRebuilds(tool, cls))
            BuildPickList();
    }
    // Begin runs after the hit mode and the pick list are in place.
    if (tool.Begin)
        tool.Begin(*this);
    // Select-by-item tools skip this second reset.
    if (!tool.SelectByItem)
        ResetInput(0);
    // SetMainPictProc(4) runs only when repaint is 1, but the picture is always redrawn.
    if (repaint == 1)
        SetMainPictProc(4);
    RedrawMainPict();
    ShowGuideText(0);
}

void SinInpForm::MouseOp_Click(int index)
{
    Q_UNUSED(index);
    MainPict->setFocus();
}

void SinInpForm::TateguList_Click(int index)
{
    // A click on a symbol in list 0 fills list 1 with that symbol's sizes as "symbol-No". For
    // example, symbol AW with No 3 gives "AW-3".
    if (index == 0) {
        QListWidgetItem* cur = TateguList[0]->currentItem();
        if (!cur)
            return;
        TateguList[1]->clear();
        for (const TateguSizeRec& s : TateguSizeList)
            if (s.Fugo == cur->text())
                TateguList[1]->addItem(s.Fugo + QLatin1Char('-') + s.No);
        return;
    }
    if (index == 1) {
        QListWidgetItem* cur = TateguList[1]->currentItem();
        if (!cur)
            return;
        const QString key = cur->text();
        // The stored sizes are multiplied by 1000 before they are shown, e.g. 0.9 becomes 900. The
        // sill box is then selected and focused for editing.
        float w = 0.0f, h = 0.0f, sill = 0.0f;
        QString sizeText;
        GetTateguSize(key, w, h, sizeText, sill);
        InpTx[2]->setText(key);
        InpTx[3]->setText(TateguSizeText(w * 1000.0f));
        InpTx[25]->setText(TateguSizeText(h * 1000.0f));
        InpTx[26]->setText(TateguSizeText(sill * 1000.0f));
        InpTx[26]->selectAll();
        InpTx[26]->setFocus();
    }
}

void SinInpForm::TekkotuOp_Click(int index)
{
    Q_UNUSED(index);
    // Option 2 fixes the class at 14 and locks the box. Option 0 puts 10 and option 1 puts 2, both
    // leaving the box editable.
    if (TekkotuOp[2]->isChecked()) {
        InpTx[11]->setText(QStringLiteral("14"));
        InpTx[11]->setEnabled(false);
    } else {
        InpTx[11]->setEnabled(true);
    }
    if (TekkotuOp[0]->isChecked())
        InpTx[11]->setText(QStringLiteral("10"));
    if (TekkotuOp[1]->isChecked())
        InpTx[11]->setText(QStringLiteral("2"));
}

namespace {

// Runs a click routine when the left button, pressed on a watched label, is released over
// it. The second press of a double click is no new press: a double click is one click.
class LabelClicks : public QObject {
public:
    LabelClicks(QObject* parent, std::function<void(QObject*)> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event is passed on, since the filter always returns false, and only left-button
        // presses and releases are looked at.
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        if (t == QEvent::MouseButtonPress) {
            pressed_ = watched;
            return false;
        }
        // A release counts as a click only when the press began on the same object and the release
        // point lies inside its rectangle. Every left release clears the remembered press.
        const bool click = pressed_ == watched;
        pressed_ = nullptr;
        auto* w = qobject_cast<QWidget*>(watched);
        if (click && w && w->rect().contains(me->position().toPoint()))
            onClick_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> onClick_;
    QObject* pressed_ = nullptr;
};

void TurnTick(QListWidgetItem* item)
{
    // A null item is ignored.
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Space on a list with a box per item turns the tick of the current item over.
class SpaceTicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Space and Select are consumed only on a list widget, so the list's own key handling does
        // not act on them as well.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        auto* list = qobject_cast<QListWidget*>(watched);
        if (list)
            TurnTick(list->currentItem());
        return list != nullptr;
    }
};

} // namespace

void SinInpForm::connectModeControls()
{
    // A single filter serves the tabs, the part labels and the tool images. The watched object is
    // matched against them in that order.
    auto* clicks = new LabelClicks(this, [this](QObject* w) {
        for (int i = 0; i < 3; ++i)
            if (w == BunruiTx[i])
                return BunruiTx_Click(i);
        for (int i = 0; i < kBuiLabelCount; ++i)
            if (w == BuiTx[i])
                return BuiTx_Click(i);
        // A tool image clicked is on a panel that is there.
        for (int i = 0; i < kSentakuImgCount; ++i)
            if (w == SentakuImg.ifBuilt(std::size_t(i)))
                return SentakuImg_Click(i);
    });
    // The filter is kept in labelClicks_ so that wirePanelModeControls can install it on tool
    // images as their panels are built.
    labelClicks_ = clicks;
    for (QLabel* l : BunruiTx)
        l->installEventFilter(clicks);
    for (QLabel* l : BuiTx)
        l->installEventFilter(clicks);
    for (int i = 0; i < 2; ++i) {
        connect(InputBunruiOp[i], &QRadioButton::clicked, this, [this, i]() { InputBunruiOp_Click(i); });
        connect(MouseOp[i], &QRadioButton::clicked, this, [this, i]() { MouseOp_Click(i); });
    }
    // An item of the compartment-name list counts as ticked when it is selected: a click
    // anywhere on a name, its text as well as its box, ticks or unticks it once.
    connect(KukakuNameList, &QListWidget::itemClicked, this, [](QListWidgetItem* item) { TurnTick(item); });
    // The filter is parented to the list, so it is deleted with the list.
    KukakuNameList->installEventFilter(new SpaceTicks(KukakuNameList));
}

void SinInpForm::wirePanelModeControls(int p)
{
    // Wires only the controls that panelOf assigns to panel p, so each control is wired by the
    // call for its own panel.
    for (std::size_t i = 0; i < SentakuImg.size(); ++i)
        if (SentakuImg.panelOf(i) == p)
            SentakuImg[i]->installEventFilter(labelClicks_);
    for (int i = 0; i < 2; ++i) {
        if (TateguList.panelOf(std::size_t(i)) != p)
            continue;
        connect(TateguList[i], &QListWidget::itemClicked, this, [this, i]() { TateguList_Click(i); });
        // The list's key choice runs the same routine as a mouse click.
        OnKeyChoice(TateguList[i], [this, i]() { TateguList_Click(i); });
    }
    // The three HariKiokuList lists of panel p get the same key choice.
    for (int i = 0; i < 3; ++i)
        if (HariKiokuList.panelOf(std::size_t(i)) == p)
            OnKeyChoice(HariKiokuList[i], [this, i]() { HariKiokuList_Click(i); });
    // Section options of panel p run TekkotuOp_Click when clicked.
    for (int i = 0; i < 3; ++i)
        if (TekkotuOp.panelOf(std::size_t(i)) == p)
            connect(TekkotuOp[i], &QRadioButton::clicked, this, [this, i]() { TekkotuOp_Click(i); });
}

} // namespace tv

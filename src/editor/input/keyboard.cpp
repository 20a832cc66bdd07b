// The keys of the trace editor: the window's keys while the drawing picture has the
// focus (pan, zoom, finish or step back an input, the angle option, point alignment,
// symbol turn and mirror, the chosen item set) and Enter in the input boxes.
#include "editor/sininpform.h"

#include "editor/input/inputkinds.h"

#include "editor/display/mainpict.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/labelbutton.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>

namespace tv {

namespace {

// Qt's key to the key code the handlers take; 0 for a key they don't know.
int KeyCodeOf(int key)
{
    // Maps the Qt keys the handlers react to onto the numbers their switches use; Return and the
    // keypad Enter both become 13.
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    // F1 to F12 are consecutive in Qt, so they become 112 to 123. For example, F5 gives 116, which
    // is the same-X alignment in Form_KeyDown.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    return 0;
}

// Parts whose symbols F7 and F8 turn through RotateStep.
bool IsSymbolPart(int part)
{
    switch (part) {
    case 7: case 10: case 11: case 26: case 27: case 28: case 29: return true;
    default: return false;
    }
}

// Sees the events of the picture, the input boxes, the formula editor and the lists
// before they do.
class EditorEventFilter : public QObject {
public:
    // Parented to the form, so Qt deletes it with the form.
    explicit EditorEventFilter(SinInpForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        // Keys on the picture are handled only while KeyPreview is set, which happens on focus in
        // and is cleared on focus out. Auto-repeated releases are dropped, so Form_KeyUp, which
        // clears the modifiers, runs once per real release.
        if (watched == form_->MainPict && (t == QEvent::KeyPress || t == QEvent::KeyRelease)) {
            if (!form_->Win.KeyPreview)
                return false;
            auto* ke = static_cast<QKeyEvent*>(event);
            const int code = KeyCodeOf(ke->key());
            const int shift = ShiftValue(ke->modifiers());
            if (t == QEvent::KeyPress)
                form_->Form_KeyDown(code, shift);
            else if (!ke->isAutoRepeat())
                form_->Form_KeyUp(code, shift);
            // Known keys are consumed; a key mapped to 0 still reaches the picture after the
            // handlers have seen it.
            return code != 0;
        }
        // The boxes that see this filter are there: none of them is made for the comparison.
        if (watched == form_->SikiInpTx.ifBuilt()) {
            if (t == QEvent::KeyPress) {
                auto* ke = static_cast<QKeyEvent*>(event);
                if (KeyCodeOf(ke->key()) == 13) {
                    form_->SikiInpTx_KeyDown(13);
                    return true;  // Enter types nothing
                }
            } else if (t == QEvent::FocusIn) {
                // FocusIn is passed on after the handler, so the box still takes the focus.
                form_->SikiInpTx_GotFocus();
            }
            return false;
        }
        // Each input box is matched by index so the handler knows which one it is. A mouse release
        // calls InpTx_Click and is passed on, so the click still reaches the box.
        for (int i = 0; i < kInpTxCount; ++i) {
            if (watched != form_->InpTx.ifBuilt(std::size_t(i)))
                continue;
            if (t == QEvent::KeyPress) {
                auto* ke = static_cast<QKeyEvent*>(event);
                if (KeyCodeOf(ke->key()) == 13) {
                    form_->InpTx_KeyDown(i, 13, ShiftValue(ke->modifiers()));
                    return true;  // Enter never beeps or types into a box
                }
            } else if (t == QEvent::MouseButtonRelease) {
                form_->InpTx_Click(i);
            }
            return false;
        }
        return false;
    }

private:
    SinInpForm* form_;
};

} // namespace

void SinInpForm::connectViewAndKeys()
{
    // Kept in keyFilter_ so wirePanelKeys can install the same filter on the boxes of panels built
    // later.
    auto* filter = new EditorEventFilter(this);
    keyFilter_ = filter;
    MainPict->installEventFilter(filter);
    MainPict->onWheel = [this](int v) { m_CWheel_MouseWheel(v); };
    // While a window zoom is pending the picture's moves and mouse-ups belong to it;
    // otherwise they go to the pointer input.
    MainPict->onMouseMove = [this](int b, int s, float x, float y) {
        // LastMouse is updated before the zoom check, so it follows the pointer during a window
        // zoom as well.
        LastMouse = {x, y, s};
        if (Inp.WinZoomOn == 1) {
            TrackZoomWindow(x, y);
            return;
        }
        if (Hooks.MainPictMouseMove)
            Hooks.MainPictMouseMove(b, s, x, y);
    };
    MainPict->onMouseUp = [this](int b, int s, float x, float y) {
        if (Inp.WinZoomOn == 1) {
            ZoomWindowMouseUp(b, x, y);
            Inp.MouseButtons = 0;
            return;
        }
        if (Hooks.MainPictMouseUp)
            Hooks.MainPictMouseUp(b, s, x, y);
    };
    for (int i = 0; i < 3; ++i)
        connect(ViewCmdGd[i], &LabelButton::clicked, this, [this, i](int) { ViewCmdGd_Click(i); });
    connect(KukakuNameList, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { KukakuNameList_Click(); });
}

// Wires the filter and signals of the widgets that belong to panel p, so it has to run once that
// panel's widgets exist. Panel 13 holds the formula box and grid.
void SinInpForm::wirePanelKeys(int p)
{
    if (p == 13)
        SikiInpTx->installEventFilter(keyFilter_);
    for (std::size_t i = 0; i < InpTx.size(); ++i)
        if (InpTx.panelOf(i) == p)
            InpTx[i]->installEventFilter(keyFilter_);
    if (p == 13) {
        connect(SikiInpGrid, &Grid::cellClicked, this, [this](int, int) { SikiInpGrid_Click(); });
        connect(SikiInpTx, &QLineEdit::textEdited, this, [this](const QString&) { SikiInpTx_Change(); });
    }
    for (int i = 0; i < 3; ++i)
        if (HariKiokuList.panelOf(std::size_t(i)) == p)
            connect(HariKiokuList[i], &QListWidget::itemClicked, this, [this, i](QListWidgetItem*) {
                HariKiokuList_Click(i);
            });
}

void SinInpForm::Form_KeyDown(int keyCode, int shift)
{
    // Shift (shift 1) halves the pan step from 50 to 25 surface millimetres. Ctrl (shift 2) sets
    // CtrlDown, which only a key release clears.
    const float step = shift == 1 ? 25.0f : 50.0f;
    if (shift == 2)
        CtrlDown = 1;
    ShiftDown = shift == 1 ? 1 : 0;
    // Replays the tracker at the last move position, so the rubber band shows the new state (Enter
    // finish, mirror, turn) without the pointer moving.
    auto rerunMove = [this]() {
        if (Hooks.MainPictMouseMove)
            Hooks.MainPictMouseMove(0, 0, Inp.LastMoveX, Inp.LastMoveY);
    };
    // The view offset moves against the arrow: Right with Shift subtracts 25 from ViewOffsetX.
    auto pan = [this](float dx, float dy) {
        Disp.ViewOffsetX += dx;
        Disp.ViewOffsetY += dy;
        Inp.DrawnCount = 0;
        SetMainPictProc(2);
        RedrawMainPict();
    };
    auto zoom = [this](int out) {
        Inp.DrawnCount = 0;
        ZoomStep(out);
        SetMainPictProc(3);
        RedrawMainPict();
    };
    // Alignment works only on the compartment tab after more than two points are fixed. It is
    // refused with a message while an axis angle is typed in DegTx.
    auto align = [this](quint8 mode) {
        if (Win.CurCategory != CategoryKukaku || Inp.InpStep <= 2)
            return;
        if (!DegTx->text().isEmpty()) {
            Msg(QStringLiteral("軸角度が設定されている場合はこの機能は使えません。"), QStringLiteral("確認"), MsgButtons::Ok);
            return;
        }
        Inp.SameXYMode = mode;
    };
    auto mirror = [&]() {
        // MirrorNo cycles 0, 1, 2, 3, 0.
        MirrorNo = MirrorNo + 1 >= 4 ? 0 : MirrorNo + 1;
        rerunMove();
    };
    switch (keyCode) {
    case 13:
        Inp.EnterFinish = 1;
        rerunMove();
        break;
    case 39: pan(-step, 0.0f); break;
    case 37: pan(step, 0.0f); break;
    case 38: pan(0.0f, step); break;
    case 40: pan(0.0f, -step); break;
    case 33: zoom(0); break;
    case 34: zoom(1); break;
    case 27:
        // Kinds 5 and 17 step back one point. ResetInput(1) keeps the points and the step, since
        // it clears those only for mode 0, but it resets the zoom, the modifiers and the
        // rubber-band state.
        if (CurInputKind == 5 || CurInputKind == 17) {
            if (Inp.InpStep > 0) {
                Inp.InpStep -= 1;
                ResetInput(1);
            }
        } else {
            // The tool starts afresh: its own hover test comes back too, which a copy drag,
            // the auxiliary lines' base pick or the continuous-line pick had switched off.
            ResetInput(0);
            Inp.HitMode = CurrentToolHitMode();
        }
        SetMainPictProc(4);
        RedrawMainPict();
        break;
    // Space swaps the two angle options; with neither checked it does nothing.
    case 32:
        if (DegOp[0]->isChecked())
            DegOp[1]->setChecked(true);
        else if (DegOp[1]->isChecked())
            DegOp[0]->setChecked(true);
        break;
    case 112:
        SetMainPictProc(1);
        ShowWholeView();
        break;
    case 113: StartZoomWindow(); break;
    case 114: ShowPrevView(); break;
    case 115:
        Inp.DrawnCount = 0;
        ToggleMouseZoom();
        break;
    case 116: align(1); break;
    case 117: align(2); break;
    // F7 turns the symbol back by 45 degrees, wrapping from 0 to 7.
    case 118:
        if (IsSymbolPart(CurBuiCode)) {
            RotateStep = RotateStep - 1 < 0 ? 7 : RotateStep - 1;
            rerunMove();
        }
        break;
    // F8 mirrors on the compartment tab for kind 4, or for parts 6 and 19. Otherwise it turns a
    // symbol forward, wrapping from 7 to 0.
    case 119:
        if (Win.CurCategory == CategoryKukaku && CurInputKind == 4) {
            mirror();
        } else if (CurBuiCode == 6 || CurBuiCode == 19) {
            mirror();
        } else if (IsSymbolPart(CurBuiCode)) {
            RotateStep = RotateStep + 1 >= 8 ? 0 : RotateStep + 1;
            rerunMove();
        }
        break;
    // F12 acts as a click on command label 74.
    case 123:
        if (Hooks.CmdGdClick)
            Hooks.CmdGdClick(74);
        break;
    default:
        break;
    }
}

// Any key release clears Shift, Ctrl and the X/Y alignment, so these last only while a key is
// held. The cursor is restored unless a window zoom owns it.
void SinInpForm::Form_KeyUp(int keyCode, int shift)
{
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    ShiftDown = 0;
    Inp.SameXYMode = 0;
    CtrlDown = 0;
    if (Inp.WinZoomOn != 1)
        MainPict->setMousePointer(CurInputKind == 5 ? 2 : 1);
}

// Enter moves to the next box of a fixed chain, e.g. 2, 3, 25, 26, and selects its text. It
// returns false only for other keys, so Enter counts as handled even when the box has no
// successor.
bool SinInpForm::InpTx_KeyDown(int index, int keyCode, int shift)
{
    Q_UNUSED(shift);
    if (keyCode != 13)
        return false;
    // A missing box is skipped, and a hidden one gets its text selected but not the focus.
    auto moveTo = [this](int n) {
        QLineEdit* box = InpTx[n];
        if (!box)
            return;
        box->setSelection(0, int(box->text().size()));
        if (box->isVisibleTo(this))
            box->setFocus();
    };
    switch (index) {
    case 0: moveTo(1); break;
    case 2: moveTo(3); break;
    case 3: moveTo(25); break;
    case 25: moveTo(26); break;
    case 4:
        if (Hooks.CmdGdClick)
            Hooks.CmdGdClick(16);
        break;
    case 5: moveTo(6); break;
    // Boxes 5 and 6 hand Enter back and forth.
    case 6: moveTo(5); break;
    case 8: moveTo(10); break;
    case 10: moveTo(11); break;
    case 11: moveTo(12); break;
    // Leaving box 15 also hides the second stored-value list.
    case 15:
        moveTo(14);
        HariKiokuList[1]->hide();
        break;
    // Box 14 moves on only when box 16 is visible to the form.
    case 14:
        if (InpTx[16]->isVisibleTo(this))
            moveTo(16);
        break;
    case 21: moveTo(22); break;
    case 24: moveTo(25); break;
    default: break;
    }
    return true;
}

} // namespace tv

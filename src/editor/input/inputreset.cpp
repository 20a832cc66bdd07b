// The input state's reset, the rubber-band buffers, the end-point snap switch and the
// small events of the drawing picture.
#include "editor/input/inputkinds.h"
#include "editor/input/inputstate.h"
#include "editor/sininpform.h"

#include "editor/display/mainpict.h"
#include "platform/cursors.h"

#include <QLineEdit>
#include <QRadioButton>

namespace tv {

PointRec LinePoint;
MouseRec LastMouse;
quint8 CtrlDown = 0;
quint8 ShiftDown = 0;
int MirrorNo = 0;
int RotateStep = 0;
int LastCmdNo = -1;

void ClearPreviewBuffers(InputState& in, int mode)
{
    if (mode != 0 && mode != 2)
        return;
    in.PreviewX1.fill(0.0f);
    in.PreviewY1.fill(0.0f);
    in.PreviewX2.fill(0.0f);
    in.PreviewY2.fill(0.0f);
}

quint8 IsTanbuSnap(quint8 ctrlDown, bool mouseOpFree)
{
    if (ctrlDown == 0)
        return mouseOpFree ? 1 : 0;
    if (ctrlDown == 1)
        return mouseOpFree ? 0 : 1;
    return 0;
}

quint8 SinInpForm::IsTanbuSnap() const { return tv::IsTanbuSnap(CtrlDown, MouseOp[0]->isChecked()); }

void SinInpForm::ResetInput(int mode)
{
    if (mode == 0) {
        Inp.InpStep = 0;
        // A copy drag switched the tool's own hover test off; whatever ends it (Enter, Esc,
        // another command) gives it back, or the tool's clicks would select nothing until
        // the tool is chosen again.
        if (!Edit.CopyList.isEmpty())
            Inp.HitMode = CurrentToolHitMode();
        Edit.CopyList.clear();
        Inp.InpPoints.fill(PointRec{});
        Inp.NoRedraw = 1;
        ClearSel();
        Inp.NoRedraw = 0;
    }
    Inp.DrawnCount = 0;
    Inp.ErasedCount = 0;
    Inp.WinZoomOn = 0;
    Inp.WinZoomCorner = 0;
    Inp.WinZoomDrag = 0;
    Inp.EnterFinish = 0;
    CtrlDown = 0;
    MirrorNo = 0;
    ShiftDown = 0;
    Inp.HitMark = {-1, -1};
    LenHyojiTx->clear();
    LastCmdNo = -1;
    // The pen as an erase of nothing leaves it.
    MainPict->DrawStyle = 0;
    MainPict->DrawWidth = CurInputKind == 33 ? 5 : 2;
    ClearPreviewBuffers(Inp, 0);
}

void SinInpForm::MainPict_MouseDown(int button, int shift, float x, float y)
{
    Q_UNUSED(shift);
    if (Inp.MouseButtons == 0)
        Inp.MouseButtons = button;
    else if (Inp.MouseButtons == 1 || Inp.MouseButtons == 2 || Inp.MouseButtons == 4)
        Inp.MouseButtons = 3;
    Inp.WinZoomDrag = 0;
    if (Inp.MouseButtons == 3 || Inp.MouseButtons == 4) {
        Inp.WinZoomOn = 1;
        Inp.WinZoomCorner = 1;
        Inp.DrawnCount = 0;
        Inp.WinZoomDrag = 1;
        MainPict->DrawWidth = 2;
        MainPict->MouseIcon = LoadTreeCursor(QStringLiteral("Zoom.cur"));
        MainPict->setMousePointer(99);
        // The first corner, in surface millimetres less the pan.
        Inp.WinZoomX1 = x - Disp.ViewOffsetX;
        Inp.WinZoomY1 = y - Disp.ViewOffsetY;
    }
}

void SinInpForm::MainPict_GotFocus() { Win.KeyPreview = true; }

void SinInpForm::MainPict_LostFocus() { Win.KeyPreview = false; }

} // namespace tv

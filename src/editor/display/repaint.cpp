// The view of the drawing picture: background, full repaint, whole view, the display
// check boxes, the pointer shape per input kind and the gesture that turns the wheel on.
#include "editor/sininpform.h"

#include "editor/display/keptview.h"
#include "editor/display/mainpict.h"
#include "editor/display/renderer.h"
#include "platform/core/messages.h"
#include "platform/cursors.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tv {

void SinInpForm::SetMainPictProc(int syoriFlg)
{
    // With no drawing open, nothing is painted.
    if (CurZumenNo.isEmpty())
        return;
    // A zoom of 0 is replaced before the background is scaled with it.
    if (CurZoom == 0.0f)
        CurZoom = BaseZoom;
    // Only steps 0 to 4 are passed to the background; any other value leaves the picture as it
    // was.
    if (syoriFlg < 0 || syoriFlg > 4)
        return;
    // A drawing whose picture could not be read is shown on a blank background, never
    // over what the surface held before (another drawing's picture, an earlier view).
    if (ZoomCh[ZoomChHideImage]->isChecked() || Disp.LoadImg.isNull()) {
        MainPict->picture().Clear(syoriFlg);
    } else {
        MainPict->picture().SetBackground(Disp.LoadImg, syoriFlg, Disp.ViewOffsetX, Disp.ViewOffsetY, CurZoom,
                                          BaseZoom);
    }
    MainPict->flush();
}

void SinInpForm::RedrawMainPict()
{
    // A zoom at or below 1 is reset before the renderer divides by it.
    if (CurZoom <= 1.0f)
        CurZoom = BaseZoom;
    // The elements are painted with the copy pen. Afterwards the picture is left in xor mode with
    // width 1 for what is drawn between repaints.
    MainPict->drawMode = DrawMode::CopyPen;
    RenderEnv env = RenderEnvNow();
    RepaintView(MainPict->picture(), env, Disp.MarkList, Kept);
    // The renderer may rewrite the size text; the box is written only when that text changed.
    if (env.InfoSizeText != infoSizeTx->text())
        infoSizeTx->setText(env.InfoSizeText);
    MainPict->flush();
    MainPict->drawMode = DrawMode::XorPen;
    MainPict->DrawWidth = 1;
}

void SinInpForm::ShowWholeView()
{
    CurZoom = BaseZoom;
    Disp.ViewOffsetX = 0.0f;
    Disp.ViewOffsetY = 0.0f;
    // The whole view resets the view origin as well as the offsets and zoom.
    ViewOrgX = 0.0f;
    ViewOrgY = 0.0f;
    RedrawMainPict();
}

RenderEnv SinInpForm::RenderEnvNow() const
{
    RenderEnv env;
    env.CurCategory = Win.CurCategory;
    env.ViewOffsetX = Disp.ViewOffsetX;
    env.ViewOffsetY = Disp.ViewOffsetY;
    env.ZoomCh = ZoomChValues();
    env.InfoSizeText = infoSizeTx->text();
    // These point into the edit state, which must outlive the repaint that uses the env.
    env.SelMarkList = &Edit.SelMarkList;
    env.SelLineList = &Edit.SelLineList;
    return env;
}

std::array<bool, kZoomChCount> SinInpForm::ZoomChValues() const
{
    std::array<bool, kZoomChCount> v{};
    for (int i = 0; i < kZoomChCount; ++i)
        v[i] = ZoomCh[i]->isChecked();
    return v;
}

void SinInpForm::ZoomCh_Click(int index)
{
    MainPict->setFocus();
    // Any box change drops the input in progress. The pick list is rebuilt only when the
    // auxiliary-lines box changes, and then the background and elements are redrawn.
    ResetInput(0);
    if (index == ZoomChSubLines)
        BuildPickList();
    SetMainPictProc(4);
    RedrawMainPict();
}

void SinInpForm::SetMainPictCursor()
{
    // While window zoom is on, the pointer is left as it is.
    if (Inp.WinZoomOn == 1)
        return;
    switch (CurInputKind) {
    case 3: case 4: case 9: case 11: case 13: case 15: case 16: case 19: case 23:
    case 26: case 27: case 28: case 29: case 30: case 32: case 33:
        MainPict->setMousePointer(1);
        break;
    case 5:
        // A SameXYMode other than 0, 1 or 2 leaves the pointer unchanged. Shape 99 shows the
        // loaded MouseIcon.
        if (Inp.SameXYMode == 0) {
            MainPict->setMousePointer(2);
        } else if (Inp.SameXYMode == 1 || Inp.SameXYMode == 2) {
            MainPict->MouseIcon =
                LoadTreeCursor(Inp.SameXYMode == 1 ? QStringLiteral("HitSameX.cur") : QStringLiteral("HitSameY.cur"));
            MainPict->setMousePointer(99);
        }
        break;
    default:
        MainPict->setMousePointer(2);
        break;
    }
}

void SinInpForm::GdRabel_MouseUp(int index, int button, int shift)
{
    Q_UNUSED(button);
    // Only index 101 with shift 3 acts, and only while NoWheelHook is 1; it is cleared once and
    // confirmed with "ok".
    if (index != 101 || shift != 3 || NoWheelHook != 1)
        return;
    NoWheelHook = 0;
    Msg(QStringLiteral("ok"), QString(), MsgButtons::Ok);
}

} // namespace tv

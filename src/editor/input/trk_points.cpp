// The trackers of the elements placed with one click: the column square (kind 24) and the
// arrow of counted and formula points (kinds 45, 55); the table entries of the placing tools.
#include "editor/input/trackers.h"

#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tv {

namespace {

struct Stroke {
    float x1, y1, x2, y2;
};

// The marker strokes (relative to the pointer) turned by angle, moved onto the pointer,
// into the preview entries; ShapePoints gets size slots with the pointer at 0.
void BuildMarker(SinInpForm& f, float x, float y, const Stroke* strokes, int count, float angle, int size)
{
    f.ErasePreviewLines(f.Inp.DrawnCount);
    f.Inp.PreviewColor = 0x00FF00;
    f.Inp.ShapePoints = QList<PointRec>(size);
    for (int i = 0; i < count; ++i) {
        const Stroke& s = strokes[i];
        const SegRec t = RotateLine(s.x1, s.y1, s.x2, s.y2, angle + 360.0f);
        f.Inp.PreviewX1[i] = t.X1 + x;
        f.Inp.PreviewY1[i] = t.Y1 + y;
        f.Inp.PreviewX2[i] = t.X2 + x;
        f.Inp.PreviewY2[i] = t.Y2 + y;
    }
    f.Inp.ShapePoints[0] = f.ToDrawing({x, y});
    f.DrawPreviewLines(count);
}

// Kinds 24, 45 and 55: the click only counts; the element is placed by the next move. A
// second click before that move (a double click) places it once: the step stays at 1,
// where past it the tool would place nothing and stay stuck.
void PlaceClick(SinInpForm& f, int, int, float, float)
{
    if (f.Inp.InpStep > 1)
        f.Inp.InpStep = 1;
}

void HasiraMove(SinInpForm& f, int, int, float x, float y) { f.TrackHasira(x, y); }
void KasyoMove(SinInpForm& f, int, int, float x, float y) { f.TrackKasyo(x, y); }
void HarikataMove(SinInpForm& f, int, int, float x, float y) { f.TrackHarikata(x, y); }
void TateguMove(SinInpForm& f, int, int, float x, float y) { f.TrackTategu(x, y); }

} // namespace

void RegisterPlacementTools()
{
    auto& t = InputKindTable();
    t[24].MouseMove = HasiraMove;
    t[45].MouseMove = KasyoMove;
    t[55].MouseMove = KasyoMove;
    t[8].MouseMove = HarikataMove;
    t[15].MouseMove = HarikataMove;
    t[6].MouseMove = TateguMove;
    // The clicks of the beam forms take the point; the clicks of 24, 45 and 55 only count.
    for (int k : {8, 15})
        if (!t[k].MouseUp)
            t[k].MouseUp = CaptureOnClick;
    t[6].MouseUp = TateguClick;
    for (int k : {24, 45, 55})
        t[k].MouseUp = PlaceClick;
}

void SinInpForm::TrackHasira(float x, float y)
{
    if (Inp.InpStep == 0) {
        const float h = 500.0f / 2.0f / CurZoom;
        const Stroke square[] = {{-h, -h, h, -h}, {h, -h, h, h}, {h, h, -h, h}, {-h, h, -h, -h}};
        BuildMarker(*this, x, y, square, 4, 0.0f, 4);
        return;
    }
    if (Inp.InpStep != 1)
        return;
    if (HaitiSetCh[7]->isChecked() && CurSetNo == -1) {
        Msg(QStringLiteral("｢配置時に項目色セット｣がONの場合は、先に項目を選択してください。"), kConfirmTitle,
            MsgButtons::Ok);
        Inp.InpStep = 0;
        return;
    }
    // The boxes are checked again as choosing the tool checked them: they may have been
    // changed since, and what they hold is stored with the column.
    if (!CheckToolBoxes(ToolCheck::Column)) {
        Inp.InpStep = 0;
        return;
    }
    SaveDotElement(CurZumenNo);
    ResetInput(0);
    RedrawMainPict();
}

void SinInpForm::TrackKasyo(float x, float y)
{
    if (Inp.InpStep == 0) {
        const float L = 300.0f / CurZoom;
        const float w = 50.0f / CurZoom;
        const Stroke arrow[] = {{0, 0, L, 0}, {0, 0, w, w}, {0, 0, w, -w}};
        BuildMarker(*this, x, y, arrow, 3, float(RotateStep * 45), 3);
        return;
    }
    if (Inp.InpStep != 1)
        return;
    SaveDotElement(CurZumenNo);
    ResetInput(0);
    RedrawMainPict();
}

} // namespace tv

// The pointer input of the drawing picture: point capture and snapping, the rubber band,
// the pointer move with its hover tests and tracker dispatch, and the click.
#include "editor/input/inputkinds.h"
#include "editor/input/inputstate.h"
#include "editor/sininpform.h"

#include "editor/display/mainpict.h"
#include "platform/core/messages.h"
#include "platform/cursors.h"
#include "platform/formparts.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace tv {

namespace {

// The sum of the x and y gaps, not the straight-line distance: from (0,0) to (3,4) it is 7, not 5.
// It serves the end, crossing, mark and first-point hover tests below.
float Manhattan(float ax, float ay, float bx, float by) { return std::fabs(ax - bx) + std::fabs(ay - by); }

// |PA| + |PB| - |AB|: 0 on the segment, growing beside and beyond it.
float SegDistance(float px, float py, float ax, float ay, float bx, float by)
{
    // Computed in double and narrowed at the end. Example: A(0,0), B(8,0), P(4,3) give pa = 5, pb
    // = 5, ab = 8, so the distance is 2; the same P moved onto the segment gives 0.
    const double pa = std::hypot(double(px - ax), double(py - ay));
    const double pb = std::hypot(double(px - bx), double(py - by));
    const double ab = std::hypot(double(ax - bx), double(ay - by));
    return float(pa + pb - ab);
}

// Every hit cursor goes through here and sets pointer 99. CapturePoint reads pointer 99 as the
// sign that a hover test found something, and then takes the snapped end point.
void ShowHitCursor(MainPictBox* pict, const char* file)
{
    pict->MouseIcon = LoadTreeCursor(QString::fromLatin1(file));
    pict->setMousePointer(99);
}

// The segment laid along the angle about its mid point (0 and 90 leave it).
SegRec AlignSegmentToAngle(const SegRec& s, float angle)
{
    if (angle == 0.0f || angle == 90.0f)
        return s;
    const PointRec m = GetMidPoint(s.X1, s.Y1, s.X2, s.Y2);
    // h is half the length, so the result keeps the mid point and the length. The ends lie at h
    // along the angle and along the angle plus 180 from the mid point.
    const float h = GetDistance(m.X, m.Y, s.X1, s.Y1);
    const PointRec a = GetPolarPoint(m.X, m.Y, h, float(angle));
    const PointRec b = GetPolarPoint(m.X, m.Y, h, float(angle + 180.0f));
    return {a.X, a.Y, b.X, b.Y};
}

} // namespace

// --- Helpers ---------------------------------------------------------------------------

float SinInpForm::AxisAngle() const { return float(ReadNumber(DegTx->text())); }

// The second DegOp button turns snapping on. While it is checked, RubberEnd and CapturePoint
// replace the direction from the start point with GetSnapAngle's angle, measured against the axis
// angle.
bool SinInpForm::IsAt45() const { return DegOp[1]->isChecked(); }

// Drawing to surface: multiply by r = BaseZoom / CurZoom, then add the view offset. Example:
// BaseZoom 200, CurZoom 100 gives r = 2; with offset 10, drawing 5 becomes surface 20. ToDrawing
// is the exact inverse.
PointRec SinInpForm::ToSurface(PointRec p) const
{
    const float r = BaseZoom / CurZoom;
    return {p.X * r + Disp.ViewOffsetX, p.Y * r + Disp.ViewOffsetY};
}

// Undoes ToSurface: (20 - 10) / 2 gives 5 again. A nonzero CurZoom is needed; the move and capture
// paths set it to BaseZoom when it is 0.
PointRec SinInpForm::ToDrawing(PointRec p) const
{
    const float r = BaseZoom / CurZoom;
    return {(p.X - Disp.ViewOffsetX) / r, (p.Y - Disp.ViewOffsetY) / r};
}

// Keeps the length from s to t and, in the snap mode only, turns the direction to the snap angle.
// Outside that mode t is returned as is.
PointRec SinInpForm::RubberEnd(PointRec s, PointRec t) const
{
    if (!IsAt45())
        return t;
    const float d = GetDistance(s.X, s.Y, t.X, t.Y);
    const float a = GetSnapAngle(s.X, s.Y, t.X, t.Y, AxisAngle());
    return GetPolarPoint(s.X, s.Y, d, float(a));
}

// --- Point capture ---------------------------------------------------------------------

void SinInpForm::CapturePoint(float x, float y)
{
    // The zoom window corners are taken as the pointer less the view offset, with no zoom ratio.
    // Corner 1 fills the first corner, and any other count fills the second. MouseUp raises
    // WinZoomCorner before calling.
    if (Inp.WinZoomOn == 1) {
        if (Inp.WinZoomCorner == 1) {
            Inp.WinZoomX1 = x - Disp.ViewOffsetX;
            Inp.WinZoomY1 = y - Disp.ViewOffsetY;
        } else {
            Inp.WinZoomX2 = x - Disp.ViewOffsetX;
            Inp.WinZoomY2 = y - Disp.ViewOffsetY;
        }
        return;
    }
    // Keeps r finite; the formulas below divide by CurZoom.
    if (CurZoom == 0.0f)
        CurZoom = BaseZoom;
    // MouseUp has already advanced InpStep, so step 1 fills slot 0. A step of 0 or one beyond the
    // point table takes nothing.
    if (Inp.InpStep <= 0 || Inp.InpStep > kInpPoints)
        return;
    const int k = Inp.InpStep - 1;
    const float r = BaseZoom / CurZoom;
    const PointRec raw{(x - Disp.ViewOffsetX) / r, (y - Disp.ViewOffsetY) / r};
    const PointRec p0{(Inp.PreviewX1[0] - Disp.ViewOffsetX) / r, (Inp.PreviewY1[0] - Disp.ViewOffsetY) / r};
    const bool at45 = IsAt45();
    auto snap = [&](PointRec p) {
        const float d = GetDistance(p0.X, p0.Y, p.X, p.Y);
        const float a = GetSnapAngle(p0.X, p0.Y, p.X, p.Y, AxisAngle());
        return GetPolarPoint(p0.X, p0.Y, d, float(a));
    };
    // The first point has nothing to snap from, so it is taken raw. Later points are snapped only
    // in the snap mode.
    auto direction = [&](PointRec p) { return (!at45 || Inp.InpStep == 1) ? p : snap(p); };
    PointRec pt;
    // In the polygon tool, an alignment mode takes SameXYPos, which alignTest filled with one
    // coordinate copied from a captured point and the other from the pointer.
    if (CurInputKind == 5) {
        if (Inp.SameXYMode == 0) {
            pt = direction(raw);
        } else {
            const PointRec t{(Inp.SameXYPosX - Disp.ViewOffsetX) / r, (Inp.SameXYPosY - Disp.ViewOffsetY) / r};
            pt = !at45 ? t : (Inp.InpStep == 1 ? raw : snap(t));
        }
    } else if (CurInputKind == 25 || (CurInputKind == 33 && Inp.InpStep <= 2)) {
        pt = raw;
    } else if (IsTanbuSnap() == 1) {
        if (ShiftDown == 1)
            pt = LinePoint;
        else if (MainPict->MousePointer() == 99)
            pt = {Inp.TanbuPosX / r, Inp.TanbuPosY / r};
        else
            pt = direction(raw);
    } else {
        // LinePoint is already in the drawing, as lineTest stores it through ToDrawing, so it can
        // be snapped like the raw point.
        pt = ShiftDown == 1 ? direction(LinePoint) : direction(raw);
    }
    // The alignment mode is cleared so that it applies to this one click. LastCapPoint lets the
    // group-line chain start its next line here.
    Inp.InpPoints[k] = pt;
    Inp.SameXYMode = 0;
    Inp.LastCapPoint = pt;
}

// The first point is mapped into the same picture space as MainPict_MouseMove's px, py. BaseZoom *
// f.X equals CurZoom times the surface x, because surface = f.X * BaseZoom / CurZoom + offset. A
// closing position needs the gap under 75 and at least two points already taken.
bool SinInpForm::IsPolygonClosed(float x, float y) const
{
    const PointRec f = Inp.InpPoints[0];
    const float fx = BaseZoom * f.X - ViewOrgX + CurZoom * Disp.ViewOffsetX;
    const float fy = -BaseZoom * f.Y + ViewOrgY - CurZoom * Disp.ViewOffsetY;
    const float px = CurZoom * x - ViewOrgX;
    const float py = -(CurZoom * y - ViewOrgY);
    return Manhattan(px, py, fx, fy) < 75.0f && Inp.InpStep > 2;
}

// --- Rubber band ---------------------------------------------------------------------------

void SinInpForm::DrawPreviewLines(int count)
{
    // The two guide slots at count and count + 1 must stay inside the preview table, hence the
    // clamp to kPreviewSlots - 2.
    count = qBound(0, count, kPreviewSlots - 2);
    // An XOR pen removes a line by drawing it again. That is why each drawn line is copied to the
    // Drawn arrays, and ErasePreviewLines redraws those copies.
    MainPict->drawMode = DrawMode::XorPen;
    MainPict->DrawWidth = CurInputKind == 33 ? 5 : 2;
    MainPict->DrawStyle = 0;
    for (int i = 0; i < count && i < 499; ++i) {
        MainPict->Line(Inp.PreviewX1[i], Inp.PreviewY1[i], Inp.PreviewX2[i], Inp.PreviewY2[i], Inp.PreviewColor);
        Inp.DrawnX1[i] = Inp.PreviewX1[i];
        Inp.DrawnY1[i] = Inp.PreviewY1[i];
        Inp.DrawnX2[i] = Inp.PreviewX2[i];
        Inp.DrawnY2[i] = Inp.PreviewY2[i];
    }
    // The two slots after the rubber lines hold the guides from SetGuides. They are turned to the
    // axis angle and to the axis angle plus 90 about their mid points.
    const float angle = AxisAngle();
    for (int f = 0; f < 2; ++f) {
        const int k = count + f;
        const SegRec g = AlignSegmentToAngle({Inp.PreviewX1[k], Inp.PreviewY1[k], Inp.PreviewX2[k], Inp.PreviewY2[k]},
                                             angle + 90.0f * float(f));
        MainPict->Line(g.X1, g.Y1, g.X2, g.Y2, Inp.AxisGuideColor);
        Inp.DrawnX1[k] = Inp.PreviewX1[k];
        Inp.DrawnY1[k] = Inp.PreviewY1[k];
        Inp.DrawnX2[k] = Inp.PreviewX2[k];
        Inp.DrawnY2[k] = Inp.PreviewY2[k];
    }
    // The trackers pass DrawnCount to the next ErasePreviewLines, so each move removes exactly
    // what the last one drew.
    Inp.DrawnCount = count;
    MainPict->DrawWidth = 1;
    MainPict->flush();
}

void SinInpForm::ErasePreviewLines(int count)
{
    count = qBound(0, count, kPreviewSlots - 2);
    MainPict->drawMode = DrawMode::XorPen;
    MainPict->DrawStyle = 0;
    MainPict->DrawWidth = CurInputKind == 33 ? 5 : 2;
    // The pen settings are left in place even when there is nothing to erase. A count of 0 draws
    // no guides and does not flush.
    if (count == 0)
        return;
    for (int i = 0; i < count && i < 499; ++i)
        MainPict->Line(Inp.DrawnX1[i], Inp.DrawnY1[i], Inp.DrawnX2[i], Inp.DrawnY2[i], Inp.PreviewColor);
    const float angle = AxisAngle();
    for (int f = 0; f < 2; ++f) {
        const int k = count + f;
        const SegRec g = AlignSegmentToAngle({Inp.PreviewX1[k], Inp.PreviewY1[k], Inp.PreviewX2[k], Inp.PreviewY2[k]},
                                             angle + 90.0f * float(f));
        MainPict->Line(g.X1, g.Y1, g.X2, g.Y2, Inp.AxisGuideColor);
    }
    // TrackLineOrScale's Enter ending erases with this count rather than DrawnCount.
    Inp.ErasedCount = count;
    MainPict->DrawWidth = 1;
    MainPict->flush();
}

// --- Pointer move ----------------------------------------------------------------------

namespace {

// A null widget counts as not shown, so missing frames skip their checks.
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

} // namespace

void SinInpForm::MainPict_MouseMove(int button, int shift, float x, float y)
{
    Q_UNUSED(button);
    // Any part-menu or tab label still painted in the hover colour is set back to colour 0.
    Win.KeyPreview = true;
    // The hover highlight of the part menu and the tabs ends on the picture.
    const QColor hover = ToQColor(HoverColor);
    for (QLabel* l : BuiTx)
        if (l && l->palette().color(QPalette::WindowText) == hover)
            SetTextColour(l, 0);
    for (QLabel* l : BunruiTx)
        if (l && l->palette().color(QPalette::WindowText) == hover)
            SetTextColour(l, 0);
    LastMouse = {x, y, shift};
    // Defaults are set before any ratio is formed, so BaseZoom / CurZoom starts at 1.
    if (BaseZoom == 0.0f)
        BaseZoom = 200.0f;
    if (CurZoom == 0.0f)
        CurZoom = BaseZoom;
    // The radius grows with the zoom, as px, py do: CurZoom 100 over BaseZoom 200 gives 200.
    const float snapRadius = CurZoom / BaseZoom * 400.0f;
    Inp.LastMoveX = x;
    Inp.LastMoveY = y;
    // While a zoom window is being dragged, no hover test or tool tracker runs.
    if (Inp.WinZoomOn == 1) {
        TrackZoomWindow(x, y);
        return;
    }
    // The bounds of the picture window, in px, py space, where y grows upward.
    const float L = -ViewOrgX;
    const float R = 247.0f * CurZoom - ViewOrgX;
    const float T = ViewOrgY;
    const float B = ViewOrgY - 350.0f * CurZoom;
    auto inWindow = [&](float hx, float hy) { return L < hx && hx <= R && B < hy && hy <= T; };
    // Picture space: the pointer scaled by CurZoom and shifted by the view origin, with y negated.
    // Stored pick and sub-line coordinates are panned by adding panX and subtracting panY, the
    // minus following the flipped y.
    const float px = CurZoom * x - ViewOrgX;
    const float py = -(CurZoom * y - ViewOrgY);
    const float panX = CurZoom * Disp.ViewOffsetX;
    const float panY = CurZoom * Disp.ViewOffsetY;
    SetMainPictCursor();

    // Finds the nearest pick-list segment of the current drawing with SegDistance under 25. The
    // hit indexes are set back to -1 first, so a miss leaves no main or element hit.
    auto lineTest = [&](const char* cursor) {
        float best = 100000.0f;
        Inp.HitMainIdx = -1;
        Inp.HitElemIdx = -1;
        bool kept = false;
        bool footOn = false;
        SegRec seg;
        for (int i = 0; i < Disp.PickList.size(); ++i) {
            const PickRec& p = Disp.PickList.at(i);
            if (p.ZumenNo.compare(CurZumenNo, Qt::CaseInsensitive) != 0)
                continue;
            const float ax = p.X1 + panX, ay = p.Y1 - panY, bx = p.X2 + panX, by = p.Y2 - panY;
            const float d = SegDistance(px, py, ax, ay, bx, by);
            if (d < 25.0f && d < best) {
                best = d;
                Inp.HitPickIdx = i;
                Inp.HitMainIdx = p.MainIdx;
                Inp.HitElemIdx = p.ElemIdx;
                // Back to the surface.
                seg = {(ax + ViewOrgX) / CurZoom, (ViewOrgY - ay) / CurZoom, (bx + ViewOrgX) / CurZoom,
                       (ViewOrgY - by) / CurZoom};
                // The foot lies on the segment within 0.1 model units, like every hover
                // distance (on the surface that tolerance would be CurZoom times wider).
                const PointRec foot = GetFootPoint(ax, ay, bx, by, PointRec{px, py});
                // LinePoint and the hit cursor follow only when the foot falls on the segment, not
                // on its extension. A foot beyond an end keeps the previous LinePoint.
                footOn = SegDistance(foot.X, foot.Y, ax, ay, bx, by) < 0.1f;
                kept = true;
            }
        }
        if (!kept)
            return;
        if (footOn) {
            LinePoint = ToDrawing(GetFootPoint(seg.X1, seg.Y1, seg.X2, seg.Y2, PointRec{x, y}));
            ShowHitCursor(MainPict, cursor);
        }
        // The hovered line is stored at the slot of the coming point, in drawing coordinates.
        if (Inp.InpStep >= 0 && Inp.InpStep < kInpPoints) {
            const PointRec a = ToDrawing({seg.X1, seg.Y1});
            const PointRec b = ToDrawing({seg.X2, seg.Y2});
            Inp.HitLines[Inp.InpStep] = {a.X, a.Y, b.X, b.Y};
        }
    };

    // Looks for the nearest visible sub-line end and for the crossing of the two nearest visible
    // sub-lines. The closer of the two within snapRadius becomes TanbuPos.
    auto endSnap = [&]() {
        float bestEnd = 10000.0f;
        float bestCross = 100000.0f;
        float endX = 0, endY = 0;
        PointRec cross;
        float d0 = 10000.0f, d1 = 10000.0f;
        int slot0 = -1, slot1 = -1;
        const int n = int(qMin(qMin(Disp.SubLineX1.size(), Disp.SubLineY1.size()),
                               qMin(Disp.SubLineX2.size(), Disp.SubLineY2.size())));
        for (int i = 0; i < n; ++i) {
            const float x1 = Disp.SubLineX1[i] + panX, y1 = Disp.SubLineY1[i] - panY;
            const float x2 = Disp.SubLineX2[i] + panX, y2 = Disp.SubLineY2[i] - panY;
            const bool in1 = inWindow(x1, y1);
            const bool in2 = inWindow(x2, y2);
            if (in1) {
                const float d = Manhattan(px, py, x1, y1);
                if (d < bestEnd) {
                    bestEnd = d;
                    endX = x1;
                    endY = y1;
                }
                // The scan stops at the first end within the radius. Later lines, and this line's
                // second end, are not looked at.
                if (d < snapRadius)
                    break;
            }
            if (in2) {
                const float d = Manhattan(px, py, x2, y2);
                if (d < bestEnd) {
                    bestEnd = d;
                    endX = x2;
                    endY = y2;
                }
            }
            // A line counts as visible with an end in the window, or with both ends inside the
            // window's height, or both inside its width.
            const bool visible = in1 || in2 || (B < y1 && y1 < T && B < y2 && y2 < T)
                || (L < x1 && x1 < R && L < x2 && x2 < R);
            if (!visible)
                continue;
            const float d = SegDistance(px, py, x1, y1, x2, y2);
            if (d < d0) {
                d0 = d;
                slot0 = i;
            }
            // d1 only takes a line farther than the current nearest one.
            if (d < d1 && d > d0) {
                d1 = d;
                slot1 = i;
            }
            // The crossing is recomputed each time both candidates are near. bestCross holds the
            // last crossing found, not the smallest.
            if (d0 < snapRadius && d1 < snapRadius && slot0 >= 0 && slot1 >= 0) {
                cross = GetCrossPointXY2(Disp.SubLineX1[slot0] + panX, Disp.SubLineY1[slot0] - panY,
                                         Disp.SubLineX2[slot0] + panX, Disp.SubLineY2[slot0] - panY,
                                         Disp.SubLineX1[slot1] + panX, Disp.SubLineY1[slot1] - panY,
                                         Disp.SubLineX2[slot1] + panX, Disp.SubLineY2[slot1] - panY);
                bestCross = Manhattan(px, py, cross.X, cross.Y);
            }
        }
        if (bestEnd < snapRadius || bestCross < snapRadius) {
            float hx = endX, hy = endY;
            if (bestCross < bestEnd) {
                hx = cross.X;
                hy = cross.Y;
            }
            // Back to the surface through the inverse of px, py, then less the view offset.
            // CapturePoint then divides by r alone.
            const float sx = hx / CurZoom + ViewOrgX / CurZoom;
            const float sy = -hy / CurZoom + ViewOrgY / CurZoom;
            Inp.TanbuPosX = sx - Disp.ViewOffsetX;
            Inp.TanbuPosY = sy - Disp.ViewOffsetY;
            ShowHitCursor(MainPict, "TanbuHit.cur");
        }
    };

    // HitMark names the nearest mark however far it is. The cursor appears only under a distance
    // of 1000.
    auto symbolTest = [&]() {
        float best = 100000.0f;
        Inp.HitMark = {-1, -1};
        for (const MarkRec& m : Disp.MarkList) {
            const float d = Manhattan(px, py, CurZoom * m.X - ViewOrgX, -(CurZoom * m.Y - ViewOrgY));
            if (d < best) {
                best = d;
                Inp.HitMark = {m.MainIdx, m.ElemIdx};
            }
        }
        if (best < 1000.0f)
            ShowHitCursor(MainPict, "FugoHit.cur");
    };

    // Mode 1 takes the surface x of the captured point nearest in x, with y from the pointer; any
    // other mode does the same for y. Example: points at surface x 100 and 180 with the pointer at
    // x 170 give SameXYPosX 180.
    auto alignTest = [&](int mode) {
        float best = 1000000.0f;
        const float r = BaseZoom / CurZoom;
        for (int i = 0; i < Inp.InpStep && i < kInpPoints; ++i) {
            const PointRec& p = Inp.InpPoints[i];
            if (mode == 1) {
                const float sx = p.X * r + Disp.ViewOffsetX;
                if (std::fabs(sx - x) < best) {
                    best = std::fabs(sx - x);
                    Inp.SameXYPosX = sx;
                }
            } else {
                const float sy = p.Y * r + Disp.ViewOffsetY;
                if (std::fabs(sy - y) < best) {
                    best = std::fabs(sy - y);
                    Inp.SameXYPosY = sy;
                }
            }
        }
        if (mode == 1)
            Inp.SameXYPosY = y;
        else
            Inp.SameXYPosX = x;
    };

    // The hover test of the tool.
    static const QList<int> kLinePickKinds{6, 8, 10, 13, 15, 16, 19, 21, 23, 28, 32, 33,
                                           35, 36, 38, 49, 51, 56, 60, 62, 63, 64, 65};
    if (Inp.HitMode == 0) {
        if (CurInputKind == 5) {
            if (Inp.SameXYMode == 0) {
                const PointRec f = Inp.InpPoints[0];
                const float fx = BaseZoom * f.X - ViewOrgX + panX;
                const float fy = -BaseZoom * f.Y + ViewOrgY - panY;
                const float d = Manhattan(px, py, fx, fy);
                // A gap under 75 with too few points changes neither FirstPointHit nor the cursor.
                if (d < 75.0f && Inp.InpStep > 2) {
                    Inp.FirstPointHit = 1;
                    ShowHitCursor(MainPict, "HitSameFirstPoint.cur");
                } else if (d >= 75.0f) {
                    MainPict->setMousePointer(2);
                    Inp.FirstPointHit = 0;
                }
            } else {
                alignTest(Inp.SameXYMode);
            }
        } else if (ShiftDown == 1) {
            lineTest("LineHit2.cur");
        } else if (IsTanbuSnap() == 1) {
            endSnap();
        }
    } else if (Inp.HitMode == 1) {
        // The listed kinds pick lines on hover whether or not Shift is down; other kinds pick them
        // only with Shift.
        if (kLinePickKinds.contains(CurInputKind))
            lineTest("LineHit.cur");
        else if (ShiftDown == 1)
            lineTest("LineHit2.cur");
    } else if (Inp.HitMode == 5) {
        symbolTest();
    }

    // The tracker of the tool.
    const InputKindTool& tool = InputKindOf(CurInputKind);
    // Checked only after a point was taken. Each failing check returns from the whole handler, so
    // the tracker does not run, and the step goes back to 0.
    if (tool.ItemCheck && Inp.InpStep > 0) {
        const QString itemMsg = QStringLiteral("｢配置時に項目色セット｣がONの場合は、先に項目を選択してください。");
        auto refuse = [this](const QString& text, int box) {
            Msg(text, kConfirmTitle, MsgButtons::Ok);
            if (box >= 0)
                InpTx[box]->setFocus();
            Inp.InpStep = 0;
        };
        // True when the item box of that frame is checked and no set is chosen (CurSetNo -1).
        auto setMissing = [this](int box) { return HaitiSetCh[box]->isChecked() && CurSetNo == -1; };
        // A box the input stores, or shapes by, that holds a text it does not take.
        auto refused = [this](int box) {
            // True, with the step back to 0, when CheckPanelBox rejects the box.
            if (CheckPanelBox(box))
                return false;
            Inp.InpStep = 0;
            return true;
        };
        // The B and D of the rectangle tools.
        auto sidesRefused = [&](int b, int d) { return refused(b) || refused(d); };
        const QString hMsg = QStringLiteral("Hを入力してください。");
        if (Shown(SyoriFrame[6])) {
            if (Shown(CmdFrame[5]) && Shown(InpTx[23])) {
                if (InpTx[23]->text().isEmpty())
                    return refuse(hMsg, 23);
                if (refused(23))
                    return;
            }
            if (setMissing(2))
                return refuse(itemMsg, -1);
        }
        if (Shown(SyoriFrame[2])) {
            if (setMissing(3))
                return refuse(itemMsg, -1);
            if ((CurInputKind == 14 || CurInputKind == 57) && sidesRefused(0, 1))
                return;
        }
        if (Shown(SyoriFrame[5])) {
            // Part code 6 needs no H in box 19.
            if (CurBuiCode != 6) {
                if (InpTx[19]->text().isEmpty())
                    return refuse(hMsg, 19);
                if (refused(19))
                    return;
            }
            if (setMissing(4))
                return refuse(itemMsg, -1);
        }
        if (Shown(SyoriFrame[10])) {
            if (InpTx[27]->text().isEmpty())
                return refuse(hMsg, 27);
            if (refused(27))
                return;
            if (setMissing(5))
                return refuse(itemMsg, -1);
            if (CurInputKind == 40 && sidesRefused(21, 22))
                return;
        }
        if (Shown(SyoriFrame[9]) && setMissing(6))
            return refuse(itemMsg, -1);
    }
    // The tracker of the tool runs only after every check above has passed.
    if (tool.MouseMove)
        tool.MouseMove(*this, button, shift, x, y);

    // The guide: the placement tools speak of the placement while copies wait.
    quint8 placeText = 0;
    // Guide 0 says nothing. Kind 4 with copies waiting gives 3 after command 84 and 2 otherwise,
    // and the listed kinds give 1.
    const bool filled = !Edit.CopyList.isEmpty();
    static const QList<int> kPlaceKinds{9, 11, 42, 59, 13, 16, 19, 21, 32, 58, 44, 46, 61, 30, 53};
    if (CurInputKind == 4 && filled)
        placeText = LastCmdNo == 84 ? 3 : 2;
    else if (kPlaceKinds.contains(CurInputKind) && filled)
        placeText = 1;
    ShowGuideText(placeText);
}

// --- Click -------------------------------------------------------------------------------

void SinInpForm::MainPict_MouseUp(int button, int shift, float x, float y)
{
    // Buttons are cleared on every release; only buttons 1 and 4 go on.
    Inp.MouseButtons = 0;
    if (button != 1 && button != 4)
        return;
    if (Inp.WinZoomOn == 1) {
        // The count is raised before capture, so from 0 the first release sets corner 1 and the
        // next sets corner 2.
        ++Inp.WinZoomCorner;
        CapturePoint(x, y);
        return;
    }
    if (CurInputKind == -1)
        return;
    // The step advances before the kind range check. Kinds outside 3 to 65 count the click but
    // have no handler, and a handler's CapturePoint reads slot InpStep - 1.
    ++Inp.InpStep;
    if (CurInputKind < 3 || CurInputKind > 65)
        return;
    const InputKindTool& tool = InputKindOf(CurInputKind);
    if (tool.MouseUp)
        tool.MouseUp(*this, button, shift, x, y);
}

} // namespace tv

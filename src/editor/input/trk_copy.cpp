// The copy and move drag trackers and their placing clicks.
#include "editor/input/trk_copy.h"

#include "editor/display/mainpict.h"
#include "editor/edit/commit.h"
#include "editor/edit/placement.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/cursors.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

#include <QLineEdit>

#include <array>

namespace tv {

namespace {

const QString kDot = QStringLiteral("･");
const QString kColon = QStringLiteral(":");

float Val(const QString& t) { return float(ReadNumber(t)); }

bool RecOk(int i) { return i >= 0 && i < MainDList.size(); }

PlaceView ViewOf(const SinInpForm& f) { return {BaseZoom / CurZoom, f.Disp.ViewOffsetX, f.Disp.ViewOffsetY}; }

// The preview entries of one drag: entry 0 the drag line, then the dragged shapes; never
// more than the buffer holds.
struct DragPreview {
    SinInpForm& f;
    PointRec B;
    PointRec E;
    float angle;
    int mirror;
    int count = 0;

    void add(PointRec a, PointRec b)
    {
        if (count >= kDragPreviewMax)
            return;
        f.Inp.PreviewX1[count] = a.X;
        f.Inp.PreviewY1[count] = a.Y;
        f.Inp.PreviewX2[count] = b.X;
        f.Inp.PreviewY2[count] = b.Y;
        ++count;
    }
    float dx() const { return f.Inp.PreviewX2[0] - f.Inp.PreviewX1[0]; }
    float dy() const { return f.Inp.PreviewY2[0] - f.Inp.PreviewY1[0]; }
    // A drawing point through the placement transform, in picture units.
    PointRec place(float x, float y) const
    {
        const PointRec s = f.ToSurface({x, y});
        PointRec out;
        TransformPlacePoint(B.X, B.Y, s.X, s.Y, out.X, out.Y, angle, E.X - B.X, E.Y - B.Y, mirror);
        return out;
    }
    // The edges of a vertex list pair ("･"-joined x and y lists).
    void addOutline(const QString& xList, const QString& yList)
    {
        const QStringList xs = SplitText(xList, kDot);
        const QStringList ys = SplitText(yList, kDot);
        const int n = int(qMin(xs.size(), ys.size()));
        for (int m = 0; m + 1 < n && count < kDragPreviewMax; ++m)
            add(place(Val(xs[m]), Val(ys[m])), place(Val(xs[m + 1]), Val(ys[m + 1])));
    }
};

// The base point of a drag on the screen: the stored numbers as read, held as singles there
// (the placements take every stored point to the screen the same way).
PointRec ScreenOf(const SinInpForm& f, const QString& x, const QString& y)
{
    const float r = BaseZoom / CurZoom;
    return {float(ReadNumber(x) * double(r) + double(f.Disp.ViewOffsetX)),
            float(ReadNumber(y) * double(r) + double(f.Disp.ViewOffsetY))};
}

// "x:y" on the screen.
PointRec ScreenOf(const SinInpForm& f, const QString& text)
{
    const QStringList p = SplitText(text, kColon);
    return ScreenOf(f, p.value(0), p.value(1));
}

DragPreview StartPreview(SinInpForm& f, PointRec b, float x, float y)
{
    DragPreview p{f, b, f.RubberEnd(b, {x, y}), Val(f.DegTx->text()), MirrorNo};
    p.add(p.B, p.E);
    return p;
}

QList<int> DraggedRooms(const SinInpForm& f)
{
    QList<int> rooms;
    for (const MarkRec& m : f.Edit.SelMarkList)
        if (m.MainIdx != -1 && RecOk(m.MainIdx))
            rooms.append(m.MainIdx);
    return rooms;
}

DragPreview BuildRoomPreview(SinInpForm& f, const QList<int>& rooms, float x, float y)
{
    const MainDRec& first = MainDList.at(rooms.first());
    DragPreview p = StartPreview(f, ScreenOf(f, first.Info[5], first.Info[6]), x, y);
    for (int i : rooms)
        p.addOutline(MainDList.at(i).Info[3], MainDList.at(i).Info[4]);
    return p;
}

// The whole-input end of Enter during a repeated placement.
void EndOnEnter(SinInpForm& f)
{
    if (f.Inp.EnterFinish != 1)
        return;
    f.ResetInput(0);
    f.Inp.InpStep = 0;
    f.SetMainPictProc(4);
    f.RedrawMainPict();
}

// The marker of a point drag: M is the drag end, strokes turned by angle and moved by M + shift.
void AddStrokes(DragPreview& p, const SegRec* strokes, int n, float angle, PointRec at)
{
    for (int i = 0; i < n; ++i) {
        const SegRec t = RotateLine(strokes[i].X1, strokes[i].Y1, strokes[i].X2, strokes[i].Y2, angle + 360.0f);
        p.add({t.X1 + at.X, t.Y1 + at.Y}, {t.X2 + at.X, t.Y2 + at.Y});
    }
}

// The pointer-move handlers of the kinds the copy drag runs in, kept to run while the copy
// set is empty.
std::array<void (*)(SinInpForm&, int, int, float, float), kInputKindCount> g_ownMove{};

void CopyMove(SinInpForm& f, int button, int shift, float x, float y)
{
    const int kind = CurInputKind;
    if (f.Edit.CopyList.isEmpty()) {
        if (kind >= 0 && kind < kInputKindCount && g_ownMove[kind])
            g_ownMove[kind](f, button, shift, x, y);
        return;
    }
    // A second click before the placing move (a double click) places one copy: past the
    // placing step the drag would place nothing and no longer end on Enter.
    const int placing = kind == 33 ? 3 : 2;
    if (f.Inp.InpStep > placing)
        f.Inp.InpStep = placing;
    switch (kind) {
    case 4: TrackCopyKukaku(f, x, y); break;
    case 9: case 11: case 42: case 59: TrackCopyAreas(f, x, y); break;
    case 13: case 16: case 19: case 21: case 32: case 58: case 33: TrackCopyLines(f, x, y); break;
    case 44: case 46: case 61: TrackCopyKasyo(f, x, y); break;
    case 30: case 53: TrackCopyDots(f, x, y); break;
    default: break;
    }
}

// The placing click of a kind whose own click takes no point: the point is taken while
// copies wait, so the placement lands where the user clicked.
void CopyClick(SinInpForm& f, int, int, float x, float y)
{
    if (!f.Edit.CopyList.isEmpty())
        f.CapturePoint(x, y);
}

} // namespace

void RegisterCopyTrackers()
{
    auto& t = InputKindTable();
    for (int k : {4, 9, 11, 42, 59, 13, 16, 19, 21, 32, 58, 33, 44, 46, 61, 30, 53}) {
        if (t[k].MouseMove == CopyMove)
            continue;
        g_ownMove[k] = t[k].MouseMove;
        t[k].MouseMove = CopyMove;
    }
    for (int k : {44, 59, 61})
        if (!t[k].MouseUp)
            t[k].MouseUp = CopyClick;
}

void TrackCopyKukaku(SinInpForm& f, float x, float y)
{
    const QList<int> rooms = DraggedRooms(f);
    if (rooms.isEmpty())
        return;
    // Copy or move as the label that started the drag asked, whatever was clicked since.
    const int cmd = f.Edit.KukakuPlaceCmd != -1 ? f.Edit.KukakuPlaceCmd : LastCmdNo;
    if (f.Inp.InpStep == 1) {
        if (cmd == 69 || cmd == 84) {
            f.MainPict->MouseIcon = LoadTreeCursor(cmd == 69 ? QStringLiteral("copy.cur")
                                                             : QStringLiteral("Move.cur"));
            f.MainPict->setMousePointer(99);
        }
        f.ErasePreviewLines(f.Inp.DrawnCount);
        const DragPreview p = BuildRoomPreview(f, rooms, x, y);
        f.DrawPreviewLines(p.count);
        return;
    }
    if (f.Inp.InpStep != 2)
        return;
    const DragPreview p = BuildRoomPreview(f, rooms, x, y);
    const int copy = cmd == 69 ? 1 : 0;
    const PlaceView view = ViewOf(f);
    // Every compartment must land within the range of the store, or none is placed.
    if (!KukakuPlacementsFit(rooms, p.dx(), p.dy(), p.B.X, p.B.Y, MirrorNo, p.angle, view)) {
        RefuseCoordsOutOfRange();
        f.SelectInputKind(4, 0);
        return;
    }
    PushUndo();
    int refused = 0;
    for (int i : rooms)
        PlaceCopyKukaku(CurZumenNo, i, p.dx(), p.dy(), p.B.X, p.B.Y, copy, MirrorNo, p.angle, refused, view);
    if (refused > 0)
        Msg(QStringLiteral("区画が重なった要素は処理していません。"), kConfirmTitle, MsgButtons::Ok);
    f.SelectInputKind(4, 0);
}

void TrackCopyAreas(SinInpForm& f, float x, float y)
{
    QList<CopyRec> dragged;
    for (const CopyRec& c : f.Edit.CopyList)
        if (c.MainIdx != -1)
            dragged.append(c);
    if (dragged.isEmpty())
        return;
    const int step = f.Inp.InpStep;
    if (step != 1 && step != 2)
        return;
    f.ErasePreviewLines(f.Inp.DrawnCount);
    f.Inp.PreviewColor = 0x00FF00;
    DragPreview p = StartPreview(f, ScreenOf(f, dragged.first().Elem.LabelPos), x, y);
    for (const CopyRec& c : dragged) {
        const QStringList xy = SplitText(c.Elem.Coords, kColon);
        if (xy.size() >= 2)
            p.addOutline(xy[0], xy[1]);
    }
    f.DrawPreviewLines(p.count);
    if (step == 1) {
        EndOnEnter(f);
        return;
    }
    PlaceCopyAreas(dragged, p.dx(), p.dy(), p.B.X, p.B.Y, p.angle, MirrorNo, ViewOf(f));
    f.Inp.InpStep = 1;
    f.Inp.DrawnCount = 0;
    f.RedrawMainPict();
    f.BuildPickList();
}

void TrackCopyLines(SinInpForm& f, float x, float y)
{
    const QList<CopyRec>& list = f.Edit.CopyList;
    if (list.isEmpty())
        return;
    const int P = CurInputKind == 33 ? 3 : 2;
    const int step = f.Inp.InpStep;
    if (step != P - 1 && step != P)
        return;
    if (step == P - 1)
        f.Inp.HitMode = 0;
    f.ErasePreviewLines(f.Inp.DrawnCount);
    const QStringList first = SplitText(list.first().Elem.Coords, kDot);
    DragPreview p = StartPreview(f, ScreenOf(f, first.value(0), first.value(1)), x, y);
    if (step == P) {
        const PointRec c = f.ToSurface(f.Inp.LastCapPoint);
        f.Inp.PreviewX2[0] = c.X;
        f.Inp.PreviewY2[0] = c.Y;
        p.E = c;
    }
    for (const CopyRec& c : list) {
        const QStringList e = SplitText(c.Elem.Coords, kDot);
        if (e.size() < 4)
            continue;
        p.add(p.place(Val(e[0]), Val(e[1])), p.place(Val(e[2]), Val(e[3])));
    }
    f.DrawPreviewLines(p.count);
    if (step == P - 1) {
        EndOnEnter(f);
        return;
    }
    PlaceCopyLines(list, p.dx(), p.dy(), p.B.X, p.B.Y, p.angle, MirrorNo, ViewOf(f));
    f.Inp.InpStep = P - 1;
    f.Inp.DrawnCount = 0;
    f.RedrawMainPict();
}

void TrackCopyKasyo(SinInpForm& f, float x, float y)
{
    const QList<CopyRec>& list = f.Edit.CopyList;
    if (list.isEmpty())
        return;
    const int step = f.Inp.InpStep;
    if (step != 1 && step != 2)
        return;
    if (step == 1)
        f.Inp.HitMode = 0;
    f.ErasePreviewLines(f.Inp.DrawnCount);
    DragPreview p = StartPreview(f, ScreenOf(f, list.first().Elem.Coords), x, y);
    const PointRec M = p.E;
    if (step == 2) {
        const PointRec c = f.ToSurface(f.Inp.LastCapPoint);
        f.Inp.PreviewX2[0] = c.X;
        f.Inp.PreviewY2[0] = c.Y;
    }
    const float z = CurZoom;
    const SegRec arrow[] = {{0, 0, 300 / z, 0}, {0, 0, 50 / z, 50 / z}, {0, 0, 50 / z, -50 / z}};
    AddStrokes(p, arrow, 3, float(RotateStep * 45), M);
    f.DrawPreviewLines(4);
    if (step == 1) {
        EndOnEnter(f);
        return;
    }
    PlaceCopyKasyo(list, p.dx(), p.dy(), RotateStep, ViewOf(f));
    f.Inp.InpStep = 1;
    f.RedrawMainPict();
}

void TrackCopyDots(SinInpForm& f, float x, float y)
{
    const QList<CopyRec>& list = f.Edit.CopyList;
    if (list.isEmpty())
        return;
    const int step = f.Inp.InpStep;
    if (step != 1 && step != 2)
        return;
    f.ErasePreviewLines(f.Inp.DrawnCount);
    DragPreview p = StartPreview(f, ScreenOf(f, list.first().Elem.Coords), x, y);
    const float a = GetSnapAngle(p.B.X, p.B.Y, x, y, p.angle);
    const PointRec M = p.E;
    if (step == 2) {
        const PointRec c = f.ToSurface(f.Inp.LastCapPoint);
        f.Inp.PreviewX2[0] = c.X;
        f.Inp.PreviewY2[0] = c.Y;
    }
    const float h = 250.0f / CurZoom;
    const SegRec square[] = {{-h, -h, h, -h}, {h, -h, h, h}, {h, h, -h, h}, {-h, h, -h, -h}};
    const int n = (CurBuiCode == 8 || CurBuiCode == 12) ? int(list.size()) : 1;
    for (int k = 0; k < n; ++k) {
        const PointRec pk = ScreenOf(f, list[k].Elem.Coords);
        AddStrokes(p, square, 4, a, {M.X + pk.X - p.B.X, M.Y + pk.Y - p.B.Y});
    }
    f.DrawPreviewLines(p.count);
    if (step == 1)
        return;
    PlaceCopyDots(list, p.dx(), p.dy(), ViewOf(f));
    f.Inp.InpStep = 1;
    f.RedrawMainPict();
}

} // namespace tv

// Auxiliary lines, the scale, point elements, beam casings, part lines and partition lines.
#include "editor/display/paintcache.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"

#include "store/geometry.h"
#include "store/queries.h"

namespace tv {

using namespace render;

namespace {

// One stroke of a point marker (drawing units), selected or by its colour codes.
void DrawMarkerStroke(Renderer& r, float x1, float y1, float x2, float y2)
{
    // The stroke is also left in ctx.SegX1 to SegY2 in drawing units. A selected marker is drawn
    // plain in HoverColor, any other marker by its colour codes, both at ctx.PenWidth.
    r.pic.DrawWidth = r.ctx.PenWidth;
    r.ctx.SegX1 = x1;
    r.ctx.SegY1 = y1;
    r.ctx.SegX2 = x2;
    r.ctx.SegY2 = y2;
    const double vx1 = r.ViewX(x1), vy1 = r.ViewY(y1), vx2 = r.ViewX(x2), vy2 = r.ViewY(y2);
    if (r.ctx.Selected)
        r.pic.Line(vx1, vy1, vx2, vy2, HoverColor);
    else
        DrawCodedSegment(r, vx1, vy1, vx2, vy2, r.ctx.ColorCodes, r.ctx.PenWidth);
}

// Draws an octagon of width s around the label point. a = s/4 is half the length of each flat
// side, b = s/2 is the distance of each flat side from the centre, and the ninth corner repeats
// the first so that eight strokes close the shape. Example: s 5 puts the corners 1.25 and 2.5 off
// the centre.
void DrawColumnOctagon(Renderer& r, float s)
{
    const float px = r.ctx.LabelX;
    const float py = r.ctx.LabelY;
    const float a = s / 4;
    const float b = s / 2;
    const float corners[9][2] = {{px - a, py + b}, {px + a, py + b}, {px + b, py + a}, {px + b, py - a},
                                 {px + a, py - b}, {px - a, py - b}, {px - b, py - a}, {px - b, py + a},
                                 {px - a, py + b}};
    for (int k = 0; k < 8; ++k)
        DrawMarkerStroke(r, corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
}

void DrawCountArrow(Renderer& r, float angle)
{
    // A shaft of length 200/CurZoom and two barbs of 50/CurZoom, spread by ±w/2, all start at the
    // origin, so the tip sits on the label point; the marker gets shorter in drawing units as
    // CurZoom grows. Each stroke is rotated by the angle plus 360 and then moved to the label
    // point.
    const float l = 200.0f / CurZoom;
    const float w = 50.0f / CurZoom;
    const float strokes[3][4] = {{0, 0, l, 0}, {0, 0, w, w / 2}, {0, 0, w, -w / 2}};
    for (const auto& s : strokes) {
        const SegRec t = RotateLine(s[0], s[1], s[2], s[3], 360.0f + angle);
        DrawMarkerStroke(r, t.X1 + r.ctx.LabelX, t.Y1 + r.ctx.LabelY, t.X2 + r.ctx.LabelX, t.Y2 + r.ctx.LabelY);
    }
}

// Part and partition lines of the records the filter takes.
void DrawGroupLines(Renderer& r, int recordCode)
{
    // Draws every live, readable line of the drawn records coded recordCode, each with its length
    // label, a tick at its first end and its info text. The colour set comes from the item set of
    // the current part.
    DrawContext& c = r.ctx;
    const int part = CurBuiCode;
    const QString code = QString::number(recordCode);
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec) || !SameText(rec.BuiCode, code))
            continue;
        c.MainIdx = i;
        for (int j = 0; j < rec.Lines.size(); ++j) {
            const ElemRec& l = rec.Lines[j];
            if (!IsLive(l))
                continue;
            c.EdgeIdx = j;
            if (!KeptSegment(l.Coords, c.SegX1, c.SegY1, c.SegX2, c.SegY2))
                continue;
            int set = KeptSetNo(l.KoumokuList, part);
            // A missing item set (-1) becomes -2, the same code that sub lines and ceiling casings
            // use for the default line colour.
            if (set == -1)
                set = -2;
            c.ColorCodes = {set, -1};
            c.HasEntry = KeptBuiEntry(l.KoumokuList, part);
            DrawLineElem(r);
            DrawLengthLabel(r);
            c.TickX = c.SegX1;
            c.TickY = c.SegY1;
            DrawEndTick(r);
            // Cleared for each line, so the info text never shows set text left over from a
            // previous element.
            c.KoujyoSetText.clear();
            DrawLineInfoText(r);
        }
    }
}

} // namespace

void DrawSubLines(Renderer& r)
{
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        // Records before r.FirstRecord are skipped.
        if (i < r.FirstRecord)
            continue;
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec) || !SameText(rec.Name, QLatin1StringView("SubLine")))
            continue;
        for (int j = 0; j < rec.Lines.size(); ++j) {
            const ElemRec& l = rec.Lines[j];
            float x1, y1, x2, y2;
            if (!IsLive(l) || !KeptSegment(l.Coords, x1, y1, x2, y2))
                continue;
            const double vx1 = r.ViewX(x1), vy1 = r.ViewY(y1), vx2 = r.ViewX(x2), vy2 = r.ViewY(y2);
            // Selected sub lines are drawn plain in HoverColor, and the rest are styled with code
            // -2 at width 1.
            if (LineSelected(r, i, j))
                r.pic.Line(vx1, vy1, vx2, vy2, HoverColor);
            else
                DrawStyledSegment(r, vx1, vy1, vx2, vy2, -2, 1);
        }
    }
}

void DrawScaleLines(Renderer& r)
{
    DrawContext& c = r.ctx;
    r.pic.DrawWidth = c.PenWidth;
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec) || !SameText(rec.Name, QLatin1StringView("Scale")) || rec.Lines.isEmpty()
            || !IsLive(rec.Lines[0]))
            continue;
        c.MainIdx = i;
        float x1, y1, x2, y2;
        // The line is green unless it is selected. The label at Info[5], Info[6] is drawn even
        // when the segment cannot be read.
        if (KeptSegment(rec.Lines[0].Coords, x1, y1, x2, y2))
            r.pic.Line(r.ViewX(x1), r.ViewY(y1), r.ViewX(x2), r.ViewY(y2),
                       LineSelected(r, i, 0) ? HoverColor : MakeColour(0, 169, 86));
        c.LabelX = Num(rec.Info[5]);
        c.LabelY = Num(rec.Info[6]);
        c.ElemIdx = 0;
        DrawElementLabel(r);
    }
}

void DrawPointElements(Renderer& r)
{
    DrawContext& c = r.ctx;
    // Markers are drawn 7 pixels wide.
    c.PenWidth = 7;
    // s is the octagon width: CurScale 100 gives 500 / 100 = 5 drawing units, and without a scale
    // s is 0, so the octagon shrinks to the label point.
    const float s = CurScale != 0.0f ? 500.0f / CurScale : 0.0f;
    const int part = CurBuiCode;
    const QString code = QString::number(part);
    const auto ofPart = [&code](const ElemRec& d) { return SameText(d.BuiCode, code); };
    ForEachDrawnElem(c, &MainDRec::Dots, ofPart, [&](const ElemRec& d, int i, int j) {
        c.ElemIdx = j;
        ReadLabelPoint(d.Coords, c.LabelX, c.LabelY);
        c.ColorCodes = {KeptSetNo(d.KoumokuList, part), -1};
        c.Selected = MarkSelected(r, i, j);
        // Parts 8 and 12 get an octagon; other parts get an arrow turned 45 degrees for each step
        // of Section, so Section "2" gives 90.
        if (part == 8 || part == 12)
            DrawColumnOctagon(r, s);
        else
            DrawCountArrow(r, 45.0f * Num(d.Section));
        // The entry flag is read from the element's first tuple.
        c.HasEntry = KeptEntry(d.KoumokuList, 0);
        c.SelKind = 1;
        DrawElementLabel(r);
    });
}

void DrawCeilingBeamCasings(Renderer& r)
{
    DrawContext& c = r.ctx;
    c.SelKind = 2;
    // Background dashes in the default line colour, also on a drawing where no outline
    // was drawn before them to leave these codes.
    c.ColorCodes = {-2, -1};
    QList<float> xs;
    QList<float> ys;
    const auto isBeam = [](const ElemRec& a) {
        return SameText(a.BuiCode, QLatin1StringView("25"));
    };
    ForEachDrawnElem(c, &MainDRec::Areas, isBeam, [&](const ElemRec& a, int, int) {
        if (!KeptCorners(a.Coords, xs, ys))
            return;
        const qsizetype n = std::min(xs.size(), ys.size());
        // Sides run between consecutive corners and are numbered from 1 in EdgeNo; ElemIdx keeps
        // whatever value it already had.
        for (qsizetype k = 0; k + 1 < n; ++k) {
            c.EdgeNo = int(k) + 1;
            c.SegX1 = xs[k];
            c.SegY1 = ys[k];
            c.SegX2 = xs[k + 1];
            c.SegY2 = ys[k + 1];
            DrawPlainEdge(r);
        }
    });
}

void DrawBeamCasings(Renderer& r)
{
    DrawContext& c = r.ctx;
    const int part = CurBuiCode;
    const QString code = QString::number(part);
    QList<float> xs;
    QList<float> ys;
    const auto ofPart = [&code](const ElemRec& a) { return AreaShownInPart(a, code); };
    ForEachDrawnElem(c, &MainDRec::Areas, ofPart, [&](const ElemRec& a, int, int j) {
        c.ElemIdx = j;
        const bool shape = KeptCorners(a.Coords, xs, ys);
        ReadLabelPoint(a.LabelPos, c.LabelX, c.LabelY);
        c.SelKind = 2;
        // When the corners cannot be read, n is 0, so only the label is drawn.
        const qsizetype n = shape ? std::min(xs.size(), ys.size()) : 0;
        for (qsizetype k = 0; k + 1 < n; ++k) {
            SegRec side{xs[k], ys[k], xs[k + 1], ys[k + 1]};
            // Sides 1 and 3 are shifted by 1.0 toward the label point before they are drawn. A
            // closed rectangle listed as five corners has sides 0 to 3.
            if (k == 1 || k == 3)
                side = OffsetLineViewToPoint(side, PointRec{c.LabelX, c.LabelY}, 1.0f);
            c.EdgeIdx = int(k);
            c.EdgeNo = int(k) + 1;
            c.SegX1 = side.X1;
            c.SegY1 = side.Y1;
            c.SegX2 = side.X2;
            c.SegY2 = side.Y2;
            DrawEdge(r);
            DrawLengthLabel(r);
        }
        // The diagonals are no side: a picked side (kind 28) never lights them up.
        c.EdgeNo = 0;
        c.EdgeIdx = -1;
        // The diagonals 0–2 and 1–3 are drawn only when there are at least four corners.
        if (n >= 4) {
            c.SegX1 = xs[0];
            c.SegY1 = ys[0];
            c.SegX2 = xs[2];
            c.SegY2 = ys[2];
            DrawEdge(r);
            c.SegX1 = xs[1];
            c.SegY1 = ys[1];
            c.SegX2 = xs[3];
            c.SegY2 = ys[3];
            DrawEdge(r);
        }
        c.HasEntry = KeptEntry(a.KoumokuList, 0);
        DrawElementLabel(r);
    });
}

// The current part's code serves as the record code.
void DrawPartLines(Renderer& r) { DrawGroupLines(r, CurBuiCode); }

// Partition lines are the lines of the records coded 19.
void DrawPartitionLines(Renderer& r) { DrawGroupLines(r, 19); }

} // namespace tv

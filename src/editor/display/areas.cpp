// Compartments and their outlines, area elements and length lines.
#include "editor/display/paintcache.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"

#include "store/geometry.h"
#include "store/queries.h"

namespace tv {

using namespace render;

namespace {

// A record is a compartment when its name holds a ':' anywhere.
bool IsCompartment(const MainDRec& rec) { return rec.Name.contains(QLatin1Char(':')); }

// The draw helpers read the segment from the context, not from arguments.
void SetSegment(DrawContext& c, float x1, float y1, float x2, float y2)
{
    c.SegX1 = x1;
    c.SegY1 = y1;
    c.SegX2 = x2;
    c.SegY2 = y2;
}

// Draws n corners as n-1 sides between consecutive points, with no closing side back to the first.
// When the two lists differ in length, the shorter one decides.
void DrawAreaEdges(Renderer& r, const QList<float>& xs, const QList<float>& ys)
{
    const qsizetype n = std::min(xs.size(), ys.size());
    for (qsizetype k = 0; k + 1 < n; ++k) {
        r.ctx.EdgeIdx = int(k);
        SetSegment(r.ctx, xs[k], ys[k], xs[k + 1], ys[k + 1]);
        DrawEdge(r);
        DrawLengthLabel(r);
    }
}

// Shape 0 or 2 with at least four corners gets both diagonals, 0–2 and 1–3. Shape 1 with three or
// more corners gets lines from corner 0 to the middle of side 1–2 and from corner 1 to the middle
// of side 2–0. Any other shape gets nothing.
void DrawAreaShapeMarks(Renderer& r, const QList<float>& xs, const QList<float>& ys)
{
    const qsizetype n = std::min(xs.size(), ys.size());
    DrawContext& c = r.ctx;
    if ((c.ShapeNo == 0 || c.ShapeNo == 2) && n >= 4) {
        SetSegment(c, xs[0], ys[0], xs[2], ys[2]);
        DrawEdge(r);
        SetSegment(c, xs[1], ys[1], xs[3], ys[3]);
        DrawEdge(r);
    } else if (c.ShapeNo == 1 && n >= 3) {
        const PointRec m12 = GetMidPoint(xs[1], ys[1], xs[2], ys[2]);
        const PointRec m20 = GetMidPoint(xs[2], ys[2], xs[0], ys[0]);
        SetSegment(c, xs[0], ys[0], m12.X, m12.Y);
        DrawEdge(r);
        SetSegment(c, xs[1], ys[1], m20.X, m20.Y);
        DrawEdge(r);
    }
}

// The length lines of a record (line parts and part 6).
void DrawLengthLines(Renderer& r, const MainDRec& rec, bool trimCode, int threshold)
{
    DrawContext& c = r.ctx;
    const int part = CurBuiCode;
    const QString code = QString::number(part);
    for (int j = 0; j < rec.Lines.size(); ++j) {
        const ElemRec& l = rec.Lines[j];
        if (!IsLive(l))
            continue;
        // The current part number is compared as text. With trimCode, spaces around the line's
        // code are ignored, so " 6" matches part 6.
        if (!SameText(trimCode ? l.BuiCode.trimmed() : l.BuiCode, code))
            continue;
        c.EdgeIdx = j;
        // A line whose coordinates give no segment is skipped before anything of it is drawn.
        if (!KeptSegment(l.Coords, c.SegX1, c.SegY1, c.SegX2, c.SegY2))
            continue;
        c.ColorCodes = {KeptSetNo(l.KoumokuList, part), -1};
        c.HasEntry = KeptBuiEntry(l.KoumokuList, part);
        DrawLineElem(r);
        DrawLengthLabel(r);
        // The start tick is drawn only when the tick point in force differs from this line's end
        // in both x and y. The end tick is drawn every time.
        if (c.TickX != c.SegX2 && c.TickY != c.SegY2) {
            c.TickX = c.SegX1;
            c.TickY = c.SegY1;
            DrawEndTick(r);
        }
        c.TickX = c.SegX2;
        c.TickY = c.SegY2;
        DrawEndTick(r);
        // The threshold is passed through unchanged: 11 for compartment length lines, 9 for part
        // 6.
        SetKoujyoTarget(r, l.KoujyoSetNo, threshold);
        DrawLineInfoText(r);
    }
}

} // namespace

void DrawKukakuTab(Renderer& r)
{
    DrawContext& c = r.ctx;
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        // Only compartment tabs skip the records before r.FirstRecord.
        if (i < r.FirstRecord)
            continue;
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec) || !IsCompartment(rec))
            continue;
        c.MainIdx = i;
        c.ElemIdx = 0;
        // Info fields 5 and 6 hold the label point; fields 3 and 4 hold the outline's x and y
        // lists.
        c.LabelX = Num(rec.Info[5]);
        c.LabelY = Num(rec.Info[6]);
        const QList<float> xs = KeptNumbers(rec.Info[3]);
        const QList<float> ys = KeptNumbers(rec.Info[4]);
        const qsizetype n = std::min(xs.size(), ys.size());
        for (qsizetype k = 0; k + 1 < n; ++k) {
            c.EdgeIdx = int(k);
            SetSegment(c, xs[k], ys[k], xs[k + 1], ys[k + 1]);
            c.ColorCodes = {-2, -1};
            DrawEdge(r);
            DrawLengthLabel(r);
            // Each side ticks only its start, so every corner but the last gets one tick.
            c.TickX = c.SegX1;
            c.TickY = c.SegY1;
            DrawEndTick(r);
        }
        DrawElementLabel(r);
    }
}

void DrawRinkakuLines(Renderer& r)
{
    DrawContext& c = r.ctx;
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        // Only compartments whose part code reads as -1, and within them only lines whose code is
        // exactly "-1" (not trimmed), draw an outline.
        if (!IsDrawn(rec) || !IsCompartment(rec) || Num(rec.BuiCode) != -1.0f)
            continue;
        c.MainIdx = i;
        for (int j = 0; j < rec.Lines.size(); ++j) {
            const ElemRec& l = rec.Lines[j];
            if (!IsLive(l) || l.BuiCode != QLatin1String("-1"))
                continue;
            c.EdgeIdx = j;
            if (!KeptSegment(l.Coords, c.SegX1, c.SegY1, c.SegX2, c.SegY2))
                continue;
            c.ColorCodes = {-2, -1};
            // Part 25 draws outlines with the plain edge.
            if (CurBuiCode == 25)
                DrawPlainEdge(r);
            else
                DrawEdge(r);
            DrawLengthLabel(r);
            c.TickX = c.SegX1;
            c.TickY = c.SegY1;
            DrawEndTick(r);
        }
    }
}

void DrawAreaElems(Renderer& r)
{
    DrawContext& c = r.ctx;
    const int part = CurBuiCode;
    const QString code = QString::number(part);
    // Kept across elements; KeptCorners refills them for each one.
    QList<float> xs;
    QList<float> ys;
    const auto ofPart = [&code](const ElemRec& a) { return AreaShownInPart(a, code); };
    ForEachDrawnElem(c, &MainDRec::Areas, ofPart, [&](const ElemRec& a, int, int j) {
        c.ElemIdx = j;
        c.ColorCodes = {KeptSetNo(a.KoumokuList, part), -1};
        // Sides and inner marks need readable corners, but the label point is read either way.
        const bool shape = KeptCorners(a.Coords, xs, ys);
        ReadLabelPoint(a.LabelPos, c.LabelX, c.LabelY);
        c.SelKind = 1;
        if (shape)
            DrawAreaEdges(r, xs, ys);
        c.CoefText = a.Coef;
        c.ValueText = a.Value;
        c.ShapeNo = int(Num(a.Shape));
        // A Shape that is no number (empty or a word) gets no inner marks.
        bool shapeIsNumber = false;
        a.Shape.trimmed().toDouble(&shapeIsNumber);
        if (shape && shapeIsNumber)
            DrawAreaShapeMarks(r, xs, ys);
        c.HasEntry = KeptEntry(a.KoumokuList, 0);
        // Area elements always use threshold 11.
        SetKoujyoTarget(r, a.KoujyoSetNo, 11);
        DrawElementLabel(r);
    });
}

void DrawNagasaLines(Renderer& r)
{
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec) || !IsCompartment(rec))
            continue;
        r.ctx.MainIdx = i;
        DrawLengthLines(r, rec, true, 11);
    }
}

void DrawBui6Lines(Renderer& r)
{
    const QString name = QString::number(CurBuiCode);
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        // Records named after the current part number, e.g. "6" for part 6, rather than
        // compartments.
        if (!IsDrawn(rec) || !SameText(rec.Name, name))
            continue;
        r.ctx.MainIdx = i;
        DrawLengthLines(r, rec, false, 9);
    }
}

} // namespace tv

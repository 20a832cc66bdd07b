// The segment-level steps: an edge or line in its item colour or the selection colour,
// the "●" mark of an addition row, the length label and the end tick.
#include "editor/display/paintcache.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"

#include "store/geometry.h"
#include "store/queries.h"

namespace tv {

using namespace render;

namespace {

// Endpoints go from drawing units to the picture. A selected segment is solid HoverColor at the
// current width, and any other goes by the context's colour codes.
void DrawSegmentLine(Renderer& r, bool selected)
{
    const double x1 = r.ViewX(r.ctx.SegX1);
    const double y1 = r.ViewY(r.ctx.SegY1);
    const double x2 = r.ViewX(r.ctx.SegX2);
    const double y2 = r.ViewY(r.ctx.SegY2);
    if (selected)
        r.pic.Line(x1, y1, x2, y2, HoverColor);
    else
        DrawCodedSegment(r, x1, y1, x2, y2, r.ctx.ColorCodes, r.ctx.PenWidth);
}

} // namespace

void DrawEdge(Renderer& r)
{
    DrawContext& c = r.ctx;
    r.pic.DrawWidth = c.PenWidth;
    bool selected = false;
    // SelKind chooses the selection rule. Kind 0 selects a whole record for input kinds 4 and 58,
    // or one edge for 56. Kind 1 selects by element, and kind 2 by area side.
    switch (c.SelKind) {
    case 0:
        if (r.env.CurCategory == 0) {
            if (CurInputKind == 4 || CurInputKind == 58)
                selected = MarkSelected(r, c.MainIdx, -1);
            else if (CurInputKind == 56)
                selected = LineSelected(r, c.MainIdx, c.EdgeIdx);
        }
        break;
    case 1:
        if (r.env.CurCategory == 1)
            selected = MarkSelected(r, c.MainIdx, c.ElemIdx);
        break;
    case 2:
        // The record and element indices are checked before the area is read. When the check
        // fails, no dot is drawn and the line keeps the earlier colour codes.
        if (r.env.CurCategory == 1 && c.MainIdx >= 0 && c.MainIdx < MainDList.size()
            && c.ElemIdx >= 0 && c.ElemIdx < MainDList.at(c.MainIdx).Areas.size()) {
            const ElemRec& e = MainDList.at(c.MainIdx).Areas[c.ElemIdx];
            // The side's colour comes from its own set number, with no second colour.
            c.ColorCodes = {KeptFindSetNo(e.KoumokuList, 25, c.EdgeNo), -1};
            if (CurInputKind == 28) {
                if (r.env.SelLineList)
                    for (const SelLineRec& s : *r.env.SelLineList)
                        if (s.MainIdx == c.MainIdx && s.ElemIdx == c.ElemIdx && s.EdgeNo == c.EdgeIdx)
                            selected = true;
            } else if (CurInputKind == 26 || CurInputKind == 27 || CurInputKind == 29) {
                selected = MarkSelected(r, c.MainIdx, c.ElemIdx);
            }
            // A side without a tuple of its own has no addition row.
            c.HasEntry = KeptEntry(e.KoumokuList, c.EdgeNo);
            // The dot is drawn before the line here, so the line paints over it; in DrawLineElem
            // the dot comes after.
            DrawKoujyoDot(r);
        }
        break;
    default:
        break;
    }
    DrawSegmentLine(r, selected);
}

void DrawLineElem(Renderer& r)
{
    r.pic.DrawWidth = r.ctx.PenWidth;
    DrawSegmentLine(r, LineSelected(r, r.ctx.MainIdx, r.ctx.EdgeIdx));
    DrawKoujyoDot(r);
}

void DrawPlainEdge(Renderer& r)
{
    r.pic.DrawWidth = r.ctx.PenWidth;
    DrawSegmentLine(r, false);
}

void DrawKoujyoDot(Renderer& r)
{
    // Only a HasEntry of exactly 1 draws the dot.
    if (r.ctx.HasEntry != 1)
        return;
    const double mx = (r.ViewX(r.ctx.SegX1) + r.ViewX(r.ctx.SegX2)) / 2;
    const double my = (r.ViewY(r.ctx.SegY1) + r.ViewY(r.ctx.SegY2)) / 2;
    const QString dot = QStringLiteral("●");
    r.pic.setFontSize(10);
    r.pic.setFontBold(true);
    r.pic.ForeColor = MakeColour(255, 153, 43);
    // The dot is centred on the midpoint using its measured size. Font size, weight and colour
    // stay changed for later prints.
    r.pic.CurrentX = mx - r.pic.TextWidth(dot) / 2;
    r.pic.CurrentY = my - r.pic.TextHeight(dot) / 2;
    r.pic.Print(dot);
}

void DrawLengthLabel(Renderer& r)
{
    if (!r.env.ZoomCh[ZoomChLineLength])
        return;
    const DrawContext& c = r.ctx;
    const double mx = (r.ViewX(c.SegX1) + r.ViewX(c.SegX2)) / 2;
    const double my = (r.ViewY(c.SegY1) + r.ViewY(c.SegY2)) / 2;
    const float d = GetDistance(c.SegX1, c.SegY1, c.SegX2, c.SegY2);
    // The length is drawing units times CurScale. A text of "0.00", as for a zero-length segment,
    // is not printed.
    const QString t = KeptMeter(d * CurScale, 0);
    if (t == QLatin1String("0.00"))
        return;
    r.pic.setFontSize(9);
    r.pic.setFontBold(false);
    r.pic.ForeColor = MakeColour(0, 0, 255);
    r.pic.CurrentX = mx;
    // The label starts at the midpoint and sits half a text height below it.
    r.pic.CurrentY = my + r.pic.TextHeight(t) / 2;
    r.pic.Print(t);
}

void DrawEndTick(Renderer& r)
{
    r.pic.DrawWidth = 2;
    // The tick is an X with arms of 25 / BaseZoom drawing units each way: BaseZoom 5 gives 5
    // units. The width of 2 stays set afterwards.
    const float s = 25.0f / BaseZoom;
    const float x = r.ctx.TickX;
    const float y = r.ctx.TickY;
    const Colour blue = MakeColour(0, 0, 255);
    r.pic.Line(r.ViewX(x - s), r.ViewY(y - s), r.ViewX(x + s), r.ViewY(y + s), blue);
    r.pic.Line(r.ViewX(x - s), r.ViewY(y + s), r.ViewX(x + s), r.ViewY(y - s), blue);
}

} // namespace tv

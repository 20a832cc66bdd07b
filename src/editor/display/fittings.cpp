// Fittings: the view of part 5 with every opening and its label, and the overlay of the
// openings on the views of the wall-like parts.
#include "editor/display/paintcache.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"

#include "store/tategu.h"

namespace tv {

using namespace render;

namespace {

const Colour kFloorLevel = MakeColour(0, 221, 0);
const Colour kRaised = MakeColour(0, 0, 255);

// A record is an opening when its BuiCode matches "5" under SameText; the fittings view and the
// overlay both treat every other record as background.
bool IsOpening(const MainDRec& rec) { return SameText(rec.BuiCode, QLatin1StringView("5")); }

// A size in metres: at most three decimals, no trailing zeros.
QString MetreText(float metres)
{
    // Trailing zeros, then a bare dot, are chopped only while a dot remains. Worked: 1.5 gives
    // "1.500" and then "1.5"; 2.0 gives "2.000" and then "2", dot included. An integer part such
    // as "100" keeps its zeros because the loop stops once the dot is gone.
    QString t = QString::number(double(metres), 'f', 3);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

double OverlayFontSize(float curZoom)
{
    // The base shrinks as the zoom grows, then steps up above two thresholds. At zoom 100 the base
    // is 2.8, returned as 7.0; at zoom 50 it is 5.6 × 1.75 = 9.8; at zoom 40 or less the base is
    // returned as it is.
    const double f = 4 * 0.7 * 100.0 / double(curZoom);
    if (curZoom > 90)
        return f * 2.5;
    if (curZoom > 40)
        return f * 1.75;
    return f;
}

// The height of an opening's sill above the floor, as its overlay shows it.
QString SillText(const QString& value, const QString&) { return QStringLiteral("+") + FormatMeter(Num(value), 2); }

void PrintCentred(Renderer& r, double mx, double y, const QString& text)
{
    // Centres the text on mx by the width in the surface's current font, so the font must be set
    // before this call; y is taken as the top as given.
    r.pic.CurrentX = mx - r.pic.TextWidth(text) / 2;
    r.pic.CurrentY = y;
    r.pic.Print(text);
}

} // namespace

void DrawFittingsView(Renderer& r)
{
    DrawContext& c = r.ctx;
    // Only records of the current drawing that IsDrawn accepts are painted. Openings paint their
    // first line and their label; any other record adds just its wall and group lines.
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec))
            continue;
        if (IsOpening(rec)) {
            // DrawElementLabel reads these: it labels record i, element 0, at the point stored in
            // Info[5] and Info[6].
            c.MainIdx = i;
            c.ElemIdx = 0;
            c.LabelX = Num(rec.Info[5]);
            c.LabelY = Num(rec.Info[6]);
            if (!rec.Lines.isEmpty() && IsLive(rec.Lines[0])) {
                const ElemRec& l = rec.Lines[0];
                float x1, y1, x2, y2;
                if (KeptSegment(l.Coords, x1, y1, x2, y2)) {
                    r.pic.DrawWidth = c.PenWidth;
                    // A selected opening takes HoverColor. Otherwise a line Value of zero gives
                    // the floor-level green and any other value gives the raised blue.
                    const Colour colour = MarkSelected(r, i, -1) ? HoverColor
                                          : Num(l.Value) == 0.0f  ? kFloorLevel
                                                                  : kRaised;
                    r.pic.Line(r.ViewX(x1), r.ViewY(y1), r.ViewX(x2), r.ViewY(y2), colour);
                }
            }
            DrawElementLabel(r);
            continue;
        }
        // Set once per record, since an opening's line leaves c.PenWidth as the surface width.
        r.pic.DrawWidth = 2;
        for (const ElemRec& l : rec.Lines) {
            if (!IsLive(l))
                continue;
            // Exact codes "-1" and "16" draw as plain grey lines, and "19" and "20" go through
            // DrawStyledSegment. Lines with any other code are skipped.
            const bool wall = l.BuiCode == QLatin1String("-1") || l.BuiCode == QLatin1String("16");
            const bool group = l.BuiCode == QLatin1String("19") || l.BuiCode == QLatin1String("20");
            float x1, y1, x2, y2;
            if ((!wall && !group) || !KeptSegment(l.Coords, x1, y1, x2, y2))
                continue;
            if (wall)
                r.pic.Line(r.ViewX(x1), r.ViewY(y1), r.ViewX(x2), r.ViewY(y2), MakeColour(177, 176, 176));
            else
                DrawStyledSegment(r, r.ViewX(x1), r.ViewY(y1), r.ViewX(x2), r.ViewY(y2), -1, 3);
        }
    }
}

void DrawFittingsOverlay(Renderer& r)
{
    const Colour text = MakeColour(242, 136, 47);
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsDrawn(rec) || !IsOpening(rec) || rec.Lines.isEmpty())
            continue;
        const ElemRec& l = rec.Lines[0];
        float x1, y1, x2, y2;
        if (!KeptSegment(l.Coords, x1, y1, x2, y2))
            continue;
        const bool floorLevel = Num(l.Value) == 0.0f;
        // Only the line depends on IsLive: the circle and texts below are still drawn for an
        // opening whose first line is not live.
        if (IsLive(l)) {
            r.pic.DrawWidth = 1;
            r.pic.Line(r.ViewX(x1), r.ViewY(y1), r.ViewX(x2), r.ViewY(y2), floorLevel ? kFloorLevel : kRaised);
        }
        const double mx = (r.ViewX(x1) + r.ViewX(x2)) / 2;
        const double my = (r.ViewY(y1) + r.ViewY(y2)) / 2;
        // The radius falls as the zoom grows, e.g. 2.0 at zoom 100 and 4.0 at zoom 50.
        r.pic.Circle(mx, my, 200.0 / double(CurZoom), floorLevel ? MakeColour(0, 255, 0) : kRaised);
        const QString sill = floorLevel ? QString() : KeptText(SillText, l.Value);
        // With ZoomChTateguInfo on, the key, the size as w×h in metres, and the sill of a raised
        // opening are stacked below the midpoint. Each is offset by a multiple of its own text
        // height. With the switch off, only the sill is printed.
        if (r.env.ZoomCh[ZoomChTateguInfo]) {
            r.pic.setFontSize(OverlayFontSize(CurZoom));
            r.pic.setFontBold(true);
            r.pic.ForeColor = text;
            const QString key = rec.Info[2];
            PrintCentred(r, mx, my + r.pic.TextHeight(key), key);
            float w = 0, h = 0, sillH = 0;
            QString sizeText;
            GetTateguSize(key, w, h, sizeText, sillH);
            const QString size = MetreText(w) + QStringLiteral("×") + MetreText(h);
            PrintCentred(r, mx, my + 2 * r.pic.TextHeight(size), size);
            if (!floorLevel)
                PrintCentred(r, mx, my + 3 * r.pic.TextHeight(sill), sill);
        } else if (!floorLevel) {
            r.pic.setFontSize(OverlayFontSize(CurZoom));
            r.pic.setFontBold(true);
            r.pic.ForeColor = text;
            PrintCentred(r, mx, my + 1.25 * r.pic.TextHeight(sill), sill);
        }
    }
}

} // namespace tv

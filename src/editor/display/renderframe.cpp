// The renderer's frame: the entry check, the working state, the dispatch by tab and part,
// the segment painters by colour code and line style, and the addition-row tests.
#include "editor/display/paintcache.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"

#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/parts.h"
#include "store/text.h"

#include <algorithm>
#include <cmath>

namespace tv {

using namespace render;

namespace render {

// Walks the text on "･": each of the first three numbers must be followed by a dot, and the fourth
// takes what is left up to any further dot. "1･2･3･4" gives 1, 2, 3, 4, while "1･2･3" fails at the
// third number and leaves the outputs untouched.
bool ReadSegment(const QString& coords, float& x1, float& y1, float& x2, float& y2)
{
    QStringView rest(coords);
    float v[4];
    for (int i = 0; i < 4; ++i) {
        const qsizetype at = rest.indexOf(kDot);
        if (at < 0 && i < 3)
            return false;
        v[i] = float(ReadNumber(at < 0 ? rest : rest.left(at)));
        rest = at < 0 ? QStringView() : rest.mid(at + 1);
    }
    x1 = v[0];
    y1 = v[1];
    x2 = v[2];
    y2 = v[3];
    return true;
}

bool ReadCorners(const QString& coords, QList<float>& xs, QList<float>& ys)
{
    // The lists are emptied first, so a text without ":" returns false with both lists empty.
    xs.clear();
    ys.clear();
    const qsizetype colon = coords.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    auto readList = [](QStringView list, QList<float>& out) {
        // A list with no "･" gives a single 0, whatever it holds: "5:7" reads as xs {0}, ys {0}.
        if (!list.contains(kDot)) {
            out.append(0.0f);
            return;
        }
        for (QStringView part : list.split(kDot))
            out.append(float(ReadNumber(part)));
    };
    readList(QStringView(coords).left(colon), xs);
    QStringView second = QStringView(coords).mid(colon + 1);
    const qsizetype colon2 = second.indexOf(QLatin1Char(':'));
    // Anything after a second ":" is not part of the y list.
    if (colon2 >= 0)
        second = second.left(colon2);
    readList(second, ys);
    return true;
}

bool LineSelected(const Renderer& r, int mainIdx, int elemIdx)
{
    // With no selection list nothing counts as selected; otherwise the list is scanned in full.
    if (!r.env.SelLineList)
        return false;
    for (const SelLineRec& s : *r.env.SelLineList)
        if (s.MainIdx == mainIdx && s.ElemIdx == elemIdx)
            return true;
    return false;
}

bool MarkSelected(const Renderer& r, int mainIdx, int elemIdx)
{
    if (!r.env.SelMarkList)
        return false;
    for (const MarkRec& s : *r.env.SelMarkList)
        if (s.MainIdx == mainIdx && (elemIdx == -1 || s.ElemIdx == elemIdx))
            return true;
    return false;
}

void SetKoujyoTarget(Renderer& r, const QString& koujyoSetNo, int threshold)
{
    // An empty set number is normalised to "-1", and the colours already held in the working state
    // are left as they are.
    if (koujyoSetNo.isEmpty() || koujyoSetNo == QLatin1String("-1")) {
        r.ctx.KoujyoSetText = QStringLiteral("-1");
        return;
    }
    r.ctx.KoujyoSetText = koujyoSetNo;
    const int n = int(std::lround(ReadNumber(koujyoSetNo)));
    // Numbers above threshold name a line-colour type and take its palette pair; the rest are a
    // palette number with no second colour. With threshold 9, "12" takes the pair of type 12 and
    // "3" gives {3, -1}.
    if (n > threshold)
        r.ctx.KoujyoColors = GetStyleColorPair(n);
    else
        r.ctx.KoujyoColors = {n, -1};
}

} // namespace render

bool PaletteColour(int k, Colour& out)
{
    // On false, out keeps its earlier value.
    if (k < 0 || k >= PaletteColors.size())
        return false;
    out = PaletteColors[k];
    return true;
}

std::array<int, 2> GetStyleColorPair(int style)
{
    if (style < 0 || style >= LineTypes.size())
        return {-1, -1};
    // A line-colour type is a comma list whose first two fields are palette numbers; a missing
    // field becomes -1, so "4" gives {4, -1}.
    const QStringList f = LineTypes[style].split(QLatin1Char(','));
    auto field = [&](int i) { return i < f.size() ? int(std::lround(ReadNumber(f[i]))) : -1; };
    return {field(0), field(1)};
}

quint8 HasKoujyoEntry(const QString& tuple)
{
    // A tuple needs both "･" and ":" to hold any row at all.
    if (!tuple.contains(kDot) || !tuple.contains(QLatin1Char(':')))
        return 0;
    const QStringList f = tuple.split(kDot);
    quint8 result = 0;
    // Fields 3 to 12 are the rows; a row's target is its text before the first ":". Any target
    // other than empty or "0" sets the result, and later rows cannot clear it.
    for (int i = 3; i <= 12 && i < f.size(); ++i) {
        const QString target = f[i].section(QLatin1Char(':'), 0, 0);
        if (!target.isEmpty() && target != QLatin1String("0"))
            result = 1;
    }
    return result;
}

quint8 HasBuiKoujyoEntry(const QStringList& list, int part)
{
    quint8 result = 0;
    for (const QString& tuple : list) {
        const QStringList f = tuple.split(kDot);
        bool ok = false;
        // Field 0 must read as the part number; tuples of other parts, or with no number there,
        // are skipped.
        if (f.isEmpty() || f[0].trimmed().toInt(&ok) != part || !ok)
            continue;
        for (int i = 3; i <= 12 && i < f.size(); ++i) {
            // Unlike HasKoujyoEntry, a target of "0" counts here.
            if (!f[i].section(QLatin1Char(':'), 0, 0).isEmpty()) {
                result = 1;
                break;
            }
        }
    }
    return result;
}

void DrawStyledSegment(Renderer& r, double x1, double y1, double x2, double y2, int style, int width)
{
    // Styles past the table draw nothing; styles below -2 also return, at the last branch.
    if (style > LineTypes.size() - 1)
        return;
    r.pic.DrawWidth = width;
    Colour a = 0;
    Colour b = 0;
    bool hasA = true;
    bool hasB = false;
    if (style == -2) {
        a = MakeColour(0, 0, 255);
    } else if (style == -1) {
        a = DefLineColor;
    } else if (style >= 0) {
        const std::array<int, 2> pair = GetStyleColorPair(style);
        hasA = PaletteColour(pair[0], a);
        hasB = PaletteColour(pair[1], b);
    } else {
        return;
    }
    const float length = GetDistance(float(x1), float(y1), float(x2), float(y2));
    // The run is cut into pieces of about 2 units. A length of 10 gives 5 pieces of 2, and a
    // length under 1 rounds to 0 and is drawn as one piece.
    int n = int(std::nearbyint(double(length) / 2.0));
    if (n <= 0)
        n = 1;
    const float dx = float((x2 - x1) / n);
    const float dy = float((y2 - y1) / n);
    // Only the pieces that can reach the picture are drawn: a segment running far past it
    // (a coordinate beyond all measure in a file) would otherwise be cut into so many
    // pieces that a repaint never ends. A piece keeps its place in the run, and so its
    // colour.
    double from = 0.0;
    double to = 1.0;
    // VisibleSpan's from and to are used as fractions of the run; when it returns false, none of
    // the segment is drawn.
    if (!r.pic.VisibleSpan(x1, y1, x2, y2, double(width) + 4.0, from, to))
        return;
    // One extra piece is kept on each side, clamped to 0..n. With n 100, from 0.25 and to 0.5,
    // pieces 24 to 50 are drawn.
    const int first = std::clamp(int(std::floor(from * n)) - 1, 0, n);
    const int last = std::clamp(int(std::ceil(to * n)) + 1, 0, n);
    // The start point is computed from the piece number rather than stepped to, so k keeps its
    // parity and each piece keeps its colour.
    float px = first == 0 ? float(x1) : float(x1 + (x2 - x1) * first / n);
    float py = first == 0 ? float(y1) : float(y1 + (y2 - y1) * first / n);
    for (int k = first; k < last; ++k) {
        const float nx = px + dx;
        const float ny = py + dy;
        // Even pieces take the first colour. Odd pieces take the second only for line-colour
        // types, so styles -2 and -1 leave gaps and draw as dashes.
        if (k % 2 == 0) {
            if (hasA)
                r.pic.Line(px, py, nx, ny, a);
        } else if (style >= 0 && hasB) {
            r.pic.Line(px, py, nx, ny, b);
        }
        px = nx;
        py = ny;
    }
}

void DrawCodedSegment(Renderer& r, double x1, double y1, double x2, double y2, const std::array<int, 2>& codes,
                      int width)
{
    const int c = codes[0];
    // Only codes[0] is read. Codes -3 and -1 draw solid at whatever DrawWidth the picture already
    // has, because width is passed on only to the dashed and typed paths.
    if (c == -3) {
        r.pic.Line(x1, y1, x2, y2, MakeColour(218, 0, 0));
    } else if (c == -2) {
        DrawStyledSegment(r, x1, y1, x2, y2, -1, width);
    } else if (c == -1) {
        r.pic.Line(x1, y1, x2, y2, MakeColour(155, 155, 159));
    } else if (c >= 10) {
        DrawStyledSegment(r, x1, y1, x2, y2, c, width);
    } else {
        // A palette number outside the palette has no colour: nothing is drawn.
        Colour colour = 0;
        if (PaletteColour(c, colour))
            r.pic.Line(x1, y1, x2, y2, colour);
    }
}

bool DrawElements(Renderer& r)
{
    const int category = r.env.CurCategory;
    // Category 2 is drawn with no scale set; every other category needs one.
    if (category != 2 && CurScale == 0.0f) {
        Msg(QStringLiteral("スケールがセットされていません。"), kConfirmTitle, MsgButtons::Ok);
        return false;
    }
    BeginPaintCache();
    // The working state is rebuilt, so nothing from an earlier repaint carries over. ViewFactor is
    // BaseZoom / CurZoom: BaseZoom 1 at CurZoom 2 gives 0.5.
    r.ctx = DrawContext{};
    r.ctx.ViewFactor = BaseZoom / CurZoom;
    r.ctx.PenWidth = 3;
    r.ctx.ColorCodes = {0, 0};

    // Category 0 always draws the auxiliary lines and category 2 only the scale lines. Category 1
    // goes on below, and any other category draws nothing but still returns true.
    switch (category) {
    case 0:
        r.ctx.SelKind = 0;
        DrawSubLines(r);
        DrawKukakuTab(r);
        return true;
    case 2:
        r.ctx.PenWidth = 2;
        DrawScaleLines(r);
        return true;
    case 1:
        break;
    default:
        return true;
    }

    // On category 1 the auxiliary lines are drawn only when their check box is ticked.
    if (r.env.ZoomCh[ZoomChSubLines])
        DrawSubLines(r);
    const int part = CurBuiCode;
    // Parts listed here are drawn by number alone and never reach the class switch below.
    switch (part) {
    case 0: case 2: case 39:
        DrawAreaElems(r);
        return true;
    case 5:
        r.ctx.SelKind = 2;
        r.ctx.PenWidth = 5;
        DrawFittingsView(r);
        return true;
    case 18:
        r.ctx.PenWidth = 5;
        DrawPartLines(r);
        return true;
    case 19: case 20: case 21:
        r.ctx.PenWidth = 5;
        DrawPartLines(r);
        DrawFittingsOverlay(r);
        return true;
    case 34: case 35: case 37:
        DrawPartitionLines(r);
        DrawFittingsOverlay(r);
        return true;
    case 36: case 38:
        DrawPartitionLines(r);
        return true;
    default:
        break;
    }
    // Other parts are drawn by their class. Class 4 and unknown classes add nothing beyond the
    // auxiliary lines.
    switch (GetBuiClass(qint16(part))) {
    case 0:
        DrawRinkakuLines(r);
        if (part == 24)
            DrawCeilingBeamCasings(r);
        DrawAreaElems(r);
        break;
    case 1:
        DrawNagasaLines(r);
        if (part == 14 || part == 16 || part == 22)
            DrawFittingsOverlay(r);
        break;
    case 2:
        DrawRinkakuLines(r);
        DrawBeamCasings(r);
        break;
    case 3:
        if (part != 8 && part != 12 && part != 27)
            DrawRinkakuLines(r);
        DrawPointElements(r);
        break;
    case 5:
        DrawBui6Lines(r);
        break;
    default:
        break;
    }
    return true;
}

} // namespace tv

// The cut and join of traced lines, the side deformation of a compartment, the run of
// connected lines and the move of a whole drawing: the routines over the store.
#include "editor/edit/lineedit.h"

#include "editor/edit/commit.h"
#include "editor/edit/placement.h"
#include "editor/edit/selection.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/text.h"

#include <cmath>
#include <utility>

namespace tv {

namespace {

const QString kDot = QStringLiteral("･");

// The four numbers of "x1･y1･x2･y2"; false when the text has fewer fields.
bool ReadSegment(const QString& coords, SegRec& s)
{
    const QStringList f = coords.split(kDot);
    if (f.size() < 4)
        return false;
    s = {float(ReadNumber(f[0])), float(ReadNumber(f[1])), float(ReadNumber(f[2])),
         float(ReadNumber(f[3]))};
    return true;
}

// Null when the entry names no record or no line, which covers deselected entries holding -1.
const ElemRec* LineOf(const QList<MainDRec>& data, const SelLineRec& e)
{
    if (e.MainIdx < 0 || e.MainIdx >= data.size())
        return nullptr;
    const QList<ElemRec>& lines = data.at(e.MainIdx).Lines;
    if (e.ElemIdx < 0 || e.ElemIdx >= lines.size())
        return nullptr;
    return &lines.at(e.ElemIdx);
}

} // namespace

// --- Cut and join ------------------------------------------------------------------------

bool CutLineAt(MainStore& data, int rec, int elem, const QString& zumenNo, PointRec p)
{
    if (rec < 0 || rec >= data.size())
        return false;
    MainDRec& r = data[rec];
    // The editor compares its status words and drawing numbers without regard to case.
    if (r.ZumenNo.compare(zumenNo, Qt::CaseInsensitive) != 0
        || r.Status.compare(kStatusAlive, Qt::CaseInsensitive) != 0 || elem < 0
        || elem >= r.Lines.size())
        return false;
    // Fields beyond the fourth (if any) are carried over unchanged into both halves.
    const QStringList f = r.Lines.at(elem).Coords.split(kDot);
    if (f.size() < 4)
        return false;
    // Example: "0･0･100･0" cut at (40, 0) keeps "0･0･40･0" at elem and appends "40･0･100･0".
    ElemRec half = r.Lines.at(elem);
    const QString px = SingleText(p.X);
    const QString py = SingleText(p.Y);
    r.Lines[elem].Coords = ReplaceTwoFieldsAndJoin(f, 2, px, 3, py, kDot);
    half.Coords = ReplaceTwoFieldsAndJoin(f, 0, px, 1, py, kDot);
    r.Lines.append(std::move(half));
    return true;
}

void MakeJoinedLine(const QList<MainDRec>& data, const QList<SelLineRec>& sel, QString& coords,
                    bool& ok)
{
    ok = false;
    if (sel.size() < 2)
        return;
    const ElemRec* la = LineOf(data, sel.at(0));
    const ElemRec* lb = LineOf(data, sel.at(1));
    SegRec a;
    SegRec b;
    if (!la || !lb || !ReadSegment(la->Coords, a) || !ReadSegment(lb->Coords, b))
        return;
    const float dA = GetAngle(a.X1, a.Y1, a.X2, a.Y2);
    float dB = 0.0f;
    bool held = false;
    SegRec joined;
    // The four end pairings are tried in order and a later match overwrites an earlier one. In
    // each, dB is b's direction leaving the shared end, so collinear lines give dB equal to dA.
    // Example: a (50,0)→(100,0), b (50,0)→(0,0) gives dA = angle (0,0)→(50,0)'s direction, dB
    // likewise, and a joined line (100,0)→(0,0).
    if (IsNearPoint(a.X1, a.Y1, b.X1, b.Y1, 10)) {
        dB = GetAngle(b.X2, b.Y2, b.X1, b.Y1);
        joined = {a.X2, a.Y2, b.X2, b.Y2};
        held = true;
    }
    if (IsNearPoint(a.X1, a.Y1, b.X2, b.Y2, 10)) {
        dB = GetAngle(b.X1, b.Y1, b.X2, b.Y2);
        joined = {a.X2, a.Y2, b.X1, b.Y1};
        held = true;
    }
    if (IsNearPoint(a.X2, a.Y2, b.X1, b.Y1, 10)) {
        dB = GetAngle(b.X1, b.Y1, b.X2, b.Y2);
        joined = {a.X1, a.Y1, b.X2, b.Y2};
        held = true;
    }
    if (IsNearPoint(a.X2, a.Y2, b.X2, b.Y2, 10)) {
        dB = GetAngle(b.X2, b.Y2, b.X1, b.Y1);
        joined = {a.X1, a.Y1, b.X1, b.Y1};
        held = true;
    }
    // coords is written even when ok ends up false.
    coords = SegmentText(joined.X1, joined.Y1, joined.X2, joined.Y2);
    ok = held && std::fabs(dA - dB) <= 0.11f;
}

// --- Compartment side deformation ----------------------------------------------------------

namespace {

// A point is in the band when it lies left of one guide and not left of the other.
bool InBand(const std::array<SegRec, 2>& g, float x, float y)
{
    return IsLeftOfLineXY(g[0].X1, g[0].Y1, g[0].X2, g[0].Y2, x, y)
           != IsLeftOfLineXY(g[1].X1, g[1].Y1, g[1].X2, g[1].Y2, x, y);
}

bool Meets(const SegRec& s, const SegRec& g)
{
    PointRec pt;
    return GetCrossPointOn(s.X1, s.Y1, s.X2, s.Y2, g.X1, g.Y1, g.X2, g.Y2, pt);
}

// 1 moves the first point, 4 the second, 2 both, -1 none.
int BandClass(const std::array<SegRec, 2>& g, const SegRec& s)
{
    // Both ends in the band move only when the segment crosses the diagonal from the first guide's
    // start to the second guide's end; one end inside moves just that end if the segment crosses
    // either guide.
    const bool in1 = InBand(g, s.X1, s.Y1);
    const bool in2 = InBand(g, s.X2, s.Y2);
    if (in1 && in2) {
        const SegRec diagonal{g[0].X1, g[0].Y1, g[1].X2, g[1].Y2};
        return Meets(s, diagonal) ? 2 : -1;
    }
    if (in1 != in2)
        return (Meets(s, g[0]) || Meets(s, g[1])) ? (in1 ? 1 : 4) : -1;
    return -1;
}

} // namespace

DeformResult DeformKukakuSide(MainStore& data, int rec, const std::array<SegRec, 2>& guide,
                              float dx, float dy, float curScale)
{
    if (rec < 0 || rec >= data.size())
        return DeformResult::Nothing;
    // Deformed aside, and written only when every coordinate fits.
    MainDRec r = data.at(rec);
    const QStringList xs = r.Info[3].split(kDot);
    const QStringList ys = r.Info[4].split(kDot);
    const int n = int(qMin(xs.size(), ys.size()));
    QStringList nx = xs;
    QStringList ny = ys;
    // Reads the original lists, so a vertex shared by two moving sides is set twice to the same
    // value rather than shifted twice.
    auto vx = [&](int k) { return float(ReadNumber(xs[k])); };
    auto vy = [&](int k) { return float(ReadNumber(ys[k])); };
    for (int k = 0; k + 1 < n; ++k) {
        const int c = BandClass(guide, {vx(k), vy(k), vx(k + 1), vy(k + 1)});
        if (c == 1 || c == 2) {
            nx[k] = SingleText(vx(k) + dx);
            ny[k] = SingleText(vy(k) + dy);
        }
        if (c == 4 || c == 2) {
            nx[k + 1] = SingleText(vx(k + 1) + dx);
            ny[k + 1] = SingleText(vy(k + 1) + dy);
        }
    }
    // The side check uses the new coordinates and ends the move at the first short side, before
    // anything is written.
    for (int k = 0; k + 1 < n; ++k) {
        const float len = GetDistance(float(ReadNumber(nx[k])), float(ReadNumber(ny[k])),
                                      float(ReadNumber(nx[k + 1])), float(ReadNumber(ny[k + 1])));
        if (len * curScale < 30.0f)
            return DeformResult::TooShort;
    }
    r.Info[3] = nx.join(kDot);
    r.Info[4] = ny.join(kDot);
    // Lines with fewer than four coordinates are skipped. Every readable line, moving or not, is
    // length-checked, and a short one is only marked "-1".
    for (ElemRec& e : r.Lines) {
        SegRec s;
        if (!ReadSegment(e.Coords, s))
            continue;
        const int c = BandClass(guide, s);
        SegRec m = s;
        if (c == 1 || c == 2) {
            m.X1 += dx;
            m.Y1 += dy;
        }
        if (c == 4 || c == 2) {
            m.X2 += dx;
            m.Y2 += dy;
        }
        if (GetDistance(m.X1, m.Y1, m.X2, m.Y2) * curScale < 20.0f) {
            e.Status = QStringLiteral("-1");
            continue;
        }
        if (c == -1)
            continue;
        QStringList f = e.Coords.split(kDot);
        if (c == 1 || c == 2) {
            f[0] = SingleText(m.X1);
            f[1] = SingleText(m.Y1);
        }
        if (c == 4 || c == 2) {
            f[2] = SingleText(m.X2);
            f[3] = SingleText(m.Y2);
        }
        e.Coords = f.join(kDot);
    }
    if (!RecordCoordsFit(r))
        return DeformResult::OutOfRange;
    // data is replaced only on Done; every other result leaves the stored record untouched.
    data[rec] = std::move(r);
    return DeformResult::Done;
}

// --- Continuous lines ----------------------------------------------------------------------

QList<int> RensenRun(const QList<MainDRec>& data, int rec, int start, int end, PointRec click,
                     const QString& buiCode)
{
    // start and end lead the list even when no walk is possible.
    QList<int> run{start, end};
    if (rec < 0 || rec >= data.size())
        return run;
    const QList<ElemRec>& lines = data.at(rec).Lines;
    auto qualifies = [&](int i) {
        return lines.at(i).Status == kElemLive && lines.at(i).BuiCode == buiCode;
    };
    SegRec s;
    if (start < 0 || start >= lines.size() || !ReadSegment(lines.at(start).Coords, s))
        return run;
    const float d1 = GetDistance(click.X, click.Y, s.X1, s.Y1);
    const float d2 = GetDistance(click.X, click.Y, s.X2, s.Y2);
    // The walk begins at the end of start that lies nearer the click.
    PointRec c = d1 < d2 ? PointRec{s.X1, s.Y1} : PointRec{s.X2, s.Y2};
    int cur = start;
    bool done = false;
    // One step per qualifying line bounds the walk; a run that never reaches end returns what it
    // has walked.
    for (int k = 0; k < lines.size(); ++k) {
        if (done || !qualifies(k))
            continue;
        bool found = false;
        PointRec next = c;
        // The lowest-index qualifying line touching the current point is taken; a line touching at
        // both ends takes its second match.
        for (int i = 0; i < lines.size(); ++i) {
            if (found || i == cur || !qualifies(i))
                continue;
            SegRec t;
            if (!ReadSegment(lines.at(i).Coords, t))
                continue;
            if (IsNearPoint(c.X, c.Y, t.X1, t.Y1, 20)) {
                next = {t.X2, t.Y2};
                cur = i;
                found = true;
            }
            if (IsNearPoint(c.X, c.Y, t.X2, t.Y2, 20)) {
                next = {t.X1, t.Y1};
                cur = i;
                found = true;
            }
        }
        // end is not appended again, since it already sits at position 1.
        if (found && cur != end) {
            run.append(cur);
            c = next;
        }
        if (cur == end)
            done = true;
    }
    return run;
}

// --- Whole-drawing move ----------------------------------------------------------------------

void ShiftZumenData(MainStore& data, const QString& zumenNo, float dx, float dy,
                    float curScale, float r, float offX, float offY)
{
    if (curScale == 0.0f || r == 0.0f)
        return;
    // The millimetres as picture units, which the shift turns back into drawing units.
    const float sx = dx / curScale * r;
    const float sy = dy / curScale * r;
    const PlaceView view{r, offX, offY};
    const QString colon = QStringLiteral(":");
    auto shift = [&](QString& text, const QString& sep, int mode) {
        text = ShiftCoordText(text, sep, sx, sy, mode, view);
    };
    for (int i : data.OfDrawing(zumenNo)) {
        // The drawing number and status are compared with case here, unlike CutLineAt.
        if (data.at(i).ZumenNo != zumenNo || data.at(i).Status != kStatusAlive)
            continue;
        MainDRec& rec = data[i];
        // Info[3] and Info[5] take mode 0 and Info[4] and Info[6] mode 1, matching the x and y
        // lists of the outline; element coordinates take 2 for lines, 3 for areas, and 4 for
        // colon-separated points.
        shift(rec.Info[3], kDot, 0);
        shift(rec.Info[4], kDot, 1);
        shift(rec.Info[5], QString(), 0);
        shift(rec.Info[6], QString(), 1);
        for (ElemRec& e : rec.Lines) {
            shift(e.Coords, kDot, 2);
            shift(e.LabelPos, colon, 4);
        }
        for (ElemRec& e : rec.Areas) {
            shift(e.Coords, kDot, 3);
            shift(e.LabelPos, colon, 4);
        }
        for (ElemRec& e : rec.Dots) {
            shift(e.Coords, colon, 4);
            shift(e.LabelPos, colon, 4);
        }
    }
}

} // namespace tv

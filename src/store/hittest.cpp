#include "store/hittest.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

#include <algorithm>

namespace tv {

namespace {

const QString kSep = QStringLiteral("･");

// How far the ray reaches to the right of the tested point.
constexpr float kRayLength = 10000;
// A crossing closer than this to an edge's end is a crossing at the vertex.
constexpr float kVertexBand = 0.1f;
// A label point this far away or farther never wins.
constexpr float kFarLabel = 100000;

float Entry(const QStringList& list, qsizetype i)
{
    return i < list.size() ? float(ReadNumber(list.at(i))) : 0.0f;
}

bool IsCompartmentOfOpenDrawing(const MainDRec& rec)
{
    return rec.ZumenNo == CurZumenNo && rec.Status == kStatusAlive
        && HasText(rec.Name, QStringLiteral(":"));
}

} // namespace

bool IsInPolygon(const PointRec& pt, const QString& xList, const QString& yList)
{
    const QStringList xs = SplitText(xList, kSep);
    if (xs.size() < 3)
        return false;
    const QStringList ys = SplitText(yList, kSep);

    const float rx1 = pt.X;
    const float ry = pt.Y;
    const float rx2 = pt.X + kRayLength;

    int down = 0;
    int up = 0;
    int downStart = 0;
    int downEnd = 0;
    int upStart = 0;
    int upEnd = 0;

    float ax = Entry(xs, 0);
    float ay = Entry(ys, 0);
    for (qsizetype i = 1; i < xs.size(); ++i) {
        const float bx = Entry(xs, i);
        const float by = Entry(ys, i);
        const float sx = ax;
        const float sy = ay;
        ax = bx;
        ay = by;
        if (sy == by)
            continue;  // horizontal edges never count
        if (!IsCrossing(rx1, ry, rx2, ry, sx, sy, bx, by))
            continue;
        const float ds = GetLineDistanceXY(rx1, ry, rx2, ry, sx, sy);
        const float de = GetLineDistanceXY(rx1, ry, rx2, ry, bx, by);
        const bool nearStart = ds < de;
        const float m = nearStart ? ds : de;
        const bool runsDown = by > sy;  // y grows: down the screen
        if (m >= kVertexBand) {
            ++(runsDown ? down : up);
        } else if (runsDown) {
            ++(nearStart ? downStart : downEnd);
        } else {
            ++(nearStart ? upStart : upEnd);
        }
    }
    const int w = up - down + std::max(upStart, upEnd) - std::max(downStart, downEnd);
    return w != 0;
}

bool FindKukakuAtPoint(const PointRec& pt, int& index)
{
    if (MainDList.isEmpty()) {
        Msg(QStringLiteral("入力には最低1個の区画が必要です。"), kConfirmTitle, MsgButtons::Ok);
        return false;
    }
    // A compartment whose label lies kFarLabel or more away is never chosen; the answer
    // is true only when one was chosen, so that a true answer always comes with its index.
    float best = kFarLabel;
    bool chosen = false;
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& rec = MainDList.at(i);
        if (!IsCompartmentOfOpenDrawing(rec))
            continue;
        if (!IsInPolygon(pt, rec.Info[3], rec.Info[4]))
            continue;
        const float lx = float(ReadNumber(rec.Info[5]));
        const float ly = float(ReadNumber(rec.Info[6]));
        const float d = GetDistance(pt.X, pt.Y, lx, ly);
        if (d < best) {
            best = d;
            index = int(i);
            chosen = true;
        }
    }
    return chosen;
}

bool IsClearOfBuiLines(const QList<PointRec>& pts, int recIndex, const QString& code)
{
    if (recIndex < 0 || recIndex >= MainDList.size())
        return true;
    const MainDRec& rec = MainDList.at(recIndex);
    if (!IsCompartmentOfOpenDrawing(rec))
        return true;
    for (const PointRec& p : pts) {
        for (const ElemRec& e : rec.Lines) {
            if (e.BuiCode != code)
                continue;
            const QStringList c = SplitText(e.Coords, kSep);
            if (c.size() < 4)
                continue;  // a line without its four coordinates is no line
            const float x1 = float(ReadNumber(c.at(0)));
            const float y1 = float(ReadNumber(c.at(1)));
            const float x2 = float(ReadNumber(c.at(2)));
            const float y2 = float(ReadNumber(c.at(3)));
            if (IsNearLine(x1, y1, x2, y2, p.X, p.Y, BaseZoom, 0.05f))
                return false;
        }
    }
    return true;
}

} // namespace tv

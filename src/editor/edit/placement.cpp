// The placement of copied and moved geometry into the element store.
#include "editor/edit/placement.h"

#include "editor/edit/commit.h"
#include "platform/core/messages.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/text.h"

#include <cmath>

namespace tv {

namespace {

// Separator between entries of a coordinate list, as in "x1･x2･x3", or between the four fields of
// a line.
const QString kDot = QStringLiteral("･");
const QString kColon = QStringLiteral(":");

// Record names, part codes, drawing numbers and status are matched through this without regard to
// letter case.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Reads a stored number (a double) and narrows it to the single precision the geometry helpers
// take.
float Val(const QString& t) { return float(ReadNumber(t)); }

// One drawing value shifted by d picture units through its screen position: the number read
// (a double) goes to the screen as a single, and comes back in single arithmetic.
QString ShiftOne(const QString& text, float r, float o, float d)
{
    // Example: text "10", r 2, o 5, d 4: s is 10 * 2 + 5 = 25, and n is (25 + 4) / 2 - 5 / 2 =
    // 14.5 - 2.5 = 12, so a shift of d picture units moves the drawing value by d / r.
    const float s = float(ReadNumber(text) * double(r) + double(o));
    const float n = (s + d) / r - o / r;
    return SingleText(n);
}

// Each entry is shifted on its own and the order is kept; an empty list gives an empty list.
QStringList ShiftList(const QStringList& list, float r, float o, float d)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString& t : list)
        out.append(ShiftOne(t, r, o, d));
    return out;
}

// Places drawing points through the transform of one drag.
struct Placer {
    // The view of the drag; its R and offsets carry drawing values to picture units and back.
    PlaceView v;
    // Handed on to TransformPlacePoint as its base point, its final offset and its turn in
    // degrees.
    float bx, by, dx, dy, angle;
    // Mirror variant as TransformPlacePoint reads it: 1 and 3 flip x, 2 and 3 flip y.
    int mirror;

    // The numbers read (doubles) go to the screen as singles; the placed point comes back
    // in single arithmetic.
    PointRec place(double x, double y) const
    {
        // Drawing to picture units: with R 2 and OffX 5, x 10 becomes 25.
        const float sx = float(x * double(v.R) + double(v.OffX));
        const float sy = float(y * double(v.R) + double(v.OffY));
        float tx = 0.0f;
        float ty = 0.0f;
        TransformPlacePoint(bx, by, sx, sy, tx, ty, angle, dx, dy, mirror);
        // Back to drawing units with the offset divided separately, in single arithmetic;
        // continuing the example with no mirror or turn and dx 4, tx 29 gives 29 / 2 - 5 / 2 = 12.
        return {tx / v.R - v.OffX / v.R, ty / v.R - v.OffY / v.R};
    }
    PointRec place(const QString& x, const QString& y) const { return place(ReadNumber(x), ReadNumber(y)); }
    // "x:y".
    QString point(const QString& text) const
    {
        // Fields after the second are dropped from the result; a text without a colon comes back
        // unchanged.
        const QStringList p = SplitText(text, kColon);
        if (p.size() < 2)
            return text;
        return PointText(place(p[0], p[1]));
    }
    // "x list:y list", entries joined by "･".
    QString area(const QString& text) const
    {
        const QStringList xy = SplitText(text, kColon);
        if (xy.size() < 2)
            return text;
        // The x list sets the count: a missing y entry is read from an empty text, and y entries
        // beyond the x list are dropped.
        const QStringList xs = SplitText(xy[0], kDot);
        const QStringList ys = SplitText(xy[1], kDot);
        QStringList nx, ny;
        for (int i = 0; i < xs.size(); ++i) {
            const PointRec p = place(xs[i], i < ys.size() ? ys[i] : QString());
            nx.append(SingleText(p.X));
            ny.append(SingleText(p.Y));
        }
        return nx.join(kDot) + kColon + ny.join(kDot);
    }
    // "x1･y1･x2･y2"; mid receives the midpoint of the placed ends.
    QString line(const QString& text, PointRec& mid) const
    {
        const QStringList f = SplitText(text, kDot);
        // A line without its four fields keeps its text and reports a zero midpoint, which the
        // compartment placement of lines skips.
        if (f.size() < 4) {
            mid = {};
            return text;
        }
        const PointRec a = place(f[0], f[1]);
        const PointRec b = place(f[2], f[3]);
        // The midpoint is taken from the written text read back, so it matches the stored, rounded
        // ends rather than the unrounded placed ones.
        const QString out = SegmentText(a.X, a.Y, b.X, b.Y);
        const QStringList n = SplitText(out, kDot);
        mid = GetMidPoint(Val(n[0]), Val(n[1]), Val(n[2]), Val(n[3]));
        return out;
    }
};

bool RecOk(int i) { return i >= 0 && i < MainDList.size(); }

QList<PointRec> Outline(const QString& xList, const QString& yList)
{
    // Vertices pair the two lists by position; the shorter list sets the count.
    const QStringList xs = SplitText(xList, kDot);
    const QStringList ys = SplitText(yList, kDot);
    QList<PointRec> v;
    for (int i = 0; i < qMin(xs.size(), ys.size()); ++i)
        v.append({Val(xs[i]), Val(ys[i])});
    return v;
}

// A new element of a record's list: the source with its coordinates replaced.
void AppendCopy(QList<ElemRec>& list, const ElemRec& src, const QString& coords, const QString& label)
{
    // Every other field of the source element (part code, status and the rest) is kept as it is.
    ElemRec e = src;
    e.Coords = coords;
    e.LabelPos = label;
    list.append(e);
}

// Name and part code of the record a copy set came from; the current part where the
// index no longer names a record of that part (checkPart: the record's part code must be
// the element's, as in the group records of areas and lines).
void SourceNameAndCode(const QList<CopyRec>& copies, QString& name, QString& code, bool checkPart)
{
    // Only the first copy names the source record; an empty set gives -1 and the fallback below.
    const int i = copies.isEmpty() ? -1 : copies.first().MainIdx;
    if (RecOk(i) && (!checkPart || MainDList.at(i).BuiCode == copies.first().Elem.BuiCode)) {
        name = MainDList.at(i).Name;
        code = MainDList.at(i).BuiCode;
    } else {
        // The element's own part names its group record (the current part for a point,
        // whose record is the part's group record).
        const QString own = copies.isEmpty() || !checkPart ? QString() : copies.first().Elem.BuiCode;
        // Example: in this branch with checkPart false the code is the current part, say 18, and
        // the name is GroupLineName(18), or "18" when that word is empty.
        code = own.isEmpty() ? QString::number(CurBuiCode) : own;
        const QString word = GroupLineName(code.toInt());
        name = word.isEmpty() ? code : word;
    }
}

// The last live record of the open drawing with the name and part code, or -1.
int FindNamedRecord(const QString& name, const QString& code)
{
    // The loop runs to the end, so of several matching records the one with the highest index
    // wins.
    int found = -1;
    for (int i : MainDList.OfDrawing(CurZumenNo)) {
        const MainDRec& r = MainDList.at(i);
        if (SameText(r.Status, kStatusAlive) && SameText(r.ZumenNo, CurZumenNo) && SameText(r.Name, name)
            && SameText(r.BuiCode, code))
            found = i;
    }
    return found;
}

void Confirm(const QString& text) { Msg(text, kConfirmTitle, MsgButtons::Ok); }

} // namespace

void TransformPlacePoint(float bx, float by, float px, float py, float& outX, float& outY, float angle,
                         float offX, float offY, int mirror)
{
    // Reflects p about b on one axis: b 5, p 7 gives d 2 and the result 3; b 5, p 3 gives 7; p
    // equal to b stays.
    auto flip = [](float b, float p) {
        const float d = std::fabs(b - p);
        return b < p ? b - d : b + d;
    };
    float mx = px;
    float my = py;
    // The mirror comes first, about the base, so the turn below acts on the mirrored point;
    // variant 0 and any value outside 1 to 3 leave the point as it is.
    if (mirror == 1 || mirror == 3)
        mx = flip(bx, px);
    if (mirror == 2 || mirror == 3)
        my = flip(by, py);
    // The turn is made in polar form about the base: the distance is kept and the angle grows by
    // angle, so the point stays on its circle around b.
    const float d = GetDistance(bx, by, mx, my);
    const float a = GetAngle(bx, by, mx, my);
    float turned = a + angle;
    const PointRec p = GetPolarPoint(bx, by, d, turned);
    // The drag offset comes last, so it moves the mirrored and turned point without changing the
    // centre of the turn.
    outX = p.X + offX;
    outY = p.Y + offY;
}

QString ShiftCoordText(const QString& coords, const QString& sep, float dx, float dy, int mode,
                       const PlaceView& view)
{
    if (coords.isEmpty())
        return QString();
    // Each number goes to picture units and back through ShiftOne with this ratio and the offset
    // of its own axis.
    const float r = view.R;
    switch (mode) {
    case 0:
    case 1: {
        const float o = mode == 0 ? view.OffX : view.OffY;
        const float d = mode == 0 ? dx : dy;
        if (sep.isEmpty())
            return ShiftOne(coords, r, o, d);
        return ShiftList(SplitText(coords, sep), r, o, d).join(sep);
    }
    case 2: {
        // Fields alternate x and y; only the first four are written back, joined by the same
        // separator.
        const QStringList f = SplitText(coords, sep);
        if (f.size() < 4)
            return coords;
        return QStringList{ShiftOne(f[0], r, view.OffX, dx), ShiftOne(f[1], r, view.OffY, dy),
                           ShiftOne(f[2], r, view.OffX, dx), ShiftOne(f[3], r, view.OffY, dy)}
            .join(sep);
    }
    case 3: {
        // The colon splits the two lists; sep then splits the entries inside each.
        const QStringList xy = SplitText(coords, kColon);
        if (xy.size() < 2)
            return coords;
        return ShiftList(SplitText(xy[0], sep), r, view.OffX, dx).join(sep) + kColon
            + ShiftList(SplitText(xy[1], sep), r, view.OffY, dy).join(sep);
    }
    case 4: {
        // The point is split on sep but always written back with a colon between x and y.
        const QStringList f = SplitText(coords, sep);
        if (f.size() < 2)
            return coords;
        return ShiftOne(f[0], r, view.OffX, dx) + kColon + ShiftOne(f[1], r, view.OffY, dy);
    }
    default:
        return QString();
    }
}

// --- Compartments ------------------------------------------------------------------------

MainDRec PlacedKukaku(int recIndex, float dx, float dy, float bx, float by, int mirror, float angle,
                      const PlaceView& view)
{
    // An index outside the store gives a default record.
    if (!RecOk(recIndex))
        return {};
    const Placer pl{view, bx, by, dx, dy, angle, mirror};
    // A copy: the store is only read, and each caller decides whether the result is written.
    MainDRec rec = MainDList.at(recIndex);

    // Info[3] and Info[4] hold the outline's x and y lists, placed entry by entry; Info[5] and
    // Info[6] hold its label point.
    const QStringList xs = SplitText(rec.Info[3], kDot);
    const QStringList ys = SplitText(rec.Info[4], kDot);
    QStringList nx, ny;
    for (int i = 0; i < xs.size(); ++i) {
        const PointRec p = pl.place(xs[i], i < ys.size() ? ys[i] : QString());
        nx.append(SingleText(p.X));
        ny.append(SingleText(p.Y));
    }
    rec.Info[3] = nx.join(kDot);
    rec.Info[4] = ny.join(kDot);
    const PointRec label = pl.place(rec.Info[5], rec.Info[6]);
    rec.Info[5] = SingleText(label.X);
    rec.Info[6] = SingleText(label.Y);

    for (ElemRec& e : rec.Lines) {
        // A line without four fields keeps both its text and its label.
        if (SplitText(e.Coords, kDot).size() < 4)
            continue;
        PointRec mid;
        e.Coords = pl.line(e.Coords, mid);
        // The label of a line is rebuilt at the placed midpoint instead of being transformed.
        e.LabelPos = PointText(mid);
    }
    for (ElemRec& e : rec.Areas) {
        e.Coords = pl.area(e.Coords);
        // Area and point labels are transformed as points, like their coordinates.
        e.LabelPos = pl.point(e.LabelPos);
    }
    for (ElemRec& e : rec.Dots) {
        e.Coords = pl.point(e.Coords);
        e.LabelPos = pl.point(e.LabelPos);
    }
    return rec;
}

bool KukakuPlacementsFit(const QList<int>& recIndexes, float dx, float dy, float bx, float by, int mirror,
                         float angle, const PlaceView& view)
{
    // A coordinate stored beyond the range has no place to go to (the transform would take
    // it anywhere): its compartment is not placed either.
    for (int i : recIndexes)
        if (RecOk(i)
            && (!RecordCoordsFit(MainDList.at(i))
                || !RecordCoordsFit(PlacedKukaku(i, dx, dy, bx, by, mirror, angle, view))))
            return false;
    // An empty list, or one of invalid indexes only, counts as fitting.
    return true;
}

void PlaceCopyKukaku(const QString& zumenNo, int recIndex, float dx, float dy, float bx, float by, int copy,
                     int mirror, float angle, int& refused, const PlaceView& view)
{
    if (!RecOk(recIndex))
        return;
    // Placed and checked for overlap before anything in the store changes, so a refused
    // compartment leaves the store untouched.
    MainDRec rec = PlacedKukaku(recIndex, dx, dy, bx, by, mirror, angle, view);
    if (IsMovedKukakuOverlap(zumenNo, recIndex, rec, copy)) {
        // refused is only counted up, never reset here, so the caller can total refusals over
        // several compartments.
        ++refused;
        return;
    }
    if (copy == 0) {
        // A move overwrites the record in place, so its index and the indexes others hold stay
        // valid.
        MainDList[recIndex] = rec;
    } else {
        // Never the name of a live compartment of the drawing: each copy is told apart.
        rec.Name = FreeKukakuCopyName(LiveKukakuNames(zumenNo), rec.Name);
        // A copy is written into the drawing given, which need not be the source record's.
        rec.ZumenNo = zumenNo;
        MainDList.append(rec);
    }
}

bool IsMovedKukakuOverlap(const QString& zumenNo, int recIndex, const MainDRec& placed, int copy)
{
    // The placed outline as a list of vertices; its segments join consecutive vertices.
    const QList<PointRec> mine = Outline(placed.Info[3], placed.Info[4]);
    const PointRec label{Val(placed.Info[5]), Val(placed.Info[6])};
    // A moved compartment is not checked against its own old place; a copy is, since the source
    // stays.
    const int ignore = copy == 0 ? recIndex : -1;
    QList<int> candidates;
    for (int i : MainDList.OfDrawing(zumenNo)) {
        const MainDRec& r = MainDList.at(i);
        // Candidates are live records of the drawing whose name contains a colon; unlike SameText
        // these tests match letter case exactly.
        if (i != ignore && r.ZumenNo == zumenNo && r.Status == kStatusAlive && HasText(r.Name, kColon))
            candidates.append(i);
    }
    for (int i : candidates) {
        const MainDRec& r = MainDList.at(i);
        const QList<PointRec> other = Outline(r.Info[3], r.Info[4]);
        // Every segment of each candidate is tested against every segment of the placed outline;
        // the first crossing found ends the search.
        for (int k = 0; k + 1 < other.size(); ++k)
            for (int m = 0; m + 1 < mine.size(); ++m) {
                PointRec cross;
                if (GetCrossPointOn(other[k].X, other[k].Y, other[k + 1].X, other[k + 1].Y, mine[m].X, mine[m].Y,
                                    mine[m + 1].X, mine[m + 1].Y, cross))
                    return true;
            }
    }
    // Without a crossing, the placed label point lying inside a candidate's outline still counts
    // as overlap.
    for (int i : candidates) {
        const MainDRec& r = MainDList.at(i);
        if (IsInPolygon(label, r.Info[3], r.Info[4]))
            return true;
    }
    return false;
}

// --- Areas and lines ------------------------------------------------------------------------

void PlaceCopyAreas(const QList<CopyRec>& copies, float dx, float dy, float bx, float by, float angle,
                    int mirror, const PlaceView& view)
{
    // Parts whose areas are placed into one group record of the drawing.
    static const QList<int> kGroupParts{0, 2, 39};
    // Parts whose areas go into the compartment under their placed label.
    static const QList<int> kRoomParts{9, 13, 24, 31};
    const int part = CurBuiCode;
    if (!kGroupParts.contains(part) && !kRoomParts.contains(part)) {
        Confirm(QStringLiteral("コピーできません。"));
        return;
    }
    const Placer pl{view, bx, by, dx, dy, angle, mirror};
    // Every copy is checked before anything changes; one copy out of range refuses the whole set,
    // with no undo copy taken.
    for (const CopyRec& c : copies) {
        ElemRec placed;
        placed.Coords = pl.area(c.Elem.Coords);
        placed.LabelPos = pl.point(c.Elem.LabelPos);
        if (!ElemCoordsFit(c.Elem) || !ElemCoordsFit(placed)) {
            RefuseCoordsOutOfRange();
            return;
        }
    }
    PushUndo();
    // For a group part the target is the last live record of the drawing named by the part number.
    if (kGroupParts.contains(part)) {
        const QString name = QString::number(part);
        int target = -1;
        for (int i : MainDList.OfDrawing(CurZumenNo)) {
            const MainDRec& r = MainDList.at(i);
            if (r.Status == kStatusAlive && r.ZumenNo == CurZumenNo && r.Name == name)
                target = i;
        }
        if (target == -1) {
            QString srcName, srcCode;
            SourceNameAndCode(copies, srcName, srcCode, true);
            // When none exists one is created from the source record's name and code.
            MainDList.append(NewGroupRecord(CurZumenNo, srcName, srcCode));
            target = int(MainDList.size()) - 1;
        }
        for (const CopyRec& c : copies)
            AppendCopy(MainDList[target].Areas, c.Elem, pl.area(c.Elem.Coords), pl.point(c.Elem.LabelPos));
        return;
    }
    int refused = 0;
    for (const CopyRec& c : copies) {
        const QString coords = pl.area(c.Elem.Coords);
        const QString label = pl.point(c.Elem.LabelPos);
        const QStringList p = SplitText(label, kColon);
        // value() gives an empty text for a missing field, so a label without a colon reads its y
        // from an empty text.
        const PointRec at{Val(p.value(0)), Val(p.value(1))};
        int room = -1;
        // An area whose label falls outside every compartment is left out and counted.
        if (FindKukakuAtPoint(at, room) && RecOk(room))
            AppendCopy(MainDList[room].Areas, c.Elem, coords, label);
        else
            ++refused;
    }
    if (refused > 0)
        Confirm(copies.size() == 1 ? QStringLiteral("区画外にはコピーできません。")
                                   : QStringLiteral("区画内に入らない要素はコピーしていません。"));
}

void PlaceCopyLines(const QList<CopyRec>& copies, float dx, float dy, float bx, float by, float angle,
                    int mirror, const PlaceView& view)
{
    const int part = CurBuiCode;
    const int cls = GetBuiClass(qint16(part));
    // Class 1 parts 18, 20 and 21, and every part of classes 4 and 5, go into a group record;
    // other class 1 parts go into compartments; any other class places nothing.
    const bool group = (cls == 1 && (part == 18 || part == 20 || part == 21)) || cls == 4 || cls == 5;
    if (cls != 1 && !group)
        return;
    const Placer pl{view, bx, by, dx, dy, angle, mirror};
    for (const CopyRec& c : copies) {
        ElemRec placed;
        PointRec mid;
        placed.Coords = pl.line(c.Elem.Coords, mid);
        placed.LabelPos = PointText(mid);
        if (!ElemCoordsFit(c.Elem) || !ElemCoordsFit(placed)) {
            RefuseCoordsOutOfRange();
            return;
        }
    }
    PushUndo();
    if (group) {
        QString name, code;
        SourceNameAndCode(copies, name, code, true);
        // The last live record of the open drawing with the source record's name and code; a new
        // one is made only when there is none.
        int target = FindNamedRecord(name, code);
        if (target == -1) {
            MainDList.append(NewGroupRecord(CurZumenNo, name, code));
            target = int(MainDList.size()) - 1;
        }
        for (const CopyRec& c : copies) {
            PointRec mid;
            const QString coords = pl.line(c.Elem.Coords, mid);
            AppendCopy(MainDList[target].Lines, c.Elem, coords, PointText(mid));
        }
        return;
    }
    int refused = 0;
    for (const CopyRec& c : copies) {
        PointRec mid;
        const QString coords = pl.line(c.Elem.Coords, mid);
        // A zero coordinate in the midpoint, as a line without four fields gives, skips the copy
        // without counting it as refused.
        if (mid.X == 0.0f || mid.Y == 0.0f)
            continue;
        int room = -1;
        if (FindKukakuAtPoint(mid, room) && RecOk(room))
            AppendCopy(MainDList[room].Lines, c.Elem, coords, PointText(mid));
        else
            ++refused;
    }
    if (refused > 0)
        Confirm(QStringLiteral("区画内に配置できないものはコピーしていません。"));
}

// --- Points ------------------------------------------------------------------------------

void PlaceCopyKasyo(const QList<CopyRec>& copies, float dx, float dy, int rotateStep, const PlaceView& view)
{
    const QString from = copies.isEmpty() ? QString() : copies.first().Elem.Coords;
    // A point moves by the drag alone: mode 4 applies no mirror or turn.
    const QString text = copies.isEmpty() ? QString() : ShiftCoordText(from, kColon, dx, dy, 4, view);
    if (!CoordTextFits(from) || !CoordTextFits(text)) {
        RefuseCoordsOutOfRange();
        return;
    }
    PushUndo();
    if (copies.isEmpty())
        return;
    const ElemRec& src = copies.first().Elem;
    const QStringList p = SplitText(text, kColon);
    const PointRec at{Val(p.value(0)), Val(p.value(1))};
    // A placed point with a zero coordinate places nothing and shows no message.
    if (at.X == 0.0f || at.Y == 0.0f)
        return;
    int room = -1;
    if (!FindKukakuAtPoint(at, room) || !RecOk(room)) {
        Confirm(QStringLiteral("区画内を指示してください。"));
        return;
    }
    ElemRec e = src;
    e.Coords = text;
    e.LabelPos = text;
    // Section carries the turn step as text.
    e.Section = QString::number(rotateStep);
    MainDList[room].Dots.append(e);
}

void PlaceCopyDots(const QList<CopyRec>& copies, float dx, float dy, const PlaceView& view)
{
    if (copies.isEmpty())
        return;
    const ElemRec& first = copies.first().Elem;
    const QString text = ShiftCoordText(first.Coords, kColon, dx, dy, 4, view);
    // Only the column parts 8 and 12 with more than one copy place every point; otherwise only the
    // first.
    const bool columns = (CurBuiCode == 8 || CurBuiCode == 12) && copies.size() > 1;
    QStringList further;
    bool fits = CoordTextFits(first.Coords) && CoordTextFits(text);
    if (columns) {
        for (int i = 1; i < copies.size(); ++i) {
            further.append(ShiftCoordText(copies[i].Elem.Coords, kColon, dx, dy, 4, view));
            // All points are checked before anything changes, so one out-of-range point refuses
            // the whole set.
            fits = fits && CoordTextFits(copies[i].Elem.Coords) && CoordTextFits(further.last());
        }
    }
    if (!fits) {
        RefuseCoordsOutOfRange();
        return;
    }
    const QStringList p = SplitText(text, kColon);
    const PointRec at{Val(p.value(0)), Val(p.value(1))};
    QString name, code;
    // Without the part check, a lost source record falls back to the current part's group record
    // name and code.
    SourceNameAndCode(copies, name, code, false);
    int target = FindNamedRecord(name, code);
    if (at.X != 0.0f && at.Y != 0.0f) {
        PushUndo();
        if (target == -1) {
            const QString part = QString::number(CurBuiCode);
            // A new group record is named and coded by the current part number.
            MainDList.append(NewGroupRecord(CurZumenNo, part, part));
            target = int(MainDList.size()) - 1;
        }
        ElemRec e = first;
        e.Coords = text;
        e.LabelPos = text;
        MainDList[target].Dots.append(e);
    }
    // The remaining column points go to the same record, and only when a target record exists.
    if (columns && target != -1) {
        for (int i = 1; i < copies.size(); ++i) {
            ElemRec e = copies[i].Elem;
            // further starts at copy 1, hence the shift of one in its index.
            e.Coords = further[i - 1];
            e.LabelPos = e.Coords;
            MainDList[target].Dots.append(e);
        }
    }
}

} // namespace tv

// The commit framework: text forms, new records and elements, group-record lookup, and
// the store routines of the compartment, group-line and scale commits.
#include "editor/edit/commit.h"

#include "editor/edit/scale.h"
#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/numbers.h"

#include <QStringList>

#include <cfloat>
#include <cmath>

namespace tv {

namespace {

// kSep separates the numbers of every coordinate list built here; it is the same U+FF65 character
// that CoordTextFits splits on.
const QString kSep = QStringLiteral("･");

// Status, drawing number and name are compared ignoring case.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Every piece is read as a float. An empty string still yields one entry, because split returns
// one empty piece.
QList<float> Numbers(const QString& list)
{
    QList<float> out;
    for (const QString& part : list.split(kSep))
        out.append(float(ReadNumber(part)));
    return out;
}

} // namespace

// StoreKukaku adds one line for each of these ten part codes to every side, in this order.
const int kKukakuSideParts[10] = {14, 22, 16, 23, 1, 3, 4, 17, 15, 30};

// Negative zero also equals 0.0f, so it prints "0". Other values get seven significant digits:
// 0.1f prints "0.1", not the longer expansion of the float.
QString SingleText(float v)
{
    if (v == 0.0f)
        return QStringLiteral("0");
    // The exponent of a very small or very large value is written "1E-05", "1.234568E+07".
    return QString::number(double(v), 'g', 7).replace(QLatin1Char('e'), QLatin1Char('E'));
}

// The order is x1, y1, x2, y2, joined by kSep.
QString SegmentText(float x1, float y1, float x2, float y2)
{
    return SingleText(x1) + kSep + SingleText(y1) + kSep + SingleText(x2) + kSep + SingleText(y2);
}

// A point is written as X, a colon, then Y.
QString PointText(PointRec p) { return SingleText(p.X) + QLatin1Char(':') + SingleText(p.Y); }

namespace {

// Leading blanks and signs are skipped before the word test, so "-inf" and "+nan" are refused. A
// number passes only if it is finite and no larger in magnitude than FLT_MAX; for example, "1E+39"
// fails.
bool CoordNumberFits(QStringView t)
{
    // The words a value that is not finite is written as.
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'+' || t[i] == u'-'))
        ++i;
    const QStringView rest = t.mid(i);
    if (rest.startsWith(u"inf", Qt::CaseInsensitive) || rest.startsWith(u"nan", Qt::CaseInsensitive))
        return false;
    bool outOfRange = false;
    const double v = ReadNumber(t, &outOfRange);
    return !outOfRange && std::isfinite(v) && std::fabs(v) <= double(FLT_MAX);
}

} // namespace

bool CoordTextFits(const QString& text)
{
    const QStringView all(text);
    qsizetype start = 0;
    // The loop runs to i equal to the size, so the last piece is tested too. Empty pieces are
    // skipped, so an empty text, or doubled, leading or trailing separators, pass.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != u'\uFF65' && all[i] != u':')
            continue;
        if (i > start && !CoordNumberFits(all.mid(start, i - start)))
            return false;
        start = i + 1;
    }
    return true;
}

bool ElemCoordsFit(const ElemRec& e) { return CoordTextFits(e.Coords) && CoordTextFits(e.LabelPos); }

bool RecordCoordsFit(const MainDRec& r)
{
    // Only Info 3 to 6 hold coordinates checked here; Info 0 to 2 are not tested.
    for (int i = 3; i <= 6; ++i)
        if (!CoordTextFits(r.Info[i]))
            return false;
    for (const QList<ElemRec>* list : {&r.Lines, &r.Areas, &r.Dots})
        for (const ElemRec& e : *list)
            if (!ElemCoordsFit(e))
                return false;
    return true;
}

void RefuseCoordsOutOfRange()
{
    Msg(QStringLiteral("座標が扱える範囲を超えます。処理できません。"), kConfirmTitle, MsgButtons::Ok);
}

QString NewKoumokuTuple(const QString& part, const QString& setNo)
{
    return part + kSep + setNo + kSep + QStringLiteral("0") + kSep
        + QStringLiteral("::::･::::･::::･::::･::::･::::･::::･::::･::::･::::････");
}

MainDRec NewGroupRecord(const QString& zumenNo, const QString& name, const QString& buiCode)
{
    MainDRec r;
    // Kind is taken from the global CurKind at the time of the call.
    r.Status = kStatusAlive;
    r.ZumenNo = zumenNo;
    r.Kind = CurKind;
    r.Name = name;
    r.BuiCode = buiCode;
    return r;
}

ElemRec NewLineElem(const QString& buiCode, const QString& coords, const QString& labelPos,
                    const QString& tuple)
{
    ElemRec e;
    e.Status = kElemLive;
    e.BuiCode = buiCode;
    e.Coords = coords;
    e.LabelPos = labelPos;
    // An empty tuple adds no item entry, which leaves KoumokuList empty.
    if (!tuple.isEmpty())
        e.KoumokuList.append(tuple);
    return e;
}

int FindGroupRecord(const MainStore& data, const QString& zumenNo, const QString& name)
{
    // The result is -1 when no live record of that drawing has the name. The drawing number is
    // compared again even though OfDrawing already selects by drawing.
    int found = -1;
    for (int i : data.OfDrawing(zumenNo)) {
        const MainDRec& r = data.at(i);
        if (SameText(r.Status, kStatusAlive) && SameText(r.ZumenNo, zumenNo) && SameText(r.Name, name))
            found = i;  // the last match wins
    }
    return found;
}

int FindOrAddGroupRecord(MainStore& data, const QString& zumenNo, const QString& name,
                         const QString& buiCode)
{
    const int i = FindGroupRecord(data, zumenNo, name);
    if (i >= 0)
        return i;
    // The new record goes at the end, so its index is the size minus one.
    data.append(NewGroupRecord(zumenNo, name, buiCode));
    return int(data.size()) - 1;
}

// The length must be strictly greater than 0.01; a segment of exactly 0.01 is refused.
bool SegmentLongEnough(PointRec a, PointRec b) { return GetDistance(a.X, a.Y, b.X, b.Y) > 0.01f; }

// --- Compartments ----------------------------------------------------------------------

QString GetOutlineDirection(const QString& xList, const QString& yList)
{
    const QList<float> xs = Numbers(xList);
    const QList<float> ys = Numbers(yList);
    const int n = int(qMin(xs.size(), ys.size()));
    // Fewer than two points give "0" without any offset test.
    if (n < 2)
        return QStringLiteral("0");
    double perimeter = 0.0;
    QList<SegRec> moved;
    // The n points give n-1 sides with no closing side added. MakeKukakuOutline repeats the first
    // vertex at the end, so for its lists these are all the polygon's sides.
    for (int i = 0; i + 1 < n; ++i) {
        const SegRec side{xs[i], ys[i], xs[i + 1], ys[i + 1]};
        perimeter += GetDistanceRaw(side.X1, side.Y1, side.X2, side.Y2);
        moved.append(OffsetLine(side, 1.0f));
    }
    QList<PointRec> corners;
    for (int i = 0; i < moved.size(); ++i) {
        const SegRec& a = moved[i];
        // Each shifted side is intersected with the next, wrapping from last to first, to rebuild
        // the corners of the offset outline.
        const SegRec& b = moved[(i + 1) % moved.size()];
        corners.append(GetCrossPointXY2(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1, b.X2, b.Y2));
    }
    double movedPerimeter = 0.0;
    for (int i = 0; i < corners.size(); ++i) {
        const PointRec& a = corners[i];
        const PointRec& b = corners[(i + 1) % corners.size()];
        movedPerimeter += GetDistanceRaw(a.X, a.Y, b.X, b.Y);
    }
    // The result is "1" when the sides moved by OffsetLine enclose a longer outline than the
    // original, and "0" otherwise, including when both lengths are equal.
    return perimeter < movedPerimeter ? QStringLiteral("1") : QStringLiteral("0");
}

bool KukakuOverlaps(const MainStore& data, const QString& zumenNo, const QList<SegRec>& segs,
                    int skip, PointRec probe)
{
    // Only live records of the drawing whose name contains a colon are compared, and the record at
    // skip is left out.
    QList<int> candidates;
    for (int i : data.OfDrawing(zumenNo)) {
        const MainDRec& r = data.at(i);
        if (i != skip && SameText(r.ZumenNo, zumenNo) && SameText(r.Status, kStatusAlive)
            && r.Name.contains(QLatin1Char(':')))
            candidates.append(i);
    }
    // The first pass reports overlap as soon as any edge of a candidate outline crosses any new
    // side.
    for (int c : candidates) {
        const QList<float> xs = Numbers(data.at(c).Info[3]);
        const QList<float> ys = Numbers(data.at(c).Info[4]);
        const int n = int(qMin(xs.size(), ys.size()));
        for (int k = 0; k + 1 < n; ++k)
            for (const SegRec& s : segs) {
                PointRec pt;
                if (GetCrossPointOn(xs[k], ys[k], xs[k + 1], ys[k + 1], s.X1, s.Y1, s.X2, s.Y2, pt))
                    return true;
            }
    }
    // The second pass runs only when no edges cross. A probe inside any candidate still counts as
    // overlap, which covers outlines lying wholly inside one another.
    for (int c : candidates)
        if (IsInPolygon(probe, data.at(c).Info[3], data.at(c).Info[4]))
            return true;
    return false;
}

KukakuOutline MakeKukakuOutline(const QList<PointRec>& v)
{
    KukakuOutline o;
    const int n = int(v.size());
    // An empty vertex list returns a default outline with no sides and empty lists.
    if (n == 0)
        return o;
    // Both lists start with vertex 0 and then add each side's end, so they close on themselves.
    // For example, 3 vertices give 4 numbers per list and 3 sides, the last running back to vertex
    // 0.
    QStringList xs{SingleText(v[0].X)};
    QStringList ys{SingleText(v[0].Y)};
    for (int i = 0; i < n; ++i) {
        const PointRec& a = v[i];
        const PointRec& b = v[(i + 1) % n];
        o.Sides.append(SegRec{a.X, a.Y, b.X, b.Y});
        xs.append(SingleText(b.X));
        ys.append(SingleText(b.Y));
    }
    o.XList = xs.join(kSep);
    o.YList = ys.join(kSep);
    // The label point: the mid point of the first vertex and the farthest vertex whose
    // mid point lies inside the outline; else the middle of the first side.
    float best = 0.0f;
    bool found = false;
    // The loop starts at vertex 2, because the mid point of vertices 0 and 1 is the first side's
    // mid point, which serves as the fallback below.
    for (int i = 2; i < n; ++i) {
        const PointRec m = GetMidPoint(v[0].X, v[0].Y, v[i].X, v[i].Y);
        if (!IsInPolygon(m, o.XList, o.YList))
            continue;
        const float d = GetDistance(v[0].X, v[0].Y, m.X, m.Y);
        if (d > best) {
            best = d;
            o.Label = m;
            found = true;
        }
    }
    // With a single vertex no fallback applies, and the label stays a default point.
    if (!found && n >= 2)
        o.Label = GetMidPoint(v[0].X, v[0].Y, v[1].X, v[1].Y);
    return o;
}

int StoreKukaku(MainStore& data, const QString& zumenNo, const QString& key,
                const KukakuOutline& outline, float baseZoom)
{
    // A compartment record carries part code "-1", and its Info[2] is left unset.
    MainDRec r = NewGroupRecord(zumenNo, key, QStringLiteral("-1"));
    r.Info[0] = SingleText(baseZoom);
    r.Info[1] = GetOutlineDirection(outline.XList, outline.YList);
    r.Info[3] = outline.XList;
    r.Info[4] = outline.YList;
    r.Info[5] = SingleText(outline.Label.X);
    r.Info[6] = SingleText(outline.Label.Y);
    const QString label = PointText(outline.Label);
    // Each side gets one line with code "-1" and no item tuple, then one line per entry of
    // kKukakuSideParts with a fresh tuple of set "-1". A four-sided outline therefore gets 4 × 11
    // = 44 lines.
    for (const SegRec& s : outline.Sides) {
        const QString coords = SegmentText(s.X1, s.Y1, s.X2, s.Y2);
        r.Lines.append(NewLineElem(QStringLiteral("-1"), coords, label, QString()));
        for (int part : kKukakuSideParts) {
            const QString code = QString::number(part);
            r.Lines.append(NewLineElem(code, coords, label, NewKoumokuTuple(code, QStringLiteral("-1"))));
        }
    }
    data.append(std::move(r));
    return int(data.size()) - 1;
}

// --- Group lines and the scale ---------------------------------------------------------

QString GroupLineName(int buiCode)
{
    // Any code not listed gets an empty name, so lines of every such code share the one live
    // record with an empty name.
    switch (buiCode) {
    case 6: return QStringLiteral("6");
    case 18: return QStringLiteral("Beam");
    case 19: return QStringLiteral("Partition");
    case 20: return QStringLiteral("Wall");
    case 21: return QStringLiteral("BeamPaint");
    default: return QString();
    }
}

int StoreGroupLine(MainStore& data, const QString& zumenNo, int buiCode, PointRec a, PointRec b,
                   const QString& setNo, const QString& section, const QString& value)
{
    const QString code = QString::number(buiCode);
    // The line joins the drawing's existing record of that name, or a record appended for it; its
    // label sits at the segment's mid point.
    const int i = FindOrAddGroupRecord(data, zumenNo, GroupLineName(buiCode), code);
    ElemRec e = NewLineElem(code, SegmentText(a.X, a.Y, b.X, b.Y), PointText(GetMidPoint(a.X, a.Y, b.X, b.Y)),
                            NewKoumokuTuple(code, setNo));
    e.Section = section;
    e.Value = value;
    data[i].Lines.append(std::move(e));
    return i;
}

int StoreScale(MainStore& data, const QString& zumenNo, const QString& buiCode, PointRec a,
               PointRec b, const QString& length, float baseZoom)
{
    // Info[1] becomes the typed length divided by the drawn length. For example, a drawn length of
    // 200 and a typed "5000" give a ratio of 25.
    const float d = GetDistance(a.X, a.Y, b.X, b.Y);
    const PointRec mid = GetMidPoint(a.X, a.Y, b.X, b.Y);
    // Each call appends a new "Scale" record; it does not look for an existing one.
    MainDRec r = NewGroupRecord(zumenNo, QStringLiteral("Scale"), buiCode);
    r.Info[0] = SingleText(baseZoom);
    r.Info[1] = GeneralDoubleText(ReadNumber(length) / double(d));
    r.Info[2] = length;
    r.Info[3] = SingleText(a.X) + kSep + SingleText(b.X);
    r.Info[4] = SingleText(a.Y) + kSep + SingleText(b.Y);
    r.Info[5] = SingleText(mid.X);
    r.Info[6] = SingleText(mid.Y);
    r.Lines.append(NewLineElem(buiCode, SegmentText(a.X, a.Y, b.X, b.Y), PointText(mid), QString()));
    data.append(std::move(r));
    return int(data.size()) - 1;
}

} // namespace tv

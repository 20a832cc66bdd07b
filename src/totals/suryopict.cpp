/*
 * Builds and paints the preview of the quantity list. BuildSuryoPict runs a PictBuilder, which
 * picks the record to draw and fits the drawing's extents into the picture. It then records lines,
 * circles and texts as operations in a SuryoPictScene, and PaintSuryoPict renders those operations
 * onto a white image. Operation coordinates are millimetres shifted by half the picture, so the
 * fitted centre lands in the middle; painting multiplies them by kPixelsPerMm. Every drawn element
 * gets a running number, and the one equal to the current number is written again in red at the
 * end.
 */
#include "totals/suryopict.h"

#include "platform/labelbutton.h"
#include "quantity/engine.h"
#include "store/geometry.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// The picture measures in millimetres of 57 twips; the screen has 15 twips to a pixel.
constexpr float kTwipsPerMm = 57.0f;
// 57 / 15 gives 3.8 pixels to a millimetre.
constexpr float kPixelsPerMm = kTwipsPerMm / 15.0f;

const Colour kNoSetColour = MakeColour(204, 223, 206);
const Colour kNumberColour = MakeColour(150, 150, 150);
const Colour kRed = 255;
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

float Num(QStringView text) { return float(ReadNumber(text)); }

// Gathers extents with the minima starting at 100000 and the maxima at 1.
struct Extents {
    // With no point added, the fit spans from 1 to 100000 on both axes.
    float minX = 100000, maxX = 1, minY = 100000, maxY = 1;
    void add(float x, float y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    SuryoFit fit(float widthTwips, float heightTwips) const
    {
        float w = std::fabs(maxX - minX);
        float h = std::fabs(maxY - minY);
        // A single point, or points in a line, would otherwise divide by zero below.
        if (w == 0)
            w = 1;
        if (h == 0)
            h = 1;
        // The scale is the smaller of the two axis factors, so 90% of both sides fits. For a
        // 5700×2850 twip picture (100×50 mm) and extents of 200×50, fx = 0.45 and fy = 0.9, so f =
        // 0.45.
        const float fx = (widthTwips / kTwipsPerMm) * 0.9f / w;
        const float fy = (heightTwips / kTwipsPerMm) * 0.9f / h;
        SuryoFit r;
        r.f = fx > fy ? fy : fx;
        r.cx = minX + w / 2;
        r.cy = minY + h / 2;
        return r;
    }
};

void AddLineEnds(Extents& e, const ElemRec& line)
{
    float x1, y1, x2, y2;
    ReadLineCoords(line.Coords, x1, y1, x2, y2);
    e.add(x1, y1);
    e.add(x2, y2);
}

// The x and y lists of an area's Coords; empty when a list holds no "･".
void AreaPoints(const QString& coords, QList<float>& xs, QList<float>& ys)
{
    xs.clear();
    ys.clear();
    const QStringList xy = SplitText(coords, QStringLiteral(":"));
    const QStringList xl = SplitIfHas(xy.value(0), kListSep);
    const QStringList yl = SplitIfHas(xy.value(1), kListSep);
    // The check comes after the splits: an x text without a separator leaves both lists empty, so
    // the area has no points.
    if (!xy.value(0).contains(kListSep))
        return;
    for (qsizetype k = 0; k < xl.size(); ++k) {
        xs.append(Num(xl[k]));
        // A y list shorter than the x list pads the missing y values with 0.
        ys.append(k < yl.size() ? Num(yl[k]) : 0.0f);
    }
}

PointRec PairPoint(const QString& text)
{
    const QStringList p = SplitText(text, QStringLiteral(":"));
    return PointRec{Num(p.value(0)), Num(p.value(1))};
}

bool OnDrawing(const MainDRec& r, const QString& zumenNo)
{
    return r.Status == kStatusAlive && r.ZumenNo == zumenNo;
}

// One drawing of the preview.
class PictBuilder {
public:
    PictBuilder(const SuryoPictInput& in, SuryoPictScene& scene) : in_(in), s_(scene)
    {
        // Half the picture in millimetres, added to every preview coordinate so that the fitted
        // centre sits in the middle of the picture.
        hw_ = in.widthTwips / kTwipsPerMm / 2;
        hh_ = in.heightTwips / kTwipsPerMm / 2;
    }

    void run();

private:
    PointRec toPreview(float x, float y) const
    {
        // The result is scaled around the fitted centre and is still relative to it; hw_ and hh_
        // are added only when an operation is emitted.
        return PointRec{(x - s_.cx) * s_.f, (y - s_.cy) * s_.f};
    }
    void setColourOf(int setNo);
    void segment(float x1, float y1, float x2, float y2);
    void numberStep(const PointRec& label);
    void drawLines(const MainDRec& rec);
    void drawAreas(const MainDRec& rec, bool beam);
    void shapeMarks(const QString& shape, const QList<PointRec>& p);
    void drawPartitions();
    void drawDots(const MainDRec& rec);
    void fittingSigns();
    void text(const QString& t, float x, float y, Colour c, int points, bool bold);

    const SuryoPictInput& in_;
    SuryoPictScene& s_;
    float hw_ = 0, hh_ = 0;
    QString code_;
    int setNo_ = -1;
    Colour colour_ = 0;
    int number_ = 0;
    PointRec chosenLabel_;
    QList<SegRec> drawn_;
};

void PictBuilder::text(const QString& t, float x, float y, Colour c, int points, bool bold)
{
    SuryoPictOp op;
    op.kind = SuryoPictOp::Text;
    op.x1 = x;
    op.y1 = y;
    op.colour = c;
    op.text = t;
    op.points = points;
    op.bold = bold;
    s_.ops.append(op);
}

void PictBuilder::setColourOf(int setNo)
{
    setNo_ = setNo;
    if (setNo == -1)
        colour_ = kNoSetColour;
    else if (setNo >= 0 && setNo <= 9 && setNo < PaletteColors.size())
        colour_ = PaletteColors[setNo];
    // A two-colour type keeps the colour it had: its segments are drawn by their dashes.
}

void PictBuilder::segment(float x1, float y1, float x2, float y2)
{
    x1 += hw_;
    x2 += hw_;
    y1 += hh_;
    y2 += hh_;
    // A solid line is laid down only for set numbers below 10, including -1. The styled pass runs
    // for every set number and draws its dashes over the solid line, or alone for two-colour
    // types.
    if (setNo_ < 10) {
        SuryoPictOp op;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.colour = colour_;
        s_.ops.append(op);
    }
    DrawSuryoStyledSegment(s_.ops, x1, y1, x2, y2, setNo_, 2 * hw_, 2 * hh_);
}

void PictBuilder::numberStep(const PointRec& label)
{
    const QString no = QString::number(number_);
    // Numbers are compared as text. A match remembers its label position so run() can write it
    // again in red after everything else.
    if (no == in_.currentNo) {
        s_.chosenNo = no;
        chosenLabel_ = label;
    }
    // Grey numbers appear only with the numbers option on; the red chosen number is written
    // whether or not it is on.
    if (in_.numbers)
        text(no, label.X + hw_, label.Y + hh_, kNumberColour, 10, false);
}

void PictBuilder::drawLines(const MainDRec& rec)
{
    for (const ElemRec& e : rec.Lines) {
        if (e.Status != kElemLive || e.BuiCode != code_)
            continue;
        float x1, y1, x2, y2;
        ReadLineCoords(e.Coords, x1, y1, x2, y2);
        const PointRec a = toPreview(x1, y1);
        const PointRec b = toPreview(x2, y2);
        const PointRec label = GetMidPoint(a.X, a.Y, b.X, b.Y);
        setColourOf(GetKoumokuSetNo(e.KoumokuList, in_.part));
        segment(a.X, a.Y, b.X, b.Y);
        ++number_;
        numberStep(label);
        // Only lines and partitions feed drawn_, so fitting signs are looked for only where
        // openings cross these, never areas or dots.
        drawn_.append(SegRec{a.X, a.Y, b.X, b.Y});
    }
}

void PictBuilder::shapeMarks(const QString& shape, const QList<PointRec>& p)
{
    const double code = ReadNumber(shape);
    // Shape codes 0 and 2 with at least four points draw both diagonals (0 to 2 and 1 to 3). Code
    // 1 with at least three points draws the lines from points 0 and 1 to the midpoints of their
    // opposite sides.
    if ((code == 0 || code == 2) && p.size() >= 4) {
        segment(p[0].X, p[0].Y, p[2].X, p[2].Y);
        segment(p[1].X, p[1].Y, p[3].X, p[3].Y);
    } else if (code == 1 && p.size() >= 3) {
        const PointRec m12 = GetMidPoint(p[1].X, p[1].Y, p[2].X, p[2].Y);
        const PointRec m20 = GetMidPoint(p[2].X, p[2].Y, p[0].X, p[0].Y);
        segment(p[0].X, p[0].Y, m12.X, m12.Y);
        segment(p[1].X, p[1].Y, m20.X, m20.Y);
    }
}

// The tuple set of entry i, -1 past the end of the list.
int SetNoAt(const QStringList& list, int i)
{
    return i < list.size() ? GetKoumokuSetNoAt(list, i) : -1;
}

void PictBuilder::drawAreas(const MainDRec& rec, bool beam)
{
    QList<float> xs, ys;
    for (const ElemRec& e : rec.Areas) {
        if (e.Status != kElemLive || e.BuiCode != code_)
            continue;
        // For a beam the first KoumokuList entry colours the shape marks, and edge k takes entry
        // k+1. Entries past the end give -1, which draws with kNoSetColour and gaps.
        setColourOf(beam ? SetNoAt(e.KoumokuList, 0) : GetKoumokuSetNo(e.KoumokuList, in_.part));
        AreaPoints(e.Coords, xs, ys);
        QList<PointRec> p;
        for (qsizetype k = 0; k < xs.size(); ++k)
            p.append(toPreview(xs[k], ys[k]));
        const PointRec lp = PairPoint(e.LabelPos);
        const PointRec label = toPreview(lp.X, lp.Y);
        shapeMarks(e.Shape, p);
        // Edges join consecutive points only; no edge from the last point back to the first is
        // added here.
        for (qsizetype k = 0; k + 1 < p.size(); ++k) {
            if (beam)
                setColourOf(SetNoAt(e.KoumokuList, int(k) + 1));
            segment(p[k].X, p[k].Y, p[k + 1].X, p[k + 1].Y);
        }
        ++number_;
        numberStep(label);
    }
}

void PictBuilder::drawPartitions()
{
    // Walks every live record of the drawing with BuiCode "19", not the chosen record, and draws
    // each live line without checking its code against code_.
    for (const MainDRec& rec : std::as_const(MainDList)) {
        if (!OnDrawing(rec, in_.zumenNo) || rec.BuiCode != QStringLiteral("19"))
            continue;
        for (const ElemRec& e : rec.Lines) {
            if (e.Status != kElemLive)
                continue;
            ++number_;
            float x1, y1, x2, y2;
            ReadLineCoords(e.Coords, x1, y1, x2, y2);
            const PointRec a = toPreview(x1, y1);
            const PointRec b = toPreview(x2, y2);
            const PointRec label = GetMidPoint(a.X, a.Y, b.X, b.Y);
            setColourOf(GetKoumokuSetNo(e.KoumokuList, in_.part));
            segment(a.X, a.Y, b.X, b.Y);
            numberStep(label);
            drawn_.append(SegRec{a.X, a.Y, b.X, b.Y});
        }
    }
}

void PictBuilder::drawDots(const MainDRec& rec)
{
    for (const ElemRec& e : rec.Dots) {
        if (e.Status != kElemLive || e.BuiCode != code_)
            continue;
        const PointRec raw = PairPoint(e.Coords);
        const PointRec pt = toPreview(raw.X, raw.Y);
        const int setNo = SetNoAt(e.KoumokuList, 0);
        setColourOf(setNo);
        Colour c = colour_;
        // A point of a two-colour type takes the first colour of its type.
        if (setNo >= 10 && setNo < LineTypes.size()) {
            const int i = int(ReadNumber(SplitText(LineTypes[setNo], QStringLiteral(",")).value(0)));
            if (i >= 0 && i < PaletteColors.size())
                c = PaletteColors[i];
        }
        SuryoPictOp op;
        op.kind = SuryoPictOp::Circle;
        // x2 carries the circle's radius, 2 mm, rather than an end point.
        op.x1 = pt.X + hw_;
        op.y1 = pt.Y + hh_;
        op.x2 = 2;
        op.colour = c;
        s_.ops.append(op);
        ++number_;
        numberStep(pt);
    }
}

void PictBuilder::fittingSigns()
{
    // Signs are drawn only for codes 14, 16, 19 and 22 (tateguVisible) and only when the checkbox
    // is on.
    if (!s_.tateguVisible || !in_.tateguChecked)
        return;
    QFont font(kGothic);
    font.setPointSize(9);
    // The 1×1 image is the paint device, so the text is measured in its pixels. The sizes are then
    // turned into millimetres to centre each sign on its crossing.
    QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(font, &device);
    for (const MainDRec& rec : std::as_const(MainDList)) {
        if (!OnDrawing(rec, in_.zumenNo) || rec.Lines.isEmpty()
            || rec.Lines[0].BuiCode != QStringLiteral("5"))
            continue;
        float x1, y1, x2, y2;
        ReadLineCoords(rec.Lines[0].Coords, x1, y1, x2, y2);
        const PointRec a = toPreview(x1, y1);
        const PointRec b = toPreview(x2, y2);
        const SegRec opening = ExtendLine(SegRec{a.X, a.Y, b.X, b.Y}, 2, -500);
        const QString sign = rec.Info[2];
        // An opening that crosses several drawn segments gets one black circle of radius 4 mm and
        // one sign at each crossing.
        for (const SegRec& d : drawn_) {
            PointRec pt;
            if (!GetCrossPointOn(opening.X1, opening.Y1, opening.X2, opening.Y2, d.X1, d.Y1,
                                 d.X2, d.Y2, pt))
                continue;
            SuryoPictOp circle;
            circle.kind = SuryoPictOp::Circle;
            circle.x1 = pt.X + hw_;
            circle.y1 = pt.Y + hh_;
            circle.x2 = 4;
            circle.colour = 0;
            s_.ops.append(circle);
            const float w = float(metrics.horizontalAdvance(sign)) / kPixelsPerMm;
            const float h = float(metrics.height()) / kPixelsPerMm;
            text(sign, pt.X + hw_ - w / 2, pt.Y + hh_ - h / 2, 0, 9, false);
        }
    }
}

void PictBuilder::run()
{
    const qint16 part = in_.part;
    int chosen = -1;
    SuryoFit fit;
    const float tw = in_.widthTwips, th = in_.heightTwips;
    const bool partition = part == 19 || (part >= 34 && part <= 38);
    // Partition parts fit over all partitions of the drawing and always draw code 19, whatever the
    // title.
    if (partition) {
        fit = CalcPartitionFit(in_.zumenNo, tw, th);
        code_ = QStringLiteral("19");
    } else {
        const bool objectPart = part == 0 || part == 2 || part == 6 || part == 8 || part == 12
                                || part == 18 || part == 20 || part == 21 || part == 27
                                || part == 39;
        int code = 0;
        // The loop stops at the first match. Object parts take the first record on the drawing
        // whose BuiCode equals the part. Other parts take the record named by the selected
        // compartment, and only the record at kukakuRec when one is given, which separates
        // compartments of the same name.
        for (qsizetype i = 0; i < MainDList.size() && chosen < 0; ++i) {
            const MainDRec& r = MainDList.at(i);
            if (!OnDrawing(r, in_.zumenNo))
                continue;
            if (objectPart) {
                if (ReadStoredInt(r.BuiCode, -32768, 32767, code) && code == part)
                    chosen = int(i);
            } else if (in_.kukakuSelected && !in_.kukakuText.isEmpty() && r.Name == in_.kukakuText
                       && (in_.kukakuRec < 0 || int(i) == in_.kukakuRec)) {
                chosen = int(i);
            }
        }
        // Without a record, the scene keeps drawn false and holds no operations.
        if (chosen < 0)
            return;
        switch (part) {
        case 0: case 2: case 39: fit = CalcAreaFit(in_.zumenNo, part, tw, th); break;
        case 6: case 18: case 20: case 21: fit = CalcLineFit(in_.zumenNo, part, tw, th); break;
        // Part 27 is drawn as points, so it is fitted as points.
        case 8: case 12: case 27: fit = CalcDotFit(in_.zumenNo, part, tw, th); break;
        default: fit = CalcKukakuFit(chosen, tw, th); break;
        }
        // An empty title makes code_ "-1", which below stops drawing once the fit has been stored.
        const qint16 titleCode = in_.title.isEmpty() ? qint16(-1) : GetBuiCode(in_.title);
        code_ = QString::number(titleCode);
    }
    // The fit is stored before the "-1" check, so a scene can carry a scale and centre with
    // nothing drawn.
    s_.f = fit.f;
    s_.cx = fit.cx;
    s_.cy = fit.cy;
    if (code_ == QStringLiteral("-1"))
        return;
    s_.drawn = true;
    s_.tateguVisible = code_ == QStringLiteral("14") || code_ == QStringLiteral("16")
                       || code_ == QStringLiteral("19") || code_ == QStringLiteral("22");
    // The class of the part decides the drawing. Class 4 draws partitions straight from the store;
    // every other class draws the chosen record.
    switch (GetBuiClass(part)) {
    case 0: drawAreas(MainDList.at(chosen), false); break;
    case 2: drawAreas(MainDList.at(chosen), true); break;
    case 3: drawDots(MainDList.at(chosen)); break;
    case 4:
        drawPartitions();
        fittingSigns();
        break;
    default:
        drawLines(MainDList.at(chosen));
        fittingSigns();
        break;
    }
    // The chosen number is written last, bold and red, so it stays on top of the grey numbers and
    // the lines.
    if (!s_.chosenNo.isEmpty())
        text(s_.chosenNo, chosenLabel_.X + hw_, chosenLabel_.Y + hh_, kRed, 10, true);
}

} // namespace

SuryoFit CalcKukakuFit(int recIdx, float widthTwips, float heightTwips)
{
    Extents e;
    // Only the record's live lines coded "-1" count; an index out of range leaves the extents at
    // their start values.
    if (recIdx >= 0 && recIdx < MainDList.size())
        for (const ElemRec& l : MainDList.at(recIdx).Lines)
            if (l.Status == kElemLive && l.BuiCode == QStringLiteral("-1"))
                AddLineEnds(e, l);
    return e.fit(widthTwips, heightTwips);
}

SuryoFit CalcPartitionFit(const QString& zumenNo, float widthTwips, float heightTwips)
{
    Extents e;
    // Records are picked by their Name here, while drawPartitions picks them by BuiCode.
    for (const MainDRec& r : std::as_const(MainDList))
        if (r.Name == QStringLiteral("Partition") && OnDrawing(r, zumenNo))
            for (const ElemRec& l : r.Lines)
                if (l.Status == kElemLive)
                    AddLineEnds(e, l);
    return e.fit(widthTwips, heightTwips);
}

SuryoFit CalcDotFit(const QString& zumenNo, qint16 part, float widthTwips, float heightTwips)
{
    Extents e;
    const QString code = QString::number(part);
    for (const MainDRec& r : std::as_const(MainDList))
        if (OnDrawing(r, zumenNo))
            for (const ElemRec& d : r.Dots)
                if (d.Status == kElemLive && d.BuiCode == code) {
                    const PointRec p = PairPoint(d.Coords);
                    e.add(p.X, p.Y);
                }
    return e.fit(widthTwips, heightTwips);
}

SuryoFit CalcLineFit(const QString& zumenNo, qint16 part, float widthTwips, float heightTwips)
{
    Extents e;
    const QString code = QString::number(part);
    for (const MainDRec& r : std::as_const(MainDList))
        if (OnDrawing(r, zumenNo))
            for (const ElemRec& l : r.Lines)
                if (l.Status == kElemLive && l.BuiCode == code)
                    AddLineEnds(e, l);
    return e.fit(widthTwips, heightTwips);
}

SuryoFit CalcAreaFit(const QString& zumenNo, qint16 part, float widthTwips, float heightTwips)
{
    Extents e;
    const QString code = QString::number(part);
    QList<float> xs, ys;
    for (const MainDRec& r : std::as_const(MainDList)) {
        // The record's BuiCode selects here, not each area's own BuiCode.
        if (!OnDrawing(r, zumenNo) || r.BuiCode != code)
            continue;
        for (const ElemRec& a : r.Areas) {
            if (a.Status != kElemLive)
                continue;
            AreaPoints(a.Coords, xs, ys);
            for (qsizetype k = 0; k < xs.size(); ++k)
                e.add(xs[k], ys[k]);
        }
    }
    return e.fit(widthTwips, heightTwips);
}

void DrawSuryoStyledSegment(QList<SuryoPictOp>& ops, float x1, float y1, float x2, float y2,
                            int setNo, float pictWidth, float pictHeight)
{
    // A set number outside -1 to the size of LineTypes draws nothing. Set -1 is the gap mode: only
    // even pieces are drawn, in DefLineColor.
    if (setNo >= LineTypes.size() || setNo < -1)
        return;
    Colour first = DefLineColor;
    Colour second = 0;
    const bool gaps = setNo == -1;
    if (!gaps) {
        const QStringList pair = SplitText(LineTypes[setNo], QStringLiteral(","));
        const int i = int(ReadNumber(pair.value(0)));
        const int j = int(ReadNumber(pair.value(1)));
        // A type that names no palette colour has no dashes to draw.
        if (pair.size() < 2 || i < 0 || j < 0 || i >= PaletteColors.size()
            || j >= PaletteColors.size())
            return;
        first = PaletteColors[i];
        second = PaletteColors[j];
    }
    const float length = GetDistance(x1, y1, x2, y2);
    // Pieces are about 2 mm long. A length of 7 gives n = 4, 5 gives 2 (halves go to even), and
    // 0.8 gives 0, raised to 1.
    long n = std::lrint(double(length / 2));  // the default rounding mode: halves to even
    if (n == 0)
        n = 1;
    const float dx = (x2 - x1) / float(n);
    const float dy = (y2 - y1) / float(n);
    // A segment running far past the picture (a coordinate beyond all measure in a file)
    // would otherwise be cut into more pieces than memory holds.
    long firstPiece = 0;
    long endPiece = n;
    // Only the pieces inside the picture plus a 2 mm margin are emitted, with one extra piece at
    // each end. For n = 100, from = 0.25 and to = 0.5, pieces 24 to 50 are drawn. Pieces keep
    // their index, so their colours match the uncut segment.
    if (pictWidth > 0 && pictHeight > 0) {
        double from = 0.0;
        double to = 1.0;
        if (!ClipSegmentSpan(x1, y1, x2, y2, -2.0, -2.0, pictWidth + 2.0, pictHeight + 2.0, from, to))
            return;
        firstPiece = std::clamp(long(std::floor(from * double(n))) - 1, 0L, n);
        endPiece = std::clamp(long(std::ceil(to * double(n))) + 1, 0L, n);
    }
    // The start of the first kept piece is computed in double from the segment's ends, rather than
    // by adding dx up to firstPiece times.
    float px = firstPiece == 0 ? x1 : float(x1 + double(x2 - x1) * double(firstPiece) / double(n));
    float py = firstPiece == 0 ? y1 : float(y1 + double(y2 - y1) * double(firstPiece) / double(n));
    for (long l = firstPiece; l < endPiece; ++l) {
        const float nx = px + dx, ny = py + dy;
        // Even pieces take the first colour and odd pieces the second; in gap mode odd pieces are
        // skipped, which leaves the gaps.
        if (l % 2 == 0 || !gaps) {
            SuryoPictOp op;
            op.x1 = px;
            op.y1 = py;
            op.x2 = nx;
            op.y2 = ny;
            op.colour = l % 2 == 0 ? first : second;
            ops.append(op);
        }
        px = nx;
        py = ny;
    }
}

SuryoPictScene BuildSuryoPict(const SuryoPictInput& in)
{
    SuryoPictScene scene;
    // Each call starts from an empty scene, so no operations carry over from an earlier preview.
    PictBuilder(in, scene).run();
    return scene;
}

void PaintSuryoPict(QImage& image, const SuryoPictScene& scene)
{
    // Every operation is drawn with a 1-pixel pen in its own colour. Text is drawn top-left in a
    // 4000×400 pixel box at its position, and a circle's x2 is its radius in millimetres.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto px = [](float mm) { return double(mm) * kPixelsPerMm; };
    for (const SuryoPictOp& op : scene.ops) {
        p.setPen(QPen(ToQColor(op.colour), 1));
        switch (op.kind) {
        case SuryoPictOp::Line:
            p.drawLine(QPointF(px(op.x1), px(op.y1)), QPointF(px(op.x2), px(op.y2)));
            break;
        case SuryoPictOp::Circle:
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(px(op.x1), px(op.y1)), px(op.x2), px(op.x2));
            break;
        case SuryoPictOp::Text: {
            QFont font(kGothic);
            font.setPointSize(op.points);
            font.setBold(op.bold);
            p.setFont(font);
            p.drawText(QRectF(px(op.x1), px(op.y1), 4000, 400), Qt::AlignLeft | Qt::AlignTop,
                       op.text);
            break;
        }
        }
    }
}

} // namespace tv

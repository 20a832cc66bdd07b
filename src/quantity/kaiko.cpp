// Openings deducted along a wall or partition line.
//
// A fitting placed in the trace editor is an opening record ("Kaiko") whose first line
// lies across the wall it was placed on. Every wall-like quantity measured along a line
// loses the openings whose line crosses it, with the opening's size taken from the
// fitting size list and clipped to the wall's length and height band.
#include "quantity/kaiko.h"

#include "quantity/engine.h"

#include "store/formula.h"
#include "store/geometry.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/tategu.h"
#include "store/text.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

const QString kSep = QStringLiteral("･");
const QString kKaikoName = QStringLiteral("Kaiko");

// A height or size in mm as the metres the deduction works with: written with up to
// three decimals and read back, so that every comparison sees the value the formula
// text shows. Sill and band texts may carry a "+" the user typed; it means nothing.
float MetresOf(const QString& mmText)
{
    QString t = mmText;
    t.remove(QChar(u'+'));
    return static_cast<float>(ReadNumber(EngineMeter(static_cast<float>(ReadNumber(t)), 3)));
}

// The clipped height of an opening on a line of part, with the line's height band
// lower..upper (lower 0 for a plain height), the opening's sill s and height h0.
float ClippedHeight(qint16 part, float lower, float upper, float s, float h0)
{
    float h = h0;
    if (lower > 0.0f) {
        if (part == 16) {
            // A wall above a dado: the part of the opening below the band is not in it.
            if (lower > s) {
                h = h0 - (lower - s);
                if (h <= 0.0f)
                    h = 0.0f;
            }
            // Nor is the part above the band's top: a window reaching past the wall's
            // upper edge is deducted only up to it.
            if (s + h0 > upper) {
                const float bottom = lower > s ? lower : s;
                const float cut = upper - bottom;
                if (cut < h)
                    h = cut > 0.0f ? cut : 0.0f;
            }
        } else if (part == 22) {
            if (lower > s) {
                h = s + h0 - lower;
                if (h <= 0.0f)
                    h = 0.0f;
            } else {
                h = 0.0f;
            }
        }
        return h;
    }
    if (s + h0 > upper)
        h = upper - s;
    if (h <= 0.0f)
        h = 0.0f;
    return h;
}

// Whether a record is an opening record. Almost every record is something else, and this
// test runs for every record on every line measured, so it rejects by the name's length
// and first letter before comparing the name.
inline bool IsOpeningRecord(const MainDRec& rec)
{
    const QString& name = rec.Name;
    return name.size() == 5 && name.at(0) == u'K' && name == kKaikoName;
}

bool IsLiveOpeningOf(const MainDRec& rec, const QString& zumenNo)
{
    return IsOpeningRecord(rec) && rec.ZumenNo == zumenNo && rec.Status == kStatusAlive;
}

QStringList Deductions(const QList<KaikoOpening>& openings, const QString& zumenNo, qint16 part,
                       float x1, float y1, float x2, float y2, const QString& height,
                       float scale, float& kaikoH, QStringList& sizes);

} // namespace

SegBox SegBox::Of(const SegRec& seg)
{
    SegBox b;
    const double xs[] = {seg.X1, seg.X2};
    const double ys[] = {seg.Y1, seg.Y2};
    double most = 0;
    for (double v : {xs[0], xs[1], ys[0], ys[1]}) {
        if (!std::isfinite(v))
            return b;
        most = std::max(most, std::fabs(v));
    }
    const double length = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    // The detour allowed, with room for the rounding of the distances the test compares
    // (single precision, six decimals, a ten-thousandth added to each).
    const double detour = 0.06 + 1e-5 * (most + length);
    // A point within that detour of the segment lies in the ellipse around it: at most
    // half the detour past either end, and at most its half minor axis to either side.
    const double margin = std::sqrt(2 * length * detour + detour * detour) / 2 + detour;
    b.X1 = float(std::min(xs[0], xs[1]) - margin);
    b.X2 = float(std::max(xs[0], xs[1]) + margin);
    b.Y1 = float(std::min(ys[0], ys[1]) - margin);
    b.Y2 = float(std::max(ys[0], ys[1]) + margin);
    b.All = !(std::isfinite(b.X1) && std::isfinite(b.X2) && std::isfinite(b.Y1) && std::isfinite(b.Y2));
    return b;
}

bool IsKaikoRecord(const MainDRec& rec)
{
    return IsOpeningRecord(rec) && rec.Status == kStatusAlive;
}

KaikoOpening ReadKaikoOpening(int recIndex)
{
    KaikoOpening o;
    o.RecIndex = recIndex;
    if (recIndex < 0 || recIndex >= MainDList.size())
        return o;
    const MainDRec& rec = MainDList.at(recIndex);
    if (rec.Lines.isEmpty())
        return o;
    o.HasLine = true;
    ReadLineCoords(rec.Lines.at(0).Coords, o.Line.X1, o.Line.Y1, o.Line.X2, o.Line.Y2);
    o.Box = SegBox::Of(o.Line);
    return o;
}

QList<KaikoOpening> KaikoOpenings(const QString& zumenNo)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->Openings(zumenNo);
    QList<KaikoOpening> openings;
    for (int i : IndexedKaikoRecords(zumenNo))
        openings.append(ReadKaikoOpening(i));
    return openings;
}

QList<int> KaikoRecordIndexes(const QString& zumenNo)
{
    QList<int> indexes;
    for (const KaikoOpening& o : KaikoOpenings(zumenNo))
        indexes.append(o.RecIndex);
    return indexes;
}

QStringList CalcKaikoKoujyo(const QString& zumenNo, qint16 part, float x1, float y1, float x2,
                            float y2, const QString& height, float scale, float& kaikoH,
                            QStringList& sizes)
{
    return Deductions(KaikoOpenings(zumenNo), zumenNo, part, x1, y1, x2, y2, height, scale,
                      kaikoH, sizes);
}

QStringList CalcKaikoKoujyo(const QList<int>& openings, const QString& zumenNo, qint16 part,
                            float x1, float y1, float x2, float y2, const QString& height,
                            float scale, float& kaikoH, QStringList& sizes)
{
    QList<KaikoOpening> read;
    read.reserve(openings.size());
    for (int ri : openings)
        read.append(ReadKaikoOpening(ri));
    return Deductions(read, zumenNo, part, x1, y1, x2, y2, height, scale, kaikoH, sizes);
}

QStringList CalcKaikoKoujyo(const QList<KaikoOpening>& openings, const QString& zumenNo,
                            qint16 part, float x1, float y1, float x2, float y2,
                            const QString& height, float scale, float& kaikoH,
                            QStringList& sizes)
{
    return Deductions(openings, zumenNo, part, x1, y1, x2, y2, height, scale, kaikoH, sizes);
}

namespace {

// openings: the records to look at; each is taken only while it is still a live opening
// record of the drawing.
QStringList Deductions(const QList<KaikoOpening>& openings, const QString& zumenNo, qint16 part,
                       float x1, float y1, float x2, float y2, const QString& height,
                       float scale, float& kaikoH, QStringList& sizes)
{
    QStringList rows;
    float sill = 0.0f;

    // The wall's length and height band, worked out when the first opening crosses it:
    // most lines have none.
    bool measured = false;
    float wallLength = 0.0f;
    float lower = 0.0f;
    float upper = 0.0f;
    const auto measure = [&] {
        measured = true;
        wallLength = static_cast<float>(
            ReadNumber(EngineMeter(GetDistance(x1, y1, x2, y2) * scale, 0)));
        // The height band of the line: "h" is the band from the floor to h.
        if (HasText(height, QStringLiteral("-"))) {
            const QStringList pieces = SplitText(height, QStringLiteral("-"));
            lower = MetresOf(pieces.value(0));
            upper = MetresOf(pieces.value(1));
        } else {
            upper = MetresOf(height);
        }
    };

    SegRec wall;
    wall.X1 = x1;
    wall.Y1 = y1;
    wall.X2 = x2;
    wall.Y2 = y2;
    const SegBox wallBox = SegBox::Of(wall);

    for (const KaikoOpening& o : openings) {
        const int ri = o.RecIndex;
        if (ri < 0 || ri >= MainDList.size() || !o.HasLine)
            continue;
        // Most openings of a drawing stand far from the line: no crossing to work out.
        if (!wallBox.Meets(o.Box))
            continue;
        const MainDRec& rec = MainDList.at(ri);
        if (!IsLiveOpeningOf(rec, zumenNo) || rec.Lines.isEmpty())
            continue;
        const ElemRec& line = rec.Lines.at(0);
        if (GetCrossRec(wall, o.Line).OnBoth == 0)
            continue;
        if (!measured)
            measure();

        const QString& key = rec.Info[2];
        float w0 = 0.0f;
        float h0 = 0.0f;
        QString sizeText;
        float sizeSill = 0.0f;
        EngineTateguSize(key, w0, h0, sizeText, sizeSill);

        sill = MetresOf(line.Value);
        if (w0 == 0.0f) {
            // A fitting outside the size list keeps the size stored with the opening.
            w0 = MetresOf(rec.Info[3]);
            h0 = MetresOf(rec.Info[4]);
        }
        if (w0 == 0.0f || h0 == 0.0f)
            continue;

        const float w = w0 > wallLength ? wallLength : w0;
        const float h = ClippedHeight(part, lower, upper, sill, h0);
        const QString wText = EngineHundredths(w);
        const QString hText = EngineHundredths(h);
        if (sill == 0.0f)
            sizes.append(wText);

        QString formula;
        QString term;
        switch (part) {
        case 14:  // skirting
        case 37:  // horizontal filling
            // Only an opening standing on the floor interrupts the bottom edge.
            formula = sill > 0.0f ? QStringLiteral("0.0") : wText;
            break;
        case 16:
        case 19:
        case 20:
        case 22:
        case 34:
            formula = wText + QChar(u'*') + hText;
            // The reinforcement frames a door on three sides and a window on four.
            term = sill == 0.0f ? wText : wText + QStringLiteral("*2");
            break;
        case 35:  // horizontal sealing, both faces
            formula = sill > 0.0f ? QStringLiteral("0.0") : wText + QStringLiteral("*2");
            break;
        default:
            continue;
        }
        const QString quantity = EngineSiki(formula);
        if (ReadNumber(quantity) != 0.0) {
            // The row made in one allocation.
            QString row;
            row.reserve(formula.size() + quantity.size() + key.size() + term.size() + 3 * kSep.size());
            row += formula;
            row += kSep;
            row += quantity;
            row += kSep;
            row += key;
            row += kSep;
            row += term;
            rows.append(row);
        }
    }

    kaikoH = sill;
    return rows;
}

} // namespace

} // namespace tv

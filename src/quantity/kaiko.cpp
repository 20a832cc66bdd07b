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
#include "store/ranges.h"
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
    double mm = 0;
    if (FindChar(mmText, u'+') < 0) {
        mm = PlainNumber(mmText);
    } else {
        QString t = mmText;
        t.remove(QChar(u'+'));
        mm = ReadNumber(t);
    }
    return static_cast<float>(PlainNumber(EngineMeter(static_cast<float>(mm), 3)));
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

// Whether a fitting's width or height in metres is one the size list takes. The list keeps
// its sizes in single precision: one beyond the range can't be told from its value, and
// one below or negative is no size an opening has.
bool IsFittingSize(float metres)
{
    return metres >= kFittingSizeRange.Min / 1000.0 && metres <= kFittingSizeRange.Max / 1000.0;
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

// The rows of CalcKaikoKoujyo: the four fields joined by "･", each made in one allocation.
QStringList JoinedRows(const QList<KaikoDeduction>& deductions)
{
    QStringList rows;
    rows.reserve(deductions.size());
    for (const KaikoDeduction& d : deductions) {
        QString row;
        row.reserve(d.Formula.size() + d.Quantity.size() + d.Key.size() + d.Term.size()
                    + 3 * kSep.size());
        row += d.Formula;
        row += kSep;
        row += d.Quantity;
        row += kSep;
        row += d.Key;
        row += kSep;
        row += d.Term;
        rows.append(row);
    }
    return rows;
}

// Cells a side of the grid holds at most, and cells one opening may cover before it is
// kept among those looked at for every line.
constexpr int kMaxCellsPerSide = 64;
constexpr int kMaxCellsPerOpening = 16;

} // namespace

KaikoOpeningIndex::KaikoOpeningIndex(const QList<KaikoOpening>& openings)
    : count_(static_cast<int>(openings.size()))
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const KaikoOpening& o : openings) {
        if (!o.HasLine || o.Box.All)
            continue;
        if (!any) {
            minX = o.Box.X1;
            minY = o.Box.Y1;
            maxX = o.Box.X2;
            maxY = o.Box.Y2;
            any = true;
        }
        minX = std::min(minX, o.Box.X1);
        minY = std::min(minY, o.Box.Y1);
        maxX = std::max(maxX, o.Box.X2);
        maxY = std::max(maxY, o.Box.Y2);
    }
    if (any) {
        const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(double(count_)))), 1,
                                    kMaxCellsPerSide);
        nx_ = side;
        ny_ = side;
        x0_ = minX;
        y0_ = minY;
        cellW_ = (maxX - minX) / float(side);
        cellH_ = (maxY - minY) / float(side);
        if (!(cellW_ > 0.0f) || !std::isfinite(cellW_))
            cellW_ = 1.0f;
        if (!(cellH_ > 0.0f) || !std::isfinite(cellH_))
            cellH_ = 1.0f;
        cells_.resize(qsizetype(nx_) * ny_);
    }
    for (int i = 0; i < count_; ++i) {
        const KaikoOpening& o = openings.at(i);
        if (!o.HasLine)
            continue;  // crosses nothing
        if (o.Box.All) {
            everywhere_.append(i);
            continue;
        }
        const int c1 = Column(o.Box.X1), c2 = Column(o.Box.X2);
        const int r1 = Row(o.Box.Y1), r2 = Row(o.Box.Y2);
        if ((c2 - c1 + 1) * (r2 - r1 + 1) > kMaxCellsPerOpening) {
            everywhere_.append(i);
            continue;
        }
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                cells_[qsizetype(r) * nx_ + c].append(i);
    }
}

// The cell of a coordinate, kept on the grid: the same rule for openings and for lines,
// so that two boxes that overlap share a cell.
int KaikoOpeningIndex::Column(float x) const
{
    const float at = std::floor((x - x0_) / cellW_);
    if (!(at >= 0.0f))
        return 0;
    return at >= float(nx_ - 1) ? nx_ - 1 : static_cast<int>(at);
}

int KaikoOpeningIndex::Row(float y) const
{
    const float at = std::floor((y - y0_) / cellH_);
    if (!(at >= 0.0f))
        return 0;
    return at >= float(ny_ - 1) ? ny_ - 1 : static_cast<int>(at);
}

void KaikoOpeningIndex::Near(const SegBox& box, QVarLengthArray<int, 32>& out) const
{
    out.clear();
    const auto all = [&] {
        out.clear();
        for (int i = 0; i < count_; ++i)
            out.append(i);
    };
    if (box.All) {
        all();
        return;
    }
    if (nx_ > 0) {
        const int c1 = Column(box.X1), c2 = Column(box.X2);
        const int r1 = Row(box.Y1), r2 = Row(box.Y2);
        if ((c2 - c1 + 1) * (r2 - r1 + 1) > nx_ * ny_ / 2) {
            all();
            return;
        }
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                for (int i : cells_.at(qsizetype(r) * nx_ + c))
                    out.append(i);
    }
    for (int i : everywhere_)
        out.append(i);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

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
    return JoinedRows(KaikoDeductions(KaikoOpenings(zumenNo), nullptr, zumenNo, part, x1, y1,
                                      x2, y2, height, scale, kaikoH, sizes));
}

QStringList CalcKaikoKoujyo(const QList<int>& openings, const QString& zumenNo, qint16 part,
                            float x1, float y1, float x2, float y2, const QString& height,
                            float scale, float& kaikoH, QStringList& sizes)
{
    QList<KaikoOpening> read;
    read.reserve(openings.size());
    for (int ri : openings)
        read.append(ReadKaikoOpening(ri));
    return JoinedRows(KaikoDeductions(read, nullptr, zumenNo, part, x1, y1, x2, y2, height, scale,
                                      kaikoH, sizes));
}

QStringList CalcKaikoKoujyo(const QList<KaikoOpening>& openings, const QString& zumenNo,
                            qint16 part, float x1, float y1, float x2, float y2,
                            const QString& height, float scale, float& kaikoH,
                            QStringList& sizes)
{
    return JoinedRows(KaikoDeductions(openings, nullptr, zumenNo, part, x1, y1, x2, y2, height,
                                      scale, kaikoH, sizes));
}

// openings: the records to look at; each is taken only while it is still a live opening
// record of the drawing.
QList<KaikoDeduction> KaikoDeductions(const QList<KaikoOpening>& openings,
                                      const KaikoOpeningIndex* index, const QString& zumenNo,
                                      qint16 part, float x1, float y1, float x2, float y2,
                                      const QString& height, float scale, float& kaikoH,
                                      QStringList& sizes)
{
    QList<KaikoDeduction> rows;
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

    // The openings to look at, in store order: those the index finds near the line, or all.
    QVarLengthArray<int, 32> near;
    if (index)
        index->Near(wallBox, near);
    const qsizetype candidates = index ? near.size() : openings.size();
    for (qsizetype k = 0; k < candidates; ++k) {
        const KaikoOpening& o = openings.at(index ? near.at(k) : k);
        const int ri = o.RecIndex;
        if (ri < 0 || ri >= MainDList.size() || !o.HasLine)
            continue;
        // Most openings of a drawing stand far from the line: no crossing to work out.
        if (!wallBox.Meets(o.Box))
            continue;
        // The crossing first: it needs only the line read before, not the record.
        if (GetCrossRec(wall, o.Line).OnBoth == 0)
            continue;
        const MainDRec& rec = MainDList.at(ri);
        if (!IsLiveOpeningOf(rec, zumenNo) || rec.Lines.isEmpty())
            continue;
        const ElemRec& line = rec.Lines.at(0);
        if (!measured)
            measure();

        const QString& key = rec.Info[2];
        float w0 = 0.0f;
        float h0 = 0.0f;
        QString sizeText;
        float sizeSill = 0.0f;
        EngineTateguSize(key, w0, h0, sizeText, sizeSill);

        sill = MetresOf(line.Value);
        // An opening whose size can't be read, or lies outside what the size list takes,
        // can't be deducted: its row says so ("?"), and the quantity it would lower is
        // named and left out of the totals rather than passed over or worked out wrong.
        bool unknown = false;
        if (w0 == 0.0f) {
            // A fitting outside the size list keeps the size stored with the opening.
            w0 = MetresOf(rec.Info[3]);
            h0 = MetresOf(rec.Info[4]);
            // A stored number that reads as no length (beyond any single) is no "no size".
            unknown = (w0 == 0.0f && !(FactorNumber(rec.Info[3]) == 0.0))
                      || (h0 == 0.0f && !(FactorNumber(rec.Info[4]) == 0.0));
        }
        if (!unknown && (w0 == 0.0f || h0 == 0.0f)) {
            if (!IsUnreadTateguSize(key))
                continue;
            unknown = true;  // the size list names it without a size it can read
        }
        if (!unknown && (!IsFittingSize(w0) || !IsFittingSize(h0)))
            unknown = true;

        const float w = w0 > wallLength ? wallLength : w0;
        const float h = ClippedHeight(part, lower, upper, sill, h0);
        const QString wText = unknown ? QStringLiteral("?") : EngineHundredths(w);
        const QString hText = unknown ? QStringLiteral("?") : EngineHundredths(h);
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
        // A "?" reads as 0 in the evaluator: the row stands for the opening that can't be
        // deducted, and its formula has every total leave it out and name it.
        if (ReadNumber(quantity) != 0.0 || (unknown && FindChar(formula, u'?') >= 0))
            rows.append(KaikoDeduction{formula, quantity, key, term});
    }

    kaikoH = sill;
    return rows;
}

} // namespace tv

// The pick list of the trace editor: which segments each input kind may pick, in the order
// in which coinciding segments are found first.
#include "editor/display/picklist.h"

#include "store/geometry.h"
#include "store/numbers.h"

namespace tv {

namespace {

// Separator between the numbers of the coordinate and corner lists that ReadList splits.
const QChar kDot(0xFF65);  // "･"

// Case-insensitive, so every code, status and name test here matches "Alive" as well as "alive".
bool Same(const QString& a, QLatin1StringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The numbers of a "･"-separated list; a piece that holds no number reads 0.
void ReadList(QStringView text, QList<double>& out)
{
    // The output is cleared first because the Builder reuses its buffers, and an empty text gives
    // no numbers rather than one 0. Example: "1･･3" reads 1, 0, 3, and "1･" reads 1, 0, because
    // the empty piece after the last dot is read too.
    out.clear();
    if (text.isEmpty())
        return;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(kDot, from);
        out.append(ReadNumber(at < 0 ? text.mid(from) : text.mid(from, at - from)));
        if (at < 0)
            return;
        from = at + 1;
    }
}

// Fills the pick list of one DisplayState by running the passes that run() chooses for the input
// kind. Each pass appends in store order, so the order of the passes decides which of two
// coinciding segments is found first. xs_, ys_ and seg_ are scratch lists reused from element to
// element, and the references the Builder holds must not outlive the BuildPickList call.
class Builder {
public:
    Builder(const PickListArgs& a, const MainStore& data, DisplayState& d)
        : a_(a), data_(data), d_(d), code_(QString::number(a.BuiCode))
    {
    }

    void run();

private:
    const PickListArgs& a_;
    const MainStore& data_;
    DisplayState& d_;
    const QString code_;
    QList<double> xs_, ys_, seg_;

    // Model to stored coordinates: x is scaled by BaseZoom and shifted by ViewOrgX, and y is
    // scaled, negated and shifted, so it grows the other way. Example: BaseZoom 2, ViewOrgX 10 and
    // ViewOrgY 100 turn (15, 30) into (20, 40). The sum is made in double and only the result is
    // narrowed to float.
    float mx(double x) const { return float(x * double(a_.BaseZoom) - double(a_.ViewOrgX)); }
    float my(double y) const { return float(-(y * double(a_.BaseZoom)) + double(a_.ViewOrgY)); }

    // A record counts when it belongs to the open drawing and its status reads "alive"; an element
    // counts when its status is kElemLive.
    bool taken(const MainDRec& r) const { return r.ZumenNo == a_.ZumenNo && Same(r.Status, QLatin1StringView("alive")); }
    static bool live(const ElemRec& e) { return e.Status == kElemLive; }
    bool isPart(const QString& code) const { return code.compare(code_, Qt::CaseInsensitive) == 0; }

    // Each PickRec keeps where it came from (record, element and edge numbers), the converted ends
    // and an optional code tag.
    void add(const MainDRec& r, int mainIdx, int elemIdx, int edgeNo, double x1, double y1, double x2,
             double y2, const QString& code = QString())
    {
        PickRec p;
        p.ZumenNo = r.ZumenNo;
        p.MainIdx = mainIdx;
        p.ElemIdx = elemIdx;
        p.EdgeNo = edgeNo;
        p.X1 = mx(x1);
        p.Y1 = my(y1);
        p.X2 = mx(x2);
        p.Y2 = my(y2);
        p.Code = code;
        d_.PickList.append(p);
    }
    // The four end arrays are parallel: each call appends to all of them, so their lengths stay
    // equal.
    void addEnds(float x1, float y1, float x2, float y2)
    {
        d_.SubLineX1.append(x1);
        d_.SubLineY1.append(y1);
        d_.SubLineX2.append(x2);
        d_.SubLineY2.append(y2);
    }
    // A line element's segment (missing numbers read 0).
    void line(const ElemRec& e, double& x1, double& y1, double& x2, double& y2)
    {
        // QList::value gives 0 past the end, so "5･6" reads as the segment (5, 6)–(0, 0).
        ReadList(e.Coords, seg_);
        x1 = seg_.value(0);
        y1 = seg_.value(1);
        x2 = seg_.value(2);
        y2 = seg_.value(3);
    }
    void addLine(const MainDRec& r, int i, int k, const ElemRec& e, const QString& code = QString())
    {
        double x1, y1, x2, y2;
        line(e, x1, y1, x2, y2);
        add(r, i, k, 0, x1, y1, x2, y2, code);
    }
    // The corner lists of an area element; false without ":".
    bool corners(const ElemRec& e)
    {
        // The Coords of an area hold the x list and the y list split by ":", and anything after a
        // second ":" is ignored. Example: "0･10･10:0･0･5" gives the corners (0,0), (10,0) and
        // (10,5), which make two sides. Without a colon both lists are emptied, so edgeCount()
        // drops to -1 and no corners left over from an earlier element are used.
        const qsizetype colon = e.Coords.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            xs_.clear();
            ys_.clear();
            return false;
        }
        QStringView second = QStringView(e.Coords).mid(colon + 1);
        const qsizetype colon2 = second.indexOf(QLatin1Char(':'));
        if (colon2 >= 0)
            second = second.left(colon2);
        ReadList(QStringView(e.Coords).left(colon), xs_);
        ReadList(second, ys_);
        return true;
    }
    // Counts the sides joining consecutive corners, over the shorter of the two lists; no side
    // closes the last corner back to the first. Empty lists give -1, so loops bounded by this
    // value do nothing.
    int edgeCount() const { return int(std::min(xs_.size(), ys_.size())) - 1; }

    // --- The passes, over every taken record ----------------------------------------------
    // Only the records of the drawing are looked at, in store order.
    template <typename F> void eachRecord(F f)
    {
        for (int i : data_.OfDrawing(a_.ZumenNo))
            if (taken(data_[i]))
                f(i, data_[i]);
    }
    void wallLines()
    {
        // Takes the live lines coded "16" from any taken record, whatever the record's own code.
        eachRecord([&](int i, const MainDRec& r) {
            for (int k = 0; k < r.Lines.size(); ++k)
                if (live(r.Lines[k]) && Same(r.Lines[k].BuiCode, QLatin1StringView("16")))
                    addLine(r, i, k, r.Lines[k]);
        });
    }
    void recordLines(QLatin1StringView recCode)
    {
        eachRecord([&](int i, const MainDRec& r) {
            if (!Same(r.BuiCode, recCode))
                return;
            for (int k = 0; k < r.Lines.size(); ++k)
                if (live(r.Lines[k]))
                    addLine(r, i, k, r.Lines[k]);
        });
    }
    void partitionLines()
    {
        // Partition records are those coded "19"; for part 5, records coded "20" are added after
        // them.
        recordLines(QLatin1StringView("19"));
        if (a_.BuiCode == 5)
            recordLines(QLatin1StringView("20"));
    }
    void scaleLine()
    {
        eachRecord([&](int i, const MainDRec& r) {
            // Only the first line of a record named "Scale" is pickable.
            if (Same(r.Name, QLatin1StringView("Scale")) && !r.Lines.isEmpty() && live(r.Lines[0]))
                addLine(r, i, 0, r.Lines[0]);
        });
    }
    void groupLines()
    {
        eachRecord([&](int i, const MainDRec& r) {
            if (!isPart(r.BuiCode))
                return;
            for (int k = 0; k < r.Lines.size(); ++k)
                if (live(r.Lines[k]))
                    addLine(r, i, k, r.Lines[k]);
        });
    }
    // When tagged, each pick carries the element's own code, so callers can tell these part lines
    // from untagged ones.
    void partLines(bool tagged)
    {
        eachRecord([&](int i, const MainDRec& r) {
            for (int k = 0; k < r.Lines.size(); ++k) {
                const ElemRec& e = r.Lines[k];
                if (live(e) && isPart(e.BuiCode))
                    addLine(r, i, k, e, tagged ? e.BuiCode : QString());
            }
        });
    }
    void compartmentSides()
    {
        // Compartment outlines come from the record's Info[3] (xs) and Info[4] (ys), not from its
        // elements, so no live test applies; each side is tagged "Rinkaku".
        eachRecord([&](int i, const MainDRec& r) {
            ReadList(r.Info[3], xs_);
            ReadList(r.Info[4], ys_);
            for (int k = 0; k < edgeCount(); ++k)
                add(r, i, k, 0, xs_[k], ys_[k], xs_[k + 1], ys_[k + 1], QStringLiteral("Rinkaku"));
        });
    }
    // Outline lines are those coded "-1".
    void outlineEdgesOf(int i, const MainDRec& r)
    {
        for (int k = 0; k < r.Lines.size(); ++k)
            if (live(r.Lines[k]) && Same(r.Lines[k].BuiCode, QLatin1StringView("-1")))
                addLine(r, i, k, r.Lines[k]);
    }
    void areaEdgesOf(int i, const MainDRec& r)
    {
        for (const ElemRec& e : r.Areas) {
            // An area is skipped when it is dead, belongs to another part or has no ":" in its
            // corners; corners() also loads xs_ and ys_ for the loop below.
            if (!live(e) || !isPart(e.BuiCode) || !corners(e))
                continue;
            for (int k = 0; k < edgeCount(); ++k)
                add(r, i, k, 0, xs_[k], ys_[k], xs_[k + 1], ys_[k + 1]);
        }
    }
    void outlineEdges()
    {
        eachRecord([&](int i, const MainDRec& r) { outlineEdgesOf(i, r); });
    }
    void areaEdges()
    {
        eachRecord([&](int i, const MainDRec& r) { areaEdgesOf(i, r); });
    }
    void outlineAndAreaEdges()
    {
        // Within each record, outlines come before areas, so an outline wins over a coinciding
        // area side of the same record. Across records, store order still decides, which differs
        // from calling outlineEdges and then areaEdges.
        eachRecord([&](int i, const MainDRec& r) {
            outlineEdgesOf(i, r);
            areaEdgesOf(i, r);
        });
    }
    void outlineEdgesAndSubLines()
    {
        eachRecord([&](int i, const MainDRec& r) {
            // "-1" lines are taken from any record, but "SubLine" lines only from records named
            // "SubLine".
            const bool sub = Same(r.Name, QLatin1StringView("SubLine"));
            for (int k = 0; k < r.Lines.size(); ++k) {
                const ElemRec& e = r.Lines[k];
                if (live(e) && (Same(e.BuiCode, QLatin1StringView("-1"))
                                || (sub && Same(e.BuiCode, QLatin1StringView("SubLine")))))
                    addLine(r, i, k, e);
            }
        });
    }
    void casingSides()
    {
        eachRecord([&](int i, const MainDRec& r) {
            for (int k = 0; k < r.Areas.size(); ++k) {
                const ElemRec& e = r.Areas[k];
                if (!live(e) || !Same(e.BuiCode, QLatin1StringView("25")) || !corners(e))
                    continue;
                // Casings are areas coded "25": section "8" offers sides 0 and 2, section "15"
                // offers only side 2, and other sections offer none.
                if (Same(e.Section, QLatin1StringView("8"))) {
                    edgeAt(r, i, k, 0);
                    edgeAt(r, i, k, 2);
                } else if (Same(e.Section, QLatin1StringView("15"))) {
                    edgeAt(r, i, k, 2);
                }
            }
        });
    }
    void edgeAt(const MainDRec& r, int i, int elemIdx, int edgeNo)
    {
        // Reads xs_ and ys_ from the last corners() call, so it must follow corners(e) for the
        // same element. A side number past the corners is skipped.
        if (edgeNo < edgeCount())
            add(r, i, elemIdx, edgeNo, xs_[edgeNo], ys_[edgeNo], xs_[edgeNo + 1], ys_[edgeNo + 1]);
    }
    void casingSidesForItems()
    {
        // The distance in drawing units: the quotient, then the product, and only the result
        // held as a single.
        const float d = float(320.0 / double(a_.Scale) * 0.15);
        // Example: Scale 100 gives d = 320 / 100 × 0.15 = 0.48 drawing units.
        eachRecord([&](int i, const MainDRec& r) {
            for (int k = 0; k < r.Areas.size(); ++k) {
                const ElemRec& e = r.Areas[k];
                if (!live(e) || !isPart(e.BuiCode) || !corners(e))
                    continue;
                if (Same(e.Section, QLatin1StringView("15"))) {
                    edgeAt(r, i, k, 2);
                    continue;
                }
                if (!Same(e.Section, QLatin1StringView("8")))
                    continue;
                // LabelPos reads "x:y"; without a colon the whole text is x and y is 0.
                const qsizetype colon = e.LabelPos.indexOf(QLatin1Char(':'));
                PointRec label;
                label.X = float(ReadNumber(colon < 0 ? QStringView(e.LabelPos) : QStringView(e.LabelPos).left(colon)));
                label.Y = float(colon < 0 ? 0.0 : ReadNumber(QStringView(e.LabelPos).mid(colon + 1)));
                for (int n = 0; n < edgeCount(); ++n) {
                    // Sides other than 1 and 3 are offered as stored, while OffsetLineToPoint
                    // moves sides 1 and 3 by d toward the label point.
                    if (n != 1 && n != 3) {
                        edgeAt(r, i, k, n);
                        continue;
                    }
                    SegRec s{float(xs_[n]), float(ys_[n]), float(xs_[n + 1]), float(ys_[n + 1])};
                    // Without a scale the side stays where it is.
                    if (a_.Scale != 0.0f)
                        s = OffsetLineToPoint(s, label, d);
                    add(r, i, k, n, s.X1, s.Y1, s.X2, s.Y2);
                }
            }
        });
    }
    void subLines()
    {
        eachRecord([&](int i, const MainDRec& r) {
            if (!Same(r.Name, QLatin1StringView("SubLine")))
                return;
            for (int k = 0; k < r.Lines.size(); ++k)
                if (live(r.Lines[k]))
                    addLine(r, i, k, r.Lines[k], QStringLiteral("SubLine"));
        });
    }
    // Adds snap ends only, with no picks, so the sub line ends go after the pick ends in the four
    // arrays.
    void subLineEnds()
    {
        eachRecord([&](int, const MainDRec& r) {
            if (!Same(r.Name, QLatin1StringView("SubLine")))
                return;
            for (const ElemRec& e : r.Lines) {
                if (!live(e))
                    continue;
                double x1, y1, x2, y2;
                line(e, x1, y1, x2, y2);
                addEnds(mx(x1), my(y1), mx(x2), my(y2));
            }
        });
    }
};

void Builder::run()
{
    // All five lists are cleared first, so kinds 5 and 20, which return at once, and any unlisted
    // kind leave them empty.
    d_.PickList.clear();
    d_.SubLineX1.clear();
    d_.SubLineY1.clear();
    d_.SubLineX2.clear();
    d_.SubLineY2.clear();
    const int kind = a_.InputKind;
    if (kind == 5 || kind == 20)
        return;
    // For parts 0, 2 and 39 only area sides are offered; for other parts each record's "-1"
    // outline lines come first.
    const bool plainArea = a_.BuiCode == 0 || a_.BuiCode == 2 || a_.BuiCode == 39;
    switch (kind) {
    case 6: wallLines(); partitionLines(); break;
    case 7: case 14:
        plainArea ? areaEdges() : outlineAndAreaEdges();
        casingSides();
        break;
    case 8:
        plainArea ? areaEdges() : outlineAndAreaEdges();
        subLines();
        break;
    case 39: case 40: case 43: case 57:
        plainArea ? areaEdges() : outlineAndAreaEdges();
        break;
    case 10: case 56: case 64: case 65: partLines(false); break;
    case 12: case 13: case 21: case 31: case 36: groupLines(); break;
    case 15: outlineEdges(); subLines(); break;
    case 45: outlineEdges(); break;
    case 16: case 17: case 18: case 19: case 32: case 33: case 35: case 38:
        // For parts 6 and 18 the part lines carry no code tag.
        partLines(a_.BuiCode != 6 && a_.BuiCode != 18);
        break;
    case 23: scaleLine(); break;
    case 28: casingSidesForItems(); break;
    case 49: case 51: partitionLines(); break;
    case 60: compartmentSides(); break;
    case 62: subLines(); break;
    case 63: outlineEdgesAndSubLines(); break;
    default: break;
    }
    // The ends of every pick also become snap ends, except for kinds 10, 28 and 56, whose end
    // arrays hold only the sub line ends added below, if any.
    if (kind != 10 && kind != 28 && kind != 56) {
        d_.SubLineX1.reserve(d_.PickList.size());
        d_.SubLineY1.reserve(d_.PickList.size());
        d_.SubLineX2.reserve(d_.PickList.size());
        d_.SubLineY2.reserve(d_.PickList.size());
        for (const PickRec& p : d_.PickList)
            addEnds(p.X1, p.Y1, p.X2, p.Y2);
    }
    // Kinds 8, 15 and 62 already hold sub lines as picks, and their ends were copied above, so
    // adding them again would repeat each end.
    if (kind != 8 && kind != 15 && kind != 62 && a_.ShowSubLines)
        subLineEnds();
}

} // namespace

void BuildPickList(const PickListArgs& args, const MainStore& data, DisplayState& disp)
{
    // The Builder lives only for this call, since it holds references to args, data and disp.
    Builder(args, data, disp).run();
}

} // namespace tv

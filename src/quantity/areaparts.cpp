// Area parts: floors, ceilings, plane coverings, the miscellaneous area parts and the two
// area-times-value parts, counted from the area elements of a record.
#include "quantity/groups.h"

#include "store/formula.h"
#include "store/geometry.h"
#include "store/numbers.h"

namespace tv {

namespace {

const QString kPlanArea = QStringLiteral("平面積");
const QString kPlanAreaHeight = QStringLiteral("平面積×高さ");

// The first three corners of an area's Coords as ReadCorners reads them. The editor
// always stores three or four corners; a shorter list reads as (0, 0).
struct ThreeCorners {
    float X[3] = {0, 0, 0};
    float Y[3] = {0, 0, 0};
};

void ReadFirstNumbers(QStringView list, float (&out)[3])
{
    int n = 0;
    ForEachListNumber(list, [&](float v) {
        out[n++] = v;
        return n < 3;
    });
}

ThreeCorners FirstCorners(const QString& coords)
{
    ThreeCorners c;
    const QChar colon(u':');
    if (FindChar(coords, colon.unicode()) < 0)
        return c;
    ReadFirstNumbers(PieceView(coords, colon, 0), c.X);
    ReadFirstNumbers(PieceView(coords, colon, 1), c.Y);
    return c;
}

QPair<float, float> Corner(const ThreeCorners& c, int i) { return {c.X[i], c.Y[i]}; }

// The sides of an area element's outline as a formula ("3.60*2.45", "4.00*3.00/2"), read
// once per element however many tuples it carries.
struct Outline {
    bool read = false;
    bool has = false;  // false: the shape gives no base quantity
    QString formula;
};

void ReadOutline(const ElemRec& elem, float scale, Outline& outline)
{
    outline.read = true;
    const bool rect = elem.Shape == QLatin1String("0") || elem.Shape == QLatin1String("2");
    const bool triangle = elem.Shape == QLatin1String("1");
    if (!rect && !triangle)
        return;
    const ThreeCorners corners = FirstCorners(elem.Coords);
    const auto p0 = Corner(corners, 0);
    const auto p1 = Corner(corners, 1);
    const auto p2 = Corner(corners, 2);
    if (rect) {
        // Two adjacent sides, whatever the angle between them.
        outline.formula = DrawnLength(p0.first, p0.second, p1.first, p1.second, scale)
                          + QChar(u'*')
                          + DrawnLength(p1.first, p1.second, p2.first, p2.second, scale);
    } else {
        PointRec apex;
        apex.X = p2.first;
        apex.Y = p2.second;
        const PointRec foot = GetFootPoint(p0.first, p0.second, p1.first, p1.second, apex);
        outline.formula = DrawnLength(p0.first, p0.second, p1.first, p1.second, scale)
                          + QChar(u'*') + DrawnLength(apex.X, apex.Y, foot.X, foot.Y, scale)
                          + QStringLiteral("/2");
    }
    outline.has = true;
}

// The formula of an area element's outline for the calculation type; false when the type
// or the shape gives no base quantity.
bool AreaFormula(const ElemRec& elem, const QString& keijoType, double coef, float scale,
                 Outline& outline, QString& formula)
{
    if (keijoType != kPlanArea && keijoType != kPlanAreaHeight)
        return false;
    if (!outline.read)
        ReadOutline(elem, scale, outline);
    if (!outline.has)
        return false;
    formula = AppendCoef(outline.formula, coef);
    if (keijoType == kPlanAreaHeight)
        formula += QChar(u'*') + EngineHeight(FactorNumber(elem.Value));
    return true;
}

} // namespace

void CalcAreaGroup(SuryoCall& call, SuryoRec& result)
{
    const QList<ElemRec>& list = call.Rec->Areas;
    for (int ei : CountedElems(call, ElemListKind::Areas, call.Part)) {
        const ElemRec& elem = list.at(ei);
        const double coef = FactorNumber(elem.Coef);
        const bool hasTarget = !elem.KoujyoSetNo.isEmpty();
        const int targetNo = TextToInt(elem.KoujyoSetNo);
        Outline outline;
        // Identical elements multiply the quantity; a count the totals can't multiply by
        // leaves out everything the element gives, its adjustment rows too.
        int count = 1;
        call.CountLeftOut = !ElemCount(elem.Kasyo, count);

        for (const QString& tuple : elem.KoumokuList) {
            QStringView code;
            // The element is counted for the part, so its code is the part's own text.
            if (!TupleCode(tuple, code))
                continue;
            if (TextToInt(code) != call.Part)
                continue;
            const TupleRef fields(tuple);
            ++call.ElemCounter;

            const int setNo = TextToInt(fields.view(1));
            const SuryoItemSet& set = CallItemSet(call, call.Part, setNo);
            QString keijoType = set.KeijoType;
            const SuryoItemSet* target = nullptr;
            if (hasTarget) {
                target = &CallItemSet(call, call.Part, targetNo);
                // An element without items of its own can still be deducted from another
                // set: its area is measured by the target's calculation type.
                if (set.KeijoType.isEmpty())
                    keijoType = target->KeijoType;
            }

            QString formula;
            if (AreaFormula(elem, keijoType, coef, call.Scale, outline, formula)) {
                // The formula keeps no count. The quantity is the formula's exact value
                // times the count, rounded once: the count enters the product as the whole
                // number it reads as (an exponent would be misread).
                QString quantity =
                    EngineSiki(count > 1 ? formula + QChar(u'*') + QString::number(count) : formula);
                quantity = ApplyBaisu(quantity, call);

                if (setNo != -1) {
                    SuryoContrib base;
                    base.TakeSet(set, setNo);
                    base.Formula = formula;
                    base.Suryo = quantity;
                    AddContrib(result, call, elem, base);
                }
                // The same area taken off the set it was traced over. Without a base
                // formula there is nothing to deduct.
                if (target) {
                    SuryoContrib deduction;
                    deduction.TakeSet(*target, targetNo);
                    deduction.Formula = formula;
                    deduction.Suryo = quantity;
                    deduction.Sign = QStringLiteral("-");
                    AddContrib(result, call, elem, deduction);
                }
            }
            AddAdjustmentRows(result, call, elem, fields, set, setNo);
        }
    }
    call.CountLeftOut = false;
}

} // namespace tv

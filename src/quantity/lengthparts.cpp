// Length parts: walls, skirtings, mouldings, steel beams and the other parts measured
// along a traced line.
//
// A line's quantity is its drawn length, or that length times a height, a typed value or
// the coated perimeter of a steel section. Walls and skirtings lose the openings placed
// on them; walls and dado walls also lose the strip a skirting covers.
#include "quantity/lengthparts.h"

#include "quantity/groups.h"
#include "quantity/kaiko.h"
#include "quantity/section.h"
#include "store/formula.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/numbers.h"
#include "store/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tv {

namespace {

const QString kLength = QStringLiteral("水平長さ");
const QString kLengthTimesValue = QStringLiteral("水平長さ×入力値");
const QString kSkirtingComment = QStringLiteral("巾木部控除");
const QString kMinus = QStringLiteral("-");
const QString kStar = QStringLiteral("*");
const QString kUnitM2 = QStringLiteral("m2");
const QString kUnitM = QStringLiteral("m");

// A contribution together with the extra value of each of its item lines: the parts
// measured as length times a value take the value from the line when the element has none.
struct LineContrib {
    SuryoContrib c;
    const QStringList* extras = nullptr;  // of the item set the lines come from
};

// a*b as a formula text, made in one allocation.
QString Product(const QString& a, const QString& b)
{
    QString text;
    text.reserve(a.size() + 1 + b.size());
    text += a;
    text += QChar(u'*');
    text += b;
    return text;
}

QString MetreText(double mm) { return EngineHeight(mm); }

bool IsPerLinePart(qint16 part) { return part == 15 || part == 17; }

bool HasOpenings(qint16 part) { return part == 14 || part == 16 || part == 20 || part == 22; }

// A live skirting line of a record, with its end points read once for all the walls of
// the record.
struct SkirtingLine {
    const ElemRec* line = nullptr;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};


QList<SkirtingLine> SkirtingLines(const SuryoCall& call)
{
    const MainDRec& rec = *call.Rec;
    // Every skirting of the record, whichever elements the call visits.
    QVarLengthArray<int, 32> indexes;
    const int* first = nullptr;
    const int* end = nullptr;
    const quint8* gives = nullptr;
    const SuryoBatch* batch = SuryoBatch::Active();
    if (!batch || !batch->CountedElems(call.RecIndex, ElemListKind::Lines, 14, first, end, gives)) {
        for (int i = 0; i < rec.Lines.size(); ++i)
            if (IsCountedElem(rec.Lines.at(i), 14))
                indexes.append(i);
        first = indexes.data();
        end = indexes.data() + indexes.size();
    }
    QList<SkirtingLine> skirtings;
    skirtings.reserve(end - first);
    for (const int* at = first; at != end; ++at) {
        const ElemRec& line = rec.Lines.at(*at);
        SkirtingLine s;
        s.line = &line;
        ReadLineCoords(line.Coords, s.x1, s.y1, s.x2, s.y2);
        skirtings.append(s);
    }
    return skirtings;
}

// The skirting drawn along a wall: a live skirting line of the record passing the wall's
// midpoint. The last such line decides the wall option (0 none, 1 surface layer, 2 all
// layers) and the height it covers (the extra of its set's last line).
void FindSkirting(SuryoCall& call, const QList<SkirtingLine>& skirtings, float x1, float y1,
                  float x2, float y2, QString& skirtingHeight, int& wallOption)
{
    const PointRec mid = GetMidPoint(x1, y1, x2, y2);
    constexpr float kTolerance = 20.0f;
    for (const SkirtingLine& s : skirtings) {
        if (FarFromLineBox(s.x1, s.y1, s.x2, s.y2, mid.X, mid.Y, kTolerance)
            || !IsNearLine(s.x1, s.y1, s.x2, s.y2, mid.X, mid.Y, BaseZoom, kTolerance))
            continue;
        const ElemRec& line = *s.line;
        wallOption = TextToInt(line.Value);
        const QString first = line.KoumokuList.value(0);
        const TupleRef fields(first);
        if (fields.isEmpty()) {
            // A skirting without an item assignment covers nothing.
            skirtingHeight.clear();
            continue;
        }
        const SuryoItemSet& set = CallItemSet(call, 14, TextToInt(fields.view(1)));
        skirtingHeight = set.Names.isEmpty() ? QString() : MetreText(FactorNumber(set.Extra));
    }
}

// The base formula of a line for the calculation type, without coefficient; false when
// the type gives no base quantity. Raises call.Missing for a height that is not entered.
bool BaseFormula(SuryoCall& call, const ElemRec& elem, const QString& keijoType,
                 const QString& length, bool banded, QString& formula)
{
    if (keijoType == kLength) {
        formula = length;
        return true;
    }
    if (keijoType != kLengthTimesValue)
        return false;
    switch (call.Part) {
    case 15:
    case 17:
        // Rebuilt per item line from the typed value or the line's own value.
        formula = length;
        break;
    case 18:
        formula = Product(EngineSectionPerimeter(elem.Section, 0), length);
        break;
    case 21:
        formula = Product(EngineSectionPerimeter(elem.Section, 1), length);
        break;
    default: {
        // A wall above a dado holds its band "lower-upper"; its area runs up to the upper.
        const double height = banded ? FactorNumber(SplitText(elem.Value, kMinus).value(1))
                                     : FactorNumber(elem.Value);
        formula = Product(length, MetreText(height));
        if (height == 0.0)
            call.Missing = 1;
        break;
    }
    }
    return true;
}

// Adds a contribution. The parts measured as length times a value split it by the units
// of its item lines: every line in m2 becomes a contribution of its own (length times the
// element's value, or the line's own value), and the lines in m are taken together with
// the length alone. Adjustment rows keep the formula the user typed (ownFormula).
void AddPerLine(SuryoRec& result, SuryoCall& call, const ElemRec& elem, const LineContrib& lc,
                const QString& length, double coef, bool ownFormula)
{
    const SuryoContrib& c = lc.c;
    const QStringList& names = c.ItemNames();
    const QStringList& kousyus = c.ItemKousyus();
    const QStringList& tanis = c.ItemTanis();
    if (!IsPerLinePart(call.Part) || names.isEmpty()) {
        AddContrib(result, call, elem, c);
        return;
    }
    const auto areaOfLine = [&](int i, SuryoContrib& out) {
        if (ownFormula)
            return;
        const double v = elem.Value.isEmpty() ? FactorNumber(lc.extras ? lc.extras->value(i) : QString())
                                              : FactorNumber(elem.Value);
        out.Formula = AppendCoef(Product(length, MetreText(v)), coef);
        out.Suryo = ApplyBaisu(EngineSiki(out.Formula), call);
    };
    if (names.size() == 1) {
        SuryoContrib one = c;
        if (tanis.value(0) == kUnitM2)
            areaOfLine(0, one);
        AddContrib(result, call, elem, one);
        return;
    }
    SuryoContrib run = c;
    run.SetLines({}, {}, {});
    for (int i = 0; i < names.size(); ++i) {
        const QString unit = tanis.value(i);
        if (unit == kUnitM2) {
            SuryoContrib one = c;
            one.SetLines(QStringList{names.at(i)}, QStringList{kousyus.value(i)}, QStringList{unit});
            areaOfLine(i, one);
            AddContrib(result, call, elem, one);
        } else if (unit == kUnitM) {
            run.Names.append(names.at(i));
            run.Kousyus.append(kousyus.value(i));
            run.Tanis.append(unit);
        }
        // Lines of any other unit have no length quantity.
    }
    if (run.Names.isEmpty())
        return;
    if (!ownFormula) {
        run.Formula = AppendCoef(length, coef);
        run.Suryo = ApplyBaisu(EngineSiki(run.Formula), call);
    }
    AddContrib(result, call, elem, run);
}

// The openings crossing the line, deducted from the item lines of last.
void AddOpenings(SuryoRec& result, SuryoCall& call, const ElemRec& elem, const LineContrib& last,
                 const QList<KaikoOpening>& openingRecords, const KaikoOpeningIndex* index,
                 float x1, float y1, float x2, float y2, const QString& length, double coef,
                 QStringList& doorWidths)
{
    float sill = 0.0f;
    const QList<KaikoDeduction> rows =
        KaikoDeductions(openingRecords, index, call.Rec->ZumenNo, call.Part, x1, y1, x2, y2,
                        elem.Value, call.Scale, sill, doorWidths);
    if (rows.isEmpty())
        return;
    struct Opening {
        QString formula;
        QString quantity;
        QString key;
        int count = 1;
    };
    QList<Opening> openings;
    for (const KaikoDeduction& row : rows) {
        Opening o{row.Formula, row.Quantity, row.KeyField().toString(), 1};
        if (call.Part == 22) {
            // Equal windows of one key on a dado wall are written once with their count.
            bool merged = false;
            for (Opening& g : openings) {
                if (g.formula == o.formula && g.key == o.key) {
                    ++g.count;
                    merged = true;
                    break;
                }
            }
            if (!merged)
                openings.append(o);
        } else {
            openings.append(o);
        }
    }
    for (const Opening& o : openings) {
        LineContrib d = last;
        d.c.Sign = kMinus;
        d.c.Comment = o.key;
        d.c.Mark.clear();
        if (call.Part == 22) {
            d.c.Formula = o.count > 1 ? o.formula + kStar + QString::number(o.count) : o.formula;
            d.c.Suryo = ApplyBaisu(EngineSiki(d.c.Formula), call);
        } else {
            d.c.Formula = o.formula;
            d.c.Suryo = ApplyBaisu(o.quantity, call);
        }
        AddPerLine(result, call, elem, d, length, coef, false);
    }
}

} // namespace

bool FarFromLineBox(float x1, float y1, float x2, float y2, float px, float py, float tol)
{
    if (!(BaseZoom > 0.0f))
        return false;
    for (float v : {x1, y1, x2, y2, px, py})
        if (!std::isfinite(v))
            return false;
    const float most = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2),
                                 std::fabs(px), std::fabs(py)});
    const float margin = 2.0f * tol / BaseZoom + 0.01f * most + 1.0f;
    return px < std::min(x1, x2) - margin || px > std::max(x1, x2) + margin
           || py < std::min(y1, y2) - margin || py > std::max(y1, y2) + margin;
}

QString MakeSumSiki(const QStringList& values, quint8 sign)
{
    if (values.isEmpty())
        return {};
    QStringList distinct;
    QList<int> counts;
    for (const QString& v : values) {
        const qsizetype at = distinct.indexOf(v);
        if (at < 0) {
            distinct.append(v);
            counts.append(1);
        } else {
            ++counts[at];
        }
    }
    const auto term = [&](int i) {
        return counts.at(i) > 1 ? distinct.at(i) + kStar + QString::number(counts.at(i))
                                : distinct.at(i);
    };
    if (distinct.size() == 1)
        return term(0);
    const QString joiner = sign == 0 ? kMinus : QStringLiteral("+");
    QString text;
    for (int i = 0; i < distinct.size(); ++i)
        text += joiner + term(i);
    return StripSign(text);
}

void CalcLengthGroup(SuryoCall& call, SuryoRec& result)
{
    const MainDRec& rec = *call.Rec;
    const QList<ElemRec>& lines = rec.Lines;
    const PartCodeText partCode(call.Part);
    const QStringView partText = partCode.view();
    const bool isWall = call.Part == 16 || call.Part == 22;
    // The drawing's openings, looked up once for the record when a line first needs them.
    std::optional<QList<KaikoOpening>> openingRecords;
    const KaikoOpeningIndex* openingIndex = nullptr;
    // The record's skirtings, read once when a wall first needs them.
    std::optional<QList<SkirtingLine>> skirtings;

    const CountedElems counted(call, ElemListKind::Lines, call.Part);
    for (const int* at = counted.begin(); at != counted.end(); ++at) {
        ++call.ElemCounter;
        // Most lines of a compartment are the outline's copies for parts nobody gave items
        // to: they give nothing and are not measured.
        if (!counted.MayGive(at))
            continue;
        const ElemRec& elem = lines.at(*at);
        if (!counted.GivesKnown() && !LineMayGiveQuantity(elem, partText))
            continue;
        const bool hasTarget = !elem.KoujyoSetNo.isEmpty() && elem.KoujyoSetNo != QLatin1String("-1");

        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ReadLineCoords(elem.Coords, x1, y1, x2, y2);
        QString skirtingHeight;
        int wallOption = 0;
        if (isWall) {
            if (!skirtings)
                skirtings = SkirtingLines(call);
            FindSkirting(call, *skirtings, x1, y1, x2, y2, skirtingHeight, wallOption);
        }

        const QString length = DrawnLength(x1, y1, x2, y2, call.Scale);
        // A wall whose value is a band stands above a dado: no skirting runs along it.
        const bool banded = call.Part == 16 && HasText(elem.Value, kMinus);
        const int targetNo = TextToInt(elem.KoujyoSetNo);
        const double coef = FactorNumber(elem.Coef);

        for (const QString& tuple : elem.KoumokuList) {
            QStringView code;
            if (!TupleCode(tuple, code) || code != partText)
                continue;
            const TupleRef fields(tuple);
            const int setNo = TextToInt(fields.view(1));
            const SuryoItemSet& set = CallItemSet(call, call.Part, setNo);

            if (setNo == -1) {
                // No items of its own: the line is only taken off its deduction target.
                if (!hasTarget)
                    continue;
                const SuryoItemSet& target = CallItemSet(call, call.Part, targetNo);
                LineContrib d;
                d.c.TakeSet(target, targetNo);
                d.extras = &target.Extras;
                d.c.Sign = kMinus;
                if (IsPerLinePart(call.Part)) {
                    d.c.KeijoType = kLengthTimesValue;
                    d.c.Formula = Product(length, MetreText(FactorNumber(elem.Value)));
                } else if (target.KeijoType == kLengthTimesValue
                           && BaseFormula(call, elem, kLengthTimesValue, length, banded,
                                          d.c.Formula)) {
                    // An area part deducts an area: the length times the line's height.
                    d.c.KeijoType = kLengthTimesValue;
                } else {
                    d.c.KeijoType = kLength;
                    d.c.Formula = length;
                }
                d.c.Suryo = ApplyBaisu(EngineSiki(d.c.Formula), call);
                AddPerLine(result, call, elem, d, length, coef, false);
                continue;
            }

            QStringList doorWidths;  // the floor-level openings of this line
            QString formula;
            if (BaseFormula(call, elem, set.KeijoType, length, banded, formula)) {
                formula = AppendCoef(formula, coef);
                const QString quantity = ApplyBaisu(EngineSiki(formula), call);
                LineContrib base;
                base.c.TakeSet(set, setNo);
                base.extras = &set.Extras;
                base.c.Formula = formula;
                base.c.Suryo = quantity;
                AddPerLine(result, call, elem, base, length, coef, false);

                // The openings come off the last of the two.
                const LineContrib* last = &base;
                LineContrib d;
                if (hasTarget) {
                    const SuryoItemSet& target = CallItemSet(call, call.Part, targetNo);
                    d.c.TakeSet(target, targetNo);
                    d.extras = &target.Extras;
                    d.c.Formula = formula;
                    d.c.Suryo = quantity;
                    d.c.Sign = kMinus;
                    AddPerLine(result, call, elem, d, length, coef, false);
                    last = &d;
                }
                if (HasOpenings(call.Part)) {
                    if (!openingRecords) {
                        openingRecords = KaikoOpenings(rec.ZumenNo);
                        if (const SuryoBatch* batch = SuryoBatch::Active())
                            openingIndex = batch->OpeningIndex(rec.ZumenNo);
                    }
                    AddOpenings(result, call, elem, *last, *openingRecords, openingIndex, x1, y1,
                                x2, y2, length, coef, doorWidths);
                }
            }

            for (const SuryoContrib& adj : AdjustmentContribs(call, fields, set, setNo)) {
                LineContrib a;
                a.c = adj;
                AddPerLine(result, call, elem, a, length, coef, true);
            }

            // The strip behind a skirting: the surface layer only (option 1) or every layer
            // (option 2), interrupted by the doors standing on the floor.
            if (isWall && !banded && ReadNumber(skirtingHeight) > 0
                && (wallOption == 1 || wallOption == 2) && !set.Names.isEmpty()) {
                SuryoContrib s;
                s.TakeSet(set, setNo);
                if (wallOption == 1) {
                    const int lastLine = static_cast<int>(set.Names.size()) - 1;
                    s.SetLines(QStringList{set.Names.at(lastLine)},
                               QStringList{set.Kousyus.value(lastLine)},
                               QStringList{set.Tanis.value(lastLine)});
                }
                s.Formula = doorWidths.isEmpty()
                                ? Product(length, skirtingHeight)
                                : QStringLiteral("(") + length + kMinus + MakeSumSiki(doorWidths, 0)
                                      + QStringLiteral(")*") + skirtingHeight;
                s.Suryo = ApplyBaisu(EngineSiki(s.Formula), call);
                s.Sign = kMinus;
                s.Comment = kSkirtingComment;
                AddContribSkirting(result, call, elem, s);
            }
        }
    }
}

} // namespace tv

// Beam casings: the finish round a beam that projects below the ceiling, traced as the
// beam's footprint with its width and depth. The underside and each of the four vertical
// faces standing on the footprint's edges carry an item set of their own.
#include "quantity/groups.h"

#include "store/formula.h"
#include "store/numbers.h"
#include "store/text.h"

namespace tv {

namespace {

const QString kLengthTimesValue = QStringLiteral("水平長さ×入力値");
constexpr qint16 kBeamPart = 25;
// The underside and the faces on P0-P1, P1-P2, P2-P3 and P3-P0, by tuple position.
constexpr int kFaceCount = 5;

} // namespace

void CalcBeamGroup(SuryoCall& call, SuryoRec& result)
{
    const QList<ElemRec>& list = call.Rec->Areas;
    for (int ei : CountedElems(call, ElemListKind::Areas, kBeamPart)) {
        const ElemRec& elem = list.at(ei);
        const double coef = FactorNumber(elem.Coef);

        QList<float> xs;
        QList<float> ys;
        ReadCorners(elem.Coords, xs, ys);
        const auto edge = [&](int a, int b) {
            return DrawnLength(xs.value(a), ys.value(a), xs.value(b), ys.value(b), call.Scale);
        };
        // The two long edges first, then the two ends.
        const QString e0 = edge(0, 1);
        const QString e1 = edge(2, 3);
        const QString e2 = edge(1, 2);
        const QString e3 = edge(3, 0);
        ++call.ElemCounter;

        for (int i = 0; i < elem.KoumokuList.size(); ++i) {
            QStringView code;
            // The element is counted for the part, so its code is the part's own text.
            if (!TupleCode(elem.KoumokuList.at(i), code) || TextToInt(code) != kBeamPart)
                continue;
            const TupleRef fields(elem.KoumokuList.at(i));
            const int setNo = TextToInt(fields.view(1));
            if (setNo == -1)
                continue;
            const SuryoItemSet& set = CallItemSet(call, kBeamPart, setNo);

            // A tuple past the fifth stands on no face: it has no base quantity, only the
            // rows the user typed for it.
            if (set.KeijoType == kLengthTimesValue && i < kFaceCount) {
                const QStringList sizes = SplitText(elem.Value, kListSep);
                // The width and depth with every place their boxes took.
                const QString w = EngineHeight(FactorNumber(sizes.value(0)));
                const QString d = EngineHeight(FactorNumber(sizes.value(1)));
                QString formula;
                switch (i) {
                case 0:
                    // A footprint whose long edges differ is a trapezoid.
                    formula = ReadNumber(e1) != ReadNumber(e0)
                                  ? QStringLiteral("(") + e0 + QChar(u'+') + e1
                                        + QStringLiteral(")*") + w + QStringLiteral("/2")
                                  : e0 + QChar(u'*') + w;
                    break;
                case 1:
                    formula = e0 + QChar(u'*') + d;
                    break;
                case 2:
                    formula = e2 + QChar(u'*') + d;
                    break;
                case 3:
                    formula = e1 + QChar(u'*') + d;
                    break;
                default:
                    formula = e3 + QChar(u'*') + d;
                    break;
                }
                SuryoContrib c;
                c.TakeSet(set, setNo);
                c.Formula = AppendCoef(formula, coef);
                c.Suryo = ApplyBaisu(EngineSiki(c.Formula), call);
                AddContrib(result, call, elem, c);
            }
            AddAdjustmentRows(result, call, elem, fields, set, setNo);
        }
    }
}

} // namespace tv

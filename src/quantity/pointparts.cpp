// Point parts, counted from the point elements of a record: typed counts, the coated
// perimeter of steel columns times their height, and typed formulas.
#include "quantity/groups.h"

#include "quantity/section.h"
#include "store/formula.h"
#include "store/numbers.h"
#include "store/text.h"

#include <cmath>
#include <functional>

namespace tv {

namespace {

const QString kValueTimesHeight = QStringLiteral("入力値×高さ");

// A typed count as its formula and quantity show it: as typed, unless its number is
// written with an exponent (1e3), which a formula would misread: then in plain decimals.
QString CountText(const QString& value)
{
    const qsizetype n = value.size();
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QChar c = value.at(i);
        if (c != u'e' && c != u'E')
            continue;
        const QChar before = value.at(i - 1);
        qsizetype j = i + 1;
        if (value.at(j) == u'+' || value.at(j) == u'-')
            ++j;
        if (!(before.isDigit() || before == u'.') || j >= n || !value.at(j).isDigit())
            return value;
        bool outOfRange = false;
        const double v = ReadNumber(value, &outOfRange);
        if (outOfRange || !std::isfinite(v) || !HasLeadingNumber(value))
            return value;
        return PlainNumberText(v, false);
    }
    return value;
}

// The common walk of the point groups: every counted element raises the element counter
// once; each of its tuples of the part with an item set is handed to perTuple.
void ForEachPointTuple(SuryoCall& call,
                       const std::function<void(const ElemRec&, const TupleRef&,
                                                const SuryoItemSet&, int)>& perTuple)
{
    const QList<ElemRec>& list = call.Rec->Dots;
    for (int ei : CountedElems(call, ElemListKind::Dots, call.Part)) {
        const ElemRec& elem = list.at(ei);
        ++call.ElemCounter;
        for (const QString& tuple : elem.KoumokuList) {
            // The element is counted for the part, so its code is the part's own text.
            QStringView code;
            if (!TupleCode(tuple, code))
                continue;
            if (TextToInt(code) != call.Part)
                continue;
            const TupleRef fields(tuple);
            const int setNo = TextToInt(fields.view(1));
            if (setNo == -1)
                continue;
            perTuple(elem, fields, CallItemSet(call, call.Part, setNo), setNo);
        }
    }
}

} // namespace

void CalcCountGroup(SuryoCall& call, SuryoRec& result)
{
    ForEachPointTuple(call, [&](const ElemRec& elem, const TupleRef&,
                                const SuryoItemSet& set, int setNo) {
        SuryoContrib c;
        c.TakeSet(set, setNo);
        // The count is taken as typed; only a multiplier evaluates it.
        c.Formula = CountText(elem.Value);
        c.Suryo = ApplyBaisu(c.Formula, call);
        AddContrib(result, call, elem, c);
    });
}

void CalcColumnGroup(SuryoCall& call, SuryoRec& result)
{
    const quint8 mode = call.Part == 8 ? 2 : 3;  // fire-proofing coats, painting does not
    ForEachPointTuple(call, [&](const ElemRec& elem, const TupleRef& fields,
                                const SuryoItemSet& set, int setNo) {
        if (set.KeijoType == kValueTimesHeight) {
            SuryoContrib c;
            c.TakeSet(set, setNo);
            c.Formula = EngineSectionPerimeter(elem.Section, mode) + QChar(u'*')
                        + EngineHeight(FactorNumber(elem.Value));
            c.Suryo = ApplyBaisu(EngineSiki(c.Formula), call);
            AddContrib(result, call, elem, c);
        }
        AddAdjustmentRows(result, call, elem, fields, set, setNo);
    });
}

void CalcFormulaGroup(SuryoCall& call, SuryoRec& result)
{
    ForEachPointTuple(call, [&](const ElemRec& elem, const TupleRef& fields,
                                const SuryoItemSet& set, int setNo) {
        // The formula panel's rows live in the ten adjustment fields: sign, formula and the
        // quantity the panel computed, which is taken as stored.
        for (int k = 3; k <= 12; ++k) {
            const QStringView row = fields.view(k);
            if (PieceView(row, QChar(u':'), 2).isEmpty())
                continue;  // an unused row of the panel ("::::")
            const QChar colon(u':');
            SuryoContrib c;
            c.TakeSet(set, setNo);
            c.Sign = PieceView(row, colon, 1).toString();
            c.Formula = PieceView(row, colon, 2).toString();
            c.Suryo = ApplyBaisu(PieceView(row, colon, 3).toString(), call);
            AddContrib(result, call, elem, c);
        }
    });
}

} // namespace tv

// Partitions: traced per drawing as the lines of the drawing's partition record, each
// line with its height. One line carries the item sets of the body, the insulation and
// the four sealing and filling parts, all computed from its length and height, less the
// openings placed on it; the body can add the reinforcement that frames each opening.
#include "quantity/partition.h"

#include "quantity/kaiko.h"
#include "store/formula.h"
#include "store/numbers.h"
#include "store/recordgroups.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QHash>

#include <optional>
#include <unordered_map>

namespace tv {

namespace {

const QString kLabel = QStringLiteral("Partition");
const QString kPartitionCode = QStringLiteral("19");
const QString kMinus = QStringLiteral("-");
const QString kPlus = QStringLiteral("+");
const QString kStar = QStringLiteral("*");
const QString kColon = QStringLiteral(":");
const QString kNeedsReinforcement = QStringLiteral("要");
const QString kReinforcementWord = QStringLiteral(" 開口補強");

// One merged deduction or reinforcement entry: equal formulas of one fitting key are
// written once with their count.
struct Merged {
    QString formula;
    QString key;
    int count = 1;
};

void MergeInto(QList<Merged>& list, const QString& formula, const QString& key)
{
    for (Merged& m : list) {
        if (m.formula == formula && m.key == key) {
            ++m.count;
            return;
        }
    }
    list.append(Merged{formula, key, 1});
}

// The state of one engine call.
struct PartitionCall {
    QString zumenNo;
    qint16 part = 0;
    float scale = 0.0f;
    QString baisu = QStringLiteral("1");
    qint64 baisuFactor = 1;
    // The line being computed holds a count that can't multiply: its quantities are left
    // out of the totals and named.
    bool countLeftOut = false;
    quint8 missing = 0;
    SuryoRec* result = nullptr;
    // The drawing's openings, looked up once per call when a line first needs them.
    std::optional<QList<KaikoOpening>> openingRecords;
    const KaikoOpeningIndex* openingIndex = nullptr;  // of the batch, when there is one
    // The item sets looked up so far, by set number: the lines of a drawing share a few.
    // Nodes stay in place, so that a set handed out stays valid while the call runs.
    std::unordered_map<int, SuryoItemSet> itemSets;

    const SuryoItemSet& ItemSet(int setNo)
    {
        if (const SuryoBatch* batch = SuryoBatch::Active()) {
            if (const SuryoItemSet* set = batch->ItemSetRef(part, setNo))
                return *set;
        }
        auto it = itemSets.find(setNo);
        if (it == itemSets.end())
            it = itemSets.emplace(setNo, LookupItemSet(part, setNo)).first;
        return it->second;
    }

    QString Multiplied(const QString& quantity) const
    {
        // Most calls leave quantities unmultiplied: their multiplier is the text "1".
        if (baisuFactor > 1)
            return MultiplyQuantity(quantity, baisuFactor);
        return quantity;
    }

    // Rows are kept per item key; a row holds one item line.
    void Add(const QString& key, const QString& kousyu, const QString& tani,
             const QString& formula, const QString& quantity, const QString& sign, int elemNo,
             const QString& comment, const QString& mark) const
    {
        const QString entry =
            JoinFormulaEntry(formula, QStringView(), quantity, sign, elemNo, comment, mark);
        const bool carried = !countLeftOut && SuryoCarried(quantity, formula, baisuFactor);
        if (!carried)
            (countLeftOut ? result->CountLeftOut : result->LeftOut)
                .append(LeftOutSuryoEntry(zumenNo, QString(), part, elemNo));
        // Every row is made here with the one key it holds, and only when no row holds
        // that key yet: the first row that holds it is the only one.
        for (SuryoRowRec& row : result->Rows) {
            // A row without a name matches only an empty key, as an empty text would.
            if (row.Names.isEmpty() ? key.isEmpty() : row.Names.first() == key) {
                if (!carried)
                    row.LeftOut.append(row.Formulas.size());
                row.Formulas.append(entry);
                row.Details.append(zumenNo);
                return;
            }
        }
        SuryoRowRec row;
        row.Reserved = 0;
        row.SetNo = 0;  // partition rows are always listed
        row.Names = QStringList{key};
        row.Formulas = QStringList{entry};
        row.Kousyus = QStringList{kousyu};
        row.Tanis = QStringList{tani};
        row.Details = QStringList{zumenNo};
        if (!carried)
            row.LeftOut.append(0);
        result->Rows.append(std::move(row));
    }

    void Line(const ElemRec& line, const TupleRef& fields, int elemNo);
};

void PartitionCall::Line(const ElemRec& line, const TupleRef& fields, int elemNo)
{
    const int setNo = TextToInt(fields.view(1));
    if (setNo == -1 || TextToInt(fields.view(0)) != part)
        return;
    const SuryoItemSet& set = ItemSet(setNo);

    const double heightMm = FactorNumber(line.Value);
    if (heightMm == 0.0)
        missing = 1;

    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ReadLineCoords(line.Coords, x1, y1, x2, y2);
    const QString length = DrawnLength(x1, y1, x2, y2, scale);
    const QString height3 = EngineHeight(heightMm);
    const QString height0 = EngineMeter(static_cast<float>(heightMm), 0);
    const bool oneSide = fields.view(14) == QLatin1String("1");

    QString base;
    switch (part) {
    case 19:
    case 34:
        base = length + kStar + height3;
        break;
    case 35:
        base = length + QStringLiteral("*4");
        break;
    case 36:
        base = height0 + (oneSide ? QStringLiteral("*2") : QStringLiteral("*4"));
        break;
    case 37:
        base = length + QStringLiteral("*2");
        break;
    case 38:
        base = oneSide ? height0 : height0 + QStringLiteral("*2");
        break;
    default:
        return;
    }
    // Identical partitions are written into the formula, not into the count field, as the
    // whole number they read as ("3a" is 3, 1e3 is 1000): a formula holds no other text.
    int count = 1;
    countLeftOut = !ElemCount(line.Kasyo, count);
    if (count > 1)
        base += kStar + QString::number(count);
    // Every item line of the set takes the same quantities.
    const QString baseQuantity = Multiplied(EngineSiki(base));

    // The openings on the line, gathered by formula and fitting key. They are the same for
    // every item line, so they are looked for once.
    const bool withOpenings = part == 19 || part == 34 || part == 35 || part == 37;
    QList<KaikoDeduction> openingRows;
    QList<Merged> openings;
    QStringList openingFormulas;
    QStringList openingQuantities;
    if (withOpenings && !set.Names.isEmpty()) {
        float sill = 0.0f;
        QStringList widths;
        if (!openingRecords) {
            openingRecords = KaikoOpenings(zumenNo);
            if (const SuryoBatch* batch = SuryoBatch::Active())
                openingIndex = batch->OpeningIndex(zumenNo);
        }
        openingRows = KaikoDeductions(*openingRecords, openingIndex, zumenNo, part, x1, y1, x2, y2,
                                      line.Value, scale, sill, widths);
        for (const KaikoDeduction& row : std::as_const(openingRows))
            MergeInto(openings, row.Formula, row.KeyField().toString());
        for (const Merged& o : std::as_const(openings)) {
            const QString formula =
                o.count > 1 ? o.formula + kStar + QString::number(o.count) : o.formula;
            openingFormulas.append(formula);
            openingQuantities.append(Multiplied(EngineSiki(formula)));
        }
    }

    // The rows the user typed for this line of the part, read once for every item line.
    // A row without a target applies to none.
    // Each with the item lines its target names.
    QList<QStringList> adjustments;
    QList<QList<int>> adjustmentLines;
    for (int k = 3; k <= 12; ++k) {
        const QStringView row = fields.view(k);
        if (PieceView(row, QChar(u':'), 0).isEmpty())
            continue;
        adjustments.append(SplitText(row.toString(), kColon));
        adjustmentLines.append(TargetLines(PieceView(row, QChar(u':'), 0), static_cast<int>(set.Names.size())));
    }

    for (int n = 0; n < set.Names.size(); ++n) {
        const QString& key = set.Names.at(n);
        const QString kousyu = set.Kousyus.value(n);
        const QString tani = set.Tanis.value(n);

        Add(key, kousyu, tani, base, baseQuantity, kPlus, elemNo, QString(), QString());

        for (int i = 0; i < openings.size(); ++i)
            Add(key, kousyu, tani, openingFormulas.at(i), openingQuantities.at(i), kMinus, elemNo,
                openings.at(i).key, QString());

        for (qsizetype a = 0; a < adjustments.size(); ++a) {
            const QStringList& sub = adjustments.at(a);
            for (int line : adjustmentLines.at(a)) {
                if (line != n)
                    continue;
                Add(key, kousyu, tani, TupleField(sub, 2), Multiplied(TupleField(sub, 3)),
                    TupleField(sub, 1), elemNo, TupleField(sub, 4), kAdjustMark);
            }
        }
    }

    // Opening reinforcement of the body: the two jambs over the partition's height plus
    // the head (a door) or the head and the sill (a window).
    if (part != 19 || set.Extra != kNeedsReinforcement || set.Names.isEmpty())
        return;
    // Named after the first item with its first 仕様 line: 軽鉄下地:65形 gives
    // 軽鉄下地 開口補強:65形.
    const QStringList pieces = SplitText(set.Names.at(0), kColon);
    const QString key = pieces.value(0) + kReinforcementWord + kColon + pieces.value(1);
    const QString kousyu = set.Kousyus.value(set.Kousyus.size() - 1);

    QList<Merged> frames;
    for (const KaikoDeduction& row : openingRows)
        MergeInto(frames, height3 + QStringLiteral("*2+") + row.TermField().toString(),
                  row.KeyField().toString());
    for (const Merged& m : frames) {
        const QString formula = m.count > 1 ? QStringLiteral("(") + m.formula
                                                  + QStringLiteral(")*") + QString::number(m.count)
                                            : m.formula;
        Add(key, kousyu, QStringLiteral("m"), formula, Multiplied(EngineSiki(formula)), kPlus,
            elemNo, m.key, QString());
    }
}

bool IsPartitionRecordOf(const MainDRec& rec, const QString& zumenNo)
{
    // Most records fail on the part code; it is looked at first.
    return rec.BuiCode == kPartitionCode && rec.ZumenNo == zumenNo && rec.Status == kStatusAlive;
}

// The partition records of the drawing, indexes into MainDList in store order; from the
// active batch when there is one.
QList<int> PartitionRecordIndexes(const QString& zumenNo)
{
    if (const SuryoBatch* batch = SuryoBatch::Active())
        return batch->PartitionRecords(zumenNo);
    QList<int> indexes;
    for (int i : StoreGroups().OfDrawingPart(zumenNo, 19))
        if (IsPartitionRecordOf(MainDList.at(i), zumenNo))
            indexes.append(i);
    return indexes;
}

} // namespace

SuryoRec CalcPartitionSuryo(const QString& zumenNo, quint8& missing, int recIndex,
                            int elemIndex, qint16 part, quint8 withBaisu)
{
    SuryoRec result;
    result.Label = kLabel;
    result.BuiCode = 0;
    missing = 0;

    PartitionCall call;
    call.zumenNo = zumenNo;
    call.part = part;
    call.scale = EngineZumenScale(zumenNo);
    call.result = &result;
    const QString partText = QString::number(part);

    if (recIndex == -1) {
        int running = 0;
        for (int ri : PartitionRecordIndexes(zumenNo)) {
            const MainDRec& rec = MainDList.at(ri);
            if (!IsPartitionRecordOf(rec, zumenNo))
                continue;
            if (withBaisu == 1) {
                call.baisuFactor = StoredBaisu(EngineZumenBaisu(zumenNo));
                call.baisu = QString::number(call.baisuFactor);
            }
            for (int li = 0; li < rec.Lines.size(); ++li) {
                const ElemRec& line = rec.Lines.at(li);
                if (line.Status != kElemLive)
                    continue;
                for (const QString& tuple : line.KoumokuList) {
                    QStringView code;
                    if (!TupleCode(tuple, code) || TextToInt(code) != part)
                        continue;
                    const TupleRef fields(tuple);
                    // The body numbers its lines over the whole drawing; the other parts
                    // by the line's place in its record.
                    ++running;
                    call.Line(line, fields, part == 19 ? running : li + 1);
                }
            }
        }
    } else if (recIndex >= 0 && recIndex < MainDList.size()) {
        const MainDRec& rec = MainDList.at(recIndex);
        if (IsPartitionRecordOf(rec, zumenNo) && elemIndex >= 0 && elemIndex < rec.Lines.size()) {
            const ElemRec& line = rec.Lines.at(elemIndex);
            const QString* chosen = nullptr;
            for (const QString& tuple : line.KoumokuList) {
                const TupleRef fields(tuple);
                if (fields.view(0) == partText && fields.view(1) != QLatin1String("-1"))
                    chosen = &tuple;
            }
            if (chosen)
                call.Line(line, TupleRef(*chosen), elemIndex + 1);
        }
    }

    missing = call.missing;
    FormRowTotals(result);
    return result;
}

} // namespace tv

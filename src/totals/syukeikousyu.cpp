#include "totals/syukeikousyu.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "quantity/engine.h"
#include "quantity/partition.h"
#include "quantity/tategutotals.h"
#include "store/decimal.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/tategu.h"
#include "store/zumen.h"

#include <QSet>

#include <algorithm>
#include "totals/syukeitable.h"

namespace tv {

namespace {

const QString kComma = QStringLiteral(",");

void AppendOnce(QStringList& list, QSet<QString>& seen, const QString& name)
{
    if (!seen.contains(name)) {
        seen.insert(name);
        list.append(name);
    }
}

// Adds every item line of every result row to the store, and notes what the rows leave
// out; a row that leaves out every quantity adds no item.
void AddResult(KousyuItemAdder& adder, const SuryoRec& result, SuryoLeftOut& leftOut)
{
    leftOut.Add(result);
    for (const SuryoRowRec& row : result.Rows) {
        if (row.AllLeftOut())
            continue;
        const qsizetype lines = row.Kousyus.size();
        for (qsizetype k = 0; k < lines; ++k)
            adder.add(row.Kousyus.at(k), row.Names.value(k), row.Suryo, row.Tanis.value(k));
    }
}

// The store ready for a run: every work type of the order present (appended at the end
// when new), every quantity emptied; work types, items and their order otherwise kept.
void PrepareStore(const QStringList& kousyuOrder)
{
    QSet<QString> held;
    for (SyukeiKousyuRec& k : SyukeiKousyuList) {
        held.insert(k.Kousyu);
        for (SyukeiItemRec& item : k.Items)
            item.Suryo.clear();
    }
    for (const QString& name : kousyuOrder)
        if (!held.contains(name)) {
            held.insert(name);
            SyukeiKousyuList.append(SyukeiKousyuRec{name, {}});
        }
}

} // namespace

QStringList SyukeiBuiOrder()
{
    static const qint16 kOrder[] = {13, 14, 22, 16, 23, 24, 1,  25, 7,  11, 26, 29, 3,
                                    4,  17, 15, 31, 9,  10, 28, 30, 19, 34, 35, 36, 37,
                                    38, 2,  12, 21, 0,  20, 39, 8,  18, 6,  27};
    QStringList names;
    for (qint16 code : kOrder)
        names.append(BuiNames.value(code));
    names.append(kTateguBuiName);
    return names;
}

SyukeiBuiClass SyukeiBuiClassOf(qint16 part)
{
    switch (part) {
    case 0: case 2: case 6: case 8: case 12: case 18: case 20: case 21: case 27: case 39:
        return SyukeiBuiClass::Drawing;
    case 19: case 34: case 35: case 36: case 37: case 38:
        return SyukeiBuiClass::Partition;
    case kTateguBuiCode:
        return SyukeiBuiClass::Tategu;
    default:
        return SyukeiBuiClass::Compartment;
    }
}

QStringList BuildSekisanKousyuList()
{
    QStringList order;
    QSet<QString> seen;
    for (const QString& name : KousyuNames)
        AppendOnce(order, seen, name);
    QStringList lines;
    ReadTextLines(WorkPaths[SlotTuikaKousyu], lines);
    for (const QString& line : lines)
        if (line.contains(kComma))
            AppendOnce(order, seen, line.section(kComma, 1, 1));
    const QString dot = kListSep;
    for (const KoumokuDRec& set : KoumokuDList)
        for (const QString& item : set.Items)
            AppendOnce(order, seen, item.section(dot, 1, 1));
    // The fitting settings' work types (the kinds after the three fixed ones, which are not
    // work types): a fitting row filed under one of them is totalled like any other.
    const QStringList kinds = SyukeiTateguKinds();
    for (qsizetype k = 3; k < kinds.size(); ++k)
        AppendOnce(order, seen, kinds.at(k));
    return order;
}

bool RunSyukeiKousyu(const QStringList& kousyuOrder, const std::function<void(int, int)>& progress)
{
    const QStringList buiOrder = SyukeiBuiOrder();
    QList<qint16> parts;
    for (const QString& name : buiOrder) {
        const qint16 part = GetBuiCode(name);
        if (part == -1) {
            Msg(QStringLiteral("部位がない。"), kConfirmTitle, MsgButtons::Ok);
            return false;
        }
        parts.append(part);
    }

    // A part's results add to the store as soon as they come: the store is no input of
    // the engine, so the order of the additions is that of the results.
    PrepareStore(kousyuOrder);
    KousyuItemAdder adder(SyukeiKousyuList);

    // A record whose drawing multiplier or count the totals can't multiply by is left out
    // and named, and so is a drawing's partition call; the totals by part do the same.
    QStringList leftOut;
    QSet<QString> named;
    const auto name = [&](const QString& entry) {
        if (!named.contains(entry)) {
            named.insert(entry);
            leftOut.append(entry);
        }
    };
    BaisuBeyondByZumen beyond;
    QList<int> compartments;
    QSet<int> alive;
    for (int i = 0; i < MainDList.size(); ++i) {
        const MainDRec& rec = MainDList.at(i);
        if (rec.Status != kStatusAlive)
            continue;
        const qsizetype at = rec.Name.indexOf(QLatin1Char(':'));
        // Only a compartment has a count to multiply by.
        if (beyond(rec.ZumenNo) || (at >= 0 && BaisuLeftOut(rec.Kasyo))) {
            name(LeftOutEntry(ZumenNameOf(rec.ZumenNo), at >= 0 ? rec.Name.mid(at + 1) : QString()));
            continue;
        }
        alive.insert(i);
        if (at >= 0)
            compartments.append(i);
    }
    QStringList drawings;
    for (const ZumenRec& slot : ZumenList) {
        if (slot.Name.isEmpty())
            continue;
        if (beyond(slot.No))
            name(LeftOutEntry(slot.Name, QString()));
        else
            drawings.append(slot.No);
    }
    QStringList tateguKinds;
    QStringList tateguKeys;
    if (parts.contains(kTateguBuiCode)) {
        tateguKinds = SyukeiTateguKinds();
        for (const TateguRec& t : TateguDataList)
            tateguKeys.append(t.Key);
    }

    // The calls of every part in order; a part without any holds its place for the
    // progress.
    enum class Call { None, Compartments, Objects, Partition, Tategu };
    struct PartCall {
        int index = 0;  // of the part
        Call call = Call::None;
        QString text;   // the drawing of a partition part, the key of a fitting
        QString kind;   // the kind of a fitting
        QList<int> recs;  // the records of an object part
    };
    QList<PartCall> calls;
    const int n = int(parts.size());
    for (int i = 0; i < n; ++i) {
        const qsizetype before = calls.size();
        switch (SyukeiBuiClassOf(parts.at(i))) {
        case SyukeiBuiClass::Compartment:
            calls.append({i, Call::Compartments, {}, {}, {}});
            break;
        case SyukeiBuiClass::Drawing: {
            // The object records of the part on each drawing, as the totals by part take
            // them row by row, in store order.
            QList<int> recs;
            for (const QString& no : drawings)
                for (int r : GetBuiRecIndexes(parts.at(i), no))
                    if (alive.contains(r))
                        recs.append(r);
            std::sort(recs.begin(), recs.end());
            calls.append({i, Call::Objects, {}, {}, recs});
            break;
        }
        case SyukeiBuiClass::Partition:
            for (const QString& no : drawings)
                calls.append({i, Call::Partition, no, {}, {}});
            break;
        case SyukeiBuiClass::Tategu:
            for (const QString& kind : tateguKinds)
                for (const QString& key : tateguKeys)
                    calls.append({i, Call::Tategu, key, kind, {}});
            break;
        }
        if (calls.size() == before)
            calls.append({i, Call::None, {}, {}, {}});
    }

    // The engine's calls side by side under one batch; their results add to the store in
    // the order of the calls.
    SuryoLeftOut engineLeftOut;
    bool missing = false;
    SuryoBatch batch;
    batch.Calls(
        calls.size(),
        [&](qsizetype c, quint8& missing) {
            const PartCall& pc = calls.at(c);
            const qint16 part = parts.at(pc.index);
            switch (pc.call) {
            case Call::Compartments:
                return CalcBuiSuryo(part, compartments, missing, -1, 1);
            case Call::Objects:
                return CalcBuiSuryo(part, pc.recs, missing, -1, 1);
            case Call::Partition:
                return CalcPartitionSuryo(pc.text, missing, -1, -1, part, 1);
            case Call::Tategu:  // from the fitting data, on this thread
            case Call::None:
                break;
            }
            return SuryoRec{};
        },
        [&](qsizetype c, const SuryoOutcome& o) {
            const PartCall& pc = calls.at(c);
            if (o.Refused)
                TellRefusedPart();
            missing = missing || o.Missing != 0;
            if (pc.call == Call::Tategu)
                AddResult(adder, CalcTateguSuryo(pc.text, pc.kind), engineLeftOut);
            else if (pc.call != Call::None)
                AddResult(adder, o.Result, engineLeftOut);
            if (progress && (c + 1 == calls.size() || calls.at(c + 1).index != pc.index))
                progress(pc.index, n);
            return true;
        });
    // The totals by part stop at such an element; these totals go on, and say so too.
    if (missing)
        Msg(QStringLiteral("高さ等が未入力の要素があります。"));
    // The elements left out for their count are named with the records and drawings.
    TellLeftOut(leftOut + engineLeftOut.Counts);
    TellLeftOutSuryo(engineLeftOut.Quantities);
    return true;
}

QStringList EmptySyukeiRow()
{
    QStringList row;
    row.reserve(kSyukeiCols);
    for (int c = 0; c < kSyukeiCols; ++c)
        row.append(QString());
    return row;
}

QStringList SyukeiKousyuHeadings()
{
    return {QStringLiteral("Nb"), QStringLiteral("工種"), QStringLiteral("名称"),
            QStringLiteral("仕様"), QStringLiteral("数量"), QStringLiteral("単位"),
            QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("備考"),
            QString(), QStringLiteral("比較"), QStringLiteral("増減")};
}

GridRows SyukeiKousyuRows(const QStringList& kousyuOrder, const QList<SyukeiKousyuRec>& store)
{
    GridRows rows{SyukeiKousyuHeadings(), EmptySyukeiRow()};
    for (const QString& name : kousyuOrder) {
        for (const SyukeiKousyuRec& k : store) {
            if (k.Kousyu != name || k.Items.isEmpty())
                continue;
            rows.last()[ColKousyu] = GetKoujiName(k.Kousyu);
            for (const SyukeiItemRec& item : k.Items) {
                if (ReadsAsZero(item.Suryo))
                    continue;
                const QStringList fields = SyukeiItemFields(item);
                for (int f = 0; f < fields.size(); ++f)
                    rows.last()[ColName + f] = fields.at(f);
                rows.append(EmptySyukeiRow());
            }
            rows.append(EmptySyukeiRow());
        }
    }
    int number = 0;
    for (qsizetype r = 1; r < rows.size(); ++r)
        if (!rows.at(r).at(ColKousyu).isEmpty())
            rows[r][ColNb] = QString::number(++number);
    return rows;
}

void ConvertSyukeiUnits(GridRows& rows)
{
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QString& unit = rows[r][ColTani];
        if (unit == QStringLiteral("m"))
            unit = QStringLiteral("ｍ");
        else if (unit == QStringLiteral("m2"))
            unit = QStringLiteral("㎡");
    }
}

} // namespace tv

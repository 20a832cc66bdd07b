// Every quantity of the generated project as the totals windows ask for it, beside the
// load of the same element store (LoadMainData: read, decode and parse the work file),
// both in one run and interleaved, at 9, 34 and 70 MB of element store.
// Goal: every quantity within 1x the load ("totals/load").
//
// BM_Totals: per drawing, the drawing's compartments and each object part's records are
// found as the windows find them (GetBuiRecIndexes, inside the clock); then each part
// taken per compartment on every compartment, each other part on its records of the
// drawing, and the six partition parts on every named drawing, all with the record
// multiplier, holding one SuryoBatch and making the calls side by side as the totals
// windows do (SuryoBatch::Calls). Beside it "sheet/load":
// the calculation sheet built for every compartment and for every part outside them, as
// its window does on opening and on the switch of its option (keys, records and the 21
// parts of each compartment, the drawings of each outside part).
// BM_TotalsNoBatch makes the same calls without a batch, the way a caller that forgets it
// would; its "perCompartment.us" shows how such a run grows with the store.
// BM_TotalsDigest prints the digest of every result with and without a batch, of the
// calculation sheet and of the quantity lists of every drawing: a change made for speed
// must leave them as they were.
#include "quantity_run.h"

#include "quantity/engine.h"
#include "quantity/partition.h"
#include "reports/keisansyo.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/totalsstore.h"
#include "store/zumen.h"
#include "totals/suryolist.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using tvbench::Run;
using tvbench::RunScope;

constexpr qint16 kPartitionParts[] = {19, 34, 35, 36, 37, 38};

// The parts that have a group in the engine, split by whether the totals take them per
// compartment.
QList<qint16> PartsPerCompartment(bool perCompartment)
{
    QList<qint16> parts;
    for (qint16 p = 0; p < tv::kBuiCount; ++p) {
        const bool noGroup = p == 5 || (p >= 32 && p <= 38) || p == 19;
        if (!noGroup && tv::IsKukakuBui(p) == perCompartment)
            parts.append(p);
    }
    return parts;
}

const QList<qint16>& RoomParts()
{
    static const QList<qint16> parts = PartsPerCompartment(true);
    return parts;
}

const QList<qint16>& ObjectParts()
{
    static const QList<qint16> parts = PartsPerCompartment(false);
    return parts;
}

struct RunCount {
    qint64 entries = 0;
    qint64 compartments = 0;
};

// One call of the run: a part over records, or a partition part of a drawing.
struct TotalsCall {
    qint16 part = 0;
    QList<int> recs;
    QString zumenNo;  // for a partition part
};

RunCount TotalsRun(Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    RunCount n;
    QList<TotalsCall> calls;
    for (int z = 1; z <= tv::kZumenSlots; ++z) {
        const QString zn = QString::number(z);
        const QList<int> compartments = tv::GetBuiRecIndexes(-1, zn);
        n.compartments += compartments.size();
        for (int rec : compartments)
            for (qint16 part : RoomParts())
                calls.append({part, {rec}, {}});
        for (qint16 part : ObjectParts()) {
            QList<int> recs = tv::GetBuiRecIndexes(part, zn);
            if (!recs.isEmpty())
                calls.append({part, std::move(recs), {}});
        }
    }
    for (const tv::ZumenRec& slot : std::as_const(tv::ZumenList)) {
        if (slot.Name.isEmpty())
            continue;
        for (qint16 part : kPartitionParts)
            calls.append({part, {}, slot.No});
    }
    const auto one = [&](qsizetype i, quint8& missing) {
        const TotalsCall& c = calls.at(i);
        return c.zumenNo.isEmpty() ? tv::CalcBuiSuryo(c.part, c.recs, missing, -1, 1)
                                   : tv::CalcPartitionSuryo(c.zumenNo, missing, -1, -1, c.part, 1);
    };
    if (scope.batch) {
        // Side by side, as the totals windows take theirs.
        scope.batch->Calls(calls.size(), one, [&](qsizetype, const tv::SuryoOutcome& o) {
            n.entries += tvbench::Entries(o.Result, o.Missing, digest);
            return true;
        });
        return n;
    }
    for (qsizetype i = 0; i < calls.size(); ++i) {
        quint8 missing = 0;
        const tv::SuryoRec r = one(i, missing);
        n.entries += tvbench::Entries(r, missing, digest);
    }
    return n;
}

// The calculation sheet of both options, as its window builds it; the number of rows.
qint64 SheetRun()
{
    qint64 rows = 0;
    for (quint8 mode : {quint8(0), quint8(1)}) {
        tv::KeisanSyoMode = mode;
        tv::MakeKeisanSyoKeys(mode);
        if (tv::KeisanSyoKeys.isEmpty())
            continue;
        if (!tv::BuildKeisanSyo(mode))
            std::abort();  // a height missing in the generated project
        for (const tv::KeisanSyoRec& e : std::as_const(tv::KeisanSyoList))
            for (const tv::KeisanSyoGroupRec& g : e.Groups)
                rows += g.Texts.size();
    }
    return rows;
}

void Totals(benchmark::State& state, Run run)
{
    const double mb = tvbench::PrepareProjectOfMegabytes(int(state.range(0)));
    qint64 loadNs = 0, runNs = 0, sheetNs = 0;
    RunCount count;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        t.start();
        count = TotalsRun(run);
        runNs += t.nsecsElapsed();
        if (run == Run::Batch) {
            t.start();
            benchmark::DoNotOptimize(SheetRun());
            sheetNs += t.nsecsElapsed();
        }
    }
    const double iterations = double(state.iterations());
    state.counters["MB"] = mb;
    state.counters["entries"] = double(count.entries);
    state.counters["load.ms"] = double(loadNs) / 1e6 / iterations;
    state.counters["totals.ms"] = double(runNs) / 1e6 / iterations;
    state.counters["totals/load"] = loadNs > 0 ? double(runNs) / double(loadNs) : 0.0;
    if (run == Run::Batch)
        state.counters["sheet/load"] = loadNs > 0 ? double(sheetNs) / double(loadNs) : 0.0;
    state.counters["perCompartment.us"] = double(runNs) / 1e3 / iterations / double(count.compartments);
}

void BM_Totals(benchmark::State& state) { Totals(state, Run::Batch); }
BENCHMARK(BM_Totals)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TotalsNoBatch(benchmark::State& state) { Totals(state, Run::NoBatch); }
BENCHMARK(BM_TotalsNoBatch)->ArgName("MB")->Arg(9)->Arg(34)->Unit(benchmark::kMillisecond)->Iterations(3);

// The calculation sheet's entries: every row of every group.
void AddSheet(tvbench::SuryoDigest& digest)
{
    for (quint8 mode : {quint8(0), quint8(1)}) {
        tv::MakeKeisanSyoKeys(mode);
        tv::BuildKeisanSyo(mode);
        for (const tv::KeisanSyoRec& e : std::as_const(tv::KeisanSyoList)) {
            digest.AddTexts({e.Name});
            for (const tv::KeisanSyoGroupRec& g : e.Groups) {
                digest.AddTexts({g.Title});
                digest.AddTexts(g.Marks);
                digest.AddTexts(g.Texts);
            }
        }
    }
}

// The quantity list of every part on every drawing, with all its compartments selected.
void AddQuantityLists(tvbench::SuryoDigest& digest)
{
    for (int z = 1; z <= tv::kZumenSlots; ++z) {
        const QString zn = QString::number(z);
        QList<int> recs;
        for (const QString& key : tv::SuryoKukakuKeys(zn, tv::kKindNaisou))
            recs.append(tv::FindKukakuIndex(key));
        for (qint16 part = 0; part < tv::kBuiCount; ++part) {
            if (part == 5 || part == 32 || part == 33)
                continue;
            quint8 missing = 0;
            const tv::SuryoRec result = tv::CalcSuryoListRows(part, zn, recs, missing);
            digest.Add(result, missing);
            for (const tv::SuryoListLine& line : tv::SuryoListLines(part, result))
                digest.AddTexts(QStringList(line.Cells.begin(), line.Cells.end()));
        }
    }
}

void BM_TotalsDigest(benchmark::State& state)
{
    tvbench::PrepareProjectOfMegabytes(34);
    QString label;
    for (auto _ : state) {
        label = tvbench::DigestText([&](Run run, tvbench::SuryoDigest& digest) { TotalsRun(run, &digest); });
        tvbench::SuryoDigest sheet;
        AddSheet(sheet);
        label += QStringLiteral(" sheet ") + sheet.Label();
        tvbench::SuryoDigest lists;
        AddQuantityLists(lists);
        label += QStringLiteral(" lists ") + lists.Label();
    }
    state.SetLabel(label.toStdString());
}
BENCHMARK(BM_TotalsDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

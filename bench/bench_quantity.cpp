// The quantity engine on a large project: every area and point part computed over every
// compartment, beside a load of the same element store in the same binary.
// Goal: computing all those quantities costs no more than the load. A totals run holds one
// SuryoBatch for all its calls; the runs without a batch are kept for comparison.
#include "common/bench_support.h"
#include "common/generator.h"
#include "quantity_run.h"
#include "quantity/engine.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/queries.h"
#include "store/zumen.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using tvbench::Run;
using tvbench::RunOf;
using tvbench::RunScope;

// The area, count, column and formula parts.
constexpr qint16 kParts[] = {0, 2, 9, 13, 24, 31, 39, 7, 11, 26, 29, 8, 12, 10, 27, 28};

struct Prepared {
    QList<QList<int>> compartmentsByDrawing;
};

const Prepared& PrepareProject()
{
    static Prepared prepared;
    static bool done = false;
    if (done)
        return prepared;
    tvbench::ScratchRoot();
    if (!tvbench::WriteWorkFiles(tvbench::GenerateProject()))
        std::abort();
    tv::LoadMainData();
    tv::LoadKoumokuData(0);
    tv::LoadSaveZumenName(0);
    for (int z = 1; z <= tv::kZumenSlots; ++z)
        prepared.compartmentsByDrawing.append(tv::GetBuiRecIndexes(-1, QString::number(z)));
    done = true;
    return prepared;
}

// Every part over the compartments of each drawing, one call per drawing and part, as the
// totals by work type do. Returns the number of formula entries made.
qint64 ComputeByDrawing(const Prepared& p, quint8 withBaisu, Run run,
                        tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    qint64 entries = 0;
    quint8 missing = 0;
    for (const QList<int>& recs : p.compartmentsByDrawing) {
        for (qint16 part : kParts) {
            const tv::SuryoRec r = tv::CalcBuiSuryo(part, recs, missing, -1, withBaisu);
            if (digest)
                digest->Add(r, missing);
            for (const tv::SuryoRowRec& row : r.Rows)
                entries += row.Formulas.size();
        }
    }
    return entries;
}

// The same quantities, one call per compartment and part, as the totals by part and the
// calculation sheet do.
qint64 ComputeByCompartment(const Prepared& p, Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    qint64 entries = 0;
    quint8 missing = 0;
    for (const QList<int>& recs : p.compartmentsByDrawing) {
        for (int rec : recs) {
            for (qint16 part : kParts) {
                const tv::SuryoRec r = tv::CalcBuiSuryo(part, {rec}, missing, -1, 0);
                if (digest)
                    digest->Add(r, missing);
                for (const tv::SuryoRowRec& row : r.Rows)
                    entries += row.Formulas.size();
            }
        }
    }
    return entries;
}

void BM_QuantitiesByDrawing(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = ComputeByDrawing(p, 1, RunOf(state)));
    state.counters["entries"] = double(entries);
    state.counters["records"] = double(tv::MainDList.size());
}
BENCHMARK(BM_QuantitiesByDrawing)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_QuantitiesByCompartment(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = ComputeByCompartment(p, RunOf(state)));
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_QuantitiesByCompartment)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Not a speed goal: the digest of every result above, without a batch and with one. Both
// must be equal, and equal to the digest before any change of the engine.
void BM_ResultDigest(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    QString label;
    for (auto _ : state) {
        label.clear();
        for (Run run : {Run::NoBatch, Run::Batch}) {
            tvbench::SuryoDigest digest;
            ComputeByDrawing(p, 0, run, &digest);
            ComputeByDrawing(p, 1, run, &digest);
            ComputeByCompartment(p, run, &digest);
            label += (run == Run::Batch ? QStringLiteral(" batch ") : QStringLiteral("no batch "))
                     + digest.Label();
        }
    }
    state.SetLabel(label.toStdString());
}
BENCHMARK(BM_ResultDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadMainDataBaseline(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        tv::LoadMainData();
}
BENCHMARK(BM_LoadMainDataBaseline)->Unit(benchmark::kMillisecond);

// Both, interleaved, reporting the engine's time over the load's, for runs with a batch
// and without.
void BM_QuantitiesToLoadRatio(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 loadNs = 0;
    qint64 drawingNs[2] = {0, 0};
    qint64 compartmentNs[2] = {0, 0};
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        for (Run run : {Run::NoBatch, Run::Batch}) {
            const int k = static_cast<int>(run);
            t.start();
            benchmark::DoNotOptimize(ComputeByDrawing(p, 1, run));
            drawingNs[k] += t.nsecsElapsed();
            t.start();
            benchmark::DoNotOptimize(ComputeByCompartment(p, run));
            compartmentNs[k] += t.nsecsElapsed();
        }
    }
    const auto ratio = [&](qint64 ns) { return loadNs > 0 ? double(ns) / double(loadNs) : 0.0; };
    state.counters["byDrawing/load"] = ratio(drawingNs[1]);
    state.counters["byCompartment/load"] = ratio(compartmentNs[1]);
    state.counters["noBatch.byDrawing/load"] = ratio(drawingNs[0]);
    state.counters["noBatch.byCompartment/load"] = ratio(compartmentNs[0]);
}
BENCHMARK(BM_QuantitiesToLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

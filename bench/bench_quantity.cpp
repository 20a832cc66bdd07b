// The quantity engine on a large project: every area and point part computed over every
// compartment, beside a load of the same element store in the same binary.
// Goal: computing all those quantities costs no more than the load. A totals run holds one
// SuryoBatch for all its calls; the runs without a batch are kept for comparison.
#include "quantity_run.h"
#include "quantity/engine.h"
#include "store/maindata.h"

#include <benchmark/benchmark.h>

namespace {

using tvbench::Entries;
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
    static const Prepared prepared = [] {
        tvbench::LoadGeneratedProject();
        return Prepared{tvbench::CompartmentsByDrawing()};
    }();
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
            entries += Entries(tv::CalcBuiSuryo(part, recs, missing, -1, withBaisu),
                                        missing, digest);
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
                entries += Entries(tv::CalcBuiSuryo(part, {rec}, missing, -1, 0),
                                            missing, digest);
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

// Not a speed goal: the digest of every result above, without a batch and with one.
void BM_ResultDigest(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tvbench::DigestLabel(state, [&](Run run, tvbench::SuryoDigest& digest) {
        ComputeByDrawing(p, 0, run, &digest);
        ComputeByDrawing(p, 1, run, &digest);
        ComputeByCompartment(p, run, &digest);
    });
}
BENCHMARK(BM_ResultDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadMainDataBaseline(benchmark::State& state)
{
    tvbench::LoadBaseline(state, [] { PrepareProject(); });
}
BENCHMARK(BM_LoadMainDataBaseline)->Unit(benchmark::kMillisecond);

// Both, interleaved, reporting the engine's time over the load's, for runs with a batch
// and without.
void BM_QuantitiesToLoadRatio(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tvbench::LoadRatios(state, {{"byDrawing", [&](Run run) { return ComputeByDrawing(p, 1, run); }},
                                {"byCompartment", [&](Run run) { return ComputeByCompartment(p, run); }}});
}
BENCHMARK(BM_QuantitiesToLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

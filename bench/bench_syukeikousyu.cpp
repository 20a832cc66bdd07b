// The totals by work type on the large generated project, beside a load of the same
// element store in the same binary.
// Goal: a whole run of the totals (every part of the run's order through the quantity
// engine with the drawing multiplier and count applied, the partitions per drawing, the
// fittings per kind and type, every item line added to the work-type store) takes at most
// twice as long as LoadMainData. The run holds one SuryoBatch for all its engine calls.
// Reported: "totals/load", the run's time over the load's, both measured interleaved.
#include "quantity_run.h"
#include "platform/core/shippedtree.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/syukeikousyu.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// The generated project with the shipped settings (the fitting kinds of a run among them).
const QStringList& PrepareProject()
{
    static const QStringList order = [] {
        tvbench::LoadGeneratedProject();
        tv::LayShippedTree(tv::RootDir);
        return tv::BuildSekisanKousyuList();
    }();
    return order;
}

// One run as the window makes it, from a store already holding the items of an earlier
// run (the usual case: the run renews the quantities and keeps the order).
qint64 RunTotals(const QStringList& order)
{
    tv::RunSyukeiKousyu(order);
    qint64 items = 0;
    for (const tv::SyukeiKousyuRec& k : tv::SyukeiKousyuList)
        items += k.Items.size();
    return items;
}

void BM_SyukeiKousyuRun(benchmark::State& state)
{
    const QStringList& order = PrepareProject();
    qint64 items = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(items = RunTotals(order));
    state.counters["items"] = double(items);
    state.counters["records"] = double(tv::MainDList.size());
}
BENCHMARK(BM_SyukeiKousyuRun)->Unit(benchmark::kMillisecond);

void BM_LoadMainDataBaseline(benchmark::State& state)
{
    tvbench::LoadBaseline(state, [] { PrepareProject(); });
}
BENCHMARK(BM_LoadMainDataBaseline)->Unit(benchmark::kMillisecond);

// Both, interleaved. The load empties the work-type store; the run after it starts from
// the empty store, as the first run after opening a project does, and a second run
// renews the store the first one filled.
void BM_SyukeiKousyuToLoadRatio(benchmark::State& state)
{
    const QStringList& order = PrepareProject();
    qint64 loadNs = 0;
    qint64 firstNs = 0;
    qint64 againNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(RunTotals(order));
        firstNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(RunTotals(order));
        againNs += t.nsecsElapsed();
    }
    state.counters["totals/load"] = loadNs > 0 ? double(firstNs) / double(loadNs) : 0.0;
    state.counters["again/load"] = loadNs > 0 ? double(againNs) / double(loadNs) : 0.0;
}
BENCHMARK(BM_SyukeiKousyuToLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The totals by work type on the generated project, beside a load of the same element
// store (LoadMainData, which the main menu runs before it opens the window), both in one
// run, at 9, 34 and 70 MB of element store.
// Goal: a whole run of the totals (every part of the run's order through the quantity
// engine with the drawing multiplier and count applied, the partitions per drawing, the
// fittings per kind and type, every item line added to the work-type store) takes at most
// twice as long as LoadMainData ("totals/load"). The load empties the work-type store, so
// the first run after it starts from an empty store, as the first run after opening a
// project does; "again/load" is a second run, which renews the store the first one filled.
#include "quantity_run.h"
#include "platform/core/shippedtree.h"
#include "store/globals.h"
#include "store/totalsstore.h"
#include "totals/syukeikousyu.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// The generated project of mb megabytes with the shipped settings (the fitting kinds of a
// run among them); the work-type order of the run.
QStringList PrepareProject(int mb, double* megabytes = nullptr)
{
    const double size = tvbench::PrepareProjectOfMegabytes(mb);
    if (megabytes)
        *megabytes = size;
    static bool laid = false;
    if (!laid) {
        tv::LayShippedTree(tv::RootDir);
        laid = true;
    }
    return tv::BuildSekisanKousyuList();
}

qint64 RunTotals(const QStringList& order)
{
    tv::RunSyukeiKousyu(order);
    qint64 items = 0;
    for (const tv::SyukeiKousyuRec& k : std::as_const(tv::SyukeiKousyuList))
        items += k.Items.size();
    return items;
}

void BM_SyukeiKousyuToLoadRatio(benchmark::State& state)
{
    double mb = 0;
    const QStringList order = PrepareProject(int(state.range(0)), &mb);
    qint64 loadNs = 0;
    qint64 firstNs = 0;
    qint64 againNs = 0;
    qint64 items = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(items = RunTotals(order));
        firstNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(RunTotals(order));
        againNs += t.nsecsElapsed();
    }
    state.counters["MB"] = mb;
    state.counters["items"] = double(items);
    state.counters["load.ms"] = double(loadNs) / 1e6 / double(state.iterations());
    state.counters["totals/load"] = loadNs > 0 ? double(firstNs) / double(loadNs) : 0.0;
    state.counters["again/load"] = loadNs > 0 ? double(againNs) / double(loadNs) : 0.0;
}
BENCHMARK(BM_SyukeiKousyuToLoadRatio)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(5);

// Not a speed goal: the digest of the store a run leaves, every item of every work type.
void BM_SyukeiKousyuDigest(benchmark::State& state)
{
    const QStringList order = PrepareProject(34);
    QString label;
    for (auto _ : state) {
        tv::LoadMainData();
        RunTotals(order);
        tvbench::SuryoDigest digest;
        for (const tv::SyukeiKousyuRec& k : std::as_const(tv::SyukeiKousyuList)) {
            digest.AddTexts({k.Kousyu});
            for (const tv::SyukeiItemRec& item : k.Items)
                digest.AddTexts({item.Name, item.Siyou, item.Suryo, item.Tani});
        }
        label = digest.Label();
    }
    state.SetLabel(label.toStdString());
}
BENCHMARK(BM_SyukeiKousyuDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

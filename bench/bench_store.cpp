// The element store's work file of the generated project (9, 34 and 70 MB): a load
// (LoadMainData) and a save (SaveMainData), beside a baseline that does only the physical
// work of a load: the file read whole and decoded from CP932 into one text, not cut into
// lines. Goal: the round trip within 3x the baseline; BM_MainDataRoundTripRatio prints it,
// the two sides interleaved in one run.
#include "common/bench_support.h"
#include "common/generator.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

void RoundTrip()
{
    tv::LoadMainData();
    tv::SaveMainData(0);
}

void ReadAndDecode()
{
    QString text;
    tv::ReadText(tv::WorkPaths[tv::SlotMainData], text);
    benchmark::DoNotOptimize(text);
}

// Writes the generated project of mb megabytes, again only when the size changes.
void PrepareProject(int mb = 34)
{
    static int done = 0;
    if (done == mb)
        return;
    tvbench::PrepareProjectOfMegabytes(mb);
    done = mb;
    // One untimed pass of each side first: the very first load of a run also pays for the
    // memory the process takes from the system, which the baseline, always measured
    // after it, never does. Both sides are compared with that memory in place.
    RoundTrip();
    ReadAndDecode();
}

void BM_MainDataRoundTrip(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        RoundTrip();
    state.counters["records"] = double(tv::MainDList.size());
    state.counters["MB"] = double(QFileInfo(tv::WorkPaths[tv::SlotMainData]).size()) / 1e6;
}
BENCHMARK(BM_MainDataRoundTrip)->Unit(benchmark::kMillisecond);

void BM_MainDataLoad(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        tv::LoadMainData();
}
BENCHMARK(BM_MainDataLoad)->Unit(benchmark::kMillisecond);

void BM_MainDataSave(benchmark::State& state)
{
    PrepareProject();
    tv::LoadMainData();
    for (auto _ : state)
        tv::SaveMainData(0);
}
BENCHMARK(BM_MainDataSave)->Unit(benchmark::kMillisecond);

void BM_MainDataReadDecodeBaseline(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        ReadAndDecode();
}
BENCHMARK(BM_MainDataReadDecodeBaseline)->Unit(benchmark::kMillisecond);

// Both, interleaved, reporting the ratio of the round trip to the baseline, at each size.
void BM_MainDataRoundTripRatio(benchmark::State& state)
{
    PrepareProject(int(state.range(0)));
    qint64 roundNs = 0, baseNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        RoundTrip();
        roundNs += t.nsecsElapsed();
        t.start();
        ReadAndDecode();
        baseNs += t.nsecsElapsed();
    }
    state.counters["MB"] = double(QFileInfo(tv::WorkPaths[tv::SlotMainData]).size()) / 1e6;
    state.counters["ratio"] = baseNs > 0 ? double(roundNs) / double(baseNs) : 0.0;
}
BENCHMARK(BM_MainDataRoundTripRatio)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

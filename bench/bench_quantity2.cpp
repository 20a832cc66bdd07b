// The length and partition parts on a large project: every wall, skirting, moulding and
// other length part over every compartment and object group, and every partition part
// over every drawing, beside a load of the same element store in the same binary.
// Goal: computing all those quantities costs no more than the load. A totals run holds one
// SuryoBatch for all its calls; the runs without a batch are kept for comparison.
#include "quantity_run.h"
#include "quantity/engine.h"
#include "quantity/partition.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/zumen.h"

#include <benchmark/benchmark.h>

namespace {

using tvbench::Entries;
using tvbench::Run;
using tvbench::RunOf;
using tvbench::RunScope;


// Length parts counted per compartment, and those grouped per drawing.
constexpr qint16 kRoomParts[] = {1, 3, 4, 14, 15, 16, 17, 22, 23, 30};
constexpr qint16 kObjectParts[] = {6, 18, 20, 21};
constexpr qint16 kPartitionParts[] = {19, 34, 35, 36, 37, 38};

struct Prepared {
    QList<QList<int>> compartmentsByDrawing;
    QList<QList<QList<int>>> objectsByDrawing;  // per drawing, per object part
};

const Prepared& PrepareProject()
{
    static const Prepared prepared = [] {
        tvbench::LoadGeneratedProject();
        Prepared p{tvbench::CompartmentsByDrawing(), {}};
        for (int z = 1; z <= tv::kZumenSlots; ++z) {
            QList<QList<int>> objects;
            for (qint16 part : kObjectParts)
                objects.append(tv::GetBuiRecIndexes(part, QString::number(z)));
            p.objectsByDrawing.append(objects);
        }
        return p;
    }();
    return prepared;
}

// Every length part over each drawing, one call per drawing and part, as the totals by
// work type do. Returns the number of formula entries made.
qint64 LengthPartsByDrawing(const Prepared& p, Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    qint64 entries = 0;
    quint8 missing = 0;
    for (int z = 0; z < p.compartmentsByDrawing.size(); ++z) {
        for (qint16 part : kRoomParts)
            entries += Entries(tv::CalcBuiSuryo(part, p.compartmentsByDrawing.at(z), missing, -1, 1),
                               missing, digest);
        for (int k = 0; k < int(std::size(kObjectParts)); ++k)
            entries += Entries(
                tv::CalcBuiSuryo(kObjectParts[k], p.objectsByDrawing.at(z).at(k), missing, -1, 1),
                missing, digest);
    }
    return entries;
}

// The same room parts one compartment at a time, as the totals by part and the
// calculation sheet do.
qint64 LengthPartsByCompartment(const Prepared& p, Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    qint64 entries = 0;
    quint8 missing = 0;
    for (const QList<int>& recs : p.compartmentsByDrawing)
        for (int rec : recs)
            for (qint16 part : kRoomParts)
                entries += Entries(tv::CalcBuiSuryo(part, {rec}, missing, -1, 0), missing, digest);
    return entries;
}

// Every partition part over every drawing.
qint64 PartitionParts(Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    qint64 entries = 0;
    quint8 missing = 0;
    for (int z = 1; z <= tv::kZumenSlots; ++z)
        for (qint16 part : kPartitionParts)
            entries += Entries(tv::CalcPartitionSuryo(QString::number(z), missing, -1, -1, part, 1),
                               missing, digest);
    return entries;
}

// Every partition part of every partition line on its own, as the formula display of the
// trace editor asks for it.
void PartitionLines(Run run, tvbench::SuryoDigest& digest)
{
    RunScope scope(run);
    quint8 missing = 0;
    for (int ri = 0; ri < tv::MainDList.size(); ++ri) {
        const tv::MainDRec& rec = tv::MainDList.at(ri);
        if (rec.Name != QLatin1String("Partition"))
            continue;
        for (int li = 0; li < rec.Lines.size(); ++li)
            for (qint16 part : kPartitionParts)
                digest.Add(tv::CalcPartitionSuryo(rec.ZumenNo, missing, ri, li, part, 0), missing);
    }
}

void BM_LengthPartsByDrawing(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = LengthPartsByDrawing(p, RunOf(state)));
    state.counters["entries"] = double(entries);
    state.counters["records"] = double(tv::MainDList.size());
}
BENCHMARK(BM_LengthPartsByDrawing)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LengthPartsByCompartment(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = LengthPartsByCompartment(p, RunOf(state)));
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_LengthPartsByCompartment)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PartitionParts(benchmark::State& state)
{
    PrepareProject();
    qint64 entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = PartitionParts(RunOf(state)));
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_PartitionParts)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Not a speed goal: the digest of every result above, without a batch and with one.
void BM_ResultDigest(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tvbench::DigestLabel(state, [&](Run run, tvbench::SuryoDigest& digest) {
        LengthPartsByDrawing(p, run, &digest);
        LengthPartsByCompartment(p, run, &digest);
        PartitionParts(run, &digest);
        PartitionLines(run, digest);
    });
}
BENCHMARK(BM_ResultDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadMainDataBaseline(benchmark::State& state)
{
    tvbench::LoadBaseline(state, [] { PrepareProject(); });
}
BENCHMARK(BM_LoadMainDataBaseline)->Unit(benchmark::kMillisecond);

// All of them, interleaved with loads, reporting the engine's time over the load's, for
// runs with a batch and without.
void BM_LengthAndPartitionToLoadRatio(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tvbench::LoadRatios(state,
                        {{"byDrawing", [&](Run run) { return LengthPartsByDrawing(p, run); }},
                         {"byCompartment", [&](Run run) { return LengthPartsByCompartment(p, run); }},
                         {"partition", [](Run run) { return PartitionParts(run); }}});
}
BENCHMARK(BM_LengthAndPartitionToLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

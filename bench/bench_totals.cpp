// Every quantity of the generated project as the totals windows ask for it: each part
// taken per compartment on every compartment record, each other part on the object
// groups of every drawing, and the six partition parts on every drawing, all with the
// record multiplier. Beside it, in the same run and interleaved, the load of the same
// element store (LoadMainData: read, decode and parse the work file).
// Goal: the whole run within 1x the load.
//
// BM_Totals/size:N runs the project at N quarters of the default size (about 32 MB at 4),
// holding one SuryoBatch as the totals windows do, and prints "totals/load".
// BM_TotalsNoBatch/size:N makes the same calls without a batch, the way a caller that
// forgets it would; its "perCompartment.us" at size 2 and size 4 shows how such a run
// grows. Scales, multipliers and opening records are found through an index, so no call
// reads the whole store; what still grows is each wall's look at the openings of its own
// drawing, which has twice as many at twice the size (the batch's grid of openings is
// what takes that away).
// BM_TotalsDigest prints the digest of every result with and without a batch: a change
// made for speed must leave it as it was.
#include "quantity_run.h"

#include "quantity/engine.h"
#include "quantity/partition.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/parts.h"
#include "store/queries.h"
#include "store/zumen.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using tvbench::Run;
using tvbench::RunScope;

struct Prepared {
    int size = 0;
    QList<QList<int>> compartments;          // per drawing slot
    QList<QList<QList<int>>> objectGroups;   // per drawing slot, per object part
    QStringList drawings;                    // the drawing numbers with records
    double megabytes = 0;
    qint64 elements = 0;
};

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

// The project of the given size (quarters of the default), written and loaded once per
// size change.
const Prepared& Prepare(int size)
{
    static Prepared p;
    if (p.size == size)
        return p;
    p = Prepared{};
    p.size = size;
    tvbench::ScratchRoot();
    const tvbench::GeneratedProject project = tvbench::GenerateProject(tvbench::ProjectShape::Sized(size / 4.0));
    if (!tvbench::WriteWorkFiles(project))
        std::abort();
    tv::LoadMainData();
    tv::LoadKoumokuData(0);
    tv::LoadSaveZumenName(0);
    p.megabytes = QFileInfo(tv::WorkPaths[tv::SlotMainData]).size() / 1e6;
    for (const tv::MainDRec& r : std::as_const(tv::MainDList))
        p.elements += r.Lines.size() + r.Areas.size() + r.Dots.size();
    for (int z = 1; z <= tv::kZumenSlots; ++z) {
        const QString zn = QString::number(z);
        p.compartments.append(tv::GetBuiRecIndexes(-1, zn));
        QList<QList<int>> groups;
        for (qint16 part : ObjectParts())
            groups.append(tv::GetBuiRecIndexes(part, zn));
        p.objectGroups.append(groups);
        if (!p.compartments.last().isEmpty())
            p.drawings.append(zn);
    }
    return p;
}

qint64 TotalsRun(const Prepared& p, Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    qint64 entries = 0;
    quint8 missing = 0;
    for (int z = 0; z < p.compartments.size(); ++z) {
        for (int rec : p.compartments.at(z))
            for (qint16 part : RoomParts())
                entries += tvbench::Entries(tv::CalcBuiSuryo(part, {rec}, missing, -1, 1), missing, digest);
        for (int k = 0; k < ObjectParts().size(); ++k) {
            const QList<int>& recs = p.objectGroups.at(z).at(k);
            if (!recs.isEmpty())
                entries += tvbench::Entries(tv::CalcBuiSuryo(ObjectParts().at(k), recs, missing, -1, 1), missing,
                                            digest);
        }
    }
    for (const QString& zn : p.drawings)
        for (qint16 part : kPartitionParts)
            entries += tvbench::Entries(tv::CalcPartitionSuryo(zn, missing, -1, -1, part, 1), missing, digest);
    return entries;
}

qint64 CompartmentCount(const Prepared& p)
{
    qint64 n = 0;
    for (const QList<int>& c : p.compartments)
        n += c.size();
    return n;
}

void Totals(benchmark::State& state, Run run)
{
    const Prepared& p = Prepare(int(state.range(0)));
    qint64 loadNs = 0, runNs = 0, entries = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        t.start();
        entries = TotalsRun(p, run);
        runNs += t.nsecsElapsed();
    }
    state.counters["MB"] = p.megabytes;
    state.counters["elements"] = double(p.elements);
    state.counters["entries"] = double(entries);
    state.counters["totals/load"] = loadNs > 0 ? double(runNs) / double(loadNs) : 0.0;
    state.counters["load.ms"] = double(loadNs) / 1e6 / double(state.iterations());
    state.counters["totals.ms"] = double(runNs) / 1e6 / double(state.iterations());
    state.counters["perCompartment.us"] = double(runNs) / 1e3 / double(state.iterations()) / double(CompartmentCount(p));
}

void BM_Totals(benchmark::State& state) { Totals(state, Run::Batch); }
BENCHMARK(BM_Totals)->ArgName("size")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TotalsNoBatch(benchmark::State& state) { Totals(state, Run::NoBatch); }
BENCHMARK(BM_TotalsNoBatch)->ArgName("size")->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TotalsDigest(benchmark::State& state)
{
    const Prepared& p = Prepare(4);
    tvbench::DigestLabel(state, [&](Run run, tvbench::SuryoDigest& digest) { TotalsRun(p, run, &digest); });
}
BENCHMARK(BM_TotalsDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

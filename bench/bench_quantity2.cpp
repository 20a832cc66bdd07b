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

const QString kDot = QStringLiteral("･");

// Length parts counted per compartment, and those grouped per drawing.
constexpr qint16 kRoomParts[] = {1, 3, 4, 14, 15, 16, 17, 22, 23, 30};
constexpr qint16 kObjectParts[] = {6, 18, 20, 21};
constexpr qint16 kPartitionParts[] = {19, 34, 35, 36, 37, 38};

// The generated project gives every item set the same calculation type and draws its
// partitions as one part only. Here the sets get their part's own calculation type and
// unit (a skirting its covered height, a partition body its reinforcement, the length
// times value parts a board in m2 and a joint in m), and every partition line carries all
// six partition parts, so that every rule of the length and partition parts is exercised.
void Reshape(tvbench::GeneratedProject& p)
{
    QStringList items;
    int part = -1;
    int line = 0;
    for (const QString& row : std::as_const(p.koumokuData)) {
        QStringList f = row.split(QChar(u','));
        if (f.value(1) == QLatin1String("KoumokuDM")) {
            part = f.value(2).toInt();
            line = 0;
            items.append(row);
            continue;
        }
        QStringList cells = f.value(2).split(kDot);
        QString unit;
        const QString type = tv::GetKeijoType(static_cast<qint16>(part), unit);
        if (type != QLatin1String("?") && cells.size() >= 5) {
            cells[2] = unit;
            cells[4] = type;
            if (part == 14 && line == 2)
                cells[3] = QStringLiteral("60");
            if (part == 19 && line == 2)
                cells[3] = QStringLiteral("要");
            if (part == 15 || part == 17) {
                cells[2] = line == 1 ? QStringLiteral("m") : QStringLiteral("m2");
                cells[3] = QStringLiteral("450");
            }
            f[2] = cells.join(kDot);
        }
        ++line;
        items.append(f.join(QChar(u',')));
    }
    p.koumokuData = items;

    QStringList main;
    bool inPartition = false;
    for (const QString& row : std::as_const(p.mainData)) {
        QStringList f = row.split(QChar(u','));
        if (f.value(1) == QLatin1String("MainD")) {
            inPartition = f.value(5) == QLatin1String("Partition");
            if (inPartition)
                f[6] = QStringLiteral("19");
            main.append(f.join(QChar(u',')));
            continue;
        }
        main.append(row);
        if (inPartition && f.value(1) == QLatin1String("LineAD")) {
            const QString tuple = f.value(2);
            const QString rest = tuple.mid(tuple.indexOf(kDot));
            for (int code : {19, 34, 36, 37, 38})
                main.append(QStringLiteral("ZZ01,LineAD,") + QString::number(code) + rest);
        }
    }
    p.mainData = main;
}

struct Prepared {
    QList<QList<int>> compartmentsByDrawing;
    QList<QList<QList<int>>> objectsByDrawing;  // per drawing, per object part
};

const Prepared& PrepareProject()
{
    static const Prepared prepared = [] {
        tvbench::LoadGeneratedProject(Reshape);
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

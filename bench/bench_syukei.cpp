// The totals by part on the large generated project, beside a load of the same element
// store in the same binary. Goal: one totals run costs at most 1.5 times the load
// ("onePart/load").
//
// Measured: the run as the window makes it with every compartment selected: the table
// rows with their multipliers, then the cross table of one part. "onePart" is part 9, the
// area part the generated project fills (5000 rows, 21 columns); "everyPart" runs every
// part the window lists, inside compartments and per drawing, one after the other, as a
// user choosing each in turn would.
#include "quantity_run.h"
#include "platform/grid.h"
#include "store/parts.h"
#include "store/zumen.h"
#include "totals/syukeitable.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "bench_syukei";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

struct Prepared {
    QStringList keys;
    QList<qint16> kukakuParts;
    QList<qint16> drawingParts;
};

const Prepared& PrepareProject()
{
    static const Prepared prepared = [] {
        App();
        tvbench::LoadGeneratedProject();
        Prepared pr{tv::SyukeiKukakuKeys(), tv::SyukeiBuiCodes(0), tv::SyukeiBuiCodes(1)};
        return pr;
    }();
    return prepared;
}

// The table rows of every compartment, as a click on the list lays them out.
void KukakuRows(tv::Grid& g, const QStringList& keys)
{
    tv::ResetSyukeiTable(g);
    g.setRedraw(false);
    const QStringList baisus = tv::GetKukakuBaisus(keys);
    for (qsizetype i = 0; i < keys.size(); ++i)
        tv::AddSyukeiRow(g, keys[i], baisus[i]);
    g.setRedraw(true);
}

// One row per named drawing; returns their slot numbers.
QStringList DrawingRows(tv::Grid& g)
{
    tv::ResetSyukeiTable(g);
    QStringList zumenNos;
    g.setRedraw(false);
    for (const tv::ZumenRec& z : tv::ZumenList) {
        if (z.Name.isEmpty())
            continue;
        tv::AddSyukeiRow(g, z.Name, z.Baisu.isEmpty() ? QStringLiteral("1") : z.Baisu);
        zumenNos.append(z.No);
    }
    g.setRedraw(true);
    return zumenNos;
}

qint64 Cells(const tv::Grid& g) { return qint64(g.rows() - 5) * (g.cols() - 3); }

qint64 RunOnePart(const Prepared& p, tv::Grid& g)
{
    KukakuRows(g, p.keys);
    tv::RunSyukeiTable(g, 9, {});
    return Cells(g);
}

qint64 RunEveryPart(const Prepared& p, tv::Grid& g)
{
    qint64 cells = 0;
    for (qint16 part : p.kukakuParts) {
        KukakuRows(g, p.keys);
        tv::RunSyukeiTable(g, part, {});
        cells += Cells(g);
    }
    for (qint16 part : p.drawingParts) {
        const QStringList zumenNos = DrawingRows(g);
        tv::RunSyukeiTable(g, part, zumenNos);
        cells += Cells(g);
    }
    return cells;
}

void BM_SyukeiOnePart(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tv::Grid g;
    tv::SetUpSyukeiTable(g);
    qint64 cells = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cells = RunOnePart(p, g));
    state.counters["rows"] = double(p.keys.size());
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_SyukeiOnePart)->Unit(benchmark::kMillisecond);

void BM_SyukeiEveryPart(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tv::Grid g;
    tv::SetUpSyukeiTable(g);
    qint64 cells = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cells = RunEveryPart(p, g));
    state.counters["parts"] = double(p.kukakuParts.size() + p.drawingParts.size());
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_SyukeiEveryPart)->Unit(benchmark::kMillisecond);

void BM_LoadMainDataBaseline(benchmark::State& state)
{
    tvbench::LoadBaseline(state, [] { PrepareProject(); });
}
BENCHMARK(BM_LoadMainDataBaseline)->Unit(benchmark::kMillisecond);

// Loads and runs interleaved: each run's time over the load's ("onePart/load" and
// "everyPart/load"; the goal is at most 1.5).
void BM_SyukeiToLoadRatio(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tv::Grid g;
    tv::SetUpSyukeiTable(g);
    qint64 loadNs = 0, oneNs = 0, everyNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(RunOnePart(p, g));
        oneNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(RunEveryPart(p, g));
        everyNs += t.nsecsElapsed();
    }
    state.counters["onePart/load"] = double(oneNs) / double(loadNs);
    state.counters["everyPart/load"] = double(everyNs) / double(loadNs);
}
BENCHMARK(BM_SyukeiToLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

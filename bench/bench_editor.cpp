// Opening the trace editor on a large project (its load: the element store, the item
// sets and fittings read again, the scale factors completed, the grids filled) beside the
// element store's own load of the same work file in the same run.
// Goal: opening within 1.5x the store load.
#include "common/bench_support.h"
#include "common/generator.h"
#include "editor/sininpform.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The editor is a window: the run needs an application object (off screen).
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_editor";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void PrepareProject()
{
    static bool done = false;
    if (done)
        return;
    App();
    tvbench::ScratchRoot();
    if (!tvbench::WriteWorkFiles(tvbench::GenerateProject()))
        std::abort();
    tv::BukkenName = QStringLiteral("大規模現場");
    tv::LoadSaveZumenName(0);
    done = true;
}

tv::SinInpForm& Form()
{
    static std::unique_ptr<tv::SinInpForm> form;
    if (!form)
        form = std::make_unique<tv::SinInpForm>(nullptr);
    return *form;
}

void BM_EditorOpen(benchmark::State& state)
{
    PrepareProject();
    tv::SinInpForm& f = Form();
    for (auto _ : state)
        if (!f.Form_Load())
            state.SkipWithError("load failed");
    state.counters["records"] = double(tv::MainDList.size());
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

void BM_EditorOpenBaseline(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        if (!tv::LoadMainData())
            state.SkipWithError("load failed");
    state.counters["records"] = double(tv::MainDList.size());
}
BENCHMARK(BM_EditorOpenBaseline)->Unit(benchmark::kMillisecond);

// The two interleaved, reporting opening time over store-load time.
void BM_EditorOpenRatio(benchmark::State& state)
{
    PrepareProject();
    tv::SinInpForm& f = Form();
    qint64 openNs = 0;
    qint64 baseNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        f.Form_Load();
        openNs += t.nsecsElapsed();
        t.start();
        tv::LoadMainData();
        baseNs += t.nsecsElapsed();
    }
    state.counters["ratio"] = baseNs > 0 ? double(openNs) / double(baseNs) : 0.0;
}
BENCHMARK(BM_EditorOpenRatio)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

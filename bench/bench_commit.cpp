// One committed room on the large generated project: the undo snapshot of the whole store, the new compartment record
// with its 44 side elements, the pick list of the drawing for the next input and a full
// repaint of the drawing, beside LoadMainData of the same store from its work file.
// Goal: a committed room within 0.1x of the load; the "ratio" counter is commit time over
// load time, measured interleaved in the same run.
#include "common/bench_support.h"
#include "common/generator.h"
#include "editor/display/drawsurface.h"
#include "editor/display/picklist.h"
#include "editor/display/renderer.h"
#include "editor/edit/commit.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    tvbench::PrepareGeneratedDrawing("bench_commit", tvbench::ProjectShape{});
    tv::CurInputKind = 5;
    tv::CurBuiCode = -1;
    done = true;
}

// The store part of a commit as SaveKukaku runs it, then what re-entering the tool redoes.
size_t CommitRoom(int n)
{
    tv::PushUndo();
    const float x = 5000.0f + 200.0f * float(n % 50);
    const tv::KukakuOutline o = tv::MakeKukakuOutline({{x, 5000}, {x + 100, 5000}, {x + 100, 5060}, {x, 5060}});
    tv::StoreKukaku(tv::MainDList, tv::CurZumenNo, QStringLiteral("1:Bench%1").arg(n), o, tv::BaseZoom);

    tv::DisplayState disp;
    tv::PickListArgs a;
    a.InputKind = 5;
    a.ZumenNo = tv::CurZumenNo;
    a.BaseZoom = tv::BaseZoom;
    tv::BuildPickList(a, tv::MainDList, disp);

    static QImage img(933, 666, QImage::Format_RGB32);
    static const QList<tv::MarkRec> noMarks;
    static const QList<tv::SelLineRec> noLines;
    img.fill(Qt::white);
    tv::RenderEnv env;
    env.CurCategory = 0;
    env.ZoomCh[tv::ZoomChKukakuName] = true;
    env.ZoomCh[tv::ZoomChLineLength] = true;
    env.SelMarkList = &noMarks;
    env.SelLineList = &noLines;
    QList<tv::MarkRec> markList;
    tv::DrawSurface pic(&img, nullptr);
    tv::Renderer r(env, pic, markList);
    tv::DrawElements(r);
    return size_t(markList.size());
}

void BM_CommitRoom(benchmark::State& state)
{
    Prepare();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CommitRoom(n++));
    state.counters["records"] = double(tv::MainDList.size());
    tv::LoadMainData();
}
BENCHMARK(BM_CommitRoom)->Unit(benchmark::kMillisecond);

// A committed room and a load of the store, interleaved: commit time over load time.
void BM_CommitRoomRatio(benchmark::State& state)
{
    Prepare();
    qint64 commitNs = 0;
    qint64 loadNs = 0;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(CommitRoom(n++));
        commitNs += timer.nsecsElapsed();
        timer.start();
        tv::LoadMainData();  // also empties the undo list again
        loadNs += timer.nsecsElapsed();
    }
    state.counters["ratio"] = loadNs > 0 ? double(commitNs) / double(loadNs) : 0.0;
}
BENCHMARK(BM_CommitRoomRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

namespace {

// The undo snapshot alone.
void BM_PushUndo(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        tv::PushUndo();
        state.PauseTiming();
        tv::UndoList.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

} // namespace

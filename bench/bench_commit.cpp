// One committed room on the generated project at 9, 34 and 70 MB, as the trace editor
// commits it: the undo snapshot of the whole store, the check that the outline crosses
// and encloses no compartment of the drawing, the checks of its sides and its area, the
// new compartment record with its 44 side elements, the pick list of the drawing for the
// next input and a full repaint of the drawing; beside LoadMainData of the same store from
// its work file. Goal: a committed room within 0.1x of the load; the "ratio" counter is
// commit time over load time, measured interleaved in the same run.
#include "common/bench_support.h"
#include "common/generator.h"
#include "editor/display/drawsurface.h"
#include "editor/display/picklist.h"
#include "editor/display/renderer.h"
#include "editor/edit/commit.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

size_t CommitRoom(int n);

// The generated project of mb megabytes with its drawing 1 open, as the display
// benchmarks have it.
void Prepare(int mb)
{
    static int prepared = 0;
    tvbench::PrepareDrawingView("bench_commit");
    tv::CurInputKind = 5;
    tv::CurBuiCode = -1;
    if (prepared != mb) {
        tvbench::PrepareProjectOfMegabytes(mb);
        prepared = mb;
        // One untimed commit: the editor has painted its drawing before the user traces
        // a room, so the fonts of its labels are loaded.
        CommitRoom(0);
        tv::LoadMainData();
    }
}

// The store part of a commit as SaveKukaku runs it, then what re-entering the tool redoes.
size_t CommitRoom(int n)
{
    tv::PushUndo();
    // Below the generated rooms of drawing 1, clear of them and of each other.
    const float x = 200.0f * float(n % 50);
    const float y = 20000.0f + 200.0f * float(n / 50);
    const QList<tv::PointRec> corners{{x, y}, {x + 100, y}, {x + 100, y + 60}, {x, y + 60}};
    QList<tv::SegRec> sides;
    for (int k = 0; k < 3; ++k)
        sides.append({corners[k].X, corners[k].Y, corners[k + 1].X, corners[k + 1].Y});
    if (tv::KukakuOverlaps(tv::MainDList, tv::CurZumenNo, sides, -1, corners[3]))
        std::abort();
    const tv::KukakuOutline o = tv::MakeKukakuOutline(corners);
    for (const tv::SegRec& side : o.Sides)
        if (tv::GetDistance(side.X1, side.Y1, side.X2, side.Y2) * tv::CurScale < 30.0f)
            std::abort();
    if (tv::ReadNumber(tv::CalcMenseki(o.XList, o.YList, 200.0f)) == 0.0)
        std::abort();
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
    Prepare(34);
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
    Prepare(int(state.range(0)));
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
    state.counters["commit.ms"] = double(commitNs) / 1e6 / double(state.iterations());
    state.counters["load.ms"] = double(loadNs) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_CommitRoomRatio)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

namespace {

// The undo snapshot alone.
void BM_PushUndo(benchmark::State& state)
{
    Prepare(34);
    for (auto _ : state) {
        tv::PushUndo();
        state.PauseTiming();
        tv::UndoList.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

} // namespace

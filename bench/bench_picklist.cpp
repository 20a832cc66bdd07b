// The pick list on the 5,000-element generated drawing (the drawing of bench_render): for
// the tools that collect the most segments (outline and area edges with casing sides, the
// part lines of a line part, compartment sides, outline edges with auxiliary lines, wall and
// partition lines), each build with the auxiliary-line ends on, beside one full repaint of
// the same drawing in the view where that tool is used, onto the same kind of surface.
// Goal: a build within 0.5x of the repaint; the "ratio" counter is build time over repaint
// time, measured interleaved in the same run.
#include "common/bench_support.h"
#include "editor/display/drawsurface.h"
#include "editor/display/picklist.h"
#include "editor/display/renderer.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

void Prepare() { tvbench::PrepareGeneratedDrawing("bench_picklist", tvbench::OneDrawingShape()); }

// (input kind, part, tab of the view)
constexpr int kTools[][3] = {{7, 13, 1}, {16, 16, 1}, {60, -1, 0}, {63, -1, 0}, {6, 5, 1}};

size_t Build(int kind, int part, tv::DisplayState& disp)
{
    tv::PickListArgs a;
    a.InputKind = kind;
    a.BuiCode = part;
    a.ZumenNo = tv::CurZumenNo;
    a.BaseZoom = tv::BaseZoom;
    a.ShowSubLines = true;
    a.Scale = tv::CurScale;
    tv::BuildPickList(a, tv::MainDList, disp);
    return size_t(disp.PickList.size() + disp.SubLineX1.size());
}

size_t Repaint(int category, int part)
{
    static QImage img(933, 666, QImage::Format_RGB32);
    static const QList<tv::MarkRec> noMarks;
    static const QList<tv::SelLineRec> noLines;
    tv::CurBuiCode = qint16(part);
    img.fill(Qt::white);
    tv::RenderEnv env;
    env.CurCategory = category;
    env.ZoomCh[tv::ZoomChInfoText] = true;
    env.ZoomCh[tv::ZoomChFugo] = true;
    env.ZoomCh[tv::ZoomChLineLength] = true;
    env.ZoomCh[tv::ZoomChTateguInfo] = true;
    env.ZoomCh[tv::ZoomChSubLines] = true;
    env.SelMarkList = &noMarks;
    env.SelLineList = &noLines;
    QList<tv::MarkRec> markList;
    tv::DrawSurface pic(&img, nullptr);
    tv::Renderer r(env, pic, markList);
    tv::DrawElements(r);
    return size_t(markList.size());
}

void BM_PickListBuild(benchmark::State& state)
{
    Prepare();
    const auto& t = kTools[state.range(0)];
    tv::DisplayState disp;
    size_t n = 0;
    for (auto _ : state)
        n = Build(t[0], t[1], disp);
    state.counters["kind"] = t[0];
    state.counters["entries"] = double(disp.PickList.size());
    state.counters["ends"] = double(n - size_t(disp.PickList.size()));
}
BENCHMARK(BM_PickListBuild)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A build and a repaint of its view, interleaved: build time over repaint time.
void BM_PickListRatio(benchmark::State& state)
{
    Prepare();
    const auto& t = kTools[state.range(0)];
    tv::DisplayState disp;
    qint64 buildNs = 0;
    qint64 repaintNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(Build(t[0], t[1], disp));
        buildNs += timer.nsecsElapsed();
        timer.start();
        benchmark::DoNotOptimize(Repaint(t[2], t[1]));
        repaintNs += timer.nsecsElapsed();
    }
    state.counters["kind"] = t[0];
    state.counters["ratio"] = repaintNs > 0 ? double(buildNs) / double(repaintNs) : 0.0;
}
BENCHMARK(BM_PickListRatio)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

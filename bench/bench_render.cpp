// A full repaint of a drawing holding 5,000 generated elements of every kind (compartments
// with outline, wall, skirting and other lines, areas and points; auxiliary lines,
// the scale, openings, beams, partitions and walls), over the views of the compartment tab
// and of the item tab's parts, beside plain QPainter drawing of the same segments and
// texts (the calls the repaint made, replayed with the same pens and fonts) onto the same
// image. Goal: the repaint within 2x the plain drawing.
#include "common/bench_support.h"
#include "editor/display/drawsurface.h"
#include "editor/display/mainpict.h"
#include "editor/display/renderer.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QElapsedTimer>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The views repainted: (tab, part).
constexpr std::pair<int, int> kViews[] = {{0, -1}, {1, -1}, {1, 9}, {1, 16}, {1, 14}, {1, 22},
                                          {1, 10}, {1, 35}, {1, 21}, {1, 5}, {2, -1}};

QImage& Surface()
{
    static QImage img(933, 666, QImage::Format_RGB32);
    return img;
}

void Prepare() { tvbench::PrepareGeneratedDrawing("bench_render", tvbench::OneDrawingShape()); }

tv::RenderEnv Env(int category)
{
    static const QList<tv::MarkRec> noMarks;
    static const QList<tv::SelLineRec> noLines;
    tv::RenderEnv env;
    env.CurCategory = category;
    env.ZoomCh[tv::ZoomChInfoText] = true;
    env.ZoomCh[tv::ZoomChFugo] = true;
    env.ZoomCh[tv::ZoomChLineLength] = true;
    env.ZoomCh[tv::ZoomChTateguInfo] = true;
    env.SelMarkList = &noMarks;
    env.SelLineList = &noLines;
    return env;
}

// Every view repainted once, optionally recording the calls.
size_t Repaint(QList<tv::DrawCall>* record)
{
    size_t marks = 0;
    for (const auto& [category, part] : kViews) {
        tv::CurBuiCode = qint16(part);
        Surface().fill(Qt::white);
        tv::RenderEnv env = Env(category);
        QList<tv::MarkRec> markList;
        tv::DrawSurface pic(&Surface(), record);
        tv::Renderer r(env, pic, markList);
        tv::DrawElements(r);
        marks += size_t(markList.size());
    }
    return marks;
}

// The calls of every view, recorded once.
const QList<QList<tv::DrawCall>>& Calls()
{
    static QList<QList<tv::DrawCall>> calls = [] {
        QList<QList<tv::DrawCall>> out;
        for (const auto& [category, part] : kViews) {
            tv::CurBuiCode = qint16(part);
            QList<tv::DrawCall> rec;
            tv::RenderEnv env = Env(category);
            QList<tv::MarkRec> markList;
            tv::DrawSurface pic(nullptr, &rec);
            tv::Renderer r(env, pic, markList);
            tv::DrawElements(r);
            out.append(rec);
        }
        return out;
    }();
    return calls;
}

// The same calls drawn with a plain painter: a pen per line, a font per text.
size_t PlainDrawing()
{
    size_t n = 0;
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    for (const QList<tv::DrawCall>& view : Calls()) {
        Surface().fill(Qt::white);
        QPainter p(&Surface());
        for (const tv::DrawCall& c : view) {
            switch (c.kind) {
            case tv::DrawCall::Line:
                p.setPen(QPen(tv::ToQColor(c.colour), std::max(1, c.width), Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(tv::MmToPx(c.x1), tv::MmToPx(c.y1)), QPointF(tv::MmToPx(c.x2), tv::MmToPx(c.y2)));
                break;
            case tv::DrawCall::Circle:
                p.setPen(QPen(tv::ToQColor(c.colour), std::max(1, c.width)));
                p.drawEllipse(QPointF(tv::MmToPx(c.x1), tv::MmToPx(c.y1)), tv::MmToPx(c.x2), tv::MmToPx(c.x2));
                break;
            case tv::DrawCall::Text:
                font.setPointSizeF(c.fontSize);
                font.setBold(c.bold);
                p.setFont(font);
                p.setPen(tv::ToQColor(c.colour));
                p.drawText(QPointF(tv::MmToPx(c.x1), tv::MmToPx(c.y1) + p.fontMetrics().ascent()), c.text);
                break;
            }
            ++n;
        }
    }
    return n;
}

void BM_RenderRepaint(benchmark::State& state)
{
    Prepare();
    size_t marks = 0;
    for (auto _ : state)
        marks = Repaint(nullptr);
    size_t calls = 0;
    for (const auto& v : Calls())
        calls += size_t(v.size());
    state.counters["calls"] = double(calls);
    state.counters["marks"] = double(marks);
    qsizetype elements = 0;
    for (const tv::MainDRec& r : std::as_const(tv::MainDList))
        elements += r.Lines.size() + r.Areas.size() + r.Dots.size();
    state.counters["elements"] = double(elements);
}
BENCHMARK(BM_RenderRepaint)->Unit(benchmark::kMillisecond);

void BM_RenderPlainQPainter(benchmark::State& state)
{
    Prepare();
    Calls();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDrawing());
}
BENCHMARK(BM_RenderPlainQPainter)->Unit(benchmark::kMillisecond);

// The two interleaved, reporting repaint time over plain drawing time.
void BM_RenderRatio(benchmark::State& state)
{
    Prepare();
    Calls();
    qint64 repaintNs = 0;
    qint64 plainNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        Repaint(nullptr);
        repaintNs += t.nsecsElapsed();
        t.start();
        PlainDrawing();
        plainNs += t.nsecsElapsed();
    }
    state.counters["ratio"] = plainNs > 0 ? double(repaintNs) / double(plainNs) : 0.0;
}
BENCHMARK(BM_RenderRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

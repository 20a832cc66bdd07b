// A full repaint of one drawing holding every kind of generated element (compartments
// with outline, wall, skirting and other lines, areas and points; auxiliary lines, the
// scale, openings, beams, partitions and walls), about 5,000, 10,700 and 21,000 elements,
// over the views of the compartment tab and of the item tab's parts, beside plain QPainter
// drawing of the same segments and texts (the calls the repaint made, replayed with the
// same pens and fonts) onto the same image. Goal: the repaint within 2x the plain drawing,
// at 10,000 elements and more too.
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

// The generated drawing of the given number of compartments, written and loaded again only
// when the number changes; the recorded calls of its views are made again with it.
void Prepare(int compartments);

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

// The calls of every view of the drawing now loaded, recorded once per drawing.
QList<QList<tv::DrawCall>>& Calls()
{
    static QList<QList<tv::DrawCall>> calls;
    return calls;
}

void RecordCalls()
{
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
    Calls() = out;
}

void Prepare(int compartments)
{
    static int prepared = 0;
    tvbench::PrepareDrawingView("bench_render");
    if (prepared == compartments)
        return;
    tvbench::ProjectShape shape = tvbench::OneDrawingShape();
    shape.compartmentsPerDrawing = compartments;
    if (!tvbench::WriteWorkFiles(tvbench::GenerateProject(shape)))
        std::abort();
    tv::LoadMainData();
    RecordCalls();
    prepared = compartments;
}

qsizetype Elements()
{
    qsizetype elements = 0;
    for (const tv::MainDRec& r : std::as_const(tv::MainDList))
        elements += r.Lines.size() + r.Areas.size() + r.Dots.size();
    return elements;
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

// The compartments of the drawing at each size: about 5,000, 10,700 and 21,000 elements.
void AtDrawingSizes(benchmark::internal::Benchmark* b) { b->ArgName("rooms")->Arg(82)->Arg(176)->Arg(350); }

void BM_RenderRepaint(benchmark::State& state)
{
    Prepare(int(state.range(0)));
    size_t marks = 0;
    for (auto _ : state)
        marks = Repaint(nullptr);
    size_t calls = 0;
    for (const auto& v : Calls())
        calls += size_t(v.size());
    state.counters["calls"] = double(calls);
    state.counters["marks"] = double(marks);
    state.counters["elements"] = double(Elements());
}
BENCHMARK(BM_RenderRepaint)->Apply(AtDrawingSizes)->Unit(benchmark::kMillisecond);

void BM_RenderPlainQPainter(benchmark::State& state)
{
    Prepare(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDrawing());
}
BENCHMARK(BM_RenderPlainQPainter)->Apply(AtDrawingSizes)->Unit(benchmark::kMillisecond);

// The two interleaved, reporting repaint time over plain drawing time.
void BM_RenderRatio(benchmark::State& state)
{
    Prepare(int(state.range(0)));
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
    state.counters["elements"] = double(Elements());
    state.counters["ratio"] = plainNs > 0 ? double(repaintNs) / double(plainNs) : 0.0;
}
BENCHMARK(BM_RenderRatio)->Apply(AtDrawingSizes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

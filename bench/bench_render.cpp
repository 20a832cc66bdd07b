// A full repaint of one drawing holding every kind of generated element (compartments
// with outline, wall, skirting and other lines, areas and points; auxiliary lines, the
// scale, openings, beams, partitions and walls), about 5,000, 10,700 and 21,000 elements,
// over the views of the compartment tab and of the item tab's parts, beside plain QPainter
// drawing of the same segments and texts (the calls the repaint made, replayed with the
// same pens and fonts, each set only when it changes) onto the same image. Goal: the
// repaint within 2x the plain drawing, at 10,000 elements and more too.
//
// The same eleven views of drawing 1 of the generated project of 50 drawings of 100
// compartments: the repaint within 1.3x the plain drawing of its calls, and within 1.1x
// the same repaint in the project cut to a fifth of its drawings (its first ten), whose
// drawing 1 is the same.
#include "common/bench_support.h"
#include "editor/display/drawsurface.h"
#include "editor/display/mainpict.h"
#include "editor/display/renderer.h"
#include "platform/labelbutton.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <map>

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

// The generated project of the given drawings and compartments per drawing, written and
// loaded again only when the shape changes; the recorded calls of drawing 1's views are
// made again with it.
void Prepare(int compartments, int drawings = 1);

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

void Prepare(int compartments, int drawings)
{
    static std::pair<int, int> prepared{0, 0};
    tvbench::PrepareDrawingView("bench_render");
    if (prepared == std::pair{compartments, drawings})
        return;
    // The projects made so far, kept so that going back to one only loads it again.
    static std::map<std::pair<int, int>, tvbench::GeneratedProject> projects;
    auto made = projects.find({compartments, drawings});
    if (made == projects.end()) {
        tvbench::ProjectShape shape = tvbench::OneDrawingShape();
        shape.compartmentsPerDrawing = compartments;
        shape.drawings = drawings;
        made = projects.emplace(std::pair{compartments, drawings}, tvbench::GenerateProject(shape)).first;
    }
    if (!tvbench::WriteWorkFiles(made->second))
        std::abort();
    tv::LoadMainData();
    RecordCalls();
    prepared = {compartments, drawings};
}

// The elements of drawing 1.
qsizetype Elements()
{
    qsizetype elements = 0;
    for (const tv::MainDRec& r : std::as_const(tv::MainDList))
        if (r.ZumenNo == QLatin1String("1"))
            elements += r.Lines.size() + r.Areas.size() + r.Dots.size();
    return elements;
}

// The same calls drawn with a plain painter, its pen and font set only when the call needs
// another.
size_t PlainDrawing()
{
    size_t n = 0;
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    for (const QList<tv::DrawCall>& view : Calls()) {
        Surface().fill(Qt::white);
        QPainter p(&Surface());
        // The pen in force: its kind (line, circle or text), colour and width.
        int penKind = -1;
        tv::Colour penColour = 0;
        int penWidth = 0;
        double fontSize = -1;
        bool fontBold = false;
        double ascent = 0;
        auto setPen = [&](int kind, tv::Colour colour, int width) {
            if (penKind == kind && penColour == colour && penWidth == width)
                return;
            if (kind == tv::DrawCall::Line)
                p.setPen(QPen(tv::ToQColor(colour), std::max(1, width), Qt::SolidLine, Qt::RoundCap));
            else if (kind == tv::DrawCall::Circle)
                p.setPen(QPen(tv::ToQColor(colour), std::max(1, width)));
            else
                p.setPen(tv::ToQColor(colour));
            penKind = kind;
            penColour = colour;
            penWidth = width;
        };
        for (const tv::DrawCall& c : view) {
            switch (c.kind) {
            case tv::DrawCall::Line:
                setPen(c.kind, c.colour, c.width);
                p.drawLine(QPointF(tv::MmToPx(c.x1), tv::MmToPx(c.y1)), QPointF(tv::MmToPx(c.x2), tv::MmToPx(c.y2)));
                break;
            case tv::DrawCall::Circle:
                setPen(c.kind, c.colour, c.width);
                p.drawEllipse(QPointF(tv::MmToPx(c.x1), tv::MmToPx(c.y1)), tv::MmToPx(c.x2), tv::MmToPx(c.x2));
                break;
            case tv::DrawCall::Text:
                if (c.fontSize != fontSize || c.bold != fontBold) {
                    font.setPointSizeF(c.fontSize);
                    font.setBold(c.bold);
                    p.setFont(font);
                    ascent = QFontMetricsF(font, &Surface()).ascent();
                    fontSize = c.fontSize;
                    fontBold = c.bold;
                }
                setPen(c.kind, c.colour, 0);
                p.drawText(QPointF(tv::MmToPx(c.x1), tv::MmToPx(c.y1) + ascent), c.text);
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

// --- Drawing 1 of the 50 x 100 project -------------------------------------------------------

constexpr int kProjectRooms = 100;
constexpr int kProjectDrawings = 50;

// The fastest of rounds repaints of every view, in nanoseconds.
qint64 FastestRepaint(int rounds)
{
    qint64 best = std::numeric_limits<qint64>::max();
    QElapsedTimer t;
    for (int k = 0; k < rounds; ++k) {
        t.start();
        Repaint(nullptr);
        best = std::min(best, t.nsecsElapsed());
    }
    return best;
}

// The repaint of drawing 1's views and the plain drawing of their calls, interleaved; the
// ratio of the fastest of each.
void BM_ProjectRepaintOverPlain(benchmark::State& state)
{
    Prepare(kProjectRooms, kProjectDrawings);
    qint64 repaintNs = std::numeric_limits<qint64>::max();
    qint64 plainNs = std::numeric_limits<qint64>::max();
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        Repaint(nullptr);
        repaintNs = std::min(repaintNs, t.nsecsElapsed());
        t.start();
        PlainDrawing();
        plainNs = std::min(plainNs, t.nsecsElapsed());
    }
    size_t calls = 0;
    for (const auto& v : Calls())
        calls += size_t(v.size());
    state.counters["calls"] = double(calls);
    state.counters["elements"] = double(Elements());
    state.counters["repaint_ms"] = double(repaintNs) / 1e6;
    state.counters["plain_ms"] = double(plainNs) / 1e6;
    state.counters["ratio"] = double(repaintNs) / double(plainNs);
}
BENCHMARK(BM_ProjectRepaintOverPlain)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same repaint in the whole project and in the project cut to its first ten drawings
// (a fifth), each loaded in turn three times; the ratio of the fastest of each.
void BM_ProjectRepaintWholeOverFifth(benchmark::State& state)
{
    constexpr int kRounds = 8;
    qint64 wholeNs = std::numeric_limits<qint64>::max();
    qint64 fifthNs = std::numeric_limits<qint64>::max();
    for (auto _ : state) {
        for (int turn = 0; turn < 3; ++turn) {
            Prepare(kProjectRooms, kProjectDrawings / 5);
            fifthNs = std::min(fifthNs, FastestRepaint(kRounds));
            Prepare(kProjectRooms, kProjectDrawings);
            wholeNs = std::min(wholeNs, FastestRepaint(kRounds));
        }
    }
    state.counters["whole_ms"] = double(wholeNs) / 1e6;
    state.counters["fifth_ms"] = double(fifthNs) / 1e6;
    state.counters["ratio"] = double(wholeNs) / double(fifthNs);
}
BENCHMARK(BM_ProjectRepaintWholeOverFifth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

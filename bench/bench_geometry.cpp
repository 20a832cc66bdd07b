// Hit tests the trace editor runs on a mouse-up: the compartment under the pointer in a
// drawing of 500 compartments, and a point against one 200-vertex outline. Goal: the
// compartment search answers well within one frame (16 ms), so placing an element never
// lags behind the pointer.
//
// The point distance, which every snap, hit test and measured length goes through: the
// routine against the same rounding done by writing the value as text and reading it back.
#include "store/geometry.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/maindata.h"
#include "store/numbers.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const QString kSep = QStringLiteral("･");

// An outline as the editor stores it: "･"-joined lists closed by repeating the first vertex.
void Outline(const QList<tv::PointRec>& pts, QString& xs, QString& ys)
{
    QStringList xl, yl;
    for (const tv::PointRec& p : pts) {
        xl << QString::number(p.X);
        yl << QString::number(p.Y);
    }
    xl << xl.first();
    yl << yl.first();
    xs = xl.join(kSep);
    ys = yl.join(kSep);
}

tv::MainDRec Compartment(int k, const QList<tv::PointRec>& pts, float lx, float ly)
{
    tv::MainDRec r;
    r.Status = tv::kStatusAlive;
    r.ZumenNo = QStringLiteral("1");
    r.Kind = tv::kKindNaisou;
    r.Name = QStringLiteral("K%1:1:室%1").arg(k);
    r.BuiCode = QStringLiteral("-1");
    r.Info[0] = QStringLiteral("200");
    r.Info[1] = QStringLiteral("0");
    Outline(pts, r.Info[3], r.Info[4]);
    r.Info[5] = QString::number(lx);
    r.Info[6] = QString::number(ly);
    return r;
}

// 500 rooms on a 25 x 20 grid of 40 x 30 cells; every other room is an L of six corners,
// the rest rectangles. A few records of another drawing and group records sit between.
void BuildDrawing()
{
    tv::MainDList.clear();
    tv::CurZumenNo = QStringLiteral("1");
    int k = 0;
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 25; ++col, ++k) {
            const float x0 = col * 40.0f + 0.5f;
            const float y0 = row * 30.0f + 0.5f;
            const float x1 = x0 + 39;
            const float y1 = y0 + 29;
            QList<tv::PointRec> pts;
            if (k % 2 == 0)
                pts = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            else
                pts = {{x0, y0}, {x1, y0}, {x1, y0 + 15}, {x0 + 20, y0 + 15}, {x0 + 20, y1}, {x0, y1}};
            tv::MainDList << Compartment(k, pts, x0 + 10, y0 + 8);
            if (k % 50 == 0) {
                tv::MainDRec other = Compartment(k, pts, x0 + 10, y0 + 8);
                other.ZumenNo = QStringLiteral("2");
                tv::MainDList << other;
                tv::MainDRec group;
                group.Status = tv::kStatusAlive;
                group.ZumenNo = QStringLiteral("1");
                group.Name = QStringLiteral("Partition");
                tv::MainDList << group;
            }
        }
    }
}

void BM_FindKukakuAtPoint500(benchmark::State& state)
{
    BuildDrawing();
    // Probe points spread over the drawing, some in the notches of the L rooms.
    QList<tv::PointRec> probes;
    for (int i = 0; i < 64; ++i)
        probes << tv::PointRec{float((i * 137) % 1000) + 3.25f, float((i * 71) % 600) + 2.75f};
    qsizetype n = 0;
    int found = 0;
    for (auto _ : state) {
        int index = -1;
        if (tv::FindKukakuAtPoint(probes[n % probes.size()], index))
            ++found;
        benchmark::DoNotOptimize(index);
        ++n;
    }
    state.counters["records"] = double(tv::MainDList.size());
    state.counters["hit%"] = n ? 100.0 * found / double(n) : 0.0;
    tv::MainDList.clear();
}
BENCHMARK(BM_FindKukakuAtPoint500)->Unit(benchmark::kMillisecond);

void BM_IsInPolygon200(benchmark::State& state)
{
    // A star of 200 corners round (500, 500), radii alternating 300 and 450.
    QList<tv::PointRec> pts;
    for (int i = 0; i < 200; ++i) {
        const double a = i * 2 * 3.14159265358979 / 200;
        const double r = (i % 2) ? 300 : 450;
        pts << tv::PointRec{float(500 + r * std::cos(a)), float(500 + r * std::sin(a))};
    }
    QString xs, ys;
    Outline(pts, xs, ys);
    const tv::PointRec inside{500.25f, 500.5f};
    const tv::PointRec outside{20, 500.5f};
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::IsInPolygon(flip ? inside : outside, xs, ys));
        flip = !flip;
    }
}
BENCHMARK(BM_IsInPolygon200)->Unit(benchmark::kMicrosecond);

// Segments of a drawing: ends within 2000 units, lengths from a hair to the whole sheet.
std::vector<tv::SegRec> RandomSegments()
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> coord(0, 2000);
    std::vector<tv::SegRec> segs(4096);
    for (tv::SegRec& s : segs)
        s = tv::SegRec{coord(rng), coord(rng), coord(rng), coord(rng)};
    return segs;
}

void BM_GetDistance(benchmark::State& state)
{
    const std::vector<tv::SegRec> segs = RandomSegments();
    size_t i = 0;
    for (auto _ : state) {
        const tv::SegRec& s = segs[i++ & 4095];
        benchmark::DoNotOptimize(tv::GetDistance(s.X1, s.Y1, s.X2, s.Y2));
    }
}
BENCHMARK(BM_GetDistance);

void BM_GetDistanceThroughText(benchmark::State& state)
{
    const std::vector<tv::SegRec> segs = RandomSegments();
    const QString pattern = QStringLiteral("######0.0#####");
    size_t i = 0;
    for (auto _ : state) {
        const tv::SegRec& s = segs[i++ & 4095];
        const double dx = double(s.X2) - s.X1;
        const double dy = double(s.Y2) - s.Y1;
        const double d = std::sqrt(dx * dx + dy * dy) + 0.0001;
        benchmark::DoNotOptimize(float(tv::ReadNumber(tv::FormatByPattern(d, pattern))));
    }
}
BENCHMARK(BM_GetDistanceThroughText);

} // namespace

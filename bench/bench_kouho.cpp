// The item templates with many part names: parsing 100,000 names of two lines each,
// beside a baseline that splits the same lines and copies out their fields, without
// grouping them. Goal: the parse within 4x the baseline (grouping by part name must not
// grow with the square of the names).
#include "store/koumoku.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

const QStringList& TemplateLines()
{
    static const QStringList lines = [] {
        QStringList out;
        const int names = 100000;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < names; ++i)
                out.append(QStringLiteral("内装,部位名%1,石膏ボード:t12.5･内装･m2･%2").arg(i).arg(pass));
        return out;
    }();
    return lines;
}

void SplitBaseline()
{
    QStringList names;
    QStringList texts;
    for (const QString& line : TemplateLines()) {
        const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
        names.append(f.value(1).toString());
        texts.append(f.value(2).toString());
    }
    benchmark::DoNotOptimize(names);
    benchmark::DoNotOptimize(texts);
}

void Parse() { benchmark::DoNotOptimize(tv::ParseKouhoLines(TemplateLines())); }

void BM_KouhoParse(benchmark::State& state)
{
    for (auto _ : state)
        Parse();
}
BENCHMARK(BM_KouhoParse)->Unit(benchmark::kMillisecond);

void BM_KouhoSplitBaseline(benchmark::State& state)
{
    for (auto _ : state)
        SplitBaseline();
}
BENCHMARK(BM_KouhoSplitBaseline)->Unit(benchmark::kMillisecond);

// Both, interleaved, reporting the ratio of the parse to the baseline.
void BM_KouhoParseRatio(benchmark::State& state)
{
    qint64 parseNs = 0, baseNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        Parse();
        parseNs += t.nsecsElapsed();
        t.start();
        SplitBaseline();
        baseNs += t.nsecsElapsed();
    }
    state.counters["ratio"] = baseNs > 0 ? double(parseNs) / double(baseNs) : 0.0;
}
BENCHMARK(BM_KouhoParseRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

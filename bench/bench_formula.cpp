// What the formula evaluator costs next to plain number reading of the same numbers.
#include "store/formula.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Lengths and heights as the quantity engine writes them, in metres.
QString Number(int i)
{
    static const char* const values[] = {"3.50", "2.40", "0.90", "2.00", "12.35", "0.05",
                                         "1.20", "7.125", "0.45", "10.00", "2.75", "4.80"};
    return QString::fromLatin1(values[i % 12]);
}

// 1,000 numbers joined as a sum of products: a*b+c*d+...
struct LongFormula {
    QString text;
    QStringList numbers;
    LongFormula()
    {
        for (int i = 0; i < 1000; ++i) {
            if (i > 0)
                text += (i % 2 == 1) ? QLatin1Char('*') : QLatin1Char('+');
            numbers.append(Number(i));
            text += numbers.last();
        }
    }
};

// 100,000 short formulas of the shape a*b-c*d, with their numbers.
struct ShortFormulas {
    QStringList texts;
    QList<QStringList> numbers;
    ShortFormulas()
    {
        texts.reserve(100000);
        numbers.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            const QStringList n = {Number(i), Number(i + 1), Number(i + 5), Number(i + 7)};
            texts.append(n[0] + QLatin1Char('*') + n[1] + QLatin1Char('-') + n[2]
                         + QLatin1Char('*') + n[3]);
            numbers.append(n);
        }
    }
};

const LongFormula& Long()
{
    static const LongFormula f;
    return f;
}

const ShortFormulas& Short()
{
    static const ShortFormulas f;
    return f;
}

void BM_CalcSiki_1000Terms(benchmark::State& state)
{
    const QString& f = Long().text;
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::CalcSiki(f, 2));
}
BENCHMARK(BM_CalcSiki_1000Terms)->Unit(benchmark::kMicrosecond);

void BM_Baseline_1000Terms_ToDouble(benchmark::State& state)
{
    const QStringList& nums = Long().numbers;
    for (auto _ : state) {
        double sum = 0;
        for (const QString& n : nums)
            sum += n.toDouble();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Baseline_1000Terms_ToDouble)->Unit(benchmark::kMicrosecond);

void BM_CalcSiki_100kShort(benchmark::State& state)
{
    const QStringList& texts = Short().texts;
    for (auto _ : state) {
        for (const QString& t : texts)
            benchmark::DoNotOptimize(tv::CalcSiki(t, 2));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_CalcSiki_100kShort)->Unit(benchmark::kMillisecond);

void BM_Baseline_100kShort_ToDouble(benchmark::State& state)
{
    const QList<QStringList>& numbers = Short().numbers;
    for (auto _ : state) {
        for (const QStringList& n : numbers) {
            double sum = 0;
            for (const QString& s : n)
                sum += s.toDouble();
            benchmark::DoNotOptimize(sum);
        }
    }
    state.SetItemsProcessed(state.iterations() * numbers.size());
}
BENCHMARK(BM_Baseline_100kShort_ToDouble)->Unit(benchmark::kMillisecond);

} // namespace

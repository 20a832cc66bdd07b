// The formula evaluator (CalcSiki) beside a baseline that does only the physical work of
// reading the same numbers: std::from_chars over the same formula texts (held as bytes),
// skipping the operators and summing what it reads.
//
// BM_CalcSiki_100kShort: 100,000 short formulas as the quantity engine and the editor
// windows evaluate them ("3.60*2.45", "1.20*0.90+0.5", "2.75*2.40-0.90*2.00" and the
// like). Goal: within 10x the baseline; BM_CalcSiki_100kShortRatio prints "siki/parse",
// both sides interleaved in one run.
// BM_CalcSiki_1000Terms: one sum of 500 products, for how the evaluator scales with the
// length of a formula.
//
// BM_ExactSiki_*: the exact evaluator the quantity engine and the formula boxes use, on the
// same texts against the same baseline: the short formulas as written, the same formulas
// typed with a blank around every operator, and the long sum. Goal as for CalcSiki: within
// 10x the baseline.
#include "store/exactformula.h"
#include "store/formula.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <charconv>

namespace {

// Lengths and heights as the quantity engine writes them, in metres.
const char* Number(int i)
{
    static const char* const values[] = {"3.60", "2.45", "0.90", "2.00", "12.35", "0.05", "1.20",
                                         "7.125", "0.45", "10.00", "2.75", "4.80", "0.5", "2.4"};
    return values[i % 14];
}

// The shapes of short formulas: a product, a product plus a term, two products, a sum, a
// group times a height, a count times a length.
QString ShortFormula(int i)
{
    const QString a = QLatin1String(Number(i)), b = QLatin1String(Number(i + 3)),
                  c = QLatin1String(Number(i + 5)), d = QLatin1String(Number(i + 9));
    switch (i % 6) {
    case 0:
        return a + QLatin1Char('*') + b;
    case 1:
        return a + QLatin1Char('*') + b + QLatin1Char('+') + c;
    case 2:
        return a + QLatin1Char('*') + b + QLatin1Char('-') + c + QLatin1Char('*') + d;
    case 3:
        return a + QLatin1Char('+') + b;
    case 4:
        return QLatin1Char('(') + a + QLatin1Char('+') + b + QStringLiteral(")*") + c;
    default:
        return QString::number(1 + i % 4) + QLatin1Char('*') + a;
    }
}

// The formula with a blank on either side of every operator, as a user may type it.
QString Spaced(const QString& formula)
{
    QString out;
    for (QChar c : formula) {
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            out += QLatin1Char(' ');
            out += c;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

struct Formulas {
    QStringList texts;
    QList<QByteArray> bytes;  // the same texts as bytes, for the baseline
};

const Formulas& Short()
{
    static const Formulas f = [] {
        Formulas s;
        for (int i = 0; i < 100000; ++i) {
            s.texts.append(ShortFormula(i));
            s.bytes.append(s.texts.last().toLatin1());
        }
        return s;
    }();
    return f;
}

const Formulas& ShortSpaced()
{
    static const Formulas f = [] {
        Formulas s;
        for (int i = 0; i < 100000; ++i) {
            s.texts.append(Spaced(ShortFormula(i)));
            s.bytes.append(s.texts.last().toLatin1());
        }
        return s;
    }();
    return f;
}

const Formulas& Long()
{
    static const Formulas f = [] {
        Formulas s;
        QString text;
        for (int i = 0; i < 1000; ++i) {
            if (i > 0)
                text += (i % 2 == 1) ? QLatin1Char('*') : QLatin1Char('+');
            text += QLatin1String(Number(i));
        }
        s.texts.append(text);
        s.bytes.append(text.toLatin1());
        return s;
    }();
    return f;
}

// The baseline: every number of every formula read with std::from_chars and summed.
double ParseNumbers(const QList<QByteArray>& all)
{
    double total = 0;
    for (const QByteArray& b : all) {
        const char* p = b.constData();
        const char* end = p + b.size();
        while (p < end) {
            if ((*p >= '0' && *p <= '9') || *p == '.') {
                double v = 0;
                const auto r = std::from_chars(p, end, v);
                total += v;
                p = r.ptr == p ? p + 1 : r.ptr;
            } else {
                ++p;
            }
        }
    }
    return total;
}

qint64 Evaluate(const QStringList& texts)
{
    qint64 n = 0;
    for (const QString& t : texts)
        n += tv::CalcSiki(t, 2).size();
    return n;
}

void BM_CalcSiki_100kShort(benchmark::State& state)
{
    const Formulas& f = Short();
    for (auto _ : state)
        benchmark::DoNotOptimize(Evaluate(f.texts));
    state.SetItemsProcessed(state.iterations() * f.texts.size());
}
BENCHMARK(BM_CalcSiki_100kShort)->Unit(benchmark::kMillisecond);

void BM_Baseline_100kShort_FromChars(benchmark::State& state)
{
    const Formulas& f = Short();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumbers(f.bytes));
    state.SetItemsProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_Baseline_100kShort_FromChars)->Unit(benchmark::kMillisecond);

qint64 EvaluateExact(const QStringList& texts)
{
    qint64 n = 0;
    for (const QString& t : texts)
        n += tv::ExactSiki(t).size();
    return n;
}

void Ratio(benchmark::State& state, const Formulas& f, qint64 (*evaluate)(const QStringList&) = Evaluate)
{
    qint64 sikiNs = 0, parseNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(evaluate(f.texts));
        sikiNs += t.nsecsElapsed();
        t.start();
        benchmark::DoNotOptimize(ParseNumbers(f.bytes));
        parseNs += t.nsecsElapsed();
    }
    state.counters["siki/parse"] = parseNs > 0 ? double(sikiNs) / double(parseNs) : 0.0;
    state.counters["siki.ns"] = double(sikiNs) / double(state.iterations()) / double(f.texts.size());
}

void BM_CalcSiki_100kShortRatio(benchmark::State& state) { Ratio(state, Short()); }
BENCHMARK(BM_CalcSiki_100kShortRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CalcSiki_1000TermsRatio(benchmark::State& state) { Ratio(state, Long()); }
BENCHMARK(BM_CalcSiki_1000TermsRatio)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_ExactSiki_100kShortRatio(benchmark::State& state) { Ratio(state, Short(), EvaluateExact); }
BENCHMARK(BM_ExactSiki_100kShortRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ExactSiki_100kSpacedRatio(benchmark::State& state) { Ratio(state, ShortSpaced(), EvaluateExact); }
BENCHMARK(BM_ExactSiki_100kSpacedRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ExactSiki_1000TermsRatio(benchmark::State& state) { Ratio(state, Long(), EvaluateExact); }
BENCHMARK(BM_ExactSiki_1000TermsRatio)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

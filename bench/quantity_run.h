#pragma once
// A run of the quantity engine as a window makes it, for the quantity benchmarks: with
// one batch held for the whole run (the totals windows, the calculation sheet), or
// without (each call on its own), and the digest of its results. Also the parts every
// quantity benchmark shares: the generated project loaded as a window finds it, the load
// of the element store the engine is measured against, the engine's time over the load's,
// and the digest label.
#include "common/bench_support.h"
#include "common/generator.h"
#include "quantity/engine.h"
#include "quantity_digest.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/queries.h"
#include "store/zumen.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tvbench {

enum class Run { NoBatch = 0, Batch = 1 };

// Holds a batch for its lifetime when the run asks for one.
struct RunScope {
    explicit RunScope(Run run)
    {
        if (run == Run::Batch)
            batch.emplace();
    }
    std::optional<tv::SuryoBatch> batch;
};

// The run a benchmark's argument names (batch:1 or batch:0).
inline Run RunOf(const benchmark::State& state) { return static_cast<Run>(state.range(0)); }

// The number of formula entries of one result, adding the result to the digest if any.
inline qint64 Entries(const tv::SuryoRec& r, quint8 missing, SuryoDigest* digest)
{
    if (digest)
        digest->Add(r, missing);
    qint64 n = 0;
    for (const tv::SuryoRowRec& row : r.Rows)
        n += row.Formulas.size();
    return n;
}

// Writes the generated project, first changed by reshape, under a scratch root and loads
// its element store, item sets and drawing names.
inline void LoadGeneratedProject(const std::function<void(GeneratedProject&)>& reshape = {})
{
    ScratchRoot();
    GeneratedProject project = GenerateProject();
    if (reshape)
        reshape(project);
    if (!WriteWorkFiles(project))
        std::abort();
    tv::LoadMainData();
    tv::LoadKoumokuData(0);
    tv::LoadSaveZumenName(0);
}

// The compartment records of each drawing slot, in slot order.
inline QList<QList<int>> CompartmentsByDrawing()
{
    QList<QList<int>> byDrawing;
    for (int z = 1; z <= tv::kZumenSlots; ++z)
        byDrawing.append(tv::GetBuiRecIndexes(-1, QString::number(z)));
    return byDrawing;
}

// The load of the element store the engine's time is measured against, once prepare has
// set the project up.
inline void LoadBaseline(benchmark::State& state, const std::function<void()>& prepare)
{
    prepare();
    for (auto _ : state)
        tv::LoadMainData();
}

// One kind of run of the engine, timed against the load: its counter's name and the run,
// which returns something to keep the compiler from dropping it.
struct TimedRun {
    std::string name;
    std::function<qint64(Run)> run;
};

// Loads and the given runs, interleaved, without a batch and with one; reports each run's
// time over the load's as "<name>/load" (with a batch) and "noBatch.<name>/load".
inline void LoadRatios(benchmark::State& state, std::initializer_list<TimedRun> runs)
{
    const std::vector<TimedRun> timed(runs);
    qint64 loadNs = 0;
    std::vector<qint64> runNs[2] = {std::vector<qint64>(timed.size(), 0),
                                    std::vector<qint64>(timed.size(), 0)};
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        for (Run run : {Run::NoBatch, Run::Batch}) {
            const int k = static_cast<int>(run);
            for (size_t i = 0; i < timed.size(); ++i) {
                t.start();
                benchmark::DoNotOptimize(timed[i].run(run));
                runNs[k][i] += t.nsecsElapsed();
            }
        }
    }
    const auto ratio = [&](qint64 ns) { return loadNs > 0 ? double(ns) / double(loadNs) : 0.0; };
    for (size_t i = 0; i < timed.size(); ++i) {
        state.counters[timed[i].name + "/load"] = ratio(runNs[1][i]);
        state.counters["noBatch." + timed[i].name + "/load"] = ratio(runNs[0][i]);
    }
}

// The digest of everything digestRun computes, without a batch and with one. Both must
// be equal, and equal to the digest before any change of the engine.
inline QString DigestText(const std::function<void(Run, SuryoDigest&)>& digestRun)
{
    QString label;
    for (Run run : {Run::NoBatch, Run::Batch}) {
        SuryoDigest digest;
        digestRun(run, digest);
        label += (run == Run::Batch ? QStringLiteral(" batch ") : QStringLiteral("no batch ")) + digest.Label();
    }
    return label;
}

// DigestText as the benchmark's label.
inline void DigestLabel(benchmark::State& state,
                        const std::function<void(Run, SuryoDigest&)>& digestRun)
{
    QString label;
    for (auto _ : state)
        label = DigestText(digestRun);
    state.SetLabel(label.toStdString());
}

} // namespace tvbench

// Open and save of the project file of a large project, each beside a baseline that
// reads, decodes, encodes and writes the same bytes without routing them.
// Goal: open and save each within 2x its baseline.
#include "app/project.h"
#include "common/bench_support.h"
#include "common/generator.h"
#include "platform/core/textfile.h"
#include "store/globals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

QString BaselinePath() { return QDir(tv::TreePath({QStringLiteral("Data")})).filePath(QStringLiteral("baseline.txt")); }

// The large project as the current one, with its project file written once.
void PrepareProject()
{
    static bool done = false;
    if (done)
        return;
    tvbench::ScratchRoot();
    if (!tvbench::WriteWorkFiles(tvbench::GenerateProject()))
        std::abort();
    const QString name = QStringLiteral("大規模現場");
    QDir().mkpath(tv::BukkenFolder(name));
    tv::BukkenName = name;
    tv::BukkenPath = tv::BukkenFilePath(name, name);
    if (!tv::LoadSaveBukken(2))
        std::abort();
    done = true;
}

// Save without routing: every work file read and decoded, the lines encoded and written.
void SaveBaseline()
{
    QStringList all;
    for (int i = 0; i < tv::kWorkSlots; ++i) {
        if (tv::WorkPaths[i].isEmpty())
            continue;
        QStringList lines;
        tv::ReadTextLines(tv::WorkPaths[i], lines);
        all += lines;
    }
    tv::WriteTextLines(BaselinePath(), all);
}

// Open without routing: the project file read and decoded, encoded and written whole.
void OpenBaseline()
{
    QStringList lines;
    tv::ReadTextLines(tv::BukkenPath, lines);
    tv::WriteTextLines(BaselinePath(), lines);
}

void Save() { tv::LoadSaveBukken(2); }
void Open() { tv::LoadSaveBukken(1); }

void Report(benchmark::State& state)
{
    state.counters["MB"] = double(QFileInfo(tv::BukkenPath).size()) / 1e6;
}

void BM_ProjectSave(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        Save();
    Report(state);
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);

void BM_ProjectSaveBaseline(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        SaveBaseline();
    Report(state);
}
BENCHMARK(BM_ProjectSaveBaseline)->Unit(benchmark::kMillisecond);

void BM_ProjectOpen(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        Open();
    Report(state);
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond);

void BM_ProjectOpenBaseline(benchmark::State& state)
{
    PrepareProject();
    for (auto _ : state)
        OpenBaseline();
    Report(state);
}
BENCHMARK(BM_ProjectOpenBaseline)->Unit(benchmark::kMillisecond);

// Each operation and its baseline, interleaved, reporting the ratio.
void Ratio(benchmark::State& state, void (*op)(), void (*baseline)())
{
    PrepareProject();
    qint64 opNs = 0;
    qint64 baseNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        op();
        opNs += t.nsecsElapsed();
        t.start();
        baseline();
        baseNs += t.nsecsElapsed();
    }
    state.counters["ratio"] = baseNs > 0 ? double(opNs) / double(baseNs) : 0.0;
}

void BM_ProjectSaveRatio(benchmark::State& state) { Ratio(state, Save, SaveBaseline); }
BENCHMARK(BM_ProjectSaveRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProjectOpenRatio(benchmark::State& state) { Ratio(state, Open, OpenBaseline); }
BENCHMARK(BM_ProjectOpenRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

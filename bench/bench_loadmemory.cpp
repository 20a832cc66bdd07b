// Peak memory of a load of the element store (LoadMainData) against the size of its work
// file. The generated project is written at the given size (in quarters of the default
// 32 MB: 24 quarters is about 190 MB), everything the generation held is given back to
// the system, the process's peak resident size is reset (/proc/self/clear_refs), and
// after one load the growth of the peak over the resident size before the load is
// divided by the file's size: "peak/file". The store stays loaded while it is read, as
// it does in the program. Goal: at most about 3.
// Linux only (it reads /proc/self/status); elsewhere it prints nothing useful.
#include "common/bench_support.h"
#include "common/generator.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), -1 when there is none.
qint64 StatusBytes(const char* name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

bool ResetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void BM_LoadPeakMemory(benchmark::State& state)
{
    tvbench::ScratchRoot();
    {
        const tvbench::GeneratedProject project =
            tvbench::GenerateProject(tvbench::ProjectShape::Sized(double(state.range(0)) / 4.0));
        if (!tvbench::WriteWorkFiles(project))
            std::abort();
    }
    tv::LoadKoumokuData(0);
    const double fileBytes = double(QFileInfo(tv::WorkPaths[tv::SlotMainData]).size());
    qint64 before = 0, peak = 0, after = 0;
    for (auto _ : state) {
        tv::MainDList.clear();
        tv::MainDList.squeeze();
        malloc_trim(0);
        if (!ResetPeak())
            state.SkipWithError("cannot reset the peak resident size");
        before = StatusBytes("VmRSS");
        tv::LoadMainData();
        peak = StatusBytes("VmHWM");
        after = StatusBytes("VmRSS");
    }
    state.counters["MB"] = fileBytes / 1e6;
    state.counters["peak.MB"] = double(peak - before) / 1e6;
    state.counters["held.MB"] = double(after - before) / 1e6;
    state.counters["peak/file"] = double(peak - before) / fileBytes;
}
BENCHMARK(BM_LoadPeakMemory)->ArgName("size")->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Text files whose lines run over many reads: a file of one line without a line feed,
// and an element store whose one record runs over many reads, at 16, 64 and 256 MiB.
// Beside them, as the baseline, a plain read of the same bytes in the reader's 1 MiB
// reads. Goal: time per MiB the same at every size (reading in linear time); the counter
// "ms/MiB" gives it.
#include "common/bench_support.h"
#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace {

// Writes bytes made of repeats of unit, cut to size, after head; once per name and size.
QString LongFile(const QString& name, qint64 mib, const QByteArray& head, const QByteArray& unit)
{
    static std::map<QString, qint64> made;
    const QString path = QDir(tvbench::ScratchRoot()).filePath(QStringLiteral("Tollvane/WorkData/") + name);
    const qint64 size = mib << 20;
    if (made[name] == size)
        return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    QByteArray block;
    while (block.size() < (4 << 20))
        block += unit;
    if (f.write(head) != head.size())
        std::abort();
    for (qint64 written = head.size(); written < size;) {
        const qint64 n = std::min<qint64>(block.size(), size - written);
        if (f.write(block.constData(), n) != n)
            std::abort();
        written += n;
    }
    made[name] = size;
    return path;
}

// One line of Japanese text and ASCII, no line feed anywhere.
QString OneLineFile(qint64 mib)
{
    // "あいう" and text of a tuple row.
    return LongFile(QStringLiteral("OneLine.txt"), mib, QByteArray("ZZ01,infoD,"),
                    QByteArray("\x82\xA0\x82\xA2\x82\xA4" "12.5:300\xA5"));
}

// One record: its head rows, then element rows up to the size.
QString OneRecordFile(qint64 mib)
{
    QByteArray head("ZZ01,MainD,1,alive,\x93\xE0\x91\x95,1:A,-1,\r\n");
    for (int i = 0; i < 9; ++i)
        head += "ZZ01,infoD,\r\n";
    const QByteArray unit("ZZ01,LineADM,1,14,,,0\xA5" "0\xA5" "100\xA5" "0,50:0,2400,,,\r\n"
                          "ZZ01,LineAD,14\xA5-1\xA5" "0\xA5::::\xA5::::\xA5\xA5\r\n");
    return LongFile(QStringLiteral("OneRecord.txt"), mib, head, unit);
}

// Runs body once per iteration and gives the mean time per MiB of the file as
// "ms_per_MiB".
template <typename Body>
void TimePerMiB(benchmark::State& state, Body&& body)
{
    QElapsedTimer timer;
    qint64 ns = 0;
    for (auto _ : state) {
        timer.start();
        body();
        ns += timer.nsecsElapsed();
    }
    state.counters["ms_per_MiB"] = double(ns) / 1e6 / double(state.iterations()) / double(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * (state.range(0) << 20));
}

void PlainRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    QByteArray buf(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = f.read(buf.data(), buf.size())) > 0;)
        total += got;
    benchmark::DoNotOptimize(total);
}

// The least a reader of one line must do: hold the file's bytes whole and a text of
// one character per byte.
void WholeRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromLatin1(bytes);
    benchmark::DoNotOptimize(text.constData());
}

void BM_OneLineWholeRead(benchmark::State& state)
{
    const QString path = OneLineFile(state.range(0));
    TimePerMiB(state, [&] { WholeRead(path); });
}

void BM_OneLinePlainRead(benchmark::State& state)
{
    const QString path = OneLineFile(state.range(0));
    TimePerMiB(state, [&] { PlainRead(path); });
}

void BM_OneLineReadLines(benchmark::State& state)
{
    const QString path = OneLineFile(state.range(0));
    TimePerMiB(state, [&] {
        qsizetype chars = 0;
        if (tv::ForEachTextLine(path, [&](QString&& line) { chars += line.size(); }) != tv::ReadStatus::Ok)
            std::abort();
        benchmark::DoNotOptimize(chars);
    });
}

void BM_OneRecordPlainRead(benchmark::State& state)
{
    const QString path = OneRecordFile(state.range(0));
    TimePerMiB(state, [&] { PlainRead(path); });
}

void BM_OneRecordLoadMainData(benchmark::State& state)
{
    const QString path = OneRecordFile(state.range(0));
    tv::WorkPaths[tv::SlotMainData] = path;
    TimePerMiB(state, [&] {
        if (!tv::LoadMainData())
            std::abort();
        benchmark::DoNotOptimize(tv::MainDList.size());
    });
    state.counters["elements"] = double(tv::MainDList.isEmpty() ? 0 : tv::MainDList[0].Lines.size());
    tv::MainDList.clear();
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OneLinePlainRead)->Apply(Sizes);
BENCHMARK(BM_OneLineWholeRead)->Apply(Sizes);
BENCHMARK(BM_OneLineReadLines)->Apply(Sizes);
BENCHMARK(BM_OneRecordPlainRead)->Apply(Sizes);
BENCHMARK(BM_OneRecordLoadMainData)->Apply(Sizes);

} // namespace

// The area and point parts on a project whose elements really carry those parts: floors,
// ceilings and the other area parts with deduction targets, coefficients, counts and
// adjustment rows; count points, steel columns and formula points. Every such part is
// computed over every compartment, beside a load of the same element store.
// Goal: computing all those quantities costs no more than the load. A totals run holds one
// SuryoBatch for all its calls; the runs without a batch are kept for comparison.
#include "quantity_run.h"
#include "quantity/engine.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using tvbench::Entries;
using tvbench::Run;
using tvbench::RunOf;
using tvbench::RunScope;

constexpr qint16 kAreaParts[] = {13, 24, 2, 9, 0, 31, 39};
constexpr qint16 kDotParts[] = {7, 11, 26, 29, 8, 12, 10, 27, 28};
constexpr int kSetsPerPart = 6;

const QString kDot = QStringLiteral("･");

QString Tuple(int part, int setNo, const QStringList& rows)
{
    QStringList f{QString::number(part), QString::number(setNo), QStringLiteral("0")};
    for (int i = 0; i < 10; ++i)
        f.append(i < rows.size() ? rows[i] : QStringLiteral("::::"));
    f += QStringList{QString(), QString(), QString(), QString()};
    return f.join(kDot);
}

QString KeijoOf(int part)
{
    switch (part) {
    case 0: case 9: return QStringLiteral("平面積×高さ");
    case 8: case 12: return QStringLiteral("入力値×高さ");
    case 7: case 11: case 26: case 29: case 10: case 27: case 28: return QStringLiteral("入力値");
    default: return QStringLiteral("平面積");
    }
}

// Gives the compartments' area and point elements the area and point parts, with the
// item sets those parts need, and writes the store back so that the load reads the same.
void RetargetElements()
{
    int n = 0;
    for (tv::MainDRec& rec : tv::MainDList.allForWriting()) {
        if (rec.BuiCode != QLatin1String("-1"))
            continue;
        if (n % 7 == 0)
            rec.Kasyo = QStringLiteral("2");
        for (tv::ElemRec& e : rec.Areas) {
            const int part = kAreaParts[n % 7];
            const int set = n % kSetsPerPart;
            e.BuiCode = QString::number(part);
            e.Shape = n % 5 == 0 ? QStringLiteral("1") : QStringLiteral("0");
            e.Value = QStringLiteral("2400");
            e.Coef = n % 4 == 0 ? QStringLiteral("1.5") : QString();
            e.Kasyo = n % 6 == 0 ? QStringLiteral("3") : QString();
            e.KoujyoSetNo = n % 3 == 0 ? QString::number((set + 1) % kSetsPerPart) : QString();
            e.KoumokuList = {Tuple(part, set, n % 2 == 0 ? QStringList{"a:-:0.6*0.6::柱型", "1:+:0.45::"}
                                                         : QStringList{})};
            if (n % 4 == 1)
                e.KoumokuList.append(Tuple(part, (set + 2) % kSetsPerPart, {}));
            ++n;
        }
        for (tv::ElemRec& e : rec.Dots) {
            const int part = kDotParts[n % 9];
            const int set = n % kSetsPerPart;
            e.BuiCode = QString::number(part);
            e.Value = part == 8 || part == 12 ? QStringLiteral("3000") : QString::number(1 + n % 9);
            e.Section = n % 2 == 0 ? QStringLiteral("角:500*500:14:20")
                                   : QStringLiteral("H:250*125*6*9:1:20");
            QStringList rows;
            if (part == 10 || part == 27 || part == 28)
                rows = {":+:2.5*4:10.00:", ":-:1.2:-1.20:"};
            else if (part == 8 || part == 12)
                rows = {"1:-:0.5*0.3::"};
            e.KoumokuList = {Tuple(part, set, rows)};
            ++n;
        }
    }
    // Item sets of the retargeted parts: the calculation type the part needs.
    for (tv::KoumokuDRec& set : tv::KoumokuDList)
        if (set.BuiCode >= 0 && set.BuiCode < 40)
            for (QString& line : set.Items) {
                QStringList f = line.split(kDot);
                if (f.size() > 4)
                    f[4] = KeijoOf(set.BuiCode);
                line = f.join(kDot);
            }
    auto addMissingSets = [](qint16 part, const QString& line, int lines) {
        for (int s = 0; s < kSetsPerPart; ++s) {
            bool found = false;
            for (const tv::KoumokuDRec& set : tv::KoumokuDList)
                found = found || (set.BuiCode == part && set.SetNo == s);
            if (found)
                continue;
            tv::KoumokuDRec set;
            set.BuiCode = part;
            set.SetNo = static_cast<qint16>(s);
            for (int k = 0; k < lines; ++k)
                set.Items.append(line.arg(part).arg(k).arg(KeijoOf(part)));
            tv::KoumokuDList.append(set);
        }
    };
    for (qint16 part : kAreaParts)
        addMissingSets(part, QStringLiteral("床%1-%2:仕様･内装･m2･･%3･"), 2);
    for (qint16 part : kDotParts)
        addMissingSets(part, QStringLiteral("点%1-%2:仕様･内装･ヶ所･･%3･"), 1);
    if (!tv::SaveMainData(0))
        std::abort();
}

struct Prepared {
    QList<QList<int>> compartmentsByDrawing;
};

const Prepared& PrepareProject()
{
    static const Prepared prepared = [] {
        tvbench::LoadGeneratedProject();
        RetargetElements();
        tv::LoadMainData();
        tv::LoadKoumokuData(0);
        return Prepared{tvbench::CompartmentsByDrawing()};
    }();
    return prepared;
}

template <size_t N>
qint64 ByDrawing(const Prepared& p, const qint16 (&parts)[N], tvbench::SuryoDigest* digest = nullptr)
{
    qint64 entries = 0;
    quint8 missing = 0;
    for (const QList<int>& recs : p.compartmentsByDrawing)
        for (qint16 part : parts)
            entries += Entries(tv::CalcBuiSuryo(part, recs, missing, -1, 1), missing, digest);
    return entries;
}

template <size_t N>
qint64 ByCompartment(const Prepared& p, const qint16 (&parts)[N], tvbench::SuryoDigest* digest = nullptr)
{
    qint64 entries = 0;
    quint8 missing = 0;
    for (const QList<int>& recs : p.compartmentsByDrawing)
        for (int rec : recs)
            for (qint16 part : parts)
                entries += Entries(tv::CalcBuiSuryo(part, {rec}, missing, -1, 0), missing, digest);
    return entries;
}

// Every area and point part, per drawing (as the totals by work type) or per compartment
// (as the totals by part and the calculation sheet), in one run.
qint64 AllByDrawing(const Prepared& p, Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    return ByDrawing(p, kAreaParts, digest) + ByDrawing(p, kDotParts, digest);
}

qint64 AllByCompartment(const Prepared& p, Run run, tvbench::SuryoDigest* digest = nullptr)
{
    RunScope scope(run);
    return ByCompartment(p, kAreaParts, digest) + ByCompartment(p, kDotParts, digest);
}

void BM_AreaPartsByDrawing(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state) {
        RunScope scope(RunOf(state));
        benchmark::DoNotOptimize(entries = ByDrawing(p, kAreaParts));
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_AreaPartsByDrawing)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PointPartsByDrawing(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state) {
        RunScope scope(RunOf(state));
        benchmark::DoNotOptimize(entries = ByDrawing(p, kDotParts));
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_PointPartsByDrawing)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_AreaAndPointPartsByCompartment(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    qint64 entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = AllByCompartment(p, RunOf(state)));
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_AreaAndPointPartsByCompartment)->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Not a speed goal: the digest of every result above, without a batch and with one.
void BM_ResultDigest(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tvbench::DigestLabel(state, [&](Run run, tvbench::SuryoDigest& digest) {
        AllByDrawing(p, run, &digest);
        AllByCompartment(p, run, &digest);
    });
}
BENCHMARK(BM_ResultDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadMainDataBaseline(benchmark::State& state)
{
    tvbench::LoadBaseline(state, [] { PrepareProject(); });
}
BENCHMARK(BM_LoadMainDataBaseline)->Unit(benchmark::kMillisecond);

// Both, interleaved, reporting the engine's time over the load's, for runs with a batch
// and without.
void BM_AreaAndPointPartsToLoadRatio(benchmark::State& state)
{
    const Prepared& p = PrepareProject();
    tvbench::LoadRatios(state, {{"byDrawing", [&](Run run) { return AllByDrawing(p, run); }},
                                {"byCompartment", [&](Run run) { return AllByCompartment(p, run); }}});
}
BENCHMARK(BM_AreaAndPointPartsToLoadRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

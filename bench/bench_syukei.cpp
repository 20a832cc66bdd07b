// The totals by part as a user works it, beside the load of the same element store
// (LoadMainData, which the main menu runs before it opens the window), both in one run,
// at 9, 34 and 70 MB of element store.
// Goals: the slowest part within 1.5x the load ("slowest/load"), and every part in turn
// within 3x the load in all ("everyPart/load").
//
// Measured: the window is open with every compartment selected ("全選択"). Each part of
// the list is clicked in turn, inside compartments, then after the switch to the option
// outside compartments each part there, then the fittings option; each click is timed
// from the click to the end of the repaint it causes (the table rows laid out, the part
// computed, the cross table filled and painted). "everyPart" is the sum of all of them,
// the option switches included; "slowest" the slowest single click; "everyPartUnpainted"
// the sum without the repaint each click is followed by.
// BM_SyukeiDigest prints the digest of every table the clicks leave: a change made for
// speed must leave it as it was.
#include "quantity_run.h"

#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "totals/syukeiform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

void App() { tvbench::StartApplication("bench_syukei"); }

// The window as the menu opens it, shown, with every compartment selected.
std::unique_ptr<tv::SyukeiForm> OpenWindow()
{
    auto form = std::make_unique<tv::SyukeiForm>(nullptr);
    form->show();
    QApplication::processEvents();
    form->CmdGd_Click(4);
    QApplication::processEvents();
    return form;
}

struct Clicks {
    qint64 totalNs = 0;
    qint64 slowestNs = 0;
    qint64 repaintNs = 0;  // of the total, the repaints after the clicks
    int parts = 0;
};

// One user action, timed to the end of the repaint it causes; repaintNs receives the time
// of that repaint alone.
qint64 Timed(const std::function<void()>& action, qint64& repaintNs)
{
    QElapsedTimer t;
    t.start();
    action();
    const qint64 acted = t.nsecsElapsed();
    QApplication::processEvents();
    const qint64 ns = t.nsecsElapsed();
    repaintNs += ns - acted;
    return ns;
}

// Every part of both options in turn, then the fittings; see is handed the table after
// each part.
Clicks ClickEveryPart(tv::SyukeiForm& form, const std::function<void(const tv::Grid&)>& see = {})
{
    Clicks c;
    auto part = [&](int row) {
        const qint64 ns = Timed([&] { form.BuiList->setCurrentRow(row); }, c.repaintNs);
        c.totalNs += ns;
        c.slowestNs = std::max(c.slowestNs, ns);
        ++c.parts;
        if (see)
            see(*form.HyojiGrid);
    };
    c.totalNs += Timed([&] { form.BunruiOp_Click(0); }, c.repaintNs);
    for (int row = 0; row < form.BuiList->count(); ++row)
        part(row);
    c.totalNs += Timed([&] { form.BunruiOp_Click(1); }, c.repaintNs);
    for (int row = 0; row < form.BuiList->count(); ++row)
        part(row);
    const qint64 fittings = Timed([&] { form.BunruiOp_Click(2); }, c.repaintNs);
    c.totalNs += fittings;
    c.slowestNs = std::max(c.slowestNs, fittings);
    ++c.parts;
    if (see)
        see(*form.HyojiGrid);
    return c;
}

void BM_SyukeiClicks(benchmark::State& state)
{
    App();
    const double mb = tvbench::PrepareProjectOfMegabytes(int(state.range(0)));
    std::unique_ptr<tv::SyukeiForm> form = OpenWindow();
    qint64 loadNs = 0, everyNs = 0, slowestNs = 0, repaintNs = 0;
    int parts = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
        const Clicks c = ClickEveryPart(*form);
        everyNs += c.totalNs;
        slowestNs += c.slowestNs;
        repaintNs += c.repaintNs;
        parts = c.parts;
    }
    const double n = double(state.iterations());
    state.counters["MB"] = mb;
    state.counters["parts"] = parts;
    state.counters["rows"] = double(form->KukakuNameList->count());
    state.counters["load.ms"] = double(loadNs) / 1e6 / n;
    state.counters["slowest.ms"] = double(slowestNs) / 1e6 / n;
    state.counters["everyPart.ms"] = double(everyNs) / 1e6 / n;
    state.counters["slowest/load"] = loadNs > 0 ? double(slowestNs) / double(loadNs) : 0.0;
    state.counters["everyPart/load"] = loadNs > 0 ? double(everyNs) / double(loadNs) : 0.0;
    // The same without the repaints that follow the clicks (the table is painted once per
    // part whatever the project's size).
    state.counters["everyPartUnpainted/load"] = loadNs > 0 ? double(everyNs - repaintNs) / double(loadNs) : 0.0;
}
BENCHMARK(BM_SyukeiClicks)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SyukeiDigest(benchmark::State& state)
{
    App();
    tvbench::PrepareProjectOfMegabytes(34);
    QString label;
    for (auto _ : state) {
        std::unique_ptr<tv::SyukeiForm> form = OpenWindow();
        tvbench::SuryoDigest digest;
        ClickEveryPart(*form, [&](const tv::Grid& g) {
            digest.AddTexts({g.clipText(0, 0, g.rows() - 1, g.cols() - 1)});
        });
        label = digest.Label();
    }
    state.SetLabel(label.toStdString());
}
BENCHMARK(BM_SyukeiDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

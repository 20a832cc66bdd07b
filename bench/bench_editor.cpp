// Opening the trace editor on the generated project at 9, 34 and 70 MB, current as the
// program leaves a project, with the main window shown, as the main window's button opens
// it the first time: the window built, its load (the element store, the item sets and
// fittings read again, the scale factors completed, the grids filled), the window shown
// and painted once; beside the element store's own load of the same work file
// (LoadMainData), in the same run.
// Goal: opened and painted within 1.5x the store load ("open/load"). "again/load" is a
// later opening of the window the first one built, as the menu keeps it. "firstOfRun.ms"
// is the very first opening of the process (the fonts of the editor not yet loaded).
#include "app/startform.h"
#include "common/bench_support.h"
#include "editor/sininpform.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The editor is a window: the run needs an application object (off screen unless a
// platform is set), with the fonts the program maps at start-up.
void App() { tvbench::StartApplication("bench_editor"); }

// The project of mb megabytes current, and the main window loaded and shown over it as
// start-up leaves it.
void PrepareProject(int mb)
{
    App();
    tvbench::PrepareCurrentProject(mb);
    static std::unique_ptr<tv::StartForm> main;
    if (!main) {
        main = std::make_unique<tv::StartForm>();
        if (!main->formLoad(tvbench::ScratchRoot()))
            std::abort();
        main->show();
        QApplication::processEvents();
    }
}

// Notes the first paint of the watched window.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Shows the form and returns once it has been painted.
void ShowAndPaint(tv::SinInpForm& form)
{
    FirstPaint watch;
    form.installEventFilter(&watch);
    form.show();
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    form.removeEventFilter(&watch);
}

// The first opening: the window built, loaded, shown and painted.
std::unique_ptr<tv::SinInpForm> OpenFirst()
{
    auto form = std::make_unique<tv::SinInpForm>(nullptr);
    if (!form->Form_Load())
        std::abort();
    ShowAndPaint(*form);
    return form;
}

// A later opening of the window the menu kept.
void OpenAgain(tv::SinInpForm& form)
{
    form.hide();
    QApplication::processEvents();
    if (!form.Form_Load())
        std::abort();
    ShowAndPaint(form);
}

void BM_EditorOpenRatio(benchmark::State& state)
{
    PrepareProject(int(state.range(0)));
    static double firstOfRun = -1;
    if (firstOfRun < 0) {
        QElapsedTimer first;
        first.start();
        OpenFirst().reset();
        firstOfRun = double(first.nsecsElapsed()) / 1e6;
        QApplication::processEvents();
    }
    qint64 openNs = 0, againNs = 0, loadNs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        std::unique_ptr<tv::SinInpForm> form = OpenFirst();
        openNs += t.nsecsElapsed();
        t.start();
        OpenAgain(*form);
        againNs += t.nsecsElapsed();
        form.reset();
        QApplication::processEvents();
        t.start();
        tv::LoadMainData();
        loadNs += t.nsecsElapsed();
    }
    const double n = double(state.iterations());
    state.counters["records"] = double(tv::MainDList.size());
    state.counters["open.ms"] = double(openNs) / 1e6 / n;
    state.counters["firstOfRun.ms"] = firstOfRun;
    state.counters["load.ms"] = double(loadNs) / 1e6 / n;
    state.counters["open/load"] = loadNs > 0 ? double(openNs) / double(loadNs) : 0.0;
    state.counters["again/load"] = loadNs > 0 ? double(againNs) / double(loadNs) : 0.0;
}
BENCHMARK(BM_EditorOpenRatio)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

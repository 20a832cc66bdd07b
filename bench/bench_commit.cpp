// One committed room on the generated project at 9, 34 and 70 MB, as the trace editor
// commits it: the undo step, the check that the outline crosses and encloses no
// compartment of the drawing, the checks of its sides and its area, the new compartment
// record with its 44 side elements, the pick list of the drawing for the next input and
// what the editor paints after a commit: the background asked for three times and the
// view repainted twice (RepaintView: the room over the picture the drawing's last whole
// repaint left, the background then never painted); beside LoadMainData of the same store
// from its work file. Each store is opened as the editor opens a drawing, with a whole
// repaint over its background, before any commit is timed.
// The "ratio" counters, each measured interleaved in the same run:
// - BM_CommitRoomRatio, BM_CommitRoomOverLoad34: commit time over load time (goal 0.025);
// - BM_CommitRoomWholeOverFifth: the same room's commit in the 34 MB project over the same
//   in the project cut to its first ten drawings (goal 1.1);
// - BM_MemoryPerRoom: the heap kept per committed room, its undo step included, over the
//   work file's size, in per cent (goal 0.1).
#include "common/bench_support.h"
#include "common/generator.h"
#include "editor/display/drawsurface.h"
#include "editor/display/keptview.h"
#include "editor/display/picklist.h"
#include "editor/display/renderer.h"
#include "editor/edit/commit.h"
#include "store/geometry.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <malloc.h>

#include <benchmark/benchmark.h>

namespace {

size_t CommitRoom(int n);
void OpenView();

// The generated project of mb megabytes with its drawing 1 open, as the display
// benchmarks have it.
void Prepare(int mb)
{
    static int prepared = 0;
    tvbench::PrepareDrawingView("bench_commit");
    tv::CurInputKind = 5;
    tv::CurBuiCode = -1;
    if (prepared != mb) {
        tvbench::PrepareProjectOfMegabytes(mb);
        prepared = mb;
        // One untimed commit: the editor has painted its drawing before the user traces
        // a room, so the fonts of its labels are loaded.
        OpenView();
        CommitRoom(0);
        tv::LoadMainData();
    }
    OpenView();
}

// The store part of a commit as SaveKukaku runs it: the undo step, the overlap check, the
// checks of the sides and the area, the new compartment record.
void StoreRoom(int n)
{
    tv::PushUndo();
    // Below the generated rooms of drawing 1, clear of them and of each other.
    const float x = 200.0f * float(n % 50);
    const float y = 20000.0f + 200.0f * float(n / 50);
    const QList<tv::PointRec> corners{{x, y}, {x + 100, y}, {x + 100, y + 60}, {x, y + 60}};
    QList<tv::SegRec> sides;
    for (int k = 0; k < 3; ++k)
        sides.append({corners[k].X, corners[k].Y, corners[k + 1].X, corners[k + 1].Y});
    if (tv::KukakuOverlaps(tv::MainDList, tv::CurZumenNo, sides, -1, corners[3]))
        std::abort();
    const tv::KukakuOutline o = tv::MakeKukakuOutline(corners);
    for (const tv::SegRec& side : o.Sides)
        if (tv::GetDistance(side.X1, side.Y1, side.X2, side.Y2) * tv::CurScale < 30.0f)
            std::abort();
    if (tv::ReadNumber(tv::CalcMenseki(o.XList, o.YList, 200.0f)) == 0.0)
        std::abort();
    tv::StoreKukaku(tv::MainDList, tv::CurZumenNo, QStringLiteral("1:Bench%1").arg(n), o, tv::BaseZoom);
}

// The pick list of the drawing for the next input.
void PickRoom()
{
    tv::DisplayState disp;
    tv::PickListArgs a;
    a.InputKind = 5;
    a.ZumenNo = tv::CurZumenNo;
    a.BaseZoom = tv::BaseZoom;
    tv::BuildPickList(a, tv::MainDList, disp);
}

// The editor's picture of drawing 1 in the compartment tab, names and lengths shown, over
// the drawing's bitmap: an A3 plan scanned at 200 dots to the inch.
struct View {
    tv::ViewPicture picture{QSize(933, 666)};
    QImage bitmap;
    tv::KeptView kept;
    QList<tv::MarkRec> marks;
    // Repaints that painted only the records added since the last one.
    int addedOnly = 0;
    int repaints = 0;
};

View& TheView()
{
    static View* view = [] {
        auto* v = new View;
        v->bitmap = QImage(3307, 2339, QImage::Format_RGB32);
        v->bitmap.fill(Qt::white);
        QPainter p(&v->bitmap);
        p.setPen(QPen(Qt::black, 3));
        for (int x = 40; x < v->bitmap.width(); x += 160)
            p.drawLine(x, 0, x, v->bitmap.height());
        for (int y = 40; y < v->bitmap.height(); y += 120)
            p.drawLine(0, y, v->bitmap.width(), y);
        return v;
    }();
    return *view;
}

// The background asked for, as SetMainPictProc(4) asks for it.
void Background()
{
    View& v = TheView();
    v.picture.SetBackground(v.bitmap, 4, 0.0f, 0.0f, tv::CurZoom, tv::BaseZoom);
}

// The repaint, as RedrawMainPict runs it.
tv::Repainted Repaint()
{
    static const QList<tv::MarkRec> noMarks;
    static const QList<tv::SelLineRec> noLines;
    View& v = TheView();
    tv::RenderEnv env;
    env.CurCategory = 0;
    env.ZoomCh[tv::ZoomChKukakuName] = true;
    env.ZoomCh[tv::ZoomChLineLength] = true;
    env.SelMarkList = &noMarks;
    env.SelLineList = &noLines;
    return tv::RepaintView(v.picture, env, v.marks, v.kept);
}

// The drawing opened: its background and every element over it.
void OpenView()
{
    TheView().picture.Clear();
    Background();
    if (Repaint() == tv::Repainted::Refused)
        std::abort();
}

// What the editor paints after a room's commit: choosing the tool again clears the
// selection twice and repaints, and the click that closed the outline clears it and
// repaints once more; each clearing of the selection asks for the background. Gives the
// number of marks.
size_t PaintRoom()
{
    View& v = TheView();
    Background();
    Background();
    if (Repaint() == tv::Repainted::AddedOnly)
        ++v.addedOnly;
    Background();
    if (Repaint() == tv::Repainted::AddedOnly)
        ++v.addedOnly;
    v.repaints += 2;
    return size_t(v.marks.size());
}

// The share of the repaints since the last call that painted only the added records.
double AddedOnlyShare()
{
    View& v = TheView();
    const double share = v.repaints > 0 ? double(v.addedOnly) / double(v.repaints) : 0.0;
    v.addedOnly = 0;
    v.repaints = 0;
    return share;
}

// The store part of a commit as SaveKukaku runs it, then what re-entering the tool redoes.
size_t CommitRoom(int n)
{
    StoreRoom(n);
    PickRoom();
    return PaintRoom();
}

void BM_CommitRoom(benchmark::State& state)
{
    Prepare(34);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CommitRoom(n++));
    state.counters["records"] = double(tv::MainDList.size());
    state.counters["addedOnly"] = AddedOnlyShare();
    tv::LoadMainData();
}
BENCHMARK(BM_CommitRoom)->Unit(benchmark::kMillisecond);

// A committed room and a load of the store, interleaved: commit time over load time.
void BM_CommitRoomRatio(benchmark::State& state)
{
    Prepare(int(state.range(0)));
    qint64 commitNs = 0;
    qint64 loadNs = 0;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(CommitRoom(n++));
        commitNs += timer.nsecsElapsed();
        timer.start();
        tv::LoadMainData();  // also empties the undo list again
        loadNs += timer.nsecsElapsed();
        OpenView();
    }
    state.counters["ratio"] = loadNs > 0 ? double(commitNs) / double(loadNs) : 0.0;
    state.counters["addedOnly"] = AddedOnlyShare();
    state.counters["commit.ms"] = double(commitNs) / 1e6 / double(state.iterations());
    state.counters["load.ms"] = double(loadNs) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_CommitRoomRatio)->Apply(tvbench::AtProjectSizes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

namespace {

// The undo snapshot alone.
void BM_PushUndo(benchmark::State& state)
{
    Prepare(34);
    for (auto _ : state) {
        tv::PushUndo();
        state.PauseTiming();
        tv::UndoList.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The 34 MB project beside the same project cut to its first ten drawings (a fifth of
// them), each in a work file of its own; a store is switched by loading its file.
struct TwoStores {
    QString whole;
    QString fifth;
    qint64 wholeBytes = 0;
};

void LoadStore(const QString& path)
{
    tv::WorkPaths[tv::SlotMainData] = path;
    if (!tv::LoadMainData())
        std::abort();
    OpenView();
}

const TwoStores& Stores()
{
    static const TwoStores stores = [] {
        Prepare(34);
        TwoStores s;
        s.whole = tv::WorkPaths[tv::SlotMainData];
        s.wholeBytes = QFileInfo(s.whole).size();
        QList<tv::MainDRec> fifth;
        for (const tv::MainDRec& r : std::as_const(tv::MainDList)) {
            int no = 0;
            if (tv::ReadStoredInt(r.ZumenNo, 1, 50, no) && no <= 10)
                fifth.append(r);
        }
        s.fifth = QDir(tvbench::ScratchRoot()).filePath(QStringLiteral("KariSave-fifth.txt"));
        QFile f(s.fifth);
        if (!f.open(QIODevice::WriteOnly) || f.write(tv::MainDataBytes(fifth)) < 0)
            std::abort();
        return s;
    }();
    return stores;
}

// One room committed on drawing 1 of the whole project and of the project cut to a
// fifth of its drawings, each just loaded and painted: commit time whole over fifth.
void BM_CommitRoomWholeOverFifth(benchmark::State& state)
{
    const TwoStores& s = Stores();
    qint64 wholeNs = 0;
    qint64 fifthNs = 0;
    QElapsedTimer timer;
    int n = 0;
    qsizetype wholeRecords = 0;
    qsizetype fifthRecords = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadStore(s.whole);
        wholeRecords = tv::MainDList.size();
        state.ResumeTiming();
        timer.start();
        benchmark::DoNotOptimize(CommitRoom(n));
        wholeNs += timer.nsecsElapsed();
        state.PauseTiming();
        LoadStore(s.fifth);
        fifthRecords = tv::MainDList.size();
        state.ResumeTiming();
        timer.start();
        benchmark::DoNotOptimize(CommitRoom(n));
        fifthNs += timer.nsecsElapsed();
        ++n;
    }
    LoadStore(s.whole);
    state.counters["ratio"] = fifthNs > 0 ? double(wholeNs) / double(fifthNs) : 0.0;
    state.counters["whole.ms"] = double(wholeNs) / 1e6 / double(state.iterations());
    state.counters["fifth.ms"] = double(fifthNs) / 1e6 / double(state.iterations());
    state.counters["records"] = double(wholeRecords);
    state.counters["records.fifth"] = double(fifthRecords);
    state.counters["addedOnly"] = AddedOnlyShare();
}
BENCHMARK(BM_CommitRoomWholeOverFifth)->Unit(benchmark::kMillisecond)->Iterations(24);

// A room's commit beside reading and decoding the store file (LoadMainData), both on the
// whole project with the drawing painted once after the load: commit over load.
void BM_CommitRoomOverLoad34(benchmark::State& state)
{
    const TwoStores& s = Stores();
    qint64 commitNs = 0;
    qint64 loadNs = 0;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        timer.start();
        tv::WorkPaths[tv::SlotMainData] = s.whole;
        tv::LoadMainData();
        loadNs += timer.nsecsElapsed();
        state.PauseTiming();
        OpenView();
        state.ResumeTiming();
        timer.start();
        benchmark::DoNotOptimize(CommitRoom(n++));
        commitNs += timer.nsecsElapsed();
    }
    state.counters["ratio"] = loadNs > 0 ? double(commitNs) / double(loadNs) : 0.0;
    state.counters["addedOnly"] = AddedOnlyShare();
    state.counters["commit.ms"] = double(commitNs) / 1e6 / double(state.iterations());
    state.counters["load.ms"] = double(loadNs) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_CommitRoomOverLoad34)->Unit(benchmark::kMillisecond)->Iterations(8);

// The heap in use (glibc): small blocks and mapped ones.
qint64 HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// Memory kept per committed room, undo steps included: the heap in use after 20 rooms
// committed one after another (each with its undo step, as the editor keeps them) less
// the heap before them, per room, over the store file's size. One room is committed
// before the count, so that the store's list has grown its room for more records
// already (a list grows by a part of its size at once, which the rooms after share).
void BM_MemoryPerRoom(benchmark::State& state)
{
    const TwoStores& s = Stores();
    constexpr int kRooms = 20;
    double perRoom = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadStore(s.whole);
        CommitRoom(1000);
        state.ResumeTiming();
        const qint64 before = HeapInUse();
        for (int k = 0; k < kRooms; ++k)
            benchmark::DoNotOptimize(CommitRoom(k));
        perRoom = double(HeapInUse() - before) / kRooms;
        state.counters["undo.steps"] = double(tv::UndoList.size());
    }
    LoadStore(s.whole);
    state.counters["kept.kB"] = perRoom / 1e3;
    state.counters["file.MB"] = double(s.wholeBytes) / 1e6;
    state.counters["ratio.pct"] = 100.0 * perRoom / double(s.wholeBytes);
}
BENCHMARK(BM_MemoryPerRoom)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

namespace {

// The three parts of a room's commit on the whole project, each timed on its own: the
// store part (undo step, overlap check, record), the pick list and the repaint.
void BM_CommitRoomParts(benchmark::State& state)
{
    Prepare(34);
    qint64 storeNs = 0;
    qint64 pickNs = 0;
    qint64 paintNs = 0;
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        timer.start();
        StoreRoom(n++);
        storeNs += timer.nsecsElapsed();
        timer.start();
        PickRoom();
        pickNs += timer.nsecsElapsed();
        timer.start();
        benchmark::DoNotOptimize(PaintRoom());
        paintNs += timer.nsecsElapsed();
    }
    const double k = 1e6 * double(state.iterations());
    state.counters["store.ms"] = double(storeNs) / k;
    state.counters["picklist.ms"] = double(pickNs) / k;
    state.counters["repaint.ms"] = double(paintNs) / k;
    state.counters["addedOnly"] = AddedOnlyShare();
    tv::LoadMainData();
}
BENCHMARK(BM_CommitRoomParts)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

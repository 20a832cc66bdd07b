/*
 * Sets up the benchmarks' environment: a temporary data root the program is pointed at, a
 * generated project written there and loaded into the program's globals, and a Qt application and
 * drawing view for the display benchmarks. The Prepare functions call ScratchRoot before they
 * write anything. The drawing helpers build on each other in order (StartApplication, then
 * PrepareDrawingView, then PrepareGeneratedDrawing), and each is guarded by a static flag, so only
 * its first call does work.
 */
#include "common/bench_support.h"

#include "app/project.h"
#include "platform/core/hashing.h"
#include "platform/core/shippedtree.h"
#include "platform/core/textfile.h"
#include "platform/fonts.h"
#include "store/globals.h"
#include "store/koumoku.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace tvbench {

namespace {
// The benchmarks hash as the program does: main() gives every table the deterministic
// seed before it makes any.
const bool kHashing = [] {
    // This runs during static initialisation, so the seed is set before any benchmark builds a
    // hashed table.
    tv::UseDeterministicHashing();
    return true;
}();
} // namespace

QString ScratchRoot()
{
    // The directory is static, so it lives for the whole process; QTemporaryDir removes it when it
    // is destroyed at exit.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        QDir d(dir.path());
        for (const char* f : {"set", "List", "WorkData", "Data"})
            d.mkpath(QStringLiteral("Tollvane/") + QLatin1String(f));
        // The program's root is the temporary directory itself, one level above the four folders
        // created just before.
        tv::SetRootDir(dir.path());
        made = true;
    }
    return dir.path();
}

ProjectShape OneDrawingShape()
{
    ProjectShape shape;
    shape.drawings = 1;
    shape.compartmentsPerDrawing = 82;  // about 5,000 elements in the drawing
    return shape;
}

double PrepareProjectOfMegabytes(int mb)
{
    static int written = 0;
    ScratchRoot();
    // The write is skipped while the size matches the last one written, but the loads below run on
    // every call, so each call also resets the loaded store.
    if (written != mb) {
        if (!WriteWorkFiles(GenerateProject(ProjectShape::OfMegabytes(mb))))
            std::abort();
        written = mb;
    }
    tv::LoadMainData();
    tv::LoadKoumokuData(0);
    tv::LoadSaveZumenName(0);
    // Returns decimal megabytes of the main work file: 34,000,000 bytes gives 34.0.
    return double(QFileInfo(tv::WorkPaths[tv::SlotMainData]).size()) / 1e6;
}

double PrepareCurrentProject(int mb, const QString& root)
{
    if (!root.isEmpty())
        tv::SetRootDir(root);
    else
        ScratchRoot();
    // Unlike PrepareProjectOfMegabytes, this generates and writes the project on every call.
    const GeneratedProject project = GenerateProject(ProjectShape::OfMegabytes(mb));
    if (!WriteWorkFiles(project))
        std::abort();
    tv::LayShippedTree(tv::RootDir);
    const QString name = QStringLiteral("大規模現場");
    QDir().mkpath(tv::BukkenFolder(name));
    const QString file = tv::BukkenFilePath(name, name);
    if (!tv::WriteProjectFile(file, tv::EncodeCp932(project.projectText())) || !tv::WriteBukkenNameIni(name, file))
        std::abort();
    tv::BukkenName = name;
    tv::BukkenPath = file;
    tv::LoadMainData();
    tv::LoadKoumokuData(0);
    tv::LoadSaveZumenName(0);
    return double(QFileInfo(tv::WorkPaths[tv::SlotMainData]).size()) / 1e6;
}

void AtProjectSizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("MB");
    for (int mb : kProjectMegabytes)
        b->Arg(mb);
}

void StartApplication(const char* program)
{
    static bool done = false;
    if (done)
        return;
    // argc and argv are static because QApplication keeps references to them for its whole
    // lifetime.
    static int argc = 1;
    static QByteArray name(program);
    static char* argv[] = {name.data(), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: a static one is destroyed at exit before the input
    // devices Qt parents to it, which then crash the exit.
    new QApplication(argc, argv);
    // The fonts the program draws with: it maps the original's faces at start-up.
    tv::InstallFontSubstitutions();
    done = true;
}

void PrepareDrawingView(const char* program)
{
    static bool done = false;
    if (done)
        return;
    StartApplication(program);
    ScratchRoot();
    // Colour k is (20k, 255-20k, 10k), so k = 11 gives (220, 35, 110).
    for (int k = 0; k < 12; ++k)
        tv::PaletteColors << tv::MakeColour(20 * k, 255 - 20 * k, 10 * k);
    for (int k = 0; k < 12; ++k)
        tv::LineTypes << QStringLiteral("%1,%1").arg(k);
    // Every pair i < j of the 12 indices adds one type, 66 in all, after the 12 single ones.
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            tv::LineTypes << QStringLiteral("%1,%2").arg(i).arg(j);
    tv::CurZumenNo = QStringLiteral("1");
    tv::CurScale = 12.5f;
    tv::BaseZoom = 200.0f;
    tv::CurZoom = 200.0f * 10000.0f / 230.0f;
    done = true;
}

void PrepareGeneratedDrawing(const char* program, const ProjectShape& shape)
{
    static bool done = false;
    if (done)
        return;
    PrepareDrawingView(program);
    if (!WriteWorkFiles(GenerateProject(shape)))
        std::abort();
    tv::LoadMainData();
    done = true;
}

} // namespace tvbench

// Start-up of the program to the first paint of its main window, beside the smallest
// window Qt can show with the same text machinery: an empty window holding one Japanese
// label in the main window's font ("ＭＳ Ｐゴシック" as the program substitutes it).
//
// Each side is a fresh process (this same binary, so both load the same libraries). The
// program side starts as main() does (hashing, application, Japanese Qt texts, message
// sink, CP932 check, font substitutions, the data root from TOLLVANE_ROOT) on a data root
// where a generated project of 34 MB is current, as a user's tree is after a save: the
// main window loads (lock, shipped tree, settings, current project, palette, line types,
// drawing table) and is shown. The label side creates the application, installs the same
// substitutions and shows its window. Each process ends as soon as its window has been
// painted once. The time of a side is from the start of the process to its end, measured
// by the parent; the sides alternate in one run.
//
// Both run on xcb under a private Xvfb started for the run (1280x1024, 24 bits), where the
// goal is judged; when no Xvfb can be started they run offscreen, and the label of the
// result says so.
// Goal: the program within 1.3x the label window ("startup/label").
#include "app/rootdir.h"
#include "app/startform.h"
#include "common/bench_support.h"
#include "app/startup.h"
#include "platform/core/hashing.h"
#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/fonts.h"
#include "platform/formparts.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

extern char** environ;

namespace {

const char* const kChildVar = "TV_BENCH_STARTUP_CHILD";

// Ends the process once the watched window has been painted: the exit is queued, so the
// paint pass that is under way (the window's children included) finishes first. Nothing
// is torn down: closing the main window is no part of its start-up.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

int RunProgram(int argc, char** argv)
{
    tv::UseDeterministicHashing();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollvane"));
    tv::InstallJapaneseQtTexts();
    tv::WidgetMessageSink sink;
    tv::SetMessageSink(&sink);
    if (!tv::Cp932Available())
        return 1;
    tv::InstallFontSubstitutions();
    const QString root = tv::ChooseRootDir(app.arguments());
    tv::StartForm form;
    if (!form.formLoad(root))
        return 2;
    FirstPaint watch;
    form.installEventFilter(&watch);
    form.show();
    const int code = app.exec();
    tv::SetMessageSink(nullptr);
    return code;
}

int RunLabel(int argc, char** argv)
{
    QApplication app(argc, argv);
    tv::InstallFontSubstitutions();
    QWidget window;
    window.resize(400, 120);
    QLabel label(QStringLiteral("物件名：大規模現場"), &window);
    label.setFont(tv::MakeFont(9, false, false));
    label.move(20, 40);
    FirstPaint watch;
    window.installEventFilter(&watch);
    window.show();
    return app.exec();
}

// In a child process this binary is the program or the label window, never the benchmark.
int RunChildMode(const char* mode, char* self)
{
    int argc = 1;
    char* argv[] = {self, nullptr};
    if (std::strcmp(mode, "program") == 0)
        return RunProgram(argc, argv);
    return RunLabel(argc, argv);
}

std::string SelfPath()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        std::abort();
    buf[n] = 0;
    return buf;
}

// The data root of the run with the generated project current.
const QString& DataRoot()
{
    static QTemporaryDir dir;
    static const QString root = [] {
        QDir(dir.path()).mkpath(QStringLiteral("Tollvane/set"));
        for (const char* f : {"List", "WorkData", "Data"})
            QDir(dir.path()).mkpath(QStringLiteral("Tollvane/") + QLatin1String(f));
        tvbench::PrepareCurrentProject(34, dir.path());
        return dir.path();
    }();
    return root;
}

// A private X server for the run: Xvfb on the first free display it finds, which it
// writes to a pipe once it accepts clients. Empty display when it could not be started.
class PrivateXvfb {
public:
    PrivateXvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* args[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                        const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            stop();
            return;
        }
        display_ = ":" + number;
    }
    ~PrivateXvfb() { stop(); }
    const std::string& display() const { return display_; }

private:
    void stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }
    pid_t pid_ = 0;
    std::string display_;
};

const PrivateXvfb& Xserver()
{
    static PrivateXvfb x;
    return x;
}

// Runs one child to its end; its wall time in seconds, or a negative number on failure.
double RunChild(const char* mode)
{
    const std::string self = SelfPath();
    std::string childVar = std::string(kChildVar) + "=" + mode;
    std::string rootVar = "TOLLVANE_ROOT=" + DataRoot().toLocal8Bit().toStdString();
    const bool x = !Xserver().display().empty();
    std::string platform = x ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen";
    std::string display = "DISPLAY=" + Xserver().display();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0
            && std::strncmp(*e, "TOLLVANE_ROOT=", 14) != 0)
            env.push_back(*e);
    }
    env.push_back(childVar.data());
    env.push_back(rootVar.data());
    env.push_back(platform.data());
    if (x)
        env.push_back(display.data());
    env.push_back(nullptr);
    char* args[] = {const_cast<char*>(self.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    // The children's warnings (no runtime folder, size hints) would interleave with the
    // table: they go nowhere.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &quiet, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The program ended without closing: its single-instance lock stays behind. A real
    // start finds none (the last program removed it when it closed), so it goes here.
    QFile::remove(QDir(DataRoot()).filePath(QStringLiteral("Tollvane/set/Tollvane.lock")));
    return seconds;
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    // One untimed run of each first: the program lays the shipped tree under the new
    // root, and the file system caches warm up for both.
    if (RunChild("program") < 0 || RunChild("label") < 0) {
        state.SkipWithError("a child process failed");
        return;
    }
    double program = 0, label = 0;
    for (auto _ : state) {
        const double p = RunChild("program");
        const double l = RunChild("label");
        if (p < 0 || l < 0) {
            state.SkipWithError("a child process failed");
            return;
        }
        program += p;
        label += l;
    }
    const double n = double(state.iterations());
    state.counters["program.ms"] = program / n * 1e3;
    state.counters["label.ms"] = label / n * 1e3;
    state.counters["startup/label"] = label > 0 ? program / label : 0.0;
    state.SetLabel(Xserver().display().empty() ? "offscreen: no Xvfb could be started"
                                               : "xcb on a private Xvfb " + Xserver().display());
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (const char* mode = std::getenv(kChildVar))
        return RunChildMode(mode, argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once
// The cores a test runs on and the threads the program has: a narrowed set of cores, as
// taskset gives one, and the count of the process's threads, to see how many threads
// the work done side by side keeps.
#include <QDir>

#include <chrono>
#include <thread>

#include <sched.h>

namespace tvtest {

// Built with ThreadSanitizer, whose runtime starts threads of its own while the program
// runs: a count of the process's threads then says nothing of the program's.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif
#else
inline constexpr bool kThreadSanitizer = false;
#endif

// Narrows the cores this thread may run on to the first count of those it may run on now,
// as taskset does; the cores it had come back at the end.
class NarrowedCores {
public:
    explicit NarrowedCores(int count)
    {
        CPU_ZERO(&had_);
        if (sched_getaffinity(0, sizeof had_, &had_) != 0)
            return;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, left = count; cpu < CPU_SETSIZE && left > 0; ++cpu) {
            if (CPU_ISSET(cpu, &had_)) {
                CPU_SET(cpu, &some);
                --left;
            }
        }
        narrowed_ = CPU_COUNT(&some) == count && sched_setaffinity(0, sizeof some, &some) == 0;
    }
    ~NarrowedCores()
    {
        if (narrowed_)
            sched_setaffinity(0, sizeof had_, &had_);
    }
    NarrowedCores(const NarrowedCores&) = delete;
    NarrowedCores& operator=(const NarrowedCores&) = delete;
    bool narrowed() const { return narrowed_; }

private:
    cpu_set_t had_;
    bool narrowed_ = false;
};

// The threads of this process as the system lists them.
inline int ThreadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The threads of this process once those that have ended are gone from the system's list
// (a thread that was joined may still be listed for a moment), waiting a second at most
// for the count to come down to at most.
inline int ThreadsOfThisProcessOnceSettled(int at_most)
{
    int now = ThreadsOfThisProcess();
    for (int waited = 0; now > at_most && waited < 100; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        now = ThreadsOfThisProcess();
    }
    return now;
}

} // namespace tvtest

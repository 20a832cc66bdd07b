#include "platform/core/cores.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace tv {

int UsableCores()
{
#ifdef __linux__
    // A set for more CPUs than cpu_set_t holds is made as large as the kernel's mask.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool read = sched_getaffinity(0, size, set) == 0;
        const int failure = read ? 0 : errno;
        const int count = read ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (read)
            return std::max(count, 1);
        if (failure != EINVAL)
            break;
    }
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

} // namespace tv

// The C allocator of this test program: the C library's own, counted and made to fail
// while a FailingMalloc is alive (see common/failingmalloc.h).
#include "common/failingmalloc.h"

#include <cstddef>

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if !defined(__has_feature)
#define TV_FAILING_MALLOC 1
#elif !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
#define TV_FAILING_MALLOC 1
#endif
#endif

namespace {

// Only the arming thread's allocations count. Thread-locals of the program itself need no
// allocation to be reached.
thread_local bool t_armed = false;
thread_local bool t_forGood = false;
thread_local bool t_back = false;
thread_local bool t_failed = false;
thread_local long t_count = 0;
thread_local long t_at = 0;

#ifdef TV_FAILING_MALLOC
// True when this allocation is to fail.
bool Fails()
{
    if (!t_armed)
        return false;
    ++t_count;
    if (t_back)
        return false;
    const bool fails = t_count == t_at || (t_forGood && t_count > t_at);
    if (fails)
        t_failed = true;
    return fails;
}
#endif

} // namespace

#ifdef TV_FAILING_MALLOC
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);

void* malloc(size_t size)
{
    return Fails() ? nullptr : __libc_malloc(size);
}

void* calloc(size_t n, size_t size)
{
    return Fails() ? nullptr : __libc_calloc(n, size);
}

void* realloc(void* p, size_t size)
{
    // A realloc that fails leaves the block as it was.
    return Fails() ? nullptr : __libc_realloc(p, size);
}
}
#endif

namespace tvtest {

FailingMalloc::FailingMalloc(long at, bool forGood)
{
    t_count = 0;
    t_at = at;
    t_forGood = forGood;
    t_back = false;
    t_failed = false;
    t_armed = true;
}

FailingMalloc::~FailingMalloc() { t_armed = false; }

long FailingMalloc::count() const { return t_count; }

bool FailingMalloc::failed() const { return t_failed; }

void FailingMalloc::memoryBack() { t_back = true; }

} // namespace tvtest

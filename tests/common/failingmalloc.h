#pragma once
// The C allocator itself running out, for tests: malloc, calloc and realloc of this test
// program come to a counting wrapper over the C library's own allocator, which fails
// (returns no memory) the allocations of the thread that armed it. Qt's own buffers, and
// operator new, take their memory from there too.
#include "platform/core/messages.h"

#include <QString>

namespace tvtest {

// Where the wrapper can't stand before the C library's allocator: the address and thread
// sanitizers bring allocators of their own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kFailingMallocAvailable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kFailingMallocAvailable = false;
#else
inline constexpr bool kFailingMallocAvailable = true;
#endif
#else
inline constexpr bool kFailingMallocAvailable = true;
#endif

// Why a test of it is skipped where it is not available.
inline const char* const kFailingMallocSkip =
    "the sanitizer's own allocator stands where the test's failing malloc would";

// While alive, the allocations of this thread are counted from 1; the at-th fails, and
// with forGood every one after it too, until memoryBack() (the memory the failed work
// held comes free again). Only one at a time.
class FailingMalloc {
public:
    FailingMalloc(long at, bool forGood);
    ~FailingMalloc();
    FailingMalloc(const FailingMalloc&) = delete;
    FailingMalloc& operator=(const FailingMalloc&) = delete;

    // The allocations counted so far.
    long count() const;
    // True once an allocation has failed.
    bool failed() const;
    // From now on every allocation succeeds (still counted).
    static void memoryBack();
};

// Records the messages; the memory a failed piece of work held is free again by the time
// its failure is shown, so memory comes back as the first message arrives.
class MemoryBackAtMessage : public tv::MessageScript {
public:
    tv::MsgAnswer message(const QString& text, const QString& title, tv::MsgButtons buttons,
                          tv::MsgIcon icon) override
    {
        FailingMalloc::memoryBack();
        return MessageScript::message(text, title, buttons, icon);
    }
};

} // namespace tvtest

#pragma once
// A journaled save stopped dead, as by a kill, in a child process: the tests of what the
// next load or start makes of the files it leaves.
#include "platform/core/messages.h"
#include "store/savetogether.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tvtest {

// Runs fn in a child process that is stopped at the first step of a journaled save (or of
// its completion) at which stopHere holds. True when it stopped there, false when fn ran
// to its end first.
inline bool SaveStoppedWhen(const std::function<bool()>& stopHere, const std::function<void()>& fn)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        tv::SaveStepHook = [&] {
            if (stopHere())
                ::_exit(42);
        };
        tv::MessageScript quiet;
        fn();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

} // namespace tvtest

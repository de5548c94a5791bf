// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/InterruptSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace interruptSignalsTest
{
// Forks one child per signal and has it raise that signal twice, so the parent can read from the
// wait status how the child ended. The first raise has to return and leave a name to read; the
// second has to kill the process with the same signal.
TEST (InterruptSignals, TheFirstSignalIsAReadableRequestAndTheSecondEndsTheProcess)
{
    for (const int signal : { SIGINT, SIGTERM })
    {
        // In a child of its own: the handlers are the process's. Its exit code says what failed.
        const pid_t child = fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            // Leaving by _exit keeps the child out of the loop and the rest of the test run. 13
            // means that it outlived the second signal.
            if (! platform::catchInterruptSignals())
                _exit (10);
            if (platform::getInterruptSignalName() != nullptr)
                _exit (11);
            raise (signal);
            const char* name = platform::getInterruptSignalName();
            if (name == nullptr || std::strcmp (name, signal == SIGINT ? "SIGINT" : "SIGTERM") != 0)
                _exit (12);
            raise (signal);
            _exit (13);
        }
        int status = 0;
        ASSERT_EQ (waitpid (child, &status, 0), child);
        EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == signal) << "signal " << signal << ", exit code " << (WIFEXITED (status) ? WEXITSTATUS (status) : -1);
    }
}

} // namespace interruptSignalsTest

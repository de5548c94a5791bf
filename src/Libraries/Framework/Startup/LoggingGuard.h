// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
/**
    Marks the calling thread as inside the logging code for the guard's lifetime, so that
    the crash handler does not report through the log when a crash happens there.
*/
class LoggingGuard
{
public:
    /** Enters the logging code. */
    LoggingGuard() noexcept { ++depth; }
    /** Leaves it. */
    ~LoggingGuard() { --depth; }
    LoggingGuard (const LoggingGuard&) = delete;
    LoggingGuard& operator= (const LoggingGuard&) = delete;

    /** True while the calling thread is inside the logging code. */
    static bool isInside() noexcept { return depth > 0; }

private:
    static inline thread_local int depth = 0;
};

} // namespace qel

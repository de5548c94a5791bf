// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace platform
{
struct CrashRecord;
class SignalSafeText;
} // namespace platform

namespace qel
{
/**
    Turns a crash (segmentation fault, bus error, illegal instruction, floating-point
    error, abort) into a dump file in the folder "dumps" of the program's data folder, a
    line in the crash log, a line on standard error that names the dump ("<program>: crashed
    with <exception> Code <code> (dump: <path>)") and an error report in the log, then ends
    the process with exit code 45. The program installs it first in its start-up and removes
    it last in its shutdown.

    The crash path is async-signal-safe up to the dump and the crash log: everything it
    needs (folders, version text, time-zone offset) is computed at installation into
    preallocated buffers. The report through the execution context, which allocates, is
    made afterwards, and only when the crash did not happen inside the logging code.

    Threads: installed and removed on the main thread; a crash on any thread takes the crash
    path. Every thread started through pthread_create has its own signal stack, so a stack
    overflow on it takes the crash path as well.
*/
class CrashHandler
{
public:
    /** The exit code of a crashed process. */
    static constexpr int crashExitCode = 45;

    /** Installs the signal handlers and records where dumps go; keeps the handlers it replaces. */
    void install();

    /** Puts back the handlers that were in force before install. */
    void uninstall();

    /** Whether this handler is installed. */
    bool isInstalled() const noexcept { return installed; }

    /**
        Recomputes the dump folder, the version text and the crash log from the current
        program (or application); install does this. Not signal-safe.
    */
    static void updateCrashLocations();

    /**
        Gives the calling thread its own signal stack, so that a stack overflow on it still
        reaches the handler. The main thread gets one at install, and threads started through
        pthread_create have one from their start; nothing changes for a thread that has one.
        False when no stack could be set.
    */
    static bool prepareCurrentThread() noexcept;

    /** Whether a crash opens the file browser on the dump (only ever with a display). True by default. */
    static void setRevealsDumpFile (bool shouldReveal) noexcept;

private:
    bool installed = false;
};

/** The dump file a crash now would write: dumps folder / "<time> <version>.dmp". */
juce::File getCrashDumpFile();

/** The name of a processor exception code ("ACCESS_VIOLATION", ..., "Unknown"). */
const char* getExceptionCodeName (uint32_t code) noexcept;

/** Appends the crash report of record to text (async-signal-safe). */
void describeException (platform::SignalSafeText& text, const platform::CrashRecord& record) noexcept;

/** The crash path itself: dump, crash log, report, exit 45. Never returns. */
[[noreturn]] void writeCrashDumpAndExit (const platform::CrashRecord& record) noexcept;

} // namespace qel

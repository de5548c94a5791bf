// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform
{
/** What a fatal signal tells about a crash, in the terms of processor exceptions. */
struct CrashRecord
{
    /** The exception code the signal stands for (for example 0xC0000005 for an access violation). */
    uint32_t code = 0;
    /** The number of valid entries of parameters (at most 15). */
    int numParameters = 0;
    /** Exception parameters: for an access violation the kind of access (0 read, 1 write, 8 execute) and the address. */
    uint64_t parameters[15] = {};

    uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0;
    uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    uint64_t rip = 0, rsp = 0, rbp = 0;
    uint32_t flags = 0;
    uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;

    /** The faulting thread's identifier. */
    uint64_t threadId = 0;
    /** The signal number. */
    int signal = 0;
};

/** Called on the faulting thread, on the alternate signal stack; must be async-signal-safe and not return. */
using CrashCallback = void (*) (const CrashRecord& record);

/**
    Installs handlers for segmentation faults, bus errors, illegal instructions,
    floating-point errors and aborts, and remembers the handlers they replace. Returns false
    when the handlers could not be set.

    The handlers run on the faulting thread's alternate signal stack, so that a stack overflow
    reaches them too: the calling thread gets one here, and every thread started through
    pthread_create (the program's, the toolkit's, the standard library's) runs with its own from
    its first instruction to its end, whether or not handlers are installed.
*/
bool installCrashSignalHandlers (CrashCallback callback) noexcept;

/** Puts the handlers back that installCrashSignalHandlers replaced. */
void uninstallCrashSignalHandlers() noexcept;

/** Gives the calling thread an alternate signal stack (for stack overflows on that thread),
    unless it has one as large already; kept until the process ends. */
bool installAlternateSignalStack() noexcept;

/** Fills a record from a signal and its machine context (exposed for tests). */
void fillCrashRecord (CrashRecord& record, int signal, const void* signalInfo, const void* machineContext) noexcept;

//==============================================================================
/** A loaded module: a file mapped into the process. */
struct ModuleInfo
{
    uint64_t loadAddress = 0;
    uint64_t size = 0;
    /** The address its own ELF header places its first byte at (0 for position-independent images). */
    uint64_t preferredBase = 0;
    char path[512] = {};
    /** The file name without its folder. */
    const char* baseName = path;
};

/** Receives each module; return false to stop. */
using ModuleCallback = bool (*) (const ModuleInfo& module, void* userData);

/**
    Lists the loaded modules, each once, in address order, from /proc/self/maps without
    allocating. Returns false with errno set when the list cannot be read.
*/
bool forEachModule (ModuleCallback callback, void* userData) noexcept;

//==============================================================================
// Async-signal-safe helpers for the crash path.

/** Creates a folder and every missing parent; true when it exists afterwards. */
bool createDirectories (const char* path) noexcept;
/** Opens a file for writing (truncating, or appending), creating it; -1 on failure. */
int openFileForWriting (const char* path, bool append) noexcept;
/** Writes all bytes, retrying short writes. */
bool writeAll (int fd, const char* data, size_t length) noexcept;
/** Writes all bytes to the standard error stream, unbuffered. */
bool writeToStandardError (const char* data, size_t length) noexcept;
/** Closes a file descriptor. */
void closeFile (int fd) noexcept;
/** Writes the calling thread's stack as one frame per line. */
void writeBacktrace (int fd) noexcept;
/** The calling thread's identifier. */
uint64_t getCurrentThreadId() noexcept;
/** Sleeps (async-signal-safe). */
void sleepMilliseconds (int milliseconds) noexcept;
/** Ends the process at once with an exit code, running no handlers. */
[[noreturn]] void exitProcessImmediately (int exitCode) noexcept;

/** Local calendar time. */
struct CalendarTime
{
    int year = 1970, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0;
};

/** The current time shifted by a precomputed offset from UTC (the time zone cannot be read safely in a handler). */
CalendarTime getCalendarTimeNow (int64_t utcOffsetSeconds) noexcept;

/** The local time zone's current offset from UTC, in seconds (not signal-safe: compute it beforehand). */
int64_t getLocalUtcOffsetSeconds() noexcept;

} // namespace platform

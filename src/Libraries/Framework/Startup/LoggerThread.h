// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace qel
{
/**
    The background thread that writes log files, so that no thread that reports waits on
    the disk. Any thread posts entries (write, flush, close) for a file; the thread takes
    the whole queue at once and writes it outside the lock. A file is opened for appending
    on its first entry and stays open until a close entry. When asked to exit, the thread
    writes what is still queued, then flushes and closes every file.
*/
class LoggerThread : public juce::Thread
{
public:
    /** What an entry asks for. */
    enum Operation
    {
        write = 0,
        flush = 1,
        close = 2
    };

    /** One queued request. */
    struct Entry
    {
        juce::File file;
        int operation = write;
        juce::String text;
    };

    /** A thread named "Logger", not started. */
    LoggerThread();

    /** Stops the thread (writing what is queued) if it still runs. */
    ~LoggerThread() override;

    /** Appends an entry under the queue lock and wakes the thread. */
    void post (Entry entry);

    /** Writes every entry queued so far; true when there was any. Called by the thread. */
    bool writePendingEntries();

    /** True when every posted entry has been written. */
    bool isIdle() const noexcept { return numUnwritten.load() == 0; }

    /** True when every logger of the process has written what was posted to it (the crash path waits for this). */
    static bool isProcessIdle() noexcept { return numUnwrittenInProcess.load() == 0; }

    /** The thread's body. */
    void run() override;

private:
    void closeAllFiles();

    juce::CriticalSection queueLock;
    std::vector<Entry> queue;
    // stdio streams: a flush hands the text to the system without waiting for the disk
    // (juce::FileOutputStream::flush syncs the file to disk, which can take seconds).
    struct FileCloser
    {
        void operator() (std::FILE* f) const noexcept { std::fclose (f); }
    };
    std::map<juce::File, std::unique_ptr<std::FILE, FileCloser>> openFiles;
    std::atomic<int> numUnwritten { 0 };
    static inline std::atomic<int> numUnwrittenInProcess { 0 };

    JUCE_DECLARE_NON_COPYABLE (LoggerThread)
};

} // namespace qel

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/LoggerThread.h"

#include "Libraries/Framework/Startup/LoggingGuard.h"

namespace qel
{
LoggerThread::LoggerThread()
    : juce::Thread ("Logger") {}

// The thread is stopped first, since openFiles is used without a lock.
LoggerThread::~LoggerThread()
{
    stopThread (2000);
    closeAllFiles();
    // Without this, entries left behind would keep isProcessIdle false for good, and a later crash
    // would wait its full time.
    numUnwrittenInProcess -= numUnwritten.exchange (0); // entries that will never be written
}

void LoggerThread::post (Entry entry)
{
    const LoggingGuard guard;
    {
        const juce::ScopedLock lock (queueLock);
        queue.push_back (std::move (entry));
        // Counted under the lock, before the thread can take the entry, so the counters cannot
        // drop below zero.
        ++numUnwritten;
        ++numUnwrittenInProcess;
    }
    notify();
}

bool LoggerThread::writePendingEntries()
{
    const LoggingGuard guard;
    std::vector<Entry> taken;
    {
        const juce::ScopedLock lock (queueLock);
        // Taking the whole queue at once keeps the lock short; posting threads do not wait while
        // files are written.
        taken.swap (queue);
    }

    for (auto& entry : taken)
    {
        auto found = openFiles.find (entry.file);
        if (found == openFiles.end())
        {
            // Appends in binary mode; the "e" closes the file in programs started by exec.
            std::unique_ptr<std::FILE, FileCloser> stream (std::fopen (entry.file.getFullPathName().toRawUTF8(), "abe"));
            if (stream != nullptr)
                std::setvbuf (stream.get(), nullptr, _IOFBF, 32768);
            // A failed open is stored as a null stream, so it is not tried again for each entry;
            // entries for that file are dropped.
            found = openFiles.emplace (entry.file, std::move (stream)).first;
        }

        if (auto& stream = found->second)
        {
            switch (entry.operation)
            {
                case write:
                    std::fwrite (entry.text.toRawUTF8(), 1, entry.text.getNumBytesAsUTF8(), stream.get());
                    break;
                case flush:
                    std::fflush (stream.get());
                    break;
                case close:
                    // found and stream are invalid after this, and the rest of the loop does not
                    // use them.
                    openFiles.erase (found); // closes the file; a later write opens it again
                    break;
                default:
                    break;
            }
        }
        // Dropped entries count as well, or the logger would never become idle.
        --numUnwritten;
        --numUnwrittenInProcess;
    }
    return ! taken.empty();
}

void LoggerThread::run()
{
    while (! threadShouldExit())
        if (! writePendingEntries())
            wait (1000);

    // Drain what was queued before the exit request (the closing banners), then close.
    while (writePendingEntries())
    {
    }
    closeAllFiles();
}

void LoggerThread::closeAllFiles()
{
    openFiles.clear(); // fclose flushes
}

} // namespace qel

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/LoggerThread.h"

#include "Libraries/Framework/Runtime/LoggingGuard.h"

namespace qel
{
// Queues log entries from posting threads and carries them out on a background thread, which keeps
// the output files open between entries. The queue is shared under queueLock, and numUnwritten
// counts entries from post until they have been handled. On exit, run drains the queue before
// closing the files.
LoggerThread::LoggerThread() : juce::Thread ("Logger") {}

LoggerThread::~LoggerThread()
{
    stopThread (2000);
    closeAllFiles();
}

void LoggerThread::post (Entry entry)
{
    const LoggingGuard guard;
    {
        const juce::ScopedLock lock (queueLock);
        queue.push_back (std::move (entry));
        ++numUnwritten;
    }
    notify();
}

bool LoggerThread::writePendingEntries()
{
    const LoggingGuard guard;
    std::vector<Entry> taken;
    {
        const juce::ScopedLock lock (queueLock);
        // Swapping empties the queue in one short lock, so posting threads do not wait for file
        // access.
        taken.swap (queue);
    }

    for (auto& entry : taken)
    {
        auto found = openFiles.find (entry.file);
        if (found == openFiles.end())
        {
            auto stream = std::make_unique<juce::FileOutputStream> (entry.file, 32768);
            if (stream->failedToOpen())
                stream.reset();
            // A failed open is stored as a null stream, so later entries for that file are dropped
            // without another attempt, yet still counted down.
            found = openFiles.emplace (entry.file, std::move (stream)).first;
        }

        if (auto& stream = found->second)
        {
            switch (entry.operation)
            {
                case write: stream->write (entry.text.toRawUTF8(), entry.text.getNumBytesAsUTF8()); break;
                case flush: stream->flush(); break;
                case close:
                    stream->flush();
                    // This destroys the stream that the reference above names, so nothing may use
                    // it afterwards.
                    openFiles.erase (found); // a later write opens the file again
                    break;
                default: break;
            }
        }
        --numUnwritten;
    }
    return ! taken.empty();
}

void LoggerThread::run()
{
    while (! threadShouldExit())
        if (! writePendingEntries())
            wait (1000);

    // Drain what was queued before the exit request (the closing banners), then close.
    while (writePendingEntries()) {}
    closeAllFiles();
}

void LoggerThread::closeAllFiles()
{
    for (auto& [file, stream] : openFiles)
        if (stream != nullptr)
            stream->flush();
    openFiles.clear();
}

} // namespace qel

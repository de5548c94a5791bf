// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>
#include <vector>

namespace platform
{
/**
    Tells which watched directories saw a change of their entries or of the files in them
    (creation, deletion, rename, write, attribute change), through the system's file-event queue.
    A directory whose watch cannot be set (watch limit, file systems without events) gets no id:
    its owner keeps polling it.

    Threads: watch and unwatch on one thread; waitForChanges and takeChangedWatches on another is
    allowed (the queue is the system's).
*/
class DirectoryWatcher
{
public:
    /** Opens the event queue; isAvailable tells whether it could. */
    DirectoryWatcher();
    /** Closes the queue and every watch. */
    ~DirectoryWatcher();
    DirectoryWatcher (const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator= (const DirectoryWatcher&) = delete;

    /** Whether the event queue exists. */
    bool isAvailable() const noexcept { return descriptor >= 0; }
    /** Starts watching a directory: its watch id, or -1 when the watch cannot be set. */
    int watch (const std::string& directory);
    /** Stops a watch. */
    void unwatch (int id);
    /** Waits up to timeoutMs for events; true when some are pending. */
    bool waitForChanges (int timeoutMs);
    /** Reads the pending events without waiting: the ids of the watches they concern (each once). */
    std::vector<int> takeChangedWatches();

private:
    int descriptor = -1;
};

} // namespace platform

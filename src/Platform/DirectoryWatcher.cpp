// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/DirectoryWatcher.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform
{
// The queue opens non-blocking because takeChangedWatches reads until a read fails; a blocking
// descriptor would hang there once the queue is empty. If the open fails, descriptor is -1 and the
// other methods do nothing.
DirectoryWatcher::DirectoryWatcher()
    : descriptor (inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
{
}

DirectoryWatcher::~DirectoryWatcher()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

int DirectoryWatcher::watch (const std::string& directory)
{
    if (descriptor < 0)
        return -1;
    // Watching a directory that already has a watch returns the existing id, so a single unwatch
    // ends it for every holder of that id.
    constexpr auto mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    return inotify_add_watch (descriptor, directory.c_str(), mask);
}

void DirectoryWatcher::unwatch (int id)
{
    if (descriptor >= 0 && id >= 0)
        inotify_rm_watch (descriptor, id);
}

bool DirectoryWatcher::waitForChanges (int timeoutMs)
{
    if (descriptor < 0)
        return false;
    pollfd entry { descriptor, POLLIN, 0 };
    return ::poll (&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
}

std::vector<int> DirectoryWatcher::takeChangedWatches()
{
    std::vector<int> ids;
    if (descriptor < 0)
        return ids;
    alignas (inotify_event) char buffer[16384];
    for (;;)
    {
        const auto length = ::read (descriptor, buffer, sizeof (buffer));
        if (length <= 0)
            break;
        // Events vary in size: a 16-byte header, then len bytes of name. With len 16 at offset 0,
        // the next event starts at 32.
        for (ssize_t offset = 0; offset + (ssize_t) sizeof (inotify_event) <= length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*> (buffer + offset);
            // Several events on one directory, such as a create followed by writes, collapse into
            // one id.
            if (std::find (ids.begin(), ids.end(), event->wd) == ids.end())
                ids.push_back (event->wd);
            offset += (ssize_t) sizeof (inotify_event) + event->len;
        }
    }
    return ids;
}

} // namespace platform

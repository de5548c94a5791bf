// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform
{
FileLock::~FileLock()
{
    unlock();
}

FileLock::FileLock (FileLock&& other) noexcept
    : descriptor (std::exchange (other.descriptor, -1))
{
}

FileLock& FileLock::operator= (FileLock&& other) noexcept
{
    if (this != &other)
    {
        unlock();
        descriptor = std::exchange (other.descriptor, -1);
    }
    return *this;
}

void FileLock::unlock() noexcept
{
    if (descriptor >= 0)
        ::close (descriptor); // closing the only descriptor releases the lock
    descriptor = -1;
}

FileLock::Result FileLock::tryLock (const juce::File& file)
{
    unlock();
    const auto path = file.getFullPathName().toStdString();
    const int fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return Result::unavailable;

    if (::flock (fd, LOCK_EX | LOCK_NB) != 0)
    {
        const bool busy = errno == EWOULDBLOCK;
        ::close (fd);
        return busy ? Result::heldElsewhere : Result::unavailable;
    }

    // The name may have been removed or given to another file between the open and the lock:
    // the lock is only worth something on the file the name still denotes.
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (::fstat (fd, &opened) != 0 || ::lstat (path.c_str(), &named) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
    {
        ::close (fd);
        return Result::unavailable;
    }

    descriptor = fd;
    return Result::locked;
}

} // namespace platform

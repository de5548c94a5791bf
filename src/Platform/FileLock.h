// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/**
    An exclusive advisory lock on an existing file, held until unlock() or destruction.

    Two locks on one file exclude each other whether they are taken in one process or in
    two, and the system releases the locks of a process that ends, killed or not: a file
    that nobody holds locked belongs to no running writer.

    @code
    platform::FileLock lock;
    if (lock.tryLock (temporary) == platform::FileLock::Result::locked)
        temporary.deleteFile();    // nobody writes it any more
    @endcode
*/
class FileLock
{
public:
    /** What tryLock found. */
    enum class Result
    {
        locked,        ///< the lock is now held by this object
        heldElsewhere, ///< another lock holds the file
        unavailable    ///< the file is missing, cannot be opened, or was replaced while locking
    };

    FileLock() = default;
    ~FileLock();

    /** Takes over other's lock, if any. */
    FileLock (FileLock&& other) noexcept;
    /** Releases this lock, then takes over other's. */
    FileLock& operator= (FileLock&& other) noexcept;

    /** Locks file without waiting, releasing a lock held before. A symbolic link is not
        followed (it is unavailable). */
    Result tryLock (const juce::File& file);

    /** Releases the lock, if one is held. */
    void unlock() noexcept;

    /** Whether this object holds a lock. */
    bool isLocked() const noexcept { return descriptor >= 0; }

private:
    int descriptor = -1;
};

} // namespace platform

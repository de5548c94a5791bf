// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FileLock.h"

#include <gtest/gtest.h>

namespace fileLockTest
{
using Result = platform::FileLock::Result;

// Two FileLock objects in the same process exclude each other, so a lock belongs to its object and
// not to the process.
TEST (FileLock, ExcludesOtherLocksUntilReleased)
{
    juce::TemporaryFile temporary;
    const auto file = temporary.getFile();
    ASSERT_TRUE (file.replaceWithText ("x"));

    platform::FileLock first, second;
    EXPECT_EQ (first.tryLock (file), Result::locked);
    EXPECT_TRUE (first.isLocked());
    EXPECT_EQ (second.tryLock (file), Result::heldElsewhere);
    EXPECT_FALSE (second.isLocked());

    first.unlock();
    EXPECT_EQ (second.tryLock (file), Result::locked);

    // A new file under the locked name is another file: its lock is free.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (file.replaceWithText ("y"));
    // The second object still holds its lock on the deleted file at this point, so success here
    // shows that locks follow the file itself and not its name.
    EXPECT_EQ (first.tryLock (file), Result::locked);
}

// Both cases give unavailable rather than heldElsewhere, so a caller can tell a file that can't be
// locked from one in use.
TEST (FileLock, MissingFilesAndLinksAreUnavailable)
{
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("target");
    ASSERT_TRUE (target.replaceWithText ("x"));
    const auto link = folder.getChildFile ("link");
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    platform::FileLock lock;
    EXPECT_EQ (lock.tryLock (folder.getChildFile ("missing")), Result::unavailable);
    // The link's target exists and is unlocked, so the refusal is due to the link alone.
    EXPECT_EQ (lock.tryLock (link), Result::unavailable);
    EXPECT_FALSE (lock.isLocked());
    folder.deleteRecursively();
}
} // namespace fileLockTest

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/DirectoryWatcher.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace directoryWatcherTest
{
/** A new folder of a name no other test process can pick at the same moment. */
struct Folder
{
    Folder() { root.createDirectory(); }
    // Runs also when a failed ASSERT leaves the test early, so the folder and its contents don't
    // stay behind.
    ~Folder() { root.deleteRecursively(); }
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-watch-" + juce::Uuid().toString());
};

// Follows one watched folder through a new file, a changed file time and the end of the watch,
// while a second folder stays untouched to show that reports name the right watch.
TEST (DirectoryWatcher, ReportsTheWatchOfAFolderWhoseEntriesOrFilesChange)
{
    Folder folder, quiet;
    const auto existing = folder.root.getChildFile ("a.txt");
    ASSERT_TRUE (existing.replaceWithText ("a"));

    platform::DirectoryWatcher watcher;
    ASSERT_TRUE (watcher.isAvailable());
    const auto id = watcher.watch (folder.root.getFullPathName().toStdString());
    const auto quietId = watcher.watch (quiet.root.getFullPathName().toStdString());
    ASSERT_GE (id, 0);
    ASSERT_GE (quietId, 0);
    // The file a.txt was written before the watch began, so nothing may be pending yet.
    EXPECT_FALSE (watcher.waitForChanges (0));

    ASSERT_TRUE (folder.root.getChildFile ("b.txt").replaceWithText ("b"));
    ASSERT_TRUE (watcher.waitForChanges (2000));
    EXPECT_EQ (watcher.takeChangedWatches(), std::vector<int> { id }) << "each watch once, the quiet one not at all";
    // Taking the changes empties the list, so a second call without new events returns nothing.
    EXPECT_TRUE (watcher.takeChangedWatches().empty());

    // Ten seconds ahead makes the new time differ from the old one, and the contents stay as they
    // were.
    ASSERT_TRUE (existing.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10)));
    ASSERT_TRUE (watcher.waitForChanges (2000));
    EXPECT_EQ (watcher.takeChangedWatches(), std::vector<int> { id }) << "a file's times count";

    watcher.unwatch (id);
    // Drains whatever is still pending, so that the last wait can be answered only by the file
    // created after it.
    watcher.takeChangedWatches();
    ASSERT_TRUE (folder.root.getChildFile ("c.txt").replaceWithText ("c"));
    EXPECT_FALSE (watcher.waitForChanges (100));
}

// A missing path and a plain file both give -1, which can't be mistaken for an id because ids
// start at zero or above.
TEST (DirectoryWatcher, AFolderThatCannotBeWatchedGetsNoId)
{
    platform::DirectoryWatcher watcher;
    EXPECT_EQ (watcher.watch ("/nonexistent/vimor/folder"), -1);
    Folder folder;
    const auto file = folder.root.getChildFile ("plain.txt");
    ASSERT_TRUE (file.replaceWithText ("x"));
    EXPECT_EQ (watcher.watch (file.getFullPathName().toStdString()), -1) << "only folders";
}

} // namespace directoryWatcherTest

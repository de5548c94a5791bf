// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/MediaDirectories.h"

#include "Libraries/VimorSDK/File/Message/FileMessages.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/VimorSDK/File/ComputeCacheTask.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataServiceConfiguration.h"

#include <algorithm>

namespace vimor
{
// Turns the media directory entries in the data root's configuration into directories and keeps
// the two in step. MediaDirectories lists the entry names and creates a child on demand, and its
// update forces a re-listing before copying entry values onto the children. The label ties a
// directory to its entry, so lookups, renames and cache settings go through the root's
// configuration. StandardPacksCached reads the result by asking the root for each name and testing
// its cached flag.
void MediaDirectory::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&MediaDirectory::directoryLabel, "String", "directoryLabel");
    // Set by CacheMediaDirectoryMessage::process and read by StandardPacksCached::evaluate.
    c.variable (&MediaDirectory::cached, "Boolean", "cached", { { "advanced", "True" } });
}

MediaDirectory::MediaDirectory()
{
    qel::parentDeclaredMembers (*this);
}

MediaDirectory::MediaDirectory (const juce::File& path, const juce::String& label) : Directory (path)
{
    qel::parentDeclaredMembers (*this);
    directoryLabel.setValue (label, false);
}

juce::String MediaDirectory::getFriendlyName() const
{
    return directoryLabel.getValue().isNotEmpty() ? directoryLabel.getValue() : Directory::getFriendlyName();
}

void MediaDirectory::rename (const juce::String& newName)
{
    RenameFileMessage message (this, newName);
    // Once the message is posted, the work is left to RenameFileMessage::process, which calls
    // rename again on the file it resolves. The code below runs only when nothing was posted.
    if (postToDataService (message))
        return;
    if (auto* entry = findConfiguration())
    {
        auto* root = findDataRoot();
        // Holds a reference until the block ends, because reapplying the configuration may drop
        // this directory from its parent while the method is still running.
        const qel::ObjectReference keep (this);
        entry->setName (newName);
        // If a child is already found under the new name, the configuration is not applied again.
        if (root != nullptr && root->mediaDirectories.findChildByName (newName) == nullptr)
            root->applyMediaDirectoriesConfiguration();
    }
    else
        Directory::rename (newName);
}

void MediaDirectory::computeCacheIfNeeded()
{
    auto* root = findDataRoot();
    if (root == nullptr || root->configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.getValue())
        return;
    // An empty juce::File means that no cache file was found.
    if (cache.findCacheFile (false) == juce::File())
        root->tasks.tasks.append (new ComputeCacheTask (*this), true);
}

MediaDirectoryConfiguration* MediaDirectory::findConfiguration() const
{
    auto* root = findDataRoot();
    // The label is the key, not the folder: a directory still labelled "A" no longer finds its
    // entry once that entry is called "B".
    return root != nullptr ? root->configuration.findMediaDirectoryConfiguration (directoryLabel.getValue()) : nullptr;
}

//==============================================================================
MediaDirectories::MediaDirectories() : storedTime (juce::Time::currentTimeMillis()) {}

juce::String MediaDirectories::getFriendlyName() const
{
    return "Media Directories";
}

std::vector<juce::String> MediaDirectories::listChildPaths()
{
    std::vector<DirectoryEntry> entries;
    if (auto* root = findDataRoot())
    {
        auto& list = root->configuration.mediaDirectories;
        for (int i = 0; i < list.size(); ++i)
        {
            const auto& name = list.get (i)->getName();
            // Keeps the first of equal names, so entries A, B, A list as A, B.
            if (std::none_of (entries.begin(), entries.end(), [&] (auto& e) { return e.name == name; }))
                entries.push_back ({ name, true });
        }
    }
    std::sort (entries.begin(), entries.end(), isBeforeInListing);
    std::vector<juce::String> names;
    for (auto& entry : entries)
        names.push_back (entry.name);
    return names;
}

File* MediaDirectories::findChild (const juce::String& name)
{
    auto* root = findDataRoot();
    if (root == nullptr)
        return nullptr;
    auto& list = root->configuration.mediaDirectories;
    for (int i = 0; i < list.size(); ++i)
    {
        auto* entry = list.get (i);
        if (entry->getName() != name)
            continue;
        const auto folder = entry->directory.getFile();
        // With two entries of one name, a missing first folder is reported and the loop goes on,
        // so the second can still supply the directory. A path that leads to a plain file counts
        // as missing too.
        if (folder != juce::File() && folder.isDirectory())
            return new MediaDirectory (folder, name);
        qel::getExecutionContext()->error ("Missing Media Directory \"" + name + "\": " + entry->directory.getPath());
    }
    return nullptr;
}

juce::File MediaDirectories::getChildNativePath (const juce::String& name) const
{
    // Searches the children that exist now, not the configuration, so a configured name without a
    // child gives an empty file.
    for (int i = 0; i < files.size(); ++i)
        if (auto* directory = qel::dynamicCast<MediaDirectory> (files.get (i)); directory != nullptr && directory->directoryLabel.getValue() == name)
            return directory->getNativeFile();
    return {};
}

juce::Time MediaDirectories::getLastModificationTime() const
{
    // Changes only in update, so edits inside the media folders do not show here.
    return juce::Time (storedTime);
}

void MediaDirectories::update()
{
    // A new time, even within the same millisecond, so that the check below re-lists.
    storedTime = std::max<std::int64_t> (juce::Time::currentTimeMillis(), lastModificationTime.getValue().toMilliseconds() + 1);
    // Has to follow the new time and precede the loop. With a last time of 5000 and a clock at
    // 5000 or 4000, the stored time becomes 5001 and still differs.
    checkModificationTime();

    auto* root = findDataRoot();
    if (root == nullptr)
        return;
    auto& list = root->configuration.mediaDirectories;
    for (int i = 0; i < list.size(); ++i)
    {
        auto* entry = list.get (i);
        if (auto* directory = qel::dynamicCast<MediaDirectory> (findChildByName (entry->getName())))
        {
            // findChild sets label and folder only on creation, so a child kept from an earlier
            // listing gets changed values here. Entries without a child are skipped.
            directory->directoryLabel.setValue (entry->getName(), true);
            directory->nativeFile.setPath (entry->directory.getPath(), true);
            directory->editable.setValue (entry->readOnly.getValue() ? qel::ActivationState::inactive : qel::ActivationState::active);
        }
    }
}

//==============================================================================
StandardPacksCached::StandardPacksCached (std::vector<juce::String> mediaDirectoryNames) : names (std::move (mediaDirectoryNames))
{
}

bool StandardPacksCached::evaluate (const qel::Object* dataRoot)
{
    // findFile brings the directories up to date, which changes the root: not a const walk.
    auto* root = const_cast<DataRootDirectory*> (qel::dynamicCast<DataRootDirectory> (dataRoot));
    // Tested before the names, so an object of another type gives false even for an empty list.
    if (root == nullptr)
        return false;
    for (const auto& name : names)
    {
        auto* directory = qel::dynamicCast<MediaDirectory> (root->findFile (name, nullptr, true, false));
        if (directory == nullptr || ! directory->cached.getValue())
            return false;
    }
    // An empty list of names gets here directly and counts as cached.
    return true;
}

} // namespace vimor

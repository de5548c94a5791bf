// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ComputeCacheTask.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/MediaDirectories.h"

namespace vimor
{
void ComputeCacheTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ComputeCacheTask::directories, "StringVector", "directories");
}

ComputeCacheTask::ComputeCacheTask()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
    dataRoot.setParent (this);
}

// Delegates first so that the class and the declared members are set up before the root and the
// label are used. The directory is stored as a path relative to its data root, or as its own data
// path when it has none; initialize() resolves it again.
ComputeCacheTask::ComputeCacheTask (MediaDirectory& directory) : ComputeCacheTask()
{
    auto* root = directory.findDataRoot();
    dataRoot.set (root, false);
    setName ("Cache " + directory.directoryLabel.getValue());
    directories.assign (juce::StringArray (root != nullptr ? root->getRelativePath (&directory, nullptr) : directory.getDataPath()), false);
}

bool ComputeCacheTask::initialize (juce::String& message)
{
    if (directories.size() == 0)
    {
        message = "No specified directory";
        return false;
    }
    // The root found from the task itself wins; the one remembered by the constructor is only the
    // fallback.
    auto* root = findDataRootDirectory (this);
    if (root == nullptr)
        root = dataRoot.get();
    if (root == nullptr)
    {
        message = "Could not find data root directory";
        return false;
    }
    dataRoot.set (root, false);

    paths.clear();
    for (const auto& path : directories.toStringArray())
    {
        // A path that resolves to no file is passed over, whereas a file whose native path is gone
        // from disk fails the whole task.
        auto* file = root->findFile (path, nullptr, true, false);
        if (file == nullptr)
            continue;
        const auto native = file->getNativeFile();
        if (! native.exists())
        {
            message = "Directory " + native.getFullPathName() + " does not exists";
            return false;
        }
        // The recursive listing holds what lies below the directory, not the directory itself. It
        // is a snapshot: entries created later are not visited.
        for (const auto& entry : juce::RangedDirectoryIterator (native, true, "*", juce::File::findFilesAndDirectories))
            paths.push_back (entry.getFile());
    }
    nextIndex = 0;
    return true;
}

// Returns true while there is more to do. The step that handles the last path goes straight on to
// the preview check, so "<n>/<n> Files" is not shown.
bool ComputeCacheTask::step (double& progress, juce::String& message)
{
    auto* root = dataRoot.get();
    const auto count = (std::int64_t) paths.size();
    if (nextIndex < count && root != nullptr)
    {
        // A path that no longer maps to a file is skipped but still counts towards the progress.
        if (auto* file = root->findFileByNativePath (paths[(size_t) nextIndex], true))
            file->ensureIsUpToDate();
        ++nextIndex;
    }
    if (root == nullptr)
        nextIndex = count; // the data root went away: nothing left to do
    if (nextIndex < count)
    {
        progress = (double) nextIndex / (double) count;
        message = juce::String (nextIndex) + "/" + juce::String (count) + " Files";
        return true;
    }
    if (root != nullptr)
    {
        root->purgePreviewedFiles();
        if (const auto waiting = root->filesToPreview.size(); waiting > 0)
        {
            // With 200 paths and 50 previews waiting this gives 0.75. The limits matter when more
            // wait than there are paths (300 of 200 would give -0.5), and the maximum with 1
            // avoids dividing by zero for an empty listing.
            progress = juce::jlimit (0.0, 1.0, 1.0 - (double) waiting / (double) juce::jmax<std::int64_t> (1, count));
            message = "Making previews...";
            return true;
        }
    }
    progress = 1.0;
    message = "Done";
    return false;
}

} // namespace vimor

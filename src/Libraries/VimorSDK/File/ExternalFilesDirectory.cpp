// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/ExternalFilesDirectory.h"

#include "Libraries/VimorSDK/File/Directory.h"

namespace vimor
{
// Builds its tree from look-ups alone: getOrCreateDirectory finds or adds the folder of a native
// directory, and getOrCreateChild on that folder then finds or adds the file. Listing and
// refreshing are overridden to do nothing, so neither adds or removes entries.
ExternalFilesDirectory::ExternalFilesDirectory() = default;

ExternalFilesDirectory::ExternalFilesDirectory (const juce::File& directory) : CompositeFile (directory) {}

juce::String ExternalFilesDirectory::getFriendlyName() const
{
    const auto path = getNativeFile();
    return path == juce::File() ? juce::String ("External Files") : path.getFullPathName().replaceCharacter ('\\', '/');
}

std::vector<juce::String> ExternalFilesDirectory::listChildPaths()
{
    return {};
}

File* ExternalFilesDirectory::findChild (const juce::String& name)
{
    // The path is empty for a name with separators and when this folder is missing on disk.
    const auto path = getChildNativePath (name);
    return path == juce::File() ? nullptr : createFileForPath (path);
}

void ExternalFilesDirectory::refreshFileInformation (qel::ExecutionContext&) {}

ExternalFilesDirectory* ExternalFilesDirectory::getOrCreateDirectory (const juce::File& directory)
{
    if (auto* existing = findDirectory (directory))
        return existing;
    auto* created = new ExternalFilesDirectory (directory);
    files.insertSorted (created);
    return created;
}

ExternalFilesDirectory* ExternalFilesDirectory::findDirectory (const juce::File& directory) const
{
    // Compared by native path, and entries of another class are passed over.
    for (int i = 0; i < files.size(); ++i)
        if (auto* folder = qel::dynamicCast<ExternalFilesDirectory> (files.get (i)); folder != nullptr && folder->getNativeFile() == directory)
            return folder;
    return nullptr;
}

File* ExternalFilesDirectory::getOrCreateChild (const juce::String& name)
{
    if (auto* existing = findChildByName (name))
        return existing;
    auto* created = findChild (name);
    // Null is handed on but not inserted, so a later call tries again.
    if (created != nullptr)
        files.insertSorted (created);
    return created;
}

} // namespace vimor

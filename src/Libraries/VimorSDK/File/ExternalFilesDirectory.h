// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/CompositeFile.h"

namespace vimor
{
/**
    The data root's folder of files outside every media directory (without path), and each of
    its folders, one per native parent directory. They are never listed from disk: they hold only
    the entries that lookups by native path created.
*/
class ExternalFilesDirectory : public CompositeFile
{
    QEL_OBJECT (ExternalFilesDirectory, CompositeFile)

public:
    /** The data root's folder, without path. */
    ExternalFilesDirectory();
    /** The folder of one native directory. */
    explicit ExternalFilesDirectory (const juce::File& directory);

    /** "External Files" without path, else the native path with "/" separators. */
    juce::String getFriendlyName() const override;
    /** Nothing: the folder is never listed. */
    std::vector<juce::String> listChildPaths() override;
    /** The file object of the native child of that name, or null. */
    File* findChild (const juce::String& name) override;
    /** Nothing: the folder is never refreshed from disk. */
    void refreshFileInformation (qel::ExecutionContext& context) override;

    /** The child folder for directory, created and inserted in name order when missing. */
    ExternalFilesDirectory* getOrCreateDirectory (const juce::File& directory);
    /** The existing child folder for directory, or null. */
    ExternalFilesDirectory* findDirectory (const juce::File& directory) const;
    /** The child of that name, created and inserted in name order when the native file exists;
        null otherwise. */
    File* getOrCreateChild (const juce::String& name);
};

} // namespace vimor

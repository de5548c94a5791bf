// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/File/CompositeFile.h"
#include "Libraries/VimorSDK/File/DataFiles.h"

#include <cstdint>
#include <vector>

namespace vimor
{
/**
    The composite file of a plain native directory: it lists the directory's entries in the
    engine's order (plain folders first, "Standard Pack", "Features", "Examples" and "Dev Pack"
    leading, then names without a dot, then names with one), leaving out hidden files, ".qel" files
    and the ".bin" companions of state files.
*/
class Directory : public CompositeFile
{
    QEL_OBJECT (Directory, CompositeFile)

public:
    /** Declares writePermissions. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A directory without path; writePermissions false, not evaluated. */
    Directory();
    /** A directory for path, its write permissions evaluated at once. */
    explicit Directory (const juce::File& path);

    /** The native directory's modification time. */
    juce::Time getLastModificationTime() const override;
    /** Moves the native directory to target; "Could not move directory " + the friendly name on
        failure. */
    bool moveNativeFile (const juce::File& target, CompositeFile* destination, qel::ExecutionContext& context) override;
    /** Creates the directory target with its parents (the children are cloned one by one
        afterwards); "Could not clone directory " + the friendly name on failure. */
    bool cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper* remapping, CompositeFile* destination) override;
    /** The CompositeFile refresh; the children it makes take their kind (folder or file) from
        its listing instead of asking the file system again. */
    void refreshFileInformation (qel::ExecutionContext& context) override;
    /** The directory listing's names, in order. */
    std::vector<juce::String> listChildPaths() override;
    /** The file object for the child of that name (a directory for a folder, a data file for a
        file), or null when there is nothing of that name. */
    File* findChild (const juce::String& name) override;

    /** Re-evaluates writePermissions when the last evaluation is more than 10000 ms old. */
    void updateWritePermissions();

    /** Whether the native directory exists in a writable location. */
    qel::Boolean writePermissions;

private:
    std::int64_t lastWritePermissionsTime = 0;
};

/** One entry of a directory listing: a name and whether it is a plain folder. */
struct DirectoryEntry
{
    /** The entry's file name. */
    juce::String name;
    /** True for a folder without ".content" (not a document). */
    bool isFolder = false;
};

/** Whether a comes before b in a directory listing: rank (plain folders first, "Standard Pack",
    "Features", "Examples" and "Dev Pack" leading; then names without a dot; then names with one),
    then names in lower case, then names as they are. */
bool isBeforeInListing (const DirectoryEntry& a, const DirectoryEntry& b);

/** The entries of directory in display order (non-recursive, hidden, ".qel" and companion ".bin"
    files left out). */
std::vector<DirectoryEntry> listDirectoryEntries (const juce::File& directory);

/** The modification time of path with millisecond precision; the epoch when it does not exist. */
juce::Time getNativeModificationTime (const juce::File& path);

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Directory.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

namespace vimor
{
namespace directoryListing
{
int rankOf (const DirectoryEntry& entry)
{
    if (entry.isFolder)
    {
        if (entry.name == "Standard Pack")
            return 6;
        if (entry.name == "Features")
            return 5;
        if (entry.name == "Examples")
            return 4;
        if (entry.name == "Dev Pack")
            return 3;
        return 2;
    }
    return entry.name.containsChar ('.') ? 0 : 1;
}

/** An entry with what isBeforeInListing compares worked out once: sorting a folder of n entries
    compares each about log n times, and lowering the case of a name costs far more than a compare. */
struct SortedEntry
{
    explicit SortedEntry (DirectoryEntry e) : entry (std::move (e)), rank (rankOf (entry)), lowerName (entry.name.toLowerCase()) {}

    /** isBeforeInListing. */
    bool operator<(const SortedEntry& other) const
    {
        if (rank != other.rank)
            return rank > other.rank;
        if (const auto c = lowerName.compare (other.lowerName); c != 0)
            return c < 0;
        return entry.name.compare (other.entry.name) < 0;
    }

    DirectoryEntry entry;
    int rank;
    juce::String lowerName;
};

/** The folder this thread listed last, and when (the millisecond counter). */
struct LastListing
{
    juce::String folder;
    juce::uint32 time = 0;
};
thread_local LastListing lastListing;

/** How long a listing vouches for its folder's existence: the children a listing makes follow
    it at once. */
constexpr juce::uint32 listingValidityMilliseconds = 1000;
} // namespace directoryListing

bool isBeforeInListing (const DirectoryEntry& a, const DirectoryEntry& b)
{
    if (const auto ra = directoryListing::rankOf (a), rb = directoryListing::rankOf (b); ra != rb)
        return ra > rb;
    if (const auto c = a.name.toLowerCase().compare (b.name.toLowerCase()); c != 0)
        return c < 0;
    return a.name.compare (b.name) < 0;
}

void Directory::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Directory::writePermissions, "Boolean", "writePermissions");
}

Directory::Directory()
{
    qel::parentDeclaredMembers (*this);
}

Directory::Directory (const juce::File& path) : CompositeFile (path)
{
    qel::parentDeclaredMembers (*this);
    updateWritePermissions();
}

juce::Time Directory::getLastModificationTime() const
{
    return getNativeModificationTime (getNativeFile());
}

bool Directory::moveNativeFile (const juce::File& target, CompositeFile*, qel::ExecutionContext& context)
{
    if (getNativeFile().moveFileTo (target))
        return true;
    context.error ("Could not move directory " + getFriendlyName());
    return false;
}

bool Directory::cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper*, CompositeFile*)
{
    if (target.createDirectory().wasOk())
        return true;
    context.error ("Could not clone directory " + getFriendlyName());
    return false;
}

std::vector<juce::String> Directory::listChildPaths()
{
    const auto own = getNativeFile();
    std::vector<juce::String> names;
    for (auto& entry : listDirectoryEntries (own))
        names.push_back (entry.name);
    if (! names.empty())
        directoryListing::lastListing = { own.getFullPathName(), juce::Time::getMillisecondCounter() };
    return names;
}

File* Directory::findChild (const juce::String& name)
{
    // The children of a listing made just now need not ask again whether the folder exists.
    const auto own = getNativeFile();
    const auto& last = directoryListing::lastListing;
    if (isPlainFileName (name) && juce::Time::getMillisecondCounter() - last.time < directoryListing::listingValidityMilliseconds && last.folder == own.getFullPathName() && own != juce::File())
        return createFileForPath (juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (last.folder) + name));
    const auto path = getChildNativePath (name);
    return path == juce::File() ? nullptr : createFileForPath (path);
}

void Directory::updateWritePermissions()
{
    const auto now = juce::Time::currentTimeMillis();
    if (lastWritePermissionsTime != 0 && now - lastWritePermissionsTime <= 10000)
        return;
    const auto path = getNativeFile();
    writePermissions.setValue (path.isDirectory() && isWritableLocation (path), true);
    lastWritePermissionsTime = now;
}

//==============================================================================
std::vector<DirectoryEntry> listDirectoryEntries (const juce::File& directory)
{
    std::vector<directoryListing::SortedEntry> entries;
    if (directory == juce::File() || ! directory.isDirectory())
        return {};

    // One pass of the standard iterator: the kind of each entry comes with the listing itself,
    // where the toolkit's two passes (folders, then files) query every entry's status and access
    // rights, four system calls per file of the folder.
    const auto folderPath = juce::File::addTrailingSeparator (directory.getFullPathName());
    std::error_code error;
    for (std::filesystem::directory_iterator it (directory.getFullPathName().toStdString(), error), end; ! error && it != end; it.increment (error))
    {
        const auto name = juce::String (juce::CharPointer_UTF8 (it->path().filename().c_str()));
        // Names starting with '.' are the hidden files of this system.
        if (name.isEmpty() || name.startsWithChar ('.'))
            continue;
        std::error_code kindError;
        if (it->is_directory (kindError))
        {
            if (name.endsWith (".bin"))
                continue;
            entries.emplace_back (DirectoryEntry { name, ! juce::File::createFileWithoutCheckingPath (folderPath + name + "/.content").existsAsFile() });
        }
        else // anything else lists as a file, a dangling link too
        {
            if (name.endsWith (".qel"))
                continue;
            // Joined as text: the toolkit takes a name starting with '~' for a home folder, not a child.
            if (name.endsWith (".bin") && juce::File::createFileWithoutCheckingPath (folderPath + name.dropLastCharacters (4)).existsAsFile())
                continue;
            entries.emplace_back (DirectoryEntry { name, false });
        }
    }
    std::sort (entries.begin(), entries.end());
    // Entries the order cannot tell apart (the same name twice) are listed once.
    entries.erase (std::unique (entries.begin(), entries.end(), [] (const auto& a, const auto& b) { return ! (a < b) && ! (b < a); }), entries.end());
    std::vector<DirectoryEntry> listed;
    listed.reserve (entries.size());
    for (auto& sorted : entries)
        listed.push_back (std::move (sorted.entry));
    return listed;
}

juce::Time getNativeModificationTime (const juce::File& path)
{
    if (path == juce::File())
        return {};
    std::error_code error;
    const auto written = std::filesystem::last_write_time (path.getFullPathName().toStdString(), error);
    if (error)
        return {};
    const auto system = std::chrono::file_clock::to_sys (written);
    return juce::Time ((juce::int64) std::chrono::duration_cast<std::chrono::milliseconds> (system.time_since_epoch()).count());
}

} // namespace vimor

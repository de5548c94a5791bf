// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Directory.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Platform/FilePermissions.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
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
    SortedEntry (DirectoryEntry e, NativeFileKind k) : entry (std::move (e)), rank (rankOf (entry)), lowerName (toLowerCaseText (entry.name)), kind (k)
    {
        const auto* b = reinterpret_cast<const unsigned char*> (entry.name.toRawUTF8());
        while (*b != 0 && *b < 0x80)
            ++b;
        isAscii = *b == 0;
    }

    /** isBeforeInListing. */
    bool operator<(const SortedEntry& other) const
    {
        if (rank != other.rank)
            return rank > other.rank;
        // Code points of ASCII names compare as their bytes do.
        const bool bytes = isAscii && other.isAscii;
        if (const auto c = bytes ? std::strcmp (lowerName.toRawUTF8(), other.lowerName.toRawUTF8()) : lowerName.compare (other.lowerName); c != 0)
            return c < 0;
        return (bytes ? std::strcmp (entry.name.toRawUTF8(), other.entry.name.toRawUTF8()) : entry.name.compare (other.entry.name)) < 0;
    }

    DirectoryEntry entry;
    int rank;
    juce::String lowerName;
    NativeFileKind kind;
    bool isAscii = false;
};

/** The folder this thread listed last, and when (the millisecond counter). */
struct LastListing
{
    juce::String folder;
    /** The folder with a trailing separator, which its children's paths start with. */
    juce::String folderWithSeparator;
    juce::uint32 time = 0;
};
thread_local LastListing lastListing;

/** How long a listing vouches for its folder's existence: the children a listing makes follow
    it at once. */
constexpr juce::uint32 listingValidityMilliseconds = 1000;

/** While a directory refreshes on this thread: the kinds of the entries its listing saw, in
    listing order, for the children it makes right after (a status query per child otherwise). */
struct RefreshScope
{
    explicit RefreshScope (const Directory& d) : directory (d), outer (current) { current = this; }
    ~RefreshScope() { current = outer; }
    RefreshScope (const RefreshScope&) = delete;
    RefreshScope& operator= (const RefreshScope&) = delete;

    /** The kind the listing saw for name, if it listed it. */
    std::optional<NativeFileKind> findKind (const juce::String& name)
    {
        // The children are made in listing order: the entry after the last one found is the
        // usual answer (the listing names each entry once).
        for (size_t tried = 0; tried < kinds.size(); ++tried, next = next + 1 < kinds.size() ? next + 1 : 0)
            if (kinds[next].first == name)
            {
                const auto kind = kinds[next].second;
                next = next + 1 < kinds.size() ? next + 1 : 0;
                return kind;
            }
        return std::nullopt;
    }

    const Directory& directory;
    RefreshScope* const outer;
    std::vector<std::pair<juce::String, NativeFileKind>> kinds;
    size_t next = 0;

    static thread_local RefreshScope* current;
};
thread_local RefreshScope* RefreshScope::current = nullptr;

/** The entries of directory in display order, with the kind each one was seen as. */
std::vector<SortedEntry> listSortedEntries (const juce::File& directory);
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

void Directory::refreshFileInformation (qel::ExecutionContext& context)
{
    const directoryListing::RefreshScope scope (*this);
    // The children made here check their writability from the folder opened once.
    const platform::FolderLookupScope lookups (getNativeFile());
    CompositeFile::refreshFileInformation (context);
}

std::vector<juce::String> Directory::listChildPaths()
{
    const auto own = getNativeFile();
    auto* scope = directoryListing::RefreshScope::current;
    if (scope != nullptr && &scope->directory != this)
        scope = nullptr;
    if (scope != nullptr)
    {
        scope->kinds.clear();
        scope->next = 0;
    }
    std::vector<juce::String> names;
    for (auto& sorted : directoryListing::listSortedEntries (own))
    {
        if (scope != nullptr)
            scope->kinds.emplace_back (sorted.entry.name, sorted.kind);
        names.push_back (std::move (sorted.entry.name));
    }
    if (! names.empty())
        directoryListing::lastListing = { own.getFullPathName(), juce::File::addTrailingSeparator (own.getFullPathName()), juce::Time::getMillisecondCounter() };
    return names;
}

File* Directory::findChild (const juce::String& name)
{
    // The children of a listing made just now need not ask again whether the folder exists.
    const auto own = getNativeFile();
    const auto& last = directoryListing::lastListing;
    if (isPlainFileName (name) && juce::Time::getMillisecondCounter() - last.time < directoryListing::listingValidityMilliseconds && last.folder == own.getFullPathName() && own != juce::File())
    {
        const auto path = juce::File::createFileWithoutCheckingPath (joinedText (last.folderWithSeparator, name));
        // A child of the listing that this refresh made just now is of the kind it saw.
        if (auto* scope = directoryListing::RefreshScope::current; scope != nullptr && &scope->directory == this)
            if (const auto kind = scope->findKind (name))
                return createFileForPath (path, *kind);
        return createFileForPath (path);
    }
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
    std::vector<DirectoryEntry> listed;
    for (auto& sorted : directoryListing::listSortedEntries (directory))
        listed.push_back (std::move (sorted.entry));
    return listed;
}

std::vector<directoryListing::SortedEntry> directoryListing::listSortedEntries (const juce::File& directory)
{
    std::vector<SortedEntry> entries;
    if (directory == juce::File() || ! directory.isDirectory())
        return {};

    // One pass of the system's listing: the kind of each entry comes with the listing itself,
    // where the toolkit's two passes (folders, then files) query every entry's status and access
    // rights, four system calls per file of the folder; and the standard iterator builds and
    // parses a path object per entry, which costs more than the rest of the entry's listing.
    const auto folderPath = juce::File::addTrailingSeparator (directory.getFullPathName());
    platform::listDirectory (directory, [&] (const char* utf8, std::size_t length, platform::ListedEntryKind kind) {
        // Names starting with '.' are the hidden files of this system.
        if (length == 0 || utf8[0] == '.')
            return;
        // An ASCII suffix is the name's last bytes in UTF-8.
        const auto endsWith = [&] (const char* suffix) { return length >= 4 && std::memcmp (utf8 + length - 4, suffix, 4) == 0; };
        if (kind == platform::ListedEntryKind::directory)
        {
            if (endsWith (".bin"))
                return;
            const auto name = textOfBytes (utf8, length);
            entries.emplace_back (DirectoryEntry { name, ! juce::File::createFileWithoutCheckingPath (folderPath + name + "/.content").existsAsFile() }, NativeFileKind::directory);
        }
        else // anything else lists as a file, a dangling link too
        {
            if (endsWith (".qel"))
                return;
            const auto name = textOfBytes (utf8, length);
            // Joined as text: the toolkit takes a name starting with '~' for a home folder, not a child.
            if (endsWith (".bin") && juce::File::createFileWithoutCheckingPath (folderPath + name.dropLastCharacters (4)).existsAsFile())
                return;
            // A dangling link is missing.
            entries.emplace_back (DirectoryEntry { name, false }, kind == platform::ListedEntryKind::other ? NativeFileKind::other : NativeFileKind::missing);
        }
    });
    // Sorted through pointers: the same compares and exchanges as sorting the entries, so the same
    // order, without moving two texts at each exchange.
    std::vector<SortedEntry*> order;
    order.reserve (entries.size());
    for (auto& entry : entries)
        order.push_back (&entry);
    std::sort (order.begin(), order.end(), [] (const SortedEntry* a, const SortedEntry* b) { return *a < *b; });
    // Entries the order cannot tell apart (the same name twice) are listed once.
    order.erase (std::unique (order.begin(), order.end(), [] (const SortedEntry* a, const SortedEntry* b) { return ! (*a < *b) && ! (*b < *a); }), order.end());
    std::vector<SortedEntry> sorted;
    sorted.reserve (order.size());
    for (auto* entry : order)
        sorted.push_back (std::move (*entry));
    return sorted;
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

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform
{
/** Whether the file is a regular file that belongs to the effective user and that neither its group
    nor anyone else may read or write. */
bool isPrivateToOwner (const juce::File& file);

/** What opening a path for reading and writing finds. */
enum class ReadWriteOpening
{
    opened,    ///< a file that opened: write access is granted
    directory, ///< a directory (links followed), which no file opening concerns
    failed     ///< missing, or access denied
};

/** What one status query of a path finds, links followed. */
struct FileStatus
{
    bool exists = false;
    bool isDirectory = false;
    /** The modification time in milliseconds since 1970, truncated toward zero as
        std::filesystem::last_write_time converted to the system clock gives it; 0 when the
        path does not exist. */
    std::int64_t modificationMilliseconds = 0;
    /** The size of a regular file, as std::filesystem::file_size gives it; 0 for anything else. */
    std::uint64_t regularFileSize = 0;
};

/** One status query of path: its kind, modification time and size together. */
FileStatus readFileStatus (const juce::File& path);

/** What opening the path for reading and writing (neither created nor truncated, as an output
    stream opens an existing file) would find, asked without opening it: one status query
    (kept in status, as readFileStatus gives it) and, for anything but a directory, one access
    check for reading and writing by the effective user. An append-only file or a socket, which
    such an opening refuses, is failed. */
ReadWriteOpening checkReadingAndWriting (const juce::File& path, FileStatus& status);

/**
    While it lives, checkReadingAndWriting on this thread looks a direct child of folder up by its
    name from the folder, opened once, instead of walking the whole path for each: a listing asks
    it for every entry of the folder it lists. Scopes nest; a folder that cannot be opened
    changes nothing.
*/
class FolderLookupScope
{
public:
    explicit FolderLookupScope (const juce::File& folder);
    ~FolderLookupScope();
    FolderLookupScope (const FolderLookupScope&) = delete;
    FolderLookupScope& operator= (const FolderLookupScope&) = delete;

    /** The innermost scope of this thread, or null. */
    static FolderLookupScope* getCurrent() noexcept;

    /** The name that path has in the folder when path is a direct child of it (a name, not "."
        or ".."), else null; the name points into path's own text. */
    const char* findChildName (const char* path) const noexcept;

    /** The open folder, or -1. */
    int getHandle() const noexcept { return handle; }

private:
    int handle = -1;
    /** The folder's path with a trailing separator. */
    std::string prefix;
    FolderLookupScope* const outer;
};

/** What one entry of a directory listing is, links followed. */
enum class ListedEntryKind
{
    missing,   ///< a link leading nowhere, or an entry whose status cannot be read
    directory, ///< a directory
    other      ///< anything else that exists: a file, a device, a pipe
};

/** Calls visit with the name (UTF-8, not terminated by the view) and kind of each entry of
    directory but "." and "..", in the order the system lists them; the listing stops at the first
    error. The kind comes with the listing itself: a status query is made only for links and for
    entries whose kind the file system does not report, as std::filesystem::directory_iterator's
    entries do. False when the directory cannot be opened. */
bool listDirectory (const juce::File& directory, const std::function<void (const char* name, std::size_t length, ListedEntryKind kind)>& visit);

/** Creates the directory (with its parents) when missing and lets only the effective user read, write
    and enter it; false when it is not such a directory afterwards. */
bool makePrivateDirectory (const juce::File& directory);

} // namespace platform

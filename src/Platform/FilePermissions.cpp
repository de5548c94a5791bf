// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FilePermissions.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
// Answers questions about files with direct system calls: owner and access rights, kind, size and
// time, and the entries of a folder. Both status queries pass through one conversion, so they fill
// FileStatus by the same rules. A FolderLookupScope alive on the thread lends its open folder to
// checkReadingAndWriting, which then looks up direct children by name alone. The scopes form a
// stack for each thread and must end in the reverse order of their creation, on the thread that
// made them.
bool isPrivateToOwner (const juce::File& file)
{
    struct stat info;
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;
    constexpr auto othersReadOrWrite = S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    // Execute bits are not looked at: mode 0711 passes, 0640 does not.
    return info.st_uid == ::geteuid() && (info.st_mode & othersReadOrWrite) == 0;
}

namespace
{
/** The status of an existing entry of that mode, size and modification time. */
FileStatus statusOf (unsigned int mode, std::uint64_t size, std::int64_t seconds, std::int64_t nanoseconds)
{
    FileStatus status;
    status.exists = true;
    status.isDirectory = S_ISDIR (mode);
    status.regularFileSize = S_ISREG (mode) ? size : 0;
    const auto since = std::chrono::seconds (seconds) + std::chrono::nanoseconds (nanoseconds);
    // The cast drops the fraction toward zero: -1 s plus 998500000 ns is -1.5 ms and gives -1,
    // where rounding down would give -2.
    status.modificationMilliseconds = (std::int64_t) std::chrono::duration_cast<std::chrono::milliseconds> (since).count();
    return status;
}
} // namespace

FileStatus readFileStatus (const juce::File& path)
{
    struct stat info;
    if (path == juce::File() || ::stat (path.getFullPathName().toRawUTF8(), &info) != 0)
        return {};
    // st_size is signed; a negative value becomes 0 here instead of a huge unsigned size.
    return statusOf (info.st_mode, info.st_size > 0 ? (std::uint64_t) info.st_size : 0, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

ReadWriteOpening checkReadingAndWriting (const juce::File& path, FileStatus& status)
{
    status = {};
    if (path == juce::File())
        return ReadWriteOpening::failed;
    // name, and the child name that may replace it, point into this string, so it has to live
    // until the last system call below.
    const auto fullPath = path.getFullPathName();
    const auto* name = fullPath.toRawUTF8();
    int folder = AT_FDCWD;
    if (const auto* scope = FolderLookupScope::getCurrent())
        if (const auto* child = scope->findChildName (name))
        {
            // Handle and name change together, since the short name means the right file only
            // relative to that folder.
            folder = scope->getHandle();
            name = child;
        }
    struct statx info;
    if (::statx (folder, name, 0, STATX_TYPE | STATX_MTIME | STATX_SIZE, &info) != 0)
        return ReadWriteOpening::failed;
    status = statusOf (info.stx_mode, info.stx_size, info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    if (status.isDirectory)
        return ReadWriteOpening::directory;
    // An opening for writing refuses these whatever the access rights say.
    if (S_ISSOCK (info.stx_mode) || ((info.stx_attributes_mask & STATX_ATTR_APPEND) != 0 && (info.stx_attributes & STATX_ATTR_APPEND) != 0))
        return ReadWriteOpening::failed;
    // AT_EACCESS checks with the effective user and group, as a real opening does; without it the
    // real ids would count.
    return ::faccessat (folder, name, R_OK | W_OK, AT_EACCESS) == 0 ? ReadWriteOpening::opened : ReadWriteOpening::failed;
}

namespace
{
thread_local FolderLookupScope* currentFolderLookup = nullptr;
} // namespace

FolderLookupScope::FolderLookupScope (const juce::File& folder) : outer (currentFolderLookup)
{
    // The scope becomes current before its folder is opened. If that fails, the handle stays -1
    // and lookups use full paths; they do not fall back to the outer scope.
    currentFolderLookup = this;
    if (folder == juce::File())
        return;
    const auto path = folder.getFullPathName();
    // O_PATH gives a handle that serves for lookups only, so the folder itself need not be
    // readable.
    handle = ::open (path.toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    prefix = juce::File::addTrailingSeparator (path).toRawUTF8();
}

FolderLookupScope::~FolderLookupScope()
{
    if (handle >= 0)
        ::close (handle);
    currentFolderLookup = outer;
}

FolderLookupScope* FolderLookupScope::getCurrent() noexcept
{
    return currentFolderLookup;
}

const char* FolderLookupScope::findChildName (const char* path) const noexcept
{
    if (handle < 0 || std::strncmp (path, prefix.c_str(), prefix.size()) != 0)
        return nullptr;
    const auto* name = path + prefix.size();
    // With the prefix "/a/b/", "/a/b/c" gives "c", while "/a/b/c/d" and "/a/b/" give null. The
    // prefix's trailing separator keeps "/a/bc" out.
    if (*name == 0 || std::strchr (name, '/') != nullptr || std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0)
        return nullptr;
    return name;
}

bool listDirectory (const juce::File& directory, const std::function<void (const char*, std::size_t, ListedEntryKind)>& visit)
{
    if (directory == juce::File())
        return false;
    auto* listing = ::opendir (directory.getFullPathName().toRawUTF8());
    if (listing == nullptr)
        return false;
    // This descriptor belongs to the listing and is closed by closedir, so it must not be closed
    // separately.
    const int folder = ::dirfd (listing);
    while (const auto* entry = ::readdir (listing))
    {
        const auto* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        auto kind = entry->d_type == DT_DIR ? ListedEntryKind::directory : ListedEntryKind::other;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
        {
            struct stat info;
            kind = ::fstatat (folder, name, &info, 0) != 0 ? ListedEntryKind::missing
                   : S_ISDIR (info.st_mode)                ? ListedEntryKind::directory
                                                           : ListedEntryKind::other;
        }
        // The name lies in readdir's own buffer, which the next read may overwrite; a visitor that
        // keeps it must copy it.
        visit (name, std::strlen (name), kind);
    }
    ::closedir (listing);
    return true;
}

bool makePrivateDirectory (const juce::File& directory)
{
    if (! directory.isDirectory() && ! directory.createDirectory().wasOk())
        return false;
    const auto path = directory.getFullPathName().toRawUTF8();
    struct stat info;
    if (::stat (path, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // A folder that is already exactly 0700 is left alone; any other mode, such as 0755 from a
    // fresh creation, is narrowed.
    return (info.st_mode & 0777) == S_IRWXU || ::chmod (path, S_IRWXU) == 0;
}

} // namespace platform

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/Trash.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace trashHelpers
{
/** The home trash folder. */
juce::String getHomeTrash()
{
    // Only an absolute path counts. A relative or empty XDG_DATA_HOME falls through to HOME, so
    // the result does not depend on the working directory.
    const auto* dataHome = std::getenv ("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return juce::String::fromUTF8 (dataHome) + "/Trash";
    const auto* home = std::getenv ("HOME");
    const auto base = home != nullptr && home[0] == '/' ? juce::String::fromUTF8 (home)
                                                        : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    return base + "/.local/share/Trash";
}

/** Makes one folder when missing; true when it is a real directory (not a link) afterwards. */
bool makeDirectory (const juce::String& path, bool ownedByUser)
{
    // EEXIST is not a failure yet: the lstat below decides whether what is there can be used.
    if (::mkdir (path.toRawUTF8(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    // lstat does not follow links, so a symbolic link to a folder is refused. With ownedByUser, so
    // is a folder that belongs to another user.
    return ::lstat (path.toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode) && (! ownedByUser || info.st_uid == ::getuid());
}

/** Makes a trash folder and its "files" and "info" folders when missing. */
bool makeTrash (const juce::String& trash, bool ownedByUser)
{
    // Parents such as ~/.local/share may be missing, and mkdir makes one level only.
    if (! juce::File (trash).getParentDirectory().createDirectory().wasOk())
        return false;
    return makeDirectory (trash, ownedByUser) && makeDirectory (trash + "/files", ownedByUser) && makeDirectory (trash + "/info", ownedByUser);
}

/** The top folder of the mount holding path (whose device is device). */
juce::String getMountTop (const juce::String& path, dev_t device)
{
    // Climbs while the parent is on the same device. For /media/usb/a/b.txt with a file system
    // mounted at /media/usb, it goes from /media/usb/a to /media/usb and stops there, because
    // /media has another device.
    auto top = juce::File (path).getParentDirectory();
    for (;;)
    {
        const auto parent = top.getParentDirectory();
        struct stat info;
        // The root folder is its own parent, which ends the loop; a failed stat ends it too.
        if (parent == top || ::stat (parent.getFullPathName().toRawUTF8(), &info) != 0 || info.st_dev != device)
            return top.getFullPathName();
        top = parent;
    }
}

/** Path percent-encoded as a URL path: everything but unreserved characters and '/' is escaped. */
juce::String percentEncode (const juce::String& path)
{
    juce::String result;
    for (const char* c = path.toRawUTF8(); *c != 0; ++c)
    {
        // Works on UTF-8 bytes, unsigned so that those above 127 do not turn negative and give
        // more than two hex digits. A space becomes %20 and é becomes %C3%A9.
        const auto byte = static_cast<unsigned char> (*c);
        const bool alphanumeric = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (alphanumeric || byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~')
            result << static_cast<char> (byte);
        else
            result << "%" << juce::String::toHexString (static_cast<int> (byte)).paddedLeft ('0', 2).toUpperCase();
    }
    return result;
}

/** The ".trashinfo" text of path deleted now. */
juce::String makeInfo (const juce::String& path)
{
    const auto now = std::time (nullptr);
    std::tm local {};
    ::localtime_r (&now, &local);
    char date[32];
    std::strftime (date, sizeof (date), "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + percentEncode (path) + "\nDeletionDate=" + juce::String (date) + "\n";
}

/** Writes all of text to the descriptor. */
bool writeAll (int descriptor, const juce::String& text)
{
    const auto* data = text.toRawUTF8();
    auto remaining = text.getNumBytesAsUTF8();
    while (remaining > 0)
    {
        const auto written = ::write (descriptor, data, remaining);
        // An interrupted write is repeated. A short one advances data, and the loop goes on with
        // the rest.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        remaining -= static_cast<size_t> (written);
    }
    return true;
}

/** Moves path into trash under a free name, its info file reserved first. */
bool moveInto (const juce::String& trash, const juce::String& path)
{
    const auto name = juce::File (path).getFileName();
    const auto info = makeInfo (path);
    for (int number = 1; number < 100000; ++number)
    {
        const auto candidate = number == 1 ? name : name + "." + juce::String (number);
        const auto infoPath = trash + "/info/" + candidate + ".trashinfo";
        // O_EXCL turns creating the info file into the reservation: when two processes try the
        // same candidate, one succeeds and the other gets EEXIST and takes the next number.
        const auto descriptor = ::open (infoPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0)
        {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const auto target = trash + "/files/" + candidate;
        struct stat existing;
        // An entry in "files" can exist without an info file. rename would replace an existing
        // file, so such a candidate is given up.
        const bool taken = ::lstat (target.toRawUTF8(), &existing) == 0;
        const bool written = ! taken && writeAll (descriptor, info);
        const bool closed = ::close (descriptor) == 0;
        // The item moves last, once its record is fully written and closed. If a step fails, the
        // info file is removed again, so no record stays for an item that did not arrive.
        if (! taken && written && closed && ::rename (path.toRawUTF8(), target.toRawUTF8()) == 0)
            return true;
        ::unlink (infoPath.toRawUTF8());
        // Only a taken name is worth another number; a failed write or rename would most likely
        // fail again.
        if (! taken)
            return false;
    }
    return false;
}
} // namespace trashHelpers

bool moveToTrash (const juce::File& item)
{
    const auto path = item.getFullPathName();
    struct stat itemInfo;
    // lstat looks at the link itself, so a symbolic link whose target is gone can still be moved.
    if (item.getFileName().isEmpty() || ::lstat (path.toRawUTF8(), &itemInfo) != 0)
        return false;

    const auto homeTrash = trashHelpers::getHomeTrash();
    struct stat trashInfo;
    // rename works only within one file system, so the home trash is used only when its device
    // equals the item's. makeTrash runs first because stat needs the folder to exist.
    if (trashHelpers::makeTrash (homeTrash, false) && ::stat (homeTrash.toRawUTF8(), &trashInfo) == 0 && trashInfo.st_dev == itemInfo.st_dev)
        return trashHelpers::moveInto (homeTrash, path);

    // The top of the item's own mount is on the item's device, so rename can work there. Other
    // users may be able to write to that folder, hence the ownership check.
    const auto mountTrash = trashHelpers::getMountTop (path, itemInfo.st_dev) + "/.Trash-" + juce::String (static_cast<juce::int64> (::getuid()));
    return trashHelpers::makeTrash (mountTrash, true) && trashHelpers::moveInto (mountTrash, path);
}

} // namespace platform

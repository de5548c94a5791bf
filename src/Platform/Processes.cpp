// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/Processes.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
// Finds and ends processes through /proc, where a numeric directory name is a process id, the
// directory's owner is the user and its exe link leads to the executable. The search checks
// ownership before the name, and terminateProcess checks ownership again before killing. The limit
// counts numeric entries, including those of other users.
constexpr int maxProcesses = 1024;

juce::String readExecutableName (const juce::String& procEntry)
{
    char buffer[4096];
    const auto link = procEntry + "/exe";
    // readlink does not terminate the text, so one byte is kept free for the zero added below.
    const ssize_t n = readlink (link.toRawUTF8(), buffer, sizeof (buffer) - 1);
    if (n <= 0)
        return {};
    buffer[n] = 0;
    juce::String path (juce::CharPointer_UTF8 (buffer), (size_t) n);
    // An executable replaced on disk reads "path (deleted)".
    if (path.endsWith (" (deleted)"))
        path = path.dropLastCharacters (10);
    // With the suffix gone, "/opt/app/tool (deleted)" gives "tool".
    return path.fromLastOccurrenceOf ("/", false, false);
}

bool isOwnedByCurrentUser (int processId)
{
    struct stat info
    {
    };
    const auto path = "/proc/" + juce::String (processId);
    // A failed stat, as for a process that has just ended, counts as not owned.
    return stat (path.toRawUTF8(), &info) == 0 && info.st_uid == getuid();
}
} // namespace

juce::String getCurrentExecutableName()
{
    const auto name = readExecutableName ("/proc/self");
    return name.isEmpty() ? juce::String ("<unknown>") : name.substring (0, 260);
}

int getCurrentProcessId() noexcept
{
    return (int) getpid();
}

std::set<int> findProcessesOfCurrentUserNamed (const juce::String& name)
{
    std::set<int> result;
    int looked = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "*", juce::File::findDirectories))
    {
        const auto fileName = entry.getFile().getFileName();
        if (! fileName.containsOnly ("0123456789"))
            continue;
        if (++looked > maxProcesses)
            break;
        const int processId = fileName.getIntValue();
        if (processId == 0 || ! isOwnedByCurrentUser (processId))
            continue;
        if (readExecutableName (entry.getFile().getFullPathName()) == name)
            result.insert (processId);
    }
    return result;
}

bool terminateProcess (int processId)
{
    // kill takes 0 and negative numbers as process groups, so only positive ids may reach it.
    if (processId <= 0 || ! isOwnedByCurrentUser (processId))
        return false;
    return kill ((pid_t) processId, SIGKILL) == 0;
}

} // namespace platform

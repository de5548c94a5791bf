// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/NetworkSockets.h"

#include <cerrno>
#include <memory>
#include <new>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace platform
{
// Wraps the socket calls for callers that hold raw handles, blocking only in the two poll-based
// waits, where the caller picks the timeout. Calls interrupted by a signal are repeated, and a
// socket that is merely not ready is told apart from a broken link. The usual order is to wait,
// then read, since the read tells data from a close or an error. No state is kept between calls.
int sendWithoutWaiting (int socketHandle, const void* data, int numBytes) noexcept
{
    if (socketHandle < 0)
        return -1;
    for (;;)
    {
        const auto sent = ::send (socketHandle, data, (size_t) numBytes, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return (int) sent;
        if (errno == EINTR)
            continue;
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

namespace
{
// Shared by the read and the peek, which differ only in flags. recv's 0 for a closed peer passes
// through, so nothing waiting needs its own value, -1. A maxBytes of 0 can also give 0, which
// looks like a close.
int receive (int socketHandle, void* buffer, int maxBytes, int flags) noexcept
{
    if (socketHandle < 0)
        return -2;
    for (;;)
    {
        const auto received = ::recv (socketHandle, buffer, (size_t) maxBytes, MSG_DONTWAIT | flags);
        if (received >= 0)
            return (int) received;
        if (errno == EINTR)
            continue;
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : -2;
    }
}
} // namespace

int receiveWithoutWaiting (int socketHandle, void* buffer, int maxBytes) noexcept
{
    return receive (socketHandle, buffer, maxBytes, 0);
}

int peekWithoutWaiting (int socketHandle, void* buffer, int maxBytes) noexcept
{
    return receive (socketHandle, buffer, maxBytes, MSG_PEEK);
}

int getPeerPort (int socketHandle) noexcept
{
    // Large enough for either address family. The port is stored in network byte order: bytes 0x1F
    // 0x90 become 8080.
    sockaddr_storage address {};
    socklen_t length = sizeof (address);
    if (socketHandle < 0 || ::getpeername (socketHandle, reinterpret_cast<sockaddr*> (&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET)
        return ntohs (reinterpret_cast<const sockaddr_in*> (&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs (reinterpret_cast<const sockaddr_in6*> (&address)->sin6_port);
    return -1;
}

int waitForSocket (int socketHandle, bool forWriting, int timeoutMs) noexcept
{
    if (socketHandle < 0)
        return -1;
    // POLLIN is requested even when waiting to write, so incoming data can end the wait with
    // socketReadable alone.
    pollfd entry { socketHandle, (short) (POLLIN | (forWriting ? POLLOUT : 0)), 0 };
    for (;;)
    {
        const auto result = ::poll (&entry, 1, timeoutMs);
        if (result >= 0)
            break;
        if (errno != EINTR)
            return -1;
    }
    // poll reports a handle that is not open here, not through its return value.
    if ((entry.revents & POLLNVAL) != 0)
        return -1;
    int readiness = 0;
    // A hang-up or an error shows as readable: the read that follows tells which.
    if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        readiness |= socketReadable;
    if ((entry.revents & POLLOUT) != 0)
        readiness |= socketWritable;
    return readiness;
}

int waitForReadableSockets (const int* socketHandles, bool* readable, int count, int timeoutMs) noexcept
{
    if (count <= 0)
        return 0;
    // An exception leaving this noexcept function would end the process, so a failed allocation
    // has to come back as null.
    std::unique_ptr<pollfd[]> entries (new (std::nothrow) pollfd[(size_t) count]);
    if (entries == nullptr)
        return -1;
    // poll ignores a negative handle and leaves its revents at 0, so that entry comes out as not
    // readable.
    for (int i = 0; i < count; ++i)
        entries[i] = { socketHandles[i], POLLIN, 0 };
    for (;;)
    {
        const auto result = ::poll (entries.get(), (nfds_t) count, timeoutMs);
        if (result >= 0)
            break;
        if (errno != EINTR)
            return -1;
    }
    int numReadable = 0;
    for (int i = 0; i < count; ++i)
    {
        // Hang-ups and errors arrive without being requested, so anything nonzero counts. The
        // array is written only after poll succeeds.
        readable[i] = entries[i].revents != 0;
        numReadable += readable[i] ? 1 : 0;
    }
    return numReadable;
}

} // namespace platform

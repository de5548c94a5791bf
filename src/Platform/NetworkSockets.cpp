// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/NetworkSockets.h"

#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace platform
{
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

int receiveWithoutWaiting (int socketHandle, void* buffer, int maxBytes) noexcept
{
    if (socketHandle < 0)
        return -2;
    for (;;)
    {
        const auto received = ::recv (socketHandle, buffer, (size_t) maxBytes, MSG_DONTWAIT);
        if (received >= 0)
            return (int) received;
        if (errno == EINTR)
            continue;
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : -2;
    }
}

int getPeerPort (int socketHandle) noexcept
{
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
    pollfd entry { socketHandle, (short) (POLLIN | (forWriting ? POLLOUT : 0)), 0 };
    for (;;)
    {
        const auto result = ::poll (&entry, 1, timeoutMs);
        if (result >= 0)
            break;
        if (errno != EINTR)
            return -1;
    }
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

} // namespace platform

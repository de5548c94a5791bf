// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace platform
{
/**
    Writes what the connected stream socket takes now, without waiting and without the broken-pipe
    signal a closed peer would otherwise raise: the number of bytes written (0 when the socket's
    buffer is full), or -1 when the link is broken.
*/
int sendWithoutWaiting (int socketHandle, const void* data, int numBytes) noexcept;

/**
    Reads what the stream socket holds now, without waiting: the number of bytes read, 0 when the
    peer closed the link, -1 when nothing is waiting and -2 when the link is broken.
*/
int receiveWithoutWaiting (int socketHandle, void* buffer, int maxBytes) noexcept;

/** What receiveWithoutWaiting would read, left in the socket for the next read. */
int peekWithoutWaiting (int socketHandle, void* buffer, int maxBytes) noexcept;

/** The remote port of a connected socket; -1 when it has none. */
int getPeerPort (int socketHandle) noexcept;

/** What waitForSocket found: the socket has bytes to read (or the peer closed), or room to write. */
enum SocketReadiness
{
    socketReadable = 1,
    socketWritable = 2
};

/**
    Waits up to timeoutMs (0: not at all) until the socket is readable or, when asked, writable:
    a combination of SocketReadiness flags, 0 when neither came in time, -1 on an error.
*/
int waitForSocket (int socketHandle, bool forWriting, int timeoutMs) noexcept;

/**
    Waits up to timeoutMs (0: not at all) until at least one of count sockets is readable (it has
    bytes, or the peer closed, or the link broke: the read that follows tells which), and sets
    readable[i] for each socket accordingly. Gives the number of readable sockets, 0 when none
    became readable in time, -1 when the wait itself failed.
*/
int waitForReadableSockets (const int* socketHandles, bool* readable, int count, int timeoutMs) noexcept;

} // namespace platform

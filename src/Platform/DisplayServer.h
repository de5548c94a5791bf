// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
/** One output of an X screen as RandR reports it. */
struct DisplayOutputDescription
{
    /** The server's identifier of the output. */
    uint64_t id = 0;
    /** The output's name, for example "HDMI-1" (or "screen" under Xvfb). */
    std::string name;
    /** A monitor is connected. */
    bool connected = false;
    /** A CRTC drives the output: it shows part of the screen. */
    bool driven = false;
    /** Position of the CRTC on the screen. */
    int32_t x = 0, y = 0;
    /** Size of the CRTC's area. */
    uint64_t width = 0, height = 0;
    /** Refresh rate of the CRTC's mode in Hz; 0 when the mode has no timings. */
    float refreshRate = 0.0f;
};

/** One X screen: its renderer, its RandR provider and its outputs. */
struct DisplayScreenDescription
{
    /** The screen number. */
    int screen = 0;
    /** The OpenGL renderer's device string, empty when it cannot be queried. */
    std::string rendererName;
    /** The name of the screen's first RandR provider, empty when there is none. */
    std::string providerName;
    /** The renderer's video memory in bytes; 0 when unknown. */
    uint64_t videoMemory = 0;
    /** The renderer shares system memory (no dedicated video memory). */
    bool unifiedMemory = false;
    /** The RandR outputs, in server order. */
    std::vector<DisplayOutputDescription> outputs;
};

/**
    A connection of its own to an X server, describing its screens and outputs through RandR and
    the OpenGL renderer through GLX_MESA_query_renderer.

    The connection is only used from the thread that opened it. Nothing here changes the server.
*/
class DisplayServerConnection
{
public:
    DisplayServerConnection();
    ~DisplayServerConnection();
    DisplayServerConnection (const DisplayServerConnection&) = delete;
    DisplayServerConnection& operator= (const DisplayServerConnection&) = delete;

    /** Connects to the named display, or to $DISPLAY when the name is empty; false when no
        display is named or no server answers (a refused connection is retried a few times). */
    bool open (const std::string& displayName);
    /** Closes the connection; nothing when closed. */
    void close();
    /** Whether a connection is open. */
    bool isOpen() const noexcept;

    /** Describes every screen; empty when closed. */
    std::vector<DisplayScreenDescription> describeScreens();

    /** Reads an output's "EDID" property: false, bytes untouched, when it has none or the
        property is not an 8-bit list of at most maxBytes bytes. */
    bool readOutputEdid (uint64_t outputId, std::vector<uint8_t>& bytes, size_t maxBytes = 32768);

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation;
};

/** The machine's total memory (MemTotal of /proc/meminfo) in bytes; 0 when unreadable. */
uint64_t getTotalSystemMemory();

} // namespace platform

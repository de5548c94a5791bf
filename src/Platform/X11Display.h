// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Platform/GLConfiguration.h"

#include <memory>
#include <string>

namespace platform
{
/**
    A connection to an X server shared by the windows and GLX contexts of one graphics device:
    frame-buffer configurations, the window-system extensions, the refresh rate of the outputs
    and the suspension of the screen saver.

    @code
    platform::X11Display display;
    std::string error;
    if (! display.open ("", error))      // $DISPLAY
        return fail (error);
    void* config = display.chooseFramebufferConfig ({ .depthBits = 24 });
    @endcode

    Every operation may be called from any thread (Xlib is thread-safe); the connection itself
    is opened and closed by the thread that owns the device.
*/
class X11Display
{
public:
    X11Display();
    /** Closes the connection. */
    ~X11Display();
    X11Display (const X11Display&) = delete;
    X11Display& operator= (const X11Display&) = delete;

    /** Connects to the named display, or to $DISPLAY when the name is empty. False, with the
        reason in error, when no display is named, no server answers or it offers no GLX 1.3. */
    bool open (const std::string& displayName, std::string& error);
    /** Closes the connection (resuming a screen saver it suspended); nothing when closed. */
    void close();
    /** Whether a connection is open. */
    bool isOpen() const noexcept;

    /** The Xlib connection (a Display*), or null when closed. */
    void* getNativeDisplay() const noexcept;
    /** The default screen's number. */
    int getScreen() const noexcept;
    /** The root window of the default screen. */
    std::uint64_t getRootWindow() const noexcept;
    /** The first event code of RandR (its screen-change event is this plus 0); -1 without RandR. */
    int getRandrEventBase() const noexcept;

    /** Whether the screen's GLX extension string lists the name (a whole word). */
    bool hasGLXExtension (const char* name) const;

    /** The frame-buffer configuration (a GLXFBConfig) matching the request best, preferring one
        that pbuffers can also use; null when none matches. The swap method is asked for only
        where GLX_OML_swap_method is offered, and given up when no configuration has it.
        Configurations stay valid while the connection is open. */
    void* chooseFramebufferConfig (const FramebufferRequest& request) const;
    /** The eleven values of a configuration; zeros for null. */
    FramebufferDescription describeFramebufferConfig (void* config) const;

    /** The refresh rate in Hz of the output showing the desktop point, or of the first driven
        output when none shows it; 0 when RandR reports none. */
    double getRefreshRateAt (int x, int y) const;

    /** Counts a window that keeps the screen saver and display power-off away: the first one
        suspends both (the server resumes them when the connection closes at the latest). */
    void suspendScreenSaver();
    /** Uncounts such a window; the last one resumes the screen saver. */
    void resumeScreenSaver();

    /** Sends buffered requests to the server. */
    void flush();

    /** Called with the display's name on the thread whose request found the connection to an X
        server broken; Xlib ends the process with exit code 1 when it returns. */
    using ConnectionLossHandler = void (*) (const char* displayName);
    /** Makes handler the process's handler of broken X connections (every connection's, JUCE's
        too), replacing the one in place; JUCE installs its own when its desktop first starts. */
    static void setConnectionLossHandler (ConnectionLossHandler handler) noexcept;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation;
};

} // namespace platform

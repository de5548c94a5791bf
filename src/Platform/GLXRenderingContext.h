// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Platform/GLConfiguration.h"

#include <cstdint>
#include <string>

namespace platform
{
class X11Display;

/**
    An OpenGL context made through GLX_ARB_create_context on a frame-buffer configuration of an
    X11Display, optionally with a 1×1 pbuffer of that configuration to draw into when no window
    is at hand.

    @code
    platform::GLXRenderingContext context (display);
    if (! context.create (config, root.getHandle(), { .debug = true }, true, error))
        return fail (error);
    int errorCode = 0;
    if (context.makeCurrent (0, errorCode))   // on its pbuffer
        draw();
    @endcode

    A failed request never ends the process: X errors are caught and reported as results.
*/
class GLXRenderingContext
{
public:
    /** A context to be made on display (which must outlive it). */
    explicit GLXRenderingContext (X11Display& display) noexcept;
    /** Destroys the context and its pbuffer. */
    ~GLXRenderingContext();
    GLXRenderingContext (const GLXRenderingContext&) = delete;
    GLXRenderingContext& operator= (const GLXRenderingContext&) = delete;

    /** Makes the context on config, sharing objects with shareContext (a GLXContext, may be
        null), and a 1×1 pbuffer when withPbuffer. A refused debug flag is dropped (isDebug tells).
        False, with the reason in error and nothing made, when the display is closed, the server
        lacks GLX_ARB_create_context, or the server refuses the context or the pbuffer. */
    bool create (void* config, void* shareContext, const GLContextRequest& request, bool withPbuffer, std::string& error);
    /** Destroys the context and the pbuffer; nothing when none. Must not be current anywhere. */
    void destroy();

    /** The GLXContext, or null. */
    void* getHandle() const noexcept { return context; }
    /** The pbuffer's GLX id, or 0. */
    std::uint64_t getPbuffer() const noexcept { return pbuffer; }
    /** Whether the context was made with the debug flag. */
    bool isDebug() const noexcept { return debug; }

    /** Makes the context current on the calling thread, drawing into and reading from drawable
        (a GLX window id), or into its pbuffer when drawable is 0. On failure errorCode receives
        the X error code, or -1 when GLX refused without one. */
    bool makeCurrent (std::uint64_t drawable, int& errorCode);

    /** Releases the calling thread's current GLX context on display; same error reporting. */
    static bool releaseCurrent (X11Display& display, int& errorCode);
    /** The calling thread's current GLX binding (all zero when no GLX context is current). */
    static GLCurrentBinding getCurrentBinding();
    /** Whether the GLX extension string of a connection's default screen (a Display*) lists
        the name; false for null. */
    static bool displayHasExtension (void* display, const char* name);
    /** Makes a binding current again (releasing the current GLX context for a binding without
        context); false when GLX refuses. */
    static bool restoreBinding (const GLCurrentBinding& binding);

private:
    X11Display& display;
    void* context = nullptr;
    std::uint64_t pbuffer = 0;
    bool debug = false;
};

} // namespace platform

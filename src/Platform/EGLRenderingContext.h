// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Platform/GLConfiguration.h"

#include <string>

namespace platform
{
/**
    The headless EGL display of the process (Mesa's surfaceless platform): OpenGL contexts that
    draw only into frame buffer objects, with no window and no X server.

    The display is initialised once and stays initialised for the life of the process (EGL
    displays are shared by everyone in it, so terminating one would pull it from under others).
*/
class EGLHeadlessDisplay
{
public:
    /** The process's headless display (an EGLDisplay), initialised on first use; null, with the
        reason in error, when EGL offers no surfaceless OpenGL display. Any thread. */
    static void* get (std::string& error);
    /** Whether the display's extension string lists the name (a whole word). */
    static bool hasExtension (const char* name);
};

/**
    An OpenGL context on the headless EGL display, made current without any surface.

    @code
    platform::EGLRenderingContext context;
    if (context.create (root.getHandle(), {}, error) && context.makeCurrent (errorCode))
        drawIntoFramebufferObjects();
    @endcode
*/
class EGLRenderingContext
{
public:
    EGLRenderingContext() = default;
    /** Destroys the context. */
    ~EGLRenderingContext();
    EGLRenderingContext (const EGLRenderingContext&) = delete;
    EGLRenderingContext& operator= (const EGLRenderingContext&) = delete;

    /** Makes the context, sharing objects with shareContext (an EGLContext, may be null). A
        refused debug flag is dropped (isDebug tells). False, with the reason in error, when the
        display lacks EGL_KHR_create_context, EGL_KHR_no_config_context or
        EGL_KHR_surfaceless_context, or refuses the context. */
    bool create (void* shareContext, const GLContextRequest& request, std::string& error);
    /** Destroys the context; nothing when none. Must not be current anywhere. */
    void destroy();

    /** The EGLContext, or null. */
    void* getHandle() const noexcept { return context; }
    /** Whether the context was made with the debug flag. */
    bool isDebug() const noexcept { return debug; }

    /** Makes the context current on the calling thread without surfaces; on failure errorCode
        receives eglGetError's code. */
    bool makeCurrent (int& errorCode);

    /** Releases the calling thread's current OpenGL context on the headless display. */
    static bool releaseCurrent (int& errorCode);
    /** The calling thread's current EGL OpenGL binding (all zero when none). */
    static GLCurrentBinding getCurrentBinding();
    /** Whether the extension string of an EGL display (an EGLDisplay) lists the name; false for
        null. */
    static bool displayHasExtension (void* display, const char* name);
    /** Makes a binding current again (releasing the current OpenGL context for a binding without
        context); false when EGL refuses. */
    static bool restoreBinding (const GLCurrentBinding& binding);

private:
    void* display = nullptr;
    void* context = nullptr;
    bool debug = false;
};

} // namespace platform

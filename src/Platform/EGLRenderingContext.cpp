// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/EGLRenderingContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace platform
{
namespace
{
// Makes and binds desktop OpenGL contexts that need no surface, all on one process-wide EGL
// display. The first request for that display initialises it under a once flag, and the outcome, a
// display or an error text, answers the later requests too. create() checks the display's
// extension string by whole words, then stores the context, its display and the debug flag
// together for makeCurrent() and destroy(). Reading, releasing and restoring a thread's binding
// need no object, so a caller can save what is current, switch to another context and put the old
// binding back.
bool eglListsWord (const char* list, const char* word)
{
    // An empty word has to be refused: strstr finds it at once, and a step of length 0 would never
    // move the search on.
    if (list == nullptr || word == nullptr || *word == 0)
        return false;
    const size_t length = std::strlen (word);
    // A hit counts only between spaces or the ends of the list: "EGL_KHR_image" is passed over
    // inside "EGL_KHR_image_base" because '_' follows it. Names hold no spaces, so stepping a
    // whole length cannot skip a valid hit.
    for (const char* p = list; (p = std::strstr (p, word)) != nullptr; p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
            return true;
    return false;
}

struct HeadlessDisplayState
{
    std::once_flag once;
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string error;
};

HeadlessDisplayState& headlessState()
{
    static HeadlessDisplayState state;
    return state;
}
} // namespace

void* EGLHeadlessDisplay::get (std::string& error)
{
    auto& state = headlessState();
    // Threads that arrive during the first call wait for it to finish. A failure is final as well:
    // the lambda returns normally, which sets the flag, so later calls repeat the stored error
    // without trying again.
    std::call_once (state.once, [&state] {
        auto getPlatformDisplay = (PFNEGLGETPLATFORMDISPLAYEXTPROC) eglGetProcAddress ("eglGetPlatformDisplayEXT");
        EGLDisplay display = EGL_NO_DISPLAY;
        if (getPlatformDisplay != nullptr)
            display = getPlatformDisplay (EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY)
        {
            state.error = "EGL offers no surfaceless display";
            return;
        }
        EGLint major = 0, minor = 0;
        if (! eglInitialize (display, &major, &minor))
        {
            state.error = "eglInitialize failed on the surfaceless display";
            return;
        }
        // Stored only after eglInitialize succeeded, so a display other than EGL_NO_DISPLAY is
        // also an initialised one.
        state.display = display;
    });
    if (state.display == EGL_NO_DISPLAY)
        error = state.error;
    return state.display;
}

bool EGLHeadlessDisplay::hasExtension (const char* name)
{
    std::string error;
    return EGLRenderingContext::displayHasExtension (get (error), name);
}

EGLRenderingContext::~EGLRenderingContext()
{
    destroy();
}

bool EGLRenderingContext::create (void* shareContext, const GLContextRequest& request, std::string& error)
{
    destroy();
    EGLDisplay headless = EGLHeadlessDisplay::get (error);
    if (headless == EGL_NO_DISPLAY)
        return false;
    // The first extension gives the version, profile and flag attributes, the second lets
    // EGL_NO_CONFIG_KHR stand for a config, and the third lets makeCurrent() bind without
    // surfaces.
    for (const char* extension : { "EGL_KHR_create_context", "EGL_KHR_no_config_context", "EGL_KHR_surfaceless_context" })
        if (! EGLHeadlessDisplay::hasExtension (extension))
        {
            error = std::string ("The EGL display offers no ") + extension;
            return false;
        }
    // The bound API is per thread: every EGL call here is about desktop OpenGL.
    eglBindAPI (EGL_OPENGL_API);
    // With debug asked for, the tries are debug, then plain. Without it both values are false, and
    // the break below ends the loop after one try.
    for (bool withDebug : { request.debug, false })
    {
        const EGLint flags = (request.forwardCompatible ? EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE_BIT_KHR : 0) | (withDebug ? EGL_CONTEXT_OPENGL_DEBUG_BIT_KHR : 0);
        const EGLint attributes[] = {
            EGL_CONTEXT_MAJOR_VERSION_KHR, request.majorVersion,
            EGL_CONTEXT_MINOR_VERSION_KHR, request.minorVersion,
            EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR, request.compatibilityProfile ? EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT_KHR : EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
            EGL_CONTEXT_FLAGS_KHR, flags,
            EGL_NONE
        };
        EGLContext made = eglCreateContext (headless, EGL_NO_CONFIG_KHR, shareContext != nullptr ? (EGLContext) shareContext : EGL_NO_CONTEXT, attributes);
        if (made != EGL_NO_CONTEXT)
        {
            display = headless;
            context = made;
            debug = withDebug;
            return true;
        }
        // The text of a refused debug try stays in error even when the plain try then succeeds, so
        // error has meaning only when the result is false.
        error = "EGL refused an OpenGL " + std::to_string (request.majorVersion) + "." + std::to_string (request.minorVersion) + " context (EGL error " + std::to_string (eglGetError()) + ")";
        if (! request.debug)
            break;
    }
    return false;
}

void EGLRenderingContext::destroy()
{
    // create() sets context and display together, so a context here has its display.
    if (context != nullptr)
        eglDestroyContext ((EGLDisplay) display, (EGLContext) context);
    context = nullptr;
    display = nullptr;
    debug = false;
}

bool EGLRenderingContext::makeCurrent (int& errorCode)
{
    errorCode = 0;
    if (context == nullptr)
    {
        errorCode = EGL_BAD_CONTEXT;
        return false;
    }
    eglBindAPI (EGL_OPENGL_API);
    if (eglMakeCurrent ((EGLDisplay) display, EGL_NO_SURFACE, EGL_NO_SURFACE, (EGLContext) context) == EGL_TRUE)
        return true;
    errorCode = eglGetError();
    return false;
}

bool EGLRenderingContext::releaseCurrent (int& errorCode)
{
    errorCode = 0;
    std::string error;
    EGLDisplay headless = EGLHeadlessDisplay::get (error);
    if (headless == EGL_NO_DISPLAY)
    {
        errorCode = EGL_NOT_INITIALIZED;
        return false;
    }
    eglBindAPI (EGL_OPENGL_API);
    if (eglMakeCurrent (headless, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE)
        return true;
    errorCode = eglGetError();
    return false;
}

GLCurrentBinding EGLRenderingContext::getCurrentBinding()
{
    GLCurrentBinding binding;
    // eglGetCurrentContext answers for the thread's bound API; if that were OpenGL ES, the desktop
    // context would be missed. The thread stays bound to OpenGL afterwards.
    eglBindAPI (EGL_OPENGL_API);
    if (EGLContext current = eglGetCurrentContext(); current != EGL_NO_CONTEXT)
    {
        binding.display = eglGetCurrentDisplay();
        binding.context = current;
        binding.drawDrawable = (std::uint64_t) eglGetCurrentSurface (EGL_DRAW);
        binding.readDrawable = (std::uint64_t) eglGetCurrentSurface (EGL_READ);
    }
    return binding;
}

bool EGLRenderingContext::displayHasExtension (void* display, const char* name)
{
    return display != nullptr && eglListsWord (eglQueryString ((EGLDisplay) display, EGL_EXTENSIONS), name);
}

bool EGLRenderingContext::restoreBinding (const GLCurrentBinding& binding)
{
    eglBindAPI (EGL_OPENGL_API);
    if (binding.context == nullptr)
    {
        // An empty binding names no display, so the release goes through the one the thread has
        // current. No current display means nothing is bound, which already is the wanted state.
        EGLDisplay current = eglGetCurrentDisplay();
        return current == EGL_NO_DISPLAY || eglMakeCurrent (current, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    }
    return eglMakeCurrent ((EGLDisplay) binding.display, (EGLSurface) binding.drawDrawable, (EGLSurface) binding.readDrawable, (EGLContext) binding.context) == EGL_TRUE;
}

} // namespace platform

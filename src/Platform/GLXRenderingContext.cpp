// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/GLXRenderingContext.h"

#include "Platform/Implementation/X11ErrorTrap.h"
#include "Platform/X11Display.h"

#include <X11/Xlib.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>
#include <vector>

namespace platform
{
// Makes, binds and destroys GLX contexts on an X display that is held by reference and so must
// outlive the object. create() makes the context and, on request, a tiny pbuffer, which
// makeCurrent() uses when it is given no drawable. The server can refuse a request through an X
// error as well as through the return value, so creating and binding run under an X11ErrorTrap and
// succeed only when both agree. The static functions work on the calling thread's binding and need
// no object.
GLXRenderingContext::GLXRenderingContext (X11Display& d) noexcept : display (d)
{
}

GLXRenderingContext::~GLXRenderingContext()
{
    destroy();
}

bool GLXRenderingContext::create (void* config, void* shareContext, const GLContextRequest& request, bool withPbuffer, std::string& error)
{
    // Besides freeing the old context, this sets context to null, which the test after the loop
    // relies on to detect that both tries failed.
    destroy();
    auto* x = (Display*) display.getNativeDisplay();
    if (x == nullptr || config == nullptr)
    {
        error = "No X display or frame-buffer configuration";
        return false;
    }
    // This test has to stand beside the pointer test below: glXGetProcAddressARB can return a
    // non-null pointer for a function that the display does not support.
    if (! display.hasGLXExtension ("GLX_ARB_create_context"))
    {
        error = "The X display offers no GLX_ARB_create_context";
        return false;
    }
    const auto createContextAttribs = (PFNGLXCREATECONTEXTATTRIBSARBPROC) glXGetProcAddressARB ((const GLubyte*) "glXCreateContextAttribsARB");
    if (createContextAttribs == nullptr)
    {
        error = "glXCreateContextAttribsARB is missing";
        return false;
    }
    // The profile attribute belongs to an extension of its own and is left out where that is
    // missing; compatibilityProfile then has no effect.
    const bool hasProfiles = display.hasGLXExtension ("GLX_ARB_create_context_profile");

    // A refused debug context is tried again without the flag. When debug was not asked for, the
    // break at the end leaves after the first try.
    for (bool withDebug : { request.debug, false })
    {
        std::vector<int> attributes { GLX_CONTEXT_MAJOR_VERSION_ARB, request.majorVersion, GLX_CONTEXT_MINOR_VERSION_ARB, request.minorVersion };
        if (hasProfiles)
            attributes.insert (attributes.end(), { GLX_CONTEXT_PROFILE_MASK_ARB, request.compatibilityProfile ? GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB : GLX_CONTEXT_CORE_PROFILE_BIT_ARB });
        const int flags = (request.forwardCompatible ? GLX_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB : 0) | (withDebug ? GLX_CONTEXT_DEBUG_BIT_ARB : 0);
        attributes.insert (attributes.end(), { GLX_CONTEXT_FLAGS_ARB, flags, None });

        // Each try has its own trap, so an error from the debug try does not count against the
        // plain one.
        X11ErrorTrap trap (x);
        GLXContext made = createContextAttribs (x, (GLXFBConfig) config, (GLXContext) shareContext, True, attributes.data());
        if (made != nullptr && ! trap.hadError())
        {
            context = made;
            debug = withDebug;
            break;
        }
        // A handle can come back although the server reported an error; it is destroyed so that a
        // failed try leaves nothing behind.
        if (made != nullptr)
            glXDestroyContext (x, made);
        error = "The X server refused an OpenGL " + std::to_string (request.majorVersion) + "." + std::to_string (request.minorVersion) + " context (X error " + std::to_string (trap.getErrorCode()) + ")";
        if (! request.debug)
            break;
    }
    if (context == nullptr)
        return false;

    if (withPbuffer)
    {
        // One pixel by one pixel is enough, as the pbuffer only gives the context something to be
        // bound to.
        const int attributes[] = { GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None };
        X11ErrorTrap trap (x);
        const GLXPbuffer made = glXCreatePbuffer (x, (GLXFBConfig) config, attributes);
        if (made == None || trap.hadError())
        {
            error = "The X server refused a pbuffer (X error " + std::to_string (trap.getErrorCode()) + ")";
            if (made != None)
                glXDestroyPbuffer (x, made);
            // Drops the context made above, so create() leaves either everything asked for or
            // nothing. The pbuffer member is still 0 at this point, which is why a refused pbuffer
            // is destroyed by hand first.
            destroy();
            return false;
        }
        pbuffer = made;
    }
    return true;
}

void GLXRenderingContext::destroy()
{
    auto* x = (Display*) display.getNativeDisplay();
    // Without a connection the handles cannot be given back to the server; the fields are cleared
    // all the same, so a second call does nothing.
    if (x != nullptr)
    {
        X11ErrorTrap trap (x);
        if (pbuffer != 0)
            glXDestroyPbuffer (x, (GLXPbuffer) pbuffer);
        if (context != nullptr)
            glXDestroyContext (x, (GLXContext) context);
    }
    pbuffer = 0;
    context = nullptr;
    debug = false;
}

bool GLXRenderingContext::makeCurrent (std::uint64_t drawable, int& errorCode)
{
    auto* x = (Display*) display.getNativeDisplay();
    errorCode = 0;
    if (x == nullptr || context == nullptr)
    {
        // -1 stands for a failure without an X error; real X error codes are positive, so the two
        // cannot be confused.
        errorCode = -1;
        return false;
    }
    // With neither a drawable nor a pbuffer the target is None, and GLX decides whether this
    // context may be bound without one.
    const GLXDrawable target = drawable != 0 ? (GLXDrawable) drawable : (GLXDrawable) pbuffer;
    X11ErrorTrap trap (x);
    const bool made = glXMakeContextCurrent (x, target, target, (GLXContext) context) == True;
    if (trap.hadError())
        errorCode = trap.getErrorCode();
    else if (! made)
        errorCode = -1;
    return made && errorCode == 0;
}

bool GLXRenderingContext::releaseCurrent (X11Display& display, int& errorCode)
{
    auto* x = (Display*) display.getNativeDisplay();
    errorCode = 0;
    if (x == nullptr)
    {
        errorCode = -1;
        return false;
    }
    X11ErrorTrap trap (x);
    const bool released = glXMakeContextCurrent (x, None, None, nullptr) == True;
    if (trap.hadError())
        errorCode = trap.getErrorCode();
    else if (! released)
        errorCode = -1;
    return released && errorCode == 0;
}

GLCurrentBinding GLXRenderingContext::getCurrentBinding()
{
    GLCurrentBinding binding;
    // Without a context the result keeps its zeros, and restoreBinding() takes the null context as
    // the order to release.
    if (GLXContext current = glXGetCurrentContext(); current != nullptr)
    {
        binding.display = glXGetCurrentDisplay();
        binding.context = current;
        binding.drawDrawable = glXGetCurrentDrawable();
        binding.readDrawable = glXGetCurrentReadDrawable();
    }
    return binding;
}

bool GLXRenderingContext::displayHasExtension (void* display, const char* name)
{
    // An empty name would be found at each position without moving the search on, so it is refused
    // here.
    if (display == nullptr || name == nullptr || *name == 0)
        return false;
    const char* list = glXQueryExtensionsString ((Display*) display, DefaultScreen ((Display*) display));
    const size_t length = std::strlen (name);
    // Only whole words count: "GLX_ARB_create_context" is not found in
    // "GLX_ARB_create_context_profile", where '_' follows, so the two extensions can be told
    // apart.
    for (const char* p = list; p != nullptr && (p = std::strstr (p, name)) != nullptr; p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
            return true;
    return false;
}

bool GLXRenderingContext::restoreBinding (const GLCurrentBinding& binding)
{
    if (binding.context == nullptr)
    {
        // Release whatever GLX context the thread has, on the display it was made current with.
        if (Display* current = glXGetCurrentDisplay(); current != nullptr)
        {
            X11ErrorTrap trap (current);
            return glXMakeContextCurrent (current, None, None, nullptr) == True && ! trap.hadError();
        }
        // Nothing is current, so there is nothing to release and the binding is already restored.
        return true;
    }
    auto* x = (Display*) binding.display;
    X11ErrorTrap trap (x);
    // && runs left to right, so the trap is asked only after the call has been made. The saved
    // display must still be open, because the call goes through it.
    return glXMakeContextCurrent (x, (GLXDrawable) binding.drawDrawable, (GLXDrawable) binding.readDrawable, (GLXContext) binding.context) == True && ! trap.hadError();
}

} // namespace platform

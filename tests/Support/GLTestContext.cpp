// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Support/GLTestContext.h"

#include <GL/glew.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>

namespace vimor::test
{
namespace
{
// Opens an OpenGL core context without a window through EGL and loads the GL functions with GLEW.
// create() goes from display to API, context, current thread and GLEW in that order, as each step
// needs the one before. A step that fails stores its message in one string shared by all contexts,
// which lastError() reads, and create() returns null. A later success does not clear that message.
std::string& errorText()
{
    static std::string text;
    return text;
}

// Returns a value so that a caller can write "return fail (...), nullptr": the comma runs this
// first and then yields the null pointer.
bool fail (std::string text)
{
    errorText() = std::move (text);
    return false;
}
} // namespace

// Both handles start at EGL's "none" values, which lets the destructor clean up after a create()
// that stopped halfway.
struct GLTestContext::Native
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

std::string GLTestContext::lastError()
{
    return errorText();
}

std::unique_ptr<GLTestContext> GLTestContext::create (int majorVersion, int minorVersion)
{
    std::unique_ptr<GLTestContext> result (new GLTestContext());
    result->native = std::make_unique<Native>();
    auto& n = *result->native;

    // This is an extension function, so its address is looked up at run time. If it is missing or
    // gives no display, the default display is tried next.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC> (eglGetProcAddress ("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr)
        n.display = getPlatformDisplay (EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (n.display == EGL_NO_DISPLAY)
        n.display = eglGetDisplay (EGL_DEFAULT_DISPLAY);
    if (n.display == EGL_NO_DISPLAY)
        return fail ("no EGL display"), nullptr;

    EGLint major = 0, minor = 0;
    if (! eglInitialize (n.display, &major, &minor))
        return fail ("eglInitialize failed"), nullptr;
    // EGL creates OpenGL ES contexts unless told otherwise, so desktop OpenGL has to be bound
    // before eglCreateContext.
    if (! eglBindAPI (EGL_OPENGL_API))
        return fail ("eglBindAPI (EGL_OPENGL_API) failed"), nullptr;

    const EGLint contextAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION, majorVersion,
        EGL_CONTEXT_MINOR_VERSION, minorVersion,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
        EGL_NONE
    };
    // Surfaceless: no config and no surface; tests render into frame buffer objects.
    n.context = eglCreateContext (n.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (n.context == EGL_NO_CONTEXT)
        return fail ("eglCreateContext failed for OpenGL " + std::to_string (majorVersion) + "." + std::to_string (minorVersion) + " core"), nullptr;

    // GLEW loads its functions through the current context, so this must come before glewInit.
    if (! result->makeCurrent())
        return fail ("eglMakeCurrent failed"), nullptr;

    // GLEW is single-context: initialise once. Without an X display it reports a missing GLX
    // display after loading the GL entry points, which is enough for GL.
    static std::once_flag once;
    // The result is kept for later calls, which skip glewInit: if the first attempt failed, each
    // later create() fails too.
    static GLenum glewResult = GLEW_OK;
    std::call_once (once, [] {
        glewExperimental = GL_TRUE;
        glewResult = glewInit();
    });
    if (glewResult != GLEW_OK && glewResult != GLEW_ERROR_NO_GLX_DISPLAY)
        return fail (std::string ("glewInit failed: ") + reinterpret_cast<const char*> (glewGetErrorString (glewResult))), nullptr;
    glGetError(); // glewInit may leave GL_INVALID_ENUM behind on core profiles

    return result;
}

GLTestContext::~GLTestContext()
{
    if (native != nullptr && native->display != EGL_NO_DISPLAY)
    {
        // EGL puts off destroying a context that is still current, so it is released from this
        // thread first.
        eglMakeCurrent (native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (native->context != EGL_NO_CONTEXT)
            eglDestroyContext (native->display, native->context);
    }
}

bool GLTestContext::makeCurrent()
{
    return eglMakeCurrent (native->display, EGL_NO_SURFACE, EGL_NO_SURFACE, native->context) == EGL_TRUE;
}

std::string GLTestContext::getRenderer() const
{
    // glGetString returns null when it fails, and a std::string must not be built from null.
    auto* text = glGetString (GL_RENDERER);
    return text != nullptr ? reinterpret_cast<const char*> (text) : std::string();
}
} // namespace vimor::test

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContext.h"

#include "Libraries/Graphics/GL/GLDebugOutput.h"
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"
#include "Libraries/Graphics/Native/MakeCurrentErrorLog.h"
#include "Platform/X11Display.h"
#include "Platform/X11Window.h"

namespace graphics
{
// Ties one GLX context to an X11 window and serves as the window system behind its own function
// table. create makes the context, then prepares the table with callbacks that make it current on
// the window and restore the caller's binding. In use, makeCurrent and doneCurrent bracket the
// drawing and switch the debug output, while buffer swaps and swap intervals are passed on to the
// window. The manager has the object registered from constructor to destructor.
GLXNativeGraphicsContext::GLXNativeGraphicsContext (GLXNativeGraphicsContextManager& m, platform::X11Window& w)
    : manager (m), window (w), native (m.getDisplay())
{
    functions.setWindowSystem (this);
    manager.registerContext (this);
}

GLXNativeGraphicsContext::~GLXNativeGraphicsContext()
{
    // Unregistered first, so the manager no longer lists the context by the time its GLX handle is
    // destroyed.
    manager.unregisterContext (this);
    native.destroy();
}

std::unique_ptr<GLXNativeGraphicsContext> GLXNativeGraphicsContext::create (GLXNativeGraphicsContextManager& manager, platform::X11Window& window, void* config, void* shareContext,
                                                                            const platform::GLContextRequest& request, std::string& error)
{
    std::unique_ptr<GLXNativeGraphicsContext> context (new GLXNativeGraphicsContext (manager, window));
    // On a failure here or below, the unique_ptr deletes the object, and the destructor
    // unregisters it and destroys what native holds.
    if (! context->native.create (config, shareContext, request, false, error))
        return nullptr;
    auto& native = context->native;
    const auto previous = platform::GLXRenderingContext::getCurrentBinding();
    if (! prepareFunctionTable (
            context->functions, [&] { int code = 0; return native.makeCurrent (window.getDrawable(), code); },
            [&] { platform::GLXRenderingContext::restoreBinding (previous); }, error))
        return nullptr;
    return context;
}

bool GLXNativeGraphicsContext::makeCurrent()
{
    int errorCode = 0;
    if (! native.makeCurrent (window.getDrawable(), errorCode))
    {
        MakeCurrentErrorLog::append (window.getDrawable(), (std::uint64_t) (std::uintptr_t) native.getHandle(), errorCode);
        return false;
    }
    if (native.isDebug())
        GLDebugOutput::enable (functions);
    return true;
}

void GLXNativeGraphicsContext::doneCurrent()
{
    // Has to come before the release: GL calls need a current context, and the thread has none
    // after releaseCurrent succeeds.
    if (native.isDebug())
        GLDebugOutput::disable (functions);
    int errorCode = 0;
    if (! platform::GLXRenderingContext::releaseCurrent (manager.getDisplay(), errorCode))
        MakeCurrentErrorLog::append (0, 0, errorCode);
}

void GLXNativeGraphicsContext::swapBuffers()
{
    window.swapBuffers();
}

bool GLXNativeGraphicsContext::setSwapInterval (VerticalSynchronizationInterval::Value value)
{
    const int interval = getSwapIntervalOf (value);
    // An interval already in force counts as success and is not set again: if the table reports 1
    // and value maps to 1, the method ends here with true.
    if (functions.getSwapInterval() == interval)
        return true;
    return functions.setSwapInterval (interval);
}

bool GLXNativeGraphicsContext::hasContextAttributes() const
{
    return manager.getDisplay().hasGLXExtension ("GLX_ARB_create_context_profile");
}

bool GLXNativeGraphicsContext::hasAdaptiveSwapControl() const
{
    return window.hasAdaptiveSwapControl();
}

int GLXNativeGraphicsContext::querySwapInterval()
{
    return window.getSwapInterval();
}

bool GLXNativeGraphicsContext::applySwapInterval (int interval)
{
    return window.setSwapInterval (interval);
}

} // namespace graphics

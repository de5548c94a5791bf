// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/GLXOffscreenNativeGraphicsContext.h"

#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"
#include "Libraries/Graphics/Native/MakeCurrentErrorLog.h"

namespace graphics
{
// Creates a GLX context that is made current on a small pbuffer instead of a window. create makes
// both, records the debug flag and the context attribute support, then prepares the function table
// with callbacks that switch to the new context and back to the earlier binding. A failed step
// returns null, and the destructor cleans up the partly built object.
GLXOffscreenNativeGraphicsContext::GLXOffscreenNativeGraphicsContext (GLNativeGraphicsContextManager& m, platform::X11Display& d)
    : OffscreenNativeGraphicsContext (m), display (d), native (d)
{
}

GLXOffscreenNativeGraphicsContext::~GLXOffscreenNativeGraphicsContext()
{
    // Cannot be left to the base destructor: by then native and this class's destroyNative
    // override are gone.
    destroyOpenGLContext();
}

std::unique_ptr<GLXOffscreenNativeGraphicsContext> GLXOffscreenNativeGraphicsContext::create (GLNativeGraphicsContextManager& manager, platform::X11Display& display, void* config,
                                                                                              void* shareContext, const platform::GLContextRequest& request, std::string& error)
{
    std::unique_ptr<GLXOffscreenNativeGraphicsContext> context (new GLXOffscreenNativeGraphicsContext (manager, display));
    // The flag is true here, whereas window and root contexts pass false; getLogDrawable later
    // reads the pbuffer from native.
    if (! context->native.create (config, shareContext, request, true, error))
        return nullptr;
    context->debug = context->native.isDebug();
    context->windowSystem.contextAttributes = display.hasGLXExtension ("GLX_ARB_create_context_profile");
    auto& native = context->native;
    const auto previous = platform::GLXRenderingContext::getCurrentBinding();
    if (! prepareFunctionTable (
            context->functions, [&] { int code = 0; return native.makeCurrent (0, code); },
            [&] { platform::GLXRenderingContext::restoreBinding (previous); }, error))
        return nullptr;
    return context;
}

void GLXOffscreenNativeGraphicsContext::releaseNative()
{
    int errorCode = 0;
    if (! platform::GLXRenderingContext::releaseCurrent (display, errorCode))
        MakeCurrentErrorLog::append (0, 0, errorCode);
}

} // namespace graphics

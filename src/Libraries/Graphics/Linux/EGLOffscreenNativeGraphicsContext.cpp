// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/EGLOffscreenNativeGraphicsContext.h"

#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"
#include "Libraries/Graphics/Native/MakeCurrentErrorLog.h"

namespace graphics
{
// Creates an EGL context that needs no surface, prepares its function table and releases it from
// the thread on request. When a step of create fails, it returns null and the unique_ptr deletes
// the partly built object. The destructor calls destroyOpenGLContext itself because the base
// destructor could no longer reach this class's overrides.
EGLOffscreenNativeGraphicsContext::~EGLOffscreenNativeGraphicsContext()
{
    destroyOpenGLContext();
}

std::unique_ptr<EGLOffscreenNativeGraphicsContext> EGLOffscreenNativeGraphicsContext::create (GLNativeGraphicsContextManager& manager, void* shareContext, const platform::GLContextRequest& request,
                                                                                              std::string& error)
{
    std::unique_ptr<EGLOffscreenNativeGraphicsContext> context (new EGLOffscreenNativeGraphicsContext (manager));
    if (! context->native.create (shareContext, request, error))
        return nullptr;
    context->debug = context->native.isDebug();
    context->windowSystem.contextAttributes = platform::EGLHeadlessDisplay::hasExtension ("EGL_KHR_create_context");
    auto& native = context->native;
    // Read before the new context can become current, so that the second callback can give the
    // calling thread back the binding it had.
    const auto previous = platform::EGLRenderingContext::getCurrentBinding();
    if (! prepareFunctionTable (
            context->functions, [&] { int code = 0; return native.makeCurrent (code); },
            [&] { platform::EGLRenderingContext::restoreBinding (previous); }, error))
        return nullptr;
    return context;
}

void EGLOffscreenNativeGraphicsContext::releaseNative()
{
    int errorCode = 0;
    if (! platform::EGLRenderingContext::releaseCurrent (errorCode))
        MakeCurrentErrorLog::append (0, 0, errorCode);
}

} // namespace graphics

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/EGLReferenceNativeGraphicsContext.h"

#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Platform/EGLRenderingContext.h"

namespace graphics
{
// Wraps the EGL context that a host has current on the calling thread. adoptCurrent checks the
// binding and loads the process entry points before it constructs anything, so a failed adoption
// never reaches the manager's record. The object is registered from its constructor to its
// destructor, which makes no call to destroy the adopted context.
EGLReferenceNativeGraphicsContext::EGLReferenceNativeGraphicsContext (GLNativeGraphicsContextManager& m) : manager (m)
{
    functions.setWindowSystem (&windowSystem);
    manager.registerContext (this);
}

EGLReferenceNativeGraphicsContext::~EGLReferenceNativeGraphicsContext()
{
    manager.unregisterContext (this);
}

std::unique_ptr<EGLReferenceNativeGraphicsContext> EGLReferenceNativeGraphicsContext::adoptCurrent (GLNativeGraphicsContextManager& manager)
{
    const auto binding = platform::EGLRenderingContext::getCurrentBinding();
    if (binding.context == nullptr)
        return nullptr;
    std::string error;
    if (! GLEntryPoints::loadProcessEntryPoints (error))
        return nullptr;
    std::unique_ptr<EGLReferenceNativeGraphicsContext> context (new EGLReferenceNativeGraphicsContext (manager));
    context->binding = binding;
    // Asked of the display in the binding, since the host's context may belong to a different
    // display from the device's own.
    context->windowSystem.contextAttributes = platform::EGLRenderingContext::displayHasExtension (binding.display, "EGL_KHR_create_context");
    context->functions.loadEntryPoints();
    return context;
}

} // namespace graphics

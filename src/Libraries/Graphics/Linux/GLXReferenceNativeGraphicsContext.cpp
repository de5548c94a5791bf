// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/GLXReferenceNativeGraphicsContext.h"

#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Platform/GLXRenderingContext.h"

namespace graphics
{
// Wraps the GLX context already current on the calling thread so that it can be used as a native
// context. adoptCurrent reads the binding, loads the entry points and then fills the new object.
// The constructor gives the function table its window system and registers the object, and the
// destructor unregisters it, so the manager must outlive it.
GLXReferenceNativeGraphicsContext::GLXReferenceNativeGraphicsContext (GLNativeGraphicsContextManager& m) : manager (m)
{
    functions.setWindowSystem (&windowSystem);
    manager.registerContext (this);
}

GLXReferenceNativeGraphicsContext::~GLXReferenceNativeGraphicsContext()
{
    manager.unregisterContext (this);
}

std::unique_ptr<GLXReferenceNativeGraphicsContext> GLXReferenceNativeGraphicsContext::adoptCurrent (GLNativeGraphicsContextManager& manager)
{
    const auto binding = platform::GLXRenderingContext::getCurrentBinding();
    if (binding.context == nullptr)
        return nullptr;
    std::string error;
    if (! GLEntryPoints::loadProcessEntryPoints (error))
        return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GLXReferenceNativeGraphicsContext> context (new GLXReferenceNativeGraphicsContext (manager));
    context->binding = binding;
    context->windowSystem.contextAttributes = platform::GLXRenderingContext::displayHasExtension (binding.display, "GLX_ARB_create_context_profile");
    context->functions.loadEntryPoints();
    return context;
}

} // namespace graphics

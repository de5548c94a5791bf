// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/GLXReferenceNativeGraphicsContext.h"

#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Platform/GLXRenderingContext.h"

namespace graphics
{
GLXReferenceNativeGraphicsContext::GLXReferenceNativeGraphicsContext (GLNativeGraphicsContextManager& m) : manager (m)
{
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
    std::unique_ptr<GLXReferenceNativeGraphicsContext> context (new GLXReferenceNativeGraphicsContext (manager));
    context->binding = binding;
    context->functions.loadEntryPoints();
    return context;
}

} // namespace graphics

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Type/GraphicsDeviceParameters.h"

namespace graphics
{
// Turns device parameters into a context request and fills a new context's function table. Entry
// points are kept per process, so the borrowing of the thread's binding in prepareFunctionTable
// happens only while they are not loaded yet.
platform::GLContextRequest makeContextRequest (const GraphicsDeviceParameters& parameters)
{
    platform::GLContextRequest request;
    request.majorVersion = 3;
    request.minorVersion = 3;
    request.compatibilityProfile = parameters.compatibiltyProfile.getValue();
    request.forwardCompatible = parameters.forwardCompatibleProfile.getValue();
    request.debug = parameters.debugContext.getValue();
    return request;
}

bool prepareFunctionTable (GLFunctions& functions, const std::function<bool()>& makeCurrent, const std::function<void()>& restore, std::string& error)
{
    if (! GLEntryPoints::areProcessEntryPointsLoaded())
    {
        if (! makeCurrent())
        {
            error = "The new context could not be made current to load the OpenGL entry points";
            // Also called after a failed attempt, so each path that called makeCurrent ends with
            // restore.
            restore();
            return false;
        }
        const bool loaded = GLEntryPoints::loadProcessEntryPoints (error);
        // Restored before the result is tested, so success and failure leave the same binding.
        restore();
        if (! loaded)
            return false;
    }
    functions.loadEntryPoints();
    return true;
}

} // namespace graphics

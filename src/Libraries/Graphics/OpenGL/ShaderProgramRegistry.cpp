// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

namespace graphics
{
// Records the execution context by address, so it must outlive its use here, and on shutdown makes
// program 0 current if another program still is.
bool ShaderProgramRegistry::initializeGlsl (qel::ExecutionContext& newExecutionContext)
{
    executionContext = &newExecutionContext;
    initialized = true;
    return true;
}

void ShaderProgramRegistry::deinitializeGlsl()
{
    if (auto* functions = context.findFunctions(); functions != nullptr && functions->getCurrentProgram() != 0)
        functions->useProgram (0);
    initialized = false;
}

} // namespace graphics

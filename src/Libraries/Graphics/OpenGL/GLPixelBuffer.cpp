// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"

namespace graphics
{
// Remembers the binding before changing it, so nested scopes on one target unwind in reverse
// order, and a scope asking for the texture already bound makes no bind.
GLTextureBindingScope::GLTextureBindingScope (GLFunctions& functions, GLenum target, GLuint texture)
    : bindings (functions.getTextureBindings (target)), previous (bindings.getBinding())
{
    if (previous != texture)
        bindings.bind (texture);
}

GLTextureBindingScope::~GLTextureBindingScope()
{
    if (previous != 0 && bindings.getBinding() != previous)
        bindings.bind (previous);
}

} // namespace graphics

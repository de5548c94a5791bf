// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

namespace graphics::textureSupport
{
// Handles the steps of a texture's life that do not depend on its kind; the caller supplies the
// target and, through specify, the storage. Names are bound through GLTextureBindingScope and
// taken off the units through the binding record of their target. A name is unbound everywhere
// before it is deleted, because OpenGL may hand the same number out again and a leftover binding
// would then appear to mean the new texture.
GLuint allocate (GLFunctions& functions, GLenum target, bool mipmaps, const std::function<bool()>& specify)
{
    GLuint name = 0;
    functions.gl.genTextures (1, &name);
    if (name == 0)
        return 0;
    bool specified = false;
    {
        GLTextureBindingScope scope (functions, target, name);
        specified = specify();
        if (specified && mipmaps)
            GLPixelTransfer::generateMipmaps (functions, target, 0);
    }
    // Runs after the scope above has closed, so the failed name is no longer held by it when it is
    // unbound and deleted.
    if (! specified)
    {
        functions.getTextureBindings (target).unbindEverywhere (name);
        functions.gl.deleteTextures (1, &name);
        name = 0;
    }
    return name;
}

void deleteTexture (GLGraphicsContext& context, GLenum target, GLuint& name)
{
    if (name == 0)
        return;
    if (auto* functions = context.findFunctions())
    {
        functions->getTextureBindings (target).unbindEverywhere (name);
        functions->gl.deleteTextures (1, &name);
    }
    // Cleared on both paths, so a repeated call stops at the check for 0.
    name = 0;
}

void unbindTexture (GLGraphicsContext& context, GLenum target, GLuint name)
{
    if (name == 0)
        return;
    if (auto* functions = context.findFunctions())
        functions->getTextureBindings (target).unbindEverywhere (name);
}

bool regenerateMipmaps (GLFunctions& functions, GLenum target, GLuint name)
{
    if (name == 0)
        return false;
    GLTextureBindingScope scope (functions, target, name);
    // Level 0 must already have its storage, since the other levels are computed from it.
    GLPixelTransfer::generateMipmaps (functions, target, 0);
    return true;
}

void addFormatProperties (qel::MemoryBlockDescription& block, const PixelFormat& format)
{
    format.describe (block.properties);
}

void addNameAndVersion (qel::MemoryBlockDescription& block, GLuint name, const qel::Object& object)
{
    block.addProperty ("OpenGL ID", juce::String ((juce::uint64) name));
    block.addProperty ("Version", juce::String ((juce::uint64) object.getNumChanges()));
}

} // namespace graphics::textureSupport

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/ColorGLPixelCubeMapBuffer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Keeps a cube map texture on the GPU from six images in main memory. The constructor only records
// the faces, and the texture comes into being when getTextureIdFor or setMipmaps asks the
// context's upload manager for it. upload creates and fills the texture, and releaseTexture
// deletes it again. textureName links these steps: 0 means there is no texture, and the other
// methods test it before they touch OpenGL.
ColorGLPixelCubeMapBuffer::ColorGLPixelCubeMapBuffer (GLGraphicsContext& c, const std::array<Color2dBuffer*, 6>& images, bool withMipmaps) : GLPixelCubeMapBuffer (c)
{
    mipmaps = withMipmaps;
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i].set (images[i], false);
    for (auto* image : images)
        if (dimension == 0 && image != nullptr)
            dimension = image->getWidth();
    if (images[0] != nullptr)
        images[0]->getPixelFormat().copyTo (format);
}

ColorGLPixelCubeMapBuffer::~ColorGLPixelCubeMapBuffer() = default;

GLuint ColorGLPixelCubeMapBuffer::getTextureIdFor (GLFunctions& functions)
{
    juce::String ignored;
    // The error text is dropped here, so the caller has only the returned name to go by.
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName != 0 && ! context.getUploadManager().usageTrackingSuspended)
        lastUsedFrame = (std::int64_t) context.getFrameNumber();
    return textureName;
}

void ColorGLPixelCubeMapBuffer::setMipmaps (bool newMipmaps)
{
    if (newMipmaps == mipmaps)
        return;
    mipmaps = newMipmaps;
    auto& functions = context.getFunctions();
    juce::String ignored;
    if (! mipmaps)
    {
        // Sampling stops at level 0: the faces are not sent again.
        if (textureName == 0)
            return;
        GLTextureBindingScope binding (functions, GL_TEXTURE_CUBE_MAP, textureName);
        functions.gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
        return;
    }
    // The upload comes first because the smaller levels are computed from level 0, which must be
    // on the GPU by then.
    context.getUploadManager().upload (functions, *this, ignored);
    if (textureName == 0)
        return;
    GLTextureBindingScope binding (functions, GL_TEXTURE_CUBE_MAP, textureName);
    // 1000 is OpenGL's own initial value for this limit, so it undoes the 0 set when mipmaps were
    // turned off. It must precede the generation, which makes no level above the limit.
    functions.gl.texParameteri (GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 1000);
    GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_CUBE_MAP, 0);
    context.getUploadManager().updateSize (*this);
}

void ColorGLPixelCubeMapBuffer::upload (GLFunctions& functions, juce::String& error)
{
    // Every face is checked: the upload reads all six.
    for (auto& face : faces)
        if (face.get() == nullptr)
        {
            error = "Texture size is not set";
            return;
        }
    // Storage for all six faces is allocated with the width and format of this one, so the images
    // must agree in both.
    auto& first = *faces[0].get();
    if (first.getWidth() != first.getHeight() || first.getHeight() > functions.getMaxCubeMapSize())
    {
        // The shape is tested again only to pick the text: 256 x 128 is "not square", while a
        // square image gets here only by exceeding the limit.
        error = first.getWidth() != first.getHeight() ? "Texture size is not square" : "Texture size is too big";
        if (textureName != 0)
            context.getUploadManager().release (*this);
        return;
    }
    if (! context.reserveVideoMemory ((std::int64_t) getMemorySize()))
        error = "Memory is full";

    // A new name is made on each run and replaces textureName at the end, so an earlier texture
    // must have been released before.
    GLuint name = 0;
    functions.gl.genTextures (1, &name);
    GLTextureBindingScope binding (functions, GL_TEXTURE_CUBE_MAP, name);
    const bool allocated = GLPixelTransfer::allocateCubeMap (functions, 0, first.getWidth(), first.getPixelFormat());
    if (allocated)
    {
        // OpenGL numbers the face targets consecutively as +X, -X, +Y, -Y, +Z, -Z, so faces[3]
        // goes to -Y. Mipmaps wait until the loop ends because generating them needs all six faces
        // at level 0.
        for (int i = 0; i < 6; ++i)
            GLPixelTransfer::uploadColor2dBufferToTarget (functions, (GLenum) (GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), *faces[(size_t) i].get(), 0);
        if (mipmaps)
            GLPixelTransfer::generateMipmaps (functions, GL_TEXTURE_CUBE_MAP, 0);
    }
    // The name is kept even when the allocation failed, so that releaseTexture can still delete
    // it.
    textureName = name;
    if (! allocated)
        error = "CubeMap allocation failure";
}

void ColorGLPixelCubeMapBuffer::releaseTexture()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_CUBE_MAP, textureName);
    textureName = 0;
}

std::uint64_t ColorGLPixelCubeMapBuffer::getMemorySize()
{
    std::uint64_t total = 0;
    for (auto& face : faces)
        if (auto* image = face.get())
            total += (std::uint64_t) getMipmappedSizeInBytes2d (image->getPixelFormat(), image->getWidth(), image->getHeight(), image->getLineStride(), mipmaps);
    return total;
}

void ColorGLPixelCubeMapBuffer::releaseGraphicsResources()
{
    // Only the constructor sets faces, so an upload after this ends with "Texture size is not
    // set".
    for (auto& face : faces)
        face.set (nullptr, false);
    if (textureName != 0)
        context.getUploadManager().release (*this);
}

} // namespace graphics

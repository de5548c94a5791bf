// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixel3dBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Keeps the description of a GL_TEXTURE_3D and, in the owning class, its storage. Name lookups and
// mipmap regeneration go through getTextureIdFor, so a derived class has to supply only the name.
// The owning class allocates level 0 from the fields the base constructor has set, and deletes the
// texture when it is destroyed.
GLPixel3dBuffer::GLPixel3dBuffer (GLGraphicsContext& c)
    : GLPixel3dBuffer (c, {}, PixelFormat (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none), 0, 0, 0, false)
{
}

GLPixel3dBuffer::GLPixel3dBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h, int d, bool withMipmaps)
    : Pixel3dBuffer (Pixel3dBuffer::staticMetaClass, name), context (c), format (pixelFormat), width (w), height (h), depth (d)
{
    mipmaps = withMipmaps;
}

unsigned int GLPixel3dBuffer::getTextureId() const
{
    // Resolves the name for the context's current function table; the cast is there because
    // getTextureIdFor is not const.
    return const_cast<GLPixel3dBuffer*> (this)->getTextureIdFor (context.getFunctions());
}

bool GLPixel3dBuffer::regenerateMipmaps (GLFunctions& functions)
{
    return textureSupport::regenerateMipmaps (functions, GL_TEXTURE_3D, getTextureIdFor (functions));
}

void GLPixel3dBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    int levels = 0;
    // Bytes in one row of level 0, from which the slice stride follows: 64 pixels of 4 bytes give
    // 256 per row, and with 32 rows 8192 per slice.
    const int lineStride = width * (int) format.getPixelSize();
    const auto bytes = getMipmappedSizeInBytes3d (format, width, height, depth, lineStride, lineStride * height, mipmaps, &levels);
    block.identifier.setValue (getName(), true);
    block.sizeInBytes.setValue ((std::uint64_t) bytes);
    block.addProperty ("Width", juce::String (width));
    block.addProperty ("Height", juce::String (height));
    block.addProperty ("Depth", juce::String (depth));
    block.addProperty ("Mipmaps", juce::String (levels));
    textureSupport::addFormatProperties (block, format);
    textureSupport::addNameAndVersion (block, getTextureId(), *this);
}

//==============================================================================
OwnedGLPixel3dBuffer::OwnedGLPixel3dBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h, int d, bool withMipmaps)
    : GLPixel3dBuffer (c, name, pixelFormat, w, h, d, withMipmaps)
{
    auto& functions = context.getFunctions();
    textureName = textureSupport::allocate (functions, GL_TEXTURE_3D, mipmaps, [&] {
        // The null pointer makes GL reserve the storage without uploading anything, so the texels
        // are undefined until something is written or rendered into them.
        return GLPixelTransfer::texImage3D (functions, GL_TEXTURE_3D, 0, width, height, depth, width * (int) format.getPixelSize(), format, 0, nullptr);
    });
}

OwnedGLPixel3dBuffer::~OwnedGLPixel3dBuffer()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_3D, textureName);
}

} // namespace graphics

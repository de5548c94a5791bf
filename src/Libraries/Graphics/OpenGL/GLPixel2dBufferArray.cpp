// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixel2dBufferArray.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Keeps the description of a GL_TEXTURE_2D_ARRAY and, in the owning class, its storage. The base
// class holds format, sizes and layer count and gets the texture's name through getTextureIdFor.
// The owning class allocates from those stored fields, so the base constructor has to run first,
// and deletes the texture in its destructor.
GLPixel2dBufferArray::GLPixel2dBufferArray (GLGraphicsContext& c)
    : GLPixel2dBufferArray (c, {}, PixelFormat (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none), 0, 0, 0, false)
{
}

GLPixel2dBufferArray::GLPixel2dBufferArray (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h, int layerCount, bool withMipmaps)
    : Pixel2dBufferArray (Pixel2dBufferArray::staticMetaClass, name), context (c), format (pixelFormat), width (w), height (h), layers (layerCount)
{
    // Assigned in the body because mipmaps is a member of a base class and can't stand in this
    // initialiser list.
    mipmaps = withMipmaps;
}

unsigned int GLPixel2dBufferArray::getTextureId() const
{
    // The cast is needed because getTextureIdFor is not const.
    return const_cast<GLPixel2dBufferArray*> (this)->getTextureIdFor (context.getFunctions());
}

bool GLPixel2dBufferArray::regenerateMipmaps (GLFunctions& functions)
{
    return textureSupport::regenerateMipmaps (functions, GL_TEXTURE_2D_ARRAY, getTextureIdFor (functions));
}

void GLPixel2dBufferArray::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    int levels = 0;
    // Bytes of one layer with its mipmap chain. The row stride is in bytes: 256 pixels of 4 bytes
    // give 1024.
    const auto layerBytes = getMipmappedSizeInBytes2d (format, width, height, width * (int) format.getPixelSize(), mipmaps, &levels);
    block.identifier.setValue (getName(), true);
    // Each layer has a chain of its own, so 1000 bytes per layer and 6 layers give 6000.
    block.sizeInBytes.setValue ((std::uint64_t) (layerBytes * layers));
    block.addProperty ("Width", juce::String (width));
    block.addProperty ("Height", juce::String (height));
    block.addProperty ("Layers count", juce::String (layers));
    block.addProperty ("Mipmaps", juce::String (levels));
    textureSupport::addFormatProperties (block, format);
    textureSupport::addNameAndVersion (block, getTextureId(), *this);
}

//==============================================================================
OwnedGLPixel2dBufferArray::OwnedGLPixel2dBufferArray (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h, int layerCount,
                                                      bool withMipmaps)
    : GLPixel2dBufferArray (c, name, pixelFormat, w, h, layerCount, withMipmaps)
{
    auto& functions = context.getFunctions();
    textureName = textureSupport::allocate (functions, GL_TEXTURE_2D_ARRAY, mipmaps, [&] {
        // A compressed image needs its total size, which is one layer's bytes times the layers:
        // 2048 bytes and 4 layers give 8192. Uncompressed formats pass 0.
        const int compressedSize = format.isCompressed() ? (int) format.getSizeInBytes2d (width, height, 0) * layers : 0;
        return GLPixelTransfer::texImage3D (functions, GL_TEXTURE_2D_ARRAY, 0, width, height, layers, width * (int) format.getPixelSize(), format, compressedSize, nullptr);
    });
}

OwnedGLPixel2dBufferArray::~OwnedGLPixel2dBufferArray()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_2D_ARRAY, textureName);
}

} // namespace graphics

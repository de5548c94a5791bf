// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixelCubeMapBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Keeps the description of a GL_TEXTURE_CUBE_MAP and, in the owning class, its storage. One edge
// length serves all six faces, since they are square and equal. The memory report is split by
// face, while name lookup and mipmap regeneration treat the cube map as one texture.
GLPixelCubeMapBuffer::GLPixelCubeMapBuffer (GLGraphicsContext& c)
    : GLPixelCubeMapBuffer (c, {}, PixelFormat (PixelColorSpace::grayScale, 0, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none), 0, false)
{
}

GLPixelCubeMapBuffer::GLPixelCubeMapBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, std::int64_t faceSize, bool withMipmaps)
    : PixelCubeMapBuffer (PixelCubeMapBuffer::staticMetaClass, name), context (c), format (pixelFormat), dimension (faceSize)
{
    mipmaps = withMipmaps;
}

unsigned int GLPixelCubeMapBuffer::getTextureId() const
{
    // The cast allows a const caller to reach getTextureIdFor, which is not const.
    return const_cast<GLPixelCubeMapBuffer*> (this)->getTextureIdFor (context.getFunctions());
}

juce::String GLPixelCubeMapBuffer::getFaceName (int face) const
{
    return CubeFace ((CubeFace::Value) face).toString();
}

bool GLPixelCubeMapBuffer::regenerateMipmaps (GLFunctions& functions)
{
    return textureSupport::regenerateMipmaps (functions, GL_TEXTURE_CUBE_MAP, getTextureIdFor (functions));
}

void GLPixelCubeMapBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    // The edge is stored with 64 bits, but the size calculation and the text properties take an
    // int.
    const int edge = (int) dimension;
    block.identifier.setValue (getName(), true);
    // The bytes are reported in the six face blocks below; giving them here too would count them
    // twice in a sum over the tree.
    block.sizeInBytes.setValue (0);
    for (int face = 0; face < 6; ++face)
    {
        int levels = 0;
        // Each face is measured as a square image with its own mipmap chain: an edge of 128 with
        // 4-byte pixels has a row stride of 512 bytes.
        const auto bytes = getMipmappedSizeInBytes2d (format, edge, edge, edge * (int) format.getPixelSize(), mipmaps, &levels);
        // Created with new and handed to the parent block through addSubBlock; nothing here
        // deletes it.
        auto* faceBlock = new qel::MemoryBlockDescription (getFaceName (face), (std::uint64_t) bytes);
        faceBlock->addProperty ("Dimensions", juce::String (edge) + " x " + juce::String (edge));
        faceBlock->addProperty ("Mipmaps", juce::String (levels));
        textureSupport::addFormatProperties (*faceBlock, format);
        faceBlock->addProperty ("Version", juce::String ((juce::uint64) getNumChanges()));
        block.addSubBlock (faceBlock);
    }
    block.addProperty ("Mipmap", mipmaps ? "Yes" : "No");
    block.addProperty ("OpenGL ID", juce::String ((juce::uint64) getTextureId()));
}

//==============================================================================
OwnedGLPixelCubeMapBuffer::OwnedGLPixelCubeMapBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, std::int64_t faceSize,
                                                      bool withMipmaps, bool generateAfterRendering)
    : GLPixelCubeMapBuffer (c, name, pixelFormat, faceSize, withMipmaps), generateMipmapsAfterRendering (withMipmaps && generateAfterRendering)
{
    auto& functions = context.getFunctions();
    // One texture name covers the six faces, so allocateCubeMap runs once, for level 0, inside the
    // callback that allocate is given.
    textureName = textureSupport::allocate (functions, GL_TEXTURE_CUBE_MAP, mipmaps,
                                            [&] { return GLPixelTransfer::allocateCubeMap (functions, 0, (int) dimension, format); });
}

OwnedGLPixelCubeMapBuffer::~OwnedGLPixelCubeMapBuffer()
{
    textureSupport::deleteTexture (context, GL_TEXTURE_CUBE_MAP, textureName);
}

} // namespace graphics

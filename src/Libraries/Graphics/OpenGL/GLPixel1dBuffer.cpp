// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixel1dBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Holds the description of a 1D texture and the operations that need only its name, while
// subclasses supply that name through getTextureIdFor. Mipmap regeneration and the memory report
// both work through it, so neither depends on how the storage was made.
GLPixel1dBuffer::GLPixel1dBuffer (GLGraphicsContext& c)
    : GLPixel1dBuffer (c, {}, PixelFormat (PixelColorSpace::grayScale, 0, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none), 0, false)
{
}

GLPixel1dBuffer::GLPixel1dBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int texels, bool withMipmaps)
    : Pixel1dBuffer (Pixel1dBuffer::staticMetaClass, name), context (c), format (pixelFormat), size (texels)
{
    // The flag is inherited, so it cannot go in the initialiser list.
    mipmaps = withMipmaps;
}

unsigned int GLPixel1dBuffer::getTextureId() const
{
    // The lookup is a non-const virtual, hence the cast; it uses the function table of the native
    // context current at the call.
    return const_cast<GLPixel1dBuffer*> (this)->getTextureIdFor (context.getFunctions());
}

bool GLPixel1dBuffer::regenerateMipmaps (GLFunctions& functions)
{
    return textureSupport::regenerateMipmaps (functions, GL_TEXTURE_1D, getTextureIdFor (functions));
}

void GLPixel1dBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    int levels = 0;
    // Fills in levels as well as the byte count, so it must run before the "Mipmaps" property is
    // added.
    const auto bytes = getMipmappedSizeInBytes1d (format, size, mipmaps, &levels);
    block.identifier.setValue (getName(), true);
    block.sizeInBytes.setValue ((std::uint64_t) bytes);
    block.addProperty ("Size", juce::String (size));
    block.addProperty ("Mipmaps", juce::String (levels));
    textureSupport::addFormatProperties (block, format);
    textureSupport::addNameAndVersion (block, getTextureId(), *this);
}

} // namespace graphics

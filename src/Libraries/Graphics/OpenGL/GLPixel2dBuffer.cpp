// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Describes a 2D texture, reads its pixels back and reports its memory, with the name left to
// subclasses. The owned kind allocates storage in its constructor and deletes it in its
// destructor; the reference kind borrows a name and only unbinds it. The shared operations ask for
// the name through getTextureIdFor, so they work alike on both kinds.
GLPixel2dBuffer::GLPixel2dBuffer (GLGraphicsContext& c)
    : GLPixel2dBuffer (c, {}, PixelFormat (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none), 0, 0, false)
{
}

GLPixel2dBuffer::GLPixel2dBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h, bool withMipmaps)
    : Pixel2dBuffer (Pixel2dBuffer::staticMetaClass, name), context (c), format (pixelFormat), width (w), height (h)
{
    mipmaps = withMipmaps;
}

unsigned int GLPixel2dBuffer::getTextureId() const
{
    return const_cast<GLPixel2dBuffer*> (this)->getTextureIdFor (context.getFunctions());
}

int GLPixel2dBuffer::getNumMipmapLevels() const
{
    if (! mipmaps)
        return 0;
    int count = 0;
    // Integer halving takes both sides to 0, and the sum keeps the loop going until the longer
    // side gets there. For 5 × 3 the steps are 2 × 1 and 1 × 0, giving 2 levels above level 0.
    for (int w = width / 2, h = height / 2; w + h != 0; w /= 2, h /= 2)
        ++count;
    return count;
}

bool GLPixel2dBuffer::regenerateMipmaps (GLFunctions& functions)
{
    return textureSupport::regenerateMipmaps (functions, GL_TEXTURE_2D, getTextureIdFor (functions));
}

bool GLPixel2dBuffer::download (Color2dBuffer& target, int mipmapLevel)
{
    // Checked before any OpenGL call, since the read below takes no size and writes as much as the
    // texture level holds.
    if (target.getWidth() != width || target.getHeight() != height)
        return false;
    auto& functions = context.getFunctions();
    const auto texture = getTextureIdFor (functions);
    if (texture == 0)
        return false;

    GLTextureBindingScope binding (functions, GL_TEXTURE_2D, texture);
    PixelStoreScope store (functions, true, target.getLineStride(), target.getWidth(), target.getPixelSize());

    auto* pixelBuffer = dynamic_cast<GLColorBuffer*> (&target);
    void* destination = nullptr;
    GLuint previousPack = 0;
    // With a pixel buffer bound, OpenGL takes the destination pointer as an offset into it, so the
    // null left in destination is valid there. For an ordinary image null would mean the lock
    // failed, so the read is given up.
    if (pixelBuffer != nullptr)
        previousPack = pixelBuffer->lockAndBindForUpload (functions, false); // offset 0 of the pixel buffer
    else if ((destination = target.lockForWriting()) == nullptr)
        return false;

    // Compressed data comes back as the stored blocks without conversion; otherwise OpenGL
    // converts to the target's own pixel format and component type, which may differ from the
    // texture's.
    if (format.isCompressed())
        functions.gl.getCompressedTexImage (GL_TEXTURE_2D, mipmapLevel, destination);
    else
        functions.gl.getTexImage (GL_TEXTURE_2D, mipmapLevel, getGLFormat (target.getPixelFormat()), getGLType (target.getPixelFormat()), destination);

    // Ends the access the same way it began: the pixel buffer gets back the pack binding saved
    // above, the plain image its write lock.
    if (pixelBuffer != nullptr)
        pixelBuffer->unbindAndUnlock (functions, previousPack, false);
    else
        target.unlockForWriting (destination);
    return true;
}

void GLPixel2dBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    int levels = 0;
    // Rows are counted without padding, as width times pixel size: 1280 pixels of 4 bytes make
    // 5120 bytes a row.
    const auto size = getMipmappedSizeInBytes2d (format, width, height, width * (int) format.getPixelSize(), mipmaps, &levels);
    block.identifier.setValue (getName(), true);
    block.sizeInBytes.setValue ((std::uint64_t) size);
    block.addProperty ("Width", juce::String (width));
    block.addProperty ("Height", juce::String (height));
    block.addProperty ("Mipmaps", juce::String (levels));
    textureSupport::addFormatProperties (block, format);
    textureSupport::addNameAndVersion (block, getTextureId(), *this);
}

//==============================================================================
OwnedGLPixel2dBuffer::OwnedGLPixel2dBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h, bool withMipmaps)
    : GLPixel2dBuffer (c, name, pixelFormat, w, h, withMipmaps)
{
    auto& functions = context.getFunctions();
    // The callback defines level 0 only and passes null for the pixels, so the contents are
    // undefined until something renders or uploads into the texture. A compressed format needs its
    // byte size stated, which is 0 for the others.
    textureName = textureSupport::allocate (functions, GL_TEXTURE_2D, mipmaps, [&] {
        const int compressedSize = format.isCompressed() ? (int) format.getSizeInBytes2d (width, height, 0) : 0;
        return GLPixelTransfer::texImage2D (functions, GL_TEXTURE_2D, 0, width, height, width * (int) format.getPixelSize(), format, compressedSize, nullptr);
    });
}

OwnedGLPixel2dBuffer::~OwnedGLPixel2dBuffer()
{
    // The name is 0 when allocation failed, so this can run without a texture to delete.
    textureSupport::deleteTexture (context, GL_TEXTURE_2D, textureName);
}

//==============================================================================
ReferenceGLPixel2dBuffer::ReferenceGLPixel2dBuffer (GLGraphicsContext& c, GLuint texture, const juce::String& name, const PixelFormat& pixelFormat, int w, int h,
                                                    bool withMipmaps)
    : GLPixel2dBuffer (c, name, pixelFormat, w, h, withMipmaps), textureName (texture)
{
}

ReferenceGLPixel2dBuffer::~ReferenceGLPixel2dBuffer()
{
    // The name belongs to whoever made the texture, so only the bindings are dropped here;
    // deleting it would break its other users.
    textureSupport::unbindTexture (context, GL_TEXTURE_2D, textureName);
}

} // namespace graphics

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLPixelRectangleBuffer.h"

#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/Implementation/GLTextureSupport.h"

namespace graphics
{
// Describes a GL_TEXTURE_RECTANGLE and wraps one that was created elsewhere. The base class holds
// format and sizes and asks getTextureIdFor for the name. The reference class returns the name it
// was given and makes no storage, so whoever created the texture has to keep it alive while the
// wrapper is in use.
GLPixelRectangleBuffer::GLPixelRectangleBuffer (GLGraphicsContext& c)
    : GLPixelRectangleBuffer (c, {}, PixelFormat (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::int8, PixelCompression::none), 0, 0)
{
}

GLPixelRectangleBuffer::GLPixelRectangleBuffer (GLGraphicsContext& c, const juce::String& name, const PixelFormat& pixelFormat, int w, int h)
    : PixelRectangleBuffer (PixelRectangleBuffer::staticMetaClass, name), context (c), format (pixelFormat), width (w), height (h)
{
}

unsigned int GLPixelRectangleBuffer::getTextureId() const
{
    // Goes through a cast because getTextureIdFor is not const.
    return const_cast<GLPixelRectangleBuffer*> (this)->getTextureIdFor (context.getFunctions());
}

void GLPixelRectangleBuffer::describeMemoryUsage (qel::MemoryBlockDescription& block)
{
    // The last argument is false because rectangle textures have just level 0, so the size is that
    // of a single image.
    const auto bytes = getMipmappedSizeInBytes2d (format, width, height, width * (int) format.getPixelSize(), false);
    block.identifier.setValue (getName(), true);
    block.sizeInBytes.setValue ((std::uint64_t) bytes);
    block.addProperty ("Width", juce::String (width));
    block.addProperty ("Height", juce::String (height));
    textureSupport::addFormatProperties (block, format);
    textureSupport::addNameAndVersion (block, getTextureId(), *this);
}

//==============================================================================
ReferenceGLPixelRectangleBuffer::ReferenceGLPixelRectangleBuffer (GLGraphicsContext& c, GLuint texture, const juce::String& name, const PixelFormat& pixelFormat, int w,
                                                                  int h)
    : GLPixelRectangleBuffer (c, name, pixelFormat, w, h), textureName (texture)
{
}

ReferenceGLPixelRectangleBuffer::~ReferenceGLPixelRectangleBuffer()
{
    // Only the bindings are dropped: the name belongs to its creator, so deleting it here would
    // pull the texture from under other users.
    textureSupport::unbindTexture (context, GL_TEXTURE_RECTANGLE, textureName);
}

} // namespace graphics

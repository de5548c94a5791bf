// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class GLGraphicsContext;

/**
    A 2D OpenGL texture (GL_TEXTURE_2D): the pixel format, size and mipmap flag it was made with,
    and the name it has in a native context (getTextureIdFor). Frame buffers render into owned
    ones; the context wraps textures made elsewhere in reference ones.

    @code
    graphics::OwnedGLPixel2dBuffer texture (context, "Blur", format, 1280, 720, true);
    texture.download (image, 0);                  // level 0 into an image of the same size
    @endcode

    Reflection sees it as a Pixel2dBuffer. Every operation runs on a thread where a native
    context of its graphics context is current.
*/
class GLPixel2dBuffer : public Pixel2dBuffer, public GLPixelBuffer
{
public:
    /** An empty texture (no name, size 0, rgba) for subclasses that make their storage later. */
    explicit GLPixel2dBuffer (GLGraphicsContext& context);
    /** The given description; no storage here. */
    GLPixel2dBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, int width, int height, bool mipmaps);

    //==============================================================================
    const PixelFormat& getPixelFormat() const override { return format; }
    /** The name in the current native context. */
    unsigned int getTextureId() const override;
    /** The number of levels above level 0 when the texture has mipmaps: the integer part of the
        base-2 logarithm of the larger side (1024 × 512 gives 10); 0 without mipmaps. */
    int getNumMipmapLevels() const override;
    /** The texture's OpenGL face. */
    GLPixelBuffer* getGraphicsContextObject() override { return this; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    /** Reads level into target, which must have the texture's size: through its pixel buffer
        when it is a GLColor2dBuffer, else into its write-locked pixels; the compressed bytes of
        a compressed texture. False for another size or a texture without name. */
    bool download (Color2dBuffer& target, int mipmapLevel) override;
    /** Nothing: the mipmap flag is fixed at construction. */
    void setMipmaps (bool) override {}

    /** getTextureIdFor. */
    GLuint getTextureId (GLFunctions& functions) override { return getTextureIdFor (functions); }
    /** The texture's name in the native context of functions; 0 when it has none. */
    virtual GLuint getTextureIdFor (GLFunctions& functions) = 0;
    /** Identifier the texture's name; "Width", "Height", "Mipmaps", the format's properties,
        "OpenGL ID" and "Version"; the size with the mipmap chain when the texture has one. */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** Regenerates the levels above 0 from level 0; false when the texture has no name. */
    bool regenerateMipmaps (GLFunctions& functions);
    /** The graphics context. */
    GLGraphicsContext& getContext() const noexcept { return context; }

protected:
    GLGraphicsContext& context;
    PixelFormat format;
    int width = 0, height = 0;
};

/** A 2D texture with storage of its own, made at construction (name 0 when that failed) and
    deleted with the texture. */
class OwnedGLPixel2dBuffer : public GLPixel2dBuffer
{
public:
    /** Makes the storage of level 0 (and the mipmap chain), without pixel data. */
    OwnedGLPixel2dBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, int width, int height, bool mipmaps);
    /** Unbinds the texture from every unit and deletes it. */
    ~OwnedGLPixel2dBuffer() override;

    using GLPixel2dBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }
    GLuint getTextureIdFor (GLFunctions&) override { return textureName; }

private:
    GLuint textureName = 0;
};

/** A 2D texture made elsewhere: used as it is, never deleted. */
class ReferenceGLPixel2dBuffer : public GLPixel2dBuffer
{
public:
    /** Wraps textureName with the given description. */
    ReferenceGLPixel2dBuffer (GLGraphicsContext& context, GLuint textureName, const juce::String& name, const PixelFormat& format, int width, int height, bool mipmaps);
    /** Unbinds the texture from every unit; it stays alive. */
    ~ReferenceGLPixel2dBuffer() override;

    using GLPixel2dBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }
    GLuint getTextureIdFor (GLFunctions&) override { return textureName; }

private:
    GLuint textureName;
};

} // namespace graphics

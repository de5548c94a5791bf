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

/** A 3D OpenGL texture (GL_TEXTURE_3D): its pixel format, sizes and mipmap flag. Reflection sees
    it as a Pixel3dBuffer. */
class GLPixel3dBuffer : public Pixel3dBuffer, public GLPixelBuffer
{
public:
    /** An empty texture (no name, sizes 0, rgba). */
    explicit GLPixel3dBuffer (GLGraphicsContext& context);
    /** The given description; no storage here. */
    GLPixel3dBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, int width, int height, int depth, bool mipmaps);

    const PixelFormat& getPixelFormat() const override { return format; }
    /** The name in the current native context. */
    unsigned int getTextureId() const override;
    /** 0: only 2D textures count their levels. */
    int getNumMipmapLevels() const override { return 0; }
    GLPixelBuffer* getGraphicsContextObject() override { return this; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getDepth() const override { return depth; }
    /** Nothing here. */
    void setMipmaps (bool) override {}

    /** getTextureIdFor. */
    GLuint getTextureId (GLFunctions& functions) override { return getTextureIdFor (functions); }
    /** The texture's name in the native context of functions; 0 when it has none. */
    virtual GLuint getTextureIdFor (GLFunctions& functions) = 0;
    /** Identifier the texture's name; "Width", "Height", "Depth", "Mipmaps", the format's
        properties, "OpenGL ID" and "Version". */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** Regenerates the levels above 0 from level 0; false when the texture has no name. */
    bool regenerateMipmaps (GLFunctions& functions);

protected:
    GLGraphicsContext& context;
    PixelFormat format;
    int width = 0, height = 0, depth = 0;
};

/** A 3D texture with storage of its own, made at construction (name 0 when that failed) and
    deleted with the texture. */
class OwnedGLPixel3dBuffer : public GLPixel3dBuffer
{
public:
    /** Makes the storage of level 0 (and the mipmap chain), without pixel data. */
    OwnedGLPixel3dBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, int width, int height, int depth, bool mipmaps);
    /** Unbinds the texture from every unit and deletes it. */
    ~OwnedGLPixel3dBuffer() override;

    using GLPixel3dBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }
    GLuint getTextureIdFor (GLFunctions&) override { return textureName; }

private:
    GLuint textureName = 0;
};

} // namespace graphics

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
    A 1D OpenGL texture (GL_TEXTURE_1D): its pixel format, size and mipmap flag. The textures
    filled from float buffers derive from it and give it its name. Reflection sees it as a
    Pixel1dBuffer.
*/
class GLPixel1dBuffer : public Pixel1dBuffer, public GLPixelBuffer
{
public:
    /** An empty texture (no name, size 0, grayScale). */
    explicit GLPixel1dBuffer (GLGraphicsContext& context);
    /** The given description; no storage here. */
    GLPixel1dBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, int size, bool mipmaps);

    const PixelFormat& getPixelFormat() const override { return format; }
    /** The name in the current native context. */
    unsigned int getTextureId() const override;
    /** 0: only 2D textures count their levels. */
    int getNumMipmapLevels() const override { return 0; }
    GLPixelBuffer* getGraphicsContextObject() override { return this; }
    int getSize() const override { return size; }
    /** Nothing here. */
    void setMipmaps (bool) override {}

    /** getTextureIdFor. */
    GLuint getTextureId (GLFunctions& functions) override { return getTextureIdFor (functions); }
    /** The texture's name in the native context of functions; 0 when it has none. */
    virtual GLuint getTextureIdFor (GLFunctions& functions) = 0;
    /** Identifier the texture's name; "Size", "Mipmaps", the format's properties, "OpenGL ID"
        and "Version". */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** Regenerates the levels above 0 from level 0; false when the texture has no name. */
    bool regenerateMipmaps (GLFunctions& functions);

protected:
    GLGraphicsContext& context;
    PixelFormat format;
    int size = 0;
};

} // namespace graphics

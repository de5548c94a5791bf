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

/** An OpenGL rectangle texture (GL_TEXTURE_RECTANGLE), addressed in texels and without mipmaps.
    Reflection sees it as a PixelRectangleBuffer. */
class GLPixelRectangleBuffer : public PixelRectangleBuffer, public GLPixelBuffer
{
public:
    /** An empty texture (no name, sizes 0, rgba). */
    explicit GLPixelRectangleBuffer (GLGraphicsContext& context);
    /** The given description; no storage here. */
    GLPixelRectangleBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, int width, int height);

    const PixelFormat& getPixelFormat() const override { return format; }
    /** The name in the current native context. */
    unsigned int getTextureId() const override;
    GLPixelBuffer* getGraphicsContextObject() override { return this; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }

    /** getTextureIdFor. */
    GLuint getTextureId (GLFunctions& functions) override { return getTextureIdFor (functions); }
    /** The texture's name in the native context of functions; 0 when it has none. */
    virtual GLuint getTextureIdFor (GLFunctions& functions) = 0;
    /** Identifier the texture's name; "Width", "Height", the format's properties, "OpenGL ID"
        and "Version"; never mipmaps. */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& block);

protected:
    GLGraphicsContext& context;
    PixelFormat format;
    int width = 0, height = 0;
};

/** A rectangle texture made elsewhere: used as it is, never deleted. */
class ReferenceGLPixelRectangleBuffer : public GLPixelRectangleBuffer
{
public:
    /** Wraps textureName with the given description. */
    ReferenceGLPixelRectangleBuffer (GLGraphicsContext& context, GLuint textureName, const juce::String& name, const PixelFormat& format, int width, int height);
    /** Unbinds the texture from every unit; it stays alive. */
    ~ReferenceGLPixelRectangleBuffer() override;

    using GLPixelRectangleBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }
    GLuint getTextureIdFor (GLFunctions&) override { return textureName; }

private:
    GLuint textureName;
};

} // namespace graphics

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixelBuffer.h"

#include <cstdint>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class GLGraphicsContext;

/** An OpenGL cube map (GL_TEXTURE_CUBE_MAP) of six square faces: its pixel format, face size and
    mipmap flag. Reflection sees it as a PixelCubeMapBuffer. */
class GLPixelCubeMapBuffer : public PixelCubeMapBuffer, public GLPixelBuffer
{
public:
    /** An empty cube map (no name, size 0, grayScale). */
    explicit GLPixelCubeMapBuffer (GLGraphicsContext& context);
    /** The given description; no storage here. */
    GLPixelCubeMapBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, std::int64_t dimension, bool mipmaps);

    const PixelFormat& getPixelFormat() const override { return format; }
    /** The name in the current native context. */
    unsigned int getTextureId() const override;
    /** 0: only 2D textures count their levels. */
    int getNumMipmapLevels() const override { return 0; }
    GLPixelBuffer* getGraphicsContextObject() override { return this; }
    /** The edge of each face. */
    int getSize() const override { return (int) dimension; }
    /** Nothing here. */
    void setMipmaps (bool) override {}

    /** getTextureIdFor. */
    GLuint getTextureId (GLFunctions& functions) override { return getTextureIdFor (functions); }
    /** The texture's name in the native context of functions; 0 when it has none. */
    virtual GLuint getTextureIdFor (GLFunctions& functions) = 0;
    /** Whether rendering into the cube map regenerates its mipmaps; false here. */
    virtual bool isMipmapGenerationEnabled() const { return false; }
    /** The CubeFace text of face index (0 positiveX .. 5 negativeZ). */
    virtual juce::String getFaceName (int face) const;
    /** Identifier the texture's name; one block per face (its name, "Dimensions", "Mipmaps", the
        format's properties, "Version"), then "Mipmap" ("Yes" or "No") and "OpenGL ID". */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** Regenerates the levels above 0 of every face from level 0; false when there is no name. */
    bool regenerateMipmaps (GLFunctions& functions);

protected:
    GLGraphicsContext& context;
    PixelFormat format;
    std::int64_t dimension = 0;
};

/** A cube map with storage of its own, made at construction (name 0 when that failed) and
    deleted with the texture. */
class OwnedGLPixelCubeMapBuffer : public GLPixelCubeMapBuffer
{
public:
    /** Makes the storage of level 0 of the six faces (and the mipmap chains), without pixel data;
        mipmaps are regenerated after rendering only when the cube map has them. */
    OwnedGLPixelCubeMapBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, std::int64_t dimension, bool mipmaps,
                               bool generateMipmapsAfterRendering);
    /** Unbinds the texture from every unit and deletes it. */
    ~OwnedGLPixelCubeMapBuffer() override;

    using GLPixelCubeMapBuffer::getTextureId;
    unsigned int getTextureId() const override { return textureName; }
    GLuint getTextureIdFor (GLFunctions&) override { return textureName; }
    bool isMipmapGenerationEnabled() const override { return generateMipmapsAfterRendering; }

private:
    GLuint textureName = 0;
    bool generateMipmapsAfterRendering;
};

} // namespace graphics

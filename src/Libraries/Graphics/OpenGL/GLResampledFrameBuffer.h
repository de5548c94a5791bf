// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"

#include <cstdint>

namespace graphics
{
class GLFrameBuffer;
class GLGraphicsContext;

/**
    Multisampled rendering into textures: draws go to a pooled multisampled frame buffer of
    render buffers, and unbind resolves them with blits into a pooled single-sample frame buffer
    that holds the requested render targets. With one sample only the resolve frame buffer
    exists and everything goes to it.

    @code
    graphics::FrameBuffer* frameBuffer = context.createResampledFrameBuffer (parameters, this, "Scene");
    if (frameBuffer != nullptr && frameBuffer->bind())
    {
        draw();
        frameBuffer->unbind();                          // resolves
    }
    auto* texture = frameBuffer->getRenderTargetPixel2dBuffer (0); // always the resolved texture
    context.destroyFrameBuffer (frameBuffer);
    @endcode

    Made and destroyed by the context (createResampledFrameBuffer, destroyFrameBuffer), which
    gives the pooled frame buffers back with release before deleting it. Used on the thread of
    the context's OpenGL work.
*/
class GLResampledFrameBuffer : public FrameBuffer
{
public:
    /** Named name, without frame buffers yet. */
    GLResampledFrameBuffer (GLGraphicsContext& context, const juce::String& name);
    /** Does not give the frame buffers back: call release first. */
    ~GLResampledFrameBuffer() override;

    /** Copies requested and takes the resolve frame buffer (and, with more than one sample, the
        multisampled one) from the context's pool for owner; false when the pool gives nothing. */
    bool initialize (const FrameBufferParameters& requested, qel::Object* owner);
    /** Gives the frame buffers back to the pool, resolve first. */
    void release();

    /** Binds the multisampled frame buffer, or the resolve one without multisampling. */
    bool bind() override;
    /** Unbinds and resolves the multisampled content into the resolve frame buffer. */
    void unbind() override;
    /** The requested parameters, multisampling included. */
    const FrameBufferParameters& getParameters() const override { return parameters; }
    void setCubeFace (CubeFace::Value face) override;
    void setMipmapLevel (int level) override;
    int getMipmapLevel() const override { return mipmapLevel; }
    /** The resolve frame buffer's render targets. */
    int getNumRenderTargets() const override;
    Pixel2dBuffer* getRenderTargetPixel2dBuffer (int index) override;
    Pixel2dBufferArray* getRenderTargetPixel2dBufferArray (int index) override;
    PixelCubeMapBuffer* getRenderTargetCubeMapBuffer (int index) override;
    /** From the drawing frame buffer; a resampled target receives into its resolve frame buffer. */
    void blitColor (int sourceAttachment, FrameBuffer& target, int targetAttachment, bool linearFilter) override;
    void blitColorAndDepth (int sourceAttachment, FrameBuffer& target, int targetAttachment) override;
    void blitDepth (FrameBuffer& target) override;
    /** From the resolve frame buffer (a multisampled one cannot be copied from): call after unbind. */
    bool copyColorToDrawTarget (int sourceAttachment, int x, int y, bool opaque) override;
    bool canCopyColorToDrawTarget (int sourceAttachment, bool opaque) override;
    /** From the resolve frame buffer (a multisampled one cannot be copied from): call after unbind. */
    void copyToCubeMapFace (int attachment, PixelCubeMapBuffer& target, CubeFace::Value face, int mipmapLevel) override;
    /** From the resolve frame buffer (a multisampled one cannot be copied from): call after unbind. */
    void copyToPixel2dBuffer (int attachment, Pixel2dBuffer& target, int mipmapLevel) override;
    /** Sets the owner here and on both frame buffers. */
    void setOwner (qel::Object* newOwner) override;

    /** The single-sample frame buffer holding the render targets; null before initialize. */
    GLFrameBuffer* getResolveFrameBuffer() const noexcept { return resolve; }
    /** The multisampled frame buffer; null with one sample. */
    GLFrameBuffer* getMultisampledFrameBuffer() const noexcept { return multisampled; }

private:
    FrameBuffer& drawing() const;
    static FrameBuffer& receiving (FrameBuffer& target);

    GLGraphicsContext& context;
    FrameBufferParameters parameters;
    GLFrameBuffer* resolve = nullptr;
    GLFrameBuffer* multisampled = nullptr;
    bool resolveDepth = false;
    std::uint64_t colourCount = 0;
    int mipmapLevel = 0;
};

} // namespace graphics

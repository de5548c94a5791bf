// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

namespace vimor
{
class GraphicsRenderer;
class Texture;
class VideoRasterizer;

/** Turns the picture a processor composition's rasterizer produced into the picture sent on. */
class VideoPostProcessor : public Element
{
    QEL_OBJECT (VideoPostProcessor, Element)

public:
    /** The picture to send on in place of input, made from the picture rasterizer produced. */
    virtual Texture* process (VideoRasterizer& rasterizer, Texture* input) = 0;

protected:
    /** A post-processor. */
    VideoPostProcessor() = default;
};

/**
    A post-processor that draws a new picture into a frame buffer of its own, of the
    rasterizer's resolution (taken into account from the next frame on).
*/
class RenderedVideoPostProcessor : public VideoPostProcessor
{
    QEL_OBJECT (RenderedVideoPostProcessor, VideoPostProcessor)

public:
    /** Gives the frame buffer back. */
    ~RenderedVideoPostProcessor() override;

    /** render into the frame buffer; its first output, or input unchanged when the frame buffer
        cannot be prepared (no graphics context, a rasterizer height below 1). */
    Texture* process (VideoRasterizer& rasterizer, Texture* input) override;
    /** Draws the new picture with renderer. */
    virtual void render (GraphicsRenderer& renderer, VideoRasterizer& rasterizer, Texture* input) = 0;

    /** Where the picture is drawn. */
    FrameBufferRenderer frameBufferRenderer;

protected:
    /** Not initialised. */
    RenderedVideoPostProcessor() = default;

private:
    bool initialised = false;
    bool prepare (VideoRasterizer& rasterizer);
};

/** Draws a cross at the pointer of the owning processor composition and a border over the
    picture, so an operator sees where the pointer lies on the output. */
class MouseCrossVideoPostProcessor : public RenderedVideoPostProcessor
{
    QEL_OBJECT (MouseCrossVideoPostProcessor, RenderedVideoPostProcessor)

public:
    /** Nothing drawn yet. */
    MouseCrossVideoPostProcessor() = default;

    /** The element's version plus the change count of the composition's mousePosition. */
    std::int64_t computeContentVersion() override;
    /** The input, the cross through the pixel under the pointer, the border, and a dot at the
        pointer. */
    void render (GraphicsRenderer& renderer, VideoRasterizer& rasterizer, Texture* input) override;
};

/** The processor composition that owns object (itself excluded), or null. */
qel::Object* findOwningProcessorCompo (const qel::Object* object);

} // namespace vimor

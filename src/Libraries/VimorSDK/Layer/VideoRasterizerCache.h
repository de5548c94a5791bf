// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"

#include <memory>
#include <vector>

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
class Element;
class GraphicsRenderer;
class Renderable;
class VideoRasterizer;

/** What a video-rasterizer cache keeps for one rasterizer: its frame buffer and what it
    published. Registered by the pipeline component; only the cache reads and writes it. */
class VideoRasterizerInfo : public qel::Object
{
    QEL_OBJECT (VideoRasterizerInfo, qel::Object)

public:
    /** Nothing published yet; an identity placement and an extracted view of nothing. */
    VideoRasterizerInfo();
    /** Gives the frame buffer back. */
    ~VideoRasterizerInfo() override;

    /** The frame-buffer stamp from which output was last made; 0 at construction. */
    std::int64_t lastPublishedStamp = 0;
    /** The texture published for the rasterizer (its mapSourceValue). */
    qel::ObjectWeakPointer output;
    /** Where the rasterizer is drawn. */
    FrameBufferRenderer frameBufferRenderer;
    /** output shown pixel by pixel at the rasterizer's resolution. */
    PixelizedTexture pixelizedOutput;
    /** The placement of the element inside a processor composition that shows it. */
    Homogeneous2dTransform placementTransform;
    /** The part of another output where the element lies, seen through placementTransform. */
    ExtractedTexture extractedOutput;
    /** True while the rasterizer is being rasterized. */
    bool rasterizing = false;
};

/**
    Renders each rasterizer it is asked about at most once per frame, and only when its stamp
    changed; turns the drawn image into the published texture through the rasterizer's
    mapSourceValue; refuses a rasterizer that is already being rasterized ("Cycle in video
    processors"); gives back the frame buffers of rasterizers not asked for in the last 30 frames.
    Used on the rendering thread only.

    @code
    cache.releaseUnusedFrameBuffers (frame);   // once per frame, first
    vimor::Texture* t = cache.getRasterizedTexture (&compo->rasterizer, false, false);
    @endcode
*/
class VideoRasterizerCache
{
public:
    /** Works for renderable, drawing with context. */
    VideoRasterizerCache (graphics::GraphicsContext* context, Renderable* renderable);
    /** Empty: setGraphicsContext and setSourceRenderable before use. */
    VideoRasterizerCache() = default;
    /** releaseAll. */
    ~VideoRasterizerCache();
    VideoRasterizerCache (const VideoRasterizerCache&) = delete;
    VideoRasterizerCache& operator= (const VideoRasterizerCache&) = delete;

    /** The info of rasterizer, created on first request (its frame-buffer renderer bound, no frame
        buffer yet). */
    VideoRasterizerInfo& getInfo (VideoRasterizer& rasterizer);
    /** Sets the context given to new infos and the object that begins their frame buffers' names. */
    void setGraphicsContext (graphics::GraphicsContext* context, qel::Object* nameOwner);
    /** The renderable the cache works for. */
    void setSourceRenderable (Renderable* renderable);
    /** The renderable the cache works for, or null. */
    Renderable* getSourceRenderable();

    /** The rasterizer's texture for this frame, or null (inactive rasterizer, nothing drawn). */
    Texture* getRasterizedTexture (VideoRasterizer* rasterizer, bool pixelized, bool withoutHelpers);
    /** The texture of a rasterizer of a set-up's pipeline: cut out of the picture of a processor
        composition that feeds one of the set-up's outputs and places it, when there is one (the
        outputs are searched in order, up to one that shows the element itself); else its
        rasterized texture. Null when it lies in no set-up. */
    Texture* getElementTexture (VideoRasterizer* element, bool pixelized);
    /** The info's frame-buffer renderer after rendering when needed. */
    FrameBufferRenderer& renderRasterizer (VideoRasterizer& rasterizer, bool forceAlpha);
    /** The rasterizer's rasterize, unless it is already running ("Cycle in video processors"). */
    void rasterizeGuarded (GraphicsRenderer& renderer, VideoRasterizer& rasterizer);
    /** The published texture, or the pixelized output showing it; null when none. */
    Texture* getOutput (VideoRasterizer& rasterizer, bool pixelized);
    /** The per-frame step: drops dead entries, renders the rasterizers of content maps rendered
        in the pre-pass, and gives back the other idle frame buffers. */
    void releaseUnusedFrameBuffers (std::int64_t frame);
    /** Gives back every frame buffer and forgets every rasterizer. */
    void releaseAll();
    /** Whether releaseUnusedFrameBuffers has told the cache a frame number. */
    bool hasRecordedFrame() const noexcept { return currentFrame >= 0; }
    /** How many rasterizers are known (dead ones dropped first). */
    int size();

    /** The cache of the rasterization running now; else the cache of the nearest project above
        element; null when neither. */
    static VideoRasterizerCache* getCurrentCache (Element* element);

private:
    struct Entry
    {
        std::unique_ptr<qel::ObjectWeakPointer> rasterizer;
        std::unique_ptr<VideoRasterizerInfo> info;
    };
    void dropDeadEntries();

    std::vector<Entry> entries;
    qel::ObjectWeakPointer sourceRenderable;
    graphics::GraphicsContext* graphicsContext = nullptr;
    qel::Object* nameOwner = nullptr;
    std::int64_t currentFrame = -1;
};

} // namespace vimor

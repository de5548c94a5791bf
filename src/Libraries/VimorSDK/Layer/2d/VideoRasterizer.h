// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

namespace vimor
{
class Compo;
class DepthMap;
class GraphicsRenderer;
class Renderable;
class Texture;
class VideoRasterizerCache;

/**
    Turns a source of content into a raster image of a given resolution and quality: it carries
    the resolution, the rendering parameters and the alpha choice of that image, is the canvas of
    what it holds, and, when a video-rasterizer cache asks, draws its source (rasterize) and makes
    the published texture from the drawn image (mapSourceValue).

    Its content version is count, which rises with every change of the resolution.

    @code
    rasterizer.resolution.setSize (64, 36, true);
    if (rasterizer.rasterize (cache, *frameBufferRenderer.getRenderer()))
        published = rasterizer.mapSourceValue (drawn, nullptr);
    @endcode
*/
class VideoRasterizer : public Element, public Canvas, public CanvasProvider
{
    QEL_OBJECT (VideoRasterizer, Element)

public:
    /** Declares canHavePresets and creatableInteractively False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares resolution, quality and alphaLayer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 8-bit clamped pixels with gamma 2.2, alpha layer on, count 0. */
    VideoRasterizer();

    //==============================================================================
    // Rasterizer operations, in slot order

    /** Whether the source is a composition; false here. */
    virtual bool hasCompoSource();
    /** Whether the rasterization of renderable needs a depth buffer; false here. */
    virtual bool needsDepthBuffer (Renderable* renderable);
    /** The published texture made from the drawn texture and its depth map (may be null); the
        drawn texture unchanged here. */
    virtual Texture* mapSourceValue (Texture* texture, DepthMap* depthMap);
    /** Draws the source with renderer for cache; whether it drew. */
    virtual bool rasterize (VideoRasterizerCache& cache, GraphicsRenderer& renderer) = 0;

    //==============================================================================
    /** The legacy "tools" are ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** A change of the resolution (or of a subclass's variable) increases count; a new width or
        height is announced as a canvas change. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The visitor's visitVideoRasterizer. */
    void accept (ElementVisitor& visitor) override;
    /** count. */
    std::int64_t computeContentVersion() override;
    /** quality follows the canvas when automatic; then the element's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** The element's check; "Empty resolution" for a zero width or height; else the quality's
        gamma check. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** (0, 0). */
    glm::vec2 getSize() const override;
    /** The resolution's width and height. */
    glm::vec2 getResolution() const override;
    /** This rasterizer. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** This rasterizer. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** True: it answers itself, and announces a change of its resolution. */
    bool announcesCanvasChanges() const override;

    /** The change count: the content version. */
    std::int64_t getCount() const noexcept { return count; }

    /** Size of the image. */
    InheritableImageResolution resolution;
    /** How the image is rendered. */
    RenderingParameters quality;
    /** Whether the image keeps an alpha channel. */
    qel::Boolean alphaLayer;

private:
    std::int64_t count = 0;
};

/**
    The rasterizer every composition holds as its "rasterizer": the composition's resolution and
    quality (16-bit floating-point pixels, gamma 1.0, alpha on). It draws the composition's scene
    through the composition's current camera.
*/
class CompoVideoRasterizer : public VideoRasterizer
{
    QEL_OBJECT (CompoVideoRasterizer, VideoRasterizer)

public:
    /** alphaLayer defaults to True, quality to 16-bit floating point with gamma 1.0. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 16-bit floating-point pixels with gamma 1.0. */
    CompoVideoRasterizer();

    /** The composition it belongs to (its parent), or null. */
    Compo* getCompo() const;

    /** A state saved before version 1 keeps the old defaults (8-bit clamped, gamma 2.2) for what
        it does not hold. */
    bool load (qel::ObjectImporter& importer) override;
    /** count, as the base. */
    std::int64_t computeContentVersion() override;
    /** The resolution inherits the canvas the composition sits in; then the base pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** Binds the modifiers' frame-buffer renderer to the graphics context. */
    bool preload() override;
    /** Gives the modifiers' frame buffer back. */
    void unload() override;

    /** True. */
    bool hasCompoSource() override;
    /** The composition's hasDepthMap. */
    bool needsDepthBuffer (Renderable* renderable) override;
    /** What the composition publishes from the drawn texture (a plain composition: the drawn
        texture; a processor composition: its processed picture); the drawn texture without
        composition. */
    Texture* mapSourceValue (Texture* texture, DepthMap* depthMap) override;
    /** The composition's scene through its current camera; false without composition or without
        the cache's source renderable. */
    bool rasterize (VideoRasterizerCache& cache, GraphicsRenderer& renderer) override;

    /** The quality of the composition whose canvas the composition inherits; else what the
        composition inherits outside compositions (a processor composition: the set-up's
        processor quality); null otherwise. */
    RenderingParameters* getRenderingParameters() const override;

    /** What a processor composition publishes: its input, opacity and helpers. */
    HelpersTextureWithOpacity output;
    /** Where a processor composition's modifiers are applied. */
    FrameBufferRenderer frameBufferRenderer;
};

} // namespace vimor

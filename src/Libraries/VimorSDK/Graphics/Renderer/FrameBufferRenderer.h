// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace graphics
{
class FrameBuffer;
class FragmentShader;
class GraphicsContext;
class SamplingParameters;
} // namespace graphics

namespace vimor
{
class ConcreteGraphicsRenderer;
class EngineConfiguration;
class RenderingParameters;

/**
    The unit through which the engine renders off screen: one frame buffer of the graphics
    context (kept across frames, re-created only when the requested parameters change), a
    renderer bound to it, and the textures through which the texture graph reads the result.
    Held by value by the objects that need an off-screen pass.

    @code
    if (target.useInFrame (frame))
    {
        target.configure (parameters, size, true, false);
        if (target.prepareFrameBuffer())
        {
            target.beginRender ({ 0, 0, 0, 0 }, false);
            draw (*target.getRenderer());
            target.finishRender (stamp);
        }
    }
    @endcode
*/
class FrameBufferRenderer
{
public:
    /** 1920 × 1080, one sample, no mipmaps, no target, gamma 2.2; registered when made on the
        rendering thread. */
    FrameBufferRenderer();
    /** Takes the source's context, rendered object and a copy of its parameters; everything else
        starts as new. */
    FrameBufferRenderer (const FrameBufferRenderer& other);
    /** As the copy constructor, releasing this one first. */
    FrameBufferRenderer& operator= (const FrameBufferRenderer& other);
    /** Releases everything and leaves the registry. */
    ~FrameBufferRenderer();

    /** Binds the renderer to context (once), names the frame buffer and, with createNow, makes it. */
    void initialize (graphics::GraphicsContext* context, qel::Object* rendered, const juce::String& name, bool createNow);
    /** Gamma, size (scaled by the down-sampling factors, at least 1 × 1), multisampling, mipmaps,
        the colour target and the depth target, and sampling, from the rendering parameters. */
    void configure (const RenderingParameters& renderingParameters, const glm::vec2& size, bool alpha, bool withDepth);
    /** Sets width and height. */
    void setResolution (int width, int height);
    /** (width, height). */
    std::pair<int, int> getResolution() const;
    /** Stores the gamma and gives it to the renderer. */
    void setGamma (const graphics::GammaValue& gamma);
    /** Copies the sampling parameters into every output's sampler. */
    void setSamplingParameters (const graphics::SamplingParameters& sampling);
    /** True when this frame still needs a render. */
    bool useInFrame (std::int64_t frame);
    /** Makes (when needed) and binds the frame buffer; false when already bound, when the size is
        0, without context or renderer, or when it cannot be made or bound. */
    bool prepareFrameBuffer (bool* created = nullptr);
    /** Clears the bound frame buffer (colour premultiplied by the context; depth when asked) and
        resets the renderer's helpers and camera. */
    void beginRender (const std::array<float, 4>& clearColour, bool clearDepth);
    /** Unbinds, records the stamp and publishes the render targets: 2D colour targets as the
        outputs, a 2D depth target as the depth map, cube-map targets as the directional maps.
        The engine's flush strategy may flush the context just before or just after the unbind. */
    void finishRender (std::int64_t stamp);
    /** finishRender, then the first output or null. */
    Sampler2dTexture* finishRenderAndGetOutput (std::int64_t stamp);
    /** Draws texture over the whole target; the first output, or null (outputs destroyed) when the
        frame buffer could not be prepared. */
    Sampler2dTexture* renderWith (Texture& texture);
    /** Draws one full-target pass of shader; the outputs (destroyed when the frame buffer could
        not be prepared). */
    std::vector<std::unique_ptr<Sampler2dTexture>>& renderShader (graphics::FragmentShader& shader);
    /** Gives the frame buffer back, destroys the outputs, resets both stamps and forgets every
        straight render (see requestStraightRender). */
    void release();
    /** release when the last use is more than maxIdleFrames before currentFrame. */
    void releaseIfUnused (std::int64_t currentFrame, std::int64_t maxIdleFrames);
    /** Sets lastRenderStamp to -1 on every registered frame-buffer renderer. */
    static void invalidateAll();

    //==============================================================================
    /** The last render stamp after a straight render: the frame buffer holds an older picture. */
    static constexpr std::int64_t drawnElsewhereStamp = std::numeric_limits<std::int64_t>::min();
    /** How the last render asked to draw straight went. */
    enum class StraightRender
    {
        /** None was asked, or the render drew into the frame buffer. */
        none,
        /** The render drew into the draw target that was bound when it began. */
        drawn,
        /** The render drew into that target, but a draw read the target's picture (a blending
            mode's backdrop) from the frame buffer, which did not hold it: the target's picture
            is wrong, and no later render draws straight. */
        spoiled
    };
    /** Asks the next render (prepareFrameBuffer to finishRender) to draw into the draw target
        bound when it begins (a window's) instead of into the frame buffer, which keeps its last
        picture. Taken only when the frame buffer exists with the requested parameters, one
        sample, no reader outside (setReadOutside) and no spoiled straight render before; else
        the render draws into the frame buffer as usual. A straight render leaves the last render
        stamp at drawnElsewhereStamp and the frame unused, so that any later use renders again
        into the frame buffer. The request ends with the next prepareFrameBuffer or
        takeStraightRender. */
    void requestStraightRender() noexcept { straightRequested = true; }
    /** How the render since the last call went; the request and the answer are cleared. */
    StraightRender takeStraightRender() noexcept;
    /** Whether a straight render is being drawn. */
    bool isDrawingStraight() const noexcept { return drawingStraight; }
    /** The stamp of the last straight render that was not spoiled, or -1. */
    std::int64_t getStraightRenderStamp() const noexcept { return straightRenderStamp; }
    /** Tells that a draw reads the picture of the target drawn (a blending mode's backdrop);
        during a straight render, that spoils it, as a useInFrame during it does. */
    void noteTargetRead() noexcept;
    /** Whether something reads the frame buffer's picture itself, past the outputs (a read-back
        of the frame buffer, say): while set, every render draws into the frame buffer. */
    void setReadOutside (bool read) noexcept { readOutside = read; }
    /** See setReadOutside. */
    bool isReadOutside() const noexcept { return readOutside; }

    /** The requested frame buffer. */
    graphics::FrameBufferParameters& getParameters() noexcept { return parameters; }
    /** The requested frame buffer. */
    const graphics::FrameBufferParameters& getParameters() const noexcept { return parameters; }
    /** The frame buffer, or null. */
    graphics::FrameBuffer* getFrameBuffer() const noexcept { return frameBuffer; }
    /** The renderer, or null before initialize. */
    ConcreteGraphicsRenderer* getRenderer() const noexcept { return renderer; }
    /** The graphics context, or null. */
    graphics::GraphicsContext* getGraphicsContext() const noexcept { return graphicsContext; }
    /** The outputs, one per 2D colour target. */
    std::vector<std::unique_ptr<Sampler2dTexture>>& getOutputs() noexcept { return outputs; }
    /** The published 2D depth target (no texture without one), with the projection of the
        camera last given to the renderer. */
    Sampler2dDepthMap& getPublishedDepthMap() noexcept { return depthMap; }
    /** The published colour cube-map target (no texture without one), with the renderer's gamma. */
    SamplerCubeDirectionalMap& getPublishedColorDirectionalMap() noexcept { return colorDirectionalMap; }
    /** The published depth cube-map target (no texture without one). */
    SamplerCubeDirectionalMap& getPublishedDepthDirectionalMap() noexcept { return depthDirectionalMap; }
    /** The gamma. */
    const graphics::GammaValue& getGamma() const noexcept { return gamma; }
    /** The name given to the frame buffer. */
    const juce::String& getName() const noexcept { return name; }
    /** The stamp of the last finishRender, -1 when nothing was rendered. */
    std::int64_t getLastRenderStamp() const noexcept { return lastRenderStamp; }
    /** The frame last passed to useInFrame, -1 before the first use. */
    std::int64_t getLastUseFrame() const noexcept { return lastUseFrame; }
    /** Whether the frame buffer is bound for drawing. */
    bool isBound() const noexcept { return bound; }

private:
    void setRendererReference (ConcreteGraphicsRenderer* newRenderer);

    graphics::GraphicsContext* graphicsContext = nullptr;
    EngineConfiguration* engineConfiguration = nullptr;
    qel::ObjectWeakPointer renderedElement;
    juce::String name;
    graphics::FrameBufferParameters parameters;
    ConcreteGraphicsRenderer* renderer = nullptr;
    qel::ObjectReference rendererReference;
    graphics::FrameBuffer* frameBuffer = nullptr;
    std::vector<std::unique_ptr<Sampler2dTexture>> outputs;
    Sampler2dDepthMap depthMap;
    SamplerCubeDirectionalMap colorDirectionalMap, depthDirectionalMap;
    graphics::GammaValue gamma;
    std::int64_t lastRenderStamp = -1;
    std::int64_t lastUseFrame = -1;
    std::int64_t straightRenderStamp = -1;
    StraightRender straightAnswer = StraightRender::none;
    bool bound = false;
    bool registered = false;
    bool straightRequested = false, drawingStraight = false, straightSpoiled = false, straightRefused = false, readOutside = false;
};

} // namespace vimor

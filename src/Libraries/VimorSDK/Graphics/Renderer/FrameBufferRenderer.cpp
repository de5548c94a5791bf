// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

#include <glm/matrix.hpp>

#include <cmath>
#include <mutex>
#include <set>
#include <utility>

namespace vimor
{
namespace
{
// Every frame-buffer renderer, for invalidateAll. Instances are made and destroyed on other
// threads too (inside elements of the data service's space), hence the lock.
struct FrameBufferRendererRegistry
{
    // Held for each insert, erase and walk of the set, so invalidateAll can't reach an instance
    // whose destructor has already finished.
    std::mutex lock;
    std::set<FrameBufferRenderer*> renderers;
};

FrameBufferRendererRegistry& getRegistry()
{
    // Built on the first call, so a renderer constructed during static initialization still finds
    // a ready registry.
    static FrameBufferRendererRegistry registry;
    return registry;
}

// The cast drops the fraction, so half a unit is added away from zero first: 2.5 becomes 3.0 and
// gives 3, -2.5 becomes -3.0 and gives -3, and 0.0 becomes -0.5 and gives 0.
int roundAwayFromZero (double value)
{
    return (int) (value > 0.0 ? value + 0.5 : value - 0.5);
}

bool isClampedType (graphics::PixelType::Value type)
{
    return type == graphics::PixelType::clamped8Bits || type == graphics::PixelType::clamped10Bits || type == graphics::PixelType::clamped16Bits;
}
} // namespace

FrameBufferRenderer::FrameBufferRenderer() : parameters (1920, 1080, 1, false), gamma (2.2)
{
    std::scoped_lock scoped (getRegistry().lock);
    getRegistry().renderers.insert (this);
    registered = true;
}

// Delegates to the default constructor, so the copy enters the registry under its own address. It
// gets no frame buffer and no renderer, which keeps two instances from destroying the same one;
// prepareFrameBuffer answers false until initialize has made the copy a renderer.
FrameBufferRenderer::FrameBufferRenderer (const FrameBufferRenderer& other) : FrameBufferRenderer()
{
    graphicsContext = other.graphicsContext;
    renderedElement.set (const_cast<qel::ObjectWeakPointer&> (other.renderedElement).get(), false);
    other.parameters.copyTo (parameters);
}

FrameBufferRenderer& FrameBufferRenderer::operator= (const FrameBufferRenderer& other)
{
    // Without this check a self-assignment would release its own frame buffer and drop its
    // renderer.
    if (this == &other)
        return *this;
    // Must come before graphicsContext is overwritten, because the frame buffer goes back to the
    // context held here.
    release();
    // With no renderer left, the next initialize creates one for the newly copied context.
    setRendererReference (nullptr);
    engineConfiguration = nullptr;
    name = {};
    gamma.setValue (2.2, false);
    graphicsContext = other.graphicsContext;
    renderedElement.set (const_cast<qel::ObjectWeakPointer&> (other.renderedElement).get(), false);
    other.parameters.copyTo (parameters);
    return *this;
}

FrameBufferRenderer::~FrameBufferRenderer()
{
    release();
    setRendererReference (nullptr);
    if (registered)
    {
        // The members are still alive while this waits for the lock, so an invalidateAll running
        // at the same moment writes to a valid object.
        std::scoped_lock scoped (getRegistry().lock);
        getRegistry().renderers.erase (this);
    }
}

// The one place that changes the renderer, keeping the plain pointer and the reference in step.
// The old renderer is told to forget this object first, so it isn't left pointing at one that has
// moved on or is being destroyed.
void FrameBufferRenderer::setRendererReference (ConcreteGraphicsRenderer* newRenderer)
{
    if (renderer != nullptr)
        renderer->forgetFrameBufferRenderer (this);
    renderer = newRenderer;
    rendererReference = newRenderer;
}

//==============================================================================
void FrameBufferRenderer::initialize (graphics::GraphicsContext* context, qel::Object* rendered, const juce::String& newName, bool createNow)
{
    // Reset first, so a context without an engine leaves it null; finishRender then uses no flush
    // strategy.
    engineConfiguration = nullptr;
    if (auto* engine = findEngine (context))
        engineConfiguration = &engine->configuration;

    // An explicit name wins, then one is derived from the rendered object. With an empty name and
    // a null object, the earlier name stays.
    if (newName.isNotEmpty())
        name = newName;
    else if (auto* element = dynamic_cast<Element*> (rendered))
        name = element->getDisplayName (-1);
    else if (dynamic_cast<Engine*> (rendered) != nullptr)
        name = "<Engine>";
    else if (rendered != nullptr)
        name = rendered->getFriendlyName();

    // The first context is kept: a later call with another one changes neither this pointer nor
    // the renderer made from it.
    if (graphicsContext == nullptr)
        graphicsContext = context;
    renderedElement.set (rendered, true);

    // Made once. The gamma is handed over here because setGamma may have run while there was no
    // renderer to receive it.
    if (renderer == nullptr && graphicsContext != nullptr)
    {
        setRendererReference (ConcreteGraphicsRenderer::create (graphicsContext));
        renderer->setFrameBufferRenderer (this);
        renderer->setRenderingGamma (gamma);
    }

    // Uses the parameters as they stand now; if they change before the first render,
    // prepareFrameBuffer replaces this frame buffer.
    if (createNow && frameBuffer == nullptr && graphicsContext != nullptr)
        frameBuffer = graphicsContext->createResampledFrameBuffer (parameters, renderedElement.get(), name);
}

// Changes only the request, the gamma and the samplers. The frame buffer itself is left alone
// until prepareFrameBuffer compares its parameters with these, so calling this each frame with
// equal values costs no re-creation.
void FrameBufferRenderer::configure (const RenderingParameters& renderingParameters, const glm::vec2& size, bool alpha, bool withDepth)
{
    setGamma (renderingParameters.gammaValue);
    const double sx = DownSamplingFactor::getScale (renderingParameters.downSampling.width.getValue());
    const double sy = DownSamplingFactor::getScale (renderingParameters.downSampling.height.getValue());
    // A width of 5 at a scale of 0.5 gives 2.5 and is rounded to 3; a width of 0 is raised to 1,
    // because prepareFrameBuffer refuses a size of zero.
    setResolution (std::max (1, roundAwayFromZero (size.x * sx)), std::max (1, roundAwayFromZero (size.y * sy)));
    parameters.multiSampling.setValue (renderingParameters.multiSampling.getValue());
    parameters.enableMipMapping.setValue (renderingParameters.enableMipMapping.getValue());

    const auto components = alpha ? graphics::PixelComponents::colorWithAlpha : graphics::PixelComponents::color;
    auto& targets = parameters.renderTargets;
    // Colour belongs at index 0. An existing colour target is edited in place; any other first
    // target causes the whole list, depth included, to be cleared and rebuilt.
    if (auto* colour = targets.size() > 0 ? dynamic_cast<graphics::ColorRenderTargetParameters*> (targets[0]) : nullptr)
    {
        colour->components.setValue (components);
        colour->type.setValue (renderingParameters.pixelType.getValue());
    }
    else
    {
        targets.clear (true);
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, components, renderingParameters.pixelType.get(), true, true,
                                         graphics::CubeFace::positiveX);
    }

    if (withDepth)
    {
        // Depth belongs at index 1. A list that already holds colour then depth is left as it is.
        if (targets.size() < 2 || dynamic_cast<graphics::DepthRenderTargetParameters*> (targets[1]) == nullptr)
            parameters.addDepthRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::DepthPixelType::clamped24Bits, true,
                                             graphics::CubeFace::positiveX);
    }
    else
    {
        // Drops everything after the colour target, not just a depth target.
        while (targets.size() > 1)
            targets.removeLast (true);
    }
    setSamplingParameters (renderingParameters.samplingParameters);
}

void FrameBufferRenderer::setResolution (int width, int height)
{
    parameters.width.setValue (width);
    parameters.height.setValue (height);
}

std::pair<int, int> FrameBufferRenderer::getResolution() const
{
    return { parameters.width.getValue(), parameters.height.getValue() };
}

// Outputs don't change at once: finishRender copies the renderer's gamma to them after the next
// render into the frame buffer.
void FrameBufferRenderer::setGamma (const graphics::GammaValue& newGamma)
{
    gamma.setValue (newGamma.getValue());
    if (renderer != nullptr)
        renderer->setRenderingGamma (gamma);
}

void FrameBufferRenderer::setSamplingParameters (const graphics::SamplingParameters& sampling)
{
    // Reaches only the outputs that exist now; one that finishRender adds later is covered by the
    // next call. The depth map is set as well, the directional maps are not.
    for (auto& output : outputs)
        sampling.copyTo (output->sampler.samplingParameters);
    sampling.copyTo (depthMap.sampler.samplingParameters);
}

bool FrameBufferRenderer::useInFrame (std::int64_t frame)
{
    // A use while drawn straight reads the older picture of the frame buffer (a feedback of the
    // composition's own picture, say), which the straight render leaves behind.
    if (drawingStraight)
        straightSpoiled = true;
    // The first use in a frame asks for a render, so useInFrame (7) answers true and a second
    // useInFrame (7) normally answers false.
    if (frame != lastUseFrame)
    {
        lastUseFrame = frame;
        return true;
    }
    // A repeated use still asks for a render while there is no frame buffer, or while its target
    // count differs from the request, such as 1 held and 2 requested.
    return ! (frameBuffer != nullptr && frameBuffer->getNumRenderTargets() == parameters.renderTargets.size());
}

bool FrameBufferRenderer::prepareFrameBuffer (bool* created)
{
    if (created != nullptr)
        *created = false;
    // Refusing while bound keeps a nested render from taking over the one in progress. This return
    // comes before the straight request is taken, so the request stays set after a refusal here.
    if (bound || parameters.width.getValue() == 0 || parameters.height.getValue() == 0 || graphicsContext == nullptr || renderer == nullptr)
        return false;

    auto* first = parameters.renderTargets.size() > 0 ? dynamic_cast<graphics::ColorRenderTargetParameters*> (parameters.renderTargets[0]) : nullptr;
    // Taken and cleared in one step, so a request counts for this render only, even when the
    // conditions below turn it down.
    const bool straight = std::exchange (straightRequested, false);
    if (straight && ! readOutside && ! straightRefused && frameBuffer != nullptr && parameters.multiSampling.getValue() <= 1 && frameBuffer->getParameters().equals (parameters))
    {
        // The draw target stays bound, with its viewport: the caller's, of this frame buffer's size.
        renderer->setClampColor (first != nullptr && isClampedType (first->type.get()));
        renderer->setFrameBufferRenderer (this);
        drawingStraight = true;
        straightSpoiled = false;
        // Nothing was bound here, but the flag still blocks a nested prepare. finishRender and
        // release check drawingStraight as well, so they don't unbind a frame buffer that was
        // never bound.
        bound = true;
        return true;
    }

    // Any difference between the held and the requested parameters replaces the frame buffer. If
    // creation fails the pointer is null, so the next call tries again.
    if (frameBuffer == nullptr || ! frameBuffer->getParameters().equals (parameters))
    {
        if (frameBuffer != nullptr)
            graphicsContext->destroyFrameBuffer (frameBuffer);
        frameBuffer = graphicsContext->createResampledFrameBuffer (parameters, renderedElement.get(), name);
        if (created != nullptr)
            *created = true;
        if (frameBuffer == nullptr)
            return false;
    }

    // A first target that isn't colour, as in a depth-only pass, turns clamping off.
    renderer->setClampColor (first != nullptr && isClampedType (first->type.get()));
    renderer->setFrameBufferRenderer (this);

    // On failure bound stays false, so a later prepare can try again and nothing is unbound.
    if (! frameBuffer->bind())
        return false;
    bound = true;
    return true;
}

// Call it after prepareFrameBuffer has returned true: the clears act on the bound target.
void FrameBufferRenderer::beginRender (const std::array<float, 4>& clearColour, bool clearDepth)
{
    if (graphicsContext != nullptr)
    {
        if (clearDepth)
            graphicsContext->clearColorAndDepth (clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        else
            graphicsContext->clearColor (clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    }
    if (renderer != nullptr)
    {
        renderer->clearHelpers();
        // Keeps the pass from inheriting the camera of an earlier one. finishRender reads the
        // renderer's projection for the depth map, so a pass that needs its own camera sets it
        // after this call.
        renderer->setCamera (glm::mat4 (1.0f), glm::mat4 (1.0f), nullptr);
    }
}

void FrameBufferRenderer::finishRender (std::int64_t stamp)
{
    const auto flushStrategy = engineConfiguration != nullptr ? engineConfiguration->general.flushStrategy.getValue() : (std::int64_t) FlushStrategy::none;
    if (graphicsContext != nullptr && flushStrategy == FlushStrategy::beforeFrameBufferRender)
        graphicsContext->flush();
    if (frameBuffer != nullptr && bound && ! drawingStraight)
        frameBuffer->unbind();
    if (graphicsContext != nullptr && flushStrategy == FlushStrategy::afterFrameBufferRender)
        graphicsContext->flush();
    if (drawingStraight)
    {
        // The frame buffer and its outputs keep their older picture, which no use may take for
        // this render's.
        drawingStraight = false;
        bound = false;
        straightAnswer = straightSpoiled ? StraightRender::spoiled : StraightRender::drawn;
        // Once a straight render is spoiled, the refusal lasts until release.
        straightRefused = straightRefused || straightSpoiled;
        straightRenderStamp = straightSpoiled ? -1 : stamp;
        // This marker replaces the render's stamp, so a caller comparing stamps doesn't take the
        // older picture for this one.
        lastRenderStamp = drawnElsewhereStamp;
        // Makes the current frame count as unused: after a straight render in frame 7 this holds
        // 6, so another useInFrame (7) answers true and the picture is drawn into the frame
        // buffer.
        --lastUseFrame;
        return;
    }
    lastRenderStamp = stamp;

    // Counts outputs apart from the target index i: for colour, depth, colour, the outputs 0 and 1
    // come from targets 0 and 2.
    size_t k = 0;
    bool depthPublished = false, colorCubePublished = false, depthCubePublished = false;
    for (int i = 0; i < parameters.renderTargets.size(); ++i)
    {
        auto* target = parameters.renderTargets[i];
        const bool isDepth = dynamic_cast<graphics::DepthRenderTargetParameters*> (target) != nullptr;
        const bool isColour = dynamic_cast<graphics::ColorRenderTargetParameters*> (target) != nullptr;
        if ((isDepth || isColour) && target->targetType.get() == graphics::RenderTargetType::cubeMap)
        {
            // With several cube maps of one kind, the last one is published; for 2D depth targets
            // below, the first one is.
            auto* cube = frameBuffer != nullptr ? frameBuffer->getRenderTargetCubeMapBuffer (i) : nullptr;
            (isDepth ? depthDirectionalMap : colorDirectionalMap).setPixelBuffer (cube);
            (isDepth ? depthCubePublished : colorCubePublished) = true;
            continue;
        }
        if (isDepth && target->targetType.get() == graphics::RenderTargetType::pixel2dBuffer && ! depthPublished)
        {
            depthMap.setPixelBuffer (frameBuffer != nullptr ? frameBuffer->getRenderTargetPixel2dBuffer (i) : nullptr);
            // Taken now, while the renderer still holds the camera of this pass; the inverse is
            // stored with it so that both belong to the same picture.
            const auto projection = renderer != nullptr ? renderer->getProjectionMatrix() : glm::mat4 (1.0f);
            depthMap.projectionMatrix.setMatrix (projection);
            depthMap.inverseProjectionMatrix.setMatrix (glm::inverse (projection));
            depthPublished = true;
            continue;
        }
        if (dynamic_cast<graphics::ColorRenderTargetParameters*> (target) == nullptr || target->targetType.get() != graphics::RenderTargetType::pixel2dBuffer)
            continue;
        // Outputs are reused from render to render, so a pointer handed out earlier stays valid
        // until the outputs are cleared. One push is enough because k grows by one at a time.
        if (outputs.size() < k + 1)
            outputs.push_back (std::make_unique<Sampler2dTexture>());
        outputs[k]->setPixelBuffer (frameBuffer != nullptr ? frameBuffer->getRenderTargetPixel2dBuffer (i) : nullptr);
        outputs[k]->helpersSource = renderer;
        ++k;
    }
    // A map whose target is gone would keep a texture of a frame buffer that may be deleted.
    if (! depthPublished)
        depthMap.setPixelBuffer (nullptr);
    if (! colorCubePublished)
        colorDirectionalMap.setPixelBuffer (nullptr);
    if (! depthCubePublished)
        depthDirectionalMap.setPixelBuffer (nullptr);
    bound = false;
    // The renderer's value is preferred because it is the one the pass was drawn with.
    const double renderedGamma = renderer != nullptr ? renderer->getRenderingGamma().getValue() : gamma.getValue();
    for (auto& output : outputs)
        output->gamma.setValue (renderedGamma);
    colorDirectionalMap.gamma.setValue (renderedGamma);
}

Sampler2dTexture* FrameBufferRenderer::finishRenderAndGetOutput (std::int64_t stamp)
{
    finishRender (stamp);
    // Null when no 2D colour target has ever been published, as with a depth-only request.
    return outputs.empty() ? nullptr : outputs.front().get();
}

Sampler2dTexture* FrameBufferRenderer::renderWith (Texture& texture)
{
    if (! prepareFrameBuffer())
    {
        // Destroys the textures that earlier calls returned, so callers must not keep those
        // pointers past a failed render.
        outputs.clear();
        return nullptr;
    }
    renderer->clearHelpers();
    renderer->renderTexture (&texture, 1.0f);
    // The stamp -1 equals the never-rendered state, so a picture made here isn't taken as current
    // for a real stamp.
    return finishRenderAndGetOutput (-1);
}

// Returns the member list itself, not a copy: the next render or release changes what the caller
// sees.
std::vector<std::unique_ptr<Sampler2dTexture>>& FrameBufferRenderer::renderShader (graphics::FragmentShader& shader)
{
    if (! prepareFrameBuffer())
    {
        outputs.clear();
        return outputs;
    }
    renderer->renderFragmentShaderPass (&shader);
    finishRender (-1);
    return outputs;
}

// Call it after finishRender and before the next request, since it also withdraws a pending one. A
// second call in a row answers none.
FrameBufferRenderer::StraightRender FrameBufferRenderer::takeStraightRender() noexcept
{
    straightRequested = false;
    return std::exchange (straightAnswer, StraightRender::none);
}

void FrameBufferRenderer::noteTargetRead() noexcept
{
    // Outside a straight render the frame buffer is the target being drawn, so reading it spoils
    // nothing.
    if (drawingStraight)
        straightSpoiled = true;
}

void FrameBufferRenderer::release()
{
    // The textures let go of the pixel buffers before the frame buffer that owns them is
    // destroyed.
    outputs.clear();
    depthMap.setPixelBuffer (nullptr);
    colorDirectionalMap.setPixelBuffer (nullptr);
    depthDirectionalMap.setPixelBuffer (nullptr);
    if (frameBuffer != nullptr)
    {
        if (bound && ! drawingStraight)
            frameBuffer->unbind();
        if (graphicsContext != nullptr)
            graphicsContext->destroyFrameBuffer (frameBuffer);
        frameBuffer = nullptr;
    }
    bound = false;
    lastRenderStamp = -1;
    lastUseFrame = -1;
    straightRenderStamp = -1;
    straightAnswer = StraightRender::none;
    // Clearing straightRefused lets straight renders be tried again after a release. readOutside
    // is not reset here.
    straightRequested = drawingStraight = straightSpoiled = straightRefused = false;
}

void FrameBufferRenderer::releaseIfUnused (std::int64_t currentFrame, std::int64_t maxIdleFrames)
{
    // With a last use in frame 10 and 5 idle frames allowed, frame 15 keeps the frame buffer and
    // frame 16 releases it. A last use of -1 means useInFrame has not been called since the last
    // release, and such a frame buffer is kept.
    if (frameBuffer != nullptr && lastUseFrame != -1 && lastUseFrame + maxIdleFrames < currentFrame)
        release();
}

// Only the stamps are reset; frame buffers and pictures stay, and each owner that compares stamps
// renders again when it is next asked.
void FrameBufferRenderer::invalidateAll()
{
    auto& registry = getRegistry();
    std::scoped_lock scoped (registry.lock);
    for (auto* renderer : registry.renderers)
        renderer->lastRenderStamp = -1;
}

} // namespace vimor

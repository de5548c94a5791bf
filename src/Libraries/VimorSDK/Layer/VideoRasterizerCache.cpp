// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

namespace vimor
{
namespace
{
// Set around the outermost rasterization started from a cache, so that nested rasterizations
// use the same cache. Rendering thread only.
VideoRasterizerCache* currentRasterizerCache = nullptr;

// Counted in the frame numbers given to releaseUnusedFrameBuffers, and passed unchanged to
// releaseIfUnused.
constexpr std::int64_t rasterizerMaxIdleFrames = 30;

// The class is looked up by name on each call, so this code needs no header of ContentMap or
// Setup. The answer is false for a null object and while no class of that name is registered.
bool isInstanceOfClassNamed (const qel::Object* object, const char* name)
{
    auto* cls = object != nullptr ? qel::findClassByName (name) : nullptr;
    return cls != nullptr && object->isInstanceOf (cls);
}

// Content maps whose prepassRendering is on are rendered every frame, asked for or not.
bool isRenderedInPrePass (VideoRasterizer& rasterizer)
{
    auto* parent = rasterizer.getParent();
    if (! isInstanceOfClassNamed (parent, "ContentMap"))
        return false;
    // A variable that is absent or not a Boolean counts as off.
    auto* prepass = qel::dynamicCast<qel::Boolean> (parent->findVariable ("prepassRendering"));
    return prepass != nullptr && prepass->getValue();
}
} // namespace

VideoRasterizerInfo::VideoRasterizerInfo()
{
    // These three are plain members, so their parent is set by hand; a walk up getParent from one
    // of them then reaches this info.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &pixelizedOutput, &placementTransform, &extractedOutput })
        member->setParent (this);
}

VideoRasterizerInfo::~VideoRasterizerInfo()
{
    frameBufferRenderer.release();
}

VideoRasterizerCache::VideoRasterizerCache (graphics::GraphicsContext* context, Renderable* renderable)
    : graphicsContext (context), nameOwner (renderable)
{
    sourceRenderable.set (renderable, false);
}

VideoRasterizerCache::~VideoRasterizerCache()
{
    releaseAll();
    if (currentRasterizerCache == this)
        currentRasterizerCache = nullptr;
}

void VideoRasterizerCache::dropDeadEntries()
{
    // Erasing an entry destroys its info, whose destructor gives the frame buffer back.
    std::erase_if (entries, [] (Entry& e) { return e.rasterizer->get() == nullptr; });
}

// Finds the entry by the rasterizer's address or appends one. The returned reference survives
// later growth of entries, because each info is a heap object of its own; it ends when the entry
// is dropped or releaseAll runs.
VideoRasterizerInfo& VideoRasterizerCache::getInfo (VideoRasterizer& rasterizer)
{
    for (auto& e : entries)
        if (e.rasterizer->get() == &rasterizer)
            return *e.info;
    dropDeadEntries();
    auto info = std::make_unique<VideoRasterizerInfo>();
    // The binding happens only at creation: an info made before a context and a name owner are set
    // is not bound when they arrive, so setGraphicsContext belongs before the first request.
    if (graphicsContext != nullptr && nameOwner != nullptr)
    {
        const auto* element = dynamic_cast<Element*> (nameOwner);
        const auto ownerName = element != nullptr ? element->getDisplayName (-1) : juce::String();
        info->frameBufferRenderer.initialize (graphicsContext, &rasterizer, ownerName + " - " + rasterizer.getFriendlyName(), false);
    }
    entries.push_back ({ std::make_unique<qel::ObjectWeakPointer> (&rasterizer), std::move (info) });
    return *entries.back().info;
}

void VideoRasterizerCache::setGraphicsContext (graphics::GraphicsContext* context, qel::Object* owner)
{
    graphicsContext = context;
    nameOwner = owner;
}

void VideoRasterizerCache::setSourceRenderable (Renderable* renderable)
{
    sourceRenderable.set (renderable, false);
}

Renderable* VideoRasterizerCache::getSourceRenderable()
{
    return dynamic_cast<Renderable*> (sourceRenderable.get());
}

void VideoRasterizerCache::releaseUnusedFrameBuffers (std::int64_t frame)
{
    // Set before the loop, because the renders below pass currentFrame to useInFrame and would
    // otherwise be counted for the previous frame.
    currentFrame = frame;
    dropDeadEntries();
    // By index: a pre-pass render may ask the cache about rasterizers it has not met yet.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Entries are added only by getInfo, which takes a VideoRasterizer, so the static cast
        // holds.
        auto* rasterizer = static_cast<VideoRasterizer*> (entries[i].rasterizer->get());
        if (rasterizer != nullptr && isRenderedInPrePass (*rasterizer))
            getRasterizedTexture (rasterizer, false, false);
        else
            entries[i].info->frameBufferRenderer.releaseIfUnused (frame, rasterizerMaxIdleFrames);
    }
}

void VideoRasterizerCache::releaseAll()
{
    for (auto& e : entries)
        e.info->frameBufferRenderer.release();
    // From here on, references from getInfo and any pixelizedOutput or extractedOutput handed out
    // as a texture are dead; callers must ask again.
    entries.clear();
}

int VideoRasterizerCache::size()
{
    dropDeadEntries();
    return (int) entries.size();
}

// Refuses a cycle, claims the frame, configures, compares stamps and only then draws. Each return
// hands back the same renderer, drawn or not, so callers must look at its outputs to learn whether
// there is a picture.
FrameBufferRenderer& VideoRasterizerCache::renderRasterizer (VideoRasterizer& rasterizer, bool forceAlpha)
{
    auto& info = getInfo (rasterizer);
    auto& fbr = info.frameBufferRenderer;
    // Reached again from inside its own rasterization: the frame's use would hide the cycle.
    if (info.rasterizing)
    {
        rasterizer.status.setError ("Cycle in video processors");
        return fbr;
    }
    auto* source = getSourceRenderable();
    if (source == nullptr || ! fbr.useInFrame (currentFrame))
        return fbr;

    const auto background = source->getBackgroundColor();
    // Without forceAlpha, alpha needs both a background that is not opaque and alphaLayer on: a
    // background alpha of 0.5 with alphaLayer on gives alpha, while 1.0 gives none whatever
    // alphaLayer says.
    fbr.configure (rasterizer.quality, rasterizer.getResolution(), forceAlpha || (background.a != 1.0f && rasterizer.alphaLayer.getValue()),
                   rasterizer.needsDepthBuffer (source));
    fbr.setGamma (rasterizer.quality.gammaValue);

    auto* parent = rasterizer.getParentElement();
    // Taken after configure and setGamma so that parameter changes they make are counted. With a
    // source version of 12, 3 parameter changes and a parent version of 40 the stamp is 55; a
    // parent at 41 gives 56 and forces a redraw.
    const std::int64_t stamp = source->getContentVersion() + (std::int64_t) fbr.getParameters().getNumChanges() + (parent != nullptr ? parent->getContentVersion() : 0);
    // The frame buffer is tested too, since an equal stamp is worth nothing once the buffer has
    // been given back.
    if (fbr.getFrameBuffer() != nullptr && stamp == fbr.getLastRenderStamp())
    {
        source->frameProfileRendered.setValue (false);
        if (parent != nullptr)
            parent->frameProfileRendered.setValue (false);
        return fbr;
    }
    // If preparation fails, finishRender does not receive the new stamp, so a later frame can try
    // again.
    if (fbr.prepareFrameBuffer())
    {
        fbr.beginRender ({ background.r, background.g, background.b, background.a }, true);
        rasterizeGuarded (*fbr.getRenderer(), rasterizer);
        auto* configuration = findEngineConfiguration (&rasterizer);
        // -1 stands for no configuration. The strategy picks one of two flush points: right after
        // the drawing and before finishRender, or after finishRender and the depth projection.
        const auto strategy = configuration != nullptr ? (int) configuration->general.flushStrategy.getValue() : -1;
        auto* context = fbr.getGraphicsContext();
        if (context != nullptr && strategy == FlushStrategy::beforePipelineRender)
            context->flush();
        fbr.finishRender (stamp);
        // The depth map is tied to the camera of the composition that owns the rasterizer directly
        // or, failing that, encloses it.
        auto* compo = dynamic_cast<Compo*> (rasterizer.getParent());
        if (compo == nullptr)
            compo = Compo::findEnclosingCompo (rasterizer);
        if (compo != nullptr)
            Compo::setDepthProjection (fbr.getPublishedDepthMap(), compo->getCurrentCamera());
        if (context != nullptr && strategy == FlushStrategy::afterPipelineRender)
            context->flush();
    }
    return fbr;
}

void VideoRasterizerCache::rasterizeGuarded (GraphicsRenderer& renderer, VideoRasterizer& rasterizer)
{
    if (getSourceRenderable() == nullptr || ! isActivationOn (rasterizer))
        return;
    auto& info = getInfo (rasterizer);
    if (info.rasterizing)
    {
        rasterizer.status.setError ("Cycle in video processors");
        return;
    }
    // Set here and tested here and in renderRasterizer, so a cycle is caught whichever of the two
    // is entered again.
    info.rasterizing = true;
    // Only the call that found no current cache clears it afterwards. A nested call leaves it
    // alone, so the outer rasterization still has its cache once the inner one returns.
    const bool setsCurrent = currentRasterizerCache == nullptr;
    if (setsCurrent)
        currentRasterizerCache = this;
    rasterizer.rasterize (*this, renderer);
    if (setsCurrent)
        currentRasterizerCache = nullptr;
    info.rasterizing = false;
}

Texture* VideoRasterizerCache::getRasterizedTexture (VideoRasterizer* rasterizer, bool pixelized, bool withoutHelpers)
{
    if (rasterizer == nullptr)
        return nullptr;
    auto& info = getInfo (*rasterizer);
    // The helper display is a setting shared by all textures, so it is switched off just for this
    // render and back on only if it was on before.
    const bool helpers = Texture::isHelperDisplayOn();
    if (withoutHelpers && helpers)
        Texture::setHelperDisplay (false);
    FrameBufferRenderer* fbr = isActivationOn (*rasterizer) ? &renderRasterizer (*rasterizer, false) : nullptr;
    if (withoutHelpers && helpers)
        Texture::setHelperDisplay (true);
    if (fbr == nullptr || fbr->getOutputs().empty() || fbr->getOutputs().front() == nullptr)
        return nullptr;

    // A published decorator whose inner texture has gone shows nothing. The -1 is there to differ
    // from the render stamp, so the block below publishes again.
    if (auto* published = dynamic_cast<DecoratorTexture*> (info.output.get()); published != nullptr && published->texture.get() == nullptr)
        info.lastPublishedStamp = -1;
    // mapSourceValue runs once per new picture; an unchanged stamp keeps the texture already
    // published.
    if (fbr->getLastRenderStamp() != info.lastPublishedStamp)
    {
        auto* depth = rasterizer->needsDepthBuffer (getSourceRenderable()) ? &fbr->getPublishedDepthMap() : nullptr;
        info.output.set (rasterizer->mapSourceValue (fbr->getOutputs().front().get(), depth), true);
        info.lastPublishedStamp = fbr->getLastRenderStamp();
    }
    return getOutput (*rasterizer, pixelized);
}

Texture* VideoRasterizerCache::getElementTexture (VideoRasterizer* element, bool pixelized)
{
    if (element == nullptr)
        return nullptr;
    qel::Object* setup = element->getParent();
    while (setup != nullptr && ! isInstanceOfClassNamed (setup, "Setup"))
        setup = setup->getParent();
    if (setup == nullptr)
        return nullptr;
    // A processor composition that feeds an output and places the element already shows it: its
    // picture is cut out of the composition's instead of being rasterized again.
    if (auto* outputs = qel::dynamicCast<qel::ObjectOwnedVector> (setup->findVariable ("outputs")))
        for (auto* output : outputs->getElements())
        {
            auto* source = output != nullptr ? qel::dynamicCast<qel::ObjectWeakPointer> (output->findVariable ("source")) : nullptr;
            auto* shown = source != nullptr ? source->get() : nullptr;
            if (shown == nullptr)
                continue;
            // The element feeds this output itself, so the search ends and it is rasterized in its
            // own right below.
            if (shown == element)
                break;
            auto* compo = dynamic_cast<Compo*> (shown->getParent());
            glm::mat4 placement (1.0f);
            if (compo == nullptr || ! compo->reportRasterizerPlacement (element, placement))
                continue;
            // getOutput does not render: it returns what the composition has already published.
            // With nothing published, or a decorator around nothing, the search goes on to the
            // next output.
            auto* picture = getOutput (compo->rasterizer, pixelized);
            auto* decorator = dynamic_cast<DecoratorTexture*> (picture);
            if (picture == nullptr || (decorator != nullptr && decorator->texture.get() == nullptr))
                continue;
            // Each element has one extractedOutput, so a later call for the same element, even
            // with another pixelized value, changes the texture returned earlier.
            auto& info = getInfo (*element);
            info.placementTransform.matrix.setMatrix (matrix4dToHomogeneous2d (placement));
            info.extractedOutput.texture.set (picture, true);
            info.extractedOutput.transform.set (&info.placementTransform, true);
            return &info.extractedOutput;
        }
    return getRasterizedTexture (element, pixelized, false);
}

Texture* VideoRasterizerCache::getOutput (VideoRasterizer& rasterizer, bool pixelized)
{
    auto& info = getInfo (rasterizer);
    auto* output = dynamic_cast<Texture*> (info.output.get());
    if (output == nullptr)
        return nullptr;
    if (! pixelized)
        return output;
    auto& p = info.pixelizedOutput;
    p.texture.set (output, true);
    const auto resolution = rasterizer.getResolution();
    // The size is written only when it differs, so an unchanged resolution leaves the variable
    // untouched.
    if (p.resolution.getDimensions() != std::make_pair ((int) resolution.x, (int) resolution.y))
        qel::PixelSize ((int) resolution.x, (int) resolution.y).copyTo (p.resolution);
    p.clearHelpers();
    if (Texture::isHelperDisplayOn())
        p.helper (*output);
    output->clearHelpers();
    return &p;
}

VideoRasterizerCache* VideoRasterizerCache::getCurrentCache (Element* element)
{
    // While a rasterization runs, element plays no part in the answer and may be null.
    if (currentRasterizerCache != nullptr)
        return currentRasterizerCache;
    auto* project = element != nullptr ? element->findParentOfClass<Project>() : nullptr;
    return project != nullptr ? project->getVideoRasterizerCache() : nullptr;
}

} // namespace vimor

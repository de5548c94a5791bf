// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/RenderingEngineGraphicsOutputCallback.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Project.h"

namespace vimor
{
void presentToVideoOutputs (Engine* engine, GraphicsRenderer& renderer, Texture* texture, glm::vec2 sourceResolution, const graphics::GammaValue* gamma)
{
    if (engine == nullptr)
        return;
    for (int i = 0; i < engine->devices.size(); ++i)
    {
        auto* device = qel::dynamicCast<VideoOutputDevice> (engine->devices.get (i));
        if (device == nullptr || ! device->initialized.getValue() || device->mute.getValue())
            continue;
        if (gamma != nullptr)
            renderer.setRenderingGamma (*gamma);
        device->outputContent (renderer, texture, glm::ivec2 (sourceResolution));
    }
}

namespace
{
/** Whether some video output of the engine replaces every pixel of window in this frame. */
bool outputsPaintAllOf (Engine* engine, const graphics::GraphicsOutput& window)
{
    if (engine == nullptr)
        return false;
    for (int i = 0; i < engine->devices.size(); ++i)
        if (auto* device = qel::dynamicCast<VideoOutputDevice> (engine->devices.get (i)); device != nullptr && device->paintsAllOf (window))
            return true;
    return false;
}

/** The composition generator, when it may draw its picture straight into window this frame, in
    place of its frame buffer that one output would then copy into the window; else null. That
    takes a picture nothing else reads this frame: no read-back of the frame buffer, no earlier
    use this frame (a layer of another composition, a preview or a pipe output), no enclosing
    composition, modifier or helper display, no working engine task (screenshots, exports and
    previews are tasks), no pipe output drawn, no other window shown and no other video output;
    the one output copying the composition's last picture 1:1 (which stands for this frame's),
    its gamma the renderer's. The frame buffer takes one 8-bit colour target without alpha, the
    window's format, so that a draw blends as it would there. */
Compo* findStraightDrawnCompo (Engine* engine, LayerGenerator* generator, graphics::GraphicsOutput& output, GraphicsRenderer& renderer)
{
    // Classes made from compositions may publish other pictures than their frame buffer's.
    auto* compo = qel::dynamicCast<Compo> (generator);
    auto* window = dynamic_cast<graphics::GraphicsWindow*> (&output);
    if (engine == nullptr || compo == nullptr || window == nullptr || compo->getClass() != qel::classOf<Compo>())
        return nullptr;
    auto& target = compo->frameBufferRenderer;
    if (target.isReadOutside() || target.getLastUseFrame() == compo->getFrameNumber() || compo->modifiers.size() > 0 || Texture::isHelperDisplayOn() || Compo::findEnclosingCompo (*compo) != nullptr)
        return nullptr;
    // Unchanged since the last straight render: drawn into the frame buffer, the picture is kept
    // there for the frames that follow.
    if (compo->getContentVersion() == target.getStraightRenderStamp())
        return nullptr;
    if (engine->tasks.isWorking() || (engine->pipeGraphicsOutputs.size() > 0 && ! engine->configuration.general.onAir.getValue()))
        return nullptr;
    for (int i = 0; i < engine->graphicsWindows.size(); ++i)
        if (auto* other = engine->graphicsWindows.get (i); other != nullptr && other != window && other->configuration.enableOutput.getValue())
            return nullptr;
    const auto& parameters = target.getParameters();
    auto* colour = parameters.renderTargets.size() == 1 ? dynamic_cast<graphics::ColorRenderTargetParameters*> (parameters.renderTargets[0]) : nullptr;
    if (colour == nullptr || colour->components.getValue() != graphics::PixelComponents::color || colour->type.getValue() != graphics::PixelType::clamped8Bits)
        return nullptr;
    auto& outputs = target.getOutputs();
    auto* last = outputs.size() == 1 ? outputs.front().get() : nullptr;
    if (last == nullptr)
        return nullptr;
    VideoOutputDevice* only = nullptr;
    for (int i = 0; i < engine->devices.size(); ++i)
        if (auto* device = qel::dynamicCast<VideoOutputDevice> (engine->devices.get (i)); device != nullptr && device->initialized.getValue() && ! device->mute.getValue())
        {
            if (only != nullptr)
                return nullptr;
            only = device;
        }
    return only != nullptr && only->copiesContent (renderer, last, compo->getResolution()) ? compo : nullptr;
}

// The callback's renderer, made for context at its first use.
GraphicsRenderer& ensureRenderer (qel::ObjectReference& renderer, graphics::GraphicsContext& context)
{
    auto* existing = dynamic_cast<GraphicsRenderer*> (renderer.get());
    if (existing == nullptr)
    {
        existing = ConcreteGraphicsRenderer::create (&context);
        renderer = existing;
    }
    return *existing;
}
} // namespace

//==============================================================================
RenderCompoGraphicsOutputCallback::RenderCompoGraphicsOutputCallback()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &layerGenerator, &document, &engine })
        member->setParent (this);
}

RenderCompoGraphicsOutputCallback::~RenderCompoGraphicsOutputCallback()
{
    renderer.reset();
}

void RenderCompoGraphicsOutputCallback::release()
{
    if (auto* current = qel::dynamicCast<Document> (document.get()))
    {
        current->removeGraphicsUser();
        document.set (nullptr, true);
    }
}

void RenderCompoGraphicsOutputCallback::render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output)
{
    auto& target = ensureRenderer (renderer, context);
    auto* generator = qel::dynamicCast<LayerGenerator> (layerGenerator.get());
    if (generator != nullptr)
    {
        auto* newDocument = findParentDocument (generator);
        auto* oldDocument = qel::dynamicCast<Document> (document.get());
        if (newDocument != oldDocument)
        {
            if (oldDocument != nullptr)
                oldDocument->removeGraphicsUser();
            if (newDocument != nullptr)
            {
                if (auto* content = qel::dynamicCast<Element> (newDocument->content.get()))
                    content->setActivation (qel::ActivationState::active);
                newDocument->addGraphicsUser();
                if (newDocument->numGraphicsUsers == 1)
                    if (auto* frame = generator->getFrameInformation())
                        generator->update (*frame);
            }
            document.set (newDocument, true);
        }
    }
    // The generator draws its picture before the window is cleared: a clear followed by drawing
    // into another frame buffer makes the driver run a pass that holds only the clear. A clear
    // followed by a draw that samples that fresh picture does the same on a software driver, so
    // the window is cleared only when no output is about to replace all of it.
    auto* owner = qel::dynamicCast<Engine> (engine.get());
    Texture* texture = nullptr;
    if (generator != nullptr)
    {
        // The gamma presentTexture gives the outputs, which decides whether one copies.
        target.setRenderingGamma (graphics::GammaValue (generator->getRenderingGamma().getValue()));
        // A picture only copied into the window is drawn there instead: the copy is a full-screen
        // pass that moves pixels only.
        if (auto* compo = findStraightDrawnCompo (owner, generator, output, target))
        {
            compo->frameBufferRenderer.requestStraightRender();
            texture = generator->getTexture();
            const auto straight = compo->frameBufferRenderer.takeStraightRender();
            if (straight == FrameBufferRenderer::StraightRender::drawn)
                return;
            // A draw read the picture from the frame buffer: drawn there again, it is copied.
            if (straight == FrameBufferRenderer::StraightRender::spoiled)
                texture = generator->getTexture();
        }
        else
        {
            texture = generator->getTexture();
        }
    }
    if (! outputsPaintAllOf (owner, output))
        context.clearColorAndDepth (0.0f, 0.0f, 0.0f, 1.0f);
    presentTexture (target, generator, texture);
}

void RenderCompoGraphicsOutputCallback::renderLayerGenerator (GraphicsRenderer& target, LayerGenerator* generator)
{
    presentTexture (target, generator, generator != nullptr ? generator->getTexture() : nullptr);
}

void RenderCompoGraphicsOutputCallback::presentTexture (GraphicsRenderer& target, LayerGenerator* generator, Texture* texture)
{
    graphics::GammaValue gamma (2.2);
    glm::vec2 sourceResolution (0.0f, 0.0f);
    if (generator != nullptr)
    {
        sourceResolution = generator->getResolution();
        gamma.setValue (generator->getRenderingGamma().getValue(), false);
    }
    presentToVideoOutputs (qel::dynamicCast<Engine> (engine.get()), target, texture, sourceResolution, &gamma);
}

//==============================================================================
RenderProjectGraphicsOutputCallback::RenderProjectGraphicsOutputCallback()
{
    project.setParent (this);
    engine.setParent (this);
}

RenderProjectGraphicsOutputCallback::~RenderProjectGraphicsOutputCallback()
{
    renderer.reset();
}

void RenderProjectGraphicsOutputCallback::render (graphics::GraphicsContext& context, graphics::GraphicsOutput&)
{
    auto& target = ensureRenderer (renderer, context);
    context.clearColorAndDepth (0.0f, 0.0f, 0.0f, 1.0f);
    renderProject (target);
}

void RenderProjectGraphicsOutputCallback::renderProject (GraphicsRenderer& target)
{
    auto* current = asProject (project.get());
    auto* engineToFeed = qel::dynamicCast<Engine> (engine.get());
    if (current == nullptr || engineToFeed == nullptr || ! current->isPreloaded() || current->getLastUpdateFrame() < 0)
        return;
    auto* cache = current->getVideoRasterizerCache();
    if (cache == nullptr)
        return;
    target.clearHelpers();
    const auto strategy = (int) engineToFeed->configuration.general.flushStrategy.getValue();
    for (int i = 0; i < engineToFeed->devices.size(); ++i)
    {
        auto* device = qel::dynamicCast<VideoOutputDevice> (engineToFeed->devices.get (i));
        if (device == nullptr || ! device->initialized.getValue() || device->mute.getValue())
            continue;
        Texture* texture = nullptr;
        glm::vec2 sourceResolution (0.0f, 0.0f);
        if (auto* output = current->pipeline.findOutputForDevice (device))
        {
            graphics::GammaValue gamma (2.2);
            texture = output->getSourceTexture (*cache, sourceResolution, gamma);
            target.setRenderingGamma (gamma);
        }
        auto* graphicsContext = target.getGraphicsContext();
        if (graphicsContext != nullptr && strategy == FlushStrategy::beforeGraphicsOutput)
            graphicsContext->flush();
        device->outputContent (target, texture, glm::ivec2 (sourceResolution));
        if (graphicsContext != nullptr && strategy == FlushStrategy::afterGraphicsOutput)
            graphicsContext->flush();
    }
}

//==============================================================================
RenderingEngineGraphicsOutputCallback::RenderingEngineGraphicsOutputCallback() : RenderingEngineGraphicsOutputCallback (nullptr)
{
}

RenderingEngineGraphicsOutputCallback::RenderingEngineGraphicsOutputCallback (Engine* engineToFeed)
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &engine, &compoCallback, &projectCallback })
        member->setParent (this);
    engine.set (engineToFeed, false);
    compoCallback.engine.set (engineToFeed, false);
    projectCallback.engine.set (engineToFeed, false);
}

void RenderingEngineGraphicsOutputCallback::release()
{
    compoCallback.release();
    projectCallback.release();
}

void RenderingEngineGraphicsOutputCallback::render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output)
{
    glm::ivec2 size = output.getSize();
    if (auto* window = dynamic_cast<graphics::GraphicsWindow*> (&output))
    {
        if (! window->configuration.enableOutput.getValue())
            return;
        const auto [width, height] = window->configuration.bounds.getSize().getDimensions();
        size = { width, height };
    }
    context.resetRenderState();
    context.setViewport ({ 0, 0, size.x, size.y });
    if (projectCallback.project.get() != nullptr)
        projectCallback.render (context, output);
    else
        compoCallback.render (context, output);
}

} // namespace vimor

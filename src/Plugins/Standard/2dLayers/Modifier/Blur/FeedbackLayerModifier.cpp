// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/FeedbackLayerModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <algorithm>

namespace vimor
{
// Builds image trails by feeding a layer's own past output back into itself. Each call of modify
// sizes two frame buffers and runs one step: the image written last time goes through the
// sub-modifiers and is drawn faded into the other buffer, then the masked input is blended over
// it. The buffers swap roles through nextTarget, because one is read while the other is written.
// The result is a node that holds both the input and the accumulated image, with a level for each.
// preload has to initialise the renderers first, and deactivate wipes the history.
void FeedbackMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FeedbackMaskTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&FeedbackMaskTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
}

FeedbackMaskTexture::FeedbackMaskTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

FeedbackMaskTexture::~FeedbackMaskTexture()
{
    inputTexture.set (nullptr, false);
    maskTexture.set (nullptr, false);
}

//==============================================================================
void FeedbackLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FeedbackLayerModifier::modifiers, "OwnedVector(LayerModifier)", "modifiers");
    c.variable (&FeedbackLayerModifier::quality, "RenderingParameters", "quality");
    // These textual defaults repeat initial values that C++ sets separately: screen in the
    // constructor, 1.0 and 0.8 in the member initialisers. A change to one has to be made in the
    // other too.
    c.variable (&FeedbackLayerModifier::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"screen\"" } });
    c.variable (&FeedbackLayerModifier::sourceLevel, "Percentage", "sourceLevel", { { "default", "1.0" } });
    c.variable (&FeedbackLayerModifier::feedbackLevel, "Percentage", "feedbackLevel", { { "default", "0.8" } });
    c.variable (&FeedbackLayerModifier::skipFrames, "PositiveInteger", "skipFrames", { { "default", "0" } });
}

FeedbackLayerModifier::FeedbackLayerModifier() : blendingMode (BlendingMode::screen)
{
    qel::parentDeclaredMembers (*this);
}

FeedbackLayerModifier::~FeedbackLayerModifier()
{
    // modifiedTexture points at an output of one of the feedback renderers, so the links are
    // dropped before the renderers are released.
    outputTexture.blendingMode.set (nullptr, false);
    outputTexture.maskTexture.set (nullptr, false);
    outputTexture.inputTexture.set (nullptr, false);
    outputTexture.modifiedTexture.set (nullptr, false);
    feedbackMaskTexture.inputTexture.set (nullptr, false);
    feedbackMaskTexture.maskTexture.set (nullptr, false);
    for (auto& renderer : feedbackRenderers)
        renderer.release();
}

void FeedbackLayerModifier::configureRenderers (const LayerModifierInput& input)
{
    // Without a canvas the buffers take the input's own resolution.
    const glm::vec2 size = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (getInputResolution (input));
    for (auto& renderer : feedbackRenderers)
    {
        auto& parameters = renderer.getParameters();
        // Runs every frame, but the colour target is added only the first time; a second one would
        // change the outputs that step reads through front().
        if (parameters.renderTargets.size() == 0)
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits, true,
                                             true, graphics::CubeFace::positiveX);
        renderer.configure (quality, size, true, false);
    }
}

Texture* FeedbackLayerModifier::step (const LayerModifierInput& input)
{
    // With nextTarget 0 this step writes buffer 0 and reads buffer 1; the flip makes the next step
    // write 1 and read 0.
    auto& target = feedbackRenderers[nextTarget];
    auto& previousRenderer = feedbackRenderers[1 - nextTarget];
    nextTarget = 1 - nextTarget;

    auto* source = getInputTexture (input);
    auto* mask = getMaskTexture (input);
    feedbackMaskTexture.inputTexture.set (source, true);
    feedbackMaskTexture.maskTexture.set (mask, true);

    Texture* previous = nullptr;
    // Before the other buffer has an output there is no history: previous stays null and the step
    // draws the input alone.
    if (! previousRenderer.getOutputs().empty() && previousRenderer.getOutputs().front() != nullptr)
        previous = apply (modifiers, input.canvas, previousRenderer.getOutputs().front().get(), nullptr);

    if (target.getRenderer() == nullptr || ! target.prepareFrameBuffer())
        return nullptr;
    auto* renderer = target.getRenderer();
    // The target still holds the image from two steps ago, so it starts again from transparent
    // black.
    target.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
    if (previous != nullptr)
    {
        // The fade comes from the opacity alone. At feedbackLevel 0.8 and without sub-modifiers,
        // an image drawn once is left at 0.8, then 0.64, then 0.512 of its strength.
        renderer->pushBlendingMode (BlendingMode::normal);
        renderer->renderTexture (previous, (float) feedbackLevel.getValue());
        renderer->popBlendingMode();
    }
    // In 64 bits: a stored skipFrames near the integer limit would overflow skipFrames + 1.
    const std::int64_t period = (std::int64_t) skipFrames.getValue() + 1;
    // With skipFrames 2 the period is 3, so the input enters on frames 0, 3 and 6; the frames
    // between only redraw the faded history.
    if (source != nullptr && (std::int64_t) getFrameNumber() % period == 0)
    {
        renderer->pushBlendingMode (blendingMode.get());
        renderer->renderTexture (&feedbackMaskTexture, (float) sourceLevel.getValue());
        renderer->popBlendingMode();
    }
    renderer->clearHelpers();
    target.finishRender (-1);

    auto* resources = GraphicsStandardResources::getInstance();
    const double k = intensity.getValue();
    outputTexture.blendingMode.set (resources != nullptr ? resources->getBlendingModeTechnique (BlendingMode::normal) : nullptr, true);
    outputTexture.maskTexture.set (resources != nullptr ? &resources->getWhiteTexture() : nullptr, true);
    outputTexture.inputTexture.set (source, true);
    outputTexture.modifiedTexture.set (target.getOutputs().empty() ? nullptr : target.getOutputs().front().get(), true);
    // Both levels are full at the middle of the range. k = 0.25 gives input 1 and modified 0.5, k
    // = 0.5 gives 1 and 1, k = 0.75 gives 0.5 and 1.
    outputTexture.inputLevel.setValue (std::clamp (2.0 - 2.0 * k, 0.0, 1.0));
    outputTexture.modifiedLevel.setValue (std::clamp (2.0 * k, 0.0, 1.0));
    return &outputTexture;
}

Texture* FeedbackLayerModifier::modify (const LayerModifierInput& input)
{
    configureRenderers (input);
    return step (input);
}

void FeedbackLayerModifier::collectUsedElements (HelpersHost& host)
{
    PreRasterizableLayerModifier::collectUsedElements (host);
    for (auto* element : modifiers.getElements())
        if (auto* modifier = dynamic_cast<LayerModifier*> (element))
            modifier->collectUsedElements (host);
}

std::int64_t FeedbackLayerModifier::computeContentVersion()
{
    return getFrameNumber();
}

bool FeedbackLayerModifier::preload()
{
    for (auto& renderer : feedbackRenderers)
        renderer.initialize (getGraphicsContext(), this, {}, false);
    nextTarget = 0;
    return PreRasterizableLayerModifier::preload();
}

void FeedbackLayerModifier::unload()
{
    PreRasterizableLayerModifier::unload();
    getPreRasterizer().release();
    for (auto& renderer : feedbackRenderers)
        renderer.release();
}

void FeedbackLayerModifier::deactivate()
{
    // A pass that draws nothing leaves the buffer transparent, which step would then read as an
    // empty previous image. Renderers without a colour target or not initialised have no history
    // and are passed over.
    for (auto& renderer : feedbackRenderers)
        if (renderer.getParameters().renderTargets.size() > 0 && renderer.getRenderer() != nullptr && renderer.prepareFrameBuffer())
        {
            renderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
            renderer.finishRender (-1);
        }
    PreRasterizableLayerModifier::deactivate();
}

void FeedbackLayerModifier::postUpdate (FrameInformation& frame)
{
    quality.updateFromCanvas();
    PreRasterizableLayerModifier::postUpdate (frame);
}

} // namespace vimor

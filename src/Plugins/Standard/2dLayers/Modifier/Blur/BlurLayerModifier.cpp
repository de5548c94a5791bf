// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurLayerModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ShownVariables.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Blurs a layer with a one-dimensional kernel and blends the result with the input. Each frame,
// modify rasterises the input at the down-sampled size, recomputes the weights if they are out of
// date, lets the shape render its passes and then links everything into the final texture, which
// does the mixing when it is drawn. childChanged decides when the weights are stale, and modify
// clears that flag only after a successful computation. The renderer is set up by preload or,
// failing that, by the first frame.
void BlurLayerModifier::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Blur (legacy)\"");
    c.attribute ("deprecated", "True");
    c.attribute ("deprecationMessage", "\"Use the new Blur effect, it's worth switching!\"");
}

void BlurLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlurLayerModifier::shape, "OwnedPointer(LegacyBlurShape)", "shape", { { "default", "=> 'GaussianBlurShape void" } });
    c.variable (&BlurLayerModifier::samples, "BlurSamplesParameters", "samples");
    c.variable (&BlurLayerModifier::additionalBrightness, "SignedPercentage", "additionalBrightness", { { "default", "0" } });
    // Lives in finalTexture, not in this class; getShownObjects supplies the object that holds it.
    declareShownVariable (c, "FinalBlurTexture", "sourceLevel", { { "default", "0" } });
    c.variable (&BlurLayerModifier::pixelType, "PixelType", "pixelType", { { "default", "\"clamped8Bits\"" } });
}

BlurLayerModifier::BlurLayerModifier() : pixelType (graphics::PixelType::clamped8Bits)
{
    qel::parentDeclaredMembers (*this);
    finalTexture.setParent (this);
}

BlurLayerModifier::~BlurLayerModifier()
{
    finalTexture.inputTexture.set (nullptr, false);
    finalTexture.blurredTexture.set (nullptr, false);
    finalTexture.maskTexture.set (nullptr, false);
    inputRenderer.release();
    shape.set (nullptr, false);
}

qel::Object* BlurLayerModifier::getVariableByName (const juce::String& name) const
{
    if (name == "size")
        return const_cast<BlurSamplesParameters*> (&samples);
    if (name == "lightness")
        return const_cast<qel::SignedPercentage*> (&additionalBrightness);
    return LayerModifier::getVariableByName (name);
}

void BlurLayerModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // Any change below the shape counts, but of the samples only their number: spacing is handed
    // to render on each frame and down-sampling only alters the input's size, so neither touches
    // the kernel.
    if (child == &shape || origin == &samples.number)
        weightsOutOfDate = true;
    LayerModifier::childChanged (child, origin);
}

bool BlurLayerModifier::preload()
{
    inputRenderer.initialize (getGraphicsContext(), this, {}, false);
    return LayerModifier::preload();
}

void BlurLayerModifier::unload()
{
    LayerModifier::unload();
    inputRenderer.release();
}

Texture* BlurLayerModifier::modify (const LayerModifierInput& input)
{
    auto* blurShape = getShape();
    if (blurShape == nullptr || input.texture == nullptr)
        return nullptr;

    glm::vec2 resolution = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
    // Without a canvas, or with an empty one, the blur runs on a 1024 by 1024 image.
    if (resolution.x <= 0.0f || resolution.y <= 0.0f)
        resolution = { 1024.0f, 1024.0f };
    const double sx = DownSamplingFactor::getScale ((int) samples.downSampling.width.getValue());
    const double sy = DownSamplingFactor::getScale ((int) samples.downSampling.height.getValue());
    // At a scale of 0.5, 1920 by 1080 becomes 960 by 540. A width of 1 at 0.25 would round to 0,
    // so 1 is the least.
    const int width = std::max (1, (int) std::round (resolution.x * sx));
    const int height = std::max (1, (int) std::round (resolution.y * sy));

    if (inputRenderer.getGraphicsContext() == nullptr)
        inputRenderer.initialize (getGraphicsContext(), this, {}, false);
    auto& parameters = inputRenderer.getParameters();
    if (parameters.width.getValue() != width || parameters.height.getValue() != height)
        inputRenderer.setResolution (width, height);
    // The colour target is added once; later frames only change its pixel type, and only when it
    // differs.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, pixelType.get(), false, true,
                                         graphics::CubeFace::positiveX);
    else if (auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (parameters.renderTargets[0]); colour != nullptr && colour->type.get() != pixelType.get())
        colour->type.setValue (pixelType.get());

    auto* renderingParameters = input.canvas != nullptr ? input.canvas->getRenderingParameters() : nullptr;
    const double gamma = renderingParameters != nullptr ? renderingParameters->gammaValue.getValue() : getRenderingGamma().getValue();
    if (inputRenderer.getGamma().getValue() != gamma)
        inputRenderer.setGamma (graphics::GammaValue (gamma));

    Texture* source = input.texture;
    // The input is used directly only at full scale and when it is already a sampler texture;
    // anything else is drawn into inputRenderer first.
    if (! (sx == 1.0 && sy == 1.0 && dynamic_cast<Sampler2dTexture*> (input.texture) != nullptr))
    {
        source = inputRenderer.renderWith (*input.texture);
        if (source == nullptr)
            return nullptr;
    }
    // With no samples there is nothing to blur: the source goes out as it is, without brightness,
    // source level or mask.
    if (samples.number.getValue() == 0)
        return source;

    if (weightsOutOfDate)
    {
        // A stored number past the look-up maximum would size a huge kernel; the value is kept.
        const auto n = (std::uint64_t) std::min (samples.number.getValue(), maximumSamples) + 1;
        // A number of 7 gives 8 weights; a stored 5000 is held to 1000 and gives 1001.
        weights.resize (n, false);
        ++numWeightComputations;
        // On failure the flag stays set, so the next frame tries again.
        if (! blurShape->computeWeights (weights))
            return nullptr;
        weightsOutOfDate = false;
        weights.changed();
    }

    blurShape->setRenderingGamma (gamma);
    const glm::vec2 step ((float) samples.distance.getWidthValue()->getValue(), (float) samples.distance.getHeightValue()->getValue());
    auto* blurred = blurShape->render (parameters, source, weights, step);
    if (blurred == nullptr)
        return nullptr;

    const double b = additionalBrightness.getValue();
    // Both branches meet at 1 for b = 0. Below it the factor falls in a straight line, 0.5 at b =
    // -0.5 and black at -1; above it grows exponentially, to about 4.48 at b = 1.
    const double factor = b < 0.0 ? 1.0 + b : std::exp (1.5 * b);
    if (finalTexture.additionalBrightness.getValue() != factor)
        finalTexture.additionalBrightness.setValue (factor);
    finalTexture.inputTexture.set (input.texture, true);
    finalTexture.blurredTexture.set (blurred, true);
    auto* mask = getMaskTexture (input);
    finalTexture.maskTexture.set (mask, true);
    if (finalTexture.wholeLayer.getValue() != isWholeLayerMask (mask))
        finalTexture.wholeLayer.setValue (isWholeLayerMask (mask));
    finalTexture.clearHelpers();
    return &finalTexture;
}

} // namespace vimor

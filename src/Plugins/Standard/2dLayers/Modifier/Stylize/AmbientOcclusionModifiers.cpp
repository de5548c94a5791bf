// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/AmbientOcclusionModifiers.h"

#include "Plugins/Standard/2dLayers/Modifier/Stylize/ShownVariables.h"

#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Produces ambient occlusion for a layer in two stages. modify() first renders the occlusion node
// into the modifier's frame buffer, at a size set by quality, then links that result, the input,
// the depth map, the mask and a blending technique into the merger node and returns the merger.
// Both nodes are embedded in the modifier and reused by each call, so their links describe the
// latest input only. Most parameters shown on the modifier live in these two nodes; quality and
// blendingMode are its own. preload() initialises the frame buffer that modify() draws into, and
// unload() releases it.
void setPixelSize (qel::PixelSize& size, int width, int height)
{
    // Each side is looked up by name; if the variable is missing or not an Integer, that side
    // keeps its old value.
    if (auto* w = dynamic_cast<qel::Integer*> (size.getVariableByName ("width")))
        w->setValue (width);
    if (auto* h = dynamic_cast<qel::Integer*> (size.getVariableByName ("height")))
        h->setValue (height);
}
} // namespace

void AmbientOcclusionTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AmbientOcclusionTexture::depthMap, "WeakPointer(DepthMap)", "depthMap");
    // Centre and size describe the same interval as the two ends: 1.1 − 2 / 2 = 0.1 and 1.1 + 2 /
    // 2 = 2.1. The constructor sets these ends again, so change both places together.
    c.variable (&AmbientOcclusionTexture::shadowRange, "Interval(PositiveMeters)", "shadowRange", { { "default", "{center = 1.1, size = 2, begin = 0.1, end = 2.1}" } });
    c.variable (&AmbientOcclusionTexture::projectInHemisphere, "Boolean", "projectInHemisphere", { { "default", "True" } });
    c.variable (&AmbientOcclusionTexture::radius, "PositiveReal", "radius", { { "default", "0.5" } });
    c.variable (&AmbientOcclusionTexture::luminance, "PositiveReal", "luminance", { { "default", "0" } });
    c.variable (&AmbientOcclusionTexture::complexity, "PositiveInteger", "complexity", { { "default", "8" } });
}

AmbientOcclusionTexture::AmbientOcclusionTexture() : LeafTexture (staticMetaClass)
{
    // The interval holds its components once its class is known.
    shadowRange.setClass (qel::findClassByName ("Interval(PositiveMeters)"));
    shadowRange.setBeginEnd (0.1, 2.1);
    qel::parentDeclaredMembers (*this);
}

AmbientOcclusionTexture::~AmbientOcclusionTexture()
{
    depthMap.set (nullptr, false);
}

//==============================================================================
void AmbientOcclusionBlurMergerTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AmbientOcclusionBlurMergerTexture::resolution, "PixelSize", "resolution");
    c.variable (&AmbientOcclusionBlurMergerTexture::depthMap, "WeakPointer(DepthMap)", "depthMap");
    c.variable (&AmbientOcclusionBlurMergerTexture::occlusionTexture, "WeakPointer(Texture)", "occlusionTexture");
    c.variable (&AmbientOcclusionBlurMergerTexture::color, "ColorWithAlpha", "color");
    c.variable (&AmbientOcclusionBlurMergerTexture::blurRadius, "PositiveReal", "blurRadius");
    c.variable (&AmbientOcclusionBlurMergerTexture::blurPrecision, "PositiveReal", "blurPrecision");
    c.variable (&AmbientOcclusionBlurMergerTexture::blurComplexity, "PositiveInteger", "blurComplexity");
    c.variable (&AmbientOcclusionBlurMergerTexture::sourceLevel, "Percentage", "sourceLevel");
    c.variable (&AmbientOcclusionBlurMergerTexture::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
}

AmbientOcclusionBlurMergerTexture::AmbientOcclusionBlurMergerTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// Clears only the links this class adds. inputTexture and maskTexture belong to ModifiedTexture,
// and AmbientOcclusionLayerModifier's destructor clears them for its embedded merger.
AmbientOcclusionBlurMergerTexture::~AmbientOcclusionBlurMergerTexture()
{
    depthMap.set (nullptr, false);
    occlusionTexture.set (nullptr, false);
    blendingMode.set (nullptr, false);
}

double AmbientOcclusionBlurMergerTexture::getLookupCost()
{
    const double samples = blurComplexity.getValue();
    auto* input = inputTexture.get();
    // With 6 samples and an input of cost 1 this gives 1.5 × 6 + 1 + 7 × 1 = 17; without an input
    // it gives 10.
    return 1.5 * samples + 1.0 + (input != nullptr ? (samples + 1.0) * input->getLookupCost() : 0.0);
}

//==============================================================================
void AmbientOcclusionLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    const char* const merger = "AmbientOcclusionBlurMergerTexture";
    declareShownVariable (c, merger, "sourceLevel", { { "default", "1" }, { "advanced", "True" } });
    c.variable (&AmbientOcclusionLayerModifier::quality, "RenderingParameters", "quality");
    // These are the five parameters that follow depthMap in
    // AmbientOcclusionTexture::declareVariables. They are picked by number, not by name, so adding
    // or moving a declaration there changes what is shown here.
    declareVariablesOfClass (c, "AmbientOcclusionTexture", 2, 5);
    declareShownVariable (c, merger, "blurRadius", { { "default", "0.005" }, { "advanced", "True" } });
    declareShownVariable (c, merger, "blurPrecision", { { "default", "0.3" }, { "advanced", "True" } });
    declareShownVariable (c, merger, "blurComplexity", { { "default", "6" } });
    declareShownVariable (c, merger, "color", { { "default", "{red=0., green=0., blue=0., alpha=.5}" } });
    c.variable (&AmbientOcclusionLayerModifier::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
}

AmbientOcclusionLayerModifier::AmbientOcclusionLayerModifier() : blendingMode (BlendingMode::normal)
{
    qel::parentDeclaredMembers (*this);
    merger.setParent (this);
    occlusion.setParent (this);
    // The merger declares no defaults of its own for these five values. They repeat the defaults
    // given in declareVariables above and must be kept in step with them.
    merger.sourceLevel.setValue (1.0, false);
    merger.blurRadius.setValue (0.005, false);
    merger.blurPrecision.setValue (0.3, false);
    merger.blurComplexity.setValue (6, false);
    merger.color.setRGBA (0.0, 0.0, 0.0, 0.5);
}

// The merger's remaining links are cleared by its own destructor. Members are destroyed in reverse
// order of declaration, so the merger drops its link to the rendered occlusion before the renderer
// goes.
AmbientOcclusionLayerModifier::~AmbientOcclusionLayerModifier()
{
    merger.inputTexture.set (nullptr, false);
    merger.maskTexture.set (nullptr, false);
    merger.occlusionTexture.set (nullptr, false);
}

bool AmbientOcclusionLayerModifier::preload()
{
    renderer.initialize (getGraphicsContext(), this, {}, false);
    LayerModifier::preload();
    return true;
}

// Undoes preload() in reverse order: the frame buffer was set up first and is released last.
void AmbientOcclusionLayerModifier::unload()
{
    LayerModifier::unload();
    renderer.release();
}

void AmbientOcclusionLayerModifier::postUpdate (FrameInformation& frame)
{
    quality.updateFromCanvas();
    LayerModifier::postUpdate (frame);
}

Texture* AmbientOcclusionLayerModifier::modify (const LayerModifierInput& input)
{
    if (input.texture == nullptr)
        return nullptr;
    if (input.depthMap == nullptr)
        return input.texture;

    const auto whole = getInputResolution (input);
    // Without a canvas this is 0 × 0, which reaches only merger.resolution; the render size comes
    // from whole.
    const glm::vec2 exact = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
    const double samples = quality.multiSampling.getValue();
    // Multisampling multiplies each side, so a value of 2 gives four times the pixels. For
    // example, a side of 1920 with 1 sample and a scale of 0.5 becomes 960. The lower bound of 1
    // keeps a tiny layer from rounding down to an empty frame buffer.
    const auto scaled = [samples] (int size, int factor) {
        return std::max (1, (int) std::lround ((double) size * samples * DownSamplingFactor::getScale (factor)));
    };
    renderer.setResolution (scaled (whole.x, quality.downSampling.width.getValue()), scaled (whole.y, quality.downSampling.height.getValue()));
    auto& parameters = renderer.getParameters();
    // The target is added only when there is none; without this test each call would add another.
    // One grayscale channel is enough, because the occlusion is a single fraction per pixel.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::grayscale, quality.pixelType.get(), true, true,
                                         graphics::CubeFace::positiveX);
    renderer.setGamma (quality.gammaValue);

    // The node is given the input's full size, not the scaled size of the frame buffer it is drawn
    // into.
    setPixelSize (occlusion.resolution, whole.x, whole.y);
    occlusion.depthMap.set (input.depthMap, true);
    // A fraction of samples needs at least one sample. The correction is written into the
    // parameter itself, so a 0 stays 1 afterwards.
    if (occlusion.complexity.getValue() < 1)
        occlusion.complexity.setValue (1);
    auto* rendered = renderer.renderWith (occlusion);

    // passThrough has no technique; the occlusion then blends as normal.
    auto mode = (BlendingMode::Value) blendingMode.getValue();
    if (mode == BlendingMode::passThrough)
        mode = BlendingMode::normal;
    auto* resources = GraphicsStandardResources::getInstance();
    merger.inputTexture.set (input.texture, true);
    merger.depthMap.set (input.depthMap, true);
    merger.occlusionTexture.set (rendered, true);
    // Looked up again on each call, so a changed blendingMode takes effect the next time; without
    // the standard resources the link is null.
    merger.blendingMode.set (resources != nullptr ? resources->getBlendingModeTechnique (mode) : nullptr, true);
    merger.maskTexture.set (getMaskTexture (input), true);
    // The casts cut off fractions, so 1080.5 becomes 1080.
    setPixelSize (merger.resolution, (int) exact.x, (int) exact.y);
    return &merger;
}

} // namespace vimor

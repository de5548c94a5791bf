// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/LegacyBlurShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/HexagonalBlurShape.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/StepBlurShapes.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
// Provides the step-based blur shapes: weights for a row of samples, textures that read an input
// at those samples, and the renderers that draw them. A shape fills a kernel in computeWeights,
// and render copies it with the step into a step texture, prepares a frame buffer and draws.
// One-dimensional shapes do this once; the normal two-dimensional ones do it horizontally and then
// vertically, the second pass reading the first's output. Renderers are initialised by preload or
// on the first render. The library constructor at the end registers the classes with their shader
// sources and lookup costs.
void StepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StepBlurTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&StepBlurTexture::size, "Vector2d", "size");
    c.variable (&StepBlurTexture::kernel, "Float32Buffer", "kernel");
    // Both read-only values are derived in configureStepTexture, from the kernel and from the kind
    // of input, and are not meant to be set separately.
    c.readOnlyVariable (&StepBlurTexture::numSamples, "Integer", "numSamples", { { "internal", "True" } });
    c.readOnlyVariable (&StepBlurTexture::footprintReads, "Boolean", "footprintReads", { { "internal", "True" }, { "default", "True" } });
}

StepBlurTexture::StepBlurTexture() : StepBlurTexture (staticMetaClass) {}

// Derived step textures pass their own class through here, so the members declared at this level
// are parented for them as well.
StepBlurTexture::StepBlurTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

StepBlurTexture::~StepBlurTexture()
{
    inputTexture.set (nullptr, false);
}

void StepBlurTexture::collectLookups()
{
    if (lookupsCollected)
        return;
    auto* cls = getClass();
    // The cost comes from the class's registration, for instance 0.3 for Kernel1dStepBlurTexture;
    // a class without the attribute counts 0.1 per sample.
    costPerLookup = cls != nullptr ? cls->getVariableRealAttribute (nullptr, "costPerLookup", 0.1) : 0.1;
    Texture::collectLookups();
}

// Each of the n samples pays its own cost and one read of the input, so stacked blurs multiply.
// With 15 samples at 0.3, an input costing 1 and a base of 0.3, the result is 4.5 + 15 + 0.3 =
// 19.8.
double StepBlurTexture::getLookupCost()
{
    collectLookups();
    const double n = (double) kernel.getNumElements();
    auto* input = inputTexture.get();
    // A missing input adds nothing, but the samples and the base are still counted.
    return n * costPerLookup + n * (input != nullptr ? input->getLookupCost() : 0.0) + baseLookupCost;
}

Kernel1dStepBlurTexture::Kernel1dStepBlurTexture() : StepBlurTexture (staticMetaClass) {}

//==============================================================================
bool LegacyBlurShape::computeWeights (qel::Float32Buffer& kernel)
{
    // Gaussian weights are the default; shapes that average evenly, such as the box and the
    // hexagon, override this.
    fillGaussianWeights (kernel);
    return true;
}

Sampler2dTexture* LegacyBlurShape::render (const graphics::FrameBufferParameters&, Texture*, qel::Float32Buffer&, glm::vec2)
{
    // The base has no pass to draw. Null is also what the derived shapes return on failure, so
    // callers have to handle it in either case.
    return nullptr;
}

void LegacyBlurShape::fillGaussianWeights (qel::Float32Buffer& kernel)
{
    const auto n = (std::size_t) kernel.getNumElements();
    // An empty kernel is left alone, before it is locked.
    if (n == 0)
        return;
    auto* w = static_cast<float*> (kernel.lockForWriting());
    // A single sample would make the position below 0 / 0, so it gets the whole weight directly.
    if (n == 1)
    {
        w[0] = 1.0f;
        return;
    }
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = (float) i / (float) (n - 1);
        // t runs from 0 to 1 and x from -1.5 to 1.5 whatever n is, so more samples refine the same
        // curve instead of widening it.
        const float x = 3.0f * (t - 0.5f);
        w[i] = std::exp (-x * x / 2.0f);
        sum += w[i];
    }
    // Dividing by the sum makes the weights add up to 1, which keeps the brightness. For n = 3 the
    // raw values 0.325, 1, 0.325 sum to 1.649 and become about 0.197, 0.606, 0.197.
    for (std::size_t i = 0; i < n; ++i)
        w[i] /= sum;
}

void LegacyBlurShape::fillUniformWeights (qel::Float32Buffer& kernel)
{
    const auto n = (std::size_t) kernel.getNumElements();
    if (n == 0)
        return;
    auto* w = static_cast<float*> (kernel.lockForWriting());
    // The weights add up to 1: four samples get 0.25 each. The early return above keeps n = 0 out
    // of the division.
    std::fill_n (w, n, 1.0f / (float) n);
}

// Loads one pass with its input, weights and step. The kernel and the step are written only when
// they differ, so repeating a render with the same settings leaves them untouched; the input link
// is set every time.
void LegacyBlurShape::configureStepTexture (qel::WeakPointer<Texture>& inputTexture, graphics::Vector2d& size, qel::Float32Buffer& targetKernel, Texture* input,
                                            const qel::Float32Buffer& weights, glm::vec2 step)
{
    // A caller may pass the texture's own kernel as the weights; resizing it would then disturb
    // the source of the copy.
    if (&targetKernel != &weights)
    {
        const auto n = weights.getNumElements();
        const float* source = weights.getElements();
        // The sizes are compared first, so std::equal never reads past the shorter buffer, and an
        // empty kernel is matched without touching its elements.
        const bool same = targetKernel.getNumElements() == n && (n == 0 || std::equal (source, source + n, targetKernel.getElements()));
        if (! same)
        {
            targetKernel.resize (n, false);
            if (n > 0)
                std::copy_n (source, n, static_cast<float*> (targetKernel.lockForWriting()));
            // Announced after the copy, when the new weights are complete, and also when the
            // kernel has just become empty.
            targetKernel.changed();
        }
    }
    if (size.getVector() != step)
        size.setValue (step);
    inputTexture.set (input, true);
}

void LegacyBlurShape::configureStepTexture (StepBlurTexture& texture, Texture* input, const qel::Float32Buffer& weights, glm::vec2 step)
{
    configureStepTexture (texture.inputTexture, texture.size, texture.kernel, input, weights, step);
    // Counted from the texture's own kernel, which the call above has just brought into line with
    // the weights.
    const auto n = (std::int64_t) texture.kernel.getNumElements();
    if (texture.numSamples.getValue() != n)
        texture.numSamples.setValue (n);
    // A footprint changes a read only with mip maps or two different filters; an input of
    // another kind than an image keeps reading it.
    bool footprint = true;
    if (auto* sampler = dynamic_cast<Sampler2dTexture*> (input))
    {
        const auto& sampling = sampler->sampler.samplingParameters;
        const auto* pixels = sampler->sampler.getTypedPixelBuffer();
        // An image without mip maps and with the same filter both ways gives false; mip maps,
        // differing filters or a missing pixel buffer give true. A null input fails the cast and
        // keeps true.
        footprint = pixels == nullptr || pixels->getNumMipmapLevels() > 0 || sampling.getMinificationFilter() != sampling.getMagnificationFilter();
    }
    if (texture.footprintReads.getValue() != footprint)
        texture.footprintReads.setValue (footprint);
}

// Gives a renderer the caller's complete frame buffer settings and the shape's gamma. Both passes
// of a two-pass shape therefore work at the same renderingGamma.
void LegacyBlurShape::prepareRenderer (FrameBufferRenderer& renderer, const graphics::FrameBufferParameters& parameters)
{
    // Parameters that already belong to this renderer are not copied onto themselves.
    if (&renderer.getParameters() != &parameters)
        parameters.copyTo (renderer.getParameters());
    if (renderer.getGamma().getValue() != renderingGamma)
        renderer.setGamma (graphics::GammaValue (renderingGamma));
}

//==============================================================================
BlurShape1d::~BlurShape1d()
{
    renderer.release();
}

glm::vec2 BlurShape1d::computeStepSize (const qel::Float32Buffer&, glm::vec2 distance)
{
    // The distance is used as the step unchanged, so the blur's reach grows with the number of
    // samples: a step of 4 over 15 samples spans 14 * 4 = 56.
    return distance;
}

Sampler2dTexture* BlurShape1d::render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step)
{
    // A class without a usable step-texture class has nothing to draw.
    auto* texture = getStepTexture();
    if (texture == nullptr)
        return nullptr;
    configureStepTexture (*texture, input, kernel, computeStepSize (kernel, step));
    // Covers a render without an earlier preload, or one that follows unload if releasing the
    // renderer drops its context.
    if (renderer.getGraphicsContext() == nullptr)
        renderer.initialize (getGraphicsContext(), this, {}, false);
    prepareRenderer (renderer, parameters);
    return renderer.renderWith (*texture);
}

bool BlurShape1d::preload()
{
    renderer.initialize (getGraphicsContext(), this, {}, false);
    return true;
}

void BlurShape1d::unload()
{
    renderer.release();
}

//==============================================================================
BlurShape2d::~BlurShape2d()
{
    for (auto& renderer : renderers)
        renderer.release();
}

bool BlurShape2d::preload()
{
    const auto name = getDisplayName (0);
    // The names describe the horizontal and vertical passes of the normal shapes, but
    // HexagonalBlurShape uses the same two renderers for its own first and second pass.
    renderers[0].initialize (getGraphicsContext(), this, name + " Blur-X", false);
    renderers[1].initialize (getGraphicsContext(), this, name + " Blur-Y", false);
    return true;
}

void BlurShape2d::unload()
{
    for (auto& renderer : renderers)
        renderer.release();
}

NormalBlurShape2d::NormalBlurShape2d()
{
    for (auto& pass : passes)
        pass.setParent (this);
}

NormalBlurShape2d::~NormalBlurShape2d()
{
    // The second pass is linked to the first renderer's output. Derived destructors run before the
    // base's, so the link is gone by the time BlurShape2d releases the renderers.
    for (auto& pass : passes)
        pass.inputTexture.set (nullptr, false);
}

// Splits the two-dimensional blur into a row pass and a column pass with the same kernel. With 15
// weights that is 15 + 15 = 30 samples per pixel instead of 15 * 15 = 225.
Sampler2dTexture* NormalBlurShape2d::render (const graphics::FrameBufferParameters& parameters, Texture* input, qel::Float32Buffer& kernel, glm::vec2 step)
{
    if (renderers[0].getGraphicsContext() == nullptr || renderers[1].getGraphicsContext() == nullptr)
        preload();
    // Zeroing one component keeps each pass on its axis: a step of (4, 2) becomes (4, 0) here and
    // (0, 2) in the second pass.
    configureStepTexture (passes[0], input, kernel, { step.x, 0.0f });
    prepareRenderer (renderers[0], parameters);
    auto* horizontal = renderers[0].renderWith (passes[0]);
    // Without the horizontal image the vertical pass has no input, so the failure is handed on.
    if (horizontal == nullptr)
        return nullptr;
    configureStepTexture (passes[1], horizontal, kernel, { 0.0f, step.y });
    // The second pass needs a renderer of its own, as it reads the image that the first one holds.
    prepareRenderer (renderers[1], parameters);
    return renderers[1].renderWith (passes[1]);
}

bool BoxBlurShape::computeWeights (qel::Float32Buffer& kernel)
{
    // Used in both passes, equal weights give an even square: with n = 3 each of the 9 samples
    // counts 1/3 * 1/3 = 1/9.
    fillUniformWeights (kernel);
    return true;
}

//==============================================================================
void FinalBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FinalBlurTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&FinalBlurTexture::blurredTexture, "WeakPointer(Texture)", "blurredTexture");
    c.variable (&FinalBlurTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    // At 0 and 1, their defaults, the additive blend and the factor leave the program.
    c.variable (&FinalBlurTexture::sourceLevel, "Percentage", "sourceLevel", { { "inlinedAtZero", "True" } });
    c.variable (&FinalBlurTexture::additionalBrightness, "PositiveReal", "additionalBrightness", { { "inlinedAt", "1.0" } });
    c.readOnlyVariable (&FinalBlurTexture::wholeLayer, "Boolean", "wholeLayer", { { "internal", "True" } });
}

FinalBlurTexture::FinalBlurTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

FinalBlurTexture::~FinalBlurTexture()
{
    inputTexture.set (nullptr, false);
    blurredTexture.set (nullptr, false);
    maskTexture.set (nullptr, false);
}

//==============================================================================
void BlurSamplesParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlurSamplesParameters::number, "PositiveInteger", "number", { { "default", "15" } });
    c.variable (&BlurSamplesParameters::distance, "Canvas2dSize", "distance", { { "default", "{width=4.0, height=4.0, linked=True, unit=\"pixels\"}" } });
    c.variable (&BlurSamplesParameters::downSampling, "DownSamplingFactors", "downSampling", { { "default", "{width=\"oneOverFour\", height=\"oneOverFour\"}" } });
}

BlurSamplesParameters::BlurSamplesParameters()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
    // Set here as well as in the declared default, and the two have to agree.
    downSampling.width.setValue (DownSamplingFactor::oneOverFour);
    downSampling.height.setValue (DownSamplingFactor::oneOverFour);
}

// Accepts two alternative names ahead of the declared ones: "size" finds number and "baseSize"
// finds distance. Other names go to the base lookup.
qel::Object* BlurSamplesParameters::getVariableByName (const juce::String& name) const
{
    // The method is const but returns a mutable object, hence the casts; a caller can change the
    // member through the result.
    if (name == "size")
        return const_cast<qel::PositiveInteger*> (&number);
    if (name == "baseSize")
        return const_cast<Canvas2dSize*> (&distance);
    return qel::Object::getVariableByName (name);
}

//==============================================================================
namespace
{
} // namespace

// Registers the classes by name, with the base given as text that has to match a registered name
// exactly. A class is listed after the base and the step texture it refers to.
_2dLayersModifierBlurLegacyLibrary::_2dLayersModifierBlurLegacyLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };

    // Spelled out instead of using the shared abstract options because this class also carries an
    // attribute.
    qel::declareClass<LegacyBlurShape> (*this, "LegacyBlurShape", "Element", { .isAbstract = true, .attributes = { { "nameForFriendlyNames", "\"BlurShape\"" } } });
    qel::declareClass<BlurShape1d> (*this, "BlurShape1d", "LegacyBlurShape", abstract);
    // Covers the parameterised names used as bases below, such as
    // BlurShape1d(Kernel1dStepBlurTexture), where the argument names the step texture the shape
    // draws with.
    qel::Library::declareClassGenerator (*this, "BlurShape1d", new BlurShape1dClassGenerator());
    qel::declareClass<BlurShape2d> (*this, "BlurShape2d", "LegacyBlurShape", abstract);
    qel::declareClass<StepBlurTexture> (*this, "StepBlurTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/Legacy/StepBlurTexture.kglsl"));
    // The costs are given as text and costPerLookup is read back by
    // StepBlurTexture::collectLookups, so a misspelt key would silently fall back to 0.1.
    qel::declareClass<Kernel1dStepBlurTexture> (*this, "Kernel1dStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/Kernel1dStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "0.3" } } }));
    qel::declareClass<NormalBlurShape2d> (*this, "NormalBlurShape2d", "BlurShape2d", abstract);
    qel::declareClass<BoxBlurShape> (*this, "BoxBlurShape", "NormalBlurShape2d");
    qel::declareClass<GaussianBlurShape> (*this, "GaussianBlurShape", "NormalBlurShape2d");
    qel::declareClass<DirectionalBlurShape> (*this, "DirectionalBlurShape", "BlurShape1d(Kernel1dStepBlurTexture)");
    qel::declareClass<RadialStepBlurTexture> (*this, "RadialStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/RadialStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "0.3" } } }));
    declareViewingClass<RadialBlurShape> (*this, "RadialBlurShape", "BlurShape1d(RadialStepBlurTexture)");
    qel::declareClass<SpinStepBlurTexture> (*this, "SpinStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/SpinStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "0.8" } } }));
    declareViewingClass<SpinBlurShape> (*this, "SpinBlurShape", "BlurShape1d(SpinStepBlurTexture)");
    // By far the dearest sample of these textures: 15 samples at 8.0 add 120 to the lookup cost,
    // where the radial texture's 0.3 adds 4.5.
    qel::declareClass<StarStepBlurTexture> (*this, "StarStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/StarStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "8.0" } } }));
    declareViewingClass<StarBlurShape> (*this, "StarBlurShape", "BlurShape1d(StarStepBlurTexture)");
    qel::declareClass<CircularStepBlurTexture> (*this, "CircularStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/CircularStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "0.5" } } }));
    declareViewingClass<CircularBlurShape> (*this, "CircularBlurShape", "BlurShape1d(CircularStepBlurTexture)");
    qel::declareClass<CircularBokehStepBlurTexture> (*this, "CircularBokehStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/CircularBokehStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "0.5" } } }));
    declareViewingClass<CircularBokehBlurShape> (*this, "CircularBokehBlurShape", "BlurShape1d(CircularBokehStepBlurTexture)");
    qel::declareClass<RandomStepBlurTexture> (*this, "RandomStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/RandomStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" }, { "costPerLookup", "0.5" } } }));
    declareViewingClass<RandomBlurShape> (*this, "RandomBlurShape", "BlurShape1d(RandomStepBlurTexture)");
    qel::declareClass<DiffuseStepBlurTexture> (*this, "DiffuseStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/DiffuseStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.7" }, { "costPerLookup", "1.2" } } }));
    declareViewingClass<DiffuseBlurShape> (*this, "DiffuseBlurShape", "BlurShape1d(DiffuseStepBlurTexture)");
    qel::declareClass<FirstHexagonalBlurPassFragmentShader> (*this, "FirstHexagonalBlurPassFragmentShader", "FragmentShader", with2dLayersShaderSource ("Modifier/Blur/Legacy/FirstHexagonalBlurPassFragmentShader.kglsl"));
    // Declared as a step texture so that the shared configuration and cost code applies to it; the
    // first pass above is a plain fragment shader and carries no lookup costs.
    qel::declareClass<SecondHexagonalStepBlurTexture> (*this, "SecondHexagonalStepBlurTexture", "StepBlurTexture", with2dLayersShaderSource ("Modifier/Blur/Legacy/SecondHexagonalStepBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.6" }, { "costPerLookup", "0.6" } } }));
    qel::declareClass<HexagonalBlurShape> (*this, "HexagonalBlurShape", "BlurShape2d");
    qel::declareClass<FinalBlurTexture> (*this, "FinalBlurTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/Legacy/FinalBlurTexture.kglsl", { .attributes = { { "baseLookupCost", "0.7" } } }));
    qel::declareClass<BlurSamplesParameters> (*this, "BlurSamplesParameters", "Object");
}

juce::String _2dLayersModifierBlurLegacyLibrary::getName() const
{
    return "Legacy";
}

} // namespace vimor

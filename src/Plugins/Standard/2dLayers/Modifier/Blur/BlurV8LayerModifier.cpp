// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/AntiAliasingLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/CocFunctions.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldV8LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/FeedbackLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SamplingPatternBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vimor
{
// Implements the "Blur" effect and registers the blur library's classes. A shape preset builds a
// tree of blur algorithms, and each frame modify packs settings, sizes and mask into a request
// that the tree works from. The input passes through an initial node that applies the luminosity
// threshold, then the algorithm, then the output renderer, and last a final node that blends the
// result with the input. The request and both nodes are members reused from frame to frame, so
// modify must refill whatever can change. Values worked out while rendering are written back in
// volatile transactions.
void BlurMaskInterpretation::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("fade", fade);
    cls.addValue ("radius", radius);
    cls.addValue ("radiusAndFade", radiusAndFade);
}

// The star shapes and custom need display text that their names do not give, such as "4-Star" for
// star4Branches, and so carry a label. The plain names are split over two loops to keep the star
// entries between directional and randomBox.
void BlurShape::addValues (qel::EnumerationClass& cls)
{
    for (auto [name, value] : std::initializer_list<std::pair<const char*, Value>> {
             { "gaussian", gaussian }, { "box", box }, { "circle", circle }, { "ring", ring }, { "hexagonal", hexagonal }, { "zoom", zoom }, { "spin", spin }, { "directional", directional } })
        cls.addValue (name, value);
    cls.addValueWithLabels ({ "star4Branches", star4Branches, { { "us-en", "4-Star" } } });
    cls.addValueWithLabels ({ "star8Branches", star8Branches, { { "us-en", "8-Star" } } });
    for (auto [name, value] : std::initializer_list<std::pair<const char*, Value>> {
             { "randomBox", randomBox }, { "randomCircle", randomCircle }, { "randomTriangle", randomTriangle }, { "diffuse", diffuse } })
        cls.addValue (name, value);
    cls.addValueWithLabels ({ "custom", custom, { { "us-en", "Custom..." } } });
}

//==============================================================================
void BlurQualityBudget::declareVariables (qel::DeclarationContext& c)
{
    // The maximum is repeated as the literal 1000 in modify, which holds stored values to it; keep
    // the two equal.
    c.variable (&BlurQualityBudget::lookups, "StrictlyPositiveInteger", "lookups", { { "default", "20" }, { "maximum", "1000" } });
    // An output, not a setting: modify computes it from the radius and the algorithm and writes it
    // here.
    c.readOnlyVariable (&BlurQualityBudget::perfectBudget, "StrictlyPositiveInteger", "perfectBudget");
}

BlurQualityBudget::BlurQualityBudget()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
}

void BlurQualityParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlurQualityParameters::budget, "BlurQualityBudget", "budget");
    // Off by default, in which case computeWorkingResolution picks the factors and writes them
    // into the value. Once on, the stored factors are used as they are.
    c.variable (&BlurQualityParameters::downSampling, "Option(DownSamplingFactors)", "downSampling",
                { { "default", "{enabled=False,value={width=\"one\", height=\"one\"}}" } });
    c.variable (&BlurQualityParameters::pixelType, "Option(PixelType)", "pixelType");
    c.variable (&BlurQualityParameters::mipMapping, "Boolean", "mipMapping", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&BlurQualityParameters::samplingParameters, "SamplingParameters", "samplingParameters",
                { { "default", "{horizontalWrapMode=\"mirroredRepeat\", verticalWrapMode=\"mirroredRepeat\"}" }, { "advanced", "True" } });
}

BlurQualityParameters::BlurQualityParameters()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
    // The same modes as in the declared default, so that the field has them from construction on.
    samplingParameters.setWrapModes (graphics::TextureWrapMode::mirroredRepeat, graphics::TextureWrapMode::mirroredRepeat);
}

bool BlurQualityParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Older documents stored a bare pixel type.
    if (name == "pixelType")
        if (const auto* state = importer.getCurrentState(); state != nullptr && state->getType() == qel::State::Type::stringType && pixelType.get() != nullptr)
        {
            // Reads the string straight into the option's value, since it lacks the enabled and
            // value parts that an option is stored with.
            if (! importer.importObject (*pixelType.get()))
                return false;
            // Needed to keep the loaded type: while the option is off, modify overwrites its value
            // with the canvas's pixel type.
            pixelType.enabled.setValue (true);
            return true;
        }
    return qel::Object::loadVariable (importer, name);
}

//==============================================================================
void BlurStyleParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlurStyleParameters::luminosityThreshold, "Percentage", "luminosityThreshold");
    c.variable (&BlurStyleParameters::aggregator, "OwnedPointer(ColorAggregator)", "aggregator",
                { { "default", "=> 'AverageColorAggregator void" }, { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    c.variable (&BlurStyleParameters::blendingModeWithInput, "BlendingMode", "blendingModeWithInput", { { "default", "\"replace\"" } });
    c.variable (&BlurStyleParameters::invertBlendingOrder, "Boolean", "invertBlendingOrder", { { "advanced", "True" } });
    // May be negative or above 1. Exactly 1 is one of the conditions under which modify can skip
    // the final blend.
    c.variable (&BlurStyleParameters::outputLuminosity, "UnboundedPercentage", "outputLuminosity",
                { { "default", "1.0" }, { "minimum", "-10.0" }, { "maximum", "10.0" } });
    c.variable (&BlurStyleParameters::maskInterpretation, "BlurMaskInterpretation", "maskInterpretation", { { "advanced", "True" } });
}

BlurStyleParameters::BlurStyleParameters() : blendingModeWithInput (BlendingMode::replace)
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
}

BlurStyleParameters::~BlurStyleParameters()
{
    aggregator.set (nullptr, false);
}

//==============================================================================
void BlurV8InitialTexture::declareVariables (qel::DeclarationContext& c)
{
    // Set from the style before each frame's passes; at zero the threshold's curve leaves the program.
    c.variable (&BlurV8InitialTexture::luminosityThreshold, "Percentage", "luminosityThreshold", { { "inlinedAtZero", "True" } });
    c.variable (&BlurV8InitialTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&BlurV8InitialTexture::maskInterpretation, "BlurMaskInterpretation", "maskInterpretation");
}

BlurV8InitialTexture::BlurV8InitialTexture() : DecoratorTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

BlurV8InitialTexture::~BlurV8InitialTexture()
{
    texture.set (nullptr, false);
    maskTexture.set (nullptr, false);
}

void BlurV8FinalTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlurV8FinalTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&BlurV8FinalTexture::blurredTexture, "WeakPointer(Texture)", "blurredTexture");
    c.variable (&BlurV8FinalTexture::luminosity, "UnboundedPercentage", "luminosity", { { "default", "1.0" } });
    c.variable (&BlurV8FinalTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&BlurV8FinalTexture::maskInterpretation, "BlurMaskInterpretation", "maskInterpretation");
    c.variable (&BlurV8FinalTexture::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
    c.variable (&BlurV8FinalTexture::invertBlendingOrder, "Boolean", "invertBlendingOrder");
}

BlurV8FinalTexture::BlurV8FinalTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

BlurV8FinalTexture::~BlurV8FinalTexture()
{
    // These four are declared as weak pointers to objects held elsewhere, so the links are dropped
    // and nothing is destroyed through them.
    inputTexture.set (nullptr, false);
    blurredTexture.set (nullptr, false);
    maskTexture.set (nullptr, false);
    blendingMode.set (nullptr, false);
}

//==============================================================================
void BlurV8LayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BlurV8LayerModifier::radius, "PositiveReal", "radius", { { "default", "10" }, { "unit", "\"px\"" } });
    c.variable (&BlurV8LayerModifier::shape, "BlurShape", "shape");
    c.variable (&BlurV8LayerModifier::algorithm, "OwnedPointer(BlurAlgorithm)", "algorithm",
                { { "default", "=> 'MultiPassBlurAlgorithm void" }, { "propagateChildrenChanges", "True" }, { "displayInElementTree", "True" } });
    c.variable (&BlurV8LayerModifier::quality, "BlurQualityParameters", "quality");
    c.variable (&BlurV8LayerModifier::style, "BlurStyleParameters", "style");
    // This pair is what counts: modify copies it over the wrap modes in quality.samplingParameters
    // on each frame.
    c.variable (&BlurV8LayerModifier::horizontalWrapMode, "TextureWrapMode", "horizontalWrapMode", { { "default", "\"mirroredRepeat\"" }, { "advanced", "True" } });
    c.variable (&BlurV8LayerModifier::verticalWrapMode, "TextureWrapMode", "verticalWrapMode", { { "default", "\"mirroredRepeat\"" }, { "advanced", "True" } });
}

BlurV8LayerModifier::BlurV8LayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

BlurV8LayerModifier::~BlurV8LayerModifier()
{
    outputRenderer.release();
    algorithm.set (nullptr, false);
}

juce::String BlurV8LayerModifier::getEffectName() const
{
    return "Blur";
}

// modify calls this on each frame, before the algorithm is asked for its budget or runs, so the
// depth source is in place by then. The plain blur has no depth and uses the shared empty map.
void BlurV8LayerModifier::prepareAggregator (const LayerModifierInput&, ColorAggregator& aggregator)
{
    // Set only on change: the aggregator's change counter is part of the content version.
    if (aggregator.depthMap.get() != &EmptyDepthMap::getShared())
        aggregator.depthMap.set (&EmptyDepthMap::getShared(), true);
    aggregator.fillMissingDepthTest();
}

// Builds a new algorithm tree for a preset. The result is unreferenced, so the caller has to store
// it in an owning pointer, as childChanged does. Null comes back for custom and when an algorithm
// class cannot be found or made.
BlurAlgorithm* BlurV8LayerModifier::createAlgorithmForShape (BlurShape::Value value)
{
    // Looks classes up by name at run time, so a misspelt or unregistered name shows as a null
    // object and not as a build error.
    const auto make = [] (const char* className) -> qel::Object* {
        auto* cls = qel::findClassByName (className);
        return cls != nullptr ? cls->createObject (nullptr) : nullptr;
    };
    // Makes one pass along a line. The direction is in radians; centering is held to -1 to 1, with
    // 0 for the symmetric presets.
    const auto directional = [&make] (double direction, const char* shapeClass, double centering, bool excludeInputPixel, double scale) -> BlurAlgorithm* {
        auto* pass = dynamic_cast<DirectionalBlurAlgorithm*> (make ("DirectionalBlurAlgorithm"));
        if (pass == nullptr)
            return nullptr;
        pass->direction.setValue (direction, false);
        pass->shape.set (make (shapeClass), false);
        pass->centering.setValue (std::clamp (centering, -1.0, 1.0), false);
        pass->excludeInputPixel.setValue (excludeInputPixel, false);
        pass->scale.setValue (scale, false);
        return pass;
    };
    // All or nothing: if the parent, its list or a single pass is missing, everything made so far
    // is freed and null returned, so a preset never ends up with part of its passes. Nested calls
    // rely on this, as a failed inner composite arrives here as a null pass.
    const auto composite = [&make] (const char* className, std::vector<BlurAlgorithm*> passes) -> BlurAlgorithm* {
        auto* made = make (className);
        // Found by variable name because FastCombineBlurAlgorithm has such a list too but does not
        // derive from CompositeBlurAlgorithm.
        auto* list = made != nullptr ? dynamic_cast<qel::ObjectOwnedVector*> (made->getVariableByName ("passes")) : nullptr;
        if (list == nullptr || std::find (passes.begin(), passes.end(), nullptr) != passes.end())
        {
            // Made objects start unreferenced: one reference taken and dropped frees them.
            for (qel::Object* object : passes)
                if (object != nullptr)
                {
                    object->addReference();
                    object->releaseReference();
                }
            if (made != nullptr)
            {
                made->addReference();
                made->releaseReference();
            }
            return nullptr;
        }
        // From here on the list owns the passes, and whoever stores the parent owns them through
        // it.
        list->assign (std::vector<qel::Object*> (passes.begin(), passes.end()), false);
        return dynamic_cast<BlurAlgorithm*> (made);
    };
    constexpr double halfPi = 1.5707963267948966;

    switch (value)
    {
        case BlurShape::gaussian:
            // A two-dimensional Gaussian splits into a horizontal and a vertical one run in turn.
            // With n reads along each axis that costs 2n per pixel in place of n * n: 40 and not
            // 400 for n = 20. The box below splits in the same way.
            return composite ("MultiPassBlurAlgorithm", { directional (0.0, "GaussFunctionShape", 0.0, false, 1.0), directional (halfPi, "GaussFunctionShape", 0.0, false, 1.0) });
        case BlurShape::box:
            return composite ("MultiPassBlurAlgorithm", { directional (0.0, "BoxFunctionShape", 0.0, false, 1.0), directional (halfPi, "BoxFunctionShape", 0.0, false, 1.0) });
        case BlurShape::directional:
            return directional (0.0, "GaussFunctionShape", 0.0, false, 1.0);
        case BlurShape::circle:
            return dynamic_cast<BlurAlgorithm*> (make ("CircleBlurAlgorithm"));
        case BlurShape::ring:
            return dynamic_cast<BlurAlgorithm*> (make ("RingBlurAlgorithm"));
        case BlurShape::hexagonal:
        {
            // One rhombus of the hexagon. Blurring along a and then along b spreads a point over
            // the parallelogram between the two directions, provided each pass reaches to one side
            // only, which is what centering -1 is for; with 0 it would spread to both sides of the
            // point.
            const auto side = [&] (double a, double b) {
                return composite ("MultiPassBlurAlgorithm", { directional (a, "BoxFunctionShape", -1.0, true, 0.5), directional (b, "BoxFunctionShape", -1.0, true, 0.5) });
            };
            // 120 degrees. The directions 0, 120 and -120 degrees, taken in their three possible
            // pairs, give three rhombi that meet at the centre and together fill a regular
            // hexagon.
            constexpr double twoThirdsPi = 2.0943951023931953;
            return composite ("CombineBlurAlgorithm", { side (0.0, twoThirdsPi), side (0.0, -twoThirdsPi), side (-twoThirdsPi, twoThirdsPi) });
        }
        case BlurShape::zoom:
        case BlurShape::spin:
        {
            // Zoom and spin are the same algorithm. Spin turns the blur line by a quarter turn, so
            // that it runs across the radius instead of along it; zoom keeps the angle the class
            // starts with.
            auto* radial = dynamic_cast<RadialBlurAlgorithm*> (make ("RadialBlurAlgorithm"));
            if (radial != nullptr && value == BlurShape::spin)
                radial->angle.setValue (halfPi, false);
            return radial;
        }
        case BlurShape::star4Branches:
            // Each symmetric line through the pixel gives two branches, so two lines make four.
            // The passes are combined side by side; run one after the other, as for box, they
            // would fill a square.
            return composite ("FastCombineBlurAlgorithm", { directional (0.0, "BoxFunctionShape", 0.0, false, 1.0), directional (halfPi, "BoxFunctionShape", 0.0, false, 1.0) });
        case BlurShape::star8Branches:
            // Four lines, at 0, 90, 45 and 135 degrees, give the eight branches.
            return composite ("FastCombineBlurAlgorithm", { directional (0.0, "BoxFunctionShape", 0.0, false, 1.0), directional (halfPi, "BoxFunctionShape", 0.0, false, 1.0),
                                                            directional (0.7853981633974483, "BoxFunctionShape", 0.0, false, 1.0),
                                                            directional (2.356194490192345, "BoxFunctionShape", 0.0, false, 1.0) });
        case BlurShape::randomBox:
        case BlurShape::randomCircle:
        case BlurShape::randomTriangle:
        {
            auto* random = dynamic_cast<RandomBlurAlgorithm*> (make ("RandomBlurAlgorithm"));
            if (random != nullptr)
                random->shape.setValue (value == BlurShape::randomBox      ? RandomBlurAlgorithmShape::box
                                        : value == BlurShape::randomCircle ? RandomBlurAlgorithmShape::circle
                                                                           : RandomBlurAlgorithmShape::triangle);
            return random;
        }
        case BlurShape::diffuse:
        {
            auto* diffuse = dynamic_cast<DiffuseBlurAlgorithm*> (make ("DiffuseBlurAlgorithm"));
            if (diffuse != nullptr)
                diffuse->constantStep.setValue (false, false);
            return diffuse;
        }
        case BlurShape::custom:
            // No preset to build. childChanged does not ask for custom, and so the algorithm
            // already in place is kept.
            return nullptr;
    }
    return nullptr;
}

// Returns the size in pixels at which the passes run, at least 1 each way. While the option is off
// this also updates its factors, so the call can change the quality settings. Without factors the
// full resolution is used.
glm::ivec2 BlurV8LayerModifier::computeWorkingResolution (qel::Option<DownSamplingFactors>& option, glm::dvec2 resolution)
{
    auto* factors = option.get();
    if (factors == nullptr)
        return { std::max (1, (int) std::round (resolution.x)), std::max (1, (int) std::round (resolution.y)) };

    if (! option.isEnabled())
    {
        auto* blurAlgorithm = getAlgorithm();
        auto* aggregator = style.getAggregator();
        // Automatic reduction needs the consent of the aggregator and a mask that merely fades the
        // result. In the other mask modes, or with no algorithm, both factors are 1 and the image
        // keeps its size.
        const bool allowed = blurAlgorithm != nullptr && aggregator != nullptr && aggregator->canUseDownSampling() && style.maskInterpretation.get() == BlurMaskInterpretation::fade;
        // Takes only half of what the algorithm reports as its maximum, which leaves a margin
        // before the reduction could show.
        const glm::vec2 f = allowed ? blurAlgorithm->getMaximumDownSampling() * 0.5f : glm::vec2 (1.0f, 1.0f);
        // Factors below 1 or not finite (a spacing of 0) count as 1.
        const auto level = [] (float factor) {
            // This test has to come before the logarithm, since converting an infinite or
            // undefined result to int has no defined value.
            if (! std::isfinite (factor) || factor < 1.0f)
                return 0;
            // Rounds down to a power of two, so the reduction never exceeds the factor. A maximum
            // of 10 is halved to 5, log2 gives 2.32 and the level is 2, a factor of 4. Level 6 is
            // the upper limit.
            return std::clamp ((int) std::floor (std::log2 (factor)), 0, 6);
        };
        const int lx = level (f.x), ly = level (f.y);
        // Writes only when a level differs, so a steady picture causes no further changes to the
        // settings.
        if (lx != (int) factors->width.getValue() || ly != (int) factors->height.getValue())
        {
            qel::VolatileTransactionBuilder notRecorded (option);
            // The link is on only when both levels are equal, and it is updated before the levels
            // so that it fits them when they are written.
            factors->link.setValue (lx == ly);
            factors->width.setValue (lx);
            factors->height.setValue (ly);
        }
    }
    const double sx = DownSamplingFactor::getScale ((int) factors->width.getValue());
    const double sy = DownSamplingFactor::getScale ((int) factors->height.getValue());
    // Rounds to the nearest pixel: 1921 at a scale of 0.5 is 960.5 and becomes 961.
    return { std::max (1, (int) std::round (resolution.x * sx)), std::max (1, (int) std::round (resolution.y * sy)) };
}

// Renders one frame. Null means that the algorithm, the aggregator or the input is missing, or
// that a rendering step failed. Otherwise the result is the output renderer's image or
// finalTexture; both belong to this modifier and are used again for the next frame.
Texture* BlurV8LayerModifier::modify (const LayerModifierInput& input)
{
    auto* blurAlgorithm = getAlgorithm();
    auto* aggregator = style.getAggregator();
    if (blurAlgorithm == nullptr || aggregator == nullptr || input.texture == nullptr)
        return nullptr;

    auto* renderingParameters = input.canvas != nullptr ? input.canvas->getRenderingParameters() : nullptr;
    // With the option off, the pixel type follows the canvas. It is compared first, so the
    // transaction is opened only for a real change.
    if (! quality.pixelType.isEnabled() && renderingParameters != nullptr && quality.pixelType.get() != nullptr && quality.pixelType->get() != renderingParameters->pixelType.get())
    {
        qel::VolatileTransactionBuilder notRecorded (quality.pixelType);
        quality.pixelType->setValue (renderingParameters->pixelType.get());
    }
    auto* mask = getMaskTexture (input);
    quality.samplingParameters.setWrapModes (horizontalWrapMode.get(), verticalWrapMode.get());

    const glm::ivec2 resolution = getInputResolution (input);
    const glm::ivec2 workingResolution = computeWorkingResolution (quality.downSampling, glm::dvec2 (resolution));

    // The full resolution and the reduced one are both passed on: the frame buffers take the
    // working size, while the algorithm can still relate it to the layer's own.
    request.resolution = resolution;
    request.workingResolution = workingResolution;
    request.aggregator = aggregator;
    prepareAggregator (input, *aggregator);
    request.radius = radius.getValue();
    request.samplingParameters = &quality.samplingParameters;
    // Intermediate images are tagged with the gamma the layer renders in, so reading them back
    // converts nothing.
    request.renderingGamma = renderingParameters != nullptr ? renderingParameters->gammaValue.getValue() : getRenderingGamma().getValue();
    auto& parameters = request.frameBufferParameters;
    parameters.width.setValue (workingResolution.x);
    parameters.height.setValue (workingResolution.y);
    parameters.enableMipMapping.setValue (quality.mipMapping.getValue());
    request.mipMapping = quality.mipMapping.getValue();
    request.maskTexture = mask;
    request.maskInterpretation = (int) style.maskInterpretation.get();
    const auto pixelType = quality.pixelType.get() != nullptr ? quality.pixelType->get() : graphics::PixelType::clamped8Bits;
    // Normally preload has added the target already. Adding it only when there is none keeps the
    // list at one entry, whose type is then brought up to date on each frame.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, pixelType, false, true,
                                         graphics::CubeFace::positiveX);
    else if (auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (parameters.renderTargets[0]))
        colour->type.setValue (pixelType);

    // A stored budget past the declared maximum would loop that many reads per pixel.
    blurAlgorithm->setBudget (std::min (quality.budget.lookups.getValue(), 1000));
    // Asked only now because the answer may depend on the request, whose radius, sizes and
    // aggregator are filled in above.
    const auto perfect = blurAlgorithm->computePerfectBudget (request);
    // A radius up to 1 needs a single read. Otherwise the algorithm's figure counts, held to 2 to
    // the power of 30 so that it fits an int. An answer of 0 means it has none, and the radius
    // rounded up takes its place: 12.3 gives 13.
    const int perfectBudget = radius.getValue() <= 1.0 ? 1 : perfect != 0 ? (int) std::min<std::uint64_t> (perfect, 1u << 30)
                                                                          : (int) std::ceil (radius.getValue());
    if (perfectBudget != quality.budget.perfectBudget.getValue())
    {
        qel::VolatileTransactionBuilder notRecorded (quality.budget);
        quality.budget.perfectBudget.setValue (perfectBudget);
    }

    initialTexture.texture.set (input.texture, true);
    initialTexture.maskTexture.set (mask, true);
    initialTexture.maskInterpretation.setValue (style.maskInterpretation.getValue());
    initialTexture.luminosityThreshold.setValue (std::clamp (style.luminosityThreshold.getValue(), 0.0, 1.0));
    // At threshold 0 the node reads the input unchanged (the mask only scales the threshold): a
    // pass may sample the input itself where copying it would change nothing.
    const bool passesInputThrough = initialTexture.luminosityThreshold.getValue() == 0.0;
    // Both pointers are written in either case. The request outlives the frame, so with a
    // threshold above 0 they must be reset to null, or the passes would go on reading the input
    // past the initial node.
    request.passThrough = passesInputThrough ? &initialTexture : nullptr;
    request.passThroughSource = passesInputThrough ? input.texture : nullptr;

    Texture* blurred = blurAlgorithm->blur (request, &initialTexture);
    // At radius 0 the initial node itself is the result, so the threshold still applies. This
    // stands before the null test on purpose: a blur that gives nothing at radius 0 does not lose
    // the frame.
    if (radius.getValue() == 0.0)
        blurred = &initialTexture;
    if (blurred == nullptr)
        return nullptr;

    // Covers a frame drawn without a preload, or after unload has released the renderer.
    if (outputRenderer.getGraphicsContext() == nullptr)
        outputRenderer.initialize (getGraphicsContext(), this, getDisplayName (0), false);
    // Copies the working size along with the pixel type, so the changes below have to come after
    // it. Mip maps are switched off for the output only; the request keeps its own setting for the
    // passes.
    parameters.copyTo (outputRenderer.getParameters());
    outputRenderer.getParameters().enableMipMapping.setValue (false);
    // An algorithm that cannot deliver a reduced image is drawn at the layer's full size: with
    // passes at 960 by 540 for a 1920 by 1080 layer, the output is 1920 by 1080 again.
    if (! blurAlgorithm->supportsDownSampledOutput())
        outputRenderer.setResolution (resolution.x, resolution.y);
    outputRenderer.setGamma (graphics::GammaValue (request.renderingGamma));
    auto* rendered = outputRenderer.renderWith (*blurred);
    if (rendered == nullptr)
        return nullptr;

    // All of the layer blurred (a mask of 1 everywhere), the blurred image replacing it at
    // luminosity 1: the final blend would give the blurred image back and read the layer for
    // nothing, on every pixel the layer covers. The blurred image is the result then.
    const bool wholeLayer = isWholeLayerMask (mask);
    auto* inputSampler = dynamic_cast<Sampler2dTexture*> (input.texture);
    // The sizes are compared below because the short cut hands out the blurred image in place of
    // the input. If the output is smaller, or the input is not a plain image with pixels, the
    // final node is still needed.
    const auto* inputPixels = inputSampler != nullptr ? inputSampler->sampler.getTypedPixelBuffer() : nullptr;
    const auto* renderedPixels = rendered->sampler.getTypedPixelBuffer();
    if (wholeLayer && style.blendingModeWithInput.get() == BlendingMode::replace && ! style.invertBlendingOrder.getValue() && style.outputLuminosity.getValue() == 1.0 && inputPixels != nullptr && renderedPixels != nullptr && inputPixels->getWidth() == renderedPixels->getWidth() && inputPixels->getHeight() == renderedPixels->getHeight())
        return rendered;

    auto* resources = GraphicsStandardResources::getInstance();
    finalTexture.inputTexture.set (input.texture, true);
    finalTexture.blurredTexture.set (rendered, true);
    finalTexture.maskTexture.set (mask, true);
    finalTexture.maskInterpretation.setValue (style.maskInterpretation.getValue());
    // Without the standard resources the technique is null; the link is set all the same, so that
    // none from an earlier frame remains.
    finalTexture.blendingMode.set (resources != nullptr ? resources->getBlendingModeTechnique (style.blendingModeWithInput.get()) : nullptr, true);
    finalTexture.invertBlendingOrder.setValue (style.invertBlendingOrder.getValue());
    finalTexture.luminosity.setValue (style.outputLuminosity.getValue());

    // Cleared before collecting, so that helpers of an algorithm since replaced do not pile up in
    // the node; the other way round, the new ones would be lost.
    finalTexture.clearHelpers();
    blurAlgorithm->collectUsedElements (finalTexture);
    return &finalTexture;
}

// Adds the algorithm's elements to those of the modifier. modify uses the algorithm's part alone
// for finalTexture.
void BlurV8LayerModifier::collectUsedElements (HelpersHost& host)
{
    LayerModifier::collectUsedElements (host);
    if (auto* blurAlgorithm = getAlgorithm())
        blurAlgorithm->collectUsedElements (host);
}

bool BlurV8LayerModifier::preload()
{
    auto& parameters = request.frameBufferParameters;
    // Gives the request a colour target before the first frame. Its type may be out of date by
    // then, which modify corrects.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                         quality.pixelType.get() != nullptr ? quality.pixelType->get() : graphics::PixelType::clamped8Bits, false, true,
                                         graphics::CubeFace::positiveX);
    outputRenderer.initialize (getGraphicsContext(), this, getDisplayName (0), false);
    return LayerModifier::preload();
}

void BlurV8LayerModifier::unload()
{
    LayerModifier::unload();
    outputRenderer.release();
}

// Reports with a message the same two gaps for which modify quietly returns null. The algorithm is
// tested first, so with both missing only that error shows.
bool BlurV8LayerModifier::checkValidity (qel::SuccessStatus& result)
{
    if (getAlgorithm() == nullptr)
    {
        result.setError ("No selected blur algorithm");
        return false;
    }
    if (style.getAggregator() == nullptr)
    {
        result.setError ("No selected color aggregator");
        return false;
    }
    return LayerModifier::checkValidity (result);
}

// Choosing a preset replaces the whole algorithm, along with any edits made to it. Choosing custom
// leaves the current one alone: hexagonal followed by custom starts from the hexagon's passes.
void BlurV8LayerModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &shape && ! installingPreset && shape.get() != BlurShape::custom)
    {
        // Storing the algorithm is itself a change below this object and can lead back into this
        // method; the flag keeps a preset from being installed within another.
        installingPreset = true;
        algorithm.set (createAlgorithmForShape (shape.get()), true);
        installingPreset = false;
    }
    LayerModifier::childChanged (child, origin);
}

bool BlurV8LayerModifier::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &algorithm)
    {
        // Declared before the early return, so that the dependency is known even while the
        // algorithm is hidden; otherwise a switch to custom might not bring it into view.
        declarator.declareDependency (const_cast<BlurShape*> (&shape));
        if (shape.get() != BlurShape::custom)
            return false;
    }
    return LayerModifier::isVariableVisible (variable, declarator);
}

void BlurV8LayerModifier::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&shape);
    LayerModifier::declareVariableDependencies (declarator);
}

std::int64_t BlurV8LayerModifier::computeContentVersion()
{
    auto* aggregator = style.getAggregator();
    // Adds the aggregator's change count to the base version, so 10 with 3 changes gives 13 and
    // one more edit gives 14. The sum is unsigned because it may wrap round, which signed
    // arithmetic does not define.
    return (std::int64_t) ((std::uint64_t) LayerModifier::computeContentVersion() + (aggregator != nullptr ? aggregator->getNumChanges() : 1664u));
}

juce::String BlurV8LayerModifier::getDefaultLabel() const
{
    // Custom is spelt out because its declared label ends in dots, which would give "Custom...
    // Blur".
    const auto shapeLabel = shape.get() == BlurShape::custom ? juce::String ("Custom") : shape.getFriendlyName();
    return shapeLabel + " " + getEffectName();
}

bool BlurV8LayerModifier::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
_2dLayersModifierBlurLibrary::_2dLayersModifierBlurLibrary()
{
    // Pairs each child library's name with the function that makes it. The Algorithm child
    // supplies the classes that createAlgorithmForShape looks up.
    static constexpr ChildLibrary children[] = { { "Legacy", &create<_2dLayersModifierBlurLegacyLibrary> },
                                                 { "Aggregator", &create<_2dLayersModifierBlurAggregatorLibrary> },
                                                 { "Algorithm", &create<_2dLayersModifierBlurAlgorithmLibrary> } };
    addChildLibraries (children);
    qel::declareEnumeration<BlurMaskInterpretation> (*this, "BlurMaskInterpretation");
    qel::declareClass<BlurV8InitialTexture> (*this, "BlurV8InitialTexture", "DecoratorTexture", with2dLayersShaderSource ("Modifier/Blur/BlurV8InitialTexture.kglsl", { .attributes = { { "baseLookupCost", "1.0" } } }));
    qel::declareClass<BlurV8FinalTexture> (*this, "BlurV8FinalTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/BlurV8FinalTexture.kglsl", { .attributes = { { "baseLookupCost", "3.5" } } }));
    qel::declareEnumeration<BlurShape> (*this, "BlurShape");
    qel::declareClass<BlurQualityBudget> (*this, "BlurQualityBudget", "Object");
    qel::declareClass<BlurQualityParameters> (*this, "BlurQualityParameters", "Object");
    qel::declareClass<BlurStyleParameters> (*this, "BlurStyleParameters", "Object");
    qel::declareClass<BlurV8LayerModifier> (*this, "BlurV8LayerModifier", "LayerModifier", { .attributes = { { "friendlyName", "\"Blur\"" }, { "secondValue", "\"radius\"" }, { "mainParameterObject", "\"algorithm\"" } } });
    // The base is a function type with its units filled in, from a distance in metres to a size in
    // pixels. The shader source sits on this abstract class, and the two concrete functions below
    // name none of their own.
    qel::declareClass<CocFunction> (*this, "CocFunction", "ScalarFunction({input=PositiveMeters,output=PositivePixels})", with2dLayersShaderSource ("Modifier/Blur/CocFunction.kglsl", { .isAbstract = true }));
    qel::declareClass<SimpleCocFunction> (*this, "SimpleCocFunction", "CocFunction");
    qel::declareClass<LensCocFunction> (*this, "LensCocFunction", "CocFunction");
    qel::declareClass<DepthOfFieldV8LayersTexture> (*this, "DepthOfFieldV8LayersTexture", "DecoratorTexture", with2dLayersShaderSource ("Modifier/Blur/DepthOfFieldV8LayersTexture.kglsl"));
    // Builds on BlurV8LayerModifier and so follows it. The void puts aside the radius that the
    // base names as its second value.
    qel::declareClass<DepthOfFieldV8LayerModifier> (*this, "DepthOfFieldV8LayerModifier", "BlurV8LayerModifier", { .attributes = { { "friendlyName", "\"Depth of Field\"" }, { "secondValue", "void" } } });
    // Passes no attributes here: the friendly name and the deprecation texts come from its
    // declareAttributes, whereas the legacy depth of field below lists its own in the call.
    declareViewingClass<BlurLayerModifier> (*this, "BlurLayerModifier", "LayerModifier");
    qel::declareClass<FeedbackMaskTexture> (*this, "FeedbackMaskTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/FeedbackMaskTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" } } }));
    qel::declareClass<FeedbackLayerModifier> (*this, "FeedbackLayerModifier", "PreRasterizableLayerModifier");
    qel::declareClass<DepthOfFieldDecomposerModifiedTexture> (*this, "DepthOfFieldDecomposerModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Blur/DepthOfFieldDecomposerModifiedTexture.kglsl"));
    qel::declareClass<DepthOfFieldRecomposerModifiedTexture> (*this, "DepthOfFieldRecomposerModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Blur/DepthOfFieldRecomposerModifiedTexture.kglsl", { .attributes = { { "baseLookupCost", "1.0" } } }));
    // The base takes the decomposer texture's class name as its parameter, so that texture is
    // declared further up.
    qel::declareClass<DepthOfFieldLayerModifier> (*this, "DepthOfFieldLayerModifier", "ModifiedTextureLayerModifier(DepthOfFieldDecomposerModifiedTexture)", { .attributes = { { "friendlyName", "\"Depth of Field (legacy)\"" }, { "deprecated", "True" }, { "deprecationMessage", "\"Use the new Depth of Field effect, it works much better!\"" } } });
    qel::declareClass<AntiAliasingModifiedTexture> (*this, "AntiAliasingModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/Blur/AntiAliasingModifiedTexture.kglsl", { .attributes = { { "inputTextureNumLookups", "9" }, { "baseLookupCost", "3.0" } } }));
    declareViewingClass<AntiAliasingLayerModifier> (*this, "AntiAliasingLayerModifier", "ModifiedTextureLayerModifier(AntiAliasingModifiedTexture)");
}

juce::String _2dLayersModifierBlurLibrary::getName() const
{
    return "Blur";
}

} // namespace vimor

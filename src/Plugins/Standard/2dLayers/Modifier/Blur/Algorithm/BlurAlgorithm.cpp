// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
/** The request's pass-through source when a pass given input would copy it texel for texel: a
    plain 2D image at the frame buffer's size and pixel format, read in its format's own alpha
    interpretation and row order, at the request's gamma, with no mip maps to build or to read. */
Sampler2dTexture* findUncopiedSource (const BlurRequest& request, const Texture* input, const graphics::FrameBufferParameters& parameters, bool mipMaps)
{
    // The null test comes first so that a missing input and a missing passThrough do not count as
    // a match. Mip maps rule the shortcut out, since their levels are built in the frame buffer.
    if (input == nullptr || input != request.passThrough || mipMaps)
        return nullptr;
    auto* source = dynamic_cast<Sampler2dTexture*> (request.passThroughSource);
    // The cast also lets subclasses through, and a subclass may look its texels up differently, so
    // only the exact class qualifies.
    if (source == nullptr || source->getClass() != qel::classOf<Sampler2dTexture>())
        return nullptr;
    auto* pixels = source->sampler.getTypedPixelBuffer();
    // The size test protects the index: with no render target, element 0 would not exist. Several
    // targets, or one that is not a colour target, give null and so lead to the ordinary copy.
    auto* target = parameters.renderTargets.size() == 1 ? dynamic_cast<graphics::ColorRenderTargetParameters*> (parameters.renderTargets[0]) : nullptr;
    // The sizes must agree exactly: a 1920 by 1080 image going into a 960 by 540 buffer has to be
    // resampled, so it is really rendered.
    if (pixels == nullptr || target == nullptr || pixels->hasMipmaps() || pixels->getWidth() != parameters.width.getValue() || pixels->getHeight() != parameters.height.getValue())
        return nullptr;
    const auto wanted = target->getPixelFormat();
    const auto& held = pixels->getPixelFormat();
    // A difference in any one of these properties means that the copy would convert or re-encode
    // texels, so all five have to agree.
    if (held.getColorSpace() != wanted.getColorSpace() || held.getFlags() != wanted.getFlags() || held.getSubSampling() != wanted.getSubSampling() || held.getComponentType() != wanted.getComponentType() || held.getCompression() != wanted.getCompression())
        return nullptr;
    if (source->bottomToTop.getValue() != pixels->isBottomToTop() || ! alphaInterpreterMatchesPixelFormat (source->alphaInterpreter, held))
        return nullptr;
    // A source that ignores gamma passes whatever its tag says. Otherwise an image tagged 2.2 with
    // a rendering gamma of 1.0 still needs the copy.
    if (! source->ignoreGamma.getValue() && source->gamma.getValue() != request.renderingGamma)
        return nullptr;
    return source;
}
} // namespace

void BlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&BlurAlgorithm::radius, "PositiveReal", "radius", { { "advanced", "True" }, { "dynamic", "True" } });
    c.readOnlyVariable (&BlurAlgorithm::budget, "StrictlyPositiveInteger", "budget", { { "advanced", "True" }, { "dynamic", "True" } });
}

BlurAlgorithm::BlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
}

void BlurAlgorithm::setBudget (int newBudget)
{
    // Zero and negative budgets become 1, in keeping with the declared StrictlyPositiveInteger.
    budget.setValue (std::max (1, newBudget));
}

glm::vec2 BlurAlgorithm::getMaximumDownSampling()
{
    // A factor of 1 on both axes means no reduction; PassBlurAlgorithm derives its factor from the
    // sample spacing instead.
    return { 1.0f, 1.0f };
}

bool BlurAlgorithm::supportsDownSampledOutput()
{
    return true;
}

void BlurAlgorithm::collectUsedElements (HelpersHost& helpers)
{
    helpers.helper (this);
}

bool BlurAlgorithm::isActiveAlgorithm() const
{
    return activation.getValue() == qel::ActivationState::active;
}

bool BlurAlgorithm::canConvertTo (const qel::Object& target) const
{
    // True for any blur algorithm as target. It does not promise a change, since convertTo leaves
    // some combinations as they are.
    return dynamic_cast<const BlurAlgorithm*> (&target) != nullptr || Element::canConvertTo (target);
}

// Tries the cases from general to specific: a target that is no blur algorithm goes to Element,
// the same class is copied whole, a target with passes receives copies of passes, and two single
// algorithms share just a few settings.
void BlurAlgorithm::convertTo (qel::Object& target) const
{
    auto* targetAlgorithm = dynamic_cast<BlurAlgorithm*> (&target);
    if (targetAlgorithm == nullptr)
    {
        Element::convertTo (target);
        return;
    }
    if (target.getClass() == getClass())
    {
        copyTo (target);
        return;
    }
    // A composite is recognised by having an owned vector called "passes", not by its C++ type, so
    // that variable name is part of the contract. The const_cast is needed for the lookup; the
    // source is only read.
    auto* targetPasses = dynamic_cast<qel::ObjectOwnedVector*> (target.getVariableByName ("passes"));
    auto* sourcePasses = dynamic_cast<qel::ObjectOwnedVector*> (const_cast<BlurAlgorithm*> (this)->getVariableByName ("passes"));
    if (targetPasses != nullptr)
    {
        auto* accepted = targetPasses->getElementClass();
        // A list without an element class takes everything; otherwise a pass must inherit from
        // that class.
        const auto accepts = [accepted] (const qel::Object& o) { return accepted == nullptr || o.getClass()->inheritsFrom (accepted); };
        std::vector<qel::Object*> copies;
        const auto addCopy = [&copies] (const qel::Object& o) {
            if (auto* copy = o.getClass()->createObject (nullptr))
            {
                o.copyTo (*copy);
                copies.push_back (copy);
            }
        };
        // A composite source gives each accepted pass in its order and drops the rest: three
        // passes, one of them refused, leave two. A single algorithm becomes the only pass, or, if
        // refused, the target keeps what it had.
        if (sourcePasses != nullptr)
        {
            for (auto* pass : sourcePasses->getElements())
                if (pass != nullptr && accepts (*pass))
                    addCopy (*pass);
        }
        else if (accepts (*this))
            addCopy (*this);
        else
            return;
        // The copies are gathered first and replace the old passes in one step, so the early
        // return above leaves the target's list whole.
        targetPasses->assign (copies, true);
        return;
    }
    // A composite going into a single algorithm transfers nothing, as no one pass stands for the
    // whole chain.
    if (sourcePasses != nullptr)
        return;
    // Only these user settings carry over between different kinds, and a name missing on either
    // side is skipped. The radius is not among them because configurePassTexture sets it from the
    // request.
    for (const char* name : { "color", "smoothedLookUps" })
    {
        auto* from = const_cast<BlurAlgorithm*> (this)->getVariableByName (name);
        auto* to = target.getVariableByName (name);
        if (from != nullptr && to != nullptr)
            from->copyTo (*to);
    }
}

//==============================================================================
FrameBufferBasedBlurAlgorithm::~FrameBufferBasedBlurAlgorithm()
{
    renderer.release();
}

bool FrameBufferBasedBlurAlgorithm::preload()
{
    renderer.initialize (getGraphicsContext(), this, getDisplayName (0), false);
    initialized = true;
    return true;
}

void FrameBufferBasedBlurAlgorithm::unload()
{
    // Clearing the flag makes the next getInitializedRenderer call preload again, so an unloaded
    // algorithm can still be asked to blur.
    renderer.release();
    initialized = false;
}

FrameBufferRenderer& FrameBufferBasedBlurAlgorithm::getInitializedRenderer()
{
    // Owners that never preload (a composite made in code mid-show) still render.
    if (! initialized || renderer.getGraphicsContext() == nullptr)
        preload();
    return renderer;
}

//==============================================================================
void PassBlurAlgorithmTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PassBlurAlgorithmTexture::pass, "WeakPointer(PassBlurAlgorithm)", "pass");
    c.variable (&PassBlurAlgorithmTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&PassBlurAlgorithmTexture::maskInterpretation, "Integer", "maskInterpretation");
}

PassBlurAlgorithmTexture::PassBlurAlgorithmTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

PassBlurAlgorithmTexture::~PassBlurAlgorithmTexture()
{
    pass.set (nullptr, false);
    maskTexture.set (nullptr, false);
}

//==============================================================================
void PassBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PassBlurAlgorithm::color, "ColorWithAlpha", "color", { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=1.0}" } });
    c.variable (&PassBlurAlgorithm::smoothedLookUps, "Boolean", "smoothedLookUps", { { "default", "True" } });
    c.readOnlyVariable (&PassBlurAlgorithm::fullResolution, "Vector2d", "fullResolution", { { "internal", "True" } });
    c.readOnlyVariable (&PassBlurAlgorithm::aggregator, "OwnedPointer(ColorAggregator)", "aggregator", { { "internal", "True" } });
    c.readOnlyVariable (&PassBlurAlgorithm::footprintReads, "Boolean", "footprintReads", { { "internal", "True" } });
    c.readOnlyVariable (&PassBlurAlgorithm::tinted, "Boolean", "tinted", { { "internal", "True" } });
}

PassBlurAlgorithm::PassBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
    // Opaque white stands in for a mask whenever the request has none, so the pass texture's mask
    // link is set either way.
    noMask.color.setRGBA (1.0, 1.0, 1.0, 1.0);
}

PassBlurAlgorithm::~PassBlurAlgorithm()
{
    // passTexture is a member that points back at this object, and uncopiedInput may still hold a
    // source's pixel buffer. Both links are undone before the members themselves are destroyed.
    passTexture.pass.set (nullptr, false);
    uncopiedInput.setPixelBuffer (nullptr);
    aggregator.set (nullptr, false);
}

// The smallest and largest distance between neighbouring samples on each axis, for kinds that do
// not override it: a radius of 3 gives 1 to 6.
void PassBlurAlgorithm::getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY)
{
    minimumX = minimumY = 1.0;
    maximumX = maximumY = 2.0 * radius.getValue();
}

glm::vec2 PassBlurAlgorithm::getMaximumDownSampling()
{
    if (! smoothedLookUps.getValue())
        return { 1.0f, 1.0f };
    double minimumX = 1.0, maximumX = 1.0, minimumY = 1.0, maximumY = 1.0;
    getSampleSpacing (minimumX, maximumX, minimumY, maximumY);
    // The smallest spacing sets the limit, as a stronger reduction would merge samples that lie
    // closest together. Spacings of at least 3 across and 1 down allow a factor of 3 by 1.
    return { (float) minimumX, (float) minimumY };
}

// Prepares the input, as a rendered copy or read in place, then configures the pass and returns
// its texture without drawing it; the blur is computed when the caller renders that texture. The
// result is this object's own member, so the next call reconfigures it. Null comes back for a null
// input or when the copy cannot be rendered.
Texture* PassBlurAlgorithm::blur (const BlurRequest& request, Texture* input)
{
    if (input == nullptr)
        return nullptr;
    auto& renderer = getInitializedRenderer();
    auto& parameters = renderer.getParameters();
    // The request may refer to this renderer's own parameters, in which case there is nothing to
    // copy.
    if (&request.frameBufferParameters != &parameters)
        request.frameBufferParameters.copyTo (parameters);

    bool mipMaps = false;
    if (request.mipMapping)
    {
        // The starting value 1.0 is what remains without smoothed look-ups, which keeps the mip
        // maps off below.
        double minimumX = 1.0, maximumX = 1.0, minimumY = 1.0, maximumY = 1.0;
        if (smoothedLookUps.getValue())
            getSampleSpacing (minimumX, maximumX, minimumY, maximumY);
        // Mip maps start where samples may lie four texels apart: with the spacing of this class,
        // a radius member of 2 gives 4.0 and turns them on, 1.9 gives 3.8 and does not.
        mipMaps = std::max (maximumX, maximumY) >= 4.0;
    }
    // Has to follow the copy of the request's parameters, which would overwrite it, and precede
    // the rendering that uses it.
    parameters.enableMipMapping.setValue (mipMaps);
    renderer.setGamma (graphics::GammaValue (request.renderingGamma));

    Texture* sampled = nullptr;
    if (auto* source = findUncopiedSource (request, input, parameters, mipMaps))
    {
        // The copy would change no texel: the pass reads the source where it is, through a
        // sampler of its own so that the source keeps its wrap modes and filters.
        uncopiedInput.setPixelBuffer (source->sampler.getTypedPixelBuffer());
        uncopiedInput.helpersSource = source->helpersSource;
        uncopiedInput.gamma.setValue (request.renderingGamma);
        // findUncopiedSource has accepted only sources at the request's gamma or ones that ignore
        // gamma, so the read needs no gamma step.
        uncopiedInput.ignoreGamma.setValue (true);
        sampled = &uncopiedInput;
    }
    else
    {
        auto* rendered = renderer.renderWith (*input);
        if (rendered == nullptr)
            return nullptr;
        // Every pass and the output render at the request's gamma, the one this image is tagged
        // with: the read's gamma step would raise each look-up to the power 1.
        rendered->ignoreGamma.setValue (rendered->gamma.getValue() == request.renderingGamma);
        sampled = rendered;
    }
    configurePassTexture (request, sampled);

    passTexture.pass.set (this, true);
    // The link is set on each call, so a mask from an earlier request does not linger when this
    // one has none.
    passTexture.maskTexture.set (request.maskTexture != nullptr ? request.maskTexture : &noMask, true);
    passTexture.maskInterpretation.setValue (request.maskInterpretation);
    return &passTexture;
}

// Compares with exactly 1.0 and leaves alpha out: white with alpha 0.5 gives true here, although
// configurePassTexture marks it as tinted.
bool PassBlurAlgorithm::weighsChannelsAlike() const
{
    return color.getRed() == 1.0 && color.getGreen() == 1.0 && color.getBlue() == 1.0;
}

void PassBlurAlgorithm::configurePassTexture (const BlurRequest& request, Texture* sampledInput)
{
    // Applies to sampler textures only. The address comparison avoids copying the parameters onto
    // themselves when the request already points at this sampler's own.
    if (auto* sampler = dynamic_cast<Sampler2dTexture*> (sampledInput); sampler != nullptr && request.samplingParameters != nullptr && request.samplingParameters != &sampler->sampler.samplingParameters)
        request.samplingParameters->copyTo (sampler->sampler.samplingParameters);

    // A negative radius counts as 0, in keeping with the declared PositiveReal.
    radius.setValue (std::max (0.0, request.radius));
    // A footprint only changes a read with mip maps or with two different filters. Decided from
    // the request alone (sub-passes of a fast combine never render): the radius, which decides
    // whether the frame buffer has mip maps, builds no program.
    const auto* sampling = request.samplingParameters;
    footprintReads.setValue (request.mipMapping || (sampling != nullptr && sampling->getMinificationFilter() != sampling->getMagnificationFilter()));
    fullResolution.setValue ((double) request.resolution.x, (double) request.resolution.y);
    // White, the default, weighs every channel by the shape alone: the program skips the tint.
    tinted.setValue (color.getRed() != 1.0 || color.getGreen() != 1.0 || color.getBlue() != 1.0 || color.getAlpha() != 1.0);

    auto* source = request.aggregator;
    if (source == nullptr)
    {
        // Without an aggregator in the request the copy from an earlier call is dropped, and
        // nothing further needs setting.
        aggregator.set (nullptr, true);
        return;
    }
    auto* own = getAggregator();
    // The private copy is reused from call to call and made anew only when the user switches to
    // another kind of aggregator.
    if (own == nullptr || own->getClass() != source->getClass())
    {
        own = dynamic_cast<ColorAggregator*> (source->getClass()->createObject (nullptr));
        aggregator.set (own, true);
    }
    // Reached when the class made no object or one that is not a ColorAggregator; the pass is then
    // left without an aggregator.
    if (own == nullptr)
        return;
    // The copy comes first, so that the pass's own texture and alikeWeights are written over
    // whatever the user's aggregator brings along.
    source->copyTo (*own);
    own->texture.set (sampledInput, true);
    own->alikeWeights.setValue (weighsChannelsAlike());
    // The shader needs both; an aggregator given none does no depth test.
    own->fillMissingDepthTest();
}

} // namespace vimor

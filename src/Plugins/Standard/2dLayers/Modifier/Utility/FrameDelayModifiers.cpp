// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Utility/FrameDelayModifiers.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

#include <cmath>

namespace vimor
{
namespace
{
// Renders a layer's input into a ring of frame buffers and passes the current and a past frame to
// a subclass, which blends them or estimates the motion between them. Each modify call checks the
// ring's size in bytes against the budget, sizes the ring, fills the next slot and calls
// combineFrames, which returns a node linked to the two frames. modify leaves the bytes of a
// refused ring in neededBytes, from which checkValidity builds its error. The ring is emptied by
// unload, a change of quality, an exceeded budget and the destructor, and a later modify call
// builds it again.
int bytesPerPixel (graphics::PixelType::Value type)
{
    switch (type)
    {
        case graphics::PixelType::clamped8Bits:
        case graphics::PixelType::clamped10Bits:
            return 4;
        // Four channels of two bytes each; the 32-bit type below has four of four bytes, and the
        // 10-bit type above packs its pixel into 32 bits.
        case graphics::PixelType::clamped16Bits:
        case graphics::PixelType::hdr16Bits:
            return 8;
        case graphics::PixelType::hdr32Bits:
            return 16;
    }
    // A value outside the enumeration counts as the largest format, so the budget check errs on
    // the high side.
    return 16;
}

/** The bytes of one frame buffer of size made with parameters, as configure sizes it. */
std::uint64_t frameBufferBytes (const RenderingParameters& parameters, glm::ivec2 size)
{
    const double sx = DownSamplingFactor::getScale (parameters.downSampling.width.getValue());
    const double sy = DownSamplingFactor::getScale (parameters.downSampling.height.getValue());
    // The lower bound of 1 keeps a strongly reduced or empty size from counting as zero bytes. The
    // sides are widened to 64 bits before they are multiplied: 16384 × 16384 pixels of 16 bytes
    // make 2^32, one more than 32 bits can hold.
    const auto w = (std::uint64_t) std::max (1.0, std::round (size.x * sx));
    const auto h = (std::uint64_t) std::max (1.0, std::round (size.y * sy));
    return w * h * (std::uint64_t) bytesPerPixel (parameters.pixelType.get());
}
} // namespace

void FrameDelayBasedLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FrameDelayBasedLayerModifier::rasterizeQuality, "RenderingParameters", "rasterizeQuality");
}

FrameDelayBasedLayerModifier::FrameDelayBasedLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    // frames is not declared as a variable at this level, so it is parented by hand; a subclass
    // may declare it, as FrameDelayLayerModifier does.
    frames.setParent (this);
}

FrameDelayBasedLayerModifier::~FrameDelayBasedLayerModifier()
{
    releaseRing();
}

void FrameDelayBasedLayerModifier::resizeRing()
{
    // One slot more than the delay, so that the frame rendered frames ago is still there once the
    // current one has been written.
    const auto wanted = (size_t) frames.getValue() + 1;
    if (ring.size() == wanted)
        return;
    if (ring.size() > wanted)
    {
        for (auto i = wanted; i < ring.size(); ++i)
            ring[i]->release();
        ring.resize (wanted);
        // After a cut the remaining slots need not hold consecutive frames, and writePosition may
        // lie past the new end: going from 5 slots to 3 it could be 4. The history therefore
        // starts over at slot 0.
        writePosition = 0;
        renderedCount = 0;
        return;
    }
    while (ring.size() < wanted)
    {
        auto renderer = std::make_unique<FrameBufferRenderer>();
        renderer->initialize (getGraphicsContext(), this, {}, false);
        ring.push_back (std::move (renderer));
    }
    // Only slots 0 to writePosition - 1 are sure to run in order up to the newest frame, so just
    // these still count. Growing from 2 slots to 5 with writePosition 1 keeps one frame, and the
    // next goes into slot 1.
    renderedCount = writePosition;
}

void FrameDelayBasedLayerModifier::releaseRing()
{
    for (auto& renderer : ring)
        renderer->release();
    ring.clear();
    writePosition = 0;
    renderedCount = 0;
}

Texture* FrameDelayBasedLayerModifier::modify (const LayerModifierInput& input)
{
    // Past the budget the ring is not grown: nothing is allocated until a smaller delay fits.
    const glm::ivec2 size = getInputResolution (input);
    // For 1920 × 1080 at full scale and a delay of 300, 8-bit pixels need 301 × 8294400 =
    // 2496614400 bytes and fit; 16-bit pixels need twice that, 4993228800, and exceed the
    // 4294967296 allowed.
    const std::uint64_t needed = (std::uint64_t) (frames.getValue() + 1) * frameBufferBytes (rasterizeQuality, size);
    if (needed > maxRingBytes)
    {
        neededBytes = needed;
        releaseRing();
        return nullptr;
    }
    neededBytes = 0;

    resizeRing();
    // A frame without input moves neither writePosition nor renderedCount, so the delay counts
    // rendered frames, not elapsed ones.
    if (input.texture == nullptr)
        return nullptr;

    auto& slot = *ring[(size_t) writePosition];
    slot.configure (rasterizeQuality, glm::vec2 (size), true, false);
    auto* current = slot.renderWith (*input.texture);
    // Once the ring is full, the slot to be written next is also the oldest one, which is what the
    // lookup below relies on.
    writePosition = (writePosition + 1) % (int) ring.size();
    ++renderedCount;
    if (current == nullptr || renderedCount < 2)
        return nullptr;

    // With a delay of 2 a new ring has 3 slots. The second frame goes into slot 1 and is paired
    // with slot 0, one frame back; the third goes into slot 2, writePosition wraps to 0 and slot 0
    // is now two frames back; the fourth overwrites slot 0 and is paired with slot 1.
    auto& delayedSlot = *ring[renderedCount < (int) ring.size() ? 0 : (size_t) writePosition];
    auto& outputs = delayedSlot.getOutputs();
    if (outputs.empty() || outputs.front() == nullptr)
        return nullptr;
    return combineFrames (*current, *outputs.front(), getMaskTexture (input));
}

bool FrameDelayBasedLayerModifier::activate()
{
    renderedCount = 0;
    return true;
}

bool FrameDelayBasedLayerModifier::preload()
{
    renderedCount = 0;
    resizeRing();
    return LayerModifier::preload();
}

void FrameDelayBasedLayerModifier::unload()
{
    LayerModifier::unload();
    releaseRing();
}

void FrameDelayBasedLayerModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // Frames made with the old settings must not be mixed with new ones. The next modify call that
    // fits the budget builds the ring again, and the first frame after that yields null because it
    // has no predecessor.
    if (child == &rasterizeQuality)
        releaseRing();
    LayerModifier::childChanged (child, origin);
}

bool FrameDelayBasedLayerModifier::checkValidity (qel::SuccessStatus& result)
{
    if (! LayerModifier::checkValidity (result))
        return false;
    // The figure dates from the latest modify call, so the error appears only after a refused
    // frame and goes away once a frame fits.
    if (neededBytes == 0)
        return true;
    // Rounded up, so 4993228800 bytes read as 4762 MB and a ring one byte over the budget as 4097
    // MB, never as the 4096 that is allowed.
    const auto megabytes = (neededBytes + (1u << 20) - 1) >> 20;
    result.setError ("Frame delay needs " + juce::String ((juce::int64) megabytes) + " MB of frame buffers");
    return false;
}

//==============================================================================
void FrameDelayModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FrameDelayModifiedTexture::previousTexture, "WeakPointer(Texture)", "previousTexture");
    c.variable (&FrameDelayModifiedTexture::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
}

FrameDelayModifiedTexture::FrameDelayModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void FrameDelayLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // The member belongs to the base class but is declared only here; OpticalFlowLayerModifier
    // leaves it undeclared, with its initial delay of 1.
    c.variable (&FrameDelayLayerModifier::frames, "StrictlyPositiveInteger", "frames", { { "maximum", "300" } });
    c.variable (&FrameDelayLayerModifier::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
}

FrameDelayLayerModifier::FrameDelayLayerModifier() : blendingMode (BlendingMode::normal)
{
    qel::parentDeclaredMembers (*this);
}

FrameDelayLayerModifier::~FrameDelayLayerModifier()
{
    delayTexture.blendingMode.set (nullptr, false);
}

bool FrameDelayLayerModifier::load (qel::ObjectImporter& importer)
{
    // Before class version 1 the delay always blended by difference.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getVersion() == 0 && importer.findVariable ("blendingMode") == nullptr)
        blendingMode.setValue (BlendingMode::difference);
    return FrameDelayBasedLayerModifier::load (importer);
}

Texture* FrameDelayLayerModifier::combineFrames (Sampler2dTexture& current, Sampler2dTexture& delayed, Texture* mask)
{
    auto* resources = GraphicsStandardResources::getInstance();
    // The links are renewed at each call because the current and the delayed frame move on to
    // other ring slots from one frame to the next.
    delayTexture.inputTexture.set (&current, true);
    delayTexture.maskTexture.set (mask, true);
    delayTexture.previousTexture.set (&delayed, true);
    // Without the shared resources the technique is set to null, so none from an earlier call
    // lingers.
    delayTexture.blendingMode.set (resources != nullptr ? resources->getBlendingModeTechnique (blendingMode.get()) : nullptr, true);
    return &delayTexture;
}

//==============================================================================
void OpticalFlowModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OpticalFlowModifiedTexture::inputTexture, "WeakPointer(Sampler2d)", "inputTexture");
    c.variable (&OpticalFlowModifiedTexture::previousTexture, "WeakPointer(Sampler2d)", "previousTexture");
    c.variable (&OpticalFlowModifiedTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&OpticalFlowModifiedTexture::previousIterationTexture, "WeakPointer(Texture)", "previousIterationTexture");
    c.variable (&OpticalFlowModifiedTexture::currentLod, "PositiveInteger", "currentLod");
    c.variable (&OpticalFlowModifiedTexture::redPower, "Percentage", "redPower", { { "default", "0.2989" }, { "advanced", "True" } });
    c.variable (&OpticalFlowModifiedTexture::greenPower, "Percentage", "greenPower", { { "default", "0.587" }, { "advanced", "True" } });
    c.variable (&OpticalFlowModifiedTexture::bluePower, "Percentage", "bluePower", { { "default", "0.114" }, { "advanced", "True" } });
    c.variable (&OpticalFlowModifiedTexture::zeroThreshold, "PositiveReal", "zeroThreshold",
                { { "default", "0.01" }, { "minimum", "0.0001" }, { "maximum", "1.0" }, { "advanced", "True" } });
    c.variable (&OpticalFlowModifiedTexture::lambda, "PositiveReal", "lambda", { { "default", "0.1" }, { "minimum", "0.0001" }, { "advanced", "True" } });
}

OpticalFlowModifiedTexture::OpticalFlowModifiedTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void OpticalFlowLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // The maximum equals the length of the levels array, which is indexed by pass number; raising
    // it alone would run past the end of the array.
    c.variable (&OpticalFlowLayerModifier::numIterations, "StrictlyPositiveInteger", "numIterations", { { "maximum", "10" } });
    // Index 5 skips the three textures the modifier links, the previous pass and currentLod, so
    // the range starts at redPower and runs to lambda. The order in
    // OpticalFlowModifiedTexture::declareVariables must keep those five in front.
    declareVariablesOfClass (c, "OpticalFlowModifiedTexture", 5, -1);
}

OpticalFlowLayerModifier::OpticalFlowLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    zeroFlow.color.setRGBA (0.5, 0.5, 0.5, 1.0);
}

OpticalFlowLayerModifier::~OpticalFlowLayerModifier()
{
    // The links go while their targets still exist: the ring is released later by the base
    // destructor, and zeroFlow and levels are destroyed before flowTexture, being declared after
    // it.
    flowTexture.inputTexture.set (nullptr, false);
    flowTexture.previousTexture.set (nullptr, false);
    flowTexture.previousIterationTexture.set (nullptr, false);
}

void OpticalFlowLayerModifier::updateLevelRenderers()
{
    for (int i = numIterations.getValue() - 1; i >= 0; --i)
        levels[(size_t) i].initialize (getGraphicsContext(), this, {}, false);
    // Going from 5 iterations to 2 releases levels 2 to 9, so unneeded buffers are not kept.
    for (int i = numIterations.getValue(); i < (int) levels.size(); ++i)
        levels[(size_t) i].release();
}

Texture* OpticalFlowLayerModifier::combineFrames (Sampler2dTexture& current, Sampler2dTexture& delayed, Texture* mask)
{
    flowTexture.inputTexture.set (&current.sampler, true);
    flowTexture.previousTexture.set (&delayed.sampler, true);
    flowTexture.maskTexture.set (mask, true);
    // The first pass to run has no coarser flow to refine and starts from no motion. With one
    // iteration the loop is skipped and the returned node reads this directly.
    flowTexture.previousIterationTexture.set (&zeroFlow, true);

    const auto [w, h] = current.resolution.getDimensions();
    // Each coarser pass reads the frames' mip level of its own index.
    for (int b = numIterations.getValue() - 1; b >= 1; --b)
    {
        auto& level = levels[(size_t) b];
        flowTexture.currentLod.setValue (b, true);
        // The divisor is twice the pass index: with 4 iterations on 1920 × 1080 the passes are 320
        // × 180, 480 × 270 and 960 × 540.
        level.configure (rasterizeQuality, glm::vec2 ((float) (w / (2 * b)), (float) (h / (2 * b))), true, false);
        auto* output = level.renderWith (flowTexture);
        // A failed pass ends the loop but not the estimate: the last flow that worked, or
        // zeroFlow, stays linked for the final pass.
        if (output == nullptr)
            break;
        // The output holds encoded motion, not colour. A gamma of 2.2 would turn the neutral 0.5
        // into about 0.22, which would read as motion.
        output->ignoreGamma.setValue (true, true);
        // Linked only after rendering, so a pass reads the buffer of the coarser level and not the
        // one it is writing.
        flowTexture.previousIterationTexture.set (output, true);
    }
    // The loop leaves currentLod at its last index, so it is put back to 0 for the final pass,
    // which reads the frames at full resolution.
    flowTexture.currentLod.setValue (0, true);
    return &flowTexture;
}

bool OpticalFlowLayerModifier::preload()
{
    updateLevelRenderers();
    return FrameDelayBasedLayerModifier::preload();
}

void OpticalFlowLayerModifier::unload()
{
    for (auto& level : levels)
        level.release();
    FrameDelayBasedLayerModifier::unload();
}

void OpticalFlowLayerModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // Before preload there is nothing to adjust, since preload sets up the renderers from the
    // value then in force.
    if (child == &numIterations && isPreloaded())
        updateLevelRenderers();
    FrameDelayBasedLayerModifier::childChanged (child, origin);
}

void OpticalFlowLayerModifier::postUpdate (FrameInformation& frame)
{
    auto& quality = rasterizeQuality;
    if (quality.automatic.getValue())
    {
        // A named local, so that it lives until the end of the block and spans the setValue calls
        // below; a temporary would be gone before the first of them.
        qel::VolatileTransactionBuilder notRecorded (quality);
        // A single iteration reads only mip level 0, so it has no use for the smaller levels.
        quality.enableMipMapping.setValue (numIterations.getValue() > 1);
        quality.downSampling.width.setValue (DownSamplingFactor::one);
        quality.downSampling.height.setValue (DownSamplingFactor::one);
        quality.gammaValue.setValue (2.2);
        quality.multiSampling.setValue (1);
        quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
        quality.samplingParameters.minificationFilter.setValue (true);
        quality.samplingParameters.anisotropy.setValue (16);
    }
    FrameDelayBasedLayerModifier::postUpdate (frame);
}

bool OpticalFlowLayerModifier::checkValidity (qel::SuccessStatus& result)
{
    if (! FrameDelayBasedLayerModifier::checkValidity (result))
        return false;
    if (numIterations.getValue() >= 2 && ! rasterizeQuality.enableMipMapping.getValue())
    {
        // The warning also makes the check return false. It concerns manual settings, as
        // postUpdate turns mip-mapping on for several iterations when the quality is automatic.
        result.setWarning ("Using multiple iterations is useless if mipmap are not enabled!");
        return false;
    }
    return true;
}

} // namespace vimor

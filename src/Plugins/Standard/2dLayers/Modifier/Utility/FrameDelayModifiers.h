// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

#include <array>
#include <memory>
#include <vector>

namespace vimor
{
/**
    The base of the modifiers that need the layer's past frames: a ring of frames + 1 frame buffers
    at the canvas size into which the input is rendered every frame; combineFrames receives the
    current frame and the one rendered frames ago (the first one rendered until the ring is full).
    The ring never holds more than 4 GiB of frame buffers: past that the modifier yields nothing
    and its validity says how much it would need.
*/
class FrameDelayBasedLayerModifier : public LayerModifier
{
    /** Declares rasterizeQuality. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FrameDelayBasedLayerModifier, LayerModifier);
    /** A delay of 1, no ring. */
    FrameDelayBasedLayerModifier();
    /** Releases the ring. */
    ~FrameDelayBasedLayerModifier() override;

    /** The output from the current and delayed frames and the strength. */
    virtual Texture* combineFrames (Sampler2dTexture& current, Sampler2dTexture& delayed, Texture* mask) = 0;

    /** Renders the input into the next slot; combineFrames once two frames exist. */
    Texture* modify (const LayerModifierInput& input) override;
    /** Restarts the count; true. */
    bool activate() override;
    /** Restarts the count, sizes the ring, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the ring. */
    void unload() override;
    /** A change of rasterizeQuality empties the ring; then the element's reaction. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The element's check, then an error when the ring would pass 4 GiB. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The ring's length. */
    int getRingLength() const noexcept { return (int) ring.size(); }
    /** The slot written next. */
    int getWritePosition() const noexcept { return writePosition; }
    /** Frames rendered since activation, preload or a reset. */
    int getRenderedCount() const noexcept { return renderedCount; }
    /** The byte budget of the ring's frame buffers. */
    static constexpr std::uint64_t maxRingBytes = std::uint64_t (4) << 30;

    /** The settings of every frame buffer of the ring. */
    RenderingParameters rasterizeQuality;
    /** The delay in frames (a property of the frame delay only). */
    qel::StrictlyPositiveInteger frames { 1 };

protected:
    /** The ring's length made frames + 1. */
    void resizeRing();
    /** Every slot released and deleted. */
    void releaseRing();

private:
    std::vector<std::unique_ptr<FrameBufferRenderer>> ring;
    int writePosition = 0;
    int renderedCount = 0;
    std::uint64_t neededBytes = 0;
};

/** The delayed frame's picture laid over the current one by a blending mode, its alpha weighed by
    the mask value. */
class FrameDelayModifiedTexture : public ModifiedTexture
{
    /** Declares previousTexture and blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FrameDelayModifiedTexture, ModifiedTexture);
    /** No inputs. */
    FrameDelayModifiedTexture();

    /** The delayed frame. */
    qel::WeakPointer<Texture> previousTexture;
    /** The blending technique's shader object. */
    qel::WeakPointer<qel::Object> blendingMode;
};

/** Lays the picture of frames frames ago over the current one (an echo, or with "difference" a
    motion detector). */
class FrameDelayLayerModifier : public FrameDelayBasedLayerModifier
{
    /** Declares frames (maximum 300) and blendingMode (default "normal"). */
    VIMOR_OBJECT_DECLARING_VARIABLES (FrameDelayLayerModifier, FrameDelayBasedLayerModifier);
    /** Normal mode. */
    FrameDelayLayerModifier();
    /** Clears the node's link to the technique first. */
    ~FrameDelayLayerModifier() override;

    /** A version-0 state without "blendingMode" blends with "difference"; then the normal load. */
    bool load (qel::ObjectImporter& importer) override;
    /** Points the node at the frames, the strength and the technique; the node. */
    Texture* combineFrames (Sampler2dTexture& current, Sampler2dTexture& delayed, Texture* mask) override;

    /** How the delayed frame is laid over the current one. */
    BlendingMode blendingMode;

private:
    FrameDelayModifiedTexture delayTexture;
};

/** The per-pixel motion between two frames, read at mip level currentLod, refining the flow of
    a coarser pass; (0.5, 0.5, 0.5, 1) encodes no motion. */
class OpticalFlowModifiedTexture : public Texture
{
    /** Declares the frames, the mask, the previous pass, currentLod and the five parameters. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OpticalFlowModifiedTexture, Texture);
    /** Members parented, the declared defaults as initial values. */
    OpticalFlowModifiedTexture();

    /** The current frame's texture. */
    qel::WeakPointer<qel::Object> inputTexture;
    /** The previous frame's texture. */
    qel::WeakPointer<qel::Object> previousTexture;
    /** The strength. */
    qel::WeakPointer<Texture> maskTexture;
    /** The flow of the previous, coarser pass. */
    qel::WeakPointer<Texture> previousIterationTexture;
    /** The mip level read from the frames. */
    qel::PositiveInteger currentLod;
    /** The luminance weights of a colour difference. */
    qel::Percentage redPower { 0.2989 }, greenPower { 0.587 }, bluePower { 0.114 };
    /** Flows shorter than this are no motion. */
    qel::PositiveReal zeroThreshold { 0.01 };
    /** The regularisation of the gradient's length. */
    qel::PositiveReal lambda { 0.1 };
};

/** Estimates the apparent motion between the previous frame and the current one, coarse to fine
    over numIterations passes (the coarser ones need mip-mapped frames). */
class OpticalFlowLayerModifier : public FrameDelayBasedLayerModifier
{
    /** Declares numIterations (maximum 10) and the node's five parameters. */
    VIMOR_OBJECT_DECLARING_VARIABLES (OpticalFlowLayerModifier, FrameDelayBasedLayerModifier);
    /** The node's parameters. */
    static ShownObjects getShownObjects (OpticalFlowLayerModifier& modifier) { return { &modifier.flowTexture }; }
    /** One iteration; the zero flow (0.5, 0.5, 0.5, 1). */
    OpticalFlowLayerModifier();
    /** Clears the node's links first. */
    ~OpticalFlowLayerModifier() override;

    /** The level passes from the coarsest, then the full-resolution node. */
    Texture* combineFrames (Sampler2dTexture& current, Sampler2dTexture& delayed, Texture* mask) override;
    /** Initialises the level renderers, then the base's preload. */
    bool preload() override;
    /** Releases the level renderers, then the base's unload. */
    void unload() override;
    /** A change of numIterations on a preloaded modifier updates the level renderers. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** An automatic rasterizeQuality gets mip-mapping for several iterations, full size, gamma 2.2,
        one sample, 8-bit pixels and trilinear anisotropic sampling; then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** The base's check, then a warning when several iterations run without mip-mapping. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The level renderer number index (0 to 9). */
    FrameBufferRenderer& getLevelRenderer (int index) { return levels[(size_t) index]; }
    /** The flow node. */
    OpticalFlowModifiedTexture& getFlowTexture() noexcept { return flowTexture; }

    /** The number of passes, coarse to fine. */
    qel::StrictlyPositiveInteger numIterations { 1 };

private:
    void updateLevelRenderers();

    OpticalFlowModifiedTexture flowTexture;
    std::array<FrameBufferRenderer, 10> levels;
    UniformTexture zeroFlow;
};

} // namespace vimor

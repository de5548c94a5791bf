// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** The mixing step of the modifiers that produce an image: produced itself at intensity exactly
    1 on a preloaded modifier with no active mask; else null without produced; else mixed pointed
    at the mix of input and produced by the modifier's strength. */
Texture* mixProducedWithInput (LayerModifier& modifier, MaskMixedTexture& mixed, const LayerModifierInput& input, Texture* produced);

/**
    The base of the modifiers that render the layer's picture into a frame buffer of their own
    (not registered: its subclasses name "LayerModifier" as their base). The produced image is
    mixed with the input by the strength, or is the output itself at intensity 1 without masks.
*/
class RenderLayerModifier : public LayerModifier
{
    QEL_OBJECT (RenderLayerModifier, LayerModifier)

public:
    /** quality parented to the modifier. */
    RenderLayerModifier();

    /** Initialises the frame buffer, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the frame buffer. */
    void unload() override;
    /** Brings an automatic quality up to date, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;

    /** The frame buffer. */
    FrameBufferRenderer& getRenderer() noexcept { return renderer; }

    /** The frame buffer's settings (declared by each subclass). */
    RenderingParameters quality;

protected:
    /** The mixing step with the modifier's own node. */
    Texture* mixWithInput (const LayerModifierInput& input, Texture* produced) { return mixProducedWithInput (*this, mixedTexture, input, produced); }

    /** The frame buffer. */
    FrameBufferRenderer renderer;

private:
    MaskMixedTexture mixedTexture;
};

/** Renders the layer's picture into a frame buffer every frame, so that the modifiers after it
    read one image. */
class RasterizeLayerModifier : public RenderLayerModifier
{
    /** Declares quality (advanced) and alpha (default True). */
    VIMOR_OBJECT_DECLARING_VARIABLES (RasterizeLayerModifier, LayerModifier);
    /** With alpha. */
    RasterizeLayerModifier();
    /** Renders the input at the canvas size (1024 × 1024 for an empty canvas), then mixes. */
    Texture* modify (const LayerModifierInput& input) override;

    /** Whether the frame buffer keeps an alpha channel. */
    qel::Boolean alpha { true };
};

/** Captures the layer's picture at the first frame after each activation and shows it from then on. */
class FreezeLayerModifier : public RenderLayerModifier
{
    /** Declares quality. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FreezeLayerModifier, LayerModifier);
    /** Nothing captured. */
    FreezeLayerModifier() = default;
    /** Captures when nothing is captured, then mixes. */
    Texture* modify (const LayerModifierInput& input) override;
    /** Drops the captured image. */
    void deactivate() override;
};

/** Computes its output with an embedded composition whose layers read the modifier's input as
    their parent input; by default one layer drawing that input. */
class CompoBasedLayerModifier : public LayerModifier
{
    /** Declares compo (shown in the element tree, a default composition drawing the parent input). */
    VIMOR_OBJECT_DECLARING_VARIABLES (CompoBasedLayerModifier, LayerModifier);
    /** compo parented to the modifier. */
    CompoBasedLayerModifier();
    /** Clears the last-texture link first. */
    ~CompoBasedLayerModifier() override;

    /** The composition's texture with the input published as parent input, mixed by the strength;
        null without input or texture. The composition's resolution follows the input's canvas
        while it is inherited. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The modifier and its active masks, then the composition's last texture. */
    void collectUsedElements (HelpersHost& host) override;
    /** Clears the last texture, then the modifier's unload. */
    void unload() override;
    /** Runs the renderable pre-pass over the modifier at the root of a space or document, then
        the element's post-update. */
    void postUpdate (FrameInformation& frame) override;

    /** The composition. */
    Compo compo;
    /** The texture the composition produced last. */
    qel::WeakPointer<Texture> lastTexture;

private:
    MaskMixedTexture mixedTexture;
};

} // namespace vimor

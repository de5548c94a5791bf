// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"

#include <glm/vec2.hpp>

#include <memory>

namespace vimor
{
class Canvas;
class DepthMap;
class HelpersHost;
class MaskRenderer;
class Texture;
class UniformTexture;

/** What one stage of a layer hands to the next: the image so far, its depth and the canvas whose
    resolution it has. Pointers do not own. */
struct LayerModifierInput
{
    /** The image so far. */
    Texture* texture = nullptr;
    /** The depth that goes with it, or null. */
    DepthMap* depthMap = nullptr;
    /** The canvas of the image (the generator's); may be null. */
    Canvas* canvas = nullptr;
};

/**
    Transforms a layer's image: receives the texture, depth and canvas of the previous stage and
    returns a new texture-graph node; intensity says how strongly it acts. Modifiers sit in the
    modifiers list of a generator or of a group renderer; apply runs such a list.

    @code
    Texture* out = vimor::LayerModifier::apply (generator.modifiers, &generator, raw, nullptr);
    @endcode
*/
class LayerModifier : public AnnotatedElement, public graphics::RenderingGammaProvider
{
    QEL_OBJECT (LayerModifier, AnnotatedElement)

public:
    /** Declares friendlyName "2D Modifier", extension "2dm" and mainValue "intensity". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares intensity and masks. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Intensity 1, no masks. */
    LayerModifier();
    /** Releases the mask renderer. */
    ~LayerModifier() override;

    /** Records the modifier, then its active masks, on host. */
    virtual void collectUsedElements (HelpersHost& host);
    /** The gamma of what the modifier works in, from its parent p: a modifier's or a generator's
        rendering gamma; a content map's gamma; a layer renderer's active targets' common gamma;
        the rendering gamma of the nearest generator above p; the gamma of the nearest content
        map, then set-up, at or above p; else one shared 2.2. */
    const graphics::GammaValue& getRenderingGamma() const override;
    /** The depth that goes with the output: input's, unchanged. */
    virtual DepthMap* getOutputDepthMap (const LayerModifierInput& input);
    /** The modifier's output for input; null when it has none. */
    virtual Texture* modify (const LayerModifierInput& input) = 0;

    /** Opaque RGB (120, 140, 255). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitLayerModifier. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;

    /** Legacy "compositeMask" (its opacity into intensity, its masks into masks) and
        "previewMask" (ignored). */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Creates the mask renderer. */
    bool preload() override;
    /** Releases the mask renderer. */
    void unload() override;

    /** The node the modifier mixes its result with its input by: the masks combined at the
        intensity; before preload a uniform of the intensity clamped to [0, 1] (a modifier at 0
        must not flash at full strength before its masks exist). */
    Texture* getMaskTexture (const LayerModifierInput& input);
    /** Whether a node from getMaskTexture is 1 everywhere (all masks off, intensity 1): the
        modifier's result replaces the whole layer, which the mix then never shows. */
    static bool isWholeLayerMask (const Texture* mask);
    /** The mask renderer, null while not preloaded. */
    MaskRenderer* getMaskRenderer() const noexcept { return maskRenderer.get(); }

    //==============================================================================
    /** Runs list over (texture, depthMap, canvas): texture itself for an empty list; null as soon
        as an active modifier gives null; inactive modifiers are skipped. */
    static Texture* apply (qel::ObjectOwnedVector& list, Canvas* canvas, Texture* texture, DepthMap* depthMap);
    /** Runs the active modifiers of list from input on (an empty list hands input's texture
        through). */
    static Texture* apply (qel::ObjectOwnedVector& list, LayerModifierInput input);
    /** One modifier step: records its input, publishes the input as the parent-input context,
        runs modify, records the output and restores the context. */
    static Texture* applyModifier (LayerModifier& modifier, const LayerModifierInput& input);
    /** Whether some modifier of list is active with an intensity other than 0. */
    static bool hasEffectiveModifier (const qel::ObjectOwnedVector& list);
    /** Every active modifier's collectUsedElements on host, in order. */
    static void collectHelpers (const qel::ObjectOwnedVector& list, HelpersHost& host);
    /** The resolution of input's canvas, truncated; (1024, 1024) when a component is 0. */
    static glm::ivec2 getInputResolution (const LayerModifierInput& input);

    /** How strongly the modifier acts. */
    qel::Percentage intensity { 1.0 };
    /** Where it acts. */
    qel::ObjectOwnedVector masks;
    /** The input of the last step. */
    qel::WeakPointer<Texture> inputTexture;
    /** The output of the last step. */
    qel::WeakPointer<Texture> outputTexture;

private:
    std::unique_ptr<MaskRenderer> maskRenderer;
    std::unique_ptr<UniformTexture> strengthBeforePreload;
};

} // namespace vimor

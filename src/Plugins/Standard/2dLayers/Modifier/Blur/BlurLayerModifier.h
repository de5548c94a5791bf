// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/LegacyBlurShapes.h"

namespace vimor
{
/**
    The blur modifier of older documents ("Blur (legacy)"): rasterises its input at a reduced
    size, blurs it with a legacy blur shape and a kernel of samples.number + 1 weights, then
    brightens the blur, adds the input back at sourceLevel and mixes with the input by the mask.

    @code
    auto* blur = dynamic_cast<BlurLayerModifier*> (qel::findClassByName ("BlurLayerModifier")->createObject (nullptr));
    blur->samples.number.setValue (7);   // the weights are computed again on the next frame
    @endcode
*/
class BlurLayerModifier : public LayerModifier
{
    QEL_OBJECT (BlurLayerModifier, LayerModifier)

public:
    /** Declares friendlyName, deprecated and deprecationMessage. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares shape, samples, additionalBrightness, sourceLevel (the final texture's) and pixelType. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A Gaussian shape once made through the class; members parented. */
    BlurLayerModifier();
    /** Releases the shape, the renderer and the final texture's links. */
    ~BlurLayerModifier() override;

    /** sourceLevel is the final texture's. */
    static ShownObjects getShownObjects (BlurLayerModifier& modifier) { return { &modifier.finalTexture }; }

    /** One frame: the final texture, the rasterised input (number 0) or null. */
    Texture* modify (const LayerModifierInput& input) override;
    /** Older names: "size" is samples, "lightness" additionalBrightness. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** A change through shape or of samples.number makes the weights out of date. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Initialises the input renderer, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the input renderer. */
    void unload() override;

    /** The shape, null when empty. */
    LegacyBlurShape* getShape() const noexcept { return dynamic_cast<LegacyBlurShape*> (shape.get()); }
    /** The renderer the input is rasterised into. */
    FrameBufferRenderer& getInputRenderer() noexcept { return inputRenderer; }
    /** The output node. */
    FinalBlurTexture& getFinalTexture() noexcept { return finalTexture; }
    /** The kernel. */
    const qel::Float32Buffer& getWeights() const noexcept { return weights; }
    /** How often the weights were computed. */
    int getNumWeightComputations() const noexcept { return numWeightComputations; }

    /** The kernel and its passes. */
    qel::ObjectOwnedPointer shape { nullptr };
    /** Number, spacing and down-sampling of the samples. */
    BlurSamplesParameters samples;
    /** Brightens (positive) or darkens (negative) the blur. */
    qel::SignedPercentage additionalBrightness;
    /** The rasterised input's pixel type. */
    graphics::PixelType pixelType;

    /** The look-up maximum a stored number is held to when sizing the kernel. */
    static constexpr int maximumSamples = 1000;

private:
    FrameBufferRenderer inputRenderer;
    FinalBlurTexture finalTexture;
    qel::Float32Buffer weights;
    bool weightsOutOfDate = true;
    int numWeightComputations = 0;
};

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"

namespace vimor
{
class LayerGenerator;

/** Shows which parts of an image are near (orange), in focus (pale grey) or far (blue). */
class DepthOfFieldV8LayersTexture : public DecoratorTexture
{
    QEL_OBJECT (DepthOfFieldV8LayersTexture, DecoratorTexture)

public:
    /** Declares inputDepth and cocFunction. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    DepthOfFieldV8LayersTexture();
    /** Clears the links. */
    ~DepthOfFieldV8LayersTexture() override;

    /** The depth of the image. */
    qel::WeakPointer<DepthMap> inputDepth;
    /** Blur size in pixels for a distance in metres. */
    qel::ObjectWeakPointer cocFunction;
};

/**
    The blur modifier as a lens: each pixel is blurred by its own circle of confusion, from its
    depth through cocFunction; the radius follows the largest blur the function gives.
*/
class DepthOfFieldV8LayerModifier : public BlurV8LayerModifier
{
    QEL_OBJECT (DepthOfFieldV8LayerModifier, BlurV8LayerModifier)

public:
    /** Redeclares the inherited defaults, then declares depthMap, visualizeLayers and cocFunction. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Radius 40, circle shape, no function until the declared defaults apply. */
    DepthOfFieldV8LayerModifier();
    /** Clears the links. */
    ~DepthOfFieldV8LayerModifier() override;

    /** "DoF". */
    juce::String getEffectName() const override;
    /** Gives the aggregator the chosen depth map and the function. */
    void prepareAggregator (const LayerModifierInput& input, ColorAggregator& aggregator) override;
    /** Null without function; the layers texture when visualising; else the blur. */
    Texture* modify (const LayerModifierInput& input) override;
    /** radius becomes the top of the function's value range, then the element's. */
    void postUpdate (FrameInformation& frame) override;
    /** The blur's checks, then "No Circle of confusion function specified". */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The held function, or null. */
    Function* getCocFunction() const noexcept { return dynamic_cast<Function*> (cocFunction.get()); }
    /** The depth map of the chosen generator, else the input's, else the shared empty map. */
    DepthMap& chooseDepthMap (const LayerModifierInput& input);
    /** The visualisation node. */
    DepthOfFieldV8LayersTexture& getLayersTexture() noexcept { return layersTexture; }

    /** The generator whose depth is used; the layer's own when empty. */
    qel::WeakPointer<LayerGenerator> depthMap;
    /** Shows near, in-focus and far parts instead of blurring. */
    qel::Boolean visualizeLayers { false };
    /** Blur size in pixels for a distance in metres. */
    qel::ObjectOwnedPointer cocFunction { nullptr };

private:
    DepthOfFieldV8LayersTexture layersTexture;
};

} // namespace vimor

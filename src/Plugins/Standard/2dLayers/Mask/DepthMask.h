// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
class LayerGenerator;

/** A function of the distance from the camera through an interval in metres; the background
    counts as 1, or gives 0 without includeBackground. */
class DepthMaskTexture : public MaskTexture
{
    /** Declares depthMap, distanceInterval, includeBackground and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DepthMaskTexture, MaskTexture);
    /** No depth map. */
    DepthMaskTexture();
    /** Releases the function. */
    ~DepthMaskTexture() override;

    /** The depths read. */
    qel::WeakPointer<DepthMap> depthMap;
    /** The distances mapped to 0 and 1 (class Interval(PositiveMeters)). */
    Interval distanceInterval;
    /** Whether the background counts as 1 (else 0 without the function). */
    qel::Boolean includeBackground { true };
    /** The function (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** A mask of the masked content's depth, or of a chosen generator's; its interval, background
    rule and function are its texture's. */
class DepthMask : public Mask
{
    /** Declares depthMap, then the texture's distanceInterval, includeBackground and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DepthMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (DepthMask& mask) { return { &mask.texture }; }
    /** No depth map generator. */
    DepthMask();

    /** The texture over the chosen generator's depth map, else the input's, else the enclosing
        composition's; null without any. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The multi-sampling of the depth map's rasterizer when it is a composition; else 1. */
    int getMultiSampling() override;
    /** "customDepthMap" loads into depthMap; "useCustomDepthMap" is dropped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The element's version plus the owner's content (no generator chosen) or the chosen
        generator's (unless it contains the mask). */
    std::int64_t computeContentVersion() override;
    /** A warning for a generator containing the mask, an error without any depth. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The generator whose depth map is read; the masked content when empty. */
    qel::WeakPointer<LayerGenerator> depthMap;
    /** The texture. */
    DepthMaskTexture texture;

private:
    bool depthMapContainsMask() const;
};

} // namespace vimor

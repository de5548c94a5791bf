// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** The fraction of random samples around each pixel's view-space position that lie behind the
    depth map's surface within shadowRange: 1 fully lit, 0 fully occluded, plus luminance. */
class AmbientOcclusionTexture : public LeafTexture
{
    /** Declares depthMap, shadowRange, projectInHemisphere, radius, luminance and complexity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AmbientOcclusionTexture, LeafTexture);
    /** Members parented; the declared defaults. */
    AmbientOcclusionTexture();
    /** Clears the depth map link first. */
    ~AmbientOcclusionTexture() override;

    /** The depth map the positions are read from. */
    qel::WeakPointer<DepthMap> depthMap;
    /** The depth differences, in view-space metres, that count as occlusion (class Interval(PositiveMeters)). */
    Interval shadowRange;
    /** Samples in the hemisphere around the surface normal instead of a whole ball. */
    qel::Boolean projectInHemisphere { true };
    /** The sampling radius in view-space units. */
    qel::PositiveReal radius { 0.5 };
    /** Added to the unoccluded fraction. */
    qel::PositiveReal luminance;
    /** Samples per pixel. */
    qel::PositiveInteger complexity { 8 };
};

/** Smooths the occlusion with a depth-aware blur and blends the occlusion colour over the input. */
class AmbientOcclusionBlurMergerTexture : public ModifiedTexture
{
    /** Declares resolution, depthMap, occlusionTexture, color, blurRadius, blurPrecision,
        blurComplexity, sourceLevel and blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AmbientOcclusionBlurMergerTexture, ModifiedTexture);
    /** Members parented. */
    AmbientOcclusionBlurMergerTexture();
    /** Clears the links first. */
    ~AmbientOcclusionBlurMergerTexture() override;

    /** 1.5 per blur sample, plus 1, plus the input's cost for each of blurComplexity + 1 reads. */
    double getLookupCost() override;

    /** The canvas resolution; not read by the shader. */
    qel::PixelSize resolution;
    /** The layer's depth map. */
    qel::WeakPointer<DepthMap> depthMap;
    /** The rendered occlusion. */
    qel::WeakPointer<Texture> occlusionTexture;
    /** The occlusion's colour. */
    qel::ColorWithAlpha color;
    /** The blur radius before squaring, in texture coordinates. */
    qel::PositiveReal blurRadius;
    /** The largest view-space depth difference a blur sample may have. */
    qel::PositiveReal blurPrecision;
    /** Blur samples per pixel. */
    qel::PositiveInteger blurComplexity;
    /** How much of the input stays under the occlusion. */
    qel::Percentage sourceLevel;
    /** The technique blending the occlusion over the input; set by the modifier. */
    qel::WeakPointer<qel::Object> blendingMode;
};

/** Screen-space ambient occlusion of a layer that carries a depth map; other layers pass through. */
class AmbientOcclusionLayerModifier : public LayerModifier
{
    /** Declares sourceLevel, quality, the occlusion's five parameters, blurRadius, blurPrecision,
        blurComplexity, color and blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AmbientOcclusionLayerModifier, LayerModifier);
    /** The merger's values, then the occlusion texture's. */
    static ShownObjects getShownObjects (AmbientOcclusionLayerModifier& modifier) { return { &modifier.merger, &modifier.occlusion }; }
    /** Normal mode; the embedded textures parented. */
    AmbientOcclusionLayerModifier();
    /** Clears the embedded textures' links first. */
    ~AmbientOcclusionLayerModifier() override;

    /** Initialises the frame buffer, then the modifier's preload. */
    bool preload() override;
    /** The modifier's unload, then releases the frame buffer. */
    void unload() override;
    /** Brings an automatic quality up to date, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** Renders the occlusion of the input's depth map and returns the merger; the input itself
        without depth map, null without input. */
    Texture* modify (const LayerModifierInput& input) override;

    /** The occlusion pass's frame buffer. */
    FrameBufferRenderer& getRenderer() noexcept { return renderer; }
    /** The occlusion node. */
    AmbientOcclusionTexture& getOcclusionTexture() noexcept { return occlusion; }
    /** The output node. */
    AmbientOcclusionBlurMergerTexture& getMergerTexture() noexcept { return merger; }

    /** The occlusion pass's settings. */
    RenderingParameters quality;
    /** How the occlusion is blended over the input. */
    BlendingMode blendingMode;

private:
    FrameBufferRenderer renderer;
    AmbientOcclusionBlurMergerTexture merger;
    AmbientOcclusionTexture occlusion;
};

} // namespace vimor

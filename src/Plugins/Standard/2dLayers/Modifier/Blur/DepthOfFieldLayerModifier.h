// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Layer/3d/FocusParameters.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Modifier/ModifierTextures.h"

namespace vimor
{
/** Cuts a layer by depth: the input with its alpha faded in and out over the distance range. */
class DepthOfFieldDecomposerModifiedTexture : public ModifiedTexture
{
    QEL_OBJECT (DepthOfFieldDecomposerModifiedTexture, ModifiedTexture)

public:
    /** Declares depthMap and range. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    DepthOfFieldDecomposerModifiedTexture();
    /** Clears the links. */
    ~DepthOfFieldDecomposerModifiedTexture() override;

    /** The layer's depth. */
    qel::WeakPointer<DepthMap> depthMap;
    /** (start, 1 / fade in, end, 1 / fade out) in metres. */
    graphics::Vector4d range;
};

/** Stacks the far, focus and near layers over the background colour. */
class DepthOfFieldRecomposerModifiedTexture : public ModifiedTexture
{
    QEL_OBJECT (DepthOfFieldRecomposerModifiedTexture, ModifiedTexture)

public:
    /** Declares nearTexture, focusTexture, farTexture, visualizeLayers and backgroundColor. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs. */
    DepthOfFieldRecomposerModifiedTexture();
    /** Clears the links. */
    ~DepthOfFieldRecomposerModifiedTexture() override;

    /** The near layer, on top. */
    qel::WeakPointer<Texture> nearTexture;
    /** The layer in focus. */
    qel::WeakPointer<Texture> focusTexture;
    /** The far layer, at the bottom. */
    qel::WeakPointer<Texture> farTexture;
    /** Tints the layers orange, grey and blue. */
    qel::Boolean visualizeLayers;
    /** Shows where no layer covers. */
    qel::ColorWithAlpha backgroundColor;
};

/**
    The depth of field of older documents ("Depth of Field (legacy)"): the layer cut into near,
    focus and far layers by its depth map, the near and far ones blurred by their own blur
    modifiers, stacked again over the composition's background.

    @code
    dof->focusParameters.automatic.setValue (false);
    dof->focusParameters.distance.setValue (10.0);
    @endcode
*/
class DepthOfFieldLayerModifier : public PreRasterizableLayerModifier
{
    QEL_OBJECT (DepthOfFieldLayerModifier, PreRasterizableLayerModifier)

public:
    /** Declares visualizeLayers, blurLayerVisualization, focusParameters, nearBlur and farBlur. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Members parented. */
    DepthOfFieldLayerModifier();
    /** Clears the textures' links and releases the renderers. */
    ~DepthOfFieldLayerModifier() override;

    /** One frame: the recomposer, or null without input or depth map or when a blur fails. */
    Texture* modify (const LayerModifierInput& input) override;
    /** Older focus names switch automatic off and load into focusParameters; "blurModifier" is
        skipped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Initialises the layer renderers, then the pre-rasterizable modifier's preload. */
    bool preload() override;
    /** The base's unload, then releases the pre-rasteriser and the layer renderers. */
    void unload() override;

    /** Layer renderer 0 (near), 1 (focus) or 2 (far). */
    FrameBufferRenderer& getLayerRenderer (int i) noexcept { return layerRenderers[i]; }
    /** The renderer of the blurred near (0) or far (1) layer. */
    FrameBufferRenderer& getBlurredLayerRenderer (int i) noexcept { return blurredRenderers[i & 1]; }
    /** The decomposer. */
    DepthOfFieldDecomposerModifiedTexture& getDecomposer() noexcept { return decomposer; }
    /** The output node. */
    DepthOfFieldRecomposerModifiedTexture& getRecomposer() noexcept { return recomposer; }

    /** Tints the layers. */
    qel::Boolean visualizeLayers;
    /** Blurs the layers while they are tinted. */
    qel::Boolean blurLayerVisualization;
    /** Distance, focal region and transitions. */
    FocusParameters focusParameters;
    /** Blurs the near layer. */
    BlurV8LayerModifier nearBlur;
    /** Blurs the far layer. */
    BlurV8LayerModifier farBlur;

private:
    void initializeRenderers();
    Texture* renderLayer (int i, const glm::vec4& range);

    DepthOfFieldDecomposerModifiedTexture decomposer;
    DepthOfFieldRecomposerModifiedTexture recomposer;
    FrameBufferRenderer layerRenderers[3];
    // The blurred layers go to frame buffers of their own: a blur reads its layer's target and
    // must not draw into it.
    FrameBufferRenderer blurredRenderers[2];
};

} // namespace vimor

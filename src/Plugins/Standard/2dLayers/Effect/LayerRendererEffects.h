// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Plugins/Standard/2dLayers/Effect/EffectTextures.h"
#include "Plugins/Standard/2dLayers/Placement/HomographyPlacements.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
/**
    A coloured border drawn over its layer, along the layer's edges as placed. Its thickness,
    centering and target matrix are those of its embedded BorderEdgesGeometry.
*/
class BorderLayerRendererEffect : public LayerRendererEffect
{
    /** Declares mainValue, secondValue and thirdValue.
        Declares color, then the geometry's variables. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (BorderLayerRendererEffect, LayerRendererEffect);
    /** The geometry, whose variables show under their names. */
    static ShownObjects getShownObjects (BorderLayerRendererEffect& effect) { return { &effect.geometry }; }

    /** White, one pixel on every side. */
    BorderLayerRendererEffect();

    /** Over the layer only, when a side is not 0: the geometry in color, along matrix. */
    void renderEffect (GraphicsRenderer& renderer, Texture* texture, bool inFront, const glm::mat4& matrix) override;

    /** The border's colour. */
    qel::ColorWithAlpha color { 1.0, 1.0, 1.0, 1.0 };
    /** The band drawn. */
    BorderEdgesGeometry geometry;
};

/** Soft edges drawn over the layer and around it: the embedded SoftEdgesTexture on the layer's
    quad grown by the outer soft sizes. */
class FrameEdgesLayerRendererEffect : public LayerRendererEffect
{
    /** Declares mainValue, secondValue and thirdValue.
        Declares the texture's variables. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (FrameEdgesLayerRendererEffect, LayerRendererEffect);
    /** The texture, whose variables show under their names. */
    static ShownObjects getShownObjects (FrameEdgesLayerRendererEffect& effect) { return { &effect.texture }; }

    /** No soft sides. */
    FrameEdgesLayerRendererEffect();

    /** Over the layer only, when a soft side is not 0. */
    void renderEffect (GraphicsRenderer& renderer, Texture* texture, bool inFront, const glm::mat4& matrix) override;

    /** The quad matrix N: the unit square grown by the outer sizes (each at least 0.001). */
    glm::mat4 computeQuadMatrix() const;

    /** The texture drawn. */
    SoftEdgesTexture texture;
};

/** A blurred rounded rectangle drawn behind the layer, offset by a polar placement. */
class DropShadowLayerRendererEffect : public LayerRendererEffect
{
    /** Declares mainValue "opacity", secondValue and thirdValue.
        Declares placement, then the texture's variables but its aspect ratio. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (DropShadowLayerRendererEffect, LayerRendererEffect);
    /** The texture, whose color, blur and blurExponent show under their names. */
    static ShownObjects getShownObjects (DropShadowLayerRendererEffect& effect) { return { &effect.texture }; }

    /** 45 degrees, distance 0.2, scale 1 × 1, 40 % black. */
    DropShadowLayerRendererEffect();

    /** Behind the layer only, when the shadow's alpha is above 0. */
    void renderEffect (GraphicsRenderer& renderer, Texture* texture, bool inFront, const glm::mat4& matrix) override;
    /** "opacity" is the alpha of the shadow's colour; other names as usual. */
    qel::Object* getVariableByName (const juce::String& name) const override;

    /** The quad matrix N for the layer's matrix, on a target of aspect ratio a; sets the
        texture's aspect ratio to the layer's as drawn. */
    glm::mat4 computeQuadMatrix (const glm::mat4& layerMatrix, float a);

    /** The offset of the shadow. */
    PolarCoordinates2dPlacement placement;
    /** The texture drawn. */
    DropShadowTexture texture;
};

} // namespace vimor

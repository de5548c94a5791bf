// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/Size2d.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Placement/Placement2dScale.h"

namespace vimor
{
/** Copies of patternTexture, one per cell of patternScale, scaled, turned, faded and tinted by the
    input's luminance at the cell (or at each pixel without uniformTiles). */
class TilesModifiedTexture : public ModifiedTexture
{
    /** Declares patternTexture, patternWrapModes, patternScale, uniformTiles, scaleMin, scaleMax,
        neighborhoodOverlap and the minimum and maximum angle, opacity and colorize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TilesModifiedTexture, ModifiedTexture);
    /** Members parented; one unscaled, opaque, fully tinted copy per cell. */
    TilesModifiedTexture();
    /** (11 with neighborhoodOverlap, else 2) × the input's cost + 3; 3 without input. */
    double getLookupCost() override;

    /** The pattern drawn in every cell; set by the modifier. */
    qel::WeakPointer<Texture> patternTexture;
    /** How pattern reads outside it are answered (transparent on every side). */
    FrameWrapModes patternWrapModes;
    /** The cell size. */
    Placement2dScaleOwnedPointer patternScale;
    /** One level per cell, read at its centre. */
    qel::Boolean uniformTiles { true };
    /** The copy's scale at level 0. */
    Size2d scaleMin;
    /** The copy's scale at level 1. */
    Size2d scaleMax;
    /** The eight neighbours' copies are drawn too. */
    qel::Boolean neighborhoodOverlap;
    /** The rotation at level 0. */
    qel::Angle angleMin;
    /** The rotation at level 1. */
    qel::Angle angleMax;
    /** The copy's opacity at level 0. */
    qel::Percentage opacityMin { 1.0 };
    /** The copy's opacity at level 1. */
    qel::Percentage opacityMax { 1.0 };
    /** How much the copy takes the input's colour at level 0. */
    qel::Percentage colorizeMin { 1.0 };
    /** The same at level 1. */
    qel::Percentage colorizeMax { 1.0 };
};

/** Paves its input with copies of the texture of a layer generator it owns. Its pattern's scale
    is measured against the pattern generator's canvas. */
class TilesLayerModifier : public ModifiedTextureLayerModifier, public CanvasProvider
{
    /** Declares pattern (a white-to-black radial gradient of 32 × 32), then shows the shader's
        values from patternWrapModes on. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TilesLayerModifier, ModifiedTextureLayerModifier);
    /** Member parented. */
    TilesLayerModifier();
    /** Clears the shader's link to the pattern's texture first. */
    ~TilesLayerModifier() override;

    /** Null without pattern or its texture; else the shader pointed at the pattern's texture,
        through the base modification. */
    Texture* modify (const LayerModifierInput& input) override;
    /** The canvas the nearest provider above gives the modifier. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The pattern generator for the shader and its scale; else the descendant canvas the nearest
        provider above gives the modifier. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The generator whose texture is the pattern. */
    qel::OwnedPointer<LayerGenerator> pattern;
};

} // namespace vimor

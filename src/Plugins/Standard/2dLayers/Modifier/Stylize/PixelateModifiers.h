// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** How the pixelate modifier reads its value: a factor, or a cell count across or down. */
class PixelateMode : public qel::Enumeration
{
    QEL_OBJECT (PixelateMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        downscaleFactor,
        numPixelsWidth,
        numPixelsHeight
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** A factor. */
    PixelateMode() noexcept : Enumeration (staticMetaClass, downscaleFactor) {}
};

/** The input read at the centre of each pixel's cell on a grid of downscaledResolution cells. */
class PixelateModifiedTexture : public ModifiedTexture
{
    /** Declares downscaledResolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PixelateModifiedTexture, ModifiedTexture);
    /** No cells yet. */
    PixelateModifiedTexture();

    /** The number of cells across and down, not necessarily whole. */
    graphics::Vector2d downscaledResolution;
};

/** Pixelates its input on a grid that follows the canvas. */
class PixelateLayerModifier : public ModifiedTextureLayerModifier
{
    /** Declares mode and value. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PixelateLayerModifier, ModifiedTextureLayerModifier);
    /** Members parented. */
    PixelateLayerModifier();

    /** The base modification, then the grid from the canvas's resolution: W / value × H / value,
        value across, or value down, the other side in proportion. A value of 0 or below gives
        every pixel its own cell; without canvas the grid stays as it was. */
    Texture* modify (const LayerModifierInput& input) override;

    /** How value is read. */
    PixelateMode mode;
    /** The factor or the cell count. */
    qel::Real value;
};

} // namespace vimor

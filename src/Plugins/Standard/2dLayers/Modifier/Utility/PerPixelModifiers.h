// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** Makes a colour opaque: (rgb, or rgb × a with premultiplyByAlpha; 1). */
class DiscardAlphaColorModifier : public ColorModifier
{
    /** Declares premultiplyByAlpha. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DiscardAlphaColorModifier, ColorModifier);
    /** Not premultiplied. */
    DiscardAlphaColorModifier();

    /** Whether the colour is multiplied by its alpha first. */
    qel::Boolean premultiplyByAlpha;
};

/** The colour conversions: "RgbToCmyk" and four RGB-to-YUV matrices. */
class ColorConversion : public qel::Enumeration
{
    QEL_OBJECT (ColorConversion, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        rgbToCmyk,
        rgbToYuvItu601,
        rgbToYuvItu601FullScale,
        rgbToYuvItu709,
        rgbToYuvItu2020
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** RgbToCmyk. */
    ColorConversion() noexcept : Enumeration (staticMetaClass, rgbToCmyk) {}
};

/** RGB to CMY ((max − c) / max, black giving 0) or to YUV by a standard matrix; alpha kept. */
class ColorSpaceConverterColorModifier : public ColorModifier
{
    /** Declares conversionType. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorSpaceConverterColorModifier, ColorModifier);
    /** RgbToCmyk. */
    ColorSpaceConverterColorModifier();

    /** The conversion. */
    ColorConversion conversionType;
};

/** Shrinks (choke < 0) or grows (choke > 0) the opaque area over a ring of iterations samples
    at choke × size around each pixel. */
class AlphaChokerModifiedTexture : public ModifiedTexture
{
    /** Declares choke (-1), iterations (8) and size (one pixel). */
    VIMOR_OBJECT_DECLARING_VARIABLES (AlphaChokerModifiedTexture, ModifiedTexture);
    /** Members parented. */
    AlphaChokerModifiedTexture();
    /** (iterations + 1) × the input's cost + 1.5; 1.5 without input. */
    double getLookupCost() override;

    /** The ring's radius in sizes; its sign chooses erosion or dilation. */
    qel::Real choke { -1.0 };
    /** The number of ring samples. */
    qel::PositiveInteger iterations { 8 };
    /** The ring's unit. */
    Canvas2dSize size;
};

/** Reads the red channel as a depth and outputs its normal map. */
class DepthToNormalModifiedTexture : public ModifiedTexture
{
    /** Declares softFactor (0.1). */
    VIMOR_OBJECT_DECLARING_VARIABLES (DepthToNormalModifiedTexture, ModifiedTexture);
    /** softFactor 0.1. */
    DepthToNormalModifiedTexture();

    /** The normals' z: larger flattens them. */
    qel::Percentage softFactor { 0.1 };
};

/** Makes the picture opaque. */
class DiscardAlphaLayerModifier : public ColorLayerModifier
{
    /** Shows the shader's premultiplyByAlpha. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DiscardAlphaLayerModifier, ColorLayerModifier);
};

/** Converts the colours to CMY or YUV. */
class ColorSpaceConverterLayerModifier : public ColorLayerModifier
{
    /** Shows the shader's conversionType. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorSpaceConverterLayerModifier, ColorLayerModifier);
};

/** A modified-texture modifier that binds its input directly (no pre-rasterization) and outputs
    its shader object even without input; it shows the shader's variables from the third on. */
class DirectModifiedTextureLayerModifier : public ModifiedTextureLayerModifier
{
    QEL_OBJECT (DirectModifiedTextureLayerModifier, ModifiedTextureLayerModifier)

public:
    /** Points the shader object at the input and the strength; the shader object. */
    Texture* modify (const LayerModifierInput& input) override;
};

/** Erodes or dilates the picture's alpha. */
class AlphaChokerLayerModifier : public DirectModifiedTextureLayerModifier
{
    /** Shows choke, iterations and size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AlphaChokerLayerModifier, DirectModifiedTextureLayerModifier);
};

/** Turns a depth picture into its normal map. */
class DepthToNormalLayerModifier : public DirectModifiedTextureLayerModifier
{
    /** Shows softFactor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DepthToNormalLayerModifier, DirectModifiedTextureLayerModifier);
};

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** Sharpens the picture with a 3 × 3 kernel summing to 1; the result is clamped to [0, 1]. */
class SharpenModifiedTexture : public ModifiedTexture
{
    /** Declares size (one pixel) and sharpenMore. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SharpenModifiedTexture, ModifiedTexture);
    /** Members parented. */
    SharpenModifiedTexture();

    /** The step between neighbours. */
    Canvas2dSize size;
    /** All eight neighbours (centre 9) instead of the four edge ones (centre 5). */
    qel::Boolean sharpenMore;
};

/** The two emboss modes. */
class EmbossModeList : public qel::Enumeration
{
    QEL_OBJECT (EmbossModeList, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        emboss,
        edgeDetection
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** Emboss. */
    EmbossModeList() noexcept : Enumeration (staticMetaClass, emboss) {}
};

/** Embosses along the diagonal, or detects edges with a Laplacian, around mid grey; unclamped. */
class EmbossModifiedTexture : public ModifiedTexture
{
    /** Declares size (one pixel) and type. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EmbossModifiedTexture, ModifiedTexture);
    /** Members parented. */
    EmbossModifiedTexture();

    /** The step between neighbours. */
    Canvas2dSize size;
    /** Emboss or edge detection. */
    EmbossModeList type;
};

/** Sobel edges thresholded on the gradient's luminance, optionally blended over the source. */
class SobelModifiedTexture : public ModifiedTexture
{
    /** Declares blendingMode, size, threshold, edgesColor, colorizeEdgesWithSource,
        drawEdgesUnderSource and sourceLevel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SobelModifiedTexture, ModifiedTexture);
    /** Members parented; threshold 0.4, opaque black edges. */
    SobelModifiedTexture();

    /** The technique blending the edges over the source; set by the modifier. */
    qel::WeakPointer<qel::Object> blendingMode;
    /** The step between neighbours. */
    Canvas2dSize size;
    /** The luminance from which a gradient is an edge. */
    qel::Percentage threshold { 0.4 };
    /** The edges' colour and alpha. */
    qel::ColorWithAlpha edgesColor;
    /** Edges take the source's colour. */
    qel::Boolean colorizeEdgesWithSource;
    /** Kept and saved; it changes nothing in the picture. */
    qel::Boolean drawEdgesUnderSource;
    /** The source's alpha under the edges; 0 gives the edges alone. */
    qel::Percentage sourceLevel;
};

/** Sharpens its input. */
class SharpenLayerModifier : public ModifiedTextureLayerModifier
{
    /** Shows size and sharpenMore. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SharpenLayerModifier, ModifiedTextureLayerModifier);
};

/** Embosses its input. */
class EmbossLayerModifier : public ModifiedTextureLayerModifier
{
    /** Shows size and type. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EmbossLayerModifier, ModifiedTextureLayerModifier);
};

/** Draws its input's Sobel edges. */
class SobelLayerModifier : public ModifiedTextureLayerModifier
{
    /** Shows the shader's six values from size on, then declares blendingMode (default "normal"). */
    VIMOR_OBJECT_DECLARING_VARIABLES (SobelLayerModifier, ModifiedTextureLayerModifier);
    /** Normal mode. */
    SobelLayerModifier();
    /** Clears the shader's link to the technique first. */
    ~SobelLayerModifier() override;

    /** The base modification, with the shader pointed at the technique of blendingMode ("normal"'s
        for passThrough, which has none). */
    Texture* modify (const LayerModifierInput& input) override;
    /** An older blendingMode, stored as an owned blending-mode object, becomes the element of
        the same friendly name; an unknown one leaves the value. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** How edges are blended over the source when sourceLevel is above 0. */
    BlendingMode blendingMode;
};

} // namespace vimor

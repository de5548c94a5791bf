// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Plugins/Standard/2dLayers/Mask/ColorSelectors.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** Which of red, green, blue and alpha a colour shader transforms; the shader struct of the same
    name holds the four booleans. */
class TextureChannelFlags : public qel::Object
{
    /** Declares red, green, blue (true) and alpha (false). */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextureChannelFlags, qel::Object);
    /** Red, green and blue set, alpha clear. */
    TextureChannelFlags();

    qel::Boolean red { true }, green { true }, blue { true }, alpha;
};

/**
    A level curve on one channel value x: ((x - inputBlack) / (inputWhite - inputBlack)) raised to
    the gamma exponent, from outputBlack to outputWhite, not clamped. A negative ratio counts as 0;
    equal input black and white make a step at that point. Deprecated: still the type of the
    tritone's level.
*/
class ColorLevelCurve : public qel::Object
{
    /** Declares inputBlack, inputGamma, inputWhite, outputBlack and outputWhite. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorLevelCurve, qel::Object);
    /** The identity. */
    ColorLevelCurve();

    qel::Percentage inputBlack;
    qel::PositiveReal inputGamma { 1.0 };
    qel::Percentage inputWhite { 1.0 }, outputBlack, outputWhite { 1.0 };
};

/** The flagged channels of a colour, each clamped to [0, 1], through a scalar function; the other
    channels pass unchanged. */
class FunctionColorModifier : public ColorModifier
{
    /** Declares channels and function (a level function). */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionColorModifier, ColorModifier);
    /** Red, green and blue flagged; the function as the declared default makes it. */
    FunctionColorModifier();
    /** Releases the function. */
    ~FunctionColorModifier() override;

    TextureChannelFlags channels;
    /** The function (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** A colour reduced to one level by a colour selector, looked up in a colour function dithered by
    the pixel's position; alpha multiplied by the input's. */
class ColorizeColorModifier : public ColorModifier
{
    /** Declares gradient (a tritone) and colorSelector (a channel selector). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorizeColorModifier, ColorModifier);
    /** The members as the declared defaults make them. */
    ColorizeColorModifier();
    /** Releases the gradient and the selector. */
    ~ColorizeColorModifier() override;

    /** The colour function (class Function({input=Percentage,output=ColorWithAlpha})). */
    qel::ObjectOwnedPointer gradient { nullptr };
    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
};

/** One channel value through a level curve, mapped from lowColor to mediumColor below threshold
    and from mediumColor to highColor above, continuous at the threshold; alpha multiplied by the
    input's. */
class TritoneColorModifier : public ColorModifier
{
    /** Declares channel, level, threshold and the three colours. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TritoneColorModifier, ColorModifier);
    /** A luminance ramp from black through grey to white. */
    TritoneColorModifier();

    TextureChannel channel { TextureChannel::luminance };
    ColorLevelCurve level;
    qel::Percentage threshold { 0.5 };
    qel::ColorWithAlpha lowColor { 0.0, 0.0, 0.0, 1.0 }, mediumColor { 0.5, 0.5, 0.5, 1.0 }, highColor { 1.0, 1.0, 1.0, 1.0 };
};

//==============================================================================
/** The layer modifier of FunctionColorModifier; its properties past the common ones are the
    hosted shader's. */
class ColorFunctionLayerModifier : public ColorLayerModifier
{
    QEL_OBJECT (ColorFunctionLayerModifier, ColorLayerModifier)

public:
    /** Appends the hosted shader's variables. */
    static void declareVariables (qel::DeclarationContext& c) { declareHostedShaderVariables (c, 0); }
};

/** The layer modifier of ColorizeColorModifier. An older state's "mask" (a "ColorKeyMask" or a
    "ChannelMask") loads as the shader's colour selector. */
class ColorizeLayerModifier : public ColorLayerModifier
{
    QEL_OBJECT (ColorizeLayerModifier, ColorLayerModifier)

public:
    /** Appends the hosted shader's variables. */
    static void declareVariables (qel::DeclarationContext& c) { declareHostedShaderVariables (c, 0); }
    /** "mask" of an older colour-key or channel mask into colorSelector; the rest as the base loads. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
};

/** The layer modifier of TritoneColorModifier. */
class TritoneLayerModifier : public ColorLayerModifier
{
    QEL_OBJECT (TritoneLayerModifier, ColorLayerModifier)

public:
    /** Appends the hosted shader's variables. */
    static void declareVariables (qel::DeclarationContext& c) { declareHostedShaderVariables (c, 0); }
};

/** The fragment modifier of FunctionColorModifier. */
class ColorFunctionFragmentModifier : public ColorFragmentModifier
{
    QEL_OBJECT (ColorFunctionFragmentModifier, ColorFragmentModifier)

public:
    /** Nothing hosted yet. */
    ColorFunctionFragmentModifier() = default;
};

/** The fragment modifier of ColorizeColorModifier; loads an older "mask" like the layer modifier. */
class ColorizeFragmentModifier : public ColorFragmentModifier
{
    QEL_OBJECT (ColorizeFragmentModifier, ColorFragmentModifier)

public:
    /** Nothing hosted yet. */
    ColorizeFragmentModifier() = default;
    /** "mask" of an older colour-key or channel mask into colorSelector; the rest as the base loads. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
};

} // namespace vimor

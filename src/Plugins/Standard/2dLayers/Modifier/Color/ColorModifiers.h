// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

namespace vimor
{
/** Gamma (exp (5 gamma), keeping a channel's sign), then brightness added, then contrast
    (exp (5 contrast)) around 0.5; alpha kept, nothing clamped. */
class BrightnessContrastGammaColorModifier : public ColorModifier
{
    /** Declares brightness, contrast and gamma (all 0, often animated). */
    VIMOR_OBJECT_DECLARING_VARIABLES (BrightnessContrastGammaColorModifier, ColorModifier);
    /** The identity. */
    BrightnessContrastGammaColorModifier();

    qel::SignedPercentage brightness, contrast, gamma;
};

/** (1 − r, 1 − g, 1 − b, a). */
class InvertColorModifier : public ColorModifier
{
    QEL_OBJECT (InvertColorModifier, ColorModifier)

public:
    /** No property. */
    InvertColorModifier();
};

/** The grey r × redPower + g × greenPower + b × bluePower; alpha kept. */
class GrayscaleColorModifier : public ColorModifier
{
    /** Declares the three weights (0.2989, 0.587, 0.114). */
    VIMOR_OBJECT_DECLARING_VARIABLES (GrayscaleColorModifier, ColorModifier);
    /** The grey-scale weights. */
    GrayscaleColorModifier();

    qel::Percentage redPower { 0.2989 }, greenPower { 0.587 }, bluePower { 0.114 };
};

/** Hue turned (radians), saturation scaled and lightness shifted in HSL; alpha kept. */
class HueSaturationLuminanceColorModifier : public ColorModifier
{
    /** Declares hue, saturation and luminance (all 0, often animated). */
    VIMOR_OBJECT_DECLARING_VARIABLES (HueSaturationLuminanceColorModifier, ColorModifier);
    /** The identity. */
    HueSaturationLuminanceColorModifier();

    qel::Angle hue;
    qel::SignedPercentage saturation, luminance;
};

/** Channels moved from their luma by 1 + vibrance × (1 − sign (vibrance) × saturation). */
class VibranceColorModifier : public ColorModifier
{
    /** Declares vibrance (0.5). */
    VIMOR_OBJECT_DECLARING_VARIABLES (VibranceColorModifier, ColorModifier);
    /** Vibrance 0.5. */
    VibranceColorModifier();

    qel::SignedPercentage vibrance { 0.5 };
};

/** Each channel shifted by (2 value − 1) × its luminance weight, clamped, then scaled back to the
    input's luminance when preserveLuminosity is set (black stays black). */
class TemperatureColorModifier : public ColorModifier
{
    /** Declares red, green, blue (0.5) and preserveLuminosity (true). */
    VIMOR_OBJECT_DECLARING_VARIABLES (TemperatureColorModifier, ColorModifier);
    /** No shift. */
    TemperatureColorModifier();

    qel::Percentage red { 0.5 }, green { 0.5 }, blue { 0.5 };
    qel::Boolean preserveLuminosity { true };
};

/** Shadows, midtones and highlights colour shifts weighted by curves of each channel; the result
    within [0, 1]. */
class BalanceColorModifier : public ColorModifier
{
    /** Declares shadows, midtones, highlights, preserveLuminosity and overallMultiplier. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BalanceColorModifier, ColorModifier);
    /** No shift. */
    BalanceColorModifier();

    qel::ColorShift shadows, midtones, highlights;
    qel::Boolean preserveLuminosity { true };
    qel::PositiveReal overallMultiplier { 1.0 };
};

/** Each channel times color's. */
class RedGreenBlueColorModifier : public ColorModifier
{
    /** Declares color (white). */
    VIMOR_OBJECT_DECLARING_VARIABLES (RedGreenBlueColorModifier, ColorModifier);
    /** White. */
    RedGreenBlueColorModifier();

    qel::Color color;
};

/** A colour shift into a 3D vector (cyan-red, magenta-green, yellow-blue), as shaders read it. */
class ColorShiftToVector3d : public qel::Converter<qel::ColorShift, graphics::Vector3d>
{
    QEL_OBJECT (ColorShiftToVector3d, qel::ObjectConverter)

public:
    /** Writes the three shifts through the vector's setter, notifying; true. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ColorShift& source, graphics::Vector3d& target) const override;
};

//==============================================================================
/** A layer modifier showing, after the common properties, every property of the colour shader it
    hosts (the class attribute "shader" of its generated base). */
#define VIMOR_HOSTING_COLOR_LAYER_MODIFIER(Name)                                                           \
    class Name : public ColorLayerModifier                                                                 \
    {                                                                                                      \
        QEL_OBJECT (Name, ColorLayerModifier)                                                              \
                                                                                                           \
    public:                                                                                                \
        static void declareVariables (qel::DeclarationContext& c) { declareHostedShaderVariables (c, 0); } \
    };

VIMOR_HOSTING_COLOR_LAYER_MODIFIER (BrightnessContrastGammaLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (InvertLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (GrayscaleLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (RedGreenBlueLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (HueSaturationLuminanceLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (VibranceLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (ExposureLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (TemperatureLayerModifier)
VIMOR_HOSTING_COLOR_LAYER_MODIFIER (ColorBalanceLayerModifier)

#undef VIMOR_HOSTING_COLOR_LAYER_MODIFIER

/** A colour fragment modifier of one colour shader; its properties past intensity are the hosted
    shader's (see declareColorFragmentModifierClass). */
#define VIMOR_HOSTING_COLOR_FRAGMENT_MODIFIER(Name) \
    class Name : public ColorFragmentModifier       \
    {                                               \
        QEL_OBJECT (Name, ColorFragmentModifier)    \
                                                    \
    public:                                         \
        Name() = default;                           \
    };

VIMOR_HOSTING_COLOR_FRAGMENT_MODIFIER (HueSaturationLuminanceFragmentModifier)
VIMOR_HOSTING_COLOR_FRAGMENT_MODIFIER (VibranceFragmentModifier)
VIMOR_HOSTING_COLOR_FRAGMENT_MODIFIER (TemperatureFragmentModifier)
VIMOR_HOSTING_COLOR_FRAGMENT_MODIFIER (ColorBalanceFragmentModifier)

#undef VIMOR_HOSTING_COLOR_FRAGMENT_MODIFIER

} // namespace vimor

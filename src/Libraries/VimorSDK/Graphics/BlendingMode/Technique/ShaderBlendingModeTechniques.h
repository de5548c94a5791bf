// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"

namespace vimor
{
/** Darken: the per-channel minimum of Sc × Da and Dc × Sa. */
class DarkenBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (DarkenBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    DarkenBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Colour burn. */
class ColorBurnBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (ColorBurnBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    ColorBurnBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Linear burn: Sc + Dc − 1, not below 0. */
class LinearBurnBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (LinearBurnBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    LinearBurnBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Darker colour: whichever of source and target has the lower luminance. */
class DarkerColorBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (DarkerColorBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    DarkerColorBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Lighten: the per-channel maximum of Sc × Da and Dc × Sa. */
class LightenBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (LightenBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    LightenBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Colour dodge. */
class ColorDodgeBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (ColorDodgeBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    ColorDodgeBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Lighter colour: whichever of source and target has the higher luminance. */
class LighterColorBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (LighterColorBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    LighterColorBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Overlay: multiply or screen by the target. */
class OverlayBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (OverlayBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    OverlayBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Soft light. */
class SoftLightBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (SoftLightBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    SoftLightBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Hard light: multiply or screen by the source. */
class HardLightBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (HardLightBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    HardLightBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Vivid light: colour burn or colour dodge by the source. */
class VividLightBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (VividLightBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    VividLightBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Linear light. */
class LinearLightBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (LinearLightBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    LinearLightBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Pin light: darken or lighten by the source. */
class PinLightBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (PinLightBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    PinLightBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Hard mix: each channel 0 or full. */
class HardMixBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (HardMixBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    HardMixBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Difference. */
class DifferenceBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (DifferenceBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    DifferenceBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Exclusion. */
class ExclusionBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (ExclusionBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    ExclusionBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Subtract: the target minus the source, not below 0. */
class SubtractBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (SubtractBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    SubtractBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Divide: the target over the source (offset by 1/256). */
class DivideBlendingModeTechnique : public PerComponentBlendingModeTechnique
{
    QEL_OBJECT (DivideBlendingModeTechnique, PerComponentBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    DivideBlendingModeTechnique() : PerComponentBlendingModeTechnique (staticMetaClass) {}
};

/** Hue: the source's hue with the target's saturation and luminosity. */
class HueBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (HueBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    HueBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Saturation: the source's saturation on the target. */
class SaturationBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (SaturationBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    SaturationBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Color: the source's hue and saturation with the target's luminosity. */
class ColorBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (ColorBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    ColorBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Luminosity: the source's luminosity on the target. */
class LuminosityBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (LuminosityBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    LuminosityBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

/** Alpha: the target masked by the source's luminance. */
class AlphaBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (AlphaBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    AlphaBlendingModeTechnique() : ShaderBlendingModeTechnique (staticMetaClass) {}
};

} // namespace vimor

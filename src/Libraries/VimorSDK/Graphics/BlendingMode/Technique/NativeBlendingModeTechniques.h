// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"

namespace vimor
{
/** Normal: Sc + D × (1 − a), fixed-function. */
class NormalBlendingModeTechnique : public NativeBlendingModeTechniqueWithShader<StraightBlendFragmentShader>
{
    QEL_OBJECT (NormalBlendingModeTechnique, NativeBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    NormalBlendingModeTechnique() : NativeBlendingModeTechniqueWithShader (staticMetaClass) {}
    /** Colour factors sourceAlpha and oneMinusSourceAlpha. */
    void getNativeBlendFunction (graphics::BlendingEquation::Value& colorEquation, graphics::BlendingEquation::Value& alphaEquation,
                                 graphics::BlendingFactor::Value& sourceColor, graphics::BlendingFactor::Value& destinationColor,
                                 graphics::BlendingFactor::Value& sourceAlpha, graphics::BlendingFactor::Value& destinationAlpha) override;
};

/** Linear dodge (add): Sc + D, fixed-function. */
class LinearDodgeBlendingModeTechnique : public NativeBlendingModeTechniqueWithShader<StraightBlendFragmentShader>
{
    QEL_OBJECT (LinearDodgeBlendingModeTechnique, NativeBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    LinearDodgeBlendingModeTechnique() : NativeBlendingModeTechniqueWithShader (staticMetaClass) {}
    /** Colour factors sourceAlpha and one. */
    void getNativeBlendFunction (graphics::BlendingEquation::Value& colorEquation, graphics::BlendingEquation::Value& alphaEquation,
                                 graphics::BlendingFactor::Value& sourceColor, graphics::BlendingFactor::Value& destinationColor,
                                 graphics::BlendingFactor::Value& sourceAlpha, graphics::BlendingFactor::Value& destinationAlpha) override;
};

/** Screen: Sc + D × max (0, 1 − Sc), dual-source. */
class ScreenBlendingModeTechnique : public NativeBlendingModeTechniqueWithShader<ScreenBlendFragmentShader>
{
    QEL_OBJECT (ScreenBlendingModeTechnique, NativeBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    ScreenBlendingModeTechnique() : NativeBlendingModeTechniqueWithShader (staticMetaClass) {}
    /** Colour factors one and source1Color. */
    void getNativeBlendFunction (graphics::BlendingEquation::Value& colorEquation, graphics::BlendingEquation::Value& alphaEquation,
                                 graphics::BlendingFactor::Value& sourceColor, graphics::BlendingFactor::Value& destinationColor,
                                 graphics::BlendingFactor::Value& sourceAlpha, graphics::BlendingFactor::Value& destinationAlpha) override;
};

/** Multiply: Sc × (1 − Da) + D × (1 − a + Sc), dual-source. */
class MultiplyBlendingModeTechnique : public NativeBlendingModeTechniqueWithShader<MultiplyBlendFragmentShader>
{
    QEL_OBJECT (MultiplyBlendingModeTechnique, NativeBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    MultiplyBlendingModeTechnique() : NativeBlendingModeTechniqueWithShader (staticMetaClass) {}
    /** Colour factors oneMinusDestinationAlpha and source1Color. */
    void getNativeBlendFunction (graphics::BlendingEquation::Value& colorEquation, graphics::BlendingEquation::Value& alphaEquation,
                                 graphics::BlendingFactor::Value& sourceColor, graphics::BlendingFactor::Value& destinationColor,
                                 graphics::BlendingFactor::Value& sourceAlpha, graphics::BlendingFactor::Value& destinationAlpha) override;
};

/** Dissolve: the straight colour where a noise fixed on the target lets the fragment through. */
class DissolveBlendingModeTechnique : public NativeBlendingModeTechniqueWithShader<DissolveBlendFragmentShader>
{
    QEL_OBJECT (DissolveBlendingModeTechnique, NativeBlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    DissolveBlendingModeTechnique() : NativeBlendingModeTechniqueWithShader (staticMetaClass) {}
    /** Colour factors sourceAlpha and oneMinusSourceAlpha. */
    void getNativeBlendFunction (graphics::BlendingEquation::Value& colorEquation, graphics::BlendingEquation::Value& alphaEquation,
                                 graphics::BlendingFactor::Value& sourceColor, graphics::BlendingFactor::Value& destinationColor,
                                 graphics::BlendingFactor::Value& sourceAlpha, graphics::BlendingFactor::Value& destinationAlpha) override;
};

} // namespace vimor

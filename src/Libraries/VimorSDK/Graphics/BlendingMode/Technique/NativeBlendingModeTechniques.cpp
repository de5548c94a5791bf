// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/Technique/NativeBlendingModeTechniques.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

namespace vimor
{
// Supplies the shader source and the colour blend factors of the five fixed-function techniques.
// NativeBlendingModeTechnique::beginBlending prefills the blend state, calls
// getNativeBlendFunction and passes the result to the context. The overrides here set only the two
// colour factors, so all five share the add equations and the same alpha factors. Each pair of
// factors has to fit what the technique's blend shader outputs: straight colour still needs
// multiplying by alpha, while the dual-source shaders supply the destination factor themselves.
void NormalBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "NormalBlendingModeTechnique.kglsl");
}

void NormalBlendingModeTechnique::getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                                          graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&)
{
    // The shader outputs straight colour, so the blender applies alpha: 0.8 at alpha 0.5 over 0.4
    // gives 0.4 + 0.2 = 0.6.
    sourceColor = graphics::BlendingFactor::sourceAlpha;
    destinationColor = graphics::BlendingFactor::oneMinusSourceAlpha;
}

void LinearDodgeBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "LinearDodgeBlendingModeTechnique.kglsl");
}

void LinearDodgeBlendingModeTechnique::getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                                               graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&)
{
    sourceColor = graphics::BlendingFactor::sourceAlpha;
    // The target is kept in full and the source added: 0.8 at alpha 0.5 over 0.4 gives 0.4 + 0.4 =
    // 0.8.
    destinationColor = graphics::BlendingFactor::one;
}

void ScreenBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ScreenBlendingModeTechnique.kglsl");
}

void ScreenBlendingModeTechnique::getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                                          graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&)
{
    sourceColor = graphics::BlendingFactor::one;
    // source1Color is the shader's second output, which is why ScreenBlendFragmentShader declares
    // dualSourceOutputs. With Sc 0.5 that output is 1 - 0.5, so over 0.4 the result is 0.5 + 0.4 ×
    // 0.5 = 0.7.
    destinationColor = graphics::BlendingFactor::source1Color;
}

void MultiplyBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "MultiplyBlendingModeTechnique.kglsl");
}

void MultiplyBlendingModeTechnique::getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                                            graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&)
{
    // Lets the source show where the target is transparent: at destination alpha 0 it counts in
    // full, at 1 it drops out.
    sourceColor = graphics::BlendingFactor::oneMinusDestinationAlpha;
    // The second output carries 1 - a + Sc. An opaque 0.5 over an opaque 0.4 gives 0 + 0.4 × 0.5 =
    // 0.2, and a fully transparent source gives the factor 1, leaving the target unchanged.
    destinationColor = graphics::BlendingFactor::source1Color;
}

void DissolveBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "DissolveBlendingModeTechnique.kglsl");
}

void DissolveBlendingModeTechnique::getNativeBlendFunction (graphics::BlendingEquation::Value&, graphics::BlendingEquation::Value&, graphics::BlendingFactor::Value& sourceColor,
                                                            graphics::BlendingFactor::Value& destinationColor, graphics::BlendingFactor::Value&, graphics::BlendingFactor::Value&)
{
    // The same factors as normal. At alpha 1 the source replaces the target colour and at alpha 0
    // the target stays, so the noise pattern has to come from the shader, not from the blend
    // state.
    sourceColor = graphics::BlendingFactor::sourceAlpha;
    destinationColor = graphics::BlendingFactor::oneMinusSourceAlpha;
}

} // namespace vimor

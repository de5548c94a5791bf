// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/PatternTextures.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

#include <cmath>

namespace vimor
{
// Declares the parameters of the brick, checker board, dots and glitch textures and of the
// generators that host them. Only the glitch generator adds behaviour over time. Its activate
// records the starting frame, computeGlitch derives the on or off state from the frames or seconds
// elapsed since then, and postUpdate writes that state into the hosted texture before the base
// does its own update.
void BrickTexture::declareVariables (qel::DeclarationContext& c)
{
    // gradient is inherited, so only its default is replaced here; no new variable is declared.
    c.variableAttribute ("gradient", "default",
                         "=> 'BitoneColorFunction {beginColor={red=0.71765, green=0.08, blue=0.0, alpha=1.}, endColor={red=0.85, green=0.86, blue=0.84, alpha=1.}}");
    c.variable (&BrickTexture::brickSize, "Canvas2dSize", "brickSize", { { "default", "{width=0.3, height=0.15}" } });
    // With the defaults, a cell of 0.3 by 0.15 holds a brick of 0.3 × 0.9 = 0.27 by 0.15 × 0.85 =
    // 0.1275, which leaves 0.03 and 0.0225 for the mortar.
    c.variable (&BrickTexture::brickRatioWidth, "Percentage", "brickRatioWidth", { { "default", "0.9" }, { "advanced", "True" } });
    c.variable (&BrickTexture::brickRatioHeight, "Percentage", "brickRatioHeight", { { "default", "0.85" }, { "advanced", "True" } });
    c.variable (&BrickTexture::offsetPositionX, "Percentage", "offsetPositionX", { { "default", "0.10" } });
    c.variable (&BrickTexture::offsetPositionY, "Percentage", "offsetPositionY", { { "default", "0.10" } });
}

BrickTexture::BrickTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void BrickLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void CheckerBoardTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CheckerBoardTexture::oddColor, "ColorWithAlpha", "oddColor", { { "default", "{red=0., green=0., blue=0., alpha=1.}" }, { "oftenAnimated", "True" } });
    c.variable (&CheckerBoardTexture::evenColor, "ColorWithAlpha", "evenColor", { { "default", "{red=1., green=1., blue=1., alpha=1.}" }, { "oftenAnimated", "True" } });
    c.variable (&CheckerBoardTexture::size, "Canvas2dSize", "size", { { "default", "{width=0.1, height=0.1, linked=True}" }, { "oftenAnimated", "True" } });
}

CheckerBoardTexture::CheckerBoardTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void CheckerBoardLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void DotsTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DotsTexture::angle, "Angle", "angle");
    c.variable (&DotsTexture::sharpness, "SignedPercentage", "sharpness", { { "default", "0.6" } });
    c.variable (&DotsTexture::offset, "Canvas2dPosition", "offset", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&DotsTexture::dotSize, "Canvas2dSize", "dotSize", { { "default", "{width=0.1, height=0.1, linked=True}" } });
}

DotsTexture::DotsTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void DotsLayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("baseLookupCost", "0.5");
}

void DotsLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void GlitchTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GlitchTexture::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
    c.variable (&GlitchTexture::glitch, "Boolean", "glitch", { { "default", "True" } });
}

GlitchTexture::GlitchTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void GlitchLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GlitchLayerGenerator::frequency, "FramePerSecond", "frequency", { { "default", "50.0" } });
    // Enabled with the value 1 by default, so a new generator switches at every frame and
    // frequency has no effect until the period is disabled.
    c.variable (&GlitchLayerGenerator::periodInFrames, "Option(StrictlyPositiveInteger)", "periodInFrames", { { "default", "{enabled=True,value=1}" } });
    declareHostedShaderVariables (c, 1);
}

GlitchLayerGenerator::GlitchLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

bool GlitchLayerGenerator::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &frequency)
    {
        // The answer depends on this flag, so it is declared as a dependency whichever way the
        // test below turns out. The const_cast is needed because this method is const and the
        // declarator takes a non-const pointer.
        declarator.declareDependency (const_cast<qel::Boolean*> (&periodInFrames.enabled));
        return ShaderBasedLayerGenerator::isVariableEditable (variable, declarator) && ! periodInFrames.isEnabled();
    }
    return ShaderBasedLayerGenerator::isVariableEditable (variable, declarator);
}

bool GlitchLayerGenerator::computeGlitch (std::int64_t frame, double time, std::int64_t activationFrame, double activationTime) const
{
    if (periodInFrames.isEnabled())
    {
        // A missing value becomes 0, and a period of 0 leaves the glitch off instead of dividing
        // by zero.
        const auto n = periodInFrames.get() != nullptr ? (std::uint64_t) periodInFrames.get()->getValue() : 0u;
        // Odd periods are on. With n = 3 and activation at frame 100, frames 100 to 102 give 0
        // (off), 103 to 105 give 1 (on) and 106 gives 2 (off). The difference is taken as
        // unsigned, so frame is expected not to precede activationFrame.
        return n != 0 && (((std::uint64_t) (frame - activationFrame) / n) & 1u) != 0;
    }
    // Each step lasts 1 / frequency seconds and odd steps are on. At 50, 0.03 s after activation
    // gives floor (1.5) = 1 (on) and 0.05 s gives floor (2.5) = 2 (off), so a full cycle of off
    // and on takes 0.04 s.
    const auto step = (std::int64_t) std::floor ((time - activationTime) * frequency.getValue());
    return (step & 1) != 0;
}

void GlitchLayerGenerator::postUpdate (FrameInformation& frame)
{
    // The state is computed afresh from the frame and not toggled, so skipped or repeated frames
    // cannot shift the rhythm.
    const bool on = computeGlitch (frame.getNumber(), frame.getTime(), activationFrameNumber, getActivationTime());
    // The variable is found by name, which must match the one GlitchTexture declares. It is
    // written only when the state differs, so frames within one period cause no change.
    if (auto* shader = getHostedShader())
        if (auto* glitch = qel::dynamicCast<qel::Boolean> (shader->findVariable ("glitch")); glitch != nullptr && glitch->getValue() != on)
            glitch->setValue (on, true);
    // Comes last so that the base's update already finds the new glitch state.
    ShaderBasedLayerGenerator::postUpdate (frame);
}

bool GlitchLayerGenerator::activate()
{
    // The frame count restarts here, so in period mode each activation begins with a full period
    // off.
    activationFrameNumber = getFrameNumber();
    return true;
}

} // namespace vimor

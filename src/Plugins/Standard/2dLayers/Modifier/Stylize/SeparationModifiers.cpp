// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SeparationModifiers.h"

#include "Libraries/Framework/Object/ClassRegistry.h"

namespace vimor
{
namespace
{
// Declares two textures that pull colours apart, one by shifting the channels and one by sampling
// along a lens distortion, and the modifiers that show their values. The defaults are written as
// texts, while the members carry their own starting values in the header or the constructor, so a
// changed default has to be changed in both places. This text makes reads beyond the picture
// transparent on all four sides and serves both textures.
const char* const transparentSeparationSides = "{top = \"transparent\", bottom = \"transparent\", left = \"transparent\", right = \"transparent\"}";
} // namespace

void RGBSeparateAlphaProcessing::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "separateAlpha", separateAlpha, {} });
    cls.addValueWithLabels ({ "conserveAlpha", conserveAlpha, {} });
}

//==============================================================================
void RGBSeparateModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RGBSeparateModifiedTexture::wrapModes, "FrameWrapModes", "wrapModes", { { "default", transparentSeparationSides } });
    c.variable (&RGBSeparateModifiedTexture::size, "Canvas2dSize", "size", { { "default", "{width=1.0, height=1.0, linked=True, unit=\"pixels\"}" } });
    c.variable (&RGBSeparateModifiedTexture::sourceLevel, "Percentage", "sourceLevel", { { "default", "0" } });
    c.variable (&RGBSeparateModifiedTexture::hue, "Percentage", "hue", { { "default", "0" } });
    c.variable (&RGBSeparateModifiedTexture::scale, "Real", "scale", { { "default", "-0.005" } });
    c.variable (&RGBSeparateModifiedTexture::radius, "Size3d(PositivePixels)", "radius", { { "default", "{linked=True, x=5.0, y=5.0, z=5.0}" } });
    c.variable (&RGBSeparateModifiedTexture::redAngle, "Angle", "redAngle", { { "default", "0" } });
    // The angles are in radians: this is 2π/3, or 120 degrees, and blue's is 4π/3, or 240 degrees.
    // The same digits initialise the members in the header.
    c.variable (&RGBSeparateModifiedTexture::greenAngle, "Angle", "greenAngle", { { "default", "2.0943951023931954923084289221863" } });
    c.variable (&RGBSeparateModifiedTexture::blueAngle, "Angle", "blueAngle", { { "default", "4.1887902047863909846168578443727" } });
    c.variable (&RGBSeparateModifiedTexture::normalized, "Boolean", "normalized", { { "default", "False" } });
    c.variable (&RGBSeparateModifiedTexture::alphaProcessing, "RGBSeparateAlphaProcessing", "alphaProcessing", { { "default", "\"separateAlpha\"" } });
}

RGBSeparateModifiedTexture::RGBSeparateModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The member is a plain Size3d, so it is given here the class its declaration names, and then
    // the 5, 5, 5 of the declared default.
    radius.setClass (qel::findClassByName ("Size3d(PositivePixels)"));
    radius.setSize (5.0, 5.0, 5.0);
}

//==============================================================================
void ChromaticAberrationModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ChromaticAberrationModifiedTexture::wrapModes, "FrameWrapModes", "wrapModes", { { "default", transparentSeparationSides }, { "advanced", "True" } });
    c.variable (&ChromaticAberrationModifiedTexture::center, "Canvas2dPosition", "center", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&ChromaticAberrationModifiedTexture::iteration, "StrictlyPositiveInteger", "iteration", { { "default", "3" } });
    // The limits stand in this declaration alone; the member itself just starts at 0.25.
    c.variable (&ChromaticAberrationModifiedTexture::distortion, "Real", "distortion", { { "default", "0.25" }, { "minimum", "-100.0" }, { "maximum", "100.0" } });
    c.variable (&ChromaticAberrationModifiedTexture::red, "Percentage", "red", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&ChromaticAberrationModifiedTexture::blue, "Percentage", "blue", { { "default", "0" }, { "advanced", "True" } });
}

ChromaticAberrationModifiedTexture::ChromaticAberrationModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// The cost grows with iteration: with the default of 3 and an input costing 1, it is (3 + 1) × 1 +
// 2 = 6. The input is asked for its own cost, so a chain of such textures multiplies up.
double ChromaticAberrationModifiedTexture::getLookupCost()
{
    auto* input = inputTexture.get();
    return (input != nullptr ? (double) (iteration.getValue() + 1) * input->getLookupCost() : 0.0) + 2.0;
}

//==============================================================================
void RGBSeparateLayerModifier::declareAttributes (qel::DeclarationContext& c)
{
    // The inner quotes belong to the value, which is written as a quoted text like the other
    // string defaults here.
    c.attribute ("friendlyName", "\"RGB Separate\"");
}

void RGBSeparateLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // The modifier has no fields of its own for these values; they live in the shader it hosts, so
    // a default is changed in the texture's declaration above.
    declareHostedShaderVariables (c, 2);
}

void ChromaticAberrationLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 2);
}

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Legacy/StepBlurShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <cmath>

namespace vimor
{
// Declares the parameters of the one-pass blur shapes and their step textures, and works out the
// step for the two shapes that do not use the distance as it comes. Most shapes keep no parameters
// themselves: they expose those of the texture that draws them, leaving out the variables
// StepBlurTexture declares for itself. When BlurShape1d renders, it asks computeStepSize for the
// size to hand to the texture; the directional shape turns the distance by its angle there, and
// the bokeh shape scales it so that its spiral ends at the radius. Defaults appear both in the
// declarations and in the members' initial values, so the two have to change together.
void DirectionalBlurShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalBlurShape::direction, "Angle", "direction");
}

// The angle is a member of the shape itself, so the shape has to become its parent here; shapes
// that only expose their texture's variables have nothing to parent and keep a defaulted
// constructor.
DirectionalBlurShape::DirectionalBlurShape()
{
    qel::parentDeclaredMembers (*this);
}

// Folds the angle into the step, so the step texture needs no direction of its own. The kernel is
// ignored because the spacing does not depend on the number of samples.
glm::vec2 DirectionalBlurShape::computeStepSize (const qel::Float32Buffer&, glm::vec2 distance)
{
    // The value goes straight into std::cos and std::sin, so it has to be in radians.
    const float d = (float) direction.getValue();
    // Each axis keeps its own distance, so unequal distances stretch the line: direction 0 gives
    // (distance.x, 0), while an angle of pi/6 with distance (0.01, 0.02) gives about (0.0087,
    // 0.01).
    return { std::cos (d) * distance.x, std::sin (d) * distance.y };
}

//==============================================================================
void RadialStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RadialStepBlurTexture::centering, "SignedPercentage", "centering");
    c.variable (&RadialStepBlurTexture::center, "Canvas2dPosition", "center", { { "default", "{x=0.5, y=0.5}" } });
}

// Passes its own class up to StepBlurTexture, which has a protected constructor for derived kinds,
// and then parents the members declared at this level.
RadialStepBlurTexture::RadialStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The member has no initial value in its declaration, so the declared default of (0.5, 0.5) is
    // repeated here; change both together.
    center.setVector ({ 0.5f, 0.5f }, false);
}

void RadialBlurShape::declareVariables (qel::DeclarationContext& c)
{
    // The count skips the five variables of StepBlurTexture, so centering is the first one shown.
    // It relies on the base's variables coming first and on numBaseVariables matching what the
    // base declares; otherwise a base variable would show up or a parameter would go missing.
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

//==============================================================================
void SpinStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    // Same number as the member's initial value in the class; a texture built directly and one set
    // from the declaration agree only while both match.
    c.variable (&SpinStepBlurTexture::baseAngle, "PositiveAngle", "baseAngle", { { "default", "0.008726646" } });
    c.variable (&SpinStepBlurTexture::centering, "SignedPercentage", "centering");
    c.variable (&SpinStepBlurTexture::center, "Canvas2dPosition", "center", { { "default", "{x=0.5, y=0.5}" } });
}

SpinStepBlurTexture::SpinStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    center.setVector ({ 0.5f, 0.5f }, false);
}

void SpinBlurShape::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

//==============================================================================
void StarStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StarStepBlurTexture::scale, "PositiveReal", "scale", { { "default", "1.0" } });
    c.variable (&StarStepBlurTexture::rotation, "PositiveAngle", "rotation");
    // The maximum of 15 is stated only in this declaration; the member's initial value carries
    // just the default of 5.
    c.variable (&StarStepBlurTexture::highlights, "PositiveReal", "highlights", { { "default", "5.0" }, { "maximum", "15.0" } });
    c.variable (&StarStepBlurTexture::amount, "Percentage", "amount", { { "default", "0.95" } });
    // The eight direction factors run clockwise from the top, all start at 1 and are marked
    // advanced, unlike the four parameters before them.
    c.variable (&StarStepBlurTexture::top, "PositiveReal", "top", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::topRight, "PositiveReal", "topRight", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::right, "PositiveReal", "right", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::bottomRight, "PositiveReal", "bottomRight", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::bottom, "PositiveReal", "bottom", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::bottomLeft, "PositiveReal", "bottomLeft", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::left, "PositiveReal", "left", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&StarStepBlurTexture::topLeft, "PositiveReal", "topLeft", { { "default", "1.0" }, { "advanced", "True" } });
}

StarStepBlurTexture::StarStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void StarBlurShape::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

//==============================================================================
void CircularStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CircularStepBlurTexture::radius, "PositiveReal", "radius", { { "default", "10.0" } });
}

CircularStepBlurTexture::CircularStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// The radius stays with the texture: this shape does not override computeStepSize, so the distance
// reaches the texture unscaled, unlike in the bokeh shape.
void CircularBlurShape::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

//==============================================================================
void CircularBokehStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CircularBokehStepBlurTexture::radius, "PositiveReal", "radius", { { "default", "10.0" } });
    c.variable (&CircularBokehStepBlurTexture::randomSampling, "Boolean", "randomSampling");
    c.variable (&CircularBokehStepBlurTexture::highlights, "PositiveReal", "highlights", { { "default", "5.0" }, { "maximum", "15.0" } });
    c.variable (&CircularBokehStepBlurTexture::amount, "Percentage", "amount", { { "default", "0.95" } });
}

CircularBokehStepBlurTexture::CircularBokehStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void CircularBokehBlurShape::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

// Divides the radius by the growth of the spiral over the whole kernel, so adding samples packs
// them closer instead of widening the disc. Only the kernel's length matters here, not its
// weights.
glm::vec2 CircularBokehBlurShape::computeStepSize (const qel::Float32Buffer& kernel, glm::vec2 distance)
{
    // getStepTexture creates the texture on first use and may return null; the cast then gives
    // null too, and the fallback of 10 equals the declared default radius.
    auto* texture = dynamic_cast<CircularBokehStepBlurTexture*> (getStepTexture());
    const float radius = texture != nullptr ? (float) texture->radius.getValue() : 10.0f;
    float r = 1.0f;
    // Replays the spiral's growth, one turn per kernel entry: r goes 1, 2, 2.5, 2.9 and so on,
    // ever more slowly. With two entries and a radius of 10, s is 10 / 1.5, about 6.67; with three
    // it is 10 / 1.9, about 5.26.
    for (std::uint64_t i = 0, n = kernel.getNumElements(); i < n; ++i)
        r += 1.0f / r;
    // An empty kernel leaves r at 1: no spiral, no step.
    const float s = r > 1.0f ? radius / (r - 1.0f) : 0.0f;
    return { s * distance.x, s * distance.y };
}

//==============================================================================
RandomStepBlurTexture::RandomStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
}

// RandomStepBlurTexture declares no variables of its own, so nothing specific to it is left once
// the base's five are skipped.
void RandomBlurShape::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

//==============================================================================
void DiffuseStepBlurTexture::declareVariables (qel::DeclarationContext& c)
{
    // Here the angle belongs to the texture and is not folded into the step, in contrast to
    // DirectionalBlurShape, which stores it in the shape.
    c.variable (&DiffuseStepBlurTexture::direction, "Angle", "direction");
}

DiffuseStepBlurTexture::DiffuseStepBlurTexture() : StepBlurTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void DiffuseBlurShape::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, StepBlurTexture::numBaseVariables);
}

} // namespace vimor

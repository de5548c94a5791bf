// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Gradient/Gradient2d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
// Attaches to the abstract gradient and five of its kinds the shader source that holds their
// computation, as the C++ classes add no behaviour of their own. The same paths and attributes are
// also written in the rows of _2dLayersGradientLibrary, so a change here has to be repeated there
// to keep the two in step.
void Gradient2d::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Gradient/Gradient2d.kglsl");
    // The inner quotes belong to the value, which is a string expression; False below is a bare
    // word.
    c.attribute ("nameForFriendlyNames", "\"2dGradient\"");
}

void Linear2dGradient::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Gradient/Linear2dGradient.kglsl");
    c.attribute ("canHavePresets", "False");
}

void Circular2dGradient::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Gradient/Circular2dGradient.kglsl");
    c.attribute ("canHavePresets", "False");
}

void Radial2dGradient::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Gradient/Radial2dGradient.kglsl");
    c.attribute ("canHavePresets", "False");
}

void Star2dGradient::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Gradient/Star2dGradient.kglsl");
    c.attribute ("canHavePresets", "False");
}

void Box2dGradient::declareAttributes (qel::DeclarationContext& c)
{
    declare2dLayersShaderSource (c, "Gradient/Box2dGradient.kglsl");
    c.attribute ("canHavePresets", "False");
}

} // namespace vimor

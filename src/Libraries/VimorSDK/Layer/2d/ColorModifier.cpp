// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

namespace vimor
{
// Binds the two colour modifier classes to their shader sources and declares the three variables
// of the exposure modifier. The static functions describe the classes through the context they are
// given, while the constructor ties the members of one instance to it.
void ColorModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "ColorModifier.kglsl");
}

void ExposureColorModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "ExposureColorModifier.kglsl");
}

void ExposureColorModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ExposureColorModifier::exposure, "Real", "exposure", { { "oftenAnimated", "True" }, { "minimum", "-20.0" }, { "maximum", "20.0" } });
    c.variable (&ExposureColorModifier::offset, "SignedPercentage", "offset", { { "oftenAnimated", "True" } });
    c.variable (&ExposureColorModifier::gamma, "GammaCorrection", "gamma", { { "default", "{red = 1.0, green = 1.0, blue = 1.0}" } });
}

ExposureColorModifier::ExposureColorModifier() : ColorModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // gamma is a compound of red, green and blue, so the parent is set through its whole depth
    // too.
    gamma.setParentRecursively (this);
}

} // namespace vimor

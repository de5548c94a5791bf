// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
void UniformTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "UniformTexture.kglsl");
    // The value is passed as text, like the other attributes, although it is a number.
    c.attribute ("baseLookupCost", "0.1");
}

void UniformTexture::declareVariables (qel::DeclarationContext& c)
{
    // The default repeats the initializer of color in the class, opaque black; change both
    // together or the declared default and a newly built object will disagree.
    c.variable (&UniformTexture::color, "ColorWithAlpha", "color", { { "default", "{red=0., green=0., blue=0., alpha=1.}" }, { "oftenAnimated", "True" } });
}

UniformTexture::UniformTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// This class declares no variables, so an instance has nothing to configure and its result is
// defined by the shader source alone.
void UVTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "UVTexture.kglsl");
}

void BRDFIntegrationMapTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "BRDFIntegrationMapTexture.kglsl");
}

} // namespace vimor

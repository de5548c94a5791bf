// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GraphicsDeviceParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
// Describes the pixel-format and context settings to the reflection layer, and the constructor
// then hands the finished object to the framework's parenting call. Each default is stated twice,
// as text here and as a member initialiser in the header, and the two have to agree. The order of
// the calls is the save order.
void GraphicsDeviceParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsDeviceParameters::multiSampling, "MultiSamplingQuality", "multiSampling", { { "default", "1" } });
    c.variable (&GraphicsDeviceParameters::colorDepthBits, "PositiveInteger", "colorDepthBits", { { "default", "8" } });
    // A declaration without a default entry belongs to a member that the header initialises to 0
    // or false.
    c.variable (&GraphicsDeviceParameters::alphaDepthBits, "PositiveInteger", "alphaDepthBits");
    c.variable (&GraphicsDeviceParameters::depthBufferBits, "PositiveInteger", "depthBufferBits", { { "default", "16" } });
    c.variable (&GraphicsDeviceParameters::floatingPoint, "Boolean", "floatingPoint", { { "visible", "False" } });
    c.variable (&GraphicsDeviceParameters::swapExchange, "Boolean", "swapExchange", { { "default", "True" } });
    c.variable (&GraphicsDeviceParameters::graphicsAdapterIndex, "PositiveInteger", "graphicsAdapterIndex");
    c.variable (&GraphicsDeviceParameters::outputIndex, "PositiveInteger", "outputIndex");
    c.variable (&GraphicsDeviceParameters::fullScreen, "Boolean", "fullScreen");
    c.variable (&GraphicsDeviceParameters::debugContext, "Boolean", "debugContext");
    // Both the member and the quoted name carry this spelling; changing the quoted one would no
    // longer match stored states.
    c.variable (&GraphicsDeviceParameters::compatibiltyProfile, "Boolean", "compatibiltyProfile");
    c.variable (&GraphicsDeviceParameters::forwardCompatibleProfile, "Boolean", "forwardCompatibleProfile", { { "default", "True" } });
}

GraphicsDeviceParameters::GraphicsDeviceParameters() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace graphics

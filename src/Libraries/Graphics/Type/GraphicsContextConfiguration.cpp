// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
// Describes the context settings to the reflection layer, tying each member to a type name, a text
// name and, for most, a default written as text. The header's member initialisers hold the same
// defaults, so a changed default has to be changed in both places; reordering the calls changes
// the save order.
void GraphicsContextConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsContextConfiguration::offscreenContextPoolSize, "PositiveInteger", "offscreenContextPoolSize");
    c.variable (&GraphicsContextConfiguration::maxAgeOfUnusedReusableObjectInFrames, "PositiveInteger", "maxAgeOfUnusedReusableObjectInFrames", { { "default", "10" } });
    // The same number as the header initialiser: 96 * 1024 * 1024 = 100663296.
    c.variable (&GraphicsContextConfiguration::minimumFreeVideoMemory, "MemorySize", "minimumFreeVideoMemory", { { "default", "100663296" } });
    c.variable (&GraphicsContextConfiguration::useShaderCache, "Boolean", "useShaderCache", { { "default", "True" } });
    c.variable (&GraphicsContextConfiguration::inlineShaderChoices, "Boolean", "inlineShaderChoices", { { "default", "True" } });
    c.variable (&GraphicsContextConfiguration::shaderConstantFolding, "Boolean", "shaderConstantFolding", { { "default", "True" } });
    c.variable (&GraphicsContextConfiguration::useDirectGmaOrGpuDirect, "Boolean", "useDirectGmaOrGpuDirect", { { "default", "True" }, { "visible", "False" } });
}

GraphicsContextConfiguration::GraphicsContextConfiguration() : Object (staticMetaClass)
{
    // Placed in the body because the member initialisers have constructed the settings by then.
    qel::parentDeclaredMembers (*this);
}

} // namespace graphics

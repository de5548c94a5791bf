// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the depth settings with the same defaults as the member initialisers in the class
// definition, so a changed default has to be changed in both places for the two to agree.
void RendererDepthSettings::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RendererDepthSettings::test, "Boolean", "test", { { "default", "True" } });
    c.variable (&RendererDepthSettings::write, "Boolean", "write", { { "default", "True" } });
    c.variable (&RendererDepthSettings::alphaThreshold, "Percentage", "alphaThreshold", { { "default", "0.01" }, { "advanced", "True" } });
}

RendererDepthSettings::RendererDepthSettings() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor

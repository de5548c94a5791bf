// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
// Registers the shader text, variables and member ownership of a light that sums other lights; the
// C++ side does no lighting arithmetic.
void GroupLightShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "GroupLightShader.kglsl");
}

void GroupLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupLightShader::intensity, "Percentage", "intensity", { { "default", "1.0" } });
    c.variable (&GroupLightShader::lights, "Selection(LightShader)", "lights");
}

GroupLightShader::GroupLightShader()
{
    qel::parentDeclaredMembers (*this);
}

GroupLightShader::~GroupLightShader()
{
    // The body runs before the members are destroyed, so the selection is already empty when its
    // own destructor runs.
    lights.clear (false);
}

} // namespace vimor

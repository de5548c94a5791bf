// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

#include <glm/vec3.hpp>

namespace vimor
{
// Ties a light to its shader source and declares its one variable here, a direction that starts
// along negative z.
void DefaultLightShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "DefaultLightShader.kglsl");
}

void DefaultLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DefaultLightShader::direction, "Position3d", "direction", { { "default", "{x=0.0, y=0.0, z=-1.0}" } });
}

DefaultLightShader::DefaultLightShader()
{
    qel::parentDeclaredMembers (*this);
    // Repeats the default declared in declareVariables; change both together, or a new light no
    // longer matches its declared default.
    direction.setValue (glm::vec3 (0.0f, 0.0f, -1.0f), false);
}

DefaultLightShader::~DefaultLightShader() = default;

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
void Mapping3d::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "Mapping3d.kglsl");
    c.attribute ("friendlyName", "\"3D Mapping\"");
    c.attribute ("nameForFriendlyNames", "\"3dMapping\"");
}

glm::vec2 Mapping3d::getPhysicalSize()
{
    return glm::vec2 (0.0f);
}

void Mapping3d::renderMappingHelpers (GraphicsRenderer&)
{
}

} // namespace vimor

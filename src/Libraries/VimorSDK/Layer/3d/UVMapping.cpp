// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/UVMapping.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
// Registers the shader source of the mapping by texture coordinates and marks the class as not
// creatable interactively; it adds no variables.
void UVMapping::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    declareLayer3dShaderSource (c, "UVMapping.kglsl");
}

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Finds or declares a shader text of the 3D layer by file name, handing the same table and length
// to the shared embedded-source functions in both cases.
const EmbeddedShaderSource* findLayer3dShaderSource (const char* fileName)
{
    return findEmbeddedShaderSource (layer3dShaderSources, numLayer3dShaderSources, fileName);
}

void declareLayer3dShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, layer3dShaderSources, numLayer3dShaderSources, fileName);
}
} // namespace vimor

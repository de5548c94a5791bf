// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
const Layer2dShaderSource* findLayer2dShaderSource (const char* fileName)
{
    return findEmbeddedShaderSource (layer2dShaderSources, numLayer2dShaderSources, &Layer2dShaderSource::fileName, fileName);
}

void declareLayer2dShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, layer2dShaderSources, numLayer2dShaderSources, &Layer2dShaderSource::fileName, &Layer2dShaderSource::path, fileName);
}
} // namespace vimor

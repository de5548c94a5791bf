// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Binds the generic embedded-source lookup and declaration to this folder's own table and its
// count, so that callers pass only a file name; neither function keeps state.
const EmbeddedShaderSource* findLayer2dShaderSource (const char* fileName)
{
    return findEmbeddedShaderSource (layer2dShaderSources, numLayer2dShaderSources, fileName);
}

void declareLayer2dShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, layer2dShaderSources, numLayer2dShaderSources, fileName);
}
} // namespace vimor

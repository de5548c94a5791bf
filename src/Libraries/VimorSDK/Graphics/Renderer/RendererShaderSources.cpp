// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Finds or declares one of the renderer's embedded shader sources by file name, both functions
// passing the same table and its count to the shared helpers.
const EmbeddedShaderSource* findRendererShaderSource (const char* fileName)
{
    return findEmbeddedShaderSource (rendererShaderSources, numRendererShaderSources, fileName);
}

void declareRendererShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, rendererShaderSources, numRendererShaderSources, fileName);
}
} // namespace vimor

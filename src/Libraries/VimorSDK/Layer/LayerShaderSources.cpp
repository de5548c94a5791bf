// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/LayerShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Binds a shader file name to the embedded layer sources, so that a class can declare its shader
// text by name.
void declareLayerShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, layerShaderSources, numLayerShaderSources, fileName);
}
} // namespace vimor

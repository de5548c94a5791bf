// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
const ToolShaderSource* findToolShaderSource (const char* path)
{
    return findEmbeddedShaderSource (toolShaderSources, numToolShaderSources, &ToolShaderSource::path, path);
}

void declareToolShaderSource (qel::DeclarationContext& c, const char* path)
{
    declareEmbeddedShaderSource (c, toolShaderSources, numToolShaderSources, &ToolShaderSource::path, &ToolShaderSource::treePath, path);
}
} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Binds the shared embedded shader functions to this plugin's own table and entry count, so
// callers pass only a path.
const EmbeddedShaderSource* findToolShaderSource (const char* path)
{
    return findEmbeddedShaderSource (toolShaderSources, numToolShaderSources, path);
}

void declareToolShaderSource (qel::DeclarationContext& c, const char* path)
{
    declareEmbeddedShaderSource (c, toolShaderSources, numToolShaderSources, path);
}

// Taken by value and moved on, so a caller's named options stay unchanged.
qel::ClassOptions withToolShaderSource (const char* path, qel::ClassOptions options)
{
    return withEmbeddedShaderSource (toolShaderSources, numToolShaderSources, path, std::move (options));
}
} // namespace vimor

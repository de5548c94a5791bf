// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Ties the plugin's table of embedded shaders and its length to the SDK's lookup, declaration and
// class-option helpers, so callers need only a path such as "Mapper/MapperDebugTexture.kglsl",
// relative to the table.
const EmbeddedShaderSource* findSetupShaderSource (const char* path)
{
    return findEmbeddedShaderSource (setupShaderSources, numSetupShaderSources, path);
}

void declareSetupShaderSource (qel::DeclarationContext& c, const char* path)
{
    declareEmbeddedShaderSource (c, setupShaderSources, numSetupShaderSources, path);
}

qel::ClassOptions withSetupShaderSource (const char* path, qel::ClassOptions options)
{
    return withEmbeddedShaderSource (setupShaderSources, numSetupShaderSources, path, std::move (options));
}
} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/SetupShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
const SetupShaderSource* findSetupShaderSource (const char* path)
{
    return findEmbeddedShaderSource (setupShaderSources, numSetupShaderSources, &SetupShaderSource::path, path);
}

void declareSetupShaderSource (qel::DeclarationContext& c, const char* path)
{
    const auto* source = findSetupShaderSource (path);
    declareShaderSourceAttributes (c, source != nullptr ? source->text : nullptr, source != nullptr ? source->treePath : nullptr);
}
} // namespace vimor

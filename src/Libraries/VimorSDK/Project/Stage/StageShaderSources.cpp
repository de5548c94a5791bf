// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Passes a shader file name, together with the table of embedded stage sources and its size, to
// the general declaration function.
void declareStageShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, stageShaderSources, numStageShaderSources, fileName);
}
} // namespace vimor

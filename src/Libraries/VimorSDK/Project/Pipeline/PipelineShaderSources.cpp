// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/PipelineShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Binds the shared shader declaration helper to the pipeline's own table, passing the table's
// length alongside because a bare array pointer carries none.
void declarePipelineShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, pipelineShaderSources, numPipelineShaderSources, fileName);
}
} // namespace vimor

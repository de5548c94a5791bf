// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
const FunctionShaderSource* findFunctionShaderSource (const char* fileName)
{
    return findEmbeddedShaderSource (functionShaderSources, numFunctionShaderSources, &FunctionShaderSource::fileName, fileName);
}

void declareFunctionShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, functionShaderSources, numFunctionShaderSources, &FunctionShaderSource::fileName, &FunctionShaderSource::path, fileName);
}
} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include "Libraries/VimorSDK/Type/EmbeddedShaderSource.h"

namespace vimor
{
// Ties the general embedded shader lookup and attribute declaration to the function shader table,
// so callers need only a file name and never handle the table or its size.
const EmbeddedShaderSource* findFunctionShaderSource (const char* fileName)
{
    return findEmbeddedShaderSource (functionShaderSources, numFunctionShaderSources, fileName);
}

void declareFunctionShaderSource (qel::DeclarationContext& c, const char* fileName)
{
    declareEmbeddedShaderSource (c, functionShaderSources, numFunctionShaderSources, fileName);
}
} // namespace vimor

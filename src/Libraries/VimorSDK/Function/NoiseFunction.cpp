// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/NoiseFunction.h"

#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

namespace vimor
{
void NoiseFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "NoiseFunction.kglsl");
}

} // namespace vimor

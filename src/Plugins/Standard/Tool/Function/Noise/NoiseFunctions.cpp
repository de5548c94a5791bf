// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Noise/NoiseFunctions.h"

#include "Plugins/Standard/Tool/ToolShaderSources.h"

namespace vimor
{
void PerlinNoiseFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareToolShaderSource (c, "Function/Noise/PerlinNoiseFunction.kglsl");
}

void SimplexNoiseFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareToolShaderSource (c, "Function/Noise/SimplexNoiseFunction.kglsl");
}

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"

namespace vimor
{
void UniformLayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    // The inner quotes belong to the attribute's value; the name inside them must stay that of the
    // node's colour property.
    c.attribute ("mainValue", "\"color\"");
}

void UniformLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 0);
}

} // namespace vimor

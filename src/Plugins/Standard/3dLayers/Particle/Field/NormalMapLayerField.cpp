// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/NormalMapLayerField.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void NormalMapLayerField::declareVariables (qel::DeclarationContext& c)
{
    // The normals reach the shader as stored.
    c.variableAttribute ("map", "ignoreGamma", "True");
}

} // namespace vimor

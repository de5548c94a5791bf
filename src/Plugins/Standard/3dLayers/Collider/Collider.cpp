// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/Collider.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Names Collider/Collider.kglsl as the interface's shader source; the library's registration names
// the same path, so change both together.
void Collider::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Collider/Collider.kglsl");
}

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Collider/NullCollider.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Names Collider/NullCollider.kglsl as the null collider's shader source, the same path that its
// registration in the library gives.
void NullCollider::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Collider/NullCollider.kglsl");
}

} // namespace vimor

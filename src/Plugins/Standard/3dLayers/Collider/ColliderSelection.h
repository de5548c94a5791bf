// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Plugins/Standard/3dLayers/Collider/Collider.h"

namespace vimor
{
/** An ordered selection of colliders (class "ColliderSelection", base Selection(Collider)): in
    shaders, an array of the selected colliders' structures in selection order. */
class ColliderSelection : public qel::Selection<Collider>
{
    QEL_OBJECT (ColliderSelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    ColliderSelection() = default;
};

} // namespace vimor

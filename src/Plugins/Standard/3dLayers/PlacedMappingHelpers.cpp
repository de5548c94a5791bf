// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/PlacedMappingHelpers.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
// Brings a mapping's helpers into the space of its placement, once for collecting them and once
// for drawing. Both functions treat either pointer as optional.
void collectPlacedMappingHelper (HelpersHost& host, Placement3d* placement, Mapping3d* mapping)
{
    if (placement != nullptr)
        host.pushModelMatrix (placement->getMatrix());
    if (mapping != nullptr)
        host.helper (mapping);
    // Tests the same pointer as the push, which keeps the matrix stack balanced even without a
    // mapping.
    if (placement != nullptr)
        host.popModelMatrix();
}

void renderPlacedMappingHelpers (GraphicsRenderer& renderer, Placement3d* placement, Mapping3d* mapping)
{
    if (placement != nullptr)
        renderer.pushModelMatrix (placement->getMatrix());
    // Here the mapping draws at once, under the matrix just pushed.
    if (mapping != nullptr)
        mapping->renderMappingHelpers (renderer);
    if (placement != nullptr)
        renderer.popModelMatrix();
}

} // namespace vimor

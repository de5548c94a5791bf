// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace vimor
{
class GraphicsRenderer;
class HelpersHost;
class Mapping3d;
class Placement3d;

/** Hands host the mapping (when there is one) as a helper, inside the placement's matrix when
    there is a placement. */
void collectPlacedMappingHelper (HelpersHost& host, Placement3d* placement, Mapping3d* mapping);

/** Draws the mapping's helpers (when there is a mapping), inside the placement's matrix when there
    is a placement. */
void renderPlacedMappingHelpers (GraphicsRenderer& renderer, Placement3d* placement, Mapping3d* mapping);

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
class GraphicsRenderer;

/**
    A truncated cone from center1 (radius1) to center2 (radius2), drawn as a helper: its two
    silhouette lines as seen from the renderer's view and a circle round each end whose radius is
    not 0.

    @code
    cone.center2.setValue (0.0, 0.0, -d);
    cone.radius2.setValue (std::tan (angle) * d);
    cone.render (renderer);
    @endcode
*/
class Cylinder : public qel::Object
{
    /** Declares center1, center2, radius1 and radius2. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Cylinder, qel::Object);
    /** Everything 0. */
    Cylinder();

    /** Draws the outline with the current fragment colour shader: one line when both radii are 0. */
    void render (GraphicsRenderer& renderer) const;

    /** The unit vector across the cone, facing the view: along cross (center1 − center2, view
        direction), (1, 0, 0) when that is zero. */
    static glm::vec3 computeSilhouetteAxis (const glm::vec3& axis, const glm::vec3& viewDirection);

    /** The first end. */
    Position3d center1;
    /** The second end. */
    Position3d center2;
    /** The radius at center1. */
    qel::PositiveReal radius1;
    /** The radius at center2. */
    qel::PositiveReal radius2;
};

} // namespace vimor

// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"

#include <glm/vec3.hpp>

namespace vimor
{
/**
    The unit square of the XY plane, centred, from its corner (0.5, 0.5, 0) clockwise seen from +Z,
    each side in precision steps: 4 precision + 1 vertices, the last repeating the first; tangents
    of length 4 (the perimeter), the corners' along the bisector of their sides; a closed strip
    "Rectangle" and the dots "Rectangle dots".
*/
class RectangleSplineGeometry : public ParametricGeometry
{
    /** Declares precision. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RectangleSplineGeometry, ParametricGeometry);
    /** 5 steps per side. */
    RectangleSplineGeometry();
    /** Destroys the members before the geometry. */
    ~RectangleSplineGeometry() override;

    /** Regenerates on a change of precision. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The number of steps per side. */
    qel::StrictlyPositiveInteger precision;

protected:
    void generateVertices() override;
    void generatePrimitives() override;

    /** Appends count vertices from from towards to (to itself excluded), u offset by textureOffset
        over a quarter of the outline; the first takes cornerTangent. */
    void addRectangleSide (const glm::vec3& from, const glm::vec3& to, std::uint32_t count, float textureOffset, const glm::vec3& cornerTangent);
};

} // namespace vimor

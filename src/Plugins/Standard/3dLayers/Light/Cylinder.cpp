// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/Cylinder.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

#include <glm/glm.hpp>

#include <cmath>

namespace vimor
{
void Cylinder::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Cylinder::center1, "Position3d", "center1", {});
    c.variable (&Cylinder::center2, "Position3d", "center2", {});
    c.variable (&Cylinder::radius1, "PositiveReal", "radius1", {});
    c.variable (&Cylinder::radius2, "PositiveReal", "radius2", {});
}

Cylinder::Cylinder()
{
    qel::parentDeclaredMembers (*this);
}

glm::vec3 Cylinder::computeSilhouetteAxis (const glm::vec3& axis, const glm::vec3& viewDirection)
{
    // The product is zero when both centres coincide or the cone is seen end on; the test below
    // then avoids a division by zero. For example, axis (0, 0, 2) and view (1, 0, 0) give (0, 2,
    // 0), which becomes (0, 1, 0).
    const glm::vec3 across = glm::cross (axis, viewDirection);
    const float length = glm::length (across);
    return length > 0.0f && std::isfinite (length) ? across / length : glm::vec3 (1.0f, 0.0f, 0.0f);
}

void Cylinder::render (GraphicsRenderer& renderer) const
{
    const glm::vec3 c1 = center1.getVector(), c2 = center2.getVector();
    const float r1 = (float) radius1.getValue(), r2 = (float) radius2.getValue();
    if (r1 == 0.0f && r2 == 0.0f)
    {
        // With no radius the two silhouette lines would coincide and there would be no circles to
        // draw.
        renderer.renderLine (c1, c2);
        return;
    }
    const glm::vec3 a = c1 - c2;
    // The view direction in world space: the camera's -Z.
    const glm::vec3 view = glm::vec3 (glm::inverse (renderer.getViewMatrix()) * glm::vec4 (0.0f, 0.0f, -1.0f, 0.0f));
    const glm::vec3 s = computeSilhouetteAxis (a, view);
    renderer.renderLine (c1 + r1 * s, c2 + r2 * s);
    renderer.renderLine (c1 - r1 * s, c2 - r2 * s);
    // When s is a true perpendicular of the axis, t is perpendicular to both, so s and t span the
    // plane of the end circles.
    const glm::vec3 t = computeSilhouetteAxis (a, s);
    constexpr float twoPi = 6.28318530717958647692f;
    // An end of radius 0 is the cone's tip, where the silhouette lines already meet.
    if (r1 != 0.0f)
        renderer.renderArc (c1, s * r1, t * r1, 0.0f, twoPi);
    if (r2 != 0.0f)
        renderer.renderArc (c2, s * r2, t * r2, 0.0f, twoPi);
}

} // namespace vimor

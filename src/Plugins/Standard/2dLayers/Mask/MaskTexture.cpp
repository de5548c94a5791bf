// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace vimor
{
// Holds what the 2D mask textures share, the inverse flag and the class passed up to Texture, plus
// a hit test for masks bounded by an ellipse.
void MaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MaskTexture::inverse, "Boolean", "inverse");
}

MaskTexture::MaskTexture() : MaskTexture (staticMetaClass) {}

MaskTexture::MaskTexture (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

bool hitTestEllipse (const Ellipse& ellipse, const Ray3d& ray, glm::vec3& hit)
{
    // Leads from the unit disc to the canvas. A collapsed ellipse has determinant 0 and no
    // inverse, so nothing can hit it.
    const glm::mat3 m = ellipse.getMatrix();
    if (glm::determinant (m) == 0.0f)
        return false;
    const glm::vec3 q = glm::inverse (m) * glm::vec3 (ray.origin.x, ray.origin.y, 1.0f);
    const glm::vec2 p = glm::vec2 (q) / q.z;
    // Length 1, the border itself, is a hit; NaN is not.
    if (! (glm::length (p) <= 1.0f))
        return false;
    hit = glm::vec3 (p, 0.0f);
    return true;
}

} // namespace vimor

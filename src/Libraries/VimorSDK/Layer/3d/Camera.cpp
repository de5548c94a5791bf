// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Camera.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/matrix.hpp>

namespace vimor
{
void Camera::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Camera::numComposReferencingThisAsCurrentCamera, "PositiveInteger", "numComposReferencingThisAsCurrentCamera");
}

Camera::Camera()
{
    numComposReferencingThisAsCurrentCamera.setParent (this);
}

void Camera::renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    renderer.setCamera (getProjectionMatrix(), glm::inverse (getWorldMatrix()), this);
    scene.render (renderer, interpreter);
}

glm::mat4 Camera::getProjectionMatrix()
{
    return glm::mat4 (1.0f);
}

glm::mat4 Camera::getWorldMatrix()
{
    return glm::mat4 (1.0f);
}

bool Camera::isAffine()
{
    return true;
}

bool Camera::isSingleView()
{
    return true;
}

bool Camera::getFrustumInfo (qel::Rational&)
{
    return false;
}

void AffineCamera::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AffineCamera::placement, "OwnedPointer(Placement3d)", "placement");
    c.variable (&AffineCamera::frustum, "OwnedPointer(Frustum)", "frustum");
}

AffineCamera::AffineCamera()
{
    placement.setParent (this);
    frustum.setParent (this);
}

glm::mat4 AffineCamera::getProjectionMatrix()
{
    auto* f = getFrustum();
    return f != nullptr ? f->getProjectionMatrix() : glm::mat4 (1.0f);
}

glm::mat4 AffineCamera::getWorldMatrix()
{
    auto* p = getPlacement();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

} // namespace vimor
